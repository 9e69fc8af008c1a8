#include "astrology/cycles/cycle_history.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/body_at_time.h"
#include "astro_kernel/reduction/angle_search.h"
#include "events/availability/hit_availability.h"
#include "foundation/chart/chart_values.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr int kSun = 0;
constexpr int kMoon = 1;
constexpr int kAscendant = 18;
// The twelve cusps and the node, which every cycle chart computes.
constexpr int kFirstCusp = 18;
constexpr int kNode = 30;
// The event engine's step between the four blocks of a chart, in days.
constexpr double kNeighbourStepDays = 0.01;
// How far (degrees) a crossing found may lie from its target. The search
// stops within kAngleSearchTolerance, but the kernel's Ascendant moves in
// uneven steps of a few ten-thousandths of a degree over fractions of a
// second, so a converged search can miss by somewhat more; a search that
// ran away lands anywhere on the circle.
constexpr double kCrossingMissLimit = 40 * kAngleSearchTolerance;

const TCycleKindRule kRules[kCycleChartKinds] = {
    {1, 1.5, 1.0 / 20, 0.85, 1},  // sunrise: Ascendant - Sun
    {29, 1.5, 1, 0.75, 1},        // new moon: Moon - Sun
    {12, 2, 1, 0.75, 2},          // new or full moon
    {7, 2, 1, 0.75, 4},           // the four phases
    {28, 1.5, 1, 0.75, 1},        // lunar phase return
    {365, 1.5, 10, 0.9, 1},       // solar return
    {365, 1.5, 10, 0.9, 4},       // ingress into the cardinal signs
    {365, 1.5, 10, 0.9, 12},      // ingress into any sign
    {1, 1.5, 1.0 / 20, 0.85, 1},  // moonrise: Ascendant - Moon
};

// Kind 3's passes in their order: new moon, full moon, then the two
// quarters.
constexpr double kPhaseOffsets[4] = {0, 180, 90, 270};

double Reduced(double x) {
  return FloatMod(360, x);
}

bool Known(double x) {
  return std::isfinite(x) && !IsMissing(x);
}

// The bodies whose longitudes the angle of a kind reads.
struct TAngleBodies {
  int A = kMoon;  // the angle is A - B + Offset, or A - Offset alone
  int B = kSun;
  bool Difference = true;
};

TAngleBodies BodiesOf(int kind) {
  switch (kind) {
    case 0:
      return {kAscendant, kSun, true};
    case 8:
      return {kAscendant, kMoon, true};
    case 5:
    case 6:
    case 7:
      return {kSun, kSun, false};
    default:
      return {kMoon, kSun, true};
  }
}

// The angle of one pass of a kind, with the natal values read once.
class TPassAngle {
 public:
  TPassAngle(int kind, int pass, double latitude, double longitude, const TChartRec& natal)
      : kind_(kind), bodies_(BodiesOf(kind)), latitude_(latitude), longitude_(longitude) {
    const double natal_sun = natal.GeoLongitude[kSun];
    const double natal_moon = natal.GeoLongitude[kMoon];
    switch (kind) {
      case 2:
        offset_ = pass == 0 ? 0 : 180;
        break;
      case 3:
        offset_ = kPhaseOffsets[pass & 3];
        break;
      case 4:
        natal_ = Known(natal_sun) && Known(natal_moon) ? Reduced(natal_moon - natal_sun)
                                                       : std::numeric_limits<double>::quiet_NaN();
        break;
      case 5:
        natal_ = Known(natal_sun) ? natal_sun : std::numeric_limits<double>::quiet_NaN();
        break;
      case 6:
        natal_ = pass * 90.0;
        break;
      case 7:
        natal_ = pass * 30.0;
        break;
      default:
        break;
    }
  }

  // The angle from the two longitudes (the second unread for the Sun's
  // kinds); NaN when one is missing.
  double FromLongitudes(double a, double b) const {
    if (!Known(a) || (bodies_.Difference && !Known(b)) || !std::isfinite(natal_))
      return std::numeric_limits<double>::quiet_NaN();
    if (kind_ == 4) return Reduced(Reduced(a - b) - natal_);
    if (!bodies_.Difference) return Reduced(a - natal_);
    return Reduced(a - b + offset_);
  }
  double FromBlock(const TElementRecord& block) const {
    return FromLongitudes(Real6ToDouble(block.Longitudes[static_cast<std::size_t>(bodies_.A)]),
                          Real6ToDouble(block.Longitudes[static_cast<std::size_t>(bodies_.B)]));
  }
  double operator()(double moment) const {
    if (!std::isfinite(moment) || IsMissing(std::fabs(moment)) || !std::isfinite(natal_))
      return std::numeric_limits<double>::quiet_NaN();
    const double a = ObjectValueAtTime(bodies_.A, 0, moment, latitude_, longitude_);
    const double b =
        bodies_.Difference ? ObjectValueAtTime(bodies_.B, 0, moment, latitude_, longitude_) : 0.0;
    return FromLongitudes(a, b);
  }

