// The events model editor's pickers and page tools, its help and clipboard
// windows, and the fundamentals and step pages with the single-events
// editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "editor_test_defs.h"
#include "event_editors/ui/editor_help_windows.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/fundamentals_single_events.h"
#include "event_editors/ui/price_change_frame.h"
#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/lbc_profile.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel {
namespace {

using platform::FromQt;
using platform::mrOk;
using test::Def;
using test::ReadBack;

std::string Text(const QString& s) {
  return FromQt(s);
}

class EditorToolsUiTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { saved_natal_ = ProgramCharts()[0]; }
  void TearDown() override { ProgramCharts()[0] = saved_natal_; }

  // The object-set chooser's next run: `drive` sees the dialog, then OK.
  void AnswerChooser(std::function<void(TDD_ObjSet&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) {
      drive(static_cast<TDD_ObjSet&>(w));
      return static_cast<int>(mrOk);
    });
  }

  platform::TestDialogs dialogs_;
  TChartRec saved_natal_;
};

TEST_F(EditorToolsUiTest, SetPickersOfferTheirFrameAndStoreTheAnswer) {
  TWW_EdEv e;
  // A natal chart without Pluto.
  TChartRec natal;
  for (int object = 0; object <= 8; ++object) natal.GeoLongitude[object] = 15.0 * object;
  ProgramCharts()[0] = natal;
  e.SetCurrentEvent(Def<0>([](auto& f) { f.P0 = 0; }));
  AnswerChooser([](TDD_ObjSet& d) {
    EXPECT_FALSE(d.Offered.Contains(9));
    EXPECT_TRUE(d.Offered.Contains(8));
    EXPECT_EQ(d.Limit, 100);
    EXPECT_EQ(Text(d.windowTitle()), "");
    d.Chosen = ObjectSet{1, 4};
  });
  e.Pos_BitBtn3->click();
  EXPECT_EQ(ReadBack<0>(e).P1, (ObjectSet{1, 4}));
  test::ExpectPagesAndKeysGiveBack(e, EventTemplates()[0]);

  // The frame as the page shows it, read back first: transit.
  e.Pos_ComboBox2->setCurrentIndex(1);
  AnswerChooser([](TDD_ObjSet& d) {
    EXPECT_TRUE(d.Offered.Contains(9));
    EXPECT_TRUE(d.Offered.Contains(39));
    EXPECT_FALSE(d.Offered.Contains(36));
  });
  e.Pos_BitBtn3->click();

  // An aspect set offers no parallels; the intercepted houses their caption
  // and limit.
  AnswerChooser([](TDD_ObjSet& d) {
    EXPECT_FALSE(d.Offered.Contains(22));
    EXPECT_FALSE(d.Offered.Contains(23));
    EXPECT_TRUE(d.Offered.Contains(1));
  });
  e.Asp_BitBtn2->click();
  AnswerChooser([](TDD_ObjSet& d) {
    EXPECT_EQ(d.Limit, 12);
    EXPECT_EQ(Text(d.windowTitle()), "Intercepted Houses");
    EXPECT_EQ(d.Offered, ObjectSet::Range(1, 12));
    d.Chosen = ObjectSet{2, 5};
  });
  e.BitBtn_Intercepted_House->click();
  test::ExpectPagesAndKeysGiveBack(e, EventTemplates()[18]);
  EXPECT_EQ(EventTemplates()[18].Fields<18>()->IPL5, (ObjectSet{2, 5}));
}

TEST_F(EditorToolsUiTest, SingleObjectPickersStoreTheLowestMemberOrZero) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<6>([](auto& f) {
    f.D1 = 1;
    f.D2 = 5;
  }));
  AnswerChooser([](TDD_ObjSet& d) {
    EXPECT_EQ(d.Limit, 1);
    EXPECT_TRUE(d.Chosen.Contains(5));
    d.Chosen = ObjectSet{};
  });
  e.VelDif_BitBtn_Planet1->click();
  EXPECT_EQ(ReadBack<6>(e).D2, 0);
  test::ExpectPagesAndKeysGiveBack(e, EventTemplates()[6]);

  // Page 42 offers the planets 0..9.
  e.SetCurrentEvent(Def<42>([](auto& f) { f.U_R_2 = 3; }));
  AnswerChooser([](TDD_ObjSet& d) {
    EXPECT_EQ(d.Offered, ObjectSet::Range(0, 9));
    d.Chosen = ObjectSet{7};
  });
  e.BitBtn_Ext_Rule_Obj1->click();
  EXPECT_EQ(ReadBack<42>(e).U_R_2, 7);
  test::ExpectPagesAndKeysGiveBack(e, EventTemplates()[42]);
}

