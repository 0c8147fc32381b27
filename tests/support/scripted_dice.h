// Dice for tests: DieRoll hands out the given values in order and fails the
// test if the engine draws more than were scripted or asks for another n.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "lcg_random.h"
#include "plain_dice.h"

namespace quellstone::testing {

class ScriptedDice {
 public:
  ScriptedDice(std::initializer_list<int> values) : m_values(values) {}
  explicit ScriptedDice(std::vector<int> values) : m_values(std::move(values)) {}

  int DieRoll(int n) {
    EXPECT_EQ(n, 10) << "every die of the game is ten-sided";
    if (m_next >= m_values.size()) {
      ADD_FAILURE() << "drew die " << m_next + 1 << " of " << m_values.size() << " scripted";
      return 0;
    }
    return m_values[m_next++];
  }

  std::size_t drawn() const { return m_next; }
  bool allDrawn() const { return m_next == m_values.size(); }

 private:
  std::vector<int> m_values;
  std::size_t m_next = 0;
};

// DieRoll values for a list of dice totals (2 .. 20) of the air combat's
// rolls, two dice per roll.
inline std::vector<int> diceForTotals(const std::vector<int>& totals) {
  std::vector<int> dice;
  for (const int total : totals) {
    const int first = (total - 2) / 2;
    dice.push_back(first);
    dice.push_back(total - 2 - first);
  }
  return dice;
}

}  // namespace quellstone::testing
