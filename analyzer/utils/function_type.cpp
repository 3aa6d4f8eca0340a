/*
 * Treats an object as function-typed when its printed type starts with func(.
 */
#include "analyzer/utils/function_type.h"

#include "gomodel/types/typestring.h"

namespace quarlo::utils {

bool HasFunctionType(const gomodel::types::Object* obj) {
  return obj != nullptr && obj->Type() != nullptr &&
         gomodel::types::TypeString(obj->Type(), {}).starts_with("func(");
}

}  // namespace quarlo::utils
