// The 'Phenomena' window as the user opens it from the main window's
// "Tools" menu (and a worksheet, with its settings file): its controls and
// the rules that show them, its settings, a calculation with its break and
// its topocentric switch, the band panel drawn on a picture of the main
// chart, the list of the changes and the calendar export.
#include "models/planetary/ui/phenomena_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/ui/shared_dialogs.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "shell/shell_entry_points.h"

namespace pendrel::test {
namespace {

using platform::DialogKind;
using platform::mrCancel;
using platform::mrOk;
using platform::ToQt;

// Opens the Phenomena window from the menu or from a worksheet and checks its controls, its runs,
// the band panel painted on a picture and the calendar export. Moments are counted in centuries of
// 36525 days, so D is one day and First() + 30 * D lies thirty days after the first bar. Open and
// Newest find the new window and record it in opened_ for TearDown, while Draw sets the view of
// the main window, paints the panel and collects the drawn texts in texts_. A click on Calculate
// returns only after the run, so tests that look into a run queue a zero timer beforehand.
constexpr double D = 1.0 / 36525;

std::vector<std::string> Items(const QComboBox& c) {
  std::vector<std::string> items;
  for (int i = 0; i < c.count(); ++i) items.push_back(c.itemText(i).toStdString());
  return items;
}

// Turns a Qt pixel, with red in the high byte, into a TColor, with red in the low byte. The
// colours expected in the tests below are therefore in TColor order: 0x0000FF is red and 0xFF0000
// is blue.
platform::TColor At(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return static_cast<platform::TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

class PhenomenaWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    // The list popups are top-level windows that opened_ does not know. topLevelWidgets() returns
    // a list of its own, so deleting widgets does not disturb the loop.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<TWW_Info_Univerial*>(top) != nullptr) delete top;
    for (const QPointer<TMM_Phenomen1>& w : opened_) delete w.data();
    // The calendar tests set a hook that captures the test object, so it is taken out before that
    // object goes.
    platform::SetLaunchHookForTests(nullptr);
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars from 2 January 2017 and its
  // commands; then the user's "Tools" > "Phenomena".
  TMM_Phenomen1* Open(int bars = 60) {
    // Only the first call builds the main window. Later calls open a further Phenomena window on
    // the same bars, and their bar count has no effect.
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(bars);
      InstallMainWindowCommands(w);
      RegisterPhenomenaWindow();
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("Phenomena1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    return Newest();
  }
  // Gives the window that is neither released nor yet in opened_ and records it, so each call
  // finds the one opened last. It returns null if there is no new window.
  TMM_Phenomen1* Newest() {
    TMM_Phenomen1* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TMM_Phenomen1*>(top); p != nullptr && !p->Released())
        if (std::find(opened_.begin(), opened_.end(), p) == opened_.end()) made = p;
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  TTime_Set& History() { return window_->BarTable().History(); }
  double First() { return window_->BarTable().FirstMoment(); }
  // Bars of an hour: the history counts as intraday.
  void MakeIntraday(TMM_Phenomen1& w) {
    History().TimeTick = D / 24;
    // The change of the time step alone reaches no control; the handler is run again so that the
    // window applies its rules to intraday bars.
    w.ComboBox1Change();
  }
  // The band panel drawn at (100, 150)-(400, 300) of a 400 x 300 picture
  // of the main chart, showing `low` .. `high`.
  QImage Draw(TMM_Phenomen1& w, double low, double high, bool by_bars = false) {
    // The panel takes its range from the main window's view, so both ends have to be set before
    // DrawProjection.
    window_->ViewFirstMoment = low;
    window_->ViewLastMoment = high;
    QImage image(400, 300, QImage::Format_RGB32);
    // Black marks what the paint has not touched, which lets the tests see that nothing spills out
    // of the panel.
    image.fill(Qt::black);
    // Keeps the texts of the latest drawing only.
    texts_.clear();
    platform::TCanvas canvas(&image);
    canvas.OnTextOut = [this](int x, int y, std::string_view text, const platform::TFontSpec& f) {
      texts_.push_back({x, y, std::string(text), f.name});
    };
    w.DrawProjection(canvas, panel_, {}, true, by_bars);
    return image;
  }
  struct Text {
    int x, y;
    std::string text, font;
  };
  std::vector<Text> texts_;
  // The lower right part of the picture, 300 pixels wide: a moment t of the view falls at x = 100
  // + 300 * (t - low) / (high - low).
  TRect panel_{100, 150, 400, 300};
  std::vector<QPointer<TMM_Phenomen1>> opened_;
};

TEST_F(PhenomenaWindowTest, OpensFromTheToolsMenuWithItsDefaults) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Phenomena");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->size(), QSize(298, 200));
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "Phenomena");
  EXPECT_TRUE(w->SeparatePanel());
  EXPECT_TRUE(w->ServePanel()->SeparatePanelButton->isHidden());
  EXPECT_EQ(w->InfoShape->BrushColor(), w->LineColor());
  EXPECT_EQ(
      Items(*w->ComboBox1),
      (std::vector<std::string>{"Moon Position", "Planetary Positions", "Planet Direct/Retrograde",
                                "Planetary Position In Mundo", "Terms/Faces/Dec./Degrees/Duads",
                                "Planetary Hours", "Planetary Phases"}));
  EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
  std::vector<std::string> subdivisions = Items(*w->ComboBox2);
  // 'Parts' shows the size of a part: 72 parts of 5 degrees.
  EXPECT_EQ(subdivisions[5], w->ComboBox2->itemText(5).toStdString());
  EXPECT_EQ(w->ComboBox2->itemText(5), ToQt(AngleToStr(1, 5) + " intervals"));
  // The caption of this entry depends on the number of parts and was checked above; a fixed word
  // takes its place so that the whole list can be compared at once.
  subdivisions[5] = "Parts";
  EXPECT_EQ(subdivisions, (std::vector<std::string>{
                              "Egyptian Terms", "Ptolemey Terms", "Faces", "Decanates", "Degrees",
                              "Parts", "Classic Duads", "Modern Duads", "Duad Zodiac",
                              "Egypt.Terms of Duads", "Ptol.Terms of Duads"}));
  EXPECT_EQ(w->ComboBox2->currentIndex(), 2);
  EXPECT_EQ(Items(*w->ComboBox3),
            (std::vector<std::string>{"Geo", "Helio", "In Mundo", "R. Asc", "Sidereal"}));
  EXPECT_EQ(Items(*w->ComboBox4), (std::vector<std::string>{"Tropical", "Sidereal"}));
  EXPECT_EQ(Items(*w->ComboBox5), (std::vector<std::string>{"Default", "Use", "Do not use"}));
  struct Spin {
    QSpinBox* spin;
    int min, max, step, value;
  } spins[] = {{w->SpinEdit1, 2, 2000000, 1, 72},
               {w->SpinEdit2, 2, 1000, 1, 7},
               {w->SpinEdit3, 4, 1000, 2, 24}};
  for (const Spin& s : spins) {
    SCOPED_TRACE(s.spin->objectName().toStdString());
    EXPECT_EQ(s.spin->minimum(), s.min);
    EXPECT_EQ(s.spin->maximum(), s.max);
    EXPECT_EQ(s.spin->singleStep(), s.step);
    EXPECT_EQ(s.spin->value(), s.value);
  }
  EXPECT_EQ(w->TrackBar1->minimum(), 10);
  EXPECT_EQ(w->TrackBar1->maximum(), 200);
  EXPECT_EQ(w->TrackBar1->value(), 100);
  EXPECT_EQ(w->BitBtn1->text(), "Calculate");
  EXPECT_TRUE(w->BitBtn3->isHidden());
  EXPECT_TRUE(w->Gauge1->isHidden());
  EXPECT_EQ(w->SpeedButton5->toolTip(), "Calendar");
  EXPECT_EQ(w->BitBtn5->toolTip(), "Use these settings as defailt");
  // No calendar writer in this build: 'Calendar' is offered disabled.
  EXPECT_FALSE(w->SpeedButton5->isEnabled());
  EXPECT_EQ(w->PlanetSet, (ObjectSet{0, 2, 3, 4, 5, 6}));
  // The caption is built from the set by the same function as the window uses, so the test spells
  // out no glyph codes.
  std::string objects;
  SignGroupsText(w->PlanetSet, 0, objects);
  EXPECT_EQ(w->BitBtn2->text(), ToQt(objects));
  for (int j = 0; j < 40; ++j)
    EXPECT_EQ(w->Bands.ObjectBands[static_cast<std::size_t>(j)].Count(), 0);
  // One band: a quarter of the height.
  EXPECT_EQ(w->PanelHeightPercent(), 25);
}

TEST_F(PhenomenaWindowTest, TheKindShowsItsControls) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  // One row for each kind, with the groups of controls that it shows; those of the other groups
  // have to be hidden.
  struct Case {
    int kind;
    bool objects, subdivision, zodiac, hours;
  } cases[] = {{0, false, false, false, false}, {1, true, false, true, false},
               {2, true, false, false, false},  {3, true, false, false, false},
               {4, true, true, false, false},   {5, false, false, false, true},
               {6, true, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    w->ComboBox1->setCurrentIndex(c.kind);
    EXPECT_EQ(!w->BitBtn2->isHidden(), c.objects);
    EXPECT_EQ(!w->ComboBox2->isHidden(), c.subdivision);
    EXPECT_EQ(!w->ComboBox3->isHidden(), c.subdivision);
    EXPECT_EQ(!w->ComboBox4->isHidden(), c.zodiac);
    EXPECT_EQ(!w->CheckBox3->isHidden(), c.hours);
    EXPECT_EQ(!w->SpinEdit3->isHidden(), c.hours);
    EXPECT_EQ(!w->Label4->isHidden(), c.hours);
    // Hidden for every kind here because CheckBox3 is not checked; it takes kind 5 and the check
    // mark together to show it.
    EXPECT_TRUE(w->SpinEdit2->isHidden());
    // Mundane sectors and planetary hours need bars within the day.
    EXPECT_EQ(w->BitBtn1->isEnabled(), c.kind != 3 && c.kind != 5);
  }
  w->ComboBox1->setCurrentIndex(5);
  w->CheckBox3->setChecked(true);
  EXPECT_FALSE(w->SpinEdit2->isHidden());
  // The extra controls do not lift the rule on bars: planetary hours stay closed to daily bars
  // until MakeIntraday.
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  MakeIntraday(*w);
  EXPECT_TRUE(w->BitBtn1->isEnabled());

  // The number of parts is shown for 'Parts' only; seven parts are no
  // whole number of degrees and show their seconds.
  w->ComboBox1->setCurrentIndex(4);
  EXPECT_TRUE(w->SpinEdit1->isHidden());
  w->ComboBox2->setCurrentIndex(5);
  EXPECT_FALSE(w->SpinEdit1->isHidden());
  EXPECT_FALSE(w->Label1->isHidden());
  w->SpinEdit1->setValue(7);
  // 360 / 7 is about 51.43 degrees, that is 51 degrees, 25 minutes and some 43 seconds, hence the
  // finer format 2 in place of 1.
  EXPECT_EQ(w->ComboBox2->itemText(5), ToQt(AngleToStr(2, 360.0 / 7) + " intervals"));
  // Makes sure that the expected text really has seconds; otherwise the comparison above would not
  // show the switch of format.
  EXPECT_NE(AngleToStr(2, 360.0 / 7).find('"'), std::string::npos);
  // Rewriting the text of an entry must not move the selection.
  EXPECT_EQ(w->ComboBox2->currentIndex(), 5);

  // 'Transp.' blends the window.
  w->CheckBox2->setChecked(true);
  // An alpha of 190 out of 255, about 0.745.
  EXPECT_NEAR(w->windowOpacity(), 190 / 255.0, 0.01);
  w->CheckBox2->setChecked(false);
  EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
}

TEST_F(PhenomenaWindowTest, CalculatingFillsTheBandsOfTheChosenObjects) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  w->ComboBox1->setCurrentIndex(1);
  w->BitBtn1->click();
  EXPECT_FALSE(w->Busy);
  EXPECT_EQ(w->Bands.BandKind, 1);
  EXPECT_EQ(w->Bands.BandSet, (ObjectSet{0, 2, 3, 4, 5, 6}));
  EXPECT_EQ(w->windowTitle(), "Planetary Positions");
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "Planetary Positions");
  for (int j : {0, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(j);
    const TQoraDoubleAndStringList& band = w->Bands.ObjectBands[static_cast<std::size_t>(j)];
    ASSERT_GE(band.Count(), 1);
    // Each band opens with an item at the first bar that tells the state there; the later items
    // are the changes.
    EXPECT_EQ(band.Get(0).Value, First());
  }
  EXPECT_EQ(w->Bands.ObjectBands[1].Count(), 0);
  // Sixty days of 2017: the Sun enters Aquarius on 20 January.
  const TQoraDoubleAndStringList& sun = w->Bands.ObjectBands[0];
  // The opening item in Capricorn, then the entries into Aquarius and Pisces; the next one, in the
  // second half of March, lies beyond the sixty bars.
  ASSERT_EQ(sun.Count(), 3);
  // The sign glyphs are counted from 1, so Aquarius, the eleventh sign, is at index 11.
  EXPECT_EQ(sun.Get(1).Text, ObjectGlyphs()[0] + SignGlyphs()[11]);
  // Dividing by D turns the difference into days, so the entry may be off by 0.2 days, a little
  // under five hours.
  EXPECT_NEAR((sun.Get(1).Value - DateToCenturies(2017, 1, 19, 21)) / D, 0, 0.2);
  EXPECT_TRUE(w->BitBtn3->isHidden());
  EXPECT_FALSE(w->BitBtn1->isHidden());
  EXPECT_TRUE(w->Gauge1->isHidden());
  // Six bands fill the whole height, against a quarter for the single band of a fresh window. The
  // slider then scales this: at 60 it leaves 60 per cent.
  EXPECT_EQ(w->PanelHeightPercent(), 100);
  w->TrackBar1->setValue(60);
  EXPECT_EQ(w->PanelHeightPercent(), 60);

  // The kind of subdivision names the caption.
  w->ComboBox1->setCurrentIndex(4);
  // The coordinate system is added to the caption when it is not "Geo", the entry at index 0.
  w->ComboBox3->setCurrentIndex(1);
  w->BitBtn1->click();
  EXPECT_EQ(w->windowTitle(), "Faces Helio");
  w->ComboBox3->setCurrentIndex(0);
  w->BitBtn1->click();
  EXPECT_EQ(w->windowTitle(), "Faces");
}

