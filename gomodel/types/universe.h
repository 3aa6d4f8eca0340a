// The universe scope, package unsafe and the predeclared types and objects
// (types.Universe, types.Unsafe, types.Typ). They are built once per process
// and shared by every loaded module.
#pragma once

#include <string_view>

#include "gomodel/types/basic.h"
#include "gomodel/types/named.h"

namespace quarlo::gomodel::types {

class Interface;
class Object;
class Package;
class Scope;

// Universe is the outermost scope, holding the predeclared objects.
const Scope* Universe();

// Unsafe is package unsafe, whose scope holds Pointer and its built-ins.
const Package* Unsafe();

// Typ is the predeclared basic type of kind (types.Typ[kind]). For Byte and
// Rune it is uint8 and int32; see UniverseByte and UniverseRune.
const Basic* Typ(BasicKind kind);
const Basic* UniverseByte();
const Basic* UniverseRune();
const Named* UniverseError();
const Named* UniverseComparable();
const Alias* UniverseAny();
// UniverseAnyInterface is the empty interface that any stands for; type
// strings write it as "any" wherever it appears.
const Interface* UniverseAnyInterface();

// The predeclared entries by the keys that a snapshot names them with: one
// walk from the objects of the universe and of package unsafe through their
// types, methods, signatures and variables gives every entry its key (the
// front end keys its own universe with the same walk). nullptr for an
// unknown key.
const Type* PredeclaredType(std::string_view key);
const Object* PredeclaredObject(std::string_view key);
const Scope* PredeclaredScope(std::string_view key);
const Package* PredeclaredPackage(std::string_view key);

}  // namespace quarlo::gomodel::types
