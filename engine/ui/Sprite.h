#pragma once
// A picture for Image and RawImage: RGBA pixels made by code (icons are drawn shapes), or a
// texture the renderer already holds. The UI uploads pixel sprites to the GPU on first draw
// and again after SetPixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite : public std::enable_shared_from_this<Sprite> {
 public:
  /// Makes a sprite of w x h RGBA pixels, top row first. Null (logged) when the sizes disagree.
  static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                            std::vector<uint8_t> rgba);
  /// Wraps a GL texture that someone else owns; `bottomUp` when its first row is the bottom.
  static std::shared_ptr<Sprite> FromTexture(std::string name, unsigned glTexture, int width,
                                             int height, bool bottomUp = true);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  unsigned glTexture() const { return glTexture_; }
  bool external() const { return glTexture_ != 0; }
  bool bottomUp() const { return bottomUp_; }
  /// A repeating sprite tiles where a raw image's rectangle reaches past its edges (a strip
  /// that scrolls); others stretch their edge pixels. Set before the first draw.
  bool repeats() const { return repeats_; }
  void SetRepeats(bool on) { repeats_ = on; }
  /// Bumps on every SetPixels, so the GPU copy is refreshed.
  uint64_t version() const { return version_; }
  /// Replaces the pixels (RGBA, top row first); false (logged, unchanged) when sizes disagree.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);

 private:
  Sprite() = default;
  std::string name_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  unsigned glTexture_ = 0;
  bool bottomUp_ = false;
  bool repeats_ = false;
  uint64_t version_ = 1;
};

}  // namespace engine
