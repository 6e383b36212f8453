#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Per-instance data: model matrix, tint, params (x desaturate), normal matrix.
constexpr int kInstanceFloats = 16 + 4 + 4 + 9;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
constexpr GLsizei kVertexStride = sizeof(Vertex);

// Lighting, rim and fog are worked out per vertex (the meshes are low-poly and fog is linear
// in depth), so a fragment costs one texture read and a few mixes: the ground fills most of a
// software-rendered frame. A software renderer runs every line of this for every vertex, the
// branches not taken too: what depends only on the frame and the material comes worked out
// (GlBackend::UseProgram, SetMaterialValues), and a feature that is off sends values that
// make its terms vanish.
const char* kVertexSource = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 i_Model;
layout(location = 8) in vec4 i_Tint;
layout(location = 9) in vec4 i_Params;
layout(location = 10) in mat3 i_NormalMat;

uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform vec3 u_CameraForward;
uniform float u_CameraDepth;  // dot(u_CameraPos, u_CameraForward)
uniform vec3 u_BendForward;
uniform vec4 u_Bend;
uniform vec2 u_LittlePlanet;
uniform vec4 u_ClassicRunner;
uniform vec4 u_MainTexST;
uniform float u_OutlineWidth;
uniform vec4 u_OutlineColor;
uniform vec4 u_Color;
uniform float u_FogOffset;
uniform float u_BendScale;
uniform vec3 u_LightDir;
// The world's light is u_LightBase + u_LightSun * (sun on the face) + u_LightScale * (point
// lights on it): the ambient and the sun taken toward white by the material's emission, times
// the frame's tint and brightness.
uniform vec3 u_LightBase;
uniform vec3 u_LightSun;
uniform vec3 u_LightScale;
uniform vec4 u_PointPos[4];
uniform vec3 u_PointColor[4];
uniform int u_PointCount;
uniform vec4 u_ColorTint;
uniform float u_Brightness;
uniform vec4 u_RimColor;      // times its strength; black without a rim
uniform vec4 u_RimDirection;  // a unit direction, or w 1 for a rim on every side
uniform vec4 u_FogColor;
uniform vec4 u_FogHeightColor;
// Each fog's amount is a ramp, clamped to [0, 1]: x times the distance (or the height) plus y.
uniform vec2 u_FogDistanceRamp;
uniform vec2 u_FogHeightRamp;
uniform vec2 u_FogLinearRamp;
uniform vec3 u_FogLinearColor;
uniform vec4 u_SkyTop;
uniform vec4 u_SkyHorizon;
uniform vec4 u_SkyBottom;
uniform float u_SkyExponent;

// Textured: the pixel is texture * v_Color * v_Mul + v_Add (light and fog folded together).
// Untextured: the whole colour is worked out here and v_Color is the pixel.
#ifdef HAS_TEXTURE
out vec2 v_UV;
out vec3 v_Mul;
out vec3 v_Add;
out float v_Desaturate;
#endif
out vec4 v_Color;

vec3 v_Light;
vec3 v_Rim;
vec4 v_Fog;
float v_FogLinear;

// The world bends away from the camera along its ground-plane forward axis.
vec3 BendWorld(vec3 wp) {
  vec3 rel = wp - u_CameraPos;
  vec3 fwd = u_BendForward;
  vec3 side = vec3(fwd.z, 0.0, -fwd.x);
  float d = dot(rel.xz, fwd.xz);  // the forward axis lies in the ground plane
  float dv = max(0.0, d - u_Bend.y);
  float dh = max(0.0, d - u_Bend.w);
  float dx = max(0.0, d - u_ClassicRunner.z);
  float dy = max(0.0, d - u_ClassicRunner.w);
  float r = max(0.0, length(rel.xz) - u_LittlePlanet.y);
  float k = 0.001 * u_BendScale;
  wp.y -= k * (u_Bend.x * dv * dv + u_ClassicRunner.y * dy * dy + u_LittlePlanet.x * r * r);
  wp += side * (k * (u_Bend.z * dh * dh + u_ClassicRunner.x * dx * dx));
  return wp;
}

void Fog(vec3 wp) {
  float dist = max(0.0, dot(wp, u_CameraForward) - u_CameraDepth - u_FogOffset);
  float fd = clamp(dist * u_FogDistanceRamp.x + u_FogDistanceRamp.y, 0.0, 1.0);
  float fh = clamp(wp.y * u_FogHeightRamp.x + u_FogHeightRamp.y, 0.0, 1.0);
  vec4 fc = mix(u_FogHeightColor, u_FogColor, fh);
  v_Fog = vec4(fc.rgb, fd * fc.a);
  v_FogLinear = clamp(dist * u_FogLinearRamp.x + u_FogLinearRamp.y, 0.0, 1.0);
}

void Emit(vec4 albedo, vec3 mul, vec3 add) {
#ifdef HAS_TEXTURE
  v_UV = a_UV * u_MainTexST.xy + u_MainTexST.zw;
  v_Color = albedo;
  v_Mul = mul;
  v_Add = add;
  v_Desaturate = i_Params.x;
#else
  albedo.rgb = mix(albedo.rgb, vec3(dot(albedo.rgb, vec3(0.299, 0.587, 0.114))),
                   clamp(i_Params.x, 0.0, 1.0));
  v_Color = vec4(albedo.rgb * mul + add, albedo.a);
#endif
}

