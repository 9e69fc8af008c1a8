// The "Price Patterns Finder" as the user opens it from the main window's
// "Advanced" menu: its controls and defaults, "Calculate" in both modes with
// the list it words, the smoothing, the criterion and filter controls, a
// search that is broken off or asked to close, the two charts with their
// read-outs, and the wording of a result line.
#include "analysis/ui/patterns/patterns_finder_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/price_index_frame.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "plot_labels.h"
#include "shell/lbc_profile.h"

namespace pendrel::test {
namespace {

// Opens the finder from the main window's menu, works its controls and checks the result list, the
// painted pixels and the read-outs. Open loads the bars, registers the finder, triggers the menu
// item and records the new window in opened_, from which TearDown deletes it before the base
// fixture goes. Calculate runs the whole search inside the click, so a test that acts during a
// search queues a zero timer first. The tests on painting and wording mostly skip the window and
// call the free functions on results made by hand, with an offscreen image as the canvas.
class PatternsFinderWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    // A QPointer turns null when its window is destroyed elsewhere, and deleting null does
    // nothing, so windows that a test has already freed need no special care.
    for (const QPointer<TTPD_W_Analogy>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars and its commands, the finder
  // registered; then the user's "Advanced" > "Price Patterns Finder".
  TTPD_W_Analogy* Open(int bars = 600) {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    auto* item = w.findChild<QAction*>("PricePatternsFinder1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    LoadHistory(bars, 7.3);
    w.BarTable().History().SortBarsByTime();
    w.Timer1Timer();
    EXPECT_FALSE(item->isEnabled());  // offered only once registered
    RegisterPatternsFinderWindow();
    w.Timer1Timer();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TTPD_W_Analogy* made = nullptr;
    // The action returns no window, so it is looked up among the top-level widgets. A released
    // finder exists until FreeReleased runs and has to be passed over. With several finders open
    // the last one in Qt's list is taken, so Open is meant for the first.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TTPD_W_Analogy*>(top); f != nullptr && !f->Released()) made = f;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  static std::vector<std::string> Items(const QComboBox& c) {
    std::vector<std::string> items;
    for (int i = 0; i < c.count(); ++i) items.push_back(c.itemText(i).toStdString());
    return items;
  }
  static std::vector<std::string> Lines(const QListWidget& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
    return lines;
  }
  static void MoveMouse(QWidget* box, int x) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), box->mapToGlobal(QPointF(x, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event before it returns, so the read-out can be checked on the next
    // line without an event loop.
    QApplication::sendEvent(box, &move);
  }
  // The colours a paint left in the box.
  static std::set<QRgb> Colours(QWidget* box) {
    // grab() renders the widget anew, so the paint handler runs here, with whatever it stores for
    // the read-outs.
    const QImage image = box->grab().toImage();
    std::set<QRgb> colours;
    // Looks at every second pixel in both directions, so a line one pixel wide on an odd row or
    // column can be missed. The mask drops the alpha byte and leaves plain RGB values to compare.
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
  }
  // Holds the finders a test has opened, for TearDown; a window opened without Open has to be
  // added by hand.
  std::vector<QPointer<TTPD_W_Analogy>> opened_;
};

// Fixes the order of the entries as well as their wording, because the other tests choose by
// index: 1 in ComboBox1 is back testing, 3 in ComboBox2 is "Coincidence".
TEST_F(PatternsFinderWindowTest, OpensFromTheMenuWithItsControlsAndDefaults) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Price Patterns Finder");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(w->PageControl1->count(), 2);
  EXPECT_EQ(w->PageControl1->tabText(0), "Similarity");
  EXPECT_EQ(w->PageControl1->tabText(1), "Options");
  EXPECT_EQ(w->PageControl2->tabText(0), "Price Chart");
  EXPECT_EQ(w->PageControl2->tabText(1), "Similarrity Chart");
  EXPECT_EQ(w->PageControl3->tabText(0), "Analogy");
  EXPECT_EQ(w->GroupBox1->title(), "Compare by criteria");
  const struct {
    QComboBox* box;
    std::vector<std::string> items;
    int chosen;
  } combos[] = {
      {w->ComboBox1,
       {"Forecast after Last Bar (Final Forecast)", "Forecast after LBC (Back Testing)"},
       0},
      {w->ComboBox2, {"Correlation", "Variance Min/Max", "Variance Normalized", "Coincidence"}, 0},
      {w->ComboBox3,
       {"Find Similar Pattern", "Find similar Year", "Find Similar Day (intraday)", "ZAR Filter"},
       0},
      {w->ComboBoxViewTime, {"Time", "Bar"}, 1},
  };
  for (const auto& c : combos) {
    EXPECT_EQ(Items(*c.box), c.items) << c.box->objectName().toStdString();
    EXPECT_EQ(c.box->currentIndex(), c.chosen) << c.box->objectName().toStdString();
  }
  const struct {
    QSpinBox* spin;
    int min, max, value;
  } spins[] = {
      {w->SpinEditL, 3, 10000, 100},
      {w->SpinEdit6, 1, 10000, 60},
      {w->SpinEditR, 3, 10000, 100},
      {w->SpinEdit3, 0, 95, 50},
      {w->SpinEdit2, 100, 10'000'000, 500000},
      {w->SpinEdit4, 1, 1000, 1},
      {w->SpinEdit5, 0, 10000, 0},
  };
  for (const auto& s : spins) {
    EXPECT_EQ(s.spin->minimum(), s.min) << s.spin->objectName().toStdString();
    EXPECT_EQ(s.spin->maximum(), s.max) << s.spin->objectName().toStdString();
    EXPECT_EQ(s.spin->value(), s.value) << s.spin->objectName().toStdString();
  }
  EXPECT_EQ(w->Edit1->text(), "1.0 ");
  EXPECT_EQ(w->BitBtn1->text(), "Calculate");
  EXPECT_EQ(w->BitBtn2->text(), "Break");
  EXPECT_EQ(w->CheckBox1->text(), "Inverse Key Chart");
  EXPECT_FALSE(w->CheckBox1->isChecked());
  EXPECT_EQ(w->CheckBox2->text(), "Show price chart");
  EXPECT_TRUE(w->CheckBox2->isChecked());
  EXPECT_TRUE(w->Panel4->isHidden());
  EXPECT_TRUE(w->SpinEdit6->isHidden());
  EXPECT_NE(w->findChild<QLabel*>(), nullptr);
  bool note = false;
  // The note is looked for by its text among all labels of the window.
  for (QLabel* label : w->findChildren<QLabel*>())
    note = note || label->text() == "For example: sf=2 => 1 year NOW = 2 years in PAST";
  EXPECT_TRUE(note);
  // The target frame holds the program's default series.
  TPriceIndexRecord index;
  w->Frame_Stock_Index1->SaveIndex(index);
  EXPECT_EQ(index.Kind(), DefaultPriceIndex().Kind());
  // Nothing is listed or drawn before "Calculate".
  EXPECT_EQ(w->ListBox1->count(), 0);
  // White as the only colour found means that the box was cleared and nothing was drawn on it.
  EXPECT_EQ(Colours(w->FlickerFreePaintBox1), (std::set<QRgb>{0xFFFFFF}));
  // PaintBox1 lies on the second tab, which is brought to the front before the box is grabbed.
  w->PageControl2->setCurrentIndex(1);
  EXPECT_EQ(Colours(w->PaintBox1), (std::set<QRgb>{0xFFFFFF}));
  // A second use makes a second window.
  window_->findChild<QAction*>("PricePatternsFinder1")->trigger();
  int finders = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TTPD_W_Analogy*>(top); f != nullptr && !f->Released()) {
      // Counts both windows, but records only the new one, as the first is already in opened_.
      ++finders;
      if (f != w) opened_.emplace_back(f);
    }
  EXPECT_EQ(finders, 2);
}

TEST_F(PatternsFinderWindowTest, CalculateListsTheRankedKeyChartsAndDrawsThem) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  w->BitBtn1->click();
  ASSERT_GT(w->ListBox1->count(), 0);
  // Row i of the list words result i of the search, and the loop below relies on that.
  ASSERT_EQ(w->ListBox1->count(), w->Search->Results.Count());
  // The default choice is the final forecast, so the latest chart ends on the last of the 600
  // bars.
  EXPECT_EQ(w->Search->LatestEnd, 600);
  EXPECT_EQ(w->ListBox1->currentRow(), 0);
  EXPECT_TRUE(w->Panel4->isHidden());
  const TTime_Set& history = window_->BarTable().History();
  for (int i = 0; i < w->ListBox1->count(); ++i) {
    const TDoubleAndString& r = w->Search->Results.Get(i);
    const std::string line = w->ListBox1->item(i)->text().toStdString();
    SCOPED_TRACE(line);
    EXPECT_EQ(line, ResultLine(r, TPatternCriterion::kCorrelation, history, 600));
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(line.rfind("Key Chart: " + r.Text + "    Correlation=", 0), 0u);
    // The final forecast: no bars after the latest chart.
    EXPECT_NE(line.find("%   Time Lag="), std::string::npos);
    // The ending " forecast r=0.0%" is exactly 16 characters long, so the cut compares the end of
    // the line.
    EXPECT_EQ(line.substr(line.size() - 16), " forecast r=0.0%");
  }
  // Both charts drawn: the key chart in red and the latest in black, the
  // curve red and blue.
  const std::set<QRgb> price = Colours(w->FlickerFreePaintBox1);
  EXPECT_TRUE(price.count(0xFF0000));
  EXPECT_TRUE(price.count(0x000000));
  EXPECT_TRUE(price.count(0xFFF6F6));  // the key chart's scale band
  EXPECT_TRUE(price.count(0xF8F6F6));  // the latest chart's
  // The read-outs give the date under the pointer once a chart is drawn.
  for (int mode : {0, 1}) {
    w->ComboBoxViewTime->setCurrentIndex(mode);
    // Repaints the chart on the scale just chosen, so that the pointer is read against it and not
    // against the scale before.
    w->FlickerFreePaintBox1->grab();
    // Emptied first, so a text found afterwards can only come from the mouse move that follows.
    w->Panel9->clear();
    MoveMouse(w->FlickerFreePaintBox1, w->FlickerFreePaintBox1->width() / 3);
    EXPECT_FALSE(w->Panel9->text().isEmpty()) << mode;
  }
  w->PageControl2->setCurrentIndex(1);
  const std::set<QRgb> similarity = Colours(w->PaintBox1);
  EXPECT_TRUE(similarity.count(0xFF0000));
  EXPECT_TRUE(similarity.count(0x0000FF));
  MoveMouse(w->PaintBox1, w->PaintBox1->width() / 2);
  EXPECT_FALSE(w->Panel7->text().isEmpty());
  w->PageControl2->setCurrentIndex(0);
  // Another row and the inverted key chart paint as well.
  w->ListBox1->setCurrentRow(w->ListBox1->count() - 1);
  w->CheckBox1->setChecked(true);
  EXPECT_TRUE(Colours(w->FlickerFreePaintBox1).count(0xFF0000));
}

