/*
 * Plays one series in slices and turns it into JSON. The constructor seeds the generator and sets
 * up a state for both simulators; advance plays runs in the one that the command names until
 * runs() is reached. After that resultJson takes the path of the printers and resultView that of
 * the page's views, both from the same kept state.
 */
#include "sliced_series.h"

#include <algorithm>
#include <sstream>

#include "air_report.h"
#include "bomb_report.h"
#include "result_view.h"
#include "series.h"

namespace quellstone::report {
namespace {

SimOptions asJsonWithExactOdds(SimOptions options, std::uint32_t seed) {
  options.seed = seed;
  options.format = OutputFormat::json;
  options.exact = true;
  // The slices make up one series, while a sweep would be several.
  options.sweepCombatValue = false;
  return options;
}

}  // namespace

SlicedSeries::SlicedSeries(const SimOptions& options, std::uint32_t seed)
    : m_options(asJsonWithExactOdds(options, seed)),
      m_seed(seed),
      m_random(seed),
      m_air{options.air, {}, {}},
      m_bomb(bombardmentStateOf(options.bomb)) {}

std::int32_t SlicedSeries::runs() const {
  return m_options.command == Command::air ? m_options.air.runs : m_options.bomb.runs;
}

std::int32_t SlicedSeries::advance(std::int32_t maxRuns) {
  // Of 250 runs in slices of 100, the third call plays 50, and a fourth plays 0 and returns 250
  // again.
  const std::int32_t slice = std::clamp(maxRuns, 0, runs() - m_runsDone);
  if (m_options.command == Command::air) {
    addTestRuns(m_air, m_random, slice);
  } else {
    addBombardmentRuns(m_bomb, m_random, slice, m_options.bomb.allowFactoryDestruction);
  }
  m_runsDone += slice;
  return m_runsDone;
}

std::string SlicedSeries::resultJson() const {
  if (!done()) return {};
  std::ostringstream out;
  if (m_options.command == Command::air) {
    printAirCombat(out, m_options, {airResultOf(m_air.settings, m_seed, m_air.tallies, true)});
  } else {
    printBombardment(out, m_options, bombResultOf(m_options.bomb, m_bomb, m_seed));
  }
  std::string json = out.str();
  // Takes off one line feed at the end, if there is one; the text is otherwise what the printer
  // wrote.
  if (json.ends_with('\n')) json.pop_back();
  return json;
}

Json SlicedSeries::resultView() const {
  if (!done()) return Json(nullptr);
  if (m_options.command == Command::air) {
    return airView(airResultOf(m_air.settings, m_seed, m_air.tallies, true));
  }
  return bombView(bombResultOf(m_options.bomb, m_bomb, m_seed));
}

}  // namespace quellstone::report
