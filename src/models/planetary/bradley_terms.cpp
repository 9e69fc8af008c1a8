/*
 * Turns the items of an event model into a weighted barometer over the bars of a per-bar table.
 * EvaluateBar tests the items at one bar; Calculate runs it over the bars and packs the hits into
 * one store, from which the group series and their bar-to-bar changes come. Later weight or orb
 * changes go through that store and call no event engine. ComputeBarometer needs a complete
 * Calculate first and then derives speed, zones, turning points and price-axis copies. The group
 * lists run in parallel, indexed by group number, and the flag calculating_ keeps them from being
 * changed during a run.
 */
#include "models/planetary/bradley_terms.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro_events/engine/event_series.h"
#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_kernel/chart/orb_settings.h"
#include "events/definitions/event_operations.h"
#include "events/models/event_info_profile.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// SaveToIni and LoadFromIni share this section name, so a change here makes the group keys of
// existing files unreadable.
constexpr const char* kOptions = "OPTIONS";
// The price-event source's reference bar while the model is calculated: far
// beyond any history, so that no wave form is cut at a learning border.
constexpr std::int32_t kNoReferenceBar = 100'000'000;

// The list is filled to its full length at once because later code writes by index with Put and
// does not append.
std::unique_ptr<TQoraDoubleList> MissingSeries(std::int32_t count) {
  auto list = std::make_unique<TQoraDoubleList>();
  for (std::int32_t i = 0; i < count; ++i) list->Add(kMissing);
  return list;
}

// Resizes as well as resets: the old content is dropped, so callers must refill what they still
// need.
void FillMissing(TQoraDoubleList& list, std::int32_t count) {
  list.Clear();
  for (std::int32_t i = 0; i < count; ++i) list.Add(kMissing);
}

// The gauge of bar b of n: 100 for a one-bar table, which has no span to
// divide by.
std::int32_t Percent(std::int32_t bar, std::int32_t bars) {
  if (bars <= 1) return 100;
  // Measures from the first bar, so bar 1 gives 0 and the last bar 100; bar 3 of 5 gives 100 * 2 /
  // 4 = 50.
  return static_cast<std::int32_t>(std::lround(100.0 * (bar - 1) / (bars - 1)));
}

// Copies the first `count` entries and appends `last`: weights 1.5 and 2 with last 0 become 1.5,
// 2, 0. The list must hold at least `count` entries.
template <typename List, typename T>
std::vector<T> Values(const List& list, std::int32_t count, T last) {
  std::vector<T> values;
  values.reserve(static_cast<std::size_t>(count) + 1);
  for (std::int32_t g = 0; g < count; ++g) values.push_back(list.Get(g));
  values.push_back(last);
  return values;
}

}  // namespace

// Keeps a reference to the table, which must therefore outlive the model. Only the price-axis
// copies are sized here; the per-bar lists wait for InitGroups or Calculate.
TBradleyTEvList::TBradleyTEvList(TFindDynamic& table) : Dynamic(table) {
  const std::int32_t axis = table.History().TimeAxis.Count();
  FillMissing(BarometerByPriceBar, axis);
  FillMissing(SpeedByPriceBar, axis);
  FillMissing(ZonesByPriceBar, axis);
}

TBradleyTEvList::~TBradleyTEvList() = default;

std::int32_t TBradleyTEvList::Bars() const {
  return Dynamic.Positions();
}

std::span<const TEvInfoElementAbout> TBradleyTEvList::BarHits(std::int32_t bar) const {
  // A bar needs both its start and the next one as its end. With N = 3 there are 5 starts, so bars
  // 0 to 3 pass and bar 4 gives an empty span. The span views hits_ and ends with the next change
  // of that store.
  if (bar < 0 || static_cast<std::size_t>(bar) + 1 >= hit_starts_.size()) return {};
  const std::size_t b = static_cast<std::size_t>(bar);
  return std::span<const TEvInfoElementAbout>(hits_).subspan(hit_starts_[b],
                                                             hit_starts_[b + 1] - hit_starts_[b]);
}

