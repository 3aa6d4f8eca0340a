package ssawalk

// A file of the package's test variant is walked once, like the others.
func helperForTests(c *Counter) int { return c.Add(1) } // want V9105 `\Qpackage, helperForTests: 1 blocks, 0 binops, 1 calls, 0 ifs, 1 returns\E`
