// The "Turning Points (TP) Analyzer" as the user opens it from the main
// window's "Solutions" menu, its Ctrl+Z and its tool button: the opening
// tries, the swing-height scale, the notifications, "Sum" and what waits
// for it, the standard ratios and their file, the bands made with the
// mouse, and its strip, bands and scale in the main chart's paint.
#include "analysis/ui/turning_points/zigzag_window.h"

#include "analysis/ui/turning_points/ratio_statistic_window.h"
#include "analysis/ui/turning_points/zigzag_statistic_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "commands/model_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_paint_box.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"

namespace pendrel::test {
namespace {

// A ratio statistic that records the heights it was fed at, and may act
// inside the analyzer's loop.
class TRecordingStatistic : public TRatioStatisticTarget {
 public:
  explicit TRecordingStatistic(TWW_Zigzag& analyzer) : analyzer_(&analyzer) {}
  void ShowStatistic(const QFont&) override { ++Shown; }
  void AddPriceRatios(const TQoraDoubleList& ratios) override { Add("price", ratios); }
  void AddTimeRatios(const TQoraDoubleList& ratios) override { Add("time", ratios); }
  void RepaintPictures() override { ++Repaints; }

  // One record per feed. Height is the analyzer's swing height at the moment of the call, so a
  // test can tell afterwards which step of a loop sent the ratios, and Count is the number of
  // ratios handed over.
  struct TFeed {
    std::string Kind;
    double Height;
    std::int32_t Count;
  };
  // Static because the statistic belongs to the analyzer and can be destroyed with it, while tests
  // still read the feeds after that. Being shared by all tests, the list is cleared in SetUp.
  static std::vector<TFeed>& Feeds() {
    static std::vector<TFeed> feeds;
    return feeds;
  }
  static std::function<void(TWW_Zigzag&)>& DuringAdd() {
    static std::function<void(TWW_Zigzag&)> act;
    return act;
  }
  int Shown = 0;
  int Repaints = 0;

