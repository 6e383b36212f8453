// The enemy figures move: the herd strides on its hip-jointed legs, and the guards and workers
// run and fall (the guard's fall in slow motion) instead of gliding as still figures.

#include "EnemiesFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/pools/Pools.h"
#include "game/run/UStampedeSpawner.h"
#include "game/run/UVexalGuards.h"
#include "game/scenes/EnemyTemplates.h"

using engine::GameObject;
using engine::Quat;

namespace {

// The angle in degrees between `from` and the part's present local rotation. The inverse of `from`
// times the present rotation leaves just the turn made since, so a leg that rests at 10 degrees
// and stands at 35 about the same axis gives 25.
float Turned(const engine::Transform& part, const Quat& from) {
  return glm::degrees(glm::angle(glm::inverse(from) * part.localRotation()));
}

class PosesTest : public EnemiesTest {};

}  // namespace

TEST_F(PosesTest, EveryHerdMemberStridesOnItsLegs) {
  auto* sp = enemy_templates::BuildStampedeSpawner(nullptr);
  // One ordinary runner stands for its type; every special dinosaur of the locked list is added,
  // so a new one there is tested too.
  std::vector<const StampedeSO*> herd = {sp->array_dinosGalliType[0]};
  for (const StampedeSO* so : sp->array_specialDinosLockedSo)
    herd.push_back(so);
  for (const StampedeSO* so : herd) {
    SCOPED_TRACE(so->stampedeRunnerID);
    GameObject* member = engine::Pools::Get("PoolPosesTest")
                             .Spawn(*so->runnerToSpawn, engine::Vec3(0), Quat(1, 0, 0, 0));
    engine::Transform* leg = member->transform().Find("Mover/Size/Figure/LegL");
    // Figures without a "LegL" are looked up by "LegFL" instead; a figure with neither fails the
    // assertion below.
    if (!leg) leg = member->transform().Find("Mover/Size/Figure/LegFL");
    ASSERT_NE(leg, nullptr);
    const Quat rest = leg->localRotation();
    float most = 0;
    for (int i = 0; i < 40; ++i) {
      RunFrames(1);
      // A swinging leg keeps passing through its rest pose, so a single sample could read near
      // zero. The largest turn over 40 frames is what counts.
      most = std::max(most, Turned(*leg, rest));
    }
    EXPECT_GT(most, 20) << "the leg swings from the hip";
  }
}

TEST_F(PosesTest, ADefeatedGuardFallsOnItsPoseInSlowMotion) {
  GameObject* guardGo = engine::Instantiate(*enemy_templates::BatonGuard());
  auto* g = guardGo->GetComponent<u_vexal_guard::UVexalGuard>();
  ASSERT_NE(g->anim, nullptr);
  RunFrames(2);
  EXPECT_EQ(g->anim->currentState(), "move");
  // `Die` starts both the fall and the slow motion, so the time scale is checked together with the
  // animator's state.
  g->Die();
  RunSeconds(0.15);
  RunFrames(1);
  EXPECT_EQ(g->anim->currentState(), "fall");
  EXPECT_LT(engine::Time::timeScale(), 1.0f);
  const float slowTime = g->anim->normalizedTime();
  EXPECT_LT(slowTime, 0.25f) << "the fall's pose runs slowly in the slow motion";
  // Switching the object off and on stands for its reuse, which has to clear the fall and bring
  // back the "move" state.
  guardGo->SetActive(false);
  guardGo->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(g->anim->currentState(), "move") << "used again, it stands";
}
