/*
 * Makes the haptic, camera and background types known to the type registry, so that scene data can
 * name them and set their fields. One public function hands the same registry to three local
 * helpers, one for each group of types. An entry pairs a quoted name with a member pointer, so the
 * compiler checks the member but not the text: renaming a member leaves its quoted name as it was.
 */
#include "game/feedback/FeedbackTypes.h"

#include "game/feedback/BGGradient.h"
#include "game/feedback/BackgroundColorManager.h"
#include "game/feedback/Billboard.h"
#include "game/feedback/CameraFollow.h"
#include "game/feedback/CameraFraming.h"
#include "game/feedback/CameraShake.h"
#include "game/feedback/HapticEvent.h"
#include "game/feedback/ParticleTrigger.h"
#include "game/feedback/SeeThroughOccluders.h"
#include "game/feedback/WinCelebration.h"
#include "platform/android/Haptics.h"
#include "platform/engine/TypeRegistry.h"

namespace game {
namespace {

void RegisterHaptics(rv::TypeRegistry& registry) {
  using rv::HapticKind;
  // Texts and enumerators are paired by hand, so a kind added to HapticKind has no text here until
  // it gets its own pair.
  registry.Enum<HapticKind>("HapticKind", {{"Selection", HapticKind::Selection},
                                           {"Success", HapticKind::Success},
                                           {"Warning", HapticKind::Warning},
                                           {"Failure", HapticKind::Failure},
                                           {"LightImpact", HapticKind::LightImpact},
                                           {"MediumImpact", HapticKind::MediumImpact},
                                           {"HeavyImpact", HapticKind::HeavyImpact},
                                           {"None", HapticKind::None}});
  // The field starts as Selection in the class, and its enum is registered first, just above.
  registry.Component<HapticEvent>("HapticEvent").Field("type", &HapticEvent::type);
}

void RegisterCamera(rv::TypeRegistry& registry) {
  registry.Component<CameraFollow>("CameraFollow")
      .Field("offset", &CameraFollow::offset)
      .Field("lookOffset", &CameraFollow::lookOffset)
      .Field("antManlookOffset", &CameraFollow::antManlookOffset)
      .Field("distance", &CameraFollow::distance)
      .Field("antManDistance", &CameraFollow::antManDistance);
  registry.Component<CameraFraming>("CameraFraming")
      .Field("margin", &CameraFraming::margin)
      .Field("hudTop", &CameraFraming::hudTop)
      .Field("hudBottom", &CameraFraming::hudBottom)
      .Field("maxPullBack", &CameraFraming::maxPullBack)
      .Field("returnSpeed", &CameraFraming::returnSpeed);
  // With occluderRoot unset, the component fades nothing.
  registry.Component<SeeThroughOccluders>("SeeThroughOccluders")
      .Field("occluderRoot", &SeeThroughOccluders::occluderRoot)
      .Field("seeThroughAlpha", &SeeThroughOccluders::seeThroughAlpha);
  registry.Component<CameraShake>("CameraShake")
      .Field("heavyShakeAmount", &CameraShake::heavyShakeAmount)
      .Field("heavyShakeSpeed", &CameraShake::heavyShakeSpeed);
  registry.Component<Billboard>("Billboard");
  // burst and crown may stay unset, because WinCelebration checks both before each use.
  registry.Component<WinCelebration>("WinCelebration")
      .Field("burst", &WinCelebration::burst)
      .Field("crown", &WinCelebration::crown)
      .Field("burstOffset", &WinCelebration::burstOffset)
      .Field("crownOffset", &WinCelebration::crownOffset);
}

void RegisterBackground(rv::TypeRegistry& registry) {
  // Registered through Record, unlike the types below, which go through Component. The quoted
  // names mix capitals, as in topColor beside TowerColor, and match the members letter for letter.
  registry.Record<backGroundGradientColours>("backGroundGradientColours")
      .Field("topColor", &backGroundGradientColours::topColor)
      .Field("bottomColor", &backGroundGradientColours::bottomColor)
      .Field("TowerColor", &backGroundGradientColours::TowerColor)
      .Field("groundColor", &backGroundGradientColours::groundColor)
      .Field("groundEdgeColor", &backGroundGradientColours::groundEdgeColor)
      .Field("BGObjectsTemplate", &backGroundGradientColours::BGObjectsTemplate);
  // The quoted names towerMaterial, groundMaterial and groundEdgeMaterial fill members that end in
  // Desc, while bgMaterial fills a member of the same name. A search for one of those three texts
  // therefore does not lead straight to its member.
  registry.Component<BackgroundColorManager>("BackgroundColorManager")
      .Field("colourChangeInterval", &BackgroundColorManager::colourChangeInterval)
      .Field("bgMaterial", &BackgroundColorManager::bgMaterial)
      .Field("towerMaterial", &BackgroundColorManager::towerMaterialDesc)
      .Field("groundMaterial", &BackgroundColorManager::groundMaterialDesc)
      .Field("groundEdgeMaterial", &BackgroundColorManager::groundEdgeMaterialDesc)
      .Field("backgroundColours", &BackgroundColorManager::backgroundColours);
  registry.Component<BGGradient>("BGGradient")
      .Field("topColor", &BGGradient::topColor)
      .Field("bottomColor", &BGGradient::bottomColor)
      .Field("gradientHeight", &BGGradient::gradientHeight)
      .Field("gradient", &BGGradient::gradient)
      .Field("camera", &BGGradient::camera);
  // An empty list is fine: the component loops over it and switches on nothing.
  registry.Component<ParticleTrigger>("ParticleTrigger")
      .Field("particlesToTrigger", &ParticleTrigger::particlesToTrigger);
}

}  // namespace

// No type appears in more than one of the three groups.
void RegisterFeedbackTypes(rv::TypeRegistry& registry) {
  RegisterHaptics(registry);
  RegisterCamera(registry);
  RegisterBackground(registry);
}

}  // namespace game
