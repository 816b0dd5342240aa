/*
 * Runs the mini-games in the selector's order, keeping each loaded scene in a container object
 * that is switched on and off. Start preloads scenes and PostStart picks the first game; later a
 * completion can lead through LoadNextGame to LoadRoutine, which brings a game in, flies the
 * transition objects over and releases earlier games. The order position lives in the world's
 * prefs, while lastLoadedGame and lastLoadedGamePlusOne hold the two latest arrivals. The marks in
 * preloading_ keep a scene from being loaded twice and let LoadRoutine wait for a load under way.
 */
#include "minigames/MiniGameManager.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "minigames/SceneFlattener.h"
#include "platform/engine/AsyncSceneLoad.h"
#include "platform/engine/Console.h"
#include "platform/engine/ISceneLoader.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace minigames {
namespace {

// Loads the global scene and flattens it into an active "Scene-Global" container. Owned by the
// component that asked for it.
rv::Routine GlobalRoutine(rv::World* world, std::string path, MiniGameManager::Callback callback) {
  rv::ISceneLoader* loader = rv::ISceneLoader::Of(*world);
  if (loader == nullptr) {
    rv::Console::Error("No scene loader is installed; the global scene '" + path + "' is skipped");
  } else {
    const std::shared_ptr<rv::AsyncSceneLoad> load = loader->LoadSceneAsync(path);
    while (!load->isDone()) co_await rv::NextFrame();
    if (load->failed()) {
      rv::Console::Error("Cannot load the global scene '" + path + "': " + load->error());
    } else {
      SceneFlattener::MoveIntoContainer(*world, *load->scene(), "Scene-Global", false);
      const auto unload = SceneFlattener::UnloadEmptied(*world, *load->scene());
      while (unload && !unload->isDone()) co_await rv::NextFrame();
    }
  }
  // Reached without a loader and after a failed load too, so a caller that waits to begin is not
  // held up.
  if (callback) callback();
}

// The new container's direct child that the transition object at `path` turns into.
rv::GameObject* FindTarget(rv::GameObject& container, const std::string& path,
                           const rv::GameObject& self) {
  // Drops the first path element, the old scene's root. The search starts at 1 to skip a leading
  // slash: "Root/Body/Hat" and "/Root/Body/Hat" both give "Body/Hat", and "Hat" stays as it is.
  const std::size_t slash = path.find('/', 1);
  const std::string target = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::vector<rv::Transform*> children = container.transform().children();
  for (rv::Transform* child : children) {
    // The transition object has already been moved below this container and may bear the very name
    // looked for, hence the comparison with self.
    if (child->gameObject().name() == target && &child->gameObject() != &self) {
      return &child->gameObject();
    }
  }
  // No direct child has that name, so the remaining path is tried relative to each child in turn.
  for (rv::Transform* child : children) {
    rv::Transform* found = child->Find(target);
    if (found != nullptr && &found->gameObject() != &self) return &found->gameObject();
  }
  return nullptr;
}

}  // namespace

rv::Ref<MiniGameManager> MiniGameManager::instance;
rv::Ref<MiniGame> MiniGameManager::currentGame;
MetaData* MiniGameManager::currentGameMetaData = nullptr;
rv::Event<> MiniGameManager::onGameBegin;
rv::Event<EventContext&> MiniGameManager::onGameProgress;
rv::Event<EventContext&> MiniGameManager::onGameComplete;
rv::Event<EventContext&> MiniGameManager::onGameFail;

// Statics outlive the world, so references and handlers from one run would otherwise carry over
// into the next.
void MiniGameManager::ResetStatics() {
  instance = nullptr;
  currentGame = nullptr;
  currentGameMetaData = nullptr;
  onGameBegin.Clear();
  onGameProgress.Clear();
  onGameComplete.Clear();
  onGameFail.Clear();
  MiniGameGlobal::instance = nullptr;
}

int MiniGameManager::gameNumber() const { return world().prefs().GetInt(kGameNumberKey, 0); }

void MiniGameManager::SetGameNumber(int number) { world().prefs().SetInt(kGameNumberKey, number); }

