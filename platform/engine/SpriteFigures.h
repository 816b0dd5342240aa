#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/WorldSystem.h"

namespace rv {

class World;

// Flat drawings that stand in for named sprites, since the game ships no art: whoever names a
// sprite (the game, for its hero icons) gives the shapes it is drawn with, and the front end draws
// them in order inside the image's box. Points are in the box's unit square, (0, 0) at its
// bottom-left corner and (1, 1) at its top-right. Filled when the world is set up or its content
// loads; the front end reads it. Main thread only.
class SpriteFigures final : public WorldSystem {
 public:
  struct Shape {
    enum class Kind { Disc, Polygon };
    Kind kind = Kind::Polygon;
    std::vector<glm::vec2> points;  // a disc's centre, or a convex polygon's corners in order
    float radius = 0.0f;            // a disc's, in units of the box's side
    Color color;
  };
  using Figure = std::vector<Shape>;

  // The world's table, added on first use.
  static SpriteFigures& Of(World& world);
  // The world's table when it has one, else nullptr.
  static const SpriteFigures* Find(const World& world);

  // Sets (or replaces) the figure of a sprite.
  void Add(std::string sprite, Figure figure);
  // The figure of `sprite`; nullptr when it has none.
  const Figure* FigureOf(std::string_view sprite) const;

 private:
  std::map<std::string, Figure, std::less<>> figures_;
};

}  // namespace rv
