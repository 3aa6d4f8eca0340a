// The simplified trees through which V8033 compares statements: a node kind
// with a few suffixes per node, a subtree hash, and a JSON text used as a map
// key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/token/token.h"

namespace quarlo::rules::typos {

// simpleAstNode is one node of a simplified tree. The base, abstract and
// concrete forms all use this shape.
struct simpleAstNode {
  const gomodel::ast::Node* OriginNode = nullptr;  // the node this one stands for
  std::string Type;                                // the kind word with its suffixes
  std::vector<const simpleAstNode*> Childs;        // in order
  uint64_t Hashe = 0;                              // of the subtree; base form only
};

// abstractSimpleAstNode is a node of an abstract form.
using abstractSimpleAstNode = simpleAstNode;
// concreteSimpleAstNode is a node of a concrete form.
using concreteSimpleAstNode = simpleAstNode;

// getStrHashe is the 64-bit FNV-1a hash of the bytes of s.
uint64_t getStrHashe(std::string_view s);

// toJsonSimplifiedAst returns the tree under root as the JSON object
// {"Type":...,"Childs":[...]}, children in order, strings escaped as the
// analyzer's JSON writer escapes them.
std::string toJsonSimplifiedAst(const simpleAstNode& root);

// binaryTypeSuffix returns the "_" and operator suffix of a binary node and
// whether its two children are to be reversed after the hash ordering (for
// <= and >=). isOrdered says whether the operator's operands are put in
// hash order at all.
struct binaryOperatorForm {
  bool isOrdered = false;
  bool reverse = false;
  std::string suffix;
};
binaryOperatorForm binaryFormOf(gomodel::token::Token op);

// hashOrderSwaps reports whether two children with hashes first and second
// are to be swapped: second minus first, modulo 2^64 and read as a signed
// number, is negative.
bool hashOrderSwaps(uint64_t first, uint64_t second);

}  // namespace quarlo::rules::typos
