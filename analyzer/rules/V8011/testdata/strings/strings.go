package strings

type name string

func texts(s, t string, n name, p *struct{ s string }) {
	s += s + "!"   // want V8011:1
	s += s + t + s // want V8011:1
	n += n + "."   // want V8011:1
	s += "a" + s
	s += t + s
	s += s
	s += (s) + "!"
	p.s += p.s + "!" // want V8011:2
}