std::string MiniGameManager::gameID() {
  if (!selector || selector->gameOrder.empty()) {
    rv::Console::Error("The mini-game order is empty: set gameOrder in the MiniGameSelector");
    return {};
  }
  const int size = static_cast<int>(selector->gameOrder.size());
  int number = gameNumber();
  // With three games in the order the valid numbers are 0 to 2. A stored 3, left from a longer
  // order, or the -1 of a game outside the order goes back to 0, and the corrected number is
  // stored.
  if (number < 0 || number >= size) {
    rv::Console::Warning("MiniGame number " + std::to_string(number) +
                         " is outside the order; continuing at 0");
    number = 0;
    SetGameNumber(number);
  }
  return selector->gameOrder[static_cast<std::size_t>(number)].id;
}

void MiniGameManager::Awake() {
  instance = this;
  LoadAssets();
}

void MiniGameManager::LoadAssets() {
  // A global or selector that is already set is kept; the asset is only instantiated to fill a
  // gap.
  if (globalAsset && !global) {
    global = rv::Instantiate(world(), *globalAsset, &transform()).GetComponent<MiniGameGlobal>();
    if (!global)
      rv::Console::Error(globalAsset->path() + " holds no MiniGameGlobal", &gameObject());
  }
  if (selectorAsset && !selector) {
    selector =
        rv::Instantiate(world(), *selectorAsset, &transform()).GetComponent<MiniGameSelector>();
    if (!selector) {
      rv::Console::Error(selectorAsset->path() + " holds no MiniGameSelector", &gameObject());
    }
  }
}

void MiniGameManager::Start() {
  if (!global || !selector) {
    rv::Console::Error("MiniGameManager needs a MiniGameGlobal and a MiniGameSelector",
                       &gameObject());
    return;
  }
  // The global scene gets no callback here: it loads alongside the preloads, and the first
  // mini-game does not wait for it.
  PrepareGlobal(*this);
  Trace("MiniGame Pre Load");
  rv::Ref<MiniGameManager> self(this);
  PreloadGames([self] {
    if (self) self->PostStart();
  });
}

void MiniGameManager::OnDestroy() {
  // Another manager may have become the instance since, and its reference must stay.
  if (instance.get() == this) instance = nullptr;
  currentGameMetaData = nullptr;
}

void MiniGameManager::PostStart() {
  Trace("MiniGame Post Load");
  switch (global->progressType) {
    case ProgressType::ALWAYS_START_AT_1:
      SetGameNumber(0);
      break;
    case ProgressType::REMEMBER_GAME_ID:
      break;
    default:
      rv::Console::Error("Unknown MiniGame Progression type '" +
                         std::to_string(static_cast<int>(global->progressType)) + "'");
      return;
  }
  // A remembered number is not checked above because gameID brings it into range.
  LoadMiniGame(gameID());
}

// The routine runs on `owner`, which lets a mini-game opened without a manager use this as well.
// With no global scene configured the callback runs at once, inside this call.
void MiniGameManager::PrepareGlobal(rv::Component& owner, Callback callback) {
  MiniGameGlobal* asset = MiniGameGlobal::instance.get();
  if (asset == nullptr || asset->globalScene.empty()) {
    if (callback) callback();
    return;
  }
  if (instance) instance->Trace("Loading Global Scene");
  owner.StartRoutine(
      GlobalRoutine(&owner.world(), asset->globalScene.scenePath, std::move(callback)));
}

void MiniGameManager::PreloadGames(Callback callback) {
  std::vector<MetaData*> due;
  // Pointers to these entries are kept in preloading_, in the bookkeeping and in running routines,
  // so the list must not be resized while they are in use.
  for (MetaData& entry : global->list) {
    // Kept containers and preloads already under way are not loaded a second time: a second
    // container would replace the first in sceneObject and leave it orphaned.
    if (entry.preloadScene && !entry.isPreloaded() && preloading_.count(&entry) == 0) {
      due.push_back(&entry);
    }
  }
  if (due.empty()) {
    if (callback) callback();
    return;
  }
  // One counter shared by all the preloads: with three due it goes 3, 2, 1, 0, and the last to end
  // runs the callback. Failed loads count down too. Loads that were already under way are not
  // counted; LoadRoutine waits for those by itself.
  auto remaining = std::make_shared<std::size_t>(due.size());
  for (MetaData* entry : due) {
    StartPreload(*entry, [entry, remaining, callback] {
      if (entry->isPreloaded()) entry->sceneObject->SetActive(false);
      if (--*remaining == 0 && callback) callback();
    });
  }
}

