#pragma once

namespace game {

// What SimpleSceneManager needs of a sub-scene's screen. The screen base implements it (showing
// and hiding with its animations); the level flow cannot name the screens' classes, which are
// built on top of it. Main thread only.
class ISubSceneScreen {
 public:
  virtual ~ISubSceneScreen() = default;
  virtual void ShowScreen() = 0;
  virtual void HideScreen() = 0;
};

}  // namespace game
