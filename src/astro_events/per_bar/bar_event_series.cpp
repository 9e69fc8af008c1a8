// Event series over the bars of the per-bar table: the event model's
// curves, the knowledge base's series, hit collection and the one-bar test.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_kernel/series/position_series.h"
#include "events/definitions/event_operations.h"
#include "events/formula/formula_language.h"
#include "events/models/formula_models.h"
#include "events/names/event_display_names.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/formula_variables.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// Progress is shown and the abort button asked every this many
// evaluations.
constexpr std::int64_t kProgressEvery = 50;

// The message of a formula that does not evaluate, in a box without a
// caption.
void ShowFormulaError() {
  const std::string lead = platform::Cp1251(u8"Ошибка в задании формулы !\r\n");
  std::string text;
  // The code and text come from the evaluator's own state, so this has to be called before another
  // formula is evaluated.
  switch (FormulaErrorCode()) {
    case kFormulaUndefinedIdentifier:
      text = lead + platform::Cp1251(u8"неопределен идентификатор \"") + FormulaErrorText() + "\"";
      break;
    case kFormulaUndefinedFunction:
      text = lead + platform::Cp1251(u8"неоределена функция \"") + FormulaErrorText() + "\"";
      break;
    case kFormulaParenthesisExpected:
      text = lead + platform::Cp1251(u8"ожидается скобка \"(\" или \")\"");
      break;
    case kFormulaDivisionByZero:
      text = lead + platform::Cp1251(u8"деление на ноль");
      break;
    default:
      // Nesting too deep or a value beyond a double: the failure still
      // needs saying.
      text = platform::Cp1251(u8"Ошибка в задании формулы !");
      break;
  }
  platform::MessageBox(text, "", platform::MsgButtons::Ok);
}

// Binds L1..Ln to the values over an otherwise empty variable table and
// evaluates the formula once. A table left over from an earlier model would
// let a formula over more events than this one pass here and then fail at
// every bar.
bool FormulaUsable(std::string_view formula, std::span<const double> ones) {
  // The true flag empties the variable table first; FormulaAtBar passes false and binds over what
  // is there. A formula that cannot be worked out at these trial values is refused for the whole
  // run.
  BindFormulaEventValues(ones, true);
  double value = 0;
  return EvaluateFormula(formula, value);
}

// The formula at one bar over the bound values; 0 when it fails.
double FormulaAtBar(std::string_view formula, std::span<const double> values) {
  BindFormulaEventValues(values, false);
  double value = 0;
  return EvaluateFormula(formula, value) ? value : 0.0;
}

// The price bar of a moment: bar j takes the moments after bar j - 1 up to
// its own. A grid moment meant to fall on a bar may lie a rounding error
// after it, so moments within a millionth of a step count as on the bar.
// The list search never gives bar 1: the first bar takes the moments of the
// step before it in the same way.
std::int32_t PriceBarOfMoment(const TPrice_Ev_TTime_Set& source, double moment) {
  const double tick = source.TimeSet().TimeTick;
  // The absolute value shifts the moment back whatever the sign of the tick. With a step of one
  // day, a moment half a millionth of a day after a bar falls just before it and is given to that
  // bar instead of the next.
  const double m = moment - std::fabs(tick) * 1e-6;
  const std::int32_t bar = source.BarOfMoment(m);
  if (bar >= 0) return bar;
  const double first = source.BarMoment(1);
  if (IsMissing(first)) return -1;
  // The first bar takes the moments after first - tick up to and including first. The separate
  // test for equality lets an exact match through even when the tick is zero. Anything else gives
  // -1, no bar.
  return m <= first && (m == first || m > first - tick) ? 1 : -1;
}

// Sets the current bar of the shared price source, -1 when the moment has none. The source keeps
// it as state, so this has to come before the CalcEventSeries call that reads price events for the
// bar.
void TellPriceBar(TPrice_Ev_TTime_Set* source, double moment) {
  if (source == nullptr) return;
  const std::int32_t bar = PriceBarOfMoment(*source, moment);
  source->CurrentBar = bar;
  source->ExtendedBar = bar;
}

