package snapshot

import (
	"fmt"

	"golang.org/x/tools/go/ssa"
)

// bodyTables numbers the values of the body being written. The maps are
// kept from body to body and cleared, so that writing small bodies does not
// allocate; but clearing a map walks all the room it ever grew to, so a map
// that held a large body is replaced instead.
type bodyTables struct {
	fn           *ssa.Function
	instrs       map[ssa.Instruction]uint64
	params       map[*ssa.Parameter]uint64
	freeVars     map[*ssa.FreeVar]uint64
	consts       []*ssa.Const
	constIndex   map[*ssa.Const]uint64
	builtins     []*ssa.Builtin
	builtinIndex map[*ssa.Builtin]uint64
	err          error
}

// reusableEntries is the most entries a map may have held for it to be
// cleared and used again rather than replaced.
const reusableEntries = 256

// emptied returns m cleared, or a new map when m has held many entries.
func emptied[K comparable](m map[K]uint64) map[K]uint64 {
	if len(m) > reusableEntries {
		return make(map[K]uint64)
	}
	clear(m)
	return m
}

func (t *bodyTables) reset(fn *ssa.Function) {
	if t.instrs == nil {
		t.instrs = map[ssa.Instruction]uint64{}
		t.params = map[*ssa.Parameter]uint64{}
		t.freeVars = map[*ssa.FreeVar]uint64{}
		t.constIndex = map[*ssa.Const]uint64{}
		t.builtinIndex = map[*ssa.Builtin]uint64{}
	}
	t.instrs = emptied(t.instrs)
	t.params = emptied(t.params)
	t.freeVars = emptied(t.freeVars)
	t.constIndex = emptied(t.constIndex)
	t.builtinIndex = emptied(t.builtinIndex)
	t.fn = fn
	t.consts = t.consts[:0]
	t.builtins = t.builtins[:0]
	t.err = nil
	var n uint64
	for _, b := range fn.Blocks {
		for _, instr := range b.Instrs {
			t.instrs[instr] = n
			n++
		}
	}
	for i, p := range fn.Params {
		t.params[p] = uint64(i)
	}
	for i, fv := range fn.FreeVars {
		t.freeVars[fv] = uint64(i)
	}
}

func (t *bodyTables) fail(format string, args ...any) {
	if t.err == nil {
		t.err = fmt.Errorf(format, args...)
	}
}

// writeBody writes the record of one function that has blocks.
func (w *ssaWriter) writeBody(fn *ssa.Function) error {
	t := &w.body
	t.reset(fn)
	w.begin(ssaRecordBody)
	if err := w.funcRef(fn); err != nil {
		return err
	}
	w.uvarint(uint64(len(fn.Params)))
	for _, p := range fn.Params {
		w.text(p.Name())
		w.uvarint(w.graph.Type(p.Type()))
		w.uvarint(w.objectRef(p.Object()))
		w.pos(p.Pos())
		w.referrers(p.Referrers())
	}
	w.uvarint(uint64(len(fn.FreeVars)))
	for _, fv := range fn.FreeVars {
		w.text(fv.Name())
		w.uvarint(w.graph.Type(fv.Type()))
		w.pos(fv.Pos())
		w.referrers(fv.Referrers())
	}
	w.uvarint(uint64(len(fn.Blocks)))
	for i, b := range fn.Blocks {
		if b.Index != i {
			t.fail("block %d has index %d", i, b.Index)
		}
		w.text(b.Comment)
		w.blocks(b.Preds)
		w.blocks(b.Succs)
		w.blocks(b.Dominees())
		w.uvarint(uint64(len(b.Instrs)))
		for _, instr := range b.Instrs {
			w.writeInstr(instr)
		}
	}
	if fn.Recover != nil {
		w.uvarint(uint64(fn.Recover.Index) + 1)
	} else {
		w.uvarint(0)
	}
	w.uvarint(uint64(len(fn.Locals)))
	for _, l := range fn.Locals {
		w.instrRef(l)
	}
	// The tables grow while the instructions are written; they follow them.
	w.uvarint(uint64(len(t.consts)))
	for _, c := range t.consts {
		w.constant(c)
	}
	w.uvarint(uint64(len(t.builtins)))
	for _, b := range t.builtins {
		w.text(b.Name())
		w.uvarint(w.graph.Type(b.Type()))
	}
	w.uvarint(uint64(len(fn.AnonFuncs)))
	for _, anon := range fn.AnonFuncs {
		if err := w.funcRef(anon); err != nil {
			return err
		}
		w.referrers(anon.Referrers())
	}
	if t.err != nil {
		return t.err
	}
	return w.end()
}

func (w *ssaWriter) blocks(list []*ssa.BasicBlock) {
	w.uvarint(uint64(len(list)))
	for _, b := range list {
		w.uvarint(uint64(b.Index))
	}
}

