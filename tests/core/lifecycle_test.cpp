/*
 * Checks when components get their hooks, by letting recorders write into one log and comparing
 * the whole text, so an extra or missing hook fails as well as a wrong order. Wake and enable come
 * inside the call that creates or activates an object, start waits for a frame, and a plain
 * Destroy waits for the end of the frame. The usual pattern is to set up, run a frame, clear the
 * log, act and compare; without the clear, the setup's hooks would be in the text too.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Ref.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

class LifecycleTest : public EngineTest {
 protected:
  // Members of this class are destroyed before those of its base, so without the reset `log` would
  // be gone while the engine still tears down components that write to it.
  ~LifecycleTest() override { engine.reset(); }  // components log into `log` until then
  TestLog log;
};

TEST_F(LifecycleTest, InstantiateWakesAndEnablesTheWholeTreeInsideTheCall) {
  Prefab p{"Pair", [&](GameObject& root) {
             root.AddComponent<Recorder>(&log, "a")->quiet = true;
             GameObject* child = GameObject::Create("Child", &root.transform());
             child->AddComponent<Recorder>(&log, "b")->quiet = true;
           }};
  GameObject* o = Instantiate(p, Vec3(1, 2, 3));
  EXPECT_EQ(o->name(), "Pair");
  // Every wake in the tree comes before the first enable, so an OnEnable can rely on its siblings
  // and children having woken.
  EXPECT_EQ(log.Joined(), "a.wake b.wake a.enable b.enable");
  log.Clear();
  RunFrames(1);
  EXPECT_EQ(log.Joined(), "a.start b.start");
}

TEST_F(LifecycleTest, InactiveTemplateHasNotWokenUntilSwitchedOn) {
  Prefab p{"Off", [&](GameObject& root) {
             root.AddComponent<Recorder>(&log, "a")->quiet = true;
             // Switching the root off while the tree is still being built keeps Instantiate from
             // waking it.
             root.SetActive(false);
           }};
  GameObject* o = Instantiate(p);
  RunFrames(2);
  EXPECT_EQ(log.Joined(), "");
  EXPECT_FALSE(o->GetComponent<Recorder>()->woken());
  o->SetActive(true);
  EXPECT_EQ(log.Joined(), "a.wake a.enable");
  RunFrames(1);
  EXPECT_EQ(log.Joined(), "a.wake a.enable a.start");
}

TEST_F(LifecycleTest, EnableAndDisableOnEveryEffectiveTransition) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  auto* r = child->AddComponent<Recorder>(&log, "c");
  r->quiet = true;
  RunFrames(1);
  log.Clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  child->SetActive(false);  // no effective change: no hook
  parent->SetActive(true);  // child still off
  child->SetActive(true);
  r->SetEnabled(false);
  r->SetEnabled(true);
  // Of the seven switches above, only four log anything: the parent going off, the child coming
  // back on under an active parent, and the two SetEnabled calls. Turning the parent on does
  // nothing, because the child's own switch is still off.
  EXPECT_EQ(log.Joined(), "c.disable c.enable c.disable c.enable");
}

TEST_F(LifecycleTest, StartIsDeferredUntilFirstActiveAndPrecedesFirstUpdate) {
  GameObject* o = GameObject::Create("O");
  // The object goes off before the component is added; on an active object AddComponent would wake
  // and enable it at once.
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>(&log, "r");
  RunFrames(3);
  EXPECT_EQ(log.Joined(), "");
  o->SetActive(true);
  RunFrames(1);
  // The first 1/60 s frame holds no 0.02 s fixed step yet.
  EXPECT_EQ(log.Joined(), "r.wake r.enable r.start r.update r.late");
  log.Clear();
  RunFrames(1);
  EXPECT_EQ(log.Joined(), "r.fixed r.update r.late");
  (void)r;
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsFirstUpdate) {
  GameObject* host = GameObject::Create("Host");
  auto* spawner = host->AddComponent<Recorder>(&log, "host");
  spawner->quiet = true;
  bool spawned = false;
  spawner->onUpdate = [&] {
    // The callback runs every frame, so without this flag the second frame would create another
    // "Late".
    if (spawned) return;
    spawned = true;
    GameObject* late = GameObject::Create("Late");
    late->AddComponent<Recorder>(&log, "late");
  };
  RunFrames(1);  // host starts, updates and creates "Late" (which wakes and enables at once)
  EXPECT_EQ(log.Joined(), "host.wake host.enable host.start late.wake late.enable");
  log.Clear();
  RunFrames(1);
  // This frame holds a fixed step, but the new component gets none before its start.
  EXPECT_EQ(log.Joined(), "late.start late.update late.late");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject* o = GameObject::Create("O");
  auto* r = o->AddComponent<Recorder>(&log, "r");
  RunFrames(1);
  log.Clear();
  // The Refs are taken while the objects live. After the frame that destroys them the raw pointers
  // dangle, and only the Refs may be asked.
  Ref<GameObject> ref(o);
  Ref<Recorder> comp(r);
  r->onUpdate = [&] { Destroy(o); };
  RunFrames(1);
  // Destroy was called during the update, yet the late update still runs before disable and
  // destroy.
  EXPECT_EQ(log.Joined(), "r.fixed r.update r.late r.disable r.destroy");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  RunFrames(1);
  // The count stays at the five entries of the frame before, so a destroyed component gets no
  // further hooks.
  EXPECT_EQ(log.lines.size(), 5u);
}

TEST_F(LifecycleTest, SwitchingOffFromInsideOwnEnable) {
  GameObject* o = GameObject::Create("O");
  o->SetActive(false);
  auto* first = o->AddComponent<Recorder>(&log, "a");
  auto* second = o->AddComponent<Recorder>(&log, "b");
  first->quiet = second->quiet = true;
  first->onEnable = [&] { o->SetActive(false); };
  o->SetActive(true);
  // "a" switches the object off while being enabled: it is disabled again, "b" never enables.
  EXPECT_EQ(log.Joined(), "a.wake b.wake a.enable a.disable");
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_FALSE(second->isActiveAndEnabled());
  // Off and on again in one chain works.
  first->onEnable = nullptr;
  log.Clear();
  o->SetActive(true);
  o->SetActive(false);
  o->SetActive(true);
  // Each switch finishes for both components, in the order they were added, before the next one
  // begins. No frame runs, so no start appears.
  EXPECT_EQ(log.Joined(), "a.enable b.enable a.disable b.disable a.enable b.enable");
}

TEST_F(LifecycleTest, PhasesRunOnASnapshot) {
  GameObject* o = GameObject::Create("O");
  // "a" has to be added before "b": hooks run in that order, and "b" would otherwise have had its
  // update before being disabled.
  auto* a = o->AddComponent<Recorder>(&log, "a");
  auto* b = o->AddComponent<Recorder>(&log, "b");
  RunFrames(1);
  log.Clear();
  a->quiet = false;
  // "a" disables "b" during the update phase: b's update is skipped this very frame.
  a->onUpdate = [&] { b->SetEnabled(false); };
  RunFrames(1);
  // The fixed step comes before the update phase, so "b" still gets that one; after "b.disable" it
  // has neither update nor late update.
  EXPECT_EQ(log.Joined(), "a.fixed b.fixed a.update b.disable a.late");
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestroyImmediate) {
  GameObject* o = GameObject::Create("O");
  auto* r = o->AddComponent<Recorder>(&log, "r");
  Ref<GameObject> ro(o);
  Ref<Recorder> rr(r);
  EXPECT_EQ(rr.get(), r);
  // No frame is run here: the Refs must read empty as soon as the call returns.
  DestroyImmediate(o);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rr);
  EXPECT_EQ(rr.get(), nullptr);
}

TEST_F(LifecycleTest, LookupsFindComponentsAndPaths) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", &root->transform());
  GameObject* b = GameObject::Create("B", &a->transform());
  b->AddComponent<Recorder>(&log, "b");
  b->SetTag("Player");
  EXPECT_EQ(root->transform().Find("A/B"), &b->transform());
  EXPECT_EQ(root->transform().Find("A/X"), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
  // "B" keeps its own switch on but becomes inactive through its parent. Lookups then skip it
  // unless they are passed true, which includes inactive objects.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
  EXPECT_TRUE(b->CompareTag("Player"));
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  a->SetActive(true);
  EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
  GameObject* p = GameObject::Create("P");
  GameObject* c = GameObject::Create("C", &p->transform());
  p->transform().SetPosition(Vec3(10, 0, 0));
  p->transform().SetEulerAngles(Vec3(0, 90, 0));
  c->transform().SetLocalPosition(Vec3(0, 0, 1));
  const Vec3 w = c->transform().position();
  // The parent's 90 degree turn about y carries the child's local +z onto world +x, so (0, 0, 1)
  // becomes (1, 0, 0) and the parent's 10 makes it 11.
  EXPECT_NEAR(w.x, 11, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  // Reparent keeping the world pose.
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().position().x, 11, 1e-4);
  // Without a parent, local and world position are the same, so the local x has to change from 0
  // to 11 to keep the child in place.
  EXPECT_NEAR(c->transform().localPosition().x, 11, 1e-4);
  // Read after the reparenting, so only the move below can account for a new version.
  const uint64_t v = c->transform().version();
  c->transform().SetLocalPosition(Vec3(0));
  EXPECT_NE(c->transform().version(), v);
}
