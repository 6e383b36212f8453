#pragma once
// Draws ImGui draw data with OpenGL 3.3 core through libepoxy: one small shader and one
// texture that holds the font atlas and, below it, the small sprites (each with a border of its
// own edge pixels, so that it samples as it would alone); sprites that tile, that are large or
// that come as a texture of their own are drawn from their own textures. A software renderer
// pays for every change of texture about as much as for the draw itself: the interface of a
// screen then draws in one or a few draws. Resources belong to the GL context current when it
// first draws; if another context is current later, they are made again there.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <imgui.h>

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
    unsigned texture = 0;  ///< Its own texture, when it is not in the atlas.
    uint64_t version = 0;
    bool inAtlas = false;
    int atlasX = 0, atlasY = 0;  ///< Its first pixel's place in the atlas...
    int atlasW = 0, atlasH = 0;  ///< ... and the size it was placed at.
  };
  struct Draw {
    unsigned texture;
    ImVec4 clip;
    unsigned firstIndex, count, firstVertex;
  };
  /// Where a draw command's texture is: the atlas (with the scale and offset that take the
  /// command's texture coordinates there) or a texture of its own.
  struct Source {
    unsigned texture = 0;
    bool atlas = false;
    float scaleU = 1, scaleV = 1, offsetU = 0, offsetV = 0;
  };
  bool EnsureResources();
  void Release(bool deleteObjects);
  Source SourceFor(void* id, const ImDrawCmd& cmd, const ImDrawList& list);
  /// Leaves the atlas with the font alone: every sprite is placed again when next drawn.
  void EmptyAtlas();
  /// Puts a sprite in the atlas; false when it does not fit.
  bool PlaceInAtlas(const Sprite& s, SpriteTexture& entry);
  /// Writes a sprite with its border into the atlas, the border's first pixel at x0, y0.
  void UploadBordered(const Sprite& s, int x0, int y0);

  void* context_ = nullptr;  // the GL context the resources live in
  uint64_t epoch_ = 0;       // ... and the window's context epoch then
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0, atlas_ = 0;
  int projLoc_ = -1, texLoc_ = -1;
  bool samplerSet_ = false;
  bool failed_ = false;
  std::map<const Sprite*, SpriteTexture> sprites_;
  // The atlas: the font's pixels from the top, a copy of their last row, then sprites on
  // shelves. When a sprite did not fit, the sprites are placed anew from the next frame.
  int atlasW_ = 0, atlasH_ = 0, fontW_ = 0, fontH_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  bool atlasFull_ = false;
  int64_t frame_ = 0, lastRepack_ = 0;
  // Kept from frame to frame: the vertices with their coordinates taken to the atlas.
  std::vector<ImDrawVert> vertices_;
  std::vector<uint8_t> moved_;
  std::vector<Draw> draws_;
  std::vector<uint8_t> bordered_;
};

}  // namespace engine