 private:
  int kind_;
  TAngleBodies bodies_;
  double latitude_;
  double longitude_;
  double offset_ = 0;
  double natal_ = 0;
};

// The birth data of a cast: the price history's place, universal time.
TBirthData CastPlace(const TTime_Set& history) {
  TBirthData place;
  place.Latitude = history.DLatitude;
  place.Longitude = history.DLongitude;
  SetChartTimeZone(place, 0);
  place.FurtherValue = 0;
  return place;
}

bool FillBlock(TElementRecord& block, const TBirthData& place, const ObjectFlags& switches,
               double moment) {
  if (!FillBarAstroFromChart(block, place, switches, moment)) {
    ClearElementRecord(block);
    return false;
  }
  // Cycle charts leave the heliocentric distances and the mundane positions
  // uncomputed.
  block.Arrays[kHelioDistanceArray].fill(0);
  block.Arrays[kMundaneArray].fill(0);
  return true;
}

// Reports the percentages of a run, each once.
class TPercentReporter {
 public:
  explicit TPercentReporter(TCycleProgress* progress) : progress_(progress) {}
  void Set(double percent) {
    if (progress_ == nullptr) return;
    const int p = static_cast<int>(std::clamp(std::nearbyint(percent), 0.0, 100.0));
    if (p == last_) return;
    last_ = p;
    progress_->Set(p);
  }
  // Every whole percent from the last one reported up to `percent`, each
  // once, for a run that jumps several at a time.
  void Advance(double percent) {
    if (progress_ == nullptr) return;
    const int p = static_cast<int>(std::clamp(std::nearbyint(percent), 0.0, 100.0));
    while (last_ < p) progress_->Set(++last_);
  }

 private:
  TCycleProgress* progress_;
  int last_ = -1;
};

}  // namespace

const TCycleKindRule& CycleKindRule(int kind) {
  return kRules[std::clamp(kind, 0, kCycleChartKinds - 1)];
}

int& SelectedCycleChart() {
  static int selected = -1;
  return selected;
}

double CycleAngle(int kind, int pass, double moment, double latitude, double longitude,
                  const TChartRec& natal) {
  if (kind < 0 || kind >= kCycleChartKinds) return std::numeric_limits<double>::quiet_NaN();
  return TPassAngle(kind, pass, latitude, longitude, natal)(moment);
}

TCir_History::TCir_History(TFindDynamic& table) : table_(&table) {
  ObjectSwitches = table.ActiveObjects;
  for (int n = kFirstCusp; n <= kNode; ++n) ObjectSwitches[static_cast<std::size_t>(n)] = 1;
  SelectedCycleChart() = -1;
}

void TCir_History::Clear() {
  ScoresValid = false;
  Charts.clear();
}

void TCir_History::Rebuild(const TChartRec& natal, TCycleProgress* progress) {
  BuildCycleHistory(*this, Kind, natal, progress);
}

float TCir_History::Score(std::int32_t bar) const {
  return bar >= 1 && static_cast<std::size_t>(bar) < scores_.size()
             ? scores_[static_cast<std::size_t>(bar)]
             : 0.0f;
}

std::int32_t TCir_History::ChartOfBar(std::int32_t bar) const {
  return bar >= 1 && static_cast<std::size_t>(bar) < map_.size()
             ? map_[static_cast<std::size_t>(bar)]
             : -1;
}

double TCir_History::BarMoment(std::int32_t bar) const {
  const std::int32_t n = MappedBars();
  return LinearInterpolate(table_->FirstMoment(), table_->LastMoment(), 1, n, bar);
}

void TCir_History::MapBarRange(double from, double to, std::int32_t chart) {
  const std::int32_t n = MappedBars();
  if (n < 1 || !(from < to)) return;
  // Start a bar or two before the estimate and walk on the exact moments,
  // so only the bars between the two charts are visited.
  const double first = table_->FirstMoment(), last = table_->LastMoment();
  std::int32_t i = 1;
  if (n > 1 && last > first) {
    const double estimate = 1 + (from - first) * (n - 1) / (last - first);
    i = static_cast<std::int32_t>(std::clamp(std::floor(estimate) - 1, 1.0, double(n)));
  }
  while (i > 1 && BarMoment(i - 1) >= from) --i;
  while (i <= n && BarMoment(i) < from) ++i;
  for (; i <= n && BarMoment(i) < to; ++i) map_[static_cast<std::size_t>(i)] = chart;
}

