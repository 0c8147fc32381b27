#include "figure_texts.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "bomb_figures.h"
#include "bombardment.h"

namespace quellstone::report {
namespace {

constexpr double kZ95 = 1.96;  // two-sided 95 % quantile of the normal distribution

// The decimals of each figure and whether the units go with the number; a
// note puts them in its sentence, a copy in its header line.
struct Style {
  int shareDecimals;   // a sampled share of the runs
  int chanceDecimals;  // an exact chance
  bool units;
};

constexpr Style styleOf(Telling telling) {
  switch (telling) {
    case Telling::table: return {1, 3, true};
    case Telling::note: return {2, 2, false};
    case Telling::chart: return {1, 1, true};
    case Telling::axis: return {0, 0, true};
    case Telling::card: return {1, 1, false};
  }
  return {};
}

constexpr int kShareMarginDecimals = 2;
constexpr int kDeviationDecimals = 2;
constexpr int kChanceChangeDecimals = 3;
// A mean beyond the window's one decimal, and every mean's margin.
constexpr int kMeanDecimals = 3;

// A number with a fixed count of decimals: fixedText(0.4321, 2) is "0.43".
std::string fixedText(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A change with its sign; one too small for the decimals reads as none, without a sign.
std::string changeText(double change, int decimals) {
  std::string text = fixedText(change, decimals);
  if (text.find_first_not_of("-0.") == std::string::npos) return fixedText(0, decimals);
  return change > 0 ? std::string("+").append(text) : text;
}

std::string percent(std::string number, Telling telling) {
  return styleOf(telling).units ? number + " %" : number;
}

std::string plusMinus(std::string number, Telling telling) {
  return styleOf(telling).units ? "±" + number : number;
}

// ---- The shortest round-trip text

// A finite double as its shortest round-trip digits: the value is
// 0.digits x 10^point, with no leading or trailing zero in the digits.
struct ShortestDigits {
  bool negative = false;
  std::string digits;  // "0" for zero
  int point = 0;

  // From any plain or scientific text of the digits, such as "0.00012",
  // "1200" or "1.2e-05".
  static ShortestDigits of(std::string_view text) {
    ShortestDigits shortest;
    shortest.negative = text.starts_with('-');
    if (shortest.negative) text.remove_prefix(1);
    const std::size_t e = text.find('e');
    int exponent = 0;
    if (e != std::string_view::npos) {
      const std::string_view power = text.substr(e + (text[e + 1] == '+' ? 2 : 1));
      std::from_chars(power.data(), power.data() + power.size(), exponent);
      text = text.substr(0, e);
    }
    const std::size_t dot = text.find('.');
    shortest.point = static_cast<int>(dot == std::string_view::npos ? text.size() : dot) + exponent;
    for (const char c : text) {
      if (c != '.') shortest.digits += c;
    }
    const std::size_t first = shortest.digits.find_first_not_of('0');
    if (first == std::string::npos) return {shortest.negative, "0", 1};
    shortest.digits.erase(0, first);
    shortest.point -= static_cast<int>(first);
    shortest.digits.erase(shortest.digits.find_last_not_of('0') + 1);
    return shortest;
  }

  bool isWhole() const { return point >= static_cast<int>(digits.size()); }

  // Not for whole numbers: their plain text is every digit of the value.
  std::string plain() const {
    if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    return digits.substr(0, static_cast<std::size_t>(point)) + "." +
           digits.substr(static_cast<std::size_t>(point));
  }

  // At least two digits of exponent, as printf's %e writes them.
  std::string scientific() const {
    const int exponent = digits == "0" ? 0 : point - 1;
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text.append(".").append(digits, 1);
    text.append(exponent < 0 ? "e-" : "e+");
    if (std::abs(exponent) < 10) text.append("0");
    return text.append(std::to_string(std::abs(exponent)));
  }
};

// Plain or scientific, whichever is shorter; plain on a tie. A whole number
// in plain text shows the value's own digits, not the shortest and zeros.
std::string layOut(double value, const ShortestDigits& shortest) {
  const std::string plain = shortest.isWhole() ? fixedText(std::abs(value), 0) : shortest.plain();
  const std::string scientific = shortest.scientific();
  const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
  return (shortest.negative ? "-" : "") + shorter;
}

bool noMargin(const FigureTexts& texts) { return texts.margin == kNoFigure; }

// " ± 0.73 %" after a sampled figure, or nothing where it has no margin.
std::string marginInNote(const FigureTexts& texts, std::string_view unit) {
  return noMargin(texts) ? "" : " ± " + texts.margin + std::string(unit);
}

// Why a note tells no margin, after it.
std::string noMarginInNote(const FigureTexts& texts) {
  return noMargin(texts) ? ". " + std::string(kNoMarginNote) : "";
}

}  // namespace

bool hasMargin(std::int32_t runs) { return runs != 1; }

std::string marginNoteLine(std::int32_t runs) {
  return hasMargin(runs) ? "" : std::string(kNoMarginNote) + "\n";
}

std::string resultHint(std::string_view hint, std::int32_t runs) {
  std::string text(hint);
  if (hasMargin(runs)) return text;
  return text.append(text.empty() ? "" : " ").append(kNoMarginNote).append(".");
}

double shareMargin(std::int32_t count, std::int32_t runs) {
  if (runs <= 0) return 0.0;
  const double share = static_cast<double>(count) / runs;
  return kZ95 * std::sqrt(share * (1.0 - share) / runs);
}

double meanMargin(double standardDeviation, std::int32_t runs) {
  if (runs <= 0) return 0.0;
  return kZ95 * standardDeviation / std::sqrt(static_cast<double>(runs));
}

std::string sampledShareText(std::int32_t count, std::int32_t runs, Telling telling) {
  const double share = runs > 0 ? 100.0 * count / runs : 0.0;
  return percent(fixedText(share, styleOf(telling).shareDecimals), telling);
}

std::string shareMarginText(std::int32_t count, std::int32_t runs, Telling telling) {
  if (!hasMargin(runs)) return std::string(kNoFigure);
  return plusMinus(
      percent(fixedText(100 * shareMargin(count, runs), kShareMarginDecimals), telling), telling);
}

std::string chanceText(double probability, Telling telling) {
  return percent(fixedText(100 * probability, styleOf(telling).chanceDecimals), telling);
}

std::string boundedChanceText(double probability, Telling telling) {
  const int decimals = styleOf(telling).chanceDecimals;
  const std::string text = fixedText(100 * probability, decimals);
  const double last = std::pow(10.0, -decimals);  // in percent
  if (probability > 0 && text == fixedText(0, decimals)) {
    return percent(std::string("<").append(fixedText(last, decimals)), telling);
  }
  if (probability < 1 && text == fixedText(100, decimals)) {
    return percent(std::string(">").append(fixedText(100 - last, decimals)), telling);
  }
  return percent(text, telling);
}

std::string sampledMeanText(std::int32_t sum, std::int32_t runs, Telling telling) {
  if (telling == Telling::table) return MeanText(sum, runs);
  return fixedText(runs > 0 ? static_cast<double>(sum) / runs : 0.0, kMeanDecimals);
}

std::string meanMarginText(const FigureOdds& exact, std::int32_t runs, Telling telling) {
  if (!hasMargin(runs)) return std::string(kNoFigure);
  return plusMinus(fixedText(meanMargin(exact.standardDeviation(), runs), kMeanDecimals), telling);
}

std::string exactMeanText(const FigureOdds& exact) { return tenthsText(exact.meanTenths); }

std::string tenthsText(std::int64_t tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string chanceChangeText(double probabilityDifference) {
  return changeText(100 * probabilityDifference, kChanceChangeDecimals);
}

std::string deviationChangeText(double difference) {
  return changeText(difference, kDeviationDecimals);
}

std::string meanChangeText(std::int64_t tenths) {
  const std::string text = tenthsText(tenths < 0 ? -tenths : tenths);
  if (tenths == 0) return text;
  return std::string(tenths > 0 ? "+" : "-").append(text);
}

std::string signedText(int value) {
  return std::string(value > 0 ? "+" : "").append(std::to_string(value));
}

std::string bombingColumnName(int column) {
  const std::string first = std::to_string(bombingColumnStart(column));
  if (column == kBombingColumns - 1) return first + "+";
  const std::int32_t last = bombingColumnStart(column + 1) - 1;
  if (last == bombingColumnStart(column)) return first;
  return first + "-" + std::to_string(last);
}

std::string deviationText(const FigureOdds& exact) {
  return fixedText(exact.standardDeviation(), kDeviationDecimals);
}

FigureTexts shareTexts(std::int32_t count, std::int32_t runs, double exactProbability,
                       Telling telling) {
  return {sampledShareText(count, runs, telling), shareMarginText(count, runs, telling),
          chanceText(exactProbability, telling)};
}

FigureTexts meanTexts(std::int32_t sum, std::int32_t runs, const FigureOdds& exact,
                      Telling telling) {
  return {sampledMeanText(sum, runs, telling), meanMarginText(exact, runs, telling),
          exactMeanText(exact)};
}

std::string countText(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string shareNote(const FigureTexts& share) {
  return "Sampled " + share.sampled + " %" + marginInNote(share, " %") + ", exact " + share.exact +
         " %" + noMarginInNote(share);
}

std::string meanNote(const FigureTexts& mean) {
  return "Sampled " + mean.sampled + marginInNote(mean, "") + " per run, exact " + mean.exact +
         noMarginInNote(mean);
}

std::string spreadNote(const FigureDistribution& figure) {
  const int low = figure.percentile(kTenthPercentile);
  const int high = figure.percentile(kNinetiethPercentile);
  if (figure.probability(low) == 1.0) return "In every run exactly " + std::to_string(low);
  if (low == high) return "In 8 of 10 runs exactly " + std::to_string(low);
  return "In 8 of 10 runs between " + std::to_string(low) + " and " + std::to_string(high);
}

std::string meanAndSpreadNote(const FigureTexts& mean, std::string_view spread) {
  return meanNote(mean) + ". " + std::string(spread);
}

std::string checksumNote(std::int32_t runs) {
  return "The four counts of the column add up to the " + countText(runs, "run", "runs");
}

std::string shortestText(double value) {
  // {fmt} finds the digits on every target (WebAssembly's library has no
  // floating-point std::to_chars); the layout is std::to_chars's.
  const std::string text = fmt::to_string(value);
  if (!std::isfinite(value)) return text;
  return layOut(value, ShortestDigits::of(text));
}

}  // namespace quellstone::report
