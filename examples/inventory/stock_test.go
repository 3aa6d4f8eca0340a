package inventory

import "testing"

func TestAddUnknownSKU(t *testing.T) {
	var s Stock
	if err := s.Add("nope", 1); err != ErrNotFound {
		t.Fatalf("Add of an unknown SKU = %v, want ErrNotFound", err)
	}
}