TEST_F(PhenomenaWindowTest, SettingsThatDecideTheBandsEmptyThem) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  // Looks at the main band too, since some kinds fill that one and not the bands of the objects.
  const auto filled = [w] {
    for (int j = 0; j < 40; ++j)
      if (w->Bands.ObjectBands[static_cast<std::size_t>(j)].Count() > 0) return true;
    return w->Bands.MainBand.Count() > 0;
  };
  w->ComboBox1->setCurrentIndex(1);
  w->BitBtn1->click();
  ASSERT_TRUE(filled());
  // The subdivision is read at the next calculation only.
  w->ComboBox2->setCurrentIndex(3);
  EXPECT_TRUE(filled());
  // The topocentric choice changes the positions themselves, so bands computed under the old one
  // may not stay on the chart.
  w->ComboBox5->setCurrentIndex(1);
  EXPECT_FALSE(filled());
  w->BitBtn1->click();
  ASSERT_TRUE(filled());
  // The object chooser offers no fast chart points for daily bars.
  ObjectSet offered;
  // The answer is queued before the button is clicked, because the chooser runs inside the click.
  // It also copies the offered objects, as the dialog may be gone afterwards.
  dialogs_.AnswerModal([&](QWidget& d) {
    auto& chooser = static_cast<TDD_ObjSet&>(d);
    offered = chooser.Offered;
    chooser.Chosen = ObjectSet{1, 4};
    return mrOk;
  });
  w->BitBtn2->click();
  EXPECT_EQ(offered, ObjectSet::Range(0, 17) | ObjectSet::Range(30, 34) | ObjectSet{37});
  EXPECT_EQ(w->PlanetSet, (ObjectSet{1, 4}));
  std::string objects;
  SignGroupsText(w->PlanetSet, 0, objects);
  EXPECT_EQ(w->BitBtn2->text(), ToQt(objects));
  EXPECT_FALSE(filled());
  w->BitBtn1->click();
  ASSERT_TRUE(filled());
  EXPECT_EQ(w->Bands.BandSet, (ObjectSet{1, 4}));
  // The kind empties them; phases offer the Moon and the planets.
  w->ComboBox1->setCurrentIndex(6);
  EXPECT_FALSE(filled());
  dialogs_.AnswerModal([&](QWidget& d) {
    offered = static_cast<TDD_ObjSet&>(d).Offered;
    // A cancelled chooser must leave PlanetSet as it was, which the last check confirms.
    return mrCancel;
  });
  w->BitBtn2->click();
  EXPECT_EQ(offered, ObjectSet::Range(1, 9));
  EXPECT_EQ(w->PlanetSet, (ObjectSet{1, 4}));
}

