/*
 * Checks a scene's race content in stages and stops at the first broken rule. Obstacles placed in
 * the scene come first, then the roster's positions and unlock rules, then the segment templates
 * named by the track builder and the heroes. Each helper returns an empty result when its rules
 * hold; a filled one is passed straight up, with the scene file or template path put in front
 * where the helper could not know it.
 */
#include "game/flow/RaceContentCheck.h"

#include <set>
#include <vector>

#include "game/flow/TriggerDeath.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/obstacles/MetalObstacle.h"
#include "game/obstacles/SmashObstacle.h"
#include "game/obstacles/VolumeObstacle.h"
#include "game/track/RizuvIzerTrackBuilder.h"
#include "game/track/SimpleTrackSegment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace game {
namespace {

using Result = std::optional<std::string>;

// Roster positions the level's hero choice draws from; the first two are its fixed slots.
constexpr int kRequiredPositions[] = {0, 1, 7, 8};
constexpr int kPositionsUnlockedFromStart[] = {0, 1};

// Searches root by root and returns the first match, or null; with two rosters in a scene, the one
// under the earlier root is used.
template <class T>
T* FindInScene(rv::World& world) {
  for (rv::GameObject* root : world.activeScene().rootObjects()) {
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

// T needs a const Validate() that returns an optional error text. A root without any T passes.
template <class T>
Result ValidateAll(const rv::GameObject& root) {
  for (const T* component : root.GetComponentsInChildren<T>(true)) {
    if (Result error = component->Validate()) return error;
  }
  return std::nullopt;
}

// The obstacles' own rules, for every obstacle below root.
Result ValidateObstacles(const rv::GameObject& root) {
  if (Result error = ValidateAll<VolumeObstacle>(root)) return error;  // laser volumes included
  if (Result error = ValidateAll<MetalObstacle>(root)) return error;
  if (Result error = ValidateAll<SmashObstacle>(root)) return error;
  return ValidateAll<TriggerDeath>(root);
}

// The position test must come first, because the unlock loop indexes `heroes` without a bounds
// test. With 8 heroes, positions 0, 1 and 7 pass and 8 is reported, since 8 >= 8; a roster
// therefore needs at least 9 entries.
Result CheckRoster(const RizuvIzerManager& roster, const std::string& file) {
  const int count = static_cast<int>(roster.heroes.size());
  for (int position : kRequiredPositions) {
    if (position >= count) {
      return file + ": the hero roster has no hero at position " + std::to_string(position) +
             " (positions 0, 1, 7 and 8 must hold heroes)";
    }
  }
  for (int position : kPositionsUnlockedFromStart) {
    const Hero& hero = roster.heroes[static_cast<std::size_t>(position)];
    // Only a positive count fails; zero or less passes as unlocked.
    if (hero.requiredPlaysToUnlock > 0) {
      return file + ": hero " + HeroTypeName(hero.type) + " at roster position " +
             std::to_string(position) +
             " is not unlocked from the first start (requiredPlaysToUnlock must be 0)";
    }
  }
  for (const Hero& hero : roster.heroes) {
    if (hero.trackSegments.empty()) {
      return file + ": hero " + HeroTypeName(hero.type) + " has no track segments";
    }
  }
  return std::nullopt;
}

// Checks segment templates one by one and remembers them by address, so a template shared by
// several heroes is built and validated once.
class SegmentChecker {
 public:
  explicit SegmentChecker(std::string sceneFile) : sceneFile_(std::move(sceneFile)) {}

  Result Check(const rv::TemplateRef& segment, const std::string& usedBy) {
    if (segment == nullptr) return sceneFile_ + ": " + usedBy + " names no segment template";
    // A template seen before returns no error. That hides nothing, because the callers stop at the
    // first failure, so a repeated template has already passed.
    if (!checked_.insert(segment.get()).second) return std::nullopt;
    if (!RootHasSegment(*segment)) {
      return segment->path() + ": a track segment template needs a SimpleTrackSegment on its root";
    }
    // The root test reads the template's own data, but Validate runs on live components, so a copy
    // has to be built for it.
    rv::GameObject& copy = rv::Instantiate(scratch_, *segment);
    if (Result error = ValidateObstacles(copy)) return segment->path() + ": " + *error;
    return std::nullopt;
  }

 private:
  // Looks at the first root only, whose entry in roots() is an index into nodes(). The typeid
  // comparison is exact: a class derived from SimpleTrackSegment does not count.
  static bool RootHasSegment(const rv::Template& segment) {
    if (segment.roots().empty()) return false;
    for (const auto& component :
         segment.nodes()[static_cast<std::size_t>(segment.roots().front())].components) {
      if (component.type->type == typeid(SimpleTrackSegment)) return true;
    }
    return false;
  }

  std::string sceneFile_;
  std::set<const rv::Template*> checked_;
  // Segment copies are built here, away from the scene, and go with it.
  rv::World scratch_{rv::WorldOptions::Scratch()};
};

// One checker serves all the lists, so its memory of seen templates spans the builder and every
// hero. A null builder skips just the start and end segments.
Result CheckSegments(const RizuvIzerManager& roster, const RizuvIzerTrackBuilder* builder,
                     const std::string& file) {
  SegmentChecker checker(file);
  if (builder != nullptr) {
    if (Result error = checker.Check(builder->startSegment, "the track builder's startSegment"))
      return error;
    if (Result error = checker.Check(builder->endSegment, "the track builder's endSegment"))
      return error;
  }
  for (const Hero& hero : roster.heroes) {
    const std::string name = "hero " + HeroTypeName(hero.type);
    for (const rv::TemplateRef& segment : hero.trackSegments) {
      if (Result error = checker.Check(segment, name + "'s trackSegments")) return error;
    }
    // An empty customTrack passes here; CheckRoster demands entries in trackSegments alone.
    for (const rv::TemplateRef& segment : hero.customTrack) {
      if (Result error = checker.Check(segment, name + "'s customTrack")) return error;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RaceContentCheck::Check(rv::World& world, std::string_view sceneFile) {
  const std::string file(sceneFile);
  for (const rv::GameObject* root : world.activeScene().rootObjects()) {
    if (Result error = ValidateObstacles(*root)) return file + ": " + *error;
  }
  const RizuvIzerManager* roster = FindInScene<RizuvIzerManager>(world);
  // The scene's obstacles have been checked by now even when there is no roster.
  if (roster == nullptr) return std::nullopt;
  if (Result error = CheckRoster(*roster, file)) return error;
  return CheckSegments(*roster, FindInScene<RizuvIzerTrackBuilder>(world), file);
}

}  // namespace game
