/*
 * Keeps a tree of local poses and derives world poses from it on demand. Position, rotation and
 * scale queries walk up the parents on every call, while localToWorldMatrix keeps its result until
 * InvalidateWorldMatrix drops it, so a write to a local pose or a parent is paired with that call.
 * World setters convert into the parent's space and store only local values. Re-parenting goes
 * through DetachFromParent and AttachTo, which also keep the root list, scene and layout marks in
 * step.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace rv {
namespace {

// An axis scaled to zero inverts to 0 instead of infinity, so no NaN spreads into poses: (2, 0, 4)
// gives (0.5, 0, 0.25).
glm::vec3 SafeInverse(const glm::vec3& s) {
  auto inv = [](float v) { return std::abs(v) < 1e-12f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // Inverse of Y * X * Z: read the angles off the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the element just past 1, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Near X = ±90 degrees, Y and Z turn about the same axis and only their combination can be read.
  // Z is then set to 0 and Y takes the whole turn: X 90, Y 50, Z 20 comes back as about 90, 30, 0.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 stays -90 and needs the added turn to become 270.
    float w = std::fmod(deg, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
  const float length = glm::length(direction);
  if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = direction / length;
  glm::vec3 r = glm::cross(up, f);
  // With up parallel to the direction the cross product vanishes, so +Z stands in for up; if the
  // direction lies along Z as well, +X becomes the right axis. Looking along (0, 1, 0) with the
  // default up gives right (-1, 0, 0) and up (0, 0, 1).
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ && parent != nullptr) return;
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  // The world pose is derived through the parent chain, so it has to be read before the old parent
  // is let go.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  DetachFromParent();
  AttachTo(parent);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under a parent of scale 2 becomes local 3; an axis the parent flattens to 0
    // becomes 0.
    localScale_ = worldScale * SafeInverse(parentScale);
    InvalidateWorldMatrix();
  }
  // The changes are collected first and run last, once parent and pose are final.
  World::BorrowedObjects changed(owner_->world());
  owner_->RefreshActiveInHierarchy(changed.list());
  owner_->world().RunActivationChanges(changed.list());
}

void Transform::MarkLayoutDirty() {
  layoutDirty_ = true;
  // Stopping early relies on a marked ancestor having marks all the way above it.
  for (Transform* above = parent_; above != nullptr && !above->layoutDirtyBelow_;
       above = above->parent_) {
    above->layoutDirtyBelow_ = true;
  }
}

void Transform::DetachFromParent() {
  // Runs while parent_ is still the old parent, so the siblings left behind are laid out again;
  // AttachTo does the same for the new one.
  MarkLayoutChanged();
  InvalidateWorldMatrix();
  owner_->world().OnStructureChanged();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  } else {
    owner_->world().RemoveRoot(*owner_);
  }
}

void Transform::AttachTo(Transform* parent) {
  parent_ = parent;
  InvalidateWorldMatrix();
  owner_->world().OnStructureChanged();
  if (parent != nullptr) {
    parent->children_.push_back(this);
    owner_->SetSceneRecursive(parent->owner_->scene_);
  } else {
    owner_->world().AddRoot(*owner_);
  }
  MarkLayoutChanged();
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) {
    const auto& roots = owner_->scene()->rootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
  }
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& list = parent_->children_;
  // The index counts positions with this transform taken out: in A, B, C, moving A to 1 gives B,
  // A, C. Larger values clamp to the end, which SetAsLastSibling relies on.
  std::erase(list, this);
  const auto clamped =
      static_cast<std::size_t>(std::clamp<int>(index, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(clamped), this);
  owner_->world().OnStructureChanged();
  MarkLayoutChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// An empty path returns this transform. The first child with a matching name is followed without
// backtracking, so a later sibling of the same name is not searched.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_) {
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = QuatFromEuler(degrees);
  InvalidateWorldMatrix();
}

glm::mat4 Transform::localToWorldMatrix() const {
  if (worldMatrixKept_) return worldMatrix_;
  // Translation * rotation * scale, written out: the rotation's columns scaled, then the offset.
  const glm::mat3 turn = glm::mat3_cast(localRotation_);
  const glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.0f),
                        glm::vec4(turn[1] * localScale_.y, 0.0f),
                        glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  // Asking the parent makes it keep its matrix too, which is why InvalidateWorldMatrix may stop at
  // a transform that keeps none.
  worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  worldMatrixKept_ = true;
  ++worldMatrixStamp_;
  return worldMatrix_;
}

void Transform::InvalidateWorldMatrix() {
  if (!worldMatrixKept_) return;
  worldMatrixKept_ = false;
  for (Transform* child : children_) child->InvalidateWorldMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  if (parent_ == nullptr) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  InvalidateWorldMatrix();
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  InvalidateWorldMatrix();
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

// Multiplies axis by axis and ignores rotation: a child turned 90 degrees about Z under scale (2,
// 1, 1) still reports 2 on X.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetForward(const glm::vec3& direction) { SetRotation(LookRotation(direction)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  const glm::vec3 local = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the outermost parent inwards. With offset 1 and scale 2, 3 maps to 7,
// and back as (7 - 1) / 2.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return SafeInverse(localScale_) * (glm::inverse(localRotation_) * (inParent - localPosition_));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  if (space == Space::Self) {
    SetPosition(position() + rotation() * delta);
  } else {
    SetPosition(position() + delta);
  }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat delta = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; on the left, below, about the
    // world's.
    localRotation_ = glm::normalize(localRotation_ * delta);
    InvalidateWorldMatrix();
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  SetRotation(LookRotation(target - position(), worldUp));
}

}  // namespace rv
