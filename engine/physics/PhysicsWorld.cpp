/*
 * Mirrors colliders, rigidbodies and joints into a Bullet world, steps that world and tells
 * components about contacts. Joining and changed settings mostly set dirty flags; Sync later finds
 * the body of each queued collider, places or rebuilds what changed and updates the joints, and it
 * runs before a step and before a ray cast. A step goes through Sync, the sweep, Bullet's
 * simulation, WriteBack, FindContacts and Dispatch, in that order. Solid colliders under a body
 * become children of its compound shape, while triggers and colliders without a body have a Bullet
 * object of their own. Queues, pairs and events name colliders by id, so one that has left is
 * simply not found.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// A solid contact counts from this separation (metres) on; once counted it lasts while Bullet
// keeps any point of the pair, so a body resting on the ground does not enter again and again.
constexpr float kContactSlop = 0.005f;
// Longest ray Bullet is asked to cast; "infinite" rays stop here.
constexpr float kMaxRayLength = 1.0e5f;

// Takes the place of Bullet's group and mask test, so objects are added with group 1 and mask -1
// and ShouldPair alone decides by layer, trigger and body.
struct PairFilter : btOverlapFilterCallback {
  const PhysicsWorld* world;
  explicit PairFilter(const PhysicsWorld* w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

// Mirrored objects have negative scales, but a shape needs sizes, so the sign is dropped: (-2, 1,
// 1) gives (2, 1, 1).
Vec3 AbsScale(const Transform& t) {
  return glm::abs(t.lossyScale());
}

// Builds the Bullet shape of a collider at a world scale; sizes are never allowed to vanish.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vec3& s) {
  // Floor for half extents and radii: a box of size (2, 0, 4) at scale 1 gets half extents (1,
  // 0.0001, 2).
  constexpr float kMin = 1e-4f;
  switch (c.shape()) {
    case Collider::Shape::Box: {
      Vec3 half = glm::max(static_cast<const BoxCollider&>(c).size() * s * 0.5f, Vec3(kMin));
      return std::make_unique<btBoxShape>(ToBt(half));
    }
    case Collider::Shape::Sphere: {
      // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1, 3,
      // 2) becomes 1.5.
      float r = static_cast<const SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z});
      return std::make_unique<btSphereShape>(std::max(r, kMin));
    }
    case Collider::Shape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      int d = cap.direction();
      float along = s[d];
      // The radius follows the larger of the two scales across the axis; the remainder wraps
      // round, so d = 2 reads axes 0 and 1.
      float across = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
      float r = std::max(cap.radius() * across, kMin);
      // Bullet takes the distance between the cap centres, not the full height: height 2 with
      // radius 0.5 gives 1, while height 0.8 gives 0 and the capsule becomes a sphere.
      float cylinder = std::max(cap.height() * along - 2 * r, 0.0f);
      if (d == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return nullptr;
}

// Volume of a collider at a world scale: the weight of its centre in its body's centre of mass.
float Volume(const Collider& c, const Vec3& s) {
  // Sizes scale by the same rules as in MakeShape, so change the two together. The floors are left
  // out because RebuildBody puts its own floor under the result.
  constexpr float kPi = 3.14159265f;
  switch (c.shape()) {
    case Collider::Shape::Box: {
      Vec3 e = static_cast<const BoxCollider&>(c).size() * s;
      return std::abs(e.x * e.y * e.z);
    }
    case Collider::Shape::Sphere: {
      float r = static_cast<const SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z});
      return 4.0f / 3.0f * kPi * r * r * r;
    }
    case Collider::Shape::Capsule: {
      auto& cap = static_cast<const CapsuleCollider&>(c);
      int d = cap.direction();
      float r = cap.radius() * std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
      float cylinder = std::max(cap.height() * s[d] - 2 * r, 0.0f);
      // The two caps make one full sphere: radius 0.5 and height 2 give 0.785 for the cylinder
      // plus 0.524 for the caps.
      return kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
    }
  }
  return 0;
}

// Counts the ancestors: 0 for a root, 2 for a grandchild. WriteBack sorts by it.
int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent())
    ++d;
  return d;
}

}  // namespace

// ---- Life of the world -------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>(this)) {
  // Bit b of matrix_[a] means that layers a and b meet, so all bits set lets every pair meet.
  std::fill(std::begin(matrix_), std::end(matrix_), 0xffffffffu);
  world_->setGravity(ToBt(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Room for a level's worth of colliders and contacts from the start: these lists grow only
  // past the most a run has had, and a steady level stays within them.
  colliders_.reserve(kRoomFor);
  bodies_.reserve(kRoomFor / 4);
  byId_.reserve(kRoomFor);
  spareIds_.reserve(kRoomFor);
  resolveQueue_.reserve(kRoomFor / 4);
  pairs_.reserve(kRoomFor / 4);
  nextPairs_.reserve(kRoomFor / 4);
  points_.reserve(kRoomFor / 4);
  events_.reserve(kRoomFor / 8);
  dispatching_.reserve(kRoomFor / 8);
  eventPoints_.reserve(kRoomFor / 4);
  dispatchingPoints_.reserve(kRoomFor / 4);
  writeOrder_.reserve(kRoomFor / 4);
  // Entries for the first colliders to join, made now rather than as each one joins.
  for (uint64_t i = 0; i < kRoomFor; ++i)
    byId_.emplace(~i, nullptr);
  // Extracting an entry keeps its memory, so Join can give it a new key and put it back without
  // allocating. The keys ~i count down from the largest value and are all different, so each one
  // made an entry of its own.
  for (uint64_t i = 0; i < kRoomFor; ++i)
    spareIds_.push_back(byId_.extract(~i));
  Engine& e = Engine::Current();
  // The listeners capture this world, so the destructor takes them off again by their tokens.
  stepToken_ = e.onPhysicsStep.AddListener([this](float dt) { Step(dt); });
  // Reset before the old scene goes, so the new scene's objects wake with the default.
  unloadToken_ =
      e.onBeforeSceneUnload.AddListener([this] { SetGravity(Physics::kDefaultGravity); });
}

PhysicsWorld::~PhysicsWorld() {
  if (Engine::Exists()) {
    Engine& e = Engine::Current();
    e.onPhysicsStep.RemoveListener(stepToken_);
    e.onBeforeSceneUnload.RemoveListener(unloadToken_);
  }
  // Components may outlive the world (the engine tears services down first or last): take
  // everything out of Bullet and leave the components holding nothing that points here.
  for (Joint* j : joints_) {
    // Constraints go first because they refer to the bodies removed further down.
    DetachJoint(*j);
    j->world_ = nullptr;
  }
  // Members that left have null slots in the lists, and the loops below use each entry without a
  // test.
  CompactLists();
  for (Collider* c : colliders_) {
    RemoveColliderObject(*c);
    c->world_ = nullptr;
    c->id_ = 0;
    c->attached_ = nullptr;
    c->riderSlot_ = -1;
    c->worldSlot_ = -1;
    c->inCompound_ = false;
  }
  for (Rigidbody* b : bodies_) {
    RemoveBody(*b);
    // Cleared directly instead of through SetAttachment, since the loop above has already reset
    // the colliders' side of the link.
    b->colliders_.clear();
    b->riders_.clear();
    b->worldSlot_ = -1;
    b->world_ = nullptr;
    b->id_ = 0;
  }
  // The callback is unset so that no pair test can reach the filter while the members are being
  // destroyed.
  world_->getPairCache()->setOverlapFilterCallback(nullptr);
}

// ---- Settings ----------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vec3& g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
    LogWarning("Physics: gravity ({}, {}, {}) is not finite; kept", g.x, g.y, g.z);
    return;
  }
  // The stored value is also what RebuildBody gives to a body it puts into the world later.
  gravity_ = g;
  world_->setGravity(ToBt(g));
  // Bullet only updates awake bodies; a sleeping one must not wake into the old gravity.
  for (Rigidbody* b : bodies_)
    if (b && b->useGravity_ && !b->isKinematic_) b->body_->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Both values index the table and shift a 32-bit number, which is undefined from 32 on.
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    LogWarning("Physics: layer pair ({}, {}) is outside 0..31; ignored", a, b);
    return;
  }
  // The table stays symmetric, so one row is enough to tell whether anything changed. Ignoring
  // layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5; doing it again changes nothing and
  // skips the refresh.
  uint32_t before = matrix_[a];
  if (ignore) {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  } else {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  }
  // Bullet asks the filter when an overlap begins, so overlaps that already exist must be tested
  // again under the new table.
  if (matrix_[a] != before) RefreshAllProxies();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !LayersCollide(a, b);
}

// ---- Membership --------------------------------------------------------------------------

void PhysicsWorld::Join(Collider& c) {
  // A second call does nothing. The collider only gets an id and a slot here; it reaches Bullet
  // once its body has been looked for.
  if (c.world_) return;
  c.world_ = this;
  // Ids go up with each join and bodies draw from the same counter, so sorting by id means sorting
  // by time of joining.
  c.id_ = nextId_++;
  c.attached_ = nullptr;
  c.inCompound_ = false;
  c.shapeDirty_ = true;
  c.moved_ = false;
  c.worldSlot_ = static_cast<int32_t>(colliders_.size());
  colliders_.push_back(&c);
  if (!spareIds_.empty()) {
    auto entry = std::move(spareIds_.back());
    spareIds_.pop_back();
    // A spare entry is given the new key and put back, so the map does not have to make one.
    entry.key() = c.id_;
    entry.mapped() = &c;
    byId_.insert(std::move(entry));
  } else {
    byId_[c.id_] = &c;
  }
  QueueResolve(c);
}

void PhysicsWorld::Leave(Collider& c) {
  if (c.world_ != this) return;
  if (c.inCompound_ && c.attached_) {
    Rigidbody& b = *c.attached_;
    // Out of the body's shape now; the body is rebuilt before Bullet is used again.
    if (c.btShape_ && b.compound_) b.compound_->removeChildShape(c.btShape_.get());
    std::erase(b.colliders_, &c);
    b.rebuild_ = true;
  }
  RemoveColliderObject(c);
  // The pairs go without an event: FindContacts no longer finds them among the old ones, so a
  // collider that leaves causes no trigger exit.
  DropPairs(c.id_);
  if (auto entry = byId_.extract(c.id_)) spareIds_.push_back(std::move(entry));
  // Comes after the compound was dealt with, because that block still reads attached_.
  SetAttachment(c, nullptr);
  // The slot is emptied instead of erased, so the slots of all the others stay right; CompactLists
  // closes the gap at the next Sync.
  colliders_[c.worldSlot_] = nullptr;
  holes_ = true;
  c.worldSlot_ = -1;
  c.world_ = nullptr;
  c.id_ = 0;
  c.inCompound_ = false;
}

void PhysicsWorld::Join(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  b.id_ = nextId_++;
  // The body enters Bullet through RebuildBody, at the next Sync or when EnsureBody is called.
  b.rebuild_ = true;
  b.worldSlot_ = static_cast<int32_t>(bodies_.size());
  bodies_.push_back(&b);
  ++bodyCount_;
  // Colliders below it may belong to it now.
  QueueResolveBelow(b.gameObject());
  // A joint may have been waiting for this body.
  jointsDirty_ = true;
}

void PhysicsWorld::Leave(Rigidbody& b) {
  if (b.world_ != this) return;
  // By Bullet's own references: this may run after the body's handles have gone empty.
  for (Joint* j : joints_)
    if (j->acting_ && (&j->constraint_->getRigidBodyA() == b.body_.get() ||
                       &j->constraint_->getRigidBodyB() == b.body_.get()))
      DetachJoint(*j);
  // Follows the joints, so no constraint is left acting on a body outside the world.
  RemoveBody(b);
  // Forces that were added but not yet stepped must not act when the body joins again.
  b.body_->clearForces();
  // riders_ holds all attached colliders, triggers included, while colliders_ holds just the solid
  // ones in the compound. SetAttachment takes the last rider off the list, so each pass shortens
  // it and the loop ends.
  while (!b.riders_.empty()) {
    Collider* c = b.riders_.back();
    SetAttachment(*c, nullptr);
    c->inCompound_ = false;
    c->shapeDirty_ = true;  // placed on its own (or on a body above) at the next sync
    QueueResolve(*c);
  }
  b.colliders_.clear();
  bodies_[b.worldSlot_] = nullptr;
  holes_ = true;
  --bodyCount_;
  b.worldSlot_ = -1;
  b.world_ = nullptr;
  b.id_ = 0;
  jointsDirty_ = true;
}

void PhysicsWorld::SetAttachment(Collider& c, Rigidbody* body) {
  // Two links are kept in step: attached_ names the body, and riderSlot_ is the collider's index
  // in that body's riders_, or -1 without a body.
  if (c.attached_ == body) return;
  if (Rigidbody* old = c.attached_) {
    // The last rider takes the place of the one leaving.
    Collider* last = old->riders_.back();
    // With riders p, q, r and q leaving slot 1, r moves to slot 1 and the list is p, r. If c is
    // itself the last, it is written over itself and then popped, so that case needs no test.
    old->riders_[c.riderSlot_] = last;
    last->riderSlot_ = c.riderSlot_;
    old->riders_.pop_back();
    c.riderSlot_ = -1;
  }
  c.attached_ = body;
  if (body) {
    c.riderSlot_ = static_cast<int32_t>(body->riders_.size());
    body->riders_.push_back(&c);
  }
}

void PhysicsWorld::QueueResolve(Collider& c) {
  // The id is queued and not the pointer, because the collider may be gone before the queue is
  // read. Queuing it twice does no harm: ResolveOne returns early when nothing changed.
  resolveQueue_.push_back(c.id_);
  attachDirty_ = true;
}

// Walks the whole subtree. Colliders with a nearer body are queued too, but ResolveOne finds that
// nearer body again and leaves them as they are.
void PhysicsWorld::QueueResolveBelow(GameObject& o) {
  for (auto& comp : o.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) QueueResolve(*c);
  for (int i = 0; i < o.transform().childCount(); ++i)
    QueueResolveBelow(o.transform().GetChild(i)->gameObject());
}

void PhysicsWorld::CompactLists() {
  if (!holes_) return;
  holes_ = false;
  // Erasing keeps the order, then the slots are numbered again: a, null, c becomes a, c, and the
  // slot of c goes from 2 to 1.
  std::erase(colliders_, nullptr);
  std::erase(bodies_, nullptr);
  for (size_t i = 0; i < colliders_.size(); ++i)
    colliders_[i]->worldSlot_ = static_cast<int32_t>(i);
  for (size_t i = 0; i < bodies_.size(); ++i)
    bodies_[i]->worldSlot_ = static_cast<int32_t>(i);
}

void PhysicsWorld::Join(Joint& j) {
  if (j.world_) return;
  j.world_ = this;
  joints_.push_back(&j);
  jointsDirty_ = true;
}

void PhysicsWorld::Leave(Joint& j) {
  if (j.world_ != this) return;
  DetachJoint(j);
  std::erase(joints_, &j);
  j.world_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  c.shapeDirty_ = true;
  // The body's mass centre and inertia depend on this collider, so a new shape means building the
  // body again.
  if (c.inCompound_ && c.attached_) c.attached_->rebuild_ = true;
  QueueResolve(c);  // the trigger flag decides whether it is part of its body
}

// The joint is not needed: SyncJoints goes through all joints and reads each one's stale flag.
void PhysicsWorld::JointChanged(Joint&) {
  jointsDirty_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
  b.rebuild_ = true;
  jointsDirty_ = true;
}

// Brings a single body up to date outside the step. Attachments come first because they can ask
// for a rebuild; a pending rebuild is then done for this body alone, while a body whose transform
// was moved takes a full Sync.
void PhysicsWorld::EnsureBody(Rigidbody& b) {
  if (attachDirty_) ResolveAttachments();
  if (b.rebuild_) {
    RebuildBody(b);
    if (jointsDirty_) SyncJoints();
  } else if (b.bodyInWorld_ && b.transform().version() != b.poseVersion_) {
    Sync();
  }
}

// ---- Sync: components -> Bullet ----------------------------------------------------------

void PhysicsWorld::ResolveAttachments() {
  // Only the colliders queued since the last time: switching a room's objects on costs what
  // the room holds, not what the world holds.
  attachDirty_ = false;
  for (size_t i = 0; i < resolveQueue_.size(); ++i) {
    // The id of a collider that left after it was queued is no longer in the map and is skipped.
    auto it = byId_.find(resolveQueue_[i]);
    if (it != byId_.end()) ResolveOne(*it->second);
  }
  resolveQueue_.clear();
}

void PhysicsWorld::ResolveOne(Collider& collider) {
  Collider* c = &collider;
  // Kept so that Sync can notice a new parent and queue the collider again.
  c->parentSeen_ = c->gameObject().parent();
  Rigidbody* body = nullptr;
  // The search starts at the collider's own object and goes up, so the nearest body wins. A body
  // that has not joined this world is passed over and the search continues above it.
  for (GameObject* o = &c->gameObject(); o && !body; o = o->parent())
    for (auto& comp : o->components())
      if (auto* r = dynamic_cast<Rigidbody*>(comp.get()); r && r->world_ == this) {
        body = r;
        break;
      }
  // A trigger is attached to its body as well, but stays out of the compound and keeps its own
  // Bullet object.
  bool compound = body && !c->isTrigger_;
  // Both the body and the way of attachment must be unchanged: a collider whose trigger flag was
  // switched has the same body, yet has to move into or out of the compound.
  if (body == c->attached_ && compound == c->inCompound_) return;
  if (c->inCompound_ && c->attached_) {
    Rigidbody& old = *c->attached_;
    // The compound refers to its children by plain pointer, so the shape is taken out before the
    // collider is free to replace it.
    if (c->btShape_ && old.compound_) old.compound_->removeChildShape(c->btShape_.get());
    std::erase(old.colliders_, c);
    old.rebuild_ = true;
  }
  // The compound stands in for the collider from here on; with its own object still in the world
  // it would collide twice.
  if (compound) RemoveColliderObject(*c);
  SetAttachment(*c, body);
  c->inCompound_ = compound;
  c->shapeDirty_ = true;
  if (compound) {
    auto& list = body->colliders_;
    // The list is sorted by id, so the order of the compound's children does not depend on the
    // order in which attachments were resolved: 5 goes between 3 and 9.
    auto at = std::lower_bound(list.begin(), list.end(), c,
                               [](Collider* x, Collider* y) { return x->id_ < y->id_; });
    list.insert(at, c);
    body->rebuild_ = true;
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (!b.bodyInWorld_) return;
  world_->removeRigidBody(b.body_.get());
  b.bodyInWorld_ = false;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  // Shape, mass and kinematic flag change while the body is out of the world; it is added back
  // near the end.
  RemoveBody(b);
  Transform& t = b.transform();
  const Vec3 pos = t.position();
  const Quat rot = t.rotation();
  const Quat inv = glm::inverse(rot);

  // Shapes and poses of the solid colliders, relative to the body's object (unscaled).
  float weight = 0;
  Vec3 weighted(0);
  for (Collider* c : b.colliders_) {
    Transform& ct = c->transform();
    Vec3 s = AbsScale(ct);
    if (c->shapeDirty_ || !c->btShape_ || s != c->scale_) {
      c->btShape_ = MakeShape(*c, s);
      c->scale_ = s;
      c->shapeDirty_ = false;
    }
    // The offset is turned into the body's frame but keeps its world size: a collider at local (1,
    // 0, 0) under a body scaled by 2 gets (2, 0, 0).
    c->bodyOffset_ = inv * (ct.TransformPoint(c->center()) - pos);
    c->bodyRotation_ = inv * ct.rotation();
    c->poseVersion_ = ct.version();
    c->layer_ = c->gameObject().layer();
    // The floor gives a flat box a small say in the centre of mass and keeps the division below
    // away from zero.
    float v = std::max(Volume(*c, s), 1e-9f);
    weighted += c->bodyOffset_ * v;
    weight += v;
  }
  const Vec3 oldCom = b.com_;
  // Volumes 1 and 3 at x = 0 and x = 4 put the centre at x = 3. A body without colliders has it at
  // its object's origin.
  b.com_ = weight > 0 ? weighted / weight : Vec3(0);

  // Bullet treats a body's origin as its centre of mass, so the children are shifted by com_. They
  // are added in the order of colliders_, because ColliderOf uses the child index to look a
  // collider up there.
  auto compound = std::make_unique<btCompoundShape>(false, int(b.colliders_.size()));
  for (Collider* c : b.colliders_)
    compound->addChildShape(ToBt(c->bodyOffset_ - b.com_, c->bodyRotation_), c->btShape_.get());
  btRigidBody* body = b.body_.get();
  // The body gets the new compound before the next line frees the old one, so it does not point to
  // a freed shape.
  body->setCollisionShape(compound.get());
  b.compound_ = std::move(compound);

  int flags = body->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.isKinematic_) {
    // Setting a mass of 0 makes Bullet mark the body static; the flags are written after it, so
    // only the kinematic mark remains.
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Sync does not wake a kinematic body when it moves it, so the body is kept from sleeping at
    // all.
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Bullet works out a compound's inertia from its bounding box, so a single child is asked for
    // its own, which fits it better. A body without colliders gets a tenth of its mass on each
    // axis, since Bullet would not turn a body with zero inertia.
    btVector3 inertia(0, 0, 0);
    if (b.colliders_.size() == 1)
      b.compound_->getChildShape(0)->calculateLocalInertia(b.mass_, inertia);
    else if (!b.colliders_.empty())
      b.compound_->calculateLocalInertia(b.mass_, inertia);
    else
      inertia.setValue(0.1f * b.mass_, 0.1f * b.mass_, 0.1f * b.mass_);
    body->setCollisionFlags(flags);
    body->setMassProps(b.mass_, inertia);
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  b.ApplyFactors();
  body->updateInertiaTensor();
  // Reads the compound's bounds, so it must follow the new shape.
  SetSweep(b);

  // Bullet's pose is that of the centre of mass, so the offset is turned into the world and added;
  // WriteBack takes it off again.
  btTransform pose = ToBt(pos + rot * b.com_, rot);
  body->setWorldTransform(pose);
  // Both poses are set because Bullet derives a kinematic body's velocity from the difference
  // between them; a rebuild must not count as motion.
  body->setInterpolationWorldTransform(pose);
  body->setUserPointer(&b);
  body->setUserIndex(kTagBody);
  world_->addRigidBody(body, 1, -1);
  bool gravityOn = b.useGravity_ && !b.isKinematic_;
  // Adding a body hands it the world's gravity unless this flag is set, and so does a later change
  // of the world's gravity. The flag and the body's own gravity are therefore written after the
  // body was added.
  body->setFlags(gravityOn ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                           : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(gravityOn ? ToBt(gravity_) : btVector3(0, 0, 0));
  b.bodyInWorld_ = true;
  b.rebuild_ = false;
  b.poseVersion_ = t.version();
  b.layer_ = b.gameObject().layer();
  // Joints that act were given frames relative to the old centre of mass.
  if (b.com_ != oldCom) RefreshJointFrames(b);
  jointsDirty_ = true;
}

// The sphere a continuous body is swept as: the largest one inside its shape's bounds.
void PhysicsWorld::SetSweep(Rigidbody& b) {
  // A radius of 0 means that the body is not swept.
  b.sweepRadius_ = 0;
  if (!b.continuousCollision_ || b.isKinematic_ || b.colliders_.empty()) return;
  btVector3 low, high;
  b.compound_->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5f;
  // Bounds of 1 by 2 by 0.4 give half sizes 0.5, 1 and 0.2, so the radius is 0.2. The floor keeps
  // a very thin body from ending up at 0, which would turn its sweep off.
  b.sweepRadius_ = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
}

void PhysicsWorld::RemoveColliderObject(Collider& c) {
  // The Bullet object stays allocated, and PlaceCollider uses it again.
  if (c.objectInWorld_) world_->removeCollisionObject(c.object_.get());
  c.objectInWorld_ = false;
}

// Puts a collider that is not part of a body into Bullet at its transform's pose (rebuilding
// its shape when it changed), or just moves it there.
void PhysicsWorld::PlaceCollider(Collider& c) {
  Transform& t = c.transform();
  Vec3 s = AbsScale(t);
  bool reshape = c.shapeDirty_ || !c.btShape_ || s != c.scale_;
  if (reshape || !c.objectInWorld_) {
    RemoveColliderObject(c);
    if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
    if (reshape) {
      // The object lets go of the old shape before the next line frees it.
      c.object_->setCollisionShape(nullptr);
      c.btShape_ = MakeShape(c, s);
      c.scale_ = s;
      c.shapeDirty_ = false;
    }
    btCollisionObject* o = c.object_.get();
    o->setCollisionShape(c.btShape_.get());
    o->setUserPointer(&c);
    o->setUserIndex(kTagCollider);
    // Riding a body or already seen moving: kinematic, so it wakes what it pushes.
    int flags = (c.attached_ || c.moved_) ? btCollisionObject::CF_KINEMATIC_OBJECT
                                          : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setWorldTransform(ToBt(t.TransformPoint(c.center()), t.rotation()));
    c.layer_ = c.gameObject().layer();
    world_->addCollisionObject(o, 1, -1);
    c.objectInWorld_ = true;
  } else {
    // The first move after placing turns a static object into a kinematic one, and moved_ keeps
    // that choice for later placements. A wall that does not move stays static.
    if (!c.moved_) {
      c.moved_ = true;
      int flags = c.object_->getCollisionFlags();
      flags =
          (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
      c.object_->setCollisionFlags(flags);
    }
    c.object_->setWorldTransform(ToBt(t.TransformPoint(c.center()), t.rotation()));
    // The bounds are updated at once, so a ray cast before the next step finds the collider in its
    // new place.
    world_->updateSingleAabb(c.object_.get());
  }
  c.poseVersion_ = t.version();
}

// The order matters: the lists are closed up and attachments settled first, then colliders are
// checked, which may mark their body for a rebuild, then bodies are brought up to date, and joints
// come last because they need their bodies in the world.
void PhysicsWorld::Sync() {
  CompactLists();
  // A collider moved under another parent may now belong to another body.
  for (Collider* c : colliders_)
    if (c->gameObject().parent() != c->parentSeen_) QueueResolve(*c);
  if (attachDirty_) ResolveAttachments();
  for (Collider* c : colliders_) {
    if (c->inCompound_) {
      // Part of a body: a new size, scale, layer or place on the body rebuilds the body.
      Rigidbody& b = *c->attached_;
      if (b.rebuild_) continue;
      if (c->shapeDirty_ || c->gameObject().layer() != c->layer_) {
        b.rebuild_ = true;
        continue;
      }
      Transform& ct = c->transform();
      if (ct.version() == c->poseVersion_) continue;
      // A collider carried along by its body gets a new version without moving on the body. The
      // version is noted here, and the comparison below decides whether a rebuild is needed.
      c->poseVersion_ = ct.version();
      Transform& bt = b.transform();
      Quat inv = glm::inverse(bt.rotation());
      Vec3 offset = inv * (ct.TransformPoint(c->center()) - bt.position());
      Quat rot = inv * ct.rotation();
      // The small tolerances absorb rounding. The product of two unit quaternions is 1 or -1 for
      // the same rotation, hence the absolute value, and the limit amounts to a turn of about 0.16
      // degrees.
      if (AbsScale(ct) != c->scale_ || glm::length(offset - c->bodyOffset_) > 1e-5f ||
          std::abs(glm::dot(rot, c->bodyRotation_)) < 1 - 1e-6f)
        b.rebuild_ = true;
      continue;
    }
    if (c->shapeDirty_ || !c->objectInWorld_ || c->transform().version() != c->poseVersion_) {
      PlaceCollider(*c);
    } else if (c->gameObject().layer() != c->layer_) {
      // Shape and place are still right, so a new broadphase proxy is enough to have the pairs
      // tested under the new layer.
      c->layer_ = c->gameObject().layer();
      RefreshProxy(c->object_.get());
    }
  }
  for (Rigidbody* b : bodies_) {
    // The rebuild takes the body out and adds it again, which has its pairs tested under the new
    // layer.
    if (!b->rebuild_ && b->gameObject().layer() != b->layer_) b->rebuild_ = true;
    if (b->rebuild_) {
      RebuildBody(*b);
      continue;
    }
    Transform& t = b->transform();
    if (t.version() == b->poseVersion_) continue;
    // Moved by code (or with a parent): the body jumps there.
    btRigidBody* body = b->body_.get();
    Vec3 s = AbsScale(t);
    // A new scale on the body's own object changes the shapes on it, so moving the body is not
    // enough.
    for (Collider* c : b->colliders_)
      if (&c->gameObject() == &b->gameObject() && s != c->scale_) b->rebuild_ = true;
    if (b->rebuild_) {
      RebuildBody(*b);
      continue;
    }
    Quat rot = t.rotation();
    btTransform pose = ToBt(t.position() + rot * b->com_, rot);
    body->setWorldTransform(pose);
    // A dynamic body jumps without gaining speed. For a kinematic one the old interpolation pose
    // is left, so Bullet reads the move as velocity and can push what is in the way.
    if (!b->isKinematic_) {
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
    }
    world_->updateSingleAabb(body);
    b->poseVersion_ = t.version();
  }
  if (jointsDirty_) SyncJoints();
}

void PhysicsWorld::RefreshProxy(btCollisionObject* o) {
  // An object without a handle is not in the broadphase; the filter sees it when it is added.
  if (o && o->getBroadphaseHandle()) world_->refreshBroadphaseProxy(o);
}

void PhysicsWorld::RefreshAllProxies() {
  for (Collider* c : colliders_)
    if (c && c->objectInWorld_) RefreshProxy(c->object_.get());
  for (Rigidbody* b : bodies_)
    if (b && b->bodyInWorld_) RefreshProxy(b->body_.get());
}

// ---- Joints ------------------------------------------------------------------------------

void PhysicsWorld::DetachJoint(Joint& j) {
  if (j.acting_) world_->removeConstraint(j.constraint_.get());
  j.acting_ = false;
}

void PhysicsWorld::SyncJoints() {
  jointsDirty_ = false;
  for (Joint* j : joints_) {
    Rigidbody* a = j->gameObject().GetComponent<Rigidbody>();
    Rigidbody* b = j->connectedBody();
    // The joint's own body must be in this world, and so must the other one if there is one. A
    // joint that names its own body as the other does not act.
    bool ready = a && a->world_ == this && a->bodyInWorld_ &&
                 (!b || (b->world_ == this && b->bodyInWorld_)) && a != b;
    // A joint keeps its constraint (and its rest frames) while its bodies come and go; it is
    // made again only for other bodies or new settings.
    if (j->constraint_ && (j->stale_ || j->madeA_.get() != a || j->madeB_.get() != b)) {
      DetachJoint(*j);
      j->constraint_.reset();
    }
    if (ready && !j->acting_) ActivateJoint(*j);
    if (!ready && j->acting_) DetachJoint(*j);
  }
}

void PhysicsWorld::ActivateJoint(Joint& j) {
  Rigidbody* a = j.gameObject().GetComponent<Rigidbody>();
  Rigidbody* b = j.connectedBody();
  if (!j.constraint_) {
    // The joint frame in the world, from the poses as they are now (the rest pose).
    Transform& ta = a->transform();
    Vec3 anchor = ta.TransformPoint(j.anchor());
    Vec3 axis = ta.TransformDirection(j.axis());
    // An axis of almost no length cannot be normalised, so world +Y is used.
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(0, 1, 0);
    // Bullet's cone-twist constraint twists about the x axis of its frames, so +X is turned onto
    // the joint's axis.
    Mat4 frame = PoseMatrix(anchor, RotationBetween(Vec3(1, 0, 0), axis));
    // One world frame is expressed relative to each object, so the two coincide in the rest pose
    // and swing and twist are measured from there.
    j.frameA_ = glm::inverse(PoseMatrix(ta.position(), ta.rotation())) * frame;
    if (b) {
      Transform& tb = b->transform();
      j.frameB_ = glm::inverse(PoseMatrix(tb.position(), tb.rotation())) * frame;
      // The identity frames only satisfy the constructor; SetJointFrames fills in the real ones
      // below.
      auto cone = std::make_unique<btConeTwistConstraint>(
          *a->body_, *b->body_, btTransform::getIdentity(), btTransform::getIdentity());
      j.constraint_ = std::move(cone);
    } else {
      j.frameB_ = frame;
      // Without another body only the anchor point is held, so the swing and twist limits have no
      // part in it.
      j.constraint_ = std::make_unique<btPoint2PointConstraint>(*a->body_, btVector3(0, 0, 0));
    }
    j.madeA_ = Ref<Rigidbody>(a);
    j.madeB_ = Ref<Rigidbody>(b);
    j.stale_ = false;
  }
  SetJointFrames(j);
  // The true stops the two joined bodies from colliding with each other.
  world_->addConstraint(j.constraint_.get(), true);
  j.acting_ = true;
  // A sleeping body would not respond to the new constraint.
  a->body_->activate(true);
}

// Bullet wants the frames relative to each body's centre of mass, which moves when colliders
// come and go; the joint keeps them relative to the objects.
void PhysicsWorld::SetJointFrames(Joint& j) {
  Rigidbody* a = j.madeA_.get();
  Rigidbody* b = j.madeB_.get();
  if (!a) return;
  // Shifting by -com_ turns a place relative to the object into one relative to the centre of
  // mass: an anchor at (0, 1, 0) with com_ at (0, 0.4, 0) becomes (0, 0.6, 0).
  btTransform fa = ToBt(glm::translate(Mat4(1.0f), -a->com_) * j.frameA_);
  if (auto* cone = dynamic_cast<btConeTwistConstraint*>(j.constraint_.get())) {
    if (!b) return;
    cone->setFrames(fa, ToBt(glm::translate(Mat4(1.0f), -b->com_) * j.frameB_));
    float swing = glm::radians(std::clamp(j.swingLimit(), 0.0f, 180.0f));
    float twist = glm::radians(std::clamp(j.twistLimit(), 0.0f, 180.0f));
    // The same limit for both swing directions makes a round cone.
    cone->setLimit(swing, swing, twist);
  } else if (auto* p2p = dynamic_cast<btPoint2PointConstraint*>(j.constraint_.get())) {
    p2p->setPivotA(fa.getOrigin());
    // With a single body, Bullet reads the second pivot as a point in the world.
    p2p->setPivotB(ToBt(j.connectedAnchor()));
  }
}

void PhysicsWorld::RefreshJointFrames(Rigidbody& b) {
  // Paused joints are skipped, since ActivateJoint sets their frames when they act again.
  for (Joint* j : joints_)
    if (j->acting_ && (j->madeA_.get() == &b || j->madeB_.get() == &b)) SetJointFrames(*j);
}

// ---- The step ----------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  Sync();
  if (dt > 0) {
    // Runs before the simulation because it trims the velocities that Bullet is about to use.
    SweepFastBodies(dt);
    // With 0 as the most substeps, Bullet takes one step of exactly dt and does not split or
    // interpolate it.
    world_->stepSimulation(dt, 0);
  }
  // Transforms are written before contacts are reported, so callbacks find objects where the step
  // left them.
  WriteBack();
  FindContacts();
  Dispatch();
}

namespace {

// The first solid collider a swept sphere meets while moving into it; what it leaves, slides
// along or may not touch (itself, triggers, layers that do not meet) is passed over.
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
  const PhysicsWorld* world;
  const btCollisionObject* self;
  btVector3 motion;
  SweepHit(const PhysicsWorld* w, const btCollisionObject* me, const btVector3& from,
           const btVector3& to)
      : ClosestConvexResultCallback(from, to), world(w), self(me), motion(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return other != self && other->hasContactResponse() && world->ShouldPair(self, other);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    const btVector3 n =
        inWorld ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A normal that does not face the motion belongs to a surface the body leaves or slides along;
    // the closest hit so far is left as it is.
    if (n.dot(motion) >= 0) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, inWorld);
  }
};

}  // namespace

// Continuous collision of its own, because Bullet's sweeps only convex bodies and ours are
// compounds: a body about to move farther than a tenth of its sweep radius in a step is swept
// along that motion (gravity included), and the part of its velocity that would carry it into
// a collider is cut to what brings it to the surface. Sliding along the surface is kept.
void PhysicsWorld::SweepFastBodies(float dt) {
  for (Rigidbody* b : bodies_) {
    if (b->sweepRadius_ <= 0 || !b->bodyInWorld_ || b->isKinematic_) continue;
    btRigidBody* body = b->body_.get();
    const btVector3 factor = body->getLinearFactor();
    // Bullet adds gravity to the velocity before it moves the body, so the forecast does the same;
    // the factor removes locked axes. Falling at 20 with dt 0.02 and gravity 9.81, the body gains
    // about 0.196 of speed and moves about 0.404 down.
    const btVector3 gravityStep = body->getGravity() * factor * dt;
    const btVector3 move = (body->getLinearVelocity() * factor + gravityStep) * dt;
    if (move.length() < b->sweepRadius_ * 0.1f) continue;
    btVector3 low, high;
    // The sweep starts at the middle of the bounds and not at the centre of mass, because the
    // radius was taken from the bounds.
    body->getCollisionShape()->getAabb(body->getWorldTransform(), low, high);
    const btVector3 from = (low + high) * 0.5f;
    SweepHit hit(this, body, from, from + move);
    btSphereShape sphere(b->sweepRadius_);
    world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), from + move), hit);
    if (!hit.hasHit()) continue;
    const btVector3& n = hit.m_hitNormalWorld;
    const btScalar into = move.dot(n);  // negative: toward the surface
    // The motion into the surface is cut to the part before the hit and the rest is kept: a move
    // of (0.3, -0.4, 0) onto a floor with normal (0, 1, 0) at fraction 0.25 becomes (0.3, -0.1,
    // 0).
    const btVector3 allowed = move - n * (into * (1 - hit.m_closestHitFraction));
    // The simulation adds the gravity step again, so it is taken off here and the body travels
    // just the allowed move.
    body->setLinearVelocity(allowed / dt - gravityStep);
  }
}

void PhysicsWorld::WriteBack() {
  // Parents before children: a ragdoll's bones each keep the world pose Bullet gave them.
  std::vector<BodyDepth>& order = writeOrder_;
  order.clear();
  for (Rigidbody* b : bodies_)
    if (b && b->bodyInWorld_ && !b->isKinematic_)
      order.push_back({Depth(b->transform()), static_cast<uint32_t>(order.size()), b});
  // std::sort may reorder equal entries, so the sequence number settles ties and the order is the
  // same in every run.
  std::sort(order.begin(), order.end(), [](const BodyDepth& x, const BodyDepth& y) {
    return x.depth != y.depth ? x.depth < y.depth : x.sequence < y.sequence;
  });
  for (auto& [depth, sequence, b] : order) {
    const btTransform& pose = b->body_->getWorldTransform();
    Quat rot = FromBt(pose.getRotation());
    // Undoes the shift that RebuildBody and Sync apply: from the centre of mass back to the
    // object's origin.
    Vec3 pos = FromBt(pose.getOrigin()) - rot * b->com_;
    b->transform().SetPositionAndRotation(pos, rot);
  }
  // The new versions are noted so that the next Sync does not take these poses for moves made by
  // code.
  for (auto& [depth, sequence, b] : order)
    b->poseVersion_ = b->transform().version();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kTagCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kTagBody) return nullptr;
  auto* b = static_cast<Rigidbody*>(o->getUserPointer());
  // The child index matches colliders_ because the compound was filled in that order. Without a
  // usable index the answer is certain only for a body with one collider; otherwise it is null and
  // callers drop the contact.
  if (childIndex >= 0 && childIndex < int(b->colliders_.size())) return b->colliders_[childIndex];
  return b->colliders_.size() == 1 ? b->colliders_[0] : nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* o) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kTagBody) return static_cast<Rigidbody*>(o->getUserPointer());
  if (o->getUserIndex() == kTagCollider)
    return static_cast<Collider*>(o->getUserPointer())->attached_;
  return nullptr;
}

bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  Rigidbody* ba = BodyOf(a);
  Rigidbody* bb = BodyOf(b);
  if (!ba && !bb) return false;  // two colliders without a body never meet
  if (ba == bb) return false;    // parts of one body
  bool triggerA = false, triggerB = false;
  int layerA, layerB;
  if (a->getUserIndex() == kTagCollider) {
    auto* c = static_cast<Collider*>(a->getUserPointer());
    triggerA = c->isTrigger_;
    layerA = c->gameObject().layer();
  } else {
    // What is not tagged as a collider is a body, so ba is not null here. A body without colliders
    // has nothing to meet with.
    if (ba->colliders_.empty()) return false;
    layerA = ba->gameObject().layer();
  }
  if (b->getUserIndex() == kTagCollider) {
    auto* c = static_cast<Collider*>(b->getUserPointer());
    triggerB = c->isTrigger_;
    layerB = c->gameObject().layer();
  } else {
    if (bb->colliders_.empty()) return false;
    layerB = bb->gameObject().layer();
  }
  if (!LayersCollide(layerA, layerB)) return false;
  if (triggerA || triggerB) return true;
  // Solid against solid: something must be able to move in response.
  bool dynamicA = a->getUserIndex() == kTagBody && !ba->isKinematic_;
  bool dynamicB = b->getUserIndex() == kTagBody && !bb->isKinematic_;
  // Two kinematic bodies do not pair, nor does a kinematic body with a static wall.
  return dynamicA || dynamicB;
}

void PhysicsWorld::FindContacts() {
  // The pairs touching now (a pair once per contact point, sorted and merged below) and the
  // solid pairs' points; every list is kept from step to step.
  std::vector<std::pair<PairKey, PairState>>& now = nextPairs_;
  now.clear();
  points_.clear();
  // A binary search, which works on pairs_ because the last step left it sorted by key.
  auto findPair = [](std::vector<std::pair<PairKey, PairState>>& list, const PairKey& key) {
    auto it = std::lower_bound(list.begin(), list.end(), key,
                               [](const auto& entry, const PairKey& k) { return entry.first < k; });
    return it != list.end() && it->first == key ? it : list.end();
  };
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      Collider* ca = ColliderOf(m->getBody0(), p.m_index0);
      Collider* cb = ColliderOf(m->getBody1(), p.m_index1);
      if (!ca || !cb || ca == cb) continue;
      const bool trigger = ca->isTrigger_ || cb->isTrigger_;
      const bool swap = cb->id_ < ca->id_;
      // The lower id comes first, so a pair has one key whichever way Bullet names its sides: ids
      // 7 and 3 give (3, 7). Points and normal are exchanged below to match.
      PairKey key = swap ? PairKey(cb->id_, ca->id_) : PairKey(ca->id_, cb->id_);
      if (trigger) {
        // A trigger fires only on touch or overlap; the slop is for solid pairs.
        if (p.getDistance() > 0) continue;
        now.push_back({key, PairState{true}});
        continue;
      }
      // At 0.004 a solid point counts as contact. At 0.01 it only keeps a pair that touched in the
      // last step, and it adds no point.
      if (p.getDistance() > kContactSlop) {
        // Still within Bullet's reach: a pair already touching goes on touching.
        auto was = findPair(pairs_, key);
        if (was != pairs_.end() && !was->second.trigger) now.push_back({key, PairState{false}});
        continue;
      }
      now.push_back({key, PairState{false}});
      RawPoint raw;
      raw.pointA = FromBt(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
      raw.pointB = FromBt(swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
      raw.normalOnB = FromBt(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
      raw.distance = p.getDistance();
      points_.push_back({key, static_cast<uint32_t>(points_.size()), raw});
    }
  }
  // One entry per pair; a pair's kind is the same at each of its points.
  std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  now.erase(std::unique(now.begin(), now.end(),
                        [](const auto& x, const auto& y) { return x.first == y.first; }),
            now.end());
  // Brings the points of a pair together; the sequence number keeps them in the order Bullet gave
  // them.
  std::sort(points_.begin(), points_.end(), [](const FoundPoint& x, const FoundPoint& y) {
    return x.key != y.key ? x.key < y.key : x.sequence < y.sequence;
  });

  events_.clear();
  eventPoints_.clear();
  auto enter = [&](const PairKey& key, bool trigger) {
    if (trigger) {
      events_.push_back({ContactEvent::TriggerEnter, key.first, key.second});
      return;
    }
    ContactEvent e{ContactEvent::CollisionEnter, key.first, key.second,
                   static_cast<uint32_t>(eventPoints_.size())};
    // The points of a key lie side by side, so the first is found by binary search and copying
    // stops when the key changes. The event stores a start index and a count, which stay right
    // while eventPoints_ grows.
    auto first = std::lower_bound(points_.begin(), points_.end(), key,
                                  [](const FoundPoint& x, const PairKey& k) { return x.key < k; });
    for (auto it = first; it != points_.end() && it->key == key; ++it)
      eventPoints_.push_back(it->point);
    e.pointCount = static_cast<uint32_t>(eventPoints_.size()) - e.firstPoint;
    events_.push_back(e);
  };
  // Both lists are sorted by key, so one walk compares them. With triggers A and B in the old list
  // and B and C in the new one, it reports an exit for A, a stay for B and an enter for C.
  auto was = pairs_.begin();
  auto is = now.begin();
  while (was != pairs_.end() || is != now.end()) {
    bool takeNew = was == pairs_.end() || (is != now.end() && is->first < was->first);
    bool takeOld = is == now.end() || (was != pairs_.end() && was->first < is->first);
    if (takeNew) {
      enter(is->first, is->second.trigger);
      ++is;
    } else if (takeOld) {
      // A solid pair that ends is dropped without an event.
      if (was->second.trigger)
        events_.push_back({ContactEvent::TriggerExit, was->first.first, was->first.second});
      ++was;
    } else {
      if (is->second.trigger != was->second.trigger)
        enter(is->first, is->second.trigger);  // switched between trigger and solid: new contact
      else if (is->second.trigger)
        events_.push_back({ContactEvent::TriggerStay, is->first.first, is->first.second});
      ++was;
      ++is;
    }
  }
  // The new pairs become the old ones of the next step, and the other list keeps its memory for
  // reuse.
  pairs_.swap(now);
}

void PhysicsWorld::DropPairs(uint64_t id) {
  // Erasing keeps the sorted order that the search and the walk in FindContacts need.
  std::erase_if(pairs_,
                [id](const auto& p) { return p.first.first == id || p.first.second == id; });
}

void PhysicsWorld::Dispatch() {
  std::vector<ContactEvent>& events = dispatching_;
  std::vector<RawPoint>& points = dispatchingPoints_;
  // The lists trade places, so callbacks run over lists that FindContacts does not fill, and each
  // keeps its memory.
  events.swap(events_);
  points.swap(eventPoints_);
  events_.clear();
  eventPoints_.clear();
  for (const ContactEvent& e : events) {
    // Either collider may have left during an earlier callback: then nothing more fires.
    auto ia = byId_.find(e.a);
    auto ib = byId_.find(e.b);
    if (ia == byId_.end() || ib == byId_.end()) continue;
    // The first delivery may destroy either collider, so the references are tested before the
    // other side is told.
    Ref<Collider> a(ia->second), b(ib->second);
    if (e.kind == ContactEvent::CollisionEnter) {
      const RawPoint* at = points.data() + e.firstPoint;
      DeliverCollision(*a, *b, at, e.pointCount, false);
      if (a && b) DeliverCollision(*b, *a, at, e.pointCount, true);
    } else {
      DeliverTrigger(e.kind, *a, *b);
      if (a && b) DeliverTrigger(e.kind, *b, *a);
    }
  }
  events.clear();
}

namespace {

// The live components of the collider's object and of its body's object that override a hook.
std::vector<Ref<Component>>& Receivers(Collider& self, uint32_t hook,
                                       std::vector<Ref<Component>>& out) {
  out.clear();
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  // The body's object is added only if it is a different one, so no component is told twice.
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != objects[0])
    objects[1] = &body->gameObject();
  for (GameObject* o : objects) {
    if (!o) continue;
    // Receivers are collected before the first call, since a callback may add or remove components
    // while the list is being walked.
    for (auto& c : o->components())
      if (c->hooks() & hook) out.emplace_back(c.get());
  }
  return out;
}

}  // namespace

void PhysicsWorld::DeliverTrigger(ContactEvent::Kind kind, Collider& self, Collider& other) {
  Ref<Collider> otherRef(&other);
  for (Ref<Component>& r : Receivers(self, kHookTrigger, receivers_)) {
    if (!otherRef) return;
    Component* c = r.get();
    // An earlier receiver may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (kind) {
      case ContactEvent::TriggerEnter:
        c->OnTriggerEnter(other);
        break;
      case ContactEvent::TriggerStay:
        c->OnTriggerStay(other);
        break;
      case ContactEvent::TriggerExit:
        c->OnTriggerExit(other);
        break;
      default:
        break;
    }
  }
}

void PhysicsWorld::DeliverCollision(Collider& self, Collider& other, const RawPoint* points,
                                    size_t count, bool flip) {
  // One Collision is filled again for each delivery, so its contents last only until the next one.
  if (!hit_) hit_ = std::make_unique<Collision>();
  Collision& hit = *hit_;
  hit.collider = &other;
  hit.rigidbody = other.attachedRigidbody();
  hit.gameObject = &other.gameObject();
  hit.contacts.clear();
  for (const RawPoint& p : std::span(points, count)) {
    ContactPoint cp;
    // The two surfaces may be slightly apart or overlap, so the point halfway between them is
    // reported.
    cp.point = (p.pointA + p.pointB) * 0.5f;
    // Bullet's normal points from B toward A; each side is told the one toward itself.
    cp.normal = flip ? -p.normalOnB : p.normalOnB;
    cp.separation = p.distance;
    cp.thisCollider = &self;
    cp.otherCollider = &other;
    hit.contacts.push_back(cp);
  }
  Ref<Collider> otherRef(&other);
  for (Ref<Component>& r : Receivers(self, kHookCollision, receivers_)) {
    if (!otherRef) return;
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    c->OnCollisionEnter(hit);
  }
}

// ---- Queries -----------------------------------------------------------------------------

namespace {

struct NearestRay : btCollisionWorld::RayResultCallback {
  const PhysicsWorld* world;
  uint32_t mask;
  bool triggers;
  Collider* found = nullptr;
  btVector3 normal{0, 0, 0};

  bool Accept(const Collider* c) const {
    // The mask is shifted so that the layer's bit comes last: layer 4 with mask 0x10 gives 1. The
    // & 31 keeps the shift in range.
    return c && (mask >> (c->gameObject().layer() & 31) & 1u) && (triggers || !c->isTrigger());
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kTagCollider)
      return Accept(static_cast<const Collider*>(o->getUserPointer()));
    // A body is let through whole because its colliders may be on different layers;
    // addSingleResult tests the one that was hit.
    return o->getUserIndex() == kTagBody;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound, Bullet passes the child index in the triangle field.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = world->ColliderOf(r.m_collisionObject, child);
    // Returning the fraction unchanged turns this hit down but lets the ray go on to colliders
    // behind it.
    if (!Accept(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    found = c;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  float len = glm::length(direction);
  // The tests are written with ! so that NaN fails them too.
  if (!(len > 1e-12f) || !(maxDistance > 0) || !std::isfinite(len)) return false;
  // Transform changes since the last step are brought in first, so a ray cast may rebuild bodies.
  Sync();
  // An infinite reach would give Bullet an end point that is not finite.
  float reach = std::min(maxDistance, kMaxRayLength);
  Vec3 dir = direction / len;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  NearestRay cb;
  cb.world = this;
  cb.mask = layerMask;
  cb.triggers = triggers == QueryTriggers::Collide;
  world_->rayTest(from, to, cb);
  if (!cb.found) return false;
  float f = cb.m_closestHitFraction;
  // A fraction of 0.25 on a reach of 40 is a distance of 10.
  hit.distance = f * reach;
  hit.point = origin + dir * hit.distance;
  Vec3 n = FromBt(cb.normal);
  // A hit without a usable normal is given one that faces back along the ray.
  hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -dir;
  hit.collider = cb.found;
  return true;
}

}  // namespace engine
