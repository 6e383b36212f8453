#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Hide(); co_await Seconds(0.2f); Show(); co_await NextFrame(); }
//   }
//   StartRoutine("Blink", Blink());
//
// A routine runs at once until its first wait. Every wait names its clock:
//   Seconds(s)      game time: stands still at time scale 0 (pause).
//   RealSeconds(s)  real time: runs while paused.
//   NextFrame()     the next frame.    Frames(n)  n frames later.
//   FixedStep()     after the next fixed step's physics (none run at time scale 0).
//   EndOfFrame()    after this frame's render.
//   Until(pred)     the first frame pred() is true.   While(pred)  the first frame it is false.
//   co_await Other()  runs another routine inside this one and goes on when it ends.
// Resumed waits run after the frame's delayed calls (see Engine.h). A wait never ends in the
// frame it began, except EndOfFrame and FixedStep.
//
// Compiler caveat (GCC 12): a temporary that owns something (a lambda capturing a shared_ptr
// or a string, a std::string argument) inside a co_await expression is destroyed twice. Name
// such a value first: `auto ready = [op] { return op->isDone; }; co_await Until(ready);`.
// Until and While refuse an owning temporary at compile time; lambdas capturing `this`,
// references or plain values are fine as they are.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from kept blocks of a few sizes (see RoutineFrames), so starting a routine
    // in the steady state allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = o.handle_;
      o.handle_ = nullptr;
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Gives up the coroutine frame (the scheduler owns it from then on).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool valid() const { return handle_ != nullptr; }

  // Awaiting a routine runs it as a child.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_ = nullptr;
};

/// The store of routine frames: a finished routine's frame is kept for the next routine of
/// its size class (64-byte steps up to 4 KiB; larger frames go to the heap each time).
struct RoutineFrames {
  static void* Take(std::size_t size);
  static void Give(void* frame, std::size_t size) noexcept;
  /// Frames kept for reuse now (for tests).
  static std::size_t kept();
};

/// Identifies one started routine; empty when the start was refused.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t {
  None,
  GameSeconds,
  RealSeconds,
  Frames,
  FixedStep,
  EndOfFrame,
  Until,
  While
};

namespace detail {
/// Files the current routine under a wait; called by the awaitables below.
void SuspendCurrentRoutine(std::coroutine_handle<> leaf, WaitKind kind, double amount,
                           std::function<bool()> predicate);

template <class F>
constexpr void CheckAwaitOperand() {
  static_assert(
      std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
      "name a predicate that owns its captures before co_await (see Routine.h)");
}

struct WaitAwaiter {
  WaitKind kind;
  double amount;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    SuspendCurrentRoutine(h, kind, amount, std::move(predicate));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `s` seconds of game time.
inline detail::WaitAwaiter Seconds(float s) {
  return {WaitKind::GameSeconds, s, {}};
}
/// Waits `s` seconds of real time (runs while paused).
inline detail::WaitAwaiter RealSeconds(float s) {
  return {WaitKind::RealSeconds, s, {}};
}
/// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() {
  return {WaitKind::Frames, 1, {}};
}
/// Waits n frames (at least one).
inline detail::WaitAwaiter Frames(int n) {
  return {WaitKind::Frames, double(n < 1 ? 1 : n), {}};
}
/// Waits until after the next fixed step.
inline detail::WaitAwaiter FixedStep() {
  return {WaitKind::FixedStep, 0, {}};
}
/// Waits until this frame has rendered.
inline detail::WaitAwaiter EndOfFrame() {
  return {WaitKind::EndOfFrame, 0, {}};
}
/// Waits for the first frame on which pred() is true.
template <class F>
detail::WaitAwaiter Until(F&& pred) {
  detail::CheckAwaitOperand<F>();
  return {WaitKind::Until, 0, std::function<bool()>(std::forward<F>(pred))};
}
/// Waits for the first frame on which pred() is false.
template <class F>
detail::WaitAwaiter While(F&& pred) {
  detail::CheckAwaitOperand<F>();
  return {WaitKind::While, 0, std::function<bool()>(std::forward<F>(pred))};
}

}  // namespace engine