TEST_F(EditorToolsUiTest, ZeroOrbMeansCulminationAndEqualBoundsAMoment) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<2>([](auto& f) { f.A6 = 3; }, 0));
  ASSERT_EQ(e.Asp_ComboBox4->currentIndex(), 0);
  e.Asp_HEditMask1->SetValue(0);
  emit e.Asp_HEditMask1->editingFinished();
  EXPECT_EQ(e.Asp_ComboBox4->currentIndex(), 1);

  e.SetCurrentEvent(Def<8>([](auto& f) { f.AN6 = 2; }, 0));
  e.Angl_Orb_HEditMask->SetValue(0);
  emit e.Angl_Orb_HEditMask->editingFinished();
  EXPECT_EQ(e.Angl_Continue_ComboBox->currentIndex(), 1);
  EXPECT_EQ(e.Angl_AspType_ComboBox->currentIndex(), 2);

  // Equal bounds on page 5 make the kind a moment at once, before any
  // read back; different ones undo it.
  e.SetCurrentEvent(Def<5>([](auto& f) {
    f.V4 = 0.5;
    f.V5 = 1;
  }));
  EXPECT_EQ(EventTemplates()[5].CM, 0);
  e.Vel1_HEditMask_VelMax->SetValue(0.30);
  emit e.Vel1_HEditMask_VelMax->editingFinished();
  EXPECT_EQ(EventTemplates()[5].CM, 1);
  EXPECT_EQ(e.Vel1_ComboBox_ContMera->currentIndex(), 1);
  e.Vel1_HEditMask_VelMin->SetValue(0.10);
  emit e.Vel1_HEditMask_VelMin->editingFinished();
  EXPECT_EQ(EventTemplates()[5].CM, 0);
}

TEST_F(EditorToolsUiTest, ListsThatStoreAtOnceAndThePhaseFills) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<0>([](auto& f) { f.P4 = 0; }));
  e.Pos_ComboBox1->setCurrentIndex(2);
  emit e.Pos_ComboBox1->activated(2);
  EXPECT_NE(EventTemplates()[0].Fields<0>()->P4, 0);
  EXPECT_FALSE(e.Pos_BitBtn5->isEnabled());
  e.Pos_ComboBox1->setCurrentIndex(0);
  emit e.Pos_ComboBox1->activated(0);
  EXPECT_TRUE(e.Pos_BitBtn5->isEnabled());

  e.Cord_ComboBox_Mera->setCurrentIndex(3);
  emit e.Cord_ComboBox_Mera->activated(3);
  EXPECT_EQ(e.Cord_ComboBox_Mera->currentIndex(), 2);

  const struct {
    int planet_item;  // 0 the Moon, 3 Mars
    QPushButton* button;
    std::array<bool, 8> phases;
  } fills[] = {{0, e.BitBtn27, {true, true, true, true, false, false, false, false}},
               {3, e.BitBtn27, {false, false, true, true, false, false, true, true}},
               {3, e.BitBtn28, {true, true, false, false, true, true, false, false}}};
  for (const auto& fill : fills) {
    e.ComboBox_Phase_Pl->setCurrentIndex(fill.planet_item);
    fill.button->click();
    for (std::size_t i = 0; i < 8; ++i)
      EXPECT_EQ(e.Fasa_CheckBox[i]->isChecked(), fill.phases[i]) << fill.planet_item << " " << i;
    for (QCheckBox* third : e.Fasa_CheckBox_Part) EXPECT_TRUE(third->isChecked());
  }
  test::ExpectPagesAndKeysGiveBack(e, EventTemplates()[7]);
}

TEST_F(EditorToolsUiTest, SampleTrackMarksWhereTheMotionEventHolds) {
  TWW_EdEv e;
  // Retrograde only: the first samples fall, the rest rise.
  e.SetCurrentEvent(Def<1>([](auto& f) {
    f.V1 = ObjectSet{4};
    f.V4 = 2;
  }));
  QImage image(198, 140, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&image);
    e.DrawSampleTrack(canvas, image.width(), image.height());
  }
  // The column of an early (retrograde) sample is yellow at the top, a late
  // (direct) one white.
  EXPECT_EQ(image.pixelColor(5, 1), QColor(Qt::yellow));
  EXPECT_EQ(image.pixelColor(150, 1), QColor(Qt::white));
}

