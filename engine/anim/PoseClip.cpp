/*
 * Binds a model's parts to indexes, samples keyframes into a pose addressed by those indexes, and
 * writes the pose back as offsets from rest. A pose therefore only makes sense with the rig
 * binding it was sampled for. Clips know parts by name and look them up through the rig at each
 * sampling, so a clip may name parts that a model lacks. The registry shares finished clips by
 * name and fills itself with the standard ones on first use.
 */
#include "engine/anim/PoseClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// ---- Rig ---------------------------------------------------------------------------------------

// Bound again each time a pooled model wakes: the lists are refilled in place, so a model
// bound before allocates nothing.
void PoseRig::Bind(Transform& root) {
  size_t count = 0;
  Collect(root, count);
  // Cuts off slots left over from an earlier binding that had more parts.
  parts_.resize(count);
  // Name order; among parts of one name the first found (depth first) comes first and is the
  // one kept.
  byName_.resize(count);
  for (size_t i = 0; i < count; ++i)
    byName_[i] = static_cast<int>(i);
  auto before = [this](int a, int b) {
    // The index breaks ties, because std::sort does not keep equal names in order and the first
    // found must win.
    const int order = parts_[a].name.compare(parts_[b].name);
    return order < 0 || (order == 0 && a < b);
  };
  std::sort(byName_.begin(), byName_.end(), before);
  bool repeated = false;
  for (size_t i = 1; i < count && !repeated; ++i)
    repeated = parts_[byName_[i]].name == parts_[byName_[i - 1]].name;
  if (!repeated) return;
  // Drop the later parts of a repeated name, keeping the depth-first order of the rest.
  for (size_t i = 0; i < count; ++i)
    parts_[byName_[i]].repeated = i > 0 && parts_[byName_[i]].name == parts_[byName_[i - 1]].name;
  // Parts Head, Arm, Head sort as 1, 0, 2; index 2 is marked as repeated, and parts_ closes up to
  // Head, Arm.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i)
    if (!parts_[i].repeated) {
      if (kept != i) parts_[kept] = parts_[i];
      ++kept;
    }
  parts_.resize(kept);
  byName_.resize(kept);
  // Closing the gaps moved parts to new indexes, so the name order has to be built again.
  for (size_t i = 0; i < kept; ++i)
    byName_[i] = static_cast<int>(i);
  std::sort(byName_.begin(), byName_.end(), before);
}

// count runs on through the recursion, so a parent comes just before its descendants. The root
// itself is not collected.
void PoseRig::Collect(Transform& parent, size_t& count) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform* child = parent.GetChild(i);
    Bound part{
        {}, Ref<GameObject>(&child->gameObject()), child->localPosition(), child->localRotation()};
    if (count < parts_.size()) {
      Bound& slot = parts_[count];
      slot.name = child->gameObject().name();  // keeps the room of the name it replaces
      slot.object = part.object;
      slot.restPosition = part.restPosition;
      slot.restRotation = part.restRotation;
      slot.repeated = false;
    } else {
      part.name = child->gameObject().name();
      parts_.push_back(std::move(part));
    }
    ++count;
    Collect(*child, count);
  }
}

void PoseRig::RestoreRest(const Pose& touched) {
  // The pose may be shorter than the rig, or empty before the first update; parts beyond its end
  // count as untouched.
  size_t n = std::min(touched.size(), parts_.size());
  for (size_t i = 0; i < n; ++i)
    if (GameObject* o = parts_[i].object.get(); o && touched[i].touched) {
      o->transform().SetLocalPosition(parts_[i].restPosition);
      o->transform().SetLocalRotation(parts_[i].restRotation);
    }
}

int PoseRig::IndexOf(const std::string& part) const {
  // The binary search relies on Bind having left byName_ sorted by the same name comparison.
  auto it =
      std::lower_bound(byName_.begin(), byName_.end(), part,
                       [this](int i, const std::string& name) { return parts_[i].name < name; });
  return it != byName_.end() && parts_[*it].name == part ? *it : -1;
}

Transform* PoseRig::Part(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  GameObject* o = parts_[index].object.get();
  return o ? &o->transform() : nullptr;
}

void PoseRig::Apply(const Pose& pose) const {
  size_t n = std::min(pose.size(), parts_.size());
  for (size_t i = 0; i < n; ++i) {
    if (!pose[i].touched) continue;
    GameObject* o = parts_[i].object.get();
    if (!o) continue;
    o->transform().SetLocalPosition(parts_[i].restPosition + pose[i].position);
    // The offset is multiplied on the right, so it turns about the part's own rest axes.
    // Normalizing keeps rounding errors out of the transform.
    o->transform().SetLocalRotation(glm::normalize(parts_[i].restRotation * pose[i].rotation));
  }
}

