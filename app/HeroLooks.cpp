/*
 * Supplies a look for one sprite path, matched exactly; other names get no look, and the world
 * goes unused.
 */
#include "app/HeroLooks.h"

namespace app {
namespace {

constexpr const char* kHelpPointerSprite = "icons/hand_pointer.png";

}  // namespace

rv::SpriteLooks MakeHeroLooks(rv::World& world) {
  (void)world;
  return [](const std::string& sprite) -> std::optional<rv::SpriteLook> {
    if (sprite == kHelpPointerSprite)
      return rv::SpriteLook{rv::SpriteLook::Shape::Disc, {1, 1, 1, 0.9f}};
    return std::nullopt;
  };
}

}  // namespace app