// A price-event source that answers the bar-shape value of each call from
// a list, so the best combination is known.
class TFakePriceEvents : public TPrice_Ev_Abstract {
 public:
  std::int32_t FirstBar() const override { return 1; }
  std::int32_t LastBar() const override { return bars; }
  void ComputeDistributions(const DistributionProgress&) override {}
  void PrepareGrades(const TPrice_Ev_Calculate_Info& info) override {
    ++prepared;
    prepared_records = static_cast<int>(info.Records.size());
  }
  bool TargetReached(std::int32_t, std::int32_t, int, const TPriceChangeTarget&,
                     double&) const override {
    return false;
  }
  bool FieldChangesSign(std::int32_t, int) const override { return false; }
  bool RangeTarget(std::int32_t, const TPriceChangeTarget&, double&) const override {
    return false;
  }
  bool BodyTarget(std::int32_t, const TPriceChangeTarget&, double&) const override { return false; }
  bool LowerShadowTarget(std::int32_t, const TPriceChangeTarget&, double&) const override {
    return false;
  }
  double BarShapeValue(const TEventDef&, std::int32_t bar) const override {
    asked_bar = bar;
    const std::size_t n = calls++;
    return n == best_call ? 9.0 : (n % 7 == 0 ? 1e10 : 1.0);
  }
  std::int32_t BarOfDay(std::int32_t) const override { return 0; }

  std::int32_t bars = 5;
  std::size_t best_call = 0;
  int prepared = 0;
  int prepared_records = 0;
  mutable std::size_t calls = 0;
  mutable std::int32_t asked_bar = -2;
};

class SetToLbcTest : public EditorToolsUiTest {
 protected:
  void Load(int bars) {
    TTime_Set& h = table_.History();
    h.TimeTick = DayInCenturies;
    const double first = DateToCenturies(2020, 1, 6, 0);
    for (int i = 0; i < bars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      bar->Fields[kClose] = 100 + i;
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    h.ComputeTimeRange();
  }
  TFindDynamic table_;
  TPredictorProfile profile_{table_};
  TFakePriceEvents source_;
};

TEST_F(SetToLbcTest, TriesEveryRowCombinationAndKeepsTheBest) {
  Load(5);
  profile_.SetLbc(table_.History().Bar(3)->Moment);
  TWW_EdEv e;
  e.SetModelMode(nullptr, nullptr, &source_, &profile_, nullptr);
  e.SetCurrentEvent(Def<35>([](auto& f) {
    f.PRICE3 = test::Target(2, 1, 1, 3);
    f.PRICE5 = test::Target(2, 1, 1, 4);
    f.PRICE7 = test::Target(0, 5, 0, 0);
  }));
  // Grade lists of 3 and 4 grades hold "No Changes" too; the third frame
  // becomes a fuzzy grade of the same count as its list had.
  e.Fr_PriceEv_PrBarStruct_LowOpen->ListBoxKind->setCurrentRow(2);
  e.Fr_PriceEv_PrBarStruct_LowOpen->KindListChange();
  const int open_low = e.Fr_PriceEv_PrBarStruct_LowOpen->ListBoxGrade->count();
  const int high_low = e.Fr_PriceEv_PrBarStruct_LowHigh->ListBoxGrade->count();
  const int close_open = e.Fr_PriceEv_PrBarStruct_OpenClose->ListBoxGrade->count();
  const int directions = e.Fr_PriceEv_PrBarStruct_OpenClose->ListBoxDirection->count();
  // The best is the combination (1, 0, 2, 1) in loop order.
  source_.best_call =
      static_cast<std::size_t>(((1 * directions + 0) * close_open + 2) * open_low + 1);
  e.BitBtnBest->click();
  EXPECT_EQ(source_.calls, static_cast<std::size_t>(high_low * directions * close_open * open_low));
  EXPECT_EQ(source_.prepared, 1);
  EXPECT_EQ(source_.prepared_records, 1);
  EXPECT_EQ(source_.asked_bar, 3);
  EXPECT_EQ(e.Fr_PriceEv_PrBarStruct_LowHigh->ListBoxGrade->currentRow(), 1);
  EXPECT_EQ(e.Fr_PriceEv_PrBarStruct_OpenClose->ListBoxDirection->currentRow(), 0);
  EXPECT_EQ(e.Fr_PriceEv_PrBarStruct_OpenClose->ListBoxGrade->currentRow(), 2);
  EXPECT_EQ(e.Fr_PriceEv_PrBarStruct_LowOpen->ListBoxGrade->currentRow(), 1);
  for (TFFr_Changes* frame : {e.Fr_PriceEv_PrBarStruct_LowHigh, e.Fr_PriceEv_PrBarStruct_OpenClose,
                              e.Fr_PriceEv_PrBarStruct_LowOpen})
    EXPECT_EQ(frame->ListBoxKind->currentRow(), 2);
  EXPECT_EQ(EventTemplates()[35].Fields<35>()->PRICE3.Level, 1);
}

TEST_F(SetToLbcTest, DoesNothingWithoutBarsOrSource) {
  TWW_EdEv e;
  source_.bars = 0;
  e.SetModelMode(nullptr, nullptr, &source_, &profile_, nullptr);
  e.SetCurrentEvent(Def<35>([](auto&) {}));
  e.BitBtnBest->click();
  EXPECT_EQ(source_.calls, 0u);
  EXPECT_EQ(source_.prepared, 0);
  TWW_EdEv single;
  single.SetCurrentEvent(Def<35>([](auto&) {}));
  single.BitBtnBest->click();
  EXPECT_EQ(source_.calls, 0u);
}

// Library calls of a test binding that knows the asteroids 1 and 2.
std::int32_t g_status_seen = -1;
void NoPath(const char*) {}
std::int32_t TwoAsteroids(double, int body, std::int32_t, double* xx, char* error) {
  g_status_seen = Calculation().UseSwissEphemStatus;
  if (body != 10001 && body != 10002) {
    std::strcpy(error, "not found");
    return -1;
  }
  xx[0] = 100 + body % 10;
  return 0;
}
char* AsteroidName(int body, char* name) {
  std::strcpy(name, body == 10001 ? "Ceres" : "Pallas");
  return name;
}

std::vector<std::string> PopupLines(const std::string& caption) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* popup = qobject_cast<TWW_Info_Univerial*>(w);
    if (!popup || Text(popup->windowTitle()) != caption) continue;
    std::vector<std::string> lines;
    for (int i = 0; i < popup->ListBox1->count(); ++i)
      lines.push_back(Text(popup->ListBox1->item(i)->text()));
    // Freed at once, so the next check finds only its own popup.
    delete popup;
    return lines;
  }
  return {};
}

