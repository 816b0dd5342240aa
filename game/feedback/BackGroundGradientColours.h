#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/FieldCodec.h"

namespace game {

// One background palette of BackgroundColorManager (scene data; field names as scene files
// write them).
struct backGroundGradientColours {
  rv::Color topColor;
  rv::Color bottomColor;
  rv::Color TowerColor;
  rv::Color groundColor;
  rv::Color groundEdgeColor;
  rv::TemplateRef BGObjectsTemplate;  // background decoration to add with the palette; may be none
};

}  // namespace game
