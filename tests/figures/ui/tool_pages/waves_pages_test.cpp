/*
 * Checks the wave page and the planetary page of the tool window, which share one page group, by
 * opening figures of kinds 11 and 13 and working their controls. Expected angles and moments are
 * computed through the same program-wide planetary scale that the pages use, so the tests hold no
 * astronomical constants. Figures live in the fixture beside a single window that is given one
 * figure after another. Program-wide settings, such as the font size and the export window, are
 * set before the figure is opened, because the page reads them at that point.
 */
#include "figures/ui/tool_pages/waves_pages.h"

#include <gtest/gtest.h>

#include <deque>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "figures/charting_options.h"
#include "figures/editing/planetary_placing.h"
#include "figures/editing/time_series_export.h"
#include "figures/planetary_fixture.h"
#include "figures/ui/charting_tool_window.h"
#include "foundation/math/angle_math.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"

namespace pendrel {
namespace {

using test::Day;

// isVisible() would also be false whenever a parent is not on screen. isHidden() tells only
// whether the widget itself was hidden, so a control inside a hidden group still counts as shown.
bool Shown(const QWidget* w) {
  return !w->isHidden();
}

// The value of the figure's own pair of objects at a moment. It reads the pair at the time of the
// call, so the same moment gives another value once a control has changed the objects.
double Pt(const TPrimitive& f, double moment) {
  return ProgramPlanetaryTime().PlanetaryTime(f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2, 0, 0,
                                              moment, f.Pl_Time_Lines_Zod);
}

class WavesPagesTest : public test::PlanetaryFigureTest {
 protected:
  TWavesPages& Pages() { return *form_.PageGroup<TWavesPages>(); }
  void Open(TPrimitive& f) { form_.SetFigure(f, nullptr, "", {}, 1, 1); }
  // Equal numbers for a and b put the same object in both lists.
  TPrimitive Lines(int sub_kind, int a, int b, double t1, double t2) {
    TPrimitive f = Figure(13, sub_kind, 100, t1, 110, t2);
    f.Pl_Time_Lines_Obj1 = a;
    f.Pl_Time_Lines_Obj2 = b;
    f.Pl_Time_Lines_Zod = 0;
    return f;
  }
  // The caption must match exactly. Without a match the result is null, which callers have to
  // check before triggering.
  QAction* MenuItem(const char* caption) {
    for (QAction* a : Pages().PopupMenu3->actions())
      if (a->text() == caption) return a;
    return nullptr;
  }
  // Figures outlive the window, which lets go of its figure when it closes.
  TPrimitive& Keep(TPrimitive f) { return kept_.emplace_back(std::move(f)); }
  // A deque keeps its elements in place when it grows, so the references from Keep() and the
  // figure held by the window stay valid. It must stay declared before form_, because members are
  // destroyed in reverse order.
  std::deque<TPrimitive> kept_;
  TWW_Primitive form_;
};

TEST_F(WavesPagesTest, WavesPageShowsItsControlsBySubKind) {
  struct Case {
    int cycle_kind;
    bool digits, overtone_lines, subharmonics, overtones;
  };
  const Case cases[] = {
      {0, true, true, false, true},
      {2, true, true, false, false},
      {3, true, false, false, false},
      {7, false, true, true, false},
  };
  // The same window takes each figure in turn, so the cases also check that a control hidden for
  // one sub-kind comes back for a later one, as the overtone list and the subharmonics do.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cycle_kind);
    TPrimitive& f = Keep(TPrimitive(11, 0, &history_, static_cast<std::uint8_t>(c.cycle_kind)));
    f.Cycle_Kind = static_cast<std::uint8_t>(c.cycle_kind);
    Open(f);
    TWavesPages& p = Pages();
    EXPECT_EQ(Shown(p.ComboBox11), c.digits);
    EXPECT_EQ(Shown(p.GroupProlong), c.digits);
    EXPECT_EQ(Shown(p.BitBtn31), c.overtone_lines);
    EXPECT_EQ(Shown(p.GroupSubHarm), c.subharmonics);
    EXPECT_EQ(Shown(p.CheckListBox2), c.overtones);
  }
}

TEST_F(WavesPagesTest, WavesPageWritesItsFields) {
  TPrimitive& f = Keep(TPrimitive(11, 0, &history_, 7));
  // Row i of the list stands for overtone i + 2: row 2 is overtone 4 and row 10 is "12 H".
  // Overtone 20 has no row, so it survives only until the set is built again from the rows.
  f.Cycle_Overtones.set(20);
  f.Cycle_Overtones.set(4);
  f.Cycle_Prolong_Ahead = 7;
  Open(f);
  TWavesPages& p = Pages();
  ASSERT_EQ(p.CheckListBox2->count(), 11);
  EXPECT_EQ(p.CheckListBox2->ItemText(10), "12 H");
  EXPECT_TRUE(p.CheckListBox2->Checked(2));
  EXPECT_EQ(p.SpinEdit4->value(), 7);
  EXPECT_EQ(f.Cycle_Overtones.count(), 2u);  // filling wrote nothing back
  // Unchecking row 2 rebuilds the set from the rows and leaves it empty, then checking row 0 adds
  // overtone 2, which gives a count of 1.
  p.CheckListBox2->SetChecked(2, false);
  p.CheckListBox2->SetChecked(0, true);
  EXPECT_EQ(f.Cycle_Overtones.count(), 1u);  // the 20 is gone with the rebuild
  EXPECT_TRUE(f.Cycle_Overtones.test(2));

  p.ComboBox11->setCurrentIndex(4);
  p.SpinEdit5->setValue(33);
  p.Edit7->setText("50 150");
  EXPECT_NE(f.Cycle_SubHarm, "50 150");  // only "OK" takes the text
  p.BitBtn32->click();
  EXPECT_EQ(f.Cycle_Digits, 4);
  EXPECT_EQ(f.Cycle_Prolong_Back, 33);
  EXPECT_EQ(f.Cycle_SubHarm, "50 150");
}

TEST_F(WavesPagesTest, StyleButtonsEditLinesOrTheBarColours) {
  platform::TestDialogs dialogs;
  TPrimitive& wave = Keep(TPrimitive(11, 0, &history_, 0));
  Open(wave);
  dialogs.AnswerColor(0x123456);  // the line-style default edits the pen colour
  Pages().BitBtn24->click();
  EXPECT_EQ(wave.Cycle_Line_Style.PenColor, 0x123456);
  dialogs.AnswerColor(0x654321);
  Pages().BitBtn31->click();
  EXPECT_EQ(wave.Parallel_Line_Line.PenColor, 0x654321);

  TPrimitive& bar = Keep(Lines(100, 0, 0, Day(10), Day(20)));
  Open(bar);
  // Each answer is given just before the click that uses it, and three different colours show that
  // no two buttons write the same field.
  dialogs.AnswerColor(0x00FF00);
  Pages().BitBtn33->click();
  dialogs.AnswerColor(0x0000FF);
  Pages().BitBtn34->click();
  dialogs.AnswerColor(0xABCDEF);
  Pages().BitBtn61->click();
  EXPECT_EQ(bar.Bar_Color_Plus, 0x00FF00);
  EXPECT_EQ(bar.Bar_Color_Minus, 0x0000FF);
  EXPECT_EQ(bar.Cycle_Line_Style.PenColor, 0xABCDEF);
  dialogs.Answer(platform::mrCancel);
  Pages().BitBtn33->click();
  EXPECT_EQ(bar.Bar_Color_Plus, 0x00FF00);
}

TEST_F(WavesPagesTest, PlanetaryPageShowsItsGroupsBySubKind) {
  struct Case {
    const char* name;
    int kind, cycle_kind;
    bool manual, max_lines, steps, objects, bar;
  };
  const Case cases[] = {
      {"equidistant lines", 13, 0, true, true, false, true, false},
      {"returns", 13, 1, false, true, false, true, false},
      {"steps", 13, 3, false, false, true, true, false},
      {"planetary bar", 13, 100, true, true, false, true, true},
      {"time-interval bar", 13, 101, false, true, false, false, true},
      {"another kind", 11, 0, false, false, false, true, false},
  };
  // The button captions are checked with the groups because the same three buttons change their
  // use between bars and lines.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPrimitive& f = Keep(Figure(c.kind, c.cycle_kind, 100, Day(10), 110, Day(20)));
    Open(f);
    TWavesPages& p = Pages();
    EXPECT_EQ(Shown(p.GroupManual), c.manual);
    EXPECT_EQ(Shown(p.GroupMaxLines), c.max_lines);
    EXPECT_EQ(Shown(p.GroupSteps), c.steps);
    EXPECT_EQ(Shown(p.ComboBox15), c.objects);
    EXPECT_EQ(Shown(p.SpeedButton15), c.objects);
    EXPECT_EQ(Shown(p.ComboBox25), !c.bar);
    EXPECT_EQ(Shown(p.CheckBox42), c.bar);
    EXPECT_EQ(p.BitBtn33->text(), c.bar ? "Up bar" : "Base");
    EXPECT_EQ(p.BitBtn34->text(), c.bar ? "Down bar" : "Overtones");
    EXPECT_EQ(p.BitBtn61->text(), c.bar ? "Line" : "");
  }
}

