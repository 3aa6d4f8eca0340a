package maps

type key string

type table map[string]int

const suffixed = "suffixed "

// A key of a string-keyed map literal that has a stray space is looked up
// without it elsewhere.
var plain = map[string]int{
	"alpha": 1,
	"beta ": 2, // want V8039:2 "Suspicious trailing whitespace in the value 'beta ' of the map key\."
	"gamma": 3,
}

var namedKey = map[key]bool{" delta": true} // want V8039:2 "Suspicious leading whitespace in the value ' delta' of the map key\."

var namedMap = table{"epsilon ": 1} // want V8039:2 "Suspicious trailing whitespace in the value 'epsilon ' of the map key\."

var constantKey = map[string]int{suffixed: 1} // want V8039:2 "Suspicious trailing whitespace in the value 'suffixed ' of the map key\."

var elided = []map[string]int{{"zeta ": 1}} // want V8039:2 "Suspicious trailing whitespace in the value 'zeta ' of the map key\."

var long = map[string]int{"a_key_long_enough_that_the_detailed_text_is_never_shown_at_all ": 1} // want V8039:2 "Suspicious trailing whitespace in the value of the map key\."

var intKeys = map[int]string{1: "one "}

var anyKeys = map[any]int{"eta ": 1}

var twoStray = map[string]int{"theta ": 1, " iota": 2}

var twoLeading = map[string]int{"  kappa": 1}

var tabbed = map[string]int{"\tlambda": 1}

var bothSides = map[string]int{" mu ": 1, "nu ": 2}

var middle = map[string]int{"xi omicron": 1, "pi ": 2}

var oneSpace = map[string]int{" ": 1, "rho ": 2}

var empty = map[string]int{"": 1, "sigma ": 2}

var spacedLast = map[string]int{"tau ": 1, "upsilon phi": 2}

func variableKey(k string) map[string]int {
	return map[string]int{k: 1, "chi": 2}
}
