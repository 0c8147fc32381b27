/*
 * Empties a series' row sums before it starts and afterwards turns them into the texts of a result
 * table. DeriveBombardmentFigures fills in the totals and hands each sum to MeanText, so it can be
 * called again whenever more runs have been added.
 */
#include "bombardment.h"

namespace quellstone {

void setDefaultTargets(BombardmentState& state) { state.targets = kBombardmentDefaults.targets; }

void ClearBombardmentResults(BombardmentState& state) {
  for (std::size_t slot = 1; slot <= kTargetRows; ++slot) {
    state.BPdestr[slot] = 0;
    state.FacDestr[slot] = 0;
    state.Destr[slot] = 0;
  }
}

std::string MeanText(std::int32_t sum, std::int32_t runs) {
  if (runs <= 0) return "0.0";
  // Quotient and remainder first: 10 x sum would not fit 32 bits at the largest sums.
  std::int32_t whole = sum / runs;
  std::int32_t tenths = (10 * (sum % runs) + runs / 2) / runs;
  // 297 over 100 leaves 97, and (970 + 50) / 100 gives ten tenths: without the carry the text
  // would read "2.10".
  if (tenths == 10) {
    ++whole;
    tenths = 0;
  }
  return std::to_string(whole) + "." + std::to_string(tenths);
}

std::array<BombardmentLineTexts, kTargetRows + 1> DeriveBombardmentFigures(BombardmentState& state,
                                                                           bool includeRepairCost) {
  // Zeroed first, since the loop adds to slot 0 and a second refresh would otherwise count the
  // earlier totals again.
  state.BPdestr[0] = 0;
  state.FacDestr[0] = 0;
  for (std::size_t row = 1; row <= kTargetRows; ++row) {
    // Without the repair cost Destr keeps its old values, which is why its text is then "-".
    if (includeRepairCost)
      state.Destr[row] = totalWithRepairCost(state.BPdestr[row], state.FacDestr[row]);
    state.BPdestr[0] += state.BPdestr[row];
    state.FacDestr[0] += state.FacDestr[row];
  }
  if (includeRepairCost) state.Destr[0] = totalWithRepairCost(state.BPdestr[0], state.FacDestr[0]);

  std::array<BombardmentLineTexts, kTargetRows + 1> texts;
  for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
    texts[slot] = {MeanText(state.BPdestr[slot], state.Runs),
                   MeanText(state.FacDestr[slot], state.Runs),
                   includeRepairCost ? MeanText(state.Destr[slot], state.Runs) : "-"};
  }
  return texts;
}

}  // namespace quellstone