TEST_F(WavesPagesTest, EqualStepsGoThroughTheStepsOk) {
  TPrimitive& f = Keep(Lines(3, 0, 0, Day(10), Day(20)));
  Open(f);
  TWavesPages& p = Pages();
  EXPECT_EQ(p.SpinEdit14->value(), 12);
  // 360 / 12 gives steps of 30, each written with a space before it. The list passes through the
  // memo on its way to the figure, so both must hold the same text.
  p.BitBtn47->click();
  EXPECT_EQ(form_.Memo2->toPlainText(), " 30 60 90 120 150 180 210 240 270 300 330 360");
  EXPECT_EQ(f.Pl_Time_Lines_Steps, " 30 60 90 120 150 180 210 240 270 300 330 360");
  p.SpinEdit14->setValue(7);
  p.BitBtn47->click();
  // 360 / 7 is 51.42857 degrees, or 51 degrees 25 minutes 43 seconds, packed as 51.2543. The nine
  // characters include the space on either side.
  EXPECT_EQ(f.Pl_Time_Lines_Steps.substr(0, 9), " 51.2543 ");
}

TEST_F(WavesPagesTest, OpeningShowsTheStepAndTheAngleAndChangingObjectsStoresThem) {
  const double start = Pt(Lines(0, 0, 0, 0, 0), Day(1));
  // The first value from the start onwards that falls on 75.5 degrees of the circle. It lies 15.5
  // degrees into the third sign, hence "Gem" and "15.3000", and the second anchor is 10.5 degrees
  // further, hence "10.3000".
  const double v1 = start + FloatMod(360, 75.5 - start);
  const double t1 = ProgramPlanetaryTime().UniversalTime(0, 0, 0, 0, Day(1), v1, 0);
  const double t2 = ProgramPlanetaryTime().UniversalTime(0, 0, 0, 0, Day(1), v1 + 10.5, 0);
  TPrimitive& f = Keep(Lines(0, 0, 0, t1, t2));
  Open(f);
  TWavesPages& p = Pages();
  EXPECT_EQ(p.ComboBox43->currentText(), "Gem");
  EXPECT_TRUE(Shown(p.ComboBox43));
  EXPECT_EQ(p.Edit12->text(), "15.3000");
  EXPECT_EQ(p.NumInp4->text(), "10.3000");

  p.ComboBox16->setCurrentIndex(1);  // Sun - Moon
  EXPECT_EQ(f.Pl_Time_Lines_Obj1, 0);
  EXPECT_EQ(f.Pl_Time_Lines_Obj2, 1);
  EXPECT_FALSE(Shown(p.ComboBox43));
  // Pt() already measures Sun and Moon here, so the angle shown must have been worked out again
  // for the new pair.
  EXPECT_EQ(p.NumInp4->text().toStdString(), PackedAngleFieldText(Pt(f, t1) - Pt(f, t2)));
}

