package patterns

type canvas struct{}

func (canvas) fill(left, top, right, bottom int) {}

func paint(c canvas, x box) {
	c.fill(x.left, x.top, x.left, x.bottom) // want V8037:2 "The 'x\.left' argument was passed to 'fill' method several times\. It is possible that 'x\.right' argument should be passed to 'right' parameter\."
}
