#pragma once
// The pictures of the efficiency-test windows, drawn completely on every
// paint from the window's data: the profile with the chosen offsets, the
// lower-right box (the distribution of the moves with the rise and fall
// counts, or the price chart around one occurrence) and the testing
// interval strip.
#include <QPoint>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "event_stats/efficiency/efficiency_core.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TFindDynamic;

// What the profile picture shows.
struct TProfilePicture {
  const TOffsetArray<double>* Profile = nullptr;
  std::int32_t K = 10;
  std::int32_t Entry = kNoOffset;
  std::int32_t Exit = kNoOffset;
  std::int32_t Rises = 0;
  std::int32_t Falls = 0;
  // After "S. Size=".
  std::int32_t SampleSize = 0;
  // The value axis labels (value - AxisBase) * AxisScale with AxisUnit.
  double AxisBase = 0;
  double AxisScale = 1;
  std::string AxisUnit = "%";
  // The value the black horizontal line marks when the curve crosses it;
  // none draws no line.
  std::optional<double> Baseline = 0.0;
  // A flat profile: "Not enough Info" on grey (else only the white box).
  bool FlatNotice = true;
  // Drawn in grey on its own scale when given.
  const TOffsetArray<double>* Control = nullptr;
  // The labels under the curve: the offsets, or with a moment the time
  // labels of moment - K B .. moment + K B over the table's history.
  const TFindDynamic* Table = nullptr;
  std::optional<double> ScaleMoment;
  double BarInterval = 0;
};

// The profile over -K..K in `box`, keeping the screen point of every offset
// in `points`. Returns the enough-information flag: false for a flat profile.
bool PaintEfficiencyProfile(platform::TCanvas& canvas, const TRect& box,
                            const TProfilePicture& picture, TOffsetArray<QPoint>& points);

// The counts under the distribution.
struct TMoveCounts {
  std::int32_t Rises = 0;
  std::int32_t Falls = 0;
  std::int32_t ExpectedRises = 0;
  std::int32_t ExpectedFalls = 0;
  bool EntryChosen = false;
};

// The text of the larger share of rises or falls among more than 10 trades
// ("54.5%up", with the expected share in brackets above 30 expected
// trades); empty when they are equal or too few.
std::string MoveShareText(const TMoveCounts& counts);

// The lower-right box of the "Efficiency Test" window in its distribution
// view: the distribution over the box less its bottom 15 pixels, the falls
// in blue, with an entry offset the rises in red and the centred share.
void PaintMoveDistributionBox(platform::TCanvas& canvas, const TRect& box,
                              TSpecDistribution& distribution, const TMoveCounts& counts);

// The distribution over the whole box with the falls at the left and the
// rises at the right in bold 11-point type, each followed by `falls_suffix`
// and `rises_suffix` (the astrological event's test: " down", " up").
// `expected` writes the expected count in brackets before the suffix.
void PaintMoveDistributionWithCounts(platform::TCanvas& canvas, const TRect& box,
                                     TSpecDistribution& distribution, const TMoveCounts& counts,
                                     bool expected, const std::string& falls_suffix,
                                     const std::string& rises_suffix, bool top_axis_line);

// The price chart of 2 `width` per-bar slots around the selected slot on a
// white box; white only without a selection, when not allowed or without
// bars.
void PaintOccurrenceChart(platform::TCanvas& canvas, const TRect& box, TFindDynamic& table,
                          std::int32_t selected_slot, double selected_moment, std::int32_t width,
                          bool allowed);

// A mark of the strip: its moment and colour.
struct TStripMark {
  double Moment = 0;
  platform::TColor Color = platform::clTeal;
};

// The testing-interval strip: white, the interval as a light green band
// over the full height, the time labels of the table's span below its top
// 16 pixels and the marks in the top 15.
void PaintIntervalStrip(platform::TCanvas& canvas, const TRect& box, const TFindDynamic& table,
                        const TTestingInterval& interval, const std::vector<TStripMark>& marks);

}  // namespace pendrel
