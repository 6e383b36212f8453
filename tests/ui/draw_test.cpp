// Drawing: draw lists without a GPU, and real pixels in an offscreen GL 3.3 context.

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "UiFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The system's GL driver keeps allocations it never frees when a context comes and goes;
// they are not ours, so the leak checker looks away while a context is made or dropped and
// while the driver compiles and draws (the CPU side of drawing is checked without a GPU).
struct DriverAllocations {
  DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
};

constexpr int kW = 320, kH = 180;  // a quarter of the reference canvas: 0.25 px per unit

// An offscreen window with a GL 3.3 core context (SDL_VIDEODRIVER=offscreen under ctest).
class GlContext {
 public:
  GlContext() {
    DriverAllocations quiet;
    // Video stays initialised for the whole run: unloading the GL driver between tests would
    // orphan what it keeps for itself.
    static const bool video = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (!video) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("ui test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) SDL_GL_MakeCurrent(window_, context_);
  }
  ~GlContext() {
    DriverAllocations quiet;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
  }
  bool ok() const { return context_ != nullptr; }
  std::string why() const { return SDL_GetError(); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

struct Rgba {
  int r, g, b, a;
};

class Pixels {
 public:
  Pixels() : data_(size_t(kW) * kH * 4) {
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, data_.data());
  }
  /// The pixel at a screen point, origin bottom-left (as glReadPixels gives them).
  Rgba At(int x, int y) const {
    const uint8_t* p = &data_[(size_t(y) * kW + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  /// Counts pixels in a box that differ from the clear colour.
  int Inked(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        n += At(x, y).r > 40;
    return n;
  }

 private:
  std::vector<uint8_t> data_;
};

bool IsColor(Rgba p, int r, int g, int b) {
  return std::abs(p.r - r) < 12 && std::abs(p.g - g) < 12 && std::abs(p.b - b) < 12;
}

class UiDrawTest : public UiTest {
 protected:
  void SetUp() override {
    if (!gl.ok()) QUELMAR_MISSING_DEVICE("no offscreen GL context: " << gl.why());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void Draw() {
    DriverAllocations quiet;
    ui().Draw(kW, kH);
  }
  Image* AddImage(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Vec4 color) {
    auto* img = MakeRect(name, canvas, anchor, pos, size)->AddComponent<Image>();
    img->color = color;
    return img;
  }
  GlContext gl;
};

}  // namespace

TEST_F(UiTest, DrawListsAreBuiltWithoutAGpu) {
  MakeButton("Play", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80});
  auto* label = MakeRect("Label", canvas, {0.5f, 0.5f}, {0, 0}, {200, 80})->AddComponent<Text>();
  label->text = "Jugar ¿sí?";
  ImDrawData* data = ui().BuildDrawData(1280, 720);
  ASSERT_NE(data, nullptr);
  EXPECT_GT(data->TotalVtxCount, 4 + 4 * 8);  // the quad and at least the glyphs
  EXPECT_EQ(ui().graphicCount(), 2);
}

TEST_F(UiDrawTest, ImagesLandWhereTheyAreLaidOut) {
  AddImage("Left", {0, 0.5f}, {160, 0}, {320, 720}, {1, 0, 0, 1});  // left quarter, red
  AddImage("Faded", {1, 0.5f}, {-160, 0}, {320, 720}, {0, 1, 0, 1});
  auto* faded = canvas->transform().Find("Faded");
  faded->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Draw();
  Pixels px;
  EXPECT_TRUE(IsColor(px.At(40, 90), 255, 0, 0));
  EXPECT_TRUE(IsColor(px.At(160, 90), 0, 0, 0));
  EXPECT_TRUE(IsColor(px.At(280, 90), 0, 128, 0));  // half green over black
}

TEST_F(UiDrawTest, FillsCoverOnlyTheirPart) {
  // Horizontal from the left, 25 %: the left quarter of a full-screen image.
  Image* bar = AddImage("Bar", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {1, 1, 1, 1});
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0.25f);
  Draw();
  Pixels a;
  EXPECT_TRUE(IsColor(a.At(40, 90), 255, 255, 255));
  EXPECT_TRUE(IsColor(a.At(120, 90), 0, 0, 0));

  // Radial from the top, a quarter clockwise: the upper-right quarter only.
  glClear(GL_COLOR_BUFFER_BIT);
  bar->fillMethod = Image::FillMethod::Radial360;
  bar->fillOrigin = Image::kOrigin360Top;
  Draw();
  Pixels b;
  EXPECT_TRUE(IsColor(b.At(240, 135), 255, 255, 255));
  EXPECT_TRUE(IsColor(b.At(80, 135), 0, 0, 0));
  EXPECT_TRUE(IsColor(b.At(240, 45), 0, 0, 0));
  EXPECT_TRUE(IsColor(b.At(80, 45), 0, 0, 0));

  glClear(GL_COLOR_BUFFER_BIT);
  bar->SetFillAmount(0);
  Draw();
  EXPECT_EQ(Pixels().Inked(0, 0, kW, kH), 0);
}

TEST_F(UiDrawTest, SpritesAndRawImagesShowTheirPixels) {
  // Eight rows: the upper four red, the lower four blue.
  std::vector<uint8_t> rows;
  for (int y = 0; y < 8; ++y)
    rows.insert(rows.end(), {uint8_t(y < 4 ? 255 : 0), 0, uint8_t(y < 4 ? 0 : 255), 255});
  auto sprite = Sprite::FromPixels("duo", 1, 8, rows);
  ASSERT_NE(sprite, nullptr);
  AddImage("Icon", {0.25f, 0.5f}, {0, 0}, {640, 720}, {1, 1, 1, 1})->sprite = sprite;
  auto* raw = MakeRect("Raw", canvas, {0.75f, 0.5f}, {0, 0}, {640, 720})->AddComponent<RawImage>();
  raw->texture = sprite;
  raw->uvRect = {0, 0, 1, 0.25f};  // the lowest quarter of the texture only: blue
  Draw();
  Pixels px;
  EXPECT_TRUE(IsColor(px.At(80, 170), 255, 0, 0));
  EXPECT_TRUE(IsColor(px.At(80, 10), 0, 0, 255));
  EXPECT_TRUE(IsColor(px.At(240, 170), 0, 0, 255));
  EXPECT_TRUE(IsColor(px.At(240, 10), 0, 0, 255));
}

TEST_F(UiDrawTest, TextIsDrawnInsideItsBoxByAlignment) {
  auto* t = MakeRect("Label", canvas, {0.5f, 0.5f}, {0, 0}, {1200, 600})->AddComponent<Text>();
  t->text = "Quelmar";
  t->fontSize = 120;
  t->color = {1, 1, 1, 1};
  t->alignment = TextAnchor::UpperLeft;
  Draw();
  Pixels a;
  // Box: x 10..310, y 15..165 in pixels. Ink in the upper-left part, none lower-right.
  EXPECT_GT(a.Inked(10, 120, 160, 165), 50);
  EXPECT_EQ(a.Inked(160, 15, 310, 90), 0);

  glClear(GL_COLOR_BUFFER_BIT);
  t->alignment = TextAnchor::LowerRight;
  Draw();
  Pixels b;
  EXPECT_EQ(b.Inked(10, 120, 160, 165), 0);
  EXPECT_GT(b.Inked(160, 15, 310, 60), 50);
}

TEST_F(UiDrawTest, AnOutlinedTextStaysReadableOnALightBackground) {
  AddImage("Sky", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {1, 1, 1, 1});
  auto* t = MakeRect("Count", canvas, {0.5f, 0.5f}, {0, 0}, {1200, 600})->AddComponent<Text>();
  t->text = "LV 12";
  t->fontSize = 160;
  t->color = {1, 1, 1, 1};
  t->alignment = TextAnchor::MiddleCenter;
  auto dark = [] {
    Pixels px;
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        n += px.At(x, y).r < 90;
    return n;
  };
  Draw();
  EXPECT_EQ(dark(), 0) << "white on white: nothing to read";
  t->outlineColor = {0.05f, 0.05f, 0.1f, 0.9f};
  Draw();
  EXPECT_GT(dark(), 150) << "the outline rims the glyphs";
}

TEST_F(UiDrawTest, ARepeatingSpriteTilesWhereTheRawImageScrollsPastItsEdge) {
  // Two columns: red on the left half, blue on the right.
  auto sprite = Sprite::FromPixels("strip", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  ASSERT_NE(sprite, nullptr);
  sprite->SetRepeats(true);
  auto* raw =
      MakeRect("Strip", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720})->AddComponent<RawImage>();
  raw->texture = sprite;
  raw->uvRect = {1, 0, 1, 1};  // one whole width on: the same picture again
  Draw();
  Pixels px;
  EXPECT_TRUE(IsColor(px.At(80, 90), 255, 0, 0));  // clamped, it would be the blue edge
  EXPECT_TRUE(IsColor(px.At(240, 90), 0, 0, 255));
}

// Small sprites are drawn from one texture with the font: each must still sample as it would
// from a texture of its own, its edges clamped rather than blended with its neighbours there.
TEST_F(UiDrawTest, SpritesSharingTheAtlasSampleTheirOwnPixelsOnly) {
  auto duo = Sprite::FromPixels("duo", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});  // red | blue
  auto green = Sprite::FromPixels("green", 1, 1, {0, 255, 0, 255});
  ASSERT_NE(duo, nullptr);
  ASSERT_NE(green, nullptr);
  AddImage("Duo", {0.25f, 0.5f}, {0, 0}, {640, 720}, {1, 1, 1, 1})->sprite = duo;
  AddImage("Green", {0.75f, 0.5f}, {0, 0}, {640, 720}, {1, 1, 1, 1})->sprite = green;
  auto* label = MakeRect("Label", canvas, {0.5f, 1}, {0, -40}, {1200, 80})->AddComponent<Text>();
  label->text = "Quelmar";
  Draw();
  Pixels px;
  // Magnified 80 times: the outermost columns are the edge texels alone, clamped.
  for (int y : {2, 90, 177}) {
    EXPECT_TRUE(IsColor(px.At(1, y), 255, 0, 0)) << y;
    EXPECT_TRUE(IsColor(px.At(158, y), 0, 0, 255)) << y;
    EXPECT_TRUE(IsColor(px.At(161, y), 0, 255, 0)) << y;
    EXPECT_TRUE(IsColor(px.At(318, y), 0, 255, 0)) << y;
  }

  // Redrawn at its size, a sprite shows its new pixels; at another size, too.
  ASSERT_TRUE(duo->SetPixels(2, 1, {255, 255, 0, 255, 255, 255, 0, 255}));
  glClear(GL_COLOR_BUFFER_BIT);
  Draw();
  EXPECT_TRUE(IsColor(Pixels().At(80, 90), 255, 255, 0));
  ASSERT_TRUE(green->SetPixels(1, 2, {0, 0, 255, 255, 0, 0, 255, 255}));
  glClear(GL_COLOR_BUFFER_BIT);
  Draw();
  EXPECT_TRUE(IsColor(Pixels().At(240, 90), 0, 0, 255));
}

TEST_F(UiDrawTest, ASpriteReadPastItsEdgeOrTooManyToFitStillShowsItsPixels) {
  // Read past its right edge: the blue edge column stretches, as from a texture of its own
  // (not the next sprite's pixels, nor the red again as a repeating one would).
  auto duo = Sprite::FromPixels("duo", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  ASSERT_NE(duo, nullptr);
  auto* raw =
      MakeRect("Past", canvas, {0.5f, 0.75f}, {0, 0}, {1280, 360})->AddComponent<RawImage>();
  raw->texture = duo;
  raw->uvRect = {0.5f, 0, 1, 1};
  // More large sprites than the atlas holds, each a colour of its own.
  constexpr int kCount = 40, kSide = 256;
  std::vector<std::shared_ptr<Sprite>> many;
  for (int i = 0; i < kCount; ++i) {
    const uint8_t shade = uint8_t(60 + 4 * i);
    std::vector<uint8_t> rgba;
    for (int p = 0; p < kSide * kSide; ++p)
      rgba.insert(rgba.end(), {shade, uint8_t(255 - shade), 128, 255});
    many.push_back(Sprite::FromPixels("big" + std::to_string(i), kSide, kSide, rgba));
    AddImage("Big" + std::to_string(i), {0, 0}, {16.0f + 32 * (i % 40), 16}, {32, 32}, {1, 1, 1, 1})
        ->sprite = many.back();
  }
  for (int frame = 0; frame < 3; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    Draw();
    Pixels px;
    // From the middle of the blue texel on (a quarter of the way across) to the image's end.
    for (int x : {90, 160, 230, 318})
      EXPECT_TRUE(IsColor(px.At(x, 135), 0, 0, 255)) << x;
    for (int i = 0; i < kCount; ++i) {
      const int shade = 60 + 4 * i;
      EXPECT_TRUE(IsColor(px.At(4 + 8 * i, 4), shade, 255 - shade, 128)) << "sprite " << i;
    }
  }
}

TEST(UiSprite, PixelsMustMatchTheSize) {
  EXPECT_EQ(Sprite::FromPixels("bad", 2, 2, std::vector<uint8_t>(15)), nullptr);
  auto s = Sprite::FromPixels("ok", 1, 1, {1, 2, 3, 4});
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->SetPixels(2, 1, {1, 2, 3, 4}));
  EXPECT_EQ(s->width(), 1);
  const uint64_t v = s->version();
  EXPECT_TRUE(s->SetPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_GT(s->version(), v);
}

// The real path: an offscreen window, the renderer's frame, the UI in its overlay pass.
TEST_F(UiTest, TheRenderersOverlayPassDrawsTheUi) {
  WindowOptions options;
  options.offscreen = true;
  options.width = kW;
  options.height = kH;
  {
    DriverAllocations quiet;
    if (!Window::Open(options)) QUELMAR_MISSING_DEVICE("no offscreen window");
  }
  auto* img = MakeRect("Red", canvas, {0.5f, 0.5f}, {0, 0}, {640, 360})->AddComponent<Image>();
  img->color = {1, 0, 0, 1};
  {
    DriverAllocations quiet;
    RunFrames(1);
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Engine::Current().Service<Renderer>().ReadFrame(rgba, w, h));
  auto at = [&](int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(IsColor(at(w / 2, h / 2), 255, 0, 0));
  EXPECT_FALSE(IsColor(at(5, 5), 255, 0, 0));
  DriverAllocations quiet;
  Window::Close();
}

namespace {

// How many of the draw lists' vertices carry a colour (each plain image is one quad of four).
int VerticesOfColour(ImDrawData* data, const Vec4& colour) {
  const ImU32 packed = ImGui::ColorConvertFloat4ToU32(ImVec4(colour.x, colour.y, colour.z, 1));
  int n = 0;
  for (int l = 0; l < data->CmdListsCount; ++l)
    for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer)
      n += (v.col | IM_COL32_A_MASK) == packed;
  return n;
}

}  // namespace

// A graphic wholly under a later one that paints its whole rectangle opaque is left out of
// the draw lists; anything that may still show through or beside the cover is drawn.
TEST_F(UiTest, GraphicsHiddenUnderAnOpaqueOneAreLeftOut) {
  struct Case {
    const char* name;
    Vec2 coverSize;
    float coverAlpha, groupAlpha, outline, turn;
    bool coverFirst, drawn;
  } cases[] = {
      {"wholly under", {400, 300}, 1, 1, 0, 0, false, false},
      {"the same box", {200, 100}, 1, 1, 0, 0, false, false},
      {"partly under", {150, 300}, 1, 1, 0, 0, false, true},
      {"under a see-through cover", {400, 300}, 0.5f, 1, 0, 0, false, true},
      {"under a fading cover", {400, 300}, 1, 0.5f, 0, 0, false, true},
      {"under a border", {400, 300}, 1, 1, 20, 0, false, true},
      {"under a turned cover", {400, 300}, 1, 1, 0, 10, false, true},
      {"over the cover", {400, 300}, 1, 1, 0, 0, true, true},
  };
  const Vec4 under(0.2f, 0.6f, 0.4f, 1), cover(0.9f, 0.1f, 0.1f, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = MakeRect("Root", canvas, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    auto add = [&](const char* name, Vec2 size, Vec4 colour) {
      auto* img = MakeRect(name, root, {0.5f, 0.5f}, {0, 0}, size)->AddComponent<Image>();
      img->color = colour;
      return img;
    };
    Image* top = nullptr;
    if (c.coverFirst) top = add("Cover", c.coverSize, cover);
    add("Under", {200, 100}, under);
    if (!c.coverFirst) top = add("Cover", c.coverSize, cover);
    top->color.w = c.coverAlpha;
    top->outlineWidth = c.outline;
    top->transform().SetLocalEulerAngles(Vec3(0, 0, c.turn));
    if (c.groupAlpha < 1) top->gameObject().AddComponent<CanvasGroup>()->SetAlpha(c.groupAlpha);
    EXPECT_EQ(VerticesOfColour(ui().BuildDrawData(1280, 720), under), c.drawn ? 4 : 0);
    Destroy(root, 0);
    RunFrames(1);
  }
}

// A border image paints only the band along its edge, whatever lies within.
TEST_F(UiDrawTest, ABorderPaintsOnlyItsEdge) {
  Image* frame = AddImage("Frame", {0.5f, 0.5f}, {0, 0}, {800, 400}, {1, 1, 1, 1});
  frame->outlineWidth = 40;  // 10 px at a quarter of the canvas
  Draw();
  Pixels px;
  // The frame spans x 60..260 and y 40..140 of the 320 x 180 window.
  EXPECT_TRUE(IsColor(px.At(160, 90), 0, 0, 0));  // inside: untouched
  for (const auto& [x, y] : {std::pair{64, 90}, {256, 90}, {160, 44}, {160, 136}})
    EXPECT_TRUE(IsColor(px.At(x, y), 255, 255, 255)) << x << ", " << y;
  EXPECT_TRUE(IsColor(px.At(80, 90), 0, 0, 0));  // past the band
}
