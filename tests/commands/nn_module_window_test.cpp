// The neural-net module window reached through the main window's "Neural
// Net" command, offscreen: its captions and "H", its answers to the
// program's notifications, closing while it trains and on 1352, and its
// projection drawn onto a picture (hand-worked pixels in bar mode, where
// index k of a view 0..10 over 100 pixels stands at x = 10 k).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "main_window_fixture.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/workspace_signals.h"
#include "neural_net_presets.h"
#include "platform/check_list_box.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

using platform::TColor;

constexpr TColor kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

struct TDrawn {
  QImage Image;
  std::vector<std::string> Texts;
  TColor At(int x, int y) const { return platform::FromQColor(QColor(Image.pixel(x, y))); }
  // Pixels of the colour within the columns x0..x1 (all rows).
  int Count(TColor colour, int x0, int x1) const {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
      for (int y = 0; y < Image.height(); ++y) n += At(x, y) == colour ? 1 : 0;
    return n;
  }
  int NonWhite(int x0, int x1) const {
    return (x1 - x0 + 1) * Image.height() - Count(kWhite, x0, x1);
  }
};

class NeuralNetModuleWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (QPointer<TWWPD_NN>& net : nets_) delete net.data();
    FreeReleased();
    RegisterWindowClass(TWWPD_NN::kClassName, nullptr);
    Program().PriceScaleSide = 0;
    MainWindowTestBase::TearDown();
  }
  TForm1& Main() {
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(200);
      w.LbcProfile()->SetLbc(w.BarTable().History().Bar(160)->Moment);
      EXPECT_TRUE(w.BarTable().FillBars(false, false));
      InstallMainWindowCommands(w);
      RegisterNeuralNetWindow();
      w.Timer1Timer();
    }
    return *window_;
  }
  // A new window through the main window's item.
  TWWPD_NN* Open() {
    TForm1& w = Main();
    EXPECT_TRUE(w.NeuralNet1->isEnabled());
    w.NeuralNet1->trigger();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* net = qobject_cast<TWWPD_NN*>(top); net != nullptr && !net->Released()) {
        bool known = false;
        for (const QPointer<TWWPD_NN>& n : nets_) known = known || n == net;
        if (!known) nets_.emplace_back(net);
      }
    return nets_.empty() ? nullptr : nets_.back().data();
  }
  // A window with `outputs` outputs, their projection lines empty, every
  // output ticked; pen width 1; the bar view over indexes 0..10.
  TWWPD_NN* OpenForDrawing(int outputs = 1) {
    TWWPD_NN* net = Open();
    TTPD_NN_Window& frame = *net->Frame;
    for (int i = 0; i < outputs; ++i) EXPECT_TRUE(frame.Model->AddOutput(PriceGoesUp()));
    for (int i = 0; i < outputs; ++i) {
      frame.CheckListBox1->SetChecked(i, true);
      frame.Model->Outputs[static_cast<std::size_t>(i)]->NNColor = kRed;
      frame.Model->Outputs[static_cast<std::size_t>(i)]->LinearColor = kBlue;
    }
    frame.SpinEdit3->setValue(1);
    frame.Model->LbcAxisIndex = 3;
    TForm1& w = Main();
    w.ComboBoxViewTime->setCurrentIndex(1);
    w.ViewFirstIndex = 1;
    w.ViewLastIndex = 11;
    return net;
  }
  static void SetLine(TQoraDoubleList& line, const std::vector<double>& values) {
    line.Refill(200, kMissing);
    for (std::size_t k = 0; k < values.size(); ++k) line.Put(static_cast<int>(k), values[k]);
  }
  // k / 10 at index k: from the bottom left to the top right.
  static std::vector<double> Rising() {
    std::vector<double> v;
    for (int k = 0; k <= 10; ++k) v.push_back(k / 10.0);
    return v;
  }
  static TDrawn Draw(TWWPD_NN& net, const TRect& plot, const TRect& axis, bool bar_view,
                     int width = 100, int height = 100) {
    TDrawn drawn;
    drawn.Image = QImage(width, height, QImage::Format_RGB32);
    drawn.Image.fill(Qt::white);
    {
      platform::TCanvas canvas(&drawn.Image);
      canvas.OnTextOut = [&drawn](int, int, std::string_view text, const platform::TFontSpec&) {
        drawn.Texts.emplace_back(text);
      };
      net.DrawProjection(canvas, plot, axis, true, bar_view);
    }
    return drawn;
  }
  static TColor Lamp(TWWPD_NN& net) { return net.ServePanel()->LampShape->BrushColor(); }

  std::vector<QPointer<TWWPD_NN>> nets_;
};