TEST_F(PatternsFinderWindowTest, BackTestingSearchesFromTheLbcBar) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  w->ComboBox1->setCurrentIndex(1);
  w->SpinEditL->setValue(50);
  TPredictorProfile* profile = window_->LbcProfile();
  ASSERT_NE(profile, nullptr);
  // The LBC on bar 450 of 600 leaves 150 known bars after it, against which the forecasts can be
  // compared.
  profile->SetLbc(window_->BarTable().History().Bar(450)->Moment);
  w->BitBtn1->click();
  EXPECT_EQ(w->Search->LatestEnd, 450);
  ASSERT_GT(w->ListBox1->count(), 0);
  // The bars after the LBC give forecast correlations.
  bool any = false;
  // One line with another ending is enough: a single forecast correlation may still round to 0.0%.
  for (const std::string& line : Lines(*w->ListBox1))
    any = any || line.substr(line.size() - 16) != " forecast r=0.0%";
  EXPECT_TRUE(any);
}

TEST_F(PatternsFinderWindowTest, NothingToSearchLeavesTheListAndChartsBlankWithoutAMessage) {
  TTPD_W_Analogy* w = Open(300);  // under 4 x 100 bars
  ASSERT_NE(w, nullptr);
  w->BitBtn1->click();
  EXPECT_EQ(w->ListBox1->count(), 0);
  EXPECT_EQ(w->Search->SimilarityPoints.Count(), 0);
  // A length of 20 needs 4 x 20 = 80 bars, which the 300 loaded bars cover, so this search fills
  // the list that the next step has to empty.
  w->SpinEditL->setValue(20);
  w->BitBtn1->click();
  ASSERT_GT(w->ListBox1->count(), 0);
  // No number above 0 among the stretch factors: the last search's lists
  // and charts go.
  w->Edit1->setText("abc; -1 0");
  w->BitBtn1->click();
  EXPECT_EQ(w->ListBox1->count(), 0);
  EXPECT_EQ(Colours(w->FlickerFreePaintBox1), (std::set<QRgb>{0xFFFFFF}));
  w->PageControl2->setCurrentIndex(1);
  EXPECT_EQ(Colours(w->PaintBox1), (std::set<QRgb>{0xFFFFFF}));
  // Without a drawn chart there is no range to read a date from, so the panel has to stay empty.
  MoveMouse(w->PaintBox1, 50);
  EXPECT_TRUE(w->Panel7->text().isEmpty());
  // Neither the short history nor the unusable stretch factors may raise a dialog.
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// The finished list belongs to the criterion it was computed with. Choosing another one in
// ComboBox2 must leave the lines alone until the next Calculate, or scores would stand under the
// wrong name.
TEST_F(PatternsFinderWindowTest, TheListIsWordedByTheCriterionOfItsSearch) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  w->SpinEditL->setValue(30);
  w->BitBtn1->click();
  ASSERT_GT(w->ListBox1->count(), 0);
  const std::vector<std::string> before = Lines(*w->ListBox1);
  w->ComboBox2->setCurrentIndex(1);  // "Variance Min/Max"
  EXPECT_EQ(Lines(*w->ListBox1), before);
  w->SpinEdit3->setValue(30);
  w->BitBtn1->click();
  ASSERT_GT(w->ListBox1->count(), 0);
  for (const std::string& line : Lines(*w->ListBox1)) {
    EXPECT_NE(line.find("    Variance="), std::string::npos) << line;
    EXPECT_EQ(line.find("Correlation="), std::string::npos) << line;
  }
}

