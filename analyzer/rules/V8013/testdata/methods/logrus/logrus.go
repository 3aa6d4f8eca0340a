// Package logrus declares printf-style functions and methods.
package logrus

func Infof(format string, args ...any)    {}
func Warningf(format string, args ...any) {}

type Logger struct{}

func (l *Logger) Tracef(format string, args ...any) {}

type Entry struct{}

func (e Entry) Debugf(format string, args ...any) {}
func (e Entry) Print(args ...any)                 {}
