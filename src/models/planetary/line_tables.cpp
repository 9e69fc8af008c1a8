/*
 * Looks up the fixed texts, factors and bases of the planetary lines by index or code. Lookups by
 * index are checked with InTable, so an index outside a table gives an empty text, 0 or the base
 * of system 0. The only state that changes is the index behind CurrentNumeralSystem; NumeralPower
 * reads it at each call, so a new choice affects later powers at once.
 */
#include "models/planetary/line_tables.h"

namespace pendrel {
namespace {

constexpr std::array<std::string_view, kLineCoordinateCount> kCoordinateNames = {
    "Geo", "Helio", "R.Asc.", "Decl.", "Geo Latit.", "Helio Lat.", "Siderial", "Dec Long"};

struct Scale {
  std::string_view text;
  double multiplier;
};
// The row order is the meaning of a scale index: the multiplier is 10^(index - 4), so index 6
// gives 100. The degree sign is the single byte B0, not UTF-8.
constexpr std::array<Scale, kScaleCount> kScales = {{
    {"10000\xB0 / 1 $", 0.0001},
    {"1000\xB0/ 1 $", 0.001},
    {"100 \xB0/ 1 $", 0.01},
    {"10 \xB0/ 1 $", 0.1},
    {"1\xB0 / 1 $", 1},
    {"1 \xB0/ 10 $", 10},
    {"1 \xB0/ 100 $", 100},
    {"1 \xB0/ 1000 $", 1000},
    {"1 \xB0/ 10000 $", 10000},
}};

struct NumeralSystem {
  std::string_view name;
  int base;
};
constexpr std::array<NumeralSystem, kNumeralSystemCount> kNumeralSystems = {{
    {"10x Arabic", 10},
    {"7x", 7},
    {"8x", 8},
    {"12x", 12},
    {"60x Babilonian", 60},
}};

bool InTable(int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

std::string_view LineCoordinateName(int coordinate) {
  return InTable(coordinate, kCoordinateNames.size())
             ? kCoordinateNames[static_cast<std::size_t>(coordinate)]
             : std::string_view{};
}

std::string_view ChartTag(int chart) {
  if (chart == kChartNatal) return " NAT ";
  if (chart == kChartTransit) return " TRS ";
  return {};
}

std::string_view SignCharacter(int sign) {
  return sign == -1 ? "-" : " ";
}

std::string_view QuantityText(int quantity) {
  if (quantity == kQuantityVelocity) return "VELOCITY";
  if (quantity == kQuantityAcceleration) return "ACCELER.";
  return {};
}

std::string_view ScaleText(int index) {
  return InTable(index, kScales.size()) ? kScales[static_cast<std::size_t>(index)].text
                                        : std::string_view{};
}

double ScaleMultiplier(int index) {
  return InTable(index, kScales.size()) ? kScales[static_cast<std::size_t>(index)].multiplier : 0;
}

std::string_view NumeralSystemName(int index) {
  return InTable(index, kNumeralSystems.size())
             ? kNumeralSystems[static_cast<std::size_t>(index)].name
             : std::string_view{};
}

// The fallback is a real base, never 0, because NumeralPower divides by it.
int NumeralSystemBase(int index) {
  return InTable(index, kNumeralSystems.size())
             ? kNumeralSystems[static_cast<std::size_t>(index)].base
             : kNumeralSystems[0].base;
}

// Callers choose a system by assigning through the reference. Nothing checks the value here;
// NumeralSystemBase copes with a bad one.
int& CurrentNumeralSystem() {
  static int index = 0;
  return index;
}

double NumeralPower(int n) {
  const double base = NumeralSystemBase(CurrentNumeralSystem());
  double result = 1;
  // Repeated products and quotients, so 10^-1 is the same 0.1 that a single
  // division gives.
  for (int i = 0; i < n; ++i) result *= base;
  // Runs for negative n only: n = -2 in base 60 divides twice, 1 / 60 / 60, about 0.000278.
  for (int i = 0; i > n; --i) result /= base;
  return result;
}

}  // namespace pendrel