void main() {
  vec3 n = normalize(i_NormalMat * a_Normal);
  vec3 wp = (i_Model * vec4(a_Position, 1.0)).xyz;
  vec4 albedo = u_Color * a_Color * i_Tint;
  v_Rim = vec3(0.0);
#if defined(VARIANT_SKY)
  vec3 dir = normalize(wp - u_CameraPos);
  float h = dir.y;
  v_Light = h >= 0.0 ? mix(u_SkyHorizon.rgb, u_SkyTop.rgb, pow(h, u_SkyExponent))
                     : mix(u_SkyHorizon.rgb, u_SkyBottom.rgb, pow(-h, u_SkyExponent));
  Emit(vec4(u_Color.rgb, 1.0), v_Light, vec3(0.0));
  gl_Position = (u_ViewProj * vec4(wp, 1.0)).xyww;  // on the far plane, behind everything
  return;
#else
#if defined(VARIANT_OUTLINE)
  wp += n * u_OutlineWidth;
  v_Light = u_OutlineColor.rgb;
  albedo = vec4(1.0);
#elif defined(VARIANT_WORLD)
  v_Light = u_LightBase + u_LightSun * max(dot(n, u_LightDir), 0.0);
#ifdef POINT_LIGHTS
  vec3 points = vec3(0.0);
  for (int i = 0; i < u_PointCount; ++i) {
    vec3 toLight = u_PointPos[i].xyz - wp;
    float d = length(toLight);
    float fall = clamp(1.0 - d / max(u_PointPos[i].w, 1e-3), 0.0, 1.0);
    points += u_PointColor[i] * fall * fall * max(dot(n, toLight / max(d, 1e-4)), 0.0);
  }
  v_Light += points * u_LightScale;
#endif
  float edge = 1.0 - max(dot(n, normalize(u_CameraPos - wp)), 0.0);
  float facing = max(dot(n, u_RimDirection.xyz), 0.0) + u_RimDirection.w;
  v_Rim = u_RimColor.rgb * (edge * edge * edge * facing);
#elif defined(VARIANT_UNLIT)
  v_Light = u_ColorTint.rgb * u_Brightness;
#else
  v_Light = vec3(1.0);
#endif
  wp = BendWorld(wp);
  Fog(wp);
  // mix(mix(c, fog, a), linear, b) == c * k + fogTerm
  float k = (1.0 - v_Fog.a) * (1.0 - v_FogLinear);
  vec3 fogTerm = v_Fog.rgb * v_Fog.a * (1.0 - v_FogLinear) + u_FogLinearColor * v_FogLinear;
  Emit(albedo, v_Light * k, v_Rim * k + fogTerm);
  gl_Position = u_ViewProj * vec4(wp, 1.0);
#endif
}
)";

const char* kFragmentSource = R"(
#ifdef HAS_TEXTURE
in vec2 v_UV;
in vec3 v_Mul;
in vec3 v_Add;
in float v_Desaturate;
uniform sampler2D u_MainTex;
#endif
in vec4 v_Color;

out vec4 o_Color;

void main() {
#ifdef HAS_TEXTURE
  vec4 albedo = texture(u_MainTex, v_UV) * v_Color;
  if (v_Desaturate > 0.0)
    albedo.rgb = mix(albedo.rgb, vec3(dot(albedo.rgb, vec3(0.299, 0.587, 0.114))),
                     min(v_Desaturate, 1.0));
  o_Color = vec4(albedo.rgb * v_Mul + v_Add, albedo.a);
#else
  o_Color = v_Color;
#endif
}
)";

enum Variant { kWorld, kUnlit, kSky, kSprite, kOutline, kVariantCount };
const char* kVariantDefine[] = {"VARIANT_WORLD", "VARIANT_UNLIT", "VARIANT_SKY", "VARIANT_SPRITE",
                                "VARIANT_OUTLINE"};

void SetInstanceAttribs(size_t byteOffset) {
  for (int i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(byteOffset + i * 16));
    glVertexAttribDivisor(4 + i, 1);
  }
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<void*>(byteOffset + 64));
  glVertexAttribDivisor(8, 1);
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<void*>(byteOffset + 80));
  glVertexAttribDivisor(9, 1);
  for (int i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(10 + i);
    glVertexAttribPointer(10 + i, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<void*>(byteOffset + 96 + i * 12));
    glVertexAttribDivisor(10 + i, 1);
  }
}

