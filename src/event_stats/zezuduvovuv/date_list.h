#pragma once
// When one item of a logical model holds: the result list of the
// ZezudUvovuv Document Designer and its date list. The items are the
// model's events (slots 0 ..), the model itself and, when the model holds
// yes/no events, "ALL CULMINATIONS". Yes/no events (state flag 1) are
// listed as the dates of their occurrences; graded events (0) and a graded
// model as the intervals in which their value is not 0, or, when no
// interval closes, bar by bar with their values. Only ALL CULMINATIONS and
// a single yes/no event fill the date list (text: the date, a NUL, five
// blanks and the name; value: the moment), which the list exports read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "events/models/formula_models.h"
#include "events/records/event_records.h"
#include "foundation/lists/pair_lists.h"

namespace pendrel {

class TFindDynamic;
class TPrice_Ev_TTime_Set;
class TTableProgress;
class TProgressGaugeRef;

inline constexpr const char* kAllCulminations = "ALL CULMINATIONS";
// The item index of the model and of the weight array of its formula.
inline constexpr std::int32_t kModelItemIndex = 301;
inline constexpr std::int32_t kAllCulminationsIndex = -1;
// Names and lines built from them are cut to this length.
inline constexpr std::size_t kDateListNameLength = 150;

// The count panel's caption: "Too many Events" when the list holds as many
// lines as an occurrence list can hold (so the search may have been cut
// short), else the count and " lines".
std::string DateListCountCaption(std::size_t lines);

class TDateListBuilder {
 public:
  TDateListBuilder(const TEventsList& model, TFindDynamic& table) : model_(model), table_(table) {}

  // What the window sets.
  TPrice_Ev_TTime_Set* PriceEvents = nullptr;
  std::string ModelName;
  bool HasYesNoEvents = false;
  // The display box's 'As text' (else the lines keep their glyphs).
  bool AsText = false;
  bool CalendarOnly = false;
  // The program's progress window for the searches and the single event's
  // listing (a search stops when it is aborted there); none runs silently.
  TTableProgress* Progress = nullptr;
  // The window's progress bar while the date list is sorted, and how it is
  // shown and hidden.
  TProgressGaugeRef* SortProgress = nullptr;
  std::function<void(bool shown)> ShowSortProgress;

  // The result of the last Build.
  TEventDef CurrentEvent;
  std::int32_t CurrentIndex = 0;
  TSingleEventsList Hits;
  std::vector<std::string> Lines;
  TQoraDoubleAndStringList DateList;
  // The count panel's caption, the 'Report' button's state and the result
  // list's font: the glyph font "QoraFont" or "Arial".
  std::string CountCaption;
  bool ReportEnabled = false;
  bool GlyphFont = true;

  // Lists item `item` of a box of `item_count` items; nothing happens when
  // no item is chosen (item < 0).
  void Build(std::int32_t item, std::int32_t item_count);

 private:
  // The display texts: the date in the shown zone, with the time always or
  // only for bars of at most half a day.
  std::string DateText(double moment, bool with_time, bool with_weekday) const;
  std::string HitName(const TEventHit& hit) const;
  // A line as the list box keeps it: up to its first NUL.
  void AddLine(const std::string& text);
  float FormulaValue(std::int32_t bar) const;

  void ListYesNoModel();
  void ListGradedModel();
  void ListAllCulminations();
  void ListYesNoEvent();
  void ListGradedEvent();
  void Finish();

  const TEventsList& model_;
  TFindDynamic& table_;
};

}  // namespace pendrel
