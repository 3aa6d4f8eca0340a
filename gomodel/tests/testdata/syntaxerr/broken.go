package syntaxerr

func bodyless()

func Broken() {
	go notACall
	x := 1 +
}
