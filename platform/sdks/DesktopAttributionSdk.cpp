/*
 * Answers attribution calls locally, with results chosen by the settings. Parse turns a text into
 * settings, InitSdk stores the receiver's name, and StartSdk picks the success or failure message
 * for it, or none. Answers leave through Post, which hands a native message to the poster, so
 * InitSdk has to come before StartSdk for the answer to have an address.
 */
#include "platform/sdks/DesktopAttributionSdk.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/sdks/NativeMessages.h"

namespace rv {

// The search from position 0 matches the prefix only at the start. "non-organic:source1" has a
// 12-character prefix, so mediaSource becomes "source1"; "non-organic" without the colon stays
// Organic. The campaign and the identifier keep their defaults.
DesktopAttributionSettings DesktopAttributionSettings::Parse(const std::string& text) {
  static constexpr std::string_view kNonOrganic = "non-organic:";
  DesktopAttributionSettings settings;
  if (text.rfind(kNonOrganic, 0) == 0) {
    settings.conversion = DesktopConversionAnswer::NonOrganic;
    settings.mediaSource = text.substr(kNonOrganic.size());
  } else if (text == "failure") {
    settings.conversion = DesktopConversionAnswer::Failure;
  } else if (text == "never") {
    settings.conversion = DesktopConversionAnswer::Never;
  }
  return settings;
}

DesktopAttributionSdk::DesktopAttributionSdk(DesktopAttributionSettings settings,
                                             MainThreadPoster poster)
    : settings_(std::move(settings)), poster_(std::move(poster)) {}

void DesktopAttributionSdk::InitSdk(const std::string&, const std::string&,
                                    const std::string& receiverObject) {
  receiverObject_ = receiverObject;
}

void DesktopAttributionSdk::StartSdk() {
  switch (settings_.conversion) {
    case DesktopConversionAnswer::Organic:
    case DesktopConversionAnswer::NonOrganic:
      Post(receiverObject_, kOnConversionDataSuccess, ConversionJson());
      break;
    case DesktopConversionAnswer::Failure:
      Post(receiverObject_, kOnConversionDataFail, "desktop attribution failure");
      break;
    case DesktopConversionAnswer::Never:
      break;
  }
}

// Called for the two success answers only. Non-organic with source "source1" and no campaign gives
// {"af_status":"Non-organic","media_source":"source1"}.
std::string DesktopAttributionSdk::ConversionJson() const {
  nlohmann::ordered_json data;
  if (settings_.conversion == DesktopConversionAnswer::NonOrganic) {
    data["af_status"] = "Non-organic";
    data["media_source"] = settings_.mediaSource;
  } else {
    data["af_status"] = "Organic";
  }
  if (!settings_.campaign.empty()) data["campaign"] = settings_.campaign;
  return data.dump();
}

void DesktopAttributionSdk::UpdateServerUninstallToken(const std::string& token) {
  if (!token.empty()) Console::Info("[AppsFlyer] uninstall tracking token set");
}

void DesktopAttributionSdk::ValidateAndSendInAppPurchase(const std::string&, const std::string&,
                                                         const std::string&, const std::string&,
                                                         const std::string&,
                                                         const AttributionValues*,
                                                         const std::string& receiverObject) {
  // Goes to the receiver named in this call, not to the one kept by InitSdk.
  Post(receiverObject, kDidFinishValidateReceipt, "desktop: purchase accepted without validation");
}

void DesktopAttributionSdk::Post(std::string object, const char* method, std::string argument) {
  // The message is moved into the task, so the task does not use this object when it runs.
  poster_([message = NativeMessage{std::move(object), method, std::move(argument)}] {
    NativeMessages::Send(message);
  });
}

}  // namespace rv
