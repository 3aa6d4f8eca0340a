package run

func slow() int { return 3 }