TEST_F(WavesPagesTest, PlanetMenuSetsBothListsOrAPhaseAgainstTheSun) {
  TPrimitive& f = Keep(Lines(0, 0, 0, Day(10), Day(20)));
  Open(f);
  struct Case {
    const char* item;
    int obj1, obj2, zod;
  };
  // The order matters, since one figure goes through all three: Venus sets Zod to 1 and the Moon
  // after it must bring it back to 0.
  const Case cases[] = {{"Mars", 4, 4, 0}, {"Venus Phase", 3, 0, 1}, {"Moon Phase", 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* item = MenuItem(c.item);
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(f.Pl_Time_Lines_Obj1, c.obj1);
    EXPECT_EQ(f.Pl_Time_Lines_Obj2, c.obj2);
    EXPECT_EQ(f.Pl_Time_Lines_Zod, c.zod);
  }
  EXPECT_EQ(Pages().PopupMenu3->actions().size(), 13);
}

TEST_F(WavesPagesTest, PlacingButtonsMoveTheAnchorsByPlanetaryTime) {
  TPrimitive& f = Keep(Lines(0, 0, 0, Day(30), Day(40)));
  Open(f);
  TWavesPages& p = Pages();
  // A comma is accepted as the separator, and the digits after it are minutes: 10,30 is 10.5
  // degrees.
  p.NumInp4->setText("10,30");
  p.BitBtn36->click();
  EXPECT_NEAR(Pt(f, f.t_max) - Pt(f, Day(30)), 10.5, 1e-3);

  const double before = Pt(f, f.t_min);
  // Text that is not a number leaves the anchor where it was.
  p.Edit12->setText("ten");
  p.BitBtn62->click();
  EXPECT_EQ(f.t_min, Day(30));
  // A target 200 degrees ahead is 160 degrees behind, and the nearer one is taken. The angle is
  // split into a sign and a rest: 215.5 would give sign 7 and 5.5 degrees. The second anchor
  // follows and keeps its 10.5 degrees.
  const double ahead = FloatMod(360, before + 200);
  const int sign = static_cast<int>(ahead) / 30;
  p.ComboBox43->setCurrentIndex(sign);
  p.Edit12->setText(QString::fromStdString(PackedAngleFieldText(ahead - 30 * sign)));
  p.BitBtn62->click();
  EXPECT_NEAR(Pt(f, f.t_min), before - 160, 1e-3);
  EXPECT_NEAR(Pt(f, f.t_max) - Pt(f, f.t_min), 10.5, 1e-3);
}

TEST_F(WavesPagesTest, TheFontSizeIsProgramWideAndMaxLinesAndDrawingAreTheFigures) {
  TPrimitive& f = Keep(Lines(0, 0, 0, Day(10), Day(20)));
  ChartingOptions().PlanetaryTimeFontSize = 14;
  Open(f);
  TWavesPages& p = Pages();
  EXPECT_EQ(p.SpinEdit17->value(), 14);
  p.SpinEdit17->setValue(20);
  EXPECT_EQ(ChartingOptions().PlanetaryTimeFontSize, 20);
  p.SpinEdit6->setValue(1000);
  p.ComboBox25->setCurrentIndex(2);
  p.ComboBox14->setCurrentIndex(0);
  EXPECT_EQ(f.Pl_Time_Lines_MaxLines1, 1000);
  EXPECT_EQ(f.Pl_Time_Lines_What_Draw, 2);
  EXPECT_EQ(f.Pl_Time_Lines_Point_Angle, 0);
}

TEST_F(WavesPagesTest, ExportHandsTheLinesSortedToTheShellsWindow) {
  TPrimitive& f = Keep(Lines(0, 0, 0, Day(10), Day(20)));
  // Deliberately out of order, so the export has to sort by moment and keep each value with its
  // own moment.
  f.LineMoments = {{Day(20), 5}, {Day(10), 0}, {Day(15), 2.5}};
  Open(f);
  EXPECT_FALSE(Pages().BitBtn61->isEnabled());  // no export window yet
  EXPECT_EQ(Pages().BitBtn61->toolTip(), "Save lines into Excel file");

  TTimeSeriesExport seen;
  SaveTimeSeriesWindow() = [&seen](const TTimeSeriesExport& s) { seen = s; };
  // Opened again because the button is enabled or disabled when the page is filled, not when the
  // export window is registered.
  Open(f);
  ASSERT_TRUE(Pages().BitBtn61->isEnabled());
  Pages().BitBtn61->click();
  EXPECT_EQ(seen.mode, 1);
  EXPECT_EQ(seen.caption, "");
  EXPECT_EQ(seen.zone, &history_.ViewTimeZone());
  EXPECT_EQ(seen.pairs,
            (std::vector<std::pair<double, double>>{{Day(10), 0}, {Day(15), 2.5}, {Day(20), 5}}));
}

// Built on the plain program state and not on the planetary fixture, so no planetary scale is set
// up.
class WavesPagesWithoutScaleTest : public test::ProgramStateTest {};

TEST_F(WavesPagesWithoutScaleTest, TextsStayAndPlacingDoesNothing) {
  TTime_Set history(10, DayInCenturies);
  TPrimitive f(13, 0, &history, 0);
  f.t_min = Day(10);
  f.t_max = Day(20);
  f.ClickProceessed = f.ClickCount;
  // Declared after the history and the figure, so it is destroyed before them and can still let go
  // of its figure.
  TWW_Primitive form;
  form.SetFigure(f, nullptr, "", {}, 1, 1);
  TWavesPages& p = *form.PageGroup<TWavesPages>();
  EXPECT_EQ(p.NumInp4->text(), "10");
  EXPECT_EQ(p.Edit12->text(), "10");
  p.BitBtn36->click();
  p.BitBtn62->click();
  // The object is stored even without a scale, and only the angle text stays as it was.
  p.ComboBox15->setCurrentIndex(3);
  EXPECT_EQ(f.Pl_Time_Lines_Obj1, 3);
  EXPECT_EQ(p.NumInp4->text(), "10");
  EXPECT_EQ(f.t_min, Day(10));
  EXPECT_EQ(f.t_max, Day(20));
}

}  // namespace
}  // namespace pendrel
