/*
 * Describes animation, material and rendering types to a TypeRegistry, pairing text names with
 * enumerators and pointers to members. RegisterLookTypes is the way in and runs one helper per
 * group on the same registry. Enums, plain records and components each go through their own
 * registry call, and the chained Field calls add to the type just named. The names are string
 * literals, independent of the C++ identifiers, so renaming a member does not rename its field.
 */
#include "platform/engine/LookTypes.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TypeRegistry.h"

namespace rv {
namespace {

// Goes from the parts to the whole: enums first, then events, states, conditions and transitions,
// then the controller that lists them, and last the Animator that refers to a controller.
void RegisterAnimationTypes(TypeRegistry& registry) {
  registry.Enum<AnimatorUpdateMode>(
      "AnimatorUpdateMode",
      {{"Scaled", AnimatorUpdateMode::Scaled}, {"Unscaled", AnimatorUpdateMode::Unscaled}});
  // Each name is tied to its enumerator, not to a position, so reordering the C++ enum leaves
  // these pairs intact. A new enumerator has no name here until a pair is added.
  registry.Enum<AnimatorConditionMode>("AnimatorConditionMode",
                                       {{"If", AnimatorConditionMode::If},
                                        {"IfNot", AnimatorConditionMode::IfNot},
                                        {"Greater", AnimatorConditionMode::Greater},
                                        {"Less", AnimatorConditionMode::Less},
                                        {"Equals", AnimatorConditionMode::Equals},
                                        {"NotEqual", AnimatorConditionMode::NotEqual}});
  registry.Record<AnimationEvent>("AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("method", &AnimationEvent::method)
      .Field("argument", &AnimationEvent::argument);
  registry.Record<AnimatorState>("AnimatorState")
      .Field("name", &AnimatorState::name)
      .Field("length", &AnimatorState::length)
      .Field("loop", &AnimatorState::loop)
      .Field("speed", &AnimatorState::speed)
      .Field("events", &AnimatorState::events);
  registry.Record<AnimatorCondition>("AnimatorCondition")
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
  // The switch hasExitTime is a field apart from exitTime, so an exit time of 0 can be told from
  // having none.
  registry.Record<AnimatorTransition>("AnimatorTransition")
      .Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  registry.Record<AnimatorController>("AnimatorController")
      .Field("states", &AnimatorController::states)
      .Field("transitions", &AnimatorController::transitions)
      .Field("defaultState", &AnimatorController::defaultState);
  // These are settings of the component; the state that is playing is not among the registered
  // fields.
  registry.Component<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);
}

// Named numbers and named colours are separate records with the same two field names, and the
// material record holds them in separate fields, floats and colors.
void RegisterMaterialTypes(TypeRegistry& registry) {
  registry.Record<MaterialFloat>("MaterialFloat")
      .Field("name", &MaterialFloat::name)
      .Field("value", &MaterialFloat::value);
  registry.Record<MaterialColor>("MaterialColor")
      .Field("name", &MaterialColor::name)
      .Field("value", &MaterialColor::value);
  // The registered name is "Material" although the C++ type is MaterialDesc; text that refers to
  // the type has to use the former.
  registry.Record<MaterialDesc>("Material")
      .Field("name", &MaterialDesc::name)
      .Field("shader", &MaterialDesc::shader)
      .Field("color", &MaterialDesc::color)
      .Field("texture", &MaterialDesc::texture)
      .Field("floats", &MaterialDesc::floats)
      .Field("colors", &MaterialDesc::colors);
}

// Shares one field list between the mesh components, so a field added here appears on both. The
// members are named through Renderer and MeshRenderer, so T must be MeshRenderer or a class
// derived from it.
template <class T>
void RegisterMeshRenderer(TypeRegistry& registry, std::string name) {
  registry.Component<T>(std::move(name))
      .Field("material", &Renderer::materialDesc)
      .Field("mesh", &MeshRenderer::mesh)
      .Field("size", &MeshRenderer::size)
      .Field("center", &MeshRenderer::center);
}

void RegisterRendererTypes(TypeRegistry& registry) {
  registry.Enum<PrimitiveMesh>("PrimitiveMesh", {{"Box", PrimitiveMesh::Box},
                                                 {"Sphere", PrimitiveMesh::Sphere},
                                                 {"Capsule", PrimitiveMesh::Capsule},
                                                 {"Cylinder", PrimitiveMesh::Cylinder},
                                                 {"Plane", PrimitiveMesh::Plane},
                                                 {"Quad", PrimitiveMesh::Quad}});
  RegisterMeshRenderer<MeshRenderer>(registry, "MeshRenderer");
  RegisterMeshRenderer<SkinnedMeshRenderer>(registry, "SkinnedMeshRenderer");
  // The material comes from the Renderer base and is registered again for each component, under
  // the same field name "material", because every component here spells out its full field list.
  registry.Component<SpriteRenderer>("SpriteRenderer")
      .Field("material", &Renderer::materialDesc)
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  // The positions are registered as a whole list, so the number of points comes with the data and
  // not through SetPositionCount. Until a field is written, a line has no points, both widths at
  // 0.1 and world space on.
  registry.Component<LineRenderer>("LineRenderer")
      .Field("material", &Renderer::materialDesc)
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);
  // Here materialDesc is named through ParticleSystem itself, yet the field is still called
  // "material" as on the other drawn components.
  registry.Component<ParticleSystem>("ParticleSystem")
      .Field("material", &ParticleSystem::materialDesc)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("spread", &ParticleSystem::spread)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  // The camera is registered with the renderers but has no material. Both fieldOfView and
  // orthographicSize are registered, whichever projection the orthographic field selects.
  registry.Component<Camera>("Camera")
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth);
}

}  // namespace

// The helpers above are local to this source file, so a new group of types needs a call here to be
// registered. Material records are registered before the components that have a material field.
void RegisterLookTypes(TypeRegistry& registry) {
  RegisterAnimationTypes(registry);
  RegisterMaterialTypes(registry);
  RegisterRendererTypes(registry);
}

}  // namespace rv
