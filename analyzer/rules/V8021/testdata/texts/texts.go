package texts

func texts(x int, ok bool, longName int) []any {
	return []any{
		- -x, // want V8021:2 `Using the "-" unary operator several times in the "- -x" expression reverses the result\.`
		!(!ok), // want V8021:2 `Using the "!" unary operator several times in the "!\(!ok\)" expression reverses the result\.`
		+ +x, // want V8021:2 `Using the "\+" unary operator several times in the "\+ \+x" expression is meaningless\.`
		- -(longName + longName + longName + longName + longName + longName), // want V8021:2 `Using the "-" unary operator several times reverses the result\.`
	}
}
