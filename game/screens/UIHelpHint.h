#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiGraphic.h"

namespace game {

// The visible part of a hero button's help hint: a hand pointing down at the button and one line
// that says what to do. Its animator's clips call "ShowHint" and "HideHint" (animation events, by
// method name), which show and hide both. While shown, the hand taps towards the button on real
// time (an onboarding stop freezes game time), and the line is kept inside the screen.
class UIHelpHint final : public rv::Component {
 public:
  UIHelpHint();

  // Scene data.
  rv::Ref<rv::UiGraphic> graphic;  // the pointer drawn over the button
  rv::Ref<rv::GameObject> label;   // the line of text, with its backing
  float bob = 16.0f;               // how far the pointer moves towards the button, in its units
  float beatSeconds = 0.8f;        // one tap of the pointer

  void SetVisible(bool visible);
  bool visible() const;

  void Awake() override;
  void Update() override;

 private:
  // Moves the label sideways until its rectangle lies inside the screen.
  void KeepLabelOnScreen();

  glm::vec2 graphicRest_{0.0f};
  glm::vec2 labelRest_{0.0f};
};

}  // namespace game