void TBradleyTEvList::ClearGroups() {
  // Calculate holds indices into these lists while its progress window serves messages, so
  // clearing them in the middle of a run would pull them away from under it.
  if (calculating_) return;
  GroupSeries.clear();
  GroupSpeeds.clear();
  hits_.clear();
  // clear alone keeps the capacity; this asks for the memory of the occurrences to be given back.
  hits_.shrink_to_fit();
  hit_starts_.clear();
  Weights.Clear();
  WeightsMin.Clear();
  WeightsMax.Clear();
  UseWeights.Clear();
  Active.Clear();
  Headers.clear();
  Barometer.Clear();
  Speed.Clear();
  Zones.Clear();
  TurningPoints.Clear();
}

void TBradleyTEvList::SizeBarLists(std::int32_t bars) {
  // One more than the bar count, because bars are numbered from 1 and index 0 stays without a
  // value.
  const std::int32_t count = bars + 1;
  FillMissing(Barometer, count);
  FillMissing(Speed, count);
  FillMissing(Zones, count);
  for (auto& series : GroupSeries) FillMissing(*series, count);
  for (auto& series : GroupSpeeds) FillMissing(*series, count);
  hits_.clear();
  // One start more than the per-bar lists have entries, so that the last bar has an end too. All
  // zero means that no bar has a hit.
  hit_starts_.assign(static_cast<std::size_t>(count) + 1, 0);
}

// Grows all per-group lists by one entry so that they stay parallel. GroupCount is left to the
// callers: InitGroups loops up to it, AddGroup raises it afterwards.
void TBradleyTEvList::AppendGroup(const std::string& header, double weight) {
  const std::int32_t count = Bars() + 1;
  GroupSeries.push_back(MissingSeries(count));
  GroupSpeeds.push_back(MissingSeries(count));
  Weights.Add(weight);
  WeightsMin.Add(-10.0);
  WeightsMax.Add(10.0);
  UseWeights.Add(1);
  Active.Add(1);
  Headers.push_back(header);
}

void TBradleyTEvList::InitGroups() {
  if (calculating_) return;
  // Without this the new groups would be appended behind the old ones, and group numbers would no
  // longer match list positions.
  ClearGroups();
  // A count read from a file may be negative.
  GroupCount = std::max(GroupCount, 0);
  for (std::int32_t g = 0; g < GroupCount; ++g) AppendGroup("None", 0.0);
  SizeBarLists(Bars());
}

void TBradleyTEvList::AddGroup(const std::string& header) {
  if (calculating_) return;
  // The new group's series hold no values until the next calculation or recomputation, so it adds
  // nothing to the barometer before then.
  AppendGroup(header, 1.0);
  ++GroupCount;
}

void TBradleyTEvList::DeleteGroup(std::int32_t group) {
  if (calculating_ || group < 0 || group >= GroupCount) return;
  --GroupCount;
  Weights.Delete(group);
  WeightsMin.Delete(group);
  WeightsMax.Delete(group);
  UseWeights.Delete(group);
  Active.Delete(group);
  Headers.erase(Headers.begin() + group);
  std::vector<int> doomed;
  std::vector<TEvListItem>& items = Events.ItemList();
  // Deleting while walking would shift the items still to come, so the doomed ones are only
  // collected. With items in groups 0, 1, 2 and group 1 deleted, index 1 is collected and the last
  // item moves to group 1, matching the shortened lists.
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::int32_t& number = items[i].event.GrInd;
    if (number == group)
      doomed.push_back(static_cast<int>(i));
    else if (number > group)
      --number;
  }
  Events.DeleteIndices(doomed);
  const auto at = static_cast<std::ptrdiff_t>(group);
  if (at < static_cast<std::ptrdiff_t>(GroupSeries.size()))
    GroupSeries.erase(GroupSeries.begin() + at);
  if (at < static_cast<std::ptrdiff_t>(GroupSpeeds.size()))
    GroupSpeeds.erase(GroupSpeeds.begin() + at);
}

