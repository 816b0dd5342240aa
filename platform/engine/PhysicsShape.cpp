#include "platform/engine/PhysicsShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace rv {
namespace {

// A ray that starts this far inside a piece still counts as entering it at distance 0 (the
// mover rests a hair outside what it touches, and rounding may put it a hair inside).
constexpr float kStartSlack = 1e-4f;

struct RayHit {
  float distance = std::numeric_limits<float>::infinity();
  glm::vec3 normal{0.0f};
  void Offer(float t, const glm::vec3& n) {
    if (t < distance) {
      distance = t;
      normal = n;
    }
  }
};

// Slab test. `enter` is where the ray enters the box (negative when it starts inside), `exit`
// where it leaves; false when it misses the box within maxDistance.
bool RaySlabs(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi,
              float maxDistance, float& enter, float& exit, glm::vec3& normal) {
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t1 = (lo[i] - o[i]) * inv;
    float t2 = (hi[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tMin) {
      tMin = t1;
      normal = glm::vec3(0.0f);
      normal[i] = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  if (tMax < 0.0f || tMin > maxDistance) return false;
  enter = tMin;
  exit = tMax;
  return true;
}

// Entry into a box from outside it (a start just inside counts as entering at 0).
bool RayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi,
            float maxDistance, float& enter, glm::vec3& normal) {
  float exit = 0.0f;
  if (!RaySlabs(o, d, lo, hi, maxDistance, enter, exit, normal)) return false;
  if (enter < -kStartSlack) return false;
  enter = std::max(enter, 0.0f);
  return true;
}

void RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, RayHit& hit) {
  const glm::vec3 oc = o - c;
  const float b = glm::dot(oc, d);
  const float k = glm::dot(oc, oc) - r * r;
  const float disc = b * b - k;
  if (disc < 0.0f) return;
  const float t = -b - std::sqrt(disc);
  if (t < -kStartSlack) return;
  const float clamped = std::max(t, 0.0f);
  hit.Offer(clamped, (o + d * clamped - c) / r);
}

// A cylinder of radius r around the line through `base` along world axis k, from lo to hi on k.
void RayCylinder(const glm::vec3& o, const glm::vec3& d, int k, const glm::vec3& base, float lo,
                 float hi, float r, RayHit& hit) {
  const int u = (k + 1) % 3;
  const int v = (k + 2) % 3;
  const float ou = o[u] - base[u];
  const float ov = o[v] - base[v];
  const float a = d[u] * d[u] + d[v] * d[v];
  if (a < 1e-12f) return;  // along the axis: the caps' spheres and slabs answer
  const float b = ou * d[u] + ov * d[v];
  const float c = ou * ou + ov * ov - r * r;
  const float disc = b * b - a * c;
  if (disc < 0.0f) return;
  const float t = (-b - std::sqrt(disc)) / a;
  if (t < -kStartSlack) return;
  const float clamped = std::max(t, 0.0f);
  const float h = o[k] + d[k] * clamped;
  if (h < lo || h > hi) return;
  glm::vec3 n(0.0f);
  n[u] = (ou + d[u] * clamped) / r;
  n[v] = (ov + d[v] * clamped) / r;
  hit.Offer(clamped, n);
}

// The corners of the core along one axis: one value when the core is flat on that axis.
int CornerCount(const PhysicsShape& s, int axis) {
  return s.coreMin[axis] < s.coreMax[axis] ? 2 : 1;
}
float Corner(const PhysicsShape& s, int axis, int which) {
  return which == 0 ? s.coreMin[axis] : s.coreMax[axis];
}

void RayRoundedPieces(const glm::vec3& o, const glm::vec3& d, float maxDistance,
                      const PhysicsShape& s, RayHit& hit) {
  const float r = s.radius;
  for (int axis = 0; axis < 3; ++axis) {  // the core grown along one axis: the flat faces
    glm::vec3 lo = s.coreMin;
    glm::vec3 hi = s.coreMax;
    lo[axis] -= r;
    hi[axis] += r;
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (RayBox(o, d, lo, hi, maxDistance, t, n) && n[axis] != 0.0f) hit.Offer(t, n);
  }
  for (int k = 0; k < 3; ++k) {  // the edges: cylinders along each axis
    const int u = (k + 1) % 3;
    const int v = (k + 2) % 3;
    for (int iu = 0; iu < CornerCount(s, u); ++iu) {
      for (int iv = 0; iv < CornerCount(s, v); ++iv) {
        glm::vec3 base(0.0f);
        base[u] = Corner(s, u, iu);
        base[v] = Corner(s, v, iv);
        RayCylinder(o, d, k, base, s.coreMin[k], s.coreMax[k], r, hit);
      }
    }
  }
  for (int ix = 0; ix < CornerCount(s, 0); ++ix) {  // the corners: spheres
    for (int iy = 0; iy < CornerCount(s, 1); ++iy) {
      for (int iz = 0; iz < CornerCount(s, 2); ++iz) {
        RaySphere(o, d, glm::vec3(Corner(s, 0, ix), Corner(s, 1, iy), Corner(s, 2, iz)), r, hit);
      }
    }
  }
}

}  // namespace

