/*
 * Drives the runner through its action methods, the swipe events and fed keys, then reads back its
 * state, physics and animator after a set number of frames or seconds. MakeRunner comes first in
 * each test, directly or through a scene build, because it fills the pointers the checks use.
 * Table tests that build a runner per row destroy it at the row's end, so rows do not share one.
 * Time scale and gravity belong to the engine and not to the runner: a test that stops time sets
 * the scale back to 1 before it goes on.
 */
#include <string>
#include <vector>

#include "RunnerScene.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HeadLook.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tweens/Tween.h"
#include "game/run/RunnerContact.h"
#include "game/run/USkinChanger.h"

using engine::Vec3;

TEST_F(RunnerTest, StandsOnTheGroundInTheCentreLane) {
  ASSERT_TRUE(catalogueLoaded);
  MakeRunner();
  EXPECT_TRUE(pc->auto_isGrounded);
  // Lane 2 is the middle of the range 1 to 3 that MakeRunner sets as the clamp.
  EXPECT_EQ(pc->currentLaneIndex, 2);
  EXPECT_FLOAT_EQ(pc->defaultGravityValue, engine::Physics::kDefaultGravity.y);
  ASSERT_NE(pc->auto_playerGO, nullptr);
  EXPECT_EQ(pc->auto_playerGO->name(), "Character_goat");
  EXPECT_NE(pc->auto_animator, nullptr);
  EXPECT_NE(pc->auto_skinChangerRef, nullptr);
  EXPECT_EQ(gm->auto_playerGO.get(), runnerGo);
  // The runner keeps the x it was placed at while it settles.
  EXPECT_NEAR(runnerGo->transform().position().x, -5, 0.01f);
}

TEST_F(RunnerTest, LivesAndInvulnerability) {
  // Lives before the blow, lives after it, and whether it kills. The last life counts as death: 1
  // goes to 0 and the runner is dead, while 0 stays 0 and does not become -1.
  struct Case {
    int lives;
    int livesAfter;
    bool dead;
  } cases[] = {{3, 2, false},
               {2, 1, false},
               {1, 0, true},
               // A revived runner has no life left: the hit kills, and the lives stay at none.
               {0, 0, true}};
  for (const Case& c : cases) {
    MakeRunner(c.lives);
    pc->KnockBackV2("back");
    EXPECT_EQ(director->collectedLifes, c.livesAfter) << c.lives;
    EXPECT_EQ(pc->auto_isDead, c.dead) << c.lives;
    // A blow that only costs a life does not leave the runner knocked; the flag goes with death.
    EXPECT_EQ(pc->auto_isKnocked, c.dead) << c.lives;
    // A second blow at once is ignored: invulnerable after a hit, ignored when dead.
    pc->KnockBackV2("front");
    EXPECT_EQ(director->collectedLifes, c.livesAfter) << c.lives;
    if (!c.dead) {
      EXPECT_FALSE(pc->canDie);
      EXPECT_TRUE(pc->auto_skinChangerRef->isBlinking());
      // The 3 s count real time: a paused game does not hold them.
      engine::Time::SetTimeScale(0);
      RunSeconds(2.9);
      EXPECT_FALSE(pc->canDie) << c.lives;
      // 2.9 + 0.2 = 3.1 s, so the end of the 3 s falls between the two checks with 0.1 s to spare
      // on either side.
      RunSeconds(0.2);
      EXPECT_TRUE(pc->canDie) << c.lives;
      // Has to be back at 1 before the next row, whose new runner needs running time to settle on
      // the ground.
      engine::Time::SetTimeScale(1);
    }
    engine::DestroyImmediate(runnerGo);
  }
}