TEST_F(PatternsFinderWindowTest, SmoothZeroShowsTheRawScores) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  w->BitBtn1->click();
  // The reference is still read after a second Calculate, so the window has to go on using the
  // same search object.
  const TPatternSearch& s = *w->Search;
  // Compares the scores exactly, so a period of 0 has to pass them through unchanged. Lists of
  // different length count as not raw, which also keeps the index within both.
  const auto raw = [&s] {
    if (s.SmoothedPoints.Count() != s.SimilarityPoints.Count()) return false;
    for (int i = 0; i < s.SimilarityPoints.Count(); ++i)
      if (s.SmoothedPoints.Get(i).Y != s.SimilarityPoints.Get(i).Y) return false;
    return true;
  };
  ASSERT_GT(s.SimilarityPoints.Count(), 0);
  EXPECT_TRUE(raw());
  w->SpinEdit5->setValue(5);
  // The spin box smooths the scores of the finished search at once, without another Calculate.
  EXPECT_FALSE(raw());
  // Smoothing keeps one point for each score and does not shorten the list at its ends.
  EXPECT_EQ(s.SmoothedPoints.Count(), s.SimilarityPoints.Count());
  w->SpinEdit5->setValue(0);
  EXPECT_TRUE(raw());
  // A search smooths with the period shown.
  w->SpinEdit5->setValue(3);
  w->BitBtn1->click();
  EXPECT_FALSE(raw());
}

