// The "Planetary Lines" window as the user opens it from the main window's
// "Solutions" > "Planetary Lines (New)": its controls and defaults, the
// line its controls describe, the box with its files, the settings and
// the defaults file, the transparency, the preview drawn on a picture of
// the main chart, and the notifications it answers.
#include "models/planetary/ui/pl_lines_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "planetary_bar_cache.h"
#include "platform/check_list_box.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"

namespace pendrel::test {
namespace {

using platform::DialogKind;
using platform::mrCancel;
using platform::ToQt;

// Times in these tests are counted in centuries, so a span in days is written as a multiple of D:
// 10 * D is ten days, D / 24 an hour.
constexpr double D = DayInCenturies;

// Copies the entries in list order, so one comparison checks texts, order and count together.
std::vector<std::string> Items(const QComboBox& c) {
  std::vector<std::string> items;
  for (int i = 0; i < c.count(); ++i) items.push_back(platform::FromQt(c.itemText(i)));
  return items;
}

// Holds what the tests share: one main window, built by the first Open, and the list of planetary
// windows opened on it. A test that opens a second window gets it on the same history and natal
// chart as the first.
class PlLinesWindowTest : public MainWindowTestBase {
 protected:
  // The planetary windows are deleted before the base fixture tears down what they were opened on.
  // The editor hook and the class registration outlive a test, so they are reset here; otherwise
  // the lambda set by one test would still answer in the next.
  void TearDown() override {
    // A QPointer turns null when its window is destroyed elsewhere, as in the last test, and
    // deleting null does nothing.
    for (const QPointer<TMM_Pl_Lines>& w : opened_) delete w.data();
    LineWidthColorEditor() = nullptr;
    RegisterWindowClass(kPlLinesWindowClassName, nullptr);
    MainWindowTestBase::TearDown();
  }
  // The main window with 60 daily bars from 2 January 2017 and a
  // planetary time scale whose Sun turns a degree a day; then the user's
  // "Solutions" > "Planetary Lines (New)".
  TMM_Pl_Lines* Open(bool intraday = false) {
    // Runs on the first call of a test. Later calls keep the bars, the natal moment and the files
    // already written, which the defaults test relies on when it opens its second window.
    if (window_ == nullptr) {
      // The scale starts on 1 January, one day ahead of the first bar, so the first bar already
      // lies within it.
      EXPECT_TRUE(WriteLinearPlanetaryCache(dir_.file(TPlanetary_T::MetricsCacheFileName()),
                                            DateToCenturies(2017, 1, 1, 0)));
      TForm1& w = ShownWithTable(60);
      EXPECT_TRUE(w.BarTable().FillBars(false, false));
      InstallMainWindowCommands(w);
      RegisterPlLinesWindow();
      // Calling the handler directly spares the test from waiting on a running timer.
      w.Timer1Timer();
      // A fixed natal moment, earlier than the first bar. The box test reads it back and moves it,
      // so it has to be a known value and not the current time.
      ProgramCharts()[0].Moment = DateToCenturies(2016, 6, 1, 0);
    }
    // The tick must be set before the menu item is triggered, because the new window picks its
    // list of bodies by it: 10 entries for the daily history, 14 with this hourly tick.
    if (intraday) History().TimeTick = D / 24;
    auto* item = window_->findChild<QAction*>("PlanetaryLinesNew1");
    EXPECT_NE(item, nullptr);
    // The ASSERT macros need a function returning void, so this function returns null by hand and
    // the callers assert on the result.
    if (item == nullptr) return nullptr;
    EXPECT_EQ(item->text(), "Planetary Lines (New)");
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    return Newest();
  }
  // Finds the new window by elimination: a top-level planetary window that is neither released nor
  // already in opened_. It therefore has to run after each opening; with two unrecorded windows it
  // would return the later one in Qt's list. The result is null when nothing new was opened.
  TMM_Pl_Lines* Newest() {
    TMM_Pl_Lines* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TMM_Pl_Lines*>(top); p != nullptr && !p->Released())
        if (std::find(opened_.begin(), opened_.end(), p) == opened_.end()) made = p;
    // Recording the window makes the next call skip it and lets TearDown delete it.
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  TTime_Set& History() { return window_->BarTable().History(); }
  // A Sun line in the controls.
  void SunInControls(TMM_Pl_Lines& w) {
    // A new window starts on index 2, which has no series in the test's scale, so its line has no
    // values. Index 0 is the Sun, for which the cache has data; tests that need values or drawn
    // pixels call this first.
    w.SetBothObjects(0);
    w.UpdatePreview();
  }
  // The projection drawn into a 400 x 300 picture of the main chart over
  // the shown prices low..high.
  QImage Draw(TMM_Pl_Lines& w, double low, double high) {
    // The price range is not an argument of DrawProjection; it reaches the drawing through the
    // main window, so it must be set before the call.
    window_->ViewPriceLow = low;
    window_->ViewPriceHigh = high;
    QImage image(400, 300, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The white fill makes sure that pixels counted later in
    // the line's colour were really drawn.
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    w.DrawProjection(canvas, {0, 0, 400, 300}, {}, true, true);
    return image;
  }
  // Counts exact matches, so pixels blended with the background are left out.
  static int CountColor(const QImage& image, platform::TColor color) {
    int n = 0;
    // TColor keeps red in the lowest byte and blue in the third, the reverse of QRgb. For example,
    // 255 is pure red, and 0x123456 is red 0x56, green 0x34, blue 0x12.
    const QRgb rgb = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == rgb ? 1 : 0;
    return n;
  }
  std::vector<QPointer<TMM_Pl_Lines>> opened_;
};

TEST_F(PlLinesWindowTest, OpensFromTheSolutionsMenuWithItsDefaults) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Planetary Lines");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  EXPECT_EQ(w->AlphaBlendValue, 255);
  EXPECT_EQ(w->PageControl1->tabPosition(), QTabWidget::West);
  // An assertion, because the loop below would otherwise ask for tabs that do not exist.
  ASSERT_EQ(w->PageControl1->count(), 4);
  const char* tabs[] = {"Lines", "Optimize", "Options", "Shift"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w->PageControl1->tabText(i), tabs[i]);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "Planetary Lines");
  EXPECT_FALSE(w->SeparatePanel());
  EXPECT_TRUE(w->ServePanel()->SeparatePanelButton->isHidden());
  EXPECT_EQ(w->InfoShape->BrushColor(), w->LineColor());
  EXPECT_EQ(w->ChosenColor(), w->LineColor());

