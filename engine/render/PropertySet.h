#pragma once
// Named shader values (floats, vectors, colours, textures with offset and scale): the storage
// behind materials, property blocks and the global values. Names are looked up as they are
// given (no string is made to find one), so reading values each frame allocates nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Texture;

class PropertySet {
 public:
  void SetFloat(std::string_view name, float v) { Slot(floats_, name) = v; }
  void SetVector(std::string_view name, const Vec4& v) { Slot(vectors_, name) = v; }
  void SetColor(std::string_view name, const Color& c) { Slot(vectors_, name) = c.vec(); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    Slot(textures_, name) = std::move(t);
  }
  void SetTextureOffset(std::string_view name, const Vec2& o) {
    TexST(name).z = o.x, TexST(name).w = o.y;
  }
  void SetTextureScale(std::string_view name, const Vec2& s) {
    TexST(name).x = s.x, TexST(name).y = s.y;
  }

  /// Returns the value, or `def` when it was never set.
  float GetFloat(std::string_view name, float def = 0) const;
  Vec4 GetVector(std::string_view name, const Vec4& def = Vec4(0)) const;
  Color GetColor(std::string_view name, const Color& def = Color::White()) const {
    return Color::FromVec(GetVector(name, def.vec()));
  }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  Vec2 GetTextureOffset(std::string_view name) const;
  Vec2 GetTextureScale(std::string_view name) const;
  /// Scale in xy, offset in zw (1, 1, 0, 0 when never set).
  Vec4 GetTextureST(std::string_view name) const;

  bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  bool HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }
  bool HasTexture(std::string_view name) const { return textures_.find(name) != textures_.end(); }
  bool empty() const {
    return floats_.empty() && vectors_.empty() && textures_.empty() && textureST_.empty();
  }
  void Clear();
  /// Counts the changes: values read from the set stay good while it is the same.
  uint64_t version() const { return version_; }

  template <class T>
  using Map = std::map<std::string, T, std::less<>>;
  const Map<float>& floats() const { return floats_; }
  const Map<Vec4>& vectors() const { return vectors_; }

 private:
  template <class T>
  T& Slot(Map<T>& map, std::string_view name, const T& fresh = T()) {
    ++version_;
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), fresh).first;
    return it->second;
  }
  Vec4& TexST(std::string_view name) { return Slot(textureST_, name, Vec4(1, 1, 0, 0)); }
  Map<float> floats_;
  Map<Vec4> vectors_;
  Map<std::shared_ptr<Texture>> textures_;
  Map<Vec4> textureST_;
  uint64_t version_ = 0;
};

}  // namespace engine
