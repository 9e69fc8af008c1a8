// The planetary periods table as the main window's 'Astro Cycle Periods'
// opens it: the pair periods per coordinate, the counts of periods before
// the LBC, the cell colours and the notifications it answers.
#include "models/planetary/ui/periods_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/object_set.h"
#include "foundation/ui/num_input.h"
#include "platform/forms.h"
#include "program_state.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/model_window.h"

namespace pendrel {
namespace {

constexpr int kSun = 0, kMercury = 2, kVenus = 3, kMars = 4;

// Opens the window through its shell entry point over a real table and profile, then checks the
// matrices directly and the colours by painting cells into an image.
class PeriodsWindowTest : public test::ProgramStateTest {
 protected:
  PeriodsWindowTest() {
    // One century from the profile's start (0) to the LBC.
    profile_.SetLbc(1.0);
  }
  ~PeriodsWindowTest() override {
    // A window that a notification has already destroyed leaves the QPointer null, so it is not
    // deleted twice. One still open goes here, before the profile and table it was given.
    if (window_) delete window_.data();
  }
  TWW_Periods& Open(std::initializer_list<int> objects) {
    const ObjectSet set(objects);
    // Registration fills the entry point that the next lines test and call, so it has to come
    // first.
    RegisterPlanetaryPeriods();
    EXPECT_TRUE(ShellEntryPoints().ShowPlanetaryPeriods);
    ShellEntryPoints().ShowPlanetaryPeriods(table_, &profile_, set, false);
    window_ = static_cast<TWW_Periods*>(platform::FindWindowByClass("TWW_Periods"));
    EXPECT_NE(window_, nullptr);
    return *window_;
  }
  // The explicit ComputeTable leaves the matrices matching the chosen item without relying on a
  // combo box signal.
  static void Choose(TWW_Periods& w, int item) {
    w.ComboBox1->setCurrentIndex(item);
    w.ComputeTable();
  }
  // The pixels of cell (column, row) as the grid paints it.
  static QImage Cell(const TWW_Periods& w, int column, int row) {
    QImage image(90, 41, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Starting from black means a white ground found later must
    // have been painted by the cell.
    image.fill(Qt::black);
    QPainter painter(&image);
    w.DrawGrid1DrawCell(painter, QRect(0, 0, 90, 41), column, row);
    return image;
  }
  // With `red` false this counts neutral greys darker than 200, which catches black text and its
  // softened edges. White (255) is too light, and the diagonal's ground has unequal channels, so
  // neither is counted.
  static int CountPixels(const QImage& image, bool red) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (red ? (c.red() > 150 && c.green() < 110 && c.blue() < 110)
                : (c.red() == c.green() && c.green() == c.blue() && c.red() < 200))
          ++n;
      }
    return n;
  }

  // Declared before the profile, which is constructed from it; members are destroyed in reverse
  // order.
  TFindDynamic table_;
  TPredictorProfile profile_{table_};
  QPointer<TWW_Periods> window_;
};

TEST_F(PeriodsWindowTest, OpensAsAStayOnTopWindowOnTheActiveObjectsInOrder) {
  TWW_Periods& w = Open({kVenus, 45, kSun, kMercury});
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isModal());
  EXPECT_EQ(w.windowTitle(), "Periods");
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  // Objects from 40 on are left out; the rest ascending.
  ASSERT_EQ(w.PeriodObjects.Count(), 3);
  EXPECT_EQ(w.PeriodObjects.Get(0), kSun);
  EXPECT_EQ(w.PeriodObjects.Get(2), kVenus);
  // Three objects plus a heading row, and likewise a heading column, so object k sits in row and
  // column k + 1.
  EXPECT_EQ(w.DrawGrid1->rowCount(), 4);
  EXPECT_EQ(w.DrawGrid1->columnCount(), 4);
  EXPECT_EQ(w.ComboBox1->currentText(), "Geo");
  EXPECT_DOUBLE_EQ(w.NumInp1->Value(), 3);
  EXPECT_DOUBLE_EQ(w.NumInp2->Value(), 1000);
}

TEST_F(PeriodsWindowTest, SunAndMercuryGeoIsMercurysSynodicPeriod) {
  TWW_Periods& w = Open({kSun, kMercury});
  // From 1 / (1/87.97 - 1/365.25), about 115.88 days. The matrix holds it in both orders of the
  // pair.
  EXPECT_NEAR(w.PeriodMatrix[0][1], 115.88, 0.02);
  EXPECT_NEAR(w.PeriodMatrix[1][0], 115.88, 0.02);
  // The count of periods in the century before the LBC.
  EXPECT_NEAR(w.CycleMatrix[0][1], 36525 / w.PeriodMatrix[0][1], 1e-9);
}

