/*
 * Defines the default type set each Interface uses until SetTypeSet is called.
 */
#include "gomodel/types/interface.h"

namespace quarlo::gomodel::types {

const TypeSet Interface::kUnrestricted;

}  // namespace quarlo::gomodel::types