TEST_F(RunnerTest, DeathByKnockType) {
  struct Case {
    const char* type;
    // Index into array_deathHitPoints. "middle" and "front" share point 1 and differ in the fall:
    // only "front" tips the runner back.
    int point;  // -1: no blow
    bool fallsForward, fallsBack;
  } cases[] = {
      {"back", 0, true, false},
      {"middle", 1, false, false},
      {"front", 1, false, true},
      {"sideways", -1, false, false},
  };
  for (const Case& c : cases) {
    // One life, so the first blow kills whatever its type. An unknown type such as "sideways"
    // kills too, but picks no hit point and starts neither fall.
    MakeRunner(1);
    // Set before the blow, because the death hands this text on to the director's auto_helpType.
    pc->auto_helpTypePasser = "jump";
    pc->KnockBackV2(c.type);
    EXPECT_TRUE(pc->auto_isDead) << c.type;
    EXPECT_EQ(director->auto_helpType, "jump") << c.type;
    EXPECT_EQ(pc->auto_deathHitPoint, c.point < 0 ? nullptr : pc->array_deathHitPoints[c.point])
        << c.type;
    EXPECT_EQ(pc->tweenLookAtDeadBack->isPlaying(), c.fallsForward) << c.type;
    EXPECT_EQ(pc->tweenLookAtDeadFront->isPlaying(), c.fallsBack) << c.type;
    EXPECT_FALSE(pc->auto_lookAt->enabled()) << c.type;
    RunFrames(30);  // grounded and dead: the body rests where it lies
    EXPECT_TRUE(pc->auto_rb->isKinematic()) << c.type;
    EXPECT_FALSE(pc->auto_collider->enabled()) << c.type;
    engine::DestroyImmediate(runnerGo);
  }
}

TEST_F(RunnerTest, ReviveIsVulnerableAfterThreeSeconds) {
  MakeRunner(1);
  pc->KnockBackV2("back");
  // Gives the body time to come to rest, with the physics body kinematic and the collider off.
  // Without this wait the checks below would not show that the revive undoes both.
  RunFrames(30);
  pc->OnResurrect();
  EXPECT_FALSE(pc->auto_isDead);
  EXPECT_FALSE(pc->auto_rb->isKinematic());
  EXPECT_TRUE(pc->auto_collider->enabled());
  // The "back" death started a falling tween; after the revive no tilt may be left on the mover.
  EXPECT_EQ(pc->playerMoverGo->transform().localRotation(), engine::QuatIdentity());
  EXPECT_FALSE(pc->canDie);
  RunSeconds(3.1);
  EXPECT_TRUE(pc->canDie);
}

TEST_F(RunnerTest, LaneMovesStayInsideTheClamp) {
  MakeRunner();
  // The key pressed, the lane expected after it and whether a move starts. From lane 2 the path is
  // 3, 3 (refused), 2, 1, 1 (refused), 2.
  struct Step {
    char move;
    int lane;
    bool moved;
  } steps[] = {{'R', 3, true}, {'R', 3, false}, {'L', 2, true},
               {'L', 1, true}, {'L', 1, false}, {'R', 2, true}};
  for (const Step& s : steps) {
    RunSeconds(0.5);  // the previous move has ended
    if (s.move == 'L')
      pc->OnMoveLeft();
    else
      pc->OnMoveRight();
    engine::Tween* tween = s.move == 'L' ? pc->tweenMoveLeft : pc->tweenMoveRight;
    EXPECT_EQ(pc->currentLaneIndex, s.lane);
    // A refused move must not start the tween. This only proves something because the wait above
    // let the last move end: the second 'R' would otherwise see the first one's tween still
    // playing.
    EXPECT_EQ(tween->isPlaying(), s.moved) << s.move << " to " << s.lane;
    // The target stays on the current lane's z after a refused move as well.
    EXPECT_FLOAT_EQ(pc->auto_destinationZPos, pc->array_lanesZPos[s.lane]);
  }
  RunSeconds(0.5);
  EXPECT_NEAR(runnerGo->transform().position().z, pc->array_lanesZPos[2], 0.01f);
}

