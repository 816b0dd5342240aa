/*
 * Carries out the steps web-view adverts share, reaching the service only through a weakly held
 * context. Impress, Click and Forget each lock that context first and do nothing with the service
 * once it has expired. The destroyed flag is tested only by CheckUsable, so callers must ask it
 * before showing.
 */
#include "framework/crosspromo/WebViewAdCore.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "framework/core/ErrorPolicy.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/InvalidOperationError.h"
#include "framework/logging/Log.h"

namespace Halvora::CrossPromo {

WebViewAdCore::WebViewAdCore(AdUnit adUnit, std::string identifier, const AdData& ad,
                             DisplayedAdInfo info, std::weak_ptr<WebViewAdContext> context)
    : adUnit_(adUnit),
      identifier_(std::move(identifier)),
      localHostAssetUrl_(ad.localHostAssetUrl),
      localContentAssetUrl_(ad.localContentAssetUrl),
      currentlyDisplayedAdInfo_(std::move(info)),
      context_(std::move(context)) {}

std::string WebViewAdCore::DisplayContent() const {
  return nlohmann::json{{"$asset_path_0$", localContentAssetUrl_}}.dump();
}

bool WebViewAdCore::CheckUsable() const {
  if (!isDestroyed_) return true;
  ErrorPolicy::Report(InvalidOperationError(kDisposedMessage));
  return false;
}

void WebViewAdCore::LogShow(const char* format, const std::string& displayContent) const {
  HLOG_INFO(std::string("[CP] Show ") + format + " with id " + identifier_ + ".\nHost asset " +
            localHostAssetUrl_ + "\nContents:" + displayContent);
}

void WebViewAdCore::Impress() {
  if (impressionTracked_) return;
  // Set before the service is called, so a nested call or one that throws cannot record a second
  // impression; an expired context uses up the one attempt too.
  impressionTracked_ = true;
  if (auto context = context_.lock())
    context->service->ExecuteImpression(adUnit_, currentlyDisplayedAdInfo_);
}

// Two handlers are needed: the outer one catches a failure to start the click, the inner one a
// failure that surfaces later in the continuation, which the outer try no longer covers. Result()
// rethrows a failed task's error, so clicked is skipped then, as it is when the context has
// expired.
void WebViewAdCore::Click(std::shared_ptr<void> keepAlive, std::function<void()> clicked) {
  try {
    auto context = context_.lock();
    if (!context) return;
    context->service->ExecuteClickAsync(adUnit_, currentlyDisplayedAdInfo_)
        .Then([keepAlive = std::move(keepAlive),
               clicked = std::move(clicked)](const Utility::Task<void>& task) {
          try {
            task.Result();
            clicked();
          } catch (const std::exception& error) {
            HLOG_ERROR_FORMAT("[CP] Exception during click.\n{0}", error.what());
          }
        });
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("[CP] Exception during click.\n{0}", error.what());
  }
}

void WebViewAdCore::Forget() const {
  if (auto context = context_.lock(); context && context->forget) context->forget(identifier_);
}

}  // namespace Halvora::CrossPromo
