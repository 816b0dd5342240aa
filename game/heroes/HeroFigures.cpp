/*
 * Draws heroes as flat shapes in a unit square with y pointing up, and turns power bits into
 * badges and text. AddHeroFigures builds a figure for each hero that has an icon name through
 * HeroFigure, which layers a pale plate, the body and then the power badges. LookOf picks the
 * colours and the drawing function for a type; that function adds discs and convex polygons to a
 * Sketch, which scales them as they arrive. Shapes are painted in list order, so the order of
 * calls inside a drawing decides what covers what.
 */
#include "game/heroes/HeroFigures.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#include "game/heroes/Hero.h"
#include "platform/engine/World.h"

namespace game {
namespace {

using Figure = rv::SpriteFigures::Figure;
using Shape = rv::SpriteFigures::Shape;
using glm::vec2;

constexpr float kPi = 3.14159265358979f;

// Splits a 0xRRGGBB value into channels from 0 to 1: 0xE53935 has red 0xE5 = 229, which becomes
// 229 / 255, about 0.898. Alpha does not come from the number.
constexpr rv::Color Hex(unsigned rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgb & 0xFFu) / 255.0f,
          alpha};
}

constexpr rv::Color kOutline = Hex(0x14161C);
constexpr rv::Color kPlate = Hex(0xF4F1E8);
constexpr rv::Color kBadge = Hex(0x1B1F2A);
constexpr rv::Color kWhite = Hex(0xFFFFFF);
// In figure units, so 1.6% of the unit square. It is added on every side of a shape and multiplied
// by the sketch's scale.
constexpr float kOutlineWidth = 0.016f;

// A convex polygon grown outwards by `by` on every side (corners mitred, long spikes capped).
std::vector<vec2> Grown(const std::vector<vec2>& points, float by) {
  const std::size_t n = points.size();
  // Shoelace formula: twice the signed area is positive for counterclockwise points. Its sign
  // turns the normals the right way, so corners may be listed in either direction.
  float twiceArea = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const vec2 a = points[i], b = points[(i + 1) % n];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  const float side = twiceArea >= 0.0f ? 1.0f : -1.0f;
  // Unit normal pointing out of the polygon. Neighbouring points must differ, because a
  // zero-length edge has no direction to normalize.
  const auto outward = [&](vec2 from, vec2 to) {
    const vec2 d = glm::normalize(to - from);
    return vec2(d.y, -d.x) * side;
  };
  std::vector<vec2> grown(n);
  for (std::size_t i = 0; i < n; ++i) {
    const vec2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
    const vec2 n1 = outward(prev, cur), n2 = outward(cur, next);
    // Dividing by 1 + dot(n1, n2) leaves both adjoining edges exactly `by` further out. At a right
    // angle the dot product is 0, so the corner moves by `by` along each normal. The floor of 0.25
    // takes over when the dot product drops below -0.75, at corners sharper than about 41 degrees,
    // and limits the shift to about 2.83 times `by`.
    const float join = std::max(1.0f + glm::dot(n1, n2), 0.25f);
    grown[i] = cur + (n1 + n2) * (by / join);
  }
  return grown;
}

// Collects the shapes of one drawing, optionally scaled about a point (the small heroes).
class Sketch {
 public:
  // Affects only shapes added afterwards, because points and radii are converted on arrival. A
  // drawing that wants a small body calls it before its first shape.
  void Scale(float scale, vec2 about) {
    scale_ = scale;
    about_ = about;
  }
  void Disc(vec2 centre, float radius, rv::Color color) {
    shapes_.push_back({Shape::Kind::Disc, {Place(centre)}, radius * scale_, color});
  }
  // Takes points in unscaled figure units. The polygon must be convex, as Grown relies on that;
  // concave outlines such as the star are added in convex pieces.
  void Poly(std::vector<vec2> points, rv::Color color) {
    for (vec2& p : points) p = Place(p);
    shapes_.push_back({Shape::Kind::Polygon, std::move(points), 0.0f, color});
  }
  void Box(vec2 min, vec2 max, rv::Color color) {
    Poly({min, {max.x, min.y}, max, {min.x, max.y}}, color);
  }
  // A rectangle with square ends, reaching half the width to either side of the segment. The end
  // points must differ. Poly does the scaling, so the width shrinks along with the length.
  void Line(vec2 a, vec2 b, float width, rv::Color color) {
    const vec2 d = glm::normalize(b - a);
    const vec2 side = vec2(-d.y, d.x) * (width * 0.5f);
    Poly({a - side, b - side, b + side, a + side}, color);
  }
  // Each segment is a separate rectangle, which would leave a wedge-shaped gap at a bend, so a
  // disc fills every inner joint. The two ends stay square, and fewer than two points draw
  // nothing.
  void Path(const std::vector<vec2>& points, float width, rv::Color color) {
    for (std::size_t i = 1; i < points.size(); ++i) {
      Line(points[i - 1], points[i], width, color);
      if (i + 1 < points.size()) Disc(points[i], width * 0.5f, color);
    }
  }
  // A polygon whose corners lie on the ellipse, turned counterclockwise by angle in radians. Small
  // details use the default 14 corners, while the plates ask for 32 or 64.
  void Ellipse(vec2 centre, vec2 radii, float angle, rv::Color color, int corners = 14) {
    std::vector<vec2> points;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < corners; ++i) {
      const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(corners);
      const vec2 p(radii.x * std::cos(t), radii.y * std::sin(t));
      points.push_back(centre + vec2(p.x * c - p.y * s, p.x * s + p.y * c));
    }
    Poly(std::move(points), color);
  }
  // A five-pointed star: a pentagon and five tips.
  void Star(vec2 centre, float radius, rv::Color color) {
    const float inner = radius * 0.42f;
    // Ten points in steps of 36 degrees, starting straight up: even k are the tips, odd k the
    // notches between them.
    const auto at = [&](float r, int k) {
      const float t = kPi * 0.5f + 2.0f * kPi * static_cast<float>(k) / 10.0f;
      return centre + vec2(std::cos(t), std::sin(t)) * r;
    };
    std::vector<vec2> pentagon;
    for (int k = 1; k < 10; k += 2) pentagon.push_back(at(inner, k));
    Poly(pentagon, color);
    // The top tip, k = 0, needs the notch before it, which wraps round to 9. The last tip, k = 8,
    // uses notches 7 and 9, so k + 1 needs no wrap.
    for (int k = 0; k < 10; k += 2)
      Poly({at(inner, k - 1 < 0 ? 9 : k - 1), at(radius, k), at(inner, k + 1)}, color);
  }

  // Appends a dark outline under all shapes, then the shapes themselves.
  void OutlinedInto(Figure& out) const {
    // All edges go in before any shape. If each shape followed its own edge, the edge of a later
    // shape would draw dark seams across earlier ones; this way the rim shows only around the
    // joined silhouette.
    for (const Shape& shape : shapes_) {
      Shape edge = shape;
      edge.color = kOutline;
      if (edge.kind == Shape::Kind::Disc) {
        edge.radius += kOutlineWidth * scale_;
      } else {
        edge.points = Grown(edge.points, kOutlineWidth * scale_);
      }
      out.push_back(std::move(edge));
    }
    Into(out);
  }
  // Appends the shapes without an outline, as the plate and the badges need.
  void Into(Figure& out) const { out.insert(out.end(), shapes_.begin(), shapes_.end()); }

 private:
  // With scale 0.72 about (0.44, 0.08), a head centre at (0.5, 0.695) lands at about (0.483,
  // 0.523), while points at y = 0.08 keep their height.
  vec2 Place(vec2 p) const { return about_ + (p - about_) * scale_; }

  std::vector<Shape> shapes_;
  float scale_ = 1.0f;
  vec2 about_{0.5f, 0.0f};
};

