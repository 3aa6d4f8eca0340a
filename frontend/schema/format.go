package schema

// The snapshot stream, version 1. All integers are unsigned LEB128 varints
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
//	                uv module (1 + index, 0 for none),
//	                uv n + n imports (string path, uv package index)
//	SectionRoots:   uv n + n package indices, in load order
//	SectionEnd:     empty
//
// Later versions add sections for type information and SSA after the
// packages; a version 1 reader refuses them by their version.
const (
	// Magic starts every snapshot.
	Magic = "QGSNAP\r\n"
	// Version is the format version this front end writes.
	Version = 1
)

// Section tags.
const (
	SectionEnd     = 1
	SectionFile    = 2
	SectionModule  = 3
	SectionSyntax  = 4
	SectionPackage = 5
	SectionRoots   = 6
)
