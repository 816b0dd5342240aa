#pragma once

#include <string_view>
#include <vector>

#include "game/feedback/BackGroundGradientColours.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Material.h"
#include "platform/engine/MaterialDesc.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"

namespace game {

// Recolours the background and the ground from a list of palettes as levels go by: from the
// `colourChangeInterval`-th level preparation on, every preparation draws a palette (possibly the
// same one again). The first frame and the level loop's first reset are one preparation, in
// whichever order they come. Decoration copies it creates are never removed by it. Main thread
// only.
class BackgroundColorManager final : public rv::Component {
 public:
  static constexpr std::string_view kTopColorProperty = "_Color1";
  static constexpr std::string_view kBottomColorProperty = "_Color2";

  // Tells the world's front end that materials holding both colours are drawn as a vertical
  // gradient from the bottom colour to the top one. Safe to call more than once.
  static void AddBackdropLook(rv::World& world);

  int colourChangeInterval = 0;  // scene data
  // The background; its own material copy gets the palette's top and bottom colours.
  rv::Ref<rv::Renderer> bgMaterial;
  // Shared materials recoloured with the palette; each may be none. Code may set them directly;
  // otherwise they are resolved on creation from the scene data's descriptions below.
  rv::MaterialRef towerMaterial;
  rv::MaterialRef groundMaterial;
  rv::MaterialRef groundEdgeMaterial;
  rv::MaterialDesc towerMaterialDesc;
  rv::MaterialDesc groundMaterialDesc;
  rv::MaterialDesc groundEdgeMaterialDesc;
  std::vector<backGroundGradientColours> backgroundColours;

  int resetsCounted() const { return timesReset; }

  // Nothing before the interval is reached; then draws a palette and applies it.
  void CheckIfColourChange();

  // Creation: resolves the materials and subscribes to onReset.
  void Awake() override;
  // First frame: counts the first level preparation unless its reset has been seen already.
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLevelPrepared();
  void OnReset();
  void Apply(const backGroundGradientColours& palette);

  int timesReset = 0;
  int firstFrameCounted_ = -1;  // frame whose preparation Start counted, until a reset claims it
  bool resetSeen_ = false;
  bool reportedNoPalettes_ = false;
  rv::Subscription onReset_;
};

}  // namespace game
