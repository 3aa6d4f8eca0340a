package main

import (
	"fmt"
	"go/ast"
	"go/build"
	"go/parser"
	"go/token"
	"path/filepath"
	"unicode"
)

// tokenConst is one constant of go/token's Token enumeration, markers such as
// literal_beg included.
type tokenConst struct {
	name  string
	value int
}

// loadTokens reads the names of the Token constants from go/token's source,
// in which the const block counts with iota from ILLEGAL = 0, and checks the
// result against the compiled package's spellings.
func loadTokens() ([]tokenConst, error) {
	pkg, err := build.Import("go/token", "", build.FindOnly)
	if err != nil {
		return nil, err
	}
	file, err := parser.ParseFile(token.NewFileSet(), filepath.Join(pkg.Dir, "token.go"), nil, 0)
	if err != nil {
		return nil, err
	}
	for _, decl := range file.Decls {
		gen, ok := decl.(*ast.GenDecl)
		if !ok || gen.Tok != token.CONST || len(gen.Specs) == 0 {
			continue
		}
		first := gen.Specs[0].(*ast.ValueSpec)
		if first.Names[0].Name != "ILLEGAL" {
			continue
		}
		var consts []tokenConst
		for i, spec := range gen.Specs {
			vs := spec.(*ast.ValueSpec)
			if len(vs.Names) != 1 || (i > 0 && len(vs.Values) > 0) {
				return nil, fmt.Errorf("go/token: unexpected constant spec at %d", i)
			}
			consts = append(consts, tokenConst{vs.Names[0].Name, i})
		}
		return consts, checkTokens(consts)
	}
	return nil, fmt.Errorf("go/token: Token constants not found")
}

// checkTokens verifies that every keyword constant's spelling is its name in
// lower case, which would fail if the counting above were off by one.
func checkTokens(consts []tokenConst) error {
	for _, c := range consts {
		tok := token.Token(c.value)
		if tok.IsKeyword() && tok.String() != lower(c.name) {
			return fmt.Errorf("go/token: %s has value %d spelled %q", c.name, c.value, tok.String())
		}
	}
	return nil
}

func lower(s string) string {
	b := []byte(s)
	for i, c := range b {
		if 'A' <= c && c <= 'Z' {
			b[i] = c + 'a' - 'A'
		}
	}
	return string(b)
}

// exported reports whether a token constant is a real token, not a marker.
func (c tokenConst) exported() bool { return c.name[0] >= 'A' && c.name[0] <= 'Z' }

// cppName is the C++ enumerator: the Go name, except EOF, a macro in C.
func (c tokenConst) cppName() string {
	if c.name == "EOF" {
		return "EOF_"
	}
	return c.name
}

func tokenOf(c tokenConst) token.Token { return token.Token(c.value) }

type unicodeRange struct{ lo, hi, stride int }

// upperRanges lists Go's unicode.Upper table, on which token.IsExported rests.
func upperRanges() []unicodeRange {
	var out []unicodeRange
	for _, r := range unicode.Upper.R16 {
		out = append(out, unicodeRange{int(r.Lo), int(r.Hi), int(r.Stride)})
	}
	for _, r := range unicode.Upper.R32 {
		out = append(out, unicodeRange{int(r.Lo), int(r.Hi), int(r.Stride)})
	}
	return out
}
