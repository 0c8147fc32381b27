// Columns of text for people: each column as wide as its widest cell, two
// spaces between columns, labels to the left and figures to the right.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quellstone::report {

enum class Align { left, right };

class TextTable {
 public:
  explicit TextTable(std::vector<Align> alignment) : m_alignment(std::move(alignment)) {}

  void addRow(std::vector<std::string> cells);
  void print(std::ostream& out) const;

 private:
  std::vector<Align> m_alignment;
  std::vector<std::vector<std::string>> m_rows;
};

}  // namespace quellstone::report
