#include "game/screens/ScreenTypes.h"

#include "game/screens/UIActionButton.h"
#include "game/screens/UIBaseScreen.h"
#include "game/screens/UIBaseScreenEx.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIHelpHint.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIMainScreen.h"
#include "game/screens/UIScreenSet.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterScreenTypes(rv::TypeRegistry& registry) {
  registry.Component<UIBaseScreen>("UIBaseScreen")
      .Field("panel", &UIBaseScreen::panel)
      .Field("startHidden", &UIBaseScreen::startHidden);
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
      .Field("continueButton", &UIFailScreen::continueButton);
  registry.Component<UIActionButton>("UIActionButton")
      .Field("icon", &UIActionButton::icon)
      .Field("background", &UIActionButton::background)
      .Field("button", &UIActionButton::button)
      .Field("normalColor", &UIActionButton::normalColor)
      .Field("selectedColor", &UIActionButton::selectedColor)
      .Field("helpAnimator", &UIActionButton::helpAnimator);
  registry.Component<UIHelpHint>("UIHelpHint").Field("graphic", &UIHelpHint::graphic);
  registry.Component<UIScreenSet>("UIScreenSet").Field("screens", &UIScreenSet::screens);
}

}  // namespace game
