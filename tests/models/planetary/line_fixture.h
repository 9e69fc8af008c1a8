#pragma once
// A per-bar table for the planetary line tests: n daily bars from the start
// of 2024, either filled by the program's own astronomy or given made-up
// longitudes, so a test sees exactly the series it sets.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "models/planetary/line_tables.h"
#include "models/planetary/planetary_lines.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel::test {

class PlanetaryLineTest : public ProgramStateTest {
 protected:
  static double FirstMoment() { return DateToCenturies(2024, 1, 1, 0); }

  // n daily bars; every record empty.
  void MakeTable(std::int32_t n) {
    table_ = std::make_unique<TFindDynamic>();
    table_->SetTimeRange(FirstMoment(), FirstMoment() + (n - 1) * DayInCenturies);
    ASSERT_EQ(table_->Reallocate(n), TReallocation::Done);
    table_->History().TimeTick = DayInCenturies;
  }

  // The geocentric longitude of `object` at bars 1, 2, ... (and the bars
  // before bar 1 at the first value, after the last at the last one).
  void SetLongitudes(int object, std::initializer_list<double> values) {
    SetLongitudes(object, std::vector<double>(values));
  }
  void SetLongitudes(int object, const std::vector<double>& values) {
    const auto k = static_cast<std::size_t>(object);
    const std::int32_t n = DynamicBarCount();
    for (std::int32_t i = -kBarsBefore; i <= n + kBarsAfter; ++i) {
      const std::int32_t at =
          std::clamp<std::int32_t>(i, 1, static_cast<std::int32_t>(values.size()));
      table_->Bar(i)->Longitudes[k] =
          DoubleToReal6OrMissing(values[static_cast<std::size_t>(at - 1)]);
    }
  }

  // The Close range of the whole history and of the view.
  void SetCloseRanges(double low, double high, double view_low, double view_high) {
    TTime_Set& h = table_->History();
    h.FieldMin[kClose] = low;
    h.FieldMax[kClose] = high;
    h.ViewMin[kClose] = view_low;
    h.ViewMax[kClose] = view_high;
  }

  // A transit line of one body's geocentric longitude, one degree to one
  // price unit, copies 360 apart.
  static TPlanetsLineSettings SingleBody(int object) {
    TPlanetsLineSettings s;
    s.ChartA = s.ChartB = kChartTransit;
    s.ObjectA = s.ObjectB = object;
    s.Coordinate = kCoordinateGeo;
    s.Quantity = kQuantityPosition;
    s.Harmonic = 1;
    s.HarmonicMode = 1;
    s.Multiplier = 1;
    s.DensityMode = 0;
    s.Sign = 1;
    s.ScaleIndex = 4;
    return s;
  }

  std::unique_ptr<TPlanetsLine> Line(const TPlanetsLineSettings& s, double low, double high,
                                     std::optional<TStartPoint> start = std::nullopt) {
    auto line = std::make_unique<TPlanetsLine>(table_.get());
    line->Compute(s, low, high, start);
    return line;
  }

  static std::vector<double> ValuesOf(const TPlanetsLine& line) {
    std::vector<double> v;
    for (std::int32_t i = line.Values.First(); i <= line.Values.Last(); ++i)
      v.push_back(line.Values.GetValue(i));
    return v;
  }

  std::unique_ptr<TFindDynamic> table_;
};

}  // namespace pendrel::test