void SetVertexAttribs(size_t base = 0) {
  auto at = [base](size_t field) { return reinterpret_cast<void*>(base + field); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, at(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride, at(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride, at(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kVertexStride, at(offsetof(Vertex, color)));
}

void WriteInstance(float* out, const Mat4& model, const Color& tint, float desaturate) {
  std::memcpy(out, glm::value_ptr(model), 64);
  out[16] = tint.r, out[17] = tint.g, out[18] = tint.b, out[19] = tint.a;
  out[20] = desaturate, out[21] = out[22] = out[23] = 0;
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(out + 24, glm::value_ptr(nm), 36);
}

// Materials that differ only in their colour draw in one batch: the colour goes with each
// object, in its instance record's tint. The sky's shader reads its colour from the material.
bool ColourPerObject(const Material& m) {
  return m.shader() != ShaderKind::Sky;
}

// Equal for materials that can share a batch (a hash of what they draw with but the colour and
// the desaturation, which each object's instance record carries).
uint64_t LookKey(const Material& m) {
  if (!ColourPerObject(m)) return m.id() * 0x9e3779b97f4a7c15ull;
  return m.shaderValues().lookHash ^ (static_cast<uint64_t>(m.shader()) << 56) ^
         (uint64_t(m.transparent) << 62) ^ (uint64_t(m.additive) << 63);
}

bool SameLook(const Material& a, const Material& b) {
  return &a == &b ||
         (ColourPerObject(a) && a.shader() == b.shader() && a.transparent == b.transparent &&
          a.additive == b.additive && a.shaderValues().SameLookAs(b.shaderValues()));
}

// The texture a material draws with: its renderer's block's, else its own.
std::shared_ptr<Texture> MainTextureOf(const Material& m, const PropertySet* block) {
  return block && block->HasTexture("_MainTexture") ? block->GetTexture("_MainTexture")
                                                    : m.shaderValues().mainTexture;
}

}  // namespace

struct GlBackend::Program {
  GLuint id = 0;
  uint64_t frameStamp = 0;
  GLint viewProj, cameraPos, cameraForward, cameraDepth, bendForward, bend, littlePlanet,
      classicRunner, mainTexST, outlineWidth, color, mainTex, fogOffset, bendScale, lightDir,
      lightBase, lightSun, lightScale, pointPos, pointColor, pointCount, colorTint, brightness,
      rimColor, rimDirection, fogColor, fogHeightColor, fogDistanceRamp, fogHeightRamp,
      fogLinearRamp, fogLinearColor, skyTop, skyHorizon, skyBottom, skyExponent, outlineColor;
  // The material whose values the program holds, and for which frame.
  const Material* material = nullptr;
  const PropertySet* block = nullptr;
  uint64_t materialStamp = 0;
  uint32_t texture = 0;
  // The point lights it holds (a mask of the frame's), and for which frame.
  uint32_t pointMask = 0;
  uint64_t pointStamp = 0;
  // The material values it holds (none yet: a NaN equals nothing).
  struct Held {
    static constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
    Vec4 color{kNone}, mainTexST{kNone}, rimColor{kNone}, rimDirection{kNone};
    Vec3 lightBase{kNone}, lightSun{kNone}, lightScale{kNone};
    float fogOffset = kNone, bendScale = kNone;
  } held;
};

namespace {

// Sends a material value unless the program holds it already.
template <class T>
void Send(GLint location, T& held, const T& value) {
  if (held == value) return;
  if constexpr (std::is_same_v<T, Vec4>)
    glUniform4fv(location, 1, glm::value_ptr(value));
  else if constexpr (std::is_same_v<T, Vec3>)
    glUniform3fv(location, 1, glm::value_ptr(value));
  else {
    static_assert(std::is_same_v<T, float>);
    glUniform1f(location, value);
  }
  held = value;
}

}  // namespace

GlBackend::GlBackend() {
  ok_ = BuildPrograms();
  baseInstance_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
  glGenBuffers(1, &instances_.buffer);
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // Particles: a stream of world-space quads with one identity instance.
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVerts_.buffer);
  glGenBuffers(1, &particleEbo_);
  glGenBuffers(1, &identityVbo_);
  glBindVertexArray(particleVao_);
  float identity[kInstanceFloats];
  WriteInstance(identity, Mat4(1.0f), Color::White(), 0);
  glBindBuffer(GL_ARRAY_BUFFER, identityVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(identity), identity, GL_STATIC_DRAW);
  SetInstanceAttribs(0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo_);
  glBindVertexArray(0);
}

GlBackend::~GlBackend() {
  for (Program* p : programs_) {
    if (!lost_) glDeleteProgram(p->id);
    delete p;
  }
  if (lost_) return;
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [id, t] : textures_)
    glDeleteTextures(1, &t.tex);
  glDeleteTextures(1, &whiteTex_);
  glDeleteBuffers(1, &instances_.buffer);
  glDeleteVertexArrays(1, &particleVao_);
  GLuint bufs[] = {particleVerts_.buffer, particleEbo_, identityVbo_};
  glDeleteBuffers(3, bufs);
}

std::string GlBackend::deviceName() const {
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "OpenGL";
}

// The world's programs that add point lights come after the others. The lights' loop costs a
// software renderer's vertex stage even when it runs no time (a tenth of a millisecond or two
// in a gameplay frame, which has no point light), so the world draws without it wherever no
// point light reaches.
constexpr int kLitWorld = 2 * kVariantCount;

