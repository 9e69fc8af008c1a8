// The "Support/Resistance Line Analyzer" as the user opens it from the main
// window's "Tools" menu: where the item stands and when it is offered, the
// window's controls, "Calculate" with the paths it finds, the notifications,
// and the chart of one path and of several.
#include "analysis/ui/tools/support_resistance_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <set>

#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "foundation/program/notifications.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "plot_labels.h"

namespace pendrel::test {
namespace {

class SupportResistanceWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TWWPD_Sup_Res>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  TWWPD_Sup_Res* Trigger() {
    window_->findChild<QAction*>("SupportResistanceLineAnalyzer1")->trigger();
    auto* made = qobject_cast<TWWPD_Sup_Res*>(NewestToolWindow(kSupportResistanceClass).data());
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  std::vector<QPointer<TWWPD_Sup_Res>> opened_;
};

TEST_F(SupportResistanceWindowTest, TheToolsItemFollowsSquareOfNineAndWantsAHistory) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  RegisterSupportResistanceWindow();
  auto* item = w.findChild<QAction*>("SupportResistanceLineAnalyzer1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Support/Resistance Line Analyzer");
  const QList<QAction*> tools = w.Tools1->actions();
  const auto at = tools.indexOf(item);
  ASSERT_GT(at, 0);
  EXPECT_EQ(tools[at - 1]->objectName(), "SquareofNine1");
  w.Timer1Timer();
  EXPECT_FALSE(item->isEnabled());  // no history
  LoadHistory(120);
  w.Timer1Timer();
  EXPECT_TRUE(item->isEnabled());
  TWWPD_Sup_Res* f = Trigger();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle(), "Support/Resistance Line Analyzer");
  EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(f->isModal());
  EXPECT_EQ(f->FindDynamic, &w.BarTable());
  EXPECT_EQ(f->font(), w.font());
  ASSERT_EQ(f->ComboBox1->count(), 2);
  EXPECT_EQ(f->ComboBox1->itemText(0), "Line between (Next day High, Next day Low)");
  EXPECT_EQ(f->ComboBox1->itemText(1), "Line between (Today Close, Next day Open)");
  EXPECT_EQ(f->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(f->Edit1->text(), "CURR_WEEK_HLC");
  EXPECT_TRUE(f->RichEdit1->isReadOnly());
  EXPECT_TRUE(f->RichEdit1->toPlainText().startsWith("H - Highest high for covered interval\n"));
  EXPECT_TRUE(f->RichEdit1->toPlainText().endsWith(
      "\n\nSimilar notation is used for Low(L), Open(O), Close(C), HLC"));
  for (QSpinBox* spin : {f->SpinEdit1, f->SpinEdit2}) {
    EXPECT_EQ(spin->minimum(), 5);
    EXPECT_EQ(spin->maximum(), 1000);
    EXPECT_EQ(spin->value(), 10);
  }
  EXPECT_EQ(f->CheckBox1->text(), "Separate");
  EXPECT_FALSE(f->CheckBox1->isChecked());
  // A second use, a second window.
  TWWPD_Sup_Res* g = Trigger();
  EXPECT_NE(g, f);
}

TEST_F(SupportResistanceWindowTest, CalculateFindsThePathsAndTheNotificationsActAsTheyShould) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  RegisterSupportResistanceWindow();
  LoadHistory(200);
  w.Timer1Timer();
  TWWPD_Sup_Res* f = Trigger();
  ASSERT_NE(f, nullptr);
  f->BitBtn1->click();
  TSupResPaths expected;
  FindSupportResistancePaths(w.BarTable().History(), TSupResSettings{}, expected);
  ASSERT_FALSE(expected.Paths.empty());
  EXPECT_EQ(f->Result.EventBars, expected.EventBars);
  EXPECT_EQ(f->Result.Average.Count(), 10);
  // The second kind and another horizon.
  f->ComboBox1->setCurrentIndex(1);
  f->SpinEdit1->setValue(7);
  f->BitBtn1->click();
  ASSERT_FALSE(f->Result.Paths.empty());
  EXPECT_EQ(f->Result.Paths.front()->Count(), 7);
  EXPECT_EQ(f->ResultHorizon, 7);
  // "H" binds nothing here: no path, only the scale.
  f->Edit1->setText("H");
  f->BitBtn1->click();
  EXPECT_TRUE(f->Result.Paths.empty());
  // New bars change nothing; invalid data close the window.
  BroadcastToForms(TWWPD_Sup_Res::kNewBarsMessage, 0, 0);
  EXPECT_FALSE(f->Released());
  BroadcastToForms(TWWPD_Sup_Res::kDataInvalidMessage, 0, 0);
  EXPECT_TRUE(f->Released());
}

