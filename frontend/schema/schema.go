// Package schema is the one table of syntax node kinds and their fields from
// which the snapshot writer, the C++ node classes and the C++ snapshot reader
// are generated. Kinds are listed in go/ast declaration order and fields in
// go/ast field order, so that iterating the table walks a node exactly as
// ast.Walk does.
package schema

// Wire says how a field is carried in the snapshot.
type Wire int

const (
	// WirePos is a token.Pos: 0 for NoPos, otherwise 1 + the zigzag-encoded
	// distance from the base of the file that holds the tree.
	WirePos Wire = iota + 1
	// WireToken is a token.Token as its number.
	WireToken
	// WireBool is one byte, 0 or 1.
	WireBool
	// WireString is a reference to an interned string.
	WireString
	// WireChanDir is an ast.ChanDir as its number.
	WireChanDir
	// WireNode is one child: its kind number (0 for nil), then its fields.
	WireNode
	// WireNodeList is a list of children: 0 for a nil slice, otherwise
	// 1 + the length, then each element as a WireNode.
	WireNodeList
	// WireCommentGroup is a reference to one of the file's comment groups:
	// 0 for nil, otherwise 1 + its index in File.Comments.
	WireCommentGroup
	// WireFileComments is File.Comments, carried once ahead of the tree.
	WireFileComments
	// WireFileImports is File.Imports, which the reader rebuilds from the
	// import specs of the tree (the parser lists every one, in order).
	WireFileImports
	// WireOmitted is not carried: the parser's object resolution, which the
	// front end skips because type information supersedes it.
	WireOmitted
)

// Category names a go/ast interface that node kinds implement.
type Category string

// The interfaces of go/ast that a child slot may be typed with.
const (
	Expr Category = "Expr"
	Stmt Category = "Stmt"
	Decl Category = "Decl"
	Spec Category = "Spec"
	// None is the category of nodes that implement none of the above.
	None Category = ""
)

// Field is one field of a node kind.
type Field struct {
	Name string
	Wire Wire
	// Elem is, for WireNode and WireNodeList, the kind or the category that
	// the child must have (e.g. "Ident" or "Expr").
	Elem string
	// Doc is a short note for the generated C++ member.
	Doc string
	// Optional is set for child slots that the parser may leave nil; the
	// reader refuses nil in every other slot, and nil list elements.
	Optional bool
	// NonEmpty is set for lists that the parser never leaves empty.
	NonEmpty bool
}

// Kind is one node kind, a struct type of go/ast.
type Kind struct {
	Name     string
	Category Category
	Doc      string
	Fields   []Field
}

func pos(name, doc string) Field  { return Field{Name: name, Wire: WirePos, Doc: doc} }
func tok(name, doc string) Field  { return Field{Name: name, Wire: WireToken, Doc: doc} }
func flag(name, doc string) Field { return Field{Name: name, Wire: WireBool, Doc: doc} }
func text(name, doc string) Field { return Field{Name: name, Wire: WireString, Doc: doc} }
func node(name, elem, doc string) Field {
	return Field{Name: name, Wire: WireNode, Elem: elem, Doc: doc}
}
func list(name, elem, doc string) Field {
	return Field{Name: name, Wire: WireNodeList, Elem: elem, Doc: doc}
}
func opt(f Field) Field               { f.Optional = true; return f }
func nonEmpty(f Field) Field          { f.NonEmpty = true; return f }
func comments(name, doc string) Field { return Field{Name: name, Wire: WireCommentGroup, Doc: doc} }
func omitted(name, doc string) Field  { return Field{Name: name, Wire: WireOmitted, Doc: doc} }

