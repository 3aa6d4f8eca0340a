package three

func c() int { return 1 }
