#pragma once
// The one seeded generator of the game. Its draws are portable: the same seed gives the same
// numbers on every compiler and library (no std::*_distribution).

#include <cstdint>
#include <vector>

namespace engine {

class Random {
 public:
  /// Restarts the sequence from a seed.
  static void Seed(uint64_t seed);
  /// Returns an integer in [min, max); returns min when max <= min.
  static int Range(int min, int max);
  /// Returns a float in [min, max], both ends included.
  static float Range(float min, float max);
  /// Returns a float in [0, 1], both ends included.
  static float Value();
  /// Returns the next raw 32-bit draw.
  static uint32_t Next();

  /// Queues raw draws that Next (and so every draw) returns, in order, before the generator
  /// goes on: tests script the game's choices with it. RawFor gives the raw draw that
  /// Range(min, max) turns into `value`.
  static void Script(const std::vector<uint32_t>& draws);
  /// Drops what is left of the script.
  static void ClearScript();
  /// Returns how many scripted draws are still queued.
  static int ScriptLeft();
  static uint32_t RawFor(int value, int min, int max);

  struct State {
    uint64_t state, inc;
  };
  static State GetState();
  static void SetState(State s);
};

/// A sequence of draws apart from the run's, for looks and props whose draws must never shift
/// a seeded run. While a Scope of it is alive, every draw of Random comes from this sequence
/// (scripted draws wait for the run's own draws) and the run's sequence stays where it was.
class RandomSequence {
 public:
  explicit RandomSequence(uint64_t seed);

  class Scope {
   public:
    explicit Scope(RandomSequence& sequence);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    RandomSequence* sequence_;  // null when this sequence was already in use
    const RandomSequence* previous_ = nullptr;
    Random::State run_{};
  };

 private:
  Random::State state_{};
};

}  // namespace engine
