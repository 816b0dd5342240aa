/*
 * Each frame, finds the shapes whose boxes cut the lines from the camera to the player's racer and
 * swaps their materials for see-through copies. LateUpdate sets last frame's list aside, moves the
 * shapes still in the way back into the current list, and restores what is left over. Copies given
 * back go to a spare pool, from which the next shape to fade takes its material.
 */
#include "game/feedback/SeeThroughOccluders.h"

#include <algorithm>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>

#include "game/racers/PlayerCharacter.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"

namespace game {
namespace {

// Whether the segment from `from` to `to` (its ends excluded by a small amount, so the ground
// under the racer and the shapes it touches do not count) passes through the box.
bool SegmentCrosses(const rv::Bounds& box, const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 direction = to - from;
  // enter and leave bound the part of the segment inside the box, as fractions of its length.
  // Stopping at 0.95 ignores the last twentieth: with the eye at 0 and the point at 10 on one
  // axis, a box from 4 to 5 gives 0.4 to 0.5 and counts, while one starting at 9.6 gives 0.96 and
  // does not.
  float enter = 0.0f;
  float leave = 0.95f;
  for (int axis = 0; axis < 3; ++axis) {
    // Along this axis the segment hardly moves, so dividing would give huge or undefined
    // fractions; it lies between the two faces or misses the box.
    if (std::abs(direction[axis]) < 1e-6f) {
      if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
      continue;
    }
    float t0 = (box.min[axis] - from[axis]) / direction[axis];
    float t1 = (box.max[axis] - from[axis]) / direction[axis];
    // A negative direction meets the max face first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

bool AnySightLineCrosses(const rv::Bounds& box, const glm::vec3& eye,
                         const std::vector<glm::vec3>& points) {
  return std::any_of(points.begin(), points.end(),
                     [&](const glm::vec3& point) { return SegmentCrosses(box, eye, point); });
}

// The box around the eye and the points, which holds every sight line.
rv::Bounds SightBox(const glm::vec3& eye, const std::vector<glm::vec3>& points) {
  // Starting from the eye keeps the box valid even without points.
  rv::Bounds box{eye, eye};
  for (const glm::vec3& point : points) {
    box.min = glm::min(box.min, point);
    box.max = glm::max(box.max, point);
  }
  return box;
}

}  // namespace

std::vector<glm::vec3> SeeThroughOccluders::SightPoints(const rv::GameObject& racer) {
  std::vector<glm::vec3> points;
  FillSightPoints(racer, racer.GetComponentsInChildren<rv::MeshRenderer>(), points);
  return points;
}

void SeeThroughOccluders::FillSightPoints(const rv::GameObject& racer,
                                          const std::vector<rv::MeshRenderer*>& shapes,
                                          std::vector<glm::vec3>& points) {
  // Inside out on purpose, so the first enabled shape replaces both corners.
  rv::Bounds body{glm::vec3(std::numeric_limits<float>::max()),
                  glm::vec3(std::numeric_limits<float>::lowest())};
  bool any = false;
  for (const rv::MeshRenderer* mesh : shapes) {
    if (!mesh->enabled()) continue;
    const rv::Bounds box = mesh->bounds();
    body.min = glm::min(body.min, box.min);
    body.max = glm::max(body.max, box.max);
    any = true;
  }
  points.clear();
  // Without an enabled shape the body box is still inside out and has no usable centre.
  if (!any) {
    points.push_back(racer.transform().position());
    return;
  }
  const glm::vec3 middle = body.center();
  points.push_back(middle);
  points.push_back(glm::vec3(middle.x, body.max.y, middle.z));
}

bool SeeThroughOccluders::Blocks(const rv::MeshRenderer& mesh, const glm::vec3& eye,
                                 const std::vector<glm::vec3>& points) {
  return AnySightLineCrosses(mesh.bounds(), eye, points);
}

void SeeThroughOccluders::LateUpdate() {
  // The two lists trade places every frame, so both keep their capacity.
  std::vector<Faded>& previous = previous_;
  // After the clear and the swap, previous holds last frame's shapes and faded_ is empty. If the
  // root or the player is missing, faded_ stays empty and Restore gives every shape its material
  // back.
  previous.clear();
  previous.swap(faded_);
  const rv::GameObject* root = occluderRoot.get();
  const PlayerCharacter* racer = PlayerCharacter::instance.In(world()).get();
  const rv::GameObject* player = racer != nullptr ? &racer->gameObject() : nullptr;
  if (root != nullptr && player != nullptr) {
    const glm::vec3 eye = transform().position();
    FillSightPoints(*player, playerShapes_.Of(*player), sightPoints_);
    sightBox_ = SightBox(eye, sightPoints_);
    for (rv::MeshRenderer* mesh : occluders_.Of(*root)) FadeIfInTheWay(*mesh, eye, previous);
  }
  Restore(previous);
}

void SeeThroughOccluders::FadeIfInTheWay(rv::MeshRenderer& mesh, const glm::vec3& eye,
                                         std::vector<Faded>& previous) {
  if (!mesh.enabled()) return;
  const rv::Bounds box = mesh.bounds();
  // The cheap test against the box around all sight lines comes first and spares most of the exact
  // work for shapes far from them.
  if (!box.Intersects(sightBox_) || !AnySightLineCrosses(box, eye, sightPoints_)) return;
  const auto kept = std::find_if(previous.begin(), previous.end(),
                                 [&](const Faded& f) { return f.mesh.get() == &mesh; });
  // Must come before sharedMaterial is read: a shape already faded carries the copy, which would
  // be taken for its own material. Removing the entry from previous keeps Restore from undoing the
  // fade.
  if (kept != previous.end()) {
    faded_.push_back(*kept);
    previous.erase(kept);
    return;
  }
  const rv::MaterialRef own = mesh.sharedMaterial;
  if (own && own->color().a < 1.0f) return;  // already see-through by itself
  rv::Color seeThrough = own ? own->color() : rv::Color{};
  seeThrough.a = seeThroughAlpha;
  rv::MaterialRef faded = TakeSpareMaterial();
  if (faded && own) {
    *faded = *own;
  } else if (faded) {
    *faded = rv::Material();
  } else {
    faded = own ? std::make_shared<rv::Material>(*own) : std::make_shared<rv::Material>();
  }
  // Set after the copying above, which overwrites the colour too. The shape's own material is left
  // unchanged, as other shapes may share it.
  faded->SetColor(seeThrough);
  mesh.SetMaterial(faded);
  faded_.push_back({&mesh, own, std::move(faded)});
}

// previous_ is empty between frames, so faded_ holds every shape still to be restored.
void SeeThroughOccluders::OnDestroy() { Restore(faded_); }

void SeeThroughOccluders::Restore(std::vector<Faded>& faded) {
  for (Faded& entry : faded) {
    // A shape that is gone is skipped, but its copy still goes to the pool.
    if (rv::MeshRenderer* mesh = entry.mesh.get()) mesh->SetMaterial(entry.own);
    if (entry.seeThrough) spareMaterials_.push_back(std::move(entry.seeThrough));
  }
  faded.clear();
}

rv::MaterialRef SeeThroughOccluders::TakeSpareMaterial() {
  while (!spareMaterials_.empty()) {
    rv::MaterialRef spare = std::move(spareMaterials_.back());
    spareMaterials_.pop_back();
    // The count is 1 when this local reference is the sole owner. A copy held elsewhere is dropped
    // from the pool, since overwriting it would change what its holder draws.
    if (spare.use_count() == 1) return spare;  // no renderer holds it any more
  }
  return nullptr;
}

}  // namespace game
