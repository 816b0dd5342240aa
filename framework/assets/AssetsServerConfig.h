#pragma once

#include <string>

namespace Halvora::Assets {

// A server that serves resource files: its base address.
struct AssetsServerConfig {
  std::string url;
};

}  // namespace Halvora::Assets
