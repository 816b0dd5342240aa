#include "app/ObstacleSites.h"

#include <algorithm>

#include "game/flow/TriggerOnboarding.h"
#include "game/heroes/GenericObstacle.h"
#include "game/heroes/SmashObstacle.h"
#include "game/heroes/SwingObstacle.h"
#include "game/heroes/VolumeObstacle.h"
#include "platform/engine/Collider.h"
#include "platform/engine/World.h"

namespace app {
namespace {

// The extent along the track of the volume that reports for `object`.
void MeasureVolume(const rv::GameObject& object, ObstacleSite& site) {
  if (const auto* collider = object.GetComponentInChildren<rv::Collider>(true)) {
    const rv::Bounds bounds = collider->bounds();
    site.startX = bounds.min.x;
    site.endX = bounds.max.x;
    return;
  }
  site.startX = site.endX = object.transform().position().x;
}

bool Describe(const rv::GameObject& object, ObstacleSite& site) {
  if (const auto* volume = object.GetComponent<game::VolumeObstacle>()) {
    site.power = volume->power();
  } else if (const auto* generic = object.GetComponent<game::GenericObstacle>()) {
    site.power = generic->power;
  } else if (object.GetComponent<game::SwingObstacle>() != nullptr) {
    site.power = game::SuperPower::SWING;
  } else if (const auto* smash = object.GetComponent<game::SmashObstacle>()) {
    site.power = game::SuperPower::SMASH;
    if (const rv::GameObject* trigger = smash->triggerObject.get()) {
      MeasureVolume(*trigger, site);
      return true;
    }
  } else if (const auto* onboarding = object.GetComponent<game::TriggerOnboarding>()) {
    site.onboarding = true;
    site.hero = onboarding->heroType;
  } else {
    return false;
  }
  MeasureVolume(object, site);
  return true;
}

void Collect(const rv::GameObject& object, std::vector<ObstacleSite>& sites) {
  if (!object.activeInHierarchy()) return;
  ObstacleSite site;
  if (Describe(object, site)) sites.push_back(site);
  for (const rv::Transform* child : object.transform().children())
    Collect(child->gameObject(), sites);
}

}  // namespace

std::vector<ObstacleSite> FindObstacleSites(rv::World& world) {
  std::vector<ObstacleSite> sites;
  for (const rv::GameObject* root : world.activeScene().rootObjects()) Collect(*root, sites);
  std::stable_sort(sites.begin(), sites.end(), [](const ObstacleSite& a, const ObstacleSite& b) {
    return a.startX < b.startX;
  });
  return sites;
}

}  // namespace app
