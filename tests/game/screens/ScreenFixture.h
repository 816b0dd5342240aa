#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/core/GameEvents.h"
#include "game/flow/FlowTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UIBaseScreen.h"
#include "platform/engine/Animator.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace game::test {

inline constexpr float kShowLength = 0.3f;
inline constexpr float kHideLength = 0.2f;

// "Idle", "Show" and "Hide" as the screens' clips have them: the show and hide clips report their
// end through the animation events the screens listen to.
inline rv::AnimatorController ScreenClips() {
  return rv::AnimatorController(
      {{"Idle", 1.0f, true, 1.0f, {}},
       {"Show", kShowLength, false, 1.0f, {{kShowLength, "OnShowAnimationFinished", ""}}},
       {"Hide", kHideLength, false, 1.0f, {{kHideLength, "OnHideAnimationFinished", ""}}}},
      {}, "Idle");
}

// A world on a stepped clock, the game-state hub and the action-button list emptied, and the
// engine's and the screens' scene-data types for loading the shipped screen templates.
class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() : library(RV_CONTENT_DIR, registry) {
    UIActionButton::buttons.clear();
    rv::RegisterEngineTypes(registry);
    RegisterFlowTypes(registry);
    RegisterScreenTypes(registry);
  }

  // Frames of 0.02 s until `seconds` have passed (real and game time alike).
  void Seconds(double seconds) { w.Tick(0.02, static_cast<int>(seconds / 0.02 + 0.5)); }

  // A screen of type T on "<name>": an animator with ScreenClips (unless `animated` is false),
  // the screen, and below it "Panel" holding an inactive button "Panel/Button". `configure` sets
  // scene data before the creation hook runs.
  template <class T>
  T& CreateScreen(const std::string& name, bool startHidden = true, bool animated = true,
                  const std::function<void(T&)>& configure = {}) {
    rv::GameObject& root = w->CreateGameObject(name);
    root.SetActive(false);
    if (animated) {
      auto& animator = root.AddComponent<rv::Animator>();
      animator.controller = ScreenClips();
      animator.updateMode = rv::AnimatorUpdateMode::Unscaled;
    }
    auto& screen = root.AddComponent<T>();
    rv::GameObject& panel = w->CreateGameObject("Panel", &root.transform());
    rv::GameObject& button = w->CreateGameObject("Button", &panel.transform());
    button.AddComponent<rv::UiButton>();
    button.SetActive(false);
    screen.panel = panel;
    screen.startHidden = startHidden;
    if (configure) configure(screen);
    root.SetActive(true);
    return screen;
  }

  // A shipped template, loaded and checked.
  rv::TemplateRef Load(const std::string& path) {
    auto loaded = library.Load(path);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.value;
  }

  rv::TypeRegistry registry;
  rv::ContentLibrary library;
  rv::test::TestWorld w;
};

}  // namespace game::test
