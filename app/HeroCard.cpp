/*
 * Rearranges a running race to present one hero. ShowHeroCard finds the roster, the HUD and the
 * hero before it changes anything, so a false answer leaves the scene as it was. It then reduces
 * the HUD to one button, switches the racer and builds the card from nested elements placed by
 * fractions of their parents.
 */
#include "app/HeroCard.h"

#include "game/heroes/HeroFigures.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/racers/PlayerCharacter.h"
#include "game/screens/UIHudScreen.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/engine/World.h"

namespace app {
namespace {

// Above every screen of the game.
constexpr int kCardSortingOrder = 1000;

// The anchors are fractions of the parent, with y growing upwards. A zero size delta makes the
// element fill exactly the rectangle between them, whatever the screen size.
rv::RectTransform& AddElement(rv::World& world, rv::GameObject& parent, const char* name,
                              glm::vec2 anchorMin, glm::vec2 anchorMax) {
  auto& element =
      world.CreateGameObject(name, &parent.transform()).AddComponent<rv::RectTransform>();
  element.SetAnchorMin(anchorMin);
  element.SetAnchorMax(anchorMax);
  element.SetSizeDelta({0.0f, 0.0f});
  return element;
}

// The bottom and top are fractions of the parent's height; the sides keep a margin of 5% each.
void AddText(rv::World& world, rv::GameObject& parent, const char* name, float bottom, float top,
             std::string text, int size) {
  rv::RectTransform& box = AddElement(world, parent, name, {0.05f, bottom}, {0.95f, top});
  auto& label = box.gameObject().AddComponent<rv::UiText>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = rv::TextAnchor::MiddleCenter;
}

void AddCard(rv::World& world, const game::Hero& hero) {
  rv::GameObject& root = world.CreateGameObject("HeroCard");
  root.AddComponent<rv::RectTransform>();
  auto& canvas = root.AddComponent<rv::Canvas>();
  canvas.scaleMode = rv::CanvasScaleMode::ScaleWithScreenSize;
  canvas.referenceResolution = {1080.0f, 1920.0f};
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortingOrder = kCardSortingOrder;

  // On a 1080 by 1920 screen this is 648 wide and about 691 high. The figure, name and powers
  // below are stacked in fractions of this panel, not of the screen.
  rv::RectTransform& panel = AddElement(world, root, "Panel", {0.2f, 0.62f}, {0.8f, 0.98f});
  panel.gameObject().AddComponent<rv::UiImage>().color = {0.1f, 0.12f, 0.18f, 0.96f};
  rv::RectTransform& figure =
      AddElement(world, panel.gameObject(), "Figure", {0.1f, 0.24f}, {0.9f, 0.97f});
  auto& image = figure.gameObject().AddComponent<rv::UiImage>();
  image.sprite = hero.icon;
  image.preserveAspect = true;
  AddText(world, panel.gameObject(), "Name", 0.12f, 0.23f, game::HeroTypeName(hero.type), 56);
  AddText(world, panel.gameObject(), "Powers", 0.02f, 0.12f,
          "power: " + game::PowerLine(hero.superPowers), 34);
}

}  // namespace

bool ShowHeroCard(rv::World& world, game::HeroType type, std::string& error) {
  game::RizuvIzerManager* roster = game::RizuvIzerManager::instance.get();
  game::UIHudScreen* hud = game::UIHudScreen::instance.get();
  const game::Hero* hero = roster != nullptr ? roster->FindHero(type) : nullptr;
  if (hero == nullptr || hud == nullptr) {
    error = "the scene has no HUD or no hero " + game::HeroTypeName(type);
    return false;
  }
  hud->ClearButtons();
  hud->HighlightButton(hud->AddButton(*hero));
  // The player is optional: without one the button and the card still appear.
  if (game::PlayerCharacter* player = game::PlayerCharacter::instance.get())
    player->ChangeHero(type, false);
  AddCard(world, *hero);
  return true;
}

}  // namespace app
