#pragma once

#include <vector>

#include "game/core/WorldList.h"
#include "game/flow/SavedTransform.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

// Remembers its object's parent and local pose on its first frame and puts it back there on
// request. Scene data calls it by the messages "SaveTransform", "ResetTransform" and
// "ResetAllTransforms". Local scale is not kept. Main thread only.
class SimpleTransformReset final : public rv::Component {
 public:
  SimpleTransformReset();

  // Every live instance, in creation order.
  static WorldList<SimpleTransformReset> objects;

  SavedTransform save;

  void SaveTransform();
  // Re-parents the object under the saved parent (keeping its world pose), then restores the
  // saved local position and rotation. A saved parent that is gone or being destroyed is
  // replaced by the scene root. Does nothing before the first save.
  void ResetTransform();
  // ResetTransform on every registered instance, in registry order.
  static void ResetAllTransforms();

  // Creation: joins `objects`.
  void Awake() override;
  // First frame: SaveTransform.
  void Start() override;
  // Leaves `objects`.
  void OnDestroy() override;
};

}  // namespace game
