/*
 * Ties the names used in scene data to C++ types and members, through one registry passed from
 * step to step. Enumerations are entered first, then the configuration records and assets, then
 * the components placed on objects. Each field pairs a text key with a member pointer, so the key
 * and the member may be renamed separately. Members without a key here are runtime state that the
 * components fill in themselves.
 */
#include "minigames/MiniGameTypes.h"

#include "minigames/ExampleMinigame.h"
#include "minigames/MetaData.h"
#include "minigames/MiniGame.h"
#include "minigames/MiniGameDummyObject.h"
#include "minigames/MiniGameGlobal.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MiniGameObjectTransition.h"
#include "minigames/MiniGameSelector.h"
#include "minigames/SceneReference.h"
#include "minigames/UIMiniGameProgressBar.h"
#include "minigames/UIMiniGameProgressDots.h"
#include "minigames/UIMiniGameProgressionDot.h"
#include "minigames/UIMiniGameReward.h"
#include "platform/engine/TypeRegistry.h"

namespace minigames {
namespace {

// The strings are the spelling that data has to use. Renaming an enumerator in C++ leaves existing
// data readable as long as its string stays the same.
void RegisterEnums(rv::TypeRegistry& registry) {
  registry.Enum<ProgressType>("ProgressType",
                              {{"ALWAYS_START_AT_1", ProgressType::ALWAYS_START_AT_1},
                               {"REMEMBER_GAME_ID", ProgressType::REMEMBER_GAME_ID}});
  registry.Enum<EndGameBehaviour>(
      "EndGameBehaviour",
      {{"AUTO_PROGRESS", EndGameBehaviour::AUTO_PROGRESS}, {"WAIT", EndGameBehaviour::WAIT}});
  using Mode = SceneRetentionMode;
  registry.Enum<Mode>("SceneRetentionMode",
                      {{"NONE", Mode::NONE},
                       {"RETAIN_DURING_TRANSITION", Mode::RETAIN_DURING_TRANSITION},
                       {"RETAIN_ONE", Mode::RETAIN_ONE},
                       {"RETAIN_PERMAMENT", Mode::RETAIN_PERMAMENT}});
  using Behaviour = MiniGameDummyObject::Behaviour;
  // The enumeration is nested in its component, so its registered name carries the component's
  // name as a prefix; the local alias has no effect on that name.
  registry.Enum<Behaviour>("MiniGameDummyObject.Behaviour",
                           {{"DESTROY_ON_AWAKE", Behaviour::DESTROY_ON_AWAKE},
                            {"ACTIVATE_ON_AWAKE", Behaviour::ACTIVATE_ON_AWAKE}});
}

// Elements are registered before the assets that list them: MiniGameIDReference comes ahead of
// MiniGameSelector, whose gameOrder is a list of these records and not of bare strings.
void RegisterConfiguration(rv::TypeRegistry& registry) {
  registry.Record<SceneReference>("SceneReference").Field("scenePath", &SceneReference::scenePath);
  registry.Record<MetaData>("MetaData")
      .Field("id", &MetaData::id)
      .Field("scene", &MetaData::scene)
      .Field("preloadScene", &MetaData::preloadScene)
      .Field("reloadScene", &MetaData::reloadScene)
      .Field("sceneRetentionMode", &MetaData::sceneRetentionMode)
      .Field("endGameBehaviour", &MetaData::endGameBehaviour)
      .Field("name", &MetaData::name)
      .Field("description", &MetaData::description);
  registry.Record<MiniGameIDReference>("MiniGameIDReference").Field("id", &MiniGameIDReference::id);
  // The two configuration assets are components as well, which lets the manager refer to them as
  // template files.
  registry.Component<MiniGameGlobal>("MiniGameGlobal")
      .Field("globalScene", &MiniGameGlobal::globalScene)
      .Field("list", &MiniGameGlobal::list)
      .Field("progressType", &MiniGameGlobal::progressType);
  registry.Component<MiniGameSelector>("MiniGameSelector")
      .Field("gameOrder", &MiniGameSelector::gameOrder);
}

void RegisterComponents(rv::TypeRegistry& registry) {
  // Has no data fields, but still needs its entry so that the type is known by name.
  registry.Component<MiniGame>("MiniGame");
  registry.Component<ExampleMinigame>("ExampleMinigame")
      .Field("ui", &ExampleMinigame::ui)
      .Field("readyIndicator", &ExampleMinigame::readyIndicator)
      .Field("progress", &ExampleMinigame::progress)
      .Field("progressButton", &ExampleMinigame::progressButton)
      .Field("failButton", &ExampleMinigame::failButton)
      .Field("completeButton", &ExampleMinigame::completeButton);
  registry.Component<MiniGameDummyObject>("MiniGameDummyObject")
      .Field("target", &MiniGameDummyObject::target)
      .Field("behaviour", &MiniGameDummyObject::behaviour);
  registry.Component<MiniGameObjectTransition>("MiniGameObjectTransition")
      .Field("targetObject", &MiniGameObjectTransition::targetObject)
      .Field("transitionDelay", &MiniGameObjectTransition::transitionDelay)
      .Field("transitionTime", &MiniGameObjectTransition::transitionTime);
  // The keys "global" and "selector" lead to the asset file references, not to the members of the
  // same names. Those hold the loaded objects and are filled at creation.
  registry.Component<MiniGameManager>("MiniGameManager")
      .Field("debugLogEvents", &MiniGameManager::debugLogEvents)
      .Field("global", &MiniGameManager::globalAsset)
      .Field("selector", &MiniGameManager::selectorAsset);
  registry.Component<UIMiniGameProgressBar>("UIMiniGameProgressBar")
      .Field("slider", &UIMiniGameProgressBar::slider);
  registry.Component<UIMiniGameProgressionDot>("UIMiniGameProgressionDot")
      .Field("success", &UIMiniGameProgressionDot::success)
      .Field("fail", &UIMiniGameProgressionDot::fail);
  registry.Component<UIMiniGameReward>("UIMiniGameReward")
      .Field("panel", &UIMiniGameReward::panel)
      .Field("seconds", &UIMiniGameReward::seconds);
  // Only the stage count and the dot file are data. The template dot, the row and the current
  // position are left out because Awake, Begin and Progress maintain them.
  registry.Component<UIMiniGameProgressDots>("UIMiniGameProgressDots")
      .Field("numStages", &UIMiniGameProgressDots::numStages)
      .Field("dotTemplate", &UIMiniGameProgressDots::dotTemplate);
}

}  // namespace

void RegisterMiniGameTypes(rv::TypeRegistry& registry) {
  RegisterEnums(registry);
  RegisterConfiguration(registry);
  RegisterComponents(registry);
}

}  // namespace minigames
