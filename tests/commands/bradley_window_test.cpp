// The Bradley barometer window reached through the main window's "Bradley
// Barometer" command (and 1404 with 100), offscreen: it opens a model
// through the model index when shown, builds its term panels, follows a
// track bar and the term-model notifications, saves and exports, and
// refuses to close while training runs.
#include "models/planetary/ui/bradley_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "astro_events/per_bar/chart_selection.h"
#include "commands/main_window_commands.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "models/planetary/bradley_terms.h"
#include "models/planetary/ui/aspects_builder_window.h"
#include "models/planetary/ui/bradley_term_editor.h"
#include "models/planetary/ui/model_index_window.h"
#include "models/planetary/ui/term_panel.h"
#include "platform/text_codec_qt.h"
#include "shell/criteria_sources.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;
using platform::mrCancel;
using platform::mrOk;

// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

class BradleyWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    // Deleting a window deletes its term editor, another top-level one.
    std::vector<QPointer<TBradley_New_PD>> open;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<TBradley_New_PD*>(top)) open.emplace_back(b);
    for (QPointer<TBradley_New_PD>& b : open) delete b.data();
    FreeReleased();
    ClearStrategyElements();
    RegisterWindowClass(TBradley_New_PD::kClassName, nullptr);
    MainWindowHooks().OpenBradleyOnEventsClipboard = nullptr;
    MainWindowTestBase::TearDown();
  }

  TForm1& Main() {
    TForm1& w = ShownWithTable(120);
    EXPECT_TRUE(w.BarTable().FillBars(false, false));
    InstallMainWindowCommands(w);
    RegisterBradleyWindow();
    w.Timer1Timer();
    return w;
  }

  // A model of the weekday events: Monday to Wednesday in term 0 (weight
  // 0.5), the rest in term 1 (weight -1), written to Dyn/<name>.
  std::string WriteWeekModel(TForm1& w, const std::string& name, const std::string& header) {
    std::filesystem::create_directories(ProgramFilePath("Dyn"));
    TBradleyTEvList model(w.BarTable());
    model.GroupCount = 2;
    model.InitGroups();
    model.Headers = {"Early", "Late"};
    model.Weights.Put(0, 0.5);
    model.Weights.Put(1, -1);
    model.Events.HEADER = header;
    model.Events.AddWeekdayEvents();
    // A weekday is a yes/no event; its orb window gives each occurrence a
    // strength.
    for (int i = 0; i < model.Events.Count(); ++i) {
      TEvListItem& item = *model.Events.ItemPtr(i);
      item.event.GrInd = i < 3 ? 0 : 1;
      item.Orb_Prop = 1;
      item.Orb_Shift = 0;
    }
    const std::string file = ProgramFilePath("Dyn") + name;
    EXPECT_TRUE(model.SaveToIni(file));
    return file;
  }

  // The model index, when the window shows it, picks the file named
  // `file` (or answers "Create New" for an empty name).
  void PickOnShow(const std::string& file) {
    dialogs_.Queue(DialogAnswer{mrCancel, {}, 0, [file](QWidget& w) {
                                  auto& index = dynamic_cast<TMM_BB_Read&>(w);
                                  EXPECT_EQ(index.windowTitle(), "Select the Bradley Style Model");
                                  // The main window's busy animation ran while
                                  // the folder was read, and is gone again.
                                  EXPECT_NE(index.Animation, nullptr);
                                  if (index.Animation) {
                                    EXPECT_TRUE(index.Animation->isHidden());
                                  }
                                  for (int r = 0; r < static_cast<int>(index.Entries().size()); ++r)
                                    if (index.Entries()[static_cast<std::size_t>(r)].FileName ==
                                        file)
                                      index.StringGrid1->setCurrentCell(r, 0);
                                  (file.empty() ? index.BitBtn2 : index.BitBtn1)->click();
                                  return index.property("modalResult").toInt();
                                }});
  }

  // Graded Sun-Moon aspects in two terms (weights 1 and 2): each
  // occurrence has a strength.
  void WriteAspectModel(TForm1& w, const std::string& name) {
    std::filesystem::create_directories(ProgramFilePath("Dyn"));
    TBradleyTEvList model(w.BarTable());
    model.GroupCount = 2;
    model.InitGroups();
    model.Weights.Put(0, 1);
    model.Weights.Put(1, 2);
    model.Events.HEADER = "Stocks@2Week@info@2025";
    model.Events.AddStandardCriteria(ObjectSet{0}, ObjectSet{1}, ObjectSet{1, 2, 3, 4, 5}, 10, 12,
                                     0, {0});
    for (int i = 0; i < model.Events.Count(); ++i) model.Events.ItemPtr(i)->event.GrInd = i % 2;
    ASSERT_TRUE(model.SaveToIni(ProgramFilePath("Dyn") + name));
  }
  // The main window with its LBC at bar 100 of 120 and the aspect model
  // open, its target panel shown.
  TBradley_New_PD* OpenForTraining() {
    TForm1& w = Main();
    w.LbcProfile()->SetLbc(w.BarTable().History().Bar(100)->Moment);
    WriteAspectModel(w, "week.brd");
    PickOnShow("week.brd");
    TBradley_New_PD* b = OpenThroughTheMenu(w);
    if (b == nullptr) return nullptr;
    b->Timer1Timer();
    EXPECT_TRUE(b->SpeedButton12->isEnabled());
    b->SpeedButton12->click();
    EXPECT_TRUE(b->GroupBox4->isVisible());
    EXPECT_FALSE(b->Panel1->isVisible()) << "the tool row hides with the panel";
    return b;
  }
  static std::vector<double> Weights(const TBradley_New_PD& b) {
    std::vector<double> v;
    for (const TEvListItem& item : b.Model->Events.ItemList()) v.push_back(item.WEIGHT);
    return v;
  }

  TBradley_New_PD* OpenThroughTheMenu(TForm1& w) {
    auto* item = w.findChild<QAction*>("BradleyBarometer1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    return Bradley();
  }
  static TBradley_New_PD* Bradley() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<TBradley_New_PD*>(top); b != nullptr && b->Tag != 1000) return b;
    return nullptr;
  }
  static std::vector<double> Barometer(const TBradley_New_PD& b) {
    std::vector<double> v;
    for (std::int32_t bar = 1; bar < b.Model->Barometer.Count(); ++bar)
      v.push_back(b.Model->Barometer.Get(bar));
    return v;
  }
};