bool TBradleyTEvList::GetGroup(std::int32_t group, std::vector<TEvListItem*>& items,
                               bool marked_only, double& weight, double& weight_min,
                               double& weight_max, std::int32_t& use, std::string& header,
                               bool& shown) {
  // Emptied before the range check, so a refused call leaves no items from an earlier one. The
  // other output arguments keep their values when the result is false.
  items.clear();
  if (group < 0 || group >= GroupCount) return false;
  for (TEvListItem& item : Events.ItemList())
    if (item.event.GrInd == group && (!marked_only || item.event.SeriesTag != 0))
      items.push_back(&item);
  weight = Weights.Get(group);
  weight_min = WeightsMin.Get(group);
  weight_max = WeightsMax.Get(group);
  use = UseWeights.Get(group);
  header = Headers[static_cast<std::size_t>(group)];
  // Exactly 1 counts as shown; any other number read from a file means hidden.
  shown = Active.Get(group) == 1;
  return true;
}

bool TBradleyTEvList::SaveToIni(const std::string& file_name) {
  // The events are written first, and a failure here ends the saving before any group key is
  // written.
  if (!Events.SaveToFile(file_name, "")) return false;
  TSpecIniFile ini(file_name);
  std::string headers;
  // Each header is closed by '@', so two groups "A" and "B" become "A@B@" and an empty header
  // still keeps its place.
  for (const std::string& header : Headers) headers += header + "@";
  ini.WriteInteger(kOptions, "Brad_CountGroups", GroupCount);
  ini.WriteString(kOptions, "Brad_Headers", headers);
  // Each array ends in one 0 after the groups' values: files have always
  // been written so, and readers ignore the extra entry.
  ini.WriteDoubleArray(kOptions, "Brad_Weights",
                       Values<TQoraDoubleList, double>(Weights, GroupCount, 0.0));
  ini.WriteIntegerArray(kOptions, "Brad_UseWeights",
                        Values<TQoraIntegerList, std::int32_t>(UseWeights, GroupCount, 0));
  ini.WriteDoubleArray(kOptions, "Brad_WeightsMin",
                       Values<TQoraDoubleList, double>(WeightsMin, GroupCount, 0.0));
  ini.WriteDoubleArray(kOptions, "Brad_WeightsMax",
                       Values<TQoraDoubleList, double>(WeightsMax, GroupCount, 0.0));
  return ini.UpdateFile();
}

