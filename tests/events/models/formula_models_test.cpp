/*
 * Checks the slot-based TEventsList, the formula check that runs on it, and the hit list
 * TSingleEventsList. Events sit in numbered slots, and slot i is the variable L(i+1) of a formula,
 * so gaps, deletions and loads matter for what a formula means. The file tests write settings
 * files in several layouts and load them back, or make a load or save fail and compare the state
 * before and after. CheckFormula binds test values in the shared FormulaVariables table, which the
 * tests therefore clear first.
 */
#include "events/models/formula_models.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/definitions/event_ini.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/formula_variables.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// A cm of 1 makes a yes/no event and 0 a graded one: the formula L1 alone gives moments for the
// first and a curve for the second.
TEventDef Event(int kind, int lag, int cm = 0) {
  TEventDef e;
  e.SetKind(kind);
  e.Lag = lag;
  e.CM = static_cast<std::uint8_t>(cm);
  return e;
}

// Writes the events into the named sections of a settings file, with the
// given options.
void WriteModelFile(const std::string& file,
                    const std::vector<std::pair<std::string, std::string>>& options,
                    const std::vector<std::pair<std::string, TEventDef>>& events) {
  // No layout number is written unless the caller lists one among the options, which is how a file
  // of the first layout is made. The section names are the caller's as well, so a file can have
  // gaps or mix the names of two layouts.
  TSpecIniFile ini(file);
  for (const auto& [key, value] : options) ini.WriteString("OPTIONS", key, value);
  for (const auto& [section, e] : events) WriteEventToIni(e, ini, section, 1.0, "x", 1e10, 1e10);
}

TEST(FormulaModel, FullModelRefusesTheNextEventAndKeepsItsEvents) {
  TEventsList model;
  // The lag is the slot number plus one, which lets the test recognise an event by its slot: slot
  // 300 must hold lag 301.
  for (int i = 0; i < kFormulaModelSlots; ++i) ASSERT_TRUE(model.Add(Event(0, i + 1), false));
  // The refused event has lag 999, which no slot holds, and the call asks for recolouring.
  EXPECT_FALSE(model.Add(Event(0, 999), true));
  EXPECT_EQ(model.Count(), kFormulaModelSlots);
  TEventDef last;
  model.GetEvent(300, last);
  EXPECT_EQ(last.Lag, 301);
  // Recolouring still ran over the full model.
  EXPECT_EQ(last.C, EventColors[300 % 6]);
}

TEST(FormulaModel, AddClearsRunTimeValuesAndAddAndRecolorKeepsThem) {
  TEventsList model;
  TEventDef e = Event(0, 1);
  e.VVal1 = 2;
  e.VVal7 = 9;
  // Both calls get the same event with run-time values set; the difference seen below comes from
  // the call alone.
  model.Add(e, false);
  model.AddAndRecolor(e);
  TEventDef first, second;
  model.GetEvent(0, first);
  model.GetEvent(1, second);
  EXPECT_EQ(first.VVal1, 0);
  EXPECT_EQ(first.VVal7, 0);
  EXPECT_EQ(second.VVal1, 2);
  EXPECT_EQ(first.C, 0x0000FF);   // red
  EXPECT_EQ(second.C, 0xFF0000);  // blue
  model.RecolorByEffect();
  model.GetEvent(1, second);
  EXPECT_EQ(second.C, 0xFF0000);  // effect 2 is blue as well
}

TEST(FormulaModel, DeletingTheFirstOfThreeMovesTheOthersDown) {
  TEventsList model;
  for (int lag : {1, 2, 3}) model.Add(Event(0, lag), false);
  // The slots above the deleted one move down, so the event that was L2 becomes L1 and the last
  // slot falls empty.
  model.Delete(0, true);
  EXPECT_EQ(model.Count(), 2);
  TEventDef e;
  model.GetEvent(0, e);
  EXPECT_EQ(e.Lag, 2);
  model.GetEvent(1, e);
  EXPECT_EQ(e.Lag, 3);
  EXPECT_FALSE(model.Occupied(2));
  model.Delete(5, false);  // an empty slot: nothing happens
  EXPECT_EQ(model.Count(), 2);
}

class FormulaModelFile : public test::ProgramStateTest {};

