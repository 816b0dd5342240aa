#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "minigames/EventContext.h"
#include "minigames/MetaData.h"
#include "minigames/MiniGame.h"
#include "minigames/MiniGameGlobal.h"
#include "minigames/MiniGameObjectTransition.h"
#include "minigames/MiniGameSelector.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace rv {
class AsyncSceneLoad;
class ISceneLoader;
}  // namespace rv

namespace minigames {

// Plays the mini-games one after another in the selector's order, remembering the position in
// the preference "MiniGame.CurrentGameNumber". Each mini-game scene is loaded additively, its
// top-level objects are moved into one container object "Scene-<name>" and the emptied scene is
// unloaded; from then on the mini-game is shown and hidden by switching its container on and off.
// Transition objects of the previous mini-game fly to their match in the new one.
//
// Scenes come through the world's ISceneLoader, polled once per frame by the manager's routines;
// several preloads may be in flight and finish in any order. Main thread only.
class MiniGameManager final : public rv::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kGameNumberKey = "MiniGame.CurrentGameNumber";

  // Class-wide state, set by the manager (the last one created wins).
  static rv::Ref<MiniGameManager> instance;
  static rv::Ref<MiniGame> currentGame;            // the mini-game of the scene loaded last
  static MetaData* currentGameMetaData;            // the entry loaded last; lives in `global`
  static rv::Event<> onGameBegin;                  // a mini-game has fully come in
  static rv::Event<EventContext&> onGameProgress;  // re-broadcast of the current game's reports
  static rv::Event<EventContext&> onGameComplete;
  static rv::Event<EventContext&> onGameFail;

  // Scene data.
  bool debugLogEvents = false;
  rv::TemplateRef globalAsset;    // "global": the MiniGameGlobal asset file
  rv::TemplateRef selectorAsset;  // "selector": the MiniGameSelector asset file

  // The loaded assets (built from the files at creation; tests may set them before Start).
  rv::Ref<MiniGameGlobal> global;
  rv::Ref<MiniGameSelector> selector;

  std::vector<rv::Ref<MiniGameObjectTransition>> objectTransitions;
  MetaData* lastLoadedGame = nullptr;
  MetaData* lastLoadedGamePlusOne = nullptr;

  // The persistent position in the order.
  int gameNumber() const;
  void SetGameNumber(int number);
  // The id at gameNumber. A stored number outside the order (after loading an id the order does
  // not hold, or after the order was shortened) continues at 0; an empty order gives "".
  std::string gameID();

  // Creation: becomes `instance` and loads the asset files.
  void Awake() override;
  // First frame: prepares the global scene alongside, preloads, then PostStart.
  void Start() override;
  void OnDestroy() override;
  void PostStart();

  // Loads the global scene into an active "Scene-Global" container, then calls back. Also used by
  // a mini-game opened without a manager; the routine belongs to `owner`.
  static void PrepareGlobal(rv::Component& owner, Callback callback = {});

  void PreloadGames(Callback callback = {});
  void ReloadGames(Callback callback = {});
  void LoadNextGame(Callback callback = {});
  void LoadMiniGame(Callback callback = {});
  void LoadMiniGame(const std::string& id, Callback callback = {});
  void LoadMiniGame(MetaData& game, Callback callback = {});
  // Marks an object of the running mini-game to fly into the next one.
  MiniGameObjectTransition& RegisterTransitionObject(rv::GameObject& obj, std::string targetObject,
                                                     float time, float delay);
  void UnloadGames();

  // Forgets the class-wide state (tests).
  static void ResetStatics();

 private:
  struct GameSubscription {
    rv::Ref<MiniGame> game;
    std::vector<rv::Subscription> tokens;
  };

  rv::Routine PreloadRoutine(MetaData* game, Callback done);
  rv::Routine LoadRoutine(MetaData* game, Callback callback);
  rv::Routine FlightRoutine(rv::Ref<MiniGameObjectTransition> transition,
                            rv::Ref<rv::GameObject> target);
  void StartPreload(MetaData& game, Callback done);
  void ParkPreviousForActivation();
  void CarryTransitionsInto(rv::GameObject& container);
  void StartFlights(rv::GameObject& container);
  void ReleaseEarlierGames(const MetaData* game);
  void Release(MetaData& entry);
  void CollectTransitions(rv::GameObject& container);
  void SubscribeTo(MiniGame& game);
  void DropTransition(const MiniGameObjectTransition* transition);
  void PruneTransitions();
  void LoadAssets();
  void Trace(const std::string& text) const;
  void TraceError(const std::string& text) const;

  std::set<const MetaData*> preloading_;
  std::vector<GameSubscription> subscriptions_;
};

}  // namespace minigames