// Kinds is every node kind that a parsed file can contain. Its order gives
// the kind numbers (the first kind is 1; 0 stands for nil).
var Kinds = []Kind{
	{"Comment", None, "a single //-style or /*-style comment", []Field{
		pos("Slash", "the first \"/\""),
		text("Text", "the whole comment, markers included, without a final line end"),
	}},
	{"CommentGroup", None, "comments with no token and no blank line between them", []Field{
		nonEmpty(list("List", "Comment", "never empty")),
	}},
	{"Field", None, "a struct field, interface element, parameter or result", []Field{
		comments("Doc", "or nil"),
		list("Names", "Ident", "nil for embedded fields and unnamed parameters"),
		opt(node("Type", "Expr", "or nil")),
		opt(node("Tag", "BasicLit", "or nil")),
		comments("Comment", "trailing line comment, or nil"),
	}},
	{"FieldList", None, "a list of fields in parentheses, braces or brackets", []Field{
		pos("Opening", "\"(\", \"{\" or \"[\", if any"),
		list("List", "Field", "or nil"),
		pos("Closing", "\")\", \"}\" or \"]\", if any"),
	}},
	{"BadExpr", Expr, "an expression that could not be parsed", []Field{
		pos("From", "start of the bad text"),
		pos("To", "end of the bad text"),
	}},
	{"Ident", Expr, "an identifier", []Field{
		pos("NamePos", ""),
		text("Name", ""),
		omitted("Obj", "parser object resolution"),
	}},
	{"Ellipsis", Expr, "\"...\" in a parameter list or an array length", []Field{
		pos("Ellipsis", "the \"...\""),
		opt(node("Elt", "Expr", "element type of a variadic parameter, or nil")),
	}},
	{"BasicLit", Expr, "a literal of a basic type", []Field{
		pos("ValuePos", "first byte of the literal"),
		pos("ValueEnd", "just after the literal"),
		tok("Kind", "INT, FLOAT, IMAG, CHAR or STRING"),
		text("Value", "the source spelling, e.g. 0x7f or `a\\b`"),
	}},
	{"FuncLit", Expr, "a function literal", []Field{
		node("Type", "FuncType", ""),
		node("Body", "BlockStmt", ""),
	}},
	{"CompositeLit", Expr, "a composite literal", []Field{
		opt(node("Type", "Expr", "or nil")),
		pos("Lbrace", ""),
		list("Elts", "Expr", "or nil"),
		pos("Rbrace", ""),
		flag("Incomplete", "elements are missing from the source"),
	}},
	{"ParenExpr", Expr, "a parenthesised expression", []Field{
		pos("Lparen", ""),
		node("X", "Expr", ""),
		pos("Rparen", ""),
	}},
	{"SelectorExpr", Expr, "an expression followed by a selector", []Field{
		node("X", "Expr", ""),
		node("Sel", "Ident", ""),
	}},
	{"IndexExpr", Expr, "an expression followed by one index", []Field{
		node("X", "Expr", ""),
		pos("Lbrack", ""),
		node("Index", "Expr", ""),
		pos("Rbrack", ""),
	}},
	{"IndexListExpr", Expr, "an expression followed by several indices", []Field{
		node("X", "Expr", ""),
		pos("Lbrack", ""),
		list("Indices", "Expr", ""),
		pos("Rbrack", ""),
	}},
	{"SliceExpr", Expr, "an expression followed by slice indices", []Field{
		node("X", "Expr", ""),
		pos("Lbrack", ""),
		opt(node("Low", "Expr", "or nil")),
		opt(node("High", "Expr", "or nil")),
		opt(node("Max", "Expr", "or nil")),
		flag("Slice3", "the slice has three indices"),
		pos("Rbrack", ""),
	}},
	{"TypeAssertExpr", Expr, "an expression followed by a type assertion", []Field{
		node("X", "Expr", ""),
		pos("Lparen", ""),
		opt(node("Type", "Expr", "nil for x.(type)")),
		pos("Rparen", ""),
	}},
	{"CallExpr", Expr, "a call or a conversion", []Field{
		node("Fun", "Expr", ""),
		pos("Lparen", ""),
		list("Args", "Expr", "or nil"),
		pos("Ellipsis", "the \"...\" after the last argument, or NoPos"),
		pos("Rparen", ""),
	}},
	{"StarExpr", Expr, "a pointer type or an indirection", []Field{
		pos("Star", ""),
		node("X", "Expr", ""),
	}},
	{"UnaryExpr", Expr, "a unary expression", []Field{
		pos("OpPos", ""),
		tok("Op", ""),
		node("X", "Expr", ""),
	}},
	{"BinaryExpr", Expr, "a binary expression", []Field{
		node("X", "Expr", ""),
		pos("OpPos", ""),
		tok("Op", ""),
		node("Y", "Expr", ""),
	}},
	{"KeyValueExpr", Expr, "a key: value pair of a composite literal", []Field{
		node("Key", "Expr", ""),
		pos("Colon", ""),
		node("Value", "Expr", ""),
	}},
	{"ArrayType", Expr, "an array or slice type", []Field{
		pos("Lbrack", ""),
		opt(node("Len", "Expr", "an Ellipsis for [...]T, nil for slices")),
		node("Elt", "Expr", ""),
	}},
	{"StructType", Expr, "a struct type", []Field{
		pos("Struct", "the \"struct\" keyword"),
		node("Fields", "FieldList", ""),
		flag("Incomplete", "fields are missing from the source"),
	}},
	{"FuncType", Expr, "a function type", []Field{
		pos("Func", "the \"func\" keyword, or NoPos"),
		opt(node("TypeParams", "FieldList", "or nil")),
		node("Params", "FieldList", ""),
		opt(node("Results", "FieldList", "or nil")),
	}},
	{"InterfaceType", Expr, "an interface type", []Field{
		pos("Interface", "the \"interface\" keyword"),
		node("Methods", "FieldList", "embedded elements and methods"),
		flag("Incomplete", "methods are missing from the source"),
	}},
	{"MapType", Expr, "a map type", []Field{
		pos("Map", "the \"map\" keyword"),
		node("Key", "Expr", ""),
		node("Value", "Expr", ""),
	}},
	{"ChanType", Expr, "a channel type", []Field{
		pos("Begin", "\"chan\" or \"<-\", whichever comes first"),
		pos("Arrow", "the \"<-\", or NoPos"),
		{Name: "Dir", Wire: WireChanDir, Doc: "SEND, RECV or both"},
		node("Value", "Expr", "element type"),
	}},
	{"BadStmt", Stmt, "a statement that could not be parsed", []Field{
		pos("From", "start of the bad text"),
		pos("To", "end of the bad text"),
	}},
	{"DeclStmt", Stmt, "a declaration in a statement list", []Field{
		node("Decl", "Decl", "a GenDecl of CONST, TYPE or VAR"),
	}},
	{"EmptyStmt", Stmt, "an empty statement", []Field{
		pos("Semicolon", "the following \";\""),
		flag("Implicit", "the \";\" is not in the source"),
	}},
	{"LabeledStmt", Stmt, "a labelled statement", []Field{
		node("Label", "Ident", ""),
		pos("Colon", ""),
		node("Stmt", "Stmt", ""),
	}},
	{"ExprStmt", Stmt, "an expression used as a statement", []Field{
		node("X", "Expr", ""),
	}},
	{"SendStmt", Stmt, "a send statement", []Field{
		node("Chan", "Expr", ""),
		pos("Arrow", ""),
		node("Value", "Expr", ""),
	}},
	{"IncDecStmt", Stmt, "an increment or decrement statement", []Field{
		node("X", "Expr", ""),
		pos("TokPos", ""),
		tok("Tok", "INC or DEC"),
	}},
	{"AssignStmt", Stmt, "an assignment or a short variable declaration", []Field{
		nonEmpty(list("Lhs", "Expr", "")),
		pos("TokPos", ""),
		tok("Tok", "an assignment token or DEFINE"),
		nonEmpty(list("Rhs", "Expr", "")),
	}},
	{"GoStmt", Stmt, "a go statement", []Field{
		pos("Go", "the \"go\" keyword"),
		node("Call", "CallExpr", ""),
	}},
	{"DeferStmt", Stmt, "a defer statement", []Field{
		pos("Defer", "the \"defer\" keyword"),
		node("Call", "CallExpr", ""),
	}},
	{"ReturnStmt", Stmt, "a return statement", []Field{
		pos("Return", "the \"return\" keyword"),
		list("Results", "Expr", "or nil"),
	}},
	{"BranchStmt", Stmt, "a break, continue, goto or fallthrough statement", []Field{
		pos("TokPos", ""),
		tok("Tok", "BREAK, CONTINUE, GOTO or FALLTHROUGH"),
		opt(node("Label", "Ident", "or nil")),
	}},
	{"BlockStmt", Stmt, "a braced statement list", []Field{
		pos("Lbrace", ""),
		list("List", "Stmt", ""),
		pos("Rbrace", "NoPos when missing from broken source"),
	}},
	{"IfStmt", Stmt, "an if statement", []Field{
		pos("If", "the \"if\" keyword"),
		opt(node("Init", "Stmt", "or nil")),
		node("Cond", "Expr", ""),
		node("Body", "BlockStmt", ""),
		opt(node("Else", "Stmt", "or nil")),
	}},
	{"CaseClause", Stmt, "a case of an expression or type switch", []Field{
		pos("Case", "the \"case\" or \"default\" keyword"),
		list("List", "Expr", "nil for default"),
		pos("Colon", ""),
		list("Body", "Stmt", "or nil"),
	}},
	{"SwitchStmt", Stmt, "an expression switch", []Field{
		pos("Switch", "the \"switch\" keyword"),
		opt(node("Init", "Stmt", "or nil")),
		opt(node("Tag", "Expr", "or nil")),
		node("Body", "BlockStmt", "CaseClauses only"),
	}},
	{"TypeSwitchStmt", Stmt, "a type switch", []Field{
		pos("Switch", "the \"switch\" keyword"),
		opt(node("Init", "Stmt", "or nil")),
		node("Assign", "Stmt", "x := y.(type) or y.(type)"),
		node("Body", "BlockStmt", "CaseClauses only"),
	}},
	{"CommClause", Stmt, "a case of a select statement", []Field{
		pos("Case", "the \"case\" or \"default\" keyword"),
		opt(node("Comm", "Stmt", "send or receive; nil for default")),
		pos("Colon", ""),
		list("Body", "Stmt", "or nil"),
	}},
	{"SelectStmt", Stmt, "a select statement", []Field{
		pos("Select", "the \"select\" keyword"),
		node("Body", "BlockStmt", "CommClauses only"),
	}},
	{"ForStmt", Stmt, "a for statement without range", []Field{
		pos("For", "the \"for\" keyword"),
		opt(node("Init", "Stmt", "or nil")),
		opt(node("Cond", "Expr", "or nil")),
		opt(node("Post", "Stmt", "or nil")),
		node("Body", "BlockStmt", ""),
	}},
	{"RangeStmt", Stmt, "a for statement with a range clause", []Field{
		pos("For", "the \"for\" keyword"),
		opt(node("Key", "Expr", "or nil")),
		opt(node("Value", "Expr", "or nil")),
		pos("TokPos", "NoPos when Key is nil"),
		tok("Tok", "ILLEGAL when Key is nil, ASSIGN or DEFINE"),
		pos("Range", "the \"range\" keyword"),
		node("X", "Expr", "the value ranged over"),
		node("Body", "BlockStmt", ""),
	}},
	{"ImportSpec", Spec, "one package import", []Field{
		comments("Doc", "or nil"),
		opt(node("Name", "Ident", "local name, \".\" or \"_\"; or nil")),
		node("Path", "BasicLit", ""),
		comments("Comment", "trailing line comment, or nil"),
		pos("EndPos", "end of the import when not that of Path"),
	}},
	{"ValueSpec", Spec, "one constant or variable declaration", []Field{
		comments("Doc", "or nil"),
		nonEmpty(list("Names", "Ident", "never empty")),
		opt(node("Type", "Expr", "or nil")),
		list("Values", "Expr", "or nil"),
		comments("Comment", "trailing line comment, or nil"),
	}},
	{"TypeSpec", Spec, "one type declaration", []Field{
		comments("Doc", "or nil"),
		node("Name", "Ident", ""),
		opt(node("TypeParams", "FieldList", "or nil")),
		pos("Assign", "the \"=\" of an alias, or NoPos"),
		node("Type", "Expr", ""),
		comments("Comment", "trailing line comment, or nil"),
	}},
	{"BadDecl", Decl, "a declaration that could not be parsed", []Field{
		pos("From", "start of the bad text"),
		pos("To", "end of the bad text"),
	}},
	{"GenDecl", Decl, "an import, constant, type or variable declaration", []Field{
		comments("Doc", "or nil"),
		pos("TokPos", ""),
		tok("Tok", "IMPORT, CONST, TYPE or VAR"),
		pos("Lparen", "NoPos unless parenthesised"),
		list("Specs", "Spec", ""),
		pos("Rparen", "NoPos unless parenthesised"),
	}},
	{"FuncDecl", Decl, "a function or method declaration", []Field{
		comments("Doc", "or nil"),
		opt(node("Recv", "FieldList", "nil for functions")),
		node("Name", "Ident", ""),
		node("Type", "FuncType", "signature, with the \"func\" keyword"),
		opt(node("Body", "BlockStmt", "nil for functions implemented elsewhere")),
	}},
	{"File", None, "a Go source file", []Field{
		comments("Doc", "package documentation, or nil"),
		pos("Package", "the \"package\" keyword"),
		node("Name", "Ident", "package name"),
		list("Decls", "Decl", "or nil"),
		pos("FileStart", "first byte of the file"),
		pos("FileEnd", "just after the last byte of the file"),
		omitted("Scope", "parser object resolution"),
		{Name: "Imports", Wire: WireFileImports, Elem: "ImportSpec", Doc: "every import spec, in order"},
		omitted("Unresolved", "parser object resolution"),
		{Name: "Comments", Wire: WireFileComments, Elem: "CommentGroup", Doc: "every comment group, in order"},
		text("GoVersion", "minimum Go version of the build constraints, or empty"),
	}},
}

// NotInFiles lists the go/ast node types that never occur in a file's tree.
var NotInFiles = map[string]string{
	"Package": "a deprecated set of files; packages come from the loader",
}

// Walked reports whether ast.Walk visits the field: every child slot except
// the file-level lists that repeat nodes found elsewhere in the tree.
func (f Field) Walked() bool {
	return f.Wire == WireNode || f.Wire == WireNodeList || f.Wire == WireCommentGroup
}

// IsCategory reports whether name is a category rather than a kind.
func IsCategory(name string) bool {
	switch Category(name) {
	case Expr, Stmt, Decl, Spec:
		return true
	}
	return false
}

// KindNumber returns the kind number of name (1-based), or 0.
func KindNumber(name string) int {
	for i, k := range Kinds {
		if k.Name == name {
			return i + 1
		}
	}
	return 0
}