void MiniGameManager::ReloadGames(Callback callback) {
  // The order starts afresh: if these were kept, the next load would release games that have just
  // been parked or preloaded again.
  lastLoadedGame = nullptr;
  lastLoadedGamePlusOne = nullptr;
  objectTransitions.clear();
  for (MetaData& entry : global->list) {
    if (!entry.isPreloaded()) continue;
    if (entry.reloadScene) {
      world().Destroy(*entry.sceneObject);
      // Cleared so that PreloadGames below sees the entry as not loaded. An entry without
      // preloadScene stays empty until LoadRoutine needs it.
      entry.sceneObject = nullptr;
    } else {
      // Kept: parked like a fresh preload, since the forgotten bookkeeping would never switch it
      // off.
      entry.sceneObject->SetActive(false);
    }
  }
  PreloadGames(std::move(callback));
}

void MiniGameManager::LoadNextGame(Callback callback) {
  // In an order of three, number 1 moves on to 2, while 2 gives 3, which is past the end and
  // starts over at 0 after a reload. The -1 of a game outside the order gives 0, the first game,
  // without a reload.
  const int next = gameNumber() + 1;
  const int size = selector ? static_cast<int>(selector->gameOrder.size()) : 0;
  if (next >= 0 && next < size) {
    SetGameNumber(next);
    LoadMiniGame(std::move(callback));
    return;
  }
  SetGameNumber(0);
  rv::Ref<MiniGameManager> self(this);
  ReloadGames([self, callback] {
    if (self) self->LoadMiniGame(callback);
  });
}

void MiniGameManager::LoadMiniGame(Callback callback) {
  LoadMiniGame(gameID(), std::move(callback));
}

void MiniGameManager::LoadMiniGame(const std::string& id, Callback callback) {
  MetaData* entry = global ? global->Find(id) : nullptr;
  if (entry == nullptr) {
    rv::Console::Error(
        "No mini-game with id '" + id + "' in the MiniGameGlobal list; nothing is loaded",
        &gameObject());
    // The callback is dropped here; it runs only after a game has come in.
    return;
  }
  LoadMiniGame(*entry, std::move(callback));
}

void MiniGameManager::LoadMiniGame(MetaData& game, Callback callback) {
  currentGameMetaData = &game;
  // A game that is not in the order is stored as -1, so that the next step leads to position 0.
  int number = -1;
  if (selector) {
    const auto& order = selector->gameOrder;
    const auto it = std::find_if(order.begin(), order.end(),
                                 [&](const MiniGameIDReference& ref) { return ref.id == game.id; });
    if (it != order.end()) number = static_cast<int>(it - order.begin());
  }
  SetGameNumber(number);
  StartRoutine(LoadRoutine(&game, std::move(callback)));
}

MiniGameObjectTransition& MiniGameManager::RegisterTransitionObject(rv::GameObject& obj,
                                                                    std::string targetObject,
                                                                    float time, float delay) {
  auto& transition = obj.AddComponent<MiniGameObjectTransition>();
  transition.targetObject = std::move(targetObject);
  transition.transitionTime = time;
  transition.transitionDelay = delay;
  // Listed at once, so the next load carries the object over without waiting for
  // CollectTransitions to find it.
  objectTransitions.emplace_back(transition);
  return transition;
}

void MiniGameManager::UnloadGames() {
  if (!global) return;
  for (MetaData& entry : global->list) {
    if (entry.sceneObject) world().Destroy(*entry.sceneObject);
    // The last-loaded pointers may still name this entry; their users test isPreloaded first,
    // which is now false.
    entry.sceneObject = nullptr;
  }
}

