#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace rv {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of one game object relative to its parent, and its place among its
// siblings. Axes: +X right, +Y up, +Z forward. Euler angles are in degrees, applied Z, then X,
// then Y. Owned by its GameObject.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Descendant by a path of names separated by '/', or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  // Interface layout bookkeeping, read and cleared by the EventSystem's layout pass. A dirty
  // element has its subtree laid out again; the marks above it lead the pass down to it.
  // MarkLayoutDirty marks this element's subtree; MarkLayoutChanged marks the subtree of its
  // parent (whose layout group may place it), or its own when it has none. Both cost O(depth) at
  // most and stop at the first ancestor already marked.
  void MarkLayoutDirty();
  void MarkLayoutChanged() { (parent_ != nullptr ? parent_ : this)->MarkLayoutDirty(); }
  bool layoutDirty() const { return layoutDirty_; }
  bool layoutDirtyBelow() const { return layoutDirtyBelow_; }
  void ClearLayoutMarks() { layoutDirty_ = layoutDirtyBelow_ = false; }

  // Local pose.
  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    InvalidateWorldMatrix();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    InvalidateWorldMatrix();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    InvalidateWorldMatrix();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World pose.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void SetForward(const glm::vec3& direction);

  // Kept from the last call until this transform or one above it changes (pose or parent).
  glm::mat4 localToWorldMatrix() const;
  // A number that changes whenever localToWorldMatrix() does, to key values derived from it.
  std::uint64_t worldMatrixStamp() const {
    if (!worldMatrixKept_) localToWorldMatrix();
    return worldMatrixStamp_;
  }
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

 private:
  friend class World;
  void DetachFromParent();
  void AttachTo(Transform* parent);
  // Forgets the kept world matrices of this subtree. A transform whose matrix is not kept has none
  // kept below it, so the walk stops there.
  void InvalidateWorldMatrix();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool layoutDirty_ = true;
  bool layoutDirtyBelow_ = false;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable bool worldMatrixKept_ = false;
  mutable std::uint64_t worldMatrixStamp_ = 0;  // counts the recomputations of worldMatrix_
};

// Rotation helpers in the engine's conventions.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);
// Rotation whose forward (+Z) axis points along direction, with up as close to up as possible.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace rv