  // SpeedButton4 holds the sign: checked it shows "+", unchecked "-". SpeedButton7 holds the
  // midpoint choice: unchecked it shows "-", checked "/". Both start on the side that gives a
  // plain difference of neither sign nor midpoint changed.
  EXPECT_TRUE(w->SpeedButton4->isChecked());
  EXPECT_EQ(w->SpeedButton4->text(), "+");
  EXPECT_EQ(w->SpeedButton4->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
  EXPECT_FALSE(w->SpeedButton7->isChecked());
  EXPECT_EQ(w->SpeedButton7->text(), "-");
  EXPECT_EQ(w->SpeedButton7->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
  EXPECT_EQ(Items(*w->ComboBox7), (std::vector<std::string>{"Nat", "Trs"}));
  EXPECT_EQ(w->ComboBox7->currentIndex(), 1);
  EXPECT_EQ(w->ComboBox8->currentIndex(), 1);
  std::vector<std::string> bodies;
  // The bodies are the first ten entries of the glyph table, so for them the list index equals the
  // glyph index.
  for (int j = 0; j < 10; ++j) bodies.push_back(ObjectGlyphs()[static_cast<std::size_t>(j)]);
  EXPECT_EQ(Items(*w->ComboBox2), bodies);
  EXPECT_EQ(Items(*w->ComboBox1), bodies);
  EXPECT_EQ(w->ComboBox2->currentIndex(), 2);
  EXPECT_EQ(w->ComboBox1->currentIndex(), 2);
  EXPECT_EQ(Items(*w->ComboBox3), (std::vector<std::string>{"Geo", "Helio"}));
  EXPECT_TRUE(w->ListBox1->isHidden());
  EXPECT_TRUE(w->ComboBox10->isHidden());
  // One "No anchor" row plus one row for each of the 60 bars that Open loads.
  ASSERT_EQ(w->ListBox1->count(), 61);
  EXPECT_EQ(w->ListBox1->item(0)->text(), "No anchor");
  EXPECT_EQ(w->ListBox1->currentRow(), 0);
  EXPECT_EQ(Items(*w->ComboBox10), (std::vector<std::string>{"O", "H", "L", "C"}));
  struct Spin {
    QSpinBox* spin;
    int min, max, value;
  } spins[] = {{w->SpinEdit3, 1, 10000, 1}, {w->SpinEdit1, 1, 1000, 1}, {w->SpinEdit2, 1, 10, 1}};
  for (const Spin& s : spins) {
    SCOPED_TRACE(s.spin->objectName().toStdString());
    EXPECT_EQ(s.spin->minimum(), s.min);
    EXPECT_EQ(s.spin->maximum(), s.max);
    EXPECT_EQ(s.spin->value(), s.value);
  }
  ASSERT_EQ(w->ComboBox4->count(), 11);
  EXPECT_EQ(w->ComboBox4->currentIndex(), 6);
  // The caption depends on the scale index, the multiplier and the harmonic; both spin boxes start
  // at 1, hence 1 and 1.
  EXPECT_EQ(w->ComboBox4->itemText(6), platform::GlyphTextForControl(PlLineScaleCaption(6, 1, 1)));
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_FALSE(w->CheckBox2->isChecked());
  EXPECT_EQ(w->SpeedButton1->toolTip(), "Open planetary lines box file");
  EXPECT_EQ(w->SpeedButton3->toolTip(), "Delete planetary line");
  EXPECT_EQ(w->SpeedButton5->toolTip(), "Clear");
  EXPECT_EQ(w->SpeedButton6->toolTip(), "Planetary line options");
  EXPECT_EQ(w->BitBtn2->toolTip(), "Use these settings as defailt");
  EXPECT_EQ(w->CheckBox3->text(), "Point harmonics");
  EXPECT_EQ(w->CheckBox4->text(), "Emphasize first harmonic");
  EXPECT_EQ(w->TrackBar1->minimum(), 0);
  EXPECT_EQ(w->TrackBar1->maximum(), 150);
  EXPECT_EQ(w->TrackBar1->toolTip(), "Transparency");
  EXPECT_EQ(Items(*w->ComboBox5), (std::vector<std::string>{"days", "bars", "hours", "minutes"}));
  EXPECT_EQ(w->BitBtn3->text(), "ok");
  for (TNumInp* n : {w->NumInp1, w->NumInp2}) {
    EXPECT_EQ(n->Min(), -1000000);
    EXPECT_EQ(n->Max(), 1000000);
    EXPECT_EQ(n->Decimals(), 5);
  }
  ASSERT_EQ(w->PopupMenu1->actions().size(), 10);
  EXPECT_EQ(w->PopupMenu1->actions()[9]->text(), "Pluto");
  EXPECT_NE(w->Preview, nullptr);
  EXPECT_TRUE(w->Box.empty());
  // The popup sets both bodies.
  w->PopupMenu1->actions()[4]->trigger();
  // The position in the popup is the body index, and the preview follows at once, without a press
  // of "ok".
  EXPECT_EQ(w->ComboBox2->currentIndex(), 4);
  EXPECT_EQ(w->ComboBox1->currentIndex(), 4);
  EXPECT_EQ(w->Preview->rec.object1, 4);
}

TEST_F(PlLinesWindowTest, AnglesOfThePlaceAreOfferedWithinTheDayOnly) {
  TMM_Pl_Lines* w = Open(true);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->ComboBox2->count(), 14);
  // Glyph indices of the four angles. They are not consecutive, so list rows 10 to 13 map to
  // glyphs 18, 27, 39 and 35, unlike the ten bodies before them.
  const int angles[] = {18, 27, 39, 35};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(platform::FromQt(w->ComboBox1->itemText(10 + i)),
              ObjectGlyphs()[static_cast<std::size_t>(angles[i])]);
}

TEST_F(PlLinesWindowTest, LineFromControlsTakesTheShiftInDays) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  // Both buttons toggle: the first goes from "+" to "-", giving sign -1, and the second from "-"
  // to "/", giving the midpoint.
  w->SpeedButton4->click();
  w->SpeedButton7->click();
  EXPECT_EQ(w->SpeedButton4->text(), "-");
  EXPECT_EQ(w->SpeedButton7->text(), "/");
  w->ComboBox2->setCurrentIndex(0);
  w->ComboBox8->setCurrentIndex(0);
  w->SpinEdit1->setValue(12);
  w->SpinEdit3->setValue(3);
  w->ComboBox4->setCurrentIndex(8);
  w->SpinEdit2->setValue(4);
  w->CheckBox2->setChecked(true);
  w->NumInp1->SetValue(7.5);
  // The unit is the row in ComboBox5, and the entered shift comes out negated and in days. Three
  // bars give -3 because a bar of this history is a day; 2 hours give -2/24 and 30 minutes
  // -30/1440.
  struct Case {
    int unit;
    double value, days;
  } cases[] = {{0, 1.5, -1.5}, {1, 3, -3}, {2, 2, -2.0 / 24}, {3, 30, -30.0 / 1440}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    w->ComboBox5->setCurrentIndex(c.unit);
    w->NumInp2->SetValue(c.value);
    const TPlLineRecord r = w->LineFromControls();
    EXPECT_DOUBLE_EQ(r.horizontalShift, c.days);
    EXPECT_EQ(r.sign, -1);
    EXPECT_TRUE(r.midpoint);
    EXPECT_EQ(r.object1, 0);
    EXPECT_EQ(r.chart2, 0);
    EXPECT_EQ(r.harmonic, 12);
    EXPECT_EQ(r.multiplier, 3);
    EXPECT_EQ(r.scaleIndex, 8);
    EXPECT_EQ(r.width, 4);
    EXPECT_TRUE(r.mirror);
    // The vertical shift is taken as entered, with neither a unit nor a change of sign.
    EXPECT_EQ(r.verticalShift, 7.5);
    EXPECT_EQ(r.color, static_cast<std::int32_t>(w->ChosenColor()));
  }
  // 'ok' takes the shift into the preview; the scale list follows the
  // multiplier and the harmonic.
  w->BitBtn3->click();
  // The loop ended on 30 minutes, so that is the shift still in the controls when "ok" is pressed.
  EXPECT_DOUBLE_EQ(w->Preview->rec.horizontalShift, -30.0 / 1440);
  EXPECT_EQ(w->ComboBox4->itemText(6), platform::GlyphTextForControl(PlLineScaleCaption(6, 3, 12)));
}

TEST_F(PlLinesWindowTest, TheBoxKeepsEachLinesNatalMoment) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  const double first_natal = ProgramCharts()[0].Moment;
  SunInControls(*w);
  w->BitBtn1->click();
  // Moving the natal chart between the two additions shows that a line takes the moment in force
  // when it is added: the first keeps the old one, the second gets the one 100 days later.
  ProgramCharts()[0].Moment = first_natal + 100 * D;
  w->SpinEdit1->setValue(4);
  w->BitBtn1->click();
  ASSERT_EQ(w->Box.size(), 2u);
  EXPECT_EQ(w->Box[0]->natalMoment, first_natal);
  EXPECT_EQ(w->Box[1]->natalMoment, first_natal + 100 * D);
  ASSERT_EQ(w->CheckListBox1->count(), 2);
  EXPECT_EQ(w->CheckListBox1->ItemText(1), PlLineCaption(w->Box[1]->rec));
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  // Unchecking hides the line.
  w->CheckListBox1->SetChecked(0, false);
  EXPECT_FALSE(w->Box[0]->visible);
  // The options edit colour and width in place.
  LineWidthColorEditor() = [](std::int32_t& color, std::int32_t& width) {
    color = 0x00FF00;
    width = 3;
    return true;
  };
  // The options button works on the selected row, so row 1 has to be current before the click. The
  // same selection decides which line the delete button removes further down.
  w->CheckListBox1->setCurrentRow(1);
  w->SpeedButton6->click();
  EXPECT_EQ(w->Box[1]->rec.color, 0x00FF00);
  EXPECT_EQ(w->Box[1]->rec.width, 3);
  // 1389 recomputes every line over the new axis.
  History().BuildTimeAxis(History().LastBarTime + 10 * D);
  platform::BroadcastUserMessage(TMM_Pl_Lines::kChartRecomputedMessage, 0, 0);
  // A line holds one value per point of the time axis, so after the axis is rebuilt the counts
  // must agree again, for the box and the preview alike.
  EXPECT_EQ(w->Box[0]->values.Count(), History().TimeAxis.Count());
  EXPECT_EQ(w->Preview->values.Count(), History().TimeAxis.Count());
  // Delete the selected line, then clear.
  w->SpeedButton3->click();
  ASSERT_EQ(w->Box.size(), 1u);
  // The remaining line has the first natal moment, which proves that the selected row 1 was the
  // one deleted.
  EXPECT_EQ(w->Box[0]->natalMoment, first_natal);
  w->SpeedButton5->click();
  EXPECT_TRUE(w->Box.empty());
  EXPECT_EQ(w->CheckListBox1->count(), 0);
}

