package pkgfault

func g() int { return 1 }
