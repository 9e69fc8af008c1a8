/*
 * Converts orbs between stored numbers and grid texts, and changes which aspects are in use.
 * Matrix cells show degrees while the matrix holds tenths; the way back runs through ParseOrbCell
 * and OrbToTenths. Matrix edits go to an array the caller passes in, but TakeAddedAspect and
 * DropLastAspect change the program's aspect table at once, so TakeOrbSettingsCopy must run before
 * them for RestoreOrbSettings to undo them.
 */
#include "astrology/settings/orb_grid.h"

#include <algorithm>
#include <cmath>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/text/number_text.h"

namespace pendrel {
namespace {

constexpr double kUnreadableOrb = 2.0;
constexpr std::size_t kAbbreviationLength = 3;

const std::string& CellAt(const TCellRows& cells, std::size_t row, std::size_t column) {
  // Static because a reference to it is returned.
  static const std::string empty;
  if (row >= cells.size() || column >= cells[row].size()) return empty;
  return cells[row][column];
}

}  // namespace

bool ReadOrbCell(std::string_view text, double& degrees) {
  std::string kept;
  for (const char c : text) {
    // Compared unsigned: where char is signed, 1251 letters from 128 up would be negative and be
    // dropped as blanks.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || c == kDegreeSign[0]) continue;
    kept.push_back(c);
  }
  if (const auto comma = kept.find(','); comma != std::string::npos) kept[comma] = '.';
  double value = 0;
  if (!StrToFloatStrict(kept, value) || !std::isfinite(value)) return false;
  degrees = value;
  return true;
}

double ParseOrbCell(std::string_view text) {
  // ReadOrbCell leaves this preset alone when the text does not read, so its result can be
  // ignored.
  double degrees = kUnreadableOrb;
  ReadOrbCell(text, degrees);
  return degrees;
}

std::string OrbCellText(double degrees) {
  return StrFormat("%4.1f", degrees) + kDegreeSign;
}

std::uint8_t OrbToTenths(double degrees) {
  // Held before scaling so the tenths fit a byte: 30 becomes 25.5 and then 255, -1 becomes 0, and
  // so do NaN and infinity.
  const double held = std::clamp(std::isfinite(degrees) ? degrees : 0.0, 0.0, kLargestCellOrb);
  // In the default rounding mode 1.25 degrees gives 12.5 and is stored as 12.
  return static_cast<std::uint8_t>(std::nearbyint(held * 10));
}

TCellRows OrbMatrixToCells(const TOrbMatrix& matrix, int count) {
  count = std::clamp(count, 0, kAspectTableSize);
  TCellRows cells(static_cast<std::size_t>(count) + 1,
                  std::vector<std::string>(kChartObjectCount + 1));
  const auto& names = ObjectNames();
  for (std::size_t k = 0; k < kChartObjectCount; ++k) cells[0][k + 1] = names[k];
  for (int j = 1; j <= count; ++j) {
    const auto row = static_cast<std::size_t>(j);
    cells[row][0] = AspectTable()[j].Name;
    for (std::size_t k = 0; k < kChartObjectCount; ++k)
      cells[row][k + 1] = OrbCellText(matrix[row][k] * 0.1);
  }
  return cells;
}

void CellsToOrbMatrix(const TCellRows& cells, int count, TOrbMatrix& matrix) {
  count = std::clamp(count, 0, kAspectTableSize);
  for (int j = 1; j <= count; ++j) {
    const auto row = static_cast<std::size_t>(j);
    for (std::size_t k = 0; k < kChartObjectCount; ++k)
      matrix[row][k] = OrbToTenths(ParseOrbCell(CellAt(cells, row, k + 1)));
  }
}

TCellRows KindOrbsToCells(const TKindOrbs& orbs, bool mark_unused) {
  TCellRows cells(kKindOrbKinds + 1, std::vector<std::string>(3));
  cells[0][1] = "H=1";
  cells[0][2] = "H>1";
  for (std::size_t kind = 0; kind < kKindOrbKinds; ++kind) {
    CoordinateCaption(static_cast<int>(kind), cells[kind + 1][0]);
    for (std::size_t h = 0; h < 2; ++h) {
      const double value = orbs[h][kind];
      cells[kind + 1][h + 1] = mark_unused && value == -1 ? "**" : OrbCellText(value);
    }
  }
  return cells;
}

// These orbs stay doubles and skip OrbToTenths, so they are neither rounded nor held to 25.5.
void CellsToKindOrbs(const TCellRows& cells, TKindOrbs& orbs) {
  for (std::size_t kind = 0; kind < kKindOrbKinds; ++kind)
    for (std::size_t h = 0; h < 2; ++h)
      orbs[h][kind] = ParseOrbCell(CellAt(cells, kind + 1, h + 1));
}

TOrbSettingsCopy TakeOrbSettingsCopy() {
  const OrbSettings& orbs = Orbs();
  // The values follow the member order of TOrbSettingsCopy. The two kind-orb tables share a type,
  // so swapping them would still compile.
  return {AspectTable().InUse,       AspectTable(),
          orbs.AspectOrbTable,       orbs.AspectsOn,
          AstroSettings().NatalOrbV, AstroSettings().SynastryOrbV,
          orbs.ParallelOrb};
}

void RestoreOrbSettings(const TOrbSettingsCopy& copy) {
  AspectTable() = copy.Table;
  AspectTable().InUse = copy.InUse;
  OrbSettings& orbs = Orbs();
  orbs.AspectOrbTable = copy.Matrix;
  orbs.AspectsOn = copy.AspectsOn;
  orbs.ParallelOrb = copy.DeclinationOrb;
  AstroSettings().NatalOrbV = copy.Natal;
  AstroSettings().SynastryOrbV = copy.Synastry;
}

void TakeAddedAspect(double orb, TOrbMatrix& working) {
  // The caller must have filled entry n and its glyph style already, since both are read below.
  const int n = AspectsInUse() + 1;
  if (n > kAspectTableSize) return;
  AspectTable().InUse = n;
  const auto at = static_cast<std::size_t>(n);
  AspectGlyphs()[at] = AspectGlyphStyles()[at].glyph;
  AstroSettings().AspectAbbreviations[at] = AspectTable()[n].Name.substr(0, kAbbreviationLength);
  working[at].fill(OrbToTenths(orb));
}

bool DropLastAspect() {
  if (AspectsInUse() <= kBuiltInAspectCount) return false;
  AspectTable().InUse = AspectsInUse() - 1;
  return true;
}

unsigned char GlyphGridCode(int column, int row) {
  // Column 15 of row 13 gives 32 + 208 + 15 = 255, the last code a byte holds.
  return static_cast<unsigned char>(32 + 16 * row + column);
}

std::string AppendGlyphCode(const std::string& text, unsigned char code) {
  if (text.size() >= kGlyphTextMax) return text;
  return text + static_cast<char>(code);
}

}  // namespace pendrel
