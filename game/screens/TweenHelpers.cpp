/*
 * Lets one tween serve many buttons or panels by pointing its tracks at the object passed in just
 * before each play. Opening only needs that aim and a play; closing also keeps the panel and a
 * listener token until the tween arrives, because the panel may go off only after its animation.
 * The remaining components start such plays when enabled, or feed real time to a material.
 */
#include "game/screens/TweenHelpers.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// Aims a panel tween at a panel: its first child's scale, its group's alpha.
void AimAtPanel(engine::Tween& tween, engine::GameObject& panel) {
  if (auto* scale = tween.FindTrack<engine::ScaleTrack>()) {
    engine::Transform& t = panel.transform();
    // Only target 0 is replaced; a panel without children leaves the track on its former target.
    if (t.childCount() > 0) scale->SetTarget(0, &t.GetChild(0)->gameObject());
  }
  if (auto* alpha = tween.FindTrack<engine::AlphaTrack>())
    if (auto* group = panel.GetComponent<engine::CanvasGroup>())
      alpha->SetTarget(0, engine::BindTarget<float>(
                              group, [](engine::CanvasGroup& g, float a) { g.SetAlpha(a); }));
}

}  // namespace

void MyPlayTweenAllButtons::TweenButton(engine::GameObject* buttonRef) {
  engine::Tween* tween = buttonsAnimTween.get();
  if (!tween || !buttonRef) return;
  if (auto* scale = tween->FindTrack<engine::ScaleTrack>()) scale->SetTarget(0, buttonRef);
  tween->PlayForward();
}

void MyPlayTweenAllPanels::TweenPanel(engine::GameObject* auto_panelRef) {
  engine::Tween* tween = panelAnimTween.get();
  if (!auto_panelRef) return;
  // Done before the tween check, so a panel without an animation still opens.
  auto_panelRef->SetActive(true);
  if (!tween) return;
  AimAtPanel(*tween, *auto_panelRef);
  tween->PlayForward();
}

void MyPlayTweenAllPanelsOut::TweenPanel(engine::GameObject* auto_panelRef) {
  engine::Tween* tween = panelAnimTween.get();
  if (!auto_panelRef) return;
  auto_panelRef->SetActive(true);
  if (!tween) {
    auto_panelRef->SetActive(false);
    return;
  }
  AimAtPanel(*tween, *auto_panelRef);
  // Each panel goes off at the end of its own play; a close that cuts the previous one short
  // switches that panel off at once.
  if (pending_) {
    // The tween is shared, so the old listener has to go before a new one is added; otherwise it
    // would also fire when the new play arrives.
    tween->onArrived.RemoveListener(pending_);
    // Closing the same panel twice must not switch it off here, since its animation is about to
    // run again.
    if (pendingPanel_ && pendingPanel_.get() != auto_panelRef) pendingPanel_->SetActive(false);
  }
  pendingPanel_ = auto_panelRef;
  pending_ = tween->AddArrivalOnce([this] {
    // The listener is spent once it has fired; a zero token tells the next close that nothing is
    // left to remove.
    pending_ = 0;
    if (engine::GameObject* panel = pendingPanel_.get()) panel->SetActive(false);
    pendingPanel_.Reset();
  });
  tween->PlayForward();
}

void MyPlayTweenOnEnable::OnEnable() {
  if (tweenPanels) tweenPanels->TweenPanel(panelToTween.get());
}

void PlayTweenOnEnable::OnEnable() {
  engine::Tween* tween = tweenToPlay.get();
  if (!tween) return;
  // Shows the start pose at once, before either direction begins to play.
  if (isReset) tween->Sample(0);
  if (isBackward)
    tween->PlayBackward();
  else
    tween->PlayForward();
}

void UnscaledTimeImage::OnUpdate() {
  if (!image || !material || !material->HasProperty(UnscaledTimeID)) return;
  // Real time keeps advancing at time scale 0, so the material moves on during a pause.
  material->SetFloat(UnscaledTimeID, static_cast<float>(engine::Time::realtimeSinceStartup()));
}
