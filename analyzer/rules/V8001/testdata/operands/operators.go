package operands

// Every examined operator warns on a repeated operand; the others do not.
func operators(a, b bool, n, m int) {
	_ = a == a // want V8001:1
	_ = n != n // want V8001
	_ = n < n // want V8001
	_ = n > n // want V8001
	_ = n <= n // want V8001
	_ = n >= n // want V8001
	_ = a && a // want V8001
	_ = a || a // want V8001
	_ = n & n // want V8001
	_ = n | n // want V8001
	_ = n ^ n // want V8001
	_ = n &^ n // want V8001
	_ = n % n // want V8001
	_ = n - n // want V8001:1
	_ = n + n
	_ = n * n
	_ = n / n
	_ = n << n
	_ = n >> n
	_ = n == m
	_ = a != b
}
