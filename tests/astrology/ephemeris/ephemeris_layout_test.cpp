// The ephemeris diagrams' geometry: colours, seams, the label rows, the
// cursor row and its conjunctions, the mark radius, and the zoom of the
// horizontal view by drag and by its buttons.
#include "astrology/ephemeris/ephemeris_layout.h"

#include <gtest/gtest.h>

#include "foundation/chart/glyph_tables.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

TEST(EphemerisLayout, ColoursAndSeams) {
  EXPECT_EQ(EphemerisObjectColor(0), 0x4080FFu);
  EXPECT_EQ(EphemerisObjectColor(30), EphemerisObjectColor(2));
  EXPECT_EQ(EphemerisObjectColor(15), 0x0000FFu);
  EXPECT_EQ(EphemerisObjectColor(8), 0x197CA3u);
  // Others by object mod 6: 18 mod 6 = 0, 23 mod 6 = 5.
  EXPECT_EQ(EphemerisObjectColor(18), 0x0000FFu);
  EXPECT_EQ(EphemerisObjectColor(23), 0x000000u);

  struct Case {
    double x, y, period;
    bool seam;
  } cases[] = {
      {359.5, 0.5, 360, true},                         // the Sun at 0 Aries
      {10, 12, 360, false},    {179, 181, 180, true},  // H = 2 breaks at each multiple of 180
      {-0.2, 0.3, 360, true},                          // a declination crossing 0 leaves a gap
      {5, 29, 360, false},                             // 24 degrees is still a line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.period);
    EXPECT_EQ(EphemerisSeam(c.x, c.y, c.period), c.seam);
  }
}

TEST(EphemerisLayout, VerticalLayoutSizesAndLabelRows) {
  const TVerticalLayout l = VerticalLayout(TRect{0, 0, 1000, 2000});
  EXPECT_EQ(l.TimeStrip, (TRect{0, 36, 150, 2000}));
  EXPECT_EQ(l.Plot, (TRect{150, 36, 1000, 2000}));
  EXPECT_EQ(l.Header, (TRect{150, 0, 1000, 2000}));
  const TBoxSize size = VerticalBoxSize(524, 2);
  EXPECT_EQ(size.Width, 500);
  EXPECT_EQ(size.Height, 1000);

  EXPECT_EQ(VerticalLabelSpacing(500, 1500), 10);
  EXPECT_EQ(VerticalLabelSpacing(10, 1500), 1);
  EXPECT_EQ(VerticalLabelSpacing(10, 0), 1);
  // Three objects, spacing 2: the first segment of row 3, the second of
  // row 5, nothing at row 1 (k counts from 1).
  EXPECT_TRUE(VerticalLabelAt(3, 3, 2, 1));
  EXPECT_TRUE(VerticalLabelAt(5, 3, 2, 2));
  EXPECT_FALSE(VerticalLabelAt(1, 3, 2, 1));
  EXPECT_FALSE(VerticalLabelAt(4, 3, 2, 1));
  EXPECT_FALSE(VerticalLabelAt(3, 0, 2, 1));
}

TEST(EphemerisLayout, CursorRowAndItsConjunctions) {
  EXPECT_EQ(EphemerisCursorRow(0, 0, 10, 100), 1);
  EXPECT_EQ(EphemerisCursorRow(5, 0, 10, 100), 51);
  EXPECT_EQ(EphemerisCursorRow(10, 0, 10, 100), 101);
  EXPECT_EQ(EphemerisCursorRow(kMissing, 0, 10, 100), 0);
  EXPECT_EQ(EphemerisCursorRow(-1, 0, 10, 100), 0);
  EXPECT_EQ(EphemerisCursorRow(11, 0, 10, 100), 0);

  TEphemerisRow row, natal;
  row.fill(kMissing);
  natal.fill(kMissing);
  row[2] = 100.5;  // transit Mercury
  row[4] = 359.6;  // transit Mars across the seam from a natal point
  natal[0] = 100;  // natal Sun, half a degree away
  natal[3] = 0.3;  // natal Venus
  natal[5] = 102;  // natal Jupiter, too far
  const TCursorHits hits = FindCursorHits(row, natal, ObjectSet{0, 3, 5}, 360, false);
  EXPECT_TRUE(hits.Hit[0]);
  EXPECT_TRUE(hits.Hit[3]);
  EXPECT_FALSE(hits.Hit[5]);
  const auto& g = ObjectGlyphs();
  EXPECT_EQ(hits.Text, g[2] + "TR-" + g[0] + "NAT;" + g[4] + "TR-" + g[3] + "NAT;");
  // Objects outside the natal set are not looked at.
  EXPECT_FALSE(FindCursorHits(row, natal, ObjectSet{5}, 360, false).Hit[0]);
  // Latitude-like: a third of a degree.
  TEphemerisRow dec = row;
  dec[2] = 10.2;
  TEphemerisRow natal_dec = natal;
  natal_dec[0] = 10;
  EXPECT_TRUE(FindCursorHits(dec, natal_dec, ObjectSet{0}, 360, true).Hit[0]);
  dec[2] = 10.4;
  EXPECT_FALSE(FindCursorHits(dec, natal_dec, ObjectSet{0}, 360, true).Hit[0]);
  // The text stops at 72 characters.
  TEphemerisRow many;
  many.fill(100);
  EXPECT_EQ(FindCursorHits(many, natal, ObjectSet{0}, 360, false).Text.size(), 72u);
}

