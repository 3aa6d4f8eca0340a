package main

import (
	"bytes"
	"io"
	"sync"
)

// A queuedWriter writes to its destination on a goroutine of its own, so
// that a writer is not held up while the reader at the other end of a pipe
// is busy: the analyzer decodes a part as it reads it, and while the front
// end waited for it, it could not go on with the next part. At most
// queuedChunks chunks wait at a time; beyond that, Write waits too.
type queuedWriter struct {
	chunks chan []byte
	done   chan struct{}

	mu  sync.Mutex
	err error // the first failed write; nothing is written after it
}

// queuedChunks bounds what a queuedWriter holds: snapshot.Write hands it
// chunks of 1 MiB, so 16 of them hold more than a part of golang.org/x/tools
// (about 6.5 MB) and a front end that has written a part goes on with the
// next while the analyzer reads it.
const queuedChunks = 16

// newQueuedWriter starts the goroutine that writes to w.
func newQueuedWriter(w io.Writer) *queuedWriter {
	q := &queuedWriter{chunks: make(chan []byte, queuedChunks), done: make(chan struct{})}
	go q.drain(w)
	return q
}

func (q *queuedWriter) drain(w io.Writer) {
	defer close(q.done)
	for chunk := range q.chunks {
		if q.failed() == nil {
			if _, err := w.Write(chunk); err != nil {
				q.mu.Lock()
				q.err = err
				q.mu.Unlock()
			}
		}
	}
}

func (q *queuedWriter) failed() error {
	q.mu.Lock()
	defer q.mu.Unlock()
	return q.err
}

// Write queues a copy of p. It reports the error of an earlier write, as
// the bytes of p would not follow the ones written before.
func (q *queuedWriter) Write(p []byte) (int, error) {
	if err := q.failed(); err != nil {
		return 0, err
	}
	q.chunks <- bytes.Clone(p)
	return len(p), nil
}

// Close waits until everything queued has been written, and returns the
// first error of a write.
func (q *queuedWriter) Close() error {
	close(q.chunks)
	<-q.done
	return q.failed()
}