// The grade request of a run over these events.
template <typename Events>
void PreparePriceEvents(TPrice_Ev_TTime_Set* source, const Events& events) {
  // Collects the definitions of the whole run into one request; the callers make it once, ahead of
  // their bar loops.
  if (source == nullptr) return;
  TPrice_Ev_Calculate_Info info;
  for (const TEventDef& def : events) info.AddRecord(def);
  source->PrepareGrades(info);
}

// The occupied events of a list with their slots.
struct SlotEvent {
  int Slot = 0;
  TEventDef Event;
};
// The list comes out in rising slot order, so its last entry has the highest slot. The callers
// size their L values by it.
std::vector<SlotEvent> OccupiedEvents(const TEventsList& list) {
  std::vector<SlotEvent> out;
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    if (!list.Occupied(i)) continue;
    out.push_back({i, {}});
    list.GetEvent(i, out.back().Event);
  }
  return out;
}

// The first bar to evaluate. Mode 1 starts one bar before lbc_bar; mode 2 goes back from it by
// half the number of bars that follow it; other modes start at bar 1. With 1000 bars and lbc_bar
// 800, mode 1 gives 799 and mode 2 gives 800 - 100 = 700.
std::int32_t RangeStart(int range_mode, std::int32_t lbc_bar, std::int32_t bars) {
  if (range_mode == 1) return std::max(1, std::min(lbc_bar - 1, bars));
  if (range_mode == 2) {
    const std::int64_t h = (std::int64_t{bars} - lbc_bar) / 2;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(lbc_bar - h, 1, bars));
  }
  return 1;
}

// The product is taken in 64 bits, since events times bars times 100 can pass the 32-bit range. A
// total of zero gives 0 rather than a division by zero.
std::int32_t Percent(std::int64_t done, std::int64_t total) {
  return total > 0 ? static_cast<std::int32_t>(std::clamp<std::int64_t>(done * 100 / total, 0, 100))
                   : 0;
}

}  // namespace

// Prepares the input of one event at one bar: four neighbouring records, from bar - 1 - lag to bar
// + 2 - lag. For bar 10 and lag 3 these are records 6 to 9, and the lagged bar 7 is the second of
// them. Returns false, with the call untouched, when one of the four lies outside the table. The
// call points into records_, so it must not outlive a refill.
bool TFindDynamic::BarCall(std::int32_t bar, std::int32_t lag, EventCall& call) const {
  const std::int64_t first = std::int64_t{bar} - 1 - lag;
  // Records outside the table are not read: the event does not occur.
  if (first < -kBarsBefore || first + 3 > std::int64_t{bars_} + kBarsAfter) return false;
  for (std::size_t i = 0; i < 4; ++i)
    call.Bars[i] = &records_[Slot(static_cast<std::int32_t>(first) + static_cast<std::int32_t>(i))];
  const TChartRec& chart = ProgramCharts()[0];
  // A single chart stands in all four places, as the chart side does not move from bar to bar;
  // MovingChart below says the same.
  call.Charts = {&chart, &chart, &chart, &chart};
  call.CurChartMoment = chart.Moment;
  call.PlaceLatitude = PackedDMSToDecimal(history_->DLatitude);
  call.PlaceLongitude = PackedDMSToDecimal(history_->DLongitude);
  // The current moment is that of the bar itself, without the lag that the records above have.
  call.CurBarMoment = TimeOfBar(bar);
  call.ZoneHours = history_->ExchangeZone.OffsetAtUT(call.CurBarMoment, SeriesZoneHours());
  // The mean step over the series in days; the moments are in centuries.
  call.BarStepDays = bars_ > 0 ? (last_ - first_) / bars_ / DayInCenturies : 0;
  call.ChartStepDays = 1.0;
  call.RefineMoment = true;
  call.MovingChart = false;
  return true;
}

void TFindDynamic::ClearWeightArrays() {
  for (TEventsWeightArray& w : WeightArrays) w.Clear();
}

// Gives an array of bars_ values to each slot up to the highest occupied one, empty slots between
// included, and to the model curve. Arrays above that stay cleared, so curves of a longer list
// before do not linger.
void TFindDynamic::SizeWeightArrays(const TEventsList& events) {
  ClearWeightArrays();
  int used_slots = 0;
  for (int i = 0; i < kFormulaModelSlots; ++i)
    if (events.Occupied(i)) used_slots = i + 1;
  for (int j = 0; j < used_slots; ++j) WeightArrays[static_cast<std::size_t>(j)].SetSize(bars_);
  WeightArrays[kModelCurveArray].SetSize(bars_);
}