 private:
  // The feed is recorded before the hook runs, so a hook that reads the size of Feeds() already
  // finds its own feed counted.
  void Add(const char* kind, const TQoraDoubleList& ratios) {
    Feeds().push_back({kind, analyzer_->Model.SwingHeight, ratios.Count()});
    if (DuringAdd()) DuringAdd()(*analyzer_);
  }
  TWW_Zigzag* analyzer_;
};

// A test calls Ready to build the main window and its history, then Open to press a real menu item
// or button. Windows found by Open are remembered in opened_, and TearDown deletes them before the
// base fixture takes the main window down.
class ZigzagWindowTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    TRecordingStatistic::Feeds().clear();
    TRecordingStatistic::DuringAdd() = nullptr;
  }
  // An analyzer that a test has already destroyed reads as null here, and deleting null does
  // nothing. The statistic factory is program-wide, so it is reset to keep the recording pool out
  // of the next test.
  void TearDown() override {
    for (const QPointer<TWW_Zigzag>& w : opened_) delete w.data();
    TurningPointStatistics() = {};
    TRecordingStatistic::DuringAdd() = nullptr;
    MainWindowTestBase::TearDown();
  }
  // The shown main window with its commands and a history of straight legs
  // of `leg_bars` daily bars through the vertices; the whole of it viewed.
  TForm1& Ready(const std::vector<double>& vertices, int leg_bars = 5) {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    RegisterZigzagWindow();
    // In place of the "Ratio Statistic", a pool that records its feeds.
    if (record_statistic_)
      TurningPointStatistics().MakeRatioStatistic = [](TWW_Zigzag& analyzer) {
        return std::make_unique<TRecordingStatistic>(analyzer);
      };
    TTime_Set& h = w.BarTable().History();
    h.TimeTick = DayInCenturies;
    // Moments are counted in centuries and step by one day per bar, weekends included, so a bar's
    // moment follows directly from its index.
    const double first = DateToCenturies(2008, 1, 7, 0);
    int n = 0;
    // Open equals close, and high and low lie 0.1 per cent to either side. A close of 100 gives
    // 100.1 and 99.9, so swings measured on closes differ slightly from swings measured on highs
    // and lows.
    const auto add = [&](double close) {
      auto b = std::make_unique<TSingle_Time_Set>();
      b->Moment = first + n++ * DayInCenturies;
      b->Fields[kOpen] = b->Fields[kClose] = close;
      b->Fields[kHigh] = close * 1.001;
      b->Fields[kLow] = close * 0.999;
      EXPECT_TRUE(h.AddBar(std::move(b)));
    };
    // The first vertex gets one bar and each leg adds leg_bars more, the last of them exactly on
    // the next vertex. Vertex v therefore sits at bar v * leg_bars, and 200 legs of 5 bars make
    // 1001 bars.
    add(vertices[0]);
    for (std::size_t v = 1; v < vertices.size(); ++v)
      for (int k = 1; k <= leg_bars; ++k)
        add(vertices[v - 1] + (vertices[v] - vertices[v - 1]) * k / leg_bars);
    h.AfterLoad();
    h.BuildTimeAxis(h.LastBarTime);
    h.Loaded = true;
    // With the close as the sole shown slot, the price scale depends on that series alone, and
    // ViewMax[kClose] is the range to look at after a paint.
    h.ShownSlots.reset();
    h.ShownSlots.set(kClose);
    w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
    EXPECT_EQ(w.BarTable().Reallocate(n), TReallocation::Done);
    w.BarCount = n;
    ViewWholeTable(w);
    w.Timer1Timer();
    return w;
  }
  // Legs alternating up and down by `swing` per cent times 1 to 2.
  static std::vector<double> Lively(int legs = 400, double swing = 8) {
    std::vector<double> v{100};
    std::uint32_t seed = 11;
    for (int leg = 0; leg < legs; ++leg) {
      // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same prices on
      // every run. The first step yields 3548745448, whose upper half is 54149; modulo 1000 that
      // is 149, so the factor is 1.149 and the default first leg rises 9.192 per cent, from 100 to
      // 109.192.
      seed = seed * 1103515245u + 12345u;
      const double factor = 1 + ((seed >> 16) % 1000) / 1000.0;
      v.push_back(v.back() * (1 + (leg % 2 == 0 ? 1 : -1) * swing * factor / 100));
    }
    return v;
  }
  // The control returns no window, so the new one is found by comparing the analyzers before and
  // after the press. Works for a menu action and for a button; returns null, with a failure
  // recorded, if nothing new appeared.
  TWW_Zigzag* Open(const char* control = "ZigzagAnalyzer1") {
    const std::vector<TWW_Zigzag*> before = Analyzers();
    QObject* c = window_->findChild<QObject*>(control);
    EXPECT_NE(c, nullptr);
    if (auto* item = qobject_cast<QAction*>(c)) {
      EXPECT_TRUE(item->isEnabled());
      item->trigger();
    } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
      EXPECT_TRUE(button->isEnabled());
      button->click();
    }
    for (TWW_Zigzag* a : Analyzers())
      if (std::find(before.begin(), before.end(), a) == before.end()) {
        // Remembered before it is returned, so TearDown deletes the window even when the test
        // stops at a failed assertion.
        opened_.emplace_back(a);
        return a;
      }
    ADD_FAILURE() << "no analyzer opened";
    return nullptr;
  }
  // Released windows still exist as top-level widgets until FreeReleased runs, so they are skipped
  // here and do not count as open.
  static std::vector<TWW_Zigzag*> Analyzers() {
    std::vector<TWW_Zigzag*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* a = qobject_cast<TWW_Zigzag*>(top); a != nullptr && !a->Released())
        found.push_back(a);
    return found;
  }
  // Grabbing the box forces a paint at once. PlotRect and the view's price range are results of
  // that paint, so a test must call this again after each change before it reads them.
  QImage PaintChart() { return window_->PaintBoxM->grab().toImage(); }
  // In Qt setCurrentIndex does not emit activated, which is reserved for a choice by the user, so
  // the signal is sent by hand to reach handlers connected to it.
  static void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
  }

  // QPointer turns null when its window is destroyed, so tests may let an analyzer go by message,
  // by close or by delete without leaving a dangling entry.
  std::vector<QPointer<TWW_Zigzag>> opened_;
  // Read inside Ready, so a test that wants the real "Ratio Statistic" must clear it before
  // calling Ready.
  bool record_statistic_ = true;
};

