/*
 * Runs the screen after a won level: it counts up the earnings, adds a play toward the next locked
 * hero and pays the money out. The level-complete event leads, after a delay, to Show, which
 * starts the count and the progress bar. A button press, or the unlocking of the hero, then leads
 * through Finish and the hide animation to Credit, which pays and raises the reset event.
 * moneyEarned is both the number on the label and the amount Credit pays, and finishing_ limits
 * each show to one payout. Delayed work holds a Ref to the screen and does nothing once the screen
 * is gone.
 */
#include "game/screens/UICompleteScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "framework/utility/CInvoker.h"
#include "game/core/GameLayers.h"
#include "game/core/LevelCounter.h"
#include "game/economy/Currencies.h"
#include "game/economy/Currency.h"
#include "game/flow/GameManager.h"
#include "game/heroes/Hero.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/heroes/RizuvIzerModel.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Console.h"
#include "platform/engine/Sound.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/World.h"
#include "sdk/adverts/AdManager.h"

namespace game {

WorldInstance<UICompleteScreen> UICompleteScreen::instance;

namespace {

// The count of the level's earnings chimes this many times, evenly over the count.
constexpr int kCountChimes = 8;

void SetActive(const rv::Ref<rv::GameObject>& object, bool active) {
  if (rv::GameObject* live = object.get()) live->SetActive(active);
}

// A free function, so the advert callbacks need to capture only the amount and can still pay after
// the screen is gone.
void AddMoney(double amount) { Currencies::money().Add(amount, false); }

// Stops at an inactive node, so that node and everything below it keep their layers. Models must
// therefore be switched on before this runs.
void PutActiveNodesOnLayer(rv::GameObject& root, int layer) {
  if (!root.activeInHierarchy()) return;
  root.SetLayer(layer);
  for (rv::Transform* child : root.transform().children())
    PutActiveNodesOnLayer(child->gameObject(), layer);
}

}  // namespace

void UICompleteScreen::Awake() {
  instance = this;
  UIBaseScreen::Awake();
  BindButton(collectButton, &UICompleteScreen::OnClickCollect);
  BindButton(collectButton3x, &UICompleteScreen::OnClickCollectx3);
  onLevelComplete_ = GameEvents::onLevelComplete.Subscribe(
      [this](LevelCompleteState state) { OnLevelComplete(state); });
}

// Does nothing when the holder is unset or has no UiButton.
void UICompleteScreen::BindButton(const rv::Ref<rv::GameObject>& holder,
                                  void (UICompleteScreen::*press)()) {
  rv::UiButton* button = holder ? holder->GetComponent<rv::UiButton>() : nullptr;
  if (button == nullptr) return;
  button->AddListener([self = rv::Ref<UICompleteScreen>(this), press] {
    if (UICompleteScreen* screen = self.get()) (screen->*press)();
  });
}

// The finished custom track is saved at once, not in the delayed call, so it is kept even if the
// screen goes away during the wait.
void UICompleteScreen::OnLevelComplete(LevelCompleteState state) {
  Hero* last = GameManager::lastUnlockedHero();
  if (last != nullptr && last->useCustomTrack && !last->completedCustomTrack) {
    last->completedCustomTrack = true;
    last->Save(world().prefs());
  }
  Halvora::Utility::CInvoker::InvokeDelayed(
      [self = rv::Ref<UICompleteScreen>(this), state] {
        if (UICompleteScreen* screen = self.get()) screen->Show(state);
      },
      kShowDelaySeconds);
}

// Shows nothing unless the player won. The buttons stay off until it is known whether this play
// unlocks a hero, because an unlock finishes the screen by itself.
void UICompleteScreen::Show(LevelCompleteState state) {
  if (state != LevelCompleteState::PLAYER_WINS) return;
  UIBaseScreen::Show();
  finishing_ = false;
  moneyEarned = 0.0;
  StartCount(EarningsForLevel(LevelCounter::Read(world().prefs())));
  SetActive(collectButton, true);
  EnableButtons(false);
  if (rv::GameObject* previous = currentSilhouetteModel.get()) world().Destroy(*previous);
  currentSilhouetteModel = rv::Ref<rv::GameObject>();

  RizuvIzerManager* roster = RizuvIzerManager::instance.get();
  Hero* nextHero = roster ? roster->FirstLockedHero() : nullptr;
  // With no roster or no locked hero left there is no progress to show, so the player can collect
  // straight away.
  if (nextHero == nullptr) {
    EnableButtons(true);
    SetActive(silhouetteObject, false);
    return;
  }
  CountPlayAndShowProgress(*nextHero);
  // Checked after the play is counted, since that play may be the one that unlocks the hero. The
  // buttons are then left off and the inactive triple button is hidden too. The delayed call takes
  // the hero's type and looks the record up again.
  if (nextHero->isUnlocked()) {
    SetActive(collectButton3xInactive, false);
    const HeroType unlocked = nextHero->type;
    Halvora::Utility::CInvoker::InvokeDelayed(
        [self = rv::Ref<UICompleteScreen>(this), unlocked] {
          if (UICompleteScreen* screen = self.get()) screen->FinishUnlock(unlocked);
        },
        kUnlockFinishDelaySeconds);
  } else {
    EnableButtons(true);
  }
}

// Level 1 earns 100 and each further level 10 more, so level 5 earns 140.
double UICompleteScreen::EarningsForLevel(int level) { return 100.0 + 10.0 * (level - 1); }

std::string UICompleteScreen::PercentText(int currentPlays, int requiredPlaysToUnlock) {
  const float percent =
      static_cast<float>(currentPlays) / static_cast<float>(requiredPlaysToUnlock) * 100.0f;
  // nearbyint rounds in the default mode, to nearest with ties to even (12.5 -> 12).
  const float rounded = std::nearbyint(percent);
  // The cast to an integer keeps to_string from printing decimals: 5 of 8 plays is 62.5, rounds to
  // 62 and gives "62% complete".
  return std::to_string(static_cast<long long>(rounded)) + "% complete";
}

// Stops the earlier count first, so that two routines never write moneyEarned and the label in
// turn.
void UICompleteScreen::StartCount(double target) {
  if (countRoutine_ != 0) StopRoutine(countRoutine_);
  countRoutine_ = StartRoutine(CountTo(target, kCountSeconds));
}

rv::Routine UICompleteScreen::CountTo(double target, float duration) {
  const float start = static_cast<float>(moneyEarned);
  const float end = static_cast<float>(target);
  float elapsed = 0.0f;
  int chimes = 0;
  while (elapsed < duration) {
    elapsed += world().time().deltaTime();
    const float progress = std::min(1.0f, elapsed / duration);
    // The last step assigns the target itself, so the count ends exactly on it; earlier steps show
    // whole amounts, such as 70 halfway to 140.
    moneyEarned = progress >= 1.0f ? target : std::nearbyint(start + (end - start) * progress);
    // A chime falls due at each eighth of the progress, the fourth at 0.5. A long frame that
    // passes several of them plays only one, and a count that does not rise is silent.
    if (const int due = static_cast<int>(progress * kCountChimes); due > chimes && end > start) {
      chimes = due;
      rv::PlaySound(world(), rv::SoundShape::Chime);
    }
    if (rv::UiText* label = moneyLabel.get()) {
      // Built from a character and moved in: GCC 12 warns falsely (-Wrestrict) about copying a
      // literal into the label's string.
      std::string earned(1, '+');
      earned += Currency::Format(moneyEarned, 2, false);
      label->text = std::move(earned);
    }
    co_await rv::EndOfFrame();
  }
}

// Saves the play before any drawing, so it counts even if the silhouette cannot be made. The bar
// moves by this one play: the third of five fills it from 0.4 to 0.6.
void UICompleteScreen::CountPlayAndShowProgress(Hero& nextHero) {
  ++nextHero.currentPlays;
  nextHero.Save(world().prefs());
  CreateSilhouette(nextHero.type);
  if (rv::UiText* text = percentComplete.get()) {
    text->text = PercentText(nextHero.currentPlays, nextHero.requiredPlaysToUnlock);
  }
  if (rv::UiText* label = nextHeroLabel.get()) {
    label->text = "NEXT HERO: " + HeroTypeName(nextHero.type);
  }
  const float required = static_cast<float>(nextHero.requiredPlaysToUnlock);
  AnimateFill(static_cast<float>(nextHero.currentPlays - 1) / required,
              static_cast<float>(nextHero.currentPlays) / required);
}

void UICompleteScreen::CreateSilhouette(HeroType type) {
  rv::GameObject* parent = silhouetteObjectParent.get();
  if (!silhouetteTemplate || parent == nullptr) {
    rv::Console::Error("complete screen needs a silhouetteTemplate and a silhouetteObjectParent",
                       &gameObject());
    return;
  }
  rv::GameObject& copy = rv::Instantiate(world(), *silhouetteTemplate, &parent->transform());
  // Comes before the layer change below, which skips inactive nodes.
  if (auto* model = copy.GetComponent<RizuvIzerModel>()) model->ShowModel(type);
  copy.transform().SetLocalPosition(glm::vec3(0.0f));
  copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy.transform().SetLocalScale(glm::vec3(1.0f));
  PutActiveNodesOnLayer(copy, GameLayers::kSilhouettePreview);
  if (auto* animator = copy.GetComponentInChildren<rv::Animator>())
    animator->Play(kSilhouetteRunState);
  currentSilhouetteModel = copy;
}

void UICompleteScreen::AnimateFill(float from, float to) {
  rv::UiImage* fill = silhouetteFill.get();
  if (fill == nullptr) return;
  // Set right away because the animation waits out its delay before its first step.
  fill->SetFillAmount(from);
  // Ends a fill still running from an earlier show, which would otherwise go on writing to the
  // same bar.
  if (SimpleAnimation* running = fillAnimation_.get()) world().Destroy(running->gameObject());
  fillAnimation_ = SimpleAnimation::AnimateLinear(
      kFillSeconds, kFillDelaySeconds,
      [image = rv::Ref<rv::UiImage>(fill), from, to](float progress) {
        if (rv::UiImage* live = image.get()) live->SetFillAmount(from + (to - from) * progress);
      },
      nullptr);
}

// Pays the plain amount without an advert. The new-unlock event is raised while the screen is
// still hiding; the reset event follows from Credit when the hide ends.
void UICompleteScreen::FinishUnlock(HeroType unlocked) {
  // The buttons stay off: the screen is hiding and this show's one Finish has begun.
  Finish(false, false);
  RizuvIzerManager* roster = RizuvIzerManager::instance.get();
  if (Hero* hero = roster ? roster->FindHero(unlocked) : nullptr) GameEvents::EnterNewUnlock(*hero);
}

// After each call one of the two triple holders is on and the other off: the real button needs
// both `on` and an available rewarded advert.
void UICompleteScreen::EnableButtons(bool on) {
  if (rv::UiButton* button =
          collectButton ? collectButton->GetComponent<rv::UiButton>() : nullptr) {
    button->SetInteractable(on);
  }
  const bool offerTriple =
      on && sdk::AdManager::IsRewardedAvailable(sdk::AdVariant::RV_COLLECTX3, "");
  SetActive(collectButton3x, offerTriple);
  SetActive(collectButton3xInactive, !offerTriple);
}

void UICompleteScreen::OnClickCollect() {
  if (finishing_) return;
  EnableButtons(false);
  Finish(false, true);
}

void UICompleteScreen::OnClickCollectx3() {
  if (finishing_) return;
  EnableButtons(false);
  Finish(true, true);
}

// The payout waits for the hide clip's end event, which runs the callback. finishing_ stays set
// until the next Show, so a second press or a late unlock cannot pay again.
void UICompleteScreen::Finish(bool x3, bool showAd) {
  if (finishing_) return;
  finishing_ = true;
  Hide([self = rv::Ref<UICompleteScreen>(this), x3, showAd] {
    if (UICompleteScreen* screen = self.get()) screen->Credit(x3, showAd);
  });
}

void UICompleteScreen::Credit(bool x3, bool showAd) {
  // Taken now: an advert may answer after the next show has started counting again.
  const double earned = moneyEarned;
  if (x3 && showAd) {
    // An advert not watched to its reward still pays the single amount: 140 earned gives 420 or
    // 140.
    sdk::AdManager::ShowRewarded(sdk::AdVariant::RV_COLLECTX3, [earned](bool watched) {
      AddMoney(watched ? 3.0 * earned : earned);
    });
  } else if (x3) {
    AddMoney(3.0 * earned);
  } else if (showAd) {
    sdk::AdManager::ShowInterstitial(sdk::AdVariant::I_COLLECT, [earned] { AddMoney(earned); });
  } else {
    AddMoney(earned);
  }
  // Raised without waiting for the advert's answer, so the money may arrive after the reset.
  GameEvents::EnterReset();
}

}  // namespace game
