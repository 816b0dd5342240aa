#include "app/MiniGamesCommand.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameTime.h"
#include "app/GameSession.h"
#include "app/WindowLoop.h"
#include "minigames/ExampleMinigame.h"
#include "minigames/MiniGameManager.h"
#include "minigames/painting/PaintableObject.h"
#include "minigames/painting/PaintingMiniGame.h"
#include "minigames/painting/PaintingRub.h"
#include "minigames/painting/PixelCounter.h"
#include "minigames/painting/UITexturePainterCursor.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/FakeInputSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/World.h"

namespace app {
namespace {

using minigames::EventContext;
using minigames::MiniGameManager;

constexpr const char* kHostScene = "minigames/minigames.json";
// How long a headless run waits for a game to come in (its scene compiles on a worker thread, so
// the limit is real time, not frames), and for a game to end after its input.
constexpr std::chrono::seconds kComeInTime{30};
constexpr int kEndFrames = 300;
constexpr glm::ivec2 kHeadlessScreen{720, 1280};

// What the manager re-broadcast for the game under way.
struct GameRecord {
  int reports = 0;
  float progress = 0.0f;
  bool completed = false;
  bool failed = false;
  bool ended() const { return completed || failed; }
};

// Plays the order headless: one game after another, scripted input for each, one line per game.
class HeadlessPlayer {
 public:
  HeadlessPlayer(rv::World& world, int strokes) : world_(world), strokes_(strokes) {
    input_ = &rv::Input::Of(world).SetSource(std::make_unique<rv::FakeInputSource>());
    input_->SetScreenSize(kHeadlessScreen.x, kHeadlessScreen.y);
    rv::Camera::SetScreenSize(kHeadlessScreen.x, kHeadlessScreen.y);
    subscriptions_.push_back(MiniGameManager::onGameBegin.Subscribe([this] { ++begins_; }));
    subscriptions_.push_back(MiniGameManager::onGameProgress.Subscribe([this](EventContext& c) {
      ++record_.reports;
      record_.progress = c.floatValue;
    }));
    subscriptions_.push_back(MiniGameManager::onGameComplete.Subscribe(
        [this](EventContext&) { record_.completed = true; }));
    subscriptions_.push_back(
        MiniGameManager::onGameFail.Subscribe([this](EventContext&) { record_.failed = true; }));
  }

  int Run() {
    const int games = static_cast<int>(MiniGameManager::instance->selector->gameOrder.size());
    int completed = 0;
    for (int played = 0; played < games; ++played) {
      if (!TickUntilLoaded([&] { return begins_ > played; })) {
        std::printf("minigame %d/%d: did not come in\n", played + 1, games);
        return 1;
      }
      record_ = {};
      const std::string id = MiniGameManager::currentGameMetaData->id;
      const std::string detail = Drive();
      TickUntil([&] { return record_.ended(); }, kEndFrames);
      std::printf("minigame %d/%d %s:%s progress %.2f after %d reports, %s\n", played + 1, games,
                  id.c_str(), detail.c_str(), static_cast<double>(record_.progress),
                  record_.reports,
                  record_.completed ? "completed"
                  : record_.failed  ? "failed"
                                    : "not completed");
      if (record_.completed) ++completed;
      // A game left unfinished is skipped, so that the run still plays the whole order.
      if (!record_.ended() && MiniGameManager::instance) MiniGameManager::instance->LoadNextGame();
    }
    std::printf("%d of %d mini-games completed\n", completed, games);
    return 0;
  }

 private:
  template <class Pred>
  bool TickUntil(Pred pred, int frames) {
    for (int i = 0; i < frames && !pred(); ++i) world_.Tick(kFrameSeconds);
    return pred();
  }

