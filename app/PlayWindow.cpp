#include "app/PlayWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "app/GameWindow.h"
#include "app/HeroLooks.h"
#include "app/KeyShortcuts.h"
#include "game/core/GameEvents.h"
#include "game/screens/UICompleteScreen.h"
#include "game/screens/UIFailScreen.h"
#include "game/screens/UIMainScreen.h"
#include "platform/android/DesktopPrivacyPopup.h"
#include "platform/android/DesktopUrlOpener.h"
#include "platform/android/DesktopWebViewAdverts.h"
#include "platform/android/Haptics.h"
#include "platform/android/UrlOpener.h"
#include "platform/android/WebViewAdverts.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/render/AdvertPanel.h"
#include "platform/render/CrossPromoPanel.h"
#include "platform/render/EdgeFlashHaptics.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PrivacyPopupPanel.h"
#include "platform/render/SdlInputSource.h"
#include "platform/render/Window.h"
#include "sdk/Quokit.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;
using Key = rv::WindowEvent::Key;

// A frame that took longer (a stall, a drag of the window) still moves the game by this much only.
constexpr double kMaxFrameSeconds = 0.1;
// While paused the loop sleeps in the event wait this long between checks.
constexpr int kPausedWaitMilliseconds = 100;

// Puts a service in place for the scope and the one before it back afterwards.
class InstalledServices {
 public:
  InstalledServices(rv::IHaptics& haptics, rv::INativePrivacyPopup& popup,
                    rv::IWebViewAdverts& webView, rv::IUrlOpener& urls)
      : haptics_(rv::InstallHaptics(&haptics)),
        popup_(rv::InstallNativePrivacyPopup(&popup)),
        webView_(rv::InstallWebViewAdverts(&webView)),
        urls_(rv::InstallUrlOpener(&urls)) {}
  ~InstalledServices() {
    rv::InstallHaptics(haptics_);
    rv::InstallNativePrivacyPopup(popup_);
    rv::InstallWebViewAdverts(webView_);
    rv::InstallUrlOpener(urls_);
  }
  InstalledServices(const InstalledServices&) = delete;
  InstalledServices& operator=(const InstalledServices&) = delete;

 private:
  rv::IHaptics* haptics_;
  rv::INativePrivacyPopup* popup_;
  rv::IWebViewAdverts* webView_;
  rv::IUrlOpener* urls_;
};

// What the window draws over the game and answers before it: the privacy popup on top, then
// full-screen mediation and cross-promotion adverts, then the cross-promotion banner strip.
struct Overlays {
  rv::PrivacyPopupPanel& privacy;
  rv::AdvertPanel& adverts;
  rv::CrossPromoPanel& crossPromo;
};

// Whether the player allowed opening advert links in the desktop's browser (RV_OPEN_LINKS=1);
// otherwise they are only printed.
bool OpenLinksInBrowser() {
  const char* value = std::getenv("RV_OPEN_LINKS");
  return value != nullptr && std::string_view(value) == "1";
}

// The game as the window runs it: one frame per loop turn, key shortcuts, pause.
class PlayLoop {
 public:
  PlayLoop(rv::Window& window, rv::FrameRenderer& renderer, rv::World& world,
           rv::EdgeFlashHaptics& flash, const Overlays& overlays)
      : window_(window),
        renderer_(renderer),
        world_(world),
        flash_(flash),
        panel_(overlays.privacy),
        adverts_(overlays.adverts),
        crossPromo_(overlays.crossPromo) {
    input_ = &rv::Input::Of(world).SetSource(std::make_unique<rv::SdlInputSource>());
    onComplete_ =
        game::GameEvents::onLevelComplete.Subscribe([this](game::LevelCompleteState state) {
          lastWasWin_ = state == game::LevelCompleteState::PLAYER_WINS;
        });
  }

  void Run() {
    auto last = Clock::now();
    while (running_) {
      events_.clear();
      window_.PollEvents(pointer_, events_);
      for (const rv::WindowEvent& event : events_) Handle(event);
      ForwardPointer();
      if (paused()) {
        window_.WaitForEvent(kPausedWaitMilliseconds);
        last = Clock::now();  // no jump in game time when the game comes back
        continue;
      }
      const auto now = Clock::now();
      const double dt =
          std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
      last = now;
      world_.Tick(dt);
      const glm::ivec2 size = window_.drawableSize();
      renderer_.SetEdgeFlash(flash_.Strength());
      renderer_.Draw(world_, size);
      if (screenshotWanted_) WriteScreenshot();
      window_.SwapBuffers();
    }
  }

 private:
  bool paused() const { return minimized_ || !focused_; }

  void Handle(const rv::WindowEvent& event) {
    switch (event.type) {
      case rv::WindowEvent::Type::Quit:
        running_ = false;
        break;
      case rv::WindowEvent::Type::Minimized:
        minimized_ = true;
        sdk::Quokit::OnApplicationPause(true);  // a phone game goes to the background
        break;
      case rv::WindowEvent::Type::Restored:
        minimized_ = false;
        sdk::Quokit::OnApplicationPause(false);
        break;
      case rv::WindowEvent::Type::FocusLost:
        focused_ = false;
        break;
      case rv::WindowEvent::Type::FocusGained:
        focused_ = true;
        break;
      case rv::WindowEvent::Type::Resized:
        break;  // the next frame draws at the new size
      case rv::WindowEvent::Type::Key:
        HandleKey(event.key);
        break;
    }
  }

