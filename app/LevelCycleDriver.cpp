#include "app/LevelCycleDriver.h"

#include <utility>

#include "app/FrameTime.h"
#include "app/PlayerBot.h"
#include "game/economy/Currencies.h"
#include "game/economy/Money.h"
#include "game/economy/Upgrade.h"
#include "game/flow/TriggerOnboarding.h"
#include "game/screens/UIActionButton.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIHudScreen.h"
#include "game/screens/UIMainScreen.h"
#include "game/screens/UINewUnlockScreen.h"
#include "game/screens/UIPowerHint.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UIUpgradePanel.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/World.h"

namespace app {
namespace {

// A race that has not ended after this many frames (ten minutes at 60 per second) is stopped:
// nothing may hang, not even an onboarding stop that an idle player never answers.
constexpr int kMaxFramesPerRace = 60 * 600;
// A button that cannot be tapped for this long (ten seconds) means broken screens.
constexpr int kMaxFramesForButton = 60 * 10;
// A freshly loaded scene, and each level after the last, reaches the menu within a second.
constexpr int kMaxFramesToMenu = 60;
// From a win to the menu: the screen's 2 s delay, the count, an unlock's 3 s, the hide
// animations and a rewarded video on the new-unlock screen (one minute at most).
constexpr int kMaxFramesForCycle = 60 * 60;
// A rewarded video watched for an upgrade, to the reward.
constexpr int kMaxFramesForVideo = 60 * 60;
// A full-screen advert covering the screen, until it has closed.
constexpr int kMaxFramesForAdvert = 60 * 60;
// Wins played for a new-unlock screen before giving up: more than any content needs for its first
// unlock.
constexpr int kMaxLevelsForUnlock = 30;
// More purchases in one menu visit than any content offers means a broken widget.
constexpr int kMaxPurchasesPerMenu = 200;

bool IsState(game::GameState state) { return game::GameEvents::gameState == state; }
bool IsPlaying() { return IsState(game::GameState::PLAYING); }
bool InMenu() { return IsState(game::GameState::MENU); }

bool IsVisible(const game::UIBaseScreen* screen) {
  return screen != nullptr && screen->isVisible();
}

rv::UiButton* ButtonOn(const rv::Ref<rv::GameObject>& holder) {
  return holder && holder->activeInHierarchy() ? holder->GetComponent<rv::UiButton>() : nullptr;
}

// Taps the button once if a tap would reach it now; true when a tap went out.
bool TapIfReachable(ScreenTaps& taps, const rv::UiButton* button) {
  return button != nullptr && !taps.busy() && taps.Reachable(*button) && taps.Tap(*button);
}

// A widget whose buy button would do something now: a video is offered, or the wallet pays the
// next level.
bool WorthPressing(const game::UIUpgrade& widget) {
  if (widget.IsRVOffered()) return true;
  const game::Upgrade* upgrade = widget.upgrade.get();
  if (upgrade == nullptr || (upgrade->maxLevel > 0 && upgrade->level >= upgrade->maxLevel))
    return false;
  return game::Currencies::money().CanAfford(upgrade->GetPrice());
}

}  // namespace

std::unique_ptr<LevelCycleDriver> LevelCycleDriver::Headless(rv::World& world, glm::ivec2 screen) {
  auto& finger = rv::Input::Of(world).SetSource(std::make_unique<rv::FakeInputSource>());
  finger.SetScreenSize(screen.x, screen.y);
  // The finger is owned by the world's Input, which outlives the driver.
  return std::make_unique<LevelCycleDriver>(world,
                                            [&finger](glm::vec2 point) { finger.Tap(point); });
}

LevelCycleDriver::LevelCycleDriver(rv::World& world, std::function<void(glm::vec2)> tapAt)
    : world_(world), taps_(world, std::move(tapAt)) {
  onComplete_ = game::GameEvents::onLevelComplete.Subscribe([this](game::LevelCompleteState state) {
    outcome_ = state;
    lastWasWin_ = state == game::LevelCompleteState::PLAYER_WINS;
  });
}

LevelCycleDriver::~LevelCycleDriver() = default;

void LevelCycleDriver::AddBot(BotKind kind, std::uint32_t seed) {
  auto& bot = world_.CreateGameObject("PlayerBot").AddComponent<PlayerBot>();
  bot.Configure(kind, seed);
  bot.UseTaps(&taps_);
}

void LevelCycleDriver::Step() {
  world_.Tick(kFrameSeconds);
  ++frames_;
}

bool LevelCycleDriver::StepUntil(int maxFrames, const std::function<bool()>& done) {
  for (int i = 0; i < maxFrames && !done(); ++i) Step();
  return done();
}

// Taps the button as soon as a tap would reach it and steps on until its click has happened.
// False when it never became reachable.
bool LevelCycleDriver::PressButton(const rv::Ref<rv::UiButton>& button) {
  if (!AwaitUncovered()) return false;
  bool queued = false;  // StepUntil asks its test once more after the loop: tap only once
  StepUntil(kMaxFramesForButton, [&] {
    if (!queued) queued = button && taps_.Tap(*button);
    return queued;
  });
  return queued && StepUntil(kMaxFramesForButton, [&] { return !taps_.busy(); });
}

bool LevelCycleDriver::ReachMenu() { return StepUntil(kMaxFramesToMenu, InMenu); }

bool LevelCycleDriver::AwaitUncovered() {
  return StepUntil(kMaxFramesForAdvert, [&] { return !taps_.covered(); });
}

int LevelCycleDriver::BuyUpgrades() {
  const game::UIMainScreen* menu = game::UIMainScreen::instance.get();
  const auto* panel = menu != nullptr
                          ? menu->gameObject().GetComponentInChildren<game::UIUpgradePanel>(true)
                          : nullptr;
  if (panel == nullptr || !AwaitUncovered()) return 0;
  int bought = 0;
  for (int attempt = 0; attempt < kMaxPurchasesPerMenu; ++attempt) {
    rv::Ref<game::UIUpgrade> choice;
    for (const auto& widget : panel->widgets) {
      if (!widget || !widget->upgrade || !widget->buyButton || !taps_.Reachable(*widget->buyButton))
        continue;
      if (!WorthPressing(*widget)) continue;
      if (!choice || widget->upgrade->GetPrice() < choice->upgrade->GetPrice()) choice = widget;
    }
    if (!choice) break;
    rv::Ref<game::Upgrade> upgrade = choice->upgrade;
    const int levelBefore = upgrade->level;
    if (!PressButton(choice->buyButton)) break;
    // A purchase for a video pays off when the video ends.
    auto levelRose = [&] { return upgrade && upgrade->level != levelBefore; };
    if (!StepUntil(kMaxFramesForVideo, levelRose)) break;
    ++bought;
  }
  return bought;
}

// The start button waits for the main screen's hide animation before the race begins.
bool LevelCycleDriver::BeginRace() {
  outcome_.reset();
  const game::UIMainScreen* menu = game::UIMainScreen::instance.get();
  if (menu == nullptr || !menu->startButton) {
    game::GameEvents::EnterLevelBegin();
    return true;
  }
  return PressButton(menu->startButton) && StepUntil(kMaxFramesForButton, IsPlaying);
}

bool LevelCycleDriver::PlayRace() {
  return StepUntil(kMaxFramesPerRace, [&] { return outcome_.has_value(); });
}

// The completion screen shows 2 s after the win and counts the earnings; the triple collect is
// taken when told to and a video is offered, else the plain collect. The win that unlocks a hero
// collects by itself and hands over to the new-unlock screen, whose claim is pressed. Done when
// the menu is back and neither screen shows.
bool LevelCycleDriver::CollectWin(CollectKind collect) {
  game::UICompleteScreen* complete = game::UICompleteScreen::instance.get();
  if (complete == nullptr) {
    game::GameEvents::EnterReset();
    return true;
  }
  bool collected = false;
  bool claimed = false;
  return StepUntil(kMaxFramesForCycle, [&] {
    game::UINewUnlockScreen* unlock = game::UINewUnlockScreen::instance.get();
    if (IsVisible(unlock)) {
      if (!claimed) claimed = TapIfReachable(taps_, unlock->getItButton.get());
      return false;
    }
    if (IsVisible(complete) && !collected) {
      rv::UiButton* triple =
          collect == CollectKind::Triple ? ButtonOn(complete->collectButton3x) : nullptr;
      collected =
          TapIfReachable(taps_, triple != nullptr ? triple : ButtonOn(complete->collectButton));
      return false;
    }
    return InMenu() && !IsVisible(complete) && !taps_.busy();
  });
}

bool LevelCycleDriver::ReturnAfterLoss(bool stopped) {
  const game::UIFailScreen* fail = game::UIFailScreen::instance.get();
  if (!stopped && fail != nullptr && fail->continueButton) {
    return PressButton(fail->continueButton) && StepUntil(kMaxFramesForButton, InMenu);
  }
  if (stopped) {
    if (game::UIHudScreen* hud = game::UIHudScreen::instance.get()) hud->HideInstant();
    game::UIActionButton::HideHelp();
  }
  game::GameEvents::EnterReset();
  return true;
}

bool LevelCycleDriver::Reach(ShotStage stage, std::string& error) {
  // The privacy popup comes before the menu; the mini-games are a scene of their own.
  if (stage == ShotStage::Consent || stage == ShotStage::Minigame) return true;
  if (stage == ShotStage::Interstitial || stage == ShotStage::Rewarded) stage = ShotStage::Menu;
  if (stage == ShotStage::Banner) stage = ShotStage::Race;
  const bool winsFirst = stage == ShotStage::Complete || stage == ShotStage::NewUnlock ||
                         stage == ShotStage::Onboarding;
  if (winsFirst) AddBot(BotKind::Perfect, 1);
  if (!ReachMenu()) {
    error = "the scene never reached the menu (is a GameManager in it?)";
    return false;
  }
  if (stage == ShotStage::Menu) return true;
  if (stage == ShotStage::NewUnlock) return ReachNewUnlock(error);
  // A hero is taught in the first race after its unlock, to a player who does not pick it.
  if (stage == ShotStage::Onboarding) {
    if (!ReachNewUnlock(error)) return false;
    if (!CollectWin(CollectKind::Plain)) {
      error = "the new-unlock screen never led back to the menu";
      return false;
    }
    if (rv::GameObject* bot = world_.Find("PlayerBot"))
      bot->GetComponent<PlayerBot>()->Configure(BotKind::Idle, 1);
  }
  bool helpShown = false;
  const rv::Subscription onHelp =
      game::TriggerOnboarding::onShowHelpFor.Subscribe([&](game::HeroType) { helpShown = true; });
  const game::UIMainScreen* menu = game::UIMainScreen::instance.get();
  if (menu != nullptr && menu->startButton && !taps_.Reachable(*menu->startButton) &&
      !StepUntil(kMaxFramesForButton, [&] { return taps_.Reachable(*menu->startButton); })) {
    error = "the main screen's start button never became reachable";
    return false;
  }
  if (!BeginRace()) {
    error = "the race never began";
    return false;
  }
  if (stage == ShotStage::Race) return true;
  if (stage == ShotStage::Waiting) {
    // The idle player keeps its first hero, so its racer waits at the first obstacle it lacks.
    const auto waiting = [] {
      const game::UIPowerHint* hint = game::UIPowerHint::instance.get();
      return hint != nullptr && hint->shown().has_value();
    };
    if (StepUntil(kMaxFramesPerRace, waiting)) return true;
    error = "the player's racer never waited at an obstacle";
    return false;
  }
  if (stage == ShotStage::Complete) return ReachCompletion(error);
  if (stage == ShotStage::Onboarding) {
    if (StepUntil(kMaxFramesPerRace, [&] { return helpShown || outcome_.has_value(); }) &&
        helpShown)
      return true;
    error = "the race after the first unlock never stopped to teach the hero";
    return false;
  }

  if (!PlayRace()) {
    error = "the race never ended";
    return false;
  }
  if (*outcome_ == game::LevelCompleteState::PLAYER_WINS) {
    error = "the idle player won the race, so there is no fail screen to show";
    return false;
  }
  if (game::UIFailScreen::instance.get() == nullptr) {
    error = "the scene has no fail screen";
    return false;
  }
  return true;
}

// The bot plays the race that has begun; after its win the completion screen shows (2 s later)
// and counts, and the stage is reached once its collect answers.
bool LevelCycleDriver::ReachCompletion(std::string& error) {
  if (!PlayRace()) {
    error = "the race never ended";
    return false;
  }
  if (*outcome_ != game::LevelCompleteState::PLAYER_WINS) {
    error = "the bot lost the race, so there is no completion screen to show";
    return false;
  }
  const auto collectAnswers = [] {
    const game::UICompleteScreen* complete = game::UICompleteScreen::instance.get();
    const rv::GameObject* holder = complete != nullptr ? complete->collectButton.get() : nullptr;
    const auto* collect = holder != nullptr ? holder->GetComponent<rv::UiButton>() : nullptr;
    return complete != nullptr && complete->isVisible() && collect != nullptr &&
           collect->interactable();
  };
  if (!StepUntil(kMaxFramesForButton, collectAnswers)) {
    error = game::UICompleteScreen::instance.get() == nullptr
                ? "the scene has no completion screen"
                : "the completion screen never offered its collect";
    return false;
  }
  return true;
}

// The perfect bot wins level after level, collecting plainly, until a win hands over to the
// new-unlock screen.
bool LevelCycleDriver::ReachNewUnlock(std::string& error) {
  for (int level = 0; level < kMaxLevelsForUnlock; ++level) {
    if (level > 0 && !ReachMenu()) break;
    if (!BeginRace() || !PlayRace() || *outcome_ != game::LevelCompleteState::PLAYER_WINS) break;
    game::UICompleteScreen* complete = game::UICompleteScreen::instance.get();
    if (complete == nullptr) break;
    bool collected = false;
    const bool unlocked = StepUntil(kMaxFramesForCycle, [&] {
      if (IsVisible(game::UINewUnlockScreen::instance.get())) return true;
      if (IsVisible(complete) && !collected)
        collected = TapIfReachable(taps_, ButtonOn(complete->collectButton));
      return collected && InMenu() && !IsVisible(complete) && !taps_.busy();
    });
    if (unlocked && IsVisible(game::UINewUnlockScreen::instance.get())) return true;
    if (!unlocked) break;
  }
  error = "no win handed over to a new-unlock screen";
  return false;
}

void LevelCycleDriver::PressNext() {
  if (taps_.covered()) return;
  if (const game::UIMainScreen* menu = game::UIMainScreen::instance.get()) {
    if (TapIfReachable(taps_, menu->startButton.get())) return;
  }
  if (const game::UIFailScreen* fail = game::UIFailScreen::instance.get()) {
    if (TapIfReachable(taps_, fail->continueButton.get())) return;
  }
  if (const game::UICompleteScreen* complete = game::UICompleteScreen::instance.get()) {
    const rv::GameObject* collect = complete->collectButton.get();
    if (TapIfReachable(taps_, collect ? collect->GetComponent<rv::UiButton>() : nullptr)) return;
  }
  if (const game::UINewUnlockScreen* unlock = game::UINewUnlockScreen::instance.get()) {
    if (TapIfReachable(taps_, unlock->getItButton.get())) return;
  }
  if (InMenu() && game::UIMainScreen::instance.get() == nullptr) {
    game::GameEvents::EnterLevelBegin();
  } else if (IsState(game::GameState::COMPLETE) && !ScreenFollowsRace()) {
    game::GameEvents::EnterReset();
  }
}

// Whether a screen of the scene takes over after the race that just ended.
bool LevelCycleDriver::ScreenFollowsRace() const {
  if (lastWasWin_) return game::UICompleteScreen::instance.get() != nullptr;
  return game::UIFailScreen::instance.get() != nullptr;
}

void LevelCycleDriver::PressHeroButton(int index) {
  const game::UIHudScreen* hud = game::UIHudScreen::instance.get();
  if (hud == nullptr || taps_.covered() || index < 0 ||
      index >= static_cast<int>(hud->actionButtons.size()))
    return;
  const game::UIActionButton* hero =
      game::UIHudScreen::ButtonOf(hud->actionButtons[static_cast<std::size_t>(index)]);
  if (hero != nullptr) TapIfReachable(taps_, hero->button.get());
}

}  // namespace app