// While the run lets the event loop run, the panel is white, 'Break' is
// shown and the topocentric switch is the run's; afterwards it is back.
TEST_F(PhenomenaWindowTest, ARunSetsTheTopocentricSwitchForItselfAndABreakEmptiesTheBands) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  // Starts from 0, so that 'Use' has to change the switch and putting it back can be told from
  // leaving it alone.
  Calculation().ParalaksDetect = 0;
  w->ComboBox1->setCurrentIndex(1);
  w->ComboBox5->setCurrentIndex(1);
  int seen_switch = -1;
  bool seen_break = false, seen_busy = false;
  QImage during;
  // Runs inside the click below, at the moment the calculation first lets the event loop run.
  QTimer::singleShot(0, w, [&] {
    seen_switch = Calculation().ParalaksDetect;
    seen_break = !w->BitBtn3->isHidden() && w->BitBtn1->isHidden() && !w->Gauge1->isHidden();
    seen_busy = w->Busy;
    // A paint in the middle of the run, as the chart would ask for it. The bands are half made
    // then, so the panel has to stay white and without texts.
    during = Draw(*w, First(), First() + 30 * D);
    w->close();  // refused while the run is on
  });
  w->BitBtn1->click();
  EXPECT_EQ(seen_switch, 1);
  EXPECT_TRUE(seen_break);
  EXPECT_TRUE(seen_busy);
  EXPECT_EQ(At(during, 200, 200), platform::clWhite);
  EXPECT_EQ(At(during, 399, 299), platform::clWhite);
  // A point left of the panel: the white fill must not reach the chart beside it.
  EXPECT_EQ(At(during, 50, 200), platform::clBlack);
  EXPECT_TRUE(texts_.empty());
  EXPECT_FALSE(w->Released());
  EXPECT_EQ(Calculation().ParalaksDetect, 0);
  EXPECT_GT(w->Bands.ObjectBands[0].Count(), 0);

  // 'Do not use' clears a switch that is on, for the run only.
  Calculation().ParalaksDetect = 1;
  w->ComboBox5->setCurrentIndex(2);
  QTimer::singleShot(0, w, [&] {
    seen_switch = Calculation().ParalaksDetect;
    w->BitBtn3->click();
  });
  w->BitBtn1->click();
  // Together with the next line this shows both sides: the run saw the switch cleared and the
  // program has it set again, although the run was broken off.
  EXPECT_EQ(seen_switch, 0);
  EXPECT_EQ(Calculation().ParalaksDetect, 1);
  // After a break no half-filled band may remain, or the chart would show a part of the period as
  // if it were the whole.
  for (int j = 0; j < 40; ++j)
    EXPECT_EQ(w->Bands.ObjectBands[static_cast<std::size_t>(j)].Count(), 0);
  EXPECT_FALSE(w->Busy);
  EXPECT_TRUE(w->BitBtn3->isHidden());
  EXPECT_FALSE(w->BitBtn1->isHidden());
}

