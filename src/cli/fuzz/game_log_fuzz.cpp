// libFuzzer target for the reader of a game's log, the file that
// "quellstone-sim luck" reads, and of the page link's query of a log.
// Whatever the input holds, reading it gives either events or exactly one
// line of problem and no event; the events' luck is told in every form, and
// the log written back as a file and as a link's query reads as the same
// events. The Game tool's answers to it as a game's link, a simulator's
// event to add and an opened file each either change the game or tell why not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game_log.h"
#include "game_page.h"
#include "luck.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

using namespace quellstone::report;

void requireOneOf(const LogReading& reading) {
  if (reading.problem.empty()) {
    require(!reading.events.empty());
  } else {
    require(reading.events.empty() && reading.problem.find('\n') == std::string::npos);
  }
}

void tellEveryForm(const LogReading& reading) {
  const auto answer = luckAnswer(reading.events);
  for (const OutputFormat format : {OutputFormat::people, OutputFormat::json, OutputFormat::csv}) {
    TextOut out;
    printAnswer(out, format, *answer);
    require(!out.str().empty());
  }
  require(!luckEventsView(reading.events).dump().empty());
  const Json figures = answer->json()["luck"]["figures"];
  require(!figures.empty());
  require(!luckDistributionView(reading.events, figures.front()["figure"].get<std::string>())
               .is_null());
}

}  // namespace

// A change's answer: the game's link, or one line of problem.
void requireChange(const Json& change) {
  const Json& alert = change["alert"];
  require(change["query"].is_null() ? alert.size() == 1 : alert.empty());
}

void askThePage(std::string_view text) {
  const Json view = gameView(text);
  require(view["alert"].size() <= 1 &&
          view["luck"].is_null() == view["file"].get<std::string>().empty());
  for (const std::string_view tool : {"air", "bomb"}) requireChange(addedToGame(tool, text));
  requireChange(removedFromGame(text));
  requireChange(openedLog(text));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  askThePage(text);
  requireOneOf(readGameLogQuery(text));
  const LogReading reading = readGameLog(text);
  requireOneOf(reading);
  if (!reading.problem.empty()) return 0;
  tellEveryForm(reading);
  require(readGameLog(gameLogText(reading.events)).events == reading.events);
  require(readGameLogQuery(gameLogQuery(reading.events)).events == reading.events);
  return 0;
}
