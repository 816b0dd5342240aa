#include "framework/crosspromo/LocalAdFilter.h"

#include "platform/android/PackageManager.h"

namespace Halvora::CrossPromo {

bool LocalAdFilter::CanShowAd(const AdFilterArgs& args) {
  try {
    return !packageManager_.IsAppInstalled(args.bundleId);
  } catch (...) {
    return true;  // a failing platform counts as "not installed"
  }
}

}  // namespace Halvora::CrossPromo
