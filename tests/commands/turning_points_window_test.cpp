// The 'Turning Points Astro Indicator' window as the user opens it from the
// main window's "Advanced" menu: its controls, the event sources and their
// refusals, Calculate and OK on a history whose zigzag tops carry one of
// the events, the summary's rule for Calculate, the drawing on the main
// chart, the strategy element, and a run that the window outlives.
#include "models/planetary/ui/turning_points_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/temp_array.h"
#include "price/ui/filtered_wave.h"
#include "shell/criteria_sources.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"

namespace pendrel::test {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Object 15 (an eclipse point) in Taurus (30 .. 60 degrees): an event of
// kind 4. The engine tests a point that jumps where it stands at the next
// row.
constexpr int kPoint = 15;
TEventDef InTaurus() {
  TEventDef def;
  def.SetKind(4);
  def.CM = 0;
  auto& f = *def.Fields<4>();
  f.C0 = 1;
  f.C1 = ObjectSet{kPoint};
  f.C2 = ObjectSet{2};
  f.C3 = 0;
  f.C4 = 0;
  f.C5 = 30;
  return def;
}

// The point in Aries, where the test never puts it.
TEventDef InAries() {
  TEventDef def = InTaurus();
  def.Fields<4>()->C2 = ObjectSet{1};
  return def;
}

std::vector<std::string> Texts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(platform::FromQt(list.item(i)->text()));
  return texts;
}

