/*
 * Runs coroutines and delayed calls from two slot lists as they come due. Start takes over a
 * routine's frame and Resume runs it to its next wait; there the awaiter calls Suspend, which
 * notes the wait in the entry, and Resume then has File queue it, in a heap for timed waits or a
 * list for the others. The Run methods take due items from those queues and resume them. Items
 * left behind by a stopped routine or cancelled call are not searched for: they carry a ticket
 * number and are dropped when it no longer matches.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

struct Scheduler::RoutineEntry {
  uint32_t generation = 0;  // 0: free slot
  Component* owner = nullptr;
  // Tested before owner is followed, since that pointer dangles once the component is destroyed.
  std::weak_ptr<char> ownerLife;
  // The owner's routineEpoch_ at the start; once the two differ, the routine counts as ownerless.
  uint32_t epoch = 0;
  Name name;
  std::coroutine_handle<> root;
  // The innermost suspended coroutine: root itself, or a child it is awaiting. Resuming goes here.
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double due = 0;
  int64_t filedFrame = -1;
  std::function<bool()> predicate;
  // New at each filing, so a queued item from an earlier wait no longer matches.
  uint32_t ticket = 0;
  bool running = false;
  bool stopped = false;
};

struct Scheduler::CallEntry {
  uint32_t generation = 0;
  const Component* owner = nullptr;
  std::weak_ptr<char> ownerLife;
  Name name;
  std::function<void()> fn;
  double due = 0;
  double period = -1;  // < 0: once
  uint32_t ticket = 0;
};

Scheduler::Scheduler() {
  // Room for a level's routines and calls: the lists grow only past the most ever pending.
  routines_.reserve(kRoomFor);
  freeRoutines_.reserve(kRoomFor);
  calls_.reserve(kRoomFor);
  freeCalls_.reserve(kRoomFor);
  dueCalls_.reserve(kRoomFor / 4);
  scratch_.reserve(kRoomFor / 4);
  scratch2_.reserve(kRoomFor / 4);
  predicateWaits_.reserve(kRoomFor / 4);
  fixedWaits_.reserve(kRoomFor / 4);
  endWaits_.reserve(kRoomFor / 4);
  for (MinHeap* heap : {&gameWaits_, &realWaits_, &frameWaits_, &callHeap_}) {
    std::vector<HeapItem> room;
    room.reserve(kRoomFor);
    *heap = MinHeap(std::greater<HeapItem>(), std::move(room));
  }
}
Scheduler::~Scheduler() {
  Clear();
}

void Scheduler::SetNow(double gameTime, double realTime, int64_t frame) {
  nowGame_ = gameTime;
  nowReal_ = realTime;
  nowFrame_ = frame;
}

// Short names are copied into the entry; a longer one is stored once in longNames_ and pointed at,
// so repeated starts under it add nothing.
void Scheduler::SetName(Name& held, std::string_view name) {
  held.longer = nullptr;
  if (name.size() <= Name::kHeld) {
    std::copy(name.begin(), name.end(), held.text);
    held.size = static_cast<uint8_t>(name.size());
    return;
  }
  auto it = longNames_.find(name);
  if (it == longNames_.end()) it = longNames_.emplace(name).first;
  held.longer = &*it;
  held.size = 0;
}

// ---- Routines ---------------------------------------------------------------------------------

RoutineHandle Scheduler::Start(Component& owner, std::string_view name, Routine routine) {
  if (!routine.valid()) return {};
  // A refused routine's frame is destroyed along with the parameter.
  if (!owner.gameObject().activeInHierarchy()) {
    LogWarning("Routine '{}' not started: object '{}' is inactive", name,
               owner.gameObject().name());
    return {};
  }
  uint32_t slot;
  if (!freeRoutines_.empty()) {
    slot = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    slot = static_cast<uint32_t>(routines_.size());
    routines_.emplace_back();
  }
  RoutineEntry& e = routines_[slot];
  e.generation = nextGeneration_++;
  e.owner = &owner;
  e.ownerLife = owner.lifetime().Watch();
  e.epoch = owner.routineEpoch_;
  SetName(e.name, name);
  e.root = routine.Release();
  e.leaf = e.root;
  e.wait = WaitKind::None;
  e.stopped = false;
  // Taken before Resume: a routine without waits ends inside it, which frees the slot, and the
  // handle then matches nothing.
  const RoutineHandle handle{slot, e.generation};
  Resume(slot);
  return handle;
}

void Scheduler::Resume(uint32_t slot) {
  // One routine can start another, so the outer one's slot is put back afterwards for its own next
  // wait.
  const int32_t previous = current_;
  current_ = static_cast<int32_t>(slot);
  {
    RoutineEntry& e = routines_[slot];
    e.running = true;
    e.wait = WaitKind::None;
    e.predicate = nullptr;
    std::coroutine_handle<> leaf = e.leaf;
    leaf.resume();  // may start other routines: routines_ can grow, so index again below
  }
  current_ = previous;
  RoutineEntry& e = routines_[slot];
  e.running = false;
  // A coroutine may be destroyed only while suspended, which is why Stop just marks a running one
  // and leaves the rest to this point.
  if (e.stopped || e.root.done()) {
    Finish(slot);
    return;
  }
  if (e.wait == WaitKind::None) {  // suspended on a foreign awaiter: look again next frame
    e.wait = WaitKind::Frames;
    e.due = static_cast<double>(nowFrame_ + 1);
    e.filedFrame = nowFrame_;
  }
  File(slot);
}

void Scheduler::Suspend(std::coroutine_handle<> leaf, WaitKind kind, double amount,
                        std::function<bool()> pred) {
  if (current_ < 0) {
    LogError("A routine waited outside the scheduler; start it with StartRoutine");
    return;
  }
  RoutineEntry& e = routines_[current_];
  e.leaf = leaf;
  e.wait = kind;
  e.filedFrame = nowFrame_;
  e.predicate = std::move(pred);
  // At game time 10, Seconds(2) is due at 12; in frame 7, NextFrame is due at 8. The other kinds
  // have no due time and sit in plain lists.
  switch (kind) {
    case WaitKind::GameSeconds:
      e.due = nowGame_ + amount;
      break;
    case WaitKind::RealSeconds:
      e.due = nowReal_ + amount;
      break;
    case WaitKind::Frames:
      e.due = static_cast<double>(nowFrame_) + amount;
      break;
    default:
      e.due = 0;
      break;
  }
}

void Scheduler::File(uint32_t slot) {
  RoutineEntry& e = routines_[slot];
  e.ticket = nextGeneration_++;
  const HeapItem item{e.due, slot, e.ticket};
  switch (e.wait) {
    case WaitKind::GameSeconds:
      gameWaits_.push(item);
      break;
    case WaitKind::RealSeconds:
      realWaits_.push(item);
      break;
    case WaitKind::Frames:
      frameWaits_.push(item);
      break;
    case WaitKind::FixedStep:
      fixedWaits_.push_back(item);
      break;
    case WaitKind::EndOfFrame:
      endWaits_.push_back(item);
      break;
    case WaitKind::Until:
    case WaitKind::While:
      predicateWaits_.push_back(item);
      break;
    case WaitKind::None:
      break;
  }
}

void Scheduler::Finish(uint32_t slot) {
  RoutineEntry& e = routines_[slot];
  if (e.generation == 0) return;
  // The slot is cleared and freed before the frame goes, because destructors of the routine's
  // locals may call back into the scheduler.
  std::coroutine_handle<> root = e.root;
  e = RoutineEntry{};
  freeRoutines_.push_back(slot);
  if (root) root.destroy();  // destroys nested child frames too
}

bool Scheduler::OwnerGone(const RoutineEntry& e) const {
  return e.ownerLife.expired() || e.owner->routineEpoch_ != e.epoch;
}

void Scheduler::Stop(RoutineHandle h) {
  if (!h || h.slot >= routines_.size()) return;
  RoutineEntry& e = routines_[h.slot];
  if (e.generation != h.generation) return;
  if (e.running)
    e.stopped = true;
  else
    Finish(h.slot);
}

void Scheduler::StopByName(const Component& owner, std::string_view name) {
  for (uint32_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.generation && e.owner == &owner && e.name.view() == name) Stop({i, e.generation});
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (uint32_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.generation && e.owner == &owner) Stop({i, e.generation});
  }
}

int Scheduler::Count(const Component& owner, std::string_view name) const {
  int n = 0;
  for (const RoutineEntry& e : routines_)
    if (e.generation && !e.stopped && e.owner == &owner &&
        (name.empty() || e.name.view() == name) && !OwnerGone(e))
      ++n;
  return n;
}

// Due items are gathered first and resumed at the end, so a wait filed by a resumed routine is not
// looked at until the next call. Game-time waits go first, then real-time, frames and predicates.
void Scheduler::RunDueRoutines(double gameTime, double realTime, int64_t frame) {
  SetNow(gameTime, realTime, frame);
  scratch_.clear();
  scratch2_.clear();
  auto drain = [&](MinHeap& heap, double now) {
    while (!heap.empty() && heap.top().due <= now) {
      const HeapItem item = heap.top();
      heap.pop();
      const RoutineEntry& e = routines_[item.slot];
      // The item's generation field holds the ticket it was filed with.
      if (e.generation == 0 || e.ticket != item.generation) continue;  // stale
      // Seconds(0) begun in this frame is due at once but held over to the next. Frame waits need
      // no such check, as their due frame lies ahead.
      if (e.filedFrame == frame && e.wait != WaitKind::Frames)
        scratch2_.push_back(item);  // never end a wait in the frame it began
      else
        scratch_.push_back(item);
    }
    // Put back after the loop; pushed inside it, they would be popped again without end.
    for (const HeapItem& item : scratch2_)
      heap.push(item);
    scratch2_.clear();
  };
  drain(gameWaits_, gameTime);
  drain(realWaits_, realTime);
  drain(frameWaits_, static_cast<double>(frame));

  // Predicates are looked at every frame.
  size_t keep = 0;
  // Items still waiting are packed to the front. keep does not pass i, so it overwrites only items
  // already read.
  for (size_t i = 0; i < predicateWaits_.size(); ++i) {
    const HeapItem item = predicateWaits_[i];
    RoutineEntry& e = routines_[item.slot];
    if (e.generation == 0 || e.ticket != item.generation) continue;
    // Checked before the predicate runs, since that may use the owner.
    if (OwnerGone(e)) {
      Finish(item.slot);
      continue;
    }
    if (e.filedFrame == frame) {
      predicateWaits_[keep++] = item;
      continue;
    }
    const bool value = e.predicate ? e.predicate() : true;
    const bool done = (e.wait == WaitKind::Until) ? value : !value;
    if (done)
      scratch_.push_back(item);
    else
      predicateWaits_[keep++] = item;
  }
  predicateWaits_.resize(keep);

  ResumeItems(scratch_);
}

void Scheduler::ResumeItems(std::vector<HeapItem>& items) {
  for (const HeapItem& item : items) {
    RoutineEntry& e = routines_[item.slot];
    // An earlier routine in this batch may have stopped this one.
    if (e.generation == 0 || e.ticket != item.generation) continue;  // stale
    if (OwnerGone(e)) {
      Finish(item.slot);
      continue;
    }
    Resume(item.slot);
  }
  items.clear();
}

void Scheduler::RunFixedStepRoutines() {
  if (fixedWaits_.empty()) return;
  scratch_.swap(fixedWaits_);  // waits filed while these run belong to the next step
  ResumeItems(scratch_);
}

void Scheduler::RunEndOfFrameRoutines() {
  if (endWaits_.empty()) return;
  // ResumeItems left scratch_ empty, so endWaits_ is empty after the swap and a new EndOfFrame
  // wait goes to the next run.
  scratch_.swap(endWaits_);
  ResumeItems(scratch_);
}

size_t Scheduler::pendingRoutines() const {
  return routines_.size() - freeRoutines_.size();
}

// ---- Delayed calls ----------------------------------------------------------------------------

void Scheduler::Call(Component& owner, std::string_view name, double first, double period,
                     std::function<void()> fn) {
  uint32_t slot;
  if (!freeCalls_.empty()) {
    slot = freeCalls_.back();
    freeCalls_.pop_back();
  } else {
    slot = static_cast<uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  CallEntry& c = calls_[slot];
  // The generation lasts for the life of the call; the ticket is renewed with each period.
  c.generation = nextGeneration_++;
  c.owner = &owner;
  c.ownerLife = owner.lifetime().Watch();
  SetName(c.name, name);
  c.fn = std::move(fn);
  c.due = nowGame_ + (first > 0 ? first : 0);
  c.period = period;
  c.ticket = nextGeneration_++;
  callHeap_.push({c.due, slot, c.ticket});
}

void Scheduler::Cancel(const Component& owner, const std::string_view* name) {
  for (uint32_t i = 0; i < calls_.size(); ++i) {
    CallEntry& c = calls_[i];
    if (c.generation && c.owner == &owner && (!name || c.name.view() == *name)) {
      // The queued heap item stays and is dropped as stale when it comes due.
      c = CallEntry{};
      freeCalls_.push_back(i);
    }
  }
}

bool Scheduler::IsCalling(const Component& owner, std::string_view name) const {
  // A dead owner's call keeps its slot until it comes due, hence the lifetime test.
  for (const CallEntry& c : calls_)
    if (c.generation && c.owner == &owner && c.name.view() == name && !c.ownerLife.expired())
      return true;
  return false;
}

void Scheduler::RunDueCalls(double gameTime) {
  nowGame_ = gameTime;
  dueCalls_.clear();
  // Taken off the heap before any runs, so a call added with no delay waits for the next
  // RunDueCalls.
  while (!callHeap_.empty() && callHeap_.top().due <= gameTime) {
    dueCalls_.push_back(callHeap_.top());
    callHeap_.pop();
  }
  for (const HeapItem& item : dueCalls_) {
    CallEntry* c = &calls_[item.slot];
    if (c->generation == 0 || c->ticket != item.generation) continue;
    if (c->ownerLife.expired()) {
      *c = CallEntry{};
      freeCalls_.push_back(item.slot);
      continue;
    }
    // Held here while it runs (moved, not copied): the call may cancel itself or add calls,
    // which may move the list.
    std::function<void()> fn = std::move(c->fn);
    if (c->period < 0) {
      // A one-shot call is no longer pending once it runs: inside it IsCalling is false, and a
      // call that re-arms itself by its name starts afresh.
      *c = CallEntry{};
      freeCalls_.push_back(item.slot);
      fn();
      continue;
    }
    const uint32_t generation = c->generation;
    fn();
    c = &calls_[item.slot];                     // the call may have added calls
    if (c->generation != generation) continue;  // cancelled while it ran
    if (c->period >= 0 && !c->ownerLife.expired()) {
      c->fn = std::move(fn);
      // Steps from the old due time to keep the beat: due 10, period 0.5, time 10.1 gives 10.5. At
      // time 12 it gives just past 12, so missed beats are not made up one by one. A period of 0
      // becomes a tiny step.
      c->due = std::max(c->due + std::max(c->period, 1e-6), gameTime + 1e-9);
      c->ticket = nextGeneration_++;
      callHeap_.push({c->due, item.slot, c->ticket});
    } else {
      *c = CallEntry{};
      freeCalls_.push_back(item.slot);
    }
  }
  dueCalls_.clear();
}

size_t Scheduler::pendingCalls() const {
  return calls_.size() - freeCalls_.size();
}

void Scheduler::Clear() {
  // Handles do not own their frames, so clearing the list alone would not destroy them; Finish
  // does. Calls need no such step.
  for (uint32_t i = 0; i < routines_.size(); ++i)
    if (routines_[i].generation && !routines_[i].running) Finish(i);
  routines_.clear();
  freeRoutines_.clear();
  gameWaits_ = {};
  realWaits_ = {};
  frameWaits_ = {};
  predicateWaits_.clear();
  fixedWaits_.clear();
  endWaits_.clear();
  calls_.clear();
  freeCalls_.clear();
  callHeap_ = {};
}

}  // namespace engine