void MiniGameManager::StartPreload(MetaData& game, Callback done) {
  // Marked before the routine starts, because the routine removes the mark when it ends; set
  // afterwards, the mark could outlast the load and LoadRoutine would wait forever.
  preloading_.insert(&game);
  StartRoutine(PreloadRoutine(&game, std::move(done)));
}

rv::Routine MiniGameManager::PreloadRoutine(MetaData* game, Callback done) {
  rv::ISceneLoader* loader = rv::ISceneLoader::Of(world());
  const std::string& path = game->scene.scenePath;
  if (loader == nullptr) {
    rv::Console::Error("No scene loader is installed; mini-game '" + game->id + "' is not loaded");
  } else {
    const std::shared_ptr<rv::AsyncSceneLoad> load = loader->LoadSceneAsync(path);
    // Holds the finished scene back until the previous game has been switched off, so that the two
    // are not active together.
    load->SetAllowSceneActivation(false);
    while (!load->isDone()) {
      if (!load->allowSceneActivation() &&
          load->progress() >= rv::AsyncSceneLoad::kActivationHold) {
        ParkPreviousForActivation();
        load->SetAllowSceneActivation(true);
      }
      co_await rv::NextFrame();
    }
    if (load->failed()) {
      rv::Console::Error("Cannot load the scene of mini-game '" + game->id + "': " + load->error());
    } else {
      rv::Scene& scene = *load->scene();
      game->sceneObject =
          &SceneFlattener::MoveIntoContainer(world(), scene, "Scene-" + scene.name(), true);
      // The objects now live in the container, so the emptied scene can go. The mark in
      // preloading_ stays until that unload is done.
      const auto unload = SceneFlattener::UnloadEmptied(world(), scene);
      while (unload && !unload->isDone()) co_await rv::NextFrame();
    }
  }
  // Removed after a failure as well, or LoadRoutine would never stop waiting. It goes before
  // `done`, so a load started from there finds this one finished.
  preloading_.erase(game);
  if (done) done();
}

void MiniGameManager::ParkPreviousForActivation() {
  // Only NONE gives way this early; the other retention modes keep the old scene visible during
  // the transition.
  if (lastLoadedGame != nullptr && lastLoadedGame->isPreloaded() &&
      lastLoadedGame->sceneRetentionMode == SceneRetentionMode::NONE) {
    lastLoadedGame->sceneObject->SetActive(false);
  }
}

rv::Routine MiniGameManager::LoadRoutine(MetaData* game, Callback callback) {
  if (!game->isPreloaded()) {
    // A preload already under way is joined rather than started again. The wait ends on failure
    // too, which the next check catches.
    if (preloading_.count(game) == 0) StartPreload(*game, {});
    while (preloading_.count(game) != 0) co_await rv::NextFrame();
  }
  if (!game->isPreloaded()) {
    rv::Console::Error("Mini-game '" + game->id + "' could not be loaded", &gameObject());
    co_return;
  }
  rv::GameObject& container = *game->sceneObject;
  container.SetActive(true);
  currentGame = container.GetComponentInChildren<MiniGame>();
  if (!currentGame) {
    rv::Console::Error("The scene of mini-game '" + game->id + "' holds no MiniGame", &container);
  }
  if (currentGame) currentGame->onBegin.Raise();
  // Needed when the new scene was already preloaded, since no activation then parked the old one.
  // Loading the same game again must not switch off its own container.
  if (lastLoadedGame != nullptr && lastLoadedGame != game && lastLoadedGame->isPreloaded() &&
      lastLoadedGame->sceneRetentionMode == SceneRetentionMode::NONE) {
    lastLoadedGame->sceneObject->SetActive(false);
  }

  // The objects must leave the old container before ReleaseEarlierGames can switch it off or
  // destroy it.
  CarryTransitionsInto(container);
  StartFlights(container);
  // A flight removes its entry when it ends, and StartFlights removes those without a target, so
  // an empty list means that all have landed. With no transitions the load goes on in the same
  // frame.
  while (true) {
    PruneTransitions();
    if (objectTransitions.empty()) break;
    co_await rv::NextFrame();
  }

  // Must run before the two pointers below move on, as it judges the games that came before this
  // one.
  ReleaseEarlierGames(game);
  lastLoadedGamePlusOne = lastLoadedGame;
  lastLoadedGame = game;
  // Gathers the objects that the next load will carry over; done after the wait above, which needs
  // the list to run empty.
  if (game->isPreloaded()) CollectTransitions(*game->sceneObject);
  if (currentGame) SubscribeTo(*currentGame);

  if (currentGame) currentGame->onTransitionComplete.Raise();
  onGameBegin.Raise();
  if (callback) callback();
}