class TurningPointsWindowTest : public MainWindowTestBase {
 protected:
  // The fixture's closes give a turning point about every third bar.
  static constexpr int kBars = 240, kLbc = 200;
  void SetUp() override {
    MainWindowTestBase::SetUp();
    saved_zigzag_ = SharedZigzagSettings();
    // A zigzag of 1 per cent follows every swing of the fixture's closes.
    SharedZigzagSettings().SetZigPercent(1);
    SharedZigzagSettings().SetZigForm(0);
    SharedZigzagSettings().SetZigHighLow(false);
    saved_charts_ = ProgramCharts()[0].ObjectFlags;
    ProgramCharts()[0].ObjectFlags.fill(1);
  }
  void TearDown() override {
    for (const QPointer<TWWPD_Stat_TP>& w : opened_) delete w.data();
    SharedZigzagSettings() = saved_zigzag_;
    ProgramCharts()[0].ObjectFlags = saved_charts_;
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars, its LBC at bar `lbc`, and the
  // user's "Advanced" > "Turning Points Astro Indicator".
  TWWPD_Stat_TP* Open(int bars = kBars, int lbc = kLbc) {
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(bars);
      InstallMainWindowCommands(w);
      RegisterTurningPointsWindow();
      w.LbcProfile()->SetLbc(w.BarTable().History().Bar(lbc)->Moment);
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("TurningPointsAstroIndicator1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TWWPD_Stat_TP* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TWWPD_Stat_TP*>(top); p != nullptr && !p->Released())
        if (std::find(opened_.begin(), opened_.end(), p) == opened_.end()) made = p;
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  TTime_Set& History() { return window_->BarTable().History(); }
  // The window's zigzag over the history.
  std::vector<double> Zigzag(const TWWPD_Stat_TP& w) {
    TTempArray work(History().BarCount());
    work.Fill(kMissing);
    History().ComputeIndicator(w.Zigzag, &work);
    return work.Values;
  }
  // The point in Taurus at the rows after the zigzag's tops, in Gemini
  // elsewhere, so that the event holds at the tops; the table's rows are
  // the bars.
  std::vector<int> PutObjectAtTops(const TWWPD_Stat_TP& w) {
    const std::vector<double> z = Zigzag(w);
    // The event engine asks for the objects of chart 0 that are on.
    ProgramCharts()[0].ObjectFlags.fill(1);
    std::vector<int> tops;
    TFindDynamic& table = window_->BarTable();
    for (std::int32_t b = -kBarsBefore; b <= table.BarCount() + kBarsAfter; ++b) {
      const bool top = b >= 1 && IsTurningPoint(z, b) &&
                       z[static_cast<std::size_t>(b)] > z[static_cast<std::size_t>(b - 1)];
      if (top) tops.push_back(b);
    }
    for (std::int32_t b = -kBarsBefore; b <= table.BarCount() + kBarsAfter; ++b) {
      const bool after_top = std::find(tops.begin(), tops.end(), b - 1) != tops.end();
      table.Bar(b)->Longitudes[kPoint] = *DoubleToReal6(after_top ? 45.0 : 75.0);
    }
    return tops;
  }
  void AddEvents(TWWPD_Stat_TP& w) {
    w.Events.Add(InTaurus(), "", 1, kMissing, kMissing, 2.7);
    w.Events.Add(InAries(), "", 1, kMissing, kMissing, 2.7);
    w.FillEventLists();
    w.UpdateSummary();
  }
  void WriteLibModel(const std::string& name, int weekdays) {
    std::filesystem::create_directories(ProgramFilePath("Lib"));
    TEvList model;
    model.AddWeekdayEvents();
    while (model.Count() > weekdays) model.Delete(model.Count() - 1);
    ASSERT_TRUE(model.SaveToFile(ProgramFilePath("Lib") + name, ""));
  }

  TIndicatorSettings saved_zigzag_;
  decltype(TChartRec::ObjectFlags) saved_charts_{};
  std::vector<QPointer<TWWPD_Stat_TP>> opened_;
};

TEST_F(TurningPointsWindowTest, OpensFromTheAdvancedMenuWithItsDefaults) {
  TWWPD_Stat_TP* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Turning Points Astro Indicator");
  EXPECT_EQ(w->size(), QSize(608, 426));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "Turning Points Astro Indicator");
  EXPECT_TRUE(w->SeparatePanel()) << "the line has a panel of its own by default";
  EXPECT_EQ(w->InfoShape->BrushColor(), w->LineColor());
  EXPECT_EQ(w->LineWidth, 2);
  EXPECT_EQ(w->SpinEdit1->value(), 20);
  EXPECT_EQ(w->SpinEdit1->minimum(), 5);
  EXPECT_EQ(w->SpinEdit1->maximum(), 500);
  EXPECT_DOUBLE_EQ(w->NumInp1->Value(), 3.0);
  EXPECT_EQ(w->ComboBox1->count(), 4);
  EXPECT_EQ(w->ComboBox1->itemText(3), "Turning Points");
  EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(w->Zigzag.ZigForm(), 1) << "the detrended zigzag, whatever the shared one is";
  EXPECT_EQ(w->Zigzag.ZigPercent(), 1);
  std::vector<std::string> items;
  for (QAction* a : w->PopupMenu1->actions())
    if (!a->isSeparator()) items.push_back(platform::FromQt(a->text()));
  EXPECT_EQ(items, (std::vector<std::string>{
                       "Load Events From File", "Add one Event", "Tarnsit-Transit Aspects Model",
                       "Rulers/Detriments/Terms/Faces Model", "Graded Speed Model"}));
  // No event: no Calculate; not calculated: no OK.
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  EXPECT_FALSE(w->BitBtn2->isEnabled());
  const std::int32_t t = CountTurningPoints(Zigzag(*w), kLbc);
  EXPECT_GT(t, 42);
  EXPECT_EQ(w->TurningPointCount, t);
  EXPECT_EQ(platform::FromQt(w->Label1->text()),
            "Min Sample Size (5.." + std::to_string(t / 2) + ")");
  const std::string status = platform::FromQt(w->StatusPanel->text());
  EXPECT_EQ(status.rfind(std::to_string(t) + " turning points, 0 events, 0 important events (" +
                             "analyzed interval ",
                         0),
            0u)
      << status;
}

TEST_F(TurningPointsWindowTest, CalculateNeedsEventsAndASampleBelowHalfTheTurningPoints) {
  TWWPD_Stat_TP* w = Open();
  ASSERT_NE(w, nullptr);
  AddEvents(*w);
  const std::int32_t t = w->TurningPointCount;
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  const auto colour = [w] {
    return platform::FromQColor(w->Label1->palette().color(QPalette::WindowText));
  };
  EXPECT_EQ(colour(), platform::clBlack);
  w->SpinEdit1->setValue(t / 2);
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  EXPECT_EQ(colour(), 0x0000FFu) << "written in red";
  // Mode 3 allows up to all the turning points.
  w->ComboBox1->setCurrentIndex(kTurningPointsMode);
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  EXPECT_EQ(platform::FromQt(w->Label1->text()), "Min Sample Size (5.." + std::to_string(t) + ")");
  EXPECT_EQ(colour(), platform::clBlack);
  w->SpinEdit1->setValue(t);
  EXPECT_FALSE(w->BitBtn1->isEnabled());
}

TEST_F(TurningPointsWindowTest, AnEventAtEveryTopIsSignificantAndMakesTheIndicator) {
  TWWPD_Stat_TP* w = Open();
  ASSERT_NE(w, nullptr);
  const std::vector<int> tops = PutObjectAtTops(*w);
  AddEvents(*w);
  ASSERT_TRUE(w->BitBtn1->isEnabled());
  w->BitBtn1->click();
  EXPECT_TRUE(w->Calculated);
  EXPECT_TRUE(w->Gauge1->isHidden());
  EXPECT_TRUE(w->BitBtn2->isEnabled());
  ASSERT_EQ(w->Stats.size(), 2u);
  const TTPEventStat& at_tops = w->Stats[0];
  std::int32_t tops_before_lbc = 0;
  for (int b : tops) tops_before_lbc += b >= 2 && b <= kLbc - 1 ? 1 : 0;
  EXPECT_EQ(at_tops.Tops, tops_before_lbc);
  EXPECT_EQ(at_tops.EventTops, tops_before_lbc);
  EXPECT_EQ(at_tops.EventBottoms, 0);
  EXPECT_EQ(at_tops.Bars, kLbc - 2) << "bars 2 .. LBC - 1";
  EXPECT_EQ(at_tops.Verdict, kSignificantTop);
  EXPECT_EQ(w->Stats[1].Verdict, kNotTested) << "an event that never holds never passes";
  EXPECT_EQ(w->Stats[1].ExpectedTops, 0);

  const std::vector<std::string> listed = Texts(*w->ListBox1);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_NE(
      listed[0].find("  STAT. SIGNIFICANT TOP " + std::to_string(tops_before_lbc) + "  (CONTROL "),
      std::string::npos)
      << listed[0];
  EXPECT_EQ(listed[0].substr(listed[0].size() - 4),
            "\x01"
            "255");
  EXPECT_NE(listed[1].find("NOT ACTIVE"), std::string::npos) << listed[1];
  EXPECT_EQ(Texts(*w->ListBox2), std::vector<std::string>{listed[0]});
  ASSERT_EQ(w->SignificantEvents.Count(), 1);
  EXPECT_EQ(w->SignificantEvents.GetItem(0).event, w->Events.GetItem(0).event);
  EXPECT_NE(platform::FromQt(w->StatusPanel->text()).find(" 2 events, 1 important events"),
            std::string::npos);

  // The indicator: +1 at every top, bars after the LBC included.
  ASSERT_EQ(w->Indicator.Count(), History().BarCount() + 1);
  EXPECT_TRUE(IsMissing(w->Indicator.Get(0)));
  for (std::int32_t i = 1; i <= History().BarCount(); ++i) {
    const bool top = std::find(tops.begin(), tops.end(), i) != tops.end();
    ASSERT_EQ(w->Indicator.Get(i), top ? 1.0 : 0.0) << "bar " << i;
  }
  ASSERT_TRUE(std::any_of(tops.begin(), tops.end(), [](int b) { return b > kLbc; }));

  // Bottoms only: the event has no bottom and is not tested; the
  // indicator is empty of it. OK works from the bits alone.
  w->Events.ItemList()[0].event = InAries();
  w->ComboBox1->setCurrentIndex(kBottomsOnly);
  w->SpinEdit1->setValue(5);
  w->BitBtn2->click();
  EXPECT_EQ(w->Stats[0].Verdict, kNotTested);
  EXPECT_EQ(w->ListBox2->count(), 0);
  EXPECT_EQ(w->SignificantEvents.Count(), 0);
  EXPECT_EQ(w->Indicator.Get(tops.front()), 0.0);
}

TEST_F(TurningPointsWindowTest, OkAfterANewModeOrZigzagEqualsAFreshCalculate) {
  TWWPD_Stat_TP* w = Open();
  ASSERT_NE(w, nullptr);
  PutObjectAtTops(*w);
  AddEvents(*w);
  w->SpinEdit1->setValue(5);
  w->BitBtn1->click();
  for (int mode : {kTopsOnly, kTurningPointsMode, kTopsAndBottoms}) {
    SCOPED_TRACE(mode);
    const std::vector<TTPEventStat> before = w->Stats;
    w->ComboBox1->setCurrentIndex(mode);
    EXPECT_EQ(w->Stats, before) << "a new mode alone changes nothing";
    w->BitBtn2->click();
    const std::vector<TTPEventStat> by_ok = w->Stats;
    const std::vector<std::string> listed = Texts(*w->ListBox1);
    w->BitBtn1->click();
    EXPECT_EQ(w->Stats, by_ok);
    EXPECT_EQ(Texts(*w->ListBox1), listed);
  }
  // A new zigzag (through its dialog) clears the statistics but keeps the
  // bits; OK then gives what Calculate gives.
  dialogs_.AnswerModal([](QWidget& dialog) {
    auto* zigzag = qobject_cast<TII_I3*>(&dialog);
    EXPECT_NE(zigzag, nullptr);
    if (zigzag == nullptr) return mrCancel;
    zigzag->Percent = 3;
    zigzag->ComboBox4->setCurrentIndex(0);
    return mrOk;
  });
  w->SpeedButton5->click();
  EXPECT_EQ(w->Zigzag.ZigPercent(), 3);
  EXPECT_EQ(w->Zigzag.ZigForm(), 1) << "the detrended zigzag again";
  EXPECT_TRUE(w->Stats.empty());
  EXPECT_TRUE(w->Calculated);
  EXPECT_EQ(w->EventBits.size(), 2u);
  EXPECT_TRUE(w->BitBtn2->isEnabled());
  // Cancel changes nothing.
  dialogs_.Answer(mrCancel);
  w->SpeedButton5->click();
  EXPECT_EQ(w->Zigzag.ZigPercent(), 3);
  w->BitBtn2->click();
  const std::vector<TTPEventStat> by_ok = w->Stats;
  w->BitBtn1->click();
  EXPECT_EQ(w->Stats, by_ok);
}

TEST_F(TurningPointsWindowTest, EventSourcesReplaceOrKeepTheList) {
  TWWPD_Stat_TP* w = Open();
  ASSERT_NE(w, nullptr);
  AddEvents(*w);
  w->SpinEdit1->setValue(5);
  w->BitBtn1->click();
  ASSERT_TRUE(w->Calculated);

  // A missing graded-speed model: its message, the list and the
  // statistics kept.
  w->PlanetsMon1->trigger();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown().back().text,
            "Can not find file " + ProgramFilePath("Lib") + "stand_graded_speed.hyp");
  EXPECT_EQ(w->Events.Count(), 2);
  EXPECT_TRUE(w->Calculated);

  // Cancel in the open dialog changes nothing.
  dialogs_.AnswerText("", mrCancel);
  w->LoadFromFile1->trigger();
  EXPECT_EQ(w->Events.Count(), 2);
  EXPECT_TRUE(w->Calculated);

  // The two builders, cancelled, leave the list and the statistics.
  const std::size_t shown = dialogs_.Shown().size();
  w->AddAspectsModel1->trigger();
  w->RulersDetrimentsTermsFaces1->trigger();
  EXPECT_EQ(dialogs_.Shown().size(), shown + 2) << "both builders were shown";
  EXPECT_EQ(w->Events.Count(), 2);
  EXPECT_TRUE(w->Calculated);

  // The model without the Moon replaces the list and clears the
  // statistics.
  WriteLibModel("stand_graded_speed_no_moon.hyp", 3);
  w->Planets1->trigger();
  EXPECT_EQ(w->Events.Count(), 3);
  EXPECT_FALSE(w->Calculated);
  EXPECT_TRUE(w->Stats.empty());
  EXPECT_EQ(w->ListBox1->count(), 3);
  EXPECT_FALSE(w->BitBtn2->isEnabled());

  // A file of events read through the open dialog replaces the list.
  WriteLibModel("two.hyp", 2);
  dialogs_.AnswerText(ProgramFilePath("Lib") + "two.hyp");
  w->LoadFromFile1->trigger();
  EXPECT_EQ(w->Events.Count(), 2);

  // The whole list into a file and back.
  dialogs_.AnswerText(ProgramFilePath("Lib") + "saved.hyp");
  w->SpeedButton4->click();
  TEvList read;
  read.LoadFromFile(ProgramFilePath("Lib") + "saved.hyp", "", 0);
  EXPECT_EQ(read.Count(), 2);

  // An editor that refuses adds nothing; one that accepts adds its event
  // and remembers it.
  EventEditorHooks().EditSingleEvent = [](TEventDef&, std::string&, int, bool) { return false; };
  w->AddoneEvent1->trigger();
  EXPECT_EQ(w->Events.Count(), 2);
  EventEditorHooks().EditSingleEvent = [](TEventDef& def, std::string& name, int max, bool) {
    EXPECT_EQ(max, 255);
    def = InTaurus();
    name = "ignored";
    return true;
  };
  w->AddoneEvent1->trigger();
  EventEditorHooks().EditSingleEvent = nullptr;
  ASSERT_EQ(w->Events.Count(), 3);
  EXPECT_EQ(w->Events.GetItem(2).event, InTaurus());
  EXPECT_DOUBLE_EQ(w->Events.GetItem(2).WEIGHT, 1.0);
  EXPECT_EQ(w->LastEvent, InTaurus());

  // The chooser's Cancel still clears the statistics; its OK appends.
  w->SpinEdit1->setValue(5);
  w->BitBtn1->click();
  ASSERT_TRUE(w->Calculated);
  bool accept = false;
  CriteriaSources().OpenCriteriaChooser = [&](const QFont&, TEvList& list, TFindDynamic* table,
                                              bool, bool, TChooserOptions*, const std::set<int>&) {
    EXPECT_EQ(table, &window_->BarTable());
    list.Add(InAries(), "", 1, kMissing, kMissing, 2.7);
    return accept;
  };
  w->SpeedButton2->click();
  EXPECT_EQ(w->Events.Count(), 3);
  EXPECT_FALSE(w->Calculated);
  accept = true;
  w->SpeedButton2->click();
  EXPECT_EQ(w->Events.Count(), 4);
  CriteriaSources().OpenCriteriaChooser = nullptr;

  w->SpeedButton3->click();
  EXPECT_EQ(w->Events.Count(), 0);
  EXPECT_EQ(w->ListBox1->count(), 0);
  EXPECT_FALSE(w->BitBtn1->isEnabled());
}

TEST_F(TurningPointsWindowTest, SignificantEventsGoToTheClipboardAndTheIndicatorToTheStrategies) {
  TWWPD_Stat_TP* w = Open();
  ASSERT_NE(w, nullptr);
  // Before any calculation the indicator is empty: no element, no dialog.
  w->BitBtn5->click();
  EXPECT_TRUE(dialogs_.Shown().empty());
  PutObjectAtTops(*w);
  AddEvents(*w);
  w->BitBtn1->click();
  w->BitBtn4->click();
  TEvList pasted;
  PasteFromEventsClipboard(pasted);
  ASSERT_EQ(pasted.Count(), 1);
  EXPECT_EQ(pasted.GetItem(0).event, InTaurus());

  const std::int32_t slot = FreeElementSlot();
  ASSERT_GE(slot, 1);
  dialogs_.Answer(mrOk);
  w->BitBtn5->click();
  TStrategyElement* element = StrategyElement(slot);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, kTurningPointsStrategyName);
  dialogs_.Answer(mrCancel);
  w->BitBtn5->click();
  EXPECT_EQ(StrategyElement(slot + 1), nullptr);
}