// The proportions of a body; every figure stands on y = 0.08 facing the viewer.
struct Build {
  float shoulder = 0.15f;  // half widths
  float waist = 0.115f;
  float arm = 0.045f;  // limb thickness
  float hip = 0.35f;   // where legs meet the torso
  float neck = 0.60f;  // top of the torso
  float head = 0.1f;   // radius
};

constexpr float kFeet = 0.08f;

// The default build gives 0.60 + 0.095 = 0.695. Using 0.95 of the radius sinks the head slightly
// into the torso, so no gap shows at the neck.
vec2 HeadCentre(const Build& b) { return {0.5f, b.neck + b.head * 0.95f}; }
// Left and right are the viewer's. The default build puts the hands at (0.29, 0.37) and (0.71,
// 0.37). Held props are positioned from these points, so moving a hand moves its prop as well.
vec2 LeftHand(const Build& b) { return {0.5f - b.shoulder - 0.06f, b.hip + 0.02f}; }
vec2 RightHand(const Build& b) { return {0.5f + b.shoulder + 0.06f, b.hip + 0.02f}; }

// The legs reach 0.02 above the hip, so a torso drawn afterwards hides their upper ends. A gap of
// 0.02 around x = 0.5 keeps them apart.
void Legs(Sketch& s, const Build& b, rv::Color color) {
  s.Box({0.5f - b.waist + 0.01f, kFeet}, {0.49f, b.hip + 0.02f}, color);
  s.Box({0.51f, kFeet}, {0.5f + b.waist - 0.01f, b.hip + 0.02f}, color);
}
void Torso(Sketch& s, const Build& b, rv::Color color) {
  s.Poly({{0.5f - b.waist, b.hip},
          {0.5f + b.waist, b.hip},
          {0.5f + b.shoulder, b.neck},
          {0.5f - b.shoulder, b.neck}},
         color);
}
// The shoulder points are inset by half an arm's thickness, and a disc rounds each joint. The
// hands come last to cover the square ends of the arms. handSize is a radius.
void Arms(Sketch& s, const Build& b, rv::Color color, rv::Color hands, float handSize) {
  const vec2 left(0.5f - b.shoulder + b.arm * 0.5f, b.neck - b.arm * 0.5f);
  const vec2 right(0.5f + b.shoulder - b.arm * 0.5f, b.neck - b.arm * 0.5f);
  s.Line(left, LeftHand(b), b.arm, color);
  s.Line(right, RightHand(b), b.arm, color);
  s.Disc(left, b.arm * 0.5f, color);
  s.Disc(right, b.arm * 0.5f, color);
  s.Disc(LeftHand(b), handSize, hands);
  s.Disc(RightHand(b), handSize, hands);
}
void Head(Sketch& s, const Build& b, rv::Color color) { s.Disc(HeadCentre(b), b.head, color); }
// Legs, torso, arms and head in the usual colours: legs and hands in the second colour.
void Body(Sketch& s, const Build& b, const HeroColours& c) {
  Legs(s, b, c.second);
  Torso(s, b, c.main);
  Arms(s, b, c.main, c.second, b.arm * 0.7f);
  Head(s, b, c.main);
}
// Must follow whatever covers the face, such as the head, a mask or a visor, or the eyes would be
// painted over.
void Eyes(Sketch& s, const Build& b, rv::Color color, float radius) {
  const vec2 h = HeadCentre(b);
  s.Disc(h + vec2(-0.035f, 0.005f), radius, color);
  s.Disc(h + vec2(0.035f, 0.005f), radius, color);
}

const vec2 kChest{0.5f, 0.5f};

