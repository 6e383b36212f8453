#include "engine/core/Routine.h"

#include <exception>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Game code raises no exceptions; one escaping a routine ends that routine, logged.
  try {
    throw;
  } catch (const std::exception& e) {
    LogError("A routine ended with an exception: {}", e.what());
  } catch (...) {
    LogError("A routine ended with an unknown exception");
  }
}

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QUELMAR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QUELMAR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QUELMAR_POISON(p, n) ((void)(p), (void)(n))
#define QUELMAR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
constexpr std::size_t kFrameStep = 64, kFrameClasses = 64;  // up to 4 KiB
struct FrameBlock {
  FrameBlock* next;
};
struct FrameLists {
  std::mutex lock;
  FrameBlock* heads[kFrameClasses] = {};
  std::size_t kept = 0;
  bool warmed = false;
};
// Never destroyed: a routine may end while the process tears its statics down.
FrameLists& Lists() {
  static FrameLists& lists = *new FrameLists;
  return lists;
}
std::size_t ClassOf(std::size_t size) {
  return size == 0 ? 0 : (size + kFrameStep - 1) / kFrameStep - 1;
}

// The first frame taken fills every small class with a few blocks, so that the first routine
// of a kind started in a level finds its frame waiting.
constexpr std::size_t kWarmClasses = 16, kWarmBlocks = 4;  // up to 1 KiB

void Warm(FrameLists& lists) {
  lists.warmed = true;
  for (std::size_t c = 0; c < kWarmClasses; ++c)
    for (std::size_t i = 0; i < kWarmBlocks; ++i) {
      auto* block = static_cast<FrameBlock*>(::operator new((c + 1) * kFrameStep));
      block->next = lists.heads[c];
      lists.heads[c] = block;
      ++lists.kept;
      QUELMAR_POISON(reinterpret_cast<char*>(block) + sizeof(FrameBlock),
                     (c + 1) * kFrameStep - sizeof(FrameBlock));
    }
}
}  // namespace

void* RoutineFrames::Take(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kFrameClasses) return ::operator new(size);
  FrameLists& lists = Lists();
  std::lock_guard<std::mutex> hold(lists.lock);
  if (!lists.warmed) Warm(lists);
  if (FrameBlock* block = lists.heads[c]) {
    QUELMAR_UNPOISON(block, (c + 1) * kFrameStep);
    lists.heads[c] = block->next;
    --lists.kept;
    return block;
  }
  return ::operator new((c + 1) * kFrameStep);
}

void RoutineFrames::Give(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  FrameLists& lists = Lists();
  std::lock_guard<std::mutex> hold(lists.lock);
  auto* block = static_cast<FrameBlock*>(frame);
  block->next = lists.heads[c];
  lists.heads[c] = block;
  ++lists.kept;
  // A kept frame reads as freed memory to the address checker, as a heap frame would.
  QUELMAR_POISON(reinterpret_cast<char*>(block) + sizeof(FrameBlock),
                 (c + 1) * kFrameStep - sizeof(FrameBlock));
}

std::size_t RoutineFrames::kept() {
  FrameLists& lists = Lists();
  std::lock_guard<std::mutex> hold(lists.lock);
  return lists.kept;
}

void* Routine::promise_type::operator new(std::size_t size) {
  return RoutineFrames::Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  RoutineFrames::Give(frame, size);
}

namespace detail {
void SuspendCurrentRoutine(std::coroutine_handle<> leaf, WaitKind kind, double amount,
                           std::function<bool()> predicate) {
  Engine::Current().scheduler().Suspend(leaf, kind, amount, std::move(predicate));
}
}  // namespace detail

}  // namespace engine