// ---- the window

TEST_F(NeuralNetModuleWindowTest, CaptionsNumberTheWindowsAndHeaderRenamesOne) {
  TWWPD_NN* first = Open();
  TWWPD_NN* second = Open();
  TWWPD_NN* third = Open();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(nets_.size(), 3u);
  EXPECT_EQ(platform::FromQt(second->windowTitle()), "Neural Net  2");
  EXPECT_EQ(platform::FromQt(third->windowTitle()), "Neural Net  3");
  EXPECT_EQ(third->Frame->Model->Caption, "Neural Net  3");
  EXPECT_TRUE(third->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(third->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  TServePanel* panel = third->ServePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->SeparatePanelButton->isChecked());
  EXPECT_TRUE(panel->CheckBoxVisible->isChecked());
  EXPECT_TRUE(panel->NameLabel->font().bold());
  EXPECT_EQ(panel->LampShape->BrushColor(), third->LineColor()) << "the lamp starts in the colour";
  EXPECT_NE(first->LineColor(), second->LineColor());

  // "H" with Cancel keeps the caption.
  dialogs_.AnswerText("ignored", platform::mrCancel);
  QTest::mouseClick(third->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(platform::FromQt(third->windowTitle()), "Neural Net  3");
  // A name of 60 characters: whole on the window and its panel, 50 kept by
  // the workspace.
  const std::string name = "Sixty characters of a model name that the workspace cuts ...";
  ASSERT_EQ(name.size(), 60u);
  dialogs_.AnswerText(name);
  QTest::mouseClick(third->BitBtn1, Qt::LeftButton);
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().caption, "Neural Network");
  EXPECT_EQ(dialogs_.Shown().back().text, "Type Header");
  EXPECT_EQ(platform::FromQt(third->windowTitle()), name);
  EXPECT_EQ(platform::FromQt(panel->NameLabel->text()), name);
  EXPECT_EQ(third->Frame->Model->Caption, name.substr(0, 50));

  // "H" stands only on the first page.
  third->Frame->PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(third->BitBtn1->isHidden());
  third->Frame->PageControl1->setCurrentIndex(0);
  EXPECT_FALSE(third->BitBtn1->isHidden());

  // Shown, it stands at its left of 166, below the tab row: at its top of 26
  // where the tabs end above it, lower by what they reach further down.
  third->show();
  QCoreApplication::processEvents();
  const QWidget* tabs = third->Frame->PageControl1->tabBar();
  const QRect tab_row(tabs->mapTo(third, QPoint(0, 0)), tabs->size());
  const QRect header = third->BitBtn1->geometry();
  EXPECT_EQ(header.left(), 166);
  EXPECT_EQ(header.size(), QSize(23, 32));
  EXPECT_FALSE(header.intersects(tab_row));
  EXPECT_EQ(header.top(), std::max(26, tab_row.bottom() + 3));
}

TEST_F(NeuralNetModuleWindowTest, NotificationsOfTheModelProtocolAndTheResultsPanel) {
  TWWPD_NN* net = Open();
  TWWPD_NN* other = Open();
  ASSERT_NE(other, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  TNNWorkspace& m = *frame.Model;
  ASSERT_TRUE(m.AddOutput(PriceGoesUp()));
  m.SetCriteria(SunCriteria());
  QToolButton* caption = net->ResultsPanel->SpeedButton2;

  // The test points were counted when the window opened; an unchanged LBC
  // leaves the caption and the counts alone.
  m.TrainingCounts.Refill(m.TimeAxis.Count(), 7);
  caption->setText("kept");
  platform::BroadcastUserMessage(kModelWindowMessage, kRepaintCode, 0);
  EXPECT_EQ(platform::FromQt(caption->text()), "kept");
  EXPECT_EQ(m.TrainingCounts.Get(5), 7);

  // The LBC moves 20 bars back: the caption and the counts once, whatever
  // the code.
  TForm1& w = Main();
  w.LbcProfile()->SetLbc(w.BarTable().History().Bar(140)->Moment);
  platform::BroadcastUserMessage(kModelWindowMessage, 77, 0);
  EXPECT_EQ(platform::FromQt(caption->text()),
            std::to_string(frame.BarsAfterLbc()) + " test points");
  EXPECT_EQ(frame.BarsAfterLbc(), 60);
  EXPECT_EQ(m.TrainingCounts.Get(5), 0);
  m.TrainingCounts.Put(5, 3);
  caption->setText("kept");
  platform::BroadcastUserMessage(kModelWindowMessage, kLbcMovedCode, 0);
  EXPECT_EQ(platform::FromQt(caption->text()), "kept") << "only once per move";
  EXPECT_EQ(m.TrainingCounts.Get(5), 3);

  // "Close All Solutions" leaves neural nets open.
  ClearKeepOpenMarks();
  platform::BroadcastUserMessage(kModelWindowMessage, kCloseAllCode, 0);
  FreeReleased();
  ASSERT_FALSE(net->Released());
  EXPECT_EQ(net->Tag, kModelWindowOpenTag);

  // 1386: its own button stays down; another workspace's button lets it go,
  // and the one panel of the main window shows the other workspace.
  frame.SpeedButton9->setChecked(true);
  frame.SpeedButton9Click();
  EXPECT_TRUE(frame.SpeedButton9->isChecked()) << "its own broadcast";
  EXPECT_FALSE(net->ResultsPanel->isHidden());
  other->Frame->SpeedButton9->setChecked(true);
  other->Frame->SpeedButton9Click();
  EXPECT_FALSE(frame.SpeedButton9->isChecked());
  EXPECT_EQ(net->ResultsPanel, other->ResultsPanel);
  EXPECT_FALSE(other->ResultsPanel->isHidden());
  EXPECT_EQ(other->ResultsPanel->Owner, other->Frame);
  EXPECT_TRUE(other->Frame->SpeedButton9->isChecked());
  // The released workspace's close leaves the other's panel shown.
  net->HideResultsPanel();
  EXPECT_FALSE(other->ResultsPanel->isHidden());
  other->HideResultsPanel();
  EXPECT_TRUE(other->ResultsPanel->isHidden());

  // 1424 follows the program: minimised and not on top, then back.
  Program().ProgramMinimized = true;
  platform::BroadcastUserMessage(1424, 0, 0);
  EXPECT_TRUE(net->isMinimized());
  EXPECT_FALSE(net->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  net->PD_NN_Window1Timer1Timer();
  EXPECT_FALSE(net->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the timer leaves it";
  Program().ProgramMinimized = false;
  platform::BroadcastUserMessage(1424, 1, 0);
  EXPECT_FALSE(net->isMinimized());
  EXPECT_TRUE(net->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The results panel stands on the main window, in the host that the view
// buttons consult, and shows and hides with the workspace's button; the
// view buttons then move the panel's view, not the main chart's.
TEST_F(NeuralNetModuleWindowTest, TheResultsPanelIsAPanelOfTheMainWindow) {
  TWWPD_NN* net = Open();
  ASSERT_NE(net, nullptr);
  TForm1& w = Main();
  ASSERT_NE(net->ResultsPanel, nullptr);
  EXPECT_EQ(net->ResultsPanel->parentWidget(), w.PD_NN_InfoWindow1);
  EXPECT_FALSE(net->isAncestorOf(net->ResultsPanel));
  EXPECT_TRUE(w.PD_NN_InfoWindow1->isHidden());
  TTPD_NN_Window& frame = *net->Frame;
  ASSERT_TRUE(frame.Model->AddOutput(PriceGoesUp()));
  frame.Model->SetCriteria(SunCriteria());
  frame.SpeedButton9->click();
  ASSERT_TRUE(frame.SpeedButton9->isChecked());
  EXPECT_FALSE(w.PD_NN_InfoWindow1->isHidden());
  EXPECT_TRUE(net->ResultsPanel->isVisible());
  EXPECT_EQ(platform::FromQt(net->ResultsPanel->Label1->text()).find("Results Panel"), 1u);

  int zoomed_in = 0;
  net->ResultsPanel->OnZoomIn = [&zoomed_in] { ++zoomed_in; };
  const std::int32_t first = w.ViewFirstSlot, last = w.ViewLastSlot;
  w.SpeedButton9Click();
  EXPECT_EQ(zoomed_in, 1);
  EXPECT_EQ(w.ViewFirstSlot, first);
  EXPECT_EQ(w.ViewLastSlot, last);

  frame.SpeedButton9->click();
  EXPECT_TRUE(w.PD_NN_InfoWindow1->isHidden());
  net->close();
  FreeReleased();
  EXPECT_TRUE(w.PD_NN_InfoWindow1->isHidden());
}

TEST_F(NeuralNetModuleWindowTest, ClosingWhileTrainingIsRefusedWithTheRussianText) {
  TWWPD_NN* net = Open();
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  ASSERT_TRUE(frame.Model->AddOutput(PriceGoesUp()));
  frame.Model->SetCriteria(SunCriteria());
  frame.Model->StepsWithoutSender = 5000;
  frame.Timer1Timer();
  bool refused = false, stopped = false;
  std::int32_t refused_at = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const std::int32_t steps = frame.Model->TotalSteps;
    if (steps >= 200 && !refused) {
      refused = !net->close();
      refused_at = steps;
    }
    if (steps >= 400 && !stopped) {
      stopped = true;
      frame.SpeedButton2Click();
    }
  });
  poll.start(0);
  frame.SpeedButton1Click(false);
  poll.stop();
  ASSERT_TRUE(refused);
  ASSERT_TRUE(stopped);
  EXPECT_GT(frame.Model->TotalSteps, refused_at) << "the training went on";
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(
      dialogs_.Shown().front().text,
      platform::Cp1251(u8"Перед закрытием этого окна Вам следует прервать процесс оптимизации!"));
  EXPECT_EQ(dialogs_.Shown().front().caption, "");
  EXPECT_FALSE(net->Released());
  EXPECT_NE(net->ServePanel(), nullptr) << "its panel is still there";
  EXPECT_TRUE(net->close());
}

TEST_F(NeuralNetModuleWindowTest, ModelsInvalidStopsTrainingAndClosesAfterTheLoop) {
  TWWPD_NN* net = Open();
  ASSERT_NE(net, nullptr);
  QPointer<TWWPD_NN> alive = net;
  TTPD_NN_Window& frame = *net->Frame;
  ASSERT_TRUE(frame.Model->AddOutput(PriceGoesUp()));
  frame.Model->SetCriteria(SunCriteria());
  frame.Model->StepsWithoutSender = 5000;
  frame.Timer1Timer();
  std::int32_t sent_at = -1;
  bool open_inside = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (sent_at >= 0 || frame.Model->TotalSteps < 300) return;
    sent_at = frame.Model->TotalSteps;
    platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0);
    // A second one while the first is handled does nothing.
    platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0);
    open_inside = alive != nullptr && !alive->Released();
  });
  poll.start(0);
  frame.SpeedButton1Click(false);
  poll.stop();
  ASSERT_GE(sent_at, 300);
  EXPECT_TRUE(open_inside) << "the window outlives the loop";
  ASSERT_NE(alive, nullptr) << "still there when the loop returns";
  EXPECT_LE(alive->Frame->Model->TotalSteps, sent_at + 1) << "stopped at its next step";
  EXPECT_EQ(alive->Frame->Model->Training, 0);
  for (int i = 0; i < 3 && alive != nullptr; ++i) {
    QCoreApplication::processEvents();
    FreeReleased();
  }
  EXPECT_EQ(alive, nullptr) << "closed and freed once the loop returned";
}