bool GlBackend::BuildPrograms() {
  // Two programs per variant: without and with a texture (index 2 * variant + textured), then
  // the two of the world with point lights.
  for (int index = 0; index < kLitWorld + 2; ++index) {
    const int v = index < kLitWorld ? index / 2 : kWorld;
    const std::string header = std::string("#version 330 core\n#define ") + kVariantDefine[v] +
                               (index % 2 ? "\n#define HAS_TEXTURE 1\n" : "\n") +
                               (index >= kLitWorld ? "#define POINT_LIGHTS 1\n" : "");
    const GLuint id = BuildGlProgram("World", header + kVertexSource, header + kFragmentSource);
    if (!id) return false;
    auto* p = new Program;
    p->id = id;
    programs_.push_back(p);
    auto loc = [&](const char* n) { return glGetUniformLocation(p->id, n); };
    p->viewProj = loc("u_ViewProj"), p->cameraPos = loc("u_CameraPos");
    p->cameraForward = loc("u_CameraForward"), p->cameraDepth = loc("u_CameraDepth");
    p->bendForward = loc("u_BendForward");
    p->bend = loc("u_Bend"), p->littlePlanet = loc("u_LittlePlanet");
    p->classicRunner = loc("u_ClassicRunner"), p->mainTexST = loc("u_MainTexST");
    p->outlineWidth = loc("u_OutlineWidth"), p->color = loc("u_Color");
    p->mainTex = loc("u_MainTex"), p->fogOffset = loc("u_FogOffset");
    p->bendScale = loc("u_BendScale");
    p->lightDir = loc("u_LightDir"), p->lightBase = loc("u_LightBase");
    p->lightSun = loc("u_LightSun"), p->lightScale = loc("u_LightScale");
    p->pointPos = loc("u_PointPos"), p->pointColor = loc("u_PointColor");
    p->pointCount = loc("u_PointCount"), p->colorTint = loc("u_ColorTint");
    p->brightness = loc("u_Brightness"), p->rimColor = loc("u_RimColor");
    p->rimDirection = loc("u_RimDirection"), p->fogColor = loc("u_FogColor");
    p->fogHeightColor = loc("u_FogHeightColor"), p->fogDistanceRamp = loc("u_FogDistanceRamp");
    p->fogHeightRamp = loc("u_FogHeightRamp"), p->fogLinearRamp = loc("u_FogLinearRamp");
    p->fogLinearColor = loc("u_FogLinearColor"), p->skyTop = loc("u_SkyTop");
    p->skyHorizon = loc("u_SkyHorizon"), p->skyBottom = loc("u_SkyBottom");
    p->skyExponent = loc("u_SkyExponent"), p->outlineColor = loc("u_OutlineColor");
    // Textures come on unit 0, once and for all: setting a pixel-stage value costs a software
    // renderer as much as ten draws, even to the value it has.
    if (p->mainTex >= 0) {
      glUseProgram(p->id);
      glUniform1i(p->mainTex, 0);
    }
  }
  glUseProgram(0);
  return true;
}

GlBackend::Program& GlBackend::ProgramFor(const Material& m, bool textured, bool pointLights) {
  int v = kWorld;
  switch (m.shader()) {
    case ShaderKind::World:
      v = kWorld;
      break;
    case ShaderKind::Unlit:
      v = kUnlit;
      break;
    case ShaderKind::Sky:
      return *programs_[2 * kSky];
    case ShaderKind::Sprite:
    case ShaderKind::Particle:
      v = kSprite;
      break;
  }
  return *programs_[(v == kWorld && pointLights ? kLitWorld : 2 * v) + (textured ? 1 : 0)];
}

void GlBackend::UseProgram(Program& p) {
  if (current_ != &p) {
    glUseProgram(p.id);
    current_ = &p;
  }
  if (p.frameStamp == frameStamp_) return;
  p.frameStamp = frameStamp_;
  const FrameParams& f = frame_;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
  glUniform3fv(p.cameraPos, 1, glm::value_ptr(f.cameraPos));
  glUniform3fv(p.cameraForward, 1, glm::value_ptr(f.cameraForward));
  glUniform1f(p.cameraDepth, glm::dot(f.cameraPos, f.cameraForward));
  glUniform3fv(p.bendForward, 1, glm::value_ptr(f.bendForward));
  glUniform4fv(p.bend, 1, glm::value_ptr(f.bend));
  glUniform2fv(p.littlePlanet, 1, glm::value_ptr(f.littlePlanet));
  glUniform4fv(p.classicRunner, 1, glm::value_ptr(f.classicRunner));
  glUniform3fv(p.lightDir, 1, glm::value_ptr(f.lightDir));
  glUniform4fv(p.colorTint, 1, glm::value_ptr(f.colorTint));
  glUniform1f(p.brightness, f.brightness);
  glUniform4fv(p.fogColor, 1, glm::value_ptr(f.fogColor));
  glUniform4fv(p.fogHeightColor, 1, glm::value_ptr(f.fogHeightColor));
  glUniform2fv(p.fogDistanceRamp, 1, glm::value_ptr(fogDistanceRamp_));
  glUniform2fv(p.fogHeightRamp, 1, glm::value_ptr(fogHeightRamp_));
  glUniform2fv(p.fogLinearRamp, 1, glm::value_ptr(fogLinearRamp_));
  glUniform3fv(p.fogLinearColor, 1, glm::value_ptr(f.fogLinearColor));
  glUniform1f(p.outlineWidth, outlineWidth_);
  glUniform4fv(p.outlineColor, 1, glm::value_ptr(outlineColor_.vec()));
}

void GlBackend::SetPointLights(Program& p, uint32_t mask) {
  // A program without the lights' loop has no place for them (its compiler dropped them).
  if (p.pointCount < 0) return;
  if (p.pointStamp == frameStamp_ && p.pointMask == mask) return;
  p.pointStamp = frameStamp_, p.pointMask = mask;
  // In the frame's order, so that the lights that reach add up as they would with all of them.
  Vec4 pos[FrameParams::kMaxPointLights];
  Vec3 col[FrameParams::kMaxPointLights];
  int n = 0;
  for (int i = 0; i < FrameParams::kMaxPointLights; ++i)
    if (mask & (1u << i)) {
      pos[n] = Vec4(frame_.points[i].position, frame_.points[i].range);
      col[n++] = frame_.points[i].color;
    }
  if (n > 0) {
    glUniform4fv(p.pointPos, n, glm::value_ptr(pos[0]));
    glUniform3fv(p.pointColor, n, glm::value_ptr(col[0]));
  }
  glUniform1i(p.pointCount, n);
}

