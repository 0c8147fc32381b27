// A setup's exact figures: a bombardment setup changed in one row, worked out
// from that row alone, has the figures of the changed setup worked out whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exact_figures.h"

namespace quellstone::report {
namespace {

// The match must be exact, with no tolerance, so a shortcut that updates its sums carelessly
// cannot pass by being merely close.
void expectSameOdds(const FigureOdds& shortcut, const FigureOdds& whole) {
  EXPECT_EQ(shortcut.meanTenths, whole.meanTenths);
  EXPECT_EQ(shortcut.varianceHundredths, whole.varianceHundredths);
}

struct RowChangeCase {
  std::string what;
  std::function<void(BombardmentSettings&)> base;  // the setup before the change
  std::function<void(BombardmentTarget&)> change;  // of each row in turn
};

// Each case starts from the default setup, adjusted by its base, and tries its change on every row
// in turn.
TEST(ExactFigures, ARowChangedAloneGivesTheChangedSetupsFigures) {
  const std::vector<RowChangeCase> cases{
      {"more factors", [](BombardmentSettings&) {}, [](BombardmentTarget& t) { t.SF = 25; }},
      {"no factors", [](BombardmentSettings&) {}, [](BombardmentTarget& t) { t.SF = 0; }},
      {"a factory more", [](BombardmentSettings&) {}, [](BombardmentTarget& t) { t.Fac += 1; }},
      {"intercepted", [](BombardmentSettings&) {},
       [](BombardmentTarget& t) { t.Intercepted = 1 - t.Intercepted; }},
      {"factories kept",
       [](BombardmentSettings& s) {
         // With both switches off, changing a row's factories goes through the shortcut under
         // other settings than the defaults of the cases above.
         s.allowFactoryDestruction = false;
         s.includeRepairCost = false;
       },
       [](BombardmentTarget& t) { t.Fac = 5; }},
  };
  for (const RowChangeCase& c : cases) {
    report::Setup setup = defaultSetup(Command::bomb);
    c.base(setup.bomb);
    // Worked out once per case and reused for every row, so the shortcut must not depend on
    // changes tried before.
    const ExactFigures now = exactFigures(setup);
    for (std::size_t row = 1; row <= kTargetRows; ++row) {
      SCOPED_TRACE(c.what + ", row " + std::to_string(row));
      // A fresh copy for each row keeps the setups one row apart. Changing one shared setup would
      // pile the changes up, and a shortcut that looks at a single row could no longer match.
      report::Setup changed = setup;
      // Rows count from 1 here and for withRowChanged, while the targets are indexed from 0: row 1
      // is targets[0].
      c.change(changed.bomb.targets[row - 1]);
      const ExactFigures shortcut = withRowChanged(now, changed, row);
      const ExactFigures whole = exactFigures(changed);
      EXPECT_EQ(shortcut.repairCost, whole.repairCost);
      // The bound is included, as there is one slot more than there are rows.
      for (std::size_t slot = 0; slot <= kTargetRows; ++slot) {
        for (const BombFigure& figure : kBombFigures) {
          expectSameOdds(shortcut.bomb[slot].*figure.odds, whole.bomb[slot].*figure.odds);
          EXPECT_EQ(meanDifference(now, shortcut, slot, figure),
                    meanDifference(now, whole, slot, figure));
        }
      }
    }
  }
}

}  // namespace
}  // namespace quellstone::report