TEST_F(ZigzagWindowTest, OpensFromTheMenuWithItsPanelAndItsDefaults) {
  TForm1& w = Ready(Lively());
  auto* item = w.findChild<QAction*>("ZigzagAnalyzer1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(std::string(kZigzagWindowClass), kZigzagClass);
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->windowTitle(), "Turning Points (TP) Analyzer");
  EXPECT_TRUE(a->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(a->Links().BarTable, &w.BarTable());
  TServePanel* panel = a->ServePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->NameLabel->text(), "Turning Points (TP) Analyzer");
  EXPECT_TRUE(panel->NameLabel->font().bold());
  EXPECT_TRUE(panel->SeparatePanelButton->isHidden());
  EXPECT_FALSE(panel->SeparatePanelButton->isChecked());
  EXPECT_FALSE(a->SeparatePanel());
  EXPECT_TRUE(a->ProjectionVisible());

  // The first height already collects more than 50 ratios.
  EXPECT_DOUBLE_EQ(a->Model.SwingHeight, 5);
  EXPECT_EQ(a->ComboBox2->currentText(), "0% - 10%");
  // The scroll bar counts in 400ths of the chosen range: 200 / 400 of 10 per cent is the height of
  // 5.
  EXPECT_EQ(a->ScrollBar1->value(), 200);
  EXPECT_EQ(a->Label2->text(), " 5.000%");
  EXPECT_GT(a->Model.Proportion.Ratios.Count(), 50);
  EXPECT_EQ(a->ComboBox5->currentText(), "Colored Diagram");
  EXPECT_EQ(a->ComboBox3->currentIndex(), 1);
  EXPECT_EQ(a->ComboBox3->currentText(), "Price");
  EXPECT_EQ(a->ComboBox9->currentText(), "Close-Close");
  EXPECT_EQ(a->ComboBox8->currentText(), "ADX");
  EXPECT_EQ(a->ComboBox6->currentIndex(), 2);
  EXPECT_FALSE(a->ComboBox6->isEnabled());
  EXPECT_EQ(a->SpinEdit5->value(), 70);
  EXPECT_EQ(a->SpinEdit2->value(), 85);
  EXPECT_EQ(a->Label4->text(), QString::number(a->Model.TurnPoints.Count()) + " TP");
  // The direction of the last turning point depends on the generated prices, so the expected texts
  // are derived from the model. The forecast is the opposite kind: after a top comes a bottom.
  const bool top = a->Model.Proportion.LastDirection == 1;
  EXPECT_EQ(a->GroupBox4->title(),
            top ? "Last TP: TOP (=>forecast BOTTOM)" : "Last TP: BOTTOM (=>forecast TOP)");
  EXPECT_EQ(a->Panel7->text(), top ? "Forecast BOTTOM" : "Forecast TOP");
  EXPECT_EQ(a->ComboBox1->count(), 12);
  EXPECT_EQ(a->ComboBox1->itemText(11), "Height: Swing/Swing(-1;-3)");
  EXPECT_EQ(a->CheckListBox1->count(), 9);
  // The timer's handler is called directly, so the state of the controls is checked without
  // waiting for the event loop.
  a->Timer1Timer();
  EXPECT_TRUE(a->SpinEdit2->isEnabled());
  EXPECT_EQ(a->GroupBox6->title(), "Drag mouse to choose active zones");
  EXPECT_FALSE(a->ComboBox8->isEnabled());

  // Each kind names its orders; time ratios scale by "TP Time".
  Choose(a->ComboBox4, kTimeRetracement);
  EXPECT_EQ(a->ComboBox1->itemText(0), "Time: Swing/Swing(1 back)");
  EXPECT_EQ(a->ComboBox3->itemText(1), "TP Time");
  Choose(a->ComboBox4, kPriceLevel);
  EXPECT_EQ(a->ComboBox1->itemText(10), "Nx. Turning Pt./TP(-5)");
  EXPECT_EQ(a->ComboBox3->itemText(1), "Price");

  // The tool button opens another one.
  TWW_Zigzag* b = Open("SpeedButton21");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
}