void GlBackend::UseBatch(const std::vector<DrawItem>& items, const Batch& b) {
  const DrawItem& head = items[b.first];
  UseProgram(*b.program);
  ApplyMaterial(*b.program, *head.material, head.block);
  if (b.lights) SetPointLights(*b.program, b.lights);
}

void GlBackend::ApplyMaterial(Program& p, const Material& m, const PropertySet* block) {
  // Materials do not change while a frame draws: one the program holds already is set.
  if (p.material != &m || p.block != block || p.materialStamp != frameStamp_) {
    p.material = &m, p.block = block, p.materialStamp = frameStamp_;
    SetMaterialValues(p, m, block);
  }
  BindTexture(p.texture);
}

void GlBackend::BindTexture(uint32_t tex) {
  if (boundTexture_ == tex) return;
  glBindTexture(GL_TEXTURE_2D, tex);
  boundTexture_ = tex;
}

void GlBackend::SetMaterialValues(Program& p, const Material& m, const PropertySet* block) {
  const Material::ShaderValues& v = m.shaderValues();
  // A renderer's block overrides its material's values, by name.
  auto vec = [&](const char* name, bool own, const Vec4& value, const Vec4& otherwise) {
    if (block && block->HasVector(name)) return block->GetVector(name);
    return own ? value : otherwise;
  };
  auto flt = [&](const char* name, float value) {
    return block && block->HasFloat(name) ? block->GetFloat(name) : value;
  };
  // Most batches differ from the one before in a value or two: the rest are not sent again.
  Program::Held& h = p.held;
  Send(p.color, h.color, ColourPerObject(m) ? Vec4(1) : v.color);
  Send(p.mainTexST, h.mainTexST, v.mainTextureST);
  Send(p.fogOffset, h.fogOffset, flt("_FogOffset", v.fogOffset));
  Send(p.bendScale, h.bendScale, flt("_BendScale", v.bendScale));
  // The ambient and the sun taken toward white by the emission, then the frame's tint.
  const float emission = flt("_Emission", v.emission);
  const Vec3 tint = Vec3(frame_.colorTint) * frame_.brightness;
  const Vec3 scale = (1 - emission) * tint;
  Send(p.lightBase, h.lightBase, frame_.ambient * scale + emission * tint);
  Send(p.lightSun, h.lightSun, frame_.lightColor * scale);
  Send(p.lightScale, h.lightScale, scale);
  // The rim light: its colour times its strength (black where it is off), toward a unit
  // direction, or every side (w 1) when it has none.
  const Vec4 rim = vec("_RimColor", v.ownRimColor, v.rimColor, frame_.rimColor);
  const Vec4 rimDir = vec("_RimDirection", v.ownRimDirection, v.rimDirection, frame_.rimDirection);
  const float rimDirLength = glm::length(Vec3(rimDir));
  Send(p.rimColor, h.rimColor,
       frame_.quality > 0 && rim.w > 0 ? Vec4(Vec3(rim) * rim.w, 0) : Vec4(0));
  Send(p.rimDirection, h.rimDirection,
       rimDirLength > 0 ? Vec4(Vec3(rimDir) / rimDirLength, 0) : Vec4(0, 0, 0, 1));
  if (m.shader() == ShaderKind::Sky) {
    const PropertySet& props = m.properties();
    glUniform4fv(p.skyTop, 1, glm::value_ptr(props.GetVector("_TopColor", kSkyTopColor)));
    glUniform4fv(p.skyHorizon, 1,
                 glm::value_ptr(props.GetVector("_HorizonColor", kSkyHorizonColor)));
    glUniform4fv(p.skyBottom, 1, glm::value_ptr(props.GetVector("_BottomColor", kSkyBottomColor)));
    glUniform1f(p.skyExponent, std::max(0.01f, props.GetFloat("_Exponent", 1)));
  }
  p.texture = TextureFor(MainTextureOf(m, block).get());
}

// The mesh as a program without a texture sees it: vertices that differ only in their texture
// coordinates, or in their place or normal by a rounding (a round shape's seam and poles), are
// one. A software renderer runs the vertex stage once for every vertex a draw names: a fifth
// of a gameplay frame's vertices go.
void GlBackend::WeldForUntextured(const Mesh& mesh, WeldScratch& w) {
  const Vec3 e = mesh.boundsExtents();
  const float step = std::max({e.x, e.y, e.z, 1e-6f}) * 1e-5f;
  auto at = [](float x, float unit) { return static_cast<int64_t>(std::llround(x / unit)); };
  auto bits = [](float x) {
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return static_cast<int64_t>(b);
  };
  const size_t n = mesh.vertices.size();
  w.keyed.clear();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& v = mesh.vertices[i];
    w.keyed.push_back({{at(v.position.x, step), at(v.position.y, step), at(v.position.z, step),
                        at(v.normal.x, 1e-3f), at(v.normal.y, 1e-3f), at(v.normal.z, 1e-3f),
                        bits(v.color.r), bits(v.color.g), bits(v.color.b), bits(v.color.a)},
                       static_cast<uint32_t>(i)});
  }
  // Sorted, each run of one key names its first vertex; the vertices kept keep their order.
  std::sort(w.keyed.begin(), w.keyed.end());
  w.first.assign(n, 0);
  for (size_t k = 0; k < n;) {
    size_t end = k + 1;
    while (end < n && w.keyed[end].first == w.keyed[k].first)
      ++end;
    for (size_t j = k; j < end; ++j)
      w.first[w.keyed[j].second] = w.keyed[k].second;
    k = end;
  }
  w.vertices.clear();
  w.remap.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (w.first[i] == i) {
      w.remap[i] = static_cast<uint32_t>(w.vertices.size());
      w.vertices.push_back(mesh.vertices[i]);
    } else {
      w.remap[i] = w.remap[w.first[i]];
    }
  }
  w.indices.clear();
  for (uint32_t i : mesh.indices)
    w.indices.push_back(w.remap[i]);
}