TEST_F(BradleyWindowTest, OpensAModelFromTheIndexAndFollowsItsTrackBars) {
  TForm1& w = Main();
  WriteWeekModel(w, "week.brd", "Custom@5Week days@Custom model@28.12.2026");
  PickOnShow("week.brd");
  TBradley_New_PD* b = OpenThroughTheMenu(w);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Animation.data(), w.Animate1);
  EXPECT_EQ(b->size(), QSize(786, 501));
  EXPECT_TRUE(b->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(b->windowTitle(), "Bradley Barometer: Week days");
  ASSERT_NE(b->ServePanel(), nullptr);
  EXPECT_EQ(b->ServePanel()->NameLabel->text(), "Week days");
  EXPECT_TRUE(b->ServePanel()->SeparatePanelButton->isChecked());
  EXPECT_EQ(b->LineColor(), 0x0000FFu) << "the result line's colour, grid index 9";

  ASSERT_TRUE(b->Model->Calculated) << "opening calculates";
  ASSERT_EQ(b->TermPanels.size(), 2u);
  // Built from the last term; the first term's row stands on top.
  EXPECT_EQ(b->TermPanels[0]->TermIndex, 1);
  EXPECT_LT(b->TermPanels[1]->MainPanel->y(), b->TermPanels[0]->MainPanel->y());
  EXPECT_DOUBLE_EQ(b->Model->Weights.Get(0), 0.5);
  EXPECT_DOUBLE_EQ(b->Model->Weights.Get(1), -1.0);

  // The barometer is the weighted sum of the two terms' series.
  const std::vector<double> before = Barometer(*b);
  ASSERT_EQ(before.size(), 120u);
  int early = 0, late = 0;
  for (std::int32_t bar = 1; bar <= 120; ++bar) {
    const double s0 = b->Model->GroupSeries[0]->Get(bar), s1 = b->Model->GroupSeries[1]->Get(bar);
    early += s0 != 0;
    late += s1 != 0;
    EXPECT_NEAR(before[static_cast<std::size_t>(bar - 1)], 0.5 * s0 - s1, 1e-12);
  }
  EXPECT_GT(early, 0);
  EXPECT_GT(late, 0);

  // Moving term 1's track bar to the top (weight 10): the barometer follows
  // at once, the main chart within one Timer2 tick.
  PaintCounter paints;
  w.PaintBoxM->installEventFilter(&paints);
  TTermPanel1& late_panel = *b->TermPanels[0];
  late_panel.TrackBar->setValue(late_panel.TrackBar->maximum());
  EXPECT_DOUBLE_EQ(b->Model->Weights.Get(1), 10.0);
  for (std::int32_t bar = 1; bar <= 120; ++bar)
    EXPECT_NEAR(Barometer(*b)[static_cast<std::size_t>(bar - 1)],
                0.5 * b->Model->GroupSeries[0]->Get(bar) + 10 * b->Model->GroupSeries[1]->Get(bar),
                1e-12);
  EXPECT_EQ(b->ChartChanged, 1);
  const int painted = paints.Paints;
  b->Timer2Timer();
  EXPECT_GT(paints.Paints, painted);
  EXPECT_EQ(b->ChartChanged, 0);

  // The use switch takes the term out of the barometer.
  b->TermPanels[0]->UseCheckBox->setChecked(false);
  EXPECT_EQ(b->Model->UseWeights.Get(1), 0);
  for (std::int32_t bar = 1; bar <= 120; ++bar)
    EXPECT_NEAR(Barometer(*b)[static_cast<std::size_t>(bar - 1)],
                0.5 * b->Model->GroupSeries[0]->Get(bar), 1e-12);
  w.PaintBoxM->removeEventFilter(&paints);
}

