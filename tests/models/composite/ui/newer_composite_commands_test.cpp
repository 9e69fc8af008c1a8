// The newer composite window's searches, quick settings and commands: the
// orb and alpha searches, the wave scan, the standard cycles, the term
// templates, the committees, the strategy curve, the option files, the
// 'Fast Access' grid, the transparency and the fundamentals.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTest>

#include "events/definitions/event_operations.h"
#include "events/fundamentals/fundamental_series.h"
#include "figures/editing/time_series_export.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/shared_dialogs.h"
#include "models/composite/box/box_term.h"
#include "models/composite/box/term_lists.h"
#include "models/composite/busy_scope.h"
#include "models/composite/composite_settings.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/smoothing_orbs.h"
#include "models/composite/ui/composite_box_window.h"
#include "newer_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"
#include "shell/run_options.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/style_dialogs.h"

namespace pendrel {
namespace {

using CommandsTest = NewerWindowTest;

// Plays the user of the newer composite window: sets its controls, calls its click handlers and
// compares lists, curves and settings with values worked out separately in the test. Many tests
// open the window, choose a pair of objects and recalculate, so that the model holds the pair
// before a command runs. The orb table, the composite settings, the strategy elements, the busy
// flag and the dialog hooks live outside the window, which is why several tests put them back at
// the end. Dialog answers are queued before the click that needs them.
std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int k = 0; k < list.count(); ++k) lines.push_back(platform::FromQt(list.item(k)->text()));
  return lines;
}

// Rebuilds the percentage as the lists print it, padding included: 0.1234 becomes " 12.34%" with a
// leading space. The strings are compared whole, so the width of six matters.
std::string Percent(double r) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f", 100 * r);
  return std::string(text) + "%";
}

// The Moon against the Sun: a term with many cycles before the LBC.
void MoonAgainstSun(RUR_S22_NewNew& w) {
  // The objects are looked up by their number in the item data, not by list position. The
  // recalculation then carries the pair from the controls into the model.
  w.ComboBox1->setCurrentIndex(w.ComboBox1->findData(1));
  w.ComboBox2->setCurrentIndex(w.ComboBox2->findData(0));
  w.Recalculate(false);
}

TEST_F(CommandsTest, OrbSearchListsBestFirstEachAsARecalculationByHandAndRestoresTheEntry) {
  RUR_S22_NewNew& w = Open();
  MoonAgainstSun(w);
  const int kind = w.ComboBox5->currentIndex();
  const int a = w.ComboBox1->currentData().toInt(), b = w.ComboBox2->currentData().toInt();
  TSmoothingOrbTable& table = SmoothingOrbTable();
  // The table is addressed by kind and an ordered pair, so both orders are set to a known value
  // that the search must put back.
  table.At(kind, a, b) = 0;
  table.At(kind, b, a) = 0;
  w.BitBtnOptClick();
  // At least two results are needed, because the second line is selected further down.
  ASSERT_GT(w.OptimisationResults.Count(), 1);
  ASSERT_EQ(w.ListBox4->count(), w.OptimisationResults.Count());
  for (std::int32_t k = 1; k < w.OptimisationResults.Count(); ++k)
    EXPECT_GE(w.OptimisationResults.Get(k - 1).Y, w.OptimisationResults.Get(k).Y);
  // X is the orb in degrees and Y the correlation as a fraction, which the list shows as a
  // percentage.
  const TDoubleAndDouble best = w.OptimisationResults.Get(0);
  EXPECT_EQ(Lines(*w.ListBox4)[0],
            "Orb=" + std::to_string(static_cast<int>(best.X)) + " deg.   r=" + Percent(best.Y));
  // Put back, and the window's correlation again that of the entry kept.
  EXPECT_EQ(table.At(kind, a, b), 0.0F);
  EXPECT_EQ(table.At(kind, b, a), 0.0F);
  // Every listed r is what a recalculation with that orb set by hand gives.
  for (std::int32_t k = 0; k < w.OptimisationResults.Count(); ++k) {
    const TDoubleAndDouble p = w.OptimisationResults.Get(k);
    // SetPair writes the entry and its mirror, so the recalculation sees the orb in whichever
    // order it looks the pair up. The loop leaves the last orb in the table, which 'Set'
    // overwrites below.
    table.SetPair(kind, a, b, p.X);
    w.Recalculate(false);
    EXPECT_DOUBLE_EQ(w.Model()->CompositeCorrelation, p.Y) << p.X;
  }
  // 'Set' applies the selected line to the entry and its mirror.
  w.ListBox4->setCurrentRow(1);
  // The second line is chosen so that a 'Set' which took the best result regardless of the
  // selection would be noticed.
  w.BitBtn19Click();
  // The table holds floats, so the double from the results has to be narrowed before an exact
  // comparison.
  EXPECT_EQ(table.At(kind, a, b), static_cast<float>(w.OptimisationResults.Get(1).X));
  EXPECT_EQ(table.At(kind, b, a), static_cast<float>(w.OptimisationResults.Get(1).X));
  // Another kind of search empties the list: 'Set' then does nothing.
  w.ComboBoxOrbRPO->setCurrentIndex(1);
  EXPECT_EQ(w.ListBox4->count(), 0);
  EXPECT_EQ(w.OptimisationResults.Count(), 0);
  table.At(kind, a, b) = table.At(kind, b, a) = 0;
}

