package consts

// Ten and Two are constants of another package.
const (
	Ten = 10
	Two = 2
)
