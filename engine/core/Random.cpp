/*
 * Produces raw 32-bit draws from one global state g and maps them to integers and floats. Next is
 * the source behind both Range forms and Value: it serves queued script draws first, unless a
 * RandomSequence scope is alive, and otherwise steps g. A scope swaps its sequence's state into g,
 * and at its end saves that state and puts the earlier one back.
 */
#include "engine/core/Random.h"

#include <deque>

namespace engine {
namespace {
// PCG32 (O'Neill), a small generator with a fully specified output.
Random::State g{0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};
std::deque<uint32_t>& Scripted() {
  static std::deque<uint32_t> draws;
  return draws;
}
const RandomSequence* inUse = nullptr;  // the sequence of the innermost scope, if any
}  // namespace

void Random::Script(const std::vector<uint32_t>& draws) {
  Scripted().insert(Scripted().end(), draws.begin(), draws.end());
}

void Random::ClearScript() {
  Scripted().clear();
}

int Random::ScriptLeft() {
  return static_cast<int>(Scripted().size());
}

// RawFor(3, 1, 7) has span 6 and gives 6 + 2 = 8. Range(1, 7) has threshold 4, accepts 8 and
// returns 1 + 8 % 6 = 3.
uint32_t Random::RawFor(int value, int min, int max) {
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // One span up from the value: never below the rejection threshold, which is under one span.
  return span + static_cast<uint32_t>(static_cast<int64_t>(value) - min);
}

uint32_t Random::Next() {
  if (!inUse && !Scripted().empty()) {
    const uint32_t r = Scripted().front();
    Scripted().pop_front();
    return r;
  }
  const uint64_t old = g.state;
  g.state = old * 6364136223846793005ULL + g.inc;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

void Random::Seed(uint64_t seed) {
  g.state = 0;
  // The low bit makes the increment odd, which the generator needs for its full period.
  g.inc = (seed << 1u) | 1u;
  Next();
  g.state += seed;
  Next();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw unbiased.
  const uint32_t threshold = (0u - span) % span;
  uint32_t r;
  do
    r = Next();
  while (r < threshold);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // Dividing by 2^32 - 1 makes the highest draw exactly 1; double holds 32-bit integers exactly,
  // float does not.
  return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

Random::State Random::GetState() {
  return g;
}
void Random::SetState(State s) {
  g = s;
}

}  // namespace engine

namespace engine {

RandomSequence::RandomSequence(uint64_t seed) {
  const Random::State run = Random::GetState();
  Random::Seed(seed);
  state_ = Random::GetState();
  Random::SetState(run);
}

RandomSequence::Scope::Scope(RandomSequence& sequence)
    : sequence_(inUse == &sequence ? nullptr : &sequence), run_(Random::GetState()) {
  // A nested scope on the sequence already in use changes nothing, so draws simply go on.
  if (!sequence_) return;
  Random::SetState(sequence_->state_);
  previous_ = inUse;
  inUse = sequence_;
}

RandomSequence::Scope::~Scope() {
  if (!sequence_) return;
  sequence_->state_ = Random::GetState();
  Random::SetState(run_);
  inUse = previous_;
}

}  // namespace engine