void Flash(Sketch& s, const HeroColours& c) {
  const Build b;
  // Three streaks, at heights 0.62, 0.50 and 0.38, each starting 0.04 further right than the one
  // above. They precede the body so that the arm and hand cover any overlap.
  for (int i = 0; i < 3; ++i) {
    const float y = 0.62f - 0.12f * static_cast<float>(i);
    s.Line({0.08f + 0.04f * static_cast<float>(i), y}, {0.3f, y}, 0.03f, c.second);
  }
  Body(s, b, c);
  const vec2 h = HeadCentre(b);
  s.Poly({h + vec2(0.09f, 0.0f), h + vec2(0.17f, 0.07f), h + vec2(0.09f, 0.05f)}, c.second);
  s.Poly({h + vec2(-0.09f, 0.0f), h + vec2(-0.09f, 0.05f), h + vec2(-0.17f, 0.07f)}, c.second);
  Eyes(s, b, kWhite, 0.018f);
  s.Disc(kChest, 0.055f, c.second);
  // The bolt is concave as a whole, so it is made of two overlapping triangles.
  s.Poly({{0.515f, 0.56f}, {0.47f, 0.49f}, {0.51f, 0.5f}}, c.main);
  s.Poly({{0.49f, 0.5f}, {0.53f, 0.51f}, {0.485f, 0.44f}}, c.main);
}

void Dazu(Sketch& s, const HeroColours& c) {
  Build b;
  b.shoulder = 0.22f;
  b.waist = 0.14f;
  b.arm = 0.07f;
  b.hip = 0.3f;
  b.neck = 0.58f;
  b.head = 0.085f;
  Legs(s, b, c.main);
  // Covers the tops of the legs and is then partly covered by the torso, which leaves a band below
  // the waist.
  s.Box({0.5f - b.waist, b.hip - 0.08f}, {0.5f + b.waist, b.hip + 0.02f}, c.second);
  Torso(s, b, c.main);
  Arms(s, b, c.main, c.main, 0.085f);
  Head(s, b, c.main);
  Eyes(s, b, kWhite, 0.015f);
  s.Box({0.455f, 0.415f}, {0.545f, 0.5f}, c.second);
  s.Line({0.475f, 0.5f}, {0.515f, 0.415f}, 0.012f, c.main);
}

void Aquaman(Sketch& s, const HeroColours& c) {
  const Build b;
  s.Poly({{0.38f, 0.42f}, {0.4f, 0.6f}, {0.2f, 0.74f}}, c.second);
  Body(s, b, c);
  // The shaft stands at the hand's x. The prongs start at 0.79, just inside the crossbar centred
  // on 0.8, so they join it without a gap.
  const vec2 hand = RightHand(b);
  s.Line({hand.x, 0.12f}, {hand.x, 0.8f}, 0.022f, c.second);
  s.Line({hand.x - 0.06f, 0.8f}, {hand.x + 0.06f, 0.8f}, 0.022f, c.second);
  for (float dx : {-0.06f, 0.0f, 0.06f}) {
    s.Poly({{hand.x + dx - 0.016f, 0.79f}, {hand.x + dx + 0.016f, 0.79f}, {hand.x + dx, 0.9f}},
           c.second);
  }
  // Repeats the hand on top of the shaft, so that it appears to grip it.
  s.Disc(hand, b.arm * 0.7f, c.main);
  Eyes(s, b, kWhite, 0.016f);
  s.Path({{0.44f, 0.5f}, {0.47f, 0.53f}, {0.5f, 0.5f}, {0.53f, 0.53f}, {0.56f, 0.5f}}, 0.02f,
         c.second);
}

void Spiderman(Sketch& s, const HeroColours& c) {
  Build b;
  b.shoulder = 0.13f;
  b.waist = 0.09f;
  b.arm = 0.028f;
  Legs(s, b, c.second);
  Torso(s, b, c.main);
  Arms(s, b, c.second, c.main, 0.025f);
  Head(s, b, c.main);
  const vec2 h = HeadCentre(b);
  // Opposite angles make the two eyes mirror images.
  s.Ellipse(h + vec2(-0.04f, 0.01f), {0.035f, 0.028f}, 0.5f, kWhite);
  s.Ellipse(h + vec2(0.04f, 0.01f), {0.035f, 0.028f}, -0.5f, kWhite);
  s.Disc(kChest, 0.012f, kOutline);
  // Eight dots, 45 degrees apart. Neighbours are about 0.034 apart and 0.02 wide, so they stay
  // separate.
  for (int k = 0; k < 8; ++k) {
    const float t = 2.0f * kPi * static_cast<float>(k) / 8.0f;
    s.Disc(kChest + vec2(std::cos(t), std::sin(t)) * 0.045f, 0.01f, kOutline);
  }
}

void CaptainAmerica(Sketch& s, const HeroColours& c) {
  const Build b;
  Legs(s, b, c.main);
  Torso(s, b, c.main);
  Arms(s, b, c.main, c.second, b.arm * 0.7f);
  Head(s, b, c.main);
  Eyes(s, b, kWhite, 0.016f);
  s.Star({0.5f, 0.49f}, 0.06f, c.second);
  // With the default build the centre is (0.27, 0.43). Drawn after the arms, the shield hides the
  // left hand, and each smaller disc leaves a ring of the one before.
  const vec2 shield = LeftHand(b) + vec2(-0.02f, 0.06f);
  s.Disc(shield, 0.14f, c.second);
  s.Disc(shield, 0.1f, c.main);
  s.Disc(shield, 0.065f, c.second);
  s.Star(shield, 0.05f, c.main);
}

void Superman(Sketch& s, const HeroColours& c) {
  const Build b;
  // The cape comes first so that the whole body stands in front of it. It widens from the
  // shoulders to 0.27 either side of the middle at the feet.
  s.Poly({{0.5f - b.shoulder, b.neck},
          {0.5f + b.shoulder, b.neck},
          {0.5f + 0.27f, kFeet},
          {0.5f - 0.27f, kFeet}},
         c.second);
  Legs(s, b, c.main);
  s.Box({0.5f - b.waist + 0.01f, kFeet}, {0.5f + b.waist - 0.01f, 0.15f}, c.second);
  Torso(s, b, c.main);
  Arms(s, b, c.main, c.main, b.arm * 0.7f);
  Head(s, b, c.main);
  const vec2 h = HeadCentre(b);
  // Same colour as the head but wider than its lower curve, which squares the jaw.
  s.Box(h + vec2(-0.075f, -0.09f), h + vec2(0.075f, -0.02f), c.main);
  Eyes(s, b, kWhite, 0.016f);
  s.Poly({{0.5f, 0.575f}, {0.565f, 0.5f}, {0.5f, 0.425f}, {0.435f, 0.5f}}, c.second);
  s.Poly({{0.5f, 0.54f}, {0.53f, 0.5f}, {0.5f, 0.46f}, {0.47f, 0.5f}}, c.main);
}

