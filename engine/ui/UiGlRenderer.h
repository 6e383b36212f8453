#pragma once
// Draws ImGui draw data with OpenGL 3.3 core through libepoxy: one small shader, the font
// atlas and the sprites as textures. Resources belong to the GL context current when it first
// draws; if another context is current later, they are made again there.

#include <cstdint>
#include <map>
#include <memory>

struct ImDrawData;

namespace engine {

class Sprite;

class UiGlRenderer {
 public:
  UiGlRenderer() = default;
  ~UiGlRenderer();
  UiGlRenderer(const UiGlRenderer&) = delete;
  UiGlRenderer& operator=(const UiGlRenderer&) = delete;

  /// Draws into the framebuffer bound now, over what it holds; restores the GL state it uses.
  void Render(const ImDrawData& data);

 private:
  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;
    unsigned texture = 0;
    uint64_t version = 0;
  };
  bool EnsureResources();
  void Release(bool deleteObjects);
  unsigned TextureFor(void* id);

  void* context_ = nullptr;  // the GL context the resources live in
  uint64_t epoch_ = 0;       // ... and the window's context epoch then
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, fontTexture_ = 0;
  int projLoc_ = -1, texLoc_ = -1;
  bool failed_ = false;
  std::map<const Sprite*, SpriteTexture> sprites_;
};

}  // namespace engine
