/*
 * Picks one of a fixed table of invented adverts by hashing a key, and paints its picture from
 * rectangles and discs. Places in the picture are fractions of the box, while sizes are fractions
 * of its shorter side, so the figure and the prize keep their proportions in a wide or a tall box.
 * Shapes are painted back to front.
 */
#include "platform/render/MadeUpAdvert.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/render/UiDrawer.h"

namespace rv {
namespace {

const std::array<MadeUpAdvert, 4> kAdverts{{
    {"Castle Stackers",
     "Build the tallest tower in the kingdom!",
     "PLAY FREE",
     {0.45f, 0.7f, 0.95f, 1},
     {0.35f, 0.6f, 0.25f, 1},
     {0.85f, 0.55f, 0.2f, 1},
     {0.95f, 0.85f, 0.3f, 1}},
    {"Ocean Dash",
     "Surf the waves, dodge the sharks.",
     "INSTALL",
     {0.3f, 0.55f, 0.85f, 1},
     {0.1f, 0.35f, 0.65f, 1},
     {0.95f, 0.45f, 0.35f, 1},
     {1.0f, 0.95f, 0.6f, 1}},
    {"Candy Farm",
     "Grow, bake and share sweet treats.",
     "PLAY NOW",
     {0.95f, 0.75f, 0.85f, 1},
     {0.55f, 0.8f, 0.35f, 1},
     {0.85f, 0.3f, 0.55f, 1},
     {1.0f, 1.0f, 1.0f, 1}},
    {"Space Courier",
     "Deliver parcels across the galaxy.",
     "GET IT",
     {0.08f, 0.08f, 0.25f, 1},
     {0.45f, 0.4f, 0.5f, 1},
     {0.9f, 0.9f, 0.95f, 1},
     {0.4f, 0.9f, 0.95f, 1}},
}};

// Maps fractions of the box to a point, (0, 0) being its min corner: for min (100, 50) and size
// (200, 400), At(box, 0.8, 0.78) gives (260, 362).
glm::vec2 At(const UiRect& box, float x, float y) { return box.min + box.size * glm::vec2(x, y); }

}  // namespace

const MadeUpAdvert& MadeUpAdvert::For(std::string_view key) {
  // The remainder keeps the index inside the table; different keys may share an advert.
  return kAdverts[std::hash<std::string_view>{}(key) % kAdverts.size()];
}

void MadeUpAdvert::DrawPicture(UiDrawer& ui, const UiRect& box) const {
  const float unit = std::min(box.size.x, box.size.y);
  ui.Rect(box.min, box.max(), sky);
  ui.Rect(box.min, At(box, 1.0f, 0.3f), ground);
  ui.Disc(At(box, 0.8f, 0.78f), unit * 0.12f, accent);
  // A figure on the ground: legs, body, arms, head, as the game draws its heroes.
  const glm::vec2 feet = At(box, 0.4f, 0.3f);
  // Height and width of the figure: a box of 200x400 has unit 200, so h is 110 and w 35.2.
  const float h = unit * 0.55f;
  const float w = h * 0.32f;
  ui.Rect(feet + glm::vec2(-w * 0.4f, 0), feet + glm::vec2(-w * 0.05f, h * 0.3f), figure);
  ui.Rect(feet + glm::vec2(w * 0.05f, 0), feet + glm::vec2(w * 0.4f, h * 0.3f), figure);
  // The body starts at 0.28 h, just under the leg tops at 0.3 h, so the overlap leaves no gap.
  ui.Rect(feet + glm::vec2(-w * 0.5f, h * 0.28f), feet + glm::vec2(w * 0.5f, h * 0.72f), figure);
  ui.Rect(feet + glm::vec2(w * 0.5f, h * 0.55f), feet + glm::vec2(w * 1.1f, h * 0.68f), figure);
  // An accent band across the body, which has to come after it to be seen.
  ui.Rect(feet + glm::vec2(-w * 0.5f, h * 0.45f), feet + glm::vec2(w * 0.5f, h * 0.55f), accent);
  ui.Disc(feet + glm::vec2(0, h * 0.86f), w * 0.45f, figure);
  // A prize beside it.
  const glm::vec2 prize = At(box, 0.68f, 0.3f);
  ui.Rect(prize, prize + glm::vec2(unit * 0.16f, unit * 0.12f), accent);
  // A stripe up the middle of the prize: 0.065 to 0.095 is centred on 0.08, half of its 0.16
  // width.
  ui.Rect(prize + glm::vec2(unit * 0.065f, 0), prize + glm::vec2(unit * 0.095f, unit * 0.12f),
          figure);
}

}  // namespace rv
