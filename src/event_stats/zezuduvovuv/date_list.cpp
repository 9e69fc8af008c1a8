/*
 * Turns the chosen row of a model's event list into text lines. Build resolves the row to an
 * event, the formula or the collected culminations, runs one of five listing methods and ends in
 * Finish, which prepares the lines for display. Lines holds what is shown; DateList holds moments
 * with their texts and is filled only by ListAllCulminations and ListYesNoEvent. In those texts a
 * NUL parts the date from the name, and AddLine stops at it.
 */
#include "event_stats/zezuduvovuv/date_list.h"

#include <cstddef>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "events/names/event_display_names.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr std::size_t kListLineLength = 255;
// The zone choice of the shown zone.
constexpr std::int32_t kShownZone = 1;
// The blanks between a date text and the name behind it.
constexpr const char* kNameGap = "     ";

// Applied mostly to finished texts with the date in front, so an overlong text loses the end of
// its name and keeps its date.
std::string Cut(std::string text) {
  return LeftShort(text, kDateListNameLength);
}

}  // namespace

// A count equal to the capacity is taken as a full list, so that exact number is not shown as a
// count.
std::string DateListCountCaption(std::size_t lines) {
  return lines == static_cast<std::size_t>(kSingleEventsCapacity)
             ? "Too many Events"
             : std::to_string(lines) + " lines";
}

std::string TDateListBuilder::DateText(double moment, bool with_time, bool with_weekday) const {
  std::string text;
  table_.History().FormatTime(kShownZone, with_time, moment, with_weekday, text);
  return text;
}

std::string TDateListBuilder::HitName(const TEventHit& hit) const {
  TEventDef def;
  HitToEventDef(hit, def);
  return Cut(EventDisplayName(def, true, "MAXORB"));
}

void TDateListBuilder::AddLine(const std::string& text) {
  // Without a NUL, find gives npos and the whole text is kept.
  Lines.push_back(text.substr(0, text.find('\0')));
}

// Bars outside the stored values count as 0, so callers may ask for bar - 1 without a check.
float TDateListBuilder::FormulaValue(std::int32_t bar) const {
  const std::vector<float>& values = table_.WeightArrays[kModelItemIndex].Values;
  // A formula never computed has no values: it is 0 everywhere.
  return bar >= 0 && static_cast<std::size_t>(bar) < values.size()
             ? values[static_cast<std::size_t>(bar)]
             : 0.0f;
}

void TDateListBuilder::Build(std::int32_t item, std::int32_t item_count) {
  // A negative row, meaning no selection, leaves the former result in place.
  if (item < 0) return;
  Lines.clear();
  DateList.Clear();
  // The formula's row follows the events, and the row of all culminations, when there is one,
  // comes last. With 5 rows and HasYesNoEvents set, rows 0 to 2 are events, row 3 is the formula
  // and row 4 the culminations; without it row 4 is the formula.
  const std::int32_t model_item = item_count - 1 - (HasYesNoEvents ? 1 : 0);
  const bool all_culminations = HasYesNoEvents && item == item_count - 1;
  if (item == model_item) {
    // The formula's own event is kept in the last model slot, not in the slot of its row number.
    model_.GetEvent(kFormulaModelSlots - 1, CurrentEvent);
    CurrentIndex = kModelItemIndex;
  } else if (all_culminations) {
    CurrentIndex = kAllCulminationsIndex;
  } else {
    model_.GetEvent(item, CurrentEvent);
    CurrentIndex = item;
  }

  if (CurrentIndex == kModelItemIndex) {
    // A flag other than 0 or 1 lists nothing, but Finish still runs and sets the caption.
    const std::uint8_t flag = table_.WeightArrays[kModelItemIndex].Event.CM;
    if (flag == 1)
      ListYesNoModel();
    else if (flag == 0)
      ListGradedModel();
  } else if (CurrentIndex == kAllCulminationsIndex) {
    ListAllCulminations();
  } else if (CurrentEvent.CM == 1) {
    ListYesNoEvent();
  } else if (CurrentEvent.CM == 0) {
    ListGradedEvent();
  }
  Finish();
}