TEST_F(ZigzagWindowTest, AQuietMarketTriesEveryHeightAndShowsTheNotice) {
  // Every leg 0.04 per cent, back and forth between two prices.
  std::vector<double> quiet;
  // The swing of 0.04 per cent stays below even 0.1, the height at which the tries end, so no
  // turning point is found. This rests on measuring closes: the highs and lows of these bars span
  // about 0.24 per cent.
  for (int k = 0; k <= 300; ++k) quiet.push_back(k % 2 == 0 ? 100 : 100.04);
  Ready(quiet);
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  EXPECT_DOUBLE_EQ(a->Model.SwingHeight, 0.1);
  EXPECT_EQ(a->ComboBox2->currentText(), "0%- 0.5%");
  EXPECT_EQ(a->ScrollBar1->value(), 80);
  EXPECT_EQ(a->Label2->text(), " 0.100%");
  EXPECT_EQ(a->ComboBox5->currentText(), "Stripes");
  EXPECT_EQ(a->Label4->text(), "0 TP");
  EXPECT_EQ(a->GroupBox4->title(), "Last TP: BOTTOM (=>forecast TOP)");
  EXPECT_EQ(a->Panel7->text(), "Forecast TOP");
  const QImage box = a->PaintBox1->Picture();
  EXPECT_FALSE(a->Mouse.DistributionReady);
  // The picture is still painted without a distribution, and a pixel near the lower right corner
  // shows the grey ground. The mask drops the alpha byte, leaving the colour to compare.
  EXPECT_EQ(box.pixel(box.width() - 3, box.height() - 3) & 0xFFFFFF, 0xC0C0C0u);
  a->Timer1Timer();
  EXPECT_FALSE(a->SpinEdit2->isEnabled());
  // The scroll bar in the smallest range: 200 of 400 is a quarter per cent.
  Choose(a->ComboBox2, 3);
  a->ScrollBar1->setValue(200);
  EXPECT_DOUBLE_EQ(a->Model.SwingHeight, 0.25);
  EXPECT_EQ(a->Label2->text(), " 0.250%");
  // Choosing a range sets the height to the top of that range. Had the bar stayed at 200, the
  // result would be 5 and not 10.
  Choose(a->ComboBox2, 0);
  EXPECT_DOUBLE_EQ(a->Model.SwingHeight, 10);
}

TEST_F(ZigzagWindowTest, CloseAllLeavesItOpenAndInvalidDataClosesIt) {
  Ready(Lively(100));
  QPointer<TWW_Zigzag> a = Open();
  ASSERT_NE(a, nullptr);
  BroadcastToForms(kModelWindowMessage, kCloseAllCode, 0);
  // Releasing a window and freeing it are separate steps. Freeing here, before the check, makes a
  // window that had wrongly released itself show up as a null pointer.
  FreeReleased();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->Tag, kModelWindowClosingTag);
  BroadcastToForms(kModelDataInvalidMessage, 0, 0);
  FreeReleased();
  EXPECT_EQ(a, nullptr);
  // Freed without its close, it kept the standard ratios.
  EXPECT_TRUE(Exists("TP_Zigzag.ini"));
}

TEST_F(ZigzagWindowTest, TheLbcLimitsTheTurningPointsWhenAsked) {
  TForm1& w = Ready(Lively(200));
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  const std::int32_t all = a->Model.TurnPoints.Count();
  TPredictorProfile& lbc = *w.LbcProfile();
  // Bar 400 is vertex 80 of 200, well inside the history, so a limit there must cut off turning
  // points. With the box still unchecked the message must leave the count alone.
  lbc.SetLbc(w.BarTable().History().Bar(400)->Moment);
  BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
  EXPECT_EQ(a->Model.TurnPoints.Count(), all);
  a->CheckBox9->click();
  const std::int32_t before = a->Model.TurnPoints.Count();
  EXPECT_LT(before, all);
  EXPECT_LE(a->Model.TurnPoints.Get(before - 1)->BarIndex, lbc.LbcAxisIndex());
  lbc.SetLbc(w.BarTable().History().Bar(700)->Moment);
  BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
  EXPECT_GT(a->Model.TurnPoints.Count(), before);
  EXPECT_LE(a->Model.TurnPoints.Get(a->Model.TurnPoints.Count() - 1)->BarIndex, lbc.LbcAxisIndex());
  // 1389 recalculates whatever "LBC" says, from the scroll bar's height.
  a->CheckBox9->setChecked(false);
  // A height that disagrees with the scroll bar is planted in the model. Its return to 5 and the
  // full count together prove that the message really recalculated.
  a->Model.SwingHeight = 3;
  BroadcastToForms(kTurningPointsRecalculateMessage, 0, 0);
  EXPECT_DOUBLE_EQ(a->Model.SwingHeight, 5);
  EXPECT_EQ(a->Model.TurnPoints.Count(), all);
}

