// An odds card for the table: one page of a simulator's exact odds, printed
// and kept beside the map. The air combat's holds each side's chances at every
// combat value for the pairing of a setup; the bombardment's what one roll
// destroys in each column of strategic factors, not intercepted and
// intercepted. Told by quellstone-sim --card for people, as JSON and as CSV,
// and as the page's view of it, which prints on one page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "answer.h"
#include "bombardment_distribution.h"
#include "setup.h"

namespace quellstone::report {

// A bombardment card's target: factories enough that none caps a roll, and
// their destruction allowed.
inline constexpr std::int32_t kCardFactories = kMaxFactories;

struct BombCardRow {
  int column = 0;  // of the bombardment table: 0 .. 8
  std::int32_t intercepted = 0;
  FigureDistribution points;
  FigureDistribution factories;
};

// Every column in the table's order, each not intercepted and then intercepted.
std::vector<BombCardRow> bombCardGrid();

// For people the card's heading, the air combat's settings, its table with
// the key to its columns, and at its foot the version and its link on the
// page. As JSON, under the key "card", the air combat's {"settings": the
// settings but the CV, "rows": [{"cv", "exact": {"AX2" ... "DC"},
// "destroyed": {"active", "inactive"}}, ... from CV -9 to 8]}, and the
// bombardment's {"rows": [{"column": "2-3", "intercepted": 0 or 1, "points",
// "factories": the means per roll, "points_at_least": [P(>= 1) ... P(>= 5)],
// "factories_at_least": [P(>= 1) ... P(>= 3)]}, ...]}. As CSV a line per row,
// the air combat's with its settings.
std::unique_ptr<Answer> oddsCardAnswer(const Setup& setup);

// The page's card (see quellstone.d.ts): its words, its table's texts, its
// foot, and under "json" exactly the JSON of --card.
Json oddsCardView(const Setup& setup);

// Where the page opens the card's setup with the card on display, after its
// own address: the settings that shape the card and "card=on",
// "#air?bounce=on&...&inactive-nf=off&card=on", "#bomb?card=on".
std::string cardLink(const Setup& setup);

}  // namespace quellstone::report
