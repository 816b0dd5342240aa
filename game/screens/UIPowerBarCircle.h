#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace rv {
class Animator;
}

namespace game {

// A tap-timing widget: an indicator sweeps over coloured sections (its animation reports each
// section it enters); every press of the primary pointer collects the multipliers of the current
// section, and after `numberOfClicksNeeded` presses onComplete receives their mean. Wired in
// scene data only. Main thread only.
class UIPowerBarCircle final : public rv::Component {
 public:
  enum class Sections : std::int32_t { RED = 0, ORANGE = 1, YELLOW = 2, GREEN = 3 };
  struct MultiplierAmount {
    Sections section = Sections::RED;
    float multiplier = 1.0f;
  };

  UIPowerBarCircle();

  static rv::Ref<UIPowerBarCircle> instance;

  // By default writes "Click Power Bar = " and the value to the engine console.
  std::function<void(float)> onComplete;
  Sections currentSection = Sections::RED;
  int numberOfClicksNeeded = 1;
  float moveSpeed = 1.0f;  // playback speed of the sweep
  std::vector<float> clickedMultipliers;
  std::vector<MultiplierAmount> multipliers;
  rv::Ref<rv::Animator> sweep;
  int clickNumber = 0;  // presses still needed
  bool completed = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  // One press: collects every multiplier of the current section, a medium haptic pulse, and the
  // completion on the last needed press.
  void RegisterPress();
  void SetSection(Sections newSection) { currentSection = newSection; }
  // "OK!", "GOOD!", "GREAT!" or "PERFECT!" for the current section; empty for any other value.
  std::string GetPowerText() const;

 private:
  void Complete();
};

// Sits on the sweep's indicator; its animation events call SetSection with the section's number.
class UIPowerBarIndicator final : public rv::Component {
 public:
  void Awake() override;
  // Sets the current section of the live power bar (UIPowerBarCircle::instance).
  static void SetSection(UIPowerBarCircle::Sections newSection);
};

}  // namespace game
