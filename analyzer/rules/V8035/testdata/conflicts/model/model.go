// Package model declares interfaces that the assertions of its importer
// meet.
package model

type T struct{}

type Getter interface {
	Get() int
}

type Hidden interface {
	get() int
}
