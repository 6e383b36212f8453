#pragma once
// Procedural pose clips for primitive models, and the rig they move.
//
// A model's parts are child objects found by name ("Body", "Head", "ArmL", "ArmR", "LegL",
// "LegR" for the standard figures). A clip holds, per part, keyframes of a local position and
// a local rotation given as offsets from the part's rest pose (the pose it had when bound), so
// one clip fits figures of any size. Sampling interpolates between keys: linearly for
// positions, spherically for rotations.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

/// One part's offset from its rest pose; `touched` says whether any clip moved it.
struct PartPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  bool touched = false;
};
using Pose = std::vector<PartPose>;

/// The parts of one model, found by name under a root, with their rest poses.
class PoseRig {
 public:
  /// Finds every descendant of root (the first one of each name, depth first) and keeps its
  /// current local pose as its rest pose.
  void Bind(Transform& root);
  /// Puts the parts a pose touched back to their rest pose.
  void RestoreRest(const Pose& touched);
  /// Returns the index of a part, -1 when the model has none of that name.
  int IndexOf(const std::string& part) const;
  int size() const { return static_cast<int>(parts_.size()); }
  /// Writes a pose onto the touched parts (rest pose plus offset).
  void Apply(const Pose& pose) const;
  /// Returns a pose of `size()` untouched parts.
  Pose EmptyPose() const { return Pose(parts_.size()); }
  /// Makes `pose` an empty pose of this rig in place (no allocation once it has the size).
  void ResetPose(Pose& pose) const { pose.assign(parts_.size(), PartPose{}); }
  /// Returns the transform of a bound part, or null once it was destroyed.
  Transform* Part(int index) const;

 private:
  struct Bound {
    std::string name;
    Ref<GameObject> object;
    Vec3 restPosition;
    Quat restRotation;
    bool repeated = false;  // a later part of a name already bound (dropped)
  };
  void Collect(Transform& parent, size_t& count);
  std::vector<Bound> parts_;
  std::vector<int> byName_;  // indexes of parts_ in name order
};

/// Blends two poses: w = 0 gives a, w = 1 gives b; a part touched by only one side blends
/// with its rest pose.
void BlendPoses(const Pose& a, const Pose& b, float w, Pose& out);

struct PoseKey {
  float time;     ///< Seconds into the clip.
  Vec3 position;  ///< Offset from the rest position.
  Quat rotation;  ///< Offset from the rest rotation.
};

struct PoseTrack {
  std::string part;
  std::vector<PoseKey> keys;  ///< In time order.
};

class PoseClip {
 public:
  PoseClip(std::string name, float length, bool loop);

  /// Adds a key to a part's track: a position offset and Euler degrees of rotation offset.
  PoseClip& Key(const std::string& part, float time, const Vec3& euler,
                const Vec3& position = Vec3(0, 0, 0));
  /// Samples the clip at `time` seconds (wrapped when looping, else held at the ends).
  void Sample(float time, const PoseRig& rig, Pose& out) const;

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<PoseTrack>& tracks() const { return tracks_; }

  // ---- Clips by name ---------------------------------------------------------------------------
  /// Registers (or replaces) a clip under its name.
  static void Register(std::shared_ptr<const PoseClip> clip);
  /// Finds a clip by name: the standard "idle", "run", "jump", "slide", "attack", "hit", or one
  /// registered; null when unknown.
  static std::shared_ptr<const PoseClip> Find(const std::string& name);

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<PoseTrack> tracks_;
};

/// Builds the standard clips of the primitive figures (StandardPoses.cpp).
std::vector<std::shared_ptr<const PoseClip>> MakeStandardPoseClips();

}  // namespace engine
