/*
 * Builds the listed screen templates as its children once, at creation, passing over empty
 * entries.
 */
#include "game/screens/UIScreenSet.h"

#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace game {

void UIScreenSet::Awake() {
  for (const rv::TemplateRef& screen : screens) {
    if (screen) rv::Instantiate(world(), *screen, &transform(), false);
  }
}

}  // namespace game
