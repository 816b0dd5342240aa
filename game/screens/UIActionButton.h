#pragma once

#include <vector>

#include "game/heroes/Hero.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"

namespace game {

// One hero button of the HUD, with the help hint that points at it during an onboarding stop.
// The HUD sets `hero` right after creating the button. Main thread only.
class UIActionButton final : public rv::Component {
 public:
  // Every live action button, in creation order.
  static std::vector<UIActionButton*> buttons;

  // Scene data.
  rv::Ref<rv::UiImage> icon;        // the hero's icon, set by the HUD
  rv::Ref<rv::UiImage> background;  // tinted normalColor or selectedColor by the HUD's highlight
  rv::Ref<rv::UiButton> button;     // the press target; the HUD attaches its click handler
  rv::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  rv::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  rv::Ref<rv::Animator> helpAnimator;  // drives the hint with the bool parameter "ShowHelp"
  rv::Ref<rv::UiImage> pulseRing;      // a frame around the button, shown while it pulses

  // How much a pulsing button grows at the top of a beat.
  static constexpr float kPulseGrowth = 0.16f;

  // The roster record this button selects (the roster never resizes its list); none until set.
  const Hero* hero = nullptr;

  ~UIActionButton() override;
  // Creation: joins `buttons`; destruction: leaves it and destroys the hint wherever it sits.
  void Awake() override;
  void OnDestroy() override;

  // Moves the hint under the button's grandparent (keeping its place on the screen) as its last
  // child, drawn above its siblings, and sets "ShowHelp". The hint stays there afterwards, until
  // the button is destroyed.
  void ShowHelp(bool on);

  // The scale the HUD's highlight gives the button; a pulse swells it from there.
  void SetRestScale(float scale);
  float restScale() const { return restScale_; }
  // Pulses the button at `beat` (0: at rest, 1: fully swollen, ring brightest); StopPulse
  // returns it to its rest scale and hides the ring. Drawing only: the press target stays where
  // it is.
  void Pulse(float beat);
  void StopPulse();
  bool pulsing() const { return pulsing_; }

  // ShowHelp(true) on the first live button of that hero type; nothing when there is none.
  static void ShowHelpFor(HeroType type);
  // ShowHelp(false) on every button of the list.
  static void HideHelp();

 private:
  void Leave();
  void ApplyScale(float beat);

  float restScale_ = 1.0f;
  bool pulsing_ = false;
};

}  // namespace game