void TDateListBuilder::ListYesNoModel() {
  // Cleared once ahead of the loop, because the occurrences of the different events are collected
  // together.
  Hits.Clear();
  const int count = model_.Count();
  for (int k = 0; k < count; ++k) {
    const TEventsWeightArray& curve = table_.WeightArrays[static_cast<std::size_t>(k)];
    if (curve.Event.CM == 1) table_.FindEventHits(curve.Event, Hits, nullptr, false, nullptr);
  }
  TEventHit hit;
  for (int j = 0; j < Hits.Count(); ++j) {
    Hits.GetHit(j, hit);
    if (IsMissing(hit.Moment)) continue;
    // The formula is tested at this bar and the one before: an occurrence at bar 40 is listed when
    // the value at bar 40 or at bar 39 is not 0.
    const std::int32_t bar = table_.BarOfTimeClamped(hit.Moment);
    if (bar == 1) continue;
    // With one event the formula is that event: every occurrence counts.
    if (count != 1 && FormulaValue(bar) == 0 && FormulaValue(bar - 1) == 0) continue;
    AddLine(Cut(HitName(hit) + "  " + DateText(hit.Moment, true, false)));
  }
}

// Lists the spans in which the formula is not 0, under the model's name. When no span was closed,
// it lists the single bars with their values instead.
void TDateListBuilder::ListGradedModel() {
  AddLine(Cut(ModelName));
  const std::int32_t n = table_.BarCount();
  bool open = false;
  double start = 0;
  int intervals = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float v = FormulaValue(i);
    if (v != 0 && !open) {
      open = true;
      start = table_.TimeOfBar(i);
    }
    // The span ends at the first bar with 0: values at bars 3 to 5 and 0 at bar 6 give the times
    // of bars 3 and 6.
    if (v == 0 && open) {
      AddLine(DateText(start, false, false) + " - " + DateText(table_.TimeOfBar(i), false, false));
      ++intervals;
      open = false;
    }
  }
  if (intervals > 0) return;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float v = FormulaValue(i);
    if (v == 0 || IsMissing(v)) continue;
    AddLine(DateText(table_.TimeOfBar(i), true, false) + " " + FloatToAdaptive(false, v));
  }
}

void TDateListBuilder::ListAllCulminations() {
  TEventDef def;
  TEventHit hit;
  const int count = model_.Count();
  for (int k = 0; k < count; ++k) {
    // Slots may be empty, so they are tested before they are read.
    if (!model_.Occupied(k)) continue;
    model_.GetEvent(k, def);
    if (def.CM != 1) continue;
    TSingleEventsList found;
    table_.FindEventHits(def, found, Progress, true, PriceEvents);
    for (int j = 0; j < found.Count(); ++j) {
      found.GetHit(j, hit);
      std::string text = IsMissing(hit.Moment)
                             ? HitName(hit)
                             : Cut(DateText(hit.Moment, true, false) + std::string(1, '\0') +
                                   kNameGap + HitName(hit));
      DateList.Add(std::move(text), hit.Moment, 0, 0, 0);
    }
  }
  if (ShowSortProgress) ShowSortProgress(true);
  // The occurrences arrive event by event; sorting merges them into one sequence before any line
  // is made.
  DateList.SortByValue(-1, SortProgress);
  if (ShowSortProgress) ShowSortProgress(false);
  Lines.clear();
  Lines.reserve(static_cast<std::size_t>(DateList.Count()));
  for (std::int32_t i = 0; i < DateList.Count(); ++i) {
    const TDoubleAndString& item = DateList.Get(i);
    // The part behind the NUL still begins with the 5 blanks of kNameGap, so with the 3 added
    // below the name stands 8 blanks after the date.
    const std::size_t nul = item.Text.find('\0');
    const std::string name = nul == std::string::npos ? std::string() : item.Text.substr(nul + 1);
    AddLine(DateText(item.Value, true, true) + "   " + name);
  }
}