// ---- the projection

TEST_F(NeuralNetModuleWindowTest, LinesFillTheHeightEachOnItsOwnAndAFlatLineDrawsNothing) {
  TWWPD_NN* net = OpenForDrawing();
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  TNNOutputResults& r = *frame.Model->Results[0];
  const TRect plot{0, 0, 100, 100}, axis{0, 0, 120, 100};

  // Flat: no segment, no axis; the lamp still turns lime.
  SetLine(r.NNAll, std::vector<double>(11, 0.5));
  TDrawn flat = Draw(*net, plot, axis, true, 120);
  EXPECT_EQ(flat.NonWhite(0, 119), 0);
  EXPECT_EQ(Lamp(*net), platform::clLime);

  // NN 0.2 .. 0.4 rising, linear 0.6 .. 0.9 falling: both span the height.
  std::vector<double> nn, linear;
  for (int k = 0; k <= 10; ++k) {
    nn.push_back(0.2 + 0.02 * k);
    linear.push_back(0.9 - 0.03 * k);
  }
  SetLine(r.NNAll, nn);
  SetLine(r.LinearAll, linear);
  frame.CheckBox_Show_BB->setChecked(true);
  TDrawn both = Draw(*net, plot, axis, true, 120);
  for (int j : {0, 3, 8}) {
    SCOPED_TRACE(j);
    EXPECT_EQ(both.At(10 * j + 5, 95 - 10 * j), kRed) << "NN from the bottom left";
    EXPECT_EQ(both.At(10 * j + 5, 10 * j + 5), kBlue) << "linear from the top left";
  }
  EXPECT_GT(both.NonWhite(101, 119), 0) << "one axis beside the panel";
  Program().PriceScaleSide = 2;
  EXPECT_EQ(Draw(*net, plot, axis, true, 120).NonWhite(101, 119), 0) << "no side, no axis";
  Program().PriceScaleSide = 0;

  // Upside down: the lines turn, the axis stays.
  QToolButton* inverse = qobject_cast<TNNServePanel*>(net->ServePanel())->InverseLineButton;
  inverse->setChecked(true);
  TDrawn turned = Draw(*net, plot, axis, true, 120);
  for (int j : {0, 3, 8}) {
    SCOPED_TRACE(j);
    EXPECT_EQ(turned.At(10 * j + 5, 10 * j + 5), kRed);
    EXPECT_EQ(turned.At(10 * j + 5, 95 - 10 * j), kBlue);
  }
  EXPECT_EQ(turned.Image.copy(101, 0, 19, 100), both.Image.copy(101, 0, 19, 100));
}

