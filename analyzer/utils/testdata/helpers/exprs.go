package helpers

const k = 10

func transposed(a, b int, p, q bool) {
	_ = a < b
	_ = b > a
	_ = a <= b
	_ = b >= a
	_ = a == b
	_ = b == a
	_ = a != b
	_ = b != a
	_ = b < a
	_ = a + b
	_ = b + a
	_ = p && q
	_ = q && p
	_ = a - b
	_ = a - b
	_ = a < b+1
	_ = b+1 > a
	_ = b > a+1
	_ = a
	_ = a
	_ = a > b
}

func nils(ptr *int) {
	_ = ptr == nil
	_ = ptr
	{
		nil := 1
		_ = nil
	}
}

func constants(x int) {
	_ = k + 1
	_ = x + 1
	_ = 10
	_ = 0xA
	_ = 1_0
	_ = 10.0
	_ = 11
}