TEST_F(RunnerTest, LaneLessControlsAttackOnTheRightAndIgnoreTheLeft) {
  MakeRunner();
  // With this flag on there are no lane changes: left does nothing and right becomes an attack, so
  // the lane index has to stay at 2 throughout.
  pc->auto_isNormalControls = true;
  pc->OnMoveLeft();
  EXPECT_EQ(pc->currentLaneIndex, 2);
  EXPECT_FALSE(pc->auto_isHitting);
  pc->OnMoveRight();
  EXPECT_EQ(pc->currentLaneIndex, 2);
  EXPECT_TRUE(pc->auto_isHitting);
  EXPECT_TRUE(pc->hitBoxCollider->enabled());
  EXPECT_FALSE(pc->tweenMoveRight->isPlaying());
  RunSeconds(0.6);  // the attack ends
  EXPECT_FALSE(pc->auto_isHitting);
  // The end of the attack also has to allow the next one and switch the hit box off, or it would
  // go on striking.
  EXPECT_TRUE(pc->auto_canHit);
  EXPECT_FALSE(pc->hitBoxCollider->enabled());
}

TEST_F(RunnerTest, LaneMoveBesideAnEnemyAttacksAsItMoves) {
  MakeRunner();
  engine::GameObject* guard = engine::GameObject::Create("Guard");
  guard->SetLayer(runner_template::kEnemyLayer);
  // Level with the runner in x and 2 to its side in z. The box is 0.6 wide, so it spans z 1.7 to
  // 2.3, on the right only.
  guard->transform().SetPosition(Vec3(-5, 1, 2.0f));
  guard->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.6f, 2, 0.6f));
  // Detection is read from flags on the runner, so frames have to pass after the guard appears
  // before they are checked.
  RunFrames(2);
  EXPECT_TRUE(pc->isEnemyDetectedR);
  EXPECT_FALSE(pc->isEnemyDetectedL);
  pc->OnMoveRight();
  EXPECT_TRUE(pc->auto_isHitting);
  EXPECT_TRUE(pc->hitBoxCollider->enabled());
  RunSeconds(0.5);  // the lane move's end puts the attack away
  EXPECT_FALSE(pc->auto_isHitting);
  pc->OnMoveLeft();  // nothing on the left
  EXPECT_FALSE(pc->auto_isHitting);
}

TEST_F(RunnerTest, SlideJumpAndAttackInterplay) {
  MakeRunner();
  // A jump ends the slide first.
  pc->OnSlide();
  EXPECT_TRUE(pc->auto_isSliding);
  RunFrames(3);
  pc->OnJump();
  EXPECT_FALSE(pc->auto_isSliding);
  EXPECT_TRUE(pc->auto_canSlide);
  // Read in the same frame as the jump, before gravity can change the speed, so it equals the jump
  // force exactly.
  EXPECT_FLOAT_EQ(pc->auto_rb->velocity().y, pc->jumpForce);
  // A slide request in the air falls ten times the airborne gravity until the landing.
  RunFrames(5);
  pc->OnSlide();
  EXPECT_TRUE(pc->hyperDown);
  EXPECT_FALSE(pc->auto_isSliding);
  RunFrames(1);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y,
                  pc->defaultGravityValue * pc->jumpGravityMultiplier * 10);
  Land();
  // Land stops as soon as the runner is grounded; one more frame lets it drop the fast fall and
  // put the normal gravity back.
  RunFrames(1);
  EXPECT_FALSE(pc->hyperDown);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, pc->defaultGravityValue);
  // A second slide while sliding changes nothing; an attack ends the slide.
  pc->OnSlide();
  // Lets the slide advance well past its start. If the second request restarted it, the normalized
  // time would fall back and differ from the stored value.
  RunFrames(20);
  const float slideTime = pc->tweenSlide->normalizedTime();
  pc->OnSlide();
  EXPECT_FLOAT_EQ(pc->tweenSlide->normalizedTime(), slideTime);
  EXPECT_TRUE(pc->auto_isSliding);
  EXPECT_EQ(pc->hurtBoxCollider->size(), pc->auto_currentPlayerSO.colliderSlidingSize);
  pc->OnHit();
  EXPECT_FALSE(pc->auto_isSliding);
  EXPECT_TRUE(pc->auto_isHitting);
  // The hurt box is checked a frame after the attack ended the slide, when it has its normal size
  // again.
  RunFrames(1);
  EXPECT_EQ(pc->hurtBoxCollider->size(), pc->auto_currentPlayerSO.colliderNormalSize);
}

