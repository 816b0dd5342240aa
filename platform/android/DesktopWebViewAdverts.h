#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/WebViewAdverts.h"

namespace rv {

enum class WebViewAdKind { Banner, Interstitial, Rewarded };

enum class DesktopWebViewAnswer {
  Automatic,      // headless runs: a full-screen advert reports shown, then hidden, by itself
  WaitForPlayer,  // the window: reports shown, then waits for the front end's Click and Close
};

struct DesktopWebViewSettings {
  DesktopWebViewAnswer answer = DesktopWebViewAnswer::Automatic;
  // Automatic runs: whether a rewarded advert reports its reward as earned.
  bool rewardAutomatically = true;
  // The window: real seconds a rewarded advert must stay up before closing it earns the reward.
  double rewardedSeconds = 5.0;
};

// What the view has on screen, for the front end to draw.
struct WebViewPanel {
  WebViewAdKind kind = WebViewAdKind::Interstitial;
  std::string identifier;
  std::string hostPagePath;
  std::string displayContent;
  // The creative named by the display content's "$asset_path_0$", or empty.
  std::string creativeImagePath;
  double shownAtRealTime = 0.0;
};

// One call the game made, in order, for tests.
struct WebViewCall {
  std::string
      method;  // "ShowBanner", "HideBanner", "UnloadBanner", "ShowInterstitial", "ShowRewarded"
  std::string identifier;
  std::string hostPagePath;
  std::string displayContent;
  bool operator==(const WebViewCall&) const = default;
};

// The web-view plug-in of the desktop program. It records every call, keeps the banner and the
// full-screen advert it shows (the window draws them; headless runs only record them) and sends
// the plug-in's reports to the named receiver objects of the current world, each in the frame
// after the call or action that caused it. A host page that is not a readable file fails the show.
// A new banner overrides the one shown; a full-screen advert while another is up fails.
// Main thread only.
class DesktopWebViewAdverts final : public IWebViewAdverts {
 public:
  explicit DesktopWebViewAdverts(DesktopWebViewSettings settings = {});
  ~DesktopWebViewAdverts() override;

  void ShowBanner(const std::string& identifier, const std::string& hostPagePath,
                  const std::string& displayContent) override;
  void HideBanner() override;
  void UnloadBanner() override;
  void ShowInterstitial(const std::string& identifier, const std::string& hostPagePath,
                        const std::string& displayContent) override;
  void ShowRewarded(const std::string& identifier, const std::string& hostPagePath,
                    const std::string& displayContent,
                    std::shared_ptr<IWebViewAdEventListener> listener) override;

  // The full-screen advert up, if any.
  const std::optional<WebViewPanel>& fullScreen() const;
  // The banner on screen (loaded and not hidden), if any.
  std::optional<WebViewPanel> banner() const;
  const std::vector<WebViewCall>& calls() const;

  // The player's actions (the window's front end; tests).
  void ClickFullScreen();
  void ClickBanner();
  // Closes the full-screen advert; a rewarded one earns its reward once its time has run.
  void CloseFullScreen();
  // Seconds until closing the rewarded advert up earns the reward; 0 when it does now.
  double RewardSecondsLeft() const;

  void SetSettings(DesktopWebViewSettings settings);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The "$asset_path_0$" member of a display content text, or empty when it has none.
std::string CreativePathOfDisplayContent(const std::string& displayContent);

}  // namespace rv
