/*
 * Draws the video offer's symbol as flat polygons, stores it under its sprite name and then adds
 * the teaching figures to the same world.
 */
#include "game/screens/ScreenSymbols.h"

#include "game/screens/TeachingSymbols.h"
#include "platform/engine/SpriteFigures.h"

namespace game {

void AddScreenSymbols(rv::World& world) {
  using Shape = rv::SpriteFigures::Shape;
  const rv::Color red{0.86f, 0.16f, 0.16f, 1.0f};
  const rv::Color white{1.0f, 1.0f, 1.0f, 1.0f};
  rv::SpriteFigures::Figure video;
  video.push_back(
      {Shape::Kind::Polygon, {{0.0f, 0.2f}, {1.0f, 0.2f}, {1.0f, 0.8f}, {0.0f, 0.8f}}, 0.0f, red});
  // Narrower but taller than the rectangle before it, so together they leave stepped corners.
  video.push_back({Shape::Kind::Polygon,
                   {{0.08f, 0.12f}, {0.92f, 0.12f}, {0.92f, 0.88f}, {0.08f, 0.88f}},
                   0.0f,
                   red});
  // Comes last so that the white triangle lies over the red.
  video.push_back(
      {Shape::Kind::Polygon, {{0.38f, 0.32f}, {0.7f, 0.5f}, {0.38f, 0.68f}}, 0.0f, white});
  rv::SpriteFigures::Of(world).Add(kVideoSprite, std::move(video));
  AddTeachingSymbols(world);
}

}  // namespace game
