// The notifications the main window answers and its status captions, sent
// as the other windows send them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "astro_kernel/chart/calculation_settings.h"
#include "foundation/ui/price_index_frame.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_memory.h"
#include "price/ui/main_indicator.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window_hooks.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// A model window that takes over the chart's mouse; `Client` ones are the
// planetary-picture kind that works on it.
class TMouseModel : public TPredictorFormActiveMouse {
 public:
  void DrawProjection(platform::TCanvas&, const TRect&, const TRect&, bool, bool) override {}
};
class TMouseClientModel : public TMouseModel, public TChartMouseClient {
 public:
  void ChartMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int) override {
    Downs.push_back(x);
  }
  void ChartMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
  void ChartMouseMove(Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {}
  std::vector<int> Downs;
};

class TInspector : public QWidget, public TAutoBreakInspector {};

class MainWindowNotices : public MainWindowTestBase {
 protected:
  bool Send(int message, std::intptr_t a, std::intptr_t b) {
    return platform::SendUserMessage(window_.get(), message, a, b);
  }
  std::string Panel(std::size_t i) const { return FromQt(window_->StatusPanels[i]->text()); }
};

TEST_F(MainWindowNotices, StatusCaptionsCountTrainingAndTestingBarsAndNameTheCorrections) {
  TForm1& w = Shown();
  LoadHistory(1000);
  Calculation().ParalaksDetect = 0;
  Calculation().UseVLight = 1;
  w.UpdateStatusCaptions();
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(Panel(5), "Parallax(OFF) Aberration(ON) EOD");
  w.LbcProfile()->SetLbc(w.BarTable().History().Bar(250)->Moment);
  Calculation().ParalaksDetect = 1;
  // Every 1374 renews them first, whatever its code.
  Send(kModelWindowMessage, kCloseAllCode, 0);
  EXPECT_EQ(Panel(3), " 250 train/750 test (1000)");
  EXPECT_EQ(Panel(5), "Parallax(ON) Aberration(ON) EOD");
}

TEST_F(MainWindowNotices, PanelLayoutSkipsClosingWindows) {
  Shown();
  TRecordingModel* closing = OpenModel();
  TRecordingModel* open = OpenModel();
  closing->Tag = kModelWindowClosingTag;
  open->ServePanel()->move(1, 300);
  EXPECT_TRUE(Send(kModelWindowMessage, kLayoutPanelsCode, 0));
  EXPECT_EQ(open->ServePanel()->y(), 1);
}

TEST_F(MainWindowNotices, OnlyThePlanetaryPictureWindowTakesTheChartMouse) {
  TForm1& w = Shown();
  auto* plain = CreateModelWindow<TMouseModel>(w.ModelWindowLinks());
  auto* client = CreateModelWindow<TMouseClientModel>(w.ModelWindowLinks());
  models_.emplace_back(plain);
  models_.emplace_back(client);
  Send(kModelWindowMessage, kTakeMouseCode, reinterpret_cast<std::intptr_t>(plain));
  EXPECT_FALSE(w.MouseDownHook);
  EXPECT_EQ(w.MouseMode, 0);
  // A closing window is passed over.
  client->Tag = kModelWindowClosingTag;
  Send(kModelWindowMessage, kTakeMouseCode, reinterpret_cast<std::intptr_t>(client));
  EXPECT_FALSE(w.MouseDownHook);
  client->Tag = kModelWindowOpenTag;
  Send(kModelWindowMessage, kTakeMouseCode, reinterpret_cast<std::intptr_t>(client));
  ASSERT_TRUE(w.MouseDownHook);
  w.MouseDownHook(Qt::LeftButton, {}, 17, 5);
  EXPECT_EQ(client->Downs, std::vector<int>{17});
  EXPECT_EQ(MouseOwnerWindow().data(), client);
  EXPECT_EQ(w.MouseMode, 5);
  Send(kModelWindowMessage, kMouseBackCode, 0);
  EXPECT_FALSE(w.MouseDownHook || w.MouseUpHook || w.MouseMoveHook);
  EXPECT_EQ(MouseOwnerWindow().data(), nullptr) << "the window holds the mouse no more";
}

