/*
 * Walks the active scene's object tree, parents before children, and records a site for each
 * active object that has a game::ITrackSite component, then orders the sites along the track.
 */
#include "app/ObstacleSites.h"

#include <algorithm>

#include "game/obstacles/ITrackSite.h"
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
  // Without a collider the site has zero length, at the object's own x.
  site.startX = site.endX = object.transform().position().x;
}

bool Describe(const rv::GameObject& object, ObstacleSite& site) {
  const auto* trackSite = object.GetComponent<game::ITrackSite>();
  if (trackSite == nullptr) return false;
  site.power = trackSite->sitePower();
  if (const std::optional<game::HeroType> hero = trackSite->siteHero()) {
    site.onboarding = true;
    site.hero = *hero;
  }
  MeasureVolume(trackSite->siteVolume(), site);
  return true;
}

void Collect(const rv::GameObject& object, std::vector<ObstacleSite>& sites) {
  // Returning here also leaves out everything below an inactive object.
  if (!object.activeInHierarchy()) return;
  ObstacleSite site;
  if (Describe(object, site)) sites.push_back(site);
  // Children are searched even below a site, so nested sites are listed separately.
  for (const rv::Transform* child : object.transform().children())
    Collect(child->gameObject(), sites);
}

}  // namespace

std::vector<ObstacleSite> FindObstacleSites(rv::World& world) {
  std::vector<ObstacleSite> sites;
  for (const rv::GameObject* root : world.activeScene().rootObjects()) Collect(*root, sites);
  // Stable, so sites with equal startX stay in the order of the walk.
  std::stable_sort(sites.begin(), sites.end(), [](const ObstacleSite& a, const ObstacleSite& b) {
    return a.startX < b.startX;
  });
  return sites;
}

}  // namespace app
