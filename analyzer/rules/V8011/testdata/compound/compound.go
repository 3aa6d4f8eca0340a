package compound

type point struct{ x, y int }

func f() int { return 0 }

func cancelling(x, y int, p point, a []int, i int) {
	x -= x      // want V8011:1
	x /= x      // want V8011:1
	x %= x      // want V8011:1
	x -= x + y  // want V8011:1
	x -= (x + y) // want V8011:1
	x += y - x  // want V8011:1
	p.x -= p.x  // want V8011:1
	a[i] -= a[i] // want V8011:1
	x -= f() + x // want V8011:1
}

func uncertain(x, y int) {
	x -= y - x  // want V8011:2
	x += x - y  // want V8011:2
	x -= (x)    // want V8011:2
	x /= x * 2  // want V8011:2
}

func deliberate(x, y int, p *int, a []int, m uint) {
	x += x
	x *= x
	x += x * 2
	x -= y / x
	x *= x + 1
	x /= y - x
	x -= x & 1
	m -= m << 1
	x |= x
	x = x
	x -= y
	*p -= *p
	a[f()] -= a[f()] - 1
}