TEST_F(BradleyWindowTest, TermModelNotificationsAndTheCloseDuringTraining) {
  TForm1& w = Main();
  WriteAspectModel(w, "week.brd");
  PickOnShow("week.brd");
  TBradley_New_PD* b = OpenThroughTheMenu(w);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->windowTitle(), "Bradley Barometer: Week");

  // 1381 with 0 after an event-weight change equals a fresh Calculate.
  for (int i = 0; i < b->Model->Events.Count(); ++i) b->Model->Events.ItemPtr(i)->WEIGHT = 1 + i;
  const std::vector<double> old_weights = Barometer(*b);
  platform::SendUserMessage(b, TBradley_New_PD::kTermModelMessage, 0, 0);
  const std::vector<double> recomputed = Barometer(*b);
  EXPECT_NE(recomputed, old_weights);
  EXPECT_TRUE(b->FlickerFreePaintBox1->isEnabled());
  EXPECT_TRUE(b->BitBtnOpt->isEnabled());
  b->CalculateClick();
  EXPECT_EQ(recomputed, Barometer(*b));

  platform::SendUserMessage(b, TBradley_New_PD::kTermModelMessage, 1, 0);
  EXPECT_FALSE(b->Model->Calculated);
  b->Model->AddGroup("Third");
  platform::SendUserMessage(b, TBradley_New_PD::kTermModelMessage, 3, 0);
  EXPECT_EQ(b->TermPanels.size(), 3u);

  // Closing while training runs leaves the window open.
  b->Running = 1;
  EXPECT_FALSE(b->close());
  EXPECT_TRUE(b->isVisible());
  ASSERT_NE(b->Model, nullptr);
  b->Running = 0;
  const QPointer<TBradley_New_PD> guard(b);
  EXPECT_TRUE(b->close());
  FreeReleased();
  EXPECT_TRUE(guard.isNull());
  EXPECT_TRUE(Exists("Solutions/Target.out")) << "the target choice is written back";
  const TSpecIniFile target(ProgramFilePath("Solutions") + "Target.out");
  EXPECT_NE(target.ReadString("OUTPUT0", "IIINNDEX_Kind", "none"), "none");
}

TEST_F(BradleyWindowTest, SaveAndSaveAs) {
  TForm1& w = Main();
  // A model opened from elsewhere is saved as a copy under its name in Dyn.
  const std::string first = WriteWeekModel(w, "week.brd", "Stocks@4Week@info@2025");
  std::filesystem::create_directories(ProgramFilePath("Other"));
  const std::string elsewhere = ProgramFilePath("Other") + "moved.legend";
  std::filesystem::rename(first, elsewhere);
  PickOnShow("");  // Create New
  TBradley_New_PD* b = OpenThroughTheMenu(w);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Editor->isVisible()) << "Create New shows the term editor";
  EXPECT_EQ(b->windowTitle(), "Bradley Barometer");

  // A new model has no file name: Save asks for one.
  dialogs_.ClearShown();
  dialogs_.Queue(DialogAnswer{mrCancel, {}, 0, {}});
  b->SpeedButton3->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].kind, DialogKind::SaveFile);
  EXPECT_FALSE(Exists("Dyn/.brd"));

  b->OpenModelFile(elsewhere);
  EXPECT_EQ(b->Model->ModelKind, 4);
  b->SpeedButton3->click();
  EXPECT_TRUE(Exists("Dyn/moved.brd"));

  // A read-only file is refused with a message; the old file stays.
  const std::string copy = ProgramFilePath("Dyn") + "moved.brd";
  const std::string old_bytes = ReadFileBytes(copy);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  b->Model->Weights.Put(0, 7);
  dialogs_.ClearShown();
  b->SpeedButton3->click();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_NE(dialogs_.Shown().back().text.find("read only"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(copy), old_bytes);

  // Kind 4: Save As asks for a description and names a custom model. An
  // empty header among others keeps its place.
  b->Model->AddGroup("Third");
  b->Model->Headers[1] = "";
  dialogs_.ClearShown();
  dialogs_.AnswerText("Late week");
  dialogs_.AnswerText(ProgramFilePath("Dyn") + "custom.txt");
  b->SpeedButton13->click();
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "Input Model Description");
  EXPECT_EQ(dialogs_.Shown()[0].text, "Description");
  ASSERT_TRUE(Exists("Dyn/custom.brd"));
  TBradleyTEvList read(w.BarTable());
  read.LoadFromIni(ProgramFilePath("Dyn") + "custom.brd");
  EXPECT_EQ(read.Events.HEADER.rfind("Custom@5Late week@Custom model@", 0), 0u)
      << read.Events.HEADER;
  EXPECT_EQ(read.ModelKind, 5);
  EXPECT_EQ(read.Events.Count(), 7);
  EXPECT_EQ(read.Headers, (std::vector<std::string>{"Early", "", "Third"}));
}