GlBackend::GpuMesh& GlBackend::MeshFor(const Mesh& mesh, bool textured) {
  // Two copies of a mesh at most: as it is, and without what only a texture tells apart.
  GpuMesh& g = meshes_[mesh.id() * 2 + (textured ? 0 : 1)];
  g.lastUsed = frameNo_;
  if (g.version == mesh.version()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  if (!textured) WeldForUntextured(mesh, weld_);
  const std::vector<Vertex>& vertices = textured ? mesh.vertices : weld_.vertices;
  const std::vector<uint32_t>& indices = textured ? mesh.indices : weld_.indices;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STATIC_DRAW);
  SetVertexAttribs();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
               GL_STATIC_DRAW);
  g.indexCount = static_cast<int>(indices.size());
  g.version = mesh.version();
  return g;
}

uint32_t GlBackend::TextureFor(const Texture* t) {
  if (!t) return whiteTex_;
  GpuTexture& g = textures_[t->id()];
  g.lastUsed = frameNo_;
  if (g.version == t->version()) return g.tex;
  if (!g.tex) glGenTextures(1, &g.tex);
  BindTexture(g.tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->pixels().data());
  const bool linear = t->filter == Texture::Filter::Linear;
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = t->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = t->version();
  return g.tex;
}

void GlBackend::BeginFrame(int width, int height, bool clear) {
  ++frameNo_;
  surfaceW_ = width, surfaceH_ = height;
  drawCalls_ = triangles_ = queuedTriangles_ = 0;
  current_ = nullptr;
  // The interface binds textures of its own between frames.
  glActiveTexture(GL_TEXTURE0);
  boundTexture_ = ~0u;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (clear) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glFrontFace(GL_CW);  // the world is left-handed: front faces wind clockwise on screen
  if (frameNo_ % 600 == 0) CollectGarbage();
}

void GlBackend::BeginCamera(const Vec4& r, bool clearColor, bool clearDepth, const Color& bg) {
  const GLint x = GLint(r.x + 0.5f), y = GLint(r.y + 0.5f);
  const GLsizei w = GLsizei(r.z + 0.5f), h = GLsizei(r.w + 0.5f);
  glViewport(x, y, w, h);
  // A clear of the whole surface is much cheaper for a tiled software renderer than a
  // scissored one.
  if (x == 0 && y == 0 && w >= surfaceW_ && h >= surfaceH_) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
  }
  GLbitfield bits = 0;
  if (clearColor) {
    glClearColor(bg.r, bg.g, bg.b, 1);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (clearDepth) {
    glDepthMask(GL_TRUE);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

void GlBackend::SetFrame(const FrameParams& frame) {
  frame_ = frame;
  ++frameStamp_;
  // The fogs as ramps over distance and height: from 0 at their start to 1 at their end, and
  // 0 throughout for a fog that is off (height fog: 1, the distance fog's own colour).
  const Vec4 g = frame.fogGlobal, lin = frame.fogLinear;
  const bool distanceFog = g.y > g.x, heightFog = distanceFog && frame.quality > 0 && g.w > g.z;
  auto ramp = [](float start, float end) {
    return Vec2(1 / (end - start), -start / (end - start));
  };
  fogDistanceRamp_ = distanceFog ? ramp(g.x, g.y) : Vec2(0, 0);
  fogHeightRamp_ = heightFog ? ramp(g.z, g.w) : Vec2(0, 1);
  fogLinearRamp_ = lin.x > 0.5f ? ramp(lin.y, lin.y + std::max(lin.z - lin.y, 1e-4f)) : Vec2(0, 0);
}

void GlBackend::UploadInstances(const std::vector<DrawItem>& items) {
  scratch_.resize(items.size() * kInstanceFloats);
  for (size_t i = 0; i < items.size(); ++i)
    WriteInstance(&scratch_[i * kInstanceFloats], items[i].model,
                  ColourPerObject(*items[i].material)
                      ? items[i].tint * Color::FromVec(items[i].material->shaderValues().color)
                      : items[i].tint,
                  items[i].desaturate);
  // Whole records from the buffer's start, so that a draw can name its first one by number.
  instanceBase_ =
      StreamWrite(instances_, scratch_.data(), scratch_.size() * sizeof(float), kInstanceStride);
}

size_t GlBackend::StreamWrite(Stream& s, const void* data, size_t bytes, size_t unit) {
  glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
  s.offset = (s.offset + unit - 1) / unit * unit;
  if (bytes == 0) return s.offset;
  if (s.offset + bytes > s.capacity) {
    // Fresh storage: parts still read by queued draws stay with the old one.
    s.capacity = std::max(s.capacity, std::max(bytes * 4, size_t(4) << 20));
    glBufferData(GL_ARRAY_BUFFER, s.capacity, nullptr, GL_STREAM_DRAW);
    s.offset = 0;
  }
  void* dst =
      glMapBufferRange(GL_ARRAY_BUFFER, s.offset, bytes,
                       GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  if (dst) {
    std::memcpy(dst, data, bytes);
    glUnmapBuffer(GL_ARRAY_BUFFER);
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, s.offset, bytes, data);
  }
  const size_t at = s.offset;
  s.offset += bytes;
  return at;
}

void GlBackend::DrawRange(GpuMesh& gm, size_t firstInstance, size_t count) {
  glBindVertexArray(gm.vao);
  if (baseInstance_) {
    // The mesh's vertex array reads the instance records from the buffer's start once and for
    // all; each draw names its first record. Re-pointing the attributes costs every draw.
    if (!gm.instanceAttribs) {
      glBindBuffer(GL_ARRAY_BUFFER, instances_.buffer);
      SetInstanceAttribs(0);
      gm.instanceAttribs = true;
    }
    glDrawElementsInstancedBaseInstance(
        GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count),
        static_cast<GLuint>(instanceBase_ / kInstanceStride + firstInstance));
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, instances_.buffer);
    SetInstanceAttribs(instanceBase_ + firstInstance * kInstanceStride);
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
  }
  ++drawCalls_;
  triangles_ += gm.indexCount / 3 * static_cast<int>(count);
  FlushEvery(gm.indexCount / 3 * static_cast<int>(count));
}

