package texts

func texts(x int, s string, a []int, i int, anIntegerVariableWithANameLongEnoughToPushTheDetailedTextOver int) {
	// The detailed text names the repeated expression unless that makes it too long.
	x -= x // want V8011:1 "Identical expression 'x' to the left and to the right of compound assignment\."
	s += s + "!" // want V8011:1 "Identical expression 's' to the left and to the right of compound assignment\."
	a[i] += a[i] - 1 // want V8011:2 "Identical expression 'a\[i\]' to the left and to the right of compound assignment\."
	anIntegerVariableWithANameLongEnoughToPushTheDetailedTextOver -= anIntegerVariableWithANameLongEnoughToPushTheDetailedTextOver // want V8011:1 "Identical expression to the left and to the right of compound assignment\."
}
