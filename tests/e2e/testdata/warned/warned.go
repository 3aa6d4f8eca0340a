package warned

func quarloE2eWarnHere() {}

func caller() {
	quarloE2eWarnHere()
}