TEST_F(RunnerTest, OneExtraJumpPerJumpWhenDoubleJumpIsOn) {
  struct Case {
    bool enabled;
    bool secondJumps;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    MakeRunner();
    pc->enableDoubleJump = c.enabled;
    pc->OnJump();
    RunFrames(10);
    pc->OnJump();
    // The exact speed tells whether the second jump happened: ten frames of gravity have changed
    // the first jump's speed, and only a new lift sets it to doubleJumpForce.
    EXPECT_EQ(pc->auto_rb->velocity().y == pc->doubleJumpForce, c.secondJumps) << c.enabled;
    RunFrames(5);
    // No frame runs between this reading and the check, so gravity cannot change the speed and a
    // difference could only come from the third jump.
    const float vy = pc->auto_rb->velocity().y;
    pc->OnJump();  // a third one never lifts
    EXPECT_FLOAT_EQ(pc->auto_rb->velocity().y, vy) << c.enabled;
    Land();
    pc->OnJump();  // a new jump from the ground brings the extra jump back
    RunFrames(10);
    pc->OnJump();
    EXPECT_EQ(pc->auto_rb->velocity().y == pc->doubleJumpForce, c.secondJumps) << c.enabled;
    engine::DestroyImmediate(runnerGo);
  }
}

TEST_F(RunnerTest, KeysNeedTheControlsFlagSwipesDoNotAndDeathStopsBoth) {
  MakeRunner(1);
  struct Case {
    const char* what;
    bool controls;
    bool dead;
    bool key;  // a key press, else a swipe
    bool jumps;
  } cases[] = {
      {"key, controls on", true, false, true, true},
      {"key, controls off", false, false, true, false},
      {"swipe, controls off", false, false, false, true},
      {"key, dead", true, true, true, false},
      {"swipe, dead", true, true, false, false},
  };
  // All rows share one runner with one life, so their order matters: the dead rows come last, as
  // nothing here revives it.
  for (const Case& c : cases) {
    // The jump of the row before has to be over, or its upward speed would be taken for this
    // row's.
    Land();
    RunFrames(2);
    // Only the first dead row strikes; the second finds the runner already dead.
    if (c.dead && !pc->auto_isDead) pc->KnockBackV2("middle");
    pc->auto_isControlsEnabled = c.controls;
    if (c.key) {
      engine::Input::FeedKey(engine::Key::Up, true);
      RunFrames(2);
      // The key is released again so that the next key row is a new press and not a held key.
      engine::Input::FeedKey(engine::Key::Up, false);
    } else {
      swipe->OnSwipeUp.Invoke();
    }
    RunFrames(2);
    // A limit of 1 and not the jump force, since gravity has already slowed the jump in the frames
    // since it began.
    EXPECT_EQ(pc->auto_rb->velocity().y > 1, c.jumps) << c.what;
  }
}

