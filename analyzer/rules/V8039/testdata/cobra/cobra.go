package cobra

import "github.com/spf13/cobra"

// The command's own functions and its flag set's methods find flags by
// their exact names.
func configure(cmd *cobra.Command) {
	_ = cmd.Flags().String("config ", "", "the settings file") // want V8039:2 "Suspicious trailing whitespace in the value 'config ' passed to the 'String' method as an argument for the 'name' parameter\."
	_ = cmd.MarkFlagRequired(" config")                        // want V8039:2 "Suspicious leading whitespace in the value ' config' passed to the 'MarkFlagRequired' method as an argument for the 'name' parameter\."
	_ = cobra.MarkFlagRequired(cmd.Flags(), "config ")         // want V8039:2 "Suspicious trailing whitespace in the value 'config ' passed to the 'MarkFlagRequired' function as an argument for the 'name' parameter\."
	_ = cmd.MarkFlagFilename("input ", "json", "yaml ")        // want V8039:2 "Suspicious trailing whitespace in the value 'input ' passed to the 'MarkFlagFilename' method as an argument for the 'name' parameter\."
	_ = cmd.Flag("output ")                                    // want V8039:2 "Suspicious trailing whitespace in the value 'output ' passed to the 'Flag' method as an argument for the 'name' parameter\."
	_ = cmd.MarkFlagFilename("input", "json", "yaml ")         // the extensions are not names
	_ = cmd.MarkFlagRequired("dry run")                        // a space in the middle
	_ = &cobra.Command{Use: "serve ", Short: "serve "}         // not a tracked struct
}
