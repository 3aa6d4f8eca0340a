package snippets

type config struct {
	name    string
	verbose bool
	level   int
	tags    []string
}

func alignment() {
	_ = config{
		name:    "x",
		verbose: true,
		level:   3,
	}
	_ = config{
		name: "a",
		level: 1,
		tags: []string{"a", "b"},
	}
	_ = map[int]string{
		1:          "one",
		1000000000: "large",
		2:          "two",
	}
	_ = map[string]string{
		"short": "a",
		"a very long key that is much longer than the others and keeps going": "b",
		"s": "c",
	}
	_ = []struct {
		in   string
		want int
	}{
		{"a", 1},
		{"bbb", 2},
	}
	var (
		x    = 1
		yyyy = 2
	)
	_, _ = x, yyyy
	z, w := 1,
		2
	_, _ = z, w
}