TEST_F(PatternsFinderWindowTest, ToleranceAndThresholdFollowTheirChoices) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  w->ComboBox3->setCurrentIndex(2);
  EXPECT_FALSE(w->SpinEdit6->isHidden());
  EXPECT_FALSE(w->Label6->isHidden());
  EXPECT_FALSE(w->Label7->isHidden());
  EXPECT_EQ(w->Label6->text(), QString::fromUtf8("\u00b1"));
  w->ComboBox3->setCurrentIndex(3);
  // The tolerance belongs to the intraday filter at index 2; index 3 hides it again.
  EXPECT_TRUE(w->SpinEdit6->isHidden());
  EXPECT_TRUE(w->Label7->isHidden());
  w->ComboBox2->setCurrentIndex(3);  // "Coincidence"
  // The enabled state of the threshold is set by the timer handler, not by the combo box, so the
  // handler is called by hand.
  w->Frame_Stock_Index1Timer1Timer();
  EXPECT_FALSE(w->SpinEdit3->isEnabled());
  EXPECT_FALSE(w->Label9->isEnabled());
  // The threshold still holds: coincidences of at most 95 per cent fail.
  w->SpinEdit3->setValue(95);
  w->BitBtn1->click();
  // Checks the results there are and asks for no number of them, since a threshold of 95 may leave
  // none.
  for (int i = 0; i < w->Search->Results.Count(); ++i)
    EXPECT_GT(w->Search->Results.Get(i).Value, 95);
  w->ComboBox2->setCurrentIndex(0);
  w->Frame_Stock_Index1Timer1Timer();
  EXPECT_TRUE(w->SpinEdit3->isEnabled());
  EXPECT_TRUE(w->Label9->isEnabled());
}

