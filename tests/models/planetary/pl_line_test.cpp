// The planetary line of the "Planetary Lines (New)" module: its scale and
// captions, its text form and the list of lines in a settings file, its
// values against the Swiss Ephemeris, and the fan it draws with the
// statuses that say why nothing was drawn.
#include "models/planetary/pl_line.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/time/planetary_time.h"
#include "common/sun_series.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

constexpr char kOne = '\x01';
constexpr double kMoonPerDay = 13.176;

double Day(double day, double hours = 0) {
  return DateToCenturies(2024, 3, 1, hours) + (day - 1) * DayInCenturies;
}

// The Sun of the scale is the Swiss Ephemeris' apparent longitude; the Moon
// a made-up steady motion.
TPlanetaryRecord BodyRecord(int body) {
  TPlanetaryRecord r;
  r.BodyA = r.BodyB = body;
  r.Kind = 0;
  r.Period = 365.25;
  const std::vector<double>& sun = SunSeries();
  for (int j = 1; j < kPlanetaryGridValues; ++j)
    r.Values[static_cast<std::size_t>(j)] =
        body == 0 ? sun[static_cast<std::size_t>(j)] : kMoonPerDay / 2 * j;
  return r;
}

class PlLineTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    const std::vector<TPlanetaryRecord> records = {BodyRecord(0), BodyRecord(1)};
    ASSERT_TRUE(WritePlanetaryCache(dir_.file(TPlanetary_T::MetricsCacheFileName()), records));
    MakeHistory(40, 1, 0);
  }
  // n bars `hours` apart from 1 March 2024; bars of an hour keep 8 a day
  // and leave the night out, so that each day is a session of its own.
  void MakeHistory(int n, double hours, int per_day) {
    history_.ClearBars();
    history_.TimeAxis.Clear();
    history_.TimeTick = (per_day > 0 ? hours / 24 : hours) * DayInCenturies;
    for (int i = 0; i < n; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = per_day > 0 ? Day(1 + i / per_day, 9 + (i % per_day) * hours) : Day(1 + i);
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = 100;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.ComputeTimeRange();
    history_.BuildTimeAxis(history_.LastBarTime);
    history_.Loaded = true;
  }
  TPlLine Line(const TPlLineRecord& r) { return TPlLine(&history_, Day(-100), r); }
  static TPlLineRecord Sun(int scale = 6, int harmonic = 1) {
    TPlLineRecord r;
    r.object1 = r.object2 = 0;
    r.scaleIndex = scale;
    r.harmonic = harmonic;
    return r;
  }
  double Moment(int j) const { return history_.TimeAxis.Get(j); }

  TTime_Set history_{1000, DayInCenturies};
};

TEST_F(PlLineTest, ScaleFactorsAndCaptions) {
  const double factors[] = {0.000001, 0.00001, 0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000, 10000};
  for (int i = 0; i < 11; ++i) EXPECT_DOUBLE_EQ(PlLineScaleFactor(i), factors[i]) << i;
  EXPECT_EQ(PlLineScaleFactor(-1), 1);
  EXPECT_EQ(PlLineScaleFactor(11), 1);
  struct Case {
    int index, multiplier, harmonic;
    std::string text;
  } cases[] = {
      {6, 1, 1,
       " 1\xB0\xF7"
       "1 $"},
      {6, 1, 12,
       " 360\xB0\xF7"
       "30 X 1 $"},
      {6, 1, 7,
       " 7\xB0\xF7"
       "1 $"},
      {6, 3, 1,
       " 360\xB0\xF7"
       "1080 X 1 $"},
      {6, 2, 7,
       " 7\xB0\xF7"
       "2 X 1 $"},
      {0, 1, 1,
       " 1\xB0\xF7"
       "0.000001 $"},
      {10, 1, 4,
       " 360\xB0\xF7"
       "90 X 10000 $"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlLineScaleCaption(c.index, c.multiplier, c.harmonic), c.text);
  }
}