TEST_F(NeuralNetModuleWindowTest, GapsAndWideSegmentsLeaveTheirSegmentOut) {
  TWWPD_NN* net = OpenForDrawing();
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  SetLine(frame.Model->Results[0]->NNAll, Rising());
  TTime_Set& history = Main().BarTable().History();
  const TRect plot{0, 0, 100, 100};
  const std::int32_t session = history.BarSession(5);
  // The segment from index 4 to 5 joins bars 5 and 6.
  struct Case {
    const char* name;
    std::int32_t later;
    bool drawn;
  } cases[] = {
      {"same gap number", session, true},
      {"a new gap number", session + 1, false},
      {"the later number 0", 0, true},
  };
  const auto number_from_bar_6 = [&history](std::int32_t number) {
    for (std::int32_t bar = 6; bar <= history.BarCount(); ++bar) history.SetBarSession(bar, number);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    number_from_bar_6(c.later);
    const TDrawn drawn = Draw(*net, plot, plot, true);
    EXPECT_EQ(drawn.At(45, 55) == kRed, c.drawn);
    EXPECT_EQ(drawn.At(35, 65), kRed) << "the segment before";
    EXPECT_EQ(drawn.At(55, 45), kRed) << "the segment after";
  }
  number_from_bar_6(session);

  // Four indexes over 1,800 pixels: 600 pixels a segment, none drawn, the
  // arrow and the marks neither; the next-bar caption still stands, for
  // the first output's NN line only.
  ASSERT_TRUE(frame.Model->AddOutput(PriceGoesUp()));
  frame.CheckListBox1->SetChecked(1, true);
  SetLine(frame.Model->Results[1]->NNAll, Rising());
  SetLine(frame.Model->Results[0]->LinearAll, Rising());
  frame.CheckBox_Show_BB->setChecked(true);
  frame.CheckBox10->setChecked(true);
  frame.CheckBox9->setChecked(true);
  frame.SpinEdit6->setValue(3);
  frame.CheckBox_Show_BuySell->setChecked(true);
  frame.Model->Results[0]->Signals[kNNProjectionSignals].Refill(200, -1);
  // A per cent change of the close, 0 .. 20 %: the caption can name a
  // price.
  for (auto& output : frame.Model->Outputs) {
    output->Definition.Index.SetKind(kIndexStandard);
    output->Definition.Index.SetStdField(21);
    output->Definition.IndexLow = 0;
    output->Definition.IndexHigh = 20;
  }
  frame.Model->LbcAxisIndex = 1;
  Main().ViewLastIndex = 4;
  const TRect wide{0, 0, 1800, 100};
  const TDrawn drawn = Draw(*net, wide, wide, true, 1800);
  int captions = 0;
  for (const std::string& text : drawn.Texts)
    captions += text.find("in reality") != std::string::npos ? 1 : 0;
  EXPECT_EQ(captions, 1) << "one caption";
  // The line would run (0, 100) - (600, 67) - (1200, 33) - (1800, 0), the
  // mark of index 1 hang below (600, 67).
  for (const auto& [x, y] :
       {std::pair{300, 83}, std::pair{900, 50}, std::pair{1500, 17}, std::pair{600, 72}})
    EXPECT_EQ(drawn.At(x, y), kWhite) << x << ", " << y;
}

