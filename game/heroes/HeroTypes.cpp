/*
 * Describes the heroes' enumerations, records and components to the type registry, pairing each
 * data key with the C++ member it fills. The enumerations come first, and each hero record is
 * registered before the component that lists it. Progress such as currentPlays has no key here,
 * because RizuvIzerManager loads and saves it through the world's preferences.
 */
#include "game/heroes/HeroTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "game/heroes/ArrowPlacement.h"
#include "game/heroes/RizuvIzerManager.h"
#include "game/heroes/RizuvIzerModel.h"
#include "platform/engine/TypeRegistry.h"

namespace game {
namespace {

// Takes the names from HeroTypeName, so they are not spelled out a second time. The cast relies on
// the values running without gaps from 0 to kHeroTypeCount - 1: with a count of 16, a new member
// valued 16 would stay unregistered, and with a count of 17 but no such member, the text "16"
// would be registered as a name.
std::vector<std::pair<std::string, HeroType>> HeroTypeMembers() {
  std::vector<std::pair<std::string, HeroType>> members;
  for (int i = 0; i < kHeroTypeCount; ++i) {
    const auto type = static_cast<HeroType>(i);
    members.emplace_back(HeroTypeName(type), type);
  }
  return members;
}

}  // namespace

void RegisterHeroTypes(rv::TypeRegistry& registry) {
  registry.Enum<HeroType>("HeroType", HeroTypeMembers());
  registry.Enum<SuperPower>("SuperPower",
                            {{"SMASH", SuperPower::SMASH},
                             {"SWIM", SuperPower::SWIM},
                             {"FLY", SuperPower::FLY},
                             {"CLIMB", SuperPower::CLIMB},
                             {"SWING", SuperPower::SWING},
                             {"BULLETPROOF", SuperPower::BULLETPROOF},
                             {"SHRINK", SuperPower::SHRINK},
                             {"FREEZE", SuperPower::FREEZE},
                             {"LASER", SuperPower::LASER}},
                            true);
  // FindHero and the exclusion lists tell heroes apart by type, the one key marked as required.
  registry.Record<Hero>("Hero")
      .RequiredField("type", &Hero::type)
      .Field("typesToExclude", &Hero::typesToExclude)
      .Field("speed", &Hero::speed)
      .Field("flyHeight", &Hero::flyHeight)
      .Field("superPowers", &Hero::superPowers)
      .Field("icon", &Hero::icon)
      .Field("description", &Hero::description)
      .Field("requiredPlaysToUnlock", &Hero::requiredPlaysToUnlock)
      .Field("animMovement", &Hero::animMovement)
      .Field("trackSegments", &Hero::trackSegments)
      .Field("useCustomTrack", &Hero::useCustomTrack)
      .Field("customTrack", &Hero::customTrack);
  registry.Component<RizuvIzerManager>("RizuvIzerManager")
      .Field("heroes", &RizuvIzerManager::heroes);
  registry.Record<HeroParticles>("HeroParticles")
      .Field("relatedPower", &HeroParticles::relatedPower)
      .Field("particle", &HeroParticles::particle)
      .Field("groundEffect", &HeroParticles::groundEffect);
  registry.Record<HeroModel>("HeroModel")
      .Field("type", &HeroModel::type)
      .Field("model", &HeroModel::model)
      .Field("head", &HeroModel::head)
      .Field("leftHand", &HeroModel::leftHand)
      .Field("leftEye", &HeroModel::leftEye)
      .Field("rightEye", &HeroModel::rightEye)
      .Field("particles", &HeroModel::particles);
  // activeModel_, lastPower and lastGroundEffect have no keys: they are state that arises while
  // the racer runs.
  registry.Component<RizuvIzerModel>("RizuvIzerModel")
      .Field("heroModels", &RizuvIzerModel::heroModels);
  registry.Component<ArrowPlacement>("ArrowPlacement")
      .Field("models", &ArrowPlacement::models)
      .Field("offset", &ArrowPlacement::offset);
}

}  // namespace game
