package loader

// The front end's own tests build SSA with the consistency checks on.
func init() { SanityChecks = true }
