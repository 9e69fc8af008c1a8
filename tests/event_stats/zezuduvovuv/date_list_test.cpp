// The date list of a logical model's items: the graded intervals and their
// bar-by-bar fallback, the yes/no model's formula filter, ALL CULMINATIONS
// merged over its events and sorted, the single yes/no event's lines and
// date list, and the finishing.
#include "event_stats/zezuduvovuv/date_list.h"
#include "event_stats/zezuduvovuv/list_exports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/names/event_display_names.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/glyph_text.h"
#include "foundation/time/calendar.h"
#include "hypothesis_events.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::MarsIn;
using test::NewMoon;

constexpr std::int32_t kN = 100;

struct FakeProgress : TTableProgress {
  int shows = 0, closes = 0;
  std::vector<std::int32_t> steps;
  bool abort = false;
  void Show(const std::string&, const std::string&) override { ++shows; }
  void Step(std::int32_t percent) override { steps.push_back(percent); }
  void SetCaption(const std::string&) override {}
  bool Aborted() override { return abort; }
  void Close() override { ++closes; }
  void Message(const std::string&) override {}
};

// kN daily bars: MarsIn(5, 25) holds at bars 4, 5, 40, 41, 76 and 77;
// NewMoon occurs at bars 18.25, 36.25, 54.25, 72.25 and 90.25.
class DateListTest : public test::ProgramStateTest {
 protected:
  DateListTest() {
    table_.SetTimeRange(0.2, 0.2 + (kN - 1) * DayInCenturies);
    EXPECT_EQ(table_.Reallocate(kN), TReallocation::Done);
    test::FillHypothesisBars(table_, kN);
    builder_.ModelName = "My model";
  }

  std::string Date(double moment, bool with_time, bool weekday) const {
    std::string text;
    table_.History().FormatTime(1, with_time, moment, weekday, text);
    return text;
  }
  std::string Date(std::int32_t bar, bool with_time, bool weekday) const {
    return Date(table_.TimeOfBar(bar), with_time, weekday);
  }
  // The formula's curve, graded or yes/no, with these values at bars 1..N.
  void SetFormula(std::uint8_t flag, const std::vector<float>& values) {
    TEventsWeightArray& curve = table_.WeightArrays[kModelItemIndex];
    curve.SetSize(kN);
    curve.Event.CM = flag;
    for (std::size_t i = 0; i < values.size(); ++i) curve.Values[i + 1] = values[i];
  }
  // The model's items as the window's box holds them.
  std::int32_t Items() const { return model_.Count() + 1 + (builder_.HasYesNoEvents ? 1 : 0); }

  TFindDynamic table_;
  TEventsList model_;
  TDateListBuilder builder_{model_, table_};
};

TEST_F(DateListTest, GradedEventListsItsIntervalsUpToTheFirstBarWithoutIt) {
  model_.Add(MarsIn(5, 25), false);
  builder_.Build(0, Items());
  EXPECT_EQ(builder_.CurrentIndex, 0);
  EXPECT_EQ(builder_.Lines,
            (std::vector<std::string>{EventDisplayName(MarsIn(5, 25), true, "MAXORB"),
                                      Date(4, false, true) + " - " + Date(6, false, true),
                                      Date(40, false, true) + " - " + Date(42, false, true),
                                      Date(76, false, true) + " - " + Date(78, false, true)}));
  EXPECT_EQ(builder_.CountCaption, "4 lines");
  EXPECT_FALSE(builder_.ReportEnabled);
  EXPECT_EQ(builder_.DateList.Count(), 0);
}

