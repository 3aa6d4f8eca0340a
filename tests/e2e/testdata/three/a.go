package three

func a() int { return 1 }
