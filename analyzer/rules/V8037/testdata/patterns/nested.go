package patterns

type widgetBounds struct{ left, top, right, bottom int }

func inLoop(boxes []box) int {
	sum := 0
	for _, x := range boxes {
		if x.left > 0 {
			sum += rect(x.left, x.top, x.left, x.bottom) // want V8037:2 "The 'x\.left' argument was passed to 'rect' function several times\. It is possible that 'x\.right' argument should be passed to 'right' parameter\."
		}
	}
	return sum
}

func long(widgetBoundsOfTheWindow widgetBounds) int {
	return rect(widgetBoundsOfTheWindow.left, widgetBoundsOfTheWindow.top, widgetBoundsOfTheWindow.left, widgetBoundsOfTheWindow.bottom) // want V8037:2 "The same argument was passed to a function multiple times\. A different argument may have been intended\."
}
