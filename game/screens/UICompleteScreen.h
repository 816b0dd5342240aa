#pragma once

#include "game/core/GameEvents.h"
#include "game/core/WorldInstance.h"
#include "game/heroes/HeroType.h"
#include "game/racers/SimpleAnimation.h"
#include "game/screens/UIBaseScreen.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"

namespace game {

struct Hero;

// Shown 2 s (real time) after a won race: counts up the level's earnings, counts the win
// towards the next locked hero (a filling silhouette with "% complete") and offers a plain
// collect (an interstitial may follow) or a triple collect behind a rewarded video. The win
// that unlocks a hero collects by itself 3 s later and hands over to the new-unlock screen.
//
// One Finish per show: the first press or the automatic finish disables the buttons, and every
// press after it is ignored until the next show. The amount credited is the counted value at
// the end of the hide animation, taken at that moment. Main thread only.
class UICompleteScreen final : public UIBaseScreen {
 public:
  static WorldInstance<UICompleteScreen> instance;

  static constexpr float kShowDelaySeconds = 2.0f;
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kFillSeconds = 2.0f;
  static constexpr float kFillDelaySeconds = 1.0f;
  static constexpr float kUnlockFinishDelaySeconds = 3.0f;
  static constexpr const char* kSilhouetteRunState = "Run";

  // Scene data.
  rv::TemplateRef silhouetteTemplate;        // a hero model carrying a RizuvIzerModel
  rv::Ref<rv::GameObject> silhouetteObject;  // the silhouette panel
  rv::Ref<rv::UiImage> silhouetteFill;
  rv::Ref<rv::GameObject> silhouetteObjectParent;
  rv::Ref<rv::GameObject> collectButton;    // with a button, bound to OnClickCollect
  rv::Ref<rv::GameObject> collectButton3x;  // with a button, bound to OnClickCollectx3
  rv::Ref<rv::GameObject> collectButton3xInactive;
  rv::Ref<rv::UiText> percentComplete;
  rv::Ref<rv::UiText> nextHeroLabel;  // optional: names the hero the "% complete" is for
  rv::Ref<rv::UiText> moneyLabel;

  // Runtime.
  rv::Ref<rv::GameObject> currentSilhouetteModel;
  double moneyEarned = 0.0;  // as counted so far

  // Creation: becomes `instance`, the base creation, binds the buttons, follows onLevelComplete.
  void Awake() override;

  using UIBaseScreen::Show;
  // A won race only: shows, counts the earnings and the hero's play, then offers the collects.
  void Show(LevelCompleteState state);
  // Collect on exactly when `on`; the triple collect only when on and a video is ready.
  void EnableButtons(bool on) override;
  void OnClickCollect();
  void OnClickCollectx3();
  // Hides, then credits the amount counted by then (through the chosen advert) and resets.
  void Finish(bool x3, bool showAd);

  // The earnings of a win at this level counter (already raised for the win).
  static double EarningsForLevel(int level);
  // The "% complete" text of that progress: the percentage in 32-bit floats, rounded half-even.
  static std::string PercentText(int currentPlays, int requiredPlaysToUnlock);

 private:
  void OnLevelComplete(LevelCompleteState state);
  void StartCount(double target);
  rv::Routine CountTo(double target, float duration);
  void CountPlayAndShowProgress(Hero& nextHero);
  void CreateSilhouette(HeroType type);
  void AnimateFill(float from, float to);
  void FinishUnlock(HeroType unlocked);
  void Credit(bool x3, bool showAd);
  void BindButton(const rv::Ref<rv::GameObject>& holder, void (UICompleteScreen::*press)());

  rv::Subscription onLevelComplete_;
  rv::RoutineId countRoutine_ = 0;
  rv::Ref<SimpleAnimation> fillAnimation_;
  bool finishing_ = false;  // from Finish until the next show
};

}  // namespace game
