package three

func b() int { return 1 }
