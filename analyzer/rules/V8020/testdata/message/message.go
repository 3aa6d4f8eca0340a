package message

func short(ok bool) int {
	if ok { // want V8020:2
		if ok {
			return 1
		}
	}
	return 0
}

func long(firstConditionWithLongName, secondConditionWithLongName bool, limit int) int {
	if firstConditionWithLongName && secondConditionWithLongName && limit > 0 { // want V8020:2
		if firstConditionWithLongName && secondConditionWithLongName && limit > 0 {
			return 1
		}
	}
	return 0
}
