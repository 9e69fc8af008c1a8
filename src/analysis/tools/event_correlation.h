#pragma once
// The statistics of "Correlation between ZAR Event and Price Indicator":
// the pairs (event value, indicator value) over the bars of the per-bar
// table, their Pearson correlation with its t value and confidence, the
// share of the pairs inside the ranges left after the extreme indicator
// values of the event bars are trimmed off, and a contingency grid of the
// pairs in which every cell is tested by its chi-square term, so that the
// over- and under-populated parts of the scatter can be tinted.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/program/price_index_record.h"

namespace pendrel {

class TFindDynamic;
class TTempArray;

// One cell of the grid: its column's X range and its row's Y range, the
// grid points in its column, its row and itself, and its signed chi term
// (0 unless the cell is significant).
struct TChiCell {
  double XFrom = 0, XTo = 0, YFrom = 0, YTo = 0;
  std::int32_t ColumnCount = 0;
  std::int32_t RowCount = 0;
  std::int32_t CellCount = 0;
  double ChiValue = 0;
};

inline constexpr int kChiGridSize = 31;
inline constexpr int kMaxCorrelationBins = 29;

// The window's four settings.
struct TEventCorrelationSettings {
  std::int32_t Bins = 5;        // "Amount of bins", 3..29
  std::int32_t Critical = 4;    // "Critical Chi Sq.", 1..30
  std::int32_t MinSample = 50;  // "Min Sample Size (amount points one cell)", 10..3000
  std::int32_t Exclude = 3;     // "Exclude" .. "% extreme points", 0..30
};

// The colours of the points: outside a significant cell, in one with more
// points than expected, in one with fewer.
inline constexpr std::int32_t kPlainPointColor = 0x808080;
inline constexpr std::int32_t kDensePointColor = 0x0000FF;
inline constexpr std::int32_t kSparsePointColor = 0xFF0000;

struct TEventCorrelation {
  // One pair per bar with both values: X the event's, Y the indicator's,
  // the tag the point's colour.
  TQoraDoubleAndDoubleList Points;
  // The indicator at the bars whose event value is present and not 0, and
  // at every bar that has one.
  TQoraDoubleList EventBarValues;
  TQoraDoubleList AllValues;
  // The correlation, 1e10 when it has none.
  double R = 1e10;
  // "****", or "Correlation=" and 100 r with two decimals and "%".
  std::string CorrelationText = "****";
  // "t=" .. " prob=" .. "%" from 1000 points on, when r has a confidence;
  // empty (the panel hidden) otherwise.
  std::string TestText;
  // The grid's ranges: those of the points, Y trimmed unless `TrimAllowed`
  // is false.
  double MinX = 1e26, MaxX = -1e26, MinY = 1e26, MaxY = -1e26;
  // The ranges widened by 1e-11 of their width at both ends, over which the
  // grid's columns and rows are laid.
  double Lx = 0, Hx = 0, Ly = 0, Hy = 0;
  bool TrimAllowed = true;
  // The per cent of the points inside the ranges, "%5.1f" trimmed, and "%".
  std::string InsideText;
  std::array<std::array<TChiCell, kChiGridSize>, kChiGridSize> Grid{};  // [column][row]
  std::int32_t GridTotal = 0;
  double ChiMin = 10'000'000;
  double ChiMax = -1'000'000'000;
  // The calculation's work columns, kept with the result so that a new
  // calculation over as many bars allocates nothing.
  struct TWork {
    std::vector<double> X, Y, EventBars, All;
    std::vector<std::int32_t> Cells;  // column * kChiGridSize + row, -1 outside
  } Work;
};

// The statistics of the event values and the indicator values, both one per
// bar of the per-bar table (bar b at b - 1); `trim_allowed` false keeps the
// indicator's whole range. Bins above 29 count as 29.
void ComputeEventCorrelation(std::span<const double> events, std::span<const double> indicator,
                             bool trim_allowed, const TEventCorrelationSettings& settings,
                             TEventCorrelation& result);

// The record's extremes may be trimmed: not for a filtered wave (kind 5)
// of any form but the zigzag line.
bool TrimAllowedFor(const TPriceIndexRecord& record);

// "Calculate": the result emptied to its first texts, the record's
// indicator laid on the table's bars into `work` (ResampleToBars), and the
// statistics over them. False, with the result left emptied, when the
// indicator cannot be computed.
bool CalculateEventCorrelation(TFindDynamic& table, std::span<const double> events,
                               const TPriceIndexRecord& record,
                               const TEventCorrelationSettings& settings, TTempArray& work,
                               TEventCorrelation& result);

}  // namespace pendrel
