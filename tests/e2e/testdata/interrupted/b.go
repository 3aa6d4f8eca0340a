package interrupted

// The file under analysis when the run is interrupted: it is finished.
func second() {
	quarloE2eAwaitInterrupt()
	quarloE2eWarnHere()
}
