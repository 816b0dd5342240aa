/*
 * Steps a world frame by frame through the menu, a race and its end until the wanted stage is
 * reached. The constructor puts a scripted input source into the world and listens for the race's
 * outcome; Reach then taps the start button and waits on the global game state, with a frame limit
 * on each wait so that a stuck scene ends in an error. For the completion stage a bot joins before
 * the first step, and ReachCompletion takes over once the race is under way.
 */
#include "app/StageDriver.h"

#include <functional>
#include <memory>
#include <optional>

#include "app/PlayerBot.h"
#include "app/ScreenTaps.h"
#include "game/core/GameEvents.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIMainScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/World.h"

namespace app {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// Ten seconds for screens to answer, ten minutes for a race to end.
constexpr int kMaxFramesForScreens = 60 * 10;
constexpr int kMaxFramesPerRace = 60 * 600;

bool IsState(game::GameState state) { return game::GameEvents::gameState == state; }

}  // namespace

// The world's Input owns the input source, and finger only refers to it. The members are built in
// the order declared: taps needs finger, and onComplete, declared last, is destroyed first, before
// the outcome its handler writes.
struct StageDriver::State {
  explicit State(rv::World& world)
      : finger(rv::Input::Of(world).SetSource(std::make_unique<rv::FakeInputSource>())),
        taps(world, finger) {}

  rv::FakeInputSource& finger;
  ScreenTaps taps;
  std::optional<game::LevelCompleteState> outcome;
  rv::Subscription onComplete;
};

StageDriver::StageDriver(rv::World& world)
    : world_(&world), state_(std::make_unique<State>(world)) {
  // Taps land where the frame is drawn.
  const glm::ivec2 screen = rv::Camera::screenSize();
  state_->finger.SetScreenSize(screen.x, screen.y);
  // The handler keeps the State's address, which does not change because State sits on the heap.
  state_->onComplete = game::GameEvents::onLevelComplete.Subscribe(
      [state = state_.get()](game::LevelCompleteState outcome) { state->outcome = outcome; });
}

StageDriver::~StageDriver() = default;

void StageDriver::Step() { world_->Tick(kFrameTime); }

bool StageDriver::Reach(ShotStage stage, std::string& error) {
  // Asks before each step and once more after the loop, so a wait that succeeds inside the loop
  // calls done twice in a row: done must give the same answer when asked again. A limit of 60
  // allows 60 steps and 61 questions.
  const auto until = [&](int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  };
  if (stage == ShotStage::Complete) AddWinningBot();
  if (!until(60, [] { return IsState(game::GameState::MENU); })) {
    error = "the scene never reached the menu (is a GameManager in it?)";
    return false;
  }
  if (stage == ShotStage::Menu) return true;

  const game::UIMainScreen* menu = game::UIMainScreen::instance.get();
  if (menu == nullptr || !menu->startButton) {
    game::GameEvents::EnterLevelBegin();
  } else {
    const rv::Ref<rv::UiButton> start = menu->startButton;
    bool queued = false;  // `until` asks once more after its loop: tap only once
    if (!until(kMaxFramesForScreens,
               [&] { return queued = queued || (start && state_->taps.Tap(*start)); })) {
      error = "the main screen's start button never became reachable";
      return false;
    }
  }
  if (!until(kMaxFramesForScreens, [] { return IsState(game::GameState::PLAYING); })) {
    error = "the race never began";
    return false;
  }
  if (stage == ShotStage::Race) return true;
  if (stage == ShotStage::Complete) return ReachCompletion(error);

  // An outcome from before this wait would end it at once.
  state_->outcome.reset();
  if (!until(kMaxFramesPerRace, [&] { return state_->outcome.has_value(); })) {
    error = "the race never ended";
    return false;
  }
  if (*state_->outcome == game::LevelCompleteState::PLAYER_WINS) {
    error = "the idle player won the race, so there is no fail screen to show";
    return false;
  }
  if (game::UIFailScreen::instance.get() == nullptr) {
    error = "the scene has no fail screen";
    return false;
  }
  return true;
}

// The bot follows the level cycle from the first frame on (it learns of the player's spawn).
void StageDriver::AddWinningBot() {
  // The bot is handed the same taps that press the start button, so both go through the one
  // scripted finger.
  auto& bot = world_->CreateGameObject("StageBot").AddComponent<PlayerBot>();
  bot.Configure(BotKind::Perfect, 1);
  bot.UseTaps(&state_->taps);
}

// The perfect bot plays the race that has begun; after its win the completion screen shows (2 s
// later) and counts, and the stage is reached once its buttons answer.
bool StageDriver::ReachCompletion(std::string& error) {
  const auto until = [&](int frames, const std::function<bool()>& done) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  };
  state_->outcome.reset();
  if (!until(kMaxFramesPerRace, [&] { return state_->outcome.has_value(); })) {
    error = "the race never ended";
    return false;
  }
  if (*state_->outcome != game::LevelCompleteState::PLAYER_WINS) {
    error = "the bot lost the race, so there is no completion screen to show";
    return false;
  }
  // The screen is looked up anew on each call, so it may appear during the wait; a missing screen,
  // button holder or UiButton counts as not ready yet.
  const auto collectAnswers = [] {
    const game::UICompleteScreen* complete = game::UICompleteScreen::instance.get();
    const rv::GameObject* holder = complete != nullptr ? complete->collectButton.get() : nullptr;
    const auto* collect = holder != nullptr ? holder->GetComponent<rv::UiButton>() : nullptr;
    return complete != nullptr && complete->isVisible() && collect != nullptr &&
           collect->interactable();
  };
  if (!until(kMaxFramesForScreens, collectAnswers)) {
    error = game::UICompleteScreen::instance.get() == nullptr
                ? "the scene has no completion screen"
                : "the completion screen never offered its collect";
    return false;
  }
  return true;
}

}  // namespace app