TEST_F(BradleyWindowTest, StrategyExportScalesTheBarometerAndItsSpeed) {
  TForm1& w = Main();
  WriteWeekModel(w, "week.brd", "Stocks@2Week@info@2025");
  PickOnShow("week.brd");
  TBradley_New_PD* b = OpenThroughTheMenu(w);
  ASSERT_NE(b, nullptr);
  b->CheckBoxDerive->setChecked(true);
  dialogs_.Queue(DialogAnswer{mrCancel, {}, 0, [](QWidget& d) {
                                auto& s = dynamic_cast<RUR_S31&>(d);
                                s.Color = 0x0000FF;
                                s.Width = 3;
                                return static_cast<int>(mrOk);
                              }});
  b->SpeedButton4->click();
  auto* barometer = dynamic_cast<TCurveElement*>(StrategyElement(1));
  auto* speed = dynamic_cast<TCurveElement*>(StrategyElement(2));
  ASSERT_NE(barometer, nullptr);
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(barometer->Name, "Bradley");
  EXPECT_EQ(speed->Name, "Bradley Derive");
  EXPECT_EQ(speed->Color, 0x4D4DFFu) << "70 per cent of the way from white to red";
  double low = 1e10, high = -1e10;
  for (std::int32_t bar = 1; bar <= 120; ++bar) {
    const double v = barometer->BarValues.GetValue(bar);
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_NEAR(low, 0, 1e-6);
  EXPECT_NEAR(high, 1, 1e-6);

  // With every slot taken the export does nothing, not even ask.
  while (FreeElementSlot() > 0)
    PutStrategyElement(
        FreeElementSlot(),
        std::make_unique<TCurveElement>(w.BarTable(), std::vector<float>{0.5f}, "x", kOwnScale));
  dialogs_.ClearShown();
  b->SpeedButton4->click();
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(BradleyWindowTest, OpensOnTheEventsClipboardWithoutTheIndex) {
  TForm1& w = Main();
  EventsClipboard().Clear();
  EventsClipboard().AddWeekdayEvents();
  EventsClipboard().HEADER = "Clip@Weekdays";
  dialogs_.ClearShown();
  // Only 100 opens it.
  platform::SendUserMessage(&w, 1404, 0, 0);
  EXPECT_EQ(Bradley(), nullptr);
  platform::SendUserMessage(&w, 1404, 100, 0);
  TBradley_New_PD* b = Bradley();
  ASSERT_NE(b, nullptr);
  for (const platform::ShownDialog& d : dialogs_.Shown())
    EXPECT_NE(d.kind, DialogKind::Modal) << "no model index: " << d.caption;
  // The box window takes the caption of the fast command that asked for
  // it, "Harmonic Box" before any.
  EXPECT_EQ(b->windowTitle(), "Harmonic Box");
  EXPECT_EQ(b->ServePanel()->NameLabel->text(), "Harmonic Box");
  EXPECT_EQ(b->Model->Events.Count(), 7);
  EXPECT_TRUE(b->Model->Calculated);
}

TEST_F(BradleyWindowTest, TrainsFromTheResetAndUndoRestoresTheWeights) {
  TBradley_New_PD* b = OpenForTraining();
  ASSERT_NE(b, nullptr);
  const std::vector<double> before = Weights(*b);
  b->ComboBox1->setCurrentIndex(0);  // "After % epochs"
  b->SpinEdit5->setValue(3);
  b->ComboBox2->setCurrentIndex(0);  // all history before the LBC
  ProgramRandom().Seed(7);
  b->BitBtnOpt->click();
  EXPECT_EQ(b->Running, 0);
  EXPECT_EQ(b->GroupBox4->title(), "Optimization, Finished");
  EXPECT_EQ(b->BitBtnOpt->text(), "Start");
  EXPECT_EQ(b->SpinEdit7->value(), 3000) << "the view length comes back";
  EXPECT_FALSE(b->Gauge1->isVisible());
  EXPECT_FALSE(b->Button1->isHidden());
  EXPECT_EQ(b->WeightsReset, 1) << "the first start resets the weights";
  const std::vector<double> trained = Weights(*b);
  EXPECT_NE(trained, before);
  EXPECT_NE(trained, std::vector<double>(trained.size(), 0.0));
  EXPECT_FALSE(IsMissing(b->TrainCorr));
  EXPECT_TRUE(b->Label7->text().startsWith("Corr. Optimize=")) << b->Label7->text().toStdString();
  // Bars 101..120 after the LBC are fewer than 25 pairs.
  EXPECT_TRUE(b->Label12->text().isEmpty());
  EXPECT_TRUE(IsMissing(b->TestCorr));

  b->Button1->click();  // Undo
  EXPECT_EQ(Weights(*b), before);

  b->BitBtnRandomize->click();
  EXPECT_EQ(Weights(*b), std::vector<double>(before.size(), 0.0));
  for (std::int32_t bar = 1; bar <= 120; ++bar) {
    const double v = b->Model->Barometer.Get(bar);
    EXPECT_TRUE(IsMissing(v) || v == 0) << "a flat barometer at bar " << bar;
  }
}

TEST_F(BradleyWindowTest, StartWithoutATrainingBarFinishesAtOnce) {
  TBradley_New_PD* b = OpenForTraining();
  ASSERT_NE(b, nullptr);
  // The LBC before the first bar: no bar to train on, and a report
  // interval that would have been 0.
  b->Profile->SetLbc(b->Dynamic->History().FirstBarTime - 1);
  b->ComboBox1->setCurrentIndex(0);
  b->ComboBox2->setCurrentIndex(0);
  b->BitBtnOpt->click();
  EXPECT_EQ(b->Running, 0);
  EXPECT_EQ(b->GroupBox4->title(), "Optimization, Finished");
  EXPECT_EQ(Weights(*b), std::vector<double>(b->Model->Events.Count(), 0.0)) << "only the reset";
}

TEST_F(BradleyWindowTest, HidingThePanelStopsARunThatRefusesToClose) {
  TBradley_New_PD* b = OpenForTraining();
  ASSERT_NE(b, nullptr);
  b->ComboBox1->setCurrentIndex(1);  // "Correlation reaches": 3,000,000 steps
  b->SpinEdit6->setValue(99);
  bool refused = false;
  int polls = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (++polls == 3) {
      refused = !b->close();
      b->BitBtn3->click();  // "Hide"
    }
  });
  poll.start(0);
  b->BitBtnOpt->click();
  poll.stop();
  EXPECT_TRUE(refused) << "closing during a run is refused";
  EXPECT_EQ(b->Running, 0);
  EXPECT_FALSE(b->GroupBox4->isVisible());
  EXPECT_TRUE(b->Panel1->isVisible());
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(b->close());
}