func (w *ssaWriter) instrRef(instr ssa.Instruction) {
	i, ok := w.body.instrs[instr]
	if !ok {
		w.body.fail("%s is not an instruction of the function", instr)
	}
	w.uvarint(i)
}

func (w *ssaWriter) referrers(refs *[]ssa.Instruction) {
	if refs == nil {
		w.uvarint(0)
		return
	}
	w.uvarint(uint64(len(*refs)))
	for _, r := range *refs {
		w.instrRef(r)
	}
}

func (w *ssaWriter) operands(list []ssa.Value) {
	w.uvarint(uint64(len(list)))
	for _, v := range list {
		w.operand(v)
	}
}

func (w *ssaWriter) operandCode(tag int, payload uint64) {
	w.uvarint(payload<<ssaOperandTagBits | uint64(tag))
}

func (w *ssaWriter) operand(v ssa.Value) {
	t := &w.body
	switch v := v.(type) {
	case nil:
		w.operandCode(ssaOperandNil, 0)
	case *ssa.Parameter:
		i, ok := t.params[v]
		if !ok {
			t.fail("parameter %s of another function", v.Name())
		}
		w.operandCode(ssaOperandParameter, i)
	case *ssa.FreeVar:
		i, ok := t.freeVars[v]
		if !ok {
			t.fail("free variable %s of another function", v.Name())
		}
		w.operandCode(ssaOperandFreeVar, i)
	case *ssa.Function:
		i, ok := w.plan.funcIndex[v]
		if !ok {
			t.fail("function %s was not planned", v)
		}
		w.operandCode(ssaOperandFunction, i)
	case *ssa.Global:
		i, ok := w.plan.globalIndex[v]
		if !ok {
			t.fail("global %s was not planned", v)
		}
		w.operandCode(ssaOperandGlobal, i)
	case *ssa.Const:
		i, ok := t.constIndex[v]
		if !ok {
			i = uint64(len(t.consts))
			t.constIndex[v] = i
			t.consts = append(t.consts, v)
		}
		w.operandCode(ssaOperandConst, i)
	case *ssa.Builtin:
		i, ok := t.builtinIndex[v]
		if !ok {
			i = uint64(len(t.builtins))
			t.builtinIndex[v] = i
			t.builtins = append(t.builtins, v)
		}
		w.operandCode(ssaOperandBuiltin, i)
	case ssa.Instruction:
		i, ok := t.instrs[v]
		if !ok {
			t.fail("operand %s is not an instruction of the function", v)
		}
		w.operandCode(ssaOperandInstr, i)
	default:
		t.fail("operand %s is a %T", v.Name(), v)
		w.operandCode(ssaOperandNil, 0)
	}
}

func (w *ssaWriter) call(c *ssa.CallCommon) {
	w.operand(c.Value)
	w.bool(c.IsInvoke())
	if c.IsInvoke() {
		w.uvarint(w.objectRef(c.Method))
	}
	w.operands(c.Args)
	w.pos(c.Pos())
}

