// A game's events against the exact odds: what each event added to a figure,
// the exact distribution of the figure's sum over the events (convolved from
// each event's own, the events being independent) and where the game's own
// sum stands in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "air_combat.h"
#include "air_combat_odds.h"
#include "bombardment.h"
#include "bombardment_distribution.h"

namespace quellstone {

// One air combat of a game: its settings (their run count unused), whose
// aircraft is the player's, and the two counters that the engagement added.
struct AirCombatEvent {
  AirCombatSettings settings = kAirCombatDefaults;
  bool mineActive = true;          // else the player's aircraft is the inactive side's
  TallyIndex activeEnded = kAC;    // AX2 .. AC
  TallyIndex inactiveEnded = kDC;  // DX2 .. DC
  friend bool operator==(const AirCombatEvent&, const AirCombatEvent&) = default;
};

// One raid of a game: its target rows and options (the run count unused),
// whether the player flew it, and what it destroyed over all its rows.
struct RaidEvent {
  BombardmentSettings settings = kBombardmentDefaults;
  bool mineBombers = true;  // else it was a raid on the player's targets
  std::int32_t points = 0;
  std::int32_t factories = 0;
  friend bool operator==(const RaidEvent&, const RaidEvent&) = default;
};

using GameEvent = std::variant<AirCombatEvent, RaidEvent>;

// Whether what the event says happened has a chance under its settings.
bool outcomeHasChance(const AirCombatEvent& event);
bool outcomeHasChance(const RaidEvent& event);

// ---- The figures of a game

// The player's aircraft and the other side's over the air combats; the
// player's raids and the raids on him.
enum class LuckFamily : std::uint8_t { myAircraft, theirAircraft, myRaids, theirRaids };

enum class LuckMeasure : std::uint8_t {
  pilotKilled,
  destroyed,  // with the pilot killed or surviving
  aborted,
  cleared,  // cleared through
  outcome,  // the engagement's outcome ranked for the aircraft
  points,
  factories,
  total,  // points plus the repair cost of the factories
};

struct LuckFigure {
  LuckFamily family;
  LuckMeasure measure;
  // A game went worse for the player with fewer of what helps him and with
  // more of the rest.
  bool fewerIsWorse;
};

inline constexpr std::array<LuckFigure, 16> kLuckFigures{{
    {LuckFamily::myAircraft, LuckMeasure::pilotKilled, false},
    {LuckFamily::myAircraft, LuckMeasure::destroyed, false},
    {LuckFamily::myAircraft, LuckMeasure::aborted, false},
    {LuckFamily::myAircraft, LuckMeasure::cleared, true},
    {LuckFamily::myAircraft, LuckMeasure::outcome, true},
    {LuckFamily::theirAircraft, LuckMeasure::pilotKilled, true},
    {LuckFamily::theirAircraft, LuckMeasure::destroyed, true},
    {LuckFamily::theirAircraft, LuckMeasure::aborted, true},
    {LuckFamily::theirAircraft, LuckMeasure::cleared, false},
    {LuckFamily::theirAircraft, LuckMeasure::outcome, false},
    {LuckFamily::myRaids, LuckMeasure::points, true},
    {LuckFamily::myRaids, LuckMeasure::factories, true},
    {LuckFamily::myRaids, LuckMeasure::total, true},
    {LuckFamily::theirRaids, LuckMeasure::points, false},
    {LuckFamily::theirRaids, LuckMeasure::factories, false},
    {LuckFamily::theirRaids, LuckMeasure::total, false},
}};

// What an aircraft's measures count for each counter of its side, by the
// counter's place among them: destroyed with the pilot killed, destroyed with
// the pilot surviving, aborted, cleared through. The outcome ranks them from
// the worst for the aircraft.
inline constexpr std::array<std::array<int, kSideCounters>, 5> kAircraftMeasureValues{{
    {1, 0, 0, 0},  // pilot killed
    {1, 1, 0, 0},  // destroyed
    {0, 0, 1, 0},  // aborted
    {0, 0, 0, 1},  // cleared through
    {0, 1, 2, 3},  // outcome
}};

namespace detail {
// A term's value that has a chance, from the term's lowest such value.
struct SumTap {
  std::size_t offset;
  double chance;
};
// The new chances worked out at once, in registers.
inline constexpr std::size_t kSumBlock = 16;
}  // namespace detail

// The chances of a sum of whole numbers, by value. At either end the values
// whose chance is below the smallest normal double are left out: every chance
// read from it is exact to double precision down to about 1e-300.
class SumDistribution {
 public:
  // Certain to be 0, with room for every sum up to `most`.
  explicit SumDistribution(int most = 0);

  int lowest() const { return m_lowest; }
  int highest() const { return m_highest; }

  double probability(int k) const;  // P(= k)
  double atMost(int k) const;       // P(<= k)
  double atLeast(int k) const;      // P(>= k)

  // Adds an independent term with chances[k] = P(term = k), from k = 0; the
  // sum stays within the room it was given.
  void add(std::span<const double> chances);

 private:
  // The widest term: a raid's total.
  static constexpr int kMostTermValue = kMostRunTotal;
  using Tap = detail::SumTap;

  // m_chances[k] is P(= k) for k from m_lowest to m_highest.
  std::vector<double> m_chances;
  std::vector<double> m_padded;
  std::array<Tap, kMostTermValue + 1> m_taps{};
  int m_lowest = 0;
  int m_highest = 0;
};

// A figure of a game against the exact odds of its events.
struct FigureLuck {
  std::size_t figure = 0;  // in kLuckFigures
  int events = 0;          // the events that add to it
  int actual = 0;
  double expected = 0;
  double atMost = 0;   // P(<= actual)
  double atLeast = 0;  // P(>= actual)
  // The chance that a game of the same events went worse for the player,
  // equal sums counted half.
  double worse = 0;
  SumDistribution distribution;
};

// The figures of each family that has events, in the order of kLuckFigures;
// a family's total only where each of its raids includes the repair cost.
// Every event's outcome must have a chance (outcomeHasChance).
std::vector<FigureLuck> gameLuck(std::span<const GameEvent> events);

}  // namespace quellstone
