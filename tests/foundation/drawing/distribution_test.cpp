/*
 * Exercises a distribution that collects values in 1501 fine bins and then groups them into wider
 * display cells for charts. Values or bell-shaped spreads go into Sum and Count first; Rebin then
 * fills Display and its limits, which lookup, detrending and drawing depend on. An empty bin or
 * cell holds the marker 1e10 instead of 0, so a sum of zero still counts as data. Drawing is
 * checked by sampling pixel colours.
 */
#include "foundation/drawing/distribution.h"

#include <QImage>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "foundation/lists/typed_lists.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// Marks an empty bin, cell or result. It is compared exactly, so it must equal the marker the
// distribution stores.
constexpr double E = 1e10;

// Collects the distinct colours in [x0, x1) x [y0, y1). The bounds are not clipped, so callers
// must stay inside the image.
std::set<std::uint32_t> Colours(const QImage& img, int x0, int y0, int x1, int y1) {
  std::set<std::uint32_t> out;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.insert(platform::FromQColor(img.pixelColor(x, y)));
  return out;
}

TEST(Distribution, BinsAtTheEndsOfTheRange) {
  TDistribution d;
  d.SetRange(0, 1500);
  // With a range of 1500 one bin is one unit wide, and both ends belong to the range: 1500 lands
  // in the last bin, where 3 and 1 add up to 4 with a count of 2.
  EXPECT_TRUE(d.AddValue(0, 2));
  EXPECT_TRUE(d.AddValue(1500, 3));
  EXPECT_TRUE(d.AddValue(1500, 1));
  EXPECT_FALSE(d.AddValue(1501, 1));  // one bin width beyond
  EXPECT_FALSE(d.AddValue(-1, 1));
  // Positions too far out for any pixel, the empty marker among them.
  TDistribution far;
  far.SetRange(0, 360);
  for (double pos : {E, -E, 1e300, std::nan("")}) {
    SCOPED_TRACE(pos);
    EXPECT_FALSE(far.AddValue(pos, 1));
  }
  EXPECT_EQ(far.Sum[0], E);
  EXPECT_EQ(far.Count[0], 0);
  EXPECT_EQ(d.Sum[0], 2);
  EXPECT_EQ(d.Sum[1500], 4);
  EXPECT_EQ(d.Count[1500], 2);
  EXPECT_EQ(d.Sum[7], E);
  d.SetCaption("Longitude");
  EXPECT_EQ(d.Caption, "Longi");
  // An argument of -1 is not stored as a colour: PosFrom reads 0x495452, while PosTo takes the
  // given value.
  d.SetColors(-1, 0x123456, -1, -1);
  EXPECT_EQ(d.PosFrom, 0x495452u);
  EXPECT_EQ(d.PosTo, 0x123456u);
}

TEST(Distribution, SpreadsAsABell) {
  TDistribution d;
  d.SetRange(0, 1501);
  d.AddSpread(0, 700.5, 0.1, 5);  // a = b = c: the bin is only marked
  EXPECT_EQ(d.Sum[700], 0);
  EXPECT_EQ(d.Count[700], 0);
  d.AddSpread(0, 100.5, 10, 1);
  EXPECT_DOUBLE_EQ(d.Sum[100], 1);
  // The bell has fallen to exp(-7.29), about 0.0007, at its reach of 10 on either side; 7.29 is
  // 2.7 squared.
  EXPECT_NEAR(d.Sum[110], std::exp(-7.29), 1e-12);
  EXPECT_NEAR(d.Sum[90], std::exp(-7.29), 1e-12);
  EXPECT_LT(d.Sum[105], 1);

  TDistribution circle;
  circle.SetRange(0, 360);
  // The spread reaches 359 + 5 = 364, so it covers 0 to 4 after folding. Bins are 0.24 wide, which
  // puts bin 10 at 2.4, inside that part; without folding it stays empty.
  circle.AddSpread(1, 359, 5, 1);
  EXPECT_NE(circle.Sum[0], E);  // folded to the start of the table
  EXPECT_NE(circle.Sum[10], E);
  TDistribution flat;
  flat.SetRange(0, 360);
  flat.AddSpread(0, 359, 5, 1);
  EXPECT_EQ(flat.Sum[10], E);
  // A centre or reach too far out to map (the empty marker) marks no bin.
  for (std::uint8_t circular : {0, 1}) {
    TDistribution far;
    far.SetRange(0, 360);
    far.AddSpread(circular, E, 5, 1);
    far.AddSpread(circular, 100, E, 1);
    for (std::size_t k = 0; k <= 1500; ++k) EXPECT_EQ(far.Sum[k], E) << k;
  }
}

