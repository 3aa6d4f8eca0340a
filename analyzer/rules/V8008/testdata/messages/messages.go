package messages

type set struct{ items []int }

// The detailed text names the collection; for a selector, the field.
func named(a []int, s set) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		sum += a[0] // want V8008:1 "Suspicious access to element of the 'a' collection by a constant index inside a loop\."
	}
	for i := 0; i < len(s.items); i++ {
		sum += s.items[0] // want V8008:1 "Suspicious access to element of the 'items' collection by a constant index inside a loop\."
	}
	return sum
}

// A name too long for the detailed text leaves the short message.
func longName(elementsOfACollectionWhoseNameIsFarLongerThanItShouldBe []int) int {
	sum := 0
	for i := 0; i < len(elementsOfACollectionWhoseNameIsFarLongerThanItShouldBe); i++ {
		sum += elementsOfACollectionWhoseNameIsFarLongerThanItShouldBe[0] // want V8008:1 "Suspicious access to a collection element by a constant index inside a loop\."
	}
	return sum
}
