#pragma once

#include <memory>
#include <string>

namespace rv {

// The scene objects that receive the web-view plug-in's reports, and the reports themselves.
// Each report's one text argument is the advert's identifier.
inline constexpr const char* kWebViewBannerReceiverObject = "core_CrossPromo_banners";
inline constexpr const char* kWebViewInterstitialReceiverObject = "core_CrossPromo_Interstitials";

struct WebViewBannerReports {
  static constexpr const char* kShown = "OnBannerShown";
  static constexpr const char* kFailedToShow = "OnBannerFailedToShow";
  static constexpr const char* kClicked = "OnBannerClicked";
  static constexpr const char* kOverriden = "OnBannerOverriden";
  static constexpr const char* kUnloaded = "OnBannerUnloaded";
};

struct WebViewInterstitialReports {
  static constexpr const char* kShown = "OnAdShown";
  static constexpr const char* kFailedToShow = "OnAdFailedToShow";
  static constexpr const char* kClicked = "OnAdClicked";
  static constexpr const char* kHidden = "OnAdHidden";
};

// The rewarded view reports to a listener handed over with each show instead. Event names and
// their data: "shown" with "true" or "false", "click", "hidden" with whether the reward was earned.
struct WebViewRewardedEvents {
  static constexpr const char* kShown = "shown";
  static constexpr const char* kClick = "click";
  static constexpr const char* kHidden = "hidden";
};

class IWebViewAdEventListener {
 public:
  virtual ~IWebViewAdEventListener() = default;
  // May be called on a thread other than the main thread.
  virtual void OnAdEventReceived(const std::string& adId, const std::string& eventId,
                                 const std::string& data) = 0;
};

// The native web-view plug-in that shows cross-promotion adverts: it loads a downloaded host page
// and hands it the display content (a JSON text). At most one banner and one full-screen advert
// are on screen at a time. Reports always come after the call that asked for them. Main thread.
class IWebViewAdverts {
 public:
  virtual ~IWebViewAdverts() = default;
  virtual void ShowBanner(const std::string& identifier, const std::string& hostPagePath,
                          const std::string& displayContent) = 0;
  // Takes the banner off screen; it stays loaded.
  virtual void HideBanner() = 0;
  // Drops the banner on screen, whichever it is.
  virtual void UnloadBanner() = 0;
  virtual void ShowInterstitial(const std::string& identifier, const std::string& hostPagePath,
                                const std::string& displayContent) = 0;
  // The view keeps the listener until it has reported "hidden".
  virtual void ShowRewarded(const std::string& identifier, const std::string& hostPagePath,
                            const std::string& displayContent,
                            std::shared_ptr<IWebViewAdEventListener> listener) = 0;
};

// The web view of the current world: a DesktopWebViewAdverts of its own (answering by itself) until
// one is installed.
IWebViewAdverts& CurrentWebViewAdverts();
// Installs `adverts` (not owned; it must outlive the world or be replaced first) in the current
// world and returns the one it replaces. Throws std::logic_error without a world. nullptr goes back
// to the built-in one.
IWebViewAdverts* InstallWebViewAdverts(IWebViewAdverts* adverts);

}  // namespace rv