TEST(Distribution, RebinGroupsBinsIntoCells) {
  TDistribution d;
  d.SetRange(0, 1500);
  d.AddValue(1500, 7);
  d.AddValue(1499, 1);
  d.AddValue(0, 2);
  d.AddValue(0, 4);
  // Here a step of 10 packs 100 bins into a cell, so LastCell is 1500 / 100 = 15 and bin 1499
  // falls in cell 14.
  d.Rebin(0, 0, 0, 10);
  EXPECT_EQ(d.LastCell, 15);
  EXPECT_EQ(d.Display[15], 7);  // bin 1500 alone
  EXPECT_EQ(d.Display[14], 1);
  EXPECT_EQ(d.Display[0], 6);
  EXPECT_EQ(d.Display[3], E);
  d.Rebin(1, 0, 0, 10);
  EXPECT_EQ(d.Display[0], 3);  // averaged per value
  // Zero, negative and very small steps all end at one bin per cell, the finest grouping.
  for (double step : {0.0, -5.0, 0.01}) {
    SCOPED_TRACE(step);
    d.Rebin(0, 0, 0, step);
    EXPECT_EQ(d.LastCell, 1500);
    EXPECT_EQ(d.Display[1500], 7);
  }
  EXPECT_EQ(d.ValueAt(nullptr, -50), 6);   // clamped to cell 0
  EXPECT_EQ(d.ValueAt(nullptr, 9999), 7);  // and to the last cell
  EXPECT_EQ(d.ValueAt(nullptr, E), 7);     // however far beyond
  EXPECT_EQ(d.ValueAt(nullptr, -1e300), 6);
  TQoraDoubleList mask;
  // The mask has one entry per cell; the marker in entry 0 hides that cell, so the lookup returns
  // the marker instead of 6.
  for (int i = 0; i <= 1500; ++i) mask.Add(i == 0 ? E : 1);
  EXPECT_EQ(d.ValueAt(&mask, -50), E);
  // The limit itself counts: the largest cell is exactly 7.
  EXPECT_TRUE(d.HasValueAbove(7));
  EXPECT_FALSE(d.HasValueAbove(7.5));
}

TEST(Distribution, LimitsAndDetrend) {
  TDistribution d;
  d.SetRange(0, 1500);
  d.AddValue(100, 5);
  d.Rebin(0, 0, 0, 10);
  EXPECT_EQ(d.DisplayMin, 0);  // one positive cell
  EXPECT_EQ(d.DisplayMax, 5);
  // Setting the range again empties the bins. Otherwise 5 and -5 would cancel to 0 in bin 100.
  d.SetRange(0, 1500);
  d.AddValue(100, -5);
  d.Rebin(0, 0, 0, 10);
  EXPECT_EQ(d.DisplayMin, -5);
  EXPECT_EQ(d.DisplayMax, -5);
  QImage img(200, 100, QImage::Format_RGB32);
  // Starting from black proves that drawing paints the whole rectangle, even when the display
  // limits coincide.
  img.fill(Qt::black);
  {
    platform::TCanvas c(&img);
    d.Draw(c, TRect{0, 0, 200, 100}, 0, 1, 0, 100, 0, 0);
  }
  EXPECT_EQ(Colours(img, 0, 0, 200, 100), (std::set<std::uint32_t>{platform::clWhite}));

  TDistribution t;
  t.SetRange(0, 1500);
  // Adding 0 marks a bin in each of the five cells as filled, so the cells between the ends hold 0
  // and not the marker.
  for (double pos : {0.0, 375.0, 750.0, 1125.0, 1500.0}) t.AddValue(pos, 0);
  t.Sum[0] = 2;
  t.Sum[1500] = 6;
  t.Rebin(0, 0, 0, 37.5);  // 375 bins per cell, LastCell 4
  ASSERT_EQ(t.LastCell, 4);
  // The line from the first cell to the last runs 2, 3, 4, 5, 6. Each cell gains 8 minus its line
  // value, so both ends become 8, and the display limits are updated too.
  t.Detrend();
  EXPECT_EQ(t.Display[0], 2 + 6);
  EXPECT_EQ(t.Display[1], 0 + 5);
  EXPECT_EQ(t.Display[2], 0 + 4);
  EXPECT_EQ(t.Display[3], 0 + 3);
  EXPECT_EQ(t.Display[4], 6 + 2);
  EXPECT_EQ(t.DisplayMax, 8);
  EXPECT_EQ(t.DisplayMin, 3);
}