TEST_F(MainWindowNotices, ToolRequestPressesPointerOrMagnifier) {
  TForm1& w = Shown();
  struct Case {
    std::intptr_t tool;
    bool pointer, magnifier;
  };
  for (const Case c : {Case{1, false, true}, Case{0, true, false}, Case{7, false, false}}) {
    SCOPED_TRACE(c.tool);
    w.MouseUpHook = [](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {};
    Send(kModelWindowMessage, kReleaseMouseToolCode, c.tool);
    EXPECT_EQ(w.SpeedButton5->isChecked(), c.pointer);
    EXPECT_EQ(w.SpeedButton6->isChecked(), c.magnifier);
    EXPECT_FALSE(w.MouseUpHook);
  }
}

TEST_F(MainWindowNotices, ZezudUvovuvListsTakeTheFormulaAndTheEvents) {
  TForm1& w = Shown();
  EventEditorHooks().EventsEditorFormula = [] { return std::string("A&B"); };
  w.UleStripShown = 1;
  EXPECT_TRUE(Send(1343, 0, 0));
  EXPECT_EQ(FromQt(w.Edit1->text()), "A&B");
  EXPECT_EQ(w.ComboBox2->count(), 0);
  ASSERT_EQ(w.ComboBox4->count(), 1);
  EXPECT_EQ(FromQt(w.ComboBox4->itemText(0)), "A&B");
  EXPECT_EQ(w.ComboBox4->currentIndex(), 0);
  EXPECT_EQ(w.UleStripShown, 0);
}

TEST_F(MainWindowNotices, RepaintRequestsAndTheCurrentMomentReachTheCompanion) {
  TForm1& w = Shown();
  int sent = 0;
  MainWindowHooks().SendChartToCompanion = [&](TForm1& from) {
    EXPECT_EQ(&from, &w);
    ++sent;
  };
  for (const int message : {1349, 1362, 1368}) EXPECT_TRUE(Send(message, 0, 0)) << message;
  EXPECT_EQ(sent, 0);
  EXPECT_TRUE(Send(2348, 0, 0));
  EXPECT_EQ(sent, 1);
}

TEST_F(MainWindowNotices, ZigzagIndicatorOpensItsDialogOnTheSharedRecord) {
  TForm1& w = Shown();
  LoadHistory(60);
  struct Reset {
    ~Reset() { RegisterEditZigzagSettings(nullptr); }
  } reset;
  int opened = 0;
  SharedZigzagSettings().SetZigPercent(7.5);
  RegisterEditZigzagSettings([&](const QFont& font, TPriceIndexRecord& record, TTime_Set* h) {
    EXPECT_EQ(font, w.font());
    EXPECT_EQ(record.ZigPercent(), 7.5);
    EXPECT_EQ(h, &w.BarTable().History());
    ++opened;
    return false;
  });
  ComputeMainIndicator(w.BarTable().History(), &w, 4);
  EXPECT_EQ(opened, 1);
  // Other requests of that number open nothing.
  Send(kZigzagDialogMessage, 7, 0);
  EXPECT_EQ(opened, 1);
}

TEST_F(MainWindowNotices, SourceRequestRunsThePriceHistoryDialog) {
  Shown();
  EXPECT_TRUE(Send(kZigzagDialogMessage, 1000, 0));
  int modal = 0;
  for (const auto& d : dialogs_.Shown()) modal += d.kind == platform::DialogKind::Modal;
  EXPECT_EQ(modal, 1);
  // The data-feed window asks the same through its hook.
  EXPECT_FALSE(MainWindowPriceHooks().ChooseDataSource());
}

TEST_F(MainWindowNotices, AutoBreakInspectorIsOnePerTrainingWindow) {
  TForm1& w = Shown();
  std::vector<std::unique_ptr<TInspector>> made;
  EventEditorHooks().MakeAutoBreakInspector = [&]() -> QWidget* {
    made.push_back(std::make_unique<TInspector>());
    return made.back().get();
  };
  Send(1369, 0, 41);
  Send(1369, 0, 41);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->OwnerIdentity, 41);
  EXPECT_EQ(made[0]->font(), w.font());
  EXPECT_TRUE(made[0]->isVisible());
  Send(1369, 0, 42);
  EXPECT_EQ(made.size(), 2u);
}

TEST_F(MainWindowNotices, LowerPanelModeFollowsColouredAndDiagram) {
  TForm1& w = Shown();
  struct Case {
    bool coloured, diagram, possible;
    std::int32_t mode;
  };
  const Case cases[] = {{false, false, true, 0},
                        {true, false, true, 1},
                        {false, true, true, 2},
                        {true, true, true, 3},
                        {true, true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coloured << c.diagram << c.possible);
    MainWindowHooks().ZezudUvovuvDiagramPossible = [&c] { return c.possible; };
    w.CheckBox1->setChecked(c.coloured);
    w.CheckBox5->setChecked(c.diagram);
    w.CheckBox1Click();
    EXPECT_EQ(w.LowerPanelMode, c.mode);
  }
  // Without the hook the model's own events decide: a yes/no event gives
  // no diagram.
  MainWindowHooks().ZezudUvovuvDiagramPossible = nullptr;
  TEventDef yes_no;
  yes_no.CM = 1;
  w.ModelEvents.Add(yes_no, false);
  w.CheckBox1->setChecked(false);
  w.CheckBox5->setChecked(true);
  w.CheckBox1Click();
  EXPECT_EQ(w.LowerPanelMode, 0);
}

}  // namespace
}  // namespace pendrel::test
