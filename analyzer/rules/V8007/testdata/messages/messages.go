package messages

func use() {}

func calledOnTheSpot() {
	func() { recover() }() // want V8007:1 "Calling the 'recover' function inside the anonymous function that is not deferred will not recover execution from panic\."
	use()
}

func onTwoLines() {
	func() { // want V8007:1 @+1
		recover()
	}()
	use()
}