TEST(Distribution, DrawingBandsAndEntropy) {
  TDistribution d;
  d.SetRange(0, 100);
  // Odd positions add 3 and even ones -2, so both signs occur.
  for (int i = 0; i < 100; i += 7) d.AddValue(i, i % 2 ? 3 : -2);
  d.Rebin(0, 0, 0, 50);
  EXPECT_NE(d.Entropy(), E);
  TRect axis;
  d.AxisRect(TRect{0, 0, 400, 200}, axis);
  EXPECT_EQ(axis, (TRect{48, 160, 388, 200}));
  for (int bands : {2, 3, 5}) {
    SCOPED_TRACE(bands);
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      platform::TCanvas c(&img);
      d.Draw(c, TRect{0, 0, 400, 200}, 0, 1, 0, 100, 0, bands);
    }
    // The sample starts one pixel inside the axis strip; this shade may appear there for three
    // bands but not for two or five.
    EXPECT_EQ(Colours(img, 49, 161, 388, 200).count(0xE0E0FF), bands == 3 ? 1u : 0u);
    EXPECT_GT(Colours(img, 48, 6, 388, 160).size(), 2u);  // columns
  }
  QImage curve(400, 200, QImage::Format_RGB32);
  curve.fill(Qt::white);
  {
    platform::TCanvas c(&curve);
    d.DrawCurveChart(c, TRect{0, 0, 400, 200}, 1, 1, 0, 100, 0, 0);
  }
  const std::set<std::uint32_t> used = Colours(curve, 48, 6, 388, 160);
  EXPECT_TRUE(used.count(platform::clRed));
  EXPECT_TRUE(used.count(platform::clBlue));
  // The remembered plot area ends at 160, where the axis strip starts, and shares its left and
  // right edges.
  EXPECT_EQ(d.LastRect, (TRect{48, 6, 388, 160}));
}

TEST(Distribution, GlyphBars) {
  std::array<std::uint16_t, 40> labels{};
  std::array<double, 40> values{};
  // Slots left at the marker have no value, so the two filled ones share the width, the second
  // starting at x = 50.
  values.fill(E);
  labels[0] = 'a';
  labels[1] = 'b';
  values[0] = 2;
  values[1] = 4;
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::black);
  {
    platform::TCanvas c(&img);
    DrawGlyphBars(c, TRect{0, 0, 100, 100}, labels, values, 1, 1);
  }
  EXPECT_EQ(platform::FromQColor(img.pixelColor(3, 82)), platform::clGray);
  EXPECT_EQ(platform::FromQColor(img.pixelColor(5, 2)),
            platform::clWhite);  // value 2 of 4: half height
  EXPECT_NE(platform::FromQColor(img.pixelColor(50, 2)), platform::clWhite);  // 4 reaches the top
  EXPECT_GT(Colours(img, 0, 0, 100, 80).size(), 1u);                          // the columns
}

}  // namespace
}  // namespace pendrel
