// The Spectrum Analyzer's cycles as its buttons reach them: 'Extr' and the
// 'Extracted Cycles' list, the Cycle Box and the cycle model, the events
// file and the extracted-cycles file, the harmonic fit with its message to
// the main window and the 'Harmonics Box'.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "events/models/event_models.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/cycle_extraction.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "spectrum_window_fixture.h"

// Stands for the main window: records what reaches it.
class TForm1 : public TForm {
  Q_OBJECT

 public:
  // The requests to open a model module; the clipboard notices are not.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    if (message == 1404) Received.push_back({message, arg1, arg2});
    return true;
  }
  struct Message {
    int message;
    std::intptr_t arg1;
    std::intptr_t arg2;
  };
  std::vector<Message> Received;
};

namespace pendrel {
namespace {

class SpectrumCyclesTest : public SpectrumWindowTest {
 protected:
  // Lines for the periods (in the metric's unit) at grid indexes 100, 200 ..
  static void SetCycles(RUR_S29N1& w, const std::vector<double>& periods) {
    w.CycleTexts.clear();
    w.CycleEventsPhase0.Clear();
    w.CycleEventsPhase90.Clear();
    for (std::size_t k = 0; k < periods.size(); ++k)
      w.AddExtractedCycle(periods[k], static_cast<std::int32_t>(100 * (k + 1)));
    w.RefreshCycleList();
  }
  static int Kind(const TEvList& list, int kind) {
    return static_cast<int>(std::count_if(list.ItemList().begin(), list.ItemList().end(),
                                          [&](const TEvListItem& i) { return i.event.T == kind; }));
  }
};

double FirstPeriod(const RUR_S29N1& w) {
  double period = 0;
  std::int32_t index = 0;
  ParseCycleLine(w.CycleTexts.at(0), period, index);
  return period;
}

TEST_F(SpectrumCyclesTest, ExtrListsTheStrongestCyclesOnce) {
  Load(600);
  RUR_S29N1* w = Open();
  ASSERT_EQ(w->Background.Count(), w->Calc.Spectrum.Count());
  w->BitBtn1->click();
  ASSERT_FALSE(w->CycleTexts.empty());
  EXPECT_LE(w->CycleTexts.size(), 5u * 2);
  // The 50-day cycle of the closes is the strongest.
  EXPECT_NEAR(FirstPeriod(*w), 50, 3);
  ASSERT_EQ(w->ListBox1->count(), static_cast<int>(w->CycleTexts.size()));
  EXPECT_TRUE(w->ListBox1->Checked(0));
  EXPECT_EQ(w->ListBox1->ItemText(0).rfind(PeriodToStr(1, FirstPeriod(*w)).substr(0, 3), 0), 0u);
  EXPECT_NE(w->ListBox1->ItemText(0).find(" (FIT: "), std::string::npos);
  // Two wave-form events per line, at phases 0 and 90, of the line's period.
  ASSERT_EQ(w->CycleEventsPhase0.Count(), static_cast<int>(w->CycleTexts.size()));
  ASSERT_EQ(w->CycleEventsPhase90.Count(), static_cast<int>(w->CycleTexts.size()));
  const auto* f0 = w->CycleEventsPhase0.ItemList()[0].event.Fields<44>();
  const auto* f90 = w->CycleEventsPhase90.ItemList()[0].event.Fields<44>();
  ASSERT_TRUE(f0 && f90);
  // The line holds the period to ten decimals.
  EXPECT_NEAR(f0->W_3, FirstPeriod(*w), 1e-10);
  EXPECT_EQ(f0->W_4, 0);
  EXPECT_EQ(f90->W_4, 90);
  EXPECT_EQ(w->CycleEventsPhase0.GetItem(0).OrbKernelParam, 2.7);

  // A second 'Extr' adds no line twice.
  w->BitBtn1->click();
  const std::set<std::string> distinct(w->CycleTexts.begin(), w->CycleTexts.end());
  EXPECT_EQ(distinct.size(), w->CycleTexts.size());
  EXPECT_EQ(w->CycleEventsPhase0.Count(), static_cast<int>(w->CycleTexts.size()));

  // 'Delete Cycle' on the last item leaves none selected.
  const int last = w->ListBox1->count() - 1;
  w->ListBox1->setCurrentRow(last);
  w->BitBtn3->click();
  EXPECT_EQ(w->ListBox1->count(), last);
  EXPECT_EQ(w->ListBox1->currentRow(), -1);
  EXPECT_EQ(w->CycleEventsPhase90.Count(), last);
  // 'Clear' empties the list and both event lists.
  w->BitBtn4->click();
  EXPECT_TRUE(w->CycleTexts.empty());
  EXPECT_EQ(w->ListBox1->count(), 0);
  EXPECT_EQ(w->CycleEventsPhase0.Count(), 0);
}

TEST_F(SpectrumCyclesTest, ExtrOnAZoomedViewUsesTheVisiblePoints) {
  Load(600);
  RUR_S29N1* w = Open();
  w->BitBtn1->click();
  std::int32_t index = 0;
  double period = 0;
  ParseCycleLine(w->CycleTexts.at(0), period, index);
  // The view starts well right of the 50-day peak.
  w->BitBtn4->click();
  w->ViewFirst = index + 30;
  w->ViewLast = w->Calc.Spectrum.Count() - 1;
  w->BitBtn1->click();
  for (const std::string& line : w->CycleTexts) {
    std::int32_t i = 0;
    ParseCycleLine(line, period, i);
    EXPECT_GE(i, w->ViewFirst - 4) << line;
  }
  // A view of five points does nothing.
  w->BitBtn4->click();
  w->ViewFirst = index - 2;
  w->ViewLast = index + 2;
  w->BitBtn1->click();
  EXPECT_TRUE(w->CycleTexts.empty());
}

TEST_F(SpectrumCyclesTest, SelectedTwiceAddsACycleAndItsOvertonesOnce) {
  Load(600);
  RUR_S29N1* w = Open();
  SetCycles(*w, {50, 30});
  w->ListBox1->SetChecked(1, false);
  // Overtones down to 8 days: 50 / 2 .. 50 / 6.
  w->BitBtn2->click();
  w->BitBtn2->click();
  std::vector<std::string> expected = {CycleLinePeriodWord(w->CycleTexts[0])};
  for (int k = 2; k <= 6; ++k) expected.push_back(FloatToFixed(20, 10, 50.0 / k));
  EXPECT_EQ(CycleBoxList(), expected);
  ASSERT_EQ(w->CycleModelPeriods.Count(), 1);
  EXPECT_EQ(w->CycleModelPeriods.Get(0), 50);
  ASSERT_EQ(w->CycleModel.Count(), 12);
  for (const TEvListItem& item : w->CycleModel.ItemList()) {
    EXPECT_EQ(item.event.GrInd, 0);
    EXPECT_EQ(item.event.T, 30);
  }
  EXPECT_EQ(w->CycleModel.ItemList()[11].event.Fields<30>()->NEV3, 50.0 / 6);
  // The Box: one row per line, two wave-form events per line, all copied
  // to the events clipboard.
  EXPECT_EQ(w->ListBox2->count(), 6);
  EXPECT_EQ(w->ListBox2->item(0)->text().toStdString(), PeriodToStr(1, 50));
  EXPECT_EQ(w->Panel7->text().toStdString(), "6");
  EXPECT_EQ(CycleBoxEvents().Count(), 12);
  EXPECT_EQ(Kind(CycleBoxEvents(), 44), 12);
  EXPECT_EQ(EventsClipboard().Count(), 12);

  // The unchecked cycle next: it gets a group of its own.
  w->ListBox1->SetChecked(1, true);
  w->BitBtn2->click();
  EXPECT_EQ(w->CycleModelPeriods.Count(), 2);
  EXPECT_EQ(w->CycleModel.GetItem(w->CycleModel.Count() - 1).event.GrInd, 1);

  // 'Delete Cycle' of the Box removes the line and its events, not the
  // model's events.
  const int model = w->CycleModel.Count();
  const int box = static_cast<int>(CycleBoxList().size());
  w->PageControl1->setCurrentWidget(w->TabSheet3);
  w->ListBox2->setCurrentRow(0);
  w->BitBtn5->click();
  EXPECT_EQ(static_cast<int>(CycleBoxList().size()), box - 1);
  EXPECT_EQ(CycleBoxEvents().Count(), 2 * (box - 1));
  EXPECT_EQ(w->CycleModel.Count(), model);
  EXPECT_EQ(w->ListBox2->currentRow(), 0);
  // 'Clear' of the Box empties the model too, and the clipboard.
  w->BitBtn6->click();
  EXPECT_TRUE(CycleBoxList().empty());
  EXPECT_EQ(w->CycleModel.Count(), 0);
  EXPECT_EQ(w->CycleModelPeriods.Count(), 0);
  EXPECT_EQ(EventsClipboard().Count(), 0);
  EXPECT_EQ(w->Panel7->text().toStdString(), "0");
}

TEST_F(SpectrumCyclesTest, WeekdayCyclesAndTheMinimumPeriod) {
  Load(600);
  RUR_S29N1* w = Open();
  w->SpinEdit3->setValue(1);
  w->SpinEdit7->setValue(1);
  // Two weekly lines: listed and counted, the seven day-of-week events once.
  SetCycles(*w, {7, 30, 6.5});
  w->BitBtn7Click();
  EXPECT_EQ(w->ListBox2->count(), 3);
  EXPECT_EQ(w->Panel7->text().toStdString(), "3");
  EXPECT_EQ(Kind(CycleBoxEvents(), 44), 2);
  EXPECT_EQ(Kind(CycleBoxEvents(), 14), 7);
  EXPECT_EQ(CycleBoxEvents().Count(), 9);
  // The model keeps every accepted cycle.
  EXPECT_EQ(w->CycleModel.Count(), 6);

  // Price bars: a 5-bar cycle under a minimum of 7 ticks adds nothing, a
  // 14-bar one its 7-bar overtone as well, negative.
  w->BitBtn6->click();
  w->ComboBox4->setCurrentIndex(1);
  w->MetricIndex = 1;
  w->SpinEdit7->setValue(7);
  w->SpinEdit3->setValue(3);
  SetCycles(*w, {5});
  w->BitBtn7Click();
  EXPECT_TRUE(CycleBoxList().empty());
  EXPECT_EQ(w->CycleModel.Count(), 0);
  SetCycles(*w, {14});
  w->BitBtn7Click();
  const std::vector<std::string> expected = {"-" + CycleLinePeriodWord(w->CycleTexts[0]),
                                             FloatToFixed(20, 10, -7)};
  EXPECT_EQ(CycleBoxList(), expected);
  ASSERT_EQ(w->CycleModelPeriods.Count(), 1);
  EXPECT_EQ(w->CycleModelPeriods.Get(0), -14);
  ASSERT_EQ(w->CycleModel.Count(), 4);
  EXPECT_EQ(w->CycleModel.ItemList()[3].event.Fields<30>()->NEV3, -7);
  EXPECT_EQ(w->ListBox2->item(1)->text().toStdString(), "     7.00000 bars");
  // 7 bars is no weekday cycle (4 to 6 bars are).
  EXPECT_EQ(Kind(CycleBoxEvents(), 14), 0);
}

TEST_F(SpectrumCyclesTest, TheOtherMetricReachesTheBoxButNotTheModel) {
  Load(600);
  RUR_S29N1* w = Open();
  w->MetricIndex = 2;
  w->SpinEdit3->setValue(2);
  w->SpinEdit7->setValue(1);
  // The metric makes time-wave events of its own.
  w->TimeWaveEvent = [](std::int32_t quarter, std::int32_t, double period, TEventDef& e) {
    e.SetKind(33);
    e.Fields<33>()->METR1 = static_cast<std::uint8_t>(quarter);
    e.Fields<33>()->METR4 = 360 / period;
    return true;
  };
  w->CycleTexts = {CycleLineText(30, 100)};
  w->BitBtn7Click();
  EXPECT_EQ(CycleBoxList().size(), 2u);
  EXPECT_EQ(w->CycleModel.Count(), 0);
  EXPECT_EQ(w->CycleModelPeriods.Count(), 0);
  EXPECT_EQ(Kind(CycleBoxEvents(), 33), 4);
}

TEST_F(SpectrumCyclesTest, OkOnAnEmptyBoxTakesEveryCycle) {
  Load(600);
  RUR_S29N1* w = Open();
  SetCycles(*w, {50, 30});
  for (int i = 0; i < 2; ++i) w->ListBox1->SetChecked(i, false);
  w->ExternalRun = true;
  w->BitBtn8->click();
  // Unchecked as they are, both cycles are in the Box; a driven window stays.
  EXPECT_EQ(w->CycleModelPeriods.Count(), 2);
  EXPECT_TRUE(w->isVisible());
  w->BitBtn9->click();
  EXPECT_TRUE(w->isVisible());
  w->ExternalRun = false;
  w->BitBtn9->click();
  EXPECT_FALSE(w->isVisible());
}

TEST_F(SpectrumCyclesTest, ExtractCyclesAndAddToCycleBoxStartsAfresh) {
  Load(600);
  RUR_S29N1* w = Open();
  CycleBoxList() = {"123"};
  w->BitBtnAll->click();
  ASSERT_FALSE(CycleBoxList().empty());
  EXPECT_NE(CycleBoxList().front(), "123");
  EXPECT_NEAR(w->CycleModelPeriods.Get(0), 50, 3);
  EXPECT_GT(w->CycleModel.Count(), 0);
}

TEST_F(SpectrumCyclesTest, TheEventsFileIsSavedInLib) {
  Load(600);
  RUR_S29N1* w = Open();
  SetCycles(*w, {50});
  w->BitBtn7Click();
  const std::string lib = ProgramFilePath("Lib");
  std::filesystem::remove_all(lib);
  platform::TestDialogs dialogs;
  dialogs.AnswerText(lib + "cycles.txt");
  w->BitBtn181->click();
  ASSERT_TRUE(std::filesystem::exists(lib + "cycles.hyp"));
  TEvList read;
  read.LoadFromFile(lib + "cycles.hyp", "", 0);
  EXPECT_EQ(read.Count(), CycleBoxEvents().Count());
  ASSERT_EQ(dialogs.Shown().size(), 1u);
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SpectrumCyclesTest, TheExtractedCyclesFileKeepsToTheProgramFolder) {
  Load(600);
  RUR_S29N1* w = Open();
  SetCycles(*w, {50, 12.5});
  table_.History().LoadedFile = "..\\..\\elsewhere/../data/SPX.txt";
  w->ComboBox2->setCurrentIndex(1);
  ASSERT_TRUE(w->SpeedButton20Click());
  const std::string file = ProgramFilePath("") + "WWWSPX.cyc";
  EXPECT_EQ(w->ExtractedCyclesFileName(), file);
  std::string date;
  table_.History().FormatTime(0, false, profile_.Lbc(), false, date);
  EXPECT_EQ(ReadFile(file), date + "\r\n" + FloatToAdaptive(true, 50) + "\r\n" +
                                FloatToAdaptive(true, 12.5) + "\r\n");
  w->ComboBox2->setCurrentIndex(2);
  EXPECT_EQ(w->ExtractedCyclesFileName(), ProgramFilePath("") + "WWWSPX.cyc1");
  // "Use All Points" names no file: nothing is written.
  w->ComboBox2->setCurrentIndex(0);
  EXPECT_FALSE(w->SpeedButton20Click());
  EXPECT_EQ(w->ExtractedCyclesFileName(), "");
}

TEST_F(SpectrumCyclesTest, TheFitWeighsEachCycleAndAsksForTheBradleyModule) {
  Load(600);
  RUR_S29N1* w = Open();
  auto main = std::make_unique<TForm1>();
  // No cycles: no groups, the empty model is still handed over.
  w->SpeedButton5->click();
  EXPECT_EQ(w->CycleModel.Brad_CountGroups, 0);
  ASSERT_EQ(main->Received.size(), 1u);
  EXPECT_EQ(main->Received[0].message, 1404);
  EXPECT_EQ(main->Received[0].arg1, 100);

  // One 50-day cycle with two overtones: one group of six events.
  w->SpinEdit3->setValue(3);
  w->SpinEdit7->setValue(1);
  SetCycles(*w, {50});
  w->BitBtn7Click();
  w->SpeedButton5->click();
  ASSERT_EQ(w->CycleModel.Count(), 6);
  EXPECT_EQ(w->CycleModel.Brad_CountGroups, 1);
  EXPECT_EQ(w->CycleModel.Brad_Headers, PeriodToStr(0, 50) + "@");
  // The 50-day cycle of the closes outweighs its overtones.
  const auto amplitude = [&](int k) {
    return std::hypot(w->CycleModel.GetItem(2 * k).WEIGHT, w->CycleModel.GetItem(2 * k + 1).WEIGHT);
  };
  EXPECT_GT(amplitude(0), 10 * amplitude(1));
  EXPECT_GT(amplitude(0), 10 * amplitude(2));
  EXPECT_EQ(EventsClipboard().Count(), 6);
  EXPECT_EQ(EventsClipboard().Brad_CountGroups, 1);
  EXPECT_EQ(main->Received.size(), 2u);
}

TEST_F(SpectrumCyclesTest, TheHarmonicsBoxShowsRelativeAmplitudes) {
  Load(600);
  RUR_S29N1* w = Open();
  // Whole numbers of cycles in 600 days: the sums of each period see only
  // their own cosine.
  TQoraSpectrum& series = w->Calc.SeriesSpectrum;
  series.Clear();
  for (int i = 0; i < 600; ++i)
    series.Add(2 * std::cos(2 * std::numbers::pi * i / 20) +
               std::cos(2 * std::numbers::pi * i / 30) + std::cos(2 * std::numbers::pi * i / 50));
  w->ComboBox1->setCurrentIndex(0);
  w->CycleTexts = {CycleLineText(20, 100), CycleLineText(30, 200), CycleLineText(50, 300)};
  int shown = 0;
  HarmonicsBoxWindow() = [&](const THarmonicsBoxContent&) { ++shown; };
  w->BitBtn16->click();
  HarmonicsBoxWindow() = nullptr;
  EXPECT_EQ(shown, 1);
  const THarmonicsBoxContent& box = w->Harmonics;
  // From the last line to the first.
  ASSERT_EQ(box.Lines.size(), 3u);
  EXPECT_NE(box.Lines[0].find("  Ampl=25.00%"), std::string::npos) << box.Lines[0];
  EXPECT_NE(box.Lines[1].find("  Ampl=25.00%"), std::string::npos) << box.Lines[1];
  EXPECT_NE(box.Lines[2].find("  Ampl=50.00%"), std::string::npos) << box.Lines[2];
  EXPECT_EQ(box.Lines[2].rfind(PeriodToStr(0, 20).substr(0, 2), 0), 0u);
  EXPECT_EQ(box.Colours,
            (std::vector<platform::TColor>{platform::clRed, platform::clBlue, platform::clBlack}));
  ASSERT_EQ(box.Harmonics.size(), 3u);
  ASSERT_EQ(box.HarmonicSum.size(), 600u);
  ASSERT_EQ(box.Target.size(), 600u);
  double sum = 0;
  for (const auto& h : box.Harmonics) sum += h[10];
  EXPECT_NEAR(box.HarmonicSum[10], sum, 1e-9);
  double peak = 0;
  for (double v : box.Harmonics[2]) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 50, 0.5);
}

TEST_F(SpectrumCyclesTest, TheHarmonicsBoxCurveLiesOnTheCosineItMeasured) {
  Load(600);
  RUR_S29N1* w = Open();
  // One cosine of 20 days with a phase of 40 degrees at the moment of each
  // analysed item: a whole number of cycles, so the sums see it alone.
  const double period = 20.0 / 36525, phase = 40 * std::numbers::pi / 180;
  const auto cosine = [&](double tau) {
    return std::cos(2 * std::numbers::pi * tau / period + phase);
  };
  TQoraSpectrum& series = w->Calc.SeriesSpectrum;
  series.Clear();
  for (int i = 0; i < 600; ++i) series.Add(cosine(w->SeriesStartTime + i * w->ItemSpan()));
  w->ComboBox1->setCurrentIndex(0);
  w->CycleTexts = {CycleLineText(20, 100)};
  HarmonicsBoxWindow() = [](const THarmonicsBoxContent&) {};
  w->BitBtn16->click();
  HarmonicsBoxWindow() = nullptr;
  const THarmonicsBoxContent& box = w->Harmonics;
  ASSERT_EQ(box.Harmonics.size(), 1u);
  ASSERT_EQ(box.Harmonics[0].size(), 600u);
  // The one cycle weighs 100 per cent: the curve is the cosine itself.
  for (std::int32_t t = 1; t <= 600; t += 7) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(box.Harmonics[0][static_cast<std::size_t>(t - 1)] / 100,
                cosine(table_.TimeOfBar(t)), 1e-6);
  }
}

}  // namespace
}  // namespace pendrel

#include "spectrum_cycles_test.moc"
