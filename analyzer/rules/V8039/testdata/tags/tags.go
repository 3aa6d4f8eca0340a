package tags

// Each examined key of a struct tag names a field in an encoding, so a
// stray space at one end of its name makes a name that matches nothing.
type record struct {
	Trailing string `json:"name ,omitempty"` // want V8039:2 "Suspicious trailing whitespace in the value 'name ' of the struct tag\."
	Leading  string `yaml:" name"`           // want V8039:2 "Suspicious leading whitespace in the value ' name' of the struct tag\."
	InXML    string `xml:"x "`               // want V8039:2 "Suspicious trailing whitespace in the value 'x ' of the struct tag\."
	InTOML   string `toml:"t "`              // want V8039:2 "Suspicious trailing whitespace in the value 't ' of the struct tag\."
	InBSON   string `bson:" b"`              // want V8039:2 "Suspicious leading whitespace in the value ' b' of the struct tag\."
	InDB     string `db:"d "`                // want V8039:2 "Suspicious trailing whitespace in the value 'd ' of the struct tag\."
	Decoded  string `mapstructure:"m "`      // want V8039:2 "Suspicious trailing whitespace in the value 'm ' of the struct tag\."
	Outside  string `form:"f " toml:"o "`    // want V8039:2 "Suspicious trailing whitespace in the value 'o ' of the struct tag\."

	Long string `json:"a_name_long_enough_that_the_detailed_text_is_not_shown_at_all "` // want V8039:2 "Suspicious trailing whitespace in the value of the struct tag\."

	Clean      string `json:"clean,omitempty" yaml:"clean"`
	TwoStray   string `json:"a " xml:"b "`
	EmptyName  string `json:",omitempty" yaml:"c "`
	OnlyForm   string `form:"d "`
	TwoLeading string `json:"  e"`
	TwoAtEnd   string `json:"e  "`
	Tab        string `json:"\tf"`
	BothSides  string `json:" g " yaml:"h "`
	Middle     string `json:"i j" yaml:"k "`
	OneSpace   string `json:" " yaml:"l "`
	SpacedLast string `json:"m " db:"n o"`
	Quoted     string "json:\"p \""
	BadSyntax  string `json: "q "`
	Untagged   string
}

// A tag is looked at on every struct type, anonymous ones too.
var anonymous = struct {
	Field int `json:"field "` // want V8039:2 "Suspicious trailing whitespace in the value 'field ' of the struct tag\."
}{}
