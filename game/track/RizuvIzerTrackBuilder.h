#pragma once

#include <vector>

#include "game/track/SimpleTrackBuilder.h"
#include "platform/engine/Event.h"

namespace game {

struct Hero;

// The game's track builder. Middle segments come from the track segment lists of the heroes
// chosen for the level (RizuvIzerManager::instance->heroesForLevel), or in order from the
// custom track of the last unlocked hero while that track is pending.
class RizuvIzerTrackBuilder final : public SimpleTrackBuilder {
 public:
  rv::TemplateRef startSegment;
  rv::TemplateRef endSegment;
  // When true, the first middle segments come one from each hero chosen for the level.
  bool SpawnPiecesForEachHero = false;

  // Creation: subscribes to onReset, which empties the used-hero list.
  void Awake() override;

  rv::TemplateRef SelectSegment(SegmentPosition position, int index) override;

 private:
  rv::TemplateRef CustomTrackSegment(const Hero& hero, int index);
  rv::TemplateRef SegmentOfUnusedHero(const std::vector<Hero*>& heroes);
  rv::TemplateRef SegmentOfAnyHero(const std::vector<Hero*>& heroes);

  // Heroes that already gave a middle segment to the track being built (compared by record).
  std::vector<const Hero*> usedHeroes;
  rv::Subscription onReset_;
};

}  // namespace game
