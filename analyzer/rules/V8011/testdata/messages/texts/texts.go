package texts

func texts(x int, s string, a []int, i int, anIntegerVariableWithANameLongEnoughToPushTheDetailedTextOver int) {
	x -= x
	s += s + "!"
	a[i] += a[i] - 1
	anIntegerVariableWithANameLongEnoughToPushTheDetailedTextOver -= anIntegerVariableWithANameLongEnoughToPushTheDetailedTextOver
}