TEST_F(FormulaModelFile, SavesAndLoadsEventsNameAndFormula) {
  TEventsList model;
  model.UserName = "Mine";
  model.Add(Event(2, 0, 1), true);
  model.Add(Event(4, 3, 0), true);
  const std::string file = dir_.file("m.lmd");
  ASSERT_TRUE(model.SaveToFile(file, "L1*NOT(L2)"));

  TEventsList back;
  std::string formula;
  ASSERT_TRUE(back.LoadFromFile(file, formula));
  EXPECT_EQ(formula, "L1*NOT(L2)");
  EXPECT_EQ(back.UserName, "Mine");
  ASSERT_EQ(back.Count(), 2);
  // Slot 1 is compared as a whole with the event in the saved model, and slot 0 by its kind, which
  // also shows that the order is kept.
  TEventDef a, b, c;
  model.GetEvent(1, a);
  back.GetEvent(1, b);
  EXPECT_EQ(a, b);
  back.GetEvent(0, c);
  EXPECT_EQ(c.T, 2);
}

TEST_F(FormulaModelFile, LayoutsAndGaps) {
  const std::string one = dir_.file("one.lmd"), three = dir_.file("three.lmd"),
                    gap = dir_.file("gap.lmd");
  // The three files differ in layout: one names no layout and uses L1 and L2 as sections, three
  // names layout 3, and gap names layout 2 with Event0 and Event2.
  WriteModelFile(one, {{"USERNAME", "old"}}, {{"L1", Event(0, 1)}, {"L2", Event(0, 2)}});
  WriteModelFile(three, {{"VERSION_ULE_FILE", "3"}, {"USERNAME", "u3"}, {"FORMULA", "L1+L2"}},
                 {{"Event0", Event(0, 1)}, {"L1", Event(0, 1)}});
  WriteModelFile(gap, {{"VERSION_ULE_FILE", "2"}},
                 {{"Event0", Event(0, 1)}, {"Event2", Event(0, 3)}});

  TEventsList model;
  std::string formula;
  ASSERT_TRUE(model.LoadFromFile(one, formula));
  EXPECT_EQ(model.Count(), 2);
  EXPECT_EQ(formula, "L1");  // no formula in the file

  // Layout 3 gives the user name and formula but no events, although the file has sections named
  // in both ways. The count of 0 also shows that the two events of the load before are gone.
  ASSERT_TRUE(model.LoadFromFile(three, formula));
  EXPECT_EQ(model.Count(), 0);
  EXPECT_EQ(model.UserName, "u3");
  EXPECT_EQ(formula, "L1+L2");

  // The number in the section name is the slot, so Event2 lands in slot 2 and slot 1 stays empty.
  // Count gives the occupied slots, not the highest one.
  ASSERT_TRUE(model.LoadFromFile(gap, formula));
  EXPECT_EQ(model.Count(), 2);
  EXPECT_TRUE(model.Occupied(0));
  EXPECT_FALSE(model.Occupied(1));
  EXPECT_TRUE(model.Occupied(2));
  // The walks reach the event above the gap under its own number.
  std::vector<std::string> names;
  model.FillNames(names, true);
  ASSERT_EQ(names.size(), 2u);
  // rfind with position 0 can match only at the start, so this is a test for a prefix. The event
  // in slot 2 is named L3, not L2.
  EXPECT_EQ(names[0].rfind("L1   ", 0), 0u);
  EXPECT_EQ(names[1].rfind("L3   ", 0), 0u);
  EXPECT_FALSE(model.HasStateEvent());
  TEventsList appended;
  appended.Add(Event(0, 7), false);
  // Appending keeps what is there: one event plus the two of the file make 3.
  ASSERT_TRUE(appended.AppendFromFile(one, formula));
  EXPECT_EQ(appended.Count(), 3);
}