void Antman(Sketch& s, const HeroColours& c) {
  const Build b;
  // Shrinks the body about a point on the foot line, so it still stands at y = 0.08. The badges
  // use sketches of their own and keep their full size.
  s.Scale(0.72f, {0.44f, kFeet});
  Legs(s, b, c.second);
  Torso(s, b, c.main);
  Arms(s, b, c.main, c.second, b.arm * 0.7f);
  const vec2 h = HeadCentre(b);
  // The antennae start inside the larger head disc added below, which hides their lower ends. That
  // disc replaces the usual Head call.
  for (float side : {-1.0f, 1.0f}) {
    s.Line(h + vec2(side * 0.05f, 0.08f), h + vec2(side * 0.15f, 0.26f), 0.018f, c.second);
    s.Disc(h + vec2(side * 0.15f, 0.26f), 0.025f, c.second);
  }
  s.Disc(h, 0.13f, c.second);
  s.Box(h + vec2(-0.08f, -0.05f), h + vec2(0.08f, 0.04f), c.main);
  Eyes(s, b, kWhite, 0.02f);
  for (float side : {-1.0f, 1.0f}) {
    s.Poly({kChest + vec2(side * 0.065f, 0.035f), kChest + vec2(side * 0.065f, -0.035f),
            kChest + vec2(side * 0.012f, 0.0f)},
           c.second);
  }
}

void Frozone(Sketch& s, const HeroColours& c) {
  const Build b;
  // side mirrors the spikes about the middle. They are drawn before the body, which covers their
  // roots at the shoulders.
  for (float side : {-1.0f, 1.0f}) {
    const float x = 0.5f + side * b.shoulder;
    s.Poly({{x - side * 0.05f, b.neck - 0.01f},
            {x + side * 0.01f, b.neck - 0.03f},
            {x + side * 0.06f, b.neck + 0.14f}},
           c.second);
    s.Poly({{x - side * 0.01f, b.neck - 0.04f},
            {x + side * 0.04f, b.neck - 0.08f},
            {x + side * 0.14f, b.neck + 0.04f}},
           c.second);
  }
  Body(s, b, c);
  const vec2 h = HeadCentre(b);
  s.Box(h + vec2(-0.1f, -0.005f), h + vec2(0.1f, 0.04f), c.second);
  Eyes(s, b, kOutline, 0.015f);
  // Three full lines at 90, 150 and 210 degrees cross at the chest and give the six arms of a
  // snowflake.
  for (int k = 0; k < 3; ++k) {
    const float t = kPi * static_cast<float>(k) / 3.0f + kPi * 0.5f;
    const vec2 d(std::cos(t) * 0.06f, std::sin(t) * 0.06f);
    s.Line(kChest - d, kChest + d, 0.016f, c.second);
  }
}

void Cyclops(Sketch& s, const HeroColours& c) {
  const Build b;
  Legs(s, b, c.main);
  Torso(s, b, c.main);
  // The half width of 0.115 + 0.005 = 0.12 nearly matches the sloping torso at the belt's top
  // edge, which is about 0.1206 there.
  s.Box({0.5f - b.waist - 0.005f, b.hip}, {0.5f + b.waist + 0.005f, b.hip + 0.04f}, c.second);
  Arms(s, b, c.main, c.second, b.arm * 0.7f);
  Head(s, b, c.main);
  const vec2 h = HeadCentre(b);
  // The visor is wider than the head, 0.115 against a radius of 0.1, and takes the place of eyes.
  s.Box(h + vec2(-0.115f, -0.005f), h + vec2(0.115f, 0.045f), c.second);
  s.Line({0.44f, 0.51f}, {0.58f, 0.51f}, 0.02f, c.second);
  s.Disc({0.44f, 0.51f}, 0.02f, c.second);
}

void Thor(Sketch& s, const HeroColours& c) {
  const Build b;
  s.Poly({{0.5f - b.shoulder, b.neck},
          {0.5f + b.shoulder, b.neck},
          {0.5f + 0.21f, 0.22f},
          {0.5f - 0.21f, 0.22f}},
         c.second);
  // Only the body gets the dark second colour, for legs and hands; the cape and the emblem keep
  // the hero's own.
  Body(s, b, HeroColours{c.main, Hex(0x3E3E46)});
  const vec2 h = HeadCentre(b);
  for (float side : {-1.0f, 1.0f}) {
    s.Poly(
        {h + vec2(side * 0.08f, 0.0f), h + vec2(side * 0.2f, 0.12f), h + vec2(side * 0.1f, 0.07f)},
        kWhite);
  }
  // Body has already drawn the head, but the wings were added over it. A second disc covers their
  // roots.
  s.Disc(h, b.head, c.main);
  Eyes(s, b, kOutline, 0.014f);
  // The hammer hangs from the hand: the handle runs down 0.16 and ends inside the block, which
  // covers 0.14 to 0.24 below the hand.
  const vec2 hand = LeftHand(b);
  s.Line(hand, hand + vec2(0.0f, -0.16f), 0.024f, Hex(0x6D4C41));
  s.Box(hand + vec2(-0.085f, -0.24f), hand + vec2(0.085f, -0.14f), Hex(0x616161));
  s.Line({0.5f, 0.44f}, {0.5f, 0.53f}, 0.016f, c.second);
  s.Box({0.455f, 0.52f}, {0.545f, 0.56f}, c.second);
}

