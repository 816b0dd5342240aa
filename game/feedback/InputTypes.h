#pragma once

namespace rv {
class TypeRegistry;
}

namespace game {

// Registers the pointer-input components (joystick, swipe detectors, ray dragger, joystick
// walker) and the swipe axis for scene data.
void RegisterInputTypes(rv::TypeRegistry& registry);

}  // namespace game