TEST_F(TurningPointsWindowTest, DrawsTheIndicatorWithTheCaptionsOfItsMode) {
  TWWPD_Stat_TP* w = Open();
  ASSERT_NE(w, nullptr);
  PutObjectAtTops(*w);
  AddEvents(*w);
  w->BitBtn1->click();
  const auto draw = [&](bool by_bars, std::vector<std::string>& texts) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    w->DrawProjection(canvas, {0, 100, 400, 300}, {}, true, by_bars);
    int coloured = 0;
    for (int x = 0; x < 400; ++x)
      for (int y = 0; y < 300; ++y) coloured += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return coloured;
  };
  std::vector<std::string> texts;
  EXPECT_GT(draw(false, texts), 100);
  EXPECT_EQ(texts, (std::vector<std::string>{"top", "bottom"}));
  texts.clear();
  window_->ViewFirstIndex = 1;
  window_->ViewLastIndex = History().BarCount() + 50;  // past the indicator's bars
  EXPECT_GT(draw(true, texts), 100);
  w->ComboBox1->setCurrentIndex(kTurningPointsMode);
  texts.clear();
  draw(false, texts);
  EXPECT_EQ(texts, std::vector<std::string>{"turning point"});
  // In the price panel: no captions.
  w->ServePanel()->SeparatePanelButton->setChecked(false);
  texts.clear();
  draw(false, texts);
  EXPECT_TRUE(texts.empty());
}

