/*
 * Answers device questions from the native device utility, which may be absent, in which case each
 * method falls back to a default. Only the IsHmsOnly answer is cached.
 */
#include "sdk/AndroidUtils.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/engine/WorldLocal.h"
#include "sdk/Quokit.h"
#include "sdk/SdkKeys.h"
#include "sdk/SdkPlatform.h"

namespace sdk {
namespace {

std::string Lowercase(std::string text) {
  // The lambda takes unsigned char because std::tolower has undefined behaviour for negative
  // values other than EOF, which a plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct HmsOnlyAnswer {
  std::optional<bool> value;
};

}  // namespace

bool AndroidUtils::IsHmsOnly() {
  // This is a reference into the world's storage, so the assignment below is what caches the
  // answer. An empty optional means not computed yet, which differs from a cached false.
  std::optional<bool>& answer = rv::WorldLocal<HmsOnlyAnswer>::Current().value;
  if (answer) return *answer;
  const auto& device = SdkPlatform::Current().device;
  const bool nativeAnswer = device && device->IsHmsOnly();
  const bool forced = Lowercase(Quokit::GetLocalParameter(SdkKeys::kForceHms)) == "true";
  answer = nativeAnswer || forced;
  return *answer;
}

Storefront AndroidUtils::GetCurrentStorefront() {
  static constexpr std::string_view kHuaweiSuffix = ".huawei";
  const auto& device = SdkPlatform::Current().device;
  const std::string package = device ? device->PackageIdentifier() : std::string();
  // The match is case-sensitive and at the end only: "com.example.huawei" gives HuaweiAppGallery,
  // while "com.example.huawei.beta" or the empty text of a missing device gives GooglePlayStore.
  return package.ends_with(kHuaweiSuffix) ? Storefront::HuaweiAppGallery
                                          : Storefront::GooglePlayStore;
}

std::string AndroidUtils::GetProp(const std::string& key) {
  const auto& device = SdkPlatform::Current().device;
  return device ? device->GetAndroidSystemProperty(key) : std::string();
}

}  // namespace sdk
