package schema

// The snapshot stream, version 3. All integers are unsigned LEB128 varints
// ("uv") unless said otherwise; "sv" is a zigzag-encoded signed varint.
//
//	stream  = Magic, uv version, { section }
//	section = uv tag, uv length, payload of exactly length bytes
//
// The stream ends with SectionEnd; a reader that meets the end of the input
// before it has been truncated. Sections that refer to others come after
// them, except that package imports may refer to any package of the stream.
//
// A string is a reference into the stream's string table: uv 0 introduces a
// new string (uv length, bytes), which gets the next index; uv n refers to
// the string with index n-1.
//
// Payloads:
//
//	SectionFile:    string name, uv base, uv size, uv line count, line starts
//	                as uv deltas, uv directive count, directives as
//	                (uv offset, string filename, uv line, uv column)
//	SectionModule:  string Path, Version, bool Main, string Dir, GoMod,
//	                GoVersion, Error
//	SectionSyntax:  uv file (1 + index of its SectionFile, 0 for none),
//	                uv comment group count, the groups as CommentGroup nodes,
//	                then the File node (see Kinds and Wire)
//	SectionPackage: string ID, PkgPath, Name, uv n + n strings GoFiles,
//	                uv n + n strings CompiledGoFiles, uv n + n syntax indices,
//	                uv n + n errors (string Pos, string Msg, sv Kind),
//	                uv n + n unreadable files (string Name, string Err),
//	                uv module (1 + index, 0 for none),
//	                uv n + n imports (string path, uv package index)
//	SectionRoots:   uv n + n package indices, in load order
//	SectionSSA:     one record of the SSA program (see snapshot/ssa_format.go)
//	SectionEnd:     empty
//
// The type graph: packages (types.Package), scopes, objects and types, each
// numbered from 0 in its own index space across the stream, in the order of
// their graph sections. A reference is uv 0 for none or uv 1 + an index; it
// may name an entry of the same section (the graph has cycles) or of an
// earlier one, never of a later one.
//
//	SectionTypeGraph: uv package count, scope count, object count, type
//	                  count; then the kind of every new entry in that order
//	                  (packages and scopes: uv 1; objects and types: uv
//	                  kind), where uv 0 and a string key stand for an entry
//	                  of the reader's own universe or of package unsafe;
//	                  then the payload of every entry that is not one:
//	  package:   string path, string name, scope, uv n + n imported
//	             packages, string Go version
//	  scope:     parent, uv pos, uv end, uv n + n children, uv n + n
//	             objects in name order
//	  object:    string name, package, uv pos, type, parent scope, uv
//	             scope start (0 when the object is visible in all of its
//	             scope), then by kind:
//	             Var: uv VarKind, bool embedded, origin (0: itself);
//	             Const: value; TypeName: nothing; Func: origin (0:
//	             itself), scope; PkgName: imported package; Label: nothing
//	  type:      Pointer, Slice: elem; Array: sv length, elem; Map: key,
//	             elem; Chan: uv ChanDir, elem; Struct: uv n + n (field,
//	             string tag); Tuple: uv n + n vars; Signature: receiver,
//	             uv n + n receiver type params, uv n + n type params,
//	             params tuple, results tuple, bool variadic; Interface: uv
//	             n + n explicit methods, uv n + n embedded types, uv n + n
//	             methods of the type set, bool implicit; Named: type name,
//	             origin (0: itself), uv n + n type args, uv n + n type
//	             params, underlying, uv n + n declared methods; TypeParam:
//	             type name, uv index, constraint; Union: uv n + n (bool
//	             tilde, type); Alias: type name, origin (0: itself), uv n +
//	             n type params, uv n + n type args, right-hand side
//	SectionTypeInfo:  uv package (index of its SectionPackage), types
//	                  package, uv file count (the package's syntax trees,
//	                  or 0 without type information), per file uv node
//	                  count and its Go version (uv n + n bytes); then the
//	                  maps Types, Defs, Uses, Implicits, Selections, Scopes
//	                  and Instances, each as one list per file: uv n, then
//	                  n times uv node index (the first absolute, then
//	                  deltas, strictly increasing) and the value:
//	  Types:      uv mode bits (IsVoid 1, IsType 2, IsBuiltin 4, IsValue 8,
//	              IsNil 16, Addressable 32, Assignable 64, HasOk 128),
//	              type, value
//	  Defs, Uses, Implicits: object; Scopes: scope
//	  Selections: uv SelectionKind, receiver type, object, uv n + n index
//	              path, bool indirect
//	  Instances:  uv n + n type args, type
//
// A node index counts the nodes of one file's tree in the order of
// ast.Inspect from the File node (0), comments met as fields included, the
// file's comment list not walked. Type graph sections come before the type
// information that refers to them; the type information of every package
// with types follows the packages, in package order.
//
// A value (go/constant) is uv 0 for none, else uv 1 + constant.Kind: Bool:
// bool; String: uv n + n bytes; Int: an int; Float: uv 0 and two ints
// (numerator, denominator > 0), or uv 1, an int mantissa and an sv binary
// exponent; Complex: two values (real, imaginary part). An int is uv 0 and
// an sv, or uv 1, bool negative, uv n + n magnitude bytes, big-endian.
const (
	// Magic starts every snapshot.
	Magic = "QGSNAP\r\n"
	// Version is the format version this front end writes.
	Version = 3
)

// Section tags.
const (
	SectionEnd     = 1
	SectionFile    = 2
	SectionModule  = 3
	SectionSyntax  = 4
	SectionPackage = 5
	SectionRoots   = 6

	SectionTypeGraph = 7
	SectionTypeInfo  = 8
	SectionSSA       = 10
)
