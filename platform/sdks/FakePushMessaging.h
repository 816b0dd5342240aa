#pragma once

#include <optional>
#include <string>

#include "platform/sdks/IPushMessaging.h"

namespace rv {

// Push messaging of the desktop, which has none (no token ever arrives), and of tests, which
// set a token or deliver one. Main thread only.
class FakePushMessaging final : public IPushMessaging {
 public:
  std::optional<std::string> CurrentToken() override { return token_; }
  Subscription SubscribeTokenReceived(std::function<void(const std::string&)> handler) override {
    return tokenReceived_.Subscribe(std::move(handler));
  }

  void SetCurrentToken(std::optional<std::string> token) { token_ = std::move(token); }
  void DeliverToken(const std::string& token) {
    token_ = token;
    tokenReceived_.Raise(token);
  }
  std::size_t subscriberCount() const { return tokenReceived_.subscriberCount(); }

 private:
  std::optional<std::string> token_;
  Event<const std::string&> tokenReceived_;
};

}  // namespace rv
