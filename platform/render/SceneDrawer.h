#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/LiveTextureCache.h"
#include "platform/render/MeshDrawer.h"

namespace rv {

class BatchRenderer;
class Camera;
class GameObject;
class LineRenderer;
class MaterialLooks;
class MeshRenderer;
class ParticleSystem;
class StatePoses;
class SpriteRenderer;
class World;

// Draws one camera's view of a world into the bound framebuffer: the camera's background colour,
// then the active mesh and sprite renderers on the camera's layers (opaque ones first, see-through
// ones from far to near), then line renderers as camera-facing strips and particles as
// camera-facing discs. Particles of interface effects are left to the UiDrawer. Needs a current
// OpenGL context. Main thread only.
class SceneDrawer {
 public:
  SceneDrawer(MeshDrawer& meshes, BatchRenderer& batch, unsigned int atlas, glm::vec2 whiteTexel);

  void Draw(World& world, const Camera& camera);

  // Drawn in the last Draw.
  int meshesDrawn() const { return meshesDrawn_; }
  int particlesDrawn() const { return particlesDrawn_; }

 private:
  struct Item {
    PrimitiveMeshes::Shape shape;
    glm::mat4 model;
    Color color;
    Color bottom;
    MeshDrawer::Look look;
    float distance;
    unsigned int reveal = 0;  // the reveal and mask textures of a MaterialLooks reveal
    unsigned int mask = 0;
  };

  // `pose` is the draw-time pose of the nearest animated model above (or at) the object, in world
  // space; null when there is none.
  void Collect(GameObject& object, const Camera& camera, const glm::mat4* pose);
  void AddMesh(const MeshRenderer& renderer, const glm::mat4* pose);
  void AddSprite(const SpriteRenderer& renderer);
  void AddItem(PrimitiveMeshes::Shape shape, const glm::mat4& model, const Color& color,
               const Color& bottom, MeshDrawer::Look look, unsigned int reveal = 0,
               unsigned int mask = 0);
  void DrawItems(const glm::mat4& viewProjection);
  void DrawLine(const LineRenderer& line);
  void DrawParticles(const ParticleSystem& system);

  MeshDrawer* meshes_;
  BatchRenderer* batch_;
  unsigned int atlas_;
  glm::vec2 white_;
  glm::vec3 cameraPosition_{0.0f};
  glm::vec3 cameraRight_{1, 0, 0};
  glm::vec3 cameraUp_{0, 1, 0};
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  std::vector<const LineRenderer*> lines_;
  std::vector<const ParticleSystem*> particles_;
  LiveTextureCache liveTextures_;
  const MaterialLooks* materialLooks_ = nullptr;  // the drawn world's, while Draw runs
  const StatePoses* poses_ = nullptr;             // likewise
  int meshesDrawn_ = 0;
  int particlesDrawn_ = 0;
};

}  // namespace rv