void TCir_History::SortCharts() {
  std::stable_sort(Charts.begin(), Charts.end(),
                   [](const TCirChart& a, const TCirChart& b) { return a.Moment < b.Moment; });
}

void TCir_History::MapBarsToCharts() {
  for (std::size_t j = 0; j + 1 < Charts.size(); ++j)
    MapBarRange(Charts[j].Moment, Charts[j + 1].Moment, static_cast<std::int32_t>(j));
}

std::int32_t TCir_History::ChartIndexAtTime(double moment) const {
  const std::int32_t bar = table_->BarOfTime(moment);
  return bar == -1 ? -1 : ChartOfBar(bar);
}

void TCir_History::FillChartDates(std::vector<std::string>& lines) const {
  lines.clear();
  lines.reserve(Charts.size());
  std::string text;
  for (const TCirChart& chart : Charts) {
    table_->History().TimeToText(1, false, chart.Moment, false, false, false, text);
    lines.push_back(text);
  }
}

bool FillCycleAstroRecord(TElementRecord& block, const TCir_History& history, double moment) {
  return FillBlock(block, CastPlace(history.Table().History()), history.ObjectSwitches, moment);
}

void BuildCycleHistory(TCir_History& history, int kind, const TChartRec& natal,
                       TCycleProgress* progress) {
  history.Clear();
  history.Kind = kind;
  history.Natal = &natal;
  TFindDynamic& table = history.Table();
  const std::int32_t n = std::max(table.Positions(), 0);
  history.map_.assign(static_cast<std::size_t>(n) + 1, -1);
  history.scores_.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  if (kind < 0 || kind >= kCycleChartKinds) return;

  const TTime_Set& prices = table.History();
  const TBirthData place = CastPlace(prices);
  const double latitude = PackedDMSToDecimal(prices.DLatitude);
  const double longitude = PackedDMSToDecimal(prices.DLongitude);
  // The scratch record casts with the history's switches.
  ProgramCharts()[4].ObjectFlags = history.ObjectSwitches;

  const TCycleKindRule& rule = CycleKindRule(kind);
  const double period = rule.PeriodDays * DayInCenturies;
  const double step = rule.FirstStepDays * DayInCenturies;
  const double first = table.FirstMoment(), last = table.LastMoment();
  const bool one_pass = rule.Passes == 1;

  for (int pass = 0; pass < rule.Passes; ++pass) {
    const TPassAngle angle(kind, pass, latitude, longitude, natal);
    const AngleAtMoment g = [&angle](double t) { return angle(t); };
    // The chart at the next crossing after `start`, appended; false when
    // the search missed (the pass then ends with the charts cast so far).
    const auto cast_next = [&](double start) {
      const double t = FindAngleTime(g, start, step, 0);
      if (!std::isfinite(t) || IsMissing(std::fabs(t)) || !(t > start)) return false;
      TCirChart chart;
      chart.Moment = t;
      if (!FillBlock(chart.Astro, place, history.ObjectSwitches, t)) return false;
      // The cast's own longitudes tell whether the search reached its
      // target; without them, the angle function is asked again.
      double reached = angle.FromBlock(chart.Astro);
      if (!std::isfinite(reached)) reached = angle(t);
      if (!(std::fabs(ArcDifference(reached, 0)) <= kCrossingMissLimit)) return false;
      history.Charts.push_back(std::move(chart));
      return true;
    };

    if (progress != nullptr) progress->Show();
    TPercentReporter percent(progress);
    if (cast_next(first - rule.FirstStart * period)) {
      double previous = history.Charts.back().Moment;
      for (;;) {
        const double start = previous + rule.Advance * period;
        if (!cast_next(start)) break;
        const double moment = history.Charts.back().Moment;
        if (first < start && start < last) percent.Set((start - first) * 100 / (last - first));
        if (one_pass)
          history.MapBarRange(previous, moment,
                              static_cast<std::int32_t>(history.Charts.size()) - 2);
        previous = moment;
        if (moment > last) break;
      }
    }
    if (progress != nullptr) progress->Hide();
  }
  if (!one_pass) {
    history.SortCharts();
    history.MapBarsToCharts();
  }
}

double TCir_History::EvaluateCycleChart(int index) {
  const TTime_Set& prices = table_->History();
  return EvaluateCycleChart(index, PackedDMSToDecimal(prices.DLatitude),
                            PackedDMSToDecimal(prices.DLongitude));
}