void TDateListBuilder::ListYesNoEvent() {
  table_.FindEventHits(CurrentEvent, Hits, Progress, true, PriceEvents);
  Hits.SortByMomentPasses(5);
  if (Progress) Progress->Show("", "");
  const int n = Hits.Count();
  TEventHit hit;
  for (int j = 0; j < n; ++j) {
    Hits.GetHit(j, hit);
    const bool dated = !IsMissing(hit.Moment);
    // The list box shows only the date of this text, while DateList keeps the name behind the NUL
    // as well.
    const std::string text =
        dated
            ? Cut(DateText(hit.Moment, true, true) + std::string(1, '\0') + kNameGap + HitName(hit))
            : HitName(hit);
    AddLine(text);
    // Undated occurrences get a line but no entry here, so a line's index need not match an index
    // in DateList.
    if (dated) DateList.Add(text, hit.Moment, 0, 0, 0);
    // The product is formed in 64 bits so that a large j cannot overflow: j = 50 of n = 200 gives
    // 25. Inside the loop n is at least 1.
    if (Progress) Progress->Step(static_cast<std::int32_t>(std::int64_t{j} * 100 / n));
  }
  if (Progress) Progress->Close();
}

void TDateListBuilder::ListGradedEvent() {
  AddLine(Cut(EventDisplayName(CurrentEvent, true, "MAXORB")));
  const std::int32_t n = table_.BarCount();
  // The event's value at bar i; false when it does not hold there (or its
  // records lie outside the table).
  const auto holds = [&](std::int32_t i, double& value) {
    EventCall call;
    // A bar that cannot be evaluated counts as one where the event does not hold, and so closes an
    // open span.
    if (!table_.BarCall(i, 0, call)) return false;
    EventSeriesSums sums;
    const int count = CalcEventSeries(CurrentEvent, call, nullptr, sums);
    value = static_cast<double>(sums.Sum1);
    return count != 0;
  };
  bool open = false;
  double start = 0;
  int intervals = 0;
  double value = 0;
  // Works like the graded formula, but asks the event itself at each bar: holding at bars 10 to
  // 12, it gives a span from bar 10 to bar 13.
  for (std::int32_t i = 1; i <= n; ++i) {
    const bool now = holds(i, value);
    if (now && !open) {
      open = true;
      start = table_.TimeOfBar(i);
    }
    if (!now && open) {
      AddLine(DateText(start, false, true) + " - " + DateText(table_.TimeOfBar(i), false, true));
      ++intervals;
      open = false;
    }
  }
  if (intervals > 0) return;
  // The first pass keeps no values, so the event is calculated a second time here.
  for (std::int32_t i = 1; i <= n; ++i)
    if (holds(i, value))
      AddLine(DateText(table_.TimeOfBar(i), false, true) + " " + FloatToAdaptive(false, value));
}

void TDateListBuilder::Finish() {
  GlyphFont = !AsText;
  // For a calendar export the lines stay uncut and unconverted, and the caption and ReportEnabled
  // keep their former values.
  if (CalendarOnly) return;
  for (std::string& line : Lines) {
    // The cut comes before the conversion, so the limit applies to the glyph text and not to the
    // plain text made from it.
    line = LeftShort(line, kListLineLength);
    if (AsText) {
      std::string plain;
      GlyphText(line, plain);
      line = std::move(plain);
    }
  }
  // Heading lines count too: a graded event with two spans gives "3 lines".
  CountCaption = DateListCountCaption(Lines.size());
  // The formula and graded listings add nothing to DateList, so they leave the report disabled.
  ReportEnabled = DateList.Count() > 0;
}

}  // namespace pendrel
