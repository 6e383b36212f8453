// The ten characters' figures: every catalogue entry has a model with the parts the pose
// clips move and the components the runner takes from it, each pose plays, and the figures
// differ in colour. An offscreen picture of all ten in their poses; set
// QUELMAR_RUNNER_SHOT=file.png to keep it for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/HeadLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/content/CharacterModels.h"
#include "game/foundation/CatalogueAssets.h"
#include "game/run/MyPlayLookBack.h"
#include "game/run/MyPlayerRagdoll.h"
#include "game/run/USkinChanger.h"
#include "support/TestEngine.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Loads the catalogue before it registers the models. The result is stored because gtest's ASSERT
// macros cannot be used in a constructor; each test asserts it first.
class CharacterModelsTest : public testing_support::EngineTest {
 protected:
  CharacterModelsTest() {
    std::string error;
    loaded = CatalogueAssets::LoadMain(error);
    RegisterCharacterModels();
  }
  bool loaded = false;
};

/// Finds a descendant by name at any depth.
engine::Transform* FindDeep(engine::Transform& t, const std::string& name) {
  // Depth first: a child's own name is checked before its descendants, and the first match wins.
  // The starting transform itself is never compared, so a search for its own name finds only
  // something below it.
  for (auto& child : t.gameObject().children()) {
    if (child->name() == name) return &child->transform();
    if (engine::Transform* found = FindDeep(child->transform(), name)) return found;
  }
  return nullptr;
}

// The rig is the spawned model's first child, the one that carries the animator and the other
// components. The pointer does not own the object, and a model without children gives null.
GameObject* Rig(GameObject* model) {
  return model->children().empty() ? nullptr : model->children().front().get();
}

// Takes the first mesh renderer on or under the rig's "Body". A missing body, renderer or material
// gives the clear colour, so two such figures would be 0 apart and fail the colour check.
engine::Color BodyColour(GameObject* rig) {
  engine::Transform* body = rig->transform().Find("Body");
  auto* r = body ? body->gameObject().GetComponentInChildren<engine::MeshRenderer>() : nullptr;
  return r && r->sharedMaterial() ? r->sharedMaterial()->color() : engine::Color::Clear();
}

}  // namespace

TEST_F(CharacterModelsTest, EveryCatalogueCharacterHasAFigureThatPlays) {
  ASSERT_TRUE(loaded);
  std::vector<engine::Color> colours;
  for (const PlayersSO& p : CatalogueAssets::Main().players) {
    const engine::Prefab* prefab = engine::PrefabRegistry::Find(p.playerToSpawn);
    ASSERT_NE(prefab, nullptr) << p.playerID;
    GameObject* model = engine::Instantiate(*prefab);
    EXPECT_EQ(model->name(), p.playerToSpawn);
    GameObject* rig = Rig(model);
    ASSERT_NE(rig, nullptr) << p.playerID;
    for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "ShadowCuad"})
      EXPECT_NE(FindDeep(rig->transform(), part), nullptr) << p.playerID << " " << part;
    auto* animator = rig->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << p.playerID;
    EXPECT_NE(rig->GetComponent<MyPlayerRagdoll>(), nullptr) << p.playerID;
    EXPECT_NE(rig->GetComponent<engine::HeadLook>(), nullptr) << p.playerID;
    EXPECT_NE(rig->GetComponent<MyPlayLookBack>(), nullptr) << p.playerID;
    auto* skin = rig->GetComponent<u_skin_changer::USkinChanger>();
    ASSERT_NE(skin, nullptr) << p.playerID;
    EXPECT_FALSE(skin->list_objectsToBlink.empty()) << p.playerID;

    // Each pose, one after the other, as the runner's parameters ask for them.
    engine::Log::ResetCounts();
    RunFrames(2);
    animator->SetFloat("BlendXVelocity", 1);
    RunFrames(2);
    EXPECT_EQ(animator->currentState(), "Run") << p.playerID;
    animator->SetBool("isGrounded", false);
    RunFrames(2);
    EXPECT_EQ(animator->currentState(), "Jump") << p.playerID;
    animator->SetBool("isGrounded", true);
    // The ground flag goes back on together with the slide flag, so the animator has to leave Jump
    // and end in Slide within these frames.
    animator->SetBool("isSliding", true);
    RunFrames(3);
    EXPECT_EQ(animator->currentState(), "Slide") << p.playerID;
    // The slide flag is still on here, so this also checks that an attack takes over from a
    // running slide.
    animator->SetTrigger("Attack");
    RunFrames(1);
    EXPECT_EQ(animator->currentState(), "Attack") << p.playerID;
    // Fired one frame after the attack began: a hit has to interrupt the attack and not wait for
    // its end.
    animator->SetTrigger("Hit");
    RunFrames(1);
    EXPECT_EQ(animator->currentState(), "Hit") << p.playerID;
    // Counts only what was logged since the reset above, so warnings from loading or from an
    // earlier character do not matter.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0) << p.playerID;

    const engine::Color c = BodyColour(rig);
    // Compares with each character seen so far, as a distance in RGB without alpha. A difference
    // of 0.04 in one channel alone is too close; 0.03 in all three gives about 0.052 and passes.
    for (const engine::Color& other : colours) {
      const Vec3 d(c.r - other.r, c.g - other.g, c.b - other.b);
      EXPECT_GT(glm::length(d), 0.05f) << p.playerID << " looks like another character";
    }
    colours.push_back(c);
    engine::Destroy(model);
    RunFrames(1);
  }
}

