#pragma once
// Named shader values (floats, vectors, colours, textures with offset and scale): the storage
// behind materials, property blocks and the global values.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class Texture;

class PropertySet {
 public:
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  void SetVector(const std::string& name, const Vec4& v) { vectors_[name] = v; }
  void SetColor(const std::string& name, const Color& c) { vectors_[name] = c.vec(); }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = t; }
  void SetTextureOffset(const std::string& name, const Vec2& o) {
    TexST(name).z = o.x, TexST(name).w = o.y;
  }
  void SetTextureScale(const std::string& name, const Vec2& s) {
    TexST(name).x = s.x, TexST(name).y = s.y;
  }

  /// Returns the value, or `def` when it was never set.
  float GetFloat(const std::string& name, float def = 0) const;
  Vec4 GetVector(const std::string& name, const Vec4& def = Vec4(0)) const;
  Color GetColor(const std::string& name, const Color& def = Color::White()) const {
    return Color::FromVec(GetVector(name, def.vec()));
  }
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  Vec2 GetTextureOffset(const std::string& name) const;
  Vec2 GetTextureScale(const std::string& name) const;
  /// Scale in xy, offset in zw (1, 1, 0, 0 when never set).
  Vec4 GetTextureST(const std::string& name) const;

  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  bool HasVector(const std::string& name) const { return vectors_.count(name) != 0; }
  bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }
  bool empty() const {
    return floats_.empty() && vectors_.empty() && textures_.empty() && textureST_.empty();
  }
  void Clear();

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Vec4>& vectors() const { return vectors_; }

 private:
  Vec4& TexST(const std::string& name) {
    return textureST_.try_emplace(name, Vec4(1, 1, 0, 0)).first->second;
  }
  std::map<std::string, float> floats_;
  std::map<std::string, Vec4> vectors_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, Vec4> textureST_;
};

}  // namespace engine
