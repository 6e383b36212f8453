// The mini-bosses and the entrance set pieces as the gameplay scene builds them, next to a
// real runner: a lunge knocks a runner who stays up and misses one who slides under it when
// warned; the rex and velo zones' start rooms burst the fence and throw the car, or drop the
// worker, as the runner passes.

#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tweens/Tween.h"
#include "game/run/LevelsSO.h"
#include "game/run/MiniBosses.h"
#include "game/scenes/LevelTemplates.h"
#include "game/scenes/MiniBossTemplates.h"
#include "runner/RunnerScene.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class MiniBossSceneTest : public RunnerTest {
 protected:
  // The two holders of the level rig, switched on as the level choice does for `rex` or not.
  void BuildMiniBosses(bool rex) {
    veloHolder = GameObject::Create("MiniVeloBosses");
    rexHolder = GameObject::Create("MiniRexBoss");
    veloHolder->SetActive(false);
    rexHolder->SetActive(false);
    mini_boss_templates::BuildMiniBosses(*director, veloHolder, rexHolder);
    (rex ? rexHolder : veloHolder)->SetActive(true);
  }
  // A room template of the zone at a place where its entrance trigger meets the runner.
  GameObject* StartRoom(int zone, float triggerOffsetX) {
    const LevelsSO* level = level_templates::BuildWorldTemplates().normalZones[zone];
    GameObject* room = engine::Instantiate(*level->levelStartRooms[0]);
    room->transform().SetPosition(Vec3(-5 - triggerOffsetX, 0, 0));
    return room;
  }

  GameObject* veloHolder = nullptr;
  GameObject* rexHolder = nullptr;
};

}  // namespace

