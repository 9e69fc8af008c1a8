/*
 * Keeps cell texts for four square grids of object pairs, saves and restores them as one string,
 * and turns the used cells into events with one descriptive line each. Checking and building share
 * a single walk over the cells, so both see the same cells in the same order; the build takes
 * values as they come, so FindBadStep belongs before it. The spectrum functions are separate from
 * the grids: a period range is derived from the price history, the valid bars are gathered into
 * plain arrays, and each period's sine and cosine sums become one amplitude.
 */
#include "models/planetary/fam_cycles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "events/models/event_models.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

constexpr double kDaysPerCentury = 36525.0;

// The event coordinate of each grid's cycles; the Dynamic grid's events
// have none of their own.
constexpr std::array<int, kFamGridCount> kGridCoordinate = {0, 2, 8, 0};

bool Listed(int object) {
  switch (object) {
    case 21:  // IC
    case 24:  // DSC
    case 25:
    case 26:
    case 28:
    case 29:  // cusps of houses 8, 9, 11 and 12
    case 31:  // South Node
      return false;
    default:
      return true;
  }
}

// A grid is built unless it is the In Mundo grid of a history that is not
// intraday.
bool GridBuilt(int grid, const TFamBuildOptions& options) {
  return grid != kFamInMundo || options.Intraday;
}

// Whether the grid's number is an angle step.
bool GridValueIsStep(int grid, const TFamBuildOptions& options) {
  // Outside these cases the number only marks the cell as used, and the harmonics come from the
  // options.
  return grid == kFamDynamic || options.Version == 0;
}

// Visits grid by grid, column by column, then row by row, skipping cells that give no number. A
// visitor that returns false ends the whole walk, not just its grid.
template <typename Visit>
void ForEachUsedCell(const TFamGrids& grids, const TFamBuildOptions& options, Visit visit) {
  for (int g = 0; g < kFamGridCount; ++g) {
    if (!GridBuilt(g, options)) continue;
    const TFamGrid& grid = grids[static_cast<std::size_t>(g)];
    for (int c = 0; c < grid.Size(); ++c)
      for (int r = 0; r < grid.Size(); ++r) {
        const std::string& text = grid.Cell(c, r);
        const double value = CellValue(text);
        if (IsMissing(value)) continue;
        if (!visit(g, grid.Objects[static_cast<std::size_t>(c)],
                   grid.Objects[static_cast<std::size_t>(r)], text, value))
          return;
      }
  }
}

// Empty parts are kept: "a;;b" gives three, and a trailing separator gives an empty last one. The
// views point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool ReadIndex(std::string_view text, int& value) {
  std::int32_t v = 0;
  if (!StrToIntCheck(text, v)) return false;
  value = v;
  return true;
}

}  // namespace

// Accepts a comma as the decimal mark, so "1,5" reads as 1.5. Infinite and unreadable values come
// back as kMissing, which makes the cell count as unused.
double CellValue(const std::string& text) {
  std::string s = text;
  const std::size_t comma = s.find(',');
  if (comma != std::string::npos) s[comma] = '.';
  double v = kMissing;
  if (!TryStrToFloatAnySep(s, v, kMissing) || !std::isfinite(v) || IsMissing(v)) return kMissing;
  return v;
}

void TFamGrid::Reset(std::vector<int> objects) {
  Objects = std::move(objects);
  Cells.assign(Objects.size(), std::vector<std::string>(Objects.size()));
}

void TFamGrid::ClearCells() {
  for (auto& column : Cells)
    for (std::string& cell : column) cell.clear();
}

int TFamGrid::IndexOf(int object) const {
  for (std::size_t i = 0; i < Objects.size(); ++i)
    if (Objects[i] == object) return static_cast<int>(i);
  return -1;
}