TEST_F(ZigzagWindowTest, SumTriesEveryHeightAndFeedsBothPools) {
  // Legs of 5.5, 6.5 and 7.5 per cent in turn: each height sees others.
  std::vector<double> v{100};
  for (int leg = 0; leg < 240; ++leg)
    v.push_back(v.back() * (1 + (leg % 2 == 0 ? 1 : -1) * (5.5 + (leg / 2) % 3) / 100));
  Ready(v);
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  const double kept = a->Model.SwingHeight;
  // Three tries from 5 to 7 give heights 5, 6 and 7. Each height sends a price feed and then a
  // time feed, which makes the six records checked below.
  a->NumInp1->SetValue(5);
  a->NumInp2->SetValue(7);
  a->SpinEdit4->setValue(3);
  bool nested = false;
  TRecordingStatistic::DuringAdd() = [&nested](TWW_Zigzag& z) {
    // While the loop runs the window stays and a second "Sum" does nothing.
    EXPECT_TRUE(z.Summing());
    EXPECT_FALSE(z.close());
    const std::size_t feeds = TRecordingStatistic::Feeds().size();
    // The hook is removed before the nested click, so it acts in the first feed alone and a click
    // that did start a loop could not call it again.
    TRecordingStatistic::DuringAdd() = nullptr;
    z.BitBtn3->click();
    nested = TRecordingStatistic::Feeds().size() != feeds;
  };
  a->BitBtn3->click();
  EXPECT_FALSE(nested);
  EXPECT_FALSE(a->Summing());
  EXPECT_TRUE(a->isVisible());
  // A reference to the shared list and not a copy, so feeds.back() further down sees the feeds
  // made by the later "Add" clicks.
  const std::vector<TRecordingStatistic::TFeed>& feeds = TRecordingStatistic::Feeds();
  ASSERT_EQ(feeds.size(), 6u);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(feeds[2 * k].Kind, "price");
    EXPECT_EQ(feeds[2 * k + 1].Kind, "time");
    EXPECT_DOUBLE_EQ(feeds[2 * k].Height, 5.0 + static_cast<double>(k));
    EXPECT_DOUBLE_EQ(feeds[2 * k + 1].Height, 5.0 + static_cast<double>(k));
  }
  EXPECT_NE(feeds[0].Count, feeds[2].Count);
  EXPECT_DOUBLE_EQ(a->Model.SwingHeight, kept);
  EXPECT_EQ(a->Label2->text(), " 5.000%");
  // The height is put back after the loop, but the kind stays at time retracement, the last one
  // fed.
  EXPECT_EQ(a->ComboBox4->currentIndex(), kTimeRetracement);
  auto* statistic = dynamic_cast<TRecordingStatistic*>(a->RatioStatWindow.get());
  ASSERT_NE(statistic, nullptr);
  EXPECT_EQ(statistic->Shown, 1);
  EXPECT_EQ(statistic->Repaints, 6);
  // "Add" by itself feeds the pool of the kind shown.
  Choose(a->ComboBox4, kSqrtPriceSwing);
  a->BitBtn2->click();
  EXPECT_EQ(feeds.back().Kind, "time");
  Choose(a->ComboBox4, kPriceLevel);
  a->BitBtn2->click();
  EXPECT_EQ(feeds.back().Kind, "price");
  a->BitBtn1->click();
  EXPECT_EQ(statistic->Shown, 2);
}

