package badgomod

// B is never loaded: its go.mod is malformed.
func B() {}
