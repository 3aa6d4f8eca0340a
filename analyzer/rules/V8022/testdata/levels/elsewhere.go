package levels

func scale(width float64, height float64) float64 {
	w := width
	return w * height
}

// Another function of the file uses a parameter like it: the unused one
// may be there on purpose.
func area(width float64, heigth float64) float64 {
	w := width
	return w * w
}
