#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Color.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/ShaderProgram.h"

namespace rv {

// Draws unit primitives with one directional light and an ambient term, or unlit, or as a
// vertical two-colour gradient (backdrops), or lit showing a reveal texture where a paint mask is
// painted (the painting game). Needs a current OpenGL context for its whole life.
class MeshDrawer {
 public:
  enum class Look { Lit, Unlit, Gradient, Reveal };

  MeshDrawer();

  // Binds the program and the shapes for a run of Draw calls with this camera.
  void Begin(const glm::mat4& viewProjection, const glm::vec3& cameraPosition);
  // `bottom` is used by the gradient only (`color` is its top); the two textures by the reveal
  // only (the mask's alpha picks the reveal over `color`).
  void Draw(PrimitiveMeshes::Shape shape, const glm::mat4& model, const Color& color, Look look,
            const Color& bottom = {}, unsigned int revealTexture = 0, unsigned int maskTexture = 0);

 private:
  PrimitiveMeshes meshes_;
  ShaderProgram program_;
  int viewProjection_;
  int model_;
  int normalMatrix_;
  int color_;
  int bottomColor_;
  int look_;
  int cameraPosition_;
  int revealTexture_;
  int maskTexture_;
};

}  // namespace rv