TEST_F(EditorToolsUiTest, AsteroidCheckThroughTheBindingRestoresTheMode) {
  TWW_EdEv e;
  const SwissFunctions kept = SwissBinding().functions;
  SwissBinding().functions = SwissFunctions{};
  SwissBinding().functions.set_ephe_path = NoPath;
  SwissBinding().functions.calc = TwoAsteroids;
  SwissBinding().functions.get_planet_name = AsteroidName;
  Calculation().UseSwissEphemStatus = 1;
  e.Memo_Asteroid_Set->setPlainText("9\n1\nnot a number\n2");
  e.BitBtn37->click();
  SwissBinding().functions = kept;
  EXPECT_EQ(g_status_seen, 2);
  EXPECT_EQ(Calculation().UseSwissEphemStatus, 1);
  EXPECT_EQ(PopupLines("\tAsteroids"),
            (std::vector<std::string>{"# 1 (Ceres) available", "# 2 (Pallas) available",
                                      "# 9 unvailable"}));
}

TEST_F(EditorToolsUiTest, AsteroidCheckWithTheRealLibrary) {
  LoadSwissLibrary();
  if (!SwissBinding().loaded || !std::filesystem::exists("/usr/share/libswe/ephe/seas_18.se1"))
    GTEST_SKIP() << "no libswe with the asteroid files";
  // The system's data folder is searched after the main one.
  Calculation().SwessPath.clear();
  Calculation().SwessPathAdd.clear();
  TWW_EdEv e;
  e.Memo_Asteroid_Set->setPlainText("1\n2\n3\n4");
  e.BitBtn37->click();
  const std::vector<std::string> lines = PopupLines("\tAsteroids");
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines)
    EXPECT_NE(line.find(") available"), std::string::npos) << line;
  EXPECT_NE(lines[0].find("Ceres"), std::string::npos);
  EXPECT_NE(lines[3].find("Vesta"), std::string::npos);
}

