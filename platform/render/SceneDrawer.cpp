/*
 * Draws one camera's view of the world in two stages. Collect walks the object trees and sorts
 * what it finds into lists: mesh and sprite items, split into opaque and transparent, and pointers
 * to lines and particle systems. The items are then drawn through the mesh drawer, and lines and
 * particles follow as camera-facing quads in one blended batch. The camera's position and axes,
 * the material looks and the state poses are stored at the start of Draw, since the collecting and
 * drawing methods read them from there.
 */
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MaterialLooks.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/StatePoses.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UiParticle.h"
#include "platform/engine/World.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/GlApi.h"

namespace rv {
namespace {

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The order decides: a gradient entry for the material beats a reveal entry for its shader, and
// both beat the shader's name. Gradient and Reveal are answered only when looks is set and has the
// entry, so AddMesh can use them without testing again.
MeshDrawer::Look LookOf(const Material* material, const MaterialLooks* looks) {
  if (material == nullptr) return MeshDrawer::Look::Lit;
  if (looks != nullptr && looks->GradientOf(*material) != nullptr)
    return MeshDrawer::Look::Gradient;
  if (looks != nullptr && looks->RevealOf(material->shader()) != nullptr)
    return MeshDrawer::Look::Reveal;
  if (material->shader().find("Unlit") != std::string::npos) return MeshDrawer::Look::Unlit;
  return MeshDrawer::Look::Lit;
}

}  // namespace

// Keeps pointers to the mesh drawer and the batch, so both must outlive this object.
SceneDrawer::SceneDrawer(MeshDrawer& meshes, BatchRenderer& batch, unsigned int atlas,
                         glm::vec2 whiteTexel)
    : meshes_(&meshes), batch_(&batch), atlas_(atlas), white_(whiteTexel) {}

void SceneDrawer::Draw(World& world, const Camera& camera) {
  // The lists hold raw pointers to the world's components, good only for this call, so they are
  // emptied before each walk.
  opaque_.clear();
  transparent_.clear();
  lines_.clear();
  particles_.clear();
  const Transform& eye = camera.transform();
  cameraPosition_ = eye.position();
  cameraRight_ = eye.right();
  cameraUp_ = eye.up();
  materialLooks_ = MaterialLooks::Find(world);
  poses_ = StatePoses::Find(world);
  liveTextures_.DropExpired();
  for (const auto& scene : world.scenes()) {
    for (GameObject* root : scene->rootObjects()) Collect(*root, camera, nullptr);
  }

  const Color& background = camera.backgroundColor;
  glClearColor(background.r, background.g, background.b, 1.0f);
  // Clearing depth works only while depth writes are on, which is why every pass that turns them
  // off turns them on again.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  DrawItems(viewProjection);

  batch_->Begin(viewProjection, atlas_, white_);
  particlesDrawn_ = 0;
  for (const LineRenderer* line : lines_) DrawLine(*line);
  for (const ParticleSystem* system : particles_) DrawParticles(*system);
  // Lines and particles are blended without writing depth, so they do not hide one another; meshes
  // drawn before them have already filled the depth buffer.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  batch_->Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Gathers the object and everything below it. An inactive object or a canvas ends the walk for its
// whole subtree. `pose` is the world-space motion handed down by the nearest animator above, or
// null; only meshes use it.
void SceneDrawer::Collect(GameObject& object, const Camera& camera, const glm::mat4* pose) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<Canvas>() != nullptr) return;  // interfaces are the UiDrawer's
  // Lives in this call's frame: the children are visited before the call returns, so the pointer
  // passed to them stays good.
  glm::mat4 ownPose;
  if (const Animator* animator = object.GetComponent<Animator>();
      animator != nullptr && animator->enabled()) {
    // The nearest animator decides, even when its state has no pose.
    pose = nullptr;
    const glm::mat4 local =
        poses_ != nullptr ? poses_->At(animator->currentStateName(), animator->normalizedTime())
                          : glm::mat4(1.0f);
    // An identity pose leaves the pointer null, and the meshes below use their plain transforms.
    if (local != glm::mat4(1.0f)) {
      // The pose works in the model's own space: carry the world there and back around it.
      const Transform& model = object.transform();
      // With M the model's matrix and L the pose, a child at M * C becomes M * L * inverse(M) * M
      // * C = M * L * C: the pose acts between the model and its parts.
      ownPose = model.localToWorldMatrix() * local * model.worldToLocalMatrix();
      pose = &ownPose;
    }
  }
  // The layer is tested for each object by itself, so children of an object on an undrawn layer
  // are still visited.
  const bool onCameraLayer = camera.DrawsLayer(object.layer());
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    Component* c = component.get();
    if (onCameraLayer) {
      if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
        AddMesh(*mesh, pose);
      } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
        AddSprite(*sprite);
      } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
        // DrawLine divides by the number of points less one, so a line needs at least two.
        if (line->positionCount() >= 2) lines_.push_back(line);
      }
    }
    // Stands outside the layer test, so particle systems are gathered on any layer; those at or
    // under a UiParticle are left out.
    if (const auto* system = dynamic_cast<const ParticleSystem*>(c)) {
      if (system->particleCount() > 0 && object.GetComponentInParent<UiParticle>() == nullptr) {
        particles_.push_back(system);
      }
    }
  }
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), camera, pose);
}

