package operands

type frame struct{ widthOfTheOuterFrameInPixels, heightOfTheOuterFrameInPixels int }

func messages(n int, first, second bool, d frame) {
	_ = n - n // want V8001
	_ = first && second && first // want V8001
	_ = d.widthOfTheOuterFrameInPixels+d.heightOfTheOuterFrameInPixels == d.widthOfTheOuterFrameInPixels+d.heightOfTheOuterFrameInPixels // want V8001
}
