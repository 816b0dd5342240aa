/*
 * Turns a key press into a screen point to tap. Both lookups find a button on a current screen and
 * pass it through Reachable, so a hidden, disabled or covered button yields no point and the key
 * does nothing.
 */
#include "app/KeyShortcuts.h"

#include "game/screens/UIActionButton.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIMainScreen.h"
#include "game/screens/UINewUnlockScreen.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiGraphic.h"

namespace app {
namespace {

// The button's centre, when it is live and nothing above it would catch a tap there.
std::optional<glm::vec2> Reachable(rv::World& world, const rv::UiButton* button) {
  if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable())
    return std::nullopt;
  const auto* element = button->gameObject().GetComponent<rv::RectTransform>();
  if (element == nullptr) return std::nullopt;
  rv::EventSystem& events = rv::EventSystem::Of(world);
  // The layout must be current before the centre is read, or the point and the raycast could use
  // old positions.
  events.UpdateLayout();
  const glm::vec2 centre = element->ScreenCenter();
  const rv::UiGraphic* top = events.Raycast(centre);
  // The topmost graphic may be a label or icon inside the button, so its nearest enclosing button
  // is compared rather than the graphic itself.
  if (top == nullptr || top->gameObject().GetComponentInParent<rv::UiButton>() != button)
    return std::nullopt;
  return centre;
}

}  // namespace

std::optional<glm::vec2> KeyShortcuts::HeroButton(rv::World& world, int index) {
  const game::UIHudScreen* hud = game::UIHudScreen::instance.get();
  // The index comes from a key and may exceed the buttons the HUD holds: with three buttons, only
  // 0 to 2 pass.
  if (hud == nullptr || index < 0 || index >= static_cast<int>(hud->actionButtons.size()))
    return std::nullopt;
  const game::UIActionButton* hero =
      game::UIHudScreen::ButtonOf(hud->actionButtons[static_cast<std::size_t>(index)]);
  return hero != nullptr ? Reachable(world, hero->button.get()) : std::nullopt;
}

// The first reachable button wins, in the order below. A screen that exists but whose button
// cannot be tapped does not end the search.
std::optional<glm::vec2> KeyShortcuts::StartOrContinue(rv::World& world) {
  if (const game::UIMainScreen* menu = game::UIMainScreen::instance.get()) {
    if (auto point = Reachable(world, menu->startButton.get())) return point;
  }
  if (const game::UIFailScreen* fail = game::UIFailScreen::instance.get()) {
    if (auto point = Reachable(world, fail->continueButton.get())) return point;
  }
  if (const game::UICompleteScreen* complete = game::UICompleteScreen::instance.get()) {
    const rv::GameObject* collect = complete->collectButton.get();
    // This screen holds a game object rather than a button, so the component is looked up; a
    // missing one becomes null, which Reachable turns down.
    if (auto point = Reachable(world, collect ? collect->GetComponent<rv::UiButton>() : nullptr))
      return point;
  }
  if (const game::UINewUnlockScreen* unlock = game::UINewUnlockScreen::instance.get()) {
    if (auto point = Reachable(world, unlock->getItButton.get())) return point;
  }
  return std::nullopt;
}

}  // namespace app