TEST_F(PatternsFinderWindowTest, ARunningSearchRefusesToCloseAndToStartAgain) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  bool checked = false;
  // Served by the search's first turn of the event loop.
  QTimer::singleShot(0, w, [w, &checked] {
    // A failed ASSERT leaves only this lambda; checked then stays false and the test fails after
    // the click as well.
    ASSERT_TRUE(w->SearchRunning());
    EXPECT_FALSE(w->Panel4->isHidden());
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    w->BitBtn1->click();  // starts nothing
    EXPECT_TRUE(w->SearchRunning());
    w->BitBtn2->click();  // "Break"
    checked = true;
  });
  w->BitBtn1->click();
  // Proves that the search did let the event loop run; otherwise none of the checks above would
  // have been made.
  EXPECT_TRUE(checked);
  EXPECT_FALSE(w->SearchRunning());
  // Broken off after its first candidate.
  EXPECT_EQ(w->Search->SimilarityPoints.Count(), 1);
  EXPECT_TRUE(w->isVisible());
  // The same call was refused during the search and is accepted now.
  EXPECT_TRUE(w->close());
}

TEST_F(PatternsFinderWindowTest, InvalidDataClosesTheWindowOnceTheSearchHasReturned) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  // Tells a window that is only marked as released from one that has been destroyed.
  const QPointer<TTPD_W_Analogy> guard = w;
  QTimer::singleShot(0, w, [w] {
    // The search is still on the call stack here, so the notification may only set the break flag.
    // Releasing the window has to wait until the search has returned.
    BroadcastToForms(TTPD_W_Analogy::kDataInvalidMessage, 0, 0);
    EXPECT_FALSE(w->Released());
    EXPECT_TRUE(w->Search->BreakFlag);
  });
  w->BitBtn1->click();
  ASSERT_TRUE(guard);
  EXPECT_TRUE(w->Released());
  EXPECT_EQ(w->ListBox1->count(), 0);
  // Release and destruction are two steps: the guard is still set before this call and null after
  // it.
  FreeReleased();
  EXPECT_FALSE(guard);
  // Without a search the notification closes it at once.
  window_->findChild<QAction*>("PricePatternsFinder1")->trigger();
  QPointer<TTPD_W_Analogy> second;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TTPD_W_Analogy*>(top); f != nullptr && !f->Released()) second = f;
  ASSERT_TRUE(second);
  opened_.emplace_back(second);
  BroadcastToForms(TTPD_W_Analogy::kDataInvalidMessage, 0, 0);
  EXPECT_TRUE(second->Released());
}