void MiniGameManager::CarryTransitionsInto(rv::GameObject& container) {
  // Dead entries go first, because the loop uses each reference without a check.
  PruneTransitions();
  for (const auto& transition : objectTransitions) {
    rv::GameObject& object = transition->gameObject();
    Trace("moving " + object.name() + " to new scene");
    object.transform().SetParent(&container.transform(), true);
  }
}

void MiniGameManager::StartFlights(rv::GameObject& container) {
  // Copied because DropTransition erases from objectTransitions inside the loop.
  const std::vector<rv::Ref<MiniGameObjectTransition>> pending = objectTransitions;
  for (const auto& transition : pending) {
    rv::GameObject& object = transition->gameObject();
    rv::GameObject* target = FindTarget(container, transition->targetObject, object);
    if (target == nullptr) {
      TraceError("Can't find target transition object @ new scene => " + transition->targetObject);
      DropTransition(transition.get());
      continue;
    }
    object.SetActive(true);
    // The target stays hidden until the flying object has reached its place and is swapped for it.
    target->SetActive(false);
    Trace("Playing transition " + object.name() + " => " + target->name());
    StartRoutine(FlightRoutine(transition, rv::Ref<rv::GameObject>(target)));
  }
}

rv::Routine MiniGameManager::FlightRoutine(rv::Ref<MiniGameObjectTransition> transition,
                                           rv::Ref<rv::GameObject> target) {
  rv::Transform& moving = transition->transform();
  transition->gameObject().SetActive(true);
  target->SetActive(false);
  // The start pose is read after the move into the new container and before the delay.
  const glm::vec3 startPosition = moving.position();
  const glm::quat startRotation = moving.rotation();
  const glm::vec3 startScale = moving.localScale();
  const float delay = transition->transitionDelay;
  const float duration = transition->transitionTime;
  if (delay > 0.0f) co_await rv::WaitRealtime(delay);

  // Either end may be destroyed elsewhere during the flight: the flight then ends at once so that
  // the load waiting for it does not stall.
  const auto alive = [](const rv::GameObject* object) {
    return object != nullptr && !object->pendingDestroy();
  };
  float t = 0.0f;
  while (transition && alive(&transition->gameObject()) && alive(target.get()) && t < 1.0f) {
    // The share of the flight done in this frame: 0.125 s of a 0.5 s flight adds 0.25, so four
    // such frames complete it. A duration of zero or less lands in one step, which also avoids
    // dividing by zero.
    const float step = duration > 0.0f ? world().time().deltaTime() / duration : 1.0f;
    t = std::clamp(t + step, 0.0f, 1.0f);
    // The target's pose is read anew each frame, so the flight ends on it even if it moves
    // meanwhile.
    rv::Transform& to = target->transform();
    transition->transform().SetPosition(glm::mix(startPosition, to.position(), t));
    transition->transform().SetRotation(glm::slerp(startRotation, to.rotation(), t));
    transition->transform().SetLocalScale(glm::mix(startScale, to.lossyScale(), t));
    co_await rv::EndOfFrame();
  }
  // The object goes and the target appears in the same step, so the swap leaves no gap.
  if (transition) world().Destroy(transition->gameObject());
  if (alive(target.get())) target->SetActive(true);
  DropTransition(transition.get());
  PruneTransitions();
}