TEST_F(BradleyWindowTest, CommitteeTrainsEachLengthAndKeepsItsCurves) {
  TBradley_New_PD* b = OpenForTraining();
  ASSERT_NE(b, nullptr);
  b->ComboBox1->setCurrentIndex(0);
  b->SpinEdit5->setValue(1);
  b->SpinEdit9->setValue(2);
  b->SpinEdit10->setValue(10);
  b->ComboBox2->setCurrentIndex(0);
  b->BitBtn4->click();
  EXPECT_EQ(b->ComboBox2->currentIndex(), 0) << "the choice comes back";
  EXPECT_EQ(b->SpinEdit8->value(), 1000);
  auto* first = dynamic_cast<TCurveElement*>(StrategyElement(1));
  auto* second = dynamic_cast<TCurveElement*>(StrategyElement(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Name.rfind("Bradley Basis=", 0), 0u);
  EXPECT_NE(first->Name.find(" (10 bars)"), std::string::npos) << first->Name;
  const std::int32_t longest = b->Profile->LbcAxisIndex();
  EXPECT_NE(second->Name.find(" (" + std::to_string(longest) + " bars)"), std::string::npos)
      << second->Name;
  EXPECT_EQ(first->Color, 0x0000FFu);
  EXPECT_EQ(second->Color, 0xFF0000u);
  EXPECT_EQ(first->Width, 2);
  EXPECT_EQ(second->Width, 2);
}

// The own box and the projection on an offscreen picture.
TEST_F(BradleyWindowTest, BoxAndProjectionPictures) {
  TBradley_New_PD* b = OpenForTraining();
  ASSERT_NE(b, nullptr);
  b->ColorGrid1->SetSelected(3);  // 0x008080
  const QColor line(0x80, 0x80, 0x00);
  QImage picture(400, 300, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&picture);
    b->DrawBox(canvas, picture.rect());
  }
  int top = 10000, bottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, y) == line) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_LE(std::abs(top - b->PaneRect.Top), 1);
  EXPECT_LE(std::abs(bottom - b->PaneRect.Bottom), 1);

  // "Zones" reaches the main chart only in a separate panel.
  b->CheckBoxZones->setChecked(true);
  const auto yellow_pixels = [&](bool separate) {
    b->ServePanel()->SeparatePanelButton->setChecked(separate);
    QImage chart(300, 200, QImage::Format_RGB32);
    chart.fill(Qt::white);
    platform::TCanvas canvas(&chart);
    b->DrawProjection(canvas, {0, 0, 299, 199}, {0, 0, 0, 0}, true, false);
    int n = 0;
    for (int y = 0; y < chart.height(); ++y)
      for (int x = 0; x < chart.width(); ++x) {
        const QColor c = chart.pixelColor(x, y);
        n += c.red() > 240 && c.green() > 240 && c.blue() < 160;
      }
    return n;
  };
  EXPECT_EQ(yellow_pixels(false), 0);
  EXPECT_GT(yellow_pixels(true), 0);
}

// "Colored Style": the barometer as bars from its base level, a mark of the
// grid cell's own colour across each end, in the box and on the main chart.
TEST_F(BradleyWindowTest, ColoredStyleDrawsBarsWithMarks) {
  TBradley_New_PD* b = OpenForTraining();
  ASSERT_NE(b, nullptr);
  b->ColorGrid1->SetSelected(1);               // maroon bars
  const QColor mark_colour(0xFF, 0x00, 0x00);  // red marks for cell 1
  ASSERT_EQ(BradleyMarkColour(1), 0x0000FFu);
  const auto marked = [&](bool box) {
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    platform::TCanvas canvas(&picture);
    if (box)
      b->DrawBox(canvas, picture.rect());
    else
      b->DrawProjection(canvas, {0, 0, 399, 299}, {0, 0, 0, 0}, true, false);
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) n += picture.pixelColor(x, y) == mark_colour;
    return n;
  };
  const int plain_box = marked(true), plain_chart = marked(false);
  b->CheckBoxColored->setChecked(true);
  EXPECT_GT(marked(true), plain_box);
  EXPECT_GT(marked(false), plain_chart);
  // Cells above 7 take the colours of 0 to 7 again.
  EXPECT_EQ(BradleyMarkColour(9), BradleyMarkColour(1));
}