// The similarity curve across zero: red above, blue at or below, the teal
// line at 0, in an offscreen paint.
TEST_F(PatternsFinderWindowTest, ACurveCrossingZeroIsRedAboveAndBlueBelow) {
  Shown();
  LoadHistory(100);
  TTime_Set& history = window_->BarTable().History();
  TQoraDoubleAndDoubleList points;
  // One full sine wave of height 50 over 100 bars: bar 25 gives 50, bar 50 about 0 and bar 75 -50,
  // so the first half lies above zero and the second half below.
  for (int i = 1; i <= 100; ++i)
    points.Add(history.Bar(i)->Moment, 50 * std::sin(i / 100.0 * 2 * M_PI), 0);
  QImage image(600, 400, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  TPatternChartReadout readout;
  PaintSimilarityChart(canvas, TRect{0, 0, 600, 400}, points, history, false, readout);
  ASSERT_TRUE(readout.Drawn);
  EXPECT_EQ(readout.FirstMoment, history.Bar(1)->Moment);
  EXPECT_EQ(readout.LastMoment, history.Bar(100)->Moment);
  // The teal line: the row of 0 on the scores' range, the plot's top three
  // quarters of the box.
  int zero = -1;
  // Column 150 lies in the left half of the plot, where the curve is above zero and does not cover
  // the line.
  for (int y = 0; y < 300 && zero < 0; ++y)
    if ((image.pixel(150, y) & 0xFFFFFF) == 0x008080) zero = y;
  ASSERT_GT(zero, 0);
  double t1, t2, low, high;
  points.MinMaxXY(t1, t2, low, high);
  // With scores from -50 to 50, zero lies half way down: 4 + 296 * 50 / 100 = 152, give or take 4
  // pixels.
  EXPECT_NEAR(zero, 4 + (300 - 4) * high / (high - low), 4);
  int red_above = 0, blue_below = 0, red_below = 0, blue_above = 0, teal = 0;
  // Sorts the coloured pixels by their place above or below the zero row, with margins at the
  // sides of the picture left out.
  for (int y = 4; y < 300; ++y)
    for (int x = 70; x < 590; ++x) {
      const QRgb c = image.pixel(x, y) & 0xFFFFFF;
      if (c == 0xFF0000) (y < zero ? red_above : red_below)++;
      if (c == 0x0000FF) (y > zero ? blue_below : blue_above)++;
      if (c == 0x008080 && y == zero) ++teal;
    }
  EXPECT_GT(red_above, 200);
  EXPECT_GT(blue_below, 200);
  EXPECT_LE(red_below, 8);  // the pen's width at the two crossings
  EXPECT_LE(blue_above, 8);
  EXPECT_GT(teal, 300);
  // All above 0: no teal line.
  TQoraDoubleAndDoubleList positive;
  // The scores run from 10 to 16 and never reach zero, so neither the line at 0 nor the blue part
  // has a reason to appear.
  for (int i = 1; i <= 100; ++i) positive.Add(history.Bar(i)->Moment, 10 + i % 7, 0);
  // The image is used a second time; teal or blue left from the first curve would fail the checks
  // below.
  image.fill(Qt::black);
  PaintSimilarityChart(canvas, TRect{0, 0, 600, 400}, positive, history, false, readout);
  bool any_teal = false, any_blue = false;
  for (int y = 4; y < 300; ++y)
    for (int x = 60; x < 600; ++x) {
      any_teal = any_teal || (image.pixel(x, y) & 0xFFFFFF) == 0x008080;
      any_blue = any_blue || (image.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    }
  EXPECT_FALSE(any_teal);
  EXPECT_FALSE(any_blue);
}

TEST_F(PatternsFinderWindowTest, AResultLineTellsStretchScoreLagAndForecast) {
  Shown();
  LoadHistory(100);
  const TTime_Set& history = window_->BarTable().History();
  // Packs a result as the search does, with numbers in the fields of a list item: the end bar in
  // BackColor, the forecast in hundredths of a per cent in FontColor (1234 reads 12.34%) and the
  // stretch factor times 10000 in Tag (5000 reads 0.5). A negative forecast such as -500 passes
  // through the unsigned field and has to be read back as signed, giving -5.0%.
  const auto item = [](double value, int end, int forecast, int stretch) {
    TDoubleAndString r;
    r.Text = "01.02.2017 WED";
    r.Value = value;
    r.BackColor = static_cast<std::uint32_t>(end);
    r.FontColor = static_cast<std::uint32_t>(forecast);
    r.Tag = stretch;
    return r;
  };
  const std::string lag = PeriodToStr(0, 30);  // bar 70 to bar 100
  // The cases cover the rules of the wording. A stretch of 1 is left out, a correlation keeps its
  // sign (-0.6 reads -60.0%), a variance loses it (-0.1234 reads 12.3%), and a coincidence is
  // already in per cent, so 61.3 is not multiplied by 100.
  const struct {
    const char* name;
    TDoubleAndString result;
    TPatternCriterion criterion;
    std::string line;
  } cases[] = {
      {"sf 1", item(0.8761, 70, 0, 10000), TPatternCriterion::kCorrelation,
       "Key Chart: 01.02.2017 WED    Correlation= 87.6%   Time Lag=" + lag + " forecast r=0.0%"},
      {"sf 0.5", item(-0.6, 70, 1234, 5000), TPatternCriterion::kCorrelation,
       "Key Chart: 01.02.2017 WED stretch=0.5    Correlation=-60.0%   Time Lag=" + lag +
           " forecast r=12.34%"},
      {"variance", item(-0.1234, 70, -500, 20000), TPatternCriterion::kVarianceMinMax,
       "Key Chart: 01.02.2017 WED stretch=2.0    Variance= 12.3%   Time Lag=" + lag +
           " forecast r=-5.0%"},
      {"normalized", item(-0.05, 70, 0, 10000), TPatternCriterion::kVarianceNormalized,
       "Key Chart: 01.02.2017 WED    Variance=  5.0%   Time Lag=" + lag + " forecast r=0.0%"},
      {"coincidence", item(61.3, 70, 0, 10000), TPatternCriterion::kCoincidence,
       "Key Chart: 01.02.2017 WED    Coincidence= 61.3%   Time Lag=" + lag + " forecast r=0.0%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResultLine(c.result, c.criterion, history, 100), c.line) << c.name;
}

TEST_F(PatternsFinderWindowTest, AKeyChartNearTheEndIsHeldToTheHistory) {
  Shown();
  LoadHistory(200);
  const TTime_Set& history = window_->BarTable().History();
  TDoubleAndString r;
  r.BackColor = 190;  // the end bar: 100 forecast bars would pass bar 200
  r.Tag = 20000;      // sf 2
  QImage image(500, 300, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  for (bool by_time : {false, true}) {
    SCOPED_TRACE(by_time);
    TPatternChartReadout readout;
    // The three numbers after the result take the places that the window fills with SpinEditL,
    // SpinEditR and the search's LatestEnd: 30 bars, 100 forecast bars and bar 200.
    PaintKeyChart(canvas, TRect{0, 0, 500, 300}, history, r, 30, 100, 200, by_time, false, readout);
    ASSERT_TRUE(readout.Drawn);
    // The latest chart ends at the last bar: 60 bars before it, 10 after.
    if (by_time) {
      // A stretch of 2 turns 30 bars into 60, so the span begins at bar 190 - 60 = 130. The
      // forecast is cut to the 10 bars left up to bar 200, which makes 70 bars in all.
      EXPECT_DOUBLE_EQ(readout.LastMoment - readout.FirstMoment,
                       history.Bar(200)->Moment - history.Bar(130)->Moment);
    } else {
      EXPECT_EQ(readout.LastIndex - readout.FirstIndex, 70);
    }
    // The key chart is red and drawn in the upper half of the picture, so only rows 0 to 149 are
    // looked at.
    bool red = false;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 500; ++x) red = red || (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    EXPECT_TRUE(red);
  }
}

// The price chart of found key charts, by time and by bars, in the window's
// size and a small one: the two date scales' labels, their year headers
// and the legend each inside the picture, clear of each other and of the
// two charts' lines.
TEST_F(PatternsFinderWindowTest, TheDateScalesAndTheLegendStayClearOfTheChartsAndEachOther) {
  TTPD_W_Analogy* w = Open();
  ASSERT_NE(w, nullptr);
  w->BitBtn1->click();
  // The cases below paint rows 0 and 1, so at least two results are needed.
  ASSERT_GT(w->Search->Results.Count(), 1);
  const TTime_Set& history = window_->BarTable().History();
  struct Case {
    int w, h, row;
    bool by_time;
  };
  for (const Case& c : {Case{680, 340, 0, true}, Case{680, 340, 0, false}, Case{420, 220, 1, true},
                        Case{420, 220, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.by_time ? " by time" : " by bars"));
    // Takes canvas and box from the caller, so that PlotTextFaults can run the same paint on a
    // canvas of its own.
    const TPlotPaint paint = [&](platform::TCanvas& canvas, const TRect& box) {
      TPatternChartReadout readout;
      PaintKeyChart(canvas, box, history, w->Search->Results.Get(c.row), w->SpinEditL->value(),
                    w->SpinEditR->value(), w->Search->LatestEnd, c.by_time, false, readout);
    };
    // The red and black lines are held against the labels within the upper half only, where the
    // two charts are drawn.
    const TRect charts{0, 0, c.w, c.h / 2};
    EXPECT_EQ(PlotTextFaults(c.w, c.h, platform::clWhite, paint,
                             {{platform::clRed, charts}, {platform::clBlack, charts}}),
              std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace pendrel::test
