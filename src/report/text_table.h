// Rows of cells as text: aligned columns for people, each column as wide as
// its widest cell, two spaces between columns, labels to the left and figures
// to the right; or a line of cells with a separator between them, commas for
// CSV and tabs for the clipboard.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "text_out.h"

namespace quellstone::report {

enum class Align { left, right };

class TextTable {
 public:
  explicit TextTable(std::vector<Align> alignment) : m_alignment(std::move(alignment)) {}

  void addRow(std::vector<std::string> cells);
  void print(TextOut& out) const;

 private:
  std::vector<Align> m_alignment;
  std::vector<std::vector<std::string>> m_rows;
};

// No cell may hold the separator, a quote or a line break: every cell the
// reports write is a number, a flag's word or a label, or else quoted.
void printCells(TextOut& out, const std::vector<std::string>& cells, char separator);

// A CSV cell that holds commas, as a list of values does: in double quotes.
std::string quotedCell(const std::string& text);

}  // namespace quellstone::report
