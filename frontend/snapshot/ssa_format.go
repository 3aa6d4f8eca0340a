package snapshot

// The SSA program travels in sections of the tag schema.SectionSSA, each of
// which starts with one uv record kind. The records come after the syntax,
// package and roots sections, in this order: the packages, then one
// functions record and one globals record that declare every function and
// global the program's code names (so that bodies may refer to any of them
// by index), then the members of each package, then one body record per
// function that has blocks.
//
//	ssaRecordPackage:   uv source package (1 + index of its SectionPackage,
//	                    0 for a package created from types alone), uv types
//	                    package reference, string path, string name
//	ssaRecordFunctions: uv n, n times: string name, string qualified name
//	                    (Function.String), string synthetic, pos, uv package
//	                    (1 + index, 0 for none), uv parent (1 + index, 0 for
//	                    a function that is not anonymous), node syntax, uv
//	                    signature type, uv object
//	ssaRecordGlobals:   uv n, n times: string name, pos, uv package, uv type,
//	                    uv object
//	ssaRecordMembers:   uv package index, uv n, n times: uv member kind,
//	                    string name, pos, then by kind: function: uv index;
//	                    global: uv index; constant: uv object, const; type:
//	                    uv object, the method set of T and then of *T, each
//	                    as uv n + n times (uv method object, uv function)
//	ssaRecordBody:      uv function index, uv n + n params (string name, uv
//	                    type, uv object, pos, referrers), uv n + n free
//	                    variables (string name, uv type, pos, referrers), uv
//	                    block count, the blocks (string comment, uv n + n
//	                    predecessors, uv n + n successors, uv n + n dominees,
//	                    uv n + n instructions), uv recover (1 + block index,
//	                    0 for none), uv n + n locals (instruction indices), uv
//	                    n + n constants, uv n + n builtins
//	                    (string name, uv type), uv n + n anonymous functions
//	                    (uv function index, referrers)
//
// A pos is a token.Pos as a uv: 0 for NoPos, else 1 + the zigzag distance
// from the previous valid pos of the same record (from 0 for the first).
// A node is uv 0 for none, or uv 1 + the index of the SectionSyntax that
// holds it followed by uv its node index in that tree (as the type
// information numbers nodes: ast.Inspect order from the File node). Types,
// objects and types packages are references into the type graph (1 +
// index, 0 for none); the graph section that a record needs comes before
// it. Strings are written in place (uv length, bytes), not through the
// string table. Referrers are uv n + n instruction indices, which number the
// instructions of a body across its blocks in order from 0.
//
// A const is uv type and then the value, written as the type information
// writes values (package schema), none for the zero value of a type.
//
// An instruction is uv its kind (ssaInstrAlloc and the rest below) and its
// pos; a value instruction then has uv type and referrers; then come its own
// fields as listed at writeInstr. An operand is one uv: tag | payload << 3, with
// the tags ssaOperand... below and as payload the index of the instruction,
// parameter, free variable, function, global, constant or builtin.

// SSA record kinds.
const (
	ssaRecordPackage   = 1
	ssaRecordFunctions = 2
	ssaRecordGlobals   = 3
	ssaRecordMembers   = 4
	ssaRecordBody      = 5
)

// Member kinds, as ssa.Member's Token tells them apart.
const (
	ssaMemberFunction = 1
	ssaMemberGlobal   = 2
	ssaMemberConst    = 3
	ssaMemberType     = 4
)

// Operand tags.
const (
	ssaOperandNil       = 0
	ssaOperandInstr     = 1
	ssaOperandParameter = 2
	ssaOperandFreeVar   = 3
	ssaOperandFunction  = 4
	ssaOperandGlobal    = 5
	ssaOperandConst     = 6
	ssaOperandBuiltin   = 7
	ssaOperandTagBits   = 3
)

// Instruction kinds. The C++ model numbers them alike (InstrKind); the
// oracle lists this table so that a test can hold the two in step.
const (
	ssaInstrAlloc = iota + 1
	ssaInstrPhi
	ssaInstrCall
	ssaInstrBinOp
	ssaInstrUnOp
	ssaInstrChangeType
	ssaInstrConvert
	ssaInstrMultiConvert
	ssaInstrChangeInterface
	ssaInstrSliceToArrayPointer
	ssaInstrMakeInterface
	ssaInstrMakeClosure
	ssaInstrMakeMap
	ssaInstrMakeChan
	ssaInstrMakeSlice
	ssaInstrSlice
	ssaInstrFieldAddr
	ssaInstrField
	ssaInstrIndexAddr
	ssaInstrIndex
	ssaInstrLookup
	ssaInstrSelect
	ssaInstrRange
	ssaInstrNext
	ssaInstrTypeAssert
	ssaInstrExtract
	ssaInstrJump
	ssaInstrIf
	ssaInstrReturn
	ssaInstrRunDefers
	ssaInstrPanic
	ssaInstrGo
	ssaInstrDefer
	ssaInstrSend
	ssaInstrStore
	ssaInstrMapUpdate
	ssaInstrDebugRef
)

// SSAInstrKinds names the instruction kinds by number, as go/ssa names the
// instruction types.
var SSAInstrKinds = []string{
	ssaInstrAlloc: "Alloc", ssaInstrPhi: "Phi", ssaInstrCall: "Call",
	ssaInstrBinOp: "BinOp", ssaInstrUnOp: "UnOp", ssaInstrChangeType: "ChangeType",
	ssaInstrConvert: "Convert", ssaInstrMultiConvert: "MultiConvert",
	ssaInstrChangeInterface:     "ChangeInterface",
	ssaInstrSliceToArrayPointer: "SliceToArrayPointer",
	ssaInstrMakeInterface:       "MakeInterface", ssaInstrMakeClosure: "MakeClosure",
	ssaInstrMakeMap: "MakeMap", ssaInstrMakeChan: "MakeChan", ssaInstrMakeSlice: "MakeSlice",
	ssaInstrSlice: "Slice", ssaInstrFieldAddr: "FieldAddr", ssaInstrField: "Field",
	ssaInstrIndexAddr: "IndexAddr", ssaInstrIndex: "Index", ssaInstrLookup: "Lookup",
	ssaInstrSelect: "Select", ssaInstrRange: "Range", ssaInstrNext: "Next",
	ssaInstrTypeAssert: "TypeAssert", ssaInstrExtract: "Extract", ssaInstrJump: "Jump",
	ssaInstrIf: "If", ssaInstrReturn: "Return", ssaInstrRunDefers: "RunDefers",
	ssaInstrPanic: "Panic", ssaInstrGo: "Go", ssaInstrDefer: "Defer", ssaInstrSend: "Send",
	ssaInstrStore: "Store", ssaInstrMapUpdate: "MapUpdate", ssaInstrDebugRef: "DebugRef",
}