TEST(EphemerisLayout, HorizontalLayoutAndMarkRadius) {
  const THorizontalLayout l = HorizontalLayout(TRect{0, 0, 1000, 1000});
  EXPECT_EQ(l.Plot, (TRect{90, 40, 930, 850}));
  EXPECT_EQ(l.LeftStrip, (TRect{10, 40, 90, 850}));
  EXPECT_EQ(l.RightStrip, (TRect{930, 40, 1000, 850}));
  EXPECT_EQ(l.TimeStrip, (TRect{90, 850, 930, 1000}));
  EXPECT_EQ(EphemerisMarkRadius(true, 1, 1, 100, 100), 2);
  EXPECT_EQ(EphemerisMarkRadius(false, 100, 1, 100, 100), 3);
  // 300 events of which about half fall into a view of half the rows.
  EXPECT_EQ(EphemerisMarkRadius(false, 300, 1, 100, 100), 2);
  EXPECT_EQ(EphemerisMarkRadius(false, 300, 1, 50, 100), 3);
  // A picture asked 2500 pixels wide is cut to 2000.
  EXPECT_EQ(EphemerisPictureSide(2500), 2000);
  EXPECT_EQ(EphemerisPictureSide(0), 1);
  EXPECT_EQ(EphemerisPictureSide(640), 640);
}

TEST(EphemerisLayout, DragZoomNeedsFiveRows) {
  // Plot 0..990 over rows 1..100: 10 pixels a row.
  const TEphemerisZoom all{1, 100};
  TEphemerisZoom out{7, 7};
  EXPECT_FALSE(DragZoom(990, 1020, 0, 990, all, 100, out));  // rows 100 to 103
  EXPECT_FALSE(DragZoom(500, 500, 0, 990, all, 100, out));   // a click
  EXPECT_EQ(out, (TEphemerisZoom{7, 7}));
  ASSERT_TRUE(DragZoom(700, 200, 0, 990, all, 100, out));  // backwards
  EXPECT_EQ(out, (TEphemerisZoom{21, 71}));
  // Beyond the plot the ends are kept to 1..N.
  ASSERT_TRUE(DragZoom(-500, 2000, 0, 990, all, 100, out));
  EXPECT_EQ(out, (TEphemerisZoom{1, 100}));
}

TEST(EphemerisLayout, ZoomButtons) {
  using B = EphemerisZoomButton;
  struct Case {
    const char* name;
    B button;
    TEphemerisZoom view;
    bool applied;
    TEphemerisZoom result;
  } cases[] = {
      {"wider from 10 rows (d = 1)", B::Wider, {50, 60}, true, {49, 61}},
      {"wider from all rows", B::Wider, {1, 100}, true, {1, 100}},
      {"wider, d = 0", B::Wider, {50, 55}, true, {49, 56}},
      {"narrower by d", B::Narrower, {1, 100}, true, {7, 94}},
      {"narrower, d = 0 from 5 rows", B::Narrower, {50, 55}, true, {50, 55}},
      {"narrower, d = 0 from 8 rows", B::Narrower, {50, 58}, true, {50, 58}},
      {"later", B::Later, {10, 60}, true, {13, 63}},
      {"later at the end shrinks", B::Later, {90, 100}, true, {91, 100}},
      {"earlier", B::Earlier, {10, 60}, true, {7, 57}},
      {"earlier at the start", B::Earlier, {1, 5}, false, {}},
      {"whole", B::Whole, {30, 40}, true, {1, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEphemerisZoom out{-1, -1};
    EXPECT_EQ(ZoomByButton(c.button, c.view, 100, out), c.applied);
    if (c.applied) {
      EXPECT_EQ(out, c.result);
    }
  }
  EXPECT_FALSE(ZoomButtonEnabled(B::Whole, false, {2, 50}, 100));
  EXPECT_FALSE(ZoomButtonEnabled(B::Whole, true, {1, 100}, 100));
  EXPECT_FALSE(ZoomButtonEnabled(B::Wider, true, {1, 100}, 100));
  EXPECT_TRUE(ZoomButtonEnabled(B::Narrower, true, {1, 100}, 100));
  EXPECT_FALSE(ZoomButtonEnabled(B::Narrower, true, {10, 15}, 100));
  EXPECT_FALSE(ZoomButtonEnabled(B::Later, true, {50, 100}, 100));
  EXPECT_TRUE(ZoomButtonEnabled(B::Later, true, {49, 99}, 100));
  EXPECT_FALSE(ZoomButtonEnabled(B::Earlier, true, {1, 99}, 100));
  EXPECT_TRUE(ZoomButtonEnabled(B::Earlier, true, {2, 100}, 100));
}

}  // namespace
}  // namespace pendrel
