#pragma once
// Renderers: components that put a mesh (or a sprite) with materials into every camera's view.
// They report OnBecameVisible / OnBecameInvisible to the components of their object when they
// enter or leave the view of every camera (checked once a frame, in the render phase, also
// with the `none` backend).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class Texture;

/// What MeshRenderer and SpriteRenderer share: materials, a property block, visibility.
class BaseRenderer : public Component {
 public:
  /// The first shared material (null when there is none).
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  /// Returns this renderer's own copy of its first material, made on the first call.
  std::shared_ptr<Material> material();

  /// Copies the renderer's block into `out` (empty when none was set).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  /// True while some camera saw it in the last rendered frame.
  bool isVisible() const { return visible_; }
  /// Draw order among transparent renderers (higher draws later).
  int sortingOrder = 0;

  /// World bounding sphere; false when there is nothing to draw.
  virtual bool WorldBounds(Vec3& centre, float& radius) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownMaterial_ = false;
  MaterialPropertyBlock block_;
  bool visible_ = false;
  bool seenThisFrame_ = false;
  int32_t rendererSlot_ = -1;  // where the renderer lists it while switched on
};

class MeshRenderer : public BaseRenderer {
 public:
  std::shared_ptr<Mesh> mesh;
  bool WorldBounds(Vec3& centre, float& radius) const override;
};

/// A textured quad in the object's xy plane facing -z, `size` world units, tinted by `color`.
/// Sprites share one material per texture, so they batch; they draw blended, back to front.
class SpriteRenderer : public BaseRenderer {
 public:
  void SetSprite(std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> sprite() const { return sprite_; }
  Color color = Color::White();
  Vec2 size{1, 1};
  bool flipX = false, flipY = false;
  bool WorldBounds(Vec3& centre, float& radius) const override;
  void OnEnable() override;

 private:
  std::shared_ptr<Texture> sprite_;
};

}  // namespace engine
