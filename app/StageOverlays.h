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
// banner over a race, or the mini-game host scene with its first game under way. Lives around one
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

  ShotStage stage_;
  rv::DesktopPrivacyPopup popup_{{rv::DesktopPopupAnswer::WaitForPlayer}};
  std::unique_ptr<rv::PrivacyPopupPanel> privacy_;
  rv::AdvertPanel adverts_;
};

}  // namespace app
