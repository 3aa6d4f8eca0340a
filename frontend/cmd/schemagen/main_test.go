package main

import (
	"bytes"
	"os"
	"path/filepath"
	"testing"
)

// TestGeneratedFilesAreUpToDate fails when a generated file differs from what
// the node table produces now; run "go run ./cmd/schemagen" in frontend/.
func TestGeneratedFilesAreUpToDate(t *testing.T) {
	files, err := generate()
	if err != nil {
		t.Fatal(err)
	}
	for _, f := range files {
		committed, err := os.ReadFile(filepath.Join("..", "..", "..", f.path))
		if err != nil {
			t.Errorf("%s: %v", f.path, err)
			continue
		}
		if !bytes.Equal(committed, f.content) {
			t.Errorf("%s is out of date: run go run ./cmd/schemagen in frontend/", f.path)
		}
	}
}
