package pflag

import "github.com/spf13/pflag"

// A flag is found by its exact name, wherever the package takes one.
func define(fs *pflag.FlagSet, port *int, name string) {
	_ = pflag.Bool("verbose ", false, "talk more")                                // want V8039:2 "Suspicious trailing whitespace in the value 'verbose ' passed to the 'Bool' function as an argument for the 'name' parameter\."
	_ = fs.StringP(" output", "o", "", "where to write")                          // want V8039:2 "Suspicious leading whitespace in the value ' output' passed to the 'StringP' method as an argument for the 'name' parameter\."
	fs.IntVarP(port, "port ", "p", 80, "the port")                                // want V8039:2 "Suspicious trailing whitespace in the value 'port ' passed to the 'IntVarP' method as an argument for the 'name' parameter\."
	_ = fs.Set("level ", "debug ")                                                // want V8039:2 "Suspicious trailing whitespace in the value 'level ' passed to the 'Set' method as an argument for the 'name' parameter\."
	_ = pflag.NewFlagSet("tool ", pflag.ExitOnError)                              // want V8039:2 "Suspicious trailing whitespace in the value 'tool ' passed to the 'NewFlagSet' function as an argument for the 'name' parameter\."
	_ = fs.Lookup("a_flag_name_long_enough_that_the_detailed_text_is_not_shown ") // want V8039:2 "Suspicious trailing whitespace in the value passed to the 'Lookup' method as an argument for the 'name' parameter\."
	_ = fs.MarkHidden("hidden")
	_ = fs.StringP("out", "o ", "", "usage ") // only the name is a name
	_ = fs.StringP("log level", "l", "", "")  // a space in the middle
	_ = fs.StringP(" quiet ", "q", "", "")    // spaces on both sides
	_ = fs.StringP("", "e", "", "")           // empty
	_ = fs.Lookup(name)                       // not a constant
}