TEST_F(PlLineTest, CaptionNamesTheBodiesAndOptions) {
  TPlLineRecord r = Sun();
  EXPECT_EQ(PlLineCaption(r), " " + ObjectGlyphs()[0] + " " + PlLineScaleCaption(6, 1, 1));
  r.sign = -1;
  r.chart1 = 0;
  r.object2 = 1;
  r.midpoint = true;
  r.coordinate = 1;
  r.harmonic = 4;
  r.verticalShift = 2.5;
  EXPECT_EQ(PlLineCaption(r), "-NAT " + ObjectGlyphs()[0] + "/" + ObjectGlyphs()[1] + " HELIO H4 " +
                                  PlLineScaleCaption(6, 1, 4) +
                                  " SHIFT:" + FloatToAdaptive(false, 2.5));
  // The angles of the place show as the ascendant, midheaven, vertex and
  // Part of Fortune.
  EXPECT_EQ(PlLineObjectGlyph(10), ObjectGlyphs()[18]);
  EXPECT_EQ(PlLineObjectGlyph(11), ObjectGlyphs()[27]);
  EXPECT_EQ(PlLineObjectGlyph(12), ObjectGlyphs()[39]);
  EXPECT_EQ(PlLineObjectGlyph(13), ObjectGlyphs()[35]);
  EXPECT_EQ(PlLineObjectGlyph(14), "");
  // Sun "Trs" minus Sun "Nat" is a pair line.
  TPlLineRecord pair = Sun();
  pair.chart2 = 0;
  EXPECT_EQ(PlLineCaption(pair), " " + ObjectGlyphs()[0] + "-NAT" + ObjectGlyphs()[0] + " " +
                                     PlLineScaleCaption(6, 1, 1));
  EXPECT_FALSE(Line(pair).SingleBodied());
}

TEST_F(PlLineTest, TextFormRoundTripsAndFallsBackToDefaults) {
  TPlLineRecord full;
  full.sign = -1;
  full.object1 = 13;
  full.chart1 = 0;
  full.object2 = 9;
  full.chart2 = 1;
  full.coordinate = 1;
  full.anchor = 17;
  full.anchorField = 3;
  full.harmonic = 1000;
  full.scaleIndex = 0;
  full.color = 0xFF00FF;
  full.width = 10;
  full.mirror = true;
  full.midpoint = true;
  full.multiplier = 10000;
  full.verticalShift = -1000000;
  full.horizontalShift = 3 / 1440.0;
  // The window's shifts: 5 decimals times a unit of days, bars, hours or
  // minutes.
  const double shifts[] = {0,       -2.0 / 24,          -0.00001 / 1440,
                           1000000, -123456.78901 / 24, -3 * 0.0034722222222};
  for (double shift : shifts) {
    TPlLineRecord r = full;
    r.horizontalShift = shift;
    r.verticalShift = -shift;
    SCOPED_TRACE(shift);
    EXPECT_EQ(PlLineFromText(PlLineToText(r)), r);
  }
  EXPECT_EQ(PlLineFromText(PlLineToText(TPlLineRecord{})), TPlLineRecord{});
  const std::string text = PlLineToText(full);
  EXPECT_EQ(std::count(text.begin(), text.end(), kOne), 17);

  // Fewer fields: the integers are 1 (so mirror and midpoint true), the
  // shifts 0; unreadable numbers the same.
  TPlLineRecord ones;
  ones.sign = ones.object1 = ones.chart1 = ones.object2 = ones.chart2 = ones.coordinate = 1;
  ones.anchor = ones.anchorField = ones.harmonic = ones.scaleIndex = ones.color = 1;
  ones.width = ones.multiplier = 1;
  ones.mirror = ones.midpoint = true;
  ones.verticalShift = ones.horizontalShift = 0;
  EXPECT_EQ(PlLineFromText(""), ones);
  TPlLineRecord short_form = ones;
  short_form.sign = -1;
  short_form.object1 = 5;
  EXPECT_EQ(PlLineFromText(std::string("-1") + kOne + "5"), short_form);
  const std::string bad = std::string("x") + kOne + "5" + kOne + "1" + kOne + "5" + kOne + "1" +
                          kOne + "0" + kOne + "0" + kOne + "0" + kOne + "abc" + kOne + "6" + kOne +
                          "255" + kOne + "0" + kOne + "1" + kOne + "0" + kOne + "1" + kOne + "1" +
                          kOne + "2,5" + kOne + "zz";
  const TPlLineRecord read = PlLineFromText(bad);
  EXPECT_EQ(read.sign, 1);
  EXPECT_EQ(read.harmonic, 1);
  EXPECT_EQ(read.color, 255);
  EXPECT_FALSE(read.mirror);
  EXPECT_DOUBLE_EQ(read.verticalShift, 2.5);
  EXPECT_EQ(read.horizontalShift, 0);
  // A harmonic that would divide by zero reads as 1.
  TPlLineRecord zero = full;
  zero.harmonic = 0;
  EXPECT_EQ(PlLineFromText(PlLineToText(zero)).harmonic, 1);
}

