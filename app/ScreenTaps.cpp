/*
 * Checks by raycast that a press at a button's centre would land on it before passing that point
 * to the injected tap function, and refuses further taps until the last click's frame begins.
 */
#include "app/ScreenTaps.h"

#include <utility>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiGraphic.h"
#include "platform/engine/World.h"

namespace app {
namespace {

// The press is polled in the next frame and the release, with the click, in the one after.
constexpr long long kFramesToClick = 2;

}  // namespace

ScreenTaps::ScreenTaps(rv::World& world, std::function<void(glm::vec2)> tapAt)
    : world_(&world), tapAt_(std::move(tapAt)) {}

bool ScreenTaps::Reachable(const rv::UiButton& button) const {
  if (covered() || !button.isActiveAndEnabled() || !button.interactable()) return false;
  const auto* element = button.gameObject().GetComponent<rv::RectTransform>();
  if (element == nullptr) return false;
  rv::EventSystem& events = rv::EventSystem::Of(*world_);
  // Layout is refreshed first, so the centre and the raycast use current positions.
  events.UpdateLayout();
  const rv::UiGraphic* top = events.Raycast(element->ScreenCenter());
  // The graphic hit may be a child of the button, so its owning button is compared.
  return top != nullptr && top->gameObject().GetComponentInParent<rv::UiButton>() == &button;
}

bool ScreenTaps::Tap(const rv::UiButton& button) {
  if (busy() || !Reachable(button)) return false;
  tapAt_(button.gameObject().GetComponent<rv::RectTransform>()->ScreenCenter());
  // A tap queued in frame 10 clicks in frame 12, so busy holds during 10 and 11.
  clickFrame_ = rv::Input::Of(*world_).frame() + kFramesToClick;
  return true;
}

bool ScreenTaps::busy() const { return rv::Input::Of(*world_).frame() < clickFrame_; }

}  // namespace app
