#pragma once
// A planetary time scale and a daily price history for the picture time
// tests. The Sun's series is its apparent longitude from the Swiss
// Ephemeris (common/sun_series.h). Beside it stand two made-up
// series: "Venus" turning exactly one degree a day, zero at the first bar,
// and "Mars" a quarter degree a day with a swing of 10 degrees every 30 days
// that makes it run backwards for a while in each swing.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro_kernel/time/planetary_time.h"
#include "common/sun_series.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "program_state.h"

namespace pendrel::test {

inline constexpr int kSun = 0, kVenus = 3, kMars = 4;

inline double FirstBarMoment() {
  return DateToCenturies(2023, 1, 1, 0);
}

// Degrees of the made-up series at a moment and at a grid index.
inline double VenusAtMoment(double moment) {
  return (moment - FirstBarMoment()) / DayInCenturies;
}
inline double VenusAt(int j) {
  return VenusAtMoment(PlanetaryGridMoment(j));
}
inline double MarsAt(int j) {
  return VenusAt(j) / 4 + 10 * std::sin(2 * std::numbers::pi * j / 60);
}

inline TPlanetaryRecord BodyRecord(int body) {
  TPlanetaryRecord r;
  r.BodyA = r.BodyB = body;
  r.Kind = 0;
  r.Period = 365.25;
  for (int j = 1; j < kPlanetaryGridValues; ++j) {
    const auto k = static_cast<std::size_t>(j);
    r.Values[k] = body == kSun ? SunSeries()[k] : body == kVenus ? VenusAt(j) : MarsAt(j);
  }
  return r;
}

// The cache file in the test's program folder with the three series.
inline bool WritePictureCache(const std::string& path) {
  static const std::vector<TPlanetaryRecord> records = {BodyRecord(kSun), BodyRecord(kVenus),
                                                        BodyRecord(kMars)};
  return WritePlanetaryCache(path, records);
}

inline double Day(double day) {
  return FirstBarMoment() + (day - 1) * DayInCenturies;
}

class PictureTimeTest : public ProgramStateTest {
 protected:
  static constexpr int kDays = 731;  // 2023 and 2024

  void SetUp() override {
    ASSERT_TRUE(WritePictureCache(dir_.file(TPlanetary_T::MetricsCacheFileName())));
    MakeHistory(kDays, [](int i) { return 100 + 10 * std::sin(2 * std::numbers::pi * i / 40); });
  }

  // Daily bars from the first of 2023, the Close from `close`, High and
  // Low one away.
  template <class Close>
  void MakeHistory(int days, Close close) {
    history_ = std::make_unique<TTime_Set>(days + 10, DayInCenturies);
    history_->TimeAxis.Add(1e10);
    for (int i = 1; i <= days; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Day(i);
      const double c = close(i);
      bar->Fields[0] = c;
      bar->Fields[1] = c + 1;
      bar->Fields[2] = c - 1;
      bar->Fields[3] = c;
      ASSERT_TRUE(history_->AddBar(std::move(bar)));
      history_->TimeAxis.Add(Day(i));
    }
    history_->ComputeTimeRange();
    history_->Loaded = true;
    history_->DLatitude = 0;
    history_->DLongitude = 0;
    table_ = std::make_unique<THistoryBarTable>(*history_);
  }

  std::unique_ptr<TTime_Set> history_;
  std::unique_ptr<THistoryBarTable> table_;
  TPlanetary_T scale_{TPlanetary_T::MetricsCacheFileName()};
};

}  // namespace pendrel::test
