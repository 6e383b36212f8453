// The scene of the test components, reached from the tester panel: a keyboard test runner on a
// strip of ground with two trigger boxes, a ragdoll with its hit and magnet, a hit relay over
// three bodies, the resolution slider and the time-scale override, and a way back to the menu.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/content/CharacterModels.h"
#include "game/devtools/TestComponents.h"
#include "game/foundation/GameManager.h"
#include "game/foundation/LoadingSceneManager.h"
#include "game/scenes/GameManagerTemplate.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/TesterPanel.h"
#include "game/screens/MenuServices.h"
#include "game/services/MyAdsManager.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::Button;
using engine::ui::Label;
using engine::ui::Panel;

// Given to the ground slab alone; the other objects built here keep the layer they were created
// with.
constexpr int kGroundLayer = 6;
const Vec4 kButton{0.18f, 0.5f, 0.62f, 1};
const Vec4 kBack{0.1f, 0.12f, 0.16f, 0.8f};
const Vec4 kText{0.95f, 0.96f, 0.98f, 1};

// Position is the box's centre and the scale is its full size, so a box stands on the ground when
// its y is half its height: the trigger boxes are 2 high at y 1, the relay's bodies 0.8 high at y
// 0.4.
GameObject* Box(const char* name, Vec3 at, Vec3 size, Color color) {
  GameObject* o = engine::CreatePrimitive(engine::PrimitiveType::Box, name, color);
  o->transform().SetPosition(at);
  o->transform().SetLocalScale(size);
  return o;
}

void BuildWorld() {
  GameObject* cameraGo = GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  cameraGo->AddComponent<engine::Camera>()->fieldOfView = 55;
  // The camera aims at x 6, near the middle of the stretch from the runner's start at 0 to the
  // second trigger box at 14. Nothing in this builder makes it follow the runner.
  cameraGo->transform().SetPosition({6, 6, -14});
  cameraGo->transform().LookAt({6, 1, 0});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles(Vec3(50, 30, 0));
  sun->AddComponent<engine::Light>();
  // Centred at x 20 and 60 long, the slab runs from -10 to 50. Its centre at y -0.5 with a height
  // of 1 puts the top at y 0, the level the other objects are placed from.
  GameObject* ground = Box("Ground", {20, -0.5f, 0}, {60, 1, 6}, Color::FromBytes(196, 170, 120));
  ground->SetLayer(kGroundLayer);
  ground->AddComponent<engine::BoxCollider>();
}

void BuildRunner() {
  GameObject* runner = engine::CreatePrimitive(engine::PrimitiveType::Capsule, "TestRunner",
                                               Color::FromBytes(235, 235, 240));
  runner->transform().SetPosition({0, 1.2f, 0});
  auto* rb = runner->AddComponent<engine::Rigidbody>();
  // Frozen rotation keeps the capsule upright, and frozen z keeps it on the line z 0. The trigger
  // boxes reach from z -1.5 to 1.5 across that line, while the ragdoll and the relay's bodies
  // stand aside at z 2.
  rb->SetConstraints(engine::kFreezeRotation | engine::kFreezePositionZ);
  auto* controller = runner->AddComponent<SimplePlayerController>();
  controller->rb = rb;
  controller->cc = runner->AddComponent<engine::CapsuleCollider>();
  controller->moveSpeed = 2;
  runner->AddComponent<PlayerOnTriggerEnter>();
  GameObject* enemy = Box("EnemyTrigger", {8, 1, 0}, {0.6f, 2, 3}, Color(0.85f, 0.3f, 0.25f, 1));
  // Of the two boxes this one alone has the tag, so the runner meets a tagged trigger at x 8 and
  // an untagged one at x 14.
  enemy->SetTag("Enemy");
  // As a trigger the box reports the overlap without blocking, so the runner can go on to the
  // second box.
  enemy->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  GameObject* other = Box("OtherTrigger", {14, 1, 0}, {0.6f, 2, 3}, Color(0.3f, 0.55f, 0.85f, 1));
  other->AddComponent<engine::BoxCollider>()->SetTrigger(true);
}

