#pragma once

#include <memory>
#include <vector>

#include "framework/privacy/IConsentView.h"
#include "platform/android/PrivacyPopup.h"

namespace Halvora::Privacy {

// The consent view of this program: the native popup asking the player to accept the privacy
// policy and the terms of service, with both links in the player's language. It has no decline:
// closing the popup grants every type it was shown for.
//
// Only one popup can be open in the process (the receiver object is shared by name); a show
// while one is open answers "Can't show multiple consent screens at once". Closing, a failed
// show and destroying the view while open all remove the receiver object and free the popup.
// Main thread only.
class PrivacyPolicyView final : public IConsentView {
 public:
  static constexpr const char* kFullName = "Halvora.Privacy.PrivacyPolicyView";
  static constexpr const char* ProxyObjectName = rv::kPrivacyPopupReceiverObject;
  static constexpr const char* kAlreadyOpenError = "Can't show multiple consent screens at once";

  // Over the process-wide native popup.
  PrivacyPolicyView();
  // `popup` must outlive the view.
  explicit PrivacyPolicyView(rv::INativePrivacyPopup& popup);
  ~PrivacyPolicyView() override;

  // PrivacyPolicy, Analytics, Profiling and Over16YearsOld (23).
  ConsentType SupportedConsentTypes() const override;
  // Throws nothing; a failure while preparing or showing ends the task with that exception.
  Utility::Task<ConsentViewResult> Show(const std::vector<ConsentTypeStatus>& statuses) override;

  // Whether a privacy popup is open anywhere in the process.
  static bool IsPopupOpen();

  class Session;

 private:
  rv::INativePrivacyPopup& popup_;
  std::shared_ptr<Session> session_;
};

}  // namespace Halvora::Privacy