bool TBradleyTEvList::LoadFromIni(const std::string& file_name) {
  if (calculating_) return false;
  Events.Clear();
  Events.LoadFromFile(file_name, "", 0);
  const TSpecIniFile ini(file_name);
  // The file describes a group by its header: the count is held to the
  // header words there are, each of which the saving wrote, so that a count
  // alone cannot make any number of groups.
  const std::string header_text = ini.ReadString(kOptions, "Brad_Headers", "");
  const std::vector<std::string_view> headers = SplitFields(header_text, '@');
  GroupCount = std::min(ini.ReadInteger(kOptions, "Brad_CountGroups", 1),
                        static_cast<std::int32_t>(std::min<std::size_t>(
                            headers.size(), std::numeric_limits<std::int32_t>::max())));
  // Must come before the arrays are read: it creates the entries that Headers and the Put calls
  // below overwrite, and it turns a negative count into 0.
  InitGroups();

  ModelKind = 2;
  const std::vector<std::string_view> words = SplitFields(Events.HEADER, '@');
  // The digit counts only with more text behind it: the word "5 " gives kind 5, while a lone "5"
  // or a leading 9 leaves the 2 set above.
  if (words.size() >= 2 && words[1].size() >= 2 && words[1][0] >= '1' && words[1][0] <= '8')
    ModelKind = static_cast<std::uint8_t>(words[1][0] - '0');

  const std::size_t count = static_cast<std::size_t>(GroupCount);
  // Empty headers keep their places, so a group without a name does not
  // shift the names of the groups after it.
  for (std::size_t g = 0; g < count; ++g)
    Headers[g] = g < headers.size() ? std::string(headers[g]) : std::string();

  // `missing` is the default handed over for each group, so the bounds of a file without those
  // keys become 1 and 1, not the -10 and 10 of InitGroups.
  const auto read_doubles = [&](const char* key, double missing, TQoraDoubleList& list) {
    std::vector<double> values(count), defaults(count, missing);
    ini.ReadDoubleArray(kOptions, key, defaults, values);
    for (std::size_t g = 0; g < count; ++g) list.Put(static_cast<std::int32_t>(g), values[g]);
  };
  const auto read_integers = [&](const char* key, TQoraIntegerList& list) {
    std::vector<std::int32_t> values(count), defaults(count, 1);
    ini.ReadIntegerArray(kOptions, key, defaults, values);
    for (std::size_t g = 0; g < count; ++g) list.Put(static_cast<std::int32_t>(g), values[g]);
  };
  read_doubles("Brad_Weights", 0.0, Weights);
  read_integers("Brad_Active", Active);
  read_integers("Brad_UseWeights", UseWeights);
  read_doubles("Brad_WeightsMin", 1.0, WeightsMin);
  read_doubles("Brad_WeightsMax", 1.0, WeightsMax);
  // The loaded groups have empty series, so ComputeBarometer does nothing until Calculate has run
  // to its end.
  Calculated = false;
  return true;
}

