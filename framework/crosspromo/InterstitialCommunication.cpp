/*
 * Registers a handler for each of four plug-in messages in the constructor, so the component
 * listens before SetController is called. Shown and failed-to-show end in the same controller
 * method and differ only in the success flag.
 */
#include "framework/crosspromo/InterstitialCommunication.h"

#include "framework/crosspromo/InterstitialController.h"
#include "framework/logging/Log.h"
#include "platform/android/WebViewAdverts.h"

namespace Halvora::CrossPromo {

InterstitialCommunication::InterstitialCommunication() {
  using Reports = rv::WebViewInterstitialReports;
  RegisterMessage(Reports::kShown, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnAdShown `{0}`", id);
    // Checked at each report, not at registration, because the controller is set later and goes
    // back to null on detach.
    if (controller_) controller_->OnAdExecuted(id, true);
  });
  RegisterMessage(Reports::kFailedToShow, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnAdFailedToShow `{0}`", id);
    if (controller_) controller_->OnAdExecuted(id, false);
  });
  RegisterMessage(Reports::kClicked, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnAdClicked `{0}`", id);
    if (controller_) controller_->OnAdClicked(id);
  });
  RegisterMessage(Reports::kHidden, [this](const rv::MessageArg& id) {
    HLOG_INFO_FORMAT("[CP] Managed - OnAdHidden `{0}`", id);
    if (controller_) controller_->OnAdHidden(id);
  });
}

}  // namespace Halvora::CrossPromo