  // Frames while the loader's worker compiles, a millisecond apart, for at most kComeInTime.
  template <class Pred>
  bool TickUntilLoaded(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + kComeInTime;
    while (!pred() && std::chrono::steady_clock::now() < deadline) {
      world_.Tick(kFrameSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }

  // Scripted input for the current game; returns what the line should add about it.
  std::string Drive() {
    minigames::MiniGame* game = MiniGameManager::currentGame.get();
    if (auto* example = dynamic_cast<minigames::ExampleMinigame*>(game))
      return DriveExample(*example);
    if (auto* painting = dynamic_cast<minigames::PaintingMiniGame*>(game))
      return DrivePainting(*painting);
    return " no scripted input,";
  }

  // Four progress presses (a full bar), then complete: taps through the input, like a finger.
  std::string DriveExample(minigames::ExampleMinigame& example) {
    const rv::Ref<minigames::ExampleMinigame> game(example);
    for (int press = 0; press < 4 && game; ++press) Tap(game->progressButton.get());
    if (game) Tap(game->completeButton.get());
    return "";
  }

  void Tap(const rv::UiButton* button) {
    if (button == nullptr) return;
    const auto* rect = button->gameObject().GetComponent<rv::RectTransform>();
    if (rect == nullptr) return;
    rv::EventSystem::Of(world_).UpdateLayout();
    input_->Tap(rect->ScreenCenter());
    world_.Tick(kFrameSeconds);
    world_.Tick(kFrameSeconds);
  }

  // `strokes_` brush strokes, each a zigzag over one paintable object of the game in turn.
  std::string DrivePainting(minigames::PaintingMiniGame& painting) {
    world_.Tick(kFrameSeconds);  // the painter camera and the masks start
    std::vector<rv::Ref<minigames::PaintableObject>> objects;
    for (auto* object : painting.gameObject()
                            .transform()
                            .parent()
                            ->gameObject()
                            .GetComponentsInChildren<minigames::PaintableObject>()) {
      objects.emplace_back(*object);
    }
    const rv::Camera* camera = rv::Camera::main(world_);
    const float brush = minigames::UITexturePainterCursor::sizeAsScreenWidthPercent *
                        static_cast<float>(kHeadlessScreen.x);
    for (int stroke = 0;
         stroke < strokes_ && camera != nullptr && !objects.empty() && !record_.ended(); ++stroke) {
      const auto& object = objects[static_cast<std::size_t>(stroke) % objects.size()];
      if (!object) continue;
      const glm::vec4 rect = minigames::PaintingRub::ScreenRect(*camera, *object);
      minigames::PaintingRub::Stroke(world_, *input_, minigames::PaintingRub::Zigzag(rect, brush),
                                     kFrameSeconds);
    }
    // Appended piece by piece: GCC 12 warns falsely about a literal added to a temporary string.
    std::string detail = " ";
    detail += std::to_string(strokes_);
    detail += " strokes, coverage";
    for (const auto& object : objects) {
      if (!object) continue;
      auto* counter = object->gameObject().GetComponent<minigames::PixelCounter>();
      char value[32];
      std::snprintf(value, sizeof value, " %.2f",
                    counter ? static_cast<double>(counter->CountDt()) : 0.0);
      detail += ' ';
      detail += object->gameObject().name();
      detail += value;
    }
    return detail + ",";
  }

  rv::World& world_;
  int strokes_;
  rv::FakeInputSource* input_ = nullptr;
  std::vector<rv::Subscription> subscriptions_;
  int begins_ = 0;
  GameRecord record_;
};

}  // namespace

int RunMiniGames(const Options& options, const std::filesystem::path& contentDir) {
  // The window opens first, so that interface layout follows its screen from the first frame on.
  std::unique_ptr<WindowLoop> loop;
  if (!options.headless) {
    loop = WindowLoop::Open("the mini-games' window", "rizuvizer minigames --headless");
    if (!loop) return 1;
  }
  // Headless runs leave saved data alone unless a data folder is given, like the race runner.
  GameSessionSettings settings;
  settings.contentDir = contentDir;
  settings.scene = contentDir / kHostScene;
  settings.dataDir = options.dataDir;
  settings.deviceFile = options.deviceFile;
  if (settings.dataDir.empty() && !options.headless)
    settings.dataDir = rv::PlayerPrefs::DefaultDataDir();
  settings.seed = options.seed.value_or(1);
  settings.headless = options.headless;
  settings.mute = options.mute;
  std::string error;
  auto session = GameSession::Open(settings, error);
  if (session && (!MiniGameManager::instance || !MiniGameManager::instance->selector)) {
    error = kHostScene;
    error += ": needs a MiniGameManager with a global list and a selector";
    session.reset();
  }
  if (!session) {
    std::fprintf(stderr, "rizuvizer: %s\n", error.c_str());
    return 1;
  }
  if (options.headless) return HeadlessPlayer(session->world(), options.strokes).Run();
  loop->Run(session->world(), {}, "rizuvizer-minigames-");
  return 0;
}

}  // namespace app
