#include "app/PlayWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "app/HeroLooks.h"
#include "app/LevelCycleDriver.h"
#include "app/WindowLoop.h"
#include "platform/android/DesktopHaptics.h"
#include "platform/android/DesktopPrivacyPopup.h"
#include "platform/android/DesktopUrlOpener.h"
#include "platform/android/DesktopWebViewAdverts.h"
#include "platform/android/UrlOpener.h"
#include "platform/android/WebViewAdverts.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/render/AdvertPanel.h"
#include "platform/render/CrossPromoPanel.h"
#include "platform/render/EdgeFlashHaptics.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PrivacyPopupPanel.h"
#include "platform/render/SdlInputSource.h"

namespace app {
namespace {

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

// The window's keys press the level cycle's buttons like a finger: Space the one that moves the
// cycle on, 1 to 5 the HUD's heroes. The privacy panel takes Tab and Enter; while it or a
// full-screen advert covers the screen the driver presses nothing (ScreenCovered).
void HandleKey(rv::WindowEvent::Key key, const Overlays& overlays, LevelCycleDriver& driver) {
  using Key = rv::WindowEvent::Key;
  if (overlays.privacy.Key(key)) return;
  if (key == Key::Space) {
    driver.PressNext();
  } else if (key >= Key::Digit1 && key <= Key::Digit5) {
    driver.PressHeroButton(static_cast<int>(key) - static_cast<int>(Key::Digit1));
  }
}

// What the window draws over the whole interface, taking every press while it shows.
bool ScreenCovered(const Overlays& overlays) {
  return overlays.privacy.showing() || overlays.adverts.showing() || overlays.crossPromo.showing();
}

// The window's pointer events go to the game, except while the privacy panel or a full-screen
// advert shows (the privacy panel is drawn on top, so it answers first). True when an overlay
// took the event.
bool TakePointer(const rv::PointerEvent& event, const Overlays& overlays, glm::ivec2 size) {
  const bool up = event.type == rv::PointerEvent::Type::Up;
  if (overlays.privacy.showing()) {
    if (up) overlays.privacy.Release(event.position, size);
    return true;
  }
  if (overlays.adverts.showing()) {
    if (up) overlays.adverts.Release(event.position, size);
    return true;
  }
  // A full-screen cross-promotion advert takes every release; the banner strip only those on it.
  const bool modal = overlays.crossPromo.showing();
  return (up && overlays.crossPromo.Release(event.position, size)) || modal;
}

std::uint32_t SeedFromClock() {
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int RunPlayWindow(const Options& options, const std::filesystem::path& contentDir) {
  rv::DesktopPrivacyPopup popup({rv::DesktopPopupAnswer::WaitForPlayer});
  rv::DesktopHaptics consoleHaptics;
  rv::EdgeFlashHaptics flash(&consoleHaptics);  // pulses still reach the console line
  rv::DesktopWebViewAdverts webView({rv::DesktopWebViewAnswer::WaitForPlayer});
  rv::DesktopUrlOpener urls({.openWithSystemHandler = OpenLinksInBrowser()});

  auto loop = WindowLoop::Open("the game's window", "rizuvizer play --headless");
  if (!loop) return 1;
  rv::FrameRenderer* renderer = &loop->renderer();

  const std::filesystem::path dataDir =
      options.dataDir.empty() ? rv::PlayerPrefs::DefaultDataDir() : options.dataDir;
  GameSessionSettings settings;
  settings.contentDir = contentDir;
  settings.dataDir = dataDir;
  settings.deviceFile = options.deviceFile;
  settings.seed = options.seed.value_or(SeedFromClock());
  settings.headless = false;
  settings.mute = options.mute;
  settings.installServices = [&](rv::World&) {
    rv::InstallHaptics(&flash);
    rv::InstallNativePrivacyPopup(&popup);
    rv::InstallWebViewAdverts(&webView);
    rv::InstallUrlOpener(&urls);
  };
  std::string error;
  auto session = GameSession::Open(settings, error);
  if (!session) {
    std::fprintf(stderr, "rizuvizer: %s\n", error.c_str());
    return 1;
  }
  // The popup's links go where advert links go: printed, and to the browser when allowed.
  popup.SetLinkOpener([&urls](const std::string& address) { urls.OpenUrl(address); });
  rv::PrivacyPopupPanel panel(popup, OpenLinksInBrowser());
  renderer->SetPrivacyPanel(&panel);
  rv::AdvertPanel adverts;
  adverts.SetNetwork(session->adNetwork().get());
  renderer->SetAdvertPanel(&adverts);
  rv::CrossPromoPanel crossPromo;
  crossPromo.SetWebView(&webView);
  renderer->SetCrossPromoPanel(&crossPromo);
  renderer->SetSpriteLooks(MakeHeroLooks(session->world()));
  const Overlays overlays{panel, adverts, crossPromo};
  rv::SdlInputSource& input = loop->UseInput(session->world());
  LevelCycleDriver driver(session->world(), [&input](glm::vec2 point) { input.Tap(point); });
  driver.taps().SetCover([&overlays] { return ScreenCovered(overlays); });
  WindowHooks hooks;
  hooks.onKey = [&](rv::WindowEvent::Key key) { HandleKey(key, overlays, driver); };
  hooks.takePointer = [&](const rv::PointerEvent& event) {
    return TakePointer(event, overlays, loop->drawableSize());
  };
  hooks.beforeDraw = [&] { renderer->SetEdgeFlash(flash.Strength()); };
  loop->Run(session->world(), hooks, "rizuvizer-");
  session.reset();  // saves the preferences
  return 0;
}

}  // namespace app