// Fills one curve per occupied slot with the event's occurrences at each bar, then, if combine is
// set, the model curve from the formula over those curves. SeriesAdded goes to false before the
// formula trial and to true at the end, so a refused formula or an abort leaves it false. The
// range mode limits the event curves alone; the model curve is worked out from bar 1.
void TFindDynamic::AddEventSeries(const TEventsList& events, bool combine,
                                  const std::string& formula, TPrice_Ev_TTime_Set* price_events,
                                  int range_mode, std::int32_t lbc_bar, TTableProgress* progress) {
  SizeWeightArrays(events);
  const std::vector<SlotEvent> list = OccupiedEvents(events);
  if (list.empty()) return;
  // L1..Ln by slot: a slot left empty below the last event binds 0.
  const std::size_t used_slots = static_cast<std::size_t>(list.back().Slot) + 1;
  std::vector<double> values(used_slots, 0.0);
  // Occupied slots enter the trial as 1, empty ones as 0. With events in slots 0 and 2 the formula
  // sees L1 = 1, L2 = 0, L3 = 1.
  for (const SlotEvent& e : list) values[static_cast<std::size_t>(e.Slot)] = 1.0;

  SeriesAdded = false;
  if (!FormulaUsable(formula, values)) {
    ShowFormulaError();
    return;
  }
  if (progress != nullptr) progress->Show("", "");
  {
    std::vector<TEventDef> defs;
    for (const SlotEvent& e : list) defs.push_back(e.Event);
    PreparePriceEvents(price_events, defs);
  }

  TSingleEventsList hits;
  const std::int32_t from = RangeStart(range_mode, lbc_bar, bars_);
  // One step per event and bar, so the percentage runs on evenly through all the curves.
  const std::int64_t total =
      (std::int64_t{bars_} - from + 1) * static_cast<std::int64_t>(list.size());
  std::int64_t done = 0;
  TEventHit hit;
  TEventDef named;
  for (const SlotEvent& e : list) {
    TEventsWeightArray& curve = WeightArrays[static_cast<std::size_t>(e.Slot)];
    curve.Event = e.Event;
    hits.Clear();
    const bool dated = e.Event.CM == 1;
    for (std::int32_t b = from; b <= bars_; ++b) {
      ++done;
      EventCall call;
      float occurrences = 0;
      if (BarCall(b, e.Event.Lag, call)) {
        // The records exist, so b - lag lies within the table.
        TellPriceBar(price_events, TimeOfBar(b - e.Event.Lag));
        call.PriceEvents = price_events;
        // The list is emptied at each bar for dated events, so the names added below belong to
        // this bar's hits and none is entered twice.
        if (dated) hits.Clear();
        EventSeriesSums sums;
        CalcEventSeries(e.Event, call, dated ? &hits : nullptr, sums);
        occurrences = static_cast<float>(sums.Occurrences);
        for (int k = 0; dated && k < hits.Count(); ++k) {
          hits.GetHit(k, hit);
          // A hit without a moment has no place on the time axis and gets no name.
          if (IsMissing(hit.Moment)) continue;
          HitToEventDef(hit, named);
          curve.Names.Add(EventDisplayName(named, true, "MAXORB"), hit.Moment, 0, 0, 0);
        }
      }
      // Written even when BarCall fails; the value is then 0, no occurrence.
      curve.Values[static_cast<std::size_t>(b)] = occurrences;
      if (progress != nullptr && done % kProgressEvery == 0) {
        progress->Step(Percent(done, total));
        if (progress->Aborted()) {
          progress->Close();
          return;
        }
      }
    }
    curve.ComputeRange();
  }

  // Empties the variable table once before the model curve, because FormulaAtBar binds without
  // clearing.
  BindFormulaEventValues({}, true);
  TEventsWeightArray& model = WeightArrays[kModelCurveArray];
  if (combine) {
    for (std::int32_t b = 1; b <= bars_; ++b) {
      // Just the occupied slots are renewed; the entries of empty slots keep the 0 they got at the
      // start.
      for (const SlotEvent& e : list)
        values[static_cast<std::size_t>(e.Slot)] =
            WeightArrays[static_cast<std::size_t>(e.Slot)].Values[static_cast<std::size_t>(b)];
      model.Values[static_cast<std::size_t>(b)] = static_cast<float>(FormulaAtBar(formula, values));
    }
  }
  std::string message;
  // On the model curve's own event record CM serves as a mark: 1 when the list finds the formula
  // unusable, else 0.
  model.Event.CM = events.CheckFormula(formula, message) == kFormulaUnusable ? 1 : 0;
  model.ComputeRange();
  SeriesAdded = true;
  if (progress != nullptr) progress->Close();
}