TEST_F(BradleyWindowTest, ViewButtonsAndTheMouse) {
  TBradley_New_PD* b = OpenForTraining();
  ASSERT_NE(b, nullptr);
  b->SpeedButton9->click();  // narrow: d = round(0.06 * 119) = 7
  EXPECT_EQ(b->ViewFirst, 8);
  EXPECT_EQ(b->ViewLast, 113);
  EXPECT_DOUBLE_EQ(b->ViewFirstTime, b->Dynamic->TimeOfBar(8));
  b->SpeedButton8->click();
  EXPECT_EQ(b->ViewFirst, 1);
  EXPECT_EQ(b->ViewLast, 120);

  b->resize(786, 501);
  // Laid out as shown: the tool row, hidden with the target panel open,
  // leaves its room to the pane.
  b->layout()->activate();
  b->FlickerFreePaintBox1->grab();  // lays out the pane
  QWidget* box = b->FlickerFreePaintBox1;
  const int y = (b->PaneRect.Top + b->PaneRect.Bottom) / 2;
  const int x = (b->PaneRect.Left + b->PaneRect.Right) / 2;
  TChartSelection& selection = ProgramChartSelection();
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(x, y));
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(x + 4, y));
  EXPECT_FALSE(IsMissing(selection.Moment)) << "a click selects a moment";
  EXPECT_GE(selection.Index, 1);
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(x, y));
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(x + 5, y));
  EXPECT_TRUE(IsMissing(selection.Moment)) << "5 pixels select a bar range";
  EXPECT_EQ(selection.Index, -1);
  EXPECT_LT(selection.FirstBar, selection.LastBar);
  EXPECT_EQ(b->ViewFirst, 1) << "a selection leaves the view";

  b->SpeedButton6->setChecked(true);  // rectangle mode
  QTest::mousePress(box, Qt::LeftButton, {}, QPoint(b->PaneRect.Left, y));
  QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(x, y));
  EXPECT_EQ(b->ViewFirst, 1);
  EXPECT_NEAR(b->ViewLast, 60, 2);
}

}  // namespace
}  // namespace pendrel::test

// ---- The term editor, opened by the window's "Create New" and "Edit".

namespace pendrel::test {
namespace {

class BradleyTermEditorTest : public BradleyWindowTest {
 protected:
  void TearDown() override {
    CriteriaSources().OpenCriteriaChooser = nullptr;
    EventEditorHooks().EditSingleEvent = nullptr;
    BradleyWindowTest::TearDown();
  }
  // The window on a new model ("Create New", whose first "Add Term" the
  // user cancels): the editor shown on a model without terms.
  TWBradley_New_Edit* NewModelEditor() {
    TForm1& w = Main();
    PickOnShow("");
    TBradley_New_PD* b = OpenThroughTheMenu(w);
    if (b == nullptr || !b->Editor) return nullptr;
    window_ = b;
    b->Editor->Timer1Timer();
    return b->Editor.data();
  }
  static std::vector<double> ListedWeights(const TWBradley_New_Edit& e) {
    std::vector<double> weights;
    for (const TEvListItem* item : e.Listed) weights.push_back(item->WEIGHT);
    return weights;
  }
  static std::string Cell(const TWBradley_New_Edit& e, int row, int column) {
    const QTableWidgetItem* item = e.StringGrid1->item(row, column);
    return item != nullptr ? platform::FromQt(item->text()) : std::string();
  }
  static TEventDef Conjunction(int a, int b) {
    TEvList one;
    one.AddStandardCriteria(ObjectSet{a}, ObjectSet{b}, ObjectSet{1}, 10, 10, 0, {0});
    return one.GetItem(0).event;
  }
  QPointer<TBradley_New_PD> window_;
};

TEST_F(BradleyTermEditorTest, EventSourcesStartWithTheirWeights) {
  TWBradley_New_Edit* e = NewModelEditor();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->windowTitle(), "Edit Model");
  EXPECT_EQ(e->size(), QSize(644, 427));
  EXPECT_EQ(e->Model->GroupCount, 0) << "the first Add Term was cancelled";
  EXPECT_TRUE(e->StringGrid1->isHidden());
  EXPECT_FALSE(e->Panel2->isEnabled());
  EXPECT_FALSE(e->Panel3->isHidden());