TEST_F(PhenomenaWindowTest, NewModelDataClosesTheWindowAfterARun) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  w->ComboBox1->setCurrentIndex(1);
  // Sent while the run is on. The window gives way to it, and by the time the click has returned
  // it is marked as released.
  QTimer::singleShot(0, w, [&] { platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0); });
  w->BitBtn1->click();
  EXPECT_TRUE(w->Released());
  // Open can be called again because Newest passes over the released window.
  TMM_Phenomen1* idle = Open();
  ASSERT_NE(idle, nullptr);
  platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0);
  EXPECT_TRUE(idle->Released());
}

TEST_F(PhenomenaWindowTest, SettingsAreKeptAsDefaultsAndInWorksheets) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  // Each value set here differs from its default, so a setting that is not saved or not read shows
  // up in the second window.
  w->ComboBox1->setCurrentIndex(4);
  w->ComboBox2->setCurrentIndex(5);
  w->SpinEdit1->setValue(36);
  w->ComboBox3->setCurrentIndex(3);
  w->CheckBox1->setChecked(true);
  w->CheckBox2->setChecked(true);
  w->TrackBar1->setValue(150);
  w->PlanetSet = ObjectSet{3, 5};
  w->BitBtn5->click();
  const std::string file = PhenomenaDefaultSettingsFile();
  ASSERT_TRUE(std::filesystem::exists(file));
  {
    // Lives in a block of its own, so this reader is gone before another window uses the file.
    const TSpecIniFile ini(file);
    for (const char* key :
         {"ComboBox1", "ComboBox2", "ComboBox4", "SpinEdit1", "ComboBox3", "ComboBox5", "CheckBox1",
          "CheckBox2", "TrackBar1", "CheckBox3", "SpinEdit2", "SpinEdit3"})
      EXPECT_FALSE(ini.ReadString("OPTIONS", key, "").empty()) << key;
    // The set is written as object numbers, each followed by a comma, the last one too.
    EXPECT_EQ(ini.ReadString("PLANETS", "LP_S", ""), "3,5,");
  }
  // A new window reads the defaults when shown.
  TMM_Phenomen1* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ComboBox1->currentIndex(), 4);
  EXPECT_EQ(again->ComboBox2->currentIndex(), 5);
  EXPECT_EQ(again->SpinEdit1->value(), 36);
  // 36 parts of 10 degrees: the caption of the entry follows the loaded number and not the default
  // 72.
  EXPECT_EQ(again->ComboBox2->itemText(5), ToQt(AngleToStr(1, 10) + " intervals"));
  EXPECT_EQ(again->ComboBox3->currentIndex(), 3);
  EXPECT_TRUE(again->CheckBox1->isChecked());
  EXPECT_NEAR(again->windowOpacity(), 190 / 255.0, 0.01);
  EXPECT_EQ(again->TrackBar1->value(), 150);
  EXPECT_EQ(again->PlanetSet, (ObjectSet{3, 5}));
  // The loaded kind and subdivision also have to run the rules that show the controls, not just
  // fill in their values.
  EXPECT_FALSE(again->SpinEdit1->isHidden());
  EXPECT_FALSE(again->ComboBox2->isHidden());

  // A worksheet's file: the window opens with it (not the defaults) and
  // calculates at once.
  {
    // Holds two settings only. What a worksheet leaves out takes the built-in value: TrackBar1 has
    // to read 100 below, not the 150 just saved as a default.
    TSpecIniFile sheet(ProgramFilePath("") + "sheet.ini");
    sheet.WriteString("OPTIONS", "ComboBox1", "1");
    sheet.WriteString("PLANETS", "LP_S", "4,");
    ASSERT_TRUE(sheet.UpdateFile());
  }
  TMM_Phenomen1* from_sheet = qobject_cast<TMM_Phenomen1*>(
      OpenAnalysisModelWindow(*window_, kPhenomenaClass, ProgramFilePath("") + "sheet.ini"));
  ASSERT_NE(from_sheet, nullptr);
  opened_.emplace_back(from_sheet);
  EXPECT_TRUE(from_sheet->FromWorksheet);
  EXPECT_EQ(from_sheet->ComboBox1->currentIndex(), 1);
  EXPECT_EQ(from_sheet->TrackBar1->value(), 100);
  EXPECT_EQ(from_sheet->Bands.BandSet, (ObjectSet{4}));
  // No button was clicked, so the band can only come from the calculation made on opening.
  EXPECT_GT(from_sheet->Bands.ObjectBands[4].Count(), 0);
  // What the worksheet writer keeps.
  const std::string kept = ProgramFilePath("") + "kept.ini";
  ASSERT_TRUE(from_sheet->SaveSettings(kept, ""));
  EXPECT_EQ(TSpecIniFile(kept).ReadString("PLANETS", "LP_S", ""), "4,");

  // A missing file keeps what the window has.
  std::filesystem::remove(file);
  TMM_Phenomen1* plain = Open();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->ComboBox1->currentIndex(), 0);
  EXPECT_EQ(plain->ComboBox2->currentIndex(), 2);
  EXPECT_EQ(plain->PlanetSet, (ObjectSet{0, 2, 3, 4, 5, 6}));
}

