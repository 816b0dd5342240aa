#include "game/screens/TeachingSymbols.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "game/heroes/HeroFigures.h"
#include "platform/engine/SpriteFigures.h"

namespace game {
namespace {

using Figure = rv::SpriteFigures::Figure;
using Shape = rv::SpriteFigures::Shape;
using glm::vec2;

constexpr rv::Color kInk{0.08f, 0.09f, 0.11f, 1.0f};
constexpr rv::Color kPaper{1.0f, 1.0f, 1.0f, 1.0f};
constexpr rv::Color kCuff{0.23f, 0.48f, 0.84f, 1.0f};

void Disc(Figure& figure, vec2 centre, float radius, rv::Color color) {
  figure.push_back({Shape::Kind::Disc, {centre}, radius, color});
}

void Polygon(Figure& figure, std::vector<vec2> points, rv::Color color) {
  figure.push_back({Shape::Kind::Polygon, std::move(points), 0.0f, color});
}

// A stroke with round ends from a to b, `radius` wide on either side.
void Capsule(Figure& figure, vec2 a, vec2 b, float radius, rv::Color color) {
  const vec2 along = b - a;
  const float length = glm::length(along);
  if (length > 0.0f) {
    const vec2 side = vec2(-along.y, along.x) / length * radius;
    Polygon(figure, {a - side, b - side, b + side, a + side}, color);
  }
  Disc(figure, a, radius, color);
  Disc(figure, b, radius, color);
}

struct Stroke {
  vec2 a;
  vec2 b;
  float radius;
};

// A gloved hand pointing down, its fingertip at the bottom middle of the box: drawn once wider in
// ink for its outline, then in white, with a blue cuff at the wrist.
Figure HandPointer() {
  const std::vector<Stroke> hand = {
      {{0.48f, 0.10f}, {0.48f, 0.56f}, 0.085f},  // the pointing finger
      {{0.56f, 0.66f}, {0.70f, 0.66f}, 0.20f},   // the palm
      {{0.60f, 0.47f}, {0.66f, 0.47f}, 0.085f},  // the folded fingers
      {{0.73f, 0.50f}, {0.78f, 0.52f}, 0.08f},
      {{0.38f, 0.70f}, {0.26f, 0.56f}, 0.07f},  // the thumb
  };
  constexpr float kOutline = 0.035f;
  Figure figure;
  for (const Stroke& part : hand) Capsule(figure, part.a, part.b, part.radius + kOutline, kInk);
  Polygon(figure, {{0.38f, 0.80f}, {0.90f, 0.80f}, {0.90f, 1.0f}, {0.38f, 1.0f}}, kInk);
  for (const Stroke& part : hand) Capsule(figure, part.a, part.b, part.radius, kPaper);
  Polygon(figure, {{0.42f, 0.84f}, {0.86f, 0.84f}, {0.86f, 0.96f}, {0.42f, 0.96f}}, kCuff);
  // The crease between the folded fingers.
  Polygon(figure, {{0.69f, 0.40f}, {0.71f, 0.40f}, {0.71f, 0.53f}, {0.69f, 0.53f}}, kInk);
  return figure;
}

Figure HintBubble() {
  Figure figure;
  Disc(figure, {0.5f, 0.5f}, 0.5f, kInk);
  Disc(figure, {0.5f, 0.5f}, 0.45f, kPaper);
  return figure;
}

// The tail of the bubble, its tip at the left edge of the box; the right edge meets the bubble.
Figure HintTail(bool pointsLeft) {
  const auto side = [pointsLeft](vec2 p) { return pointsLeft ? p : vec2(1.0f - p.x, p.y); };
  Figure figure;
  Polygon(figure, {side({1.0f, 0.0f}), side({1.0f, 1.0f}), side({0.0f, 0.5f})}, kInk);
  Polygon(figure, {side({1.0f, 0.16f}), side({1.0f, 0.84f}), side({0.2f, 0.5f})}, kPaper);
  return figure;
}

// A square frame `width` wide, `inset` in from the box's edges.
void Frame(Figure& figure, float inset, float width, rv::Color color) {
  const float a = inset, b = inset + width, c = 1.0f - inset - width, d = 1.0f - inset;
  Polygon(figure, {{a, a}, {d, a}, {d, b}, {a, b}}, color);
  Polygon(figure, {{a, c}, {d, c}, {d, d}, {a, d}}, color);
  Polygon(figure, {{a, b}, {b, b}, {b, c}, {a, c}}, color);
  Polygon(figure, {{c, b}, {d, b}, {d, c}, {c, c}}, color);
}

// A frame edged in ink, its middle white so that its image's colour tints it: it reads on the
// sky, the sand and the grass alike.
Figure PulseRing() {
  Figure figure;
  Frame(figure, 0.0f, 0.12f, kInk);
  Frame(figure, 0.02f, 0.08f, kPaper);
  return figure;
}

constexpr SuperPower kPowers[] = {
    SuperPower{},       SuperPower::SMASH, SuperPower::SWIM,        SuperPower::FLY,
    SuperPower::CLIMB,  SuperPower::SWING, SuperPower::BULLETPROOF, SuperPower::SHRINK,
    SuperPower::FREEZE, SuperPower::LASER};

}  // namespace

std::string PowerSymbolSprite(SuperPower power) {
  std::string name;
  AssignPowerSymbolSprite(name, power);
  return name;
}

void AssignPowerSymbolSprite(std::string& name, SuperPower power) {
  name.assign("icons/power_");
  name += PowerWord(power);
  name += ".png";
}

void AddTeachingSymbols(rv::World& world) {
  rv::SpriteFigures& figures = rv::SpriteFigures::Of(world);
  figures.Add(kHandPointerSprite, HandPointer());
  figures.Add(kHintBubbleSprite, HintBubble());
  figures.Add(kHintTailLeftSprite, HintTail(true));
  figures.Add(kHintTailRightSprite, HintTail(false));
  figures.Add(kPulseRingSprite, PulseRing());
  for (SuperPower power : kPowers) {
    Figure symbol;
    AddPowerBadge(symbol, power, {0.5f, 0.5f}, 0.5f);
    figures.Add(PowerSymbolSprite(power), std::move(symbol));
  }
}

}  // namespace game