  // "Add List" on a model without terms makes "Term 1" for the chosen
  // events, which start at the sign of their default weight.
  CriteriaSources().OpenCriteriaChooser = [](const QFont&, TEvList& list, TFindDynamic* history,
                                             bool natal, bool restricted, TChooserOptions* options,
                                             const std::set<int>& kinds) {
    EXPECT_EQ(history, nullptr);
    EXPECT_FALSE(natal);
    EXPECT_FALSE(restricted);
    EXPECT_EQ(options, nullptr);
    EXPECT_TRUE(kinds.empty());
    list.Add(Conjunction(0, 6), "", 5, kMissing, kMissing, 2.2);
    list.Add(Conjunction(0, 4), "", 5, kMissing, kMissing, 2.2);
    return true;
  };
  e->SpeedButton3->click();
  ASSERT_EQ(e->Model->GroupCount, 1);
  EXPECT_EQ(e->Model->Headers[0], "Term 1");
  EXPECT_EQ(e->ComboBox1->currentText(), "Term 1");
  EXPECT_EQ(window_->TermPanels.size(), 1u) << "1381 with 2 rebuilt the panels";
  EXPECT_EQ(ListedWeights(*e), (std::vector<double>{-1, 1}));
  EXPECT_EQ(e->Listed[0]->event.GrInd, 0);
  EXPECT_EQ(e->Listed[0]->OrbKernelParam, 2.7);
  EXPECT_FALSE(e->Listed[0]->name.has_value());
  e->Timer1Timer();
  EXPECT_FALSE(e->StringGrid1->isHidden());
  EXPECT_TRUE(e->Panel2->isEnabled());
  // The grid shows its event column at the size the editor opened with,
  // without a resize of the window: the rest of the grid's width less the
  // mark, the weight and 39 pixels.
  ASSERT_TRUE(e->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(e->size(), QSize(644, 427));
  // The mark's 25 pixels, or the header's least section width above them.
  EXPECT_LE(e->StringGrid1->columnWidth(0), 30);
  EXPECT_EQ(e->StringGrid1->columnWidth(2), 100);
  EXPECT_EQ(e->StringGrid1->columnWidth(1), e->StringGrid1->width() - 25 - 100 - 39);
  EXPECT_GE(e->StringGrid1->columnWidth(1), 162);

  // The grid: a header row, then text and "%10.7f" weights.
  ASSERT_EQ(e->StringGrid1->rowCount(), 3);
  EXPECT_EQ(Cell(*e, 0, 1), "  EVENT");
  EXPECT_EQ(Cell(*e, 0, 2), "  WEIGHT");
  EXPECT_EQ(Cell(*e, 1, 2), "-1.0000000");
  EXPECT_EQ(Cell(*e, 1, 1), EventDisplayName(e->Listed[0]->event, true, "MAXORB"));

  // "Add one Event": the template, edited, weight 1; it becomes the next
  // template.
  int edits = 0;
  EventEditorHooks().EditSingleEvent = [&edits](TEventDef& def, std::string& name, int max,
                                                bool private_instance) {
    EXPECT_EQ(max, 255);
    EXPECT_TRUE(private_instance);
    EXPECT_TRUE(name.empty());
    if (edits++ == 0) {
      EXPECT_EQ(def.T, 0);
    }
    def = Conjunction(0, 9);
    return true;
  };
  e->AddOneEvent1->trigger();
  EXPECT_EQ(ListedWeights(*e), (std::vector<double>{-1, 1, 1}));
  EXPECT_EQ(e->Template.T, 2);

  // Files keep their weights; a missing graded-speed model is named.
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  TEvList file;
  file.Add(Conjunction(2, 3), "", 3.5, kMissing, kMissing, 2.2);
  ASSERT_TRUE(file.SaveToFile(ProgramFilePath("Lib") + "mine.hyp", ""));
  dialogs_.AnswerText(ProgramFilePath("Lib") + "mine.hyp");
  e->LoadEventsFromFile1->trigger();
  EXPECT_EQ(ListedWeights(*e), (std::vector<double>{-1, 1, 1, 3.5}));
  dialogs_.AnswerText(ProgramFilePath("Lib") + "notes.txt");
  e->LoadEventsFromFile1->trigger();
  EXPECT_EQ(e->Listed.size(), 4u) << "other extensions add nothing";
  dialogs_.ClearShown();
  e->Planets1->trigger();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text,
            "Can not find file " + ProgramFilePath("Lib") + "stand_graded_speed_no_moon.hyp");
  EXPECT_EQ(e->Listed.size(), 4u);
  ASSERT_TRUE(file.SaveToFile(ProgramFilePath("Lib") + "stand_graded_speed.hyp", ""));
  e->PlanetsAndMoon1->trigger();
  EXPECT_EQ(ListedWeights(*e).back(), 1) << "a library model starts at the default sign";

  // The events clipboard's events keep their weights too.
  TEvList clip;
  clip.Add(Conjunction(4, 5), "", -0.5, kMissing, kMissing, 2.2);
  CopyToEventsClipboard(clip);
  e->LoadEventsFromClipboard1->trigger();
  EXPECT_EQ(ListedWeights(*e).back(), -0.5);
  ClearEventsClipboard();

  // The aspects builder through the menu.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& builder = dynamic_cast<TDD_Ptolemy&>(w);
    builder.BitBtn2->click();
    return builder.property("modalResult").toInt();
  });
  e->AspectsModel1->trigger();
  EXPECT_EQ(e->Listed.size(), 6u + 360u);
  EXPECT_FALSE(window_->Model->Calculated);
}