TEST_F(ZigzagWindowTest, InvalidDataDuringSumEndsTheLoopAndThenTheWindow) {
  Ready(Lively(200));
  QPointer<TWW_Zigzag> a = Open();
  ASSERT_NE(a, nullptr);
  TRecordingStatistic::DuringAdd() = [](TWW_Zigzag&) {
    TRecordingStatistic::DuringAdd() = nullptr;
    BroadcastToForms(kModelDataInvalidMessage, 0, 0);
  };
  a->BitBtn3->click();
  // The message arrives inside the first price feed, and even the time feed of the same height no
  // longer follows. The window outlives the loop that is still running in it and goes at
  // FreeReleased.
  ASSERT_EQ(TRecordingStatistic::Feeds().size(), 1u);
  FreeReleased();
  EXPECT_EQ(a, nullptr);
}

TEST_F(ZigzagWindowTest, StandardRatiosAreReadAddedUncheckedAndWritten) {
  {
    std::ofstream out(ProgramFilePath("") + "TP_Zigzag.ini");
    // Slot 2 has a value but no B2, so it is not listed and yet counts as taken. The list shows
    // two entries, and the next added ratio lands in slot 3.
    out << "[FIB]\r\nV0=1.5\r\nB0=1\r\nV1=2.25\r\nB1=1\r\nV2=0.75\r\n";
  }
  Ready(Lively(100));
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  TCheckListBox* list = a->CheckListBox1;
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->ItemText(0), "1.5000");
  EXPECT_TRUE(list->Checked(0));
  EXPECT_DOUBLE_EQ(a->NumInp3->Value(), 0.707);
  a->BitBtn4->click();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->ItemText(2), "0.7070");
  // The new value took the first free slot; unchecked, 1.5 goes at the
  // next filling and keeps its slot.
  EXPECT_EQ(StandardRatios()[3].Value, 0.707);
  list->SetChecked(0, false);
  EXPECT_FALSE(StandardRatios()[0].Enabled);
  a->NumInp3->SetValue(3.1416);
  // Slot 0 is disabled but still occupied, so 3.1416 goes to slot 4. The refilled list drops 1.5
  // and holds 2.25, 0.707 and 3.1416, again three entries.
  a->BitBtn4->click();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->ItemText(0), "2.2500");
  EXPECT_EQ(StandardRatios()[0].Value, 1.5);
  // "Delete" frees the slot of the chosen entry.
  list->setCurrentRow(0);
  a->SpeedButton3->click();
  EXPECT_EQ(StandardRatios()[1].Value, kNotCollected);
  ASSERT_EQ(list->count(), 2);
  // A full table takes nothing more.
  while (AddStandardRatio(2)) {
  }
  // The loop above fills the table without going through the window, so the list must be refilled
  // before its count means anything.
  a->FillStandardRatios();
  const int full = list->count();
  a->BitBtn4->click();
  EXPECT_EQ(list->count(), full);
  a->close();
  FreeReleased();
  TSpecIniFile ini(ProgramFilePath("") + "TP_Zigzag.ini");
  EXPECT_EQ(ini.ReadFloat("FIB", "V3", 0), 0.707);
  EXPECT_EQ(ini.ReadFloat("FIB", "V4", 0), 3.1416);
  EXPECT_FALSE(ini.ReadBool("FIB", "B0", true));
  // The slot freed by "Delete" was the first one free, so the filling loop put its first 2 there.
  EXPECT_EQ(ini.ReadFloat("FIB", "V1", 0), 2);
}

