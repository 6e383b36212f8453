/*
 * Builds sprites from pixels or around a GL texture, checking pixel sizes before anything is
 * stored, and counts replacements so that the GPU copy can be renewed.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

bool SizesAgree(const std::string& name, int width, int height, size_t bytes) {
  // Widening before the product keeps large sizes from overflowing int. A 2 x 3 sprite needs
  // exactly 24 bytes.
  if (width > 0 && height > 0 && bytes == size_t(width) * size_t(height) * 4) return true;
  LogError("Sprite '{}': {} bytes do not make {} x {} RGBA pixels", name, bytes, width, height);
  return false;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<uint8_t> rgba) {
  if (!SizesAgree(name, width, height, rgba.size())) return nullptr;
  // The constructor is private, which std::make_shared cannot reach.
  std::shared_ptr<Sprite> s(new Sprite());
  s->name_ = std::move(name);
  s->width_ = width;
  s->height_ = height;
  s->pixels_ = std::move(rgba);
  return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, unsigned glTexture, int width,
                                            int height, bool bottomUp) {
  std::shared_ptr<Sprite> s(new Sprite());
  s->name_ = std::move(name);
  s->glTexture_ = glTexture;
  s->width_ = width;
  s->height_ = height;
  s->bottomUp_ = bottomUp;
  return s;
}

bool Sprite::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (external()) {
    LogError("Sprite '{}' wraps a GPU texture; its pixels cannot be replaced", name_);
    return false;
  }
  if (!SizesAgree(name_, width, height, rgba.size())) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  // Raised once the new pixels are in place; a renderer comparing it with the number it last
  // uploaded sees the change.
  ++version_;
  return true;
}

}  // namespace engine
