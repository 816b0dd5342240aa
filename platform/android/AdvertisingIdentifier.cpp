/*
 * Gives access to the advertising-identifier request in use and lets a caller replace it, both
 * through NativeService.
 */
#include "platform/android/AdvertisingIdentifier.h"

#include "platform/android/DesktopAdvertisingIdentifierRequest.h"
#include "platform/android/NativeService.h"

namespace rv {
IAdvertisingIdentifierRequest& CurrentAdvertisingIdentifierRequest() {
  return NativeService<IAdvertisingIdentifierRequest,
                       DesktopAdvertisingIdentifierRequest>::Current();
}

// Uses the same two template arguments as the getter, so both work on one NativeService type.
IAdvertisingIdentifierRequest* InstallAdvertisingIdentifierRequest(
    IAdvertisingIdentifierRequest* request) {
  return NativeService<IAdvertisingIdentifierRequest, DesktopAdvertisingIdentifierRequest>::Install(
      request);
}

}  // namespace rv
