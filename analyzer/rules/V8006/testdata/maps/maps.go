package maps

func x() {}

type Dict map[string]int

type Alias = map[string]int

type Lister func() map[string]int

type store struct{ m map[string]int }

func (s store) Items() map[string]int { return s.m }

func keys() map[string]int { return nil }

func dict() Dict { return nil }

func pair() (int, map[string]int) { return 0, nil }

// Taking one arbitrary entry of a map is an idiom, in any form of the
// ranged expression: a map variable, a field, a call of a function.
func anyKey(m map[string]int, d Dict, a Alias, s store, lister Lister, get func() map[string]int) string {
	for k := range m {
		if k == "" {
			x()
		}
		return k
	}
	for k := range d {
		if k == "" {
			x()
		}
		return k
	}
	for k := range a {
		if k == "" {
			x()
		}
		return k
	}
	for k := range s.m {
		if k == "" {
			x()
		}
		return k
	}
	for k := range keys() {
		if k == "" {
			x()
		}
		return k
	}
	for k := range lister() {
		if k == "" {
			x()
		}
		return k
	}
	for k := range get() {
		if k == "" {
			x()
		}
		return k
	}
	_, pm := pair()
	for k := range pm {
		if k == "" {
			x()
		}
		return k
	}
	return ""
}

// A function result of a named map type does not make a map, and neither
// does a method call: only a call of an identifier is looked at.
func notMaps(s store, list []string) string {
	for k := range dict() {
		if k == "" {
			x()
		}
		return k // want V8006
	}
	for k := range s.Items() {
		if k == "" {
			x()
		}
		return k // want V8006
	}
	for _, k := range list {
		if k == "" {
			x()
		}
		return k // want V8006
	}
	return ""
}