TEST_F(ZigzagWindowTest, ADragOnTheDistributionMarksABand) {
  Ready(Lively());
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  a->resize(900, 800);
  Choose(a->ComboBox3, 0);
  // Painting sets ScaleRect and DistributionReady, so it has to come before any position is taken
  // from the scale, and again after a resize.
  a->PaintBox1->Picture();
  ASSERT_TRUE(a->Mouse.DistributionReady);
  const TRect s = a->Mouse.ScaleRect;
  const int y = (s.Top + s.Bottom) / 2;
  const int x1 = s.Left + (s.Right - s.Left) / 4, x2 = s.Left + (s.Right - s.Left) * 3 / 4;
  // A release without a press makes nothing.
  a->PaintBox1MouseUp(Qt::NoButton, x2, y);
  EXPECT_EQ(a->ListBox1->count(), 0);
  a->PaintBox1MouseMove(Qt::NoButton, x1, y);
  EXPECT_TRUE(a->Panel3->text().startsWith("Ratio="));
  EXPECT_EQ(a->Model.HoverPrice, a->Model.LevelOfRatio(ScaleValueAtX(a->Model, s, x1)));
  // The moves run 5 pixels below the press, as a real hand would, and the release passes no button
  // because Qt no longer counts the released one as held.
  const auto drag = [&](int from, int to) {
    a->PaintBox1MouseDown(Qt::LeftButton, from, y);
    a->PaintBox1MouseMove(Qt::LeftButton, (from + to) / 2, y + 5);
    a->PaintBox1MouseMove(Qt::LeftButton, to, y + 5);
    a->PaintBox1MouseUp(Qt::NoButton, to, y);
    a->PaintBox1->Picture();
  };
  drag(x1, x2);
  // The same stretch dragged from right to left must give the same caption, so the two ends are
  // put in order whichever way the mouse went.
  drag(x2, x1);
  ASSERT_EQ(a->ListBox1->count(), 2);
  EXPECT_EQ(a->ListBox1->item(0)->text(), a->ListBox1->item(1)->text());
  const TLine_Type& band = a->Model.Bands[0];
  EXPECT_EQ(a->ListBox1->item(0)->text().toStdString(), band.Caption(window_->BarTable()));
  EXPECT_GT(band.HitCount, 0);
  // Too short a drag makes none.
  drag(x1, x1 + 2);
  EXPECT_EQ(a->ListBox1->count(), 2);
  a->ListBox1->setCurrentRow(0);
  a->SpeedButton1->click();
  EXPECT_EQ(a->ListBox1->count(), 1);
  a->SpeedButton2->click();
  EXPECT_EQ(a->ListBox1->count(), 0);
  EXPECT_TRUE(a->Model.Bands.empty());
}

TEST_F(ZigzagWindowTest, TheStripTakesRoomRightOfThePricePanelUnlessForTime) {
  Ready(Lively(200));
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  PaintChart();
  const int with_strip = window_->PlotRect.Right;
  // Time ratios draw no strip.
  Choose(a->ComboBox4, kTimeRetracement);
  PaintChart();
  const int none = window_->PlotRect.Right;
  EXPECT_LT(with_strip, none);
  Choose(a->ComboBox4, kPriceRetracement);
  // A second analyzer shares the room: twice as much, two strips.
  TWW_Zigzag* b = Open("SpeedButton21");
  ASSERT_NE(b, nullptr);
  const QImage chart = PaintChart();
  const int two = window_->PlotRect.Right;
  EXPECT_LT(two, with_strip);
  // The room taken by both strips is the difference between the right edges without and with them.
  // Each strip gets half of it, and the loops below stay 2 pixels clear of the borders.
  const int room = none - two;
  const platform::TColor tint = TowardsColor(a->Model.TurnPoints.ForecastColor(0), 0.1);
  const QRgb want = platform::ToQColor(tint).rgb() & 0xFFFFFF;
  const int y = window_->PlotRect.Bottom - 20;
  int left = 0, right = 0;
  for (int x = two + 2; x < two + room / 2 - 2; ++x) left += (chart.pixel(x, y) & 0xFFFFFF) == want;
  for (int x = two + room / 2 + 2; x < none - 2; ++x)
    right += (chart.pixel(x, y) & 0xFFFFFF) == want;
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  // Hidden, an analyzer takes no room.
  a->ServePanel()->CheckBoxVisible->setChecked(false);
  b->ServePanel()->CheckBoxVisible->setChecked(false);
  PaintChart();
  EXPECT_EQ(window_->PlotRect.Right, none);
}

TEST_F(ZigzagWindowTest, ABandAboveThePricesWidensTheScale) {
  Ready(Lively(100));
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  a->CheckBox2->setChecked(false);
  a->ReadSettings();
  PaintChart();
  const double high = window_->ViewPriceHigh;
  // The band goes straight into the model, 40 to 50 above the highest price of the first paint, so
  // the scale can reach it only by being widened for the band.
  TLine_Type band;
  band.Definition.Kind = kPriceRetracement;
  band.LevelFrom = high + 40;
  band.LevelTo = high + 50;
  band.Direction = -1;
  a->Model.Bands.push_back(band);
  PaintChart();
  EXPECT_GE(window_->ViewPriceHigh, high + 50);
  // The paint put the history's ranges back.
  EXPECT_LT(window_->BarTable().History().ViewMax[kClose], high + 40);
}