void Ironman(Sketch& s, const HeroColours& c) {
  const Build b;
  Legs(s, b, c.second);
  Torso(s, b, c.second);
  s.Poly({{0.5f - b.waist + 0.03f, b.hip + 0.02f},
          {0.5f + b.waist - 0.03f, b.hip + 0.02f},
          {0.5f + b.shoulder - 0.04f, b.neck - 0.02f},
          {0.5f - b.shoulder + 0.04f, b.neck - 0.02f}},
         c.main);
  Arms(s, b, c.second, c.main, b.arm * 0.8f);
  for (float side : {-1.0f, 1.0f}) {
    const float x = 0.5f + side * b.shoulder;
    // min and max keep the corners in order on both sides. The pads span x 0.27 to 0.37 on the
    // left and 0.63 to 0.73 on the right, mirrored about 0.5.
    s.Box({std::min(x, x + side * 0.06f) - 0.02f, b.neck - 0.06f},
          {std::max(x, x + side * 0.06f) - 0.02f + 0.04f, b.neck + 0.02f}, c.main);
  }
  const vec2 h = HeadCentre(b);
  s.Box(h + vec2(-0.085f, -0.09f), h + vec2(0.085f, 0.09f), c.second);
  s.Box(h + vec2(-0.06f, -0.07f), h + vec2(0.06f, 0.05f), c.main);
  s.Box(h + vec2(-0.05f, 0.0f), h + vec2(-0.015f, 0.02f), kWhite);
  s.Box(h + vec2(0.015f, 0.0f), h + vec2(0.05f, 0.02f), kWhite);
  s.Disc(kChest, 0.04f, Hex(0x80DEEA));
  s.Disc(kChest, 0.022f, kWhite);
}

void Thing(Sketch& s, const HeroColours& c) {
  // Uses fixed coordinates instead of a Build, so changes to the shared proportions do not reach
  // this figure. Neighbouring boxes overlap by 0.01 or more where they join, for example the arm
  // ending at 0.29 and the trunk starting at 0.28.
  s.Box({0.33f, kFeet}, {0.48f, 0.32f}, c.main);
  s.Box({0.52f, kFeet}, {0.67f, 0.32f}, c.main);
  s.Box({0.17f, 0.3f}, {0.29f, 0.6f}, c.main);
  s.Box({0.71f, 0.3f}, {0.83f, 0.6f}, c.main);
  s.Box({0.28f, 0.3f}, {0.72f, 0.66f}, c.main);
  s.Box({0.4f, 0.64f}, {0.6f, 0.8f}, c.main);
  for (float y : {0.42f, 0.54f}) s.Line({0.29f, y}, {0.71f, y}, 0.012f, c.second);
  for (float x : {0.38f, 0.62f}) s.Line({x, 0.31f}, {x, 0.42f}, 0.012f, c.second);
  for (float x : {0.45f, 0.55f}) s.Line({x, 0.54f}, {x, 0.65f}, 0.012f, c.second);
  s.Line({0.4f, 0.72f}, {0.6f, 0.72f}, 0.012f, c.second);
  s.Line({0.17f, 0.45f}, {0.29f, 0.45f}, 0.012f, c.second);
  s.Line({0.71f, 0.45f}, {0.83f, 0.45f}, 0.012f, c.second);
  s.Box({0.43f, 0.745f}, {0.47f, 0.765f}, kOutline);
  s.Box({0.53f, 0.745f}, {0.57f, 0.765f}, kOutline);
  s.Box({0.44f, 0.44f}, {0.56f, 0.52f}, c.second);
}

void Sharkboy(Sketch& s, const HeroColours& c) {
  const Build b;
  const vec2 h = HeadCentre(b);
  // The fin goes in before the body; its two lower corners lie within the head's radius of 0.1, so
  // the head covers them.
  s.Poly({h + vec2(-0.06f, 0.05f), h + vec2(0.06f, 0.07f), h + vec2(-0.06f, 0.25f)}, c.main);
  Body(s, b, c);
  Eyes(s, b, kWhite, 0.017f);
  for (int i = 0; i < 3; ++i) {
    const float y = 0.52f - 0.045f * static_cast<float>(i);
    s.Line({0.58f, y}, {0.62f, y + 0.02f}, 0.012f, c.second);
    s.Line({0.38f, y + 0.02f}, {0.42f, y}, 0.012f, c.second);
  }
  s.Poly({{0.455f, 0.53f}, {0.545f, 0.53f}, {0.5f, 0.42f}}, kWhite);
}

void Catwoman(Sketch& s, const HeroColours& c) {
  const Build b;
  // The tail begins at (0.45, 0.36), behind the torso drawn later, so it seems to grow out of the
  // back.
  s.Path({{0.45f, 0.36f}, {0.3f, 0.28f}, {0.18f, 0.34f}, {0.14f, 0.48f}, {0.18f, 0.58f}}, 0.03f,
         c.main);
  const vec2 h = HeadCentre(b);
  for (float side : {-1.0f, 1.0f}) {
    s.Poly(
        {h + vec2(side * 0.03f, 0.07f), h + vec2(side * 0.1f, 0.02f), h + vec2(side * 0.1f, 0.17f)},
        c.main);
  }
  Legs(s, b, c.main);
  Torso(s, b, c.main);
  s.Box({0.5f - b.waist, b.hip}, {0.5f + b.waist, b.hip + 0.035f}, c.second);
  Arms(s, b, c.main, c.second, b.arm * 0.7f);
  Head(s, b, c.main);
  s.Ellipse(h + vec2(-0.04f, 0.01f), {0.03f, 0.014f}, 0.3f, c.second);
  s.Ellipse(h + vec2(0.04f, 0.01f), {0.03f, 0.014f}, -0.3f, c.second);
  s.Ellipse(kChest, {0.065f, 0.032f}, 0.0f, c.second);
  s.Ellipse(kChest, {0.012f, 0.03f}, 0.0f, c.main);
}

