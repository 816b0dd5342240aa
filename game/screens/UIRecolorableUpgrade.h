#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiShadow.h"
#include "platform/engine/UiText.h"

namespace game {

// Marks a part of an upgrade widget (its image, text and/or shadow, any of them may be absent)
// that takes the upgrade's colour and turns grey, or to fixed colours, while the upgrade cannot
// be bought. Main thread only.
class UIRecolorableUpgrade final : public rv::Component {
 public:
  // Scene data.
  bool useAutomaticColors = true;  // the upgrade's colour, its grey() while unavailable
  rv::Color altColor{};            // image and text while unavailable, without automatic colours
  rv::Color shadowAltColor{};      // the shadow while unavailable, without automatic colours
  // The normal colours, saved from the parts once (savedColor), or given by SetBaseColor.
  rv::Color startColor{};
  rv::Color shadowStartColor{};
  bool savedColor = false;

  // Creation: finds the parts on this object and saves their colours.
  void Awake() override;

  // With automatic colours: image and text in `c`, the shadow in `c` 30 % toward opaque black,
  // and these become the normal colours. Works on inactive objects too.
  void SetBaseColor(const rv::Color& c);
  // The normal colours, or the unavailable ones when `alternate`.
  void SetColor(bool alternate);

  // A darker, less saturated version: 40 % toward its luma grey, then 40 % toward opaque black.
  static rv::Color grey(const rv::Color& c);

 private:
  void FindParts();
  void SaveColors();
  void Apply(const rv::Color& color, const rv::Color& shadowColor);

  rv::Ref<rv::UiImage> image_;
  rv::Ref<rv::UiText> text_;
  rv::Ref<rv::UiShadow> shadow_;
};

}  // namespace game
