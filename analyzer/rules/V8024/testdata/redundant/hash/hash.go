// Package hash has the name of a standard package and a generic interface.
package hash

type Sum[T any] interface {
	Sum() T
}