// ---- the band panel

// Bands made by hand: items at days 10, 20 and 30 of the view 0 .. 40.
void FillBands(TMM_Phenomen1& w, double base, std::uint8_t kind, const ObjectSet& objects) {
  w.Bands.Clear();
  w.Bands.BandKind = kind;
  w.Bands.BandSet = objects;
  // Red, green and blue in TColor order, for the items at days 10, 20 and 30. An item's colour
  // lasts from its moment to that of the next item, and the last one runs to the end of the view.
  const std::uint32_t fills[3] = {0x0000FF, 0x00FF00, 0xFF0000};
  for (int j = 0; j < 40; ++j) {
    if (!objects.Contains(j)) continue;
    for (int i = 0; i < 3; ++i)
      w.Bands.ObjectBands[static_cast<std::size_t>(j)].Add("", base + (10 + 10 * i) * D, fills[i],
                                                           0, 0);
  }
  // Filled along with the object bands, so the same helper serves kind 0, which draws this band.
  for (int i = 0; i < 3; ++i) w.Bands.MainBand.Add("", base + (10 + 10 * i) * D, fills[i], 0, 0);
}

TEST_F(PhenomenaWindowTest, ObjectBandsTakeEqualRowsEachToppedByAGreyLine) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  w->setWindowTitle("Faces");
  // Three objects (one with an empty band) in rows of 50 pixels.
  FillBands(*w, First(), 1, {0, 2, 5});
  // Object 2 stays in BandSet, so it keeps its row although it has nothing to draw: 150 pixels
  // over three objects give tops at 150, 200 and 250.
  w->Bands.ObjectBands[2].Clear();
  const QImage image = Draw(*w, First(), First() + 40 * D);
  for (int top : {150, 200, 250}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(At(image, 300, top), 0x525555u);
  }
  // Days 10 .. 20 of 0 .. 40 over 300 pixels: x 175 .. 250.
  EXPECT_EQ(At(image, 200, 170), 0x0000FFu);
  EXPECT_EQ(At(image, 300, 170), 0x00FF00u);
  EXPECT_EQ(At(image, 380, 170), 0xFF0000u);
  EXPECT_EQ(At(image, 300, 220), platform::clWhite);  // the empty band's row
  EXPECT_EQ(At(image, 300, 270), 0x00FF00u);
  EXPECT_EQ(At(image, 50, 170), platform::clBlack);
  // The caption just left of the panel.
  ASSERT_FALSE(texts_.empty());
  // The caption is drawn last, after the texts of the bands, so it is the final entry.
  EXPECT_EQ(texts_.back().text, "Faces");
  EXPECT_EQ(texts_.back().font, "Arial");
  EXPECT_EQ(texts_.back().y, 151);
  EXPECT_LT(texts_.back().x, 100);

  // 'Prolong': the changes in view as lines over the chart above.
  w->CheckBox1->setChecked(true);
  // The view now spans 25 days over 300 pixels, 12 for each day: day 20 falls at 100 + 5 * 12 =
  // 160.
  const QImage prolonged = Draw(*w, First() + 15 * D, First() + 40 * D);
  // Day 20 at x 160, day 30 at x 280; day 10 is out of view.
  EXPECT_EQ(At(prolonged, 160, 50), 0x808000u);
  EXPECT_EQ(At(prolonged, 280, 50), 0x808000u);
  int lines = 0;
  // Row 50 lies above the panel, so only prolonged lines can show there. The objects change at the
  // same moments and share their lines, which leaves two.
  for (int x = 0; x < 400; ++x) lines += At(prolonged, x, 50) == 0x808000u;
  EXPECT_EQ(lines, 2);
}