  void HandleKey(Key key) {
    if (key == Key::Escape) {
      running_ = false;
    } else if (key == Key::Screenshot) {
      screenshotWanted_ = true;
    } else if (panel_.showing() || adverts_.showing() || crossPromo_.showing()) {
      return;  // the privacy panel and full-screen adverts are modal
    } else if (key == Key::Space) {
      StartOrContinue();
    } else if (key >= Key::Digit1 && key <= Key::Digit5) {
      const int index = static_cast<int>(key) - static_cast<int>(Key::Digit1);
      if (auto point = KeyShortcuts::HeroButton(world_, index)) input_->Tap(*point);
    }
  }

  // Space: the button that moves the level cycle on when one is up; a scene without those
  // screens is begun and, after a race, reset through the hub, as the race runner does.
  void StartOrContinue() {
    if (auto point = KeyShortcuts::StartOrContinue(world_)) {
      input_->Tap(*point);
      return;
    }
    const game::GameState state = game::GameEvents::gameState;
    if (state == game::GameState::MENU && game::UIMainScreen::instance.get() == nullptr) {
      game::GameEvents::EnterLevelBegin();
    } else if (state == game::GameState::COMPLETE && !ScreenFollows()) {
      game::GameEvents::EnterReset();
    }
  }

  // Whether a screen of the scene takes over after the race that just ended.
  bool ScreenFollows() const {
    if (lastWasWin_) return game::UICompleteScreen::instance.get() != nullptr;
    return game::UIFailScreen::instance.get() != nullptr;
  }

  // The window's pointer events go to the game, except while the privacy panel or a full-screen
  // advert shows (the privacy panel is drawn on top, so it answers first).
  void ForwardPointer() {
    pending_.clear();
    pointer_.Poll(pending_);
    input_->SetScreenSize(pointer_.screenSize());
    for (const rv::PointerEvent& event : pending_) {
      if (panel_.showing()) {
        if (event.type == rv::PointerEvent::Type::Up)
          panel_.Release(event.position, window_.drawableSize());
        continue;
      }
      if (adverts_.showing()) {
        if (event.type == rv::PointerEvent::Type::Up)
          adverts_.Release(event.position, window_.drawableSize());
        continue;
      }
      // A full-screen cross-promotion advert takes every release; the banner strip only those on
      // it.
      const bool modal = crossPromo_.showing();
      const bool up = event.type == rv::PointerEvent::Type::Up;
      if ((up && crossPromo_.Release(event.position, window_.drawableSize())) || modal) continue;
      input_->Push(event);
    }
  }

  void WriteScreenshot() {
    screenshotWanted_ = false;
    SaveFrame(window_, "rizuvizer-", ++screenshots_);
  }

  rv::Window& window_;
  rv::FrameRenderer& renderer_;
  rv::World& world_;
  rv::EdgeFlashHaptics& flash_;
  rv::PrivacyPopupPanel& panel_;
  rv::AdvertPanel& adverts_;
  rv::CrossPromoPanel& crossPromo_;
  rv::SdlInputSource pointer_;           // what the window delivers
  rv::SdlInputSource* input_ = nullptr;  // what the game's Input polls (owned by the Input)
  std::vector<rv::WindowEvent> events_;
  std::vector<rv::PointerEvent> pending_;
  rv::Subscription onComplete_;
  bool lastWasWin_ = false;
  bool running_ = true;
  bool minimized_ = false;
  bool focused_ = true;
  bool screenshotWanted_ = false;
  int screenshots_ = 0;
};

std::uint32_t SeedFromClock() {
  return static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
}

}  // namespace

int RunPlayWindow(const Options& options, const std::filesystem::path& contentDir) {
  rv::DesktopPrivacyPopup popup({rv::DesktopPopupAnswer::WaitForPlayer});
  rv::EdgeFlashHaptics flash(&rv::CurrentHaptics());  // pulses still reach the console line
  rv::DesktopWebViewAdverts webView({rv::DesktopWebViewAnswer::WaitForPlayer});
  rv::DesktopUrlOpener urls({.openWithSystemHandler = OpenLinksInBrowser()});
  InstalledServices services(flash, popup, webView, urls);

  GameWindow opened = GameWindow::Open("the game's window", "rizuvizer play --headless");
  if (!opened) return 1;
  rv::Window* window = opened.window.get();
  rv::FrameRenderer* renderer = opened.renderer.get();

  const std::filesystem::path dataDir =
      options.dataDir.empty() ? rv::PlayerPrefs::DefaultDataDir() : options.dataDir;
  GameSessionSettings settings;
  settings.contentDir = contentDir;
  settings.prefsDir = dataDir;
  settings.frameworkDir = dataDir;
  settings.seed = options.seed.value_or(SeedFromClock());
  settings.headless = false;
  std::string error;
  auto session = GameSession::Open(settings, error);
  if (!session) {
    std::fprintf(stderr, "rizuvizer: %s\n", error.c_str());
    return 1;
  }
  rv::PrivacyPopupPanel panel(popup);
  renderer->SetPrivacyPanel(&panel);
  rv::AdvertPanel adverts;
  adverts.SetNetwork(session->adNetwork().get());
  renderer->SetAdvertPanel(&adverts);
  rv::CrossPromoPanel crossPromo;
  crossPromo.SetWebView(&webView);
  renderer->SetCrossPromoPanel(&crossPromo);
  renderer->SetSpriteLooks(MakeHeroLooks(session->world()));
  PlayLoop(*window, *renderer, session->world(), flash, {panel, adverts, crossPromo}).Run();
  session.reset();  // saves the preferences
  return 0;
}

}  // namespace app
