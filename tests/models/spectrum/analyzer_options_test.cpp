// The Spectrum Analyzer's window-free rules: the zoom buttons, the menu of
// planetary clocks and the committee's spectra and learning borders.
#include "models/spectrum/analyzer_options.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"

namespace pendrel {
namespace {

TEST(AnalyzerOptionsTest, ZoomButtonsMoveTheViewOrRefuseIt) {
  struct Case {
    TSpectrumZoom zoom;
    std::int32_t first, last;
    bool taken;
    std::int32_t new_first, new_last;
  };
  const Case cases[] = {
      {TSpectrumZoom::Whole, 10, 50, true, 0, 99},
      // Widening at the full range keeps it.
      {TSpectrumZoom::Widen, 0, 99, true, 0, 99},
      {TSpectrumZoom::Widen, 20, 30, true, 19, 31},
      // 6.5 % of 5 rounds to none: one step each side all the same.
      {TSpectrumZoom::Widen, 20, 25, true, 19, 26},
      {TSpectrumZoom::Narrow, 0, 99, true, 6, 93},
      {TSpectrumZoom::Narrow, 20, 30, true, 21, 29},
      {TSpectrumZoom::ShiftLonger, 10, 60, true, 13, 63},
      // At the end the shift is clamped and the view narrows.
      {TSpectrumZoom::ShiftLonger, 90, 99, true, 91, 99},
      {TSpectrumZoom::ShiftShorter, 10, 60, true, 7, 57},
      // Fewer than 5 steps left: refused.
      {TSpectrumZoom::ShiftShorter, 0, 5, false, 0, 5},
      {TSpectrumZoom::ShiftShorter, 10, 12, false, 10, 12},
      // No width: nothing at all.
      {TSpectrumZoom::Whole, 40, 40, false, 40, 40},
  };
  for (const Case& c : cases) {
    std::int32_t first = c.first;
    std::int32_t last = c.last;
    EXPECT_EQ(ZoomSpectrumView(c.zoom, 100, first, last), c.taken) << c.first << ".." << c.last;
    EXPECT_EQ(first, c.new_first) << c.first << ".." << c.last;
    EXPECT_EQ(last, c.new_last) << c.first << ".." << c.last;
  }
  std::int32_t first = 0, last = 10;
  EXPECT_FALSE(ZoomSpectrumView(TSpectrumZoom::Whole, 0, first, last));
}

TEST(AnalyzerOptionsTest, SaturnHasOnlyItsPhaseTime) {
  const auto& items = PlanetTimeItems();
  int saturn = 0;
  for (const TPlanetTimeItem& item : items) {
    if (item.Body == 6) {
      ++saturn;
      EXPECT_EQ(std::string(item.Caption), "Saturn Phase Time");
      EXPECT_EQ(item.Coordinate, 2);
    }
    EXPECT_EQ(std::string(item.Caption).find("Saturn") != std::string::npos, item.Body == 6);
  }
  EXPECT_EQ(saturn, 1);
  EXPECT_EQ(std::string(items[0].Caption), "Sun Time");
  EXPECT_EQ(std::string(items[6].Caption), "Earth Helio Time");
  EXPECT_EQ(items[6].Body, 0);
  EXPECT_EQ(items[6].Coordinate, 1);
  EXPECT_EQ(std::string(items[11].Caption), "Moon Phase Time");
}

TEST(AnalyzerOptionsTest, CommitteeSpectrumSkipsEmptyPointsAndConvertsToDays) {
  TQoraDoubleList spectrum;
  for (double v : {1.0, 1e10, 3.0}) spectrum.Add(v);
  TQoraDoubleList periods;
  for (double p : {0.01, 0.02, 0.03, 0.04}) periods.Add(p);
  TQoraDoubleAndDoubleList pairs;
  CommitteeSpectrum(spectrum, periods, kCommitteeCalendar, 1.0 / 36525, 1e10, pairs);
  ASSERT_EQ(pairs.Count(), 2);
  EXPECT_DOUBLE_EQ(pairs.Get(0).X, 365.25);
  EXPECT_DOUBLE_EQ(pairs.Get(0).Y, 1);
  EXPECT_DOUBLE_EQ(pairs.Get(1).X, 0.03 * 36525);
  EXPECT_DOUBLE_EQ(pairs.Get(1).Y, 3);

  // Metric units: periods of 0.01 units at 2 units a bar of a day.
  CommitteeSpectrum(spectrum, periods, kCommitteeOtherMetric, 1.0 / 36525, 2, pairs);
  ASSERT_EQ(pairs.Count(), 2);
  EXPECT_DOUBLE_EQ(pairs.Get(0).X, 0.005);
  // An unbuilt metric and price bars give no pairs.
  CommitteeSpectrum(spectrum, periods, kCommitteeOtherMetric, 1.0 / 36525, 1e10, pairs);
  EXPECT_EQ(pairs.Count(), 0);
  CommitteeSpectrum(spectrum, periods, kCommitteePriceBars, 1.0 / 36525, 1e10, pairs);
  EXPECT_EQ(pairs.Count(), 0);
}

TEST(AnalyzerOptionsTest, CommitteeBordersRunFromStartToTheLbc) {
  EXPECT_DOUBLE_EQ(CommitteeStart(10, 20, 30), 17);
  // Two borders: the start and the LBC itself.
  EXPECT_DOUBLE_EQ(CommitteeBorder(17, 20, 0, 2), 17);
  EXPECT_DOUBLE_EQ(CommitteeBorder(17, 20, 1, 2), 20);
  // A start after the LBC steps backwards.
  EXPECT_DOUBLE_EQ(CommitteeBorder(17, 11, 1, 3), 14);
  EXPECT_DOUBLE_EQ(CommitteeBorder(17, 11, 2, 3), 11);
  EXPECT_DOUBLE_EQ(CommitteeResolutionDays(17, 20, 4), 3 * 36525 / 8.0);
}

}  // namespace
}  // namespace pendrel
