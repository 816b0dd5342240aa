#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/flow/ISubSceneScreen.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiButton.h"

namespace game {

// A full-screen panel that shows and hides its content through the "Show", "Hide" and "Idle"
// states of the animator on its own object. The show clip must call OnShowAnimationFinished and
// the hide clip OnHideAnimationFinished on their last frame (animation events, by method name);
// nothing else calls them.
//
//   hidden  --Show()------------> showing --show clip ends--> shown
//   hiding  --Show()------------> showing
//   shown, showing --Hide()-----> hiding  --hide clip ends--> hidden (panel off, hide callback)
//   any     --HideInstant()-----> hidden  (callbacks neither run nor cleared)
//
// Without an animator (or without a clip) Show only turns the panel on and Hide does nothing, so
// such a screen is hidden with HideInstant. A stored callback runs once, at the next end of its
// animation: a second Hide(callback) before the first hide ends replaces the first callback, and
// Show(callback) does not go through the virtual Show(). Main thread only.
class UIBaseScreen : public rv::Component, public ISubSceneScreen {
 public:
  enum class Phase { Hidden, Showing, Shown, Hiding };

  UIBaseScreen();
  ~UIBaseScreen() override;

  // Scene data. The panel is the root of the visible content; its own active flag is the
  // screen's visibility. A screen without one is a scene-data error (reported once).
  rv::Ref<rv::GameObject> panel;
  bool startHidden = true;

  // Found at creation.
  rv::Ref<rv::Animator> anim;
  std::vector<rv::Ref<rv::UiButton>> buttons;  // every button below, inactive ones included
  std::function<void()> showCallback;
  std::function<void()> hideCallback;

  // Creation hook: finds the animator and the buttons, sets the panel from startHidden and plays
  // "Show" when the screen starts visible. Derived screens run it inside their own.
  void Awake() override;

  virtual void EnableButtons(bool on);
  // The scene switcher shows and hides a sub-scene's screen with its animations.
  void ShowScreen() override { Show(); }
  void HideScreen() override { Hide(); }

  virtual void Show();
  // Stores the callback, then shows (its own body; the virtual Show() is not called).
  virtual void Show(std::function<void()> callback);
  virtual void Hide();
  // Stores the callback (replacing one still waiting), then hides.
  virtual void Hide(std::function<void()> callback);
  virtual void HideInstant();
  virtual void OnHideAnimationFinished();
  virtual void OnShowAnimationFinished();

  // The panel's own active flag (not whether its parents are active).
  bool isVisible() const;
  // Where the screen stands in the table above, read from the panel and the animator.
  Phase phase() const;

 protected:
  explicit UIBaseScreen(std::uint32_t hooks);

  void ShowPanel();
  void SetPanelActive(bool active);
  void PlayState(std::string_view state);
  // Runs the stored callback, then empties its slot (it stays set while it runs).
  void RunThenClear(std::function<void()>& slot);

 private:
  void RegisterAnimationEvents();

  bool reportedMissingPanel_ = false;
  bool reportedMissingState_ = false;
};

}  // namespace game