TEST_F(NeuralNetModuleWindowTest, HighlightPalesTheSegmentsAwayFromTheLbc) {
  TWWPD_NN* net = OpenForDrawing();
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  SetLine(frame.Model->Results[0]->NNAll, Rising());
  const TRect plot{0, 0, 100, 100};
  const TColor pale24 = 0x9292CF, pale32 = 0x8383D4;
  struct Case {
    const char* name;
    int highlight;
    std::vector<TColor> segments;  // j = 0 .. 9, LBC 3
  } cases[] = {
      {"0: all in colour", 0, std::vector<TColor>(10, kRed)},
      {"3: LBC .. LBC + 3",
       3,
       {pale24, pale24, pale24, kRed, kRed, kRed, kRed, pale24, pale24, pale24}},
      {"4: 32 %", 4, {pale32, pale32, pale32, kRed, kRed, kRed, kRed, kRed, pale32, pale32}},
      {"negative: all pale", -1, std::vector<TColor>(10, pale24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame.SpinEdit6->setValue(c.highlight);
    const TDrawn drawn = Draw(*net, plot, plot, true);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(drawn.At(10 * j + 5, 95 - 10 * j), c.segments[j]) << j;
  }

  // "Next Bar Arrow" adds its head only while "Highlight" is not 0.
  frame.SpinEdit6->setValue(0);
  const TDrawn plain = Draw(*net, plot, plot, true);
  frame.CheckBox9->setChecked(true);
  EXPECT_EQ(Draw(*net, plot, plot, true).Image, plain.Image);
  frame.SpinEdit6->setValue(3);
  const TDrawn highlighted = Draw(*net, plot, plot, true);
  frame.CheckBox9->setChecked(false);
  EXPECT_NE(Draw(*net, plot, plot, true).Image, highlighted.Image) << "the arrow's head";
}

TEST_F(NeuralNetModuleWindowTest, StripStatusTextAndColourMark) {
  TWWPD_NN* net = OpenForDrawing(2);
  ASSERT_NE(net, nullptr);
  TTPD_NN_Window& frame = *net->Frame;
  const TRect plot{20, 0, 120, 100};
  // No projection yet, while the net trains its first steps: the status
  // text of each output, the lamp red, the colour mark left of the panel.
  frame.Model->TotalSteps = 10;
  frame.Model->Training = 1;
  TDrawn waiting = Draw(*net, plot, plot, true, 140);
  ASSERT_EQ(waiting.Texts.size(), 2u);
  EXPECT_EQ(waiting.Texts[0], "Wait: Neural Net is Training...");
  EXPECT_EQ(waiting.Texts[1], waiting.Texts[0]);
  EXPECT_EQ(Lamp(*net), platform::clRed);
  EXPECT_EQ(waiting.At(14, 6), net->LineColor()) << "the colour mark";
  // The button's caption as the window shows it (its Russian one), once
  // the net has trained enough and when it does not train at all.
  const std::string click =
      "Click \"" + platform::FromQt(frame.BitBtn1->text()) + "\" button to calculate the result!";
  frame.Model->TotalSteps = 800;
  EXPECT_EQ(Draw(*net, plot, plot, true, 140).Texts[0], click);
  frame.Model->TotalSteps = 10;
  frame.Model->Training = 0;
  EXPECT_EQ(Draw(*net, plot, plot, true, 140).Texts[0], click)
      << "an idle net is not said to train";
  frame.Model->TotalSteps = 800;

  // Nothing ticked: the mark alone.
  frame.CheckListBox1->SetChecked(0, false);
  frame.CheckListBox1->SetChecked(1, false);
  TDrawn unticked = Draw(*net, plot, plot, true, 140);
  EXPECT_TRUE(unticked.Texts.empty());
  EXPECT_EQ(unticked.NonWhite(20, 139), 0);
  EXPECT_EQ(unticked.At(14, 6), net->LineColor());

  // The predictable-zone strip: 10 pixels at the bottom, in time mode only.
  TQoraDoubleList& zones = frame.Model->Results[0]->Zones;
  zones.Refill(200, kMissing);
  for (int k = 0; k <= 10; ++k) zones.Put(k, k < 5 ? -1.0 : 1.0);
  frame.CheckBox3->setChecked(true);
  TForm1& w = Main();
  const TQoraDoubleList& t = frame.Model->TimeAxis;
  w.ViewFirstMoment = t.Get(0);
  w.ViewLastMoment = t.Get(10);
  const TDrawn timed = Draw(*net, plot, plot, false, 140);
  EXPECT_EQ(timed.At(30, 95), kBlue);
  EXPECT_EQ(timed.At(110, 95), kRed);
  EXPECT_EQ(timed.At(110, 85), kWhite) << "the strip is 10 pixels high";
  const TDrawn barred = Draw(*net, plot, plot, true, 140);
  EXPECT_EQ(barred.NonWhite(20, 139), 0) << "no strip in bar mode";

  // A busy workspace draws nothing at all, not even its mark.
  frame.Model->DrawingSuspended = 1;
  EXPECT_EQ(Draw(*net, plot, plot, false, 140).NonWhite(0, 139), 0);
  frame.Model->DrawingSuspended = 0;
}

}  // namespace
}  // namespace pendrel::test
