#pragma once

#include <vector>

#include "game/screens/UIBaseScreen.h"

namespace game {

// A screen that also switches ordinary scene objects with itself: `sceneObjects` are on while the
// screen shows and off once it has hidden, `inverseSceneObjects` the other way round.
// Show(callback) and HideInstant are the base's and leave both lists alone.
class UIBaseScreenEx final : public UIBaseScreen {
 public:
  // Scene data.
  std::vector<rv::Ref<rv::GameObject>> sceneObjects;
  std::vector<rv::Ref<rv::GameObject>> inverseSceneObjects;

  // Sets sceneObjects from startHidden (the inverse list stays as the scene has it), then the
  // base creation hook.
  void Awake() override;
  using UIBaseScreen::Show;
  void Show() override;
  void OnHideAnimationFinished() override;

 private:
  static void SetAllActive(const std::vector<rv::Ref<rv::GameObject>>& objects, bool active);
};

}  // namespace game