// What is asked for while the game stands still (the pause panel, a tutorial) is dropped, not
// carried out at the resume; lane moves also wait for the controls.
TEST_F(RunnerTest, ActionsUnderThePauseAndLaneMovesWithoutControlsAreDropped) {
  MakeRunner();
  struct Case {
    const char* what;
    bool paused, controls;
    char swipe;  // 'U' jump, 'D' slide, 'L' / 'R' lane
    bool acts;
  } cases[] = {
      {"jump, paused", true, true, 'U', false},
      {"slide, paused", true, true, 'D', false},
      {"lane, paused", true, true, 'L', false},
      {"lane, controls off", false, false, 'R', false},
      {"lane, controls on", false, true, 'R', true},
      {"jump, controls off", false, false, 'U', true},
  };
  for (const Case& c : cases) {
    Land();
    RunSeconds(1);  // the last slide or lane move is over
    // Brings each row back to lane 2, because a lane action is recognised below by an index other
    // than 2.
    pc->ForceResetToCenterLane();
    RunSeconds(0.5);
    pc->auto_isControlsEnabled = c.controls;
    // Stopped only now, after the waits above have let the runner land and return to the centre.
    if (c.paused) engine::Time::SetTimeScale(0);
    switch (c.swipe) {
      case 'U':
        swipe->OnSwipeUp.Invoke();
        break;
      case 'D':
        swipe->OnSwipeDown.Invoke();
        break;
      case 'L':
        swipe->OnSwipeLeft.Invoke();
        break;
      default:
        swipe->OnSwipeRight.Invoke();
        break;
    }
    RunFrames(5);
    engine::Time::SetTimeScale(1);
    // Frames at normal speed after the pause: a request that had been kept instead of dropped
    // would be carried out here and show in the check.
    RunFrames(3);
    const bool acted = c.swipe == 'U'   ? pc->auto_rb->velocity().y > 1
                       : c.swipe == 'D' ? pc->auto_isSliding
                                        : pc->currentLaneIndex != 2;
    EXPECT_EQ(acted, c.acts) << c.what;
  }
}

TEST_F(RunnerTest, ASegmentChangeCutsTheInvulnerabilityAndTheBlinkShort) {
  // The corridor fade switches the runner off just after a hit or a revive: the runner comes
  // back vulnerable and whole.
  for (const char* what : {"hit", "revive"}) {
    // A hit needs lives to spare, so it gets 3; the revive needs a death first, so it gets 1.
    MakeRunner(what == std::string("hit") ? 3 : 1);
    pc->KnockBackV2("back");
    if (what == std::string("revive")) {
      RunFrames(20);
      pc->OnResurrect();
    }
    RunSeconds(0.5);
    // Half a second into the 3 s the protection must still be on, or switching the runner off
    // would cut nothing short.
    ASSERT_FALSE(pc->canDie) << what;
    runnerGo->SetActive(false);
    RunSeconds(4.0);
    runnerGo->SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(pc->canDie) << what;
    EXPECT_FALSE(pc->auto_skinChangerRef->isBlinking()) << what;
    // Blinking switches these parts off and on, so a blink cut at the wrong moment could leave
    // some hidden; each one has to be active again.
    for (engine::GameObject* part : pc->auto_skinChangerRef->list_objectsToBlink)
      EXPECT_TRUE(part->activeSelf()) << what << " " << part->name();
    engine::DestroyImmediate(runnerGo);
  }
}

TEST_F(RunnerTest, UnknownStoredCharacterFallsBackToTheFirst) {
  struct Case {
    const char* what;
    PlayerMode mode;
    int forced;
    const char* stored;
    const char* model;
  } cases[] = {
      {"stored id", PlayerMode::Auto, 0, "pig", "Character_pig"},
      {"unknown stored id", PlayerMode::Auto, 0, "unicorn", "Character_goat"},
      {"forced index", PlayerMode::ForcePlayer, 4, "", "Character_ranger"},
      {"forced index too high", PlayerMode::ForcePlayer, 42, "", "Character_goat"},
      {"forced index negative", PlayerMode::ForcePlayer, -1, "", "Character_goat"},
  };
  for (const Case& c : cases) {
    // Mode, forced index and stored id have to be in place before MakeRunner, which returns with
    // the model already chosen.
    gm->playerMode = c.mode;
    gm->playerToForce = c.forced;
    prefs->SetCharPlayWith(c.stored);
    // Cleared for each row: the plain "forced index" row expects no message although the row
    // before it logged one.
    engine::Log::ResetCounts();
    MakeRunner();
    ASSERT_NE(pc->auto_playerGO, nullptr) << c.what;
    EXPECT_EQ(pc->auto_playerGO->name(), c.model) << c.what;
    // The expected message is worked out from the row's label. The space at the end of "forced
    // index " matters: it matches "too high" and "negative" but not the plain, valid "forced
    // index". Renaming a row can change what it expects.
    const bool fellBack = std::string(c.what).find("unknown") != std::string::npos ||
                          std::string(c.what).find("forced index ") != std::string::npos;
    EXPECT_EQ(engine::Log::Contains("not in the catalogue"), fellBack) << c.what;
    engine::DestroyImmediate(runnerGo);
  }
}