double TBradleyTEvList::EvaluateBar(const TEvList& events, std::int32_t bar,
                                    const TBradleyBarCall& call) const {
  // Done before the chart check, so a call without a chart returns 0 with clean outputs and not
  // with those of the bar before.
  std::fill(call.Sums.begin(), call.Sums.end(), 0.0);
  if (call.Hits != nullptr) call.Hits->clear();
  if (call.Chart == nullptr) return 0;
  const TChartRec& chart = *call.Chart;
  const TChartRec& next = call.NextChart != nullptr ? *call.NextChart : chart;

  // The engine reads four charts one step apart; from two charts the other
  // two are extrapolated. With a step of 0 all four are the chart itself.
  const double step = next.Moment - chart.Moment;
  std::unique_ptr<TChartRec> previous, after_next;
  EventCall ec;
  // Calculate always takes this branch, since it passes the same chart twice. A different next
  // chart leads to the extrapolation below.
  if (step == 0) {
    ec.Charts = {&chart, &chart, &chart, &chart};
  } else {
    previous = std::make_unique<TChartRec>(chart);
    after_next = std::make_unique<TChartRec>(chart);
    // The four moments are evenly spaced: with the chart at 0.50 and a step of 0.01 they are 0.49,
    // 0.50, 0.51 and 0.52.
    previous->Moment = chart.Moment - step;
    after_next->Moment = chart.Moment + 2 * step;
    ExtrapolateProfileCharts(next, chart, *previous, *after_next);
    ec.Charts = {previous.get(), &chart, &next, after_next.get()};
  }
  ec.BarStepDays = call.BarDays;
  // Moments are in Julian centuries; dividing by the length of a day in centuries gives days.
  ec.ChartStepDays = step / DayInCenturies;
  ec.CurBarMoment = call.Moment;
  ec.CurChartMoment = chart.Moment;
  ec.ZoneHours = call.ZoneHours;
  ec.RefineMoment = true;
  ec.MovingChart = false;
  ec.PlaceLatitude = call.Latitude;
  ec.PlaceLongitude = call.Longitude;
  ec.PriceEvents = call.PriceEvents;

  const int kernel = Orbs().OrbFigureKind;
  double total = 0;
  const std::vector<TEvListItem>& items = events.ItemList();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TEvListItem& item = items[i];
    // An item of weight 0 adds nothing to the sums, but when hits are recorded it is still
    // evaluated, so that giving it a weight later needs no new calculation.
    if (item.WEIGHT == 0.0 && call.Hits == nullptr) continue;
    // The engine gets four successive bars, the second being the bar less the item's lag: bar 10
    // with lag 3 reads 6, 7, 8 and 9. The 64-bit type keeps an extreme lag from overflowing before
    // the range test below.
    const std::int64_t first = static_cast<std::int64_t>(bar) - item.event.Lag - 1;
    bool inside = true;
    for (std::size_t k = 0; k < 4 && inside; ++k) {
      const std::int64_t b = first + static_cast<std::int64_t>(k);
      const TDynamicBar* record =
          b < INT32_MIN || b > INT32_MAX ? nullptr : Dynamic.Bar(static_cast<std::int32_t>(b));
      inside = record != nullptr;
      ec.Bars[k] = record;
    }
    // Records beyond the table's spare bars: the event cannot occur there.
    if (!inside) continue;
    EventSeriesSums sums;
    const int n = CalcEventSeries(item.event, ec, nullptr, sums, Evaluate);
    if (n == 0) continue;
    // The engine's second value of a graded occurrence is its deviation
    // from exactness.
    const double value = static_cast<double>(sums.Sum1);
    const double distance = static_cast<double>(sums.Sum2);
    double contribution;
    // Mode 0 counts: weight 2 with 3 occurrences gives 6. Otherwise an item with both orb settings
    // is weighed by its distance from exactness, and one lacking either uses the engine's value.
    if (call.Mode == 0) {
      contribution = item.WEIGHT * n;
    } else if (!IsMissing(item.Orb_Prop) && !IsMissing(item.Orb_Shift)) {
      contribution = item.WEIGHT * OrbWeight(kernel, item.Orb_Prop, item.Orb_Shift,
                                             item.OrbKernelParam, distance);
    } else {
      contribution = item.WEIGHT * value;
    }
    // The group number comes from the item and may lie outside the groups. Such an item adds to no
    // group sum, yet still to the returned total and the hits.
    const std::int32_t group = item.event.GrInd;
    if (group >= 0 && static_cast<std::size_t>(group) < call.Sums.size())
      AddSkippingEmpty(call.Sums[static_cast<std::size_t>(group)], contribution);
    if (!IsMissing(contribution)) total += contribution;
    // Every hit keeps its distance, single pair or not: the recomputations
    // and the training weigh orb items from it as this sum did.
    if (call.Hits != nullptr) {
      TEvInfoElementAbout hit;
      // The hit refers to its item by position in the event list, so weights and orbs are looked
      // up afresh at each recomputation.
      hit.Index = static_cast<std::int32_t>(i);
      hit.Value = call.Mode == 0 ? n : value;
      hit.Distance = distance;
      hit.Output1 = static_cast<float>(sums.Aux1);
      hit.Output2 = static_cast<float>(sums.Aux2);
      call.Hits->push_back(hit);
    }
  }
  return total;
}