TEST_F(PeriodsWindowTest, PhaseLeavesTheSunOutAndInMundoGivesADayBelowObjectFifteen) {
  TWW_Periods& w = Open({kSun, kVenus, kMars, 14, 15, 16});
  Choose(w, 2);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(w.PeriodMatrix[0][k], kNoPeriod) << k;
    EXPECT_EQ(w.PeriodMatrix[k][0], kNoPeriod) << k;
    EXPECT_EQ(w.CycleMatrix[k][0], kNoPeriod) << k;
  }
  // Venus and Mars keep their period: only pairs with the Sun are emptied.
  EXPECT_NE(w.PeriodMatrix[1][2], kNoPeriod);

  Choose(w, 3);
  for (std::size_t i = 0; i < 6; ++i)
    for (std::size_t j = 0; j < 6; ++j) {
      // The matrices go by position in the set, not object number: positions 0 to 3 hold objects
      // up to 14, positions 4 and 5 hold 15 and 16.
      const bool low = i < 4 && j < 4;
      if (i != j && low) {
        EXPECT_NEAR(w.PeriodMatrix[i][j], 1.0, 1e-9) << i << " " << j;
      } else if (!low) {
        EXPECT_EQ(w.PeriodMatrix[i][j], kNoPeriod) << i << " " << j;
      }
    }
}

TEST_F(PeriodsWindowTest, CountsOnABoundAreRedAndAnEmptyPairShowsNothing) {
  // About 47 synodic periods of Mars in the century: within the lower
  // bound's range of 0 to 100.
  TWW_Periods& w = Open({kSun, kMars});
  const double count = w.CycleMatrix[0][1];
  ASSERT_LT(count, 100);
  struct Row {
    double low, high;
    bool red;
  } rows[] = {
      {count, 1000, true}, {1, count, true}, {count + 0.01, 1000, false}, {1, count - 0.01, false}};
  // The first two rows put a bound exactly on the count, so both ends belong to the range. The
  // last two move that bound 0.01 past it, which is enough to lose the red.
  for (const Row& row : rows) {
    w.NumInp1->SetValue(row.low);
    w.NumInp2->SetValue(row.high);
    // Column 2, row 1 is the Sun and Mars pair, the count read above from CycleMatrix[0][1].
    const QImage cell = Cell(w, 2, 1);
    EXPECT_EQ(CountPixels(cell, true) > 0, row.red) << row.low << " " << row.high;
    EXPECT_EQ(CountPixels(cell, false) > 0, !row.red) << row.low << " " << row.high;
  }
  // The diagonal's ground and a white one elsewhere.
  EXPECT_EQ(Cell(w, 1, 1).pixelColor(88, 39), QColor(0xCF, 0xD2, 0xBC));
  EXPECT_EQ(Cell(w, 2, 1).pixelColor(88, 39), QColor(Qt::white));

  // 'Phase': the Sun's cells are plain white.
  Choose(w, 2);
  const QImage empty = Cell(w, 2, 1);
  EXPECT_EQ(CountPixels(empty, true) + CountPixels(empty, false), 0);
}

TEST_F(PeriodsWindowTest, EachCallMakesANewWindowThatNotificationsRecomputeAndClose) {
  TWW_Periods& first = Open({kSun, kMercury});
  QPointer<TWW_Periods> one(&first);
  const double before = first.CycleMatrix[0][1];
  // The profile starts at 0, so moving the LBC from 1 to 2 centuries doubles the count while the
  // period stays the same.
  profile_.SetLbc(2.0);
  platform::BroadcastUserMessage(::kModelWindowMessage, 0, 0);
  EXPECT_NEAR(first.CycleMatrix[0][1], 2 * before, 1e-9);

  // Called directly rather than through Open, so window_ still points to the first window.
  ShellEntryPoints().ShowPlanetaryPeriods(table_, &profile_, ObjectSet{kSun}, false);
  int open = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<TWW_Periods*>(widget) && widget->isVisible()) ++open;
  EXPECT_EQ(open, 2);

  platform::BroadcastUserMessage(kInvisibleAfterLbcMessage, 0, 0);
  // Deferred deletions wait for an event loop, which the test does not run, so they are delivered
  // by hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(one.isNull());
  // No pointer tracks the second window, so searching the top-level widgets shows that it went
  // too.
  for (QWidget* widget : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<TWW_Periods*>(widget), nullptr);
}

}  // namespace
}  // namespace pendrel
