// Package zerolog declares a logger and a generic event with printf-style
// methods.
package zerolog

type Logger struct{}

func (l Logger) Printf(format string, v ...any) {}

type Event[T any] struct{}

func (e *Event[T]) Msgf(format string, v ...any) {}
