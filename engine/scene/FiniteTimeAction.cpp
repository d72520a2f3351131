/*
 * Supplies base clone() and reverse() that build nothing and return null.
 */
#include "engine/scene/FiniteTimeAction.h"

namespace kv {

FiniteTimeAction* FiniteTimeAction::clone() const { return nullptr; }
FiniteTimeAction* FiniteTimeAction::reverse() const { return nullptr; }

}  // namespace kv
