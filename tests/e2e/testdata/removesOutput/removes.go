package removesoutput

func quarloE2eWarnHere()        {}
func quarloE2eRemoveOutputDir() {}

func caller() {
	quarloE2eRemoveOutputDir()
	quarloE2eWarnHere()
}
