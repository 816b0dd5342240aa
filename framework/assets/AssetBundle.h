#pragma once

#include <memory>
#include <string>

#include "platform/engine/Template.h"

namespace Halvora::Assets {

// A loaded bundle: a packaged scene or template file, compiled, that the engine can instantiate
// (rv::Instantiate / rv::InstantiateAll). Its name is the file's name without extension.
struct AssetBundle {
  std::string name;
  rv::TemplateRef content;
};

using AssetBundleRef = std::shared_ptr<AssetBundle>;

}  // namespace Halvora::Assets
