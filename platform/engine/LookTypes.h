#pragma once

namespace rv {

class TypeRegistry;

// Registers the animation and rendering components (Animator, MeshRenderer, SkinnedMeshRenderer,
// SpriteRenderer, LineRenderer, ParticleSystem, Camera) and their records (AnimatorController,
// AnimatorState, AnimationEvent, AnimatorTransition, AnimatorCondition, Material) for scene data.
void RegisterLookTypes(TypeRegistry& registry);

}  // namespace rv
