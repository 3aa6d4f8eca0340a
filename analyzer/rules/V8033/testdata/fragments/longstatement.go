package fragments

type edit struct {
	Pos, End int
	Text     string
}

type span struct{}

func (span) Pos() int { return 0 }
func (span) End() int { return 0 }

// The deviating statement spans five lines and its candidate occurs once:
// the least certain level.
func longStatement(l, r span) []edit {
	var edits []edit

	edits = append(edits, edit{
		Pos:  l.End(),
		End:  l.End(),
		Text: "a",
	})

	edits = append(edits, edit{
		Pos:  r.Pos(),
		End:  r.End(), // want V8033:3 "Two similar .* the \"r\.Pos\" variable should be used instead of the \"r\.End\"\." @-1 @-6
		Text: "b",
	})

	return edits
}
