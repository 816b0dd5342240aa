#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/WorldSystem.h"

namespace rv {

class World;

// The named, shared materials of one world (ground, towers, background): scene data that names a
// material gets this instance, and code that recolours it recolours every renderer holding it.
// Owned by the World as a system; Of() adds it on first use. Main thread only.
class MaterialLibrary final : public WorldSystem {
 public:
  static MaterialLibrary& Of(World& world);

  // The material of that name, or nullptr.
  MaterialRef Find(std::string_view name) const;
  // Stores the material under its name (replacing one of the same name) and returns it.
  MaterialRef Add(MaterialRef material);

 private:
  std::vector<MaterialRef> materials_;
};

}  // namespace rv
