package calls

import (
	"flag"
	"net/http"
	"net/url"
	"os"
	"plugin"
	"reflect"
)

const home = "HOME "

// The names of environment variables, header and query keys, fields,
// methods, symbols and flags are matched exactly.
func environment(name string) {
	os.Getenv("HOME ")                                                            // want V8039:2 "Suspicious trailing whitespace in the value 'HOME ' passed to the 'Getenv' function as an argument for the 'key' parameter\."
	os.LookupEnv(" PATH")                                                         // want V8039:2 "Suspicious leading whitespace in the value ' PATH' passed to the 'LookupEnv' function as an argument for the 'key' parameter\."
	os.Setenv("LANG ", "C")                                                       // want V8039:2 "Suspicious trailing whitespace in the value 'LANG ' passed to the 'Setenv' function as an argument for the 'key' parameter\."
	os.Unsetenv("TZ ")                                                            // want V8039:2 "Suspicious trailing whitespace in the value 'TZ ' passed to the 'Unsetenv' function as an argument for the 'key' parameter\."
	os.ExpandEnv("$HOME ")                                                        // want V8039:2 "Suspicious trailing whitespace in the value '\$HOME ' passed to the 'ExpandEnv' function as an argument for the 's' parameter\."
	os.Getenv(home)                                                               // want V8039:2 "Suspicious trailing whitespace in the value 'HOME ' passed to the 'Getenv' function .*"
	os.Getenv(name)                                                               // not a constant
	os.Getenv("HOME")                                                             // no space
	os.Getenv("  HOME")                                                           // two spaces
	os.Getenv("\tHOME")                                                           // a tab
	os.Getenv(" HOME ")                                                           // spaces on both sides
	os.Getenv("MY HOME")                                                          // a space in the middle
	os.Getenv(" ")                                                                // a space alone
	os.Setenv("LANG", "C ")                                                       // the value is not a name
	os.Getenv("A_NAME_LONG_ENOUGH_THAT_THE_DETAILED_TEXT_IS_NEVER_SHOWN_AT_ALL ") // want V8039:2 "Suspicious trailing whitespace in the value passed to the 'Getenv' function as an argument for the 'key' parameter\."
}

func headers(h http.Header, r *http.Request, v url.Values) {
	h.Set("Content-Type ", "text/plain") // want V8039:2 "Suspicious trailing whitespace in the value 'Content-Type ' passed to the 'Set' method as an argument for the 'key' parameter\."
	h.Add(" Accept", "*/*")              // want V8039:2 "Suspicious leading whitespace in the value ' Accept' passed to the 'Add' method .*"
	_ = r.Header.Get("Authorization ")   // want V8039:2 "Suspicious trailing whitespace in the value 'Authorization ' passed to the 'Get' method .*"
	h.Del("Cookie ")                     // want V8039:2 "Suspicious trailing whitespace in the value 'Cookie ' passed to the 'Del' method .*"
	h.Set("X-Real IP", "1")              // a space in the middle
	v.Set("page ", "1")                  // want V8039:2 "Suspicious trailing whitespace in the value 'page ' passed to the 'Set' method as an argument for the 'key' parameter\."
	v.Add(" tag", "x")                   // want V8039:2 "Suspicious leading whitespace in the value ' tag' passed to the 'Add' method .*"
	_ = v.Get("q ")                      // want V8039:2 "Suspicious trailing whitespace in the value 'q ' passed to the 'Get' method .*"
	v.Del("sort ")                       // want V8039:2 "Suspicious trailing whitespace in the value 'sort ' passed to the 'Del' method .*"
	_ = r.FormValue("name ")             // not a tracked method
}

func lookups(t reflect.Type, v reflect.Value, p *plugin.Plugin) {
	_, _ = t.FieldByName("Name ")  // want V8039:2 "Suspicious trailing whitespace in the value 'Name ' passed to the 'FieldByName' method as an argument for the 'name' parameter\."
	_, _ = t.MethodByName(" Run")  // want V8039:2 "Suspicious leading whitespace in the value ' Run' passed to the 'MethodByName' method .*"
	_ = v.FieldByName("Name ")     // want V8039:2 "Suspicious trailing whitespace in the value 'Name ' passed to the 'FieldByName' method .*"
	_ = v.MethodByName("Run ")     // want V8039:2 "Suspicious trailing whitespace in the value 'Run ' passed to the 'MethodByName' method .*"
	_, _ = p.Lookup("Symbol ")     // want V8039:2 "Suspicious trailing whitespace in the value 'Symbol ' passed to the 'Lookup' method as an argument for the 'symName' parameter\."
	_, _ = plugin.Open("lib.so ")  // not tracked
	_ = v.FieldByIndex([]int{0})   // no text
	_, _ = t.FieldByName("A Name") // a space in the middle
}

func flags(fs *flag.FlagSet, target *string) {
	_ = flag.String("verbose ", "", "talk more")   // want V8039:2 "Suspicious trailing whitespace in the value 'verbose ' passed to the 'String' function as an argument for the 'name' parameter\."
	_ = fs.Bool(" debug", false, "debug output")   // want V8039:2 "Suspicious leading whitespace in the value ' debug' passed to the 'Bool' method as an argument for the 'name' parameter\."
	flag.StringVar(target, "out ", "", "output")   // want V8039:2 "Suspicious trailing whitespace in the value 'out ' passed to the 'StringVar' function as an argument for the 'name' parameter\."
	_ = flag.NewFlagSet("tool ", flag.ExitOnError) // want V8039:2 "Suspicious trailing whitespace in the value 'tool ' passed to the 'NewFlagSet' function as an argument for the 'name' parameter\."
	_ = flag.String("name", "value ", "usage ")    // only the name is a name
	_ = flag.String("log level", "", "usage")      // a space in the middle
	_ = flag.String(" quiet ", "", "usage")        // spaces on both sides
	_ = flag.Lookup("verbose ")                    // want V8039:2 "Suspicious trailing whitespace in the value 'verbose ' passed to the 'Lookup' function as an argument for the 'name' parameter\."
}
