package snapshot

import (
	"go/types"
	"testing"
)

// TestPredeclaredKeys checks that every predeclared entry that a stream may
// name has a key of its own: a key shared by two entries would make the
// reader take one for the other.
func TestPredeclaredKeys(t *testing.T) {
	k := predeclared()
	for _, scope := range []*types.Scope{types.Universe, types.Unsafe.Scope()} {
		for _, name := range scope.Names() {
			obj := scope.Lookup(name)
			if k.objects[obj] == "" {
				t.Errorf("%s has no key", obj)
			}
			if k.types[obj.Type()] == "" {
				t.Errorf("the type of %s has no key", obj)
			}
		}
	}
	for _, b := range types.Typ {
		if k.types[b] != b.Name() {
			t.Errorf("basic type %s has key %q", b, k.types[b])
		}
	}
	errorMethod := types.Universe.Lookup("error").Type().Underlying().(*types.Interface).Method(0)
	if got := k.objects[errorMethod]; got != "error.underlying.Error" {
		t.Errorf("error.Error has key %q", got)
	}
	seen := map[string]bool{}
	for obj, key := range k.objects {
		if seen[key] {
			t.Errorf("key %q names two objects (one is %s)", key, obj)
		}
		seen[key] = true
	}
	seen = map[string]bool{}
	for typ, key := range k.types {
		if seen[key] {
			t.Errorf("key %q names two types (one is %s)", key, typ)
		}
		seen[key] = true
	}
}
