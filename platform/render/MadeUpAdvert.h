#pragma once

#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/UiFrame.h"

namespace rv {

class UiDrawer;

// The creative of a simulated advert: an invented game with a title, a tagline and a picture
// drawn from the same plain shapes as the game's own interface (sky, ground, a figure), so that
// the simulated network shows something that reads as an advert rather than its own bookkeeping.
struct MadeUpAdvert {
  const char* title;
  const char* tagline;
  const char* action;  // the call to action on its button
  Color sky;
  Color ground;
  Color figure;
  Color accent;

  // The same key (a placement, a network) always picks the same advert.
  static const MadeUpAdvert& For(std::string_view key);
  // The picture, filling the box.
  void DrawPicture(UiDrawer& ui, const UiRect& box) const;
};

// The small tag every simulated creative carries.
inline constexpr const char* kSimulatedAdvertTag = "SIMULATED ADVERT";

}  // namespace rv
