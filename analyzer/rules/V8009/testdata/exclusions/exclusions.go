package exclusions

func f(int) {}
func g()    {}

func differentComments(k, x int) {
	switch k {
	case 1: /* the old protocol */ f(x)
	case 2: /* the new protocol */ f(x)
	case 3: g()
	}
}

func differentStatements(k, x, y int) {
	switch k {
	case 1: f(x)
	case 2: f(y)
	case 3: f(x); g()
	case 4: g()
	}
}

func emptyBodies(k int) {
	switch k {
	case 1:
	case 2:
	case 3: g()
	}
}

func returnsTrue(k int) bool {
	switch k {
	case 1: return true
	case 2: return true
	case 3: g()
	}
	return false
}

func returnsFalse(k int) bool {
	switch k {
	case 1: return false
	case 2: return false
	case 3: g()
	}
	return true
}

func returnsNil(k int) error {
	switch k {
	case 1: return nil
	case 2: return nil
	case 3: g()
	}
	return nil
}

func returnsNothing(k int) {
	switch k {
	case 1: return
	case 2: return
	case 3: g()
	}
}

func returnsValue(k int, err error) error {
	switch k {
	case 1: return err // want V8009:3
	case 2: return err
	case 3: g()
	}
	return nil
}

func branches(ks []int) {
	for _, k := range ks {
		switch k {
		case 1: continue
		case 2: continue
		case 3: g()
		}
		switch k {
		case 1: break
		case 2: break
		case 3: g()
		}
	}
}

func typeSwitch(v any, x int) {
	switch v.(type) {
	case int: f(x)
	case string: f(x)
	case bool: g()
	}
}
