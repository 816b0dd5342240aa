/*
 * Prepares the engine for the game's content in two independent steps. RegisterContentTypes fills
 * the type registry once per process, while ConfigureWorld has to run for each new world. Both
 * merely gather calls into the game, mini-game, advert and engine modules, so a module that brings
 * new content types needs its call added here.
 */
#include "app/ContentTypes.h"

#include "game/core/GameLayers.h"
#include "game/economy/EconomyTypes.h"
#include "game/feedback/BackgroundColorManager.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/InputTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/SceneSwitchTypes.h"
#include "game/flow/TriggerTypes.h"
#include "game/heroes/HeroPoses.h"
#include "game/heroes/HeroTypes.h"
#include "game/obstacles/ObstacleTypes.h"
#include "game/racers/RacerTypes.h"
#include "game/screens/ScreenSymbols.h"
#include "game/screens/ScreenTypes.h"
#include "game/track/TrackTypes.h"
#include "minigames/MiniGameTypes.h"
#include "minigames/painting/PaintingLooks.h"
#include "minigames/painting/PaintingTypes.h"
#include "platform/engine/EngineTypes.h"
#include "platform/engine/Physics.h"
#include "platform/engine/TypeRegistry.h"
#include "sdk/adverts/AdvertTypes.h"

namespace app {

void ConfigureWorld(rv::World& world) {
  // The collision setup goes into the physics that belongs to this world, so a second world does
  // not inherit it.
  game::GameLayers::ConfigureCollisions(rv::Physics::Of(world));
  game::AddHeroPoses(world);
  game::BackgroundColorManager::AddBackdropLook(world);
  game::AddScreenSymbols(world);
  minigames::AddPaintingLooks(world);
}

void RegisterContentTypes(rv::TypeRegistry& registry) {
  // The flag belongs to the function and not to the registry: after the first call later ones
  // return at once, even when they pass another registry.
  static bool registered = false;
  if (registered) return;
  registered = true;
  rv::RegisterEngineTypes(registry);
  game::GameLayers::Register(registry);
  game::RegisterHeroTypes(registry);
  game::RegisterTrackTypes(registry);
  game::RegisterFlowTypes(registry);
  game::RegisterObstacleTypes(registry);
  game::RegisterTriggerTypes(registry);
  game::RegisterRacerTypes(registry);
  game::RegisterFeedbackTypes(registry);
  game::RegisterInputTypes(registry);
  game::RegisterSceneSwitchTypes(registry);
  game::RegisterEconomyTypes(registry);
  game::RegisterScreenTypes(registry);
  sdk::RegisterAdvertTypes(registry);
  minigames::RegisterMiniGameTypes(registry);
  minigames::RegisterPaintingTypes(registry);
}

}  // namespace app
