#pragma once

namespace sdk {

// The version of the game SDK.
struct QuokitVersion {
  static constexpr const char* Version = "1.24.10";
};

}  // namespace sdk
