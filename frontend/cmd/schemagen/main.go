// Command schemagen writes the code that is made from the node table of
// package schema and from go/token: the snapshot writer's tree encoder and
// the C++ token kinds, node classes, node table and tree decoder.
//
// Run it from the frontend directory after changing the table:
//
//	go run ./cmd/schemagen
package main

import (
	"flag"
	"fmt"
	"os"
	"path/filepath"
)

func main() {
	root := flag.String("root", "..", "the repository root")
	flag.Parse()
	files, err := generate()
	if err != nil {
		fmt.Fprintln(os.Stderr, "schemagen:", err)
		os.Exit(1)
	}
	for _, f := range files {
		path := filepath.Join(*root, f.path)
		if err := os.WriteFile(path, f.content, 0o644); err != nil {
			fmt.Fprintln(os.Stderr, "schemagen:", err)
			os.Exit(1)
		}
	}
}

// generatedFile is one output, its path relative to the repository root.
type generatedFile struct {
	path    string
	content []byte
}

// generate produces every output file.
func generate() ([]generatedFile, error) {
	tokens, err := loadTokens()
	if err != nil {
		return nil, err
	}
	return []generatedFile{
		{"frontend/snapshot/encode_gen.go", goEncoder()},
		{"gomodel/token/token_gen.h", cppTokenHeader(tokens)},
		{"gomodel/token/token_gen.cpp", cppTokenTables(tokens)},
		{"gomodel/ast/kind_gen.h", cppKindHeader()},
		{"gomodel/ast/nodes_gen.h", cppNodesHeader()},
		{"gomodel/ast/schema_gen.cpp", cppSchemaTable()},
		{"gomodel/snapshot/decode_gen.cpp", cppDecoder()},
		{"gomodel/snapshot/format_gen.h", cppFormatHeader()},
	}, nil
}
