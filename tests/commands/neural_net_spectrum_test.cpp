// The neural-net window opened through the main window's "Neural Net"
// command, with the spectrum windows registered as the program registers
// them: a back test of "Spectral NN Model" takes its inputs from a real
// Spectrum Analyzer at every learning border, and the criteria menu's
// "Extract Astronomical Cycles" and "Extract Cycles from Spectrum" append
// what the terms window or the analyzer found on OK.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "commands/main_window_commands.h"
#include "events/models/event_models.h"
#include "foundation/chart/element_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/real6.h"
#include "main_window_fixture.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/ui/input_generator_dialogs.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/spectrum/ui/planetary_terms_windows.h"
#include "models/spectrum/ui/side_windows.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "neural_net_presets.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "shell/criteria_sources.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

class NeuralNetSpectrumTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    delete net_.data();
    FreeReleased();
    ShellEntryPoints() = saved_points_;
    CriteriaSources() = saved_sources_;
    CurrentSolutionStyle() = saved_style_;
    RegisterWindowClass(TWWPD_NN::kClassName, nullptr);
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars (closes swinging with a 31.4-day
  // cycle) and the LBC at `lbc_bar`, then the user's "Neural Net".
  TWWPD_NN* OpenThroughTheMenu(int bars, int lbc_bar) {
    TForm1& w = ShownWithTable(bars);
    w.LbcProfile()->SetLbc(w.BarTable().History().Bar(lbc_bar)->Moment);
    EXPECT_TRUE(w.BarTable().FillBars(false, false));
    RegisterSpectrumAnalyzerWindow();
    RegisterPlanetaryTermsWindows();
    net_ = OpenNeuralNetFromTheMenu(w);
    return net_;
  }
  // An entry of the criteria menu as the menu button shows it.
  static QAction* CriteriaEntry(TTPD_NN_Window& frame, const char* name) {
    frame.SpeedButton26Click();
    auto* entry = frame.PopupMenu3->findChild<QAction*>(name);
    frame.PopupMenu3->hide();
    return entry;
  }
  // Spectrum Analyzers still alive (not released).
  static int LiveAnalyzers() {
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* a = qobject_cast<RUR_S29N1*>(top); a != nullptr && !a->Released()) ++n;
    return n;
  }

  QPointer<TWWPD_NN> net_;
  const TShellEntryPoints saved_points_ = ShellEntryPoints();
  const TCriteriaSources saved_sources_ = CriteriaSources();
  const T_PD_All_Options saved_style_ = CurrentSolutionStyle();
};

TEST_F(NeuralNetSpectrumTest, SpectralModelBackTestTakesItsInputsFromTheAnalyzerAtEveryBorder) {
  TWWPD_NN* net = OpenThroughTheMenu(400, 300);
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  ASSERT_TRUE(frame.Model->Initialised());
  const T_PD_All_Options style = CurrentSolutionStyle();

  // The real analyzer, watched: the border it works at, the style it sees
  // and the cycles it hands back.
  const auto analyzer = ShellEntryPoints().RunSpectrumForBackTesting;
  ASSERT_TRUE(analyzer) << "registered with the analyzer's window class";
  struct Call {
    double lbc;
    std::int32_t strongest;
    int cycles;
    bool ran;
  };
  std::vector<Call> calls;
  ShellEntryPoints().RunSpectrumForBackTesting = [&](TFindDynamic& table, TPredictorProfile* p,
                                                     TEvList& cycles, bool preview) {
    const int before = cycles.Count();
    const bool ran = analyzer(table, p, cycles, preview);
    calls.push_back({p->Lbc(), CurrentSolutionStyle().FixedCycles.StrongestCycles,
                     cycles.Count() - before, ran});
    EXPECT_EQ(LiveAnalyzers(), 0) << "the analyzer is closed once it handed its cycles";
    return ran;
  };

  auto info = std::make_shared<TBack_Testing_Info>();
  TBT_Model_Info model;
  model.Name = kSpectralModelName;
  model.TrainingSteps = 30;
  model.HiddenNeurons = 3;
  model.FixedCycles.StrongestCycles = 2;
  model.FixedCycles.Overtones = 1;
  info->Models.push_back(model);
  info->Outputs.push_back(std::make_unique<TStockEventStruct>(
      window_->BarTable(), frame.Model->TimeAxis, PriceGoesUp()));
  TBT_Criterion criterion;
  criterion.BarsAfterLbc = 5;
  info->Criteria.push_back(criterion);
  info->Increments = 2;
  frame.BackTestingSeed = 7;
  frame.BackTestingViewer = [](TBack_Testing_Info&) {};
  const double lbc = window_->LbcProfile()->Lbc();
  frame.RunBackTesting(info, false);

  // A model whose inputs follow the border is loaded at every shift.
  ASSERT_EQ(calls.size(), 3u);
  for (std::size_t j = 0; j < calls.size(); ++j) {
    SCOPED_TRACE(j);
    EXPECT_TRUE(calls[j].ran);
    EXPECT_EQ(calls[j].strongest, 2) << "the entry's spectrum settings stand in the style";
    // The two strongest cycles, no overtones: two events each, one per
    // phase (the analyzer's own five with six overtones give about 34).
    EXPECT_EQ(calls[j].cycles, 4);
    EXPECT_EQ(info->State(0, 0, 0, static_cast<std::int32_t>(j), 0), 1) << "scored";
    if (j > 0) {
      EXPECT_NE(calls[j].lbc, calls[j - 1].lbc);
    }
  }
  EXPECT_EQ(CurrentSolutionStyle(), style);
  EXPECT_EQ(window_->LbcProfile()->Lbc(), lbc);
  EXPECT_EQ(LiveAnalyzers(), 0);
  bool refused = false;
  for (const platform::ShownDialog& d : dialogs_.Shown())
    if (d.text == "This model can not be set in your Neural Network!") refused = true;
  EXPECT_TRUE(refused) << "the generated model is not set into the net afterwards";
}

