// Type and object strings with a package qualifier (types.TypeString,
// types.ObjectString, types.Qualifier).
#pragma once

#include <functional>
#include <string>

namespace quarlo::gomodel::types {

class Object;
class Package;
class Signature;
class Type;

// Qualifier says how a package is written before the names it declares:
// the text it returns is followed by a dot unless it is empty. An empty
// Qualifier writes every package by its path.
using Qualifier = std::function<std::string(const Package*)>;

// RelativeTo writes pkg unqualified and every other package by its path
// (types.RelativeTo); with a nullptr pkg it is the empty Qualifier.
Qualifier RelativeTo(const Package* pkg);

// NameQualifier writes pkg unqualified and every other package by its name,
// as Go source refers to imported packages.
Qualifier NameQualifier(const Package* pkg);

// TypeString is t as go/types writes it.
std::string TypeString(const Type* t, const Qualifier& qf);
// WriteType appends TypeString(t, qf) to out.
void WriteType(std::string& out, const Type* t, const Qualifier& qf);
// WriteSignature appends sig without the "func" keyword.
void WriteSignature(std::string& out, const Signature* sig, const Qualifier& qf);

// ObjectString is obj as go/types writes it: its kind, its name (qualified
// for package-level objects) and its type, as in "var x int" or "func
// (*T).M()".
std::string ObjectString(const Object* obj, const Qualifier& qf);

}  // namespace quarlo::gomodel::types
