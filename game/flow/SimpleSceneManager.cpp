#include "game/flow/SimpleSceneManager.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/flow/ISubSceneScreen.h"
#include "game/racers/SimpleAnimation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Console.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace game {

SimpleSceneManager::SimpleSceneManager() {
  RegisterMessage("SetScene", [this](const rv::MessageArg& id) { SetScene(id); });
  RegisterMessage("HideAllScenes", [this](const rv::MessageArg&) { HideAllScenes(); });
}

void SimpleSceneManager::Awake() {
  for (const Scene& entry : scenes) {
    if (entry.uiScreen && ScreenOf(entry) == nullptr) {
      rv::Console::Error(
          "SimpleSceneManager: the screen '" + entry.uiScreen->name() + "' of sub-scene '" +
              entry.id +
              "' has no screen component (a UIBaseScreen); it will not be shown or hidden",
          &gameObject());
    }
  }
}

void SimpleSceneManager::Start() {
  if (useInitialScene) SetScene(initialSceneID);
}

void SimpleSceneManager::SetScene(const std::string& id, const std::function<void()>& callback) {
  const unsigned call = ++setSceneCalls_;
  // A copy: handlers below may change `scenes`.
  const std::optional<Scene> scene = FindScene(id);
  ActivateScenes(id);
  StopFlight();
  if (lastLoadedScene) {
    if (useCameraTransitions && scene) FlyCamera(*lastLoadedScene, *scene);
    if (ISubSceneScreen* previous = ScreenOf(*lastLoadedScene)) previous->HideScreen();
  }
  if (scene) {
    if (ISubSceneScreen* screen = ScreenOf(*scene)) screen->ShowScreen();
  }
  onLoadScene.Raise(id);
  if (callback) callback();
  // A handler that selected another sub-scene meanwhile has the last word.
  if (call == setSceneCalls_) lastLoadedScene = scene;
}

void SimpleSceneManager::HideAllScenes() {
  for (const Scene& entry : scenes) {
    if (entry.scene) entry.scene->SetActive(false);
  }
}

std::optional<SimpleSceneManager::Scene> SimpleSceneManager::FindScene(
    const std::string& id) const {
  for (const Scene& entry : scenes) {
    if (entry.id == id) return entry;
  }
  return std::nullopt;
}

void SimpleSceneManager::ActivateScenes(const std::string& id) {
  const std::vector<Scene> entries = scenes;  // activation hooks may change `scenes`
  for (const Scene& entry : entries) {
    if (entry.scene) entry.scene->SetActive(entry.id == id);
  }
}

// The previous sub-scene's root is already inactive here, so its camera is found only when the
// same sub-scene is selected again; the flight then starts where the camera is.
void SimpleSceneManager::FlyCamera(const Scene& from, const Scene& to) {
  rv::Camera* fromCamera = FirstActiveCamera(from);
  rv::Camera* toCamera = FirstActiveCamera(to);
  if (fromCamera == nullptr || toCamera == nullptr) return;
  const glm::vec3 targetPosition = toCamera->transform().position();
  const glm::quat targetRotation = toCamera->transform().rotation();
  toCamera->transform().SetPosition(fromCamera->transform().position());
  toCamera->transform().SetRotation(fromCamera->transform().rotation());
  const rv::Ref<rv::Camera> origin(fromCamera);
  const rv::Ref<rv::Camera> moving(toCamera);
  flight_ = SimpleAnimation::AnimateLinear(
      kCameraTransitionTime,
      [origin, moving, targetPosition, targetRotation](float progress) {
        if (!moving) return;
        rv::Transform& camera = moving->transform();
        if (!origin) {  // the camera it left from is gone: finish on the target
          camera.SetPosition(targetPosition);
          camera.SetRotation(targetRotation);
          return;
        }
        const rv::Transform& start = origin->transform();
        camera.SetPosition(glm::mix(start.position(), targetPosition, progress));
        camera.SetRotation(glm::slerp(start.rotation(), targetRotation, progress));
      },
      nullptr);
}

// A new selection ends the flight of the previous one, so two flights never steer one camera.
void SimpleSceneManager::StopFlight() {
  if (SimpleAnimation* flight = flight_.get()) {
    flight->Stop();
    world().Destroy(flight->gameObject());
  }
  flight_ = nullptr;
}

rv::Camera* SimpleSceneManager::FirstActiveCamera(const Scene& scene) {
  if (!scene.scene) return nullptr;
  for (rv::Camera* camera : scene.scene->GetComponentsInChildren<rv::Camera>()) {
    if (camera->enabled()) return camera;
  }
  return nullptr;
}

ISubSceneScreen* SimpleSceneManager::ScreenOf(const Scene& scene) {
  if (!scene.uiScreen) return nullptr;
  return scene.uiScreen->GetComponent<ISubSceneScreen>();
}

}  // namespace game
