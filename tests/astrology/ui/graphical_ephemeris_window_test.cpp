// The graphical ephemeris window opened from a list of table elements:
// the span around the event chart, the special point list, the zoom in
// either direction and "Back", the span's ends by date, "->DB", and the
// openings that open nothing.
#include "astrology/ui/ephemeris/graphical_ephemeris_window.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/database/chart_database.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/check_list_box.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel::test {
namespace {

// Listens to the notices sent to forms. It notes the message number and returns false, so it does
// not claim the message.
class TNoticeRecorder : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    Heard.push_back(message);
    return false;
  }
  std::vector<int> Heard;
};

// Chart 2 is the event chart the window opens around, and chart 0 is computed with all its object
// flags set. The list widget and the table lines are passed to the opening together.
class GraphicalEphemerisWindowTest : public ProgramStateTest {
 protected:
  // The birth data must be complete before ComputeChart, which derives the chart's moment from it;
  // the tests then compare the window's ReferenceMoment with that moment.
  void SetUp() override {
    TChartRec& event = ProgramCharts()[2];
    event.BirthData.Year = 2024;
    event.BirthData.Month = 3;
    event.BirthData.Day = 19;
    event.BirthData.LocalTime = 12;
    event.BirthData.TimeZone = 0;
    ComputeChart(event, 0);
    ProgramCharts()[0].ObjectFlags.fill(1);
    ComputeChart(ProgramCharts()[0], 0);
  }
  // The window belongs to the program and not to the fixture, so it is deleted here; deleting a
  // null pointer does nothing. Pending deferred deletes are run as well, so that the next test
  // starts without a leftover window.
  void TearDown() override {
    delete GraphicalEphemerisWindow().data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Adds one entry to the lines and one to the list, in step, so that a row number means the same
  // object in both.
  void AddObject(int object) {
    lines_.push_back(
        {"line", std::make_unique<TTableElement>(kTableRadixObject, 0, 1, 0, 0, 1e10,
                                                 static_cast<std::uint8_t>(object), nullptr)});
    list_.addItem(QString::number(object));
  }
  TWW_TabGr* OpenSun() {
    AddObject(0);
    list_.setCurrentRow(0);
    return OpenGraphicalEphemeris(list_, lines_, 0, QFont());
  }
  QListWidget list_;
  TTableStrings lines_;
};

TEST_F(GraphicalEphemerisWindowTest, OpensAroundTheEventChartWithItsSpecialPoints) {
  TWW_TabGr* w = OpenSun();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GraphicalEphemerisWindow(), w);
  EXPECT_FALSE(w->Busy);
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w->AspectMode);
  const double t0 = ProgramCharts()[2].Moment;
  EXPECT_EQ(w->ReferenceMoment, t0);
  EXPECT_LT(w->StartMoment, t0);
  EXPECT_GT(w->EndMoment, t0);
  // The Sun moves 100 degrees in about a hundred days; a fifth of that back.
  EXPECT_NEAR((t0 - w->StartMoment) * 5, w->EndMoment - t0, 1e-9);
  // Moments are counted in centuries, hence the factor. At a little under one degree a day, 100
  // degrees take the Sun about 101 days, comfortably more than 90.
  EXPECT_GT(w->EndMoment - t0, 90 * DayInCenturies);
  // The last index is 699, so the span is sampled at 700 points.
  EXPECT_EQ(w->Series.Values.LastIndex(), 699);
  // Ingresses into signs and stations are preset for positions.
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  EXPECT_FALSE(w->CheckListBox1->Checked(1));
  EXPECT_TRUE(w->CheckListBox1->Checked(2));
  // Aries in March, then Taurus, Gemini, Cancer.
  ASSERT_GE(w->ListBox1->count(), 3);
  // The span starts about 20 days before 19 March, at the end of February, when the Sun is in
  // Pisces. The first sign it enters is therefore Aries, number 1, on 20 March.
  EXPECT_EQ(w->SpecialPoints[0]->Param, 1);
  EXPECT_EQ(w->CheckListBox2->count(), 1);
  EXPECT_FALSE(w->Panel4->isVisible());
  EXPECT_TRUE(w->PaintBox1->isVisible());
  EXPECT_FALSE(w->Animate1->isVisible());
  // The timer handler brings the buttons up to date. With no zoom to return from, "Back" is
  // hidden, and with no special point chosen "->DB" is disabled.
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn5->isVisible());
  EXPECT_FALSE(w->BitBtn2->isEnabled());
}

