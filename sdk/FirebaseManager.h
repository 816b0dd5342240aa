#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace sdk {

// Receives the analytics application-instance identifier: the native side sends
// "AppInstanceIdReceived" to the facade's child "FirebaseManager". Main thread only.
class FirebaseManager final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "FirebaseManager";

  FirebaseManager();

  // None until the identifier was received in this world (this run of the program).
  static std::optional<std::string> AppInstanceId();
};

}  // namespace sdk