TEST_F(PlLineTest, LinesInASettingsValueAreAppendedAndVisible) {
  const std::string file = dir_.file("box.pl_lines");
  TPlLineList saved;
  saved.push_back(std::make_unique<TPlLine>(&history_, Day(1), Sun()));
  TPlLineRecord second = Sun(5, 3);
  second.verticalShift = 12.5;
  saved.push_back(std::make_unique<TPlLine>(&history_, Day(1), second));
  {
    TSpecIniFile ini(file);
    ASSERT_TRUE(SavePlLines(saved, ini, "PL_LINES", "LINES"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  TPlLineList box;
  box.push_back(std::make_unique<TPlLine>(&history_, Day(2), Sun(7)));
  box.back()->visible = false;
  const TSpecIniFile ini(file);
  LoadPlLines(box, ini, &history_, "PL_LINES", "LINES", Day(3));
  ASSERT_EQ(box.size(), 3u);
  EXPECT_EQ(box[0]->rec, Sun(7));
  EXPECT_EQ(box[1]->rec, Sun());
  EXPECT_EQ(box[2]->rec, second);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_TRUE(box[i]->visible);
    EXPECT_EQ(box[i]->natalMoment, Day(3));
    EXPECT_EQ(box[i]->values.Count(), history_.TimeAxis.Count());
  }
  // A missing key adds nothing.
  LoadPlLines(box, ini, &history_, "PL_LINES", "NONE", Day(3));
  EXPECT_EQ(box.size(), 3u);
}

TEST_F(PlLineTest, SunLineAgreesWithTheSwissEphemeris) {
  for (int scale : {6, 4, 9}) {
    SCOPED_TRACE(scale);
    TPlLineRecord r = Sun(scale);
    r.horizontalShift = 0.5;
    const TPlLine line = Line(r);
    ASSERT_EQ(line.values.Count(), history_.TimeAxis.Count());
    EXPECT_EQ(line.values.Get(0), 1e10);
    EXPECT_DOUBLE_EQ(line.step, 360 * PlLineScaleFactor(scale));
    for (int j = 1; j < line.values.Count(); ++j) {
      const double degrees = line.values.Get(j) / line.scaleFactor;
      const double swe = SweSunLongitude(Moment(j) + 0.5 * DayInCenturies);
      EXPECT_NEAR(ArcDifference(swe, FloatMod(360, degrees)), 0, 0.01) << j;
      if (j > 1) {
        const double change = degrees - line.values.Get(j - 1) / line.scaleFactor;
        EXPECT_NEAR(change, 1, 0.05) << "no jump at 360";
      }
    }
  }
}

TEST_F(PlLineTest, PairsSignMultiplierAndShift) {
  TPlLineRecord r = Sun();
  r.chart2 = 0;  // Sun "Trs" minus Sun "Nat"
  r.multiplier = 3;
  r.sign = -1;
  r.verticalShift = 10;
  r.scaleIndex = 5;
  const TPlLine line = Line(r);
  const double natal = SweSunLongitude(Day(-100));
  ASSERT_EQ(line.values.Count(), history_.TimeAxis.Count());
  for (int j = 1; j < line.values.Count(); ++j) {
    const double difference = ArcDifference(natal, SweSunLongitude(Moment(j)));
    const double expected = (-3 * difference + 10) * 0.1;
    // The same but for whole turns of the difference.
    EXPECT_NEAR(ArcDifference(0, (line.values.Get(j) - expected) / 0.1), 0, 0.05) << j;
  }

  // The midpoint of Sun and Moon lies on the shorter arc and is unwrapped:
  // it moves by about (1 + 13.176) / 2 degrees a day and never by more
  // than half a turn (it flips to the other side only where the two stand
  // opposite).
  TPlLineRecord m = Sun();
  m.object2 = 1;
  m.midpoint = true;
  const TPlLine mid = Line(m);
  ASSERT_EQ(mid.values.Count(), history_.TimeAxis.Count());
  int steady = 0;
  for (int j = 2; j < mid.values.Count(); ++j) {
    const double change = mid.values.Get(j) - mid.values.Get(j - 1);
    EXPECT_LE(std::fabs(change), 180) << j;
    steady += std::fabs(change - (1 + kMoonPerDay) / 2) < 0.2 ? 1 : 0;
  }
  EXPECT_GE(steady, mid.values.Count() - 2 - 3);
  EXPECT_NEAR(FloatMod(360, mid.values.Get(1)),
              Midpoint(FloatMod(360, SweSunLongitude(Moment(1))),
                       FloatMod(360, kMoonPerDay / 2 * (PlanetaryGridIndex(Moment(1)) + 1))),
              2);
}

TEST_F(PlLineTest, LinesWithoutValues) {
  // The angles of the place have no heliocentric value.
  for (int code = 10; code <= 13; ++code) {
    TPlLineRecord r = Sun();
    r.object1 = r.object2 = code;
    r.coordinate = 1;
    const TPlLine line = Line(r);
    EXPECT_EQ(line.values.Count(), 0) << code;
    QImage image(200, 100, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    std::string status;
    line.Draw(canvas, {0, 0, 200, 100}, status, false, false, 1, 1, 30, 0, 0, 0, 1000);
    EXPECT_EQ(status, "Invalid interval");
  }
  // Geocentric, they have values, unwrapped: the ascendant turns about 361
  // degrees a day, so daily values move by about 1 each.
  TPlLineRecord asc = Sun();
  asc.object1 = asc.object2 = 10;
  const TPlLine line = Line(asc);
  ASSERT_EQ(line.values.Count(), history_.TimeAxis.Count());
  for (int j = 2; j < line.values.Count(); ++j)
    EXPECT_LT(std::fabs(line.values.Get(j) - line.values.Get(j - 1)), 5) << j;
  // A moment beyond the scale clears the whole list.
  TPlLineRecord late = Sun();
  late.horizontalShift = 60000;
  EXPECT_EQ(Line(late).values.Count(), 0);
  // Without a planetary time table there are no values.
  std::filesystem::remove(dir_.file(TPlanetary_T::MetricsCacheFileName()));
  ProgramPlanetaryTime() = TPlanetary_T(TPlanetary_T::MetricsCacheFileName());
  EXPECT_EQ(Line(Sun()).values.Count(), 0);
}

// ---- drawing

class PlLineDrawTest : public PlLineTest {
 protected:
  // The fan drawn into (0, 0)-(400, 300) by axis index over the bars
  // first..last, prices low..high.
  std::string Draw(const TPlLine& line, double low, double high, bool emphasize = false,
                   bool numbers = false, int first = 1, int last = 40) {
    image_ = QImage(400, 300, QImage::Format_RGB32);
    image_.fill(Qt::white);
    texts_.clear();
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [this](int x, int y, std::string_view text, const platform::TFontSpec& f) {
      texts_.push_back({x, y, std::string(text), f.name, f.size});
    };
    std::string status = "before";
    line.Draw(canvas, rect_, status, emphasize, numbers, 1, first, last, 0, 0, low, high);
    EXPECT_EQ(canvas.pen.width, 1);
    canvas.font = {};
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    label_height_ = canvas.TextHeight("12345");
    return status;
  }
  int Y(double price, double low, double high) const {
    return ValueToPixel(rect_.Bottom, rect_.Top, low, high, price);
  }
  int X(int j, int first = 1, int last = 40) const {
    return ValueToPixel(rect_.Left, rect_.Right, first, last, j);
  }
  bool Red(int x, int y) const {
    return image_.valid(x, y) && image_.pixel(x, y) == qRgb(255, 0, 0);
  }
  // The red pixels of column x from y0 to y1.
  int RedRun(int x, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += Red(x, y) ? 1 : 0;
    return n;
  }
  struct Text {
    int x, y;
    std::string text, font;
    int size;
  };
  std::vector<Text> texts_;
  int label_height_ = 0;
  QImage image_;
  TRect rect_{0, 0, 400, 300};
};

TEST_F(PlLineDrawTest, StatusSaysWhyNothingIsDrawn) {
  const TPlLine line = Line(Sun());
  const double v = line.values.Get(20);
  EXPECT_EQ(Draw(line, 100, 100), "Price is out of range");
  EXPECT_EQ(Draw(line, 101, 100), "Price is out of range");
  EXPECT_EQ(Draw(line, v - 200, v + 200), "OK");
  // 101 curves are allowed, 102 not: a step of 360 over about 99 steps.
  EXPECT_EQ(Draw(line, v - 360 * 48.5, v + 360 * 48.5), "OK");
  EXPECT_EQ(Draw(line, v - 360 * 60, v + 360 * 60), "Too many lines");
  // A sample on an empty value (entry 0) gives too many lines, also over
  // the smallest step, where the curve numbers leave every integer type.
  EXPECT_EQ(Draw(line, v - 200, v + 200, false, false, 0, 40), "Too many lines");
  TPlLineRecord tiny = Sun(0, 1000);
  const TPlLine fine = Line(tiny);
  EXPECT_EQ(Draw(fine, 0, 1, false, false, 0, 40), "Too many lines");
  // A bad index ends the drawing quietly: the status stays as it is.
  EXPECT_EQ(Draw(line, v - 200, v + 200, false, false, 1, 500), "OK");
  EXPECT_EQ(image_.pixel(200, 150), qRgb(255, 255, 255));
}

TEST_F(PlLineDrawTest, OneCurvePerTurnAndNoNumbersAtH1) {
  const TPlLine line = Line(Sun());
  const double v = line.values.Get(20);
  ASSERT_EQ(Draw(line, v - 500, v + 500, true, true), "OK");
  EXPECT_TRUE(texts_.empty());
  // The curves at v - 360, v and v + 360 cross the column of bar 20, each
  // at double width (k mod 1 = 0).
  for (int k : {-1, 0, 1}) {
    const int y = Y(v + 360 * k, v - 500, v + 500);
    EXPECT_EQ(RedRun(X(20), y - 4, y + 4), 2) << k;
  }
  EXPECT_EQ(RedRun(X(20), 0, 299), 6);
}

TEST_F(PlLineDrawTest, EmphasisAndHarmonicNumbers) {
  const TPlLine line = Line(Sun(6, 4));
  const double v = line.values.Get(20);
  const double low = v - 200, high = v + 200;
  ASSERT_EQ(Draw(line, low, high, true, true), "OK");
  std::map<int, std::string> label_of;  // curve -> its number
  for (int k = -2; k <= 2; ++k) {
    const int y = Y(v + 90 * k, low, high);
    EXPECT_EQ(RedRun(X(20), y - 4, y + 4), k % 4 == 0 ? 2 : 1) << k;
  }
  for (const Text& t : texts_) {
    EXPECT_EQ(t.font, "Arial");
    EXPECT_EQ(t.size, 8);
    for (int k = -3; k <= 3; ++k) {
      const double first_value = line.values.Get(std::max(1, 1 - 5));
      const int y = Y(first_value + 90 * k, low, high);
      if (t.x == X(1) + 1 && t.y == y - label_height_ - 1) label_of[k] = t.text;
    }
  }
  EXPECT_EQ(label_of[-2], "3");
  EXPECT_EQ(label_of[-1], "2");
  EXPECT_EQ(label_of[0], "1");
  EXPECT_EQ(label_of[1], "2");
  EXPECT_EQ(label_of[2], "3");
  // A width beyond the window's 1..10, read from a file, draws at 10 (20
  // emphasized) rather than overflowing.
  TPlLineRecord wide = Sun(6, 4);
  wide.width = 2000000000;
  ASSERT_EQ(Draw(Line(wide), low, high, true, false), "OK");
  EXPECT_EQ(RedRun(X(20), Y(v, low, high) - 15, Y(v, low, high) + 15), 20);
}

TEST_F(PlLineDrawTest, IntradayCurvesBreakBetweenSessions) {
  // Eight bars of an hour a day: the last bar of a day and the first of the
  // next are neighbours on the axis but lie in two sessions.
  MakeHistory(24, 1, 8);
  ASSERT_TRUE(history_.IsIntraday());
  ASSERT_NE(history_.AxisSessions.Get(8), history_.AxisSessions.Get(9));
  const TPlLine line = Line(Sun());
  const double v = line.values.Get(8);
  ASSERT_EQ(Draw(line, v - 2, v + 2, false, false, 1, 24), "OK");
  const int mid = (X(8, 1, 24) + X(9, 1, 24)) / 2;
  const int within = (X(4, 1, 24) + X(5, 1, 24)) / 2;
  EXPECT_EQ(RedRun(within, 0, 299), 1);
  EXPECT_EQ(RedRun(mid, 0, 299), 0);
  // Daily bars join across their sessions.
  MakeHistory(24, 1, 0);
  const TPlLine daily = Line(Sun());
  const double d = daily.values.Get(8);
  ASSERT_EQ(Draw(daily, d - 20, d + 20, false, false, 1, 24), "OK");
  EXPECT_GE(RedRun((X(8, 1, 24) + X(9, 1, 24)) / 2, 0, 299), 1);
}

TEST_F(PlLineDrawTest, MirrorDrawsTheNegatedFan) {
  TPlLineRecord r = Sun();
  r.mirror = true;
  // A quarter turn up: the two fans lie half a turn apart.
  r.verticalShift = 90;
  const TPlLine line = Line(r);
  const double v = line.values.Get(20);
  // The mirrored curve k step - v crosses bar 20 where that price lies in
  // the range.
  const double mirrored = 360 * std::ceil(v / 360) - v;
  const double low = std::min(v, mirrored) - 50, high = std::max(v, mirrored) + 50;
  ASSERT_EQ(Draw(line, low, high), "OK");
  EXPECT_GE(RedRun(X(20), Y(mirrored, low, high) - 2, Y(mirrored, low, high) + 2), 1);
  EXPECT_GE(RedRun(X(20), Y(v, low, high) - 2, Y(v, low, high) + 2), 1);
  r.mirror = false;
  ASSERT_EQ(Draw(Line(r), low, high), "OK");
  EXPECT_EQ(RedRun(X(20), Y(mirrored, low, high) - 2, Y(mirrored, low, high) + 2), 0);
}

}  // namespace
}  // namespace pendrel::test
