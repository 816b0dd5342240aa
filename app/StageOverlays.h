#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/ShotStage.h"
#include "platform/android/DesktopPrivacyPopup.h"
#include "platform/render/AdvertPanel.h"

namespace rv {
class World;
class FrameRenderer;
class INativePrivacyPopup;
class PrivacyPopupPanel;
}  // namespace rv

namespace app {

class GameSession;
class LevelCycleDriver;

// What a screenshot stage shows beyond the level cycle, drawn the way the window draws it: the
// privacy popup waiting for the player (installed from construction, so that the session's
// first consent ask reaches it), a full-screen interstitial or rewarded advert over the menu, the
// banner over a race, the finish of a race a perfect bot wins, or the mini-game host scene with
// its first game under way. Lives around one
// session. Main thread only.
class StageOverlays {
 public:
  explicit StageOverlays(ShotStage stage);
  ~StageOverlays();
  // Installs the stage's stand-ins in the session's new world (GameSessionSettings).
  void InstallServices(rv::World& world);
  StageOverlays(const StageOverlays&) = delete;
  StageOverlays& operator=(const StageOverlays&) = delete;

  // The scene the stage is drawn in: the mini-game host for the mini-game stage, else `scene`.
  std::filesystem::path SceneFor(const std::filesystem::path& contentDir,
                                 const std::filesystem::path& scene) const;
  // Before the driver's first frame: the win is played by a perfect bot.
  void Prepare(LevelCycleDriver& driver);
  // The stage the driver brings the scene to before Reach: a race under way for the win, else the
  // stage itself.
  ShotStage CycleStage() const;
  // The frames to step after Reach, given those asked for: none for the win (its frame is the
  // moment Reach stepped to, before the completion screen comes in).
  int FramesAfterReach(int asked) const;
  // After the driver reached its part of the stage: brings up what the stage is about. False,
  // with a one-line `error`, when it never comes up.
  [[nodiscard]] bool Reach(GameSession& session, LevelCycleDriver& driver, std::string& error);
  // Hands the panels to draw to the renderer; they must outlive its drawing.
  void Attach(rv::FrameRenderer& renderer);
  // After the frame: answers the privacy popup, as the player would, so that the consent ask ends
  // before the session does.
  void Settle(LevelCycleDriver& driver);

 private:
  bool ShowAdvert(GameSession& session, LevelCycleDriver& driver, std::string& error);
  bool ShowBanner(GameSession& session, LevelCycleDriver& driver, std::string& error);
  bool AwaitMiniGame(LevelCycleDriver& driver, std::string& error);
  bool PlayToWin(LevelCycleDriver& driver, std::string& error);

  ShotStage stage_;
  rv::DesktopPrivacyPopup popup_{{rv::DesktopPopupAnswer::WaitForPlayer}};
  std::unique_ptr<rv::PrivacyPopupPanel> privacy_;
  rv::AdvertPanel adverts_;
};

}  // namespace app
