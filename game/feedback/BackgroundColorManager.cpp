/*
 * Counts level preparations and, once enough have passed, paints a randomly drawn palette onto the
 * background, ground and tower materials. Preparations are reported by Start and by onReset, and
 * both lead to OnLevelPrepared. resetSeen_ and firstFrameCounted_ keep the two sources from
 * counting the same first preparation twice. The materials are resolved in Awake, so they are
 * ready before a palette is applied.
 */
#include "game/feedback/BackgroundColorManager.h"

#include <string>

#include "game/core/GameEvents.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MaterialLooks.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace game {
namespace {

void ResolveIfUnset(rv::MaterialRef& material, const rv::MaterialDesc& desc, rv::World& world) {
  // A material set by code beforehand wins over the scene description.
  if (!material) material = desc.Resolve(world);
}

void Recolour(const rv::MaterialRef& material, const rv::Color& color) {
  if (material) material->SetColor(color);
}

}  // namespace

void BackgroundColorManager::AddBackdropLook(rv::World& world) {
  rv::MaterialLooks::Of(world).AddGradient(
      {std::string(kTopColorProperty), std::string(kBottomColorProperty)});
}

void BackgroundColorManager::Awake() {
  ResolveIfUnset(towerMaterial, towerMaterialDesc, world());
  ResolveIfUnset(groundMaterial, groundMaterialDesc, world());
  ResolveIfUnset(groundEdgeMaterial, groundEdgeMaterialDesc, world());
  onReset_ = GameEvents::onReset.Subscribe([this] { OnReset(); });
}

void BackgroundColorManager::OnDestroy() { onReset_.Reset(); }

void BackgroundColorManager::Start() {
  if (resetSeen_) return;  // the level loop's first reset came first and was counted
  // Remembers the frame so that a reset later in this same frame can be recognised as the
  // preparation counted here.
  firstFrameCounted_ = world().time().frameCount();
  OnLevelPrepared();
}

void BackgroundColorManager::OnReset() {
  resetSeen_ = true;
  // If Start counted frame 5, the first reset in frame 5 is swallowed and the mark cleared to -1;
  // a second reset in frame 5, or one in a later frame, counts normally.
  if (firstFrameCounted_ == world().time().frameCount()) {
    // The level loop's first reset in the same first frame: already counted by Start.
    firstFrameCounted_ = -1;
    return;
  }
  OnLevelPrepared();
}

void BackgroundColorManager::OnLevelPrepared() {
  ++timesReset;
  CheckIfColourChange();
}

void BackgroundColorManager::CheckIfColourChange() {
  // With an interval of 3, preparations 1 and 2 keep the scene's colours and the third is the
  // first to draw; with 0 the very first one draws.
  if (timesReset < colourChangeInterval) return;
  if (backgroundColours.empty()) {
    // The flag limits the error to once per component, since this point is reached again on each
    // later preparation.
    if (!reportedNoPalettes_) {
      reportedNoPalettes_ = true;
      rv::Console::Error("BackgroundColorManager on '" + gameObject().name() +
                             "' has no background colours to choose from; add palettes to "
                             "backgroundColours",
                         &gameObject());
    }
    return;
  }
  // Needs the empty check above: without palettes there is no valid index to draw.
  const int index = rv::Random::Shared().Range(0, static_cast<int>(backgroundColours.size()));
  Apply(backgroundColours[static_cast<std::size_t>(index)]);
}

void BackgroundColorManager::Apply(const backGroundGradientColours& palette) {
  if (rv::Renderer* background = bgMaterial.get()) {
    rv::Material& material = background->material();
    material.SetColor(kTopColorProperty, palette.topColor);
    material.SetColor(kBottomColorProperty, palette.bottomColor);
  }
  Recolour(groundMaterial, palette.groundColor);
  Recolour(groundEdgeMaterial, palette.groundEdgeColor);
  Recolour(towerMaterial, palette.TowerColor);
  if (palette.BGObjectsTemplate) rv::Instantiate(world(), *palette.BGObjectsTemplate);
}

}  // namespace game
