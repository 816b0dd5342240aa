/*
 * Looks states up by name in list order, so the first of two equal names wins; an unknown or empty
 * default name gives state 0.
 */
#include "platform/engine/AnimatorController.h"

namespace rv {

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  const int named = defaultState.empty() ? -1 : FindState(defaultState);
  return named >= 0 ? named : 0;
}

}  // namespace rv