TEST_F(MiniBossSceneTest, ALungeKnocksARunnerWhoStaysUpAndMissesOneWhoSlidesWhenWarned) {
  ASSERT_TRUE(catalogueLoaded);
  struct Case {
    const char* what;
    bool rex;
    bool slide;
    int livesAfter;
  } cases[] = {{"rex, runner stays up", true, false, 2},
               {"rex, runner slides", true, true, 3},
               {"raptors, runner stays up", false, false, 2},
               {"raptors, runner slides", false, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeRunner(3);
    BuildMiniBosses(c.rex);
    MiniBossRex* rex = director->miniBossRexRef;
    MiniBossVelos* velos = director->miniBossVeloRef;
    ASSERT_NE(rex, nullptr);
    ASSERT_NE(velos, nullptr);
    if (c.rex)
      rex->PlayIntro();
    else
      velos->PlayIntro();
    RunSeconds(2.2);  // caught up with the runner; the raptors may attack from now on
    EXPECT_EQ(director->collectedLifes, 3) << "no bite outside a lunge";

    GameObject* sign = c.rex ? rex->dangerIcon : velos->dangerIcon;
    if (c.rex)
      rex->TriggerAttack();
    else
      velos->TriggerAttack();
    bool warned = false, biteShown = false;
    for (int frame = 0; frame < 150; ++frame) {
      if (sign->activeSelf() && !warned) {
        warned = true;
        if (c.slide) pc->OnSlide();  // the runner's answer to the warning sign
      }
      biteShown |= (c.rex ? rex->colliderGo : velos->colliderGo)->activeSelf();
      RunFrames(1);
    }
    EXPECT_TRUE(warned) << "the sign warns of the lunge";
    EXPECT_TRUE(biteShown) << "the bite is out during the lunge";
    EXPECT_FALSE((c.rex ? rex->colliderGo : velos->colliderGo)->activeSelf())
        << "and hidden again after it";
    EXPECT_EQ(director->collectedLifes, c.livesAfter);
    EXPECT_EQ(pc->auto_helpTypePasser, c.livesAfter < 3 ? "slide" : "")
        << "the help shows the way out";
    for (GameObject* o : {runnerGo, veloHolder, rexHolder})
      engine::DestroyImmediate(o);
  }
}

TEST_F(MiniBossSceneTest, APauseHidesTheBiteForTheRestOfTheLungeAndAnExitEndsTheLunges) {
  ASSERT_TRUE(catalogueLoaded);
  MakeRunner(3);
  BuildMiniBosses(true);
  MiniBossRex* rex = director->miniBossRexRef;
  rex->PlayIntro();
  RunSeconds(2.2);
  rex->TriggerAttack();
  RunSeconds(0.68);
  ASSERT_TRUE(rex->colliderGo->activeSelf()) << "the bite is out at the end of the strike";
  rex->PauseMiniBoss();  // the runner fell
  EXPECT_FALSE(rex->colliderGo->activeSelf());
  RunSeconds(1);
  EXPECT_FALSE(rex->colliderGo->activeSelf()) << "the lunge under way does not bring it back";
  rex->UnPauseMiniBoss();
  rex->PlayOutro();
  const int lives = director->collectedLifes;
  rex->TriggerAttack();
  RunSeconds(1.5);
  EXPECT_EQ(rex->auto_lunges, 1) << "no lunge after the exit";
  EXPECT_FALSE(rex->colliderGo->activeSelf());
  EXPECT_EQ(director->collectedLifes, lives);
}

TEST_F(MiniBossSceneTest, TheRexZonesStartRoomBurstsItsFenceAndThrowsTheCarAsTheRunnerPasses) {
  ASSERT_TRUE(catalogueLoaded);
  MakeRunner(3);
  GameObject* room = StartRoom(4, 24);
  GameObject* trigger = &room->transform().Find("RexEntrance")->gameObject();
  auto* piece = trigger->GetComponent<RexEntranceExplosion>();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->fenceNormal->activeSelf());
  EXPECT_FALSE(piece->fenceBroken->activeSelf());
  EXPECT_TRUE(piece->carRb->isKinematic());
  const Vec3 carStart = piece->carHolder->transform().position();
  RunSeconds(0.1);
  EXPECT_FALSE(piece->fenceNormal->activeSelf()) << "the runner's contact bursts the fence";
  EXPECT_TRUE(piece->fenceBroken->activeSelf());
  EXPECT_FALSE(piece->carRb->isKinematic());
  RunSeconds(0.4);
  const Vec3 thrown = piece->carHolder->transform().position();
  EXPECT_GT(thrown.y, carStart.y + 0.5f) << "the car flies";
  EXPECT_GT(thrown.z, carStart.z) << "away from the track";
  EXPECT_EQ(director->collectedLifes, 3) << "the set piece harms no one";

  // The room comes again in a later rex level: all back in place.
  room->SetActive(false);
  room->SetActive(true);
  EXPECT_TRUE(piece->fenceNormal->activeSelf());
  EXPECT_TRUE(piece->carRb->isKinematic());
  EXPECT_LT(glm::length(piece->carHolder->transform().position() - carStart), 0.01f);
}

TEST_F(MiniBossSceneTest, TheVeloZonesStartRoomDropsItsWorkerOncePerShowing) {
  ASSERT_TRUE(catalogueLoaded);
  MakeRunner(3);
  GameObject* room = StartRoom(3, 24);
  auto* piece =
      room->transform().Find("VeloEntrance")->gameObject().GetComponent<VeloEntranceAttack>();
  ASSERT_NE(piece, nullptr);
  RunSeconds(0.1);
  EXPECT_FALSE(piece->boxCollider->enabled()) << "the runner's contact drops the worker";
  EXPECT_TRUE(piece->tweenHit->isPlaying());
  RunSeconds(1);
  EXPECT_FALSE(piece->tweenHit->isPlaying());
  EXPECT_LT(piece->tweenHit->gameObject().transform().position().y, 0.5f) << "on the ground";
  room->SetActive(false);
  room->SetActive(true);
  EXPECT_TRUE(piece->boxCollider->enabled());
  EXPECT_GT(piece->tweenHit->gameObject().transform().position().y, 2) << "back on the lookout";
}
