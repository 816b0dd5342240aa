/*
 * Switches the two object lists before handing each step to the base, so a hide callback run by
 * the base already finds the scene objects switched.
 */
#include "game/screens/UIBaseScreenEx.h"

namespace game {

void UIBaseScreenEx::Awake() {
  SetAllActive(sceneObjects, !startHidden);
  UIBaseScreen::Awake();
}

void UIBaseScreenEx::Show() {
  SetAllActive(sceneObjects, true);
  SetAllActive(inverseSceneObjects, false);
  UIBaseScreen::Show();
}

void UIBaseScreenEx::OnHideAnimationFinished() {
  SetAllActive(sceneObjects, false);
  SetAllActive(inverseSceneObjects, true);
  UIBaseScreen::OnHideAnimationFinished();
}

void UIBaseScreenEx::SetAllActive(const std::vector<rv::Ref<rv::GameObject>>& objects,
                                  bool active) {
  // Entries whose object no longer exists are skipped.
  for (const rv::Ref<rv::GameObject>& object : objects) {
    if (rv::GameObject* live = object.get()) live->SetActive(active);
  }
}

}  // namespace game
