package basic

import "testing"

func TestEverything(t *testing.T) {
	if everything(nil, make(chan int, 3), [4]int{}) < 0 {
		t.Fatal("negative")
	}
}
