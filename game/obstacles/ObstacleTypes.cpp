/*
 * Binds the names used in scene data to C++ component types and their fields.
 * RegisterObstacleTypes is the way in; its helpers cover groups of types that share fields and
 * chain Field calls on the builder that each registration returns. A base is registered ahead of
 * the types that call Inherit on it, and that order should be kept. The strings must match the
 * scene data, whereas a C++ member can be renamed without touching it.
 */
#include "game/obstacles/ObstacleTypes.h"

#include "game/heroes/IceBlastRotation.h"
#include "game/heroes/Laser.h"
#include "game/heroes/SceneCall.h"
#include "game/heroes/Web.h"
#include "game/heroes/WebBlack.h"
#include "game/obstacles/ClimbObstacle.h"
#include "game/obstacles/EnemySmashObstacle.h"
#include "game/obstacles/FlyObstacle.h"
#include "game/obstacles/FreezeObstacle.h"
#include "game/obstacles/GenericObstacle.h"
#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/MetalEnemy.h"
#include "game/obstacles/MetalObstacle.h"
#include "game/obstacles/ShootingEnemySmashObstacle.h"
#include "game/obstacles/SmashObstacle.h"
#include "game/obstacles/SwingAnimationCallbacks.h"
#include "game/obstacles/SwingObstacle.h"
#include "game/obstacles/WaterObstacle.h"
#include "platform/engine/TypeRegistry.h"

namespace game {
namespace {

// Takes the builder by value, so a caller can finish its own Inherit and Field calls and pass the
// result on. SmashEnemyParts is not a component and has no registration to inherit from, so each
// enemy type adds its five fields through this helper. Enemy must derive from SmashEnemyParts for
// the member pointers to apply.
template <class Enemy>
void RegisterEnemyParts(rv::ComponentTypeBuilder<Enemy> builder) {
  builder.Field("anim", &SmashEnemyParts::anim)
      .Field("ragdoll", &SmashEnemyParts::ragdoll)
      .Field("blocker", &SmashEnemyParts::blocker)
      .Field("mesh", &SmashEnemyParts::mesh)
      .Field("deadColor", &SmashEnemyParts::deadColor);
}

// Volume must derive from VolumeObstacle. That base is not registered here, so the obstacle field
// is listed for each volume type instead of being inherited.
template <class Volume>
void RegisterVolume(rv::TypeRegistry& registry, const char* name) {
  registry.Component<Volume>(name).Field("obstacle", &VolumeObstacle::obstacle);
}

// Line must be Web or derive from it. Web's line member is left out because it is found on start,
// not set in the scene.
template <class Line>
void RegisterLine(rv::TypeRegistry& registry, const char* name) {
  registry.Component<Line>(name).Field("point1", &Web::point1).Field("point2", &Web::point2);
}

void RegisterSmashFamily(rv::TypeRegistry& registry) {
  registry.Component<SmashObstacle>("SmashObstacle")
      .Field("triggerObject", &SmashObstacle::triggerObject);
  // Inherit brings in SmashObstacle's triggerObject, so neither enemy names it again.
  RegisterEnemyParts(registry.Component<EnemySmashObstacle>("EnemySmashObstacle")
                         .Inherit<SmashObstacle>(registry));
  RegisterEnemyParts(registry.Component<ShootingEnemySmashObstacle>("ShootingEnemySmashObstacle")
                         .Inherit<SmashObstacle>(registry)
                         .Field("range", &ShootingEnemySmashObstacle::range)
                         .Field("shootPoint", &ShootingEnemySmashObstacle::shootPoint)
                         .Field("tracer", &ShootingEnemySmashObstacle::tracer));
}

void RegisterLaserFamily(rv::TypeRegistry& registry) {
  registry.Component<MetalObstacle>("MetalObstacle")
      .Field("path", &MetalObstacle::path)
      .Field("trigger", &MetalObstacle::trigger)
      .Field("blocker", &MetalObstacle::blocker);
  // The anim field is optional: a value set in the scene keeps MetalEnemy::Start from searching
  // for one.
  registry.Component<MetalEnemy>("MetalEnemy")
      .Inherit<MetalObstacle>(registry)
      .Field("splitObject", &MetalEnemy::splitObject)
      .Field("rigObject", &MetalEnemy::rigObject)
      .Field("anim", &MetalEnemy::anim)
      .Field("deadColor", &MetalEnemy::deadColor);
}

void RegisterSwing(rv::TypeRegistry& registry) {
  registry.Component<SwingObstacle>("SwingObstacle")
      .Field("swingStickyPoint", &SwingObstacle::swingStickyPoint)
      .Field("swingAnimation", &SwingObstacle::swingAnimation)
      .Field("sequence", &SwingObstacle::sequence)
      .Field("swingParent", &SwingObstacle::swingParent);
  // SceneCall is a plain struct, not a component, hence Record.
  registry.Record<SceneCall>("SceneCall")
      .Field("target", &SceneCall::target)
      .Field("method", &SceneCall::method);
  registry.Component<SwingAnimationCallbacks>("SwingAnimationCallbacks")
      .Field("onSwingAnimationComplete", &SwingAnimationCallbacks::onSwingAnimationComplete);
}

}  // namespace

void RegisterObstacleTypes(rv::TypeRegistry& registry) {
  RegisterSmashFamily(registry);
  RegisterLaserFamily(registry);
  RegisterVolume<ClimbObstacle>(registry, "ClimbObstacle");
  RegisterVolume<FlyObstacle>(registry, "FlyObstacle");
  RegisterVolume<FreezeObstacle>(registry, "FreezeObstacle");
  RegisterVolume<LaserObstacle>(registry, "LaserObstacle");
  RegisterVolume<WaterObstacle>(registry, "WaterObstacle");
  // Here the power itself is scene data, whereas the climb, fly, freeze and laser volumes fix
  // theirs in code.
  registry.Component<GenericObstacle>("GenericObstacle").Field("power", &GenericObstacle::power);
  RegisterSwing(registry);
  RegisterLine<Web>(registry, "Web");
  RegisterLine<WebBlack>(registry, "WebBlack");
  RegisterLine<Laser>(registry, "Laser");
  registry.Component<IceBlastRotation>("IceBlastRotation")
      .Field("targetRoot", &IceBlastRotation::targetRoot);
}

}  // namespace game
