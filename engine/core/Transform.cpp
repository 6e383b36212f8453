/*
 * Keeps a local pose per game object and derives the world pose from it on demand. The tree itself
 * lives in the GameObjects: each parent, or the scene for roots, owns its children, and transforms
 * reach one another through their owners. Setters store local values and mark the subtree dirty;
 * the next matrix read recomputes the dirty chain from the top down and caches it. World setters
 * convert into the parent's space and then go through the local setters.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const {
  return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

int Transform::childCount() const {
  return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[index]->transform_;
}

// Takes the first live child with a matching name at each level and does not go back to try a
// later sibling of the same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* node = owner_;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : node->children_)
      if (c->name_ == part && !c->destroyed_) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(&node->transform_);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent())
    t = t->parent();
  return t;
}

// The list that owns the object: its parent's children, or the scene's roots. It depends on the
// current parent, so SetParent fetches it before changing parent_.
static std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& o) {
  return o.parent() ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(o.parent()->children())
                    : const_cast<std::vector<std::unique_ptr<GameObject>>&>(o.scene()->roots());
}

int Transform::GetSiblingIndex() const {
  auto& list = SiblingsOf(*owner_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingsOf(*owner_);
  const int from = GetSiblingIndex();
  if (from < 0) return;
  // The index is the final position, counted after the item has been taken out: in A, B, C, moving
  // A to 2 gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto item = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() {
  // The size is one past the last index; SetSiblingIndex clamps it to the end.
  SetSiblingIndex(static_cast<int>(SiblingsOf(*owner_).size()));
}

void Transform::SetParent(Transform* newParent, bool worldStays) {
  GameObject* self = owner_;
  GameObject* target = newParent ? newParent->owner_ : nullptr;
  if (target == self->parent_) return;
  for (GameObject* a = target; a; a = a->parent_)
    if (a == self) return;  // would make a cycle

  // Read before the move, because these getters go through the parent, which changes below.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  auto& from = SiblingsOf(*self);
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == self; });
  // Holds ownership while the object is in neither list; erasing the entry directly would destroy
  // the object.
  std::unique_ptr<GameObject> holder = std::move(*it);
  from.erase(it);
  Scene* scene = target ? target->scene_ : (self->scene_ ? self->scene_ : nullptr);
  if (target)
    target->children_.push_back(std::move(holder));
  else
    scene->roots_.push_back(std::move(holder));
  self->parent_ = target;
  if (self->scene_ != scene) {
    // The whole subtree changes scene with its top object, walked with an explicit stack instead
    // of recursion.
    std::vector<GameObject*> stack{self};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      o->scene_ = scene;
      for (auto& c : o->children_)
        stack.push_back(c.get());
    }
  }
  MarkDirty();
  if (worldStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1);
    // Divides by the parent's size and puts its sign back, per axis: world scale 6 under a parent
    // at -2 gives -3, and -3 * -2 is 6 again. The small constants keep the result finite and its
    // sign nonzero when a parent axis is 0.
    SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                  glm::sign(parentScale + Vec3(1e-12f)));
  }
  // Activation follows the new parent.
  const bool parentActive = target ? target->activeInHierarchy_ : true;
  Engine& e = Engine::Current();
  const bool shouldBeActive = self->activeSelf_ && parentActive && !self->destroyed_;
  if (shouldBeActive != self->activeInHierarchy_) e.SetHierarchyActive(*self, shouldBeActive);
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

// Keeps the rule that everything below a dirty transform is dirty too, so children already dirty
// are skipped with their subtrees. The version goes up only on the change from clean to dirty: two
// moves with no matrix read between them count as one.
void Transform::MarkDirty() {
  if (!dirty_) {
    dirty_ = true;
    ++version_;
  }
  for (auto& c : owner_->children_)
    if (!c->transform_.dirty_) c->transform_.MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    const Transform* p = parent();
    // The call on the parent must come first: it also refreshes the parent's worldScale_, which
    // the next line reads.
    world_ = p ? p->localToWorldMatrix() * local : local;
    worldScale_ = p ? p->worldScale_ * localScale_ : localScale_;
    dirty_ = false;
  }
  return world_;
}

uint64_t Transform::version() const {
  localToWorldMatrix();  // a read makes the next change bump the version
  return version_;
}

Vec3 Transform::position() const {
  return Vec3(localToWorldMatrix()[3]);
}

// Composed from the local rotations up the chain rather than taken from the matrix, so scale does
// not affect it.
Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

// A per-axis product of the local scales that leaves rotation out, so under a rotated, unevenly
// scaled parent it only approximates the scale in the matrix.
Vec3 Transform::lossyScale() const {
  localToWorldMatrix();  // works it out with the matrix
  return worldScale_;
}

void Transform::SetPosition(const Vec3& p) {
  const Transform* par = parent();
  SetLocalPosition(par ? Vec3(glm::inverse(par->localToWorldMatrix()) * Vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quat& q) {
  const Transform* par = parent();
  SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(const Vec3& delta, bool local) {
  SetPosition(position() + (local ? rotation() * delta : delta));
}

// The order of the product picks the axes: the new turn on the left acts about the world axes, on
// the right about the object's own.
void Transform::Rotate(const Vec3& degrees, bool world) {
  const Quat r = QuatFromEuler(degrees);
  if (world)
    SetRotation(r * rotation());
  else
    SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 dir = target - position();
  // A target at the object's own position gives no direction to normalize, so the rotation stays
  // as it was.
  if (glm::length(dir) < 1e-6f) return;
  // quatLookAt looks down -Z; our forward is +Z.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1.0f));
}

}  // namespace engine
