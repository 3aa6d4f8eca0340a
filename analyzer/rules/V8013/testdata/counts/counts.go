package counts

import "fmt"

func general(a, b, c int) {
	fmt.Printf("%d %d\n", a)      // want V8013:1 "Incorrect format\. A different number of format items is expected while calling the 'Printf' function\. Expected: 2, present: 1\."
	fmt.Printf("%d\n", a, b)      // want V8013:1 "Incorrect format\. A different number of format items is expected while calling the 'Printf' function\. Expected: 1, present: 2\."
	_ = fmt.Sprintf("100%%", a)   // want V8013:1 ".* Expected: 0, present: 1\."
	_ = fmt.Errorf("%[3]d", a, b) // want V8013:1 ".*'Errorf' function\. Expected: 3, present: 2\."
}

func unreferenced(a, b, c int) {
	fmt.Printf("%[2]d\n", a, b)          // want V8013:2 "Incorrect format\. Some arguments are not referenced by the format string while calling the 'Printf' function\. Indexes of ignored arguments 1\."
	fmt.Printf("%[3]d %[1]d\n", a, b, c) // want V8013:2 "Incorrect format\. Some arguments are not referenced by the format string while calling the 'Printf' function\. Indexes of ignored arguments 2\."
	_ = fmt.Sprintf("%[4]d", a, b, c, a) // want V8013:2 ".*'Sprintf' function\. Indexes of ignored arguments 1, 2, 3\."
}

// An index 0 counts as used: with two arguments the numbers {0, 2} are as
// many as the largest, so the general warning is given.
func zeroIndex(a, b int) {
	fmt.Printf("%[0]d %[2]d", a, b) // want V8013:1 ".* Expected: 2, present: 2\."
}

func fitting(a, b int, s string) {
	_ = fmt.Sprintf("%v", a)
	_ = fmt.Sprintf("%d%%", a)
	fmt.Printf("%[2]d %[1]d\n", a, b)
	fmt.Printf("%-8s|%+.3d|%#x|% 05d\n", s, a, b, a)
	fmt.Printf(`%d %s`, a, s)
}
