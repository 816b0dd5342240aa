/*
 * Simulates a web view's banner and full-screen adverts by keeping one panel of each sort in State
 * and reporting what happens to them. Show, click and close calls change State at once, while
 * their reports go through Later and arrive in the next frame. Banner and interstitial reports are
 * messages to named receiver objects; rewarded ones go to the listener passed with the show. In
 * Automatic mode a full-screen show closes itself before returning, otherwise the panel stays
 * until CloseFullScreen is called.
 */
#include "platform/android/DesktopWebViewAdverts.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Console.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/World.h"

namespace rv {

// Queued reports carry their own copies and never read this state, so they stay valid after the
// panel they describe is gone.
struct DesktopWebViewAdverts::State {
  DesktopWebViewSettings settings;
  std::vector<WebViewCall> calls;
  std::optional<WebViewPanel> banner;
  bool bannerHidden = false;
  std::optional<WebViewPanel> fullScreen;
  std::shared_ptr<IWebViewAdEventListener> rewardedListener;  // while a rewarded advert is up
};

namespace {

// Without a world the time reads 0.0, the same value a panel made then gets as its start.
double RealTimeNow() {
  World* world = World::Current();
  return world != nullptr ? world->clock().Now() : 0.0;
}

// Runs the report in the next frame of the current world; without a world nobody could receive
// it, so it is dropped with a warning.
void Later(std::function<void()> report) {
  World* world = World::Current();
  if (world == nullptr) {
    Console::Warning("web view: no world to deliver the advert's report to.");
    return;
  }
  world->dispatcher().PostNextFrame(std::move(report));
}

// The identifier is captured by value because callers may reset the panel it comes from right
// after this call. The receiver and report pointers are captured as they are, so they must point
// to text that outlives the frame, such as constants.
void SendLater(const char* receiver, const char* report, const std::string& identifier) {
  Later([receiver, report, identifier] {
    // Looked up again at delivery, since the world that was current when the report was queued may
    // have gone.
    World* world = World::Current();
    if (world == nullptr || !world->SendMessageTo(receiver, report, identifier)) {
      Console::Warning(std::string("web view: no '") + receiver + "' object received " + report +
                       ".");
    }
  });
}

// A null listener drops the report silently. The closure shares ownership, so the listener lives
// until its event is delivered even if State has let go of it.
void TellLater(std::shared_ptr<IWebViewAdEventListener> listener, const std::string& identifier,
               const char* event, const char* data) {
  if (!listener) return;
  Later([listener = std::move(listener), identifier, event, data] {
    listener->OnAdEventReceived(identifier, event, data);
  });
}

bool IsReadableFile(const std::string& path) {
  // Selects the overload that does not throw; a path that cannot be examined simply counts as no
  // file.
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

WebViewPanel MakePanel(WebViewAdKind kind, const std::string& identifier,
                       const std::string& hostPagePath, const std::string& displayContent) {
  return {kind,
          identifier,
          hostPagePath,
          displayContent,
          CreativePathOfDisplayContent(displayContent),
          RealTimeNow()};
}

}  // namespace

std::string CreativePathOfDisplayContent(const std::string& displayContent) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so gives an empty path.
  const nlohmann::json content = nlohmann::json::parse(displayContent, nullptr, false);
  if (!content.is_object()) return {};
  const auto path = content.find("$asset_path_0$");
  return path != content.end() && path->is_string() ? path->get<std::string>() : std::string();
}

DesktopWebViewAdverts::DesktopWebViewAdverts(DesktopWebViewSettings settings)
    : state_(std::make_shared<State>()) {
  state_->settings = settings;
}

DesktopWebViewAdverts::~DesktopWebViewAdverts() = default;

void DesktopWebViewAdverts::ShowBanner(const std::string& identifier,
                                       const std::string& hostPagePath,
                                       const std::string& displayContent) {
  // Recorded before the checks below, so failed shows appear in the call list too.
  state_->calls.push_back({"ShowBanner", identifier, hostPagePath, displayContent});
  Console::Info("web view: show banner " + identifier);
  // A failed show leaves the banner already up, and its hidden flag, untouched.
  if (!IsReadableFile(hostPagePath)) {
    SendLater(kWebViewBannerReceiverObject, WebViewBannerReports::kFailedToShow, identifier);
    return;
  }
  // Must run before the panel is replaced, as it needs the old identifier. With "a" up, showing
  // "b" queues the override of "a" and then the shown report of "b"; showing "a" again queues only
  // the shown report.
  if (state_->banner && state_->banner->identifier != identifier) {
    SendLater(kWebViewBannerReceiverObject, WebViewBannerReports::kOverriden,
              state_->banner->identifier);
  }
  state_->banner = MakePanel(WebViewAdKind::Banner, identifier, hostPagePath, displayContent);
  // A new show makes the banner visible even if HideBanner came before it.
  state_->bannerHidden = false;
  SendLater(kWebViewBannerReceiverObject, WebViewBannerReports::kShown, identifier);
}

// The panel is kept and no report is sent; hiding only makes banner() answer none.
void DesktopWebViewAdverts::HideBanner() {
  state_->calls.push_back({"HideBanner", {}, {}, {}});
  state_->bannerHidden = true;
}

void DesktopWebViewAdverts::UnloadBanner() {
  state_->calls.push_back({"UnloadBanner", {}, {}, {}});
  if (!state_->banner) return;
  // Reads the stored panel rather than banner(), so unloading a hidden banner is reported as well.
  SendLater(kWebViewBannerReceiverObject, WebViewBannerReports::kUnloaded,
            state_->banner->identifier);
  state_->banner.reset();
}

void DesktopWebViewAdverts::ShowInterstitial(const std::string& identifier,
                                             const std::string& hostPagePath,
                                             const std::string& displayContent) {
  state_->calls.push_back({"ShowInterstitial", identifier, hostPagePath, displayContent});
  Console::Info("web view: show interstitial " + identifier);
  // Interstitial and rewarded adverts share one slot, so either kind blocks the other.
  if (state_->fullScreen || !IsReadableFile(hostPagePath)) {
    SendLater(kWebViewInterstitialReceiverObject, WebViewInterstitialReports::kFailedToShow,
              identifier);
    return;
  }
  state_->fullScreen =
      MakePanel(WebViewAdKind::Interstitial, identifier, hostPagePath, displayContent);
  SendLater(kWebViewInterstitialReceiverObject, WebViewInterstitialReports::kShown, identifier);
  // Runs after the shown report is queued, so the hidden report is queued behind it. The slot is
  // free again on return, and another show may follow in the same frame.
  if (state_->settings.answer == DesktopWebViewAnswer::Automatic) CloseFullScreen();
}

void DesktopWebViewAdverts::ShowRewarded(const std::string& identifier,
                                         const std::string& hostPagePath,
                                         const std::string& displayContent,
                                         std::shared_ptr<IWebViewAdEventListener> listener) {
  state_->calls.push_back({"ShowRewarded", identifier, hostPagePath, displayContent});
  Console::Info("web view: show rewarded " + identifier);
  if (state_->fullScreen || !IsReadableFile(hostPagePath)) {
    TellLater(std::move(listener), identifier, WebViewRewardedEvents::kShown, "false");
    return;
  }
  state_->fullScreen = MakePanel(WebViewAdKind::Rewarded, identifier, hostPagePath, displayContent);
  // Copied here before the move below empties the parameter; the click and close reports need it
  // later.
  state_->rewardedListener = listener;
  TellLater(std::move(listener), identifier, WebViewRewardedEvents::kShown, "true");
  if (state_->settings.answer == DesktopWebViewAnswer::Automatic) CloseFullScreen();
}

const std::optional<WebViewPanel>& DesktopWebViewAdverts::fullScreen() const {
  return state_->fullScreen;
}

std::optional<WebViewPanel> DesktopWebViewAdverts::banner() const {
  if (state_->bannerHidden) return std::nullopt;
  return state_->banner;
}

const std::vector<WebViewCall>& DesktopWebViewAdverts::calls() const { return state_->calls; }

void DesktopWebViewAdverts::ClickFullScreen() {
  if (!state_->fullScreen) return;
  // The advert stays up after a click; closing it is a separate action.
  const std::string& identifier = state_->fullScreen->identifier;
  if (state_->fullScreen->kind == WebViewAdKind::Rewarded) {
    TellLater(state_->rewardedListener, identifier, WebViewRewardedEvents::kClick, "");
  } else {
    SendLater(kWebViewInterstitialReceiverObject, WebViewInterstitialReports::kClicked, identifier);
  }
}

void DesktopWebViewAdverts::ClickBanner() {
  // Goes through banner(), so a click on a hidden banner is ignored.
  if (!banner()) return;
  SendLater(kWebViewBannerReceiverObject, WebViewBannerReports::kClicked,
            state_->banner->identifier);
}

void DesktopWebViewAdverts::CloseFullScreen() {
  if (!state_->fullScreen) return;
  // Empties the slot and keeps a copy of the panel, whose kind, identifier and start time are
  // needed below.
  const WebViewPanel closed = *std::exchange(state_->fullScreen, std::nullopt);
  if (closed.kind == WebViewAdKind::Rewarded) {
    const bool automatic = state_->settings.answer == DesktopWebViewAnswer::Automatic;
    // An automatic close comes straight after the show, so elapsed time says nothing and the
    // setting decides. Otherwise, with rewardedSeconds 5.0 and a start at 10.0, closing at 14.0
    // reports "false" and closing at 15.0 reports "true".
    const bool earned =
        automatic ? state_->settings.rewardAutomatically
                  : RealTimeNow() - closed.shownAtRealTime >= state_->settings.rewardedSeconds;
    // The exchange clears the stored listener, so State does not keep it alive once the advert is
    // closed.
    TellLater(std::exchange(state_->rewardedListener, nullptr), closed.identifier,
              WebViewRewardedEvents::kHidden, earned ? "true" : "false");
  } else {
    SendLater(kWebViewInterstitialReceiverObject, WebViewInterstitialReports::kHidden,
              closed.identifier);
  }
}

double DesktopWebViewAdverts::RewardSecondsLeft() const {
  if (!state_->fullScreen || state_->fullScreen->kind != WebViewAdKind::Rewarded) return 0.0;
  // With rewardedSeconds 5.0 and a start at 10.0, the answer is 3.0 at time 12.0; at 17.0 the
  // difference is -2.0 and is clamped to 0. This uses the same clock and limit as the timed check
  // in CloseFullScreen.
  const double shownFor = RealTimeNow() - state_->fullScreen->shownAtRealTime;
  return std::max(0.0, state_->settings.rewardedSeconds - shownFor);
}

// Applies to an advert already up as well, since the answer mode and rewardedSeconds are read
// again when it closes.
void DesktopWebViewAdverts::SetSettings(DesktopWebViewSettings settings) {
  state_->settings = settings;
}

}  // namespace rv
