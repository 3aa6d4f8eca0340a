/*
 * Reads one file's syntax tree: ReadFile resets the per-file state, reads the file's comment
 * groups, then the File node, whose fields readFields fills through readNode, readNodeList and the
 * scalar readers here. Each reader notes the offset before it reads, so a failure names where the
 * bad value began, and it returns nullptr, an empty list or NoPos when it fails. Lists are staged
 * on scratch_ and copied into the arena; positions are relative to the base given to ReadFile.
 */
#include "gomodel/snapshot/tree_decoder.h"

#include <climits>
#include <cstring>

namespace quarlo::gomodel::snapshot {
namespace {

// copyToArena moves nodes into an arena array for a list.
ast::Node* const* copyToArena(arena::Arena& arena, const ast::Node* const* nodes, size_t n) {
  if (n == 0) return nullptr;
  auto** data = arena.NewArray<ast::Node*>(n);
  std::memcpy(static_cast<void*>(data), nodes, n * sizeof(ast::Node*));
  return data;
}

}  // namespace

ast::File* TreeDecoder::ReadFile(int base) {
  base_ = base;
  depth_ = 0;
  imports_.clear();
  comments_ = {};
  uint64_t at = in_.Offset();
  uint64_t groups = in_.Uvarint();
  // Each comment group takes at least one byte, so a count above the bytes left is rejected before
  // the loop runs.
  if (groups > in_.Remaining()) {
    in_.FailAt(at, "comment group count " + std::to_string(groups) + " exceeds the section");
    return nullptr;
  }
  std::vector<ast::Node*> list;
  for (uint64_t i = 0; i < groups && !in_.Failed(); ++i) {
    list.push_back(readChild<ast::CommentGroup>(kRequired));
  }
  if (in_.Failed()) return nullptr;
  // The parser leaves File.Comments nil when there are none.
  comments_ = ast::List<ast::CommentGroup>(copyToArena(arena_, list.data(), list.size()),
                                           static_cast<uint32_t>(list.size()), !list.empty());
  // The groups must be in comments_ before the File node is read, since readCommentRef inside it
  // indexes them.
  ast::File* file = readChild<ast::File>(kRequired);
  return in_.Failed() ? nullptr : file;
}

ast::Node* TreeDecoder::readNode(bool (*accepts)(ast::NodeKind), std::string (*expected)(),
                                 Presence presence) {
  uint64_t at = in_.Offset();
  uint64_t kind = in_.Uvarint();
  if (in_.Failed()) return nullptr;
  // Kind 0 encodes an absent child; it fails only in a required slot, otherwise the caller gets
  // nullptr with the stream intact.
  if (kind == 0) {
    if (presence == kRequired) in_.FailAt(at, expected() + " is missing");
    return nullptr;
  }
  if (kind > static_cast<uint64_t>(ast::kNodeKindCount)) {
    in_.FailAt(at, "unknown node kind " + std::to_string(kind));
    return nullptr;
  }
  auto nodeKind = static_cast<ast::NodeKind>(kind);
  if (!accepts(nodeKind)) {
    in_.FailAt(at, std::string(ast::KindName(nodeKind)) + " where " + expected() + " belongs");
    return nullptr;
  }
  // depth_ counts the nodes open on the readNode, readFields, readNode recursion; it drops again
  // after the fields are read, so siblings do not add up.
  if (++depth_ > kMaxDepth) {
    in_.FailAt(at, "syntax tree nested deeper than " + std::to_string(kMaxDepth) + " nodes");
    return nullptr;
  }
  ast::Node* node = readFields(nodeKind);
  --depth_;
  return in_.Failed() ? nullptr : node;
}

ast::List<ast::Node> TreeDecoder::readNodeList(bool (*accepts)(ast::NodeKind),
                                               std::string (*expected)(), Length length) {
  uint64_t at = in_.Offset();
  uint64_t count = in_.Uvarint();
  // The count is the length plus one: 0 is a nil list, 1 a non-nil empty list, 3 a list of two
  // nodes.
  if (in_.Failed() || count == 0) {
    if (count == 0 && length == kNonEmpty) {
      in_.FailAt(at, "a nil list where at least " + expected() + " belongs");
    }
    return {};
  }
  uint64_t n = count - 1;
  if (n > in_.Remaining() || n > UINT32_MAX) {
    in_.FailAt(at, "list length " + std::to_string(n) + " exceeds the section");
    return {};
  }
  if (n == 0 && length == kNonEmpty) {
    in_.FailAt(at, "an empty list where at least " + expected() + " belongs");
    return {};
  }
  // Lists nested inside this one push onto the same scratch_, so this list's elements start at
  // mark, and the vector is cut back to mark on both exits.
  size_t mark = scratch_.size();
  for (uint64_t i = 0; i < n && !in_.Failed(); ++i) {
    scratch_.push_back(readNode(accepts, expected, kRequired));
  }
  if (in_.Failed()) {
    scratch_.resize(mark);
    return {};
  }
  ast::Node* const* data = copyToArena(arena_, scratch_.data() + mark, n);
  scratch_.resize(mark);
  return ast::List<ast::Node>(data, static_cast<uint32_t>(n), true);
}

token::Pos TreeDecoder::readPos() {
  uint64_t at = in_.Offset();
  uint64_t v = in_.Uvarint();
  // 0 means no position; otherwise v-1 is a zigzag-coded distance from base_: v=3 gives zigzag 2
  // and distance +1, v=4 gives zigzag 3 and distance -2.
  if (v == 0) return token::NoPos;
  uint64_t zigzag = v - 1;
  int64_t distance = static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1);
  int64_t pos = static_cast<int64_t>(base_) + distance;
  // The result must be a Pos between 1 and INT_MAX.
  if (distance > INT_MAX || distance < -static_cast<int64_t>(INT_MAX) || pos < 1 || pos > INT_MAX) {
    in_.FailAt(at, "position out of range");
    return token::NoPos;
  }
  return static_cast<token::Pos>(pos);
}

