package snapshot

import (
	"go/types"
	"strconv"
	"sync"
)

// predeclaredKeys names the entries of the universe and of package unsafe,
// which the reader builds for itself: a stream refers to them by these keys
// instead of describing them. The keys come from one walk of the predeclared
// objects (their types, their methods, signatures and variables), which the
// reader repeats over its own universe.
type predeclaredKeys struct {
	packages map[*types.Package]string
	scopes   map[*types.Scope]string
	objects  map[types.Object]string
	types    map[types.Type]string
}

var (
	predeclaredOnce sync.Once
	predeclaredSet  *predeclaredKeys
)

func predeclared() *predeclaredKeys {
	predeclaredOnce.Do(func() {
		k := &predeclaredKeys{
			packages: map[*types.Package]string{types.Unsafe: "unsafe"},
			scopes:   map[*types.Scope]string{types.Universe: "universe", types.Unsafe.Scope(): "unsafe"},
			objects:  map[types.Object]string{},
			types:    map[types.Type]string{},
		}
		for _, b := range types.Typ {
			k.types[b] = b.Name()
		}
		for _, name := range types.Universe.Names() {
			k.object(types.Universe.Lookup(name), name)
		}
		for _, name := range types.Unsafe.Scope().Names() {
			k.object(types.Unsafe.Scope().Lookup(name), "unsafe."+name)
		}
		predeclaredSet = k
	})
	return predeclaredSet
}

func (k *predeclaredKeys) object(obj types.Object, key string) {
	if _, ok := k.objects[obj]; ok {
		return
	}
	k.objects[obj] = key
	k.typ(obj.Type(), key)
}

// typ keys t and the entries inside it. Basic types are keyed by their names
// wherever they are met.
func (k *predeclaredKeys) typ(t types.Type, key string) {
	if t == nil {
		return
	}
	if b, ok := t.(*types.Basic); ok {
		key = b.Name()
	}
	if _, ok := k.types[t]; ok {
		return
	}
	k.types[t] = key
	switch t := t.(type) {
	case *types.Named:
		k.typ(t.Underlying(), key+".underlying")
	case *types.Alias:
		k.typ(t.Rhs(), key+".rhs")
	case *types.Interface:
		for i := 0; i < t.NumExplicitMethods(); i++ {
			m := t.ExplicitMethod(i)
			k.object(m, key+"."+m.Name())
		}
	case *types.Signature:
		if t.Recv() != nil {
			k.object(t.Recv(), key+".recv")
		}
		k.tuple(t.Params(), key+".params")
		k.tuple(t.Results(), key+".results")
	}
}

func (k *predeclaredKeys) tuple(t *types.Tuple, key string) {
	if t == nil {
		return
	}
	k.typ(t, key)
	for i := 0; i < t.Len(); i++ {
		k.object(t.At(i), key+"."+strconv.Itoa(i))
	}
}