TEST_F(PhenomenaWindowTest, TheMoonsBandFillsThePanelInItsFont) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  FillBands(*w, First(), 0, {});
  w->Bands.MainBand.Get(1).Text = "AB";
  const QImage image = Draw(*w, First(), First() + 40 * D);
  // The same colour near the top and near the bottom of the panel shows that one band takes the
  // full height.
  EXPECT_EQ(At(image, 200, 160), 0x0000FFu);
  EXPECT_EQ(At(image, 200, 295), 0x0000FFu);
  EXPECT_EQ(At(image, 380, 160), 0xFF0000u);
  bool glyphs = false;
  for (const Text& t : texts_) glyphs = glyphs || (t.text == "AB" && t.font == "QoraFont");
  EXPECT_TRUE(glyphs);
}

// Weekdays only: by bars Friday to Monday is one bar wide, as Thursday to
// Friday is; by time it is three days wide.
TEST_F(PhenomenaWindowTest, ByBarsTheGapsTakeNoWidth) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  TTime_Set& h = History();
  // The fixture's bars follow each other daily; they are replaced by two weeks of weekdays to get
  // a gap.
  h.ClearBars();
  const double monday = DateToCenturies(2017, 1, 2, 0);
  for (int week = 0; week < 2; ++week)
    for (int day = 0; day < 5; ++day) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      // The second week starts 7 days after the first, so Saturday and Sunday have no bar.
      bar->Moment = monday + (7 * week + day) * D;
      bar->Fields[kClose] = 100;
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
  // The bars were added by hand, so the range and the time axis have to be built again before
  // anything is drawn on them.
  h.ComputeTimeRange();
  h.BuildTimeAxis(h.LastBarTime);
  w->Bands.Clear();
  w->Bands.BandKind = 0;
  // Wednesday, Thursday, Friday and the next Monday.
  w->Bands.MainBand.Add("", monday + 2 * D, 0x808080, 0, 0);
  w->Bands.MainBand.Add("", monday + 3 * D, 0x0000FF, 0, 0);
  w->Bands.MainBand.Add("", monday + 4 * D, 0x00FF00, 0, 0);
  w->Bands.MainBand.Add("", monday + 7 * D, 0xFF0000, 0, 0);
  // Measures a stretch by counting the pixels of its colour along one row across the panel.
  const auto width = [](const QImage& image, platform::TColor colour) {
    int n = 0;
    for (int x = 100; x < 400; ++x) n += At(image, x, 200) == colour;
    return n;
  };
  // Drawing by bars goes by these bar numbers, counted from 1, so all ten bars are in view.
  window_->ViewFirstIndex = 1;
  window_->ViewLastIndex = 10;
  const QImage by_bars = Draw(*w, monday, monday + 11 * D, true);
  EXPECT_NEAR(width(by_bars, 0x0000FF), width(by_bars, 0x00FF00), 1);
  const QImage by_time = Draw(*w, monday, monday + 11 * D, false);
  // By time, 11 days share 300 pixels, about 27 for a day: the red Thursday takes one day and the
  // green stretch from Friday to Monday three, about 82.
  EXPECT_NEAR(width(by_time, 0x00FF00), 3 * width(by_time, 0x0000FF), 2);
  // The bands themselves keep their moments.
  EXPECT_EQ(w->Bands.MainBand.Get(3).Value, monday + 7 * D);
}

