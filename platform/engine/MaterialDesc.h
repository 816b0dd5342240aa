#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Material.h"

namespace rv {

class World;

struct MaterialFloat {
  std::string name;
  float value = 0.0f;
};

struct MaterialColor {
  std::string name;
  Color value;
};

// A material as scene data writes it: a shader, a main colour, a main texture by name, and further
// float and colour properties. With a name, every renderer of a world that names the same material
// shares one instance (the first description of that name defines it); without one, each renderer
// gets a material of its own.
struct MaterialDesc {
  std::string name;
  std::string shader;
  Color color;  // the main colour; white when not written
  std::string texture;
  std::vector<MaterialFloat> floats;
  std::vector<MaterialColor> colors;

  // Nothing was written: the renderer keeps whatever material code gives it.
  bool empty() const;
  // A new material with these values (the texture is a by-name texture without pixels).
  MaterialRef Create() const;
  // The world's shared material of that name (created from this description the first time), or a
  // new one when the description has no name. None when empty().
  MaterialRef Resolve(World& world) const;
};

}  // namespace rv
