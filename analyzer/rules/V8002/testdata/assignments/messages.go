package assignments

type settings struct{ connectionTimeoutsInSecondsPerHost []int }

func messages(p point, c settings, i int) {
	p.x = p.x // want V8002
	c.connectionTimeoutsInSecondsPerHost[i+1] = c.connectionTimeoutsInSecondsPerHost[i+1] // want V8002
}
