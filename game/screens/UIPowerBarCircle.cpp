/*
 * Runs a tap-timing bar: presses gather multipliers, and the last needed one stops the sweep and
 * hands their mean to `onComplete`. The sweep's animation sends "SetSection" to the indicator,
 * which passes the number to the bar held in `instance`; `Update` then scores each press against
 * that `currentSection`. `OnEnable` starts a new round by refilling the press count and emptying
 * the collected multipliers.
 */
#include "game/screens/UIPowerBarCircle.h"

#include <numeric>
#include <sstream>

#include "game/core/HapticUtil.h"
#include "platform/android/Haptics.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Console.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace game {

rv::Ref<UIPowerBarCircle> UIPowerBarCircle::instance;

UIPowerBarCircle::UIPowerBarCircle() : rv::Component(rv::kUpdate) {
  onComplete = [](float value) {
    std::ostringstream line;
    line << "Click Power Bar = " << value;
    rv::Console::Info(line.str());
  };
}

void UIPowerBarCircle::Awake() { instance = this; }

void UIPowerBarCircle::Start() {
  clickNumber = numberOfClicksNeeded;
  if (rv::Animator* animator = sweep.get()) animator->speed = moveSpeed;
}

void UIPowerBarCircle::OnEnable() {
  clickNumber = numberOfClicksNeeded;
  clickedMultipliers.clear();
  completed = false;
}

void UIPowerBarCircle::Update() {
  if (!completed && rv::Input::Of(world()).pointerDown()) RegisterPress();
}

// Each matching entry is collected, so two entries for one section both enter the mean. A section
// with no entry adds nothing, yet the press still counts down.
void UIPowerBarCircle::RegisterPress() {
  for (const MultiplierAmount& entry : multipliers) {
    if (entry.section == currentSection) clickedMultipliers.push_back(entry.multiplier);
  }
  HapticUtil::Haptic(rv::HapticKind::MediumImpact);
  if (--clickNumber <= 0) Complete();
}

// Multipliers 1 and 3 give a mean of 2. `completed` is set before the callback, so the handler
// already sees a finished bar and `Update` takes no more presses.
void UIPowerBarCircle::Complete() {
  // No press landed on a section with a multiplier: the mean is taken as 0.
  const float mean = clickedMultipliers.empty() ? 0.0f
                                                : std::accumulate(clickedMultipliers.begin(),
                                                                  clickedMultipliers.end(), 0.0f) /
                                                      static_cast<float>(clickedMultipliers.size());
  completed = true;
  if (rv::Animator* animator = sweep.get()) animator->speed = 0.0f;
  if (onComplete) onComplete(mean);
}

std::string UIPowerBarCircle::GetPowerText() const {
  switch (currentSection) {
    case Sections::RED:
      return "OK!";
    case Sections::ORANGE:
      return "GOOD!";
    case Sections::YELLOW:
      return "GREAT!";
    case Sections::GREEN:
      return "PERFECT!";
  }
  // Reached when `currentSection` holds a number outside the enumerators, which the cast in the
  // "SetSection" handler lets through.
  return "";
}

void UIPowerBarIndicator::Awake() {
  RegisterMessage("SetSection", [](const rv::MessageArg& arg) {
    // `std::stoi` throws on text without a leading number and on one too large for an int; both
    // end as a warning and leave the section unchanged.
    try {
      SetSection(static_cast<UIPowerBarCircle::Sections>(std::stoi(arg)));
    } catch (const std::exception&) {
      rv::Console::Warning("UIPowerBarIndicator.SetSection: not a section number: " + arg);
    }
  });
}

void UIPowerBarIndicator::SetSection(UIPowerBarCircle::Sections newSection) {
  if (UIPowerBarCircle* circle = UIPowerBarCircle::instance.get()) circle->SetSection(newSection);
}

}  // namespace game