// A layout the reader does not know is no events list, nor is a damaged
// layout text: the load fails with a message that names the file, and the
// model loaded before, its file name, user name and the caller's formula
// stay. Layout 3 still reads, and a file naming no layout reads as the
// first (above).
TEST_F(FormulaModelFile, UnknownLayoutIsRefusedAndKeepsTheModel) {
  const std::string good = dir_.file("good.lmd");
  WriteModelFile(good, {{"VERSION_ULE_FILE", "2"}, {"USERNAME", "kept"}, {"FORMULA", "L1*L2"}},
                 {{"Event0", Event(0, 1)}, {"Event1", Event(0, 2)}});
  TEventsList model;
  std::string formula;
  ASSERT_TRUE(model.LoadFromFile(good, formula));
  TEventDef loaded;
  model.GetEvent(0, loaded);
  // The list holds numbers outside 1 to 3, texts that are no number or only begin as one, and a
  // number too big for 32 bits.
  for (const char* layout : {"0", "4", "7", "-2", "x", "2x", "99999999999"}) {
    SCOPED_TRACE(layout);
    const std::string bad = dir_.file(std::string("layout") + layout + ".lmd");
    // The file has an event under both section namings, so reading it as a known layout would
    // change the formula, the user name or the events and be noticed.
    WriteModelFile(bad, {{"VERSION_ULE_FILE", layout}, {"USERNAME", "other"}, {"FORMULA", "L9"}},
                   {{"Event0", Event(0, 5)}, {"L1", Event(0, 5)}});
    std::string message;
    // Set beforehand to a value other than the file's L9, so a formula written before the refusal
    // would show.
    std::string read_formula = "L1*L2";
    EXPECT_FALSE(model.LoadFromFile(bad, read_formula, &message));
    EXPECT_NE(message.find(bad), std::string::npos) << message;
    EXPECT_NE(message.find("is not an events list"), std::string::npos) << message;
    EXPECT_EQ(read_formula, "L1*L2");
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(model.FileName, good);
    EXPECT_EQ(model.UserName, "kept");
    TEventDef first;
    model.GetEvent(0, first);
    EXPECT_EQ(first, loaded);
    // Without a message asked for, the refusal is the same.
    EXPECT_FALSE(model.LoadFromFile(bad, read_formula));
    EXPECT_EQ(model.Count(), 2);
  }
}

TEST_F(FormulaModelFile, FailedSaveKeepsTheOldFile) {
  const std::string file = dir_.file("keep.lmd");
  TEventsList model;
  model.Add(Event(0, 1), false);
  ASSERT_TRUE(model.SaveToFile(file, "L1"));
  const std::string before = test::ReadFileBytes(file);
  model.Add(Event(0, 2), false);
  // The save fails at its rename, after which the file must still hold the first model. The switch
  // is turned off right away so that later saves are not hit.
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(model.SaveToFile(file, "L1+L2"));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(test::ReadFileBytes(file), before);
}

class CheckFormulaTest : public test::ProgramStateTest {};