double TCir_History::EvaluateCycleChart(int index, double latitude, double longitude) {
  if (index < 0 || static_cast<std::size_t>(index) >= Charts.size()) return 0;
  TCirChart& chart = Charts[static_cast<std::size_t>(index)];
  if (Events.empty()) {
    chart.ClearEvents();
    return 0;
  }
  std::shared_ptr<const std::array<TElementRecord, 3>> around;
  if (!chart.Neighbours) {
    auto blocks = std::make_shared<std::array<TElementRecord, 3>>();
    const double offsets[3] = {-1, 1, 2};
    bool filled = true;
    for (std::size_t k = 0; k < 3; ++k)
      filled =
          FillCycleAstroRecord((*blocks)[k], *this,
                               chart.Moment + offsets[k] * kNeighbourStepDays * DayInCenturies) &&
          filled;
    around = blocks;
    // A refused computation is tried again at the next scoring.
    if (filled) chart.Neighbours = around;
  }
  // The blocks in use, held by the chart or, when refused, by `around`.
  const std::array<TElementRecord, 3>& blocks = chart.Neighbours ? *chart.Neighbours : *around;
  const TChartRec* natal = Natal != nullptr ? Natal : &ProgramCharts()[0];

  EventCall call;
  call.Bars = {&blocks[0], &chart.Astro, &blocks[1], &blocks[2]};
  call.Charts = {natal, natal, natal, natal};
  call.BarStepDays = kNeighbourStepDays;
  call.ChartStepDays = 1.0;
  call.CurBarMoment = chart.Moment;
  call.CurChartMoment = natal->Moment;
  call.ZoneHours = 0;
  call.PlaceLatitude = latitude;
  call.PlaceLongitude = longitude;

  double sum = 0;
  // A model of a few events has their counts taken first and the chart's
  // list refilled after: the list lies far from the chart in memory, and is
  // fetched while the engine works instead of when the first event occurs.
  constexpr std::size_t kCountedFirst = 16;
  if (Events.size() <= kCountedFirst) {
    const auto* kept = reinterpret_cast<const char*>(chart.Events.data());
    for (std::size_t at = 0; at < chart.Events.size() * sizeof(TCirEvent); at += 64)
      __builtin_prefetch(kept + at, 1);
    std::array<int, kCountedFirst> counts{};
    for (std::size_t e = 0; e < Events.size(); ++e) {
      EventSeriesSums sums;
      counts[e] = CalcEventSeries(Events[e].Definition, call, nullptr, sums);
    }
    chart.ClearEvents();
    for (std::size_t e = 0; e < Events.size(); ++e) {
      if (counts[e] == 0) continue;
      TCirEvent& occurred = chart.Events.emplace_back(Events[e]);
      occurred.Weight = counts[e] * Events[e].Weight;
      sum += occurred.Weight;
    }
    return sum;
  }
  chart.ClearEvents();
  for (const TCirEvent& event : Events) {
    EventSeriesSums sums;
    const int count = CalcEventSeries(event.Definition, call, nullptr, sums);
    if (count == 0) continue;
    TCirEvent& occurred = chart.Events.emplace_back(event);
    occurred.Weight = count * event.Weight;
    sum += occurred.Weight;
  }
  return sum;
}

void TCir_History::ComputeScores(TCycleProgress* progress) {
  ScoresValid = false;
  double minimum = 1e13, maximum = -1e13;
  if (progress != nullptr) progress->Show();
  TPercentReporter percent(progress);
  const std::int32_t n = std::min(table_->Positions(), MappedBars());
  // Bars past the table's count (a table that shrank) score 0.
  std::fill(scores_.begin() + std::max(n + 1, 1), scores_.end(), 0.0f);
  bool scored = false;
  const TTime_Set& prices = table_->History();
  const double latitude = PackedDMSToDecimal(prices.DLatitude);
  const double longitude = PackedDMSToDecimal(prices.DLongitude);
  // One run of bars mapped to one chart at a time: the chart is scored
  // once and its score given to the whole run.
  for (std::int32_t i = 1; i <= n;) {
    const std::int32_t j = map_[static_cast<std::size_t>(i)];
    std::int32_t end = i;
    while (end < n && map_[static_cast<std::size_t>(end) + 1] == j) ++end;
    float score = 0;
    if (j >= 0 && static_cast<std::size_t>(j) < Charts.size()) {
      score = static_cast<float>(EvaluateCycleChart(j, latitude, longitude));
      minimum = std::min(minimum, double{score});
      maximum = std::max(maximum, double{score});
      scored = true;
    }
    std::fill(scores_.begin() + i, scores_.begin() + end + 1, score);
    percent.Advance(double(end) * 100 / n);
    i = end + 1;
  }
  if (progress != nullptr) progress->Hide();
  if (!scored) minimum = maximum = 0;
  if (minimum >= 0) minimum = -0.2 * std::fabs(maximum);
  if (maximum <= 0) maximum = 0.2 * std::fabs(minimum);
  ScoreMin = minimum;
  ScoreMax = maximum;
  ScoresValid = true;
}

}  // namespace pendrel
