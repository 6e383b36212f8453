#pragma once
// Plays pose clips by name on a model's parts, one at a time, with a cross-fade between them.
// Runs in game time (OnUpdate). Looping clips repeat; others hold their last pose and then
// report not playing.

#include <memory>
#include <string>

#include "engine/anim/PoseClip.h"
#include "engine/core/Component.h"

namespace engine {

class ClipPlayer : public Component {
 public:
  /// Plays a clip from its start at once; false (logged) for an unknown name.
  bool Play(const std::string& clip);
  /// Fades from the current pose to a clip over `seconds` of game time; false (logged) for an
  /// unknown name. Fading to the clip already playing keeps it where it is.
  bool CrossFade(const std::string& clip, float seconds = 0.3f);
  /// Stops playing; the parts keep their pose.
  void Stop();
  /// True while a clip plays (a non-looping one until its end).
  bool isPlaying() const;
  bool IsPlaying(const std::string& clip) const { return isPlaying() && current() == clip; }
  /// Returns the name of the clip playing (or held), empty when none.
  std::string current() const { return clip_ ? clip_->name() : std::string(); }
  float time() const { return time_; }
  /// Finds the model's parts again (after parts were added).
  void Rebind();

  void OnWake() override;
  void OnUpdate() override;

 private:
  std::shared_ptr<const PoseClip> Lookup(const std::string& name) const;
  std::shared_ptr<const PoseClip> clip_;
  PoseRig rig_;
  Pose fadeFrom_, pose_, blended_;
  float time_ = 0;
  float fadeLeft_ = 0, fadeLength_ = 0;
  bool playing_ = false;
};

}  // namespace engine