void BlendPoses(const Pose& a, const Pose& b, float w, Pose& out) {
  size_t n = std::max(a.size(), b.size());
  // This wipes out before a and b are read, so out must not be the same object as either of them.
  out.assign(n, PartPose{});
  static const PartPose kRest{};
  for (size_t i = 0; i < n; ++i) {
    const PartPose& pa = i < a.size() ? a[i] : kRest;
    const PartPose& pb = i < b.size() ? b[i] : kRest;
    // Parts that neither side moves stay untouched, so Apply leaves their transforms alone.
    if (!pa.touched && !pb.touched) continue;
    out[i].position = glm::mix(pa.position, pb.position, w);
    out[i].rotation = glm::slerp(pa.rotation, pb.rotation, w);
    out[i].touched = true;
  }
}

// ---- Clip --------------------------------------------------------------------------------------

PoseClip::PoseClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 0 ? length : 0.001f), loop_(loop) {}

PoseClip& PoseClip::Key(const std::string& part, float time, const Vec3& euler,
                        const Vec3& position) {
  auto it = std::find_if(tracks_.begin(), tracks_.end(),
                         [&](const PoseTrack& t) { return t.part == part; });
  if (it == tracks_.end()) {
    tracks_.push_back({part, {}});
    it = tracks_.end() - 1;
  }
  // A key outside the clip is moved to its nearest end, so the length given to the constructor
  // bounds all key times.
  PoseKey key{std::clamp(time, 0.0f, length_), position, QuatFromEuler(euler)};
  // Inserting after keys of equal time keeps the track sorted, whatever order the keys are added
  // in, which the search in Sample needs.
  auto at = std::upper_bound(it->keys.begin(), it->keys.end(), key.time,
                             [](float t, const PoseKey& k) { return t < k.time; });
  it->keys.insert(at, key);
  return *this;
}

void PoseClip::Sample(float time, const PoseRig& rig, Pose& out) const {
  if (static_cast<int>(out.size()) < rig.size()) out.resize(rig.size());
  // Looping time stays below the length, so a key at the very end is only approached before the
  // start follows. fmod keeps the sign: -0.1 in a clip of 0.6 gives -0.1, and adding the length
  // makes it 0.5.
  float t = loop_ ? std::fmod(time, length_) : std::clamp(time, 0.0f, length_);
  if (t < 0) t += length_;
  for (const PoseTrack& track : tracks_) {
    int index = rig.IndexOf(track.part);
    if (index < 0 || track.keys.empty()) continue;
    const auto& keys = track.keys;
    // Finds the first key later than t, so the key before it is at or before t.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const PoseKey& k) { return v < k.time; });
    PartPose& p = out[index];
    p.touched = true;
    // Before the first key or after the last there is nothing to interpolate, so the nearest key
    // is held. A track with a single key always ends here.
    if (next == keys.begin() || next == keys.end()) {
      const PoseKey& k = next == keys.begin() ? keys.front() : keys.back();
      p.position = k.position;
      p.rotation = k.rotation;
      continue;
    }
    const PoseKey& k1 = *next;
    const PoseKey& k0 = *(next - 1);
    float span = k1.time - k0.time;
    // With keys at 0.2 and 0.6 and t = 0.3, w is 0.25.
    float w = span > 0 ? (t - k0.time) / span : 1.0f;
    p.position = glm::mix(k0.position, k1.position, w);
    p.rotation = glm::slerp(k0.rotation, k1.rotation, w);
  }
}

// ---- Registry ----------------------------------------------------------------------------------

namespace {
std::map<std::string, std::shared_ptr<const PoseClip>>& Registry() {
  // Built once, on the first call, so clips can be registered or found without any setup step.
  static std::map<std::string, std::shared_ptr<const PoseClip>> clips = [] {
    std::map<std::string, std::shared_ptr<const PoseClip>> m;
    for (auto& c : MakeStandardPoseClips())
      m[c->name()] = c;
    return m;
  }();
  return clips;
}
}  // namespace

void PoseClip::Register(std::shared_ptr<const PoseClip> clip) {
  if (!clip) return;
  // A player that already holds a replaced clip keeps the old one alive through its own pointer.
  Registry()[clip->name()] = std::move(clip);
}

std::shared_ptr<const PoseClip> PoseClip::Find(const std::string& name) {
  auto& clips = Registry();
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

}  // namespace engine
