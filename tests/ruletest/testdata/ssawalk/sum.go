package ssawalk

// A value method is walked here, and so is the wrapper that puts it in the
// pointer's method set, which has its position.
func (c Counter) Sum(other Counter) int { return c.n + other.n } // want V9105 `\Q(Counter).Sum: 1 blocks, 1 binops, 0 calls, 0 ifs, 1 returns\E` V9105 `\Q(*Counter).Sum: 1 blocks, 0 binops, 2 calls, 0 ifs, 1 returns\E`