TEST_F(EditorToolsUiTest, AsteroidListFilesAndTheFortyEight) {
  TWW_EdEv e;
  e.BitBtn23->click();
  const QStringList lines = e.Memo_Asteroid_Set->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 48);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[47], "30");
  const std::string file = ProgramFilePath("") + "mine.txt";
  dialogs_.AnswerText(file);
  e.BitBtn20->click();
  const std::string saved = ProgramFilePath("") + "mine.asteroid_list";
  ASSERT_TRUE(std::filesystem::exists(saved));
  e.SpeedButton1->click();
  EXPECT_TRUE(e.Memo_Asteroid_Set->toPlainText().isEmpty());
  dialogs_.AnswerText(saved);
  e.BitBtn19->click();
  EXPECT_EQ(e.Memo_Asteroid_Set->toPlainText().split('\n'), lines);

  // A read-only list is refused, the file kept.
  std::filesystem::permissions(saved, std::filesystem::perms::owner_read);
  e.Memo_Asteroid_Set->setPlainText("5");
  dialogs_.AnswerText(saved);
  dialogs_.Answer(mrOk);  // the message
  e.BitBtn20->click();
  std::filesystem::permissions(saved, std::filesystem::perms::owner_all);
  std::ifstream in(saved);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "1\r");
}

class HelpWindowTest : public EditorToolsUiTest {
 protected:
  void TearDown() override {
    if (TWW_EdEvHelp* help = HelpWindow()) help->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EditorToolsUiTest::TearDown();
  }
  void WriteExamples() {
    TEvList examples;
    examples.Add(Def<2>([](auto& f) { f.A6 = 4; }), "Aspect example", 1, 1e10, 1e10, 2.2);
    examples.Add(Def<5>([](auto& f) { f.V4 = 0.25; }), "Speed example", 1, 1e10, 1e10, 2.2);
    ASSERT_TRUE(examples.SaveToFile(ProgramFilePath("") + "ModHelp.hyp", ""));
  }
};

TEST_F(HelpWindowTest, HowShowsTheExampleAgainAndOneWindowOnly) {
  WriteExamples();
  TWW_EdEv e;
  e.OpenHelpWindow();
  ASSERT_TRUE(HelpWindowOpen());
  TWW_EdEvHelp* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_EQ(help->ListBox1->count(), 2);
  EXPECT_EQ(Text(help->ListBox1->item(1)->text()), "Speed example");
  EXPECT_EQ(help->ListBox1->currentRow(), 0);
  // A second request brings the same window forward.
  e.BitBtn17->click();
  EXPECT_EQ(HelpWindow(), help);

  help->ListBox1->setCurrentRow(1);
  help->Timer1Timer();
  ASSERT_TRUE(help->BitBtn1->isEnabled());
  help->BitBtn1->click();
  EXPECT_EQ(e.GetEventKind(), 5);
  EXPECT_EQ(EventTemplates()[5].Fields<5>()->V4, 0.25);
  // Changed on the page, then asked again: the example comes back.
  EventTemplates()[5].Fields<5>()->V4 = 3;
  help->BitBtn1->click();
  EXPECT_EQ(EventTemplates()[5].Fields<5>()->V4, 0.25);

  // Closing the editor closes the help window.
  e.close();
  EXPECT_FALSE(HelpWindowOpen());
}

TEST_F(HelpWindowTest, WithoutTheExampleFileHowStaysOff) {
  TWW_EdEv e;
  e.OpenHelpWindow();
  TWW_EdEvHelp* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->ListBox1->count(), 0);
  help->Timer1Timer();
  EXPECT_FALSE(help->BitBtn1->isEnabled());
  help->close();
  EXPECT_FALSE(HelpWindowOpen());
}

TEST_F(EditorToolsUiTest, ClipboardChooserTakesTheChosenEvent) {
  ClearEventsClipboard();
  TEventDef def = Def<4>([](auto& f) { f.C4 = 1; });
  const TEventDef before = def;
  // Empty: OK gives nothing.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& chooser = static_cast<TWW_EdEvA2&>(w);
    EXPECT_EQ(chooser.ListBox1->count(), 0);
    chooser.BitBtn1->click();
    return chooser.property("modalResult").toInt();
  });
  EXPECT_FALSE(PickEventFromClipboard(def));
  EXPECT_EQ(def, before);

  TEvList events;
  events.Add(Def<2>([](auto& f) { f.A6 = 2; }), "", 1, 1e10, 1e10, 2.2);
  events.Add(Def<9>([](auto& f) { f.O4 = 1; }), "", 1, 1e10, 1e10, 2.2);
  CopyToEventsClipboard(events);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& chooser = static_cast<TWW_EdEvA2&>(w);
    EXPECT_EQ(Text(chooser.windowTitle()), "Clipboard");
    EXPECT_EQ(chooser.ListBox1->count(), 2);
    EXPECT_EQ(chooser.ListBox1->currentRow(), 0);
    chooser.ListBox1->setCurrentRow(1);
    chooser.BitBtn1->click();
    return chooser.property("modalResult").toInt();
  });
  // The editor's clipboard button shows the event on its page.
  TWW_EdEv e;
  e.BitBtn5->click();
  EXPECT_EQ(e.GetEventKind(), 9);
  EXPECT_EQ(EventTemplates()[9].Fields<9>()->O4, 1);
  ClearEventsClipboard();
}