token::Token TreeDecoder::readToken() {
  uint64_t at = in_.Offset();
  uint64_t v = in_.Uvarint();
  if (v >= static_cast<uint64_t>(token::kTokenCount)) {
    in_.FailAt(at, "token " + std::to_string(v) + " out of range");
    return token::Token::ILLEGAL;
  }
  return static_cast<token::Token>(v);
}

bool TreeDecoder::readBool() {
  uint64_t at = in_.Offset();
  uint8_t b = in_.Byte();
  if (b > 1) in_.FailAt(at, "bool byte " + std::to_string(b));
  return b == 1;
}

ast::ChanDir TreeDecoder::readChanDir() {
  uint64_t at = in_.Offset();
  uint64_t v = in_.Uvarint();
  // Any combination of the SEND and RECV bits is accepted; a larger value fails.
  if (v > (ast::SEND | ast::RECV)) {
    in_.FailAt(at, "channel direction " + std::to_string(v));
    return {};
  }
  return static_cast<ast::ChanDir>(v);
}

ast::CommentGroup* TreeDecoder::readCommentRef() {
  uint64_t at = in_.Offset();
  uint64_t v = in_.Uvarint();
  // 0 means no comment; v-1 indexes the comment groups that ReadFile read for the current file.
  if (v == 0) return nullptr;
  if (v > comments_.size()) {
    in_.FailAt(at, "comment group " + std::to_string(v - 1) + " out of range (" +
                       std::to_string(comments_.size()) + " groups)");
    return nullptr;
  }
  return comments_[v - 1];
}

ast::List<ast::ImportSpec> TreeDecoder::takeImports() {
  // Hands over the ImportSpecs noted since the last take and empties the buffer; with none, the
  // list is nil.
  auto list = ast::List<ast::ImportSpec>(copyToArena(arena_, imports_.data(), imports_.size()),
                                         static_cast<uint32_t>(imports_.size()), !imports_.empty());
  imports_.clear();
  return list;
}

}  // namespace quarlo::gomodel::snapshot
