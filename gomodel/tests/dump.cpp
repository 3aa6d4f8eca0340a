/*
 * Builds a plain text listing of a loaded module in three passes, run by Run in a fixed order:
 * files, then packages, then trees. The file pass lists each token file and its line directives.
 * The package pass lists the root package IDs, then every package sorted by ID with its files,
 * errors, unreadable files, module and imports. The tree pass walks each distinct syntax tree of
 * the root packages through the schema's field table. All text accumulates in out_, and groups_
 * holds comment group numbers for the file currently being printed.
 */
#include "gomodel/tests/dump.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/ast/schema.h"

namespace quarlo::gomodel::tests {
namespace {

// Wraps s in double quotes and writes each control byte, each byte from 0x7f up, backslash and
// double quote as \xHH, so the result is pure ASCII. For example, a"b becomes "a\x22b", and é
// (bytes c3 a9) becomes \xc3\xa9.
std::string escape(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7f || c == '\\' || c == '"') {
      char buf[8];
      // "\xHH" is four characters plus the terminating NUL, so the 8-byte buffer always fits.
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

class dumper {
 public:
  explicit dumper(const packages::LoadedModule& module) : module_(module) {}

  std::string Run() {
    files();
    packageList();
    trees();
    return out_;
  }

 private:
  void line(int indent, const std::string& text) {
    out_.append(static_cast<size_t>(indent), ' ');
    out_ += text;
    out_ += '\n';
  }

  // NoPos prints as "-". Any other position prints as its raw value, followed in brackets by the
  // byte offset, the position with line directives applied, and the position without them.
  std::string pos(token::Pos p) const {
    if (p == token::NoPos) return "-";
    token::Position adj = module_.FSet.PositionFor(p, true);
    token::Position raw = module_.FSet.PositionFor(p, false);
    return std::to_string(p) + "[" + std::to_string(raw.Offset) + " " + escape(adj.String()) + "|" +
           escape(raw.String()) + "]";
  }

  void files() {
    module_.FSet.Iterate([this](const token::File& f) {
      line(0, "file " + escape(f.Name()) + " base=" + std::to_string(f.Base()) +
                  " size=" + std::to_string(f.Size()) + " lines=" + std::to_string(f.LineCount()));
      for (const token::LineInfo& li : f.LineInfos()) {
        line(2, "directive " + std::to_string(li.Offset) + " " + escape(li.Filename) + " " +
                    std::to_string(li.Line) + " " + std::to_string(li.Column));
      }
      return true;
    });
  }

  void packageList() {
    // Roots keep module_.Pkgs order. The full package list is sorted by ID so that the text does
    // not depend on the order of AllPackages.
    for (const packages::Package* p : module_.Pkgs) line(0, "root " + escape(p->ID));
    std::vector<const packages::Package*> all;
    for (const auto& p : module_.AllPackages) all.push_back(p.get());
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->ID < b->ID; });
    for (const packages::Package* p : all) package(*p);
  }

  void package(const packages::Package& p) {
    line(0, "package " + escape(p.ID) + " path=" + escape(p.PkgPath) + " name=" + escape(p.Name));
    for (const std::string& f : p.GoFiles) line(2, "gofile " + escape(f));
    for (const std::string& f : p.CompiledGoFiles) line(2, "compiled " + escape(f));
    for (const ast::File* f : p.Syntax) line(2, "syntax " + escape(fileName(f)));
    for (const packages::Error& e : p.Errors) {
      line(2, "error " + std::to_string(e.Kind) + " " + escape(e.Pos) + " " + escape(e.Msg));
    }
    for (const packages::UnreadableFile& f : p.UnreadableFiles) {
      line(2, "unreadable " + escape(f.Name) + " " + escape(f.Err));
    }
    if (const packages::Module* m = p.Module) {
      line(2, "module " + escape(m->Path) + " version=" + escape(m->Version) +
                  " main=" + (m->Main ? "true" : "false") + " dir=" + escape(m->Dir) + " gomod=" +
                  escape(m->GoMod) + " go=" + escape(m->GoVersion) + " error=" + escape(m->Error));
    }
    for (const auto& [path, imported] : p.Imports) {
      line(2, "import " + escape(path) + " " + escape(imported->ID));
    }
  }

  std::string fileName(const ast::File* f) const {
    const token::File* tf = module_.FSet.File(f->FileStart);
    // "?" stands for a tree whose FileStart lies in no file of the set.
    return tf != nullptr ? std::string(tf->Name()) : "?";
  }

