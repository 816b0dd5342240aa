/*
 * Answers which template goes at each position of the track that the base class lays out. The
 * START request empties usedHeroes, and the middle requests that follow fill it, so the requests
 * of one build depend on each other. A middle piece comes from the pending custom track if there
 * is one, then from a hero not used yet, then from the lists of the level's heroes joined
 * together.
 */
#include "game/track/RizuvIzerTrackBuilder.h"

#include <algorithm>
#include <string>

#include "game/core/GameEvents.h"
#include "game/heroes/RizuvIzerManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"

namespace game {
namespace {

// The list must hold at least one entry; the callers check this before they draw.
template <class T>
const T& DrawFrom(const std::vector<T>& list) {
  return list[static_cast<std::size_t>(
      rv::Random::Shared().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void RizuvIzerTrackBuilder::Awake() {
  onReset_ = GameEvents::onReset.Subscribe([this] { usedHeroes.clear(); });
}

rv::TemplateRef RizuvIzerTrackBuilder::SelectSegment(SegmentPosition position, int index) {
  if (position == SegmentPosition::END) return endSegment;
  if (position == SegmentPosition::START) {
    // Every build starts here, so the used-hero list is empty for it whatever the order of the
    // reset subscribers.
    usedHeroes.clear();
    return startSegment;
  }
  RizuvIzerManager* roster = RizuvIzerManager::instance.get();
  if (roster == nullptr) {
    rv::Console::Error("The track builder needs a RizuvIzerManager in the scene", &gameObject());
    return nullptr;
  }
  const Hero* last = roster->LastUnlockedHero();
  if (last != nullptr && last->useCustomTrack && !last->completedCustomTrack) {
    return CustomTrackSegment(*last, index);
  }
  const std::vector<Hero*>& heroes = roster->heroesForLevel;
  if (SpawnPiecesForEachHero && usedHeroes.size() < heroes.size()) {
    // A hero without segments gives none, and the piece is then drawn from all heroes instead.
    if (rv::TemplateRef segment = SegmentOfUnusedHero(heroes)) return segment;
  }
  return SegmentOfAnyHero(heroes);
}

rv::TemplateRef RizuvIzerTrackBuilder::CustomTrackSegment(const Hero& hero, int index) {
  // Middle indices count from 1 and the list from 0: index 1 takes entry 0, and index 0 would give
  // -1 and is refused.
  const int entry = index - 1;
  if (entry < 0 || entry >= static_cast<int>(hero.customTrack.size())) {
    rv::Console::Error(
        "The custom track of " + HeroTypeName(hero.type) + " has no entry " + std::to_string(entry),
        &gameObject());
    return nullptr;
  }
  return hero.customTrack[static_cast<std::size_t>(entry)];
}

rv::TemplateRef RizuvIzerTrackBuilder::SegmentOfUnusedHero(const std::vector<Hero*>& heroes) {
  // The redraw loop below ends only if an unused hero exists, so this is checked first.
  const bool anyUnused = std::any_of(heroes.begin(), heroes.end(), [&](const Hero* hero) {
    return std::find(usedHeroes.begin(), usedHeroes.end(), hero) == usedHeroes.end();
  });
  if (!anyUnused) return nullptr;
  const Hero* hero = nullptr;
  do {
    hero = DrawFrom(heroes);
  } while (std::find(usedHeroes.begin(), usedHeroes.end(), hero) != usedHeroes.end());
  // Recorded before the empty check, so a hero without segments is not drawn again in this build.
  usedHeroes.push_back(hero);
  if (hero->trackSegments.empty()) {
    rv::Console::Error("Hero " + HeroTypeName(hero->type) + " has no track segments",
                       &gameObject());
    return nullptr;
  }
  return DrawFrom(hero->trackSegments);
}

rv::TemplateRef RizuvIzerTrackBuilder::SegmentOfAnyHero(const std::vector<Hero*>& heroes) {
  std::vector<rv::TemplateRef> joined;
  for (const Hero* hero : heroes) {
    // Heroes weigh in by their number of segments: with lists of 3 and 1, the first hero fills 3
    // of the 4 places.
    joined.insert(joined.end(), hero->trackSegments.begin(), hero->trackSegments.end());
  }
  if (joined.empty()) {
    rv::Console::Error("The heroes chosen for the level have no track segments to build from",
                       &gameObject());
    return nullptr;
  }
  return DrawFrom(joined);
}

}  // namespace game