TEST_F(EditorToolsUiTest, FundamentalsPageFollowsTheChosenFile) {
  TWW_EdEv e;
  const struct {
    const char* file;
    int mode;
  } files[] = {{"GDP.FND_D", 1}, {"GDP.fnd", 0}, {"gdp.Fnd_d", 1}};
  for (const auto& f : files) {
    dialogs_.AnswerText(ProgramFilePath("Fundamentals") + f.file);
    e.SpeedButton3_Fund->click();
    EXPECT_EQ(Text(e.Edit1_Fund->text()).size(), 3u) << f.file;
    EXPECT_EQ(EventTemplates()[48].CM, f.mode) << f.file;
    EXPECT_EQ(e.PageControl2->currentIndex(), f.mode) << f.file;
  }
  EXPECT_EQ(ReadBack<48>(e).F_1, "gdp");
  // Cancel leaves the page of the mode.
  e.SpeedButton3_Fund->click();
  EXPECT_EQ(e.PageControl2->currentIndex(), 1);

  // The tabs refuse the user.
  e.show();
  QTabBar* tabs = e.PageControl2->tabBar();
  const QPoint first = tabs->tabRect(0).center();
  QMouseEvent press(QEvent::MouseButtonPress, first, tabs->mapToGlobal(first), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tabs, &press);
  EXPECT_EQ(e.PageControl2->currentIndex(), 1);
  EXPECT_FALSE(e.PageControl2Changing());
  e.hide();
}

TEST_F(EditorToolsUiTest, TimeSetStartsTheCompanionToolSilently) {
  std::vector<std::pair<std::string, std::size_t>> started;
  platform::SetLaunchHookForTests(
      [&started](const std::string& program, const std::vector<std::string>& arguments) {
        started.emplace_back(program, arguments.size());
        return false;  // missing
      });
  TWW_EdEv e;
  e.SpeedButton3->click();
  platform::SetLaunchHookForTests(nullptr);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].first, ProgramFilePath("Fundamentals") + "TimeSet");
  EXPECT_EQ(started[0].second, 0u);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(EditorToolsUiTest, StepPageShowsItsAngleRange) {
  TWW_EdEv e;
  e.show();
  e.SetCurrentEvent(Def<49>([](auto& f) {
    f.ST_2 = 4;
    f.ST_3 = 1;
    f.ST_4 = 2;
    f.ST_5 = 2;
    f.ST_6 = 3;
  }));
  e.Step_ComboBox_MeraChange();
  EXPECT_EQ(Text(e.Panel23->text()),
            "ANGLE RANGE: -005\xB0"
            "00'00\" ...  005\xB0"
            "00'00\"");
  // Typed text counts before the edit is left: a step of 1 degree 30.
  THEditMask probe;
  probe.SetEditMaskType(e.HEditMask4->EditMaskType());
  probe.SetValue(1.30);
  e.HEditMask4->SetText(probe.Text());
  EXPECT_NE(Text(e.Panel23->text())
                .find("-003\xB0"
                      "30'00\""),
            std::string::npos)
      << Text(e.Panel23->text());
  // The step page's objects offer the transit set.
  AnswerChooser([](TDD_ObjSet& d) {
    EXPECT_TRUE(d.Offered.Contains(39));
    EXPECT_FALSE(d.Offered.Contains(37));
    d.Chosen = ObjectSet{0, 1};
  });
  e.BitBtn31->click();
  EXPECT_EQ(ReadBack<49>(e).ST_1, (ObjectSet{0, 1}));
  e.hide();
}

