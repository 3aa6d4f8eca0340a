package fields

type point struct {
	x, y, z int
}

type other struct {
	x, y, w int
}

type record struct {
	id, name, userID string
}

// One comparison pairs two different fields of the same type.
func mismatched(a, b point, p, q *point) []bool {
	return []bool{
		a.x == b.x && a.y == b.y && a.z == b.y,               // want V8027:1 "Suspicious sub-expression 'a\.z == b\.y' in a sequence of similar comparisons\."
		a.x == b.x && a.y == b.y && a.z == b.y && a.x == b.x, // want V8027:1 "Suspicious sub-expression 'a\.z == b\.y' in a sequence of similar comparisons\."
		b.x == a.x || a.y == b.y || b.z == a.y,               // want V8027:1 "Suspicious sub-expression 'b\.z == a\.y' .*"
		p.x < q.x && p.y < q.y && p.z < q.x,                  // want V8027:1 "Suspicious sub-expression 'p\.z < q\.x' .*"
		a.x == b.x && a.y == b.y && a.z == b.z || a.x == b.y, // want V8027:1 "Suspicious sub-expression 'a\.x == b\.y' .*"
	}
}

// The whole chain has two slips, so it says nothing; the chain inside it,
// which holds only the first, still warns.
func twoSlips(a, b point) bool {
	return a.x == b.x && a.y == b.y && a.z == b.y && a.x == b.z // want V8027:1 "Suspicious sub-expression 'a\.z == b\.y' .*"
}

// Names that hold one another are taken for the same thing.
func relatedNames(a, b record) bool {
	return a.id == b.id && a.name == b.name && a.userID == b.id
}

// The short message stands when the comparison's text would make the
// detailed one too long.
func longNames(leftHandSideObject, rightHandSideObject struct{ xCoordinate, yCoordinate, zCoordinate float64 }) bool {
	return leftHandSideObject.xCoordinate == rightHandSideObject.xCoordinate &&
		leftHandSideObject.yCoordinate == rightHandSideObject.yCoordinate &&
		leftHandSideObject.zCoordinate == rightHandSideObject.yCoordinate // want V8027:1 "Suspicious sub-expression in a sequence of similar comparisons\."
}

// Chains that are consistent, too short or mixed.
func fine(a, b, c, d point, o other) []bool {
	return []bool{
		a.x == b.x && a.y == b.y,
		a.x == b.x && a.y == b.y && c.z == d.z,
		a.x == b.x && a.y == b.y && a.z == b.z,
		a.x == b.x && a.y != b.y && a.z == b.y,
		a.x == b.x && a.y == b.y && (a.z == b.y),
		a.x == a.x && a.y == a.y && a.z == a.y,
		a.x == o.x && a.y == o.y && a.z == o.w,
		a.x == b.x && a.y == b.y && a.z == 1,
		a.x+b.x > 0 && a.y == b.y && a.z == b.y,
	}
}
