#pragma once
// What the renderer hands its GL backend for one camera (internal to render/).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Material;
class Mesh;
class PropertySet;
class ParticleSystem;

struct DrawItem {
  const Material* material = nullptr;
  const Mesh* mesh = nullptr;
  Mat4 model{1.0f};
  Color tint = Color::White();         ///< The block's "_Color" (white without one).
  float desaturate = 0;                ///< The block's "_Desaturate", else the material's.
  const PropertySet* block = nullptr;  ///< Set when the block holds more: drawn alone.
  float depth = 0;                     ///< Distance along the camera's forward axis.
  int order = 0;                       ///< Sorting order (transparent queue).
  int layer = 0;                       ///< The object's layer.
  uint32_t sequence = 0;               ///< Place in the frame's list (ties keep this order).
  uint64_t look = 0;  ///< Equal for items whose materials may share a batch (set by the backend).
  /// A sphere in the world around every vertex of the drawn mesh; worked out only in frames
  /// with point lights, to tell which of them reach it.
  Vec3 centre{0, 0, 0};
  float radius = 0;
};

struct PointLightParams {
  Vec3 position{0, 0, 0};
  float range = 10;
  Vec3 color{1, 1, 1};
};

/// The point lights (bit i: `lights[i]`) whose range reaches the bounding sphere of one of
/// `items`: the others add nothing to any vertex of them.
uint32_t PointLightsReaching(const PointLightParams* lights, int count, const DrawItem* items,
                             size_t itemCount);

struct FrameParams {
  Mat4 viewProj{1.0f};
  Vec3 cameraPos{0, 0, 0};
  Vec3 cameraForward{0, 0, 1};
  Vec3 bendForward{0, 0, 1};  ///< The camera's forward in the ground plane.
  Vec4 bend{0, 0, 0, 0};      ///< Vertical size, vertical offset, horizontal size, offset.
  Vec2 littlePlanet{0, 0};
  Vec4 classicRunner{0, 0, 0, 0};
  Vec3 ambient{0.2f, 0.2f, 0.2f};
  Vec3 lightDir{0, 1, 0};  ///< Toward the light.
  Vec3 lightColor{0, 0, 0};
  static constexpr int kMaxPointLights = 4;
  std::array<PointLightParams, kMaxPointLights> points{};
  int pointCount = 0;
  Vec4 colorTint{1, 1, 1, 1};
  float brightness = 1;
  Vec4 rimColor{0, 0, 0, 0};
  Vec4 rimDirection{0, 1, 0, 0};
  Vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
  Vec4 fogHeightColor{0.5f, 0.5f, 0.5f, 1};
  Vec4 fogGlobal{0, 0, 0, 0};  ///< Distance start, end, height start, end.
  Vec4 fogLinear{0, 0, 0, 0};  ///< On (1/0), start, end.
  Vec3 fogLinearColor{0.5f, 0.5f, 0.5f};
  int quality = 2;
  float farClip = 1000;
};

}  // namespace engine
