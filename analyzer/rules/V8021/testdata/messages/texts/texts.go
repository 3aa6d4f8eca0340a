package texts

func texts(x int, ok bool, longName int) []any {
	return []any{
		- -x,
		!(!ok),
		+ +x,
		- -(longName + longName + longName + longName + longName + longName),
	}
}