TEST_F(TurningPointsWindowTest, ARunRefusesCloseAndEditsAndTheWindowGoesAfterIt) {
  TWWPD_Stat_TP* w = Open();
  ASSERT_NE(w, nullptr);
  AddEvents(*w);
  bool busy_seen = false, commands_off = false, gauge_shown = false;
  QTimer::singleShot(0, w, [&] {
    busy_seen = w->Busy;
    commands_off = !w->SpeedButton3->isEnabled() && !w->SpeedButton2->isEnabled() &&
                   !w->BitBtn1->isEnabled() && !w->BitBtn2->isEnabled();
    gauge_shown = !w->Gauge1->isHidden();
    w->SpeedButton3Click();  // refused: the list stays
    w->close();              // refused while the run is on
    platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0);
  });
  w->BitBtn1->click();
  EXPECT_TRUE(busy_seen);
  EXPECT_TRUE(commands_off);
  EXPECT_TRUE(gauge_shown);
  EXPECT_EQ(w->Events.Count(), 2);
  EXPECT_TRUE(w->Calculated);
  EXPECT_TRUE(w->Released()) << "1352 closes the window once the run is over";
  TWWPD_Stat_TP* idle = Open();
  ASSERT_NE(idle, nullptr);
  platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0);
  EXPECT_TRUE(idle->Released());
}

}  // namespace
}  // namespace pendrel::test
