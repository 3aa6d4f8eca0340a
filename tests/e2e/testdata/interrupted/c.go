package interrupted

// Not started once the run is interrupted.
func third() {
	quarloE2eWarnHere()
}