TEST_F(CommandsTest, WithoutRedrawEveryTrialKeepsTheOldCorrelationInTrialOrder) {
  RUR_S22_NewNew& w = Open();
  // One object twice: the one entry is written twice and restored.
  w.ComboBox1->setCurrentIndex(0);
  w.ComboBox2->setCurrentIndex(0);
  w.Recalculate(false);
  const double r = w.Model()->CompositeCorrelation;
  // The expected lines are built from this correlation, so the test cannot go on without one.
  ASSERT_FALSE(IsMissing(r));
  const int a = w.ComboBox1->currentData().toInt();
  // 4.5 is not among the orbs tried, so finding it afterwards proves a restore and not a leftover
  // trial. It is exact as a float, which allows the plain comparison.
  SmoothingOrbTable().At(0, a, a) = 4.5F;
  // With redrawing off the trials do not recalculate, and all ten report the same old r. Sorting
  // equal values must then keep the order in which the orbs were tried.
  w.CheckBox2->setChecked(false);
  w.BitBtnOptClick();
  std::vector<std::string> expected;
  for (int orb : {2, 3, 5, 7, 10, 12, 15, 20, 25, 30})
    expected.push_back("Orb=" + std::to_string(orb) + " deg.   r=" + Percent(r));
  EXPECT_EQ(Lines(*w.ListBox4), expected);
  EXPECT_EQ(SmoothingOrbTable().At(0, a, a), 4.5F);
  SmoothingOrbTable().At(0, a, a) = 0;

  // The alpha search: 21 values, the lines of the sorted list, the alpha
  // put back.
  w.CheckBox2->setChecked(true);
  // The alpha is held both in the control and in the shared settings; both get the same start
  // value because both are checked after the search.
  w.NumInp3->SetValue(0.2);
  CompositeSettings().Alpha = 0.2;
  w.ComboBoxOrbRPO->setCurrentIndex(1);
  w.BitBtnOptClick();
  ASSERT_GT(w.ListBox4->count(), 0);
  EXPECT_LE(w.ListBox4->count(), 21);
  const TDoubleAndDouble best = w.OptimisationResults.Get(0);
  char alpha[32];
  // The alpha is padded to six characters, so 0.35 reads "Alpha=  0.35" in the list.
  std::snprintf(alpha, sizeof alpha, "%6.2f", best.X);
  EXPECT_EQ(Lines(*w.ListBox4)[0], "Alpha=" + std::string(alpha) + "   r=" + Percent(best.Y));
  EXPECT_DOUBLE_EQ(w.NumInp3->Value(), 0.2);
  EXPECT_DOUBLE_EQ(CompositeSettings().Alpha, 0.2);
  w.ListBox4->setCurrentRow(0);
  w.BitBtn19Click();
  // The search itself left the alpha at 0.2; it changes once 'Set' is pressed on a selected line.
  EXPECT_DOUBLE_EQ(CompositeSettings().Alpha, best.X);
}

TEST_F(CommandsTest, WaveScanMeasuresOnAKeepsTheBestAlphaAndShowsTheEarlierInterval) {
  RUR_S22_NewNew& w = Open();
  MoonAgainstSun(w);
  // The scan measures on interval "A", so another interval is chosen here to show that the choice
  // comes back afterwards.
  w.ComboBox10->setCurrentIndex(kIntervalB);
  w.SpeedButton1OptimizeWaveClick();
  EXPECT_EQ(w.ComboBox10->currentIndex(), kIntervalB);
  EXPECT_FALSE(RunOptions().MainBusyFlag);
  ASSERT_GT(w.ListBox2->count(), 0);
  EXPECT_LE(w.ListBox2->count(), 30);
  // Each line is "alpha  -  r=..."; the kept alpha has the largest r.
  double best_r = -1e9, best_alpha = -1;
  for (const std::string& line : Lines(*w.ListBox2)) {
    const auto dash = line.find("  -  r=");
    ASSERT_NE(dash, std::string::npos) << line;
    // The separator is seven characters long, so dash + 7 is the first character of the r value. A
    // line such as "0.25  -  r=0.4" gives alpha 0.25 and r 0.4.
    const double alpha = std::stod(line.substr(0, dash)), r = std::stod(line.substr(dash + 7));
    if (r > best_r) {
      best_r = r;
      best_alpha = alpha;
    }
  }
  // 5e-5 is half a unit of the fourth decimal and allows for the rounding of the printed alpha.
  // The control and the settings, compared next, must agree with each other without that
  // allowance.
  EXPECT_NEAR(w.NumInp3->Value(), best_alpha, 5e-5);
  EXPECT_DOUBLE_EQ(CompositeSettings().Alpha, w.NumInp3->Value());
  // The result line is that of interval B again.
  EXPECT_EQ(w.Model()->Options.CorrelationInterval, kIntervalB);
  // Kept before the interval is switched, because the recalculation on "A" replaces it in the
  // model.
  const double r_on_b = w.Model()->CompositeCorrelation;
  // The best line was measured on "A", not on the interval shown.
  w.ComboBox10->setCurrentIndex(kIntervalA);
  w.ComboBox10Change();
  EXPECT_NEAR(w.Model()->CompositeCorrelation, best_r, 5e-6);
  // The gap required here is twenty times the tolerance above, so a scan measured on "B" could not
  // have passed the previous check.
  EXPECT_GT(std::abs(r_on_b - best_r), 1e-4);
}

TEST_F(CommandsTest, WaveScanWithoutAnyCorrelationLeavesTheLastAlphaTried) {
  RUR_S22_NewNew& w = Open();
  MoonAgainstSun(w);
  // Interval "A" of two cells holds too little to correlate.
  profile_.SetLbc(table_.TimeOfBar(2));
  w.ComboBox10->setCurrentIndex(kIntervalC);
  // Starts away from 1.0, the last alpha of the scan, so that the value found afterwards must come
  // from the scan.
  w.NumInp3->SetValue(0.2);
  w.SpeedButton1OptimizeWaveClick();
  EXPECT_EQ(w.ListBox2->count(), 0);
  // No trial gave a correlation, so there is no best alpha to put back and the last one tried
  // remains in the control and the settings. The interval and the busy flag are still restored.
  EXPECT_DOUBLE_EQ(w.NumInp3->Value(), 1.0);
  EXPECT_DOUBLE_EQ(CompositeSettings().Alpha, 1.0);
  EXPECT_EQ(w.ComboBox10->currentIndex(), kIntervalC);
  EXPECT_FALSE(RunOptions().MainBusyFlag);
}

