package assignments

type settings struct{ connectionTimeoutsInSecondsPerHost []int }

func messages(p point, c settings, i int) {
	// The detailed text names the target unless that makes it too long.
	p.x = p.x // want V8002:2 "Self-assignment: 'p\.x' assigned to itself"
	c.connectionTimeoutsInSecondsPerHost[i+1] = c.connectionTimeoutsInSecondsPerHost[i+1] // want V8002:2 "Self-assignment\."
}