TEST_F(RunnerTest, AJumpsGravityIsGoneWhenTheSceneLoadsAgain) {
  // Built without settling, since no frames may run inside a scene build; the frames after the
  // load do that. Each load runs this again, so pc then points to the new runner.
  engine::SceneManager::Register("RunnerGravity", [this](engine::Scene&) { MakeRunner(3, false); });
  engine->LoadSceneNow("RunnerGravity");
  RunFrames(20);
  pc->OnJump();
  RunFrames(5);
  pc->OnSlide();  // fast fall: ten times the airborne gravity
  RunFrames(1);
  // Gravity is negative, so "less than" means a stronger pull. It makes sure the fast fall is
  // really on when the scene loads again.
  ASSERT_LT(engine::Physics::gravity().y, engine::Physics::kDefaultGravity.y * 10);
  engine->LoadSceneNow("RunnerGravity");
  RunFrames(1);
  EXPECT_FLOAT_EQ(pc->defaultGravityValue, engine::Physics::kDefaultGravity.y);
  // Checks the engine's own gravity besides the value the new runner holds: both have to be back
  // at the default, with nothing kept from the fast fall.
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, engine::Physics::kDefaultGravity.y);
}

TEST_F(RunnerTest, AnimatorFollowsTheRunner) {
  MakeRunner();
  pc->auto_xVelocityHelper = 1;
  RunFrames(3);
  EXPECT_EQ(pc->auto_animator->currentState(), "Run");
  pc->OnJump();
  RunFrames(3);
  EXPECT_EQ(pc->auto_animator->currentState(), "Jump");
  Land();
  RunFrames(3);
  pc->OnSlide();
  RunFrames(2);
  EXPECT_EQ(pc->auto_animator->currentState(), "Slide");
  pc->OnHit();
  RunFrames(2);
  EXPECT_EQ(pc->auto_animator->currentState(), "Attack");
  // Waits out the attack, so the Hit state below is reached by a runner that is no longer
  // attacking. With three lives the blow does not kill, and the hit pose has to show all the same.
  RunSeconds(0.7);
  pc->KnockBackV2("back");
  RunFrames(2);
  EXPECT_EQ(pc->auto_animator->currentState(), "Hit");
}

TEST_F(RunnerTest, TrackContactsReachTheRunnerThroughAnyOfItsColliders) {
  // Two lives, so the single blow shows as 2 to 1 and leaves the runner alive for the last check.
  MakeRunner(2);
  engine::GameObject& hurtBox = pc->hurtBoxCollider->gameObject();
  EXPECT_TRUE(RunnerContact::IsRunner(hurtBox));
  EXPECT_TRUE(RunnerContact::IsRunner(*runnerGo));
  EXPECT_FALSE(RunnerContact::IsRunner(swipe->gameObject()));
  // The contact gets only the hurt box's object, yet has to reach the runner: the knock type goes
  // into the blow and the last text into auto_helpTypePasser.
  RunnerContact::KnockBack(hurtBox, "front", "slide");
  EXPECT_EQ(pc->auto_helpTypePasser, "slide");
  EXPECT_EQ(director->collectedLifes, 1);
  EXPECT_FALSE(RunnerContact::IsDead(hurtBox));
}
