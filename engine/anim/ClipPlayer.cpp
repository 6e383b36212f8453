/*
 * Each update moves the clip's time on, samples the clip into pose_, mixes that with fadeFrom_
 * while a fade runs, and writes blended_ to the parts. blended_ outlives the frame: it is the
 * start of the next cross-fade and tells Rebind which parts to put back.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<const PoseClip> ClipPlayer::Lookup(const std::string& name) const {
  auto clip = PoseClip::Find(name);
  if (!clip) LogWarning("ClipPlayer on {}: no clip named {}", gameObject().name(), name);
  return clip;
}

bool ClipPlayer::Play(const std::string& name) {
  auto clip = Lookup(name);
  if (!clip) return false;
  clip_ = std::move(clip);
  time_ = 0;
  fadeLeft_ = fadeLength_ = 0;
  playing_ = true;
  return true;
}

bool ClipPlayer::CrossFade(const std::string& name, float seconds) {
  auto clip = Lookup(name);
  if (!clip) return false;
  if (clip == clip_ && playing_) return true;
  if (seconds <= 0 || blended_.empty()) return Play(name);
  // Copying the last applied mix, not the old clip, lets a fade that interrupts another start
  // without a jump.
  fadeFrom_ = blended_;
  fadeLeft_ = fadeLength_ = seconds;
  clip_ = std::move(clip);
  time_ = 0;
  playing_ = true;
  return true;
}

void ClipPlayer::Stop() {
  playing_ = false;
}

bool ClipPlayer::isPlaying() const {
  return playing_;
}

void ClipPlayer::Rebind() {
  // Must come before Bind, which records the current pose as rest and would otherwise take an
  // animated pose for it.
  rig_.RestoreRest(blended_);
  rig_.Bind(transform());
  fadeFrom_.clear();
  blended_.clear();
  fadeLeft_ = 0;
}

void ClipPlayer::OnWake() {
  Rebind();
}

void ClipPlayer::OnUpdate() {
  if (!playing_ || !clip_) return;
  const float dt = Time::deltaTime();
  time_ += dt;
  if (!clip_->loop() && time_ >= clip_->length()) {
    time_ = clip_->length();
    playing_ = false;
  }
  rig_.ResetPose(pose_);
  clip_->Sample(time_, rig_, pose_);
  if (fadeLeft_ > 0) {
    fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
    BlendPoses(fadeFrom_, pose_, 1.0f - fadeLeft_ / fadeLength_, blended_);
  } else {
    blended_ = pose_;
  }
  rig_.Apply(blended_);
}

}  // namespace engine