// A software renderer sets up and sorts a frame's triangles on this thread, and its
// rasterising threads start on them only at a flush: a whole frame queued at once keeps
// them idle through the setup, then this thread idle through the rasterising. A flush every
// few thousand triangles lets the two overlap (a tenth off the gameplay frame here). A
// hardware driver takes the few extra flushes a frame in its stride.
void GlBackend::FlushEvery(int triangles) {
  constexpr int kTrianglesPerFlush = 4000;
  queuedTriangles_ += triangles;
  if (queuedTriangles_ >= kTrianglesPerFlush) HandOver();
}

void GlBackend::HandOver() {
  glFlush();
  queuedTriangles_ = 0;
}

void GlBackend::DrawBatches(const std::vector<DrawItem>& items, const std::vector<Batch>& batches) {
  for (const Batch& b : batches) {
    UseBatch(items, b);
    DrawRange(MeshFor(*items[b.first].mesh, b.texture != 0), b.first, b.count);
  }
}

// Runs of sorted items with the same material and mesh become one batch; a renderer with a
// full property block stands alone.
void GlBackend::GroupIntoBatches(const std::vector<DrawItem>& items, std::vector<Batch>& out) {
  out.clear();
  const int lightCount = std::min(FrameParams::kMaxPointLights, frame_.pointCount);
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    while (j < items.size() && !items[i].block && items[j].mesh == items[i].mesh &&
           !items[j].block && SameLook(*items[j].material, *items[i].material))
      ++j;
    Batch b{i, j - i, items[i].depth};
    const DrawItem& head = items[i];
    const std::shared_ptr<Texture> tex = MainTextureOf(*head.material, head.block);
    b.texture = tex ? tex->id() : 0;
    b.lights = PointLightsReaching(frame_.points.data(), lightCount, &head, b.count);
    b.program = &ProgramFor(*head.material, tex != nullptr, b.lights != 0);
    out.push_back(b);
    i = j;
  }
}

void GlBackend::DrawOpaque(std::vector<DrawItem>& items) {
  if (items.empty()) return;
  // Group by material (but its colour) and mesh; a renderer with a full property block stands
  // alone.
  for (DrawItem& item : items)
    item.look = LookKey(*item.material);
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.look != b.look) return a.look < b.look;
    if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
    if (a.block != b.block) return a.block < b.block;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.sequence < b.sequence;
  });
  std::vector<Batch>& batches = batches_;
  GroupIntoBatches(items, batches);
  // A software renderer pays for every change of what its pixel stage runs (the program or the
  // texture it samples) about as much as for ten draws: the batches of one program and texture
  // go together. Within them the nearest go first, so that the depth test rejects hidden pixels
  // early; the world's untextured program draws nearly all of them.
  std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    if (a.program != b.program) return a.program->id < b.program->id;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.nearest < b.nearest;
  });
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  UploadInstances(items);
  DrawBatches(items, batches);
}

