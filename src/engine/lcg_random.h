// The platform's 32-bit linear congruential generator, reproduced exactly, and
// the Dice concept that lets tests hand the engine scripted dice instead.
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>

namespace quellstone {

// Anything the engine can draw dice from: DieRoll(n) yields 0 .. n - 1.
template <class T>
concept Dice = requires(T& dice, int n) {
  { dice.DieRoll(n) } -> std::convertible_to<int>;
};

// The game's one kind of die: DieRoll(kDieSides) is a face from 0 to 9.
inline constexpr int kDieSides = 10;

// The affine map seed -> mul * seed + add (mod 2^32). Composing maps lets the
// generator jump any number of steps ahead in O(log steps).
struct LcgStep {
  std::uint32_t mul = 1;
  std::uint32_t add = 0;

  constexpr std::uint32_t operator()(std::uint32_t seed) const { return mul * seed + add; }
  // The map that applies *this first, then next.
  constexpr LcgStep then(LcgStep next) const { return {next.mul * mul, next.mul * add + next.add}; }
};

class LcgRandom {
 public:
  static constexpr LcgStep kStep{134775813u, 1u};

  constexpr explicit LcgRandom(std::uint32_t seed = 0) : m_seed(seed) {}

  constexpr std::uint32_t seed() const { return m_seed; }
  constexpr void setSeed(std::uint32_t seed) { m_seed = seed; }

  // Random(n): the upper 32 bits of the 64-bit product of the new seed and n.
  constexpr std::uint32_t Random(std::uint32_t n) {
    m_seed = kStep(m_seed);
    return scale(m_seed, n);
  }
  constexpr int DieRoll(int n) { return static_cast<int>(Random(static_cast<std::uint32_t>(n))); }

  // Seeds from the milliseconds since midnight UTC, as the platform does.
  void Randomize() { m_seed = millisecondsSinceMidnightUtc(std::chrono::system_clock::now()); }

  constexpr void advance(std::uint64_t steps) { m_seed = jump(steps)(m_seed); }

  // The value Random(n) returns for a given new seed.
  static constexpr std::uint32_t scale(std::uint32_t seed, std::uint32_t n) {
    return static_cast<std::uint32_t>((std::uint64_t{seed} * n) >> 32);
  }

  // The map of `steps` consecutive steps, by repeated squaring.
  static constexpr LcgStep jump(std::uint64_t steps) {
    LcgStep result{};
    for (LcgStep power = kStep; steps != 0; steps >>= 1, power = power.then(power)) {
      if (steps & 1u) result = result.then(power);
    }
    return result;
  }

  static std::uint32_t millisecondsSinceMidnightUtc(std::chrono::system_clock::time_point now);

 private:
  std::uint32_t m_seed;
};

}  // namespace quellstone