TEST_F(PlLinesWindowTest, BoxFilesReplaceTheBox) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  SunInControls(*w);
  w->BitBtn1->click();
  // The harmonics 1 and 3 tell the two lines apart after they are read back.
  w->SpinEdit1->setValue(3);
  w->BitBtn1->click();
  // Saving under another extension writes a ".pl_lines" file with the
  // box alone, whatever the file held before.
  const std::string chosen = dir_.file("Work/mybox.txt");
  const std::string written = dir_.file("Work/mybox.pl_lines");
  std::filesystem::create_directories(dir_.file("Work"));
  {
    // Plants a foreign section in the target file; if saving merged into the old contents, "OLD"
    // would turn up in the section list below.
    TSpecIniFile old(written);
    old.WriteString("OLD", "KEY", "1");
    ASSERT_TRUE(old.UpdateFile());
  }
  dialogs_.AnswerText(chosen);
  w->SpeedButton2->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].kind, DialogKind::SaveFile);
  EXPECT_FALSE(std::filesystem::exists(chosen));
  {
    const TSpecIniFile box(written);
    std::vector<std::string> sections;
    box.ReadSections(sections);
    EXPECT_EQ(sections, std::vector<std::string>{"PL_LINES"});
  }
  // Opening replaces the box; a cancelled dialog changes nothing.
  w->SpeedButton5->click();
  // Harmonic 5 marks a line that is not in the file. It must survive the cancelled dialog and be
  // gone after the real opening, which leaves 1 and 3.
  w->SpinEdit1->setValue(5);
  w->BitBtn1->click();
  dialogs_.Answer(mrCancel);
  w->SpeedButton1->click();
  ASSERT_EQ(w->Box.size(), 1u);
  dialogs_.AnswerText(written);
  w->SpeedButton1->click();
  ASSERT_EQ(w->Box.size(), 2u);
  EXPECT_EQ(w->Box[0]->rec.harmonic, 1);
  EXPECT_EQ(w->Box[1]->rec.harmonic, 3);
  EXPECT_EQ(w->CheckListBox1->count(), 2);
  // A read-only box file is refused with a message; the old file stays.
  std::string before, after;
  ASSERT_TRUE(platform::ReadFileBytes(written, before));
  std::filesystem::permissions(written, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
  // Emptying the box first makes it differ from the file, so a save that went through would change
  // the bytes compared below.
  w->SpeedButton5->click();
  dialogs_.ClearShown();
  dialogs_.AnswerText(written);
  w->SpeedButton2->click();
  // The save dialog comes first and the refusal message second; the list was cleared just before,
  // so earlier dialogs do not count.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].kind, DialogKind::Message);
  ASSERT_TRUE(platform::ReadFileBytes(written, after));
  EXPECT_EQ(after, before);
}

