package lenindex

type holder struct {
	items []int
}

type dict map[int]int

// Reads one past the end.
func reads(s []int, a [4]int, p *[4]int, text string, h holder) int {
	n := s[len(s)]                                                    // want V8031:1 "Using the call of the 'len' function as index will cause off-by-one error\. Consider using 'len\(s\) - 1' instead\."
	_ = a[len(a)]                                                     // want V8031:1 "Using the call of the 'len' function as index will cause off-by-one error\. Consider using 'len\(a\) - 1' instead\."
	b := text[len(text)]                                              // want V8031:1 "Using the call of the 'len' function as index will cause off-by-one error\. Consider using 'len\(text\) - 1' instead\."
	return n + int(b) + p[len(p)] + h.items[len(h.items)] + s[len(s)] // want V8031:1 ".*'len\(p\) - 1'.*" V8031:1 ".*'len\(h\.items\) - 1'.*" V8031:1 ".*'len\(s\) - 1'.*"
}

// Writes one past the end.
func writes(s []int, v int) {
	s[len(s)] = v // want V8031:1 "Using the call of the 'len' function as index will cause off-by-one error\. Consider using 'len\(s\) - 1' instead\."
	s[len(s)]++   // want V8031:1
}

// The short message stands when the call's text would make the detailed one too long.
func longName(aVeryLongNameForTheCollectionThatHoldsEveryElementOfTheListAbc []int) int {
	return aVeryLongNameForTheCollectionThatHoldsEveryElementOfTheListAbc[len(aVeryLongNameForTheCollectionThatHoldsEveryElementOfTheListAbc)] // want V8031:1 "Using the call of the 'len' function as index will cause off-by-one error\. Consider using 'len - 1' instead\."
}

// Nothing is wrong here.
func fine(s, t []int, m map[int]int, d dict, h, g holder) int {
	sum := s[len(s)-1] + m[len(m)] + d[len(d)] + s[len(t)] + h.items[len(g.items)]
	sum += s[cap(s)] + s[len(s)/2] + s[(len(s))]
	for i := range s {
		sum += s[i]
	}
	return sum
}

// A function of the package's own called len is not the built-in.
func shadowed(s []int) int {
	len := func(v []int) int { return 0 }
	return s[len(s)]
}
