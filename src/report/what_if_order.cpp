/*
 * Lists the figures a setup's changes are told in, and matches a requested order against that
 * list. The reader and its allowed values both walk listedFigures, so they agree on what can
 * order. The help has no setup to ask, so its fixed texts must be kept in step by hand.
 */
#include "what_if_order.h"

#include "air_outcomes.h"
#include "bomb_figures.h"

namespace quellstone::report {

std::vector<ListedFigure> listedFigures(const Setup& setup) {
  std::vector<ListedFigure> figures;
  if (setup.command == Command::bomb) {
    for (const BombFigure& figure : kBombFigures) {
      // A figure not shown with this setup stays listed, with orders false.
      figures.push_back({figure.key, figure.name, figure.name, figure.shownWith(setup.bomb)});
    }
    return figures;
  }
  for (const AirSide& side : kAirSides) {
    for (const AirFigure& figure : airFigures(side)) {
      const std::string name(figure.name);
      // The omitted fourth member keeps its default, so every air figure can order.
      figures.push_back(
          {name, name, std::string(side.names.aircraft) + ": " + std::string(figure.label)});
    }
  }
  return figures;
}

Problem readWhatIfOrder(std::string_view text, const Setup& setup, std::string& into) {
  for (const ListedFigure& figure : listedFigures(setup)) {
    if (upperCase(text) != upperCase(figure.name)) continue;
    if (!figure.orders) {
      return inQuotes(text) + std::string(kNotWithoutRepairCost) +
             "; allowed values: " + allowedWhatIfOrders(setup);
    }
    // Stores the list's own spelling, so "ax2" becomes "AX2"; on a problem, into stays untouched.
    into = figure.name;
    return std::nullopt;
  }
  return *notAllowed(text) + "; allowed values: " + allowedWhatIfOrders(setup);
}

std::string allowedWhatIfOrders(const Setup& setup) {
  std::string text;
  for (const ListedFigure& figure : listedFigures(setup)) {
    if (figure.orders) text += (text.empty() ? "" : ", ") + figure.name;
  }
  return text + " (any case)";
}

std::string_view whatIfOrdersInHelp(Command command) {
  if (command == Command::air) {
    return "a counter AX2, AX1, AA, AC, DX2, DX1, DA or DC, or AX or DX: a side's aircraft "
           "destroyed, the pilot killed or surviving; any case";
  }
  return "points, factories or total, the total only with the repair cost; any case";
}

}  // namespace quellstone::report