TEST_F(PlLinesWindowTest, SettingsAndTheDefaultsFile) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  SunInControls(*w);
  w->SpinEdit1->setValue(9);
  w->CheckBox4->setChecked(true);
  w->SpeedButton4->click();
  w->SpeedButton7->click();
  w->SetChosenColor(0x123456);
  w->BitBtn1->click();
  w->BitBtn2->click();
  const std::string defaults = dir_.file("Ini/PL_Def.ini");
  ASSERT_TRUE(std::filesystem::exists(defaults));
  {
    const TSpecIniFile ini(defaults);
    // The fallback passed here is the opposite of the expected value, so a missing key fails the
    // check instead of passing by chance. A3 below is read the same way.
    EXPECT_FALSE(ini.ReadBool("OPTIONS", "A1", true));
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "A2", 0), 0x123456);
    EXPECT_TRUE(ini.ReadBool("OPTIONS", "A3", false));
    std::vector<std::string> keys;
    ini.ReadSection("CONTROLS", keys);
    // The comparison includes the order of the keys, so reordering the saved controls breaks it as
    // surely as dropping one.
    EXPECT_EQ(keys, (std::vector<std::string>{"ComboBox7", "ComboBox2", "ComboBox8", "ComboBox1",
                                              "ComboBox3", "ListBox1", "ComboBox10", "ComboBox4",
                                              "SpinEdit1", "CheckBox1", "CheckBox2", "SpinEdit2",
                                              "CheckBox3", "SpinEdit3", "CheckBox4"}));
  }
  // A new window reads the defaults at its show, and appends their box.
  TMM_Pl_Lines* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->SpinEdit1->value(), 9);
  EXPECT_EQ(second->ComboBox2->currentIndex(), 0);
  EXPECT_TRUE(second->CheckBox4->isChecked());
  EXPECT_FALSE(second->SpeedButton4->isChecked());
  EXPECT_EQ(second->SpeedButton4->text(), "-");
  EXPECT_TRUE(second->SpeedButton7->isChecked());
  EXPECT_EQ(second->ChosenColor(), 0x123456u);
  EXPECT_EQ(second->LineColor(), 0x123456u);
  EXPECT_EQ(second->InfoShape->BrushColor(), 0x123456u);
  ASSERT_EQ(second->Box.size(), 1u);
  // Loading appends to the box, unlike opening a box file, which replaces it: the one line read at
  // the show plus the same line again makes two.
  second->LoadSettings(defaults);
  EXPECT_EQ(second->Box.size(), 2u);
  EXPECT_EQ(second->CheckListBox1->count(), 2);
  // Missing keys give the defaults.
  const std::string empty = dir_.file("empty.ini");
  // Nothing has been written under this name. The buttons and the colour fall back to their
  // defaults, 255 being red, while SpinEdit1 stays at 9 and the box keeps its two lines.
  second->LoadSettings(empty);
  EXPECT_TRUE(second->SpeedButton4->isChecked());
  EXPECT_FALSE(second->SpeedButton7->isChecked());
  EXPECT_EQ(second->ChosenColor(), 255u);
  EXPECT_EQ(second->SpinEdit1->value(), 9);
  EXPECT_EQ(second->Box.size(), 2u);
}

