#pragma once

#include <functional>
#include <string>

namespace rv {

// The device's answer to an advertising-identifier request. The identifier is personal data:
// receivers must neither log nor store it.
using AdvertisingIdentifierCallback = std::function<void(
    const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

// The platform's asynchronous advertising-identifier request.
class IAdvertisingIdentifierRequest {
 public:
  virtual ~IAdvertisingIdentifierRequest() = default;
  // Asks for the identifier. False when the platform cannot make the request at all; the
  // callback is then never called. Otherwise the callback comes later or inside this call, on
  // any thread, and may come more than once. Main thread only.
  virtual bool RequestAdvertisingIdentifier(AdvertisingIdentifierCallback callback) = 0;
};

// The request in use of the current world: a DesktopAdvertisingIdentifierRequest of its own until
// one is installed.
IAdvertisingIdentifierRequest& CurrentAdvertisingIdentifierRequest();
// Installs `request` (not owned; it must outlive the world or be replaced first) in the current
// world and returns the one it replaces. Throws std::logic_error without a world. nullptr goes back
// to the built-in desktop one.
IAdvertisingIdentifierRequest* InstallAdvertisingIdentifierRequest(
    IAdvertisingIdentifierRequest* request);

}  // namespace rv
