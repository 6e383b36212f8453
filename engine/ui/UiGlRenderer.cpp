#include "engine/ui/UiGlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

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

}  // namespace

UiGlRenderer::~UiGlRenderer() {
  // Objects of a context that is gone (or not current) went with it.
  Release(context_ != nullptr && SDL_GL_GetCurrentContext() == context_);
}

void UiGlRenderer::Release(bool deleteObjects) {
  if (deleteObjects) {
    for (auto& [key, s] : sprites_)
      glDeleteTextures(1, &s.texture);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
  }
  sprites_.clear();
  program_ = vao_ = vbo_ = ebo_ = fontTexture_ = 0;
  context_ = nullptr;
}

bool UiGlRenderer::EnsureResources() {
  void* current = SDL_GL_GetCurrentContext();
  if (!current) return false;
  // A new window context may reuse the old one's address; the window's epoch tells them apart.
  const uint64_t epoch = Window::isOpen() ? Window::contextEpoch() : 0;
  if (current == context_ && epoch == epoch_ && program_) return true;
  if (failed_) return false;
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

  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  UiFonts::Get().atlas().GetTexDataAsRGBA32(&pixels, &w, &h);
  fontTexture_ = MakeTexture(w, h, pixels);
  return true;
}

unsigned UiGlRenderer::TextureFor(void* id) {
  if (id == UiFonts::AtlasTextureId() || id == nullptr) return fontTexture_;
  const Sprite* s = static_cast<const Sprite*>(id);
  if (s->external()) return s->glTexture();
  SpriteTexture& entry = sprites_[s];
  if (entry.texture && entry.version == s->version() && !entry.sprite.expired())
    return entry.texture;
  if (entry.texture) glDeleteTextures(1, &entry.texture);
  entry.sprite = s->weak_from_this();
  entry.version = s->version();
  entry.texture = MakeTexture(s->width(), s->height(), s->pixels().data(), s->repeats());
  return entry.texture;
}

void UiGlRenderer::Render(const ImDrawData& data) {
  if (data.CmdListsCount == 0 || data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0) return;
  if (!EnsureResources()) return;
  SavedState saved;
  const int fbW = int(data.DisplaySize.x * data.FramebufferScale.x);
  const int fbH = int(data.DisplaySize.y * data.FramebufferScale.y);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, fbW, fbH);
  const float l = data.DisplayPos.x, r = l + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = t + data.DisplaySize.y;
  const float proj[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),       0,
                          0,           0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t),
                          0,           1};
  glUseProgram(program_);
  glUniformMatrix4fv(projLoc_, 1, GL_FALSE, proj);
  glUniform1i(texLoc_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const ImVec2 clipMin((cmd.ClipRect.x - l) * data.FramebufferScale.x,
                           (cmd.ClipRect.y - t) * data.FramebufferScale.y);
      const ImVec2 clipMax((cmd.ClipRect.z - l) * data.FramebufferScale.x,
                           (cmd.ClipRect.w - t) * data.FramebufferScale.y);
      if (clipMax.x <= clipMin.x || clipMax.y <= clipMin.y) continue;
      glScissor(int(clipMin.x), int(fbH - clipMax.y), int(clipMax.x - clipMin.x),
                int(clipMax.y - clipMin.y));
      glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.GetTexID()));
      glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(intptr_t(cmd.IdxOffset * sizeof(ImDrawIdx))),
                               GLint(cmd.VtxOffset));
    }
  }
  // Sprites that are gone free their textures.
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.sprite.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
