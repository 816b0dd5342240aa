/*
 * Holds two marks, both hidden at creation, and switches on the one that matches the reported
 * result.
 */
#include "minigames/UIMiniGameProgressionDot.h"

namespace minigames {

void UIMiniGameProgressionDot::Awake() {
  if (success) success->SetActive(false);
  if (fail) fail->SetActive(false);
}

void UIMiniGameProgressionDot::SetComplete(bool succeeded) {
  const rv::Ref<rv::GameObject>& mark = succeeded ? success : fail;
  if (mark) mark->SetActive(true);
}

}  // namespace minigames
