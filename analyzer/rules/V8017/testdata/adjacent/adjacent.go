package adjacent

import "io"

type state struct{ n, m int }

var limit = 10

func number() int { return 0 }

func refresh() {}

func set(p *int) { *p = 1 }

func sameConditionTwice(x int) (a, b int) {
	if x > 0 { // want V8017:2
		a++
	}
	if x > 0 {
		b++
	}
	return
}

func threeInARow(x int) (a, b, c int) {
	if x > 0 { // want V8017:2
		a++
	}
	if x > 0 { // want V8017:2
		b++
	}
	if x > 0 {
		c++
	}
	return
}

func emptyFirstBody(x int) (b int) {
	if x > 0 { // want V8017:2
	}
	if x > 0 {
		b++
	}
	return
}

func notAdjacent(x int) (a, b int) {
	if x > 0 {
		a++
	}
	a--
	if x > 0 {
		b++
	}
	return
}

func firstHasElse(x int) (a, b int) {
	if x > 0 {
		a++
	} else {
		a--
	}
	if x > 0 {
		b++
	}
	return
}

func secondHasElse(x int) (a, b int) {
	if x > 0 {
		a++
	}
	if x > 0 {
		b++
	} else {
		b--
	}
	return
}

func firstAssignsTheCondition(x int) (b int) {
	if x > 0 {
		x = 0
	}
	if x > 0 {
		b++
	}
	return
}

func firstStepsTheCondition(x int) (b int) {
	if x > 0 {
		x--
	}
	if x > 0 {
		b++
	}
	return
}

func firstAssignsAShadowingName(x int) (b int) {
	if x > 0 {
		func() {
			x := 1
			b += x
		}()
	}
	if x > 0 {
		b++
	}
	return
}

func firstAssignsAFieldOfTheBase(s state) (b int) {
	if s.n > 0 {
		s.m = 1
	}
	if s.n > 0 {
		b++
	}
	return
}

func firstPassesAPointer(x int) (b int) {
	if x > 0 {
		set(&b)
	}
	if x > 0 {
		b++
	}
	return
}

func firstCallsAFunction(x int) (b int) {
	if x > 0 {
		refresh()
	}
	if x > 0 {
		b++
	}
	return
}

func firstReturns(x int) (b int) {
	if x > 0 {
		return 1
	}
	if x > 0 {
		b++
	}
	return
}

func firstBreaksOrContinues(xs []int) (b int) {
	for _, x := range xs {
		if x > 0 {
			break
		}
		if x > 0 {
			b++
		}
	}
	for _, x := range xs {
		if x > 0 {
			continue
		}
		if x > 0 {
			b++
		}
	}
	return
}

func firstPanics(x int) (b int) {
	if x > 0 {
		panic("positive")
	}
	if x > 0 {
		b++
	}
	return
}

func leavingInANestedBlockDoesNotCount(x int, ok bool) (b int) {
	if x > 0 { // want V8017:2
		if ok {
			return 1
		}
	}
	if x > 0 {
		b++
	}
	return
}

func secondDeclaresItsOwnVariable(x int) (b int) {
	if x > 0 {
		b++
	}
	if x := number(); x > 0 {
		b++
	}
	return
}

func secondAssignsTheSameVariable(x int) (b int) {
	if x > 0 {
		b++
	}
	if x = number(); x > 0 {
		b++
	}
	return
}

func secondStepsTheSameVariable(x int) (b int) {
	if x > 0 {
		b++
	}
	if x++; x > 0 {
		b++
	}
	return
}

func secondInitLeavesTheConditionAlone(x, y int) (b int) {
	if x > 0 { // want V8017:2
		b++
	}
	if y = number(); x > 0 {
		b += y
	}
	return
}

func conditionsWithACall(xs []int) (a, b int) {
	if len(xs) > 0 {
		a++
	}
	if len(xs) > 0 {
		b++
	}
	return
}

func packageLevelVariable(x int) (a, b int) {
	if x > limit {
		a++
	}
	if x > limit {
		b++
	}
	return
}

func importedPackageLevelVariable(err error) (a, b int) {
	if err == io.EOF {
		a++
	}
	if err == io.EOF {
		b++
	}
	return
}

func nilIsNotPackageLevel(err error) (a, b int) {
	if err != nil { // want V8017:2
		a++
	}
	if err != nil {
		b++
	}
	return
}

func differentVariablesOfOneName(xs, ys []int) (b int) {
	for _, x := range xs {
		if x > 0 {
			b++
		}
	}
	for _, x := range ys {
		if x > 0 {
			b++
		}
	}
	return
}
