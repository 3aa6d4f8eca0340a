#include "gomodel/printer/printer.h"

#include "gomodel/printer/ast_util.h"
#include "gomodel/printer/node_printer.h"
#include "gomodel/printer/tabwriter.h"
#include "gomodel/printer/trimmer.h"

namespace quarlo::gomodel::printer {

std::string Print(const token::FileSet& fset, const ast::Node* node) {
  SizeCache sizes;
  NodePrinter printer(fset, &sizes);
  printer.PrintNode(node);
  const std::string raw = printer.Finish();
  std::string text;
  Trimmer trimmer(&text);
  TabWriter aligner(&trimmer);
  aligner.Write(raw);
  aligner.Flush();
  return text;
}

NodePrinter::NodePrinter(const token::FileSet& fset, SizeCache* sizes)
    : fset_(fset), sizes_(sizes), out_([&fset](int pos) {
        const token::Position p = fset.PositionFor(pos, false);
        return SourcePosition{p.Line, p.Column};
      }) {}

void NodePrinter::PrintNode(const ast::Node* node) {
  if (node == nullptr) {
    Missing();
    return;
  }
  if (const auto* x = ast::As<ast::Expr>(node)) {
    Expr(x);
  } else if (const auto* s = ast::As<ast::Stmt>(node)) {
    // A label is outdented by one level, which needs a level to start from.
    if (KindOf(s) == ast::NodeKind::LabeledStmt) out_.SetIndent(1);
    Stmt(s, false);
  } else if (const auto* d = ast::As<ast::Decl>(node)) {
    Decl(d);
  } else if (const auto* sp = ast::As<ast::Spec>(node)) {
    Spec(sp, 1, false);
  } else if (const auto* f = ast::As<ast::File>(node)) {
    File(f);
  } else {
    Missing();
  }
}

// NodeSize prints n on its own, without alignment, and measures the result.
// The decision must not depend on the surrounding layout, hence the fresh
// printer; the cache is shared so nested lists are measured once.
int NodePrinter::NodeSize(const ast::Node* n, int maxSize) {
  if (const auto it = sizes_->find(n); it != sizes_->end()) return it->second;
  int size = maxSize + 1;
  (*sizes_)[n] = size;
  if (n == nullptr) return size;
  NodePrinter inner(fset_, sizes_);
  inner.nesting_ = nesting_;
  inner.PrintNode(n);
  const std::string raw = inner.Finish();
  std::string text;
  Trimmer trimmer(&text);
  trimmer.Write(raw);
  if (static_cast<int>(text.size()) <= maxSize && text.find_first_of("\n\f") == std::string::npos) {
    size = static_cast<int>(text.size());
    (*sizes_)[n] = size;
  }
  return size;
}

}  // namespace quarlo::gomodel::printer
