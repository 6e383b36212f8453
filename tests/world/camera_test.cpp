// Cameras: the aspect classes, the 16:9 box, the sway's decay and glide back, the follow that
// keeps its unfollowed axes, the shakes that add up and leave the pose as it was.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Screen.h"
#include "game/world/CameraFit.h"
#include "game/world/MyJiggle.h"
#include "game/world/MyShakeCall.h"
#include "support/TestEngine.h"

namespace {

using engine::Vec3;

// Checks the framing, swaying, following and shaking of the camera by setting fields on freshly
// created objects, advancing the test engine's frames and reading the transforms afterwards. The
// components move their objects while frames run, so a pose is compared only after RunFrames or
// RunSeconds; the box calculation is plain arithmetic and needs no frame. Several expected values
// rest on a frame lasting 1/60 s.
class CameraTest : public testing_support::EngineTest {};

// The two sizes around the upper limit matter most: 2019x1080 is about 1.87 and still counts as
// 16:9, while 2160x1080 is 2.0 and falls into the wider class.
TEST_F(CameraTest, AspectClassesByScreenSize) {
  struct Case {
    int w, h;
    AspectClass expected;
    const char* label;
  } cases[] = {{1280, 800, AspectClass::MidPhone, "5:3"},
               {960, 640, AspectClass::OldPhone, "3:2"},
               {1024, 768, AspectClass::Tablet, "4:3"},
               {1920, 1080, AspectClass::NewPhone, "16:9"},
               {2019, 1080, AspectClass::NewPhone, "16:9"},
               {2160, 1080, AspectClass::SuperMobile, "+16:9"},
               {2560, 1080, AspectClass::SuperMobile, "+16:9"},
               {720, 1280, AspectClass::Portrait, "portrait"}};
  auto* rig = engine::GameObject::Create("Rig");
  auto* fit = rig->AddComponent<my3DCameraFit>();
  fit->poseNewPhone.position = Vec3(1, 2, 3);
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.w, c.h, false);
    EXPECT_EQ(ClassifyAspect(ScreenAspect()), c.expected) << c.w << "x" << c.h;
    // Asked for again at each size, because the screen has changed since the last fit; the next
    // frame then stores the label and applies the pose.
    fit->execute = true;
    RunFrames(1);
    EXPECT_EQ(fit->auto_deviceAspect, c.label) << c.w << "x" << c.h;
    if (c.expected == AspectClass::NewPhone) {
      EXPECT_EQ(rig->transform().position(), Vec3(1, 2, 3));
    }
  }
}

TEST_F(CameraTest, SixteenByNineBoxes) {
  // A 4:3 screen is too tall for 16:9: the box keeps the full width and takes 1.3333 / 1.7778 =
  // 0.75 of the height, leaving a bar of 0.125 above and below.
  const engine::Vec4 tablet = AspectRatio::BoxFor(4.0f / 3.0f, 1.7777778f);
  EXPECT_FLOAT_EQ(tablet.x, 0);
  EXPECT_NEAR(tablet.y, 0.125f, 1e-5f);
  EXPECT_FLOAT_EQ(tablet.z, 1);
  EXPECT_NEAR(tablet.w, 0.75f, 1e-5f);
  // A 2:1 screen is too wide, so the height stays whole and the width shrinks to 1.7778 / 2 =
  // 0.8889, centred between two equal side bars.
  const engine::Vec4 wide = AspectRatio::BoxFor(2.0f, 1.7777778f);
  EXPECT_NEAR(wide.z, 0.8889f, 1e-4f);
  EXPECT_NEAR(wide.x, (1 - 0.8889f) / 2, 1e-4f);
  EXPECT_FLOAT_EQ(wide.w, 1);
}

TEST_F(CameraTest, SwayDecaysThenGlidesBackToRest) {
  auto* holder = engine::GameObject::Create("Holder");
  auto* jiggle = holder->AddComponent<MyJiggle>();
  jiggle->SetTrauma(1);
  RunSeconds(0.5);
  EXPECT_GT(jiggle->trauma, 0);
  EXPECT_LT(jiggle->trauma, 1);
  RunSeconds(0.7);
  EXPECT_EQ(jiggle->trauma, 0) << "from 1 the trauma is gone after about 1.13 s";
  // Stopped with an offset: it glides back at the fraction frame time per frame.
  jiggle->StopJiggle();
  holder->transform().SetLocalPosition(Vec3(1, 0, 0));
  RunFrames(1);
  EXPECT_NEAR(holder->transform().localPosition().x, 1 - 1 / 60.0f, 1e-4f);
  // About 300 frames, each keeping 59/60 of the offset, leave less than 0.01 of it.
  RunSeconds(5);
  EXPECT_LT(holder->transform().localPosition().x, 0.1f);
  // A start after the trauma is gone leaves it at rest.
  jiggle->ResetJiggle();
  jiggle->StartJiggle();
  RunSeconds(1);
  EXPECT_EQ(holder->transform().localPosition(), Vec3(0));
  jiggle->SetTrauma(3);
  EXPECT_EQ(jiggle->Trauma(), 1);
}

// The target differs from the camera on all three axes, but only x is followed: 10 - 5 = 5, while
// y and z keep the camera's own 3 and 7.
TEST_F(CameraTest, SmoothFollowKeepsTheAxesItDoesNotFollow) {
  auto* target = engine::GameObject::Create("Target");
  target->transform().SetPosition(Vec3(10, 4, -2));
  auto* cam = engine::GameObject::Create("Cam");
  cam->transform().SetPosition(Vec3(0, 3, 7));
  auto* follow = cam->AddComponent<CameraSmoothFollow>();
  follow->target = target;
  follow->followX = true;
  follow->offsetX = -5;
  follow->smoothnessX = 60;  // k = 1: arrives in one frame
  follow->StartFollow();
  RunFrames(2);
  EXPECT_FLOAT_EQ(cam->transform().position().x, 5);
  EXPECT_FLOAT_EQ(cam->transform().position().y, 3);
  EXPECT_FLOAT_EQ(cam->transform().position().z, 7);
}

TEST_F(CameraTest, ShakesAddUpAndLeaveThePoseAsItWas) {
  auto* camGo = engine::GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->AddComponent<engine::Camera>();
  camGo->transform().SetLocalPosition(Vec3(1, 2, 3));
  auto* shaker = camGo->AddComponent<engine::CameraShaker>();
  // The shaker is not handed to this component, yet both of its shakes must be counted there, side
  // by side rather than one replacing the other.
  auto* call = engine::GameObject::Create("Shakes")->AddComponent<MyShakeCall>();
  call->StepSheake();
  call->HitShake();
  EXPECT_EQ(shaker->runningCount(), 2);
  RunFrames(5);
  EXPECT_NE(camGo->transform().localPosition(), Vec3(1, 2, 3)) << "the camera shakes";
  RunSeconds(0.4);
  EXPECT_EQ(shaker->runningCount(), 0);
  // With no shake left running, the camera must be back at its starting pose; the tolerance leaves
  // room for rounding.
  RunFrames(2);
  const Vec3 p = camGo->transform().localPosition();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  // A step event without a run plays nothing.
  auto* model = engine::GameObject::Create("Model")->AddComponent<MyPlayShakeComponent>();
  model->ShakeStep();
  EXPECT_EQ(shaker->runningCount(), 0);
}

}  // namespace