// The formula over the events' values rather than their occurrence counts. Element 0 belongs to
// bar 1. A bar stays at 1e10 when one of its events does not occur, has no records or gives a
// missing sum, or when the formula fails; AddEventSeries counts such an absence as 0 instead. An
// empty list or a refused formula returns the whole series missing, without a message.
std::vector<float> TFindDynamic::EventValueSeries(const TEventsList& events,
                                                  const std::string& formula,
                                                  TPrice_Ev_TTime_Set* price_events) const {
  std::vector<float> out(static_cast<std::size_t>(std::max(bars_, 0)), 1e10f);
  const std::vector<SlotEvent> list = OccupiedEvents(events);
  if (list.empty()) return out;
  std::vector<double> values(static_cast<std::size_t>(list.back().Slot) + 1, 0.0);
  for (const SlotEvent& e : list) values[static_cast<std::size_t>(e.Slot)] = 1.0;
  if (!FormulaUsable(formula, values)) return out;
  {
    std::vector<TEventDef> defs;
    for (const SlotEvent& e : list) defs.push_back(e.Event);
    PreparePriceEvents(price_events, defs);
  }
  // The evaluator's own value, whatever the event's state flag: the sums
  // of CalcEventSeries hold values only for graded events.
  long double sum = 0;
  // Passed to CalcEventSeries in place of its usual evaluator. It adds up the values of the
  // variants that occur, and as it captures the sum by reference, the sum has to be set to 0
  // before each call.
  const VariantEvaluator summing = [&sum](const EventCall& call, EventResult& result) {
    const bool occurs = EventValueAt(call, result);
    if (occurs) sum += result.Value;
    return occurs;
  };
  for (std::int32_t b = 1; b <= bars_; ++b) {
    bool present = true;
    for (const SlotEvent& e : list) {
      EventCall call;
      if (!BarCall(b, e.Event.Lag, call)) {
        present = false;
        break;
      }
      TellPriceBar(price_events, TimeOfBar(b - e.Event.Lag));
      call.PriceEvents = price_events;
      sum = 0;
      EventSeriesSums sums;
      if (CalcEventSeries(e.Event, call, nullptr, sums, summing) == 0 ||
          IsMissing(static_cast<double>(sum))) {
        present = false;
        break;
      }
      values[static_cast<std::size_t>(e.Slot)] = static_cast<double>(sum);
    }
    if (!present) continue;
    BindFormulaEventValues(values, false);
    double value = 0;
    if (EvaluateFormula(formula, value) && !IsMissing(value))
      out[static_cast<std::size_t>(b - 1)] = static_cast<float>(value);
  }
  // Clears the bindings so that this run's last values do not stay in the shared variable table.
  BindFormulaEventValues({}, true);
  return out;
}

