#pragma once
// The physics service: one Bullet world per engine, stepped in the fixed step.
//
// One fixed step (Engine::onPhysicsStep, after every OnFixedStep):
//   1. sync      colliders and bodies that joined, changed or were moved by their transform
//                since the last step take their new pose and shape
//   2. simulate  bodies with continuous collision that move fast are swept along their
//                motion first; then one Bullet step of exactly the fixed step
//   3. write     dynamic bodies write their pose to their transforms (parents first)
//   4. contacts  trigger enter / stay / exit and collision enter, in a fixed order
// Game code talks to the world through Physics (queries, gravity, layers) and the
// components; this class is for the engine and its tests.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

class btCollisionObject;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
struct Collision;
class Rigidbody;
class Joint;

class PhysicsWorld : public Service {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Runs one fixed step of `dt` game seconds (the engine calls it from onPhysicsStep).
  void Step(float dt);

  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
               uint32_t layerMask, QueryTriggers triggers);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// Returns true when layers a and b meet.
  bool LayersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }

  /// Counts what is in the world (for tests and tools).
  int colliderCount() const { return int(byId_.size()); }
  int bodyCount() const { return bodyCount_; }
  int jointCount() const { return int(joints_.size()); }
  /// Counts the overlapping or touching collider pairs the last step found.
  int contactPairCount() const { return int(pairs_.size()); }

  // ---- Membership (called by the components) -------------------------------------------------
  void Join(Collider& c);
  void Leave(Collider& c);
  void Join(Rigidbody& b);
  void Leave(Rigidbody& b);
  void Join(Joint& j);
  void Leave(Joint& j);
  /// A collider's shape, trigger flag or centre changed.
  void ColliderChanged(Collider& c);
  /// A body's mass, kind or gravity changed.
  void BodyChanged(Rigidbody& b);
  /// A joint's bodies, anchor or axis changed: it is made again from the current poses.
  void JointChanged(Joint& j);

  /// Brings one body up to date at once (its kind, shape and pose), so that forces and
  /// velocities set right after a change act on what the caller sees.
  void EnsureBody(Rigidbody& b);
  /// Settles which body each collider belongs to, after joins and leaves.
  void ResolveAttachmentsIfNeeded() {
    if (attachDirty_) ResolveAttachments();
  }

  // ---- Internal (PhysicsWorld.cpp) ---------------------------------------------------------
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
  Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;

 private:
  struct RawPoint {
    Vec3 pointA, pointB, normalOnB;
    float distance;
  };
  struct PairState {
    bool trigger = false;
  };
  struct ContactEvent {
    enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter } kind;
    uint64_t a, b;
    // Collision enter only: its points in the step's point list, oriented from a to b.
    uint32_t firstPoint = 0, pointCount = 0;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;

  void Sync();
  void ResolveAttachments();
  void RebuildBody(Rigidbody& b);
  void SetSweep(Rigidbody& b);
  void SweepFastBodies(float dt);
  void RemoveBody(Rigidbody& b);
  void PlaceCollider(Collider& c);
  void RemoveColliderObject(Collider& c);
  void SyncJoints();
  void DetachJoint(Joint& j);
  void ActivateJoint(Joint& j);
  void SetJointFrames(Joint& j);
  void RefreshJointFrames(Rigidbody& b);
  void WriteBack();
  void FindContacts();
  void Dispatch();
  void DeliverTrigger(ContactEvent::Kind kind, Collider& self, Collider& other);
  void DeliverCollision(Collider& self, Collider& other, const RawPoint* points, size_t count,
                        bool flip);
  Rigidbody* BodyOf(const btCollisionObject* o) const;
  void RefreshProxy(btCollisionObject* o);
  void RefreshAllProxies();
  void DropPairs(uint64_t id);
  void QueueResolve(Collider& c);
  void QueueResolveBelow(GameObject& o);
  void ResolveOne(Collider& c);
  void SetAttachment(Collider& c, Rigidbody* body);
  void CompactLists();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  Vec3 gravity_ = Physics::kDefaultGravity;
  uint32_t matrix_[32];
  uint64_t nextId_ = 1;
  // In join order; one that leaves leaves a hole (so leaving costs the same however many
  // there are), and the holes are closed before the next step walks the lists.
  static constexpr size_t kRoomFor = 4096;  // colliders a world makes room for at once
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  bool holes_ = false;
  int bodyCount_ = 0;
  std::vector<uint64_t> resolveQueue_;  // colliders whose body must be looked up again
  std::vector<Joint*> joints_;
  std::unordered_map<uint64_t, Collider*> byId_;
  // Entries of colliders that left, kept for the next to join: a pooled object coming back
  // allocates no entry.
  std::vector<std::unordered_map<uint64_t, Collider*>::node_type> spareIds_;
  bool attachDirty_ = false;
  bool jointsDirty_ = false;
  // Touching pairs by key, sorted; the step builds the next list beside it and swaps.
  std::vector<std::pair<PairKey, PairState>> pairs_, nextPairs_;
  struct FoundPoint {
    PairKey key;
    uint32_t sequence;
    RawPoint point;
  };
  std::vector<FoundPoint> points_;
  std::vector<ContactEvent> events_, dispatching_;
  std::vector<RawPoint> eventPoints_, dispatchingPoints_;
  // Handed to collision hooks, its contact list kept from call to call.
  std::unique_ptr<Collision> hit_;
  struct BodyDepth {
    int depth;
    uint32_t sequence;
    Rigidbody* body;
  };
  std::vector<BodyDepth> writeOrder_;
  std::vector<Ref<Component>> receivers_;

  ListenerToken stepToken_ = 0, unloadToken_ = 0;
};

}  // namespace engine
