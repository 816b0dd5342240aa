#pragma once

#include <string>

namespace minigames {

// One scene file, by its path under the content folder ("minigames/example_scene.json").
struct SceneReference {
  std::string scenePath;

  bool empty() const { return scenePath.empty(); }
};

}  // namespace minigames
