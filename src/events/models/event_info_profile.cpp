#include "events/models/event_info_profile.h"

#include <cmath>
#include <cstddef>
#include <functional>

#include "events/definitions/event_operations.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// The record's steps: 1 previous, 2 current, 3 next, 4 after next.
constexpr double kPreviousStep = 1;
constexpr double kCurrentStep = 2;
constexpr double kNextStep = 3;
constexpr double kAfterNextStep = 4;

template <std::size_t N>
void Extrapolate(const std::array<double, N>& next, const std::array<double, N>& current,
                 std::array<double, N>& previous, std::array<double, N>& after_next,
                 std::size_t count, bool angles) {
  for (std::size_t i = 0; i < count && i < N; ++i) {
    const double b = current[i];
    const double a = next[i];
    if (IsMissing(b)) continue;  // the copies hold the missing value already
    if (IsMissing(a)) {
      // Without the next position there is no motion to extrapolate.
      previous[i] = after_next[i] = kMissing;
      continue;
    }
    const auto at = [&](double step) {
      return angles ? InterpolateAngleLinear(b, a, kCurrentStep, kNextStep, step)
                    : LinearInterpolate(b, a, kCurrentStep, kNextStep, step);
    };
    const double p = at(kPreviousStep);
    const double n = at(kAfterNextStep);
    if (!std::isfinite(p) || !std::isfinite(n)) {
      previous[i] = after_next[i] = kMissing;
    } else {
      previous[i] = p;
      after_next[i] = n;
    }
  }
}

using ItemResult = std::function<void(int index, const TEvListItem& item,
                                      const TEventSeriesOutputs& outputs, double result)>;

// Steps 2 to 7 shared by both profiles: `before_item` runs before each
// item's computation and `with_count` for each item that gave a count.
double Profile(const TEvList& model, TEventSeriesBuilder& series, bool every_item, int mode,
               const TChartRec& chart_a, const TChartRec& chart_b, TSingleEventsList* hits,
               const std::function<void()>& before_item, const ItemResult& with_count) {
  if (mode != 0 && mode != 1) return 0;
  TChartRec previous = chart_b;
  TChartRec after_next = chart_b;
  const double dt = chart_a.Moment - chart_b.Moment;
  previous.Moment = chart_b.Moment - dt;
  after_next.Moment = chart_b.Moment + 2 * dt;
  ExtrapolateProfileCharts(chart_a, chart_b, previous, after_next);
  const TProfileCharts charts{previous,      chart_b, chart_a, after_next, dt / DayInCenturies,
                              chart_b.Moment};

  double sum = 0;
  const std::vector<TEvListItem>& items = model.ItemList();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TEvListItem& item = items[i];
    if (item.WEIGHT == 0 && !every_item) continue;
    if (before_item) before_item();
    TEventSeriesOutputs outputs = series.CalcEventSeries(item.event, charts, hits);
    const double result = mode == 0 ? outputs.Count : outputs.Value;
    sum += item.WEIGHT * result;
    if (!EventIsSinglePair(item.event)) outputs.Output3 = kMissing;
    if (outputs.Count != 0 && with_count) with_count(static_cast<int>(i), item, outputs, result);
  }
  return sum;
}

}  // namespace

void FreeObjectList(std::vector<TEvInfoElementAbout>& elements) {
  elements.clear();
}

void FreeInfoElementList(std::vector<TEvInfoElementAboutExt>& elements) {
  elements.clear();
}

void ExtrapolateProfileCharts(const TChartRec& next, const TChartRec& current, TChartRec& previous,
                              TChartRec& after_next) {
  constexpr std::size_t kObjects = kChartObjectCount;
  constexpr std::size_t kBodies = kChartBodyCount;
  Extrapolate(next.GeoLongitude, current.GeoLongitude, previous.GeoLongitude,
              after_next.GeoLongitude, kObjects, true);
  Extrapolate(next.HelioLongitude, current.HelioLongitude, previous.HelioLongitude,
              after_next.HelioLongitude, kBodies, true);
  Extrapolate(next.RightAscension, current.RightAscension, previous.RightAscension,
              after_next.RightAscension, kBodies, true);
  Extrapolate(next.GeoLatitude, current.GeoLatitude, previous.GeoLatitude, after_next.GeoLatitude,
              kBodies, false);
}

double EventInfoProfile(const TEvList& model, TEventSeriesBuilder& series, bool free_elements,
                        std::vector<TEvInfoElementAbout>* elements, int mode,
                        const TChartRec& chart_a, const TChartRec& chart_b) {
  if (elements && free_elements) FreeObjectList(*elements);
  ItemResult keep;
  if (elements)
    keep = [elements](int index, const TEvListItem&, const TEventSeriesOutputs& out,
                      double result) {
      TEvInfoElementAbout element;
      element.Index = index;
      element.Value = result;
      element.Distance = out.Output3;
      element.Output2 = static_cast<float>(out.Output2);
      element.Output1 = static_cast<float>(out.Output1);
      element.Flag = 0;
      elements->push_back(element);
    };
  return Profile(model, series, elements != nullptr, mode, chart_a, chart_b, nullptr, {}, keep);
}

double EventInfoProfileHits(const TEvList& model, TSingleEventsList& occurrences,
                            std::vector<TEvInfoElementAboutExt>* elements, int mode,
                            const TChartRec& chart_a, const TChartRec& chart_b,
                            TEventSeriesBuilder& series) {
  ItemResult keep;
  if (elements)
    keep = [elements, &occurrences](int index, const TEvListItem&, const TEventSeriesOutputs&,
                                    double result) {
      TEvInfoElementAboutExt element;
      element.Index = index;
      element.Value = result;
      TEventHit hit;
      for (int i = 0; i < occurrences.Count(); ++i) {
        occurrences.GetHit(i, hit);
        element.AddHit(hit);
      }
      elements->push_back(std::move(element));
    };
  return Profile(
      model, series, elements != nullptr, mode, chart_a, chart_b, &occurrences,
      [&occurrences] { occurrences.Clear(); }, keep);
}

}  // namespace pendrel
