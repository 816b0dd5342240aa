/*
 * Keeps one snapshot per object and puts the object back to it on request. Start takes the first
 * snapshot and every later save overwrites it, so a reset returns to the latest one. Instances
 * join a per-world list in Awake and leave it in OnDestroy, which lets a single message reset them
 * all.
 */
#include "game/flow/SimpleTransformReset.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {

WorldList<SimpleTransformReset> SimpleTransformReset::objects;

SimpleTransformReset::SimpleTransformReset() {
  RegisterMessage("SaveTransform", [this](const rv::MessageArg&) { SaveTransform(); });
  RegisterMessage("ResetTransform", [this](const rv::MessageArg&) { ResetTransform(); });
  RegisterMessage("ResetAllTransforms", [](const rv::MessageArg&) { ResetAllTransforms(); });
}

void SimpleTransformReset::Awake() {
  std::vector<rv::Ref<SimpleTransformReset>>& live = objects.In(world());
  std::erase_if(live, [](const rv::Ref<SimpleTransformReset>& entry) { return !entry; });
  live.emplace_back(this);
}

void SimpleTransformReset::Start() { SaveTransform(); }

void SimpleTransformReset::OnDestroy() {
  const rv::Ref<SimpleTransformReset> self(this);
  std::erase_if(objects.In(world()), [&](const rv::Ref<SimpleTransformReset>& entry) {
    return entry == self || !entry;
  });
}

void SimpleTransformReset::SaveTransform() {
  rv::Transform& node = transform();
  save.transform = rv::Ref<rv::GameObject>(gameObject());
  save.parent = node.parent() ? rv::Ref<rv::GameObject>(node.parent()->gameObject()) : nullptr;
  save.position = node.localPosition();
  save.rotation = node.localRotation();
}

void SimpleTransformReset::ResetTransform() {
  rv::GameObject* object = save.transform.get();
  if (object == nullptr) return;
  rv::GameObject* parent = save.parent.get();
  // An object put under a parent that is being destroyed would go with it at the frame's end.
  if (parent != nullptr && parent->pendingDestroy()) parent = nullptr;
  rv::Transform& node = object->transform();
  // The parent must be set first: keeping the world pose while re-parenting changes the local
  // pose, so saved values written earlier would be lost.
  node.SetParent(parent ? &parent->transform() : nullptr, true);
  node.SetLocalPosition(save.position);
  node.SetLocalRotation(save.rotation);
}

void SimpleTransformReset::ResetAllTransforms() {
  // Loops over a copy, so changes to the list during a reset cannot break the iteration; entries
  // that are gone by their turn yield null and are skipped.
  const std::vector<rv::Ref<SimpleTransformReset>> snapshot = objects;
  for (const rv::Ref<SimpleTransformReset>& entry : snapshot) {
    if (SimpleTransformReset* reset = entry.get()) reset->ResetTransform();
  }
}

}  // namespace game