TEST_F(CommandsTest, TheAlphaLineAndThePairSwitchRecalculate) {
  RUR_S22_NewNew& w = Open();
  MoonAgainstSun(w);
  // 'OK' of the alpha line computes even without 'Redraw automatically',
  // and leaves the main window's busy flag cleared.
  w.CheckBox2->setChecked(false);
  // Copies the whole curve into a vector, since the model's own curve is overwritten by the next
  // calculation and could not serve as the earlier state.
  const auto curve = [&w] {
    std::vector<double> values;
    TDArray& c = w.Model()->CompositeCurve();
    for (std::int32_t x = c.First(); x <= c.Last(); ++x) values.push_back(c.GetValue(x));
    return values;
  };
  const std::vector<double> before = curve();
  w.NumInp3->SetValue(0.35);
  w.BitBtn7->click();
  EXPECT_DOUBLE_EQ(CompositeSettings().Alpha, 0.35);
  EXPECT_NE(curve(), before);
  EXPECT_FALSE(RunOptions().MainBusyFlag);
  // The flag's scope clears it on an exception as well.
  bool busy = false;
  // A local flag is used so that the scope object is tested apart from the window. The destructor
  // runs while the exception unwinds the stack, before the handler is entered, so the flag is down
  // again after the block.
  try {
    const TBusyScope scope(busy);
    ASSERT_TRUE(busy);
    throw std::runtime_error("calculation failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(busy);

  // The difference / mid-point switch: its caption and the term's mode.
  w.CheckBox2->setChecked(true);
  w.SpeedButton16->click();
  EXPECT_EQ(platform::FromQt(w.SpeedButton16->text()), "/");
  EXPECT_TRUE(w.Model()->Options.MidPoint);
  w.SpeedButton16->click();
  EXPECT_EQ(platform::FromQt(w.SpeedButton16->text()), "-");
  EXPECT_FALSE(w.Model()->Options.MidPoint);
}

TEST_F(CommandsTest, TheBoxCommitteeRunsItsTermsFromOneAndATenthToTwentyCyclesAndRestoresThem) {
  RUR_S22_NewNew& w = Open();
  MoonAgainstSun(w);
  // Puts the Moon and Sun term into the Box; after the pair is changed and recalculated, the
  // second call adds another one.
  w.SpeedButton4Click();
  w.ComboBox1->setCurrentIndex(w.ComboBox1->findData(2));
  w.Recalculate(false);
  w.SpeedButton4Click();
  ASSERT_FALSE(w.CompositeBoxWindow.isNull());
  RUR_S22NNN_SumNew3& box = *w.CompositeBoxWindow;
  ASSERT_EQ(box.Terms().size(), 2u);
  // The committee forces its own cycles onto the terms, so mode and value are both noted for the
  // comparison after the run.
  std::vector<std::pair<std::int32_t, double>> kept;
  for (const auto& term : box.Terms()) kept.emplace_back(term->CyclesMode, term->Cycles);

  // With two members the run consists of its ends alone, 1.1 and 20 cycles. The colours and the
  // widths likewise take their first and last values.
  w.SpinEdit1->setValue(2);
  w.CompositeBox2Click();
  const std::string suffix =
      " ( Test. Interval " + platform::FromQt(box.ComboBox1->currentText()) + " )";
  ASSERT_NE(StrategyElement(1), nullptr);
  ASSERT_NE(StrategyElement(2), nullptr);
  EXPECT_EQ(StrategyElement(3), nullptr);
  EXPECT_EQ(StrategyElement(1)->Name, "Composite, SM=1.1" + suffix);
  EXPECT_EQ(StrategyElement(2)->Name, "Composite, SM=20.0" + suffix);
  EXPECT_EQ(StrategyElement(1)->Color, 0x0000FFu);
  EXPECT_EQ(StrategyElement(2)->Color, 0xFF0000u);
  EXPECT_EQ(StrategyElement(1)->Width, 1);
  EXPECT_EQ(StrategyElement(2)->Width, 2);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    EXPECT_EQ(box.Terms()[k]->CyclesMode, kept[k].first);
    EXPECT_DOUBLE_EQ(box.Terms()[k]->Cycles, kept[k].second);
  }

  // Each member is the Box's sum with every term at exactly that memory.
  const auto reference = [&](double cycles) {
    for (const auto& term : box.Terms()) {
      // The order matters: the cycles are forced, the term is recomputed with them, and the sum is
      // built once all terms are done. The resulting element goes into slot 3, as the two members
      // occupy the first two.
      term->ForceCycles(cycles);
      term->Recompute(&table_, &profile_);
    }
    box.RecalculateSum();
    box.SumToStrategyElement("reference", 0, 1);
    return dynamic_cast<TCurveElement*>(StrategyElement(3));
  };
  for (const auto& [slot, cycles] : {std::pair{1, 1.1}, std::pair{2, 20.0}}) {
    // The cast gives null for an empty slot as well as for an element of another type, and the
    // assertions below cover both.
    auto* member = dynamic_cast<TCurveElement*>(StrategyElement(slot));
    TCurveElement* expected = reference(cycles);
    ASSERT_NE(member, nullptr);
    ASSERT_NE(expected, nullptr);
    for (std::int32_t x = 1; x <= w.Model()->Cells(); ++x)
      ASSERT_EQ(member->BarValues.GetValue(x), expected->BarValues.GetValue(x)) << slot << " " << x;
    // Frees slot 3 so that the reference for the second member lands there again.
    DeleteStrategyElement(3);
  }
}

TEST_F(CommandsTest, TargetEditZigzagAndReportKeepTheirStateWhenCancelledOrBusy) {
  RUR_S22_NewNew& w = Open();
  platform::TestDialogs dialogs;
  // The target: Cancel keeps the record and the algorithm; OK detrends the
  // new target by 'Auto Adjust'.
  w.ComboBox8->setCurrentIndex(kSimpleIndexTarget);
  const TIndicatorSettings before = w.TargetSettings;
  dialogs.Answer(platform::mrCancel);
  w.BitBtn9->click();
  EXPECT_EQ(w.TargetSettings, before);
  EXPECT_EQ(w.ComboBox8->currentIndex(), kSimpleIndexTarget);
  // Acts inside the open dialog: picks the RSI with period 21 and presses the dialog's own button,
  // then passes on the result which that button stored. The dialog's accept code thus runs as it
  // would for a user.
  dialogs.AnswerModal([](QWidget& d) {
    auto* frame = d.findChild<TFrame_Stock_Index*>();
    frame->KindBox->setCurrentIndex(kIndexRsi);
    frame->RsiPeriod->SetValue(21);
    QTest::mouseClick(d.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    return d.property("modalResult").toInt();
  });
  w.BitBtn9->click();
  EXPECT_EQ(w.TargetSettings.Kind(), kIndexRsi);
  // Accepting a new target also moves the algorithm from the simple index to 'Auto Adjust', and
  // the model follows.
  EXPECT_EQ(w.ComboBox8->currentIndex(), kAutoAdjustTarget);
  std::string caption;
  IndicatorCaption(w.TargetSettings, caption);
  EXPECT_EQ(platform::FromQt(w.Panel29->text()), caption);
  EXPECT_EQ(w.Model()->Options.Algorithm, kAutoAdjustTarget);

  // The zigzag: Cancel keeps the zones' zigzag and collects nothing.
  const TIndicatorSettings zigzag = w.Zigzag;
  // The counter of zone runs shows whether zones were collected again, even when the result would
  // look the same.
  const std::int32_t zone_runs = w.Zones.ZoneRunCount;
  dialogs.Answer(platform::mrCancel);
  w.BitBtn6->click();
  EXPECT_EQ(w.Zigzag, zigzag);
  EXPECT_EQ(w.Zones.ZoneRunCount, zone_runs);

  // 'Report' while a calculation runs opens nothing.
  dialogs.ClearShown();
  // The running calculation is imitated by raising the flag by hand; it is lowered right after the
  // click so that the window is left idle.
  w.Model()->Calculating = true;
  w.BitBtn3->click();
  w.Model()->Calculating = false;
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(CommandsTest, GridCellsOfPairsInTheBoxAreMarkedInTheirCoordinateOnly) {
  RUR_S22_NewNew& w = Open();
  // Without a Box window there is nothing to compare with, and the answer must be false.
  EXPECT_FALSE(w.GridPairInBox(2, 3));
  w.ComboBox1->setCurrentIndex(1);
  w.ComboBox2->setCurrentIndex(2);
  w.Recalculate(false);
  w.SpeedButton4Click();
  ASSERT_FALSE(w.CompositeBoxWindow.isNull());
  // Row = first object + 1, column = second object + 1, in either order.
  EXPECT_TRUE(w.GridPairInBox(2, 3));
  EXPECT_TRUE(w.GridPairInBox(3, 2));
  EXPECT_FALSE(w.GridPairInBox(2, 4));
  // The term in the Box was made in another coordinate, so the same pair is no longer marked once
  // "Helio" is chosen.
  w.ComboBox5->setCurrentIndex(2);  // "Helio"
  EXPECT_FALSE(w.GridPairInBox(2, 3));
}

TEST_F(CommandsTest, StandardCyclesSetTheSunAloneAndTheSunHarmonic) {
  RUR_S22_NewNew& w = Open();
  // Moves away from the Sun first, so that the command has something to change.
  w.ComboBox1->setCurrentIndex(2);
  w.KitchenCycle34years1Click();
  EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox5->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox6->currentIndex(), kNewerManualHarmonic);
  // A harmonic of 0.3 means a period of one year divided by 0.3, about 3.33 years or 1217 days.
  EXPECT_DOUBLE_EQ(CompositeSettings().ManualHarmonic, 0.3);
  EXPECT_EQ(platform::FromQt(w.Label17->text()),
            "Period for Sun harmonic=" + PeriodToStr(0, kTropicalYearDays / 0.3));
  EXPECT_EQ(w.Model()->Options.HarmonicItem, kNewerManualHarmonic);
  w.PresidentialCycle1Click();
  // This cycle uses an entry of the harmonic list instead of the manual one, which is why the
  // manual harmonic keeps its 0.3.
  EXPECT_EQ(w.ComboBox6->currentIndex(), 103);
  EXPECT_DOUBLE_EQ(CompositeSettings().ManualHarmonic, 0.3);  // untouched
  w.DailyCycleforintraday1Click();
  EXPECT_EQ(w.ComboBox5->currentIndex(), 6);
  EXPECT_EQ(w.ComboBox6->currentIndex(), 0);

  // 'Other ...': cancelled changes nothing; else year / period.
  platform::TestDialogs dialogs;
  dialogs.Answer(platform::mrCancel);
  w.Other1Click();
  EXPECT_EQ(w.ComboBox5->currentIndex(), 6);
  dialogs.AnswerModal([](QWidget& d) {
    // A cast to a reference throws if a different dialog opens, so the wrong window cannot be
    // filled in unnoticed.
    auto& period = dynamic_cast<TDD_Period&>(d);
    EXPECT_EQ(period.windowTitle(), "Cycle Period");
    period.ListBox1->setCurrentRow(TDD_Period::kDays);
    // Four years entered in days: one year divided by this period gives the harmonic 1/4 = 0.25
    // expected below.
    period.NumInp1->SetValue(4 * kTropicalYearDays);
    return platform::mrOk;
  });
  w.Other1Click();
  EXPECT_EQ(w.ComboBox5->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox6->currentIndex(), kNewerManualHarmonic);
  EXPECT_DOUBLE_EQ(CompositeSettings().ManualHarmonic, 0.25);
  // The manual harmonic belongs to the shared settings, so it is set back to the value from the
  // first command.
  CompositeSettings().ManualHarmonic = 0.3;
}

TEST_F(CommandsTest, TemplatesAreListedLoadedAndAppliedByKind) {
  RUR_S22_NewNew& w = Open();
  EXPECT_EQ(w.ComboBox12->count(), 0);
  EXPECT_TRUE(w.GroupBox2->isHidden());
  TCompositeBoxTerms terms;
  // Builds a term and hands its ownership to the list. The header takes the list's size before the
  // push, so the terms are named "term 0" and "term 1".
  const auto add = [&](std::int32_t zod, std::int32_t obj1, std::int32_t obj2) {
    auto t = std::make_unique<TCompositeBoxTerm>(table_.Positions());
    t->Zod = zod;
    t->Obj1 = obj1;
    t->Obj2 = obj2;
    t->Header = "term " + std::to_string(terms.size());
    terms.push_back(std::move(t));
  };
  add(kTermHelio, 3, 2);
  add(3, 1, 0);  // a kind the list does not hold
  // The folder must exist before the template is written into it.
  std::filesystem::create_directories(TermListFolder());
  ASSERT_TRUE(SaveTermTemplate(TermTemplateFileName("cycles"), terms, w.TargetSettings));
  // The save tells the windows; the list is filled again.
  EXPECT_EQ(w.ComboBox12->count(), 1);
  EXPECT_EQ(platform::FromQt(w.ComboBox12->itemText(0)), "cycles");
  // Filling the list selects nothing, so no template is loaded until the user picks one.
  EXPECT_EQ(w.ComboBox12->currentIndex(), -1);
  EXPECT_FALSE(w.GroupBox2->isHidden());
  EXPECT_FALSE(w.GroupBox4->isHidden());

  // "old.v2.cmss_templ" is listed as "old", whose file is missing: no terms.
  { std::ofstream(TermListFolder() + "old.v2.cmss_templ") << "[Options]\nCount=1\n"; }
  // Listed by the folder's full path: the current folder stays.
  const std::filesystem::path here = std::filesystem::current_path();
  w.FillTemplateList();
  EXPECT_EQ(std::filesystem::current_path(), here);
  ASSERT_EQ(w.ComboBox12->count(), 2);
  EXPECT_EQ(platform::FromQt(w.ComboBox12->itemText(1)), "old");
  w.ComboBox12->setCurrentIndex(1);
  // The handler is called directly after the index is set, so the term list is read for the new
  // choice.
  w.ComboBox12Change();
  EXPECT_EQ(w.ListBox3->count(), 0);
  w.ComboBox12->setCurrentIndex(0);
  w.ComboBox12Change();
  ASSERT_EQ(w.ListBox3->count(), 2);
  w.ListBox3->setCurrentRow(0);
  w.ListBox3Click();
  EXPECT_EQ(w.ComboBox5->currentIndex(), 2);  // "Helio"
  EXPECT_EQ(w.ComboBox1->currentData().toInt(), 3);
  EXPECT_EQ(w.ComboBox2->currentData().toInt(), 2);
  EXPECT_EQ(w.Model()->CoordinateKind, kTermHelio);
  w.ListBox3->setCurrentRow(1);
  w.ListBox3Click();
  // The second term's kind, 3, has no item in the kind list, so "Helio" remains from the first
  // term while the objects are still taken over.
  EXPECT_EQ(w.ComboBox5->currentIndex(), 2);  // kept
  EXPECT_EQ(w.ComboBox1->currentData().toInt(), 1);

  // A name that is a path reads nothing outside "DYN".
  w.ComboBox12->addItem("../DYN/cycles");
  w.ComboBox12->setCurrentIndex(1);
  w.ComboBox12Change();
  EXPECT_EQ(w.ListBox3->count(), 0);
  EXPECT_TRUE(w.TemplateTerms.empty());
}

TEST_F(CommandsTest, CommitteeBuildsMembersFromOneAndATenthToTheHistorysCycles) {
  RUR_S22_NewNew& w = Open();
  MoonAgainstSun(w);
  w.SpinEdit1->setValue(2);
  const double p = w.Model()->ComputeTermPeriod();
  // The number of term periods between the first bar and the LBC. Moments are in centuries, so the
  // period in days is converted first: 300 days of history and a 30-day period give 10 cycles.
  const double m = (profile_.Lbc() - table_.History().Bar(1)->Moment) / (p * DayInCenturies);
  const double kept = w.NumInp8->Value();
  w.CurrentComposite2Click();
  ASSERT_NE(StrategyElement(1), nullptr);
  ASSERT_NE(StrategyElement(2), nullptr);
  EXPECT_EQ(StrategyElement(3), nullptr);
  char last[32];
  // The name shows the cycles with one decimal and no padding, so "  8.3" is trimmed to "8.3"
  // before it is compared.
  std::snprintf(last, sizeof last, "%5.1f", m);
  std::string trimmed = last;
  trimmed.erase(0, trimmed.find_first_not_of(' '));
  const std::string basis = "Composite, Basis=" + PeriodToStr(0, p);
  const std::string suffix =
      " ( Test. Interval " + platform::FromQt(w.ComboBox10->currentText()) + " )";
  // The basis part ends in a space and the suffix begins with one, so the name holds two spaces in
  // a row there.
  EXPECT_EQ(StrategyElement(1)->Name, basis + " (SM=1.1) " + suffix);
  EXPECT_EQ(StrategyElement(2)->Name, basis + " (SM=" + trimmed + ") " + suffix);
  EXPECT_EQ(StrategyElement(1)->Color, 0x0000FFu);
  EXPECT_EQ(StrategyElement(2)->Color, 0xFF0000u);
  EXPECT_EQ(StrategyElement(1)->Width, 1);
  EXPECT_EQ(StrategyElement(2)->Width, 2);
  // The last member ran at M exactly; the settings are back.
  EXPECT_DOUBLE_EQ(w.Model()->Options.MemoryCycles, m);
  EXPECT_DOUBLE_EQ(w.NumInp8->Value(), kept);
  EXPECT_EQ(w.ComboBox11->currentIndex(), kUseAllPoints);

  // The Sun's year is longer than the history: the message and nothing else.
  ClearStrategyElements();
  // The strategy elements were cleared just before, so an empty slot 1 at the end shows that
  // nothing was built for the Sun.
  w.ComboBox1->setCurrentIndex(w.ComboBox1->findData(0));
  w.Recalculate(false);
  platform::TestDialogs dialogs;
  dialogs.Answer(platform::mrOk);
  w.CurrentComposite2Click();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Not enough price history!");
  EXPECT_EQ(dialogs.Shown()[0].caption, "Information");
  EXPECT_EQ(StrategyElement(1), nullptr);
}

TEST_F(CommandsTest, CurrentCompositeBecomesAStrategyCurveScaledOntoZeroToOne) {
  RUR_S22_NewNew& w = Open();
  platform::TestDialogs dialogs;
  // Listens from before the first command, so that the cancelled attempt can be shown to send
  // nothing.
  TNotices notices;
  dialogs.Answer(platform::mrCancel);
  w.CurrentComposite1->trigger();
  EXPECT_EQ(StrategyElement(1), nullptr);
  EXPECT_TRUE(notices.Heard.empty());
  dialogs.AnswerModal([](QWidget& d) {
    // The dialog's text field gives the new element its name.
    static_cast<RUR_S31&>(d).Edit1->setText("Mine");
    return platform::mrOk;
  });
  w.CurrentComposite1->trigger();
  auto* element = dynamic_cast<TCurveElement*>(StrategyElement(1));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Mine");
  TDArray& curve = w.Model()->CompositeCurve();
  // The start values lie far outside the curve, so the first filled cell replaces both of them.
  double low = 1e19, high = -1e19;
  for (std::int32_t x = 1; x <= w.Model()->Cells(); ++x)
    if (!IsMissing(curve.GetValue(x))) {
      low = std::min(low, curve.GetValue(x));
      high = std::max(high, curve.GetValue(x));
    }
  // The scaling below divides by high - low, so a flat curve has to be ruled out first.
  ASSERT_GT(high, low);
  for (std::int32_t x = 1; x <= w.Model()->Cells(); ++x) {
    const double v = curve.GetValue(x);
    if (IsMissing(v)) {
      EXPECT_TRUE(IsMissing(element->BarValues.GetValue(x))) << x;
    } else {
      // The lowest value becomes 0 and the highest 1: with low = -2 and high = 6, a value of 0
      // gives 2 / 8 = 0.25. The tolerance allows for storage as floats.
      EXPECT_NEAR(element->BarValues.GetValue(x), (v - low) / (high - low), 1e-6) << x;
    }
  }
  EXPECT_NE(
      std::find(notices.Heard.begin(), notices.Heard.end(), std::pair<int, std::intptr_t>{1362, 0}),
      notices.Heard.end());

  // A flat curve gives zeros, empty cells stay empty.
  for (std::int32_t x = 1; x <= curve.Last(); ++x)
    if (!IsMissing(curve.GetValue(x))) curve.SetValue(x, 7);
  // The curve is now 7 in all its filled cells, so high equals low and the scaling has no span to
  // divide by. The element must hold zeros there.
  w.AddCompositeCurveElement("flat", 0x123456, 2);
  auto* flat = dynamic_cast<TCurveElement*>(StrategyElement(2));
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->Color, 0x123456u);
  EXPECT_EQ(flat->Width, 2);
  for (std::int32_t x = 1; x <= w.Model()->Cells(); ++x) {
    if (!IsMissing(curve.GetValue(x))) {
      EXPECT_EQ(flat->BarValues.GetValue(x), 0) << x;
    }
  }

  // With every slot taken: no dialog, nothing added.
  while (FreeElementSlot() > 0)
    ASSERT_TRUE(PutStrategyElement(
        FreeElementSlot(),
        std::make_unique<TCurveElement>(table_, std::vector<float>(10, 0.5F), "x", kOwnScale)));
  // Forgets the dialogs shown earlier, so that the check at the end concerns the two refused
  // commands alone.
  dialogs.ClearShown();
  w.CurrentComposite1->trigger();
  w.AddCompositeCurveElement("more", 0, 1);
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(CommandsTest, ExportListsTheFilledCellsAtTheirMoments) {
  RUR_S22_NewNew& w = Open();
  TTimeSeriesExport seen;
  // The hook stands in for the export window and copies what it was given. It refers to a local
  // variable, so it is removed before the test ends.
  SaveTimeSeriesWindow() = [&](const TTimeSeriesExport& s) { seen = s; };
  TDArray& curve = w.Model()->CompositeCurve();
  std::vector<std::pair<double, double>> expected;
  for (std::int32_t x = 1; x <= w.Model()->Cells(); ++x)
    if (!IsMissing(curve.GetValue(x)))
      expected.emplace_back(table_.TimeOfBar(x), curve.GetValue(x));
  ASSERT_FALSE(expected.empty());
  w.SpeedButtonExel->click();
  EXPECT_EQ(seen.mode, 1);
  // Addresses are compared: the export must use the history's own view time zone, not an equal
  // copy.
  EXPECT_EQ(seen.zone, &table_.History().ViewTimeZone());
  EXPECT_EQ(seen.pairs, expected);
  // An empty curve: the dialog opens on an empty list.
  for (std::int32_t x = 1; x <= curve.Last(); ++x) curve.SetValue(x, kMissing);
  // A dummy pair is put in first; the list can be empty afterwards because the hook was called
  // again with no pairs.
  seen.pairs = {{1, 1}};
  w.SpeedButtonExel->click();
  SaveTimeSeriesWindow() = nullptr;
  EXPECT_TRUE(seen.pairs.empty());
}

TEST_F(CommandsTest, OptionsSavedIntoAnotherFolderLandInIni) {
  RUR_S22_NewNew& w = Open();
  platform::TestDialogs dialogs;
  // Both the folder and the extension of the chosen name are replaced: "mine.txt" in "Work" is
  // saved as "mine.in1" in "Ini".
  const std::string elsewhere = ProgramFilePath("Work") + "mine.txt";
  dialogs.AnswerText(elsewhere);
  w.SaveasPDComponent1->trigger();
  EXPECT_TRUE(std::filesystem::exists(ProgramFilePath("Ini") + "mine.in1"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  dialogs.AnswerText("", platform::mrCancel);
  w.SaveasPDComponent1->trigger();
  // Read back through 'Read these options from file'.
  w.SpinEdit2->setValue(7);
  w.Save1Click();
  w.SpinEdit2->setValue(4);
  dialogs.AnswerText(RUR_S22_NewNew::DefaultOptionsPath());
  w.Readthesoptionsfromfile1->trigger();
  EXPECT_EQ(w.SpinEdit2->value(), 7);
}

TEST_F(CommandsTest, GridTransparencyPanelsAndFundamentals) {
  RUR_S22_NewNew& w = Open();
  // A header cell changes nothing; a body cell picks the pair.
  w.ComboBox1->setCurrentIndex(0);
  w.ComboBox2->setCurrentIndex(0);
  w.StringGrid1Click(0, 3);
  w.StringGrid1Click(2, 0);
  EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
  // Row and column 0 are headers, so cell 2, 3 selects list positions 1 and 2, and the model takes
  // the pair at once.
  w.StringGrid1Click(2, 3);
  EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(w.ComboBox2->currentIndex(), 2);
  EXPECT_EQ(w.Model()->FirstObject, w.ComboBox1->currentData().toInt());

  w.ScrollBar1->setValue(200);
  // The opacity is what remains of 255: 255 - 200 = 55, or about 0.22.
  EXPECT_NEAR(w.windowOpacity(), 55.0 / 255, 0.01);

  // The curve list's panels follow their check marks.
  w.CheckListBox1->SetChecked(kOptimizeLine, true);
  w.CheckListBox1Click(kOptimizeLine);
  EXPECT_FALSE(w.GroupBoxCompOpt->isHidden());
  EXPECT_FALSE(w.SpeedButtonColor1->isEnabled());
  // Closing the panel with its own button also takes the check mark away, so list and panel stay
  // in step.
  w.BitBtn18Click();
  EXPECT_TRUE(w.GroupBoxCompOpt->isHidden());
  EXPECT_FALSE(w.CheckListBox1->Checked(kOptimizeLine));
  w.CheckListBox1Click(kTargetLine);
  EXPECT_TRUE(w.SpeedButtonColor1->isEnabled());

  // Fundamentals: a report inside the table's span goes to its nearest
  // cell, one outside it nowhere; a file all outside leaves every cell empty.
  std::filesystem::create_directories(ProgramFilePath(kFundamentalsFolder));
  const std::string file = ProgramFilePath(kFundamentalsFolder) + "rates.fnd_d";
  { std::ofstream(file) << "03/01/2000 5\n01/01/2300 9\n"; }
  const TOneFundamentalDisckret reports(file);
  // Both reports are read from the file, so the one outside the table's span is dropped later,
  // when the series is filled.
  ASSERT_EQ(reports.Count(), 2);
  const std::int32_t cell = table_.NearestBarOfTime(reports.Get(0).X);
  ASSERT_GT(cell, 0);
  platform::TestDialogs dialogs;
  dialogs.AnswerText(file);
  w.BitBtn23->click();
  // The series reaches 100 cells past the model's last cell, and all of them are checked, cell 0
  // included.
  ASSERT_EQ(w.Zones.FundamentalsSeries.size(), static_cast<std::size_t>(w.Model()->Cells() + 100));
  for (std::size_t x = 0; x < w.Zones.FundamentalsSeries.size(); ++x)
    EXPECT_EQ(w.Zones.FundamentalsSeries[x], x == static_cast<std::size_t>(cell) ? 5 : kMissing)
        << x;
  { std::ofstream(file) << "01/01/2300 9\n"; }
  dialogs.AnswerText(file);
  w.BitBtn23->click();
  for (double v : w.Zones.FundamentalsSeries) EXPECT_TRUE(IsMissing(v));
  // Cancelled: the series stays.
  w.Zones.FundamentalsSeries.assign(3, 1);
  dialogs.AnswerText("", platform::mrCancel);
  w.BitBtn23->click();
  EXPECT_EQ(w.Zones.FundamentalsSeries.size(), 3u);
}

TEST_F(CommandsTest, TheColourButtonEditsTheCompositeLineUntilTheBoxHoldsTerms) {
  RUR_S22_NewNew& w = Open();
  platform::TestDialogs dialogs;
  std::string offered;
  const auto answer = [&](platform::TColor colour, const char* title) {
    // The callback runs after this helper has returned, so colour and title are captured by value;
    // offered outlives it and is taken by reference.
    dialogs.AnswerModal([&offered, colour, title](QWidget& d) {
      auto& style = static_cast<TDD_Line_Style&>(d);
      offered = platform::FromQt(style.Edit1->text());
      style.Style.PenColor = static_cast<std::int32_t>(colour);
      style.Style.PenWidth = 3;
      style.Edit1->setText(title);
      return platform::mrOk;
    });
  };
  const std::string caption = platform::FromQt(w.windowTitle());
  answer(0x00AA00, "Moon cycle");
  w.SpeedButtonColor->click();
  // The dialog starts from the window's present caption, and the text accepted in it becomes the
  // new title.
  EXPECT_EQ(offered, caption);
  EXPECT_EQ(w.LineColors[kCompositeLine], 0x00AA00u);
  EXPECT_EQ(w.LineWidths[kCompositeLine], 3);
  EXPECT_EQ(w.Shape1->BrushColor(), 0x00AA00u);
  EXPECT_EQ(w.LineColor(), 0x00AA00u);
  EXPECT_EQ(platform::FromQt(w.windowTitle()), "Moon cycle");
  // Cancelled: nothing changes.
  dialogs.Answer(platform::mrCancel);
  w.SpeedButtonColor->click();
  EXPECT_EQ(platform::FromQt(w.windowTitle()), "Moon cycle");
  // With a term in the Box the Box's line is edited.
  w.SpeedButton4Click();
  ASSERT_FALSE(w.CompositeBoxWindow.isNull());
  answer(0x0000AA, "Box");
  w.SpeedButtonColor->click();
  // The new colour goes into the Box's entry, and the composite line keeps the one chosen before.
  EXPECT_EQ(w.LineColors[kBoxLine], 0x0000AAu);
  EXPECT_EQ(w.LineColors[kCompositeLine], 0x00AA00u);
}

TEST_F(CommandsTest, TheZoneContextIsSetThroughTheEventsEditorAndCleared) {
  RUR_S22_NewNew& w = Open();
  EventEditorHooks().EditSingleEvent = nullptr;
  // The timer handler is called by hand instead of waiting for it; it enables the button according
  // to whether an editor is installed.
  w.Timer1Timer();
  EXPECT_FALSE(w.BitBtn12CTX->isEnabled());
  bool accept = false;
  // The hook changes the event even when it then refuses, so the window must not take over an edit
  // before it was accepted.
  EventEditorHooks().EditSingleEvent = [&](TEventDef& def, std::string&, int, bool) {
    def.Lag = 3;
    return accept;
  };
  w.Timer1Timer();
  EXPECT_TRUE(w.BitBtn12CTX->isEnabled());
  const std::int32_t runs = w.Zones.ZoneRunCount;
  w.BitBtn12CTX->click();
  EXPECT_EQ(w.ZoneContext.Lag, 0);
  EXPECT_EQ(w.Zones.ZoneRunCount, runs);
  // The hook refers to this variable, so the same hook accepts from now on.
  accept = true;
  w.BitBtn12CTX->click();
  // Removed here because the hook refers to a local variable that ends with the test.
  EventEditorHooks().EditSingleEvent = nullptr;
  EXPECT_EQ(w.ZoneContext.Lag, 3);
  EXPECT_EQ(w.Model()->Options.ZoneContext.Lag, 3);
  EXPECT_EQ(w.Zones.ZoneRunCount, runs + 1);
  w.BitBtn16->click();
  // Clearing puts the model's empty event back and collects the zones once more, the second run
  // since the count was noted.
  EXPECT_TRUE(SameEventDef(w.ZoneContext, w.Model()->EmptyEvent));
  EXPECT_EQ(w.Zones.ZoneRunCount, runs + 2);
}

TEST_F(CommandsTest, AResultsLinePutsItsTermIntoTheControls) {
  RUR_S22_NewNew& w = Open();
  auto term = std::make_unique<TCompositeBoxTerm>(table_.Positions());
  term->Zod = kTermHelio;
  term->Obj1 = w.ComboBox1->itemData(2).toInt();
  term->Obj2 = w.ComboBox2->itemData(1).toInt();
  term->Harmonic = 3;
  // The list's rows and the result terms correspond by position, so the test has to add to both.
  w.ResultTerms.push_back(std::move(term));
  w.ListBox1->addItem("term");
  w.ListBox1Click();  // nothing selected
  EXPECT_EQ(w.ComboBox5->currentIndex(), 0);
  w.ListBox1->setCurrentRow(0);
  w.ListBox1Click();
  EXPECT_EQ(w.ComboBox5->currentIndex(), 2);
  EXPECT_EQ(w.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(w.ComboBox2->currentIndex(), 1);
  // Whole harmonics stand one place lower in the list than their number, so harmonic 3 is item 2.
  EXPECT_EQ(w.ComboBox6->currentIndex(), 2);
}

}  // namespace
}  // namespace pendrel
