#pragma once
// The cycles wave of the Spectrum Analyzer, apart from its window: the
// wave event of one extracted cycle, the first bar of the stock-memory
// frame it is fitted over, and the stock memories, names, colours and
// arguments of a stock-memory committee of model lines.
#include <cstdint>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "models/spectrum/cycle_model.h"
#include "models/spectrum/periodogram.h"
#include "shell/time_metric.h"

namespace pendrel {

class TFindDynamic;

// A copy of the wave template (kind 41) made into one cycle's wave: no lag,
// effect 1, the wave type by the metric (1 time, 2 bars, 3 metric time with
// the metric's two bodies and coordinate), the wave form, the period (days,
// |bars|, or 360 / P for the other metric) and the terms cleared for the
// fit. False (the event untouched) for a metric other than 0..2.
bool PrepareWaveEvent(const TEventDef& wave_template, std::int32_t metric,
                      const TMetricSettings& settings, std::int32_t form, double period,
                      TEventDef& event);

// Where the stock-memory frame of one cycle starts.
struct TWaveFrame {
  std::int32_t MultiFrame = kAllPointsMode;
  std::int32_t Metric = kCalendarMetric;
  double StockMemory = 12;  // in periods
  double Period = 0;        // days, bars (either sign), or metric units
  std::int32_t LastBars = 1000;
  // The LBC as a table row (E) and as a price bar.
  std::int32_t LbcRow = 1;
  std::int32_t LbcPriceBar = 1;
  // The metric's advance per bar, for the other metric.
  double MetricPerBar = 1;
};
// The first table row B of the fit, in 1..E: row 1 for all points; else
// the row of the moment SM periods (or LastBars bars) before E on the
// linear scale of rows 1..E, or, for price bars, the row of the price bar
// that many bars before the LBC's bar.
std::int32_t WaveFirstRow(const TFindDynamic& table, const TWaveFrame& frame);

// The stock memories of a committee: min + (k - 1) (max - min) / (amount -
// 1) for k = 1..amount (min alone for an amount of 1 or less).
std::vector<double> CommitteeStockMemories(double sm_min, double sm_max, std::int32_t amount);
// "Cycle Model, SM=" and the stock memory, at most 50 characters.
std::string CommitteeLineName(double stock_memory);
// Member k of 1..amount: red at the first, blue at the last, blended
// between (0x00BBGGRR).
std::uint32_t CommitteeLineColour(std::int32_t k, std::int32_t amount);
// The argument of the model-line notice: 2 for the first and the last
// member, 1 for the others.
std::int32_t CommitteeLineArgument(std::int32_t k, std::int32_t amount);

}  // namespace pendrel
