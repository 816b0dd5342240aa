#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rv {

class GameObject;

// A set of root objects loaded together. The World keeps one persistent scene for objects that
// survive scene loads; every other scene is replaced or unloaded as a whole.
class Scene {
 public:
  Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  bool persistent() const { return persistent_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }

 private:
  friend class World;
  friend class Transform;
  std::string name_;
  std::string path_;
  bool persistent_;
  std::vector<GameObject*> roots_;
};

}  // namespace rv
