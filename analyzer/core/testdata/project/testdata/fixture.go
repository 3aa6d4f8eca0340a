package fixture

// F is a fixture.
func F() {}
