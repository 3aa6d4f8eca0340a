// Package ssaoracle describes the SSA functions of a load as text digests:
// the blocks with their edges, and every instruction with its kind, its
// operands, its referrers and, for debug references, the expression, object
// and address flag. The C++ model computes the same digest from the
// snapshot, so that a test can compare the two function by function.
//
// A digest names values by their place in the function, never by their
// register names: "%n" is the instruction with index n in block order, "pN"
// a parameter, "fvN" a free variable, "-" a missing operand; functions,
// globals, constants and builtins are spelled out. Positions are
// "line:column" of the file as it was parsed, without line directives.
package ssaoracle

import (
	"encoding/hex"
	"fmt"
	"go/ast"
	"go/constant"
	"go/token"
	"go/types"
	"math/big"
	"reflect"
	"strings"

	"golang.org/x/tools/go/ssa"
)

// Key identifies a function across the two sides: its qualified name and
// the position of its declaration.
func Key(fset *token.FileSet, fn *ssa.Function) string {
	return fn.String() + " @" + position(fset, fn.Pos())
}

func position(fset *token.FileSet, pos token.Pos) string {
	if !pos.IsValid() {
		return "-"
	}
	p := fset.PositionFor(pos, false)
	return fmt.Sprintf("%s:%d:%d", p.Filename, p.Line, p.Column)
}

// linePosition is a position without the file name, for places that lie in
// the function's own file.
func linePosition(fset *token.FileSet, pos token.Pos) string {
	if !pos.IsValid() {
		return "-"
	}
	p := fset.PositionFor(pos, false)
	return fmt.Sprintf("%d:%d", p.Line, p.Column)
}

// Digest describes the body of fn, one line per parameter list, block and
// instruction.
func Digest(fset *token.FileSet, fn *ssa.Function) []string {
	d := &digester{fset: fset, fn: fn, instrs: map[ssa.Instruction]int{}}
	n := 0
	for _, b := range fn.Blocks {
		for _, instr := range b.Instrs {
			d.instrs[instr] = n
			n++
		}
	}
	d.header()
	for _, b := range fn.Blocks {
		d.block(b)
		for _, instr := range b.Instrs {
			d.instr(instr)
		}
	}
	return d.lines
}

type digester struct {
	fset   *token.FileSet
	fn     *ssa.Function
	instrs map[ssa.Instruction]int
	lines  []string
	line   strings.Builder
}

func (d *digester) add(format string, args ...any) {
	fmt.Fprintf(&d.line, format, args...)
}

func (d *digester) end() {
	d.lines = append(d.lines, d.line.String())
	d.line.Reset()
}

func (d *digester) header() {
	fn := d.fn
	d.add("synthetic %s parent %s", fn.Synthetic, funcName(fn.Parent()))
	d.end()
	// The parameters of an instantiation wrapper are those of its
	// instantiated signature, which go/ssa's type context shares among
	// generic functions of identical signatures: which function's names and
	// positions they carry depends on the order of building.
	shared := strings.HasPrefix(fn.Synthetic, "instantiation wrapper")
	for i, p := range fn.Params {
		name, pos := p.Name(), linePosition(d.fset, p.Pos())
		if shared {
			name, pos = "*", "*"
		}
		d.add("param %d %s %s @%s refs", i, name, typeText(p.Type()), pos)
		d.refs(p.Referrers())
		d.end()
	}
	for i, fv := range fn.FreeVars {
		d.add("freevar %d %s %s refs", i, fv.Name(), typeText(fv.Type()))
		d.refs(fv.Referrers())
		d.end()
	}
	for _, anon := range fn.AnonFuncs {
		d.add("anon %s refs", anon.Name())
		d.refs(anon.Referrers())
		d.end()
	}
	d.add("locals")
	for _, l := range fn.Locals {
		d.add(" %%%d", d.instrs[l])
	}
	d.end()
	if fn.Recover != nil {
		d.add("recover %d", fn.Recover.Index)
		d.end()
	}
}

func funcName(fn *ssa.Function) string {
	if fn == nil {
		return "-"
	}
	return fn.String()
}

func (d *digester) block(b *ssa.BasicBlock) {
	d.add("block %d %s preds", b.Index, b.Comment)
	d.blockList(b.Preds)
	d.add(" succs")
	d.blockList(b.Succs)
	d.add(" idom ")
	if b.Idom() != nil {
		d.add("%d", b.Idom().Index)
	} else {
		d.add("-")
	}
	d.add(" dominees")
	d.blockList(b.Dominees())
	d.end()
}

func (d *digester) blockList(list []*ssa.BasicBlock) {
	for _, b := range list {
		d.add(" %d", b.Index)
	}
}

func (d *digester) refs(refs *[]ssa.Instruction) {
	if refs == nil {
		return
	}
	for _, r := range *refs {
		if i, ok := d.instrs[r]; ok {
			d.add(" %%%d", i)
		} else {
			d.add(" ?")
		}
	}
}

