#pragma once
// A small planetary time scale and a daily price history for the planetary
// figures' drawing tests. The Sun's series is its apparent longitude from
// the Swiss Ephemeris (common/sun_series.h); two made-up series stand
// beside it: a pair "Sun-Moon" that turns a whole cycle every ten days, and
// a "Mercury" moving twice as fast as the Sun.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astro_kernel/time/planetary_time.h"
#include "common/sun_series.h"
#include "common/test_images.h"
#include "figures/primitive.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "program_state.h"

namespace pendrel::test {

inline TPlanetaryRecord SeriesRecord(int a, int b, double factor, double per_step, double base) {
  TPlanetaryRecord r;
  r.BodyA = a;
  r.BodyB = b;
  r.Kind = 0;
  r.Period = 365.25;
  const std::vector<double>& sun = SunSeries();
  for (int j = 1; j < kPlanetaryGridValues; ++j)
    r.Values[static_cast<std::size_t>(j)] =
        factor * sun[static_cast<std::size_t>(j)] + per_step * j + base;
  return r;
}

// Moment of a day of January 2024 onwards, at the given hour.
inline double Day(double day, double hours = 0) {
  return DateToCenturies(2024, 1, 1, hours) + (day - 1) * DayInCenturies;
}

class PlanetaryFigureTest : public ProgramStateTest {
 protected:
  static constexpr int kDays = 150;

  void SetUp() override {
    std::vector<TPlanetaryRecord> records;
    records.push_back(SeriesRecord(0, 0, 1, 0, 0));
    // 36 degrees a day: 18 a grid step.
    records.push_back(SeriesRecord(0, 1, 0, 18, 7));
    records.push_back(SeriesRecord(2, 2, 2, 0, 0));
    ASSERT_TRUE(WritePlanetaryCache(dir_.file(TPlanetary_T::MetricsCacheFileName()), records));
    // Daily bars: Close rising by one a day, High and Low two away, Open
    // one below the Close.
    history_.TimeAxis.Add(kNoAnchor);
    for (int i = 1; i <= kDays; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Day(i);
      bar->Fields[0] = 99 + i * 0.2;
      bar->Fields[1] = 102 + i * 0.2;
      bar->Fields[2] = 98 + i * 0.2;
      bar->Fields[3] = 100 + i * 0.2;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
      history_.TimeAxis.Add(Day(i));
    }
    history_.ComputeTimeRange();
    const char* names[] = {"Open", "High", "Low", "Close"};
    for (int i = 0; i < 4; ++i) history_.FieldNames[static_cast<std::size_t>(i)] = names[i];
    history_.Loaded = true;
    ComputeFieldRanges(history_);
    history_.DLatitude = 0;
    history_.DLongitude = 0;
  }

  TPrimitive Figure(int kind, int sub_kind, double p1, double t1, double p2, double t2) {
    TPrimitive f(kind, 0, &history_, static_cast<std::uint8_t>(sub_kind));
    f.Cycle_Kind = static_cast<std::uint8_t>(sub_kind);
    f.price_min = p1;
    f.t_min = t1;
    f.price_max = p2;
    f.t_max = t2;
    f.ClickProceessed = f.ClickCount;
    return f;
  }

  // The chart: 400 x 200, the panel (20, 10)-(380, 190) shows prices 80 to
  // 140 (3 px a unit) and the axis from axis_start_ to axis_end_.
  void Draw(TPrimitive& f, std::uint8_t layer, bool show_anchors = false) {
    canvas_->OnTextOut = [this](int x, int, std::string_view text, const platform::TFontSpec&) {
      texts_.push_back({x, std::string(text)});
    };
    f.Draw(*canvas_, panel_, {20, 190, 380, 200}, 80, 140, axis_start_, axis_end_, f.TimeBar,
           show_anchors, layer, 0);
  }
  void DrawAllPasses(TPrimitive& f, bool show_anchors = false) {
    Draw(f, 0, show_anchors);
    Draw(f, 3, show_anchors);
    Draw(f, 1, show_anchors);
  }
  // A new white picture with its own canvas.
  void Fresh() {
    canvas_.reset();
    image_ = White(400, 200);
    canvas_ = std::make_unique<platform::TCanvas>(&image_);
  }
  QImage& Done() {
    canvas_.reset();
    return image_;
  }
  int X(double moment) const {
    return static_cast<int>(
        std::lround(20 + 360 * (moment - axis_start_) / (axis_end_ - axis_start_)));
  }
  static int Y(double price) { return static_cast<int>(std::lround(190 - (price - 80) * 3)); }
  bool HasText(const std::string& text) const {
    for (const auto& t : texts_)
      if (t.text == text) return true;
    return false;
  }
  // The rows of a column that hold the colour, one per run of such pixels.
  std::vector<int> RunsInColumn(int x, std::uint32_t colour) {
    std::vector<int> rows;
    bool in = false;
    for (int y = 0; y < image_.height(); ++y) {
      const bool hit = At(image_, x, y) == colour;
      if (hit && !in) rows.push_back(y);
      in = hit;
    }
    return rows;
  }

  struct Seen {
    int x;
    std::string text;
  };
  TTime_Set history_{200, DayInCenturies};
  TRect panel_{20, 10, 380, 190};
  double axis_start_ = Day(1), axis_end_ = Day(kDays);
  QImage image_ = White(400, 200);
  std::unique_ptr<platform::TCanvas> canvas_ = std::make_unique<platform::TCanvas>(&image_);
  std::vector<Seen> texts_;
};

}  // namespace pendrel::test