void Wasp(Sketch& s, const HeroColours& c) {
  const Build b;
  // Scaled about the foot line, so the figure gets smaller without leaving the ground.
  s.Scale(0.7f, {0.44f, kFeet});
  const rv::Color wing = Hex(0xDDF3FF);
  for (float side : {-1.0f, 1.0f}) {
    // Multiplying the angle by side mirrors the wings: the upper pair rises towards the outside
    // and the lower pair drops.
    s.Ellipse({0.5f + side * 0.24f, 0.66f}, {0.15f, 0.07f}, side * 0.5f, wing);
    s.Ellipse({0.5f + side * 0.22f, 0.44f}, {0.12f, 0.055f}, -side * 0.45f, wing);
  }
  Legs(s, b, c.second);
  Torso(s, b, c.main);
  for (float y : {0.4f, 0.47f, 0.54f}) {
    // 0.14 is the slope of the default torso's edge, (0.15 - 0.115) / (0.60 - 0.35), so each
    // stripe is as wide as the body at its lower edge: 0.115 + 0.19 * 0.14, about 0.142, for y =
    // 0.54. A different Build would need a different factor.
    s.Box({0.5f - b.waist - (y - b.hip) * 0.14f, y},
          {0.5f + b.waist + (y - b.hip) * 0.14f, y + 0.03f}, c.second);
  }
  Arms(s, b, c.main, c.second, b.arm * 0.7f);
  Head(s, b, c.main);
  const vec2 h = HeadCentre(b);
  s.Box(h + vec2(-0.095f, -0.005f), h + vec2(0.095f, 0.035f), c.second);
  s.Disc(h + vec2(-0.035f, 0.015f), 0.014f, kWhite);
  s.Disc(h + vec2(0.035f, 0.015f), 0.014f, kWhite);
}

void WonderWoman(Sketch& s, const HeroColours& c) {
  const Build b;
  const vec2 h = HeadCentre(b);
  const rv::Color hair = Hex(0x2B1B17);
  // Hair lies behind everything else: the box falls to the shoulders, and the disc is 0.02 larger
  // than the head and shows as a rim.
  s.Box(h + vec2(-0.115f, -0.17f), h + vec2(0.115f, 0.0f), hair);
  s.Disc(h + vec2(0.0f, 0.01f), b.head + 0.02f, hair);
  Legs(s, b, c.main);
  s.Box({0.5f - b.waist + 0.01f, kFeet}, {0.5f + b.waist - 0.01f, 0.16f}, c.second);
  Torso(s, b, c.main);
  s.Box({0.5f - b.waist, b.hip}, {0.5f + b.waist, b.hip + 0.035f}, c.second);
  Arms(s, b, c.main, c.main, b.arm * 0.7f);
  for (const vec2 hand : {LeftHand(b), RightHand(b)}) {
    // A step of 0.05 from the hand towards the neck. The bracelet covers 0.02 to 0.08 along it and
    // is 1.7 arm widths thick, so it stands out from the arm.
    const vec2 up = glm::normalize(vec2(0.5f, b.neck) - hand) * 0.05f;
    s.Line(hand + up * 0.4f, hand + up * 1.6f, b.arm * 1.7f, c.second);
  }
  Head(s, b, Hex(0xE8B48F));
  s.Box(h + vec2(-0.09f, 0.045f), h + vec2(0.09f, 0.065f), c.second);
  s.Poly({h + vec2(-0.025f, 0.06f), h + vec2(0.025f, 0.06f), h + vec2(0.0f, 0.11f)}, c.second);
  Eyes(s, b, kOutline, 0.013f);
  s.Path({{0.42f, 0.56f}, {0.46f, 0.5f}, {0.5f, 0.54f}, {0.54f, 0.5f}, {0.58f, 0.56f}}, 0.022f,
         c.second);
  s.Star({0.5f, 0.43f}, 0.04f, c.second);
}

using Drawing = void (*)(Sketch&, const HeroColours&);

struct HeroLook {
  HeroColours colours;
  Drawing draw;
};

// Colours and drawing are chosen together, so a new hero type needs one case here as well as its
// drawing function.
HeroLook LookOf(HeroType type) {
  switch (type) {
    case HeroType::FLASH:
      return {{Hex(0xE53935), Hex(0xFFD600)}, Flash};
    case HeroType::DAZU:
      return {{Hex(0x43A047), Hex(0x6A1B9A)}, Dazu};
    case HeroType::AQUAMAN:
      return {{Hex(0xFB8C00), Hex(0x00897B)}, Aquaman};
    case HeroType::SPIDERMAN:
      return {{Hex(0xC62828), Hex(0x1E4FC8)}, Spiderman};
    case HeroType::CAPTAINAMERICA:
      return {{Hex(0x1A237E), Hex(0xF5F5F5)}, CaptainAmerica};
    case HeroType::SUPERMAN:
      return {{Hex(0x1E88E5), Hex(0xD50000)}, Superman};
    case HeroType::ANTMAN:
      return {{Hex(0x7B1F2B), Hex(0xB0BEC5)}, Antman};
    case HeroType::FROZONE:
      return {{Hex(0x4FC3F7), Hex(0xFFFFFF)}, Frozone};
    case HeroType::CYCLOPS:
      return {{Hex(0x00695C), Hex(0xE0115F)}, Cyclops};
    case HeroType::THOR:
      return {{Hex(0x9E9E9E), Hex(0xB71C1C)}, Thor};
    case HeroType::IRONMAN:
      return {{Hex(0xE0A800), Hex(0xA31515)}, Ironman};
    case HeroType::THING:
      return {{Hex(0xE65100), Hex(0x5D4037)}, Thing};
    case HeroType::SHARKBOY:
      return {{Hex(0x455A64), Hex(0x81D4FA)}, Sharkboy};
    case HeroType::CATWOMAN:
      return {{Hex(0x212121), Hex(0x9C27B0)}, Catwoman};
    case HeroType::WASP:
      return {{Hex(0xFDD835), Hex(0x212121)}, Wasp};
    case HeroType::WONDERWOMAN:
      return {{Hex(0xA50E2D), Hex(0xFFB300)}, WonderWoman};
  }
  // Reached by a value that has no case above: a grey figure in the first hero's shape, so draw is
  // never null.
  return {{Hex(0x9E9E9E), Hex(0x616161)}, Flash};
}

