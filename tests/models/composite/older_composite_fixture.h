#pragma once
// A per-bar table with prices and bodies, and an older composite model on it.
#include "models/composite/older/older_composite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/angle_text.h"
#include "models/composite/composite_settings.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace test_older {

constexpr double kDay = 1.0 / 36525;

// Coordinate items of the window's list.
constexpr std::int32_t kGeoItem = 0, kHelioItem = 2, kDeclItem = 3, kGeoLatItem = 4, kPhaseItem = 5,
                       kInMundoItem = 6;

inline double Wrap360(double x) {
  return x - 360 * std::floor(x / 360);
}

inline double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  double sa = 0, sb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sa += a[i];
    sb += b[i];
  }
  const double ma = sa / n, mb = sb / n;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb);
}

// A per-bar table of N points `step` centuries apart from moment 1.0 with
// one price bar at every point's moment (its price from `price`), every
// body 0..14 given positions by `longitude` (point, object) and small
// latitudes, and a model on it.
class OlderCompositeTest : public test::ProgramStateTest {
 protected:
  using Curve = std::function<double(std::int32_t)>;
  using Bodies = std::function<double(std::int32_t, std::int32_t)>;

  void Build(std::int32_t n, double step, const Curve& price, const Bodies& longitude) {
    table_.History().ClearBars();
    table_.SetTimeRange(1.0, 1.0 + (n - 1) * step);
    ASSERT_EQ(table_.Reallocate(n), TReallocation::Done);
    TTime_Set& history = table_.History();
    history.TimeTick = step;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double p = price(i);
      if (IsMissing(p)) continue;
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = table_.TimeOfBar(i);
      for (std::size_t f = 0; f < 4; ++f) bar->Fields[f] = p;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    ComputeFieldRanges(history);
    SetBodies(longitude);
    table_.BarsFilled = true;
    model_ = std::make_unique<TOlderCompositeModel>(&table_, &profile_);
    model_->Options.AnalyzedIndex.SetStdField(3);
  }

  void SetBodies(const Bodies& longitude) {
    for (std::int32_t i = 1; i <= table_.Positions(); ++i) {
      TDynamicBar& bar = *table_.Bar(i);
      bar.Obliquity = 23.44;
      for (std::int32_t k = 0; k < 15; ++k) {
        const auto s = static_cast<std::size_t>(k);
        const double l = Wrap360(longitude(i, k));
        bar.Longitudes[s] = DoubleToReal6OrMissing(l);
        bar.Arrays[kLatitudeArray][s] = static_cast<float>(std::sin(l * std::numbers::pi / 180));
        bar.Arrays[kHelioLongitudeArray][s] = static_cast<float>(Wrap360(l + 180));
        bar.Arrays[kMundaneArray][s] = static_cast<float>(l);
      }
    }
  }

  // The Sun at `degrees` a point from `start`, every other body a little
  // faster and apart.
  static Bodies SunAt(double start, double degrees) {
    return [start, degrees](std::int32_t i, std::int32_t k) {
      return start + degrees * (i - 1) * (1 + 0.1 * k) + 17 * k;
    };
  }
  static double Rising(std::int32_t i) { return 100 + 0.5 * i; }

  void Term(std::int32_t item, std::int32_t first, std::int32_t second, std::int32_t harmonic = 0) {
    model_->Options.CoordinateItem = item;
    model_->Options.FirstObject = first;
    model_->Options.SecondObject = second;
    model_->Options.HarmonicItem = harmonic;
  }

  TOlderCompositeModel& Model() { return *model_; }

  TFindDynamic table_;
  TPredictorProfile profile_{table_};
  std::unique_ptr<TOlderCompositeModel> model_;
};

}  // namespace test_older
}  // namespace pendrel