void SceneDrawer::AddMesh(const MeshRenderer& renderer, const glm::mat4* pose) {
  const Material* material = renderer.sharedMaterial.get();
  const Color color = material != nullptr ? material->color() : Color{};
  const MeshDrawer::Look look = LookOf(material, materialLooks_);
  const MaterialLooks::Gradient* gradient =
      look == MeshDrawer::Look::Gradient ? materialLooks_->GradientOf(*material) : nullptr;
  const Color top = gradient != nullptr ? material->GetColor(gradient->topColor) : color;
  const Color bottom = gradient != nullptr ? material->GetColor(gradient->bottomColor) : color;
  const glm::mat4 world = renderer.transform().localToWorldMatrix();
  // The centre is an offset in the object's own space, so it turns and scales with the object. The
  // size is applied after it, inside, and does not stretch the offset.
  const glm::mat4 base = glm::translate(pose != nullptr ? *pose * world : world, renderer.center);
  const glm::vec3 size = renderer.size;
  if (look == MeshDrawer::Look::Reveal) {
    const MaterialLooks::Reveal& reveal = *materialLooks_->RevealOf(material->shader());
    const TextureSource* source = materialLooks_->source();
    AddItem(PrimitiveMeshes::ShapeOf(renderer.mesh), glm::scale(base, size), top, bottom, look,
            liveTextures_.Resolve(material->GetTexture(reveal.revealTexture), source),
            liveTextures_.Resolve(material->GetTexture(reveal.maskTexture), source));
    return;
  }
  if (renderer.mesh != PrimitiveMesh::Capsule) {
    AddItem(PrimitiveMeshes::ShapeOf(renderer.mesh), glm::scale(base, size), top, bottom, look);
    return;
  }
  // A capsule: a cylinder between two end spheres as wide as the capsule.
  const float cap = std::min(std::max(size.x, size.z), size.y);
  const float body = size.y - cap;
  if (body > 0.0f)
    AddItem(PrimitiveMeshes::Shape::Cylinder, glm::scale(base, {size.x, body, size.z}), top, bottom,
            look);
  for (const float end : {-0.5f, 0.5f}) {
    const glm::mat4 at = glm::translate(base, {0.0f, end * body, 0.0f});
    AddItem(PrimitiveMeshes::Shape::Sphere, glm::scale(at, {size.x, cap, size.z}), top, bottom,
            look);
  }
}

void SceneDrawer::AddSprite(const SpriteRenderer& renderer) {
  const Material* material = renderer.sharedMaterial.get();
  const Color color =
      material != nullptr ? Multiply(material->color(), renderer.color) : renderer.color;
  // Flipping is a negative scale, which also reverses the quad's winding; it stays visible because
  // DrawItems turns face culling off.
  const glm::vec3 size(renderer.size.x * (renderer.flipX ? -1.0f : 1.0f),
                       renderer.size.y * (renderer.flipY ? -1.0f : 1.0f), 1.0f);
  AddItem(PrimitiveMeshes::Shape::Quad, glm::scale(renderer.transform().localToWorldMatrix(), size),
          color, color, MeshDrawer::Look::Unlit);
}

