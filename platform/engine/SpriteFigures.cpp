/*
 * Keeps a table of figures by sprite name as a system of the world; Of creates it on demand, while
 * Find leaves the world unchanged.
 */
#include "platform/engine/SpriteFigures.h"

#include <memory>

#include "platform/engine/World.h"

namespace rv {

SpriteFigures& SpriteFigures::Of(World& world) {
  if (SpriteFigures* figures = world.GetSystem<SpriteFigures>()) return *figures;
  return world.AddSystem(std::make_unique<SpriteFigures>());
}

const SpriteFigures* SpriteFigures::Find(const World& world) {
  return world.GetSystem<SpriteFigures>();
}

void SpriteFigures::Add(std::string sprite, Figure figure) {
  figures_[std::move(sprite)] = std::move(figure);
}

const SpriteFigures::Figure* SpriteFigures::FigureOf(std::string_view sprite) const {
  // The map's transparent comparator allows this lookup without building a std::string.
  const auto found = figures_.find(sprite);
  return found != figures_.end() ? &found->second : nullptr;
}

}  // namespace rv