TEST_F(EditorToolsUiTest, SingleEventsEditorSavesAsFndDAndAsksOnlyWhenUnsaved) {
  std::filesystem::create_directories(ProgramFilePath("Fundamentals"));
  TWW_EdEv e;
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& editor = static_cast<TWW_EdEv_Fundamental_Diskr&>(w);
    EXPECT_EQ(Text(editor.windowTitle()), "Fundamentals: Single Events (*.fnd_d file)");
    EXPECT_EQ(editor.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    editor.Timer1Timer();
    EXPECT_FALSE(editor.SpeedButton2->isEnabled());
    editor.Memo1->setPlainText("2020-01-06;1\n2020-02-03;1");
    editor.Timer1Timer();
    EXPECT_TRUE(editor.SpeedButton2->isEnabled());
    dialogs_.AnswerText(ProgramFilePath("Fundamentals") + "rates.txt");
    EXPECT_TRUE(editor.SpeedButton2Click());
    // Edited after saving: closing asks again; No closes.
    editor.Memo1->appendPlainText("2020-03-02;1");
    dialogs_.Answer(platform::mrNo);
    editor.close();
    return static_cast<int>(platform::mrOk);
  });
  e.BitBtn33->click();
  const std::string file = ProgramFilePath("Fundamentals") + "rates.fnd_d";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(ProgramFilePath("Fundamentals") + "rates.txt"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, "2020-01-06;1\r\n2020-02-03;1\r\n");
  bool asked = false;
  for (const auto& shown : dialogs_.Shown())
    asked |= shown.text == "Do you want to save your work into file?";
  EXPECT_TRUE(asked);

  // An empty text closes without a question.
  dialogs_.ClearShown();
  {
    TWW_EdEv_Fundamental_Diskr editor;
    editor.show();
    editor.close();
  }
  EXPECT_TRUE(dialogs_.Shown().empty());

  // A read-only file is refused with a message and kept.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  {
    TWW_EdEv_Fundamental_Diskr editor;
    editor.Memo1->setPlainText("other");
    dialogs_.AnswerText(file);
    dialogs_.Answer(mrOk);
    EXPECT_FALSE(editor.SpeedButton2Click());
    EXPECT_FALSE(editor.Saved());
    dialogs_.Answer(platform::mrNo);
    editor.close();
  }
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
  EXPECT_EQ(bytes, "2020-01-06;1\r\n2020-02-03;1\r\n");
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

TEST_F(EditorToolsUiTest, AsteroidAddTakesTheNumbersOfTheDialogsLines) {
  TWW_EdEv e;
  e.show();
  // The asteroid panel is on only with the Swiss Ephemeris.
  const bool was_loaded = SwissBinding().loaded;
  SwissBinding().loaded = true;
  Calculation().UseSwissEphemStatus = 2;
  const auto kept = ShellDialogs().ChooseAsteroids;
  ShellDialogs().ChooseAsteroids = nullptr;
  e.Timer1Timer();
  EXPECT_FALSE(e.BitBtn15->isEnabled());
  int asked_limit = 0;
  bool cancel = false;
  ShellDialogs().ChooseAsteroids = [&](const std::string& caption,
                                       int limit) -> std::optional<std::vector<std::string>> {
    EXPECT_EQ(caption, "");
    asked_limit = limit;
    if (cancel) return std::nullopt;
    return std::vector<std::string>{"Hygiea@10@", "Eros@433"};
  };
  e.Timer1Timer();
  ASSERT_TRUE(e.BitBtn15->isEnabled());
  e.Memo_Asteroid_Set->setPlainText("1");
  e.BitBtn15->click();
  EXPECT_EQ(asked_limit, 70);
  EXPECT_EQ(e.Memo_Asteroid_Set->toPlainText(), "1\n10\n433");
  cancel = true;
  e.BitBtn15->click();
  EXPECT_EQ(e.Memo_Asteroid_Set->toPlainText(), "1\n10\n433");
  ShellDialogs().ChooseAsteroids = kept;
  SwissBinding().loaded = was_loaded;
  e.hide();
}

TEST_F(EditorToolsUiTest, PeriodEditsTheCycleLength) {
  TWW_EdEv e;
  e.SetCurrentEvent(Def<30>([](auto& f) {
    f.NEV1 = 4;
    f.NEV3 = 40;
  }));
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = dynamic_cast<TDD_Period&>(w);
    d.ListBox1->setCurrentRow(TDD_Period::kBars);
    d.NumInp1->SetValue(10);
    return static_cast<int>(mrOk);
  });
  e.BitBtn29->click();
  EXPECT_EQ(ReadBack<30>(e).NEV3, -10);
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

