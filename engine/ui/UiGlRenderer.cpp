/*
 * Draws ImGui draw lists with OpenGL, saving draw calls by keeping the font and small sprites in
 * one atlas texture. Render first makes sure the GL objects belong to the current context. Then,
 * list by list, it asks SourceFor where each command's texture lives, moves atlas coordinates,
 * joins neighbouring commands and issues the draws. The sprite table holds weak references, so it
 * never keeps a sprite alive, and SavedState brackets the drawing.
 */
#include "engine/ui/UiGlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFonts.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
})";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); })";

GLuint MakeTexture(int w, int h, const void* rgba, bool repeat = false) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return t;
}

// The GL state the UI pass changes, put back afterwards for the renderer's next frame.
struct SavedState {
  GLint program, vao, arrayBuffer, texture, activeTexture, viewport[4], scissor[4];
  GLint blendSrcRgb, blendDstRgb, blendSrcA, blendDstA, blendEqRgb, blendEqA;
  GLboolean blend, depth, cull, scissorTest;
  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The active unit is read before this switch; the binding read next is then that of unit 0,
    // the one the UI uses.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstA);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqA);
    blend = glIsEnabled(GL_BLEND);
    depth = glIsEnabled(GL_DEPTH_TEST);
    cull = glIsEnabled(GL_CULL_FACE);
    scissorTest = glIsEnabled(GL_SCISSOR_TEST);
  }
  static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
  // Unit 0 is still active here, so its texture goes back before the former unit is made active.
  // The element buffer needs no saving, as its binding belongs to the vertex array.
  ~SavedState() {
    glUseProgram(program);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(activeTexture);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glBlendEquationSeparate(blendEqRgb, blendEqA);
    glBlendFuncSeparate(blendSrcRgb, blendDstRgb, blendSrcA, blendDstA);
    Set(GL_BLEND, blend);
    Set(GL_DEPTH_TEST, depth);
    Set(GL_CULL_FACE, cull);
    Set(GL_SCISSOR_TEST, scissorTest);
  }
};

// The atlas's rows for sprites below the font, and the largest sprite it takes.
constexpr int kSpriteRows = 1024;
// With its border a largest sprite takes 258 x 258, so three shelves of them fit in 1024 rows
// (774) and a fourth (1032) does not.
constexpr int kAtlasSpriteMax = 256;
// Frames at least between two placings of every sprite anew.
constexpr int64_t kRepackFrames = 300;
// Coordinates this far outside a sprite still read its edge (rounding of the layout).
constexpr float kUvSlack = 1e-4f;

}  // namespace

UiGlRenderer::~UiGlRenderer() {
  // Objects of a context that is gone (or not current) went with it.
  Release(context_ != nullptr && SDL_GL_GetCurrentContext() == context_);
}

// Forgets the GL objects and sprite entries, deleting the objects first when the caller knows
// their context is current. Zeroed names leave EnsureResources nothing to reuse.
void UiGlRenderer::Release(bool deleteObjects) {
  if (deleteObjects) {
    for (auto& [key, s] : sprites_)
      if (s.texture) glDeleteTextures(1, &s.texture);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
  }
  sprites_.clear();
  program_ = vao_ = vbo_ = ebo_ = atlas_ = 0;
  samplerSet_ = false;
  context_ = nullptr;
}

// Returns at once while context and epoch are unchanged. A program that fails to build sets
// failed_, so later frames give up early.
bool UiGlRenderer::EnsureResources() {
  void* current = SDL_GL_GetCurrentContext();
  if (!current) return false;
  // A new window context may reuse the old one's address; the window's epoch tells them apart.
  const uint64_t epoch = Window::isOpen() ? Window::contextEpoch() : 0;
  if (current == context_ && epoch == epoch_ && program_) return true;
  if (failed_) return false;
  // The old names are dropped, not deleted: in the context now current the same numbers may belong
  // to other objects.
  Release(false);
  context_ = current;
  epoch_ = epoch;
  program_ = BuildGlProgram("UI", kVertex, kFragment);
  if (!program_) {
    failed_ = true;
    return false;
  }
  projLoc_ = glGetUniformLocation(program_, "uProj");
  texLoc_ = glGetUniformLocation(program_, "uTex");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding and the attribute pointers below, so it has to be bound
  // first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  // The font's pixels, a copy of their last row (which is what sampling past it reads, as it
  // would from a texture of their own), then room for sprites.
  unsigned char* pixels = nullptr;
  // A font of 512 x 512, for example, gives an atlas 512 wide and 1537 high: rows 0 to 511 hold
  // the font, row 512 the copy, and sprites start at row 513.
  UiFonts::Get().atlas().GetTexDataAsRGBA32(&pixels, &fontW_, &fontH_);
  atlasW_ = fontW_;
  atlasH_ = fontH_ + 1 + kSpriteRows;
  atlas_ = MakeTexture(atlasW_, atlasH_, nullptr);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, fontW_, fontH_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fontH_, fontW_, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels + static_cast<size_t>(fontH_ - 1) * fontW_ * 4);
  EmptyAtlas();
  return true;
}

