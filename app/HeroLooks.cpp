#include "app/HeroLooks.h"

#include <map>
#include <memory>
#include <string>

#include "game/heroes/RizuvIzerManager.h"
#include "game/heroes/RizuvIzerModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace app {
namespace {

constexpr const char* kHelpPointerSprite = "icons/hand_pointer.png";

const game::RizuvIzerModel* FindRacerModel(rv::World& world) {
  for (const auto& scene : world.scenes()) {
    for (rv::GameObject* root : scene->rootObjects()) {
      if (const auto* model = root->GetComponentInChildren<game::RizuvIzerModel>(true))
        return model;
    }
  }
  return nullptr;
}

// Icon name -> the colour of that hero's model; empty until the roster and a racer exist.
std::map<std::string, rv::Color> ReadIconColours(rv::World& world) {
  std::map<std::string, rv::Color> colours;
  const game::RizuvIzerManager* roster = game::RizuvIzerManager::instance.get();
  const game::RizuvIzerModel* racer = FindRacerModel(world);
  if (roster == nullptr || racer == nullptr) return colours;
  for (const game::Hero& hero : roster->heroes) {
    for (const game::HeroModel& model : racer->heroModels) {
      if (model.type != hero.type || !model.model) continue;
      const auto* body = model.model->GetComponent<rv::MeshRenderer>();
      if (body == nullptr) continue;
      // Hidden models have not resolved their material yet; their scene data gives the colour.
      colours[hero.icon] =
          body->sharedMaterial ? body->sharedMaterial->color() : body->materialDesc.color;
    }
  }
  return colours;
}

}  // namespace

rv::SpriteLooks MakeHeroLooks(rv::World& world) {
  auto colours = std::make_shared<std::map<std::string, rv::Color>>();
  return [&world, colours](const std::string& sprite) -> std::optional<rv::SpriteLook> {
    if (sprite == kHelpPointerSprite)
      return rv::SpriteLook{rv::SpriteLook::Shape::Disc, {1, 1, 1, 0.9f}};
    if (colours->empty()) *colours = ReadIconColours(world);
    const auto found = colours->find(sprite);
    if (found == colours->end()) return std::nullopt;
    return rv::SpriteLook{rv::SpriteLook::Shape::Figure, found->second, {0.1f, 0.1f, 0.12f, 1.0f}};
  };
}

}  // namespace app
