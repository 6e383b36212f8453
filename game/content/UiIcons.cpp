/*
 * Draws the game's flat UI icons in code and hands them out as sprites by name. An icon is a list
 * of coloured layers, each shaped by a function that gives the signed distance to its edge,
 * negative inside. `Icon` looks in its cache first; on a miss it picks a maker from the `Makers`
 * table, calls it for the layers, and `Rasterise` blends them bottom to top into pixels. Small
 * builders such as `Circle`, `Box` and `Polygon` are joined by `Union`, `Cut` and `Intersect`, so
 * a new icon needs just a maker and a table entry.
 */
#include "game/content/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace ui_icons {
namespace {

using engine::Vec2;
using engine::Vec4;

// Makers work in -1..1 and never see this number, so changing it alters sharpness and memory but
// no layout. One pixel spans 2 / 96, about 0.021 units.
constexpr int kSize = 96;  // pixels a side; the UI scales them
constexpr float kPi = std::numbers::pi_v<float>;

// Signed distance fields in icon space: x right, y up, -1..1 over the sprite.
using Field = std::function<float(Vec2)>;

// The captures here and in the other builders are copies, so a field stays valid after its
// arguments are gone.
Field Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return glm::length(p - c) - r; };
}
// `width` is the full thickness, split evenly over both sides of the radius: r 0.58 with width
// 0.07 fills from 0.545 to 0.615.
Field Ring(Vec2 c, float r, float width) {
  return [=](Vec2 p) { return std::fabs(glm::length(p - c) - r) - width * 0.5f; };
}
// `half` is half the extent and already includes the rounded corners, so rounding does not enlarge
// the box. `round` must not exceed the smaller half extent.
Field Box(Vec2 c, Vec2 half, float round = 0) {
  return [=](Vec2 p) {
    // The box is shrunk by `round` here and grown back by the final subtraction, which turns its
    // corners into arcs.
    const Vec2 d = glm::abs(p - c) - half + Vec2(round);
    // The first term is the distance when outside and zero inside; the second is the negative
    // depth to the nearest side and zero outside.
    return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
  };
}
// A line with round ends that reach half of `width` beyond `a` and `b`. The two points must
// differ, as the squared length is a divisor.
Field Segment(Vec2 a, Vec2 b, float width) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    // Position of the nearest point along the line, 0 at `a` and 1 at `b`; the clamp is what makes
    // the ends round.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width * 0.5f;
  };
}
// A convex or star-shaped polygon (points counter-clockwise or not), exact distance.
Field Polygon(std::vector<Vec2> v) {
  // Needs at least one point, and neighbouring points must differ, since each edge's squared
  // length is a divisor. The list closes itself: `j` starts at the last point, so the first one
  // must not be repeated.
  return [v = std::move(v)](Vec2 p) {
    // Distances stay squared through the loop, so one square root at the end is enough.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec2 e = v[j] - v[i], w = p - v[i];
      // Vector from the nearest point of this edge to `p`.
      const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      // Tests whether a ray from `p` towards +x crosses the edge. One end is compared with >= and
      // the other with <, so a corner shared by two edges is not counted twice.
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      // The two cases are an upward and a downward edge. Each crossing flips the sign, so an odd
      // number means inside, whichever way the points run.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}
// Returns 2 * `points` corners, alternating outer and inner and starting with a tip straight up;
// `turn` is in radians, counter-clockwise. Five points give ten corners 36 degrees apart.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points, float turn = 0) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kPi / 2 + turn + kPi * i / points;
    const float r = (i % 2) ? inner : outer;
    v.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}
// The nearer shape wins. For overlapping shapes the depth inside can come out too small, but the
// edge itself is exact, and that is what the coverage in `Rasterise` depends on.
Field Union(Field a, Field b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
// Negating `b` swaps its inside and outside, so what remains is the part of `a` outside `b`. The
// order of the arguments matters.
Field Cut(Field a, Field b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
// Outside a corner made by the cut the result can be less than the true distance, so growing such
// a shape gives a pointed corner instead of a round one.
Field Intersect(Field a, Field b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

// Layers are painted in list order, so later ones cover earlier ones; the outline therefore comes
// before the fill it surrounds.
struct Layer {
  Field shape;
  Vec4 color;
};

// Takes channels as 0 to 255 and stores them as 0 to 1, with alpha in `w`, not premultiplied.
Vec4 Rgb(int r, int g, int b, int a = 255) {
  return Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// Evaluates every layer at every pixel centre, so the cost grows with the number of layers and
// with the square of `kSize`.
std::shared_ptr<engine::Sprite> Rasterise(const std::string& name,
                                          const std::vector<Layer>& layers) {
  // Four bytes a pixel, starting fully transparent; whatever no layer covers stays that way.
  std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
  const float pixel = 2.0f / kSize;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples the pixel's centre and flips y, so row 0 is the top of the icon: the first pixel
      // lies at about (-0.99, 0.99).
      const Vec2 p((x + 0.5f) * pixel - 1, 1 - (y + 0.5f) * pixel);
      Vec4 out(0);
      for (const Layer& l : layers) {
        // Smooths the edge over one pixel: a centre right on the edge is half covered, one half a
        // pixel inside is fully covered and one half a pixel outside gets nothing. This works only
        // if the field measures real distance near its edge.
        const float cover = std::clamp(0.5f - l.shape(p) / pixel, 0.0f, 1.0f);
        const float a = l.color.w * cover;
        if (a <= 0) continue;
        // Blends the layer over what is already there. The colour is divided by the new alpha to
        // keep it unpremultiplied: a half covered pixel over nothing gets alpha 0.5 and the
        // layer's full colour, so rims do not darken.
        const float outA = a + out.w * (1 - a);
        // Uses the old `out.w`, so `out` may be replaced only afterwards. The fourth component of
        // this result is meaningless and is dropped below.
        const Vec4 rgb = (l.color * a + out * out.w * (1 - a)) / std::max(outA, 1e-6f);
        out = Vec4(rgb.x, rgb.y, rgb.z, outA);
      }
      // Adding 0.5 rounds to the nearest byte instead of cutting down.
      for (int c = 0; c < 4; ++c)
        rgba[(y * kSize + x) * 4 + c] =
            static_cast<uint8_t>(std::clamp(out[c], 0.0f, 1.0f) * 255 + 0.5f);
    }
  return engine::Sprite::FromPixels(name, kSize, kSize, std::move(rgba));
}

const Vec4 kOutline = Rgb(40, 28, 20);

// The bright face sits 0.04 above the centre, so the darker rim shows 0.04 wide at the top and
// 0.12 at the bottom, which reads as thickness.
std::vector<Layer> Coin() {
  return {{Circle({0, 0}, 0.92f), kOutline},
          {Circle({0, 0}, 0.84f), Rgb(232, 160, 20)},
          {Circle({0, 0.04f}, 0.76f), Rgb(255, 206, 48)},
          {Ring({0, 0.02f}, 0.58f, 0.07f), Rgb(226, 150, 18)},
          {Polygon(StarPoints({0, 0.02f}, 0.38f, 0.16f, 5)), Rgb(255, 236, 140)}};
}

// The light facet reuses the top and side corners of `inner`; move them together or the facet will
// stick out or leave a gap.
std::vector<Layer> Ambar() {
  const std::vector<Vec2> gem = {{0, 0.92f},  {0.7f, 0.3f},    {0.52f, -0.6f},
                                 {0, -0.92f}, {-0.52f, -0.6f}, {-0.7f, 0.3f}};
  const std::vector<Vec2> inner = {{0, 0.7f},  {0.5f, 0.24f},    {0.36f, -0.46f},
                                   {0, -0.7f}, {-0.36f, -0.46f}, {-0.5f, 0.24f}};
  return {{Polygon(gem), kOutline},
          {Polygon(inner), Rgb(240, 120, 20)},
          {Polygon({{0, 0.7f}, {0.5f, 0.24f}, {0, 0.05f}, {-0.5f, 0.24f}}), Rgb(255, 176, 60)},
          {Circle({-0.2f, 0.3f}, 0.1f), Rgb(255, 240, 200)}};
}

// Two discs for the lobes and a triangle for the point, all scaled by `s` about the icon's centre.
// `Heart` draws it at 1.08 and 0.96, which leaves a border of about 0.1 at the sides and the tip.
Field HeartField(float s) {
  return Union(
      Union(Circle({-0.4f * s, 0.28f * s}, 0.44f * s), Circle({0.4f * s, 0.28f * s}, 0.44f * s)),
      Polygon({{-0.8f * s, 0.12f * s}, {0.8f * s, 0.12f * s}, {0, -0.86f * s}}));
}

std::vector<Layer> Heart() {
  return {{HeartField(1.08f), kOutline},
          {HeartField(0.96f), Rgb(232, 52, 64)},
          {Circle({-0.42f, 0.36f}, 0.14f), Rgb(255, 160, 170)}};
}

// The shackle's outline is a whole ring, while its metal is clipped to y above 0.24. The body is
// painted later and hides the lower part of the ring, so it must stay after the shackle.
std::vector<Layer> Lock() {
  return {
      {Ring({0, 0.26f}, 0.4f, 0.3f), kOutline},
      {Intersect(Ring({0, 0.26f}, 0.4f, 0.16f), Box({0, 0.7f}, {0.6f, 0.46f})), Rgb(190, 196, 206)},
      {Box({0, -0.34f}, {0.66f, 0.52f}, 0.14f), kOutline},
      {Box({0, -0.34f}, {0.56f, 0.42f}, 0.1f), Rgb(250, 196, 40)},
      {Union(Circle({0, -0.24f}, 0.13f), Box({0, -0.46f}, {0.05f, 0.16f})), kOutline}};
}

// The centre lies a little low because a five-pointed star reaches higher above its centre than
// below it.
std::vector<Layer> Star() {
  return {{Polygon(StarPoints({0, -0.04f}, 0.98f, 0.46f, 5)), kOutline},
          {Polygon(StarPoints({0, -0.04f}, 0.82f, 0.36f, 5)), Rgb(255, 210, 40)},
          {Polygon(StarPoints({0, -0.04f}, 0.42f, 0.18f, 5)), Rgb(255, 240, 150)}};
}

// The front coin is pushed after the back one so that it overlaps it. The two strokes cross at
// (0.26, -0.18), the front coin's centre, and have to move with it.
std::vector<Layer> PowerDouble() {
  std::vector<Layer> l;
  l.push_back({Circle({-0.26f, 0.18f}, 0.62f), kOutline});
  l.push_back({Circle({-0.26f, 0.18f}, 0.54f), Rgb(232, 160, 20)});
  l.push_back({Circle({0.26f, -0.18f}, 0.66f), kOutline});
  l.push_back({Circle({0.26f, -0.18f}, 0.58f), Rgb(255, 206, 48)});
  l.push_back({Segment({0.06f, -0.02f}, {0.46f, -0.34f}, 0.14f), Rgb(160, 90, 10)});
  l.push_back({Segment({0.46f, -0.02f}, {0.06f, -0.34f}, 0.14f), Rgb(160, 90, 10)});
  return l;
}

// The arch is a ring with everything below y 0.1 cut away. Its band runs from 0.34 to 0.70 on each
// side, the same as the legs, which reach up to 0.12 and so overlap it without a seam.
std::vector<Layer> PowerMagnet() {
  const Field u = Cut(Union(Ring({0, 0.1f}, 0.52f, 0.36f), Box({0, -0.05f}, {0, 0})),
                      Box({0, -0.5f}, {0.9f, 0.6f}));
  const Field legs =
      Union(Box({-0.52f, -0.3f}, {0.18f, 0.42f}), Box({0.52f, -0.3f}, {0.18f, 0.42f}));
  const Field body = Union(u, legs);
  // Subtracting a constant from a field moves its edge outwards by that much, here 0.08 or nearly
  // four pixels. Many icons get their outline this way from the same field as their fill, so the
  // two cannot drift apart.
  return {{[body](Vec2 p) { return body(p) - 0.08f; }, kOutline},
          {body, Rgb(220, 40, 50)},
          {Union(Box({-0.52f, -0.6f}, {0.18f, 0.13f}), Box({0.52f, -0.6f}, {0.18f, 0.13f})),
           Rgb(210, 214, 222)}};
}

// A rounded box with a triangle below it, scaled about the centre like the heart. `PowerShield`
// clips the smaller size to its left half for the lighter side.
Field ShieldField(float s) {
  return Union(Box({0, 0.28f * s}, {0.72f * s, 0.5f * s}, 0.12f * s),
               Polygon({{-0.72f * s, 0.1f * s}, {0.72f * s, 0.1f * s}, {0, -0.94f * s}}));
}

std::vector<Layer> PowerShield() {
  return {{ShieldField(1.02f), kOutline},
          {ShieldField(0.88f), Rgb(50, 120, 230)},
          {Intersect(ShieldField(0.88f), Box({-0.4f, 0}, {0.4f, 1})), Rgb(90, 160, 250)},
          {Polygon(StarPoints({0, 0.14f}, 0.34f, 0.15f, 5)), Rgb(255, 255, 255)}};
}

// Rays run from `r` + 0.12 to `r` + 0.34 and their round ends add 0.06, so they just touch the
// outline disc at `r` + 0.06. With the sun at the centre, `r` must stay at or below 0.6 to fit the
// sprite.
std::vector<Layer> Sun(Vec2 c, float r, Vec4 body, Vec4 rays) {
  std::vector<Layer> l;
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4;
    const Vec2 d(std::cos(a), std::sin(a));
    l.push_back({Segment(c + d * (r + 0.12f), c + d * (r + 0.34f), 0.12f), rays});
  }
  l.push_back({Circle(c, r + 0.06f), kOutline});
  l.push_back({Circle(c, r), body});
  return l;
}

std::vector<Layer> WeatherDay() {
  auto l = Sun({0, 0}, 0.46f, Rgb(255, 214, 40), Rgb(255, 170, 30));
  l.push_back({Circle({-0.14f, 0.14f}, 0.14f), Rgb(255, 244, 170)});
  return l;
}

// The clipping box begins at y -0.2, the sun's centre, and so leaves the upper half of the disc.
std::vector<Layer> WeatherSunset() {
  std::vector<Layer> l;
  const Field upper = Box({0, 0.6f}, {1, 0.8f});
  for (int i = 0; i < 5; ++i) {
    // Gives 30, 60, 90, 120 and 150 degrees, leaving out the two rays that would lie flat along
    // the horizon.
    const float a = kPi * (i + 1) / 6;
    const Vec2 d(std::cos(a), std::sin(a));
    l.push_back({Segment(Vec2(0, -0.2f) + d * 0.62f, Vec2(0, -0.2f) + d * 0.86f, 0.11f),
                 Rgb(255, 120, 50)});
  }
  l.push_back({Intersect(Circle({0, -0.2f}, 0.52f), upper), kOutline});
  l.push_back({Intersect(Circle({0, -0.2f}, 0.45f), upper), Rgb(255, 130, 40)});
  l.push_back({Box({0, -0.3f}, {0.9f, 0.07f}, 0.05f), Rgb(140, 60, 90)});
  l.push_back({Box({0, -0.52f}, {0.6f, 0.05f}, 0.04f), Rgb(140, 60, 90)});
  return l;
}

// A crescent is one disc with a second, shifted disc cut out. Growing it by 0.07 also shrinks the
// cut, so the outline follows the inner curve as well.
std::vector<Layer> WeatherNight() {
  const Field moon = Cut(Circle({-0.1f, 0}, 0.66f), Circle({0.22f, 0.22f}, 0.56f));
  return {{[moon](Vec2 p) { return moon(p) - 0.07f; }, kOutline},
          {moon, Rgb(235, 230, 170)},
          {Polygon(StarPoints({0.56f, -0.42f}, 0.24f, 0.1f, 5)), Rgb(255, 250, 200)},
          {Polygon(StarPoints({0.62f, 0.52f}, 0.16f, 0.07f, 5)), Rgb(255, 250, 200)}};
}

std::vector<Layer> Check() {
  const Field mark = Union(Segment({-0.56f, 0.02f}, {-0.16f, -0.42f}, 0.26f),
                           Segment({-0.16f, -0.42f}, {0.6f, 0.5f}, 0.26f));
  return {{[mark](Vec2 p) { return mark(p) - 0.08f; }, kOutline}, {mark, Rgb(90, 220, 90)}};
}

// `s` mirrors the x coordinates alone, so both arrows share one shape: the tip is at x 0.3 for
// right and -0.3 for left.
std::vector<Layer> Arrow(bool right) {
  const float s = right ? 1.0f : -1.0f;
  const Field chevron = Union(Segment({-0.28f * s, 0.6f}, {0.3f * s, 0}, 0.3f),
                              Segment({0.3f * s, 0}, {-0.28f * s, -0.6f}, 0.3f));
  return {{[chevron](Vec2 p) { return chevron(p) - 0.08f; }, kOutline},
          {chevron, Rgb(255, 255, 255)}};
}

std::vector<Layer> Play() {
  return {{Polygon({{-0.5f, 0.7f}, {0.72f, 0}, {-0.5f, -0.7f}}), kOutline},
          {Polygon({{-0.38f, 0.5f}, {0.5f, 0}, {-0.38f, -0.5f}}), Rgb(255, 255, 255)}};
}

// Corners come in pairs of equal radius: 0 and 1 at 0.86, 2 and 3 at 0.66, then again. The 32
// corners thus make eight flat-topped teeth.
std::vector<Layer> Gear() {
  std::vector<Vec2> teeth;
  for (int i = 0; i < 32; ++i) {
    const float a = 2 * kPi * i / 32;
    const float r = (i / 2) % 2 ? 0.66f : 0.86f;
    teeth.push_back(Vec2(std::cos(a), std::sin(a)) * r);
  }
  const Field body = Cut(Polygon(teeth), Circle({0, 0}, 0.26f));
  // The grown outline also narrows the hole, from 0.26 to 0.20, which gives it a dark rim.
  return {{[body](Vec2 p) { return body(p) - 0.06f; }, kOutline}, {body, Rgb(220, 226, 236)}};
}

// A warning triangle with an exclamation mark.
std::vector<Layer> Danger() {
  const std::vector<Vec2> outer = {{0, 0.9f}, {0.95f, -0.78f}, {-0.95f, -0.78f}};
  const std::vector<Vec2> inner = {{0, 0.68f}, {0.74f, -0.64f}, {-0.74f, -0.64f}};
  return {{Polygon(outer), kOutline},
          {Polygon(inner), Rgb(255, 196, 30)},
          {Segment({0, 0.36f}, {0, -0.16f}, 0.16f), kOutline},
          {Circle({0, -0.4f}, 0.09f), kOutline}};
}

std::vector<Layer> Close() {
  const Field x = Union(Segment({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.26f),
                        Segment({-0.5f, 0.5f}, {0.5f, -0.5f}, 0.26f));
  return {{[x](Vec2 p) { return x(p) - 0.08f; }, kOutline}, {x, Rgb(255, 255, 255)}};
}

// Bowl, rim, stem and foot overlap one another, and each handle is a full ring whose inner side
// merges into the bowl. All are one field, so the outline runs around the whole and not between
// the parts.
std::vector<Layer> Trophy() {
  const Field cup =
      Union(Union(Intersect(Circle({0, 0.3f}, 0.56f), Box({0, 0.1f}, {0.6f, 0.5f})),
                  Box({0, 0.62f}, {0.56f, 0.08f})),
            Union(Box({0, -0.38f}, {0.1f, 0.22f}), Box({0, -0.68f}, {0.42f, 0.12f}, 0.05f)));
  const Field handles =
      Union(Ring({-0.58f, 0.34f}, 0.22f, 0.1f), Ring({0.58f, 0.34f}, 0.22f, 0.1f));
  const Field all = Union(cup, handles);
  return {{[all](Vec2 p) { return all(p) - 0.07f; }, kOutline},
          {all, Rgb(255, 200, 40)},
          {Polygon(StarPoints({0, 0.26f}, 0.22f, 0.1f, 5)), Rgb(255, 240, 160)}};
}

std::vector<Layer> Video() {
  return {{Box({0, 0}, {0.86f, 0.62f}, 0.18f), kOutline},
          {Box({0, 0}, {0.76f, 0.52f}, 0.14f), Rgb(60, 180, 90)},
          {Polygon({{-0.24f, 0.3f}, {0.34f, 0}, {-0.24f, -0.3f}}), Rgb(255, 255, 255)}};
}

// Both sheets zigzag along the top and bottom to suggest folds. The two route lines share the
// point (0.1, 0.1), where their round ends hide the joint.
std::vector<Layer> Map() {
  return {{Polygon({{-0.86f, 0.6f},
                    {-0.3f, 0.76f},
                    {0.3f, 0.6f},
                    {0.86f, 0.76f},
                    {0.86f, -0.6f},
                    {0.3f, -0.76f},
                    {-0.3f, -0.6f},
                    {-0.86f, -0.76f}}),
           kOutline},
          {Polygon({{-0.76f, 0.52f},
                    {-0.3f, 0.66f},
                    {0.3f, 0.5f},
                    {0.76f, 0.64f},
                    {0.76f, -0.52f},
                    {0.3f, -0.66f},
                    {-0.3f, -0.5f},
                    {-0.76f, -0.64f}}),
           Rgb(236, 214, 160)},
          {Segment({-0.5f, -0.3f}, {0.1f, 0.1f}, 0.07f), Rgb(200, 60, 40)},
          {Segment({0.1f, 0.1f}, {0.44f, 0.3f}, 0.07f), Rgb(200, 60, 40)},
          {Circle({0.48f, 0.32f}, 0.12f), Rgb(200, 40, 40)}};
}

// The shoulders are a large disc centred at y -0.8, clipped to the badge so that they do not spill
// over its edge.
std::vector<Layer> Avatar() {
  return {{Circle({0, 0}, 0.96f), Rgb(60, 80, 120)},
          {Circle({0, 0.22f}, 0.34f), Rgb(240, 200, 150)},
          {Intersect(Circle({0, -0.8f}, 0.66f), Circle({0, 0}, 0.96f)), Rgb(240, 200, 150)}};
}

std::vector<Layer> ControlsButtons() {
  return {{Box({0, 0}, {0.9f, 0.56f}, 0.2f), kOutline},
          {Box({0, 0}, {0.82f, 0.48f}, 0.16f), Rgb(80, 90, 110)},
          {Circle({0.4f, 0.16f}, 0.14f), Rgb(255, 90, 90)},
          {Circle({0.56f, -0.14f}, 0.14f), Rgb(90, 200, 255)},
          {Box({-0.44f, 0}, {0.26f, 0.07f}), Rgb(240, 240, 240)},
          {Box({-0.44f, 0}, {0.07f, 0.26f}), Rgb(240, 240, 240)}};
}

// The shaft's round end reaches x 0.56, well inside the arrow head that begins at 0.42, so no gap
// shows.
std::vector<Layer> ControlsSwipe() {
  return {{Segment({-0.7f, -0.3f}, {0.5f, -0.3f}, 0.12f), Rgb(255, 255, 255)},
          {Polygon({{0.42f, -0.1f}, {0.82f, -0.3f}, {0.42f, -0.5f}}), Rgb(255, 255, 255)},
          {Box({-0.1f, 0.3f}, {0.16f, 0.44f}, 0.14f), kOutline},
          {Box({-0.1f, 0.3f}, {0.1f, 0.38f}, 0.1f), Rgb(240, 200, 150)}};
}

// The sound waves are rings around the speaker's front edge, clipped to x above 0.1 so that only
// their right-hand arcs remain.
std::vector<Layer> Sound() {
  return {
      {Polygon({{-0.7f, 0.24f},
                {-0.36f, 0.24f},
                {0.06f, 0.6f},
                {0.06f, -0.6f},
                {-0.36f, -0.24f},
                {-0.7f, -0.24f}}),
       Rgb(255, 255, 255)},
      {Intersect(Ring({0.06f, 0}, 0.4f, 0.1f), Box({0.6f, 0}, {0.5f, 1})), Rgb(255, 255, 255)},
      {Intersect(Ring({0.06f, 0}, 0.66f, 0.1f), Box({0.6f, 0}, {0.5f, 1})), Rgb(255, 255, 255)}};
}

// The land is not clipped: its corners all lie within the 0.78 disc, the farthest at about 0.72,
// and must stay there if they are changed.
std::vector<Layer> Globe() {
  return {
      {Circle({0, 0}, 0.86f), kOutline},
      {Circle({0, 0}, 0.78f), Rgb(70, 150, 230)},
      {Polygon({{-0.5f, 0.5f}, {0, 0.6f}, {0.1f, 0.1f}, {-0.3f, -0.1f}, {-0.6f, 0.1f}}),
       Rgb(90, 200, 100)},
      {Polygon({{0.2f, -0.2f}, {0.6f, -0.1f}, {0.4f, -0.6f}, {0.1f, -0.5f}}), Rgb(90, 200, 100)}};
}

// The pages stop at x -0.04 and 0.04; the strip of the dark cover left between them is the spine.
std::vector<Layer> Book() {
  return {{Box({0, 0}, {0.82f, 0.64f}, 0.1f), kOutline},
          {Box({-0.4f, 0}, {0.36f, 0.56f}, 0.06f), Rgb(250, 246, 230)},
          {Box({0.4f, 0}, {0.36f, 0.56f}, 0.06f), Rgb(250, 246, 230)},
          {Box({-0.4f, 0.2f}, {0.22f, 0.04f}), Rgb(150, 150, 160)},
          {Box({-0.4f, 0}, {0.22f, 0.04f}), Rgb(150, 150, 160)},
          {Box({0.4f, 0.2f}, {0.22f, 0.04f}), Rgb(150, 150, 160)},
          {Box({0.4f, 0}, {0.22f, 0.04f}), Rgb(150, 150, 160)}};
}

std::vector<Layer> Shirt() {
  const Field s = Polygon({{-0.36f, 0.7f},
                           {-0.86f, 0.36f},
                           {-0.62f, 0.02f},
                           {-0.44f, 0.14f},
                           {-0.44f, -0.76f},
                           {0.44f, -0.76f},
                           {0.44f, 0.14f},
                           {0.62f, 0.02f},
                           {0.86f, 0.36f},
                           {0.36f, 0.7f},
                           {0, 0.5f}});
  return {{[s](Vec2 p) { return s(p) - 0.07f; }, kOutline}, {s, Rgb(120, 200, 255)}};
}

// The crown is painted after the brim, and its outline dips to y -0.28 over the brim's fill,
// drawing the dark line where they meet.
std::vector<Layer> Hat() {
  return {{Box({0, -0.3f}, {0.9f, 0.16f}, 0.1f), kOutline},
          {Box({0, -0.3f}, {0.82f, 0.09f}, 0.06f), Rgb(140, 100, 60)},
          {Box({0, 0.12f}, {0.48f, 0.4f}, 0.2f), kOutline},
          {Box({0, 0.12f}, {0.4f, 0.33f}, 0.16f), Rgb(170, 120, 70)},
          {Box({0, -0.08f}, {0.4f, 0.07f}), Rgb(200, 60, 50)}};
}

// The ribbon ends at y 0.2, behind the medal's disc, which reaches up to 0.3; the disc must be
// painted later to hide the ends.
std::vector<Layer> Medal() {
  const Field ribbon =
      Union(Polygon({{-0.5f, 0.92f}, {-0.16f, 0.92f}, {0.14f, 0.2f}, {-0.2f, 0.2f}}),
            Polygon({{0.5f, 0.92f}, {0.16f, 0.92f}, {-0.14f, 0.2f}, {0.2f, 0.2f}}));
  return {{[ribbon](Vec2 p) { return ribbon(p) - 0.06f; }, kOutline},
          {ribbon, Rgb(220, 60, 70)},
          {Circle({0, -0.3f}, 0.6f), kOutline},
          {Circle({0, -0.3f}, 0.52f), Rgb(255, 196, 40)},
          {Ring({0, -0.3f}, 0.4f, 0.06f), Rgb(220, 150, 20)},
          {Polygon(StarPoints({0, -0.32f}, 0.28f, 0.12f, 5)), Rgb(255, 240, 150)}};
}

std::vector<Layer> Podium() {
  const Field steps =
      Union(Union(Box({0, -0.34f}, {0.3f, 0.54f}), Box({-0.6f, -0.5f}, {0.3f, 0.38f})),
            Box({0.6f, -0.6f}, {0.3f, 0.28f}));
  return {{[steps](Vec2 p) { return steps(p) - 0.07f; }, kOutline},
          {Box({0, -0.34f}, {0.28f, 0.52f}), Rgb(255, 200, 40)},
          {Box({-0.6f, -0.5f}, {0.28f, 0.36f}), Rgb(200, 206, 216)},
          {Box({0.6f, -0.6f}, {0.28f, 0.26f}), Rgb(214, 140, 80)},
          {Polygon(StarPoints({0, 0.52f}, 0.3f, 0.13f, 5)), kOutline},
          {Polygon(StarPoints({0, 0.52f}, 0.22f, 0.09f, 5)), Rgb(255, 230, 120)}};
}

std::vector<Layer> Camera() {
  const Field body =
      Union(Box({0, -0.1f}, {0.86f, 0.56f}, 0.14f), Box({-0.2f, 0.5f}, {0.3f, 0.14f}, 0.06f));
  return {{[body](Vec2 p) { return body(p) - 0.07f; }, kOutline},
          {body, Rgb(90, 100, 120)},
          {Circle({0, -0.12f}, 0.42f), kOutline},
          {Circle({0, -0.12f}, 0.34f), Rgb(120, 190, 240)},
          {Circle({-0.1f, -0.02f}, 0.1f), Rgb(230, 245, 255)},
          {Circle({0.62f, 0.28f}, 0.08f), Rgb(255, 220, 80)}};
}

// The flap lines start at the letter's top corners, where their round ends would stick out, so
// they are clipped to the letter.
std::vector<Layer> Mail() {
  const Field letter = Box({0, 0}, {0.86f, 0.58f}, 0.08f);
  return {{[letter](Vec2 p) { return letter(p) - 0.07f; }, kOutline},
          {letter, Rgb(250, 246, 236)},
          {Intersect(letter, Union(Segment({-0.86f, 0.58f}, {0, -0.08f}, 0.1f),
                                   Segment({0, -0.08f}, {0.86f, 0.58f}, 0.1f))),
           kOutline}};
}

// The discs at the sides and the box all end at y -0.46, which gives the cloud its flat base.
std::vector<Layer> Cloud() {
  const Field cloud =
      Union(Union(Circle({-0.4f, -0.12f}, 0.34f), Circle({0.08f, 0.1f}, 0.46f)),
            Union(Circle({0.5f, -0.14f}, 0.32f), Box({0.04f, -0.3f}, {0.5f, 0.16f})));
  const Field arrow = Union(Box({0.04f, -0.22f}, {0.08f, 0.22f}),
                            Polygon({{-0.2f, 0}, {0.28f, 0}, {0.04f, 0.28f}}));
  return {{[cloud](Vec2 p) { return cloud(p) - 0.07f; }, kOutline},
          {cloud, Rgb(235, 242, 252)},
          {arrow, Rgb(60, 140, 230)}};
}

// The jaw and the hole are cut from the head before the handle is joined, so the cuts never bite
// into the handle.
std::vector<Layer> Wrench() {
  const Field head = Cut(Circle({0.36f, 0.36f}, 0.4f),
                         Union(Box({0.5f, 0.5f}, {0.12f, 0.4f}), Circle({0.36f, 0.36f}, 0.14f)));
  const Field tool = Union(head, Segment({0.2f, 0.2f}, {-0.62f, -0.62f}, 0.26f));
  return {{[tool](Vec2 p) { return tool(p) - 0.07f; }, kOutline},
          {tool, Rgb(200, 206, 216)},
          {Circle({-0.56f, -0.56f}, 0.06f), kOutline}};
}

// Hills and foreground reach past the badge and are clipped to its inner disc. The `mark` disc is
// not clipped; it fits, reaching about 0.78 of the 0.84 radius.
std::vector<Layer> Zone(Vec4 sky, Vec4 hill, Vec4 mark) {
  const Field badge = Circle({0, 0}, 0.92f);
  return {{badge, kOutline},
          {Circle({0, 0}, 0.84f), sky},
          {Intersect(Circle({0, 0}, 0.84f), Polygon({{-1, -0.2f},
                                                     {-0.4f, 0.4f},
                                                     {0.1f, -0.05f},
                                                     {0.5f, 0.3f},
                                                     {1, -0.2f},
                                                     {1, -1},
                                                     {-1, -1}})),
           hill},
          {Intersect(Circle({0, 0}, 0.84f), Box({0, -0.7f}, {1, 0.3f})),
           hill * 0.8f + Vec4(0, 0, 0, 0.2f)},
          {Circle({0.42f, 0.46f}, 0.16f), mark}};
}

// A dinosaur in profile, facing right: body, neck and head, tail, two legs, an eye.
std::vector<Layer> Dino(Vec4 skin) {
  // The parts overlap and are joined into one field before outlining, so no dark lines appear
  // between limbs and body. The belly shade is clipped to a disc smaller than the body and so
  // stays inside it.
  const Field body = Union(Union(Circle({-0.08f, -0.05f}, 0.4f), Circle({0.42f, 0.42f}, 0.24f)),
                           Segment({0.1f, 0.05f}, {0.36f, 0.36f}, 0.3f));
  const Field head = Union(body, Box({0.62f, 0.36f}, {0.26f, 0.13f}, 0.08f));
  const Field tail = Polygon({{-0.3f, 0.18f}, {-0.92f, -0.3f}, {-0.3f, -0.3f}});
  const Field legs = Union(Box({-0.22f, -0.58f}, {0.09f, 0.24f}, 0.04f),
                           Box({0.12f, -0.58f}, {0.09f, 0.24f}, 0.04f));
  const Field all = Union(Union(head, tail), legs);
  return {{[all](Vec2 p) { return all(p) - 0.07f; }, kOutline},
          {all, skin},
          {Intersect(Circle({-0.08f, -0.05f}, 0.34f), Box({-0.08f, -0.3f}, {0.4f, 0.12f})),
           skin * 0.8f + Vec4(0, 0, 0, 0.2f)},
          {Circle({0.5f, 0.46f}, 0.06f), kOutline}};
}

using Maker = std::function<std::vector<Layer>()>;

// The keys are the names callers pass to `Icon`; one that is changed here but not there falls
// through to the plain grey disc without an error. Makers that take arguments are wrapped in
// lambdas that fix them.
const std::map<std::string, Maker>& Makers() {
  static const std::map<std::string, Maker> makers = {
      {"coin", Coin},
      {"ambar", Ambar},
      {"heart", Heart},
      {"lock", Lock},
      {"star", Star},
      {"power_double", PowerDouble},
      {"power_magnet", PowerMagnet},
      {"power_shield", PowerShield},
      {"weather_day", WeatherDay},
      {"weather_sunset", WeatherSunset},
      {"weather_night", WeatherNight},
      {"check", Check},
      {"arrow_left", [] { return Arrow(false); }},
      {"arrow_right", [] { return Arrow(true); }},
      {"play", Play},
      {"gear", Gear},
      {"close", Close},
      {"danger", Danger},
      {"trophy", Trophy},
      {"video", Video},
      {"map", Map},
      {"avatar", Avatar},
      {"controls_buttons", ControlsButtons},
      {"controls_swipe", ControlsSwipe},
      {"sound", Sound},
      {"globe", Globe},
      {"book", Book},
      {"shirt", Shirt},
      {"hat", Hat},
      {"dino", [] { return Dino(Rgb(110, 180, 80)); }},
      {"dino_boss", [] { return Dino(Rgb(200, 70, 50)); }},
      {"medal", Medal},
      {"podium", Podium},
      {"camera", Camera},
      {"mail", Mail},
      {"cloud", Cloud},
      {"wrench", Wrench},
      {"icon_zone_qz1_valley",
       [] { return Zone(Rgb(150, 210, 250), Rgb(90, 180, 80), Rgb(255, 230, 80)); }},
      {"icon_zone_qz1_brachi",
       [] { return Zone(Rgb(170, 220, 200), Rgb(40, 130, 70), Rgb(255, 255, 255)); }},
      {"icon_zone_qz1_dilo",
       [] { return Zone(Rgb(190, 220, 180), Rgb(90, 120, 60), Rgb(250, 200, 80)); }},
      {"icon_zone_qz1_velo",
       [] { return Zone(Rgb(250, 200, 140), Rgb(190, 120, 60), Rgb(255, 250, 220)); }},
      {"icon_zone_qz1_rex",
       [] { return Zone(Rgb(120, 60, 60), Rgb(70, 40, 40), Rgb(255, 120, 40)); }},
  };
  return makers;
}

}  // namespace

// Returns the same shared sprite for each later call with that name, and the cache keeps it alive
// until the program ends. The cache has no lock, so calls must not overlap between threads.
std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
  static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const auto& makers = Makers();
  auto maker = makers.find(name);
  // Skins and gear of the catalogue share the shirt and the hat.
  if (maker == makers.end() && name.starts_with("icon_skin_")) maker = makers.find("shirt");
  // An exact entry wins over both prefixes. Every skin or gear name still gets its own cached
  // sprite, although the pictures are alike.
  if (maker == makers.end() && name.starts_with("icon_gear_")) maker = makers.find("hat");
  const std::vector<Layer> layers =
      maker != makers.end() ? maker->second()
                            : std::vector<Layer>{{Circle({0, 0}, 0.9f), kOutline},
                                                 {Circle({0, 0}, 0.8f), Rgb(150, 150, 170)}};
  // The fallback disc is cached too, so an unknown name is drawn just once.
  return cache[name] = Rasterise(name, layers);
}

// Lists the table's keys in alphabetical order without drawing anything. Names that `Icon`
// resolves by prefix are not among them.
std::vector<std::string> IconNames() {
  std::vector<std::string> names;
  for (const auto& [name, maker] : Makers())
    names.push_back(name);
  return names;
}

}  // namespace ui_icons
