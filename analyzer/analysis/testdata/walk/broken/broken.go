// Package broken does not type-check, so it has no SSA package.
package broken

func f() int { return undefinedName }
