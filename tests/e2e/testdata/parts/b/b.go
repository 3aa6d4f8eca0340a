package b

import "example.com/parts/a"

func quarloE2eWarnHere() {}

func B() {
	a.A()
	quarloE2eWarnHere()
}
