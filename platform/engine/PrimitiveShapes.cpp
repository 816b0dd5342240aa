/*
 * Builds the unit meshes as plain triangle lists, three vertices per triangle and no index buffer,
 * so corners are repeated. PrimitiveShapeOf picks the shape for a mesh kind and
 * BuildPrimitiveShape fills a new vector for it on each call. The flat shapes go through AddQuad,
 * while the sphere and cylinder compute their points from angles. Nothing is cached or shared
 * between calls.
 */
#include "platform/engine/PrimitiveShapes.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace rv {
namespace {

using Vertex = ShapeVertex;
using Shape = PrimitiveShape;

// Enough facets to read as round at phone sizes, few enough to stay cheap on a software renderer.
constexpr int kSlices = 20;
// Stacks run from pole to pole, slices around the Y axis. The sphere has 20 * 12 * 6 = 1440
// vertices and the cylinder 20 * 12 = 240.
constexpr int kStacks = 12;
constexpr float kPi = 3.14159265358979f;

// The corners must follow the outline, since the two triangles share the diagonal from a to c. All
// of them get the one normal, which shades the face flat.
void AddQuad(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
             glm::vec3 normal) {
  const Vertex va{a, normal, {0, 0}}, vb{b, normal, {1, 0}}, vc{c, normal, {1, 1}},
      vd{d, normal, {0, 1}};
  out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

void BuildBox(std::vector<Vertex>& out) {
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = sign;
      // Half-edges along the other two axes, found by wrapping round. For axis 0 and sign 1 the
      // normal is +X, u is (0, 0.5, 0), v is (0, 0, 0.5) and the corners are (0.5, ±0.5, ±0.5).
      glm::vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      const glm::vec3 centre = normal * h;
      AddQuad(out, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
    }
  }
}

// A point on the sphere of radius 1, with stack 0 at the top pole. Slice 5 of 20 and stack 6 of 12
// make both angles a quarter turn, which gives (0, 0, 1).
glm::vec3 SpherePoint(int slice, int stack) {
  const float theta = 2.0f * kPi * static_cast<float>(slice) / kSlices;
  const float phi = kPi * static_cast<float>(stack) / kStacks;
  return {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
}

void BuildSphere(std::vector<Vertex>& out) {
  for (int stack = 0; stack < kStacks; ++stack) {
    for (int slice = 0; slice < kSlices; ++slice) {
      const glm::vec3 p[4] = {SpherePoint(slice, stack), SpherePoint(slice + 1, stack),
                              SpherePoint(slice + 1, stack + 1), SpherePoint(slice, stack + 1)};
      const int order[6] = {0, 1, 2, 0, 2, 3};
      // The unit-length point serves as the smooth normal, and half of it as the position. In the
      // top stack p[0] and p[1] meet at the pole, so the first triangle there has no area.
      for (const int i : order) out.push_back({p[i] * 0.5f, p[i], {0, 0}});
    }
  }
}

void BuildCylinder(std::vector<Vertex>& out) {
  for (int slice = 0; slice < kSlices; ++slice) {
    const float a0 = 2.0f * kPi * static_cast<float>(slice) / kSlices;
    const float a1 = 2.0f * kPi * static_cast<float>(slice + 1) / kSlices;
    const glm::vec3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
    const glm::vec3 b0 = n0 * 0.5f - glm::vec3(0, 0.5f, 0), b1 = n1 * 0.5f - glm::vec3(0, 0.5f, 0);
    const glm::vec3 t0 = b0 + glm::vec3(0, 1, 0), t1 = b1 + glm::vec3(0, 1, 0);
    // Side vertices carry radial normals, which smooth the shading across facets. U runs from 0 to
    // 1 on each facet, not once around the cylinder.
    out.insert(out.end(), {Vertex{b0, n0, {0, 0}}, Vertex{b1, n1, {1, 0}}, Vertex{t1, n1, {1, 1}},
                           Vertex{b0, n0, {0, 0}}, Vertex{t1, n1, {1, 1}}, Vertex{t0, n0, {0, 1}}});
    const glm::vec3 up(0, 1, 0);
    // The caps repeat the rim points with vertical normals, so the rim shades as a hard edge.
    out.insert(out.end(), {Vertex{{0, 0.5f, 0}, up, {0, 0}}, Vertex{t1, up, {0, 0}},
                           Vertex{t0, up, {0, 0}}, Vertex{{0, -0.5f, 0}, -up, {0, 0}},
                           Vertex{b0, -up, {0, 0}}, Vertex{b1, -up, {0, 0}}});
  }
}

}  // namespace

std::vector<ShapeVertex> BuildPrimitiveShape(PrimitiveShape shape) {
  std::vector<Vertex> out;
  switch (shape) {
    case Shape::Box:
      BuildBox(out);
      break;
    case Shape::Sphere:
      BuildSphere(out);
      break;
    case Shape::Cylinder:
      BuildCylinder(out);
      break;
    case Shape::Plane:
      AddQuad(out, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f},
              {0, 1, 0});
      break;
    case Shape::Quad:
      AddQuad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
              {0, 0, -1});
      break;
    case Shape::Count:
      // Count is no shape and yields an empty list.
      break;
  }
  return out;
}

PrimitiveShape PrimitiveShapeOf(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
      return Shape::Box;
    case PrimitiveMesh::Sphere:
      return Shape::Sphere;
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule:
      return Shape::Cylinder;
    case PrimitiveMesh::Plane:
      return Shape::Plane;
    case PrimitiveMesh::Quad:
      return Shape::Quad;
  }
  return Shape::Box;
}

}  // namespace rv
