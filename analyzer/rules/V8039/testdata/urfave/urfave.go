package urfave

import "github.com/urfave/cli/v3"

const serve = "serve "

// The Name of a command or a flag is what the user types.
var root = &cli.Command{
	Name:  "tool ", // want V8039:2 "Suspicious trailing whitespace in the value 'tool ' written to the 'Name' field of the 'Command' struct\."
	Usage: "a tool ",
	Flags: []cli.Flag{
		&cli.StringFlag{Name: " port"},                    // want V8039:2 "Suspicious leading whitespace in the value ' port' written to the 'Name' field of the 'FlagBase' struct\."
		&cli.BoolFlag{Name: "verbose ", Usage: "a b c"},   // want V8039:2 "Suspicious trailing whitespace in the value 'verbose ' written to the 'Name' field of the 'FlagBase' struct\."
		&cli.StringFlag{Name: "host", Usage: "the host "}, // only the name is a name
		&cli.StringFlag{Name: "log level"},                // a space in the middle
		&cli.StringFlag{Name: " both "},                   // spaces on both sides
		&cli.StringFlag{Name: ""},                         // empty
		&cli.StringFlag{Name: "  indented"},               // two spaces
	},
	Commands: []*cli.Command{
		{Name: "run "}, // want V8039:2 "Suspicious trailing whitespace in the value 'run ' written to the 'Name' field of the 'Command' struct\."
		{Name: serve},  // want V8039:2 "Suspicious trailing whitespace in the value 'serve ' written to the 'Name' field of the 'Command' struct\."
		{Name: "a_command_name_long_enough_that_the_detailed_text_is_not_shown "}, // want V8039:2 "Suspicious trailing whitespace in the value written to the 'Name' field of the 'Command' struct\."
		{Name: "stop"},
	},
}

// Command is a type of the same name in another package.
type Command struct {
	Name string
}

var local = Command{Name: "serve "}

func dynamic(name string) *cli.Command {
	return &cli.Command{Name: name}
}