TEST_F(BradleyTermEditorTest, TermsWeightsDeletesAndOrbs) {
  TWBradley_New_Edit* e = NewModelEditor();
  ASSERT_NE(e, nullptr);
  dialogs_.AnswerText("First");
  e->SpeedButton2->click();
  dialogs_.ClearShown();
  dialogs_.AnswerText("Second");
  e->SpeedButton2->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "Term");
  EXPECT_EQ(dialogs_.Shown()[0].text, "Input Term Name");
  ASSERT_EQ(e->Model->GroupCount, 2);
  EXPECT_EQ(e->ComboBox1->currentIndex(), 1) << "the new term is current";
  e->Timer1Timer();

  TEvList events;
  for (int b = 2; b <= 5; ++b) events.Add(Conjunction(0, b), "", 1, kMissing, kMissing, 2.2);
  e->AddEventsToTerm(events);
  ASSERT_EQ(e->Listed.size(), 4u);
  EXPECT_EQ(e->Listed[0]->event.GrInd, 1);

  // Weights typed in the grid are read back when a cell is selected.
  e->StringGrid1->item(1, 2)->setText("2,5");
  e->StringGrid1->item(2, 2)->setText("abc");
  e->StringGrid1->item(3, 2)->setText(" -0.25 ");
  e->StringGrid1->setCurrentCell(4, 1);
  EXPECT_EQ(ListedWeights(*e), (std::vector<double>{2.5, 0, -0.25, 1}));

  // "Set Orb" of the selected rows, "Set Weight" of all.
  e->HEditMask1->SetValue(7.30);
  e->StringGrid1->clearSelection();
  e->StringGrid1->selectRow(2);
  e->BitBtn2->click();
  EXPECT_EQ(e->Listed[1]->event.Fields<2>()->A6, 7.5);
  EXPECT_EQ(e->Listed[0]->event.Fields<2>()->A6, 10);
  e->ComboBox3->setCurrentIndex(1);
  EXPECT_TRUE(e->HEditMask1->isHidden());
  e->NumInp1->SetValue(-3);
  e->BitBtn1->click();
  EXPECT_EQ(ListedWeights(*e), (std::vector<double>{-3, -3, -3, -3}));

  // "Delete" on the header row removes nothing; on a row, that row.
  e->StringGrid1->setCurrentCell(0, 1);
  e->SpeedButton4->click();
  EXPECT_EQ(e->Listed.size(), 4u);
  e->StringGrid1->clearSelection();
  e->StringGrid1->setCurrentCell(2, 1);
  e->SpeedButton4->click();
  ASSERT_EQ(e->Listed.size(), 3u);
  EXPECT_EQ(e->Listed[1]->event.Fields<2>()->A4, ObjectSet{4});

  // "Active Only" lists the marked events; "Clear" then removes only them.
  e->Listed[2]->event.SeriesTag = 1;
  e->CheckBox1->setChecked(true);
  ASSERT_EQ(e->Listed.size(), 1u);
  EXPECT_FALSE(Cell(*e, 1, 0).empty()) << "the in-view mark";
  e->SpeedButton5->click();
  e->CheckBox1->setChecked(false);
  EXPECT_EQ(e->Listed.size(), 2u);

  // "Del Term" removes the term with its events; the last term is current.
  e->DelTermClick();
  EXPECT_EQ(e->Model->GroupCount, 1);
  EXPECT_EQ(e->Model->Events.Count(), 0);
  EXPECT_EQ(e->ComboBox1->currentText(), "First");
  EXPECT_EQ(window_->TermPanels.size(), 1u);

  // Closing only hides it.
  e->SpeedButton1->click();
  EXPECT_FALSE(e->isVisible());
  window_->EditClick();
  EXPECT_TRUE(e->isVisible());
}

// An event name wider than its column ends at the column: the weight
// beside it ("1.0000000") is drawn on its own cell's ground, not over the
// name. On a narrow screen the chart box's tool row goes on in a second
// line, as the first row does, instead of squeezing its buttons.
TEST_F(BradleyTermEditorTest, LongEventNamesStayInTheirCellAndTheToolRowsWrap) {
  TWBradley_New_Edit* e = NewModelEditor();
  ASSERT_NE(e, nullptr);
  CriteriaSources().OpenCriteriaChooser = [](const QFont&, TEvList& list, TFindDynamic*, bool, bool,
                                             TChooserOptions*, const std::set<int>&) {
    for (int b = 1; b <= 9; ++b) list.Add(Conjunction(0, b), "", 5, kMissing, kMissing, 2.2);
    return true;
  };
  e->SpeedButton3->click();
  e->Timer1Timer();
  ASSERT_GE(e->StringGrid1->rowCount(), 2);
  QTableWidget& grid = *e->StringGrid1;
  grid.item(1, 1)->setText(QString(60, QChar('W')));  // far wider than the column
  e->show();
  const QImage image = grid.viewport()->grab().toImage();
  const QRect event = grid.visualRect(grid.model()->index(1, 1));
  const QRect weight = grid.visualRect(grid.model()->index(1, 2));
  ASSERT_GT(weight.width(), 10);
  // The weight's cell keeps its own ground from its left edge on: the
  // weight text starts with a blank.
  const QRgb ground = image.pixel(weight.right() - 2, weight.top() + 2);
  int foreign = 0;
  for (int y = weight.top() + 1; y < weight.bottom(); ++y)
    for (int x = weight.left() + 1; x < weight.left() + 5; ++x)
      foreign += image.pixel(x, y) != ground;
  EXPECT_EQ(foreign, 0) << "the event name runs into the weight";
  EXPECT_LT(event.right(), weight.left());

  auto* b = window_.data();
  ASSERT_NE(b, nullptr);
  QWidget* second = b->findChild<QWidget*>("ChartButtons");
  ASSERT_NE(second, nullptr);
  b->show();
  const int one_line = second->sizeHint().height();
  ASSERT_NE(second->layout(), nullptr);
  EXPECT_TRUE(second->layout()->hasHeightForWidth());
  EXPECT_GT(second->layout()->heightForWidth(200), one_line);
  EXPECT_EQ(second->layout()->heightForWidth(2000), one_line);
}

}  // namespace
}  // namespace pendrel::test