// The symbols, drawn in a unit badge centred on the origin and placed by `at`.
struct Badge {
  Sketch& s;
  vec2 centre;
  float r;
  // Converts badge units to figure units. With centre (0.86, 0.14) and r = 0.1, at(0.5, -0.5) is
  // (0.91, 0.09).
  vec2 at(float x, float y) const { return centre + vec2(x, y) * r; }
  // Scales the width too. Symbols that call the sketch directly must multiply widths and radii by
  // r themselves.
  void Line(float x0, float y0, float x1, float y1, float w, rv::Color c) const {
    s.Line(at(x0, y0), at(x1, y1), w * r, c);
  }
};

void Smash(const Badge& b) {
  const rv::Color c = Hex(0xFF9800);
  b.s.Box(b.at(-0.45f, -0.5f), b.at(0.45f, 0.2f), c);
  for (float x : {-0.34f, -0.11f, 0.12f, 0.35f}) b.s.Disc(b.at(x, 0.22f), 0.13f * b.r, c);
  // Drawn in the badge's own background colour, so it reads as a cut in the fist.
  b.Line(-0.45f, -0.05f, -0.1f, -0.05f, 0.12f, kBadge);
}
void Swim(const Badge& b) {
  const rv::Color c = Hex(0x4DD0E1);
  for (float y : {0.22f, -0.22f}) {
    std::vector<vec2> wave;
    for (int i = 0; i <= 8; ++i) {
      // Nine points from -0.62 to 0.62. The sine's argument runs from -3.1 to 3.1, close to one
      // full period, so each wave has one trough and one crest.
      const float x = -0.62f + 1.24f * static_cast<float>(i) / 8.0f;
      wave.push_back(b.at(x, y + 0.18f * std::sin(x * 5.0f)));
    }
    b.s.Path(wave, 0.17f * b.r, c);
  }
}
void Fly(const Badge& b) {
  const rv::Color c = kWhite;
  b.Line(-0.5f, -0.35f, 0.55f, 0.55f, 0.24f, c);
  b.Line(-0.5f, -0.35f, 0.62f, 0.2f, 0.22f, c);
  b.Line(-0.5f, -0.35f, 0.55f, -0.15f, 0.2f, c);
  // Rounds the point where the three feathers meet.
  b.s.Disc(b.at(-0.5f, -0.35f), 0.16f * b.r, c);
}
void Climb(const Badge& b) {
  const rv::Color c = Hex(0x9CCC65);
  b.Line(-0.3f, -0.65f, -0.3f, 0.65f, 0.13f, c);
  b.Line(0.3f, -0.65f, 0.3f, 0.65f, 0.13f, c);
  for (float y : {-0.35f, 0.0f, 0.35f}) b.Line(-0.3f, y, 0.3f, y, 0.11f, c);
}
void Swing(const Badge& b) {
  const rv::Color c = kWhite;
  b.s.Disc(b.at(0.0f, 0.62f), 0.12f * b.r, c);
  b.Line(0.0f, 0.62f, 0.0f, -0.15f, 0.09f, c);
  std::vector<vec2> hook;
  for (int i = 0; i <= 7; ++i) {
    // Half an ellipse, followed through negative angles: it starts at (0, -0.15), where the rope
    // ends, dips to about -0.45 and rises again at x = -0.44.
    const float t = -kPi * static_cast<float>(i) / 7.0f;
    hook.push_back(b.at(-0.22f + 0.22f * std::cos(t), -0.15f + 0.3f * std::sin(t)));
  }
  b.s.Path(hook, 0.13f * b.r, c);
}
void Bulletproof(const Badge& b) {
  b.s.Poly({b.at(-0.48f, 0.55f), b.at(0.48f, 0.55f), b.at(0.48f, 0.0f), b.at(0.0f, -0.65f),
            b.at(-0.48f, 0.0f)},
           Hex(0xCFD8DC));
  // A darker right half over the complete shield gives it a fold down the middle.
  b.s.Poly({b.at(0.0f, 0.55f), b.at(0.48f, 0.55f), b.at(0.48f, 0.0f), b.at(0.0f, -0.65f)},
           Hex(0x90A4AE));
}
void Shrink(const Badge& b) {
  const rv::Color c = Hex(0xFFEB3B);
  for (float side : {-1.0f, 1.0f}) {
    b.Line(side * 0.68f, 0.0f, side * 0.3f, 0.0f, 0.15f, c);
    // Both arrowheads point inwards, and their tips stop 0.06 short of the centre.
    b.s.Poly({b.at(side * 0.36f, 0.3f), b.at(side * 0.06f, 0.0f), b.at(side * 0.36f, -0.3f)}, c);
  }
}
void Freeze(const Badge& b) {
  const rv::Color c = Hex(0x81D4FA);
  // Three lines through the centre make six arms; each gets a disc at both ends.
  for (int k = 0; k < 3; ++k) {
    const float t = kPi * static_cast<float>(k) / 3.0f + kPi * 0.5f;
    const float x = 0.62f * std::cos(t), y = 0.62f * std::sin(t);
    b.Line(-x, -y, x, y, 0.12f, c);
    b.s.Disc(b.at(x, y), 0.1f * b.r, c);
    b.s.Disc(b.at(-x, -y), 0.1f * b.r, c);
  }
}
void Laser(const Badge& b) {
  const rv::Color beam = Hex(0xFF1744);
  b.Line(-0.7f, -0.25f, 0.25f, 0.15f, 0.16f, beam);
  const rv::Color spark = Hex(0xFFF59D);
  // The four spark lines all cross at (0.3, 0.18), close to the end of the beam.
  b.Line(0.3f, -0.2f, 0.3f, 0.56f, 0.1f, spark);
  b.Line(-0.08f, 0.18f, 0.68f, 0.18f, 0.1f, spark);
  b.Line(0.08f, -0.04f, 0.52f, 0.4f, 0.07f, spark);
  b.Line(0.08f, 0.4f, 0.52f, -0.04f, 0.07f, spark);
}
void Speed(const Badge& b) {
  const rv::Color c = Hex(0xFFD600);
  b.Line(-0.55f, 0.32f, 0.45f, 0.32f, 0.13f, c);
  b.Line(-0.3f, 0.0f, 0.62f, 0.0f, 0.13f, c);
  b.Line(-0.55f, -0.32f, 0.45f, -0.32f, 0.13f, c);
}

}  // namespace

