/*
 * Brings up what a stage needs on top of the level cycle: the privacy popup, an advert, a banner,
 * a mini-game or a bot's win. InstallServices, SceneFor and Prepare act before the first frame,
 * CycleStage tells the driver how far to go, Reach then waits for the overlay, and Settle answers
 * a popup that is still showing after the drawing. Waits count simulated frames, except the one
 * for the mini-game, which runs on real time. Adverts come from the session's simulated network,
 * which is also handed to the panel that draws them.
 */
#include "app/StageOverlays.h"

#include <chrono>
#include <thread>

#include "app/GameSession.h"
#include "app/LevelCycleDriver.h"
#include "minigames/MiniGameManager.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PrivacyPopupPanel.h"
#include "platform/sdks/SimAdNetwork.h"

namespace app {
namespace {

constexpr const char* kMiniGameScene = "minigames/minigames.json";
// Ten seconds at 60 frames per second: an advert loads, the privacy popup comes up.
constexpr int kMaxFramesToShow = 60 * 10;
// A mini-game's scene compiles on a worker thread: the wait is real time.
constexpr std::chrono::seconds kMiniGameComeIn{30};
constexpr int kFramesToSettle = 10;
constexpr const char* kPlacement = "screenshot";
// The win is drawn 0.6 s after the finish line: the burst is at its height, the winner hops.
constexpr int kFramesIntoWin = 36;

// A load already under way is waited out before a new one is scripted to succeed and started.
// Three attempts with two waits of at most 600 frames each make 3600 frames, a minute of simulated
// time, before it gives up.
bool LoadAdvert(rv::SimAdNetwork& network, rv::SimAdFormat format, LevelCycleDriver& driver) {
  for (int attempt = 0; attempt < 3 && !network.IsLoaded(format); ++attempt) {
    driver.StepUntil(kMaxFramesToShow, [&] { return !network.IsLoading(format); });
    if (network.IsLoaded(format)) break;
    network.ScriptLoad(format, {{rv::SimStepKind::LoadOk, 0.0}});
    network.Load(format);
    driver.StepUntil(kMaxFramesToShow, [&] { return network.IsLoaded(format); });
  }
  return network.IsLoaded(format);
}

}  // namespace

// The popup is declared before the panel that draws it, so it is built first and destroyed last.
StageOverlays::StageOverlays(ShotStage stage) : stage_(stage) {
  if (stage_ != ShotStage::Consent) return;
  privacy_ = std::make_unique<rv::PrivacyPopupPanel>(popup_);
}

StageOverlays::~StageOverlays() = default;

// The popup is installed by address, so this object has to outlive the session that may ask it.
void StageOverlays::InstallServices(rv::World&) {
  if (stage_ == ShotStage::Consent) rv::InstallNativePrivacyPopup(&popup_);
}

std::filesystem::path StageOverlays::SceneFor(const std::filesystem::path& contentDir,
                                              const std::filesystem::path& scene) const {
  return stage_ == ShotStage::Minigame ? contentDir / kMiniGameScene : scene;
}

void StageOverlays::Prepare(LevelCycleDriver& driver) {
  if (stage_ == ShotStage::Win) driver.AddBot(BotKind::Perfect, 1);
}

ShotStage StageOverlays::CycleStage() const {
  return stage_ == ShotStage::Win ? ShotStage::Race : stage_;
}

int StageOverlays::FramesAfterReach(int asked) const {
  return stage_ == ShotStage::Win ? 0 : asked;
}

bool StageOverlays::Reach(GameSession& session, LevelCycleDriver& driver, std::string& error) {
  switch (stage_) {
    case ShotStage::Consent:
      if (driver.StepUntil(kMaxFramesToShow, [&] { return popup_.showing().has_value(); }))
        return true;
      error = "the privacy popup never came up (is consent already given in the data folder?)";
      return false;
    case ShotStage::Interstitial:
    case ShotStage::Rewarded:
      return ShowAdvert(session, driver, error);
    case ShotStage::Banner:
      return ShowBanner(session, driver, error);
    case ShotStage::Minigame:
      return AwaitMiniGame(driver, error);
    case ShotStage::Win:
      return PlayToWin(driver, error);
    default:
      return true;
  }
}

// The session must have an ad network, as its pointer is dereferenced at once.
bool StageOverlays::ShowAdvert(GameSession& session, LevelCycleDriver& driver, std::string& error) {
  rv::SimAdNetwork& network = *session.adNetwork();
  const rv::SimAdFormat format =
      stage_ == ShotStage::Rewarded ? rv::SimAdFormat::Rewarded : rv::SimAdFormat::Interstitial;
  network.SetFinishesByItself(false);  // up until closed, as in the window
  adverts_.SetNetwork(&network);
  if (!LoadAdvert(network, format, driver)) {
    error = std::string("no ") + rv::SimAdFormatName(format) + " advert loaded";
    return false;
  }
  network.Show(format, kPlacement);
  if (driver.StepUntil(kMaxFramesToShow, [&] { return network.Presentation().has_value(); }))
    return true;
  error = std::string("the ") + rv::SimAdFormatName(format) + " advert never came up";
  return false;
}

bool StageOverlays::ShowBanner(GameSession& session, LevelCycleDriver& driver, std::string& error) {
  rv::SimAdNetwork& network = *session.adNetwork();
  adverts_.SetNetwork(&network);
  // The banner may be up already; otherwise it is loaded and switched on here, and the network is
  // asked again, so success rests on what it reports.
  if (network.BannerPresentation().visible) return true;
  if (LoadAdvert(network, rv::SimAdFormat::Banner, driver)) network.SetBannerVisible(true);
  if (network.BannerPresentation().visible) return true;
  error = "no banner advert came up";
  return false;
}

bool StageOverlays::AwaitMiniGame(LevelCycleDriver& driver, std::string& error) {
  // Counting frames would not do here: they can be stepped faster than the worker thread compiles.
  // The millisecond of sleep leaves it time to run, and the loop ends on a game or after 30
  // seconds, hence the second look at currentGame.
  const auto deadline = std::chrono::steady_clock::now() + kMiniGameComeIn;
  while (!minigames::MiniGameManager::currentGame && std::chrono::steady_clock::now() < deadline) {
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (minigames::MiniGameManager::currentGame) return true;
  error = "no mini-game came in";
  return false;
}

bool StageOverlays::PlayToWin(LevelCycleDriver& driver, std::string& error) {
  if (!driver.PlayRace()) {
    error = "the race never ended";
    return false;
  }
  if (driver.outcome() != game::LevelCompleteState::PLAYER_WINS) {
    error = "the bot lost the race, so there is no win to show";
    return false;
  }
  for (int frame = 0; frame < kFramesIntoWin; ++frame) driver.Step();
  return true;
}

void StageOverlays::Settle(LevelCycleDriver& driver) {
  if (!popup_.showing()) return;
  popup_.Accept();
  // The close message is answered within the next frames.
  for (int frame = 0; frame < kFramesToSettle; ++frame) driver.Step();
}

void StageOverlays::Attach(rv::FrameRenderer& renderer) {
  // Only the consent stage has a privacy panel. The advert panel goes in for every stage, but only
  // ShowAdvert and ShowBanner give it a network.
  if (privacy_) renderer.SetPrivacyPanel(privacy_.get());
  renderer.SetAdvertPanel(&adverts_);
}

}  // namespace app