bool TBradleyTEvList::Calculate(TPrice_Ev_TTime_Set* price_events, TTableProgress* progress) {
  if (calculating_) return false;
  calculating_ = true;
  // Withdrawn before the old occurrences are dropped, so that an aborted run is not taken for a
  // complete one.
  Calculated = false;
  const std::int32_t bars = Bars();
  // The table may have been given another bar count since the groups were
  // set up; the per-bar lists follow it, the groups' settings stay.
  if (Barometer.Count() != bars + 1) SizeBarLists(bars);
  hits_.clear();
  std::fill(hit_starts_.begin(), hit_starts_.end(), 0);
  if (progress != nullptr) progress->Show("", "Calculate ...");

  const TTime_Set& history = Dynamic.History();
  const double latitude = PackedDMSToDecimal(history.DLatitude);
  const double longitude = PackedDMSToDecimal(history.DLongitude);
  const double first = Dynamic.FirstMoment();
  const double last = Dynamic.LastMoment();
  // The bars are spread evenly from the first to the last moment, so N bars have N - 1 steps. A
  // single bar has no step and gets 0.
  const double span = bars > 1 ? (last - first) / (bars - 1) : 0;
  const TChartRec& chart = ProgramCharts()[0];

  std::vector<double> sums(static_cast<std::size_t>(GroupCount));
  std::vector<TEvInfoElementAbout> bar_hits;
  TBradleyBarCall call;
  call.PriceEvents = price_events;
  // A view of the local buffer, which must not be resized during the loop; each EvaluateBar call
  // sets it to 0 and fills it again.
  call.Sums = sums;
  call.Hits = &bar_hits;
  call.Mode = 1;
  call.Latitude = latitude;
  call.Longitude = longitude;
  call.BarDays = span / DayInCenturies;
  call.Chart = &chart;
  call.NextChart = &chart;

  bool aborted = false;
  std::int32_t b = 1;
  for (; b <= bars; ++b) {
    const double moment = first + (b - 1) * span;
    if (price_events != nullptr) {
      std::int32_t index = -1, next_index = -1;
      // The price-event source is set to the history bar at this moment before the items are
      // evaluated, since price events read their position from it.
      history.FindMomentInList(history.TimeAxis, index, next_index, span, moment);
      price_events->CurrentBar = index;
      price_events->ExtendedBar = index >= 0 ? index + 1 : -1;
      price_events->ReferenceBar = kNoReferenceBar;
    }
    call.Moment = moment;
    call.ZoneHours = history.ExchangeZone.OffsetAtUT(moment, Dynamic.SeriesZoneHours());
    hit_starts_[static_cast<std::size_t>(b)] = hits_.size();
    // The returned total is not needed here; the results are taken from `sums` and `bar_hits`,
    // which `call` points to.
    EvaluateBar(Events, b, call);
    hits_.insert(hits_.end(), bar_hits.begin(), bar_hits.end());
    // The end of this bar is also the start of the next. With 2, 0 and 1 hits at bars 1 to 3, the
    // starts from index 1 on are 0, 2, 2, 3.
    hit_starts_[static_cast<std::size_t>(b) + 1] = hits_.size();
    for (std::int32_t g = 0; g < GroupCount; ++g)
      GroupSeries[static_cast<std::size_t>(g)]->Put(b, sums[static_cast<std::size_t>(g)]);
    if (progress != nullptr) {
      progress->Step(Percent(b, bars));
      if (progress->Aborted()) {
        aborted = true;
        // This bar is already stored, and break skips the loop's own increment. Without this step
        // the fill below would overwrite its start and lose its hits.
        ++b;
        break;
      }
    }
  }
  // Bars not reached hold no occurrence.
  for (std::size_t s = static_cast<std::size_t>(b); s < hit_starts_.size(); ++s)
    hit_starts_[s] = hits_.size();
  // The speeds are differences of neighbouring bars, so they can be formed only after the series
  // has been filled.
  RecomputeSpeeds();
  Calculated = !aborted;
  if (progress != nullptr) progress->Close();
  calculating_ = false;
  // True also after an abort; callers tell the two apart by Calculated.
  return true;
}

void TBradleyTEvList::RecomputeSpeeds() {
  const std::int32_t bars = Bars();
  for (std::int32_t g = 0; g < GroupCount; ++g) {
    const TQoraDoubleList& s = *GroupSeries[static_cast<std::size_t>(g)];
    TQoraDoubleList& d = *GroupSpeeds[static_cast<std::size_t>(g)];
    // Held to the shorter of the lists, as the table may have got more bars since they were sized.
    const std::int32_t top = std::min({bars, s.Count() - 1, d.Count() - 1});
    // The last bar has no successor, so its speed is not written. A series 2, 5, 4 gives speeds 3
    // and -1.
    for (std::int32_t b = 1; b < top; ++b) {
      const double here = s.Get(b);
      const double after = s.Get(b + 1);
      d.Put(b, IsMissing(here) || IsMissing(after) ? kMissing : after - here);
    }
  }
}