TEST_F(SupportResistanceWindowTest, OneEventGivesOnePathThatIsTheAverage) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  RegisterSupportResistanceWindow();
  // Highs at 102 + 10 sin((bar - 1) / 5): only bar 40 reaches 111.9 after
  // bar 10 and before the horizon's end, so bar 39 is the one event.
  LoadHistory(200);
  w.Timer1Timer();
  TWWPD_Sup_Res* f = Trigger();
  ASSERT_NE(f, nullptr);
  f->Edit1->setText("111.9");
  f->SpinEdit1->setValue(150);
  f->CheckBox1->setChecked(true);
  f->BitBtn1->click();
  ASSERT_EQ(f->Result.EventBars, (std::vector<std::int32_t>{39}));
  ASSERT_EQ(f->Result.Paths.size(), 1u);
  ASSERT_EQ(f->Result.Average.Count(), 150);
  for (int k = 0; k < 150; ++k) EXPECT_EQ(f->Result.Average.Get(k), f->Result.Paths[0]->Get(k));
  EXPECT_FALSE(f->PaintBox1->grab().isNull());
}

std::set<QRgb> ChartColours(const TSupResPaths& paths, bool separate) {
  QImage image(500, 300, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  PaintSupportResistanceChart(canvas, TRect{0, 0, 500, 300}, paths, separate, 10);
  std::set<QRgb> colours;
  for (int y = 0; y < 240; ++y)
    for (int x = 100; x < 500; ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return colours;
}

TEST(SupportResistanceChart, PathsRunFromBlueToRedAndTheAverageIsTeal) {
  TSupResPaths paths;
  // Paths of three shapes, so that none covers another.
  const auto add = [&paths](int shape) {
    auto path = std::make_unique<TQoraDoubleList>();
    for (int k = 0; k < 10; ++k)
      path->Add(shape == 0   ? 1 + 0.01 * k
                : shape == 1 ? 1 - 0.002 * k * k
                             : 1 + 0.03 * std::sqrt(k));
    paths.Paths.push_back(std::move(path));
  };
  add(0);
  // One path: red; the average is not drawn here, so the path shows.
  std::set<QRgb> colours = ChartColours(paths, true);
  EXPECT_TRUE(colours.count(0xFF0000));
  EXPECT_FALSE(colours.count(0x0000FF));
  // Without "Separate" no path is drawn.
  EXPECT_FALSE(ChartColours(paths, false).count(0xFF0000));
  // Several: the first blue, the last red.
  add(1);
  add(2);
  colours = ChartColours(paths, true);
  EXPECT_TRUE(colours.count(0x0000FF));
  EXPECT_TRUE(colours.count(0xFF0000));
  // The average in teal.
  for (int k = 0; k < 10; ++k) paths.Average.Add(1 + 0.005 * k);
  EXPECT_TRUE(ChartColours(paths, false).count(0x008080));
}

// The scales, the average's per-cent scale and the legend, on charts small
// and large, with one path or many, short and long horizons: every text
// inside the picture, clear of the others and of the paths.
TEST(SupportResistanceChart, TextsStayClearOfThePathsAndOfEachOther) {
  struct Case {
    int w, h;
    bool separate;
    int paths, horizon;
  };
  const Case cases[] = {{500, 300, false, 3, 10},
                        {300, 180, true, 3, 10},
                        {800, 420, true, 12, 150},
                        {260, 160, false, 1, 1000},
                        {640, 220, true, 1, 37}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " horizon " +
                 std::to_string(c.horizon));
    TSupResPaths paths;
    for (int p = 0; p < c.paths; ++p) {
      auto path = std::make_unique<TQoraDoubleList>();
      for (int k = 0; k < c.horizon; ++k)
        path->Add(1 + 0.02 * std::sin(0.3 * k + p) + 0.001 * k * (p % 3 - 1));
      paths.Paths.push_back(std::move(path));
    }
    for (int k = 0; k < c.horizon; ++k) {
      double sum = 0;
      for (const auto& path : paths.Paths) sum += path->Get(k);
      paths.Average.Add(sum / c.paths);
    }
    const TPlotPaint paint = [&](platform::TCanvas& canvas, const TRect& box) {
      PaintSupportResistanceChart(canvas, box, paths, c.separate, c.horizon);
    };
    EXPECT_EQ(
        PlotTextFaults(c.w, c.h, platform::clWhite, paint,
                       {{platform::clTeal, {}}, {platform::clRed, {}}, {platform::clBlue, {}}}),
        std::vector<std::string>{});
    const TPlotTexts texts = PaintPlot(c.w, c.h, platform::clWhite, paint);
    const auto has = [&](const std::string& t) {
      return std::any_of(texts.texts.begin(), texts.texts.end(),
                         [&](const std::string& s) { return s.find(t) != std::string::npos; });
    };
    EXPECT_TRUE(
        has("Average of " + std::to_string(c.paths) + (c.paths == 1 ? " event" : " events")));
    EXPECT_TRUE(has("close change since event, %"));
    EXPECT_EQ(has("first blue, last red"), c.separate && c.paths > 1);
    // Both scales keep labels: the bars after the event and the per cent.
    EXPECT_TRUE(has("0"));
    EXPECT_TRUE(std::any_of(texts.texts.begin(), texts.texts.end(),
                            [](const std::string& t) { return t.size() > 1 && t.back() == '%'; }));
  }
}

}  // namespace
}  // namespace pendrel::test
