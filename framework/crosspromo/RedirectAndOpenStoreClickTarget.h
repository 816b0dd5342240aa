#pragma once

#include <functional>
#include <memory>

#include "framework/crosspromo/IClickTarget.h"

namespace rv {
class IHttpClient;
}

namespace Halvora::CrossPromo {

// Follows the click-tracking address one step and opens where it leads, the store application
// instead of the store's web page:
// - GET the address (http or https only, no redirects followed, time-outs of 5 s to connect and
//   10 s in all); a 302 answer's Location is the target, any other answer keeps the address;
// - a target on the store's web host (or a subdomain) opens as "market://details" + its query,
//   anything else opens unchanged;
// - a request that fails (network, time-out) opens the click address unchanged.
// Declines (false) an address it may not request, a 302 without an absolute Location, and a
// Location that is not http, https or market; the next target then gets the click.
//
// The answer comes on the main thread. A click in flight holds the HTTP client, so it completes
// also after Deinitialize or the target's destruction. Main thread.
class RedirectAndOpenStoreClickTarget final : public IClickTarget {
 public:
  static constexpr const char* kTypeName = "Halvora.CrossPromo.RedirectAndOpenStoreClickTarget";
  static constexpr std::int32_t kPriority = 80;
  static constexpr double kConnectTimeoutSeconds = 5.0;
  static constexpr double kTimeoutSeconds = 10.0;

  using ClientFactory = std::function<std::shared_ptr<rv::IHttpClient>()>;

  // Empty factory: the libcurl client, answering through the framework's main-thread dispatch.
  explicit RedirectAndOpenStoreClickTarget(ClientFactory createClient = {});
  ~RedirectAndOpenStoreClickTarget() override;

  std::int32_t Priority() const override { return kPriority; }
  // Creates the HTTP client.
  void Initialize() override;
  void Deinitialize() override {}
  // Before Initialize it declines every click.
  Utility::Task<bool> ExecuteClick(AdUnit adUnit, DisplayedAdInfo adInfo) override;

 private:
  ClientFactory createClient_;
  std::shared_ptr<rv::IHttpClient> client_;
};

}  // namespace Halvora::CrossPromo
