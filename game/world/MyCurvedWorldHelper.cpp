/*
 * Each mode's public call hands its pair of presets either to Set, which writes the four bend
 * values at once, or to Blend, which starts one tween per value. Both need the scene's controller
 * and only log a warning without it. The second class works apart from this: it pushes its own
 * sizes and offsets into global shader values while a switch is on.
 */
#include "game/world/MyCurvedWorldHelper.h"

#include "engine/core/Log.h"
#include "engine/render/CurvedWorldController.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/tweens/ValueTween.h"

using engine::CurvedWorldController;
using engine::Vec2;

void MyCurvedWorldHelper::Set(const Vec2& horizontal, const Vec2& vertical) {
  CurvedWorldController* c = cwController.get();
  if (!c) {
    engine::LogWarning("MyCurvedWorldHelper: no curved-world controller; the world stays as it is");
    return;
  }
  c->SetBendVerticalSize(vertical.x);
  c->SetBendVerticalOffset(vertical.y);
  c->SetBendHorizontalSize(horizontal.x);
  c->SetBendHorizontalOffset(horizontal.y);
}

void MyCurvedWorldHelper::Blend(const Vec2& horizontal, const Vec2& vertical, float seconds) {
  CurvedWorldController* c = cwController.get();
  if (!c) {
    engine::LogWarning("MyCurvedWorldHelper: no curved-world controller; the world stays as it is");
    return;
  }
  // The tweens go on after this call returns, so their callbacks hold a Ref and ask it for the
  // controller at every step. Once it yields null, a step writes nothing instead of using a stale
  // pointer.
  engine::Ref<CurvedWorldController> ref(c);
  // Turns a setter's member pointer into the callback a tween needs, so the null check is written
  // once for the four values.
  auto with = [ref](void (CurvedWorldController::*set)(float)) {
    return [ref, set](float v) {
      if (CurvedWorldController* cw = ref.get()) (cw->*set)(v);
    };
  };
  using engine::ValueTween;
  // Each tween starts from what the controller holds at this moment, not from a preset. Going from
  // the normal preset to the stampede one takes the horizontal size from 0.8 through 0 to -1.2 in
  // 7 seconds.
  ValueTween::To(this, c->bendHorizontalSize(), horizontal.x, seconds,
                 with(&CurvedWorldController::SetBendHorizontalSize));
  ValueTween::To(this, c->bendHorizontalOffset(), horizontal.y, seconds,
                 with(&CurvedWorldController::SetBendHorizontalOffset));
  ValueTween::To(this, c->bendVerticalSize(), vertical.x, seconds,
                 with(&CurvedWorldController::SetBendVerticalSize));
  ValueTween::To(this, c->bendVerticalOffset(), vertical.y, seconds,
                 with(&CurvedWorldController::SetBendVerticalOffset));
}

void MyCurvedWorldHelper::SetCurvedNormal() {
  Set(normalHorizontalSizeOffset, normalVerticalSizeOffset);
}
void MyCurvedWorldHelper::SetCurvedStampede() {
  Set(stampedeHorizontalSizeOffset, stampedeVerticalSizeOffset);
}
void MyCurvedWorldHelper::SetCurvedBoss() {
  Set(bossHorizontalSizeOffset, bossVerticalSizeOffset);
}
void MyCurvedWorldHelper::PlayCurvedWorldNormal() {
  Blend(normalHorizontalSizeOffset, normalVerticalSizeOffset, tweenDurationNormal);
}
void MyCurvedWorldHelper::PlayCurvedWorldStampede() {
  Blend(stampedeHorizontalSizeOffset, stampedeVerticalSizeOffset, tweenDurationStampede);
}
void MyCurvedWorldHelper::PlayCurvedWorldBoss() {
  Blend(bossHorizontalSizeOffset, bossVerticalSizeOffset, tweenDurationBoss);
}

// ---- MyCurvedController -------------------------------------------------------------------------

void MyCurvedController::OnStart() {
  // Clears whatever was set on the switches beforehand, so a bend has to be switched on after the
  // start.
  littlePlanetExecute = false;
  classicRunnerExecute = false;
}

void MyCurvedController::OnUpdate() {
  // The switches are independent and write different globals, so both may be on. Switching one off
  // only ends the writing; nothing here puts the globals back.
  if (littlePlanetExecute) SetLittlePlanetCurve();
  if (classicRunnerExecute) SetClassicRunnerCurve();
}

void MyCurvedController::SetLittlePlanetCurve() {
  namespace g = engine::shader_globals;
  engine::Shader::SetGlobalFloat(g::kLittlePlanetSize, littlePlanetSize);
  engine::Shader::SetGlobalFloat(g::kLittlePlanetOffset, littlePlanetOffset);
}

void MyCurvedController::SetClassicRunnerCurve() {
  namespace g = engine::shader_globals;
  engine::Shader::SetGlobalFloat(g::kClassicRunnerSizeX, classicRunnerSizeX);
  engine::Shader::SetGlobalFloat(g::kClassicRunnerSizeY, classicRunnerSizeY);
  engine::Shader::SetGlobalFloat(g::kClassicRunnerOffsetX, classicRunnerOffsetX);
  engine::Shader::SetGlobalFloat(g::kClassicRunnerOffsetY, classicRunnerOffsetY);
}
