#pragma once
// Small tween helpers of the screens: one press animation shared by many buttons, one opening
// (and one closing) animation shared by many panels, a tween played when an object is switched
// on, and the real time fed to a picture's material so it stays animated while paused.
//
// A panel handed to the panel helpers has a CanvasGroup on itself and its content as its first
// child: the scale animation moves the content, the alpha animation the group.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class RawImage;
class Tween;
}  // namespace engine

/// Plays one press animation (a scale track) on whichever button is passed.
class MyPlayTweenAllButtons : public engine::Component {
 public:
  engine::Ref<engine::Tween> buttonsAnimTween;
  /// Makes the button the first target of the scale track and plays the tween from its start.
  void TweenButton(engine::GameObject* buttonRef);
};

/// Plays one opening animation (content scale, group alpha) on whichever panel is passed.
class MyPlayTweenAllPanels : public engine::Component {
 public:
  engine::Ref<engine::Tween> panelAnimTween;
  /// Switches the panel on, aims the tween at it and plays it forward from the start.
  void TweenPanel(engine::GameObject* auto_panelRef);
};

/// The same for a closing animation; the panel is switched off when the play arrives.
class MyPlayTweenAllPanelsOut : public engine::Component {
 public:
  engine::Ref<engine::Tween> panelAnimTween;
  /// Switches the panel on, aims the tween at it, plays it and switches this panel off at the
  /// end of this play (once).
  void TweenPanel(engine::GameObject* auto_panelRef);

 private:
  engine::ListenerToken pending_ = 0;
  engine::Ref<engine::GameObject> pendingPanel_;
};

/// Opens a panel with a shared opening animation when its own object is switched on.
class MyPlayTweenOnEnable : public engine::Component {
 public:
  engine::Ref<MyPlayTweenAllPanels> tweenPanels;
  engine::Ref<engine::GameObject> panelToTween;
  void OnEnable() override;
};

/// Plays a tween when its own object is switched on: from its start, or backward from its
/// end; `isReset` shows the start first.
class PlayTweenOnEnable : public engine::Component {
 public:
  engine::Ref<engine::Tween> tweenToPlay;
  bool isBackward = false;
  bool isReset = false;
  void OnEnable() override;
};

/// Feeds the real time since start-up (not the scaled game time) to the "_UnscaledTime" of
/// the picture's material every frame, when the material has that property.
class UnscaledTimeImage : public engine::Component {
 public:
  /// The shader property fed.
  static constexpr const char* UnscaledTimeID = "_UnscaledTime";
  engine::Ref<engine::RawImage> image;
  /// The picture's material (the UI's raw images carry none of their own).
  std::shared_ptr<engine::Material> material;
  void OnUpdate() override;
};
