package flow

// fromTemplate stands, by its line directive, in a file of its own.
//
//line generated.tmpl:10
func fromTemplate() int { return compute() }