TEST_F(PlLinesWindowTest, AWorksheetOpensItWithItsSettingsInPlaceOfTheDefaults) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  SunInControls(*w);
  w->SpinEdit1->setValue(6);
  w->BitBtn1->click();
  const std::string sheet = dir_.file("sheet.ini");
  ASSERT_TRUE(w->SaveSettings(sheet, ""));
  // The defaults now say 2 and the worksheet 6, so the value found in the new window tells which
  // file it was filled from.
  w->SpinEdit1->setValue(2);
  w->BitBtn2->click();  // defaults with H 2 and the same box
  TPredictorForm* made = OpenAnalysisModelWindow(*window_, kPlLinesWindowClassName, sheet);
  auto* opened = qobject_cast<TMM_Pl_Lines*>(made);
  ASSERT_NE(opened, nullptr);
  // This window was not opened through Open, so it is recorded by hand for TearDown to delete.
  opened_.emplace_back(opened);
  EXPECT_EQ(opened->SpinEdit1->value(), 6);
  // With the defaults loaded as well, their box would have been appended and there would be two
  // lines here.
  ASSERT_EQ(opened->Box.size(), 1u);
  EXPECT_EQ(opened->Box[0]->rec.harmonic, 6);
  EXPECT_EQ(opened->Preview->rec.harmonic, 6);
}

