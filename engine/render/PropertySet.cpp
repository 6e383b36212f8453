/*
 * Looks named shader values up in a separate map per kind, falling back when a name was never set.
 * Reading inserts nothing and leaves the version alone; clearing raises it, so that holders of
 * earlier values know to read again.
 */
#include "engine/render/PropertySet.h"

#include "engine/render/Texture.h"

namespace engine {

float PropertySet::GetFloat(std::string_view name, float def) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? def : it->second;
}

Vec4 PropertySet::GetVector(std::string_view name, const Vec4& def) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? def : it->second;
}

std::shared_ptr<Texture> PropertySet::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  // Null can also be a stored value; HasTexture tells the two apart.
  return it == textures_.end() ? nullptr : it->second;
}

Vec4 PropertySet::GetTextureST(std::string_view name) const {
  auto it = textureST_.find(name);
  // Matches the value a new entry starts from in TexST.
  return it == textureST_.end() ? Vec4(1, 1, 0, 0) : it->second;
}

Vec2 PropertySet::GetTextureOffset(std::string_view name) const {
  Vec4 st = GetTextureST(name);
  return Vec2(st.z, st.w);
}

Vec2 PropertySet::GetTextureScale(std::string_view name) const {
  Vec4 st = GetTextureST(name);
  return Vec2(st.x, st.y);
}

void PropertySet::Clear() {
  ++version_;
  floats_.clear();
  vectors_.clear();
  textures_.clear();
  textureST_.clear();
}

}  // namespace engine
