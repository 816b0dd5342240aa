#include "platform/android/AdvertisingIdentifier.h"

#include <atomic>

#include "platform/android/DesktopAdvertisingIdentifierRequest.h"

namespace rv {
namespace {

IAdvertisingIdentifierRequest& DefaultRequest() {
  static DesktopAdvertisingIdentifierRequest request;
  return request;
}

std::atomic<IAdvertisingIdentifierRequest*> g_installed{nullptr};

}  // namespace

IAdvertisingIdentifierRequest& CurrentAdvertisingIdentifierRequest() {
  IAdvertisingIdentifierRequest* installed = g_installed.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : DefaultRequest();
}

IAdvertisingIdentifierRequest* InstallAdvertisingIdentifierRequest(
    IAdvertisingIdentifierRequest* request) {
  IAdvertisingIdentifierRequest* previous =
      g_installed.exchange(request, std::memory_order_acq_rel);
  return previous != nullptr ? previous : &DefaultRequest();
}

}  // namespace rv
