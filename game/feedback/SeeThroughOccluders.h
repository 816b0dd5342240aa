#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentsUnder.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"

namespace game {

// Lets the player see their racer: every shape under `occluderRoot` (the track) whose box lies
// across the line from the camera to the racer's body is drawn see-through (its colour's alpha
// set to `seeThroughAlpha`) and gets its own colour back once it no longer stands in the way. On
// the camera's object, after the rig in creation order.
class SeeThroughOccluders final : public rv::Component {
 public:
  SeeThroughOccluders() : Component(rv::kLateUpdate) {}

  rv::Ref<rv::GameObject> occluderRoot;  // scene data
  float seeThroughAlpha = 0.3f;

  void LateUpdate() override;
  void OnDestroy() override;

  // The points of the racer's body the camera must see: its middle and its top.
  static std::vector<glm::vec3> SightPoints(const rv::GameObject& racer);
  // Whether the box of the shape lies across one of the lines from `eye` to the points.
  static bool Blocks(const rv::MeshRenderer& mesh, const glm::vec3& eye,
                     const std::vector<glm::vec3>& points);

 private:
  struct Faded {
    rv::Ref<rv::MeshRenderer> mesh;
    rv::MaterialRef own;         // its own material, given back afterwards
    rv::MaterialRef seeThrough;  // the copy it is drawn with meanwhile
  };

  static void FillSightPoints(const rv::GameObject& racer,
                              const std::vector<rv::MeshRenderer*>& shapes,
                              std::vector<glm::vec3>& points);
  // Draws the shape see-through when it stands in the way (keeping last frame's copy from
  // `previous` when it was faded already).
  void FadeIfInTheWay(rv::MeshRenderer& mesh, const glm::vec3& eye, std::vector<Faded>& previous);
  void Restore(std::vector<Faded>& faded);
  // A see-through copy given back earlier that nothing else holds, or none.
  rv::MaterialRef TakeSpareMaterial();

  std::vector<Faded> faded_;
  std::vector<Faded> previous_;         // last frame's, during LateUpdate
  std::vector<glm::vec3> sightPoints_;  // reused every frame
  rv::Bounds sightBox_;                 // around the eye and the sight points
  rv::ComponentsUnder<rv::MeshRenderer> occluders_;
  rv::ComponentsUnder<rv::MeshRenderer> playerShapes_;
  // Copies no longer in use, overwritten for the next shape that fades (no allocation then).
  std::vector<rv::MaterialRef> spareMaterials_;
};

}  // namespace game
