package schema

import (
	"go/ast"
	"go/build"
	"go/parser"
	"go/token"
	"path/filepath"
	"reflect"
	"testing"
)

// astTypes maps the names of go/ast's node types to their types. The test
// below fails when go/ast declares a node type missing here.
var astTypes = map[string]reflect.Type{}

func init() {
	for _, n := range []ast.Node{
		(*ast.Comment)(nil), (*ast.CommentGroup)(nil), (*ast.Field)(nil), (*ast.FieldList)(nil),
		(*ast.BadExpr)(nil), (*ast.Ident)(nil), (*ast.Ellipsis)(nil), (*ast.BasicLit)(nil),
		(*ast.FuncLit)(nil), (*ast.CompositeLit)(nil), (*ast.ParenExpr)(nil), (*ast.SelectorExpr)(nil),
		(*ast.IndexExpr)(nil), (*ast.IndexListExpr)(nil), (*ast.SliceExpr)(nil),
		(*ast.TypeAssertExpr)(nil), (*ast.CallExpr)(nil), (*ast.StarExpr)(nil), (*ast.UnaryExpr)(nil),
		(*ast.BinaryExpr)(nil), (*ast.KeyValueExpr)(nil), (*ast.ArrayType)(nil), (*ast.StructType)(nil),
		(*ast.FuncType)(nil), (*ast.InterfaceType)(nil), (*ast.MapType)(nil), (*ast.ChanType)(nil),
		(*ast.BadStmt)(nil), (*ast.DeclStmt)(nil), (*ast.EmptyStmt)(nil), (*ast.LabeledStmt)(nil),
		(*ast.ExprStmt)(nil), (*ast.SendStmt)(nil), (*ast.IncDecStmt)(nil), (*ast.AssignStmt)(nil),
		(*ast.GoStmt)(nil), (*ast.DeferStmt)(nil), (*ast.ReturnStmt)(nil), (*ast.BranchStmt)(nil),
		(*ast.BlockStmt)(nil), (*ast.IfStmt)(nil), (*ast.CaseClause)(nil), (*ast.SwitchStmt)(nil),
		(*ast.TypeSwitchStmt)(nil), (*ast.CommClause)(nil), (*ast.SelectStmt)(nil), (*ast.ForStmt)(nil),
		(*ast.RangeStmt)(nil), (*ast.ImportSpec)(nil), (*ast.ValueSpec)(nil), (*ast.TypeSpec)(nil),
		(*ast.BadDecl)(nil), (*ast.GenDecl)(nil), (*ast.FuncDecl)(nil), (*ast.File)(nil),
		(*ast.Package)(nil), //nolint:staticcheck // listed so that it can be excluded by name
	} {
		t := reflect.TypeOf(n).Elem()
		astTypes[t.Name()] = t
	}
}

// astNodeTypes returns the names of the struct types of go/ast's source that
// have a Pos method, that is, every node type.
func astNodeTypes(t *testing.T) []string {
	pkg, err := build.Import("go/ast", "", build.FindOnly)
	if err != nil {
		t.Fatal(err)
	}
	file, err := parser.ParseFile(token.NewFileSet(), filepath.Join(pkg.Dir, "ast.go"), nil, 0)
	if err != nil {
		t.Fatal(err)
	}
	var names []string
	for _, decl := range file.Decls {
		fn, ok := decl.(*ast.FuncDecl)
		if !ok || fn.Recv == nil || fn.Name.Name != "Pos" {
			continue
		}
		if star, ok := fn.Recv.List[0].Type.(*ast.StarExpr); ok {
			names = append(names, star.X.(*ast.Ident).Name)
		}
	}
	return names
}

func TestEveryNodeTypeIsInTheTable(t *testing.T) {
	inTable := map[string]bool{}
	for _, k := range Kinds {
		inTable[k.Name] = true
	}
	for _, name := range astNodeTypes(t) {
		if _, ok := astTypes[name]; !ok {
			t.Errorf("go/ast node type %s is not known to this test", name)
		}
		if !inTable[name] && NotInFiles[name] == "" {
			t.Errorf("go/ast node type %s is missing from Kinds", name)
		}
	}
}