// writeInstr writes the kind, pos, type and referrers (of a value), and
// then the fields of the instruction's own in go/ssa's order.
func (w *ssaWriter) writeInstr(instr ssa.Instruction) {
	kind := instrKind(instr)
	if kind == 0 {
		w.body.fail("unknown instruction %T", instr)
	}
	w.uvarint(kind)
	w.pos(instr.Pos())
	if v, ok := instr.(ssa.Value); ok {
		w.uvarint(w.graph.Type(v.Type()))
		w.referrers(v.Referrers())
	}
	switch i := instr.(type) {
	case *ssa.Alloc:
		w.text(i.Comment)
		w.bool(i.Heap)
	case *ssa.Phi:
		w.text(i.Comment)
		w.operands(i.Edges)
	case *ssa.Call:
		w.call(&i.Call)
	case *ssa.BinOp:
		w.uvarint(uint64(i.Op))
		w.operand(i.X)
		w.operand(i.Y)
	case *ssa.UnOp:
		w.uvarint(uint64(i.Op))
		w.operand(i.X)
		w.bool(i.CommaOk)
	case *ssa.ChangeType:
		w.operand(i.X)
	case *ssa.Convert:
		w.operand(i.X)
	case *ssa.MultiConvert:
		w.operand(i.X)
	case *ssa.ChangeInterface:
		w.operand(i.X)
	case *ssa.SliceToArrayPointer:
		w.operand(i.X)
	case *ssa.MakeInterface:
		w.operand(i.X)
	case *ssa.MakeClosure:
		w.operand(i.Fn)
		w.operands(i.Bindings)
	case *ssa.MakeMap:
		w.operand(i.Reserve)
	case *ssa.MakeChan:
		w.operand(i.Size)
	case *ssa.MakeSlice:
		w.operand(i.Len)
		w.operand(i.Cap)
	case *ssa.Slice:
		w.operand(i.X)
		w.operand(i.Low)
		w.operand(i.High)
		w.operand(i.Max)
	case *ssa.FieldAddr:
		w.operand(i.X)
		w.uvarint(uint64(i.Field))
	case *ssa.Field:
		w.operand(i.X)
		w.uvarint(uint64(i.Field))
	case *ssa.IndexAddr:
		w.operand(i.X)
		w.operand(i.Index)
	case *ssa.Index:
		w.operand(i.X)
		w.operand(i.Index)
	case *ssa.Lookup:
		w.operand(i.X)
		w.operand(i.Index)
		w.bool(i.CommaOk)
	case *ssa.Select:
		w.uvarint(uint64(len(i.States)))
		for _, st := range i.States {
			w.uvarint(uint64(st.Dir))
			w.operand(st.Chan)
			w.operand(st.Send)
			w.pos(st.Pos)
			w.node(st.DebugNode)
		}
		w.bool(i.Blocking)
	case *ssa.Range:
		w.operand(i.X)
	case *ssa.Next:
		w.operand(i.Iter)
		w.bool(i.IsString)
	case *ssa.TypeAssert:
		w.operand(i.X)
		w.uvarint(w.graph.Type(i.AssertedType))
		w.bool(i.CommaOk)
	case *ssa.Extract:
		w.operand(i.Tuple)
		w.uvarint(uint64(i.Index))
	case *ssa.If:
		w.operand(i.Cond)
	case *ssa.Return:
		w.operands(i.Results)
	case *ssa.Panic:
		w.operand(i.X)
	case *ssa.Go:
		w.call(&i.Call)
	case *ssa.Defer:
		w.call(&i.Call)
		w.operand(i.DeferStack)
	case *ssa.Send:
		w.operand(i.Chan)
		w.operand(i.X)
	case *ssa.Store:
		w.operand(i.Addr)
		w.operand(i.Val)
	case *ssa.MapUpdate:
		w.operand(i.Map)
		w.operand(i.Key)
		w.operand(i.Value)
	case *ssa.DebugRef:
		w.node(i.Expr)
		w.uvarint(w.objectRef(i.Object()))
		w.bool(i.IsAddr)
		w.operand(i.X)
	}
}

// instrKind is the wire number of an instruction's kind, 0 for none.
func instrKind(instr ssa.Instruction) uint64 {
	switch instr.(type) {
	case *ssa.Alloc:
		return ssaInstrAlloc
	case *ssa.Phi:
		return ssaInstrPhi
	case *ssa.Call:
		return ssaInstrCall
	case *ssa.BinOp:
		return ssaInstrBinOp
	case *ssa.UnOp:
		return ssaInstrUnOp
	case *ssa.ChangeType:
		return ssaInstrChangeType
	case *ssa.Convert:
		return ssaInstrConvert
	case *ssa.MultiConvert:
		return ssaInstrMultiConvert
	case *ssa.ChangeInterface:
		return ssaInstrChangeInterface
	case *ssa.SliceToArrayPointer:
		return ssaInstrSliceToArrayPointer
	case *ssa.MakeInterface:
		return ssaInstrMakeInterface
	case *ssa.MakeClosure:
		return ssaInstrMakeClosure
	case *ssa.MakeMap:
		return ssaInstrMakeMap
	case *ssa.MakeChan:
		return ssaInstrMakeChan
	case *ssa.MakeSlice:
		return ssaInstrMakeSlice
	case *ssa.Slice:
		return ssaInstrSlice
	case *ssa.FieldAddr:
		return ssaInstrFieldAddr
	case *ssa.Field:
		return ssaInstrField
	case *ssa.IndexAddr:
		return ssaInstrIndexAddr
	case *ssa.Index:
		return ssaInstrIndex
	case *ssa.Lookup:
		return ssaInstrLookup
	case *ssa.Select:
		return ssaInstrSelect
	case *ssa.Range:
		return ssaInstrRange
	case *ssa.Next:
		return ssaInstrNext
	case *ssa.TypeAssert:
		return ssaInstrTypeAssert
	case *ssa.Extract:
		return ssaInstrExtract
	case *ssa.Jump:
		return ssaInstrJump
	case *ssa.If:
		return ssaInstrIf
	case *ssa.Return:
		return ssaInstrReturn
	case *ssa.RunDefers:
		return ssaInstrRunDefers
	case *ssa.Panic:
		return ssaInstrPanic
	case *ssa.Go:
		return ssaInstrGo
	case *ssa.Defer:
		return ssaInstrDefer
	case *ssa.Send:
		return ssaInstrSend
	case *ssa.Store:
		return ssaInstrStore
	case *ssa.MapUpdate:
		return ssaInstrMapUpdate
	case *ssa.DebugRef:
		return ssaInstrDebugRef
	}
	return 0
}