// The criteria master's "Regular Wavelet" dialog takes its committee cycles
// from the program's Spectrum Committee as the start registers it: the page
// is offered only while the committee holds a peak, "Try" takes its
// strongest peaks, and the page's picture is the committee's own with the
// taken periods marked.
TEST_F(NeuralNetSpectrumTest, RegularWaveletsTakeTheCommitteesStrongestCycles) {
  RegisterSpectrumSideWindows();
  const auto committee_page_shown = [] {
    RUR_S50_InteractCycles d;
    d.ReadSettings();
    return d.PageControl1->isTabVisible(1);
  };
  EXPECT_FALSE(committee_page_shown()) << "no committee";
  auto committee = std::make_unique<TWSp_Committee>();
  EXPECT_FALSE(committee_page_shown()) << "an empty committee";
  TQoraDoubleAndDoubleList pairs;
  for (int p = 5; p <= 200; ++p) {
    const double a = (p - 40) / 3.0, b = (p - 90) / 5.0;
    pairs.Add(p, 1 + 3 * std::exp(-a * a) + 2 * std::exp(-b * b), 0);
  }
  committee->AddComponent(pairs, "LBC=1");

  RUR_S50_InteractCycles d;
  d.BarDays = 1;
  d.ReadSettings();
  ASSERT_TRUE(d.PageControl1->isTabVisible(1));
  d.PageControl1->setCurrentIndex(1);
  d.SpinEdit2->setValue(5);
  d.resize(560, 480);
  d.show();
  d.TryClick();
  EXPECT_EQ(d.CommitteePeriods, (std::vector<double>{40, 90}));
  const QImage picture = d.PaintBox1->grab().toImage();
  int curve = 0, marks = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c == QColor(255, 0, 0)) ++curve;  // the component's colour
      if (c == QColor(0, 128, 128)) ++marks;
    }
  EXPECT_GT(curve, 0) << "the committee draws itself";
  EXPECT_GT(marks, 0) << "the taken periods are marked";
}