var categories = map[Category]reflect.Type{
	Expr: reflect.TypeOf((*ast.Expr)(nil)).Elem(),
	Stmt: reflect.TypeOf((*ast.Stmt)(nil)).Elem(),
	Decl: reflect.TypeOf((*ast.Decl)(nil)).Elem(),
	Spec: reflect.TypeOf((*ast.Spec)(nil)).Elem(),
}

func TestKindsMatchGoAst(t *testing.T) {
	for _, k := range Kinds {
		typ, ok := astTypes[k.Name]
		if !ok {
			t.Errorf("kind %s is not a go/ast type", k.Name)
			continue
		}
		for c, iface := range categories {
			if reflect.PointerTo(typ).Implements(iface) != (k.Category == c) {
				t.Errorf("%s: category %q, but implementing ast.%s is %t", k.Name, k.Category, c, !(k.Category == c))
			}
		}
		if typ.NumField() != len(k.Fields) {
			t.Errorf("%s: go/ast has %d fields, the table %d", k.Name, typ.NumField(), len(k.Fields))
			continue
		}
		for i, f := range k.Fields {
			goField := typ.Field(i)
			if goField.Name != f.Name {
				t.Errorf("%s field %d: go/ast has %s, the table %s", k.Name, i, goField.Name, f.Name)
				continue
			}
			if problem := wireMismatch(f, goField.Type); problem != "" {
				t.Errorf("%s.%s: %s", k.Name, f.Name, problem)
			}
		}
	}
}

// wireMismatch says why a field's wire type cannot carry a Go type, or "".
func wireMismatch(f Field, goType reflect.Type) string {
	want := map[Wire]reflect.Type{
		WirePos:     reflect.TypeOf(token.NoPos),
		WireToken:   reflect.TypeOf(token.ILLEGAL),
		WireBool:    reflect.TypeOf(false),
		WireString:  reflect.TypeOf(""),
		WireChanDir: reflect.TypeOf(ast.SEND),
	}
	switch f.Wire {
	case WirePos, WireToken, WireBool, WireString, WireChanDir:
		if goType != want[f.Wire] {
			return "the wire type does not carry " + goType.String()
		}
	case WireNode:
		return elemMismatch(f, goType)
	case WireNodeList, WireFileComments, WireFileImports:
		if goType.Kind() != reflect.Slice {
			return "a list wire type for " + goType.String()
		}
		return elemMismatch(f, goType.Elem())
	case WireCommentGroup:
		if goType != reflect.TypeOf((*ast.CommentGroup)(nil)) {
			return "a comment group reference for " + goType.String()
		}
	case WireOmitted:
		switch goType {
		case reflect.TypeOf((*ast.Object)(nil)), reflect.TypeOf((*ast.Scope)(nil)), reflect.TypeOf([]*ast.Ident(nil)):
		default:
			return "only object resolution may be omitted, not " + goType.String()
		}
	default:
		return "no wire type"
	}
	return ""
}

func elemMismatch(f Field, goType reflect.Type) string {
	if IsCategory(f.Elem) {
		if goType != categories[Category(f.Elem)] {
			return "element " + f.Elem + " for " + goType.String()
		}
		return ""
	}
	if goType.Kind() != reflect.Pointer || goType.Elem() != astTypes[f.Elem] {
		return "element " + f.Elem + " for " + goType.String()
	}
	return ""
}

func TestOnlyChildSlotsAreOptionalOrNonEmpty(t *testing.T) {
	for _, k := range Kinds {
		for _, f := range k.Fields {
			if f.Optional && f.Wire != WireNode {
				t.Errorf("%s.%s: only child slots can be optional", k.Name, f.Name)
			}
			if f.NonEmpty && f.Wire != WireNodeList {
				t.Errorf("%s.%s: only lists can be non-empty", k.Name, f.Name)
			}
		}
	}
}
