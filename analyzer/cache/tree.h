// The project tree as the result cache sees it: every file and directory
// under the root in name order, with the digests of what is read as source.
#pragma once

#include <string>
#include <vector>

#include "analyzer/cache/go_imports.h"
#include "analyzer/cache/key_hasher.h"

namespace quarlo::cache {

// TreeItem is one file or directory of the tree.
struct TreeItem {
  enum class Kind {
    Dir,         // a directory, walked
    File,        // a file whose contents no build reads
    Source,      // a file read as source: its digest is kept
    LinkedDir,   // a symbolic link to a directory, not walked
    Special,     // a device, socket or pipe, or a link to one, or a broken link
    Unlistable,  // a directory that could not be listed
  };
  Kind kind = Kind::File;
  std::string relative;  // below the root, with '/' between names
  bool isLink = false;   // a symbolic link, whose target is link
  std::string link;
  std::string contents;   // Source: the digest, or why the file could not be read
  GoFileImports imports;  // a Go source's imports
  std::string text;       // the contents of a go.mod or go.work file, for its directives
};

// Tree is the outcome of WalkTree.
struct Tree {
  std::vector<TreeItem> items;  // in walk order: each directory's entries by name, depth first
  // uncacheable says, when not empty, why no key can stand for the tree: a
  // go.mod or go.work names a directory outside the root.
  std::string uncacheable;
  // replacements are the directories below the root that replace or use
  // directives name, normalised and absolute.
  std::vector<std::string> replacements;
};

// WalkTree lists the tree under root, leaving out version control
// directories and skipped (a directory below root, or empty), and digests
// the files that isSourceName names.
Tree WalkTree(const std::string& root, const std::string& skipped);

// HashItem adds item to hasher as the project key digests it.
void HashItem(const TreeItem& item, KeyHasher& hasher);

// isSourceName reports whether a file of that name is read as source by the
// go command or by cgo, so that its contents are part of the key.
bool isSourceName(std::string_view name);

// isModuleFileName reports whether name is one of the files that describe a
// module or a workspace as a whole (go.mod, go.sum, go.work, go.work.sum,
// vendor/modules.txt).
bool isModuleFileName(std::string_view name);

// localReplacements returns the directories that the replace directives of
// a go.mod file, or the use directives of a go.work file, name by a file
// system path, absolute and normalised; text is the file's contents and dir
// its directory.
std::vector<std::string> localReplacements(std::string_view text, const std::string& dir);

// modulePathOf is the module path that the module directive of a go.mod
// file's text declares; empty when it has none.
std::string modulePathOf(std::string_view goMod);

// localReplacementOutside returns the first directory of localReplacements
// that lies outside root; empty when there is none.
std::string localReplacementOutside(std::string_view text, const std::string& dir,
                                    const std::string& root);

}  // namespace quarlo::cache
