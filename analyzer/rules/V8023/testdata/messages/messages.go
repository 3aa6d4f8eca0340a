package messages

func check() error { return nil }

func wrongVariable(err2 error) error {
	err := check()
	if err2 != nil { // want V8023:1 "It is possible that a wrong variable of the 'error' type 'err2' is checked for 'nil'\. Consider checking the 'err' variable instead\." @-1
		return err
	}
	return nil
}