// A character of the game as the ragdoll: its animation stops at the hit and its bones fall.
TestScript* BuildRagdoll() {
  // Registration comes before the lookup by name. If the lookup still gives null, an empty object
  // stands in for the figure and gets a ragdoll below, so the panel's two ragdoll buttons have a
  // target either way.
  RegisterCharacterModels();
  const engine::Prefab* model = CharacterModel("ranger");
  GameObject* figure =
      model ? engine::Instantiate(*model, Vec3(4, 0, 2)) : GameObject::Create("RagdollFigure");
  // The ragdoll and animator are looked for on the "Rig" child; a figure without one is searched
  // itself.
  engine::Transform* rig = figure->transform().Find("Rig");
  GameObject* bones = rig ? &rig->gameObject() : figure;
  // A ragdoll that came with the model is kept as it is. Building happens just when there is none,
  // with a humanoid figure of size 1.8.
  auto* ragdoll = bones->GetComponent<engine::Ragdoll>();
  if (!ragdoll) {
    ragdoll = bones->AddComponent<engine::Ragdoll>();
    ragdoll->Build(engine::RagdollFigure::Humanoid(1.8f));
  }
  auto* test = figure->AddComponent<TestScript>();
  test->ragdollRef = ragdoll;
  test->ragdollAnimator = bones->GetComponent<engine::Animator>();
  test->impactVelocity = {0, 3, 4};
  test->testPlayer = figure;
  const auto bodies = ragdoll->bodies();
  // Calling front() on an empty list is undefined, so a ragdoll without bodies leaves the bone
  // null.
  test->testBone = bodies.empty() ? nullptr : bodies.front();
  // Straight above the spot where the figure is placed, (4, 0, 2), at a height of 2.5.
  test->magnetPoint = {4, 2.5f, 2};
  return test;
}

SimpleThisRef* BuildHitRelay() {
  GameObject* relayGo = GameObject::Create("HitRelay");
  auto* relay = relayGo->AddComponent<SimpleThisRef>();
  for (int i = 0; i < 3; ++i) {
    // The centres fall at x 10, 11.2 and 12.4. With boxes 0.8 wide that leaves gaps of 0.4, so the
    // bodies don't touch at the start.
    GameObject* body =
        Box("Body", {10 + i * 1.2f, 0.4f, 2}, Vec3(0.8f), Color(0.55f, 0.45f + 0.1f * i, 0.3f, 1));
    body->AddComponent<engine::BoxCollider>();
    relay->listRigidbodies.push_back(body->AddComponent<engine::Rigidbody>());
  }
  // Three lanes, 2 apart, to start with. By the description below, a hit takes one out of this
  // list.
  relay->auto_disponibleLines = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
  relayGo->AddComponent<MyInspectorHeader>()->descriptionTextArea =
      "Hit: the nearest body takes the impulse and a lane leaves the list.";
  return relay;
}

// The track is the panel itself and the fill is a child stretched over it, handed to the slider as
// its fill rectangle. The fill takes no raycasts, so a press on the coloured part still reaches
// the track.
engine::Slider* SliderAt(const char* name, GameObject* parent, Vec2 at) {
  GameObject* track = Panel(name, parent, {0, 1}, at, {300, 22}, Vec4(0.3f, 0.34f, 0.4f, 1));
  auto* slider = track->AddComponent<engine::Slider>();
  GameObject* fill = engine::ui::FullRect("Fill", track);
  engine::ui::ImageOn(fill, kButton)->raycastTarget = false;
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  return slider;
}