void GlBackend::DrawOutline(const std::vector<DrawItem>& items, const Color& color, float width,
                            uint32_t layerMask) {
  std::vector<DrawItem>& chosen = chosen_;
  chosen.clear();
  for (const DrawItem& item : items)
    if ((layerMask & (1u << item.layer)) && item.material->shader() != ShaderKind::Sky)
      chosen.push_back(item);
  if (chosen.empty()) return;
  outlineColor_ = color;
  outlineWidth_ = width;
  ++frameStamp_;  // outline values are per frame uniforms
  std::vector<Batch>& batches = batches_;
  batches.clear();
  for (size_t i = 0; i < chosen.size();) {
    size_t j = i + 1;
    while (j < chosen.size() && chosen[j].mesh == chosen[i].mesh)
      ++j;
    batches.push_back({i, j - i, chosen[i].depth});
    i = j;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  UploadInstances(chosen);
  for (const Batch& b : batches) {
    Program& p = *programs_[2 * kOutline];
    UseProgram(p);
    DrawRange(MeshFor(*chosen[b.first].mesh, false), b.first, b.count);
  }
  glCullFace(GL_BACK);
}

void GlBackend::DrawSky(const Material& sky) {
  // The upper part of a sphere down to kSkyDomeBottom; the clear colour below it is the dome's
  // lowest colour. Rasterising half a screen less matters to a software renderer.
  static const std::shared_ptr<Mesh> dome = [] {
    auto m = Mesh::Sphere(1.0f, 24, 16);
    std::vector<uint32_t> kept;
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      const uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
      if (std::max({m->vertices[a].position.y, m->vertices[b].position.y,
                    m->vertices[c].position.y}) >= kSkyDomeBottom)
        kept.insert(kept.end(), {a, b, c});
    }
    m->indices = std::move(kept);
    m->Apply();
    return m;
  }();
  std::vector<DrawItem>& one = one_;
  one.assign(1, DrawItem{});
  one[0].material = &sky;
  one[0].mesh = dome.get();
  one[0].model = glm::translate(Mat4(1), frame_.cameraPos) *
                 glm::scale(Mat4(1), Vec3(std::max(1.0f, frame_.farClip * 0.5f)));
  // Drawn first, on the far plane of a cleared depth buffer, it would pass a depth test at every
  // pixel: without one, a software renderer reads no depth for half the screen (2 % off a
  // gameplay frame here).
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // seen from inside
  glDisable(GL_BLEND);
  UploadInstances(one);
  Program& p = *programs_[2 * kSky];
  UseProgram(p);
  ApplyMaterial(p, sky, nullptr);
  DrawRange(MeshFor(*dome, true), 0, 1);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void GlBackend::DrawTransparent(std::vector<DrawItem>& items) {
  if (items.empty()) return;
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
  std::vector<Batch>& batches = batches_;
  GroupIntoBatches(items, batches);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  UploadInstances(items);
  for (const Batch& b : batches) {
    const Material& m = *items[b.first].material;
    if (m.additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseBatch(items, b);
    DrawRange(MeshFor(*items[b.first].mesh, b.texture != 0), b.first, b.count);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void GlBackend::DrawParticles(const ParticleSystem& ps) {
  const auto& parts = ps.particles();
  if (parts.empty() || !ps.material) return;
  // Camera-facing quads: the camera's right and up from the view matrix rows.
  const Vec3 fwd = frame_.cameraForward;
  Vec3 right = glm::cross(Vec3(0, 1, 0), fwd);
  if (glm::length(right) < 1e-4f) right = Vec3(1, 0, 0);
  right = glm::normalize(right);
  const Vec3 up = glm::cross(fwd, right);
  std::vector<Vertex>& verts = particleScratch_;
  verts.clear();
  const Color tint = Color::FromVec(ps.material->shaderValues().color);
  for (const auto& p : parts) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float size = p.size * (1 + (ps.endSize - 1) * t) * 0.5f;
    Color c = p.color * tint;
    c.a *= 1 + (ps.endAlpha - 1) * t;
    const Vec3 r = right * size, u = up * size;
    const Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                             p.position - r + u};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k)
      verts.push_back(Vertex{corners[k], -fwd, uvs[k], c});
  }
  glBindVertexArray(particleVao_);
  if (parts.size() > particleQuads_) {
    // One shared index pattern for every particle draw, grown when a system needs more.
    particleQuads_ = std::max(parts.size(), particleQuads_ * 2);
    std::vector<uint32_t> idx;
    idx.reserve(particleQuads_ * 6);
    for (uint32_t q = 0; q < particleQuads_; ++q) {
      const uint32_t b = q * 4;
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(),
                 GL_STATIC_DRAW);
  }
  const size_t base = StreamWrite(particleVerts_, verts.data(), verts.size() * sizeof(Vertex), 256);
  SetVertexAttribs(base);
  const GLsizei indexCount = static_cast<GLsizei>(parts.size() * 6);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  if (ps.material->additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Program& p = ProgramFor(*ps.material, MainTextureOf(*ps.material, nullptr) != nullptr, false);
  UseProgram(p);
  ApplyMaterial(p, *ps.material, nullptr);
  glBindVertexArray(particleVao_);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, 1);
  ++drawCalls_;
  triangles_ += indexCount / 3;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void GlBackend::EndFrame() {
  glBindVertexArray(0);
  glUseProgram(0);
  current_ = nullptr;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glViewport(0, 0, surfaceW_, surfaceH_);
}

void GlBackend::Finish() {
  glFinish();
}

bool GlBackend::ReadPixels(int width, int height, bool front, std::vector<uint8_t>& out) {
  if (width <= 0 || height <= 0) return false;
  out.assign(static_cast<size_t>(width) * height * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(front ? GL_FRONT : GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glReadBuffer(GL_BACK);
  return glGetError() == GL_NO_ERROR;
}

void GlBackend::CollectGarbage() {
  // GPU copies of meshes and textures unused for a while (their owners are likely gone).
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frameNo_ - it->second.lastUsed > 600) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frameNo_ - it->second.lastUsed > 600) {
      glDeleteTextures(1, &it->second.tex);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
