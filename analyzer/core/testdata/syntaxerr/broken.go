package syntaxerr

func broken() {
	x := 
}
