#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the camera and feedback components, the haptic kinds and the background palette
// record for scene data.
void RegisterFeedbackTypes(rv::TypeRegistry& registry);

}  // namespace game