// Resets the bookkeeping alone; old pixels stay until overwritten. Sprites are uploaded again when
// SourceFor next places them.
void UiGlRenderer::EmptyAtlas() {
  for (auto& [key, entry] : sprites_)
    entry.inAtlas = false;
  shelfX_ = shelfH_ = 0;
  shelfY_ = fontH_ + 1;
  atlasFull_ = false;
}

// Fills shelves from left to right, each as tall as its tallest sprite so far. On failure the
// entry is untouched and atlasFull_ asks Render for a later repacking.
bool UiGlRenderer::PlaceInAtlas(const Sprite& s, SpriteTexture& entry) {
  const int w = s.width(), h = s.height(), bw = w + 2, bh = h + 2;
  // In an atlas 512 wide, sprites of 200 take 202 each: the first two start at 0 and 202, the
  // third would end at 606, so it opens a new shelf below the tallest of the row.
  if (shelfX_ + bw > atlasW_) shelfY_ += shelfH_, shelfX_ = shelfH_ = 0;
  if (shelfY_ + bh > atlasH_ || bw > atlasW_) {
    atlasFull_ = true;
    return false;
  }
  UploadBordered(s, shelfX_, shelfY_);
  entry.inAtlas = true;
  entry.atlasX = shelfX_ + 1, entry.atlasY = shelfY_ + 1;
  entry.atlasW = w, entry.atlasH = h;
  shelfX_ += bw;
  shelfH_ = std::max(shelfH_, bh);
  return true;
}

void UiGlRenderer::UploadBordered(const Sprite& s, int x0, int y0) {
  // The sprite inside a border of copies of its edge pixels: a sample at its edge blends
  // with them as it would with the clamped edge of a texture of its own.
  const int w = s.width(), h = s.height(), bw = w + 2, bh = h + 2;
  bordered_.resize(static_cast<size_t>(bw) * bh * 4);
  const uint8_t* src = s.pixels().data();
  for (int y = 0; y < bh; ++y) {
    // Clamping repeats the edge: with h = 2 the rows y = 0, 1, 2, 3 read source rows 0, 0, 1, 1.
    const int sy = std::clamp(y - 1, 0, h - 1);
    for (int x = 0; x < bw; ++x) {
      const int sx = std::clamp(x - 1, 0, w - 1);
      std::memcpy(&bordered_[(static_cast<size_t>(y) * bw + x) * 4],
                  src + (static_cast<size_t>(sy) * w + sx) * 4, 4);
    }
  }
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, bordered_.data());
}

// Finds the texture for one command and how its coordinates map into it. It may upload or create
// textures on the way, so it has to run before that command is drawn.
UiGlRenderer::Source UiGlRenderer::SourceFor(void* id, const ImDrawCmd& cmd,
                                             const ImDrawList& list) {
  if (id == UiFonts::AtlasTextureId() || id == nullptr)
    return {atlas_, true, float(fontW_) / atlasW_, float(fontH_) / atlasH_, 0, 0};
  // Any other id is a sprite's address and is read through, so the sprite must live until the draw
  // data naming it is rendered.
  const Sprite* s = static_cast<const Sprite*>(id);
  if (s->external()) return {s->glTexture()};
  SpriteTexture& entry = sprites_[s];
  // The version alone is not enough: a new sprite can get a dead one's address and also start at
  // version 1. The expired weak reference tells them apart, and also marks an entry just made.
  const bool current = entry.version == s->version() && !entry.sprite.expired();
  if (!current) {
    entry.sprite = s->weak_from_this();
    entry.version = s->version();
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry.texture = 0;
    // A sprite redrawn at its size keeps its place.
    if (entry.inAtlas && (entry.atlasW != s->width() || entry.atlasH != s->height()))
      entry.inAtlas = false;
  }
  // In the atlas: small sprites that stretch their edges, drawn within their own bounds.
  bool fits = !s->repeats() && s->width() > 0 && s->height() > 0 && s->width() <= kAtlasSpriteMax &&
              s->height() <= kAtlasSpriteMax;
  // A neighbour in the atlas would show wherever a coordinate leaves 0 to 1, so one such vertex
  // keeps the whole command out of the atlas.
  for (unsigned i = 0; fits && i < cmd.ElemCount; ++i) {
    const ImVec2 uv = list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + i]].uv;
    fits = uv.x >= -kUvSlack && uv.x <= 1 + kUvSlack && uv.y >= -kUvSlack && uv.y <= 1 + kUvSlack;
  }
  if (fits && entry.inAtlas && !current)
    UploadBordered(*s, entry.atlasX - 1, entry.atlasY - 1);  // redrawn at its size, in place
  else if (fits && !entry.inAtlas && (fits = PlaceInAtlas(*s, entry)) && entry.texture)
    glDeleteTextures(1, &entry.texture), entry.texture = 0;
  if (fits)
    return {atlas_,
            true,
            float(s->width()) / atlasW_,
            float(s->height()) / atlasH_,
            float(entry.atlasX) / atlasW_,
            float(entry.atlasY) / atlasH_};
  if (!entry.texture)
    entry.texture = MakeTexture(s->width(), s->height(), s->pixels().data(), s->repeats());
  return {entry.texture};
}

