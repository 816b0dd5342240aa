/*
 * Draws shapes with one shader program whose uLook uniform chooses the colouring for each draw.
 * Begin sets what a run shares: the program, the bound shapes, the view-projection and the camera
 * position. Draw then sets what differs per shape, so it needs Begin first, and again once other
 * code has bound another program or other vertex data. Lighting is worked out per fragment in
 * world space.
 */
#include "platform/render/MeshDrawer.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "platform/render/GlApi.h"

namespace rv {
namespace {

// The world position goes on to the fragment shader, which compares it with the camera position to
// turn a normal facing away from the viewer around, so both sides of a surface are lit.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Looks: 0 lit, 1 unlit, 2 gradient, 3 lit reveal (the reveal texture where the mask's alpha is
// painted, the colour elsewhere). The light comes from above, behind the camera's usual side,
// with a soft sky/ground ambient so shadowed faces keep their colour.
constexpr const char* kFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform vec4 uColor;
uniform vec4 uBottomColor;
uniform int uLook;
uniform vec3 uCameraPosition;
uniform sampler2D uRevealTex;
uniform sampler2D uMaskTex;
out vec4 fragColor;
void main() {
  if (uLook == 2) {
    fragColor = mix(uBottomColor, uColor, clamp(vUv.y, 0.0, 1.0));
    return;
  }
  if (uLook == 1) {
    fragColor = uColor;
    return;
  }
  vec4 base = uColor;
  if (uLook == 3 && texture(uMaskTex, vUv).a >= 0.5) base = texture(uRevealTex, vUv);
  vec3 n = normalize(vNormal);
  if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
  vec3 light = normalize(vec3(-0.35, 0.85, -0.4));
  float diffuse = max(dot(n, light), 0.0);
  float ambient = mix(0.45, 0.6, n.y * 0.5 + 0.5);
  fragColor = vec4(base.rgb * min(ambient + 0.55 * diffuse, 1.15), uColor.a);
}
)";

}  // namespace

// Locations are looked up once here and reused by each draw. Members initialise in declaration
// order, so program_ must stay declared before the locations.
MeshDrawer::MeshDrawer()
    : program_(kVertex, kFragment),
      viewProjection_(program_.Uniform("uViewProjection")),
      model_(program_.Uniform("uModel")),
      normalMatrix_(program_.Uniform("uNormalMatrix")),
      color_(program_.Uniform("uColor")),
      bottomColor_(program_.Uniform("uBottomColor")),
      look_(program_.Uniform("uLook")),
      cameraPosition_(program_.Uniform("uCameraPosition")),
      revealTexture_(program_.Uniform("uRevealTex")),
      maskTexture_(program_.Uniform("uMaskTex")) {}

void MeshDrawer::Begin(const glm::mat4& viewProjection, const glm::vec3& cameraPosition) {
  program_.Use();
  meshes_.Bind();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(cameraPosition_, 1, glm::value_ptr(cameraPosition));
}

// For the lit looks, brightness is ambient plus 0.55 times diffuse, capped at 1.15. A face
// pointing straight up and seen from above has ambient 0.6 and diffuse about 0.85, giving about
// 1.07; one pointing straight down and seen from below gets 0.45 and no diffuse. Alpha comes from
// `color`, even where the reveal texture shows.
void MeshDrawer::Draw(PrimitiveMeshes::Shape shape, const glm::mat4& model, const Color& color,
                      Look look, const Color& bottom, unsigned int revealTexture,
                      unsigned int maskTexture) {
  // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a scale
  // of (2, 1, 1) takes the normal (1, 1, 0) to (0.5, 1, 0). The shader normalises the length
  // again. The model needs a non-zero scale on each axis for the inverse to exist.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4f(color_, color.r, color.g, color.b, color.a);
  glUniform4f(bottomColor_, bottom.r, bottom.g, bottom.b, bottom.a);
  // The enum's order is part of the shader's contract: Lit 0, Unlit 1, Gradient 2, Reveal 3.
  // Reordering Look without changing the shader would swap the looks.
  glUniform1i(look_, static_cast<int>(look));
  if (look == Look::Reveal) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, revealTexture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, maskTexture);
    // Unit 0 becomes active again so that later code binding a texture without choosing a unit
    // does not replace the reveal or the mask.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(revealTexture_, 1);
    glUniform1i(maskTexture_, 2);
  }
  meshes_.Draw(shape);
}

}  // namespace rv