HeroColours HeroColoursOf(HeroType type) { return LookOf(type).colours; }

std::vector<SuperPower> PowersIn(SuperPower powers) {
  std::vector<SuperPower> out;
  // Tests single bits from the lowest up to LASER, so the result is ordered by bit value and empty
  // for no powers. A power with a bit above LASER would be skipped until this limit is raised.
  for (std::int32_t bit = 1; bit <= static_cast<std::int32_t>(SuperPower::LASER); bit <<= 1) {
    if ((static_cast<std::int32_t>(powers) & bit) != 0) out.push_back(static_cast<SuperPower>(bit));
  }
  return out;
}

// Expects a single power. No power at all, or several combined, matches no case and gives "speed".
const char* PowerWord(SuperPower power) {
  switch (power) {
    case SuperPower::SMASH:
      return "smash";
    case SuperPower::SWIM:
      return "swim";
    case SuperPower::FLY:
      return "fly";
    case SuperPower::CLIMB:
      return "climb";
    case SuperPower::SWING:
      return "swing";
    case SuperPower::BULLETPROOF:
      return "bulletproof";
    case SuperPower::SHRINK:
      return "shrink";
    case SuperPower::FREEZE:
      return "freeze";
    case SuperPower::LASER:
      return "laser";
  }
  return "speed";
}

// Joins the words in the order of PowersIn, with " + " only between entries. An empty set still
// gives a word, "speed".
std::string PowerLine(SuperPower powers) {
  const std::vector<SuperPower> list = PowersIn(powers);
  if (list.empty()) return PowerWord(SuperPower{});
  std::string line;
  for (SuperPower power : list) {
    if (!line.empty()) line += " + ";
    line += PowerWord(power);
  }
  return line;
}

// Badges stack upwards along the right side: index 0 is at y = 0.14, 1 at 0.41, 2 at 0.68 and 3 at
// 0.95, close to the top of the plate.
glm::vec2 PowerBadgeCentre(int index) { return {0.86f, 0.14f + 0.27f * static_cast<float>(index)}; }

void AddPowerBadge(rv::SpriteFigures::Figure& figure, SuperPower power, glm::vec2 centre,
                   float radius) {
  Sketch s;
  // The pale disc is slightly larger than the dark one, which leaves a rim of 12% of the radius.
  // The symbol is measured against the inner disc.
  s.Ellipse(centre, vec2(radius), 0.0f, kPlate, 32);
  s.Ellipse(centre, vec2(radius * 0.88f), 0.0f, kBadge, 32);
  const Badge b{s, centre, radius * 0.88f};
  switch (power) {
    case SuperPower::SMASH:
      Smash(b);
      break;
    case SuperPower::SWIM:
      Swim(b);
      break;
    case SuperPower::FLY:
      Fly(b);
      break;
    case SuperPower::CLIMB:
      Climb(b);
      break;
    case SuperPower::SWING:
      Swing(b);
      break;
    case SuperPower::BULLETPROOF:
      Bulletproof(b);
      break;
    case SuperPower::SHRINK:
      Shrink(b);
      break;
    case SuperPower::FREEZE:
      Freeze(b);
      break;
    case SuperPower::LASER:
      Laser(b);
      break;
    // Takes the empty power set, which HeroFigure passes for a hero without powers, and matches
    // PowerWord's fallback.
    default:
      Speed(b);
      break;
  }
  s.Into(figure);
}

rv::SpriteFigures::Figure HeroFigure(HeroType type, SuperPower powers) {
  Figure figure;
  // Plate, body and badges use separate sketches because only the body is outlined and only the
  // body may be scaled.
  Sketch plate;
  plate.Ellipse({0.5f, 0.5f}, {0.5f, 0.5f}, 0.0f, kPlate, 64);
  plate.Into(figure);
  const HeroLook look = LookOf(type);
  Sketch body;
  look.draw(body, look.colours);
  body.OutlinedInto(figure);
  const std::vector<SuperPower> list = PowersIn(powers);
  // A hero without powers still gets one badge, in the lowest place.
  if (list.empty()) AddPowerBadge(figure, SuperPower{}, PowerBadgeCentre(0), kPowerBadgeRadius);
  for (std::size_t i = 0; i < list.size(); ++i) {
    AddPowerBadge(figure, list[i], PowerBadgeCentre(static_cast<int>(i)), kPowerBadgeRadius);
  }
  return figure;
}

void AddHeroFigures(rv::World& world, const std::vector<Hero>& heroes) {
  rv::SpriteFigures& figures = rv::SpriteFigures::Of(world);
  for (const Hero& hero : heroes) {
    // The icon name is the key under which the figure is stored, so a hero without one is skipped.
    // The powers are read now, which means they must be set before this call.
    if (!hero.icon.empty()) figures.Add(hero.icon, HeroFigure(hero.type, hero.superPowers));
  }
}

}  // namespace game
