package message

func short(ok bool) int {
	// The detailed text names the condition unless that makes it too long.
	if ok { // want V8020:2 "Recurring check\. The 'ok' condition was already verified on line 5\." @+1
		if ok {
			return 1
		}
	}
	return 0
}

func long(firstConditionWithLongName, secondConditionWithLongName bool, limit int) int {
	if firstConditionWithLongName && secondConditionWithLongName && limit > 0 { // want V8020:2 "Recurring check\. This condition was already verified on line 14\." @+1
		if firstConditionWithLongName && secondConditionWithLongName && limit > 0 {
			return 1
		}
	}
	return 0
}
