// The demo's physics corner: a crate that falls onto the track and a figure that tumbles as a
// ragdoll when the scene starts.
#include "app/demo/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

using namespace engine;

// Drops the ragdoll and gives it a shove once the physics world holds it.
class Tumble : public Component {
 public:
  void OnStart() override {
    auto* ragdoll = GetComponent<Ragdoll>();
    if (!ragdoll) return;
    // The bones are made dynamic before the hit, so that the shove meets a body that can move.
    ragdoll->SetDynamic(true);
    // The shove points up and forward along z. It lands 1.4 above the figure's origin, which for
    // the figure built below is the world point (-1.5, 2, 5).
    ragdoll->HitAt(Vec3(0, 2, 5), transform().position() + Vec3(0, 1.4f, 0));
  }
};

// A visible shape on every bone, sized like the bone's collider.
void DressBones(Ragdoll& ragdoll, const std::shared_ptr<Material>& cloth) {
  for (Collider* c : ragdoll.colliders()) {
    Transform* bone = &c->transform();
    GameObject* part = nullptr;
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
      part = CreatePrimitive(PrimitiveType::Capsule, "Shape", cloth, bone);
      const float r = capsule->radius() * 2;
      // The scale treats the capsule primitive as 1 wide and 2 tall: a radius of 0.1 and a height
      // of 0.5 give (0.2, 0.25, 0.2).
      part->transform().SetLocalScale(Vec3(r, capsule->height() / 2, r));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
      part = CreatePrimitive(PrimitiveType::Sphere, "Shape", cloth, bone);
      part->transform().SetLocalScale(Vec3(sphere->radius() * 2));
    } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      part = CreatePrimitive(PrimitiveType::Box, "Shape", cloth, bone);
      part->transform().SetLocalScale(box->size());
    }
    // The shape is a child of the bone, so the collider's own offset from the bone is all it
    // needs. A collider of another kind has left part null and stays without a shape.
    if (part) part->transform().SetLocalPosition(c->center());
  }
}

}  // namespace

void BuildDemoPhysics() {
  // The track's floor as one static collider.
  GameObject* floor = GameObject::Create("Floor");
  // Half the height below zero puts the top face at y = 0, level with the slabs of BuildDemoTrack.
  // Along z the box runs from -10 to 130.
  floor->transform().SetPosition(Vec3(0, -0.25f, 60));
  floor->AddComponent<BoxCollider>()->SetSize(Vec3(16, 0.5f, 140));

  GameObject* crate =
      CreatePrimitive(PrimitiveType::Box, "FallingCrate", Color(0.35f, 0.6f, 0.85f));
  crate->transform().SetPosition(Vec3(2.5f, 7, 7));
  // Tilted on all three axes, so that it lands on a corner or an edge and tips over instead of
  // settling flat.
  crate->transform().SetEulerAngles(Vec3(20, 30, 10));
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<Rigidbody>()->SetMass(2);

  GameObject* figure = GameObject::Create("RagdollFigure");
  figure->transform().SetPosition(Vec3(-1.5f, 0.6f, 5));
  auto* ragdoll = figure->AddComponent<Ragdoll>();
  // Build comes before DressBones, which walks the colliders of the finished ragdoll.
  ragdoll->Build(RagdollFigure::Humanoid(1.8f));
  DressBones(*ragdoll, Material::Create(ShaderKind::World, Color(0.6f, 0.3f, 0.75f)));
  // Tumble looks for the Ragdoll on its own object, so both must sit on the figure.
  figure->AddComponent<Tumble>();
}

void BuildDemoOverlay() {
  GameObject* canvas = ui::Canvas("DemoCanvas");
  ui::Label("Title", canvas, {0, 1}, {24, -20}, {600, 50}, "Quelmar engine demo", 32,
            TextAnchor::UpperLeft);

  Button* pause = ui::Button("Pause", canvas, {1, 1}, {-24, -20}, {200, 60}, "Pause",
                             Vec4(0.1f, 0.12f, 0.18f, 0.85f));
  auto* caption = pause->gameObject().GetComponentInChildren<Text>(true);
  caption->fontStyle = FontStyle::Normal;
  // The listener holds a Ref, not the raw pointer, and tests it on each click, since the caption
  // may be gone by then.
  Ref<Text> captionRef(caption);
  pause->onClick.AddListener([captionRef] {
    // The time scale itself is the state, so there is no separate flag to fall out of step. paused
    // is the state before the click: at scale 1 a click sets 0 and shows "Resume", and the next
    // sets 1 and shows "Pause".
    const bool paused = Time::timeScale() == 0;
    Time::SetTimeScale(paused ? 1.0f : 0.0f);
    if (captionRef) captionRef->text = paused ? "Pause" : "Resume";
  });
}

}  // namespace app
