#include "sdk/AndroidUtils.h"

#include <algorithm>
#include <cctype>

#include "sdk/Quokit.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"

namespace sdk {
namespace {

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool AndroidUtils::IsHmsOnly() {
  if (hmsOnlyCached) return hmsOnlyValue;
  const auto& device = SdkPlatform::Current().device;
  const bool nativeAnswer = device && device->IsHmsOnly();
  const bool forced = Lowercase(Quokit::GetLocalParameter(SdkKeys::kForceHms)) == "true";
  hmsOnlyValue = nativeAnswer || forced;
  hmsOnlyCached = true;
  return hmsOnlyValue;
}

Storefront AndroidUtils::GetCurrentStorefront() {
  static constexpr std::string_view kHuaweiSuffix = ".huawei";
  const auto& device = SdkPlatform::Current().device;
  const std::string package = device ? device->PackageIdentifier() : std::string();
  return package.ends_with(kHuaweiSuffix) ? Storefront::HuaweiAppGallery
                                          : Storefront::GooglePlayStore;
}

std::string AndroidUtils::GetProp(const std::string& key) {
  const auto& device = SdkPlatform::Current().device;
  return device ? device->GetAndroidSystemProperty(key) : std::string();
}

void AndroidUtils::ResetForTesting() {
  hmsOnlyCached = false;
  hmsOnlyValue = false;
}

}  // namespace sdk