TEST_F(EditorToolsUiTest, SingleEventsEditorImportsAnyTextFile) {
  const std::string file = ProgramFilePath("") + "rates.csv";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "a;1\r\nb;2\r\n"));
  TWW_EdEv_Fundamental_Diskr editor;
  editor.Memo1->setPlainText("old");
  dialogs_.AnswerText(file);
  editor.SpeedButton1->click();
  EXPECT_EQ(Text(editor.Memo1->toPlainText()), "a;1\nb;2");
  EXPECT_FALSE(editor.Saved());
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

TEST_F(EditorToolsUiTest, RussianCaptionsOnCreationAndShow) {
  TWW_EdEv e;
  // Made: the inner pages of the rule status page.
  ASSERT_GE(e.PageControl1->count(), 2);
  EXPECT_EQ(e.PageControl1->tabText(0), QString::fromUtf8(u8"В Знаке"));
  EXPECT_EQ(e.ComboBox_TrsTime_Kind->itemText(2), QString::fromUtf8(u8"Между"));
  e.show();
  EXPECT_EQ(e.windowTitle(), QString::fromUtf8(u8"Редактор логических моделей"));
  EXPECT_EQ(e.BitBtn10->text(), QString::fromUtf8(u8"Стандартные критерии"));
  ASSERT_EQ(e.Vel_ComboBox3->count(), 2);
  EXPECT_EQ(e.Vel_ComboBox3->itemText(1), QString::fromUtf8(u8"Изменяет характер движения"));
  EXPECT_EQ(e.Asp_ComboBox4->itemText(1), QString::fromUtf8(u8"Находим момент кульминации"));
  EXPECT_EQ(e.Orbit_Orbit_CheckBox[0]->text(), QString::fromUtf8(u8"Перигелий"));
  e.hide();
}

TEST_F(EditorToolsUiTest, OrbitPanelLeadsToTheStandardCriteriaOfPage31) {
  TWW_EdEv e;
  e.show();
  EXPECT_NE(Text(e.Panel21->text()).find("\"" + Text(e.PageControl_1A->tabText(31)) + "\""),
            std::string::npos);
  bool criteria_shown = false;
  dialogs_.AnswerModal([&criteria_shown](QWidget& w) {
    criteria_shown = true;
    w.hide();
    return static_cast<int>(platform::mrCancel);
  });
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(e.Panel21, &release);
  EXPECT_EQ(e.GetEventKind(), 31);
  EXPECT_TRUE(criteria_shown);
  e.hide();
}

TEST_F(EditorToolsUiTest, PatternPictureShowsTheChosenPattern) {
  TWW_EdEv e;
  QImage image(120, 120, QImage::Format_RGB32);
  auto reds = [&image] {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == QColor(Qt::red);
    return n;
  };
  image.fill(Qt::gray);
  {
    platform::TCanvas canvas(&image);
    e.DrawPatternPicture(canvas, 120, 120);
  }
  // No pattern chosen: nothing drawn.
  EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::gray));
  e.Figure_Kind_CheckListBox->setCurrentRow(0);
  {
    platform::TCanvas canvas(&image);
    e.DrawPatternPicture(canvas, 120, 120);
  }
  EXPECT_GT(reds(), 20);
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

class HelpFromMainWindowTest : public test::MainWindowTestBase {
 protected:
  void TearDown() override {
    if (TWW_EdEvHelp* help = HelpWindow()) help->close();
    test::MainWindowTestBase::TearDown();
  }
};

TEST_F(HelpFromMainWindowTest, TheEditorsHelpButtonShowsTheExamples) {
  TEvList examples;
  TEventDef speed = EventTemplates()[5];
  if (!speed.Fields<5>()) speed.SetKind(5);
  speed.Fields<5>()->V5 = 1.5;
  examples.Add(speed, "Speed example", 1, 1e10, 1e10, 2.2);
  ASSERT_TRUE(examples.SaveToFile(ProgramFilePath("") + "ModHelp.hyp", ""));
  RegisterEventsModelEditor();
  TForm1& main = Unshown();
  main.findChild<QAction*>("ZARModelEditor1")->trigger();
  TWW_EdEv* editor = WW_EdEv();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->BitBtn17->isVisible());
  editor->BitBtn17->click();
  TWW_EdEvHelp* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  help->Timer1Timer();
  help->BitBtn1->click();
  EXPECT_EQ(editor->GetEventKind(), 5);
  EXPECT_EQ(EventTemplates()[5].Fields<5>()->V5, 1.5);
  editor->close();
  EXPECT_FALSE(HelpWindowOpen());
}

}  // namespace
}  // namespace pendrel