TEST_F(CheckFormulaTest, Results) {
  struct Case {
    std::vector<int> states;  // _CM of each event
    std::string formula;
    CheckFormulaResult expected;
  };
  // NOT and FILTER give a curve even from a yes/no event, while the product of a yes/no and a
  // graded event gives moments. Names are read without regard to case. A model without events is
  // unusable for any formula here.
  const std::vector<Case> cases = {
      {{1}, "NOT(L1)", kFormulaGivesCurve},
      {{0}, "not(l1)", kFormulaGivesCurve},
      {{1, 0}, "L1*L2", kFormulaGivesMoments},
      {{1}, "FILTER(L1,0,1)", kFormulaGivesCurve},
      {{0}, "L1", kFormulaGivesCurve},
      {{1}, "L1", kFormulaGivesMoments},
      {{}, "L1", kFormulaUnusable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    // The variables are shared by the whole program. An L1 left from an earlier case would still
    // be known in the last case, whose model has no events.
    for (auto& v : FormulaVariables()) v = {};
    TEventsList model;
    for (int cm : c.states) model.Add(Event(0, 0, cm), false);
    std::string message = "untouched";
    // The message stays untouched even for the empty model, so an unusable result does not promise
    // a text.
    EXPECT_EQ(model.CheckFormula(c.formula, message), c.expected);
    EXPECT_EQ(message, "untouched");
  }
}

TEST_F(CheckFormulaTest, UnknownEventGivesTheRussianMessage) {
  for (auto& v : FormulaVariables()) v = {};
  TEventsList model;
  model.Add(Event(0, 0), false);
  model.Add(Event(0, 1), false);
  std::string message;
  // Two events give the names L1 and L2, so L3 is unknown. The expected text is converted because
  // messages are in code page 1251 while this source is UTF-8.
  EXPECT_EQ(model.CheckFormula("L3", message), kFormulaUnusable);
  EXPECT_EQ(message, platform::Utf8ToCp1251("Ошибка в задании формулы !   "
                                            "неопределен идентификатор \"L3\""));
  // L2-L2 is 0 whatever test value L2 gets, so the division fails each time.
  EXPECT_EQ(model.CheckFormula("L1/(L2-L2)", message), kFormulaUnusable);
  EXPECT_EQ(message, platform::Utf8ToCp1251("Ошибка в задании формулы !   деление на ноль"));
  // The test values stay bound, graded ones in their range.
  EXPECT_EQ(FormulaVariables()[1].Name, "L2");
  // The range starts above 0, so dividing by a graded event alone does not fail in the check.
  EXPECT_GE(FormulaVariables()[1].Value, 0.123456789);
  EXPECT_LT(FormulaVariables()[1].Value, 1.123456789);
}

TEventHit Hit(double moment, int cm, int lag = 0) {
  TEventHit h;
  h.SetKind(2);
  h.Moment = moment;
  h.CM = static_cast<std::uint8_t>(cm);
  h.Lag = lag;
  return h;
}

TEST(SingleEvents, AddNewRefusesAHitThatDiffersOnlyInItsMoment) {
  TSingleEventsList list;
  EXPECT_TRUE(list.AddNew(Hit(1.0, 0)));
  EXPECT_FALSE(list.AddNew(Hit(2.0, 0)));
  EXPECT_EQ(list.Count(), 1);
  // A list may add one of its own records.
  TEventHit own;
  list.GetHit(0, own);
  // Add, unlike AddNew, takes a record that is already in the list.
  EXPECT_TRUE(list.Add(own));
  EXPECT_EQ(list.Count(), 2);
}

TEST(SingleEvents, SortByMomentIsStableAndPutsMissingMomentsLast) {
  TSingleEventsList list;
  // The lag numbers the hits in the order they were added, so the sorted lags tell which hit went
  // where; 1e10 is the missing moment.
  list.Add(Hit(1e10, 1, 1));
  list.Add(Hit(3.0, 1, 2));
  list.Add(Hit(1.0, 1, 3));
  list.Add(Hit(3.0, 1, 4));
  TSingleEventsList partial;
  for (int i = 0; i < list.Count(); ++i) {
    TEventHit h;
    list.GetHit(i, h);
    partial.Add(h);
  }
  // The moments 1e10, 3, 1, 3 become 1, 3, 3, 1e10. The two hits at 3 keep their order, lag 2
  // before lag 4.
  list.SortByMoment();
  std::vector<int> lags;
  for (int i = 0; i < list.Count(); ++i) {
    TEventHit h;
    list.GetHit(i, h);
    lags.push_back(h.Lag);
  }
  EXPECT_EQ(lags, (std::vector<int>{3, 2, 4, 1}));
  // One pass carries the missing moment to the end only.
  partial.SortByMomentPasses(1);
  lags.clear();
  for (int i = 0; i < partial.Count(); ++i) {
    TEventHit h;
    partial.GetHit(i, h);
    lags.push_back(h.Lag);
  }
  EXPECT_EQ(lags, (std::vector<int>{2, 3, 4, 1}));
}

TEST(SingleEvents, NamesWithTimesOnlyForYesNoEventsWithAMoment) {
  TSingleEventsList list;
  list.Add(Hit(0.5, 1));
  list.Add(Hit(0.5, 0));
  list.Add(Hit(1e10, 1));
  // The entry already in timed has to be gone afterwards, or the size would be 4.
  std::vector<std::string> plain, timed{"old"};
  list.FillNames(plain, true);
  list.FillNamesWithTimes(timed, 0, 0.0);
  ASSERT_EQ(timed.size(), 3u);
  // Two spaces part the name from the time, and at least one more character has to follow them.
  EXPECT_GT(timed[0].size(), plain[0].size() + 2);
  EXPECT_EQ(timed[0].substr(0, plain[0].size() + 2), plain[0] + "  ");
  EXPECT_EQ(timed[1], plain[1]);
  EXPECT_EQ(timed[2], plain[2]);
}

}  // namespace
}  // namespace pendrel
