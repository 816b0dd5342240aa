/*
 * Turns a primitive mesh into the flat polygon it covers on screen. SurfacePoints samples the
 * primitive in object space, SilhouetteOutline projects the samples through the given matrix and
 * interface frame, and ConvexHull reduces them to an outline. The primitives handled here are
 * convex, so the hull of their projected points is their silhouette, and the order of the samples
 * does not matter.
 */
#include "platform/render/SilhouetteOutline.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/MeshRenderer.h"

namespace rv {
namespace {

constexpr float kPi = 3.14159265358979f;
// Samples around a circle and from pole to pole; enough for a smooth edge at interface sizes.
constexpr int kAround = 24;
constexpr int kPoleToPole = 12;

// The three low bits of the index pick the side on x, y and z: corner 5 (binary 101) is +x, -y,
// +z.
void AddBox(const glm::vec3& size, const glm::vec3& centre, std::vector<glm::vec3>& out) {
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                         (corner & 4) ? 0.5f : -0.5f);
    out.push_back(centre + sign * size);
  }
}

// `size` gives the two diameters in the xz plane, while `y` is a finished offset from the centre
// and is not scaled by size.y.
void AddCircle(const glm::vec3& size, const glm::vec3& centre, float y,
               std::vector<glm::vec3>& out) {
  for (int i = 0; i < kAround; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / kAround;
    out.push_back(centre +
                  glm::vec3(0.5f * size.x * std::cos(angle), y, 0.5f * size.z * std::sin(angle)));
  }
}

// Stacks circles from the bottom pole to the top one. Step 0 sits at -0.5 * size.y with no width,
// step 6 of 12 at the centre with full width.
void AddSphere(const glm::vec3& size, const glm::vec3& centre, std::vector<glm::vec3>& out) {
  for (int i = 0; i <= kPoleToPole; ++i) {
    const float polar = kPi * static_cast<float>(i) / kPoleToPole;
    const glm::vec3 ring(size.x * std::sin(polar), 0.0f, size.z * std::sin(polar));
    AddCircle(ring, centre, -0.5f * size.y * std::cos(polar), out);
  }
}

// The same decomposition the scene drawer uses: a body between two end spheres as wide as it.
void AddCapsule(const glm::vec3& size, const glm::vec3& centre, std::vector<glm::vec3>& out) {
  // For size (1, 2, 1) the cap is 1 and the body 1, so the spheres sit at y -0.5 and 0.5. The
  // limit to size.y keeps the body from going negative: a size of (2, 1, 2) gives body 0 and two
  // coinciding flattened spheres.
  const float cap = std::min(std::max(size.x, size.z), size.y);
  const float body = size.y - cap;
  for (const float end : {-0.5f, 0.5f})
    AddSphere({size.x, cap, size.z}, centre + glm::vec3(0, end * body, 0), out);
}

std::vector<glm::vec3> SurfacePoints(const MeshRenderer& renderer) {
  std::vector<glm::vec3> points;
  const glm::vec3& size = renderer.size;
  switch (renderer.mesh) {
    case PrimitiveMesh::Sphere:
      AddSphere(size, renderer.center, points);
      break;
    case PrimitiveMesh::Capsule:
      AddCapsule(size, renderer.center, points);
      break;
    case PrimitiveMesh::Cylinder:
      for (const float end : {-0.5f, 0.5f}) AddCircle(size, renderer.center, end * size.y, points);
      break;
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Plane:
    case PrimitiveMesh::Quad:
      AddBox(size, renderer.center, points);
      break;
  }
  return points;
}

// Positive when the path o, a, b turns left, negative when it turns right, zero when the three lie
// on one line or coincide.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; collinear points are dropped.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  if (points.size() < 3) return points;
  // The forward pass adds each point at most once and the backward pass all but one, so twice the
  // count is enough room.
  std::vector<glm::vec2> hull(2 * points.size());
  std::size_t k = 0;
  for (const glm::vec2& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // The backward pass may not pop the rightmost point, which ends the lower chain and starts the
  // upper one.
  const std::size_t lower = k + 1;
  for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], *it) <= 0.0f) --k;
    hull[k++] = *it;
  }
  // The backward pass ends on the leftmost point, which already opens the hull, so that repeat is
  // cut off.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

std::vector<glm::vec2> SilhouetteOutline(const MeshRenderer& renderer, const glm::mat4& toFrame,
                                         const UiFrame& frame) {
  std::vector<glm::vec2> screen;
  for (const glm::vec3& point : SurfacePoints(renderer)) {
    // Leaving out local.z is what flattens the model along the depth axis.
    const glm::vec4 local = toFrame * glm::vec4(point, 1.0f);
    screen.push_back(frame.ToScreen({local.x, local.y}));
  }
  return ConvexHull(std::move(screen));
}

}  // namespace rv
