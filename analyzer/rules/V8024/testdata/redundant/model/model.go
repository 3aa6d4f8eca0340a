// Package model declares interfaces that embed one another.
package model

import (
	"fmt"

	"example.com/redundant/hash"
)

type Reader interface {
	Read(p []byte) (int, error)
}

type Store interface {
	Reader
	Close() error
}

// Archive reaches Reader only through Store.
type Archive interface {
	Store
	Name() string
}

// Named embeds an interface of a package whose name is not on the list.
type Named interface {
	fmt.Stringer
	Size() int
}

// Summed embeds an instance of a generic interface.
type Summed interface {
	hash.Sum[int]
	Reset()
}
