/*
 * Runs one embedded video square from show to teardown, keeping the same object, player, host and
 * texture while the creative changes. Show stores its arguments and passes InnerShow to the main
 * thread, which starts the player, raises shown_ and may record the impression. From there the
 * video's end or a click can lead to Next, which loads another creative and re-enters InnerShow,
 * or to Hide, which is final. The service is reached through a weakly held context, so each use
 * locks it first and copes with its absence.
 */
#include "framework/crosspromo/EmbeddedSquareAd.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/core/ErrorPolicy.h"
#include "framework/crosspromo/ArgumentMissingError.h"
#include "framework/crosspromo/InvalidOperationError.h"
#include "framework/crosspromo/WebViewAdCore.h"
#include "framework/logging/Log.h"
#include "framework/utility/ArgumentOutOfRange.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/World.h"

namespace Halvora::CrossPromo {

EmbeddedSquareAd::EmbeddedSquareAd(std::string assetUrl, DisplayedAdInfo info,
                                   std::weak_ptr<WebViewAdContext> context)
    : assetUrl_(std::move(assetUrl)),
      currentlyDisplayedAdInfo_(std::move(info)),
      context_(std::move(context)) {}

void EmbeddedSquareAd::ReportDisposed() const {
  ErrorPolicy::Report(InvalidOperationError(WebViewAdCore::kDisposedMessage));
}

void EmbeddedSquareAd::Show(rv::TextureRef targetTexture, rv::GameObject* host,
                            HideHandler hideElementDisplayingAdHandler) {
  if (isDestroyed_) {
    ReportDisposed();
    showFailed_.Raise();
    return;
  }
  if (!hideElementDisplayingAdHandler)
    return ErrorPolicy::Report(ArgumentMissingError("hideElementDisplayingAdHandler"));
  if (host == nullptr) return ErrorPolicy::Report(ArgumentMissingError("host"));
  if (!targetTexture) return ErrorPolicy::Report(ArgumentMissingError("targetTexture"));
  // Nothing is stored until all three arguments pass, so a refused call leaves the values of an
  // earlier Show in place.
  renderTexture_ = std::move(targetTexture);
  hostObject_ = host;
  hideElementDisplayingAd_ = std::move(hideElementDisplayingAdHandler);
  // The weak reference lets the square be released before this work runs; the show is then
  // dropped.
  Utility::ThreadUtility::ExecuteOnMainThread([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->InnerShow();
  });
}

void EmbeddedSquareAd::Show() {
  ErrorPolicy::Report(std::logic_error(
      "The embedded square cannot be shown without a target texture and a host object: use "
      "Show(targetTexture, host, hideElementDisplayingAdHandler)."));
}

void EmbeddedSquareAd::InnerShow() {
  rv::GameObject* host = hostObject_.get();
  // A Hide between Show and this call clears the host, so the state is checked again here.
  if (isDestroyed_ || host == nullptr) return;
  // The player is kept after the first show, so Next changes the video without adding a second
  // component to the host.
  if (!videoPlayer_) videoPlayer_ = &host->AddComponent<CreativeVideoPlayer>();
  CreativeVideoPlayer& player = *videoPlayer_;
  player.targetTexture = renderTexture_;
  // With the default flags (next on, loop on) this is false, and OnVideoEnded goes on to Next.
  // Next off and loop on gives true, so the same video repeats; both off gives false, and
  // OnVideoEnded hides the square.
  player.isLooping = !AutoDisplayNextCreation && LoopCreationInManualMode;
  videoEnded_ = player.LoopPointReached.Subscribe([this] { OnVideoEnded(); });
  player.url = assetUrl_;
  player.Play();
  shown_.Raise();
  HLOG_INFO("[CP] Show embedded square with promoted app id " +
            currentlyDisplayedAdInfo_.promotedAppId + ".");
  if (AutoExecuteImpression) RecordImpression();
}

void EmbeddedSquareAd::OnVideoEnded() {
  videoEnded_.Reset();
  if (AutoDisplayNextCreation) {
    Next();
  } else if (!LoopCreationInManualMode) {
    Hide();
  }
}

void EmbeddedSquareAd::Next() {
  if (isDestroyed_) {
    ReportDisposed();
    showFailed_.Raise();
    return;
  }
  auto context = context_.lock();
  std::shared_ptr<EmbeddedSquareAd> next;
  if (context) {
    next = std::dynamic_pointer_cast<EmbeddedSquareAd>(context->service->GetAd(
        AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_.placementIdentifier));
  }
  if (!next) {
    Hide();
    return;
  }
  // The fetched square only carries data: its creative is copied into this one, so the game keeps
  // its object, its flags and its event subscriptions.
  assetUrl_ = next->assetUrl_;
  isVideo_ = next->isVideo_;
  currentlyDisplayedAdInfo_ = next->currentlyDisplayedAdInfo_;
  InnerShow();
}

void EmbeddedSquareAd::Click() {
  if (isDestroyed_ || currentClickTask_) return;
  try {
    auto context = context_.lock();
    if (!context) return;
    // The task carries the advert information of this moment, also if Next replaces it.
    currentClickTask_ =
        context->service->ExecuteClickAsync(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_);
    // Clearing the stored task is what lets the next click through.
    currentClickTask_->Then([weak = weak_from_this()](const Utility::Task<void>&) {
      if (auto self = weak.lock()) self->currentClickTask_.reset();
    });
    clicked_.Raise();
    FollowClickBehaviour();
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("[CP] Exception during click.\n{0}", error.what());
  }
}

void EmbeddedSquareAd::FollowClickBehaviour() {
  auto context = context_.lock();
  const EmbeddedSquareAdUnitConfiguration* configuration =
      context ? context->service->GetEmbeddedSquareConfiguration() : nullptr;
  // Without a context or a configuration, a click moves on to the next video.
  const auto behaviour = configuration ? configuration->behaviourOnClick
                                       : EmbeddedSquareBehaviourOnClick::ShowNextVideo;
  switch (behaviour) {
    case EmbeddedSquareBehaviourOnClick::DoNothing:
      return;
    case EmbeddedSquareBehaviourOnClick::Hide:
      Hide();
      return;
    case EmbeddedSquareBehaviourOnClick::ShowNextVideo:
      Next();
      return;
  }
  throw Utility::ArgumentOutOfRange(
      "behaviourOnClick",
      "Unknown behaviour on click: " + std::to_string(static_cast<int>(behaviour)));
}

void EmbeddedSquareAd::Hide() {
  if (isDestroyed_) {
    ReportDisposed();
    return;
  }
  // Set before the handler and hidden_ run, so a Hide called from inside them is reported and does
  // not repeat the teardown.
  isDestroyed_ = true;
  videoEnded_.Reset();
  if (CreativeVideoPlayer* player = videoPlayer_.get()) {
    player->Stop();
    player->world().Destroy(*player);
  }
  videoPlayer_ = nullptr;
  if (hideElementDisplayingAd_) hideElementDisplayingAd_(*this);
  hostObject_ = nullptr;
  renderTexture_.reset();
  hidden_.Raise();
  hidden_.Clear();
  hideElementDisplayingAd_ = {};
}

void EmbeddedSquareAd::Impress() {
  // With the flag on, InnerShow records the impression; recording it here too would advance the
  // placement's rotation twice for one showing.
  if (!AutoExecuteImpression) RecordImpression();
}

void EmbeddedSquareAd::RecordImpression() {
  if (auto context = context_.lock())
    context->service->ExecuteImpression(AdUnit::EmbeddedSquare, currentlyDisplayedAdInfo_);
}

}  // namespace Halvora::CrossPromo