  void trees() {
    // Test variants share the trees of their package, so the seen set prints each tree once.
    // stable_sort keeps first-seen order among trees with equal names.
    std::set<const ast::File*> seen;
    std::vector<const ast::File*> files;
    for (const packages::Package* p : module_.Pkgs) {
      for (const ast::File* f : p->Syntax) {
        if (seen.insert(f).second) files.push_back(f);
      }
    }
    std::stable_sort(files.begin(), files.end(),
                     [this](auto* a, auto* b) { return fileName(a) < fileName(b); });
    for (const ast::File* f : files) {
      line(0, "tree " + escape(fileName(f)) +
                  " generated=" + (ast::IsGenerated(*f) ? "true" : "false"));
      // Group numbers are indices into this file's Comments list, so the map is rebuilt for each
      // file. The at() call in field throws if a group is missing from the list.
      groups_.clear();
      for (size_t i = 0; i < f->Comments.size(); ++i) groups_[f->Comments[i]] = static_cast<int>(i);
      node(2, f);
      line(2, "inspect " + inspectOrder(f));
    }
  }

  // The callback adds a space and the kind number for each node entered and a '.' for each nil
  // call. It returns true so that children are visited, which records the traversal order.
  static std::string inspectOrder(const ast::File* f) {
    std::string order;
    ast::Inspect(f, [&order](const ast::Node* n) {
      if (n == nullptr) {
        order += '.';
      } else {
        order += ' ' + std::to_string(static_cast<int>(n->kind()));
      }
      return true;
    });
    return order;
  }

  // The kind's name and span come first. The fields follow in schema order, and comment groups
  // also print their Text().
  void node(int indent, const ast::Node* n) {
    const ast::KindInfo& info = ast::KindInfoOf(n->kind());
    line(indent, std::string(info.Name) + " " + pos(n->Pos()) + " " + pos(n->End()));
    if (const auto* g = ast::As<ast::CommentGroup>(n))
      line(indent + 2, "Text(): " + escape(g->Text()));
    for (const ast::FieldInfo& f : info.Fields) field(indent + 2, f, f.Get(n));
  }

  void field(int indent, const ast::FieldInfo& f, const ast::FieldValue& v) {
    std::string name(f.Name);
    switch (f.Wire) {
      case ast::FieldWire::Pos:
        // The Pos, Token, Bool and ChanDir wire kinds all carry their value in v.Int.
        line(indent, name + ": " + pos(static_cast<token::Pos>(v.Int)));
        return;
      case ast::FieldWire::Token:
        line(indent, name + ": " + std::to_string(v.Int) + "(" +
                         escape(token::String(static_cast<token::Token>(v.Int))) + ")");
        return;
      case ast::FieldWire::Bool:
        line(indent, name + ": " + (v.Int != 0 ? "true" : "false"));
        return;
      case ast::FieldWire::String:
        line(indent, name + ": " + escape(v.Text));
        return;
      case ast::FieldWire::ChanDir:
        line(indent, name + ": " + std::to_string(v.Int));
        return;
      case ast::FieldWire::Node:
        child(indent, name, v.Child);
        return;
      case ast::FieldWire::NodeList:
      case ast::FieldWire::FileComments:
        list(indent, name, v);
        return;
      case ast::FieldWire::CommentGroup:
        // A CommentGroup field prints "#" and its index, not the group again, since the group
        // already appears under the file's Comments.
        line(indent, name + ": " +
                         (v.Child == nullptr ? "nil" : "#" + std::to_string(groups_.at(v.Child))));
        return;
      case ast::FieldWire::FileImports:
        // Imports print as a count and one position per spec, not as subtrees.
        line(indent, name + ": [" + std::to_string(v.List.size()) + "]");
        for (const ast::Node* spec : v.List) line(indent + 2, pos(spec->Pos()));
        return;
    }
  }

  void child(int indent, const std::string& name, const ast::Node* n) {
    if (n == nullptr) {
      line(indent, name + ": nil");
      return;
    }
    line(indent, name + ":");
    node(indent + 2, n);
  }

  void list(int indent, const std::string& name, const ast::FieldValue& v) {
    // A list that is absent prints as nil-list, and one that is present but empty prints as [0],
    // so the two stay distinct.
    if (!v.ListPresent) {
      line(indent, name + ": nil-list");
      return;
    }
    line(indent, name + ": [" + std::to_string(v.List.size()) + "]");
    for (const ast::Node* n : v.List) child(indent + 2, "-", n);
  }

  // Only a reference is stored, so the module must outlive the dumper.
  const packages::LoadedModule& module_;
  std::map<const ast::Node*, int> groups_;
  std::string out_;
};

}  // namespace

// Each call uses a fresh dumper, so no output or group numbers carry over between calls.
std::string Dump(const packages::LoadedModule& module) { return dumper(module).Run(); }

}  // namespace quarlo::gomodel::tests