void TBradleyTEvList::FillGroupValues(std::int32_t bar, std::span<double> sums) const {
  const std::span<const TEvInfoElementAbout> hits = BarHits(bar);
  BradleyGroupWeights(Events, hits, sums);
}

// Leaves Barometer, Speed and Zones as they were; ComputeBarometer must follow to carry the new
// group values into them.
void TBradleyTEvList::RecomputeGroupSeries(TTableProgress* progress) {
  if (calculating_) return;
  const std::int32_t bars = std::min(Bars(), Barometer.Count() - 1);
  std::vector<double> sums(static_cast<std::size_t>(GroupCount));
  if (progress != nullptr) progress->Show("", "");
  for (std::int32_t b = 1; b <= bars; ++b) {
    FillGroupValues(b, sums);
    for (std::int32_t g = 0; g < GroupCount; ++g)
      GroupSeries[static_cast<std::size_t>(g)]->Put(b, sums[static_cast<std::size_t>(g)]);
    if (progress != nullptr) progress->Step(Percent(b, bars));
  }
  RecomputeSpeeds();
  if (progress != nullptr) progress->Close();
}

double TBradleyTEvList::RecomputeBar(std::int32_t bar) {
  if (calculating_ || bar < 1 || bar > Bars() || bar >= Barometer.Count()) return kMissing;
  // A training run calls this once a step: the sums reuse one buffer.
  std::vector<double>& sums = bar_sums_;
  sums.assign(static_cast<std::size_t>(GroupCount), 0.0);
  bar_factors_.resize(static_cast<std::size_t>(GroupCount));
  // A view into the occurrence store, not a copy, kept for BarHitsRead.
  bar_hits_ = BarHits(bar);
  BradleyGroupWeights(Events, bar_hits_, sums);
  // Starts as no value and not as 0, so that a model without groups yields 1e10.
  double barometer = kMissing;
  for (std::int32_t g = 0; g < GroupCount; ++g) {
    const std::size_t k = static_cast<std::size_t>(g);
    GroupSeries[k]->Put(bar, sums[k]);
    bar_factors_[k] = UseWeights.Get(g) * Weights.Get(g);
    AddSkippingEmpty(barometer, bar_factors_[k] * sums[k]);
  }
  // Changes just this bar's group values and barometer, without the sign change of an inverted
  // display. The speeds, zones and price-axis copies stay as they were.
  Barometer.Put(bar, barometer);
  return barometer;
}

void TBradleyTEvList::FillByPriceBar(const TQoraDoubleList& series,
                                     TQoraDoubleList& by_price_bar) const {
  const TQoraDoubleList& axis = Dynamic.History().TimeAxis;
  // The copies follow the axis should it have changed since creation.
  FillMissing(by_price_bar, axis.Count());
  for (std::int32_t j = 0; j < axis.Count(); ++j) {
    const double t = axis.Get(j);
    if (IsMissing(t)) continue;
    const std::int32_t k = Dynamic.BarOfTime(t);
    // Several price bars may fall on one table bar and then get the same value; times outside the
    // series keep no value.
    if (k >= 0 && k < series.Count()) by_price_bar.Put(j, series.Get(k));
  }
}

