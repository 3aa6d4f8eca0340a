package ssawalk_test

import "example.com/ssawalk"

func external() int { return ssawalk.Later(1)() } // want V9105 `\Qpackage, example.com/ssawalk_test.external: 1 blocks, 0 binops, 2 calls, 0 ifs, 1 returns\E`