TEST_F(DateListTest, GradedModelIntervalsAndTheirBarByBarFallback) {
  model_.Add(MarsIn(5, 25), false);
  struct Case {
    const char* name;
    std::vector<float> values;  // bars 1..N; the rest 0
    std::vector<std::string> lines;
  };
  std::vector<float> all(kN, 2.5f), tail(kN, 0.0f), both(kN, 0.0f), gaps(kN, 0.0f);
  for (int i = 49; i < kN; ++i) tail[static_cast<std::size_t>(i)] = 1;
  both = tail;
  for (int i = 9; i < 20; ++i) both[static_cast<std::size_t>(i)] = 3;  // bars 10..20
  gaps[2] = 1e10f;                                                     // bar 3: not listed
  gaps[4] = 0.5f;                                                      // bar 5
  gaps[kN - 1] = -1;                                                   // bar N, open to the end
  std::vector<std::string> every{"My model"}, from_50{"My model"};
  for (int i = 1; i <= kN; ++i) every.push_back(Date(i, true, false) + " 2.5");
  for (int i = 50; i <= kN; ++i) from_50.push_back(Date(i, true, false) + " 1.0");
  const std::vector<Case> cases = {
      {"holds from bar 1 to N", all, every},
      {"a stretch to the end alone", tail, from_50},
      {"a stretch to the end beside a closed one",
       both,
       {"My model", Date(10, false, false) + " - " + Date(21, false, false)}},
      {"a missing value opens an interval as any other",
       gaps,
       {"My model", Date(3, false, false) + " - " + Date(4, false, false),
        Date(5, false, false) + " - " + Date(6, false, false)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFormula(0, c.values);
    builder_.Build(Items() - 1, Items());
    EXPECT_EQ(builder_.CurrentIndex, kModelItemIndex);
    EXPECT_EQ(builder_.Lines, c.lines);
  }
  // Without a closed interval the missing value is passed over bar by bar.
  std::vector<float> open_missing(kN, 0.0f);
  open_missing[kN - 2] = 1e10f;
  open_missing[kN - 1] = 4;
  SetFormula(0, open_missing);
  builder_.Build(Items() - 1, Items());
  EXPECT_EQ(builder_.Lines, (std::vector<std::string>{"My model", Date(kN, true, false) + " 4.0"}));
}

TEST_F(DateListTest, YesNoModelKeepsTheOccurrencesWhereTheFormulaHolds) {
  model_.Add(NewMoon(), false);
  model_.Add(MarsIn(5, 25), false);
  table_.WeightArrays[0].SetSize(kN);
  table_.WeightArrays[0].Event = NewMoon();
  table_.WeightArrays[1].SetSize(kN);
  table_.WeightArrays[1].Event = MarsIn(5, 25);
  TSingleEventsList hits;
  table_.FindEventHits(NewMoon(), hits, nullptr, true, nullptr);
  ASSERT_EQ(hits.Count(), 5);
  std::vector<TEventHit> found(5);
  for (int j = 0; j < 5; ++j) hits.GetHit(j, found[static_cast<std::size_t>(j)]);
  const auto line = [&](int j) {
    TEventDef def;
    HitToEventDef(found[static_cast<std::size_t>(j)], def);
    return EventDisplayName(def, true, "MAXORB") + "  " +
           Date(found[static_cast<std::size_t>(j)].Moment, true, false);
  };
  // The formula holds at the second occurrence's bar and the bar before the
  // fourth's.
  std::vector<float> formula(kN, 0.0f);
  const std::int32_t second = table_.BarOfTimeClamped(found[1].Moment);
  const std::int32_t fourth = table_.BarOfTimeClamped(found[3].Moment);
  formula[static_cast<std::size_t>(second - 1)] = 1;
  formula[static_cast<std::size_t>(fourth - 2)] = 1;
  SetFormula(1, formula);
  builder_.HasYesNoEvents = true;
  builder_.Build(Items() - 2, Items());
  EXPECT_EQ(builder_.CurrentIndex, kModelItemIndex);
  EXPECT_EQ(builder_.Lines, (std::vector<std::string>{line(1), line(3)}));
  EXPECT_EQ(builder_.DateList.Count(), 0);
  EXPECT_FALSE(builder_.ReportEnabled);

  // A model of one event lists every occurrence, whatever the formula says.
  model_.Delete(1, false);
  builder_.Build(Items() - 2, Items());
  EXPECT_EQ(builder_.Lines,
            (std::vector<std::string>{line(0), line(1), line(2), line(3), line(4)}));
}

TEST_F(DateListTest, AllCulminationsMergesTheYesNoEventsSortedByMoment) {
  TEventDef later = NewMoon();
  later.Lag = 5;  // the same new moons five bars later
  model_.Add(NewMoon(), false);
  model_.Add(MarsIn(5, 25), false);  // graded: not searched
  model_.Add(later, false);
  builder_.HasYesNoEvents = true;
  FakeProgress progress;
  builder_.Progress = &progress;
  std::vector<bool> shown;
  builder_.ShowSortProgress = [&](bool on) { shown.push_back(on); };
  TSingleEventsList first, second;
  table_.FindEventHits(NewMoon(), first, nullptr, true, nullptr);
  table_.FindEventHits(later, second, nullptr, true, nullptr);
  const int total = first.Count() + second.Count();
  ASSERT_GE(total, 10);
  builder_.Build(Items() - 1, Items());
  EXPECT_EQ(builder_.CurrentIndex, kAllCulminationsIndex);
  ASSERT_EQ(builder_.DateList.Count(), total);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(progress.shows, 2);  // one search per yes/no event
  ASSERT_EQ(builder_.Lines.size(), static_cast<std::size_t>(total));
  for (std::int32_t i = 0; i < total; ++i) {
    SCOPED_TRACE(i);
    const TDoubleAndString& item = builder_.DateList.Get(i);
    if (i > 0) {
      EXPECT_LE(builder_.DateList.Get(i - 1).Value, item.Value);
    }
    const std::size_t nul = item.Text.find('\0');
    ASSERT_NE(nul, std::string::npos);
    EXPECT_EQ(item.Text.substr(0, nul), Date(item.Value, true, false));
    EXPECT_EQ(item.Text.substr(nul + 1, 5), "     ");
    EXPECT_EQ(builder_.Lines[static_cast<std::size_t>(i)],
              Date(item.Value, true, true) + "   " + item.Text.substr(nul + 1));
  }
  // The two events' occurrences are interleaved once merged.
  TEventHit a, b;
  first.GetHit(0, a);
  second.GetHit(0, b);
  EXPECT_EQ(builder_.DateList.Get(0).Value, std::min(a.Moment, b.Moment));
  EXPECT_EQ(builder_.CountCaption, std::to_string(total) + " lines");
  EXPECT_TRUE(builder_.ReportEnabled);
}

TEST_F(DateListTest, AnAbortedSearchListsWhatWasFound) {
  model_.Add(NewMoon(), false);
  builder_.HasYesNoEvents = true;
  FakeProgress progress;
  progress.abort = true;  // the search stops at its first progress step
  builder_.Progress = &progress;
  builder_.Build(Items() - 1, Items());
  EXPECT_EQ(builder_.CurrentIndex, kAllCulminationsIndex);
  EXPECT_EQ(builder_.DateList.Count(), 2);  // the new moons before bar 50
  EXPECT_EQ(builder_.Lines.size(), static_cast<std::size_t>(builder_.DateList.Count()));
  EXPECT_EQ(builder_.CountCaption, std::to_string(builder_.Lines.size()) + " lines");
}

TEST_F(DateListTest, YesNoEventShowsTheDatesAndKeepsTheNamesInTheDateList) {
  model_.Add(NewMoon(), false);
  builder_.HasYesNoEvents = true;
  FakeProgress progress;
  builder_.Progress = &progress;
  builder_.Build(0, Items());
  EXPECT_EQ(builder_.CurrentIndex, 0);
  ASSERT_EQ(builder_.DateList.Count(), 5);
  ASSERT_EQ(builder_.Lines.size(), 5u);
  for (std::int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const TDoubleAndString& item = builder_.DateList.Get(i);
    EXPECT_EQ(builder_.Lines[static_cast<std::size_t>(i)], Date(item.Value, true, true));
    EXPECT_EQ(item.Text.substr(builder_.Lines[static_cast<std::size_t>(i)].size()),
              std::string(1, '\0') + "     " + EventDisplayName(NewMoon(), true, "MAXORB"));
  }
  // The search's window and the listing's own, with its per cents.
  EXPECT_EQ(progress.shows, 2);
  EXPECT_EQ(progress.closes, 2);
  EXPECT_EQ(std::vector<std::int32_t>(progress.steps.end() - 5, progress.steps.end()),
            (std::vector<std::int32_t>{0, 20, 40, 60, 80}));
  EXPECT_TRUE(builder_.ReportEnabled);
  EXPECT_TRUE(builder_.GlyphFont);
}

TEST_F(DateListTest, AnUnknownStateFlagListsNothingButFinishes) {
  TEventDef odd = MarsIn(5, 25);
  odd.CM = 2;
  model_.Add(odd, false);
  builder_.Lines = {"old"};
  builder_.AsText = true;
  builder_.Build(0, Items());
  EXPECT_TRUE(builder_.Lines.empty());
  EXPECT_EQ(builder_.CountCaption, "0 lines");
  EXPECT_FALSE(builder_.GlyphFont);
  // The formula's flag alike.
  SetFormula(2, std::vector<float>(kN, 1.0f));
  builder_.Build(Items() - 1, Items());
  EXPECT_EQ(builder_.CurrentIndex, kModelItemIndex);
  EXPECT_TRUE(builder_.Lines.empty());
  EXPECT_EQ(builder_.CountCaption, "0 lines");
  // No item chosen: nothing happens.
  builder_.Lines = {"kept"};
  builder_.Build(-1, Items());
  EXPECT_EQ(builder_.Lines, (std::vector<std::string>{"kept"}));
}

TEST_F(DateListTest, FinishingCutsLinesAndTurnsGlyphsIntoText) {
  model_.Add(MarsIn(5, 25), false);
  builder_.ModelName = std::string(300, 'x');
  SetFormula(0, std::vector<float>(kN, 0.0f));
  builder_.Build(1, Items());
  ASSERT_EQ(builder_.Lines.size(), 1u);
  EXPECT_EQ(builder_.Lines[0], std::string(150, 'x'));  // a name line is cut to 150
  // 'As text' turns the glyphs of the event's name into words.
  builder_.AsText = true;
  builder_.Build(0, Items());
  std::string plain;
  GlyphText(EventDisplayName(MarsIn(5, 25), true, "MAXORB"), plain);
  EXPECT_EQ(builder_.Lines[0], plain);
  // The calendar-only run leaves the lines and the caption as built.
  builder_.CalendarOnly = true;
  builder_.CountCaption = "";
  builder_.Build(0, Items());
  EXPECT_EQ(builder_.Lines[0], EventDisplayName(MarsIn(5, 25), true, "MAXORB"));
  EXPECT_EQ(builder_.CountCaption, "");
}

TEST(DateListCaption, TooManyEventsExactlyAtTheOccurrenceListsCapacity) {
  const struct {
    std::size_t lines;
    const char* caption;
  } cases[] = {{0, "0 lines"},
               {579'999, "579999 lines"},
               {580'000, "Too many Events"},
               {580'001, "580001 lines"}};
  for (const auto& c : cases) EXPECT_EQ(DateListCountCaption(c.lines), c.caption) << c.lines;
}

// The spreadsheet's rows: the date with time and weekday in the shown zone;
// the text after the NUL, kept with the glyphs or cut to 255 and spelt out
// as text; an item without a NUL has no event text.
TEST_F(DateListTest, SpreadsheetRowsOfTheDateList) {
  const double moment = table_.TimeOfBar(18);
  const std::string event = "     \xD5 " + std::string(300, 'x');
  TQoraDoubleAndStringList dates;
  dates.Add("18.01.2000" + std::string(1, '\0') + event, moment, 0, 0, 0);
  dates.Add("no moment", moment + 1, 0, 0, 0);
  const std::vector<TSpreadsheetRow> glyphs = SpreadsheetRows(dates, table_.History(), false);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].Date, Date(moment, true, true));
  EXPECT_EQ(glyphs[0].Event, event);
  EXPECT_EQ(glyphs[1].Date, Date(moment + 1, true, true));
  EXPECT_EQ(glyphs[1].Event, "");
  const std::vector<TSpreadsheetRow> text = SpreadsheetRows(dates, table_.History(), true);
  std::string spelt;
  GlyphText(event.substr(0, 255), spelt);
  EXPECT_EQ(text[0].Event, spelt);
  EXPECT_EQ(text[0].Event.find('\xD5'), std::string::npos);
  EXPECT_EQ(text[1].Event, "");
  EXPECT_TRUE(SpreadsheetRows(TQoraDoubleAndStringList(), table_.History(), false).empty());
}

}  // namespace
}  // namespace pendrel