// Indexing goes through at(), so a position outside the grid throws instead of reaching past the
// vectors.
std::string& TFamGrid::Cell(int column, int row) {
  return Cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

const std::string& TFamGrid::Cell(int column, int row) const {
  return Cells.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

// Active objects 0, 1, 2 and 21 give 0, 1, 2 for Geo and Dynamic, 0, 2 for Helio and 1, 2 for In
// Mundo; 21 is not listed. The ascending walk fixes the order of columns and rows.
TFamGrids FamGridsFor(const ObjectSet& active) {
  std::array<std::vector<int>, kFamGridCount> lists;
  for (int o = 0; o < 40; ++o) {
    if (!active.Contains(o) || !Listed(o)) continue;
    lists[kFamGeo].push_back(o);
    lists[kFamDynamic].push_back(o);
    if (o == 0 || (o >= 2 && o <= 9) || o == 30) lists[kFamHelio].push_back(o);
    if (o >= 1 && o <= 9) lists[kFamInMundo].push_back(o);
  }
  TFamGrids grids;
  for (int g = 0; g < kFamGridCount; ++g)
    grids[static_cast<std::size_t>(g)].Reset(lists[static_cast<std::size_t>(g)]);
  return grids;
}

const std::array<std::string, kFamGridCount>& FamGridCaptions() {
  static const std::array<std::string, kFamGridCount> captions = {
      "Geo Cycles", "Helio Cycles", "In Mundo Cycles (for intrday)", "Dynamic Terms"};
  return captions;
}

// Writes object numbers rather than grid positions, so a saved text can be read into grids with
// other active objects. A Geo cell "30" for objects 3 and 5 becomes "0;3;5;30@".
std::string GridsToText(const TFamGrids& grids) {
  std::string text;
  for (int g = 0; g < kFamGridCount; ++g) {
    const TFamGrid& grid = grids[static_cast<std::size_t>(g)];
    for (int c = 0; c < grid.Size(); ++c)
      for (int r = 0; r < grid.Size(); ++r) {
        const std::string& cell = grid.Cell(c, r);
        if (cell.empty()) continue;
        text += std::to_string(g) + ";" +
                std::to_string(grid.Objects[static_cast<std::size_t>(c)]) + ";" +
                std::to_string(grid.Objects[static_cast<std::size_t>(r)]) + ";" + cell + "@";
      }
  }
  return text;
}

void TextToGrids(const std::string& text, TFamGrids& grids) {
  // Cells without a record must end up empty, so the old texts go first. Later records for the
  // same cell replace earlier ones, and malformed ones are skipped.
  for (TFamGrid& grid : grids) grid.ClearCells();
  for (std::string_view record : Split(text, '@')) {
    if (record.empty()) continue;
    // The cell text is the rest of the record, whatever it holds.
    const std::vector<std::string_view> fields = Split(record, ';');
    if (fields.size() < 4) continue;
    int g = -1, column_object = -1, row_object = -1;
    if (!ReadIndex(fields[0], g) || !ReadIndex(fields[1], column_object) ||
        !ReadIndex(fields[2], row_object))
      continue;
    if (g < 0 || g >= kFamGridCount) continue;
    TFamGrid& grid = grids[static_cast<std::size_t>(g)];
    const int c = grid.IndexOf(column_object);
    const int r = grid.IndexOf(row_object);
    if (c < 0 || r < 0) continue;
    // The fields are views into the record, so the pointer difference is the cell text's offset.
    // "0;3;5;1;2" therefore restores "1;2" with its semicolon.
    const std::size_t cell_start = static_cast<std::size_t>(fields[3].data() - record.data());
    grid.Cell(c, r) = std::string(record.substr(cell_start));
  }
}

std::string FamLine(int grid, int column_object, int row_object, const std::string& cell_text) {
  static const std::array<std::string, kFamGridCount> kWords = {"GEO,", "HELIO,", "PHASE,",
                                                                "\t DYNAMIC,"};
  const auto name = [](int object) {
    return object >= 0 && object < 40 ? ObjectLongKeys()[static_cast<std::size_t>(object)]
                                      : std::string();
  };
  const std::string word =
      grid >= 0 && grid < kFamGridCount ? kWords[static_cast<std::size_t>(grid)] : std::string();
  return "FAM:" + name(column_object) + "," + name(row_object) + "," + word + cell_text;
}

double FamFinestStep(int grid) {
  return (grid == kFamDynamic ? 180.0 : 360.0) / kFamMostSteps;
}

std::optional<TFamBadStep> FindBadStep(const TFamGrids& grids, const TFamBuildOptions& options) {
  std::optional<TFamBadStep> bad;
  ForEachUsedCell(grids, options, [&](int g, int a, int b, const std::string& text, double value) {
    // Returning true moves on to the next cell; a step equal to the limit is accepted. Returning
    // false below stops at the first bad one.
    if (!GridValueIsStep(g, options) || value >= FamFinestStep(g)) return true;
    // The last member tells a positive step below the limit from one that is zero or negative,
    // which changes the wording of the message.
    bad = TFamBadStep{g, a, b, text, value > 0};
    return false;
  });
  return bad;
}

std::string BadStepMessage(const TFamBadStep& bad) {
  const auto name = [](int object) {
    return object >= 0 && object < 40 ? ObjectLongKeys()[static_cast<std::size_t>(object)]
                                      : std::string();
  };
  const std::string what =
      bad.TooFine ? "at least " + FloatToAdaptive(false, FamFinestStep(bad.Grid)) + " degrees"
                  : std::string("above 0 degrees");
  return "\"" + FamGridCaptions()[static_cast<std::size_t>(bad.Grid)] + "\", " +
         name(bad.ColumnObject) + " - " + name(bad.RowObject) + ": the angle step must be " + what +
         "; got " + bad.Text;
}

void BuildFamEvents(const TFamGrids& grids, const TFamBuildOptions& options, TEvList& events,
                    std::vector<std::string>& lines) {
  // Unlike an append, a build replaces both outputs. Each used cell then adds one line, however
  // many events it brings.
  events.Clear();
  events.ProtectedModel = false;
  lines.clear();
  ForEachUsedCell(grids, options, [&](int g, int a, int b, const std::string& text, double value) {
    lines.push_back(FamLine(g, a, b, text));
    const int coordinate = kGridCoordinate[static_cast<std::size_t>(g)];
    // Tested first because the Dynamic grid is built from its step in every version.
    if (g == kFamDynamic)
      events.AddFamEvents(a, b, value, 1);
    else if (options.Version == 0)
      events.AddAngleSteps(a, b, value, coordinate);
    else
      events.AddWaveHarmonics(a, b, coordinate, options.Harmonics, options.ShortestDays);
    return true;
  });
}

double SpectrumPeriod(std::int32_t first, std::int32_t last, std::int32_t i, double shortest,
                      double longest) {
  // Also avoids dividing by zero and taking the logarithm of 0. Otherwise the spacing is
  // geometric: 10 to 1000 with i halfway gives 100.
  if (longest == 0 || last == first) return shortest;
  return shortest * std::exp(std::log(longest / shortest) * (i - first) / (last - first));
}

TSpectrumRange SpectrumRangeOf(const TTime_Set& history) {
  TSpectrumRange range;
  const std::int32_t bars = history.BarCount();
  if (bars < 1) return range;
  const double bar = history.TimeTick > 0 ? history.TimeTick : history.MeanStep;
  range.Shortest = bar * 5 * kDaysPerCentury;
  // A third of the span lets the longest period fit three times: 3000 days give 1000. A single bar
  // gives 0, for which SpectrumPeriod returns the shortest.
  range.Longest = (history.Bar(bars)->Moment - history.Bar(1)->Moment) / 3 * kDaysPerCentury;
  return range;
}

void SpectrumAmplitudes(const std::vector<double>& moments, const std::vector<double>& values,
                        const TSpectrumRange& range, std::vector<double>& amplitudes,
                        const std::function<void(std::int32_t percent)>& progress) {
  amplitudes.clear();
  if (IsMissing(range.Shortest)) return;
  amplitudes.reserve(kSpectrumPeriods);
  constexpr double kRadians = std::numbers::pi / 180;
  const std::size_t n = std::min(moments.size(), values.size());
  for (std::int32_t i = 0; i < kSpectrumPeriods; ++i) {
    const double period_days =
        SpectrumPeriod(0, kSpectrumPeriods - 1, i, range.Shortest, range.Longest);
    const double period = period_days / kDaysPerCentury;
    double s = 0, c = 0;
    for (std::size_t j = 0; j < n; ++j) {
      // Reducing to one turn in degrees keeps the angle passed to sin and cos small. A quarter of
      // a period gives 90 degrees.
      const double phase = std::fmod(360 * moments[j] / period, 360.0) * kRadians;
      s += values[j] * std::sin(phase);
      c += values[j] * std::cos(phase);
    }
    // The hypotenuse drops the phase and keeps the strength. It is a plain sum, not divided by the
    // number of values.
    amplitudes.push_back(std::hypot(c, s));
    if (progress) progress(i * 100 / (kSpectrumPeriods - 1));
  }
}

void ComputeSpectrum(const TTime_Set& history, const TTempArray& series, std::int32_t last_bar,
                     const TSpectrumRange& range, TQoraDoubleList& spectrum,
                     const std::function<void(std::int32_t percent)>& progress) {
  spectrum.Clear();
  if (IsMissing(range.Shortest)) return;
  // The bars that take part, gathered once so the sums walk plain arrays.
  const std::int32_t last =
      std::min({last_bar, history.BarCount(), static_cast<std::int32_t>(series.Values.size()) - 1});
  std::vector<double> moments, values;
  moments.reserve(static_cast<std::size_t>(std::max(last, 0)));
  values.reserve(static_cast<std::size_t>(std::max(last, 0)));
  for (std::int32_t j = 1; j <= last; ++j) {
    const double v = series[j];
    // A gap drops its moment too, so the two arrays stay paired.
    if (IsMissing(v)) continue;
    moments.push_back(history.Bar(j)->Moment);
    values.push_back(v);
  }
  std::vector<double> amplitudes;
  SpectrumAmplitudes(moments, values, range, amplitudes, progress);
  spectrum.AssignValues(amplitudes);
  spectrum.Smooth(5, 3);
}

std::int32_t PeriodToX(std::int32_t left, std::int32_t right, double period,
                       const TSpectrumRange& range) {
  // The cast cuts the fraction toward zero.
  return static_cast<std::int32_t>(
      PeriodAxisPos(left, right, period, range.Shortest, range.Longest));
}

}  // namespace pendrel
