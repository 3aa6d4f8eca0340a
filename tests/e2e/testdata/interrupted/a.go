package interrupted

func quarloE2eWarnHere()       {}
func quarloE2eAwaitInterrupt() {}

func first() {
	quarloE2eWarnHere()
}
