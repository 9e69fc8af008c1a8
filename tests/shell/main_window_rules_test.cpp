/*
 * Checks the rules that turn a set of facts about the main window into the enabled and visible
 * state of its named controls, and the text of the data feed panel. The tests set a few facts,
 * have the whole list of states computed, and look controls up by name. The facts build on each
 * other: a loaded history opens some commands, a filled table more, and a shown ZAR model the rest
 * of those tested.
 */
#include "shell/main_window_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pendrel {
namespace {

// The enabled state of every main-window control by name, and the visible
// ones apart.
struct TStates {
  std::map<std::string, bool> enabled, visible;
};

// Sorts the computed states into two maps for lookup and leaves out entries that carry a window
// name, since those belong to another window.
TStates StatesOf(const TMainWindowFacts& facts) {
  TStates s;
  for (const TControlState& c : MainWindowControlStates(facts)) {
    if (!c.Window.empty()) continue;
    auto& into = c.Property == TControlProperty::Enabled ? s.enabled : s.visible;
    // A failed insertion means that the list sets the same property of one control twice, where
    // the later entry would silently override the earlier one.
    EXPECT_TRUE(into.emplace(c.Name, c.On).second) << "named twice: " << c.Name;
  }
  return s;
}

TEST(MainWindowRules, NothingButTheGroundRulesBeforeAHistory) {
  const TStates s = StatesOf({});
  for (const char* name : {"Advanced1", "Phenomena1", "SpeedButton25", "Cycles1", "Solutions1",
                           "SpeedButton18", "BitBtn7", "BitBtn12", "SpeedButton28", "Panel11"})
    EXPECT_FALSE(s.enabled.at(name)) << name;
  // Nothing to calculate yet.
  EXPECT_FALSE(s.visible.at("GroupBox1"));
  // Not bound to a history.
  EXPECT_TRUE(s.enabled.at("SpeedButton5"));
  EXPECT_TRUE(s.enabled.at("ComboBoxViewTime"));
  EXPECT_TRUE(s.enabled.at("PlanetaryPriceChartSlice1"));
  EXPECT_FALSE(s.enabled.at("SpeedButtonUnDo"));
}

TEST(MainWindowRules, AHistoryBeforeCalculateOffersTheHistoryCommandsOnly) {
  TMainWindowFacts f;
  f.HistoryLoaded = true;
  const TStates s = StatesOf(f);
  for (const char* name : {"AddIndicator1", "SpeedButton25", "Cycles1", "BitBtn9", "Phenomena1",
                           "SpeedButton65", "Panel11", "CheckBox7", "SpeedButton21"})
    EXPECT_TRUE(s.enabled.at(name)) << name;
  for (const char* name : {"SpeedButton18", "SpeedButton14", "SpeedButton13", "Solutions1",
                           "Spectrum", "NeuralNet1", "Advanced1", "BitBtn7"})
    EXPECT_FALSE(s.enabled.at(name)) << name;
  // This group shows only between loading and calculating: hidden without a history, visible here,
  // and hidden again once the table is filled.
  EXPECT_TRUE(s.visible.at("GroupBox1"));
}

TEST(MainWindowRules, CalculatedTableAndZarModel) {
  TMainWindowFacts f;
  f.HistoryLoaded = f.TableFilled = true;
  TStates s = StatesOf(f);
  for (const char* name : {"Solutions1", "SpeedButton18", "FastAstronomySolution1", "BitBtn7",
                           "SpeedButton63", "Advanced1"})
    EXPECT_TRUE(s.enabled.at(name)) << name;
  for (const char* name : {"SpeedButton28", "SpeedButton53", "BitBtn12", "SpeedButtonFlip"})
    EXPECT_FALSE(s.enabled.at(name)) << name;
  EXPECT_FALSE(s.visible.at("GroupBox1"));
  f.ZarShown = true;
  s = StatesOf(f);
  for (const char* name : {"SpeedButton28", "SpeedButton53", "BitBtn12", "SpeedButtonFlip"})
    EXPECT_TRUE(s.enabled.at(name)) << name;
  // The ZAR buttons need the table, not the history.
  f.HistoryLoaded = false;
  s = StatesOf(f);
  EXPECT_TRUE(s.enabled.at("BitBtn12"));
  // The two buttons part here: BitBtn12 does with the table and the model, while SpeedButton28
  // needs the history as well.
  EXPECT_FALSE(s.enabled.at("SpeedButton28"));
}

TEST(MainWindowRules, PageLockAndViewFacts) {
  TMainWindowFacts f;
  f.HistoryLoaded = true;
  f.Page = 1;
  // Page 1 alone switches off Panel11 and the view time box, although a history is loaded. Back on
  // page 0, Panel11 returns but the box stays off because of the facts set with it.
  TStates s = StatesOf(f);
  EXPECT_FALSE(s.enabled.at("Panel11"));
  EXPECT_FALSE(s.enabled.at("ComboBoxViewTime"));
  f.Page = 0;
  f.LockTimeBarDown = true;
  f.NeuralInfoShown = true;
  f.IntervalStackCount = 1;
  f.TimeView = false;
  f.PricePointerShown = true;
  s = StatesOf(f);
  EXPECT_TRUE(s.enabled.at("Panel11"));
  EXPECT_FALSE(s.enabled.at("ComboBoxViewTime"));
  EXPECT_FALSE(s.enabled.at("SpeedButton5"));
  EXPECT_FALSE(s.enabled.at("SpeedButton8"));
  // One stored interval is enough for undo, which is disabled in the first test with default
  // facts.
  EXPECT_TRUE(s.enabled.at("SpeedButtonUnDo"));
  EXPECT_FALSE(s.enabled.at("PlanetaryPriceChartSlice1"));
  EXPECT_TRUE(s.visible.at("StaticTextPricePointer"));
  EXPECT_FALSE(s.visible.at("StaticTextDataPointer"));
}

TEST(MainWindowRules, TheViewWindowsControls) {
  TMainWindowFacts f;
  f.TableFilled = f.ZarShown = true;
  f.Page = 1;
  std::map<std::string, bool> view;
  for (const TControlState& c : MainWindowControlStates(f))
    if (c.Window == "RUR_S13_PD") view[c.Name] = c.On;
  // Comparing whole maps also fails on an extra control, so a new rule for this window must be
  // added here too.
  EXPECT_EQ(view, (std::map<std::string, bool>{{"GroupBox6", true}, {"ComboBox2", false}}));
}

TEST(MainWindowRules, DataFeedPanelText) {
  const std::string long_name(60, 'N');
  EXPECT_EQ(DataFeedPanelText(false, "ES", true, "01.02.2020"), "");
  EXPECT_EQ(DataFeedPanelText(true, "ES", false, "01.02.2020"), "ES");
  EXPECT_EQ(DataFeedPanelText(true, "ES", true, "01.02.2020"), "ES(01.02.2020)");
  EXPECT_EQ(DataFeedPanelText(true, "ES", true, ""), "ES");
  EXPECT_EQ(DataFeedPanelText(true, long_name, true, "01.02.2020"), std::string(50, 'N'));
  // 45 letters and the 12 characters of "(01.02.2020)" make 57, so the cut at 50 falls inside the
  // date. The limit applies to the finished text, not to the name alone.
  EXPECT_EQ(DataFeedPanelText(true, std::string(45, 'N'), true, "01.02.2020").size(), 50u);
}

}  // namespace
}  // namespace pendrel
