#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "minigames/MiniGame.h"
#include "minigames/MiniGameGlobal.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MiniGameSelector.h"
#include "platform/engine/ISceneLoader.h"
#include "platform/engine/Scene.h"
#include "tests/minigames/FakeSceneLoader.h"
#include "tests/support/TestWorld.h"

namespace minigames::test {

// A world with a frame-stepped fake loader and mini-game scenes "minigames/<id>.json", each a root
// "Root-<id>" holding a MiniGame. The class-wide state is reset around every test.
class MiniGameFixture : public ::testing::Test {
 protected:
  MiniGameFixture() {
    MiniGameManager::ResetStatics();
    loader = &static_cast<FakeSceneLoader&>(
        rv::ISceneLoader::Install(*world, std::make_unique<FakeSceneLoader>()));
    beginCounter = MiniGameManager::onGameBegin.Subscribe([this] { ++begins; });
  }
  ~MiniGameFixture() override { MiniGameManager::ResetStatics(); }

  static std::string PathOf(const std::string& id) { return "minigames/" + id + ".json"; }

  // A mini-game scene; `extra` adds objects below its root.
  void AddScene(const std::string& id, int frames = 2,
                std::function<void(rv::World&, rv::GameObject& root)> extra = {}) {
    registered_.insert(id);
    loader->Register(
        PathOf(id),
        [id, extra](rv::World& w) {
          rv::GameObject& root = w.CreateGameObject("Root-" + id);
          root.AddComponent<MiniGame>();
          if (extra) extra(w, root);
        },
        frames);
  }

  // The configuration assets and an entry per id (defaults of MetaData unless changed after).
  MiniGameGlobal& MakeGlobal(const std::vector<std::string>& ids) {
    rv::GameObject& object = world->CreateGameObject("MiniGameGlobal");
    MiniGameGlobal& asset = object.AddComponent<MiniGameGlobal>();
    for (const std::string& id : ids) {
      MetaData entry;
      entry.id = id;
      entry.scene.scenePath = PathOf(id);
      asset.list.push_back(entry);
      if (!hasScene(id)) AddScene(id);
    }
    return asset;
  }

  MiniGameSelector& MakeSelector(const std::vector<std::string>& order) {
    MiniGameSelector& asset =
        world->CreateGameObject("MiniGameSelector").AddComponent<MiniGameSelector>();
    for (const std::string& id : order) asset.gameOrder.push_back({id});
    return asset;
  }

  MiniGameManager& MakeManager(MiniGameGlobal& global, MiniGameSelector& selector) {
    MiniGameManager& manager =
        world->CreateGameObject("MiniGameManager").AddComponent<MiniGameManager>();
    manager.global = global;
    manager.selector = selector;
    manager.debugLogEvents = true;
    return manager;
  }

  // Plays frames until the predicate holds (at most `limit` frames); false when it never did.
  template <class Pred>
  bool TickUntil(Pred pred, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      world.Tick(0.02);
    }
    return pred();
  }

  // Counts onGameBegin; plays until it has been raised `count` times in all.
  bool PlayUntilBegins(int count, int limit = 200) {
    return TickUntil([&] { return begins >= count; }, limit);
  }

  static MiniGame* GameIn(const MetaData& entry) {
    return entry.isPreloaded() ? entry.sceneObject->GetComponentInChildren<MiniGame>(true)
                               : nullptr;
  }
  static bool IsOn(const MetaData& entry) {
    return entry.isPreloaded() && entry.sceneObject->activeSelf();
  }
  int prefNumber() { return world->prefs().GetInt(MiniGameManager::kGameNumberKey, 0); }

  // Objects with that name anywhere in the world's scenes.
  int CountNamed(const std::string& name) {
    int count = 0;
    for (const auto& scene : world->scenes()) {
      for (rv::GameObject* root : scene->rootObjects()) {
        if (root->name() == name && !root->pendingDestroy()) ++count;
      }
    }
    return count;
  }

  bool hasScene(const std::string& id) const { return registered_.count(id) != 0; }

  rv::test::TestWorld world;
  FakeSceneLoader* loader = nullptr;
  int begins = 0;
  rv::Subscription beginCounter;

 private:
  std::set<std::string> registered_;
};

}  // namespace minigames::test