TEST_F(PlLinesWindowTest, AnAngleBoxLoadsForADailyHistory) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  TPlLineRecord asc;
  // In a daily window the body lists end at index 9, so 10 cannot be chosen in the controls there;
  // a line that has it can still come from a file.
  asc.object1 = asc.object2 = 10;
  const std::string file = dir_.file("angles.pl_lines");
  {
    TSpecIniFile ini(file);
    TPlLineList lines;
    lines.push_back(std::make_unique<TPlLine>(&History(), 0, asc));
    ASSERT_TRUE(SavePlLines(lines, ini, "PL_LINES", "LINES"));
    // The file has to be on disk before the window opens it below.
    ASSERT_TRUE(ini.UpdateFile());
  }
  dialogs_.AnswerText(file);
  w->SpeedButton1->click();
  ASSERT_EQ(w->Box.size(), 1u);
  EXPECT_EQ(w->Box[0]->rec.object1, 10);
  EXPECT_EQ(w->Box[0]->values.Count(), History().TimeAxis.Count());
}

TEST_F(PlLinesWindowTest, TransparencyAndThePreviewStatus) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  // The pairs fit 255 - 0.7 * position, rounded: 75 gives 202.5 and so 203, 10 gives 248, and the
  // slider's end at 150 still leaves an alpha of 150.
  struct Case {
    int position, alpha;
  } cases[] = {{0, 255}, {150, 150}, {75, 203}, {10, 248}};
  for (const Case& c : cases) {
    w->TrackBar1->setValue(c.position);
    EXPECT_EQ(w->AlphaBlendValue, c.alpha) << c.position;
    EXPECT_NEAR(w->windowOpacity(), c.alpha / 255.0, 0.01);
  }

  SunInControls(*w);
  // A value from the middle of the preview centres the price range, so the line is sure to cross
  // the picture.
  const double v = w->Preview->values.Get(30);
  const QImage drawn = Draw(*w, v - 100, v + 100);
  EXPECT_EQ(w->Panel2->text(), "Status: OK");
  EXPECT_GT(CountColor(drawn, w->LineColor()), 300);
  // Low and high are equal here, a range with no height in which no price can be placed.
  Draw(*w, 100, 100);
  EXPECT_EQ(w->Panel2->text(), "Status: Price is out of range");
  // Without the preview the last text stays and the preview is not drawn.
  w->CheckBox1->click();
  EXPECT_EQ(CountColor(Draw(*w, v - 100, v + 100), w->LineColor()), 0);
  EXPECT_EQ(w->Panel2->text(), "Status: Price is out of range");
  // A box line is drawn while visible.
  w->BitBtn1->click();
  // The preview is still switched off, so these pixels come from the box line, which was added
  // with the same colour.
  EXPECT_GT(CountColor(Draw(*w, v - 100, v + 100), w->LineColor()), 300);
  w->CheckListBox1->SetChecked(0, false);
  EXPECT_EQ(CountColor(Draw(*w, v - 100, v + 100), w->LineColor()), 0);
  // Mercury has no series in this scale: the line has no values.
  w->SetBothObjects(2);
  // This second click switches the preview back on; while it is off the status text is not
  // renewed.
  w->CheckBox1->click();
  Draw(*w, v - 100, v + 100);
  EXPECT_EQ(w->Panel2->text(), "Status: Invalid interval");
}

TEST_F(PlLinesWindowTest, DataNoLongerValidClosesTheWindow) {
  TMM_Pl_Lines* w = Open();
  ASSERT_NE(w, nullptr);
  // The pointer turns null once the window is destroyed, which makes the deletion visible to the
  // test.
  const QPointer<TMM_Pl_Lines> guard = w;
  platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0);
  // The window is not deleted until the released ones are freed, so the check has to come after
  // this call.
  FreeReleased();
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
}  // namespace pendrel::test
