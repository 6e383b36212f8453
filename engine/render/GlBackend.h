#pragma once
// The OpenGL 3.3 core backend of the renderer (internal to render/). Lives while a window's
// context does; the renderer makes a new one when the context changes.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Mesh.h"

namespace engine {

class Texture;

/// The sky dome reaches down to this height of the unit view sphere; the clear below it
/// continues its colour there.
inline constexpr float kSkyDomeBottom = -0.45f;
/// The sky's colours where its material sets none.
inline constexpr Vec4 kSkyTopColor{0.25f, 0.45f, 0.8f, 1};
inline constexpr Vec4 kSkyHorizonColor{0.75f, 0.85f, 0.95f, 1};
inline constexpr Vec4 kSkyBottomColor{0.4f, 0.4f, 0.4f, 1};

class GlBackend {
 public:
  GlBackend();
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  /// Forgets every GL object without freeing it (its context is already gone).
  void Abandon() { lost_ = true; }
  /// False when the shaders did not build (logged once).
  bool ok() const { return ok_; }
  std::string deviceName() const;

  /// Starts a frame; `clear` blanks the surface (when no camera clears all of it).
  void BeginFrame(int width, int height, bool clear);
  /// Sets the viewport to a pixel rectangle and clears it (colour and/or depth).
  void BeginCamera(const Vec4& pixelRect, bool clearColor, bool clearDepth, const Color& bg);
  void SetFrame(const FrameParams& frame);
  /// Draws the opaque queue: batched by material and mesh, batches front to back.
  void DrawOpaque(std::vector<DrawItem>& items);
  /// Draws grown back faces of the opaque items in one colour.
  void DrawOutline(const std::vector<DrawItem>& items, const Color& color, float width,
                   uint32_t layerMask);
  /// Draws the sky's dome behind everything; first after the camera's depth clear.
  void DrawSky(const Material& sky);
  /// Hands the driver everything drawn so far, so that a software renderer's rasterising
  /// threads work on it while this thread goes on.
  void HandOver();
  /// Draws the blended queue back to front (consecutive equal items share a draw).
  void DrawTransparent(std::vector<DrawItem>& items);
  void DrawParticles(const ParticleSystem& ps);
  /// Restores the whole-surface viewport for the overlay.
  void EndFrame();
  void Finish();
  /// Reads the default framebuffer (RGBA, bottom row first).
  bool ReadPixels(int width, int height, bool front, std::vector<uint8_t>& out);

  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }

 private:
  struct Program;
  struct GpuMesh {
    uint32_t vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
    bool instanceAttribs = false;  ///< Its vertex array reads the instance records already.
  };
  struct GpuTexture {
    uint32_t tex = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  struct Batch {
    size_t first, count;
    float nearest;
    Program* program = nullptr;  ///< What it draws with, and the texture that program samples.
    uint64_t texture = 0;
    uint32_t lights = 0;  ///< The frame's point lights that reach one of its renderers.
  };
  /// Runs of `items` of one material and mesh as batches, each with the program it draws with.
  void GroupIntoBatches(const std::vector<DrawItem>& items, std::vector<Batch>& out);

  bool BuildPrograms();
  /// The program for a material, with or without a texture; `pointLights`: one that adds the
  /// frame's point lights.
  Program& ProgramFor(const Material& m, bool textured, bool pointLights);
  void UseProgram(Program& p);
  void ApplyMaterial(Program& p, const Material& m, const PropertySet* block);
  /// The point lights of the frame that `mask` names, unless the program holds them already.
  void SetPointLights(Program& p, uint32_t mask);
  /// The batch's program in use, holding the batch's material and the lights that reach it.
  void UseBatch(const std::vector<DrawItem>& items, const Batch& b);
  void SetMaterialValues(Program& p, const Material& m, const PropertySet* block);
  void BindTexture(uint32_t tex);
  /// The GPU copy of `mesh`, made or brought up to date; for a program without a texture
  /// (`textured` false), one whose vertices that differ only in texture coordinates are one.
  GpuMesh& MeshFor(const Mesh& mesh, bool textured);
  uint32_t TextureFor(const Texture* t);
  void UploadInstances(const std::vector<DrawItem>& items);
  void DrawRange(GpuMesh& gm, size_t firstInstance, size_t count);
  void DrawBatches(const std::vector<DrawItem>& items, const std::vector<Batch>& batches);
  void CollectGarbage();

  bool ok_ = false;
  bool lost_ = false;
  bool baseInstance_ = false;  ///< Draws can start at an instance record (GL 4.2).
  std::vector<Program*> programs_;
  Program* current_ = nullptr;
  FrameParams frame_;
  Vec2 fogDistanceRamp_{0, 0}, fogHeightRamp_{0, 1}, fogLinearRamp_{0, 0};  ///< From frame_.
  uint64_t frameStamp_ = 0;
  int64_t frameNo_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  uint32_t whiteTex_ = 0;
  uint32_t boundTexture_ = ~0u;  ///< On unit 0; ~0 when unknown.
  struct Stream {
    uint32_t buffer = 0;
    size_t offset = 0, capacity = 0;
  };
  /// Appends data to a streaming buffer without waiting for draws that read earlier parts, at
  /// a multiple of `unit` bytes; returns where it went.
  size_t StreamWrite(Stream& s, const void* data, size_t bytes, size_t unit);
  Stream instances_;
  size_t instanceBase_ = 0;
  Stream particleVerts_;
  uint32_t particleVao_ = 0, particleEbo_ = 0, identityVbo_ = 0;
  size_t particleQuads_ = 0;  // quads the index buffer holds
  int surfaceW_ = 0, surfaceH_ = 0;
  int drawCalls_ = 0, triangles_ = 0;
  /// Hands the driver what was drawn so far once this many triangles have queued up.
  void FlushEvery(int triangles);
  int queuedTriangles_ = 0;
  // Kept from frame to frame, so that a frame allocates nothing.
  std::vector<float> scratch_;
  /// What a mesh's copy without texture coordinates is made in (kept: made again for each).
  struct WeldScratch {
    std::vector<std::pair<std::array<int64_t, 10>, uint32_t>> keyed;  ///< Rounded vertex, index.
    std::vector<uint32_t> first, remap, indices;
    std::vector<Vertex> vertices;
  } weld_;
  /// `mesh` as a program without a texture sees it, in `w.vertices` and `w.indices`.
  static void WeldForUntextured(const Mesh& mesh, WeldScratch& w);
  std::vector<Batch> batches_;
  std::vector<DrawItem> chosen_, one_;
  std::vector<Vertex> particleScratch_;
  bool outlinePass_ = false;
  float outlineWidth_ = 0;
  Color outlineColor_;
};

}  // namespace engine
