/*
 * Describes the screen and widget components to the type registry, so that scene data can refer to
 * them and their listed members by name. Each entry pairs a string, the key for scene data, with a
 * C++ type or member pointer; renaming a member in C++ leaves existing data valid as long as its
 * string stays the same. The screens come first and share the base screen's fields through
 * Inherit, then come the button and hint components, and a helper adds the upgrade widgets and
 * wallet displays at the end.
 */
#include "game/screens/ScreenTypes.h"

#include "game/screens/UIActionButton.h"
#include "game/screens/UIBaseCurrencyDisplay.h"
#include "game/screens/UIBaseScreen.h"
#include "game/screens/UIBaseScreenEx.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIGemDisplay.h"
#include "game/screens/UIHelpHint.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIMainScreen.h"
#include "game/screens/UIMoneyDisplay.h"
#include "game/screens/UINewUnlockScreen.h"
#include "game/screens/UIPowerBarCircle.h"
#include "game/screens/UIPowerHint.h"
#include "game/screens/UIRecolorableUpgrade.h"
#include "game/screens/UIScreenSet.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UIUpgradePanel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiText.h"

namespace game {
namespace {

// The upgrade widgets and the wallet displays.
void RegisterWidgetTypes(rv::TypeRegistry& registry) {
  // Ties each enumerator to its spelling in scene data. A new enumerator needs its own pair here
  // before scene data can name it.
  registry.Enum<NumberBehaviour>("NumberBehaviour",
                                 {{"INSTANT", NumberBehaviour::INSTANT},
                                  {"COUNT_WHEN_ADDING", NumberBehaviour::COUNT_WHEN_ADDING},
                                  {"COUNT_WHEN_SPENDING", NumberBehaviour::COUNT_WHEN_SPENDING},
                                  {"COUNT_BOTH", NumberBehaviour::COUNT_BOTH}});
  // Only the two tuning values are listed. The wallet pointer, the collected texts and the shown
  // amounts are run-time state, so they stay out of scene data. The entry stands ahead of the two
  // displays that inherit from it.
  registry.Component<UIBaseCurrencyDisplay>("UIBaseCurrencyDisplay")
      .Field("numberBehaviour", &UIBaseCurrencyDisplay::numberBehaviour)
      .Field("countSpeed", &UIBaseCurrencyDisplay::countSpeed);
  // Has no fields of its own: numberBehaviour and countSpeed come through Inherit, so a tuning
  // field belongs in the base entry, where both wallet displays share it.
  registry.Component<UIMoneyDisplay>("UIMoneyDisplay").Inherit<UIBaseCurrencyDisplay>(registry);
  registry.Component<UIGemDisplay>("UIGemDisplay").Inherit<UIBaseCurrencyDisplay>(registry);
  registry.Component<UIRecolorableUpgrade>("UIRecolorableUpgrade")
      .Field("useAutomaticColors", &UIRecolorableUpgrade::useAutomaticColors)
      .Field("altColor", &UIRecolorableUpgrade::altColor)
      .Field("shadowAltColor", &UIRecolorableUpgrade::shadowAltColor)
      .Field("startColor", &UIRecolorableUpgrade::startColor)
      .Field("shadowStartColor", &UIRecolorableUpgrade::shadowStartColor)
      .Field("savedColor", &UIRecolorableUpgrade::savedColor);
  registry.Component<UIUpgrade>("UIUpgrade")
      .Field("buyButton", &UIUpgrade::buyButton)
      .Field("upgradeName", &UIUpgrade::upgradeName)
      .Field("level", &UIUpgrade::level)
      .Field("price", &UIUpgrade::price)
      .Field("icon", &UIUpgrade::icon)
      .Field("buyObject", &UIUpgrade::buyObject)
      .Field("rvObject", &UIUpgrade::rvObject)
      .Field("particle", &UIUpgrade::particle);
  using Sections = UIPowerBarCircle::Sections;
  // Goes from the inside out: the enum, then the record nested in the power bar class, then the
  // component itself. Keep a new nested type ahead of the component that holds it.
  registry.Enum<Sections>("Sections", {{"RED", Sections::RED},
                                       {"ORANGE", Sections::ORANGE},
                                       {"YELLOW", Sections::YELLOW},
                                       {"GREEN", Sections::GREEN}});
  registry.Record<UIPowerBarCircle::MultiplierAmount>("MultiplierAmount")
      .Field("section", &UIPowerBarCircle::MultiplierAmount::section)
      .Field("multiplier", &UIPowerBarCircle::MultiplierAmount::multiplier);
  registry.Component<UIPowerBarCircle>("UIPowerBarCircle")
      .Field("currentSection", &UIPowerBarCircle::currentSection)
      .Field("numberOfClicksNeeded", &UIPowerBarCircle::numberOfClicksNeeded)
      .Field("moveSpeed", &UIPowerBarCircle::moveSpeed)
      .Field("multipliers", &UIPowerBarCircle::multipliers)
      .Field("sweep", &UIPowerBarCircle::sweep);
  // Registered by name alone; there is nothing on it for scene data to set.
  registry.Component<UIPowerBarIndicator>("UIPowerBarIndicator");
  registry.Component<UIUpgradePanel>("UIUpgradePanel")
      .Field("widgetTemplate", &UIUpgradePanel::widgetTemplate);
}

}  // namespace

// UIBaseScreen comes ahead of the screens that name it in Inherit; keep that order when adding a
// screen.
void RegisterScreenTypes(rv::TypeRegistry& registry) {
  // These two fields reach the derived screens through Inherit. The animator and the buttons are
  // not listed because Awake finds them, and the callbacks are not because callers pass them to
  // Show and Hide.
  registry.Component<UIBaseScreen>("UIBaseScreen")
      .Field("panel", &UIBaseScreen::panel)
      .Field("startHidden", &UIBaseScreen::startHidden);
  // Adds only the two object lists. The inherited startHidden matters here twice: it sets the
  // panel and also the first state of sceneObjects.
  registry.Component<UIBaseScreenEx>("UIBaseScreenEx")
      .Inherit<UIBaseScreen>(registry)
      .Field("sceneObjects", &UIBaseScreenEx::sceneObjects)
      .Field("inverseSceneObjects", &UIBaseScreenEx::inverseSceneObjects);
  registry.Component<UIMainScreen>("UIMainScreen")
      .Inherit<UIBaseScreen>(registry)
      .Field("upgradesPanel", &UIMainScreen::upgradesPanel)
      .Field("upgradesContent", &UIMainScreen::upgradesContent)
      .Field("startButton", &UIMainScreen::startButton)
      .Field("shouldPinScrollToStartPosition", &UIMainScreen::shouldPinScrollToStartPosition);
  registry.Component<UIHudScreen>("UIHudScreen")
      .Inherit<UIBaseScreen>(registry)
      .Field("actionButtonTemplate", &UIHudScreen::actionButtonTemplate)
      .Field("actionGroup", &UIHudScreen::actionGroup)
      .Field("selectedOutlineColor", &UIHudScreen::selectedOutlineColor);
  registry.Component<UIFailScreen>("UIFailScreen")
      .Inherit<UIBaseScreen>(registry)
      .Field("continueButton", &UIFailScreen::continueButton)
      .Field("reason", &UIFailScreen::reason);
  // silhouetteTemplate and silhouetteObjectParent belong together: if either is unset,
  // CreateSilhouette logs an error and makes no model. The other references listed here are
  // checked before use. The earned amount and the current silhouette model are run-time state and
  // are not listed.
  registry.Component<UICompleteScreen>("UICompleteScreen")
      .Inherit<UIBaseScreen>(registry)
      .Field("silhouetteTemplate", &UICompleteScreen::silhouetteTemplate)
      .Field("silhouetteObject", &UICompleteScreen::silhouetteObject)
      .Field("silhouetteFill", &UICompleteScreen::silhouetteFill)
      .Field("silhouetteObjectParent", &UICompleteScreen::silhouetteObjectParent)
      .Field("collectButton", &UICompleteScreen::collectButton)
      .Field("collectButton3x", &UICompleteScreen::collectButton3x)
      .Field("collectButton3xInactive", &UICompleteScreen::collectButton3xInactive)
      .Field("percentComplete", &UICompleteScreen::percentComplete)
      .Field("nextHeroLabel", &UICompleteScreen::nextHeroLabel)
      .Field("moneyLabel", &UICompleteScreen::moneyLabel);
  registry.Component<UINewUnlockScreen>("UINewUnlockScreen")
      .Inherit<UIBaseScreen>(registry)
      .Field("description", &UINewUnlockScreen::description)
      .Field("heroIcon", &UINewUnlockScreen::heroIcon)
      .Field("heroName", &UINewUnlockScreen::heroName)
      .Field("powerLine", &UINewUnlockScreen::powerLine)
      .Field("ownedLine", &UINewUnlockScreen::ownedLine)
      .Field("getItButton", &UINewUnlockScreen::getItButton)
      .Field("loseItButton", &UINewUnlockScreen::loseItButton);
  // The first entry that is not a screen, so it has no Inherit. The hero is not listed because the
  // HUD sets it after creating the button. helpAnimator and pulseRing may stay unset: without the
  // first ShowHelp returns early, and without the second a pulse only scales the button.
  registry.Component<UIActionButton>("UIActionButton")
      .Field("icon", &UIActionButton::icon)
      .Field("background", &UIActionButton::background)
      .Field("button", &UIActionButton::button)
      .Field("normalColor", &UIActionButton::normalColor)
      .Field("selectedColor", &UIActionButton::selectedColor)
      .Field("helpAnimator", &UIActionButton::helpAnimator)
      .Field("pulseRing", &UIActionButton::pulseRing);
  registry.Component<UIHelpHint>("UIHelpHint")
      .Field("graphic", &UIHelpHint::graphic)
      .Field("label", &UIHelpHint::label)
      .Field("bob", &UIHelpHint::bob)
      .Field("beatSeconds", &UIHelpHint::beatSeconds);
  registry.Component<UIPowerHint>("UIPowerHint")
      .Field("bubble", &UIPowerHint::bubble)
      .Field("symbol", &UIPowerHint::symbol)
      .Field("tail", &UIPowerHint::tail)
      .Field("firstLevels", &UIPowerHint::firstLevels)
      .Field("sightInFirstLevels", &UIPowerHint::sightInFirstLevels)
      .Field("reach", &UIPowerHint::reach)
      .Field("gap", &UIPowerHint::gap)
      .Field("topMargin", &UIPowerHint::topMargin)
      .Field("bottomMargin", &UIPowerHint::bottomMargin)
      .Field("beatSeconds", &UIPowerHint::beatSeconds);
  registry.Component<UIScreenSet>("UIScreenSet").Field("screens", &UIScreenSet::screens);
  // The widgets can come last because none of them inherits from a screen; the one base they use
  // is registered inside the helper.
  RegisterWidgetTypes(registry);
}

}  // namespace game
