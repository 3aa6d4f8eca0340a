//go:build tools

// This file pins the x/tools packages that the loader uses, so that go.sum
// carries them before the loader itself imports them.
package main

import (
	_ "golang.org/x/tools/go/packages"
	_ "golang.org/x/tools/go/ssa"
)