void SceneDrawer::AddItem(PrimitiveMeshes::Shape shape, const glm::mat4& model, const Color& color,
                          const Color& bottom, MeshDrawer::Look look, unsigned int reveal,
                          unsigned int mask) {
  // Dropped only when both colours are fully transparent, so a gradient that fades out at one end
  // is kept.
  if (color.a <= 0.0f && bottom.a <= 0.0f) return;
  // Measured to the model's origin, the translation column of its matrix, not to its nearest
  // point.
  const float distance = glm::length(glm::vec3(model[3]) - cameraPosition_);
  Item item{shape, model, color, bottom, look, distance, reveal, mask};
  (color.a < 1.0f ? transparent_ : opaque_).push_back(item);
}

void SceneDrawer::DrawItems(const glm::mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  meshes_->Begin(viewProjection, cameraPosition_);
  // Opaque items come first and write depth, so transparent ones behind them are hidden.
  for (const Item& item : opaque_) {
    meshes_->Draw(item.shape, item.model, item.color, item.look, item.bottom, item.reveal,
                  item.mask);
  }
  // Farthest first: blending mixes with what is already there, so nearer surfaces must come later.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& item : transparent_) {
    meshes_->Draw(item.shape, item.model, item.color, item.look, item.bottom, item.reveal,
                  item.mask);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Counts items, not renderers: a capsule with a body adds three.
  meshesDrawn_ = static_cast<int>(opaque_.size() + transparent_.size());
}

// Builds a ribbon that faces the camera: each point gets a left and a right edge, and each quad
// reuses the edge of the point before, so the segments join without gaps. Needs at least two
// points, which Collect makes sure of.
void SceneDrawer::DrawLine(const LineRenderer& line) {
  const std::size_t count = line.positionCount();
  const Material* material = line.sharedMaterial.get();
  const Color tint = material != nullptr ? material->color() : Color{};
  glm::vec3 previousLeft{0.0f}, previousRight{0.0f};
  Color previousColor;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    const glm::vec3 p = line.GetWorldPosition(i);
    // The neighbours are clamped at the ends. With three points the direction runs 0 to 1, then 0
    // to 2, then 1 to 2, so the middle joint follows both its segments.
    const glm::vec3 ahead = line.GetWorldPosition(std::min(i + 1, count - 1));
    const glm::vec3 behind = line.GetWorldPosition(i > 0 ? i - 1 : 0);
    glm::vec3 along = ahead - behind;
    glm::vec3 side = glm::cross(along, cameraPosition_ - p);
    const float sideLength = glm::length(side);
    // The cross product vanishes when the line points straight at the camera or its neighbours
    // coincide; the camera's right axis then stands in and avoids a division by zero.
    side = sideLength > 1e-6f ? side / sideLength : cameraRight_;
    // Widths 0.2 to 0.4 over three points give 0.3 at the middle one, so 0.15 to each side.
    const float halfWidth = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
    const glm::vec3 left = p - side * halfWidth, right = p + side * halfWidth;
    const Color color = Multiply(Lerp(line.startColor, line.endColor, t), tint);
    if (i > 0) {
      const glm::vec3 corners[4] = {previousLeft, previousRight, right, left};
      // A quad takes a single colour, so a segment gets the mean of its two ends.
      batch_->Quad(corners, Lerp(previousColor, color, 0.5f), BatchRenderer::Fill::Solid);
    }
    previousLeft = left, previousRight = right, previousColor = color;
  }
}

void SceneDrawer::DrawParticles(const ParticleSystem& system) {
  const Material* material = system.sharedMaterial.get();
  const Color tint = material != nullptr ? material->color() : Color{};
  for (const Particle& particle : system.particles()) {
    Color color = Multiply(particle.color, tint);
    // Fade out over the last third of the particle's life.
    const float left = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
    // With a lifetime of 3 and an age of 2.5, a sixth is left and alpha is halved; up to age 2 the
    // clamp keeps it whole. A lifetime of zero leaves nothing, and the particle is skipped and not
    // counted.
    color.a *= std::clamp(left * 3.0f, 0.0f, 1.0f);
    if (color.a <= 0.0f) continue;
    const glm::vec3 r = cameraRight_ * (0.5f * particle.size),
                    u = cameraUp_ * (0.5f * particle.size);
    const glm::vec3 p = particle.position;
    // Spanned by the camera's axes, so the disc faces the viewer; the position is used as a world
    // position, without the system's transform.
    const glm::vec3 corners[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
    batch_->Quad(corners, color, BatchRenderer::Fill::Disc);
    ++particlesDrawn_;
  }
}

}  // namespace rv
