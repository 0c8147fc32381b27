/*
 * Lays out cells as aligned columns or as lines with a separator. Rows are only stored as they are
 * added; print goes over them twice, first to find each column's widest cell and then to write,
 * since no width is settled before the last row is in.
 */
#include "text_table.h"

#include <algorithm>

namespace quellstone::report {
namespace {

// Characters on the screen, not bytes: "±" takes two bytes in UTF-8.
std::size_t displayWidth(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // A UTF-8 continuation byte has 10 as its top bits, so the mask leaves 0x80 and it is not
    // counted: "±5" is three bytes, c2 b1 35, and counts as 2.
    return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  }));
}

}  // namespace

void TextTable::addRow(std::vector<std::string> cells) {
  // Missing cells become empty and surplus ones are dropped, so print can use one column index for
  // the row, the widths and the alignment.
  cells.resize(m_alignment.size());
  m_rows.push_back(std::move(cells));
}

void TextTable::print(TextOut& out) const {
  std::vector<std::size_t> widths(m_alignment.size(), 0);
  for (const auto& row : m_rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], displayWidth(row[c]));
  }
  for (const auto& row : m_rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string padding(widths[c] - displayWidth(row[c]), ' ');
      if (c > 0) line += "  ";
      line += m_alignment[c] == Align::left ? row[c] + padding : padding + row[c];
    }
    // Removes the padding after a left-aligned last cell. In a line of spaces alone the search
    // gives npos, npos + 1 wraps to 0, and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
  }
}

void printCells(TextOut& out, const std::vector<std::string>& cells, char separator) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out << separator;
    out << cells[i];
  }
  out << '\n';
}

std::string quotedCell(const std::string& text) { return "\"" + text + "\""; }

}  // namespace quellstone::report
