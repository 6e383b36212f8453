/*
 * Builds triangle meshes for the basic shapes and merges placed meshes into one. Round shapes
 * describe a profile as rings that Lathe sweeps around the y axis, flat ones add faces or a grid,
 * and both end up in Builder::Triangle, which fixes the winding and drops slivers. Done then calls
 * Apply, which sets the bounds and raises the version. Code that edits the vertices or indices
 * later must call Apply again, or the bounds stay as they were.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

std::atomic<uint64_t> nextMeshId{1};
constexpr float kPi = std::numbers::pi_v<float>;

// Builds meshes; every triangle is wound to face along its vertices' normals.
struct Builder {
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

  uint32_t Add(const Vec3& p, const Vec3& n, const Vec2& uv) {
    Vertex v;
    v.position = p;
    // A zero normal cannot be normalized without dividing by zero, so it becomes straight up.
    v.normal = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    v.uv = uv;
    mesh->vertices.push_back(v);
    return static_cast<uint32_t>(mesh->vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& vs = mesh->vertices;
    const Vec3 ab = vs[b].position - vs[a].position, ac = vs[c].position - vs[a].position;
    Vec3 face = glm::cross(ab, ac);
    // A sliver (at a pole, or at a cone's tip) covers no pixel, yet the renderer still sets
    // it up: it is left out. Its width is below a thousandth of its longest side.
    const float longest =
        std::max({glm::dot(ab, ab), glm::dot(ac, ac), glm::dot(ac - ab, ac - ab)});
    // The cross product's length is the longest side times the height over it, so dividing by that
    // side squared gives height over length. With a side of 1 and a height of 0.0005, 0.0005 <=
    // 0.001 and the triangle goes. Two corners in one place give 0 <= 0 and go too.
    if (glm::length(face) <= 1e-3f * longest) return;
    Vec3 n = vs[a].normal + vs[b].normal + vs[c].normal;
    // Swapping two corners reverses the winding, so callers may pass corners in either direction
    // as long as the normals point outward.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  }
  // The corners must run around the edge in order, since the quad is split along the diagonal from
  // a to c.
  void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat face centred at c spanned by half-axes u and v (uv follows u and v).
  void Face(const Vec3& c, const Vec3& u, const Vec3& v, const Vec3& n) {
    uint32_t a = Add(c - u - v, n, {0, 0}), b = Add(c + u - v, n, {1, 0});
    uint32_t d = Add(c + u + v, n, {1, 1}), e = Add(c - u + v, n, {0, 1});
    QuadIdx(a, b, d, e);
  }
  // A disc cap at height y facing up or down.
  void Cap(float radius, float y, bool up, int segments) {
    Vec3 n(0, up ? 1.0f : -1.0f, 0);
    uint32_t centre = Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * i / segments;
      uint32_t idx = Add({radius * std::cos(a), y, radius * std::sin(a)}, n,
                         {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      if (i > 0) Triangle(centre, idx - 1, idx);
    }
  }
  std::shared_ptr<Mesh> Done() {
    mesh->Apply();
    return mesh;
  }
};

// A ring grid: rows of (radius, y, normal-y share) from bottom to top around the y axis.
struct Ring {
  float radius, y, ny, v;
};

void Lathe(Builder& b, const std::vector<Ring>& rings, int segments, float slantNy = 0) {
  // The builder may already hold vertices, so the indices count from here rather than from zero.
  const uint32_t start = static_cast<uint32_t>(b.mesh->vertices.size());
  // Each ring repeats its first point at the end: the same position needs u = 0 on one side of the
  // seam and u = 1 on the other, or the texture would run backwards across the last facet.
  for (const Ring& r : rings)
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * i / segments;
      float cx = std::cos(a), sz = std::sin(a);
      float ny = r.ny + slantNy;
      // The horizontal share completes a unit normal: ny = 0.6 leaves 0.8. The max keeps rounding
      // at a pole from putting a negative number under the root.
      float horiz = std::sqrt(std::max(0.0f, 1 - r.ny * r.ny));
      Vec3 n(cx * horiz, ny, sz * horiz);
      b.Add({r.radius * cx, r.y, r.radius * sz}, n, {float(i) / segments, r.v});
    }
  const uint32_t stride = segments + 1;
  for (size_t row = 0; row + 1 < rings.size(); ++row)
    for (int i = 0; i < segments; ++i) {
      // With 16 segments a row holds 17 vertices, so row 1, i = 2 gives a = 19 and the vertex
      // above it c = 36.
      uint32_t a = start + row * stride + i, c = a + stride;
      b.QuadIdx(a, a + 1, c + 1, c);
    }
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::Apply() {
  // The version rises even for an empty mesh, so clearing a mesh counts as a change too.
  ++version_;
  if (vertices.empty()) {
    center_ = extents_ = Vec3(0);
    return;
  }
  Vec3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  center_ = (lo + hi) * 0.5f;
  extents_ = (hi - lo) * 0.5f;
}

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
  Builder b;
  Vec3 h = size * 0.5f;
  Vec3 X(h.x, 0, 0), Y(0, h.y, 0), Z(0, 0, h.z);
  // Faces share no vertices, because each corner needs a different normal per face: 24 vertices
  // and 12 triangles.
  b.Face(X, Z, Y, {1, 0, 0});
  b.Face(-X, -Z, Y, {-1, 0, 0});
  b.Face(Y, X, Z, {0, 1, 0});
  b.Face(-Y, X, -Z, {0, -1, 0});
  b.Face(Z, -X, Y, {0, 0, 1});
  b.Face(-Z, X, Y, {0, 0, -1});
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  Builder b;
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<Ring> rows;
  for (int j = 0; j <= rings; ++j) {
    // Latitude runs from -90 to 90 degrees. At the poles a ring shrinks to a point, so one
    // triangle of each quad there has no width and is dropped: 16 segments and 10 rings leave 288
    // of 320.
    float lat = -kPi / 2 + kPi * j / rings;
    rows.push_back(
        {radius * std::cos(lat), radius * std::sin(lat), std::sin(lat), float(j) / rings});
  }
  Lathe(b, rows, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  Builder b;
  segments = std::max(3, segments);
  // Half the straight part's length: height 2 and radius 0.5 give 0.5. A height below the diameter
  // gives 0, and the shape becomes a sphere of the given radius.
  const float half = std::max(0.0f, height * 0.5f - radius);
  const int cap = std::max(2, segments / 4);
  std::vector<Ring> rows;
  for (int j = 0; j <= cap; ++j) {  // bottom hemisphere, pole to equator
    float lat = -kPi / 2 + (kPi / 2) * j / cap;
    rows.push_back({radius * std::cos(lat), -half + radius * std::sin(lat), std::sin(lat), 0});
  }
  // The equator comes twice, once per hemisphere, and the quads between the two rings form the
  // straight wall. With no straight part they have no height and are dropped.
  for (int j = 0; j <= cap; ++j) {  // top hemisphere, equator to pole
    float lat = (kPi / 2) * j / cap;
    rows.push_back({radius * std::cos(lat), half + radius * std::sin(lat), std::sin(lat), 0});
  }
  const float total = 2 * (half + radius);
  for (Ring& r : rows)
    r.v = total > 0 ? (r.y + half + radius) / total : 0;
  Lathe(b, rows, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  Builder b;
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  Lathe(b, {{radius, -h, 0, 0}, {radius, h, 0, 1}}, segments);
  // The caps add their own rim vertices, so the edge stays sharp instead of blending wall and cap
  // normals.
  b.Cap(radius, h, true, segments);
  b.Cap(radius, -h, false, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  Builder b;
  segments = std::max(3, segments);
  // The side's normals lean up by the slope; the tip is a ring of zero radius.
  const float slope = height > 0 ? radius / std::hypot(radius, height) : 1;
  // The base lies at y = 0, unlike the cylinder, which is centred. Each tip vertex keeps its own
  // side's normal, which a single shared tip could not.
  Lathe(b, {{radius, 0, slope, 0}, {0.0001f, height, slope, 1}}, segments);
  b.Cap(radius, 0, false, segments);
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int divisions) {
  Builder b;
  divisions = std::max(1, divisions);
  const uint32_t start = 0;
  for (int j = 0; j <= divisions; ++j)
    for (int i = 0; i <= divisions; ++i) {
      float u = float(i) / divisions, v = float(j) / divisions;
      // The grid is centred on the origin: at width 10, u = 0 lands at x = -5 and u = 1 at x = 5.
      b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  const uint32_t stride = divisions + 1;
  for (int j = 0; j < divisions; ++j)
    for (int i = 0; i < divisions; ++i) {
      uint32_t a = start + j * stride + i;
      b.QuadIdx(a, a + 1, a + 1 + stride, a + stride);
    }
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  Builder b;
  b.Face({0, 0, 0}, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, {0, 0, -1});
  return b.Done();
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Part>& parts) {
  auto out = std::make_shared<Mesh>();
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    // A part's indices count from its own first vertex, so they are shifted by what the result
    // already holds.
    const uint32_t base = static_cast<uint32_t>(out->vertices.size());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, where
    // the plain matrix would tilt them.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    // Each vertex is taken by value, so the source mesh stays unchanged and may appear in several
    // parts.
    for (Vertex v : part.mesh->vertices) {
      v.position = Vec3(part.transform * Vec4(v.position, 1));
      Vec3 n = normalMat * v.normal;
      v.normal = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
      v.color = v.color * part.color;
      out->vertices.push_back(v);
    }
    // A mirroring transform turns the faces inside out; keep them facing out.
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    // The bound skips an incomplete triple at the end of the indices.
    for (size_t i = 0; i + 2 < part.mesh->indices.size(); i += 3) {
      uint32_t a = part.mesh->indices[i], b = part.mesh->indices[i + 1],
               c = part.mesh->indices[i + 2];
      if (mirrored) std::swap(b, c);
      out->indices.insert(out->indices.end(), {base + a, base + b, base + c});
    }
  }
  out->Apply();
  return out;
}

}  // namespace engine
