#pragma once
// The arithmetic of the simple model's commands on the main window: "Next
// ZAR interval" and "Previous ZAR interval", which bring the chart onto the
// bars where the chosen event (or the whole model) occurs, the value range
// of "ZAR to Strategy" and the formula "Key Chart Similarity" builds from
// the chosen items' groups.
//
// A ZAR series holds one value per table bar 1..Bars at Values[bar]; 0 and
// 1e10 mean the event is absent on that bar, anything else present. Bars
// outside 1..Bars (or past the values held) are absent.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/state_rules/view_navigation.h"

namespace pendrel {

struct TZarSeries {
  std::span<const float> Values;
  std::int32_t Bars = 0;
  bool Present(std::int32_t bar) const;
};

// The bars the navigation leaves before and after an occurrence.
inline constexpr std::int32_t kZarMargin = 10;

// True for the whole table in view; otherwise whether four or more
// occurrences start within the viewed bars (from bar 2 on).
bool ManyULEOccurrencesInView(const TZarSeries& series, TViewSpan view);

// A new view of table bars; `Push` says the view before goes on the
// interval stack (only the zoomed-in steps push).
struct TZarStep {
  TViewSpan View;
  bool Push = false;
};

// Zoomed out (ManyULEOccurrencesInView): the first (last) occurrence of the
// history with a margin of 2/3 of its length, or 50 bars for one of 2 bars
// or fewer. Zoomed in: the next (previous) occurrence after the one in
// view, led in by the distance of the first occurrence from the view's edge
// and at least 10 bars, closed 10 bars past its end (before its start).
// Nothing when an occurrence or its end is missing.
std::optional<TZarStep> NextZarInterval(const TZarSeries& series, TViewSpan view);
std::optional<TZarStep> PreviousZarInterval(const TZarSeries& series, TViewSpan view);

// The least and greatest value of bars 1..Bars other than 1e10, zeros
// included; (1e19, -1e19) when there is none.
struct TZarRange {
  double Low = 1e19;
  double High = -1e19;
};
TZarRange ZarValueRange(const TZarSeries& series);
// "ZAR to Strategy": bar i at [i - 1], scaled over that range to 0..1
// (all 0 for an empty range), 1e10 where the bar has no value.
std::vector<float> ZarStrategyValues(const TZarSeries& series);

// Whether the present values (below 1e10) hold at least two different
// values: a constant or empty line shows nothing on a chart of its own scale.
bool LineVaries(std::span<const float> values);

// The simple model of a key chart: "CHART1=" and "+L" n for each item n
// (1-based) up to kKeyChartItems, a new ";  CHARTk=" wherever an item's
// group differs from the one before, then ";    FILTER(CHART1,1,1000)" and
// each further chart joined by "*" (combining mode 1) or "+".
inline constexpr int kKeyChartItems = 299;
std::string KeyChartFormula(std::span<const std::int32_t> groups, int combining_mode);

}  // namespace pendrel