// ---- the list and the calendar

TEST_F(PhenomenaWindowTest, InfoListsTheChangesWithoutTheFirstMoment) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  w->ComboBox1->setCurrentIndex(1);
  w->BitBtn1->click();
  w->BitBtn4->click();
  TWW_Info_Univerial* popup = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<TWW_Info_Univerial*>(top)) popup = p;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->windowTitle(), "Phenomena");
  EXPECT_EQ(popup->ListBox1->font().family(), "QoraFont");
  // The expected rows come from the same list function, so this test checks the popup's wording
  // and order and that the opening items are left out.
  const auto changes = PhenomenaChangeList(w->Bands, First());
  ASSERT_GT(changes->Count(), 0);
  ASSERT_EQ(popup->ListBox1->count(), changes->Count());
  for (std::int32_t i = 0; i < changes->Count(); ++i) {
    SCOPED_TRACE(i);
    std::string moment;
    History().TimeToText(1, true, changes->Get(i).Value, true, false, false, moment);
    EXPECT_EQ(popup->ListBox1->item(i)->text(), ToQt(moment + "  " + changes->Get(i).Text));
    // The items at the first bar tell a state and not a change, so each listed moment has to lie
    // after it.
    EXPECT_GT(changes->Get(i).Value, First());
  }
}

