#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace rv {
class Camera;
}

namespace game {

class ISubSceneScreen;
class SimpleAnimation;

// Switches between named sub-scenes of the one loaded scene: the selected one's root object is
// active and every other is not; its screen is shown and the previous one's hidden, and the
// sub-scene's camera can fly in from the previous sub-scene's camera (game time). Scene data
// calls it by the messages "SetScene" (the id as argument) and "HideAllScenes". Main thread only.
class SimpleSceneManager final : public rv::Component {
 public:
  struct Scene {
    std::string id;
    rv::Ref<rv::GameObject> scene;     // the sub-scene's root object
    rv::Ref<rv::GameObject> uiScreen;  // the object of its screen (an ISubSceneScreen), or none
  };

  // The camera flight's length, in game seconds.
  static constexpr float kCameraTransitionTime = 0.5f;

  SimpleSceneManager();

  bool useInitialScene = true;           // scene data: select initialSceneID on the first frame
  bool useCameraTransitions = true;      // scene data
  std::string initialSceneID;            // scene data
  std::vector<Scene> scenes;             // scene data
  std::optional<Scene> lastLoadedScene;  // none until a known id was selected
  rv::Event<const std::string&> onLoadScene;

  // Activates every entry whose id equals `id` (exact comparison) and deactivates the others;
  // hides the previous sub-scene's screen, flies the camera, shows the first such entry's
  // screen, raises onLoadScene and calls `callback` (may be empty). An id that no entry has
  // leaves every sub-scene inactive and no screen shown; the event and callback still come.
  // Handlers may call SetScene again.
  void SetScene(const std::string& id, const std::function<void()>& callback = {});
  void HideAllScenes();

  // Creation: reports screens that are not ISubSceneScreen objects to the console.
  void Awake() override;
  // First frame: selects initialSceneID when useInitialScene.
  void Start() override;

 private:
  std::optional<Scene> FindScene(const std::string& id) const;
  void ActivateScenes(const std::string& id);
  void FlyCamera(const Scene& from, const Scene& to);
  void StopFlight();
  static rv::Camera* FirstActiveCamera(const Scene& scene);
  static ISubSceneScreen* ScreenOf(const Scene& scene);

  rv::Ref<SimpleAnimation> flight_;
  unsigned setSceneCalls_ = 0;
};

}  // namespace game