TEST_F(ZigzagWindowTest, ItsStatisticButtonShowsTheZigzagStatisticModally) {
  record_statistic_ = false;
  Ready(Lively(200));
  TWW_Zigzag* a = Open();
  ASSERT_NE(a, nullptr);
  // Differs from the default of 85, so the 90 seen in the dialog must have come from this control.
  a->SpinEdit2->setValue(90);
  bool seen = false;
  // The answer is registered before the click because a modal dialog does not return until it is
  // closed. Each path returns mrCancel, so a wrong dialog fails the test without blocking it.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto* info = dynamic_cast<TWW_Zigzag_Info*>(&w);
    EXPECT_NE(info, nullptr);
    if (info == nullptr) return platform::mrCancel;
    seen = true;
    info->show();
    EXPECT_EQ(info->parentWidget(), a);
    EXPECT_EQ(info->font(), a->font());
    EXPECT_EQ(info->TurnPoints, &a->Model.TurnPoints);
    EXPECT_EQ(info->Dynamic, &window_->BarTable());
    EXPECT_DOUBLE_EQ(info->SwingHeight, a->Model.SwingHeight);
    EXPECT_EQ(info->FilterPercent, 90);
    EXPECT_EQ(info->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(info->ComboBox2->currentText(), "Bar");
    EXPECT_EQ(info->ComboBox4->currentText(), "Both");
    EXPECT_EQ(info->ComboBox3->currentText(), "Both");
    EXPECT_EQ(
        info->windowTitle().toStdString(),
        "Zigzag Statistic: " + std::to_string(a->Model.TurnPoints.Count()) + " turning points");
    // Swings lie between neighbouring turning points, so n points give n - 1 values.
    EXPECT_EQ(info->Result.Values.Count(), a->Model.TurnPoints.Count() - 1);
    EXPECT_FALSE(info->RichEdit2->toPlainText().isEmpty());
    return platform::mrCancel;
  });
  a->SpeedButton4->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(ZigzagWindowTest, StatShowsTheRatioStatisticThatAddFeedsByKind) {
  record_statistic_ = false;
  Ready(Lively(200));
  QPointer<TWW_Zigzag> a = Open();
  ASSERT_NE(a, nullptr);
  auto* stat = dynamic_cast<TWW_Zigzag_Stat*>(a->RatioStatWindow.get());
  ASSERT_NE(stat, nullptr);
  EXPECT_FALSE(stat->isVisible());
  a->BitBtn1->click();
  EXPECT_TRUE(stat->isVisible());
  EXPECT_EQ(stat->windowTitle(), "Ratio Statistic");
  EXPECT_EQ(stat->font(), a->font());
  const std::int32_t n = a->Model.Proportion.Ratios.Count();
  ASSERT_GT(n, 0);
  a->BitBtn2->click();
  a->BitBtn2->click();
  // Adding the same ratios twice counts them twice: the pool accumulates and does not look for
  // duplicates. The time feed further down leaves ZigzagCount at 2.
  EXPECT_EQ(stat->PriceRatios.Count(), 2 * n);
  EXPECT_EQ(stat->ZigzagCount, 2);
  Choose(a->ComboBox4, kTimeRetracement);
  const std::int32_t t = a->Model.Proportion.Ratios.Count();
  a->BitBtn2->click();
  EXPECT_EQ(stat->TimeRatios.Count(), t);
  EXPECT_EQ(stat->ZigzagCount, 2);
  EXPECT_EQ(stat->TimeRatios.Get(0), a->Model.Proportion.Ratios.Get(0));
  // Closed, it is only hidden; the analyzer's "Stat" shows the same pools.
  stat->close();
  EXPECT_FALSE(stat->isVisible());
  a->BitBtn1->click();
  EXPECT_TRUE(stat->isVisible());
  EXPECT_EQ(stat->PriceRatios.Count(), 2 * n);
  // It goes with the analyzer.
  const QPointer<QWidget> guard(stat);
  delete a.data();
  EXPECT_EQ(guard, nullptr);
}

}  // namespace
}  // namespace pendrel::test
