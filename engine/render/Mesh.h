#pragma once
// Triangle meshes and the procedural primitives the game's models are built from.
// Sizes follow the usual primitives: a unit box, a sphere of radius 0.5, a capsule and a
// cylinder 2 high with radius 0.5 along y, a 10 x 10 ground plane facing up, a 1 x 1 quad
// facing -z (toward a camera that looks along +z).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
  Color color = Color::White();
};

class Mesh {
 public:
  Mesh();
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  ///< Triangles; front faces are wound so that
                                  ///< (b - a) x (c - a) points out.

  /// Recomputes the bounds and marks the GPU copy stale; call after editing.
  void Apply();
  const Vec3& boundsCenter() const { return center_; }
  const Vec3& boundsExtents() const { return extents_; }
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  /// A simpler version of the same shape, drawn in its place while the mesh is small on screen;
  /// it may have a simpler one of its own. The simplest is drawn below the quality level's
  /// `lodPixels` across, each one before it below three times the size of the next. Null: this
  /// mesh at every size.
  std::shared_ptr<Mesh> lod;
  /// The fewest facets that still read as the shape, drawn in place of every other version
  /// while it is only a few pixels across (`QualitySettings::Culling::tinyPixels`), where a
  /// hexagon's outline stays within a pixel of a circle's. Null: none.
  std::shared_ptr<Mesh> tiny;
  /// Which of the bounds' axes count in the size on screen that picks a simpler version. A
  /// ball's facets show along all three; a capsule's, cylinder's or cone's run around its
  /// length (y), so a long thin one is judged by its width: its length shows no facet.
  Vec3 lodAxes{1, 1, 1};

  // ---- Procedural primitives ---------------------------------------------------------------
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 16);
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16);
  static std::shared_ptr<Mesh> Plane(float width = 10, float depth = 10, int divisions = 1);
  static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);

  struct Part {
    std::shared_ptr<Mesh> mesh;
    Mat4 transform{1.0f};
    Color color = Color::White();  ///< Multiplies the part's vertex colours.
  };
  /// Merges several meshes, each placed by its transform, into one (one draw for a model).
  static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts);

 private:
  Vec3 center_{0, 0, 0}, extents_{0, 0, 0};
  uint64_t version_ = 1;
  uint64_t id_;
};

}  // namespace engine