void UiGlRenderer::Render(const ImDrawData& data) {
  if (data.CmdListsCount == 0 || data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0) return;
  if (!EnsureResources()) return;
  SavedState saved;
  const int fbW = int(data.DisplaySize.x * data.FramebufferScale.x);
  const int fbH = int(data.DisplaySize.y * data.FramebufferScale.y);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that coverage adds up: half-transparent paint over opaque gives
  // 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbW, fbH);
  const float l = data.DisplayPos.x, r = l + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = t + data.DisplaySize.y;
  // Column by column, this maps left to -1, right to 1, top to 1 and bottom to -1. On a display
  // 1280 wide starting at 0, x = 320 gives 320 x 2/1280 - 1 = -0.5.
  const float proj[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),       0,
                          0,           0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t),
                          0,           1};
  glUseProgram(program_);
  glUniformMatrix4fv(projLoc_, 1, GL_FALSE, proj);
  if (!samplerSet_) glUniform1i(texLoc_, 0), samplerSet_ = true;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  ++frame_;
  // Done before the frame's first SourceFor, since moving sprites halfway would overwrite places
  // that waiting draws rely on. After a repack at frame 500, a full atlas waits until frame 800.
  if (atlasFull_ && frame_ - lastRepack_ >= kRepackFrames) {
    // A sprite did not fit: the sprites of this frame are placed anew (sprites gone since leave
    // their room). Not more often than this, so that a screen of more sprites than fit draws
    // the rest from their own textures rather than placing them all again every frame.
    lastRepack_ = frame_;
    EmptyAtlas();
  }
  unsigned bound = 0;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // Commands drawn from the atlas have their vertices' coordinates taken there; runs of
    // commands of one texture and clip become one draw.
    vertices_.assign(list->VtxBuffer.Data, list->VtxBuffer.Data + list->VtxBuffer.Size);
    moved_.assign(vertices_.size(), 0);
    draws_.clear();
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const Source src = SourceFor(cmd.GetTexID(), cmd, *list);
      if (src.atlas)
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
          const unsigned v = cmd.VtxOffset + list->IdxBuffer[cmd.IdxOffset + i];
          // A quad's six indices share four vertices; moving a shared vertex twice would scale its
          // coordinates again.
          if (moved_[v]) continue;
          moved_[v] = 1;
          ImVec2& uv = vertices_[v].uv;
          // For a 64 wide sprite at atlasX 101 in an atlas 1024 wide, u = 0.5 becomes 101/1024 +
          // 0.5 x 64/1024 = 133/1024.
          uv = ImVec2(src.offsetU + uv.x * src.scaleU, src.offsetV + uv.y * src.scaleV);
        }
      const ImVec4& c = cmd.ClipRect;
      Draw* last = draws_.empty() ? nullptr : &draws_.back();
      // Joining needs adjacent indices and the same base vertex: indices 0 to 5 followed by six
      // more from 6 become one draw of 12.
      if (last && last->texture == src.texture && last->clip.x == c.x && last->clip.y == c.y &&
          last->clip.z == c.z && last->clip.w == c.w && last->firstVertex == cmd.VtxOffset &&
          last->firstIndex + last->count == cmd.IdxOffset)
        last->count += cmd.ElemCount;
      else
        draws_.push_back({src.texture, c, cmd.IdxOffset, cmd.ElemCount, cmd.VtxOffset});
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(ImDrawVert)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const Draw& d : draws_) {
      const ImVec2 clipMin((d.clip.x - l) * data.FramebufferScale.x,
                           (d.clip.y - t) * data.FramebufferScale.y);
      const ImVec2 clipMax((d.clip.z - l) * data.FramebufferScale.x,
                           (d.clip.w - t) * data.FramebufferScale.y);
      if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y) continue;
      // GL counts scissor rows from the bottom: in a framebuffer 720 high, a clip from y = 100 to
      // 200 starts at row 520 and is 100 high.
      glScissor(int(clipMin.x), int(fbH - clipMax.y), int(clipMax.x - clipMin.x),
                int(clipMax.y - clipMin.y));
      if (d.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = d.texture);
      // The base vertex is added to each index, so 16-bit indices can reach past vertex 65535. The
      // first index is given as a byte offset: index 6 of 2 bytes is 12.
      glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(d.count),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(intptr_t(d.firstIndex * sizeof(ImDrawIdx))),
                               GLint(d.firstVertex));
    }
  }
  // Sprites that are gone free their textures.
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.sprite.expired()) {
      // GL ignores the name 0, so sprites that lived in the atlas alone need no test. Their room
      // there stays taken until the next repack.
      glDeleteTextures(1, &it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
