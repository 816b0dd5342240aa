#pragma once

#include <string>

#include "minigames/MiniGameEnums.h"
#include "minigames/SceneReference.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace minigames {

// One mini-game of the MiniGameGlobal list: its scene and how the manager handles it.
struct MetaData {
  std::string id;  // the key used by the order and by loading
  SceneReference scene;
  bool preloadScene = true;  // load ahead of time, at start-up and after each reload
  bool reloadScene = true;   // throw the loaded scene away when the order starts over
  SceneRetentionMode sceneRetentionMode = SceneRetentionMode::NONE;
  EndGameBehaviour endGameBehaviour = EndGameBehaviour::AUTO_PROGRESS;
  std::string name;
  std::string description;

  // Runtime only: the container ("Scene-" + scene name) holding the loaded scene's objects.
  rv::Ref<rv::GameObject> sceneObject;

  // True while sceneObject exists and has not been destroyed.
  bool isPreloaded() const {
    const rv::GameObject* object = sceneObject.get();
    return object != nullptr && !object->pendingDestroy();
  }
};

}  // namespace minigames