namespace {

class CharacterPictureTest : public CharacterModelsTest {
 protected:
  // gtest calls this once before the suite's first test, when no fixture object exists yet, so the
  // window and its flag are static and shared.
  static void SetUpTestSuite() { windowOpen = testing_support::OpenOffscreenWindow(1400, 280); }
  static void TearDownTestSuite() { engine::Window::Close(); }
  static inline bool windowOpen = false;
};

}  // namespace

TEST_F(CharacterPictureTest, AllTenStandInARow) {
  ASSERT_TRUE(loaded);
  if (!windowOpen) QUELMAR_MISSING_DEVICE("no offscreen surface");
  GameObject* camGo = GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClear::SolidColor;
  cam->backgroundColor = engine::Color(0.55f, 0.7f, 0.85f);
  // A narrow angle from 40 units away keeps the perspective nearly flat, so the figures at the
  // ends of the row are seen almost as those in the middle.
  cam->fieldOfView = 7;
  camGo->transform().SetPosition(Vec3(0, 1.0f, -40));
  GameObject* lightGo = GameObject::Create("Sun");
  lightGo->AddComponent<engine::Light>();
  lightGo->transform().SetEulerAngles(Vec3(40, 30, 0));
  engine::RenderSettings::SetAmbientLight(engine::Color(0.45f, 0.45f, 0.5f));

  const auto& players = CatalogueAssets::Main().players;
  const char* poses[] = {"Run", "Jump", "Slide", "Attack", "Hit"};
  std::vector<engine::Animator*> animators;
  std::vector<Vec3> places;
  for (size_t i = 0; i < players.size(); ++i) {
    // Centres ten figures on x = 0, 1.3 apart: the first stands at 4.5 * 1.3 = 5.85, the last at
    // -5.85.
    places.push_back(Vec3((4.5f - static_cast<float>(i)) * 1.3f, 0, 0));
    GameObject* model =
        engine::Instantiate(*engine::PrefabRegistry::Find(players[i].playerToSpawn), places[i]);
    model->transform().SetEulerAngles(Vec3(0, -60, 0));  // three-quarter view, facing left
    animators.push_back(Rig(model)->GetComponent<engine::Animator>());
  }
  RunFrames(2);
  for (size_t i = 0; i < animators.size(); ++i) {
    // The five poses repeat along the row, so with ten characters each pose is shown twice, by
    // characters 0 and 5, 1 and 6, and so on.
    const std::string pose = poses[i % 5];
    animators[i]->SetFloat("BlendXVelocity", 1);
    if (pose == "Jump") animators[i]->SetBool("isGrounded", false);
    if (pose == "Slide") animators[i]->SetBool("isSliding", true);
    if (pose == "Attack") animators[i]->SetTrigger("Attack");
    if (pose == "Hit") animators[i]->SetTrigger("Hit");
  }
  RunFrames(12);

  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(engine->Service<engine::Renderer>().ReadFrame(rgba, w, h));
  if (const char* shot = std::getenv("QUELMAR_RUNNER_SHOT"))
    engine->Service<engine::Renderer>().Screenshot(shot);
  // Around each character's place the picture is not the sky.
  const uint8_t* sky = &rgba[0];
  for (size_t i = 0; i < places.size(); ++i) {
    const Vec3 at = cam->WorldToScreenPoint(places[i] + Vec3(0, 0.6f, 0));
    int figure = 0;
    // Looks at a square of 50 by 50 pixels around a point 0.6 above the character's place. Of its
    // 2500 pixels more than 200, or 8 percent, have to differ from the sky.
    for (int y = static_cast<int>(at.y) - 25; y < static_cast<int>(at.y) + 25; ++y)
      for (int x = static_cast<int>(at.x) - 25; x < static_cast<int>(at.x) + 25; ++x) {
        // The square can reach past the picture's edge; without this the index would leave the
        // buffer.
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        const uint8_t* p = &rgba[(y * w + x) * 4];
        // Sums the differences of the three colour channels. 10 in each makes 30 and still passes
        // for sky; 11 in each makes 33 and counts as figure.
        if (std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]) > 30)
          ++figure;
      }
    EXPECT_GT(figure, 200) << players[i].playerID;
  }
}
