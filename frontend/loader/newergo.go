package loader

import (
	"bytes"
	"context"
	"errors"
	"fmt"
	"go/version"
	"os"
	"os/exec"
	"path/filepath"
	"runtime"
	"strings"

	"golang.org/x/mod/modfile"
)

// loweredModFile is a copy of a module's go.mod file in which the go line,
// and a toolchain line, name no Go newer than the installed toolchain, which
// refuses to load a module that asks for a newer one.
type loweredModFile struct {
	path      string // the copy, with the module's go.sum beside it
	required  string // the Go the module asks for, e.g. "1.99"
	installed string // the Go put in its place, e.g. "1.26.8"
}

// modFileForInstalledGo returns a copy of the go.mod of the module in dir
// that the installed go command accepts, made under tempDir, when go.mod
// names a Go newer than the front end's own; nothing when the module needs
// no copy. The installed go command is asked which Go it is only then: it
// is taken to be no older than the Go that built the front end.
func modFileForInstalledGo(ctx context.Context, dir, tempDir string) (*loweredModFile, error) {
	f := readModFile(dir)
	if f == nil || !namesNewerGo(f, runtime.Version()) {
		return nil, nil
	}
	installed, err := installedGoVersion(ctx)
	if err != nil {
		return nil, err
	}
	return lowerModFile(f, dir, installed, tempDir)
}

// readModFile parses dir/go.mod; nothing when it cannot be read or parsed,
// or has no go line: the go command then reports the module as it stands.
func readModFile(dir string) *modfile.File {
	goMod := filepath.Join(dir, "go.mod")
	data, err := os.ReadFile(goMod)
	if err != nil {
		return nil
	}
	f, err := modfile.Parse(goMod, data, nil)
	if err != nil || f.Go == nil {
		return nil
	}
	return f
}

// namesNewerGo reports whether the go or toolchain line of f names a Go
// newer than toolchain (a version such as "go1.26.8"). A toolchain that is
// not a release (a development build) is newer than nothing.
func namesNewerGo(f *modfile.File, toolchain string) bool {
	if !version.IsValid(toolchain) {
		return false
	}
	return version.Compare("go"+f.Go.Version, toolchain) > 0 ||
		f.Toolchain != nil && version.Compare(f.Toolchain.Name, toolchain) > 0
}

// lowerModFile writes into a new directory under tempDir a copy of f, the
// go.mod of the module in dir, that names installed (a toolchain version
// such as "go1.26.8") where it names a newer Go, with the module's go.sum
// beside it. Nothing when f names no newer Go. The module's own files are
// only read.
func lowerModFile(f *modfile.File, dir, installed, tempDir string) (*loweredModFile, error) {
	if !namesNewerGo(f, installed) {
		return nil, nil
	}
	newer := func(v string) bool { return version.Compare("go"+v, installed) > 0 }
	toolchainNewer := f.Toolchain != nil && version.Compare(f.Toolchain.Name, installed) > 0
	lowered := &loweredModFile{required: f.Go.Version, installed: strings.TrimPrefix(installed, "go")}
	if newer(f.Go.Version) {
		if err := f.AddGoStmt(lowered.installed); err != nil {
			return nil, err
		}
	}
	if toolchainNewer {
		f.DropToolchainStmt()
	}
	text, err := f.Format()
	if err != nil {
		return nil, err
	}
	copyDir, err := os.MkdirTemp(tempDir, "quarlo-golang-gomod-")
	if err != nil {
		return nil, err
	}
	lowered.path = filepath.Join(copyDir, "go.mod")
	if err := os.WriteFile(lowered.path, text, 0o600); err != nil {
		os.RemoveAll(copyDir)
		return nil, err
	}
	if err := copyGoSum(dir, copyDir); err != nil {
		os.RemoveAll(copyDir)
		return nil, err
	}
	return lowered, nil
}

// copyGoSum copies dir/go.sum, when there is one, into copyDir.
func copyGoSum(dir, copyDir string) error {
	sum, err := os.ReadFile(filepath.Join(dir, "go.sum"))
	if errors.Is(err, os.ErrNotExist) {
		return nil
	}
	if err != nil {
		return err
	}
	return os.WriteFile(filepath.Join(copyDir, "go.sum"), sum, 0o600)
}

// remove deletes the copy and its directory.
func (l *loweredModFile) remove() {
	if l != nil {
		os.RemoveAll(filepath.Dir(l.path))
	}
}

// installedGoVersion asks the go command on PATH which Go it is, e.g.
// "go1.26.8". It asks outside any module, so that no go.mod can make it
// switch to another toolchain.
func installedGoVersion(ctx context.Context) (string, error) {
	cmd := exec.CommandContext(ctx, "go", "env", "GOVERSION")
	cmd.Dir = os.TempDir()
	var stderr bytes.Buffer
	cmd.Stderr = &stderr
	out, err := cmd.Output()
	if err != nil {
		return "", fmt.Errorf("go env GOVERSION: %v: %s", err, strings.TrimSpace(stderr.String()))
	}
	return strings.TrimSpace(string(out)), nil
}
