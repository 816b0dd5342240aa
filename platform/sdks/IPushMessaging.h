#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Event.h"

namespace rv {

// The push-messaging service. Main thread only.
class IPushMessaging {
 public:
  virtual ~IPushMessaging() = default;
  // The current push token, or none while the service has not got one.
  virtual std::optional<std::string> CurrentToken() = 0;
  // The handler runs on the main thread whenever a token arrives.
  virtual Subscription SubscribeTokenReceived(std::function<void(const std::string&)> handler) = 0;
};

}  // namespace rv
