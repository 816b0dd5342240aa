#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/crosspromo/CreativeVideoPlayer.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/WebViewAdContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

namespace Halvora::CrossPromo {

// A cross-promotion video the game draws itself: played into a texture on a host object of its
// own interface, rotating to the placement's next creative at each end, or looping. Hidden (and
// so destroyed) by Hide, by the click behaviour or when no next creative is left; the game's hide
// handler is called then. Created by EmbeddedSquareController. Always held by std::shared_ptr.
// Main thread.
class EmbeddedSquareAd final : public IAd, public std::enable_shared_from_this<EmbeddedSquareAd> {
 public:
  using HideHandler = std::function<void(EmbeddedSquareAd&)>;

  EmbeddedSquareAd(std::string assetUrl, DisplayedAdInfo info,
                   std::weak_ptr<WebViewAdContext> context);

  bool AutoExecuteImpression = true;
  bool AutoDisplayNextCreation = true;
  bool LoopCreationInManualMode = true;

  // Plays the creative into the texture, on a video player added to the host. Arguments are
  // checked in the order handler, host, texture; misuse goes through the error policy.
  void Show(rv::TextureRef targetTexture, rv::GameObject* host,
            HideHandler hideElementDisplayingAdHandler);
  // Not supported: the square needs a texture and a host (see the other Show).
  void Show() override;
  // Ignored while destroyed or while an earlier click is still being handled.
  void Click() override;
  void Hide() override;
  void Destroy() override { Hide(); }
  // Records the impression when the square does not do so by itself (AutoExecuteImpression off).
  void Impress() override;
  // The next creative of the placement, or a hide when there is none.
  void Next();
  void OnNoAdAvailable() { Hide(); }

  const std::string& assetUrl() const { return assetUrl_; }
  const DisplayedAdInfo& currentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }
  bool isDestroyed() const { return isDestroyed_; }
  bool isClickPending() const { return currentClickTask_.has_value(); }
  CreativeVideoPlayer* videoPlayer() const { return videoPlayer_.get(); }

 private:
  void InnerShow();
  void OnVideoEnded();
  void ReportDisposed() const;
  void RecordImpression();
  void FollowClickBehaviour();

  std::string assetUrl_;
  bool isVideo_ = true;
  DisplayedAdInfo currentlyDisplayedAdInfo_;
  std::weak_ptr<WebViewAdContext> context_;
  bool isDestroyed_ = false;
  rv::Ref<CreativeVideoPlayer> videoPlayer_;
  rv::Ref<rv::GameObject> hostObject_;
  rv::TextureRef renderTexture_;
  HideHandler hideElementDisplayingAd_;
  std::optional<Utility::Task<void>> currentClickTask_;
  rv::Subscription videoEnded_;
};

template <>
struct AdTypeTraits<EmbeddedSquareAd> {
  static constexpr AdUnit kAdUnit = AdUnit::EmbeddedSquare;
};

}  // namespace Halvora::CrossPromo
