// Package gen is instantiated by every other package of the module with
// identical type arguments spelled with other parameter names.
package gen

func Do[F any](f F) F { return f }

type Box[F any] struct{ F F }

func (b Box[F]) Get() F { return b.F }
