#pragma once

#include "platform/engine/Component.h"

namespace sdk {

// The facade's child "WhitelistMechanism": the last one woken is the process-wide instance
// until it is destroyed. The facade needs nothing else of it. Main thread only.
class WhitelistMechanism final : public rv::Component {
 public:
  static constexpr const char* kObjectName = "WhitelistMechanism";

  static WhitelistMechanism* Instance();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sdk
