// The world seen through a camera behind the runner: every zone's rooms fill the view with
// their own colours. Writes one picture per zone to the test's temporary folder (kept when
// QUELMAR_KEEP_SHOTS names a folder to copy them to).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/scenes/LevelTemplates.h"
#include "support/TestEngine.h"

namespace {

class LookTest : public testing_support::EngineTest {
 protected:
  // Runs once for the whole suite, so both tests draw into the same 320 by 180 window. The result
  // is kept because each test has to check it before drawing.
  static void SetUpTestSuite() { windowOpen = testing_support::OpenOffscreenWindow(320, 180); }
  static void TearDownTestSuite() { engine::Window::Close(); }
  static inline bool windowOpen = false;
};

// One frame read back from the renderer, four bytes per pixel with alpha last; ReadFrame fills in
// the size.
struct Shot {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // Sums red, green and blue, skips alpha, and scales to 0..1 so that the result can be compared
  // with engine colours. A 320 by 180 frame has 57600 pixels, the divisor here, so the buffer must
  // not be empty.
  engine::Vec3 Mean() const {
    engine::Vec3 sum(0);
    for (size_t i = 0; i < rgba.size(); i += 4)
      sum += engine::Vec3(rgba[i], rgba[i + 1], rgba[i + 2]);
    return sum / float(rgba.size() / 4) / 255.0f;
  }
};

TEST_F(LookTest, EachZoneShowsItsOwnColours) {
  if (!windowOpen) QUELMAR_MISSING_DEVICE("no offscreen window on this machine");
  const auto& w = level_templates::BuildWorldTemplates();
  engine::RenderSettings::SetAmbientLight(engine::Color(0.45f, 0.45f, 0.5f));
  auto* sun = engine::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>();
  auto* camGo = engine::GameObject::Create("Camera");
  camGo->transform().SetPosition({-11, 3.2f, 0});
  camGo->transform().LookAt({6, 0.5f, 0});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClear::SolidColor;
  // The sky value in the check at the end of the loop repeats these numbers; change both together,
  // or the distance from the background loses its meaning.
  cam->backgroundColor = engine::Color(0.6f, 0.8f, 0.95f);

  // Null when the variable is unset, which skips the copying. The folder must already exist, since
  // copy_file does not create it and throws on failure.
  const char* keep = std::getenv("QUELMAR_KEEP_SHOTS");
  std::vector<engine::Vec3> means;
  for (int zone = 0; zone < 5; ++zone) {
    const LevelsSO& level = *w.normalZones[zone];
    std::vector<engine::GameObject*> rooms;
    float x = -15;
    rooms.push_back(engine::Instantiate(*level.levelStartRooms[0], {x, 0, 0}));
    // The step is added before the position is used, so the middle rooms stand at x = 5, 25, 45
    // and 65 after the start room at -15. The modulo repeats rooms when a zone has fewer than
    // four.
    for (int i = 0; i < 4; ++i)
      rooms.push_back(engine::Instantiate(*level.levelMidRooms[i % level.levelMidRooms.size()],
                                          {x += 20, 0, 0}));
    // Obstacles and pickups of the zone in front of the camera.
    const ObstaclesStruct& set = zone == 1   ? w.brachiSet
                                 : zone == 2 ? w.diloSet
                                 : zone == 3 ? w.veloSet
                                 : zone == 4 ? w.rexSet
                                             : w.valleyVarSets[0];
    // Zones 0 to 4 take obstacles 0, 1, 2, 0, 1, so a set needs at least three normal obstacles.
    rooms.push_back(engine::Instantiate(*set.array_normalObstacles[zone % 3], {4, 0, 0}));
    rooms.push_back(engine::Instantiate(*set.array_dinoObstacles[0], {12, 0, 0}));
    rooms.push_back(engine::Instantiate(*w.coinRows[1], {-1, 0, 0}));
    // The new objects have to be drawn once before the frame is read.
    engine->RunFrames(1);
    Shot s;
    // Stops the test on failure, because the pairwise comparison below indexes five means.
    ASSERT_TRUE(engine->Service<engine::Renderer>().ReadFrame(s.rgba, s.w, s.h));
    means.push_back(s.Mean());
    const std::string file = dataDir.File("zone_" + std::to_string(zone) + ".png");
    EXPECT_TRUE(engine->Service<engine::Renderer>().Screenshot(file));
    if (keep)
      std::filesystem::copy_file(file, std::string(keep) + "/zone_" + std::to_string(zone) + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    // Each zone is built in the same place, so its objects must be gone before the next zone's
    // frame is drawn.
    for (auto* r : rooms)
      engine::DestroyImmediate(r);
    // The picture is not just sky: the ground fills the lower half.
    const engine::Vec3 sky(0.6f, 0.8f, 0.95f);
    // A frame of bare background would give a distance near 0.
    EXPECT_GT(glm::length(s.Mean() - sky), 0.1f) << zone;
  }
  // Starting b at a + 1 compares each of the ten pairs once.
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b)
      EXPECT_GT(glm::length(means[a] - means[b]), 0.03f) << a << " " << b;
}

TEST_F(LookTest, CorridorStampedeAndBossRoomsAreDrawn) {
  if (!windowOpen) QUELMAR_MISSING_DEVICE("no offscreen window on this machine");
  const auto& w = level_templates::BuildWorldTemplates();
  engine::RenderSettings::SetAmbientLight(engine::Color(0.45f, 0.45f, 0.5f));
  engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->transform().SetEulerAngles(
      {50, -30, 0});
  auto* camGo = engine::GameObject::Create("Camera");
  camGo->transform().SetPosition({-11, 3.2f, 0});
  camGo->transform().LookAt({6, 0.5f, 0});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClear::SolidColor;
  cam->backgroundColor = engine::Color(0.6f, 0.8f, 0.95f);
  const char* keep = std::getenv("QUELMAR_KEEP_SHOTS");
  // Draws, checks and saves one picture. A failed ASSERT inside the lambda leaves the lambda only,
  // so the test goes on with the next picture.
  auto shoot = [&](const std::string& name) {
    engine->RunFrames(1);
    Shot s;
    ASSERT_TRUE(engine->Service<engine::Renderer>().ReadFrame(s.rgba, s.w, s.h));
    EXPECT_GT(glm::length(s.Mean() - engine::Vec3(0.6f, 0.8f, 0.95f)), 0.1f) << name;
    const std::string file = dataDir.File(name + ".png");
    EXPECT_TRUE(engine->Service<engine::Renderer>().Screenshot(file));
    if (keep)
      std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
  };

  auto* corridor = engine::GameObject::Create("Changer");
  const auto decor = level_templates::BuildCorridorSegment(*corridor);
  // One piece from each of these three groups is switched on so that the picture includes them.
  decor.titleCoins[1]->SetActive(true);
  decor.objectsStart[2]->SetActive(true);
  decor.objectsExit[0]->SetActive(true);
  shoot("corridor");
  engine::DestroyImmediate(corridor);

  for (const LevelsSO* level : {w.stampedeLevel, w.bossLevel}) {
    std::vector<engine::GameObject*> rooms;
    rooms.push_back(engine::Instantiate(*level->levelStartRooms[0], {-15, 0, 0}));
    // Middle rooms go to x = 5, 25 and 45 as rooms 0, 1, 0, so both levels need at least two of
    // them.
    for (int i = 0; i < 3; ++i)
      rooms.push_back(engine::Instantiate(*level->levelMidRooms[i % 2], {5.0f + 20 * i, 0, 0}));
    // The level ID becomes the file name, so the two levels need different IDs to keep both
    // pictures.
    shoot(level->levelID);
    for (auto* r : rooms)
      engine::DestroyImmediate(r);
  }
}

}  // namespace