class PhenomenaCalendarTest : public PhenomenaWindowTest {
 protected:
  void SetUp() override {
    PhenomenaWindowTest::SetUp();
    // Setting this entry is what enables the calendar button, so it happens before a window is
    // opened. The request is recorded and no file is written.
    ShellEntryPoints().WriteCalendarFile = [this](const TCalendarFileRequest& r) {
      written_.push_back(r);
      return true;
    };
    platform::SetLaunchHookForTests(
        [this](const std::string& program, const std::vector<std::string>& arguments) {
          launched_.emplace_back(program, arguments);
          return true;
        });
  }
  std::vector<TCalendarFileRequest> written_;
  // Each entry is the program with its arguments; nothing is started.
  std::vector<std::pair<std::string, std::vector<std::string>>> launched_;
};

TEST_F(PhenomenaCalendarTest, ExportsTheChangesAndStartsTheCalendarProgram) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->SpeedButton5->isEnabled());
  w->ComboBox1->setCurrentIndex(1);
  w->BitBtn1->click();

  // A cancelled save ends the export before the header.
  dialogs_.Answer(mrCancel);
  w->SpeedButton5->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].kind, DialogKind::SaveFile);
  EXPECT_TRUE(written_.empty());
  EXPECT_TRUE(launched_.empty());

  dialogs_.ClearShown();
  const std::string chosen = ProgramFilePath("Work") + "my phenomena.txt";
  // The answers are taken in the order in which the export asks: first the file name, then the
  // header.
  dialogs_.AnswerText(chosen);
  // Longer than the 255 characters a calendar name may have, to see it cut to that length.
  dialogs_.AnswerText(std::string(300, 'h'));
  w->SpeedButton5->click();
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].kind, DialogKind::Input);
  EXPECT_EQ(dialogs_.Shown()[1].caption, "Input Header for your Calendar");
  EXPECT_EQ(dialogs_.Shown()[1].text, "Header");
  ASSERT_EQ(written_.size(), 1u);
  const TCalendarFileRequest& r = written_[0];
  // The extension typed by the user is replaced; a name without one, such as "next" further down,
  // has it added.
  const std::string file = ProgramFilePath("Work") + "my phenomena.pd_ics";
  EXPECT_EQ(r.FileName, file);
  EXPECT_EQ(r.Lines, PhenomenaCalendarLines(*PhenomenaChangeList(w->Bands, First())));
  EXPECT_FALSE(r.Lines.empty());
  EXPECT_EQ(r.CalendarName, std::string(255, 'h'));
  // Compares addresses: the request points to the zone object of the history itself, so the
  // history has to outlive the request.
  EXPECT_EQ(r.ZoneHistory, &History().ExchangeZone);
  EXPECT_EQ(r.Longitude, History().DLongitude);
  EXPECT_EQ(r.Latitude, History().DLatitude);
  EXPECT_EQ(r.ZoneHours, window_->BarTable().SeriesZoneHours());
  EXPECT_EQ(r.Headers, "Date@Event");
  EXPECT_EQ(r.Name, "PHENOMENA");
  EXPECT_EQ(r.Table, "Arial@QoraFont");
  EXPECT_EQ(r.Instrument, "");
  // The program in the program folder, the file its one argument.
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_EQ(launched_[0].first, ProgramFilePath("") + "PD_Calendar");
  EXPECT_EQ(launched_[0].second, (std::vector<std::string>{CalendarProgramArgument(file)}));
  // The file name holds a space, which the program argument carries as %20.
  EXPECT_NE(launched_[0].second[0].find("my%20phenomena.pd_ics"), std::string::npos);

  // The program's name is a setting.
  {
    std::filesystem::create_directories(ProgramFilePath("Ini"));
    TSpecIniFile ini(PhenomenaDefaultSettingsFile());
    // Written while the window is open; the next export uses it, so the name is read at each
    // export and not kept from the opening.
    ini.WriteString("CALENDAR", "PROGRAM", "/opt/calendar/show");
    ASSERT_TRUE(ini.UpdateFile());
  }
  dialogs_.AnswerText(ProgramFilePath("Work") + "next");
  dialogs_.AnswerText("");
  w->SpeedButton5->click();
  ASSERT_EQ(launched_.size(), 2u);
  EXPECT_EQ(launched_[1].first, "/opt/calendar/show");
  EXPECT_EQ(written_[1].FileName, ProgramFilePath("Work") + "next.pd_ics");
}

TEST_F(PhenomenaCalendarTest, EmptyBandsGiveAnEmptyCalendar) {
  TMM_Phenomen1* w = Open();
  ASSERT_NE(w, nullptr);
  // Nothing was calculated, and the export still asks its two questions and calls the writer once,
  // with no lines.
  dialogs_.AnswerText(ProgramFilePath("Work") + "empty");
  dialogs_.AnswerText("x");
  w->SpeedButton5->click();
  ASSERT_EQ(written_.size(), 1u);
  EXPECT_TRUE(written_[0].Lines.empty());
}

}  // namespace
}  // namespace pendrel::test
