package methods

import (
	"log"
	"testing"

	"example.com/methods/logrus"
	"example.com/methods/zap"
	"example.com/methods/zerolog"
)

func sugared(l *zap.SugaredLogger, v zap.SugaredLogger, a, b int) {
	l.Infof("%s", a, b)  // want V8013:1 "Incorrect format\. A different number of format items is expected while calling the 'Infof' function\. Expected: 1, present: 2\."
	l.Warnf("%s %s", a)  // want V8013:1 ".*'Warnf' function\. Expected: 2, present: 1\."
	v.Debugf("%d", a, b) // want V8013:1 ".*'Debugf' function\. Expected: 1, present: 2\."
	l.Errorf("%s %s", a, b)
}

func notSugared(l *zap.Logger, a, b int) {
	l.Infof("%s", a, b)
}

func testingTypes(t *testing.T, b *testing.B, f *testing.F, s string, x, y int) {
	t.Errorf("%s: %v", s, y)
	t.Fatalf("%s: %v", s)  // want V8013:1 ".*'Fatalf' function\. Expected: 2, present: 1\."
	b.Logf("%d", x, y)     // want V8013:1 ".*'Logf' function\. Expected: 1, present: 2\."
	f.Skipf("%[2]d", x, y) // want V8013:2 ".*'Skipf' function\. Indexes of ignored arguments 1\."
}

// wrappedT is a type of this package: the methods it promotes are not
// those of testing.T.
type wrappedT struct{ *testing.T }

func wrapped(t wrappedT, x int) {
	t.Errorf("%d %d", x)
}

func logs(l *log.Logger, x, y int) {
	log.Printf("%d", x, y) // want V8013:1 ".*'Printf' function\. Expected: 1, present: 2\."
	l.Panicf("%d %d", x)   // want V8013:1 ".*'Panicf' function\. Expected: 2, present: 1\."
	log.Println("%d %d", x)
}

func logrusCalls(l *logrus.Logger, e logrus.Entry, x, y int) {
	logrus.Infof("%d %d", x)    // want V8013:1 ".*'Infof' function\. Expected: 2, present: 1\."
	logrus.Warningf("%v", x, y) // want V8013:1 ".*'Warningf' function\. Expected: 1, present: 2\."
	l.Tracef("%[2]v", x, y)     // want V8013:2 ".*'Tracef' function\. Indexes of ignored arguments 1\."
	e.Debugf("%*d", x)          // want V8013:1 ".*'Debugf' function\. Expected: 2, present: 1\."
	e.Print("%d %d", x)
}

func zerologCalls(l zerolog.Logger, e *zerolog.Event[int], x, y int) {
	l.Printf("%d %d", x) // want V8013:1 ".*'Printf' function\. Expected: 2, present: 1\."
	e.Msgf("%d", x, y)   // want V8013:1 ".*'Msgf' function\. Expected: 1, present: 2\."
	e.Msgf("%d", x)
}