// Writes the formula over the events' occurrences to output from first_bar to last_bar. The events
// are numbered without gaps: events[k] is L(k + 1). An empty event list leaves output as it is; a
// refused formula leaves the range at 0, and so does an abort for the bars not yet reached.
void TFindDynamic::AddEventSeriesFromKnowledge(const std::vector<TEventDef>& events,
                                               const std::string& formula, std::int32_t first_bar,
                                               std::int32_t last_bar, TTableProgress* progress,
                                               bool show_errors, TDArray& output) {
  if (events.empty()) return;
  for (std::int32_t b = first_bar; b <= last_bar; ++b) output.SetValue(b, 0);
  std::vector<double> values(events.size(), 1.0);
  if (!FormulaUsable(formula, values)) {
    if (show_errors) ShowFormulaError();
    return;
  }
  if (progress != nullptr) progress->Show("", "");
  const std::int64_t count = static_cast<std::int64_t>(events.size());
  // The lower limit of 0 covers a range whose last bar lies before its first.
  const std::int64_t total =
      count * std::max<std::int64_t>(std::int64_t{last_bar} - first_bar + 1, 0);
  std::int64_t done = 0;
  for (std::int32_t b = first_bar; b <= last_bar; ++b) {
    for (std::size_t k = 0; k < events.size(); ++k) {
      const TEventDef& event = events[k];
      EventCall call;
      // Reset before the records are tested, so that an event outside the table counts as 0 and
      // not with its value from the bar before.
      values[k] = 0;
      if (BarCall(b, event.Lag, call)) {
        EventSeriesSums sums;
        CalcEventSeries(event, call, nullptr, sums);
        values[k] = static_cast<double>(sums.Occurrences);
      }
      ++done;
      if (progress != nullptr && done % kProgressEvery == 0) {
        progress->Step(Percent(done, total));
        if (progress->Aborted()) {
          progress->Close();
          return;
        }
      }
    }
    output.SetValue(b, FormulaAtBar(formula, values));
  }
  if (progress != nullptr) progress->Close();
}

// The same run without progress. This form takes last_bar before first_bar, the reverse of the one
// it calls; both are plain integers, so the compiler would not notice a mix-up.
void TFindDynamic::AddEventSeriesFromKnowledge(const std::vector<TEventDef>& events,
                                               const std::string& formula, TDArray& target,
                                               std::uint8_t /*show_progress*/,
                                               std::uint8_t show_errors, std::int32_t last_bar,
                                               std::int32_t first_bar) {
  AddEventSeriesFromKnowledge(events, formula, first_bar, last_bar, nullptr, show_errors != 0,
                              target);
}

// Adds the hits of one event at bars 1 to bars_ to the list. With clear_first false they follow
// what is already there, so several events can be gathered in one list. After an abort the hits
// found so far remain.
void TFindDynamic::FindEventHits(const TEventDef& event, TSingleEventsList& hits,
                                 TTableProgress* progress, bool clear_first,
                                 TPrice_Ev_TTime_Set* price_events) {
  if (clear_first) hits.Clear();
  if (progress != nullptr) progress->Show("", "");
  PreparePriceEvents(price_events, std::span<const TEventDef>(&event, 1));
  for (std::int32_t b = 1; b <= bars_; ++b) {
    EventCall call;
    if (BarCall(b, event.Lag, call)) {
      TellPriceBar(price_events, TimeOfBar(b - event.Lag));
      call.PriceEvents = price_events;
      EventSeriesSums sums;
      CalcEventSeries(event, call, &hits, sums);
    }
    if (progress != nullptr && b % kProgressEvery == 0) {
      progress->Step(Percent(b, bars_));
      if (progress->Aborted()) break;
    }
  }
  if (progress != nullptr) progress->Close();
}

// Gathers the hits bar by bar and, within a bar, by slot, behind what the list already holds. The
// range is cut to 1 to bars_. No price source is set in the calls, unlike in FindEventHits.
void TFindDynamic::CollectEventListHits(const TEventsList& events, std::int32_t first_bar,
                                        std::int32_t last_bar, TSingleEventsList& hits) const {
  const std::vector<SlotEvent> list = OccupiedEvents(events);
  for (std::int32_t b = std::max(first_bar, 1); b <= std::min(last_bar, bars_); ++b)
    for (const SlotEvent& e : list) {
      EventCall call;
      if (!BarCall(b, e.Event.Lag, call)) continue;
      EventSeriesSums sums;
      CalcEventSeries(e.Event, call, &hits, sums);
    }
}

bool TFindDynamic::EventHitAtBar(std::int32_t bar, const TEventDef& event,
                                 TSingleEventsList* hits) const {
  // A simple cycle counts as present at any bar, even one outside the table; no record is read and
  // no hit is added.
  if (EventIsSimpleCycle(event)) return true;
  EventCall call;
  if (!BarCall(bar, event.Lag, call)) return false;
  EventSeriesSums sums;
  return CalcEventSeries(event, call, hits, sums) > 0;
}

}  // namespace pendrel