// A back test in "Debug" previews each spectral model: the message waits
// for the user before the analyzer that shows the cycles closes.
TEST_F(NeuralNetSpectrumTest, APreviewWaitsForTheUserBeforeTheAnalyzerCloses) {
  TWWPD_NN* net = OpenThroughTheMenu(400, 300);
  ASSERT_NE(net, nullptr);
  dialogs_.ClearShown();
  TEvList cycles;
  const auto& run = ShellEntryPoints().RunSpectrumForBackTesting;
  ASSERT_TRUE(run);
  ASSERT_TRUE(run(window_->BarTable(), window_->LbcProfile(), cycles, true));
  int previews = 0;
  for (const platform::ShownDialog& d : dialogs_.Shown()) previews += d.text == kBackTestingPreview;
  EXPECT_EQ(previews, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(LiveAnalyzers(), 0);
  dialogs_.ClearShown();
  ASSERT_TRUE(run(window_->BarTable(), window_->LbcProfile(), cycles, false));
  for (const platform::ShownDialog& d : dialogs_.Shown()) EXPECT_NE(d.text, kBackTestingPreview);
}

TEST_F(NeuralNetSpectrumTest, AnEmptyHistoryGivesNoCycles) {
  TWWPD_NN* net = OpenThroughTheMenu(60, 50);
  ASSERT_NE(net, nullptr);
  // No bars before the border: the analyzer has nothing to calculate.
  TFindDynamic empty;
  TPredictorProfile profile(empty);
  TEvList cycles;
  ASSERT_TRUE(ShellEntryPoints().RunSpectrumForBackTesting);
  EXPECT_FALSE(ShellEntryPoints().RunSpectrumForBackTesting(empty, &profile, cycles, true));
  EXPECT_EQ(cycles.Count(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(LiveAnalyzers(), 0);
}

TEST_F(NeuralNetSpectrumTest, ExtractAstronomicalCyclesAppendsTheFoundCyclesOnOk) {
  TWWPD_NN* net = OpenThroughTheMenu(300, 299);
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  // A body whose longitude turns with the closes' cycle, so that the
  // search has a term to find.
  TFindDynamic& table = window_->BarTable();
  for (int row = 1; row <= table.Positions(); ++row) {
    TDynamicBar& rec = *table.Bar(row);
    const double day = (table.TimeOfBar(row) - table.TimeOfBar(1)) * 36525;
    rec.Longitudes[1] = DoubleToReal6OrMissing(FloatMod(360, 360 * day / (10 * std::numbers::pi)));
  }
  frame.Model->SetCriteria(SunCriteria());
  const int before = frame.Model->Criteria.Count();

  QAction* item = CriteriaEntry(frame, "ExtractAstronomicalCycles1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled()) << "the spectrum side registered its picker";

  struct Case {
    const char* label;
    int result;
  } cases[] = {{"Cancel", platform::mrCancel}, {"OK", platform::mrOk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::size_t terms = 0;
    bool ok_mode = false;
    dialogs_.AnswerModal([&](QWidget& window) {
      auto& w = dynamic_cast<TTPD_Pl_Terms&>(window);
      EXPECT_EQ(w.Dynamic, &table);
      EXPECT_EQ(w.Profile, window_->LbcProfile());
      ok_mode = w.OkButton && w.BitBtn1->text() == "OK";
      w.show();
      w.BitBtn1->click();
      terms = w.Terms.size();
      return c.result;
    });
    ClearEventsClipboard();
    item->trigger();
    EXPECT_TRUE(ok_mode);
    if (c.result == platform::mrCancel) {
      EXPECT_EQ(frame.Model->Criteria.Count(), before);
      continue;
    }
    EXPECT_GT(terms, 0u);
    // The events the window made for the found terms, after the inputs
    // (the list's cycle check may add its constant cycle too).
    const TEvList& made = EventsClipboard();
    ASSERT_GT(made.Count(), 0);
    ASSERT_GE(frame.Model->Criteria.Count(), before + made.Count());
    const std::vector<TEvListItem>& inputs = frame.Model->Criteria.ItemList();
    for (int k = 0; k < before; ++k) EXPECT_EQ(inputs[k].name, "Sun " + std::to_string(k));
    for (const TEvListItem& cycle : made.ItemList())
      EXPECT_NE(std::find_if(inputs.begin() + before, inputs.end(),
                             [&](const TEvListItem& input) { return input.event == cycle.event; }),
                inputs.end());
  }
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<TTPD_Pl_Terms*>(top)) {
      EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(NeuralNetSpectrumTest, ExtractCyclesFromSpectrumAppendsTheCycleBoxOnOk) {
  TWWPD_NN* net = OpenThroughTheMenu(300, 299);
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  frame.Model->SetCriteria(SunCriteria());
  const int before = frame.Model->Criteria.Count();
  QAction* item = CriteriaEntry(frame, "ExtractCyclesfromSpectrum1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled()) << "the analyzer registered its mode for the inputs";

  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    QPointer<RUR_S29N1> shown;
    int extracted = 0;
    dialogs_.AnswerModal([&](QWidget& window) {
      auto& w = dynamic_cast<RUR_S29N1&>(window);
      shown = &w;
      EXPECT_EQ(w.Dynamic, &window_->BarTable());
      EXPECT_EQ(w.Profile, window_->LbcProfile());
      w.show();  // calculates the periodogram
      EXPECT_EQ(w.CalcCount, 1);
      EXPECT_FALSE(w.BitBtn8->isHidden());
      EXPECT_FALSE(w.BitBtn9->isHidden());
      w.BitBtn1->click();  // 'Extr'
      extracted = w.ListBox1->count();
      (ok ? w.BitBtn8 : w.BitBtn9)->click();
      EXPECT_FALSE(w.isVisible());
      return w.property("modalResult").toInt();
    });
    item->trigger();
    EXPECT_TRUE(shown == nullptr || shown->Released()) << "the analyzer is closed";
    if (!ok) {
      EXPECT_EQ(frame.Model->Criteria.Count(), before);
      continue;
    }
    EXPECT_GT(extracted, 0);
    // OK with an empty Cycle Box takes every extracted cycle into it.
    const TEvList& box = CycleBoxEvents();
    ASSERT_GT(box.Count(), 0);
    ASSERT_GE(frame.Model->Criteria.Count(), before + box.Count());
    const std::vector<TEvListItem>& inputs = frame.Model->Criteria.ItemList();
    for (const TEvListItem& cycle : box.ItemList())
      EXPECT_NE(std::find_if(inputs.begin() + before, inputs.end(),
                             [&](const TEvListItem& input) { return input.event == cycle.event; }),
                inputs.end());
  }
}

}  // namespace
}  // namespace pendrel::test
