#pragma once
// Materials: a shader of the world family and its named values. Renderers that share a
// material pointer are drawn together in one batch; MeshRenderer::material() makes a
// renderer's own copy the first time it is asked for.
//
// Values the world shaders read: "_Color" (colour), "_MainTexture" (texture, with offset and
// scale), "_Desaturate" (0..1), "_FogOffset" (metres taken off the fog distance),
// "_RimColor"/"_RimDirection" (override the global rim), "_Emission" (0..1: unlit share),
// "_BendScale" (share of the world's bend it takes, default 1; 0 for sky props).
// The sky shader reads "_TopColor", "_HorizonColor", "_BottomColor", "_Exponent".

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/PropertySet.h"

namespace engine {

class Texture;

/// The shaders of the family.
enum class ShaderKind {
  World,     ///< lit, textured, rim, fog, bend
  Unlit,     ///< textured colour with fog and bend, no light
  Sky,       ///< gradient by view height; no fog, no bend
  Sprite,    ///< alpha-blended texture times colour, fog and bend
  Particle,  ///< like Sprite, additive when the material says so
};

class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::World, const Color& color = Color::White());
  /// Makes a shared material.
  static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::World,
                                          const Color& color = Color::White());
  /// Makes an independent copy (a new batch).
  std::shared_ptr<Material> Clone() const;

  std::string name;
  /// Draws after the opaque world, blended and back to front.
  bool transparent = false;
  /// Blends additively (particles, glows).
  bool additive = false;

  ShaderKind shader() const { return shader_; }
  void SetShader(ShaderKind s) { shader_ = s; }
  uint64_t id() const { return id_; }

  Color color() const { return props_.GetColor("_Color"); }
  void SetColor(const Color& c) { props_.SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return props_.GetTexture("_MainTexture"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { props_.SetTexture("_MainTexture", t); }

  void SetColor(std::string_view n, const Color& c) { props_.SetColor(n, c); }
  void SetFloat(std::string_view n, float v) { props_.SetFloat(n, v); }
  void SetVector(std::string_view n, const Vec4& v) { props_.SetVector(n, v); }
  void SetTexture(std::string_view n, std::shared_ptr<Texture> t) { props_.SetTexture(n, t); }
  /// Moves a texture by a uv offset ("_MainTexture" is the one the shaders sample).
  void SetTextureOffset(std::string_view n, const Vec2& o) { props_.SetTextureOffset(n, o); }
  void SetTextureScale(std::string_view n, const Vec2& s) { props_.SetTextureScale(n, s); }
  Color GetColor(std::string_view n) const { return props_.GetColor(n); }
  float GetFloat(std::string_view n) const { return props_.GetFloat(n); }
  Vec4 GetVector(std::string_view n) const { return props_.GetVector(n); }
  std::shared_ptr<Texture> GetTexture(std::string_view n) const { return props_.GetTexture(n); }
  Vec2 GetTextureOffset(std::string_view n) const { return props_.GetTextureOffset(n); }
  Vec2 GetTextureScale(std::string_view n) const { return props_.GetTextureScale(n); }
  bool HasProperty(std::string_view n) const {
    return props_.HasFloat(n) || props_.HasVector(n) || props_.HasTexture(n);
  }
  const PropertySet& properties() const { return props_; }

  /// The values the world shaders read, looked up by name again only after a change.
  struct ShaderValues {
    Vec4 color{1}, mainTextureST{1, 1, 0, 0};
    float desaturate = 0, fogOffset = 0, bendScale = 1, emission = 0;
    bool ownRimColor = false, ownRimDirection = false;  ///< Else the frame's rim light.
    Vec4 rimColor{0}, rimDirection{0};
    std::shared_ptr<Texture> mainTexture;
    /// Alike for materials whose values but the colour and the desaturation are alike (a hash:
    /// equal values give equal hashes).
    uint64_t lookHash = 0;
    /// Every value but the colour and the desaturation (both go with each object drawn): what
    /// the hash and the comparison read.
    auto LookValues() const {
      return std::tie(mainTextureST, fogOffset, bendScale, emission, ownRimColor, rimColor,
                      ownRimDirection, rimDirection, mainTexture);
    }
    /// Every value but the colour and the desaturation the same.
    bool SameLookAs(const ShaderValues& o) const { return LookValues() == o.LookValues(); }
  };
  const ShaderValues& shaderValues() const;

 private:
  ShaderKind shader_;
  uint64_t id_;
  PropertySet props_;
  mutable ShaderValues values_;
  mutable uint64_t valuesVersion_ = ~0ull;
};

/// Values that override a renderer's materials for that renderer alone, without a copy.
/// A block holding only "_Color" and "_Desaturate" keeps the renderer in its batch.
class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view n, float v) { props_.SetFloat(n, v); }
  void SetVector(std::string_view n, const Vec4& v) { props_.SetVector(n, v); }
  void SetColor(std::string_view n, const Color& c) { props_.SetColor(n, c); }
  void SetTexture(std::string_view n, std::shared_ptr<Texture> t) { props_.SetTexture(n, t); }
  float GetFloat(std::string_view n) const { return props_.GetFloat(n); }
  Vec4 GetVector(std::string_view n) const { return props_.GetVector(n); }
  Color GetColor(std::string_view n) const { return props_.GetColor(n); }
  bool isEmpty() const { return props_.empty(); }
  void Clear() { props_.Clear(); }
  const PropertySet& properties() const { return props_; }

 private:
  PropertySet props_;
};

}  // namespace engine
