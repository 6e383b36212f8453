#pragma once
// Counts heap allocations in a benchmark program: include it in exactly one file of the
// program (it replaces the global allocator) and read gAllocations around the measured part.
// It counts what C++ code allocates (every form of operator new); what C libraries take with
// malloc themselves (the physics library, OpenAL, the GL driver) is not seen.
// With QUELMAR_ALLOC_TRACE=1 in the environment, every allocation made while gTraceAllocations
// is set prints its call stack to standard error (resolve the addresses with addr2line).

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

inline std::atomic<long> gAllocations{0};
inline std::atomic<bool> gTraceAllocations{false};

namespace allocation_counter {
inline thread_local bool tracing = false;

inline bool TraceWanted() {
  static const bool wanted = [] {
    const char* v = std::getenv("QUELMAR_ALLOC_TRACE");
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now, not inside a traced allocation
    return v && *v == '1';
  }();
  return wanted;
}

inline void Trace(std::size_t n) {
  if (tracing || !gTraceAllocations.load(std::memory_order_relaxed) || !TraceWanted()) return;
  tracing = true;
  void* frames[24];
  const int count = backtrace(frames, 24);
  char line[64];
  const int len = snprintf(line, sizeof line, "--- allocation of %zu bytes\n", n);
  (void)!write(2, line, len);
  backtrace_symbols_fd(frames, count, 2);
  tracing = false;
}
}  // namespace allocation_counter

// Fails the benchmark when its measured part, which should allocate nothing (a level's steady
// state, say), made `made` allocations.
inline void HoldNoAllocation(benchmark::State& state, long made) {
  if (made == 0) return;
  const std::string why = std::to_string(made) +
                          " heap allocations where there should be none (QUELMAR_ALLOC_TRACE=1 "
                          "prints where each was made)";
  state.SkipWithError(why.c_str());
}

// A counting replacement of the global allocator (a malloc/free pair by design).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  allocation_counter::Trace(n);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// Over-aligned allocations do not go through the plain operator new: counted here too.
void* operator new(std::size_t n, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  allocation_counter::Trace(n);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
