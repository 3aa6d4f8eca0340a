// Package zap declares the sugared logger's printf-style methods.
package zap

type SugaredLogger struct{}

func (s *SugaredLogger) Debugf(template string, args ...any) {}
func (s *SugaredLogger) Errorf(template string, args ...any) {}
func (s *SugaredLogger) Fatalf(template string, args ...any) {}
func (s *SugaredLogger) Infof(template string, args ...any)  {}
func (s *SugaredLogger) Panicf(template string, args ...any) {}
func (s *SugaredLogger) Warnf(template string, args ...any)  {}

// Logger is not a sugared logger.
type Logger struct{}

func (l *Logger) Infof(template string, args ...any) {}
