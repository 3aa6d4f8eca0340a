package main

import (
	"bytes"
	"errors"
	"strings"
	"testing"
)

func TestQueuedWriterWritesEverythingInOrderByClose(t *testing.T) {
	var dest bytes.Buffer
	q := newQueuedWriter(&dest)
	var want strings.Builder
	chunk := make([]byte, 1000)
	for i := range 3 * queuedChunks {
		// The caller reuses its buffer, as bufio.Writer does.
		for j := range chunk {
			chunk[j] = byte('a' + i%26)
		}
		want.Write(chunk)
		if _, err := q.Write(chunk); err != nil {
			t.Fatal(err)
		}
	}
	if err := q.Close(); err != nil {
		t.Fatal(err)
	}
	if dest.String() != want.String() {
		t.Errorf("wrote %d bytes that differ from the %d queued", dest.Len(), want.Len())
	}
}

type failingWriter struct{ err error }

func (w failingWriter) Write(p []byte) (int, error) { return 0, w.err }

func TestQueuedWriterReportsAFailedWrite(t *testing.T) {
	closed := errors.New("the pipe is closed")
	q := newQueuedWriter(failingWriter{closed})
	if _, err := q.Write([]byte("first")); err != nil {
		t.Fatalf("the first Write failed before anything was written: %v", err)
	}
	if err := q.Close(); err != closed {
		t.Errorf("Close returned %v, want the write's error", err)
	}
	if _, err := q.Write([]byte("late")); err != closed {
		t.Errorf("Write after the failure returned %v, want the write's error", err)
	}
}
