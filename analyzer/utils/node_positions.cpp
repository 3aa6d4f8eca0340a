/*
 * Maps syntax nodes and positions to source lines through a FileSet, tests whether one node's
 * source range encloses another's, and gathers the texts of comments lying between two positions.
 * Each entry point turns an absent node or file set into 0 or false instead of dereferencing it,
 * and lineOf is the only place that consults fset.
 */
#include "analyzer/utils/node_positions.h"

#include <string_view>

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
namespace token = gomodel::token;

int lineOf(token::Pos pos, const token::FileSet* fset) {
  // NoPos and a missing file set both give 0, the same answer GetLineNumber gives for an absent
  // node.
  if (fset == nullptr || pos == token::NoPos) return 0;
  return fset->Position(pos).Line;
}

bool isControlComment(std::string_view text) {
  return text.find("//-V8") != std::string_view::npos ||
         text.find("//+V8") != std::string_view::npos;
}

}  // namespace

int GetLineNumber(const ast::Node* n, const token::FileSet* fset) {
  return n == nullptr ? 0 : lineOf(n->Pos(), fset);
}

int GetEndLineNumber(const ast::Node* n, const token::FileSet* fset) {
  return n == nullptr ? 0 : lineOf(n->End(), fset);
}

bool Contains(const ast::Node* parent, const ast::Node* child) {
  if (parent == nullptr || child == nullptr) return false;
  // Both ends are inclusive, so a node contains itself and two nodes with the same range contain
  // each other.
  return parent->Pos() <= child->Pos() && child->End() <= parent->End();
}

std::string GetCommentsBetween(const ast::List<ast::CommentGroup>& comments, token::Pos firstPos,
                               token::Pos secondPos) {
  std::string text;
  for (const ast::CommentGroup* group : comments) {
    if (group == nullptr) continue;
    for (const ast::Comment* comment : group->List) {
      if (comment == nullptr || isControlComment(comment->Text)) continue;
      // Both comparisons are strict, so a comment starting exactly at firstPos or secondPos is
      // left out. A reversed range, where firstPos comes after secondPos, matches nothing and
      // gives the empty text.
      if (comment->Slash > firstPos && comment->Slash < secondPos) text += comment->Text;
    }
  }
  return text;
}

}  // namespace quarlo::utils