float ShapeDistance(const PhysicsShape& shape, const glm::vec3& point) {
  const glm::vec3 outside = glm::max(shape.coreMin - point, point - shape.coreMax);
  const float inside = std::max(outside.x, std::max(outside.y, outside.z));
  if (inside <= 0.0f) return inside - shape.radius;
  return glm::length(glm::max(outside, glm::vec3(0.0f))) - shape.radius;
}

bool ShapeContactOf(const PhysicsShape& a, const PhysicsShape& b, float tolerance,
                    ShapeContact& out) {
  glm::vec3 separation(0.0f);
  glm::vec3 point(0.0f);
  for (int i = 0; i < 3; ++i) {
    if (a.coreMin[i] > b.coreMax[i]) {
      separation[i] = a.coreMin[i] - b.coreMax[i];
      point[i] = b.coreMax[i];
    } else if (a.coreMax[i] < b.coreMin[i]) {
      separation[i] = a.coreMax[i] - b.coreMin[i];
      point[i] = b.coreMin[i];
    } else {
      point[i] =
          0.5f * (std::max(a.coreMin[i], b.coreMin[i]) + std::min(a.coreMax[i], b.coreMax[i]));
    }
  }
  const float radii = a.radius + b.radius;
  const float distance = glm::length(separation);
  if (distance > 0.0f) {
    out.depth = radii - distance;
    if (out.depth < -tolerance) return false;
    out.normal = separation / distance;
    out.point = point + out.normal * b.radius;
    return true;
  }
  // The cores overlap: leave along the axis of least penetration.
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float up = b.coreMax[i] - a.coreMin[i];
    const float down = a.coreMax[i] - b.coreMin[i];
    if (up < best) {
      best = up;
      out.normal = glm::vec3(0.0f);
      out.normal[i] = 1.0f;
    }
    if (down < best) {
      best = down;
      out.normal = glm::vec3(0.0f);
      out.normal[i] = -1.0f;
    }
  }
  out.depth = best + radii;
  out.point = point;
  for (int i = 0; i < 3; ++i) {
    if (out.normal[i] > 0.0f) out.point[i] = b.coreMax[i] + b.radius;
    if (out.normal[i] < 0.0f) out.point[i] = b.coreMin[i] - b.radius;
  }
  return true;
}

bool RayShape(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
              const PhysicsShape& shape, float& distance, glm::vec3& normal) {
  if (ShapeDistance(shape, origin) < -kStartSlack) return false;
  if (shape.radius <= 0.0f) {
    return RayBox(origin, direction, shape.coreMin, shape.coreMax, maxDistance, distance, normal);
  }
  // Cheap rejection by the bounding box (the ray may start inside it, outside the shape).
  const Bounds outer = shape.bounds();
  float enter = 0.0f;
  float exit = 0.0f;
  glm::vec3 n(0.0f);
  if (!RaySlabs(origin, direction, outer.min, outer.max, maxDistance, enter, exit, n)) return false;
  RayHit hit;
  RayRoundedPieces(origin, direction, maxDistance, shape, hit);
  if (hit.distance > maxDistance) return false;
  distance = hit.distance;
  normal = hit.normal;
  return true;
}

PhysicsShape MinkowskiSum(const PhysicsShape& target, const PhysicsShape& moving) {
  const glm::vec3 half = (moving.coreMax - moving.coreMin) * 0.5f;
  return {target.coreMin - half, target.coreMax + half, target.radius + moving.radius};
}

}  // namespace rv
