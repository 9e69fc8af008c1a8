// The Spectrum Analyzer window opened as the main window's 'Spectrum'
// command opens it: the first calculation on show, the default maximum
// period, the options files and the component, the target file, the script
// commands and the notifications.
#include "models/spectrum/ui/spectrum_analyzer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "program_state.h"
#include "shell/lbc_profile.h"
#include "shell/solution_style.h"

#include "models/spectrum/ui/criteria_frame.h"
#include "spectrum_window_fixture.h"

namespace pendrel {
namespace {

// Takes the index of the highest spectrum line and has PeriodAt turn it into a period in the unit
// of the calculation, so callers on the time metric divide by kDay to get days. The comparison is
// strict, so of two equally high lines the one with the lower index wins. An empty spectrum leaves
// the index at 0.
double PeakPeriod(RUR_S29N1& w) {
  std::int32_t best = 0;
  for (std::int32_t i = 1; i < w.Calc.Spectrum.Count(); ++i)
    if (w.Calc.Spectrum.Get(i) > w.Calc.Spectrum.Get(best)) best = i;
  return w.Calc.PeriodAt(best);
}

TEST_F(SpectrumWindowTest, TheSpectrumCommandShowsTheFirstPeriodogram) {
  Load(600);
  RUR_S29N1* w = OpenSpectrumAnalyzer(QFont(), &table_, &profile_);
  windows_.emplace_back(w);
  EXPECT_EQ(SpectrumAnalyzer(), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->BitBtn8->isHidden());
  EXPECT_TRUE(w->BitBtn9->isHidden());
  EXPECT_EQ(w->windowTitle().toStdString(), "Анализатор циклов");
  EXPECT_EQ(w->Label13->text().toStdString(), " ticks");
  EXPECT_EQ(w->CalcCount, 1);
  EXPECT_FALSE(w->Calculating);
  // Periods holds one entry more than Spectrum, so 1800 lines go with 1801 periods. Code that
  // walks both has to stop at the count of Spectrum.
  EXPECT_EQ(w->Calc.Spectrum.Count(), 1800);
  EXPECT_EQ(w->Calc.Periods.Count(), 1801);
  // 600 days before the LBC: 'Max' is 200 days; 'Min' 10 bars of a day.
  EXPECT_EQ(w->ComboBox6->currentIndex(), 0);
  EXPECT_EQ(w->SpinEdit1->value(), 200);
  EXPECT_NEAR(w->PeriodMin(), 10 * kDay, 1e-15);
  EXPECT_NEAR(w->PeriodMax(), 200 * kDay, 1e-15);
  // The default target and options still find the 50-day cycle.
  EXPECT_NEAR(PeakPeriod(*w) / kDay, 50, 3);
  // One analysed item per daily bar: all 600 loaded bars lie at or before the LBC.
  EXPECT_EQ(w->Calc.SeriesSpectrum.Count(), 600);
  EXPECT_EQ(w->SeriesLast, 600);
}

TEST_F(SpectrumWindowTest, TheMaximumPeriodIsAThirdOfTheSpan) {
  // `days` is the distance between the two bars, `unit` the expected index in ComboBox6 (0 days, 1
  // years) and `max` the expected SpinEdit1. A third of 6,000 days is 2,000 days, about 5.48
  // years, shown as 5. A third of 1,500 days is 500 days. A third of 5 days is under 2, so the
  // lower limit of 2 applies.
  struct Row {
    const char* name;
    int days;
    int unit;
    int max;
  };
  // Two bars, the span from the first to the LBC on the last.
  for (const Row& r : {Row{"6,000 days: years", 6000, 1, 5}, Row{"1,500 days: days", 1500, 0, 500},
                       Row{"5 days: at least 2", 5, 0, 2}}) {
    SCOPED_TRACE(r.name);
    TFindDynamic table;
    TPredictorProfile profile(table);
    table.History().TimeTick = kDay;
    // Moments count in units where kDay is one day, so the second bar stands exactly `days` days
    // after the first, which is at moment 1.
    for (double d : {0.0, static_cast<double>(r.days)}) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 1 + d * kDay;
      ASSERT_TRUE(table.History().AddBar(std::move(bar)));
    }
    table.History().ComputeTimeRange();
    table.SetTimeRange(1, 1 + r.days * kDay);
    // One position per day with both ends included, so 6,000 days need 6,001 positions.
    ASSERT_EQ(table.Reallocate(r.days + 1), TReallocation::Done);
    // At 100 per cent the LBC falls on the last bar, which makes the span before it the whole
    // distance between the two bars.
    profile.SetLbcPercent(100);
    RUR_S29N1 w;
    w.Dynamic = &table;
    w.Profile = &profile;
    // Called directly on a window that is not shown, after Dynamic and Profile are set, because
    // the span comes from them.
    w.InitPeriodFrame();
    EXPECT_EQ(w.ComboBox6->currentIndex(), r.unit);
    EXPECT_EQ(w.SpinEdit1->value(), r.max);
    // "Last %x Bars" with fewer bars than before the LBC scales the span.
    w.ComboBox2->setCurrentIndex(2);
    w.LongEditMask1->SetValue(100);
    w.RecalcMaxPeriod();
    // LastBars takes the 100 from the edit as it stands, although the history has only two bars.
    EXPECT_EQ(w.LastBars, 100);
  }
}

TEST_F(SpectrumWindowTest, SaveAsDefaultRestoresTheOptionsInANewWindow) {
  Load(300);
  RUR_S29N1* first = Open();
  // The values differ from what a new window shows, so a control that is not restored gives itself
  // away: SpinEdit8 starts at 600, SpinEdit6 at 10, NumInp3 at 12 and SpinEditBestXCycles at 5.
  first->SpinEdit8->setValue(300);
  first->ComboBox1->setCurrentIndex(0);
  first->NumInp3->SetValue(7.5);
  first->SpinEditBestXCycles->setValue(9);
  first->SpinEdit6->setValue(12);
  first->ComboBox9->setCurrentIndex(2);
  first->LongEditMask1->SetValue(2500);
  // The W-cycles criteria are kept as the criteria frame shows them.
  TProjectionLineCriteria criteria;
  criteria.Overtones = 4;
  criteria.CriticalCorrelation = 0.25;
  first->TFrame_Composite_Criteria1->SetCriteria(criteria, nullptr);
  TPriceIndexRecord target = CloseIndex();
  // CloseIndex has standard field 3, so a 1 in the second window can only come from the saved
  // options.
  target.SetStdField(1);
  first->Frame_Stock_Index1->LoadIndex(target);
  first->SpinEdit1->setValue(77);  // not kept: recomputed on show
  // One click writes both files: the full options and the smaller set with the calculation options
  // alone, which the third window below reads.
  first->SpeedButton4->click();
  ASSERT_TRUE(std::filesystem::exists(Ini("PD_Spectrum_1B.ini")));
  ASSERT_TRUE(std::filesystem::exists(Ini("PD_Spectrum_Calc_1B.ini")));

  RUR_S29N1* second = Open();
  EXPECT_EQ(second->SpinEdit8->value(), 300);
  EXPECT_EQ(second->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(second->NumInp3->Value(), 7.5);
  EXPECT_EQ(second->SpinEditBestXCycles->value(), 9);
  EXPECT_EQ(second->SpinEdit6->value(), 12);
  EXPECT_EQ(second->ComboBox9->currentIndex(), 2);
  EXPECT_EQ(second->LongEditMask1->Value(), 2500);
  TProjectionLineCriteria read;
  second->TFrame_Composite_Criteria1->GetCriteria(read);
  EXPECT_EQ(read.Overtones, 4);
  EXPECT_DOUBLE_EQ(read.CriticalCorrelation, 0.25);
  EXPECT_EQ(second->PriceIndex.StdField(), 1);
  // A third of the 300 days loaded, not the 77 typed into the first window.
  EXPECT_EQ(second->SpinEdit1->value(), 100);

  // A creator that wants the calculation options alone keeps its target
  // and reads the five controls of the second file.
  auto* calc_only = new RUR_S29N1;
  windows_.emplace_back(calc_only);
  calc_only->Dynamic = &table_;
  calc_only->Profile = &profile_;
  calc_only->DefaultPriceIndex = CloseIndex();
  // Has to be set before show(), because showing the window is what loads the options.
  calc_only->LoadFullOptions = false;
  calc_only->show();
  EXPECT_EQ(calc_only->SpinEdit8->value(), 300);
  EXPECT_EQ(calc_only->ComboBox1->currentIndex(), 0);
  // The saved 9 is in the full options file only, so this window keeps its initial 5. SpinEdit8
  // and ComboBox1 above come from the calculation file.
  EXPECT_EQ(calc_only->SpinEditBestXCycles->value(), 5);
  EXPECT_EQ(calc_only->PriceIndex.StdField(), 3);
}

TEST_F(SpectrumWindowTest, AComponentLandsInTheSolutionsFolder) {
  Load(200);
  RUR_S29N1* w = Open();
  platform::TestDialogs dialogs;
  // The answer names a foreign folder and a foreign extension. Only the base name survives:
  // "Weekly cycles" goes into Solutions and ".txt" becomes ".in3".
  dialogs.AnswerText("/somewhere/else/Weekly cycles.txt");
  w->SaveasPDComponent1Click();
  const std::string saved = ProgramFilePath("Solutions") + "Weekly cycles.in3";
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_FALSE(std::filesystem::exists("/somewhere/else/Weekly cycles.txt"));
  // The component reads back as the options of a window.
  w->SpinEdit8->setValue(123);
  EXPECT_TRUE(w->ReadOptions(saved));
  EXPECT_EQ(w->SpinEdit8->value(), 600);
}

TEST_F(SpectrumWindowTest, IntradayHistoriesUsePriceBars) {
  // The bar length is given in days, and a day has 1,440 minutes. With bars this short the window
  // picks price bars, index 1 of ComboBox4, as its metric by itself.
  Load(400, 5.0 / 1440);  // five-minute bars
  RUR_S29N1* w = Open();
  EXPECT_EQ(w->ComboBox4->currentIndex(), 1);
  EXPECT_EQ(w->MetricIndex, 1);
  // In price bars the frame is 10 bars to 'Max' in bars.
  EXPECT_NEAR(w->PeriodMin(), 10, 1e-9);
  EXPECT_EQ(w->Calc.SeriesSpectrum.Count(), 400);
  // In price bars the horizontal position of an item is its bar number, so the series runs from 1
  // to 400 and not between two moments.
  EXPECT_EQ(w->SeriesStartX, 1);
  EXPECT_EQ(w->SeriesEndX, 400);
  EXPECT_EQ(w->Calc.Settings.Unit, 1);
  EXPECT_EQ(w->Calc.Settings.CriticalPeriod, 600);
}

TEST_F(SpectrumWindowTest, NothingIsComputedWithoutAHistoryOrWithAnInvertedFrame) {
  // Opened before Load, so its show finds no bars: it must neither count a calculation nor
  // allocate a spectrum.
  RUR_S29N1* empty = Open();
  EXPECT_EQ(empty->CalcCount, 0);
  EXPECT_EQ(empty->Calc.Spectrum.Count(), 0);

  Load(300);
  RUR_S29N1* w = Open();
  // 'Max' is 100 days here, a third of the 300 loaded, so a minimum of 5,000 days turns the frame
  // upside down.
  w->SpinEdit6->setValue(5000);  // 5,000 days above 'Max'
  w->SpeedButton2->click();
  EXPECT_EQ(w->CalcCount, 1);  // the one of the show
  // The refused calculation leaves the spectrum at its full size but filled with zeros, so the
  // result of the show does not linger under a frame it was not computed for.
  ASSERT_EQ(w->Calc.Spectrum.Count(), 1800);
  EXPECT_EQ(w->Calc.Spectrum.Get(900), 0);
  // The flag has to drop on the early way out as well as after a complete calculation.
  EXPECT_FALSE(w->Calculating);
}

TEST_F(SpectrumWindowTest, SplitLabelsNameTheIntervalsOfThisCalculation) {
  Load(400);
  RUR_S29N1* w = Open();
  // Without the split option the calculation of the show makes no labels. They appear only after
  // the box is checked and 'Recalculate' is clicked.
  EXPECT_TRUE(w->SplitLabels.empty());
  w->CheckBox1->setChecked(true);
  w->SpinEdit10->setValue(2);
  w->ComboBox2->setCurrentIndex(0);
  w->SpeedButton2->click();
  // Stops the test here on a wrong count, since the lines below index both labels.
  ASSERT_EQ(w->SplitLabels.size(), 2u);
  // The first interval starts at the first item and the second ends at the
  // LBC, whatever the previous calculation held.
  std::string first_day;
  std::string last_day;
  DateTimeText(4, first_day, table_.TimeOfBar(1));
  DateTimeText(4, last_day, table_.TimeOfBar(400));
  // A label starts with the first day of its interval and ends with the last, so the first label
  // is compared at its front and the second at its tail.
  EXPECT_EQ(w->SplitLabels[0].substr(0, first_day.size()), first_day);
  EXPECT_EQ(w->SplitLabels[1].substr(w->SplitLabels[1].size() - last_day.size()), last_day);
  // The second interval has a spectrum of its own, not just a label.
  EXPECT_GT(w->Calc.SplitSpectra[1].Get(100), 0);
}

TEST_F(SpectrumWindowTest, PointCyclesOfTheCheckedHarmonics) {
  // Set before the window opens, because the point cycles are built while it is shown.
  Program().PD_Use_Astronomy = 1;
  Load(600);
  RUR_S29N1* w = Open();
  // 1H, 2H and 4H checked; the frame is 10 .. 200 days. Sun-Mercury
  // geocentric (115.87 days) shows as Mercury's phase at 1H and 2H.
  const std::string mercury = " " + ObjectGlyphs()[1] + " PHASE ";
  int found = 0;
  for (std::int32_t i = 0; i < w->PointCycles.Count(); ++i) {
    // Each item pairs a period, in the unit of the frame, with its text. The limits of the frame
    // themselves are allowed.
    const TDoubleAndString& item = w->PointCycles.Get(i);
    EXPECT_GE(item.Value, w->PeriodMin());
    EXPECT_LE(item.Value, w->PeriodMax());
    if (item.Text.find(mercury) != std::string::npos) {
      ++found;
      // rfind with position 0 tests for a prefix only, so a "1H" further on in the text does not
      // count.
      EXPECT_TRUE(item.Text.rfind("1H", 0) == 0 || item.Text.rfind("2H", 0) == 0) << item.Text;
    }
  }
  EXPECT_EQ(found, 2);
}

TEST_F(SpectrumWindowTest, ScriptCommands) {
  Load(300);
  // The last member marks a step-by-step run. It is false here, so the commands act on the window
  // in full.
  TSpectrumScriptContext context{QFont(), &table_, &profile_, false};
  // Without a window only "RUN_SPECTRUM" acts.
  EXPECT_TRUE(RunSpectrumScriptCommand("SPECTRUM_SET_LAST_CYCLES", "5", context));
  EXPECT_FALSE(RunSpectrumScriptCommand("NOT_A_SPECTRUM_COMMAND", "", context));

  ASSERT_TRUE(RunSpectrumScriptCommand("RUN_SPECTRUM", "", context));
  RUR_S29N1* w = SpectrumAnalyzer();
  ASSERT_NE(w, nullptr);
  windows_.emplace_back(w);
  // RUN_SPECTRUM leaves Updating set, and while it is set even a click on 'Recalculate' computes
  // nothing. SPECTRUM_EXTRACT_CYCLES further down clears it, so a script can set all options
  // before the one calculation.
  EXPECT_TRUE(w->Updating);
  EXPECT_EQ(w->CalcCount, 0);  // shown without calculating
  w->SpeedButton2->click();
  EXPECT_EQ(w->CalcCount, 0);

  // Text that is not a number leaves the edit at its 12.
  RunSpectrumScriptCommand("SPECTRUM_SET_LAST_CYCLES", "abc", context);
  EXPECT_EQ(w->NumInp3->Value(), 12);
  // Moves the selection off index 1 first, so the index below shows that the command also selects
  // the mode its value belongs to.
  w->ComboBox2->setCurrentIndex(0);
  RunSpectrumScriptCommand("SPECTRUM_SET_LAST_CYCLES", "7.5", context);
  EXPECT_EQ(w->NumInp3->Value(), 7.5);
  EXPECT_EQ(w->ComboBox2->currentIndex(), 1);
  // A negative number and a number with trailing text are both refused, and the mode chosen before
  // stays at index 1.
  RunSpectrumScriptCommand("SPECTRUM_SET_MAXPRICEBARS", "-1", context);
  RunSpectrumScriptCommand("SPECTRUM_SET_MAXPRICEBARS", "12x", context);
  EXPECT_EQ(w->ComboBox2->currentIndex(), 1);
  RunSpectrumScriptCommand("SPECTRUM_SET_MAXPRICEBARS", "2000", context);
  EXPECT_EQ(w->ComboBox2->currentIndex(), 2);
  EXPECT_EQ(w->LongEditMask1->Value(), 2000);
  EXPECT_EQ(w->LastBars, 2000);

  // Files inside "Solutions"; a name outside it is refused and nothing read.
  const std::string solutions = ProgramFilePath("Solutions");
  std::filesystem::create_directories(solutions);
  {
    TSpecIniFile ini(solutions + "Target.out");
    TPriceIndexRecord target = CloseIndex();
    target.SetStdField(2);
    WriteIndicatorSettings(ini, "OUTPUT0", target);
  }
  {
    // The file does exist and holds a value of its own, 444, so an unchanged SpinEdit8 shows that
    // the name was refused and not merely that nothing was found.
    TSpecIniFile ini(dir_.file("outside.ini"));
    ini.WriteInteger("OPTIONS", "SpinEdit8", 444);
  }
  {
    TSpecIniFile ini(solutions + "mine.ini");
    ini.WriteInteger("OPTIONS", "SpinEdit8", 333);
  }
  platform::TestDialogs dialogs;
  RunSpectrumScriptCommand("SPECTRUM_LOAD_INI", "../outside.ini", context);
  RunSpectrumScriptCommand("SPECTRUM_LOAD_INI", dir_.file("outside.ini"), context);
  // One message for each refused name, the relative and the absolute one. The count is still 2
  // after the target commands below, so a missing target file is passed over without a message.
  EXPECT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(w->SpinEdit8->value(), 600);
  RunSpectrumScriptCommand("SPECTRUM_LOAD_INI", "mine.ini", context);
  EXPECT_EQ(w->SpinEdit8->value(), 333);
  const TPriceIndexRecord before = w->PriceIndex;
  RunSpectrumScriptCommand("SPECTRUM_LOAD_TARGET", "missing.out", context);
  EXPECT_EQ(w->PriceIndex, before);
  RunSpectrumScriptCommand("SPECTRUM_LOAD_TARGET", "Target.out", context);
  EXPECT_EQ(w->PriceIndex.StdField(), 2);
  // The target becomes the default one too, not only the one in use.
  EXPECT_EQ(w->DefaultPriceIndex.StdField(), 2);
  EXPECT_EQ(dialogs.Shown().size(), 2u);

  // Ends the updating state and then calculates, which makes this the first calculation of the
  // window.
  RunSpectrumScriptCommand("SPECTRUM_EXTRACT_CYCLES", "", context);
  EXPECT_FALSE(w->Updating);
  EXPECT_EQ(w->CalcCount, 1);
  RunSpectrumScriptCommand("SPECTRUM_CLOSE", "", context);
  EXPECT_EQ(SpectrumAnalyzer(), nullptr);
}

// "SPECTRUM_GET_PD_OPTIONS": the style's spectrum part reaches every control
// it names, except in a step-by-step run, which leaves them to the user.
TEST_F(SpectrumWindowTest, ScriptTakesTheSolutionStylesSpectrumPart) {
  Load(300);
  const T_PD_All_Options saved = CurrentSolutionStyle();
  // A reference to the program-wide style, not a copy: the values set here are what the script
  // command reads, and `saved` puts the old ones back at the end.
  TFixedCyclesOptions& style = CurrentSolutionStyle().FixedCycles;
  style.MinCycleTicks = 14;
  style.BasicInterval = 2;
  style.LastBars = 250;
  style.MemoryCycles = 7.25;
  style.Overtones = 3;
  style.MinOvertoneTicks = 11;
  style.MetricMode = 2;
  style.Metric.Kind = 1;  // a cumulative measure: the true range
  style.Metric.Measure = 0;
  style.RestrictionBars = 400;
  style.WaveletCycles = 4;
  style.CriticalPeriodTicks = 90;
  style.WaveForm = 2;
  style.WaveFormBorders = 1;
  style.StrongestCycles = 9;
  ASSERT_TRUE(RunSpectrumScriptCommand("RUN_SPECTRUM", "", {QFont(), &table_, &profile_, false}));
  RUR_S29N1* w = SpectrumAnalyzer();
  ASSERT_NE(w, nullptr);
  windows_.emplace_back(w);

  // The last argument marks a step-by-step run: the command is accepted, but the controls and the
  // counts below keep their initial values.
  RunSpectrumScriptCommand("SPECTRUM_GET_PD_OPTIONS", "", {QFont(), &table_, &profile_, true});
  EXPECT_EQ(w->SpinEdit6->value(), 10);
  EXPECT_EQ(w->ComboBox4->currentIndex(), 0);
  EXPECT_EQ(w->MaxPriceBars, -1);
  EXPECT_EQ(w->AstroWCycleCount, 0);

  RunSpectrumScriptCommand("SPECTRUM_GET_PD_OPTIONS", "", {QFont(), &table_, &profile_, false});
  EXPECT_EQ(w->SpinEdit6->value(), 14);
  // A bar limit in the style selects the "Last %x Bars" mode and fills its edit. The number of
  // cycles still goes to NumInp3, though that mode is not the selected one.
  EXPECT_EQ(w->ComboBox2->currentIndex(), 2);
  EXPECT_EQ(w->LongEditMask1->Value(), 250);
  EXPECT_EQ(w->NumInp3->Value(), 7.25);
  EXPECT_EQ(w->SpinEdit3->value(), 3);
  EXPECT_EQ(w->SpinEdit7->value(), 11);
  EXPECT_EQ(w->ComboBox4->currentIndex(), 2);
  EXPECT_EQ(w->MetricIndex, 2);
  EXPECT_EQ(w->MetricSettings, style.Metric);
  // The metric keeps one value more than the table has positions.
  EXPECT_EQ(w->Metric.Values.Count(), table_.Positions() + 1) << "the other metric's clock built";
  EXPECT_LT(w->Metric.Step, 1e10);
  EXPECT_EQ(w->MaxPriceBars, 400);
  EXPECT_EQ(w->AstroWCycleCount, 4);
  EXPECT_EQ(w->SpinEdit8->value(), 90);
  EXPECT_EQ(w->ComboBox8->currentIndex(), 2);
  EXPECT_EQ(w->ComboBox9->currentIndex(), 1);
  EXPECT_EQ(w->SpinEditBestXCycles->value(), 9);
  // Comes after the last comparison, because `style` refers to this same object and would change
  // with it.
  CurrentSolutionStyle() = saved;
}

// The automatic extraction of a creator and "SPECTRUM_EXTRACT_CYCLES" look
// for astronomical W-cycles only when a count asks for them: the search
// walks the extracted cycles' activity, which switches the activity
// diagram on.
TEST_F(SpectrumWindowTest, AstronomicalWCyclesAreSoughtOnlyWhenCounted) {
  Load(300);
  const T_PD_All_Options saved = CurrentSolutionStyle();
  for (const std::int32_t count : {0, 2}) {
    SCOPED_TRACE(count);
    // Set before show(), since with AutoExtract the extraction and its search run inside it.
    CurrentSolutionStyle().FixedCycles.WaveletCycles = count;
    auto* w = new RUR_S29N1;
    windows_.emplace_back(w);
    w->Dynamic = &table_;
    w->Profile = &profile_;
    w->DefaultPriceIndex = CloseIndex();
    w->AutoExtract = true;
    w->show();
    // The request is used up by the one extraction, so a later show does not repeat it.
    EXPECT_FALSE(w->AutoExtract);
    EXPECT_GT(w->ListBox1->count(), 0) << "extracted";
    EXPECT_FALSE(CycleBoxList().empty()) << "into the model";
    EXPECT_EQ(w->CheckBox2->isChecked(), count != 0);
    EXPECT_EQ(w->CycleActivity.Count() > 0, count != 0);
  }

  ASSERT_TRUE(RunSpectrumScriptCommand("RUN_SPECTRUM", "", {QFont(), &table_, &profile_, false}));
  RUR_S29N1* w = SpectrumAnalyzer();
  ASSERT_NE(w, nullptr);
  windows_.emplace_back(w);
  CurrentSolutionStyle().FixedCycles.WaveletCycles = 0;
  // Carries the count of 0 from the style into the window, so the extraction that follows skips
  // the search.
  RunSpectrumScriptCommand("SPECTRUM_GET_PD_OPTIONS", "", {QFont(), &table_, &profile_, false});
  RunSpectrumScriptCommand("SPECTRUM_EXTRACT_CYCLES", "", {QFont(), &table_, &profile_, false});
  EXPECT_FALSE(w->CheckBox2->isChecked());
  // Sets the count on the window itself, past the style. This extraction has to follow the one
  // with 0, because CheckBox2 must still be clear for the change to show.
  w->AstroWCycleCount = 1;
  RunSpectrumScriptCommand("SPECTRUM_EXTRACT_CYCLES", "", {QFont(), &table_, &profile_, false});
  EXPECT_TRUE(w->CheckBox2->isChecked());
  CurrentSolutionStyle() = saved;
}

// A long history waits for 'Recalculate' on show, but a window that
// extracts on its own (a back test, a script) calculates first: otherwise
// it would extract nothing and the run would go on without its cycles.
TEST_F(SpectrumWindowTest, ALongHistoryIsCalculatedOnShowOnlyWhenTheWindowExtracts) {
  // Exactly the limit, so a history of that many bars already counts as long.
  Load(RUR_S29N1::kNoCalculationOnShowBars);
  for (const bool extract : {false, true}) {
    SCOPED_TRACE(extract);
    auto* w = new RUR_S29N1;
    windows_.emplace_back(w);
    w->Dynamic = &table_;
    w->Profile = &profile_;
    w->DefaultPriceIndex = CloseIndex();
    w->AutoExtract = extract;
    w->show();
    EXPECT_EQ(w->CalcCount, extract ? 1 : 0);
    // Without the calculation there is no spectrum to take cycles from, so the list fills only in
    // the pass that extracts.
    EXPECT_EQ(w->ListBox1->count() > 0, extract);
  }
}

TEST(SolutionsFilePath, KeepsNamesInsideTheFolder) {
  // Declared first, so that ProgramFilePath resolves inside the temporary folder.
  test::TempProgramDir dir;
  const std::string folder = ProgramFilePath("Solutions");
  // `inside` tells whether the name must be accepted. What counts is where the name ends up, not
  // whether it contains "..": "sub\..\a.ini" goes down and back up and stays in the folder, while
  // "sub/../../a.ini" climbs one level more and leaves it. Backslashes separate folders like
  // slashes do, and rooted names, drive letters, "~" and the empty name are refused.
  struct Row {
    const char* name;
    bool inside;
  };
  for (const Row& r : {Row{"a.ini", true}, Row{"sub/a.ini", true}, Row{"sub\\..\\a.ini", true},
                       Row{"./a.ini", true}, Row{"../a.ini", false}, Row{"sub/../../a.ini", false},
                       Row{"/etc/passwd", false}, Row{"C:\\x.ini", false}, Row{"\\x.ini", false},
                       Row{"", false}, Row{"~/x.ini", false}}) {
    SCOPED_TRACE(r.name);
    // An empty result is the refusal, so callers must test for it before opening the file.
    const std::string path = SolutionsFilePath(r.name);
    EXPECT_EQ(!path.empty(), r.inside);
    if (r.inside) {
      EXPECT_EQ(path.substr(0, folder.size()), folder);
    }
  }
}

TEST_F(SpectrumWindowTest, Notifications) {
  Load(200);
  RUR_S29N1* w = Open();
  EXPECT_TRUE(w->UserMessage(RUR_S29N1::kAcceptedMessage, 0, 0));
  EXPECT_TRUE(w->UserMessage(RUR_S29N1::kRepaintPeriodogramMessage, 0, 0));
  // Checked before the broadcast, to show that the two messages above are handled without
  // releasing the window.
  EXPECT_FALSE(w->Released());
  // Sent through the platform and not to the window directly, so this also covers that an open
  // window receives broadcasts. It is the message on which the window lets itself go.
  platform::BroadcastUserMessage(RUR_S29N1::kModelsInvalidMessage, 0, 0);
  EXPECT_TRUE(w->Released());
}

}  // namespace
}  // namespace pendrel