func (d *digester) instr(instr ssa.Instruction) {
	d.add("  %s", reflect.TypeOf(instr).Elem().Name())
	var buf [16]*ssa.Value
	for _, op := range instr.Operands(buf[:0]) {
		d.add(" ")
		d.operand(*op)
	}
	d.details(instr)
	if v, ok := instr.(ssa.Value); ok {
		d.add(" type=%s refs", typeText(v.Type()))
		d.refs(v.Referrers())
	}
	d.end()
}

// details adds what tells apart instructions of one kind with the same
// operands.
func (d *digester) details(instr ssa.Instruction) {
	switch i := instr.(type) {
	case *ssa.Alloc:
		d.add(" heap=%t", i.Heap)
	case *ssa.BinOp:
		d.add(" op=%s", i.Op)
	case *ssa.UnOp:
		d.add(" op=%s commaok=%t", i.Op, i.CommaOk)
	case *ssa.Call:
		d.add(" invoke=%t", i.Call.IsInvoke())
	case *ssa.Go:
		d.add(" invoke=%t", i.Call.IsInvoke())
	case *ssa.Defer:
		d.add(" invoke=%t", i.Call.IsInvoke())
	case *ssa.Field:
		d.add(" field=%d", i.Field)
	case *ssa.FieldAddr:
		d.add(" field=%d", i.Field)
	case *ssa.Extract:
		d.add(" index=%d", i.Index)
	case *ssa.Lookup:
		d.add(" commaok=%t", i.CommaOk)
	case *ssa.TypeAssert:
		d.add(" commaok=%t", i.CommaOk)
	case *ssa.Next:
		d.add(" string=%t", i.IsString)
	case *ssa.Select:
		d.add(" blocking=%t", i.Blocking)
		for _, st := range i.States {
			d.add(" state=%d@%s", st.Dir, linePosition(d.fset, st.Pos))
		}
	case *ssa.DebugRef:
		d.add(" expr=%s@%s obj=%s addr=%t", nodeKind(i.Expr), linePosition(d.fset, i.Expr.Pos()),
			d.object(i.Object()), i.IsAddr)
	}
}

// typeText is a type with its packages written by their paths.
func typeText(t types.Type) string {
	if t == nil {
		return "-"
	}
	return types.TypeString(t, nil)
}

func nodeKind(n ast.Node) string {
	return reflect.TypeOf(n).Elem().Name()
}

func (d *digester) object(obj types.Object) string {
	if obj == nil || reflect.ValueOf(obj).IsNil() {
		return "-"
	}
	return obj.Name() + "@" + linePosition(d.fset, obj.Pos())
}

func (d *digester) operand(v ssa.Value) {
	switch v := v.(type) {
	case nil:
		d.add("-")
	case *ssa.Parameter:
		for i, p := range d.fn.Params {
			if p == v {
				d.add("p%d", i)
				return
			}
		}
		d.add("?param")
	case *ssa.FreeVar:
		for i, fv := range d.fn.FreeVars {
			if fv == v {
				d.add("fv%d", i)
				return
			}
		}
		d.add("?freevar")
	case *ssa.Function:
		d.add("fn:%s", v.String())
	case *ssa.Global:
		d.add("g:%s", v.String())
	case *ssa.Builtin:
		d.add("b:%s", v.Name())
	case *ssa.Const:
		d.add("c:%s", constText(v))
	case ssa.Instruction:
		if i, ok := d.instrs[v]; ok {
			d.add("%%%d", i)
		} else {
			d.add("?instr")
		}
	default:
		d.add("?%T", v)
	}
}

// constText spells a constant's value: "zero", or its kind and its exact
// text, strings as hexadecimal bytes so that any content stays on one line
// and numbers as exact fractions (go/constant prints some floats rounded).
func constText(c *ssa.Const) string {
	if c.Value == nil {
		return "zero"
	}
	v := c.Value
	switch v.Kind() {
	case constant.Bool:
		return fmt.Sprintf("bool:%t", constant.BoolVal(v))
	case constant.String:
		return "string:" + hex.EncodeToString([]byte(constant.StringVal(v)))
	case constant.Int:
		return "int:" + v.ExactString()
	case constant.Float:
		return "float:" + exactNumber(v)
	case constant.Complex:
		return "complex:(" + exactNumber(constant.Real(v)) + " + " + exactNumber(constant.Imag(v)) + "i)"
	}
	return "unknown"
}

// exactNumber is an integer or a float value as an integer or a fraction.
func exactNumber(v constant.Value) string {
	var r *big.Rat
	switch x := constant.Val(v).(type) {
	case int64:
		return fmt.Sprint(x)
	case *big.Int:
		return x.String()
	case *big.Rat:
		r = x
	case *big.Float:
		r, _ = x.Rat(nil)
	default:
		return v.ExactString()
	}
	if r.IsInt() {
		return r.Num().String()
	}
	return r.String()
}
