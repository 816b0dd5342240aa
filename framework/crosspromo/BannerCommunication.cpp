/*
 * Subscribes to five banner reports of the web-view plug-in and passes the identifier in each to
 * the BannerController. Shown and failed reports share OnBannerExecuted and differ in its flag,
 * while the others have a method of their own. The handlers read controller_ when a report
 * arrives, so the controller can be set after construction and cleared later.
 */
#include "framework/crosspromo/BannerCommunication.h"

#include "framework/crosspromo/BannerController.h"
#include "framework/logging/Log.h"
#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

BannerCommunication::BannerCommunication() {
  using Reports = rv::WebViewBannerReports;
  RegisterMessage(Reports::kShown, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnBannerShown `{0}`", id);
    if (controller_) controller_->OnBannerExecuted(id, true);
  });
  RegisterMessage(Reports::kFailedToShow, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnBannerFailedToShow `{0}`", id);
    // With false the banner raises its failure event and makes no impression.
    if (controller_) controller_->OnBannerExecuted(id, false);
  });
  RegisterMessage(Reports::kClicked, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnBannerClicked `{0}`", id);
    if (controller_) controller_->OnBannerClicked(id);
  });
  RegisterMessage(Reports::kOverriden, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnBannerOverriden `{0}`", id);
    if (controller_) controller_->OnBannerOverriden(id);
  });
  RegisterMessage(Reports::kUnloaded, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnBannerUnloaded `{0}`", id);
    if (controller_) controller_->OnBannerUnloaded(id);
  });
}

}  // namespace Halvora::CrossPromo