// Both pointers are captured by the button handlers and used there without a check, so they must
// not be null and must live as long as the canvas. Offsets count from the panel's top left, with y
// negative downwards.
void BuildCanvas(TestScript* ragdoll, SimpleThisRef* relay) {
  GameObject* canvas = engine::ui::Canvas("TestCanvas");
  GameObject* panel = Panel("Panel", canvas, {0, 1}, {10, -10}, {420, 330}, kBack);
  Label("Title", panel, {0, 1}, {14, -8}, {390, 34}, "Test components", 24,
        engine::TextAnchor::MiddleLeft)
      ->color = kText;
  auto* res = panel->AddComponent<MyTestScreenRes>();
  res->originalResText = Label("Original", panel, {0, 1}, {14, -46}, {390, 24}, "", 16,
                               engine::TextAnchor::MiddleLeft);
  res->currentResText =
      Label("Current", panel, {0, 1}, {14, -70}, {390, 24}, "", 16, engine::TextAnchor::MiddleLeft);
  res->resSlider = SliderAt("Resolution", panel, {14, -100});
  // The slider's new value is dropped here; SetRes takes no argument and has to work from what the
  // component holds, so the slider is stored in it first.
  res->resSlider->onValueChanged.AddListener([res](float) { res->SetRes(); });
  auto* scale = panel->AddComponent<MyTimeScaleTester>();
  engine::Text* scaleText = Label("TimeScaleText", panel, {0, 1}, {14, -130}, {390, 24},
                                  "time scale: 1", 16, engine::TextAnchor::MiddleLeft);
  engine::Slider* scaleSlider = SliderAt("TimeScale", panel, {14, -158});
  scaleSlider->SetRange(0, 2);
  // Normal speed sits in the middle of the range 0 to 2. It is set silently, and the listener is
  // added afterwards, so building the panel doesn't touch the time scale.
  scaleSlider->SetValueWithoutNotify(1);
  scaleSlider->onValueChanged.AddListener([scale, scaleText](float v) {
    scale->gameTimeScale = v;
    // The cast cuts the fraction off: 1.25 shows as 125%, and 0.507 as 50%.
    scaleText->text = "time scale: " + std::to_string(int(v * 100)) + "%";
  });
  Button("Hit", panel, {0, 1}, {14, -196}, {190, 44}, "Ragdoll hit", kButton, 18)
      ->onClick.AddListener([ragdoll] { ragdoll->OnHit(); });
  Button("Magnet", panel, {0, 1}, {216, -196}, {190, 44}, "Ragdoll magnet", kButton, 18)
      ->onClick.AddListener([ragdoll] { ragdoll->OnMagnet(); });
  Button("Relay", panel, {0, 1}, {14, -248}, {190, 44}, "Hit relay", kButton, 18)
      ->onClick.AddListener([relay] {
        // The impulse points up and along z. Its point is the starting centre of the first body,
        // at x 10, so that body is the nearest until something has moved.
        relay->Hit({0, 4, 3}, {10, 0.4f, 2});
      });
  Button("Back", panel, {0, 1}, {216, -248}, {190, 44}, "Back", Vec4(0.45f, 0.45f, 0.5f, 1), 18)
      ->onClick.AddListener([] { LoadingSceneManager::LoadScene(kMenuScene); });
  Label("Keys", panel, {0, 1}, {14, -298}, {390, 24}, "Up: jump   Down: slide", 16,
        engine::TextAnchor::MiddleLeft)
      ->color = kText;
  GameObject* holders = GameObject::Create("Holders");
  holders->AddComponent<myReferencer>();
  holders->AddComponent<TweenUiCanvasGroup>();
}

void BuildTestComponentsScene(engine::Scene&) {
  GameObject::Create("GMLoader")->AddComponent<GMLoader>()->gameManager = GameManagerPrefab();
  // No ads over the testers' bench: the menu's top banner goes.
  if (MyAdsManager* ads = MenuAds()) ads->HideBanner();
  BuildWorld();
  BuildRunner();
  // The ragdoll and the relay come before the canvas, because its buttons capture pointers to
  // them.
  TestScript* ragdoll = BuildRagdoll();
  SimpleThisRef* relay = BuildHitRelay();
  BuildCanvas(ragdoll, relay);
}

}  // namespace

// Hands over the builder under the scene's name; the objects are made when the scene is loaded.
// This has to run before anything loads the scene by that name, as the tester panel does.
void RegisterTestComponentsScene() {
  engine::SceneManager::Register(kTestComponentsScene, BuildTestComponentsScene);
}

}  // namespace scenes
