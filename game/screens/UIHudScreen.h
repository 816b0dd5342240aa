#pragma once

#include <vector>

#include "game/core/WorldInstance.h"
#include "game/heroes/Hero.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UIBaseScreen.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"

namespace game {

// The in-race HUD: one hero button per hero of the coming level, rebuilt at every reset, shown
// when the race begins and hidden when it ends. A tap switches the player's racer to the button's
// hero and moves the highlight to it, but only while the racer allows a change or the level loop
// is in onboarding; other taps change nothing. Also points at a hero's button while an
// onboarding stop waits for it.
class UIHudScreen final : public UIBaseScreen {
 public:
  static WorldInstance<UIHudScreen> instance;

  // Scene data.
  rv::TemplateRef actionButtonTemplate;  // carries a UIActionButton and its outline image
  rv::Ref<rv::GameObject> actionGroup;   // the buttons' parent (a layout group)
  rv::Color selectedOutlineColor{1.0f, 1.0f, 1.0f, 1.0f};

  // The button objects of the current level, in creation order.
  std::vector<rv::Ref<rv::GameObject>> actionButtons;

  // Scale of the highlighted button; the others keep 1.
  static constexpr float kSelectedScale = 1.1f;

  // Creation: becomes `instance`, the base creation, follows onReset (rebuild), onLevelBegin
  // (Show), onLevelComplete (Hide) and the onboarding stop's help events.
  void Awake() override;

  // Clears the buttons, adds one per hero of the roster's heroesForLevel in list order and
  // highlights the first (nothing when the level has no heroes).
  void RebuildButtons();
  // Destroys every button object (at the end of the frame) and empties the list.
  void ClearButtons();
  // A copy of the template under actionGroup, bound to the hero (a roster record, kept by
  // address); null without a template.
  UIActionButton* AddButton(const Hero& hero);
  // Asks the player's racer for that hero, raising its change event.
  void OnClickActionButton(HeroType type);
  // The pressed button enlarged, outlined and tinted as selected; the others back to normal.
  void HighlightButton(const UIActionButton* selected);

  // Whether a tap on a hero button would count now: the player's racer allows a hero change, or
  // the level loop is in onboarding.
  static bool AcceptsTaps();
  // The live button of that object, or null.
  static UIActionButton* ButtonOf(const rv::Ref<rv::GameObject>& object);

 private:
  void OnClickHero(const rv::Ref<UIActionButton>& pressed);

  rv::Subscription onReset_;
  rv::Subscription onLevelBegin_;
  rv::Subscription onLevelComplete_;
  rv::Subscription onShowHelpFor_;
  rv::Subscription onHideHelp_;
};

}  // namespace game
