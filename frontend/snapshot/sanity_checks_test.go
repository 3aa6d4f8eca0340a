package snapshot_test

import "quarlo.dev/frontend/loader"

// The front end's own tests build SSA with the consistency checks on.
func init() { loader.SanityChecks = true }