void TBradleyTEvList::ComputeBarometer(std::int32_t smoothing, bool inverted,
                                       std::int32_t last_bars) {
  if (!Calculated || calculating_) return;
  const std::int32_t bars = Bars();
  if (Barometer.Count() != bars + 1) return;
  FillMissing(Barometer, bars + 1);
  // -1 takes the whole table. The lower limit of 1 keeps index 0 free when more bars are asked for
  // than there are.
  const std::int32_t first = std::max(last_bars == -1 ? 1 : bars - last_bars, 1);
  std::vector<double> factors(static_cast<std::size_t>(GroupCount));
  for (std::int32_t g = 0; g < GroupCount; ++g)
    factors[static_cast<std::size_t>(g)] = UseWeights.Get(g) * Weights.Get(g);
  // The weighted sum over the groups at bar b; no value when no group has
  // one there. A group without a value adds nothing (a weighted 1e10 would
  // otherwise pass for a value).
  const auto weighted = [&factors](const std::vector<std::unique_ptr<TQoraDoubleList>>& lists,
                                   std::int32_t b) {
    double a = kMissing;
    for (std::size_t g = 0; g < factors.size(); ++g) {
      const double v = lists[g]->Get(b);
      if (!IsMissing(v)) AddSkippingEmpty(a, factors[g] * v);
    }
    return a;
  };
  for (std::int32_t b = first; b <= bars; ++b) Barometer.Put(b, weighted(GroupSeries, b));
  // Copied before the sign change below, which treats the copy itself; copying after it would
  // negate the values twice.
  FillByPriceBar(Barometer, BarometerByPriceBar);

  FillMissing(Speed, bars + 1);
  FillMissing(Zones, bars + 1);
  // The largest speed is known only after all shown bars have been read, so the zones are first
  // filled with magnitudes and thinned in a second pass. With a largest of 5 the limit is 1: 0.8
  // stays, 1.5 is removed.
  double largest = 0;
  for (std::int32_t b = first; b <= bars; ++b) {
    const double a = weighted(GroupSpeeds, b);
    Speed.Put(b, a);
    if (!IsMissing(a)) {
      Zones.Put(b, std::fabs(a));
      largest = std::max(largest, std::fabs(a));
    }
  }
  // Zones: the bars whose speed is at most a fifth of the largest shown.
  for (std::int32_t b = first; b <= bars; ++b) {
    const double z = Zones.Get(b);
    if (!IsMissing(z) && z > 0.2 * largest) Zones.Put(b, kMissing);
  }
  // Taken before FindTurningPoints smooths Speed, so the copy on the price axis keeps the
  // unsmoothed speeds.
  FillByPriceBar(Speed, SpeedByPriceBar);
  FillByPriceBar(Zones, ZonesByPriceBar);
  // The zones keep their magnitudes.
  if (inverted) {
    const auto negate = [](TQoraDoubleList& list, std::int32_t from, std::int32_t to) {
      for (std::int32_t i = from; i <= to; ++i) {
        const double v = list.Get(i);
        if (!IsMissing(v)) list.Put(i, -v);
      }
    };
    negate(Barometer, first, bars);
    negate(Speed, first, bars);
    negate(BarometerByPriceBar, 0, BarometerByPriceBar.Count() - 1);
    negate(SpeedByPriceBar, 0, SpeedByPriceBar.Count() - 1);
  }
  // Comes last because it may smooth Speed in place. The sign change before it does not move the
  // zero crossings.
  FindTurningPoints(smoothing);
}

void TBradleyTEvList::FindTurningPoints(std::int32_t smoothing) {
  TurningPoints.Clear();
  const std::int32_t top = std::min(Bars(), Speed.Count() - 1);
  for (std::int32_t b = 1; b < top; ++b) {
    const double x = Speed.Get(b);
    const double y = Speed.Get(b + 1);
    // A positive product means both speeds have the same sign, so there is no crossing between the
    // two bars.
    if (IsMissing(x) || IsMissing(y) || x * y > 0) continue;
    // Straight-line interpolation: at bar 7 with speeds 3 and -1 the crossing is 7 + 3 / 4 = 7.75.
    // Equal speeds get this far only when both are 0, and the bar itself is taken to avoid
    // dividing 0 by 0.
    TurningPoints.Add(x == y ? b : b + x / (x - y));
  }
  // Smoothing after the search keeps the turning points those of the raw speed. A second call
  // would search the already smoothed series.
  if (smoothing > 0) Speed.Smooth(smoothing, 3);
}

}  // namespace pendrel
