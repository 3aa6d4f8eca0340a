package run

func alpha() int { return 1 }