// Say A, B and C come in one after another, all RETAIN_ONE: when C arrives, B is the last game and
// stays, while A is the one before and is released. With NONE or RETAIN_DURING_TRANSITION, A would
// already have gone when B arrived.
void MiniGameManager::ReleaseEarlierGames(const MetaData* game) {
  using Mode = SceneRetentionMode;
  MetaData* last = lastLoadedGame;
  if (last != nullptr && last != game && last->isPreloaded() &&
      (last->sceneRetentionMode == Mode::NONE ||
       last->sceneRetentionMode == Mode::RETAIN_DURING_TRANSITION)) {
    Release(*last);
  }
  MetaData* before = lastLoadedGamePlusOne;
  if (before != nullptr && before != game && before->isPreloaded() &&
      before->sceneRetentionMode != Mode::RETAIN_PERMAMENT) {
    Release(*before);
  }
}

void MiniGameManager::Release(MetaData& entry) {
  // Preloaded games are only parked, so they return without loading; the others are destroyed, and
  // the cleared reference makes the next load fetch them anew.
  if (entry.preloadScene) {
    entry.sceneObject->SetActive(false);
  } else {
    world().Destroy(*entry.sceneObject);
    entry.sceneObject = nullptr;
  }
}

void MiniGameManager::CollectTransitions(rv::GameObject& container) {
  objectTransitions.clear();
  for (MiniGameObjectTransition* transition :
       container.GetComponentsInChildren<MiniGameObjectTransition>()) {
    // Disabling the component takes its object out of the transitions.
    if (transition->enabled()) objectTransitions.emplace_back(*transition);
  }
  if (!objectTransitions.empty()) {
    Trace("MiniGame saved " + std::to_string(objectTransitions.size()) + " transition objects");
  }
}

void MiniGameManager::SubscribeTo(MiniGame& game) {
  // Entries of destroyed mini-games are dropped here, which keeps the list from growing with each
  // reload.
  std::erase_if(subscriptions_, [](const GameSubscription& entry) { return !entry.game; });
  for (const GameSubscription& entry : subscriptions_) {
    // A mini-game loaded again without a reload keeps its handlers: a second set would re-broadcast
    // each report twice and move on twice on one completion.
    if (entry.game.get() == &game) return;
  }
  rv::Ref<MiniGameManager> self(this);
  GameSubscription entry{rv::Ref<MiniGame>(game), {}};
  entry.tokens.push_back(
      game.onProgress.Subscribe([](EventContext& context) { onGameProgress.Raise(context); }));
  entry.tokens.push_back(
      game.onFail.Subscribe([](EventContext& context) { onGameFail.Raise(context); }));
  entry.tokens.push_back(game.onComplete.Subscribe([self](EventContext& context) {
    onGameComplete.Raise(context);
    // A handler of onGameComplete may have destroyed the manager, so it is checked again before
    // moving on.
    if (!self) return;
    self->Trace("Game Complete");
    // With WAIT the manager stays on this game until some other code calls LoadNextGame.
    if (currentGameMetaData != nullptr &&
        currentGameMetaData->endGameBehaviour == EndGameBehaviour::AUTO_PROGRESS) {
      self->Trace("Moving to next game");
      self->LoadNextGame();
    }
  }));
  subscriptions_.push_back(std::move(entry));
}

void MiniGameManager::DropTransition(const MiniGameObjectTransition* transition) {
  std::erase_if(objectTransitions, [&](const rv::Ref<MiniGameObjectTransition>& ref) {
    return ref.get() == transition;
  });
}

void MiniGameManager::PruneTransitions() {
  std::erase_if(objectTransitions, [](const rv::Ref<MiniGameObjectTransition>& ref) {
    // Destroyed objects linger until their removal, so those pending count as gone already;
    // otherwise a load would wait for them or carry them over.
    return !ref || ref->gameObject().pendingDestroy();
  });
}

void MiniGameManager::Trace(const std::string& text) const {
  if (debugLogEvents) rv::Console::Info(text, &gameObject());
}

// Silent unless debugLogEvents is on, so a missing transition target goes unreported by default
// settings that leave it off.
void MiniGameManager::TraceError(const std::string& text) const {
  if (debugLogEvents) rv::Console::Error(text, &gameObject());
}

}  // namespace minigames