TEST_F(GraphicalEphemerisWindowTest, AZoomEitherWayGivesOneSpanAndBackReturns) {
  TWW_TabGr* w = OpenSun();
  ASSERT_NE(w, nullptr);
  // A paint sets the plot rectangle (the window's own paints may come
  // between, at its own size).
  QImage picture(800, 400, QImage::Format_RGB32);
  const auto paint = [&] {
    platform::TCanvas canvas(&picture);
    w->DrawGraphicalEphemeris(canvas, TRect{0, 0, 800, 400});
  };
  paint();
  // The plot takes 640 of the 800 pixels. The check also confirms that the rectangle comes from
  // this paint and not from one at the window's own size.
  ASSERT_EQ(w->PlotRect.Right - w->PlotRect.Left, 640);
  const double start = w->StartMoment, end = w->EndMoment;
  const int left = w->PlotRect.Left + 100, right = w->PlotRect.Left + 300;
  // Both moments are read before the drag, because MomentAtX answers for the current span and the
  // zoom changes it.
  const double ta = w->MomentAtX(left), tb = w->MomentAtX(right);
  // The drag runs from right to left, yet the smaller moment has to become the start.
  w->MouseDown(right, 50);
  w->MouseMove(left, 80, true);
  w->MouseUp(left, 80);
  EXPECT_DOUBLE_EQ(w->StartMoment, ta);
  EXPECT_DOUBLE_EQ(w->EndMoment, tb);
  ASSERT_EQ(w->IntervalHistory.size(), 1u);
  // "Back" restores the saved ends, hence the exact comparison, and takes the entry off the
  // history. The drag that follows therefore leaves one entry again, not two.
  w->BitBtn5Click();
  EXPECT_EQ(w->StartMoment, start);
  EXPECT_EQ(w->EndMoment, end);
  paint();
  w->MouseDown(left, 50);
  w->MouseUp(right, 80);
  EXPECT_DOUBLE_EQ(w->StartMoment, ta);
  EXPECT_DOUBLE_EQ(w->EndMoment, tb);
  // Five pixels only repaint.
  paint();
  w->MouseDown(left, 50);
  // The span and the history both stay as they were, so a slip of the mouse adds no step to
  // "Back".
  w->MouseUp(left + 5, 80);
  EXPECT_DOUBLE_EQ(w->StartMoment, ta);
  EXPECT_EQ(w->IntervalHistory.size(), 1u);
  w->Timer1Timer();
  // isHidden asks about the button's own state, whereas isVisible would also depend on its parents
  // being shown.
  EXPECT_FALSE(w->BitBtn5->isHidden());
}

TEST_F(GraphicalEphemerisWindowTest, TheEndsByDateSwapAndKeepADay) {
  TWW_TabGr* w = OpenSun();
  ASSERT_NE(w, nullptr);
  double entered = 0;
  bool ok = true;
  int flags = -1;
  // Stands in for the chart-data dialog: it puts `entered` into chart 5 and answers `ok`. Both are
  // captured by reference, so the test changes them between clicks.
  ShellDialogs().EditChartData = [&](int chart, const QFont&, const std::string& caption, int f) {
    EXPECT_EQ(chart, 5);
    EXPECT_EQ(ProgramCharts()[5].ChartName, caption);
    flags = f;
    SetChartFromCenturies(ProgramCharts()[5].BirthData, entered);
    return ok;
  };
  const double end = w->EndMoment;
  entered = end + 10 * DayInCenturies;
  w->BitBtn3Click();  // "TMin" after the end
  EXPECT_EQ(flags, 0b010011);
  // The entered start lies ten days after the end, so the two change places: the old end becomes
  // the start and the entered moment the end.
  EXPECT_NEAR(w->StartMoment, end, 1e-9);
  EXPECT_NEAR(w->EndMoment, entered, 1e-9);
  // The new span covers about ten days from late June, while the Sun stays in Cancer. It enters no
  // sign and the Sun has no stations, so the list is empty.
  EXPECT_EQ(w->ListBox1->count(), 0);
  entered = w->StartMoment;
  w->BitBtn4Click();  // "TMax" on the start
  // Equal ends would give a span of zero length, so the end is set one day after the start.
  EXPECT_NEAR(w->EndMoment - w->StartMoment, DayInCenturies, 1e-12);
  // The editor still writes 0.5 into chart 5 but answers false, so the window must go by the
  // answer and not by what the chart holds.
  ok = false;
  const double before = w->StartMoment;
  entered = 0.5;
  w->BitBtn3Click();
  EXPECT_EQ(w->StartMoment, before);
}

TEST_F(GraphicalEphemerisWindowTest, AddToDataBaseAppendsOneChartAndTellsTheWindows) {
  TWW_TabGr* w = OpenSun();
  ASSERT_NE(w, nullptr);
  ASSERT_GT(w->ListBox1->count(), 0);
  w->ListBox1->setCurrentRow(0);
  // Choosing a row does not by itself update the button; the timer handler does, so it is called
  // before the check.
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtn2->isEnabled());
  // The recorder has to exist before the click, as it can hear only notices sent during its
  // lifetime.
  TNoticeRecorder recorder;
  const int count = ProgramChartList().Count();
  w->BitBtn2Click();
  EXPECT_EQ(ProgramChartList().Count(), count + 1);
  EXPECT_EQ(std::count(recorder.Heard.begin(), recorder.Heard.end(), 2128), 1);
  // The tolerance is one minute, a 1440th of a day, because the moment has passed through the
  // calendar fields of the birth data.
  EXPECT_NEAR(ChartUTCenturies(ProgramCharts()[5].BirthData), w->SpecialPoints[0]->Moment,
              DayInCenturies / 1440);
  EXPECT_EQ(ProgramCharts()[5].ChartName, platform::FromQt(w->ListBox1->item(0)->text()));
}

TEST_F(GraphicalEphemerisWindowTest, NoSelectionOrNoElementOpensNothing) {
  AddObject(0);
  // The selection and the current row are separate in a QListWidget, so both are cleared to leave
  // nothing chosen.
  list_.clearSelection();
  list_.setCurrentRow(-1);
  EXPECT_EQ(OpenGraphicalEphemeris(list_, lines_, 0, QFont()), nullptr);
  // Several lines, none holding an element.
  QListWidget headers;
  TTableStrings empty;
  empty.push_back({"header", nullptr});
  headers.addItem("header");
  headers.setSelectionMode(QAbstractItemView::MultiSelection);
  headers.item(0)->setSelected(true);
  EXPECT_EQ(OpenGraphicalEphemeris(headers, empty, 1, QFont()), nullptr);
  // Deferred deletes are run first, so that a window already given up but not yet destroyed does
  // not count as open.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(GraphicalEphemerisWindow(), nullptr);
}

}  // namespace
}  // namespace pendrel::test
