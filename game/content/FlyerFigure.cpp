/*
 * Builds a winged figure from primitives and registers the two clips that move it. The clips
 * address nodes by name, so "Body", "WingL" and "WingR" must be spelled alike in RegisterClips and
 * BuildFlyer. BuildFlyer registers the clips before it creates anything, then nests the shapes
 * under unscaled pivots and puts the clip player on the root, above all the nodes the clips move.
 */
#include "game/content/FlyerFigure.h"

#include <memory>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PoseClip.h"
#include "engine/core/GameObject.h"
#include "game/content/PropKit.h"

namespace flyer_figure {
namespace {

using engine::Color;
using engine::PoseClip;
using engine::PrimitiveType;
using engine::Vec3;

void RegisterClips() {
  // A function-local static runs its initialiser once, so building many figures registers each
  // clip a single time.
  static const bool registered = [] {
    // Wings out, the body rocking a little on the air.
    auto glide = std::make_shared<PoseClip>(kGlide, 2.4f, true);
    for (float t : {0.0f, 1.2f, 2.4f}) {
      const float s = t == 1.2f ? -1.0f : 1.0f;
      // Both wings take the same sign here: they stretch to opposite sides along z, so one tip
      // rises as the other sinks and the figure banks.
      glide->Key("WingL", t, Vec3(6 * s, 0, 0)).Key("WingR", t, Vec3(6 * s, 0, 0));
      glide->Key("Body", t, Vec3(0, 0, 3 * s), Vec3(0, 0.1f * s, 0));
    }
    PoseClip::Register(glide);
    // Full strokes: both wings up together, then down, the body lifting on each stroke.
    auto flap = std::make_shared<PoseClip>(kFlap, 0.7f, true);
    for (float t : {0.0f, 0.35f, 0.7f}) {
      const float s = t == 0.35f ? -1.0f : 1.0f;
      // Opposite signs mirror the wings, so both tips rise or sink together. The first and last
      // keys hold the same pose, which lets the stroke repeat without a jump.
      flap->Key("WingL", t, Vec3(-38 * s, 0, 0)).Key("WingR", t, Vec3(38 * s, 0, 0));
      flap->Key("Body", t, Vec3(0), Vec3(0, s > 0 ? 0.0f : 0.18f, 0));
    }
    PoseClip::Register(flap);
    return true;
  }();
  (void)registered;
}

}  // namespace

engine::GameObject* BuildFlyer(engine::Transform* parent) {
  RegisterClips();
  const Color skin(0.55f, 0.36f, 0.24f), wing(0.42f, 0.24f, 0.18f), crest(0.85f, 0.45f, 0.2f);
  engine::GameObject* root = prop_kit::Empty("Flyer", parent);
  engine::GameObject* body = prop_kit::Empty("Body", &root->transform());
  prop_kit::Part(PrimitiveType::Sphere, "Torso", skin, &body->transform(), Vec3(0),
                 Vec3(1.0f, 0.32f, 0.36f));
  prop_kit::Part(PrimitiveType::Cone, "Tail", skin, &body->transform(), Vec3(-0.65f, 0, 0),
                 Vec3(0.12f, 0.5f, 0.12f), Vec3(0, 0, 90));
  engine::GameObject* head = prop_kit::Empty("Head", &body->transform(), Vec3(0.6f, 0.12f, 0));
  prop_kit::Part(PrimitiveType::Sphere, "Skull", skin, &head->transform(), Vec3(0),
                 Vec3(0.3f, 0.22f, 0.2f));
  prop_kit::Part(PrimitiveType::Cone, "Beak", crest, &head->transform(), Vec3(0.35f, -0.02f, 0),
                 Vec3(0.1f, 0.5f, 0.1f), Vec3(0, 0, -90));
  prop_kit::Part(PrimitiveType::Cone, "Crest", crest, &head->transform(), Vec3(-0.22f, 0.1f, 0),
                 Vec3(0.08f, 0.4f, 0.08f), Vec3(0, 0, 70));
  for (int side = -1; side <= 1; side += 2) {
    // The pivot sits at the shoulder and the 1.9 long wing is centred 0.95 out, so its inner edge
    // lies on the pivot and the wing hinges there instead of about its middle.
    engine::GameObject* pivot = prop_kit::Empty(side < 0 ? "WingL" : "WingR", &body->transform(),
                                                Vec3(0.15f, 0.05f, 0.16f * side));
    prop_kit::Part(PrimitiveType::Box, "Wing", wing, &pivot->transform(),
                   Vec3(-0.1f, 0, 0.95f * side), Vec3(0.55f, 0.04f, 1.9f));
    prop_kit::Part(PrimitiveType::Box, "Tip", wing, &pivot->transform(),
                   Vec3(-0.3f, 0, 2.05f * side), Vec3(0.3f, 0.03f, 0.4f), Vec3(0, 20.0f * side, 0));
  }
  root->AddComponent<engine::ClipPlayer>();
  return root;
}

}  // namespace flyer_figure
