// The "Planetary Lines Analyzer" as the user opens it from the main
// window's "Planetary Lines": its defaults and Russian captions, the
// density and scale captions, the heliocentric Moon, the numeral system,
// adding lines with the colour cycle (the preview not drawn twice), the
// starting point, the mouse, the strategy element, the time-series export,
// and the line editor and optimization it runs on its list.
#include "models/planetary/ui/lines_analyzer_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "astro_events/per_bar/chart_selection.h"
#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "figures/editing/time_series_export.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/text/angle_text.h"
#include "main_window_fixture.h"
#include "models/planetary/line_tables.h"
#include "models/planetary/lines_analyzer.h"
#include "models/planetary/ui/lines_editor_window.h"
#include "models/planetary/ui/lines_optimization_window.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/main_chart_cursor.h"
#include "shell/strategy_elements.h"
#include "shell/ui/style_dialogs.h"

namespace pendrel::test {
namespace {

// Goes by way of code page 1251 bytes, the form in which these tests also hand text to
// platform::ToQt: the "\xB0" below is that page's degree sign.
QString Ru(std::u8string_view text) {
  return platform::ToQt(platform::Cp1251(text));
}

// Holds the window under test besides the main window of the base class. A test calls Open first,
// then usually SunLine, which puts both bodies on the longitudes that Open has written.
class LinesAnalyzerWindowTest : public MainWindowTestBase {
 protected:
  // The analyzer reads the main window's bar table, so it goes before the base class takes the
  // main window down. If it is already gone, the QPointer is null and the delete does nothing.
  void TearDown() override {
    delete opened_.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with 60 filled daily bars and its commands; the Sun at
  // 80 + bar / 2 degrees; then the user's "Planetary Lines".
  RUR_S37_Tit* Open() {
    TForm1& w = ShownWithTable(60);
    TFindDynamic& table = w.BarTable();
    // The margin bars before and after the history get values too. The clamp keeps them level:
    // bars below 1 get 80.5, bar 40 gets 100, bars from 60 on get 110.
    for (std::int32_t i = -kBarsBefore; i <= table.BarCount() + kBarsAfter; ++i)
      table.Bar(i)->Longitudes[0] = DoubleToReal6OrMissing(80 + std::clamp(i, 1, 60) / 2.0);
    // Set by hand because the longitudes were written straight into the bars. The mouse test
    // clears this flag again to see a click on the chart ignored.
    table.BarsFilled = true;
    InstallMainWindowCommands(w);
    RegisterLinesAnalyzerWindow();
    // The tick is run by hand so that the test need not wait for the clock; the menu item's
    // enabled state is read after it.
    w.Timer1Timer();
    auto* item = w.findChild<QAction*>("PlanetaryLines1");
    EXPECT_NE(item, nullptr);
    // The ASSERT macros return without a value and cannot stand in a function that has a result.
    // The failure is therefore recorded by EXPECT and null is returned, which the tests assert on.
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    opened_ = qobject_cast<RUR_S37_Tit*>(NewestToolWindow(kPlanetaryLinesClass).data());
    // The same 600 by 400 as the image in Chart, so that pixel positions mean the same for
    // painting and for the mouse calls.
    if (opened_) opened_->FlickerFreePaintBox1->setFixedSize(600, 400);
    return opened_.data();
  }
  // Both bodies the Sun.
  static void SunLine(RUR_S37_Tit& w) {
    // Objects holds object numbers while the combo boxes work with positions in that list, so
    // object 0 is looked up first and its position is what gets selected.
    const auto sun = std::find(w.Objects.begin(), w.Objects.end(), 0);
    // A failed ASSERT here leaves this helper but not the test that called it.
    ASSERT_NE(sun, w.Objects.end());
    const int item = static_cast<int>(sun - w.Objects.begin());
    w.ComboBox1->setCurrentIndex(item);
    w.ComboBox2->setCurrentIndex(item);
    // Setting the index from code does not emit the combo box's activated signal, so the
    // recomputation is asked for directly.
    w.Recompute();
  }
  // A new QImage has undefined contents, so the pixel counts rely on PaintChart covering the full
  // rectangle it is given.
  static QImage Chart(RUR_S37_Tit& w) {
    QImage image(600, 400, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    w.PaintChart(canvas, TRect{0, 0, 600, 400});
    return image;
  }
  // Counts exact matches; a blended edge pixel is left out. Pixels of an RGB32 image read back
  // with full alpha, as qRgb makes them, so the two values compare directly.
  static int Pixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
  // Turns null by itself when the window is destroyed, so neither TearDown nor a test is left with
  // a dangling pointer.
  QPointer<RUR_S37_Tit> opened_;
};

TEST_F(LinesAnalyzerWindowTest, OpensFromTheMenuWithItsDefaultsAndRussianCaptions) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Planetary Lines Analyzer");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->GroupBox1->title(), Ru(u8"Линии ..."));
  EXPECT_EQ(w->Label3->text(), Ru(u8"Цена="));
  EXPECT_EQ(w->BitBtn1->text(), Ru(u8"Доб."));
  EXPECT_EQ(w->BitBtn2->text(), Ru(u8"Ред."));
  EXPECT_EQ(w->CheckBox2->text(), Ru(u8"Вид"));
  EXPECT_EQ(w->SpeedButton3->text(), Ru(u8"Умножаем"));
  EXPECT_TRUE(w->SpeedButton3->isChecked());
  EXPECT_TRUE(w->SpeedButton4->isChecked());
  EXPECT_TRUE(w->CheckBox2->isChecked());
  EXPECT_FALSE(w->CheckBox3->isChecked());
  // Stops the test here if the list is short, because position 2 is read from it further down.
  ASSERT_GE(w->Objects.size(), 3u);
  EXPECT_EQ(w->ComboBox1->count(), static_cast<int>(w->Objects.size()));
  EXPECT_EQ(w->ComboBox1->currentIndex(), 2);
  EXPECT_EQ(w->ComboBox2->currentIndex(), 2);
  EXPECT_EQ(w->ComboBox7->currentText(), "Trans");
  EXPECT_EQ(w->ComboBox8->currentText(), "Trans");
  ASSERT_EQ(w->ComboBox3->count(), 8);
  EXPECT_EQ(w->ComboBox3->currentText(), "Geo");
  EXPECT_EQ(w->ComboBox3->itemText(7), "Dec Long");
  EXPECT_EQ(w->ComboBox4->currentIndex(), 4);
  EXPECT_EQ(w->ComboBox5->currentIndex(), 1);
  EXPECT_EQ(w->ComboBox9->currentIndex(), CurrentNumeralSystem());
  // Row 0 is "Real Position" and the 60 bars follow, so the row number equals the bar number. The
  // start point tests rely on this.
  EXPECT_EQ(w->ListBox1->count(), 61);
  EXPECT_EQ(w->ListBox1->item(0)->text(), "Real Position");
  EXPECT_EQ(w->ListBox1->currentRow(), 0);
  EXPECT_EQ(w->ComboBox10->currentText(), "Open");
  EXPECT_TRUE(w->SpeedButton7->isChecked());
  EXPECT_FALSE(w->BitBtn4->isHidden());
  // Bars are counted from 1, so the whole history of 60 bars is the view 1 to 60.
  EXPECT_EQ(w->View.FirstBar, 1);
  EXPECT_EQ(w->View.LastBar, 60);
  // N = 1: no density list, bare scale captions.
  EXPECT_TRUE(w->ComboBox5->isHidden());
  EXPECT_TRUE(w->Label2->isHidden());
  // The scale is a power of ten with the exponent item - 4: item 4 gives 1, item 2 gives 0.01 and
  // item 0 gives 0.0001.
  EXPECT_EQ(w->ComboBox4->itemText(4), "1 deg=1$");
  EXPECT_EQ(w->ComboBox4->itemText(0), "1 deg=0.0001$");
  // The preview of Mercury (the third object) with no start point.
  ASSERT_NE(w->Preview, nullptr);
  EXPECT_EQ(w->Preview->ObjectA, w->Objects[2]);
  EXPECT_EQ(w->Preview->ScaleIndex, -1);
  EXPECT_EQ(w->Preview->Sign, 1);
  EXPECT_EQ(w->Preview->HarmonicMode, 1);
  EXPECT_DOUBLE_EQ(w->Preview->Multiplier, 1);
  // A bar of -1 stands for "no start point".
  EXPECT_EQ(w->Preview->StartPoint.Bar, -1);
  EXPECT_EQ(w->Panel8->text(), platform::ToQt(w->Preview->GetCaption()));
  // The lines' range from the lowest Low and highest High (98 .. 112 round
  // 100 +- 10): a hundredth of the span 12 times above and 7 below.
  const TTime_Set& h = window_->BarTable().History();
  // Starting values far outside the prices, so that the first bar replaces both.
  double low = 1e9, high = -1e9;
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) {
    low = std::min(low, h.Bar(i)->Fields[kLow]);
    high = std::max(high, h.Bar(i)->Fields[kHigh]);
  }
  // With a low of 98 and a high of 112 the span is 14, the lower edge 98 - 0.98 = 97.02 and the
  // upper edge 112 + 1.68 = 113.68.
  EXPECT_DOUBLE_EQ(w->PriceLow, low - 0.07 * (high - low));
  EXPECT_DOUBLE_EQ(w->PriceHigh, high + 0.12 * (high - low));
  // The enabled states are brought up to date by the timer, not by the action that changes them,
  // so a tick comes before they are checked.
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn2->isEnabled());
  EXPECT_FALSE(w->BitBtn3->isEnabled());
  EXPECT_FALSE(w->BitBtn5->isEnabled());
  EXPECT_FALSE(w->BitBtn6->isEnabled());
  // At scale item 4 the exponent is zero, and base 10 or base 60 gives 1 alike. The next test
  // finds the box enabled once item 2 is chosen.
  EXPECT_FALSE(w->ComboBox9->isEnabled());
  // The price field matters for a chosen bar; with "Real Position" selected there is none.
  EXPECT_FALSE(w->ComboBox10->isEnabled());
}

TEST_F(LinesAnalyzerWindowTest, CaptionsFollowTheHarmonicModeAndNumeralSystem) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  w->SpinEdit1->setValue(3);
  EXPECT_FALSE(w->ComboBox5->isHidden());
  // In multiply mode the circle is divided by N: 360 / 3 = 120 degrees.
  EXPECT_EQ(w->ComboBox5->itemText(1), platform::ToQt(AngleToStr(1, 120)));
  EXPECT_EQ(w->ComboBox4->itemText(4), "1 deg=3 x 1$");
  EXPECT_EQ(w->ComboBox5->currentIndex(), 1);
  // Divide mode: 3 x 360 and 3 x 360 / 10, the prefix before every item.
  w->SpeedButton3->click();
  // The button starts checked for multiplying, so one click takes it to divide mode, which the
  // preview records as HarmonicMode 0.
  EXPECT_FALSE(w->SpeedButton3->isChecked());
  EXPECT_EQ(w->SpeedButton3->text(), Ru(u8"Делить"));
  EXPECT_EQ(w->Preview->HarmonicMode, 0);
  EXPECT_EQ(w->ComboBox5->itemText(0), platform::ToQt(AngleToStr(1, 360)));
  // Item 1 is 3 x 360 = 1080 degrees and item 2 a tenth of that, 108; item 0 stays at the plain
  // 360.
  EXPECT_EQ(w->ComboBox5->itemText(1), platform::ToQt("1080\xB0"));
  EXPECT_EQ(w->ComboBox5->itemText(2), platform::ToQt("108\xB0"));
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(w->ComboBox4->itemText(i).startsWith("3 x 1 deg=")) << i;
  EXPECT_EQ(w->ComboBox5->currentIndex(), 1);
  // The sign button.
  w->SpeedButton4->click();
  EXPECT_EQ(w->SpeedButton4->text(), "-");
  EXPECT_EQ(w->Preview->Sign, -1);
  // The Moon as body A with "Helio" stands for object 2, its list on the
  // third item.
  const auto moon = std::find(w->Objects.begin(), w->Objects.end(), 1);
  ASSERT_NE(moon, w->Objects.end());
  w->ComboBox1->setCurrentIndex(static_cast<int>(moon - w->Objects.begin()));
  w->ComboBox3->setCurrentIndex(kCoordinateHelio);
  w->Recompute();
  // ObjectA is an object number and the combo index a position in the list. They are different
  // things that both happen to be 2 here.
  EXPECT_EQ(w->Preview->ObjectA, 2);
  EXPECT_EQ(w->ComboBox1->currentIndex(), 2);
  EXPECT_EQ(w->Preview->Coordinate, kCoordinateHelio);
  // "60x Babilonian" with the third scale: 60^-2 per degree, the caption
  // still 0.01.
  w->ComboBox4->setCurrentIndex(2);
  w->Timer1Timer();
  EXPECT_TRUE(w->ComboBox9->isEnabled());
  w->ComboBox9->setCurrentIndex(4);
  // The signal a user's choice would send. It comes after the index is set, so a handler that
  // reads the box finds the new item.
  emit w->ComboBox9->activated(4);
  // The numeral system is kept for the program, not in the window; the defaults test compares the
  // box with this same function.
  EXPECT_EQ(CurrentNumeralSystem(), 4);
  // Item 2 has the exponent 2 - 4 = -2, which in base 60 gives 1 / 3600 instead of 0.01.
  EXPECT_DOUBLE_EQ(w->Preview->Multiplier, 1.0 / 3600);
  EXPECT_EQ(w->ComboBox4->itemText(2), "3 x 1 deg=0.01$");
  // The tenth of divide mode becomes a sixtieth: 1080 / 60 = 18 degrees.
  EXPECT_EQ(w->ComboBox5->itemText(2), platform::ToQt(AngleToStr(1, 1080.0 / 60)));
}

TEST_F(LinesAnalyzerWindowTest, AddedLinesCycleColoursAndThePreviewIsNotDrawnTwice) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  SunLine(*w);
  // Without a positive step the preview would have no spaced copies, and the pixel counts below
  // would prove nothing.
  ASSERT_GT(w->Preview->Step, 0);
  // The candles have red bodies: the line's red is counted beside them.
  const QRgb grey = qRgb(0x80, 0x80, 0x80), red = qRgb(0xFF, 0, 0);
  // With the preview switched off and the list still empty, the chart gives the baseline: the red
  // of the candles and no pixel of the preview's grey.
  w->CheckBox2->setChecked(false);
  const int candles = Pixels(Chart(*w), red);
  EXPECT_EQ(Pixels(Chart(*w), grey), 0);
  w->CheckBox2->setChecked(true);
  EXPECT_GT(Pixels(Chart(*w), grey), 0);
  w->BitBtn1Click();
  ASSERT_EQ(w->Lines.Count(), 1u);
  // TColor keeps red in its low byte, so 0x0000FF is the red that qRgb(0xFF, 0, 0) looks for in
  // the image.
  EXPECT_EQ(w->Lines[0].Color, 0x0000FFu);
  EXPECT_TRUE(w->Lines[0].SameAs(*w->Preview));
  EXPECT_EQ(w->CheckListBox1->count(), 1);
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  EXPECT_EQ(w->CheckListBox1->ItemText(0), w->Lines[0].GetCaption());
  QImage image = Chart(*w);
  // The preview still equals the line just added, so it is left out; otherwise grey would show
  // beside or over the red.
  EXPECT_EQ(Pixels(image, grey), 0);
  EXPECT_GT(Pixels(image, red), candles);
  // Hidden by its check mark: drawn no more, and still no grey copy.
  w->CheckListBox1->SetChecked(0, false);
  EXPECT_FALSE(w->Lines[0].Visible);
  image = Chart(*w);
  // Back to exactly the candles' count, so the hidden line adds no red at all.
  EXPECT_EQ(Pixels(image, red), candles);
  EXPECT_EQ(Pixels(image, grey), 0);
  // Another density is another line: its preview is drawn.
  w->ComboBox5->setCurrentIndex(2);
  w->Recompute();
  // The preview is compared with the list by ContainsSame, so one changed setting is enough to
  // make it a new line.
  EXPECT_FALSE(w->Lines.ContainsSame(*w->Preview));
  EXPECT_GT(Pixels(Chart(*w), grey), 0);
  w->ComboBox5->setCurrentIndex(1);
  // The mirror line: the opposite sign.
  w->CheckBox3->setChecked(true);
  w->Recompute();
  EXPECT_EQ(w->Mirror->Sign, -1);
  EXPECT_FALSE(w->Mirror->SameAs(*w->Preview));
  // The preview does not change between these clicks, so the list accepts duplicates. The mirror
  // line is not added with it: one line plus four clicks makes five.
  for (int i = 0; i < 4; ++i) w->BitBtn1Click();
  ASSERT_EQ(w->Lines.Count(), 5u);
  // Red, blue, purple and black, then red again: line i takes colour i modulo 4, so the fifth
  // repeats the first.
  const platform::TColor cycle[] = {0x0000FF, 0xFF0000, 0x800080, 0x000000, 0x0000FF};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(w->Lines[i].Color, cycle[i]) << i;
  // Without a selection "Color" and "Delete" do nothing.
  w->CheckListBox1->setCurrentRow(-1);
  w->BitBtn6Click();
  w->BitBtn5Click();
  EXPECT_EQ(w->Lines.Count(), 5u);
  EXPECT_TRUE(dialogs_.Shown().empty());
  w->CheckListBox1->setCurrentRow(1);
  // The answer is queued before the click, because the colour dialog is answered while the click
  // handler is still running.
  dialogs_.AnswerColor(0x00FF00);
  w->BitBtn5Click();
  EXPECT_EQ(w->Lines[1].Color, 0x00FF00u);
  EXPECT_EQ(w->BitBtn5->palette().color(QPalette::ButtonText), QColor(0, 0xFF, 0));
  EXPECT_EQ(w->CheckListBox1->currentRow(), 1);
  w->BitBtn6Click();
  EXPECT_EQ(w->Lines.Count(), 4u);
  // Deleting row 1, now green, moves the purple line up from index 2 to 1.
  EXPECT_EQ(w->Lines[1].Color, 0x800080u);
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtn2->isEnabled());
  EXPECT_TRUE(w->BitBtn3->isEnabled());
  w->BitBtn7Click();
  EXPECT_EQ(w->Lines.Count(), 0u);
  EXPECT_EQ(w->CheckListBox1->count(), 0);
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn2->isEnabled());
  EXPECT_FALSE(w->BitBtn3->isEnabled());
}

TEST_F(LinesAnalyzerWindowTest, TheStartPointAnchorsThePreviewAndTheMouseReadsTheChart) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  SunLine(*w);
  TFindDynamic& table = window_->BarTable();
  const TSingle_Time_Set& bar10 = *table.History().Bar(10);
  w->ComboBox10->setCurrentIndex(1);  // High
  // The price field is chosen before the row, so the row change computes the start point with High
  // already set.
  w->ListBox1->setCurrentRow(10);
  EXPECT_EQ(w->StartPoint,
            (TStartPoint{table.NearestBarOfTime(bar10.Moment), bar10.Fields[kHigh]}));
  EXPECT_EQ(w->Preview->StartPoint, w->StartPoint);
  w->Timer1Timer();
  EXPECT_TRUE(w->ComboBox10->isEnabled());
  // The start point's dash-dot line and its circle are red.
  const QImage image = Chart(*w);
  // The same mapping from bar to pixel column as the chart's, taken from the panel and view that
  // the last painting and zoom left.
  const int x = ValueToPixel(w->PricePanel.Left, w->PricePanel.Right, w->View.FirstBar,
                             w->View.LastBar, w->StartPoint.Bar);
  int red = 0;
  for (int y = w->PricePanel.Top; y < 400; ++y) red += image.pixel(x, y) == qRgb(0xFF, 0, 0);
  // A threshold and not an exact count, since a dash-dot line leaves gaps in the column.
  EXPECT_GT(red, 20);
  // The last bar of the history is a start point like any other.
  w->ListBox1->setCurrentRow(60);
  EXPECT_EQ(w->StartPoint.Bar, 60);
  EXPECT_EQ(w->Preview->StartPoint, w->StartPoint);
  // Back to "Real Position": none.
  w->ListBox1->setCurrentRow(0);
  EXPECT_EQ(w->StartPoint.Bar, -1);
  EXPECT_EQ(w->Preview->StartPoint.Bar, -1);

  // The mouse: the cursor moment for the other windows and the read-out.
  const int mid = (w->PricePanel.Left + w->PricePanel.Right) / 2;
  w->ChartMouseMove(mid, (w->PricePanel.Top + w->PricePanel.Bottom) / 2);
  // Halfway across the price panel corresponds to the mean of the first and last moments in view.
  EXPECT_NEAR(MainChartCursor().Moment, (w->ViewFirstMoment + w->ViewLastMoment) / 2, 1e-4);
  EXPECT_TRUE(w->Panel6->text().startsWith("Y=")) << w->Panel6->text().toStdString();
  EXPECT_TRUE(w->Panel6->text().contains("$   "));
  // A drag in the zoom mode narrows the view.
  w->ChartMouseDown(w->PricePanel.Left + 100, 50);
  w->ChartMouseMove(w->PricePanel.Left + 300, 60);
  w->ChartMouseUp(w->PricePanel.Left + 300, 60);
  // The bars reached depend on the panel's width in pixels, so the test checks that both ends
  // moved inwards and not where they landed.
  EXPECT_GT(w->View.FirstBar, 1);
  EXPECT_LT(w->View.LastBar, 60);
  w->SpeedButton8->click();
  EXPECT_EQ(w->View.FirstBar, 1);
  EXPECT_EQ(w->View.LastBar, 60);
  // The moment mode sets the chart selection only once the table's bars
  // are filled.
  w->SpeedButton6->click();
  TChartSelection& selection = ProgramChartSelection();
  // Empties the selection shared by the program, so that a moment found there later can come from
  // this test's clicks alone.
  SetChartSelection(selection, -1, 0, kMissing);
  table.BarsFilled = false;
  w->ChartMouseDown(mid, 50);
  w->ChartMouseUp(mid, 50);
  EXPECT_TRUE(IsMissing(ChartSelectionTime(selection)));
  table.BarsFilled = true;
  w->ChartMouseDown(mid, 50);
  w->ChartMouseUp(mid, 50);
  EXPECT_NEAR(ChartSelectionTime(selection), (w->ViewFirstMoment + w->ViewLastMoment) / 2, 1e-4);
  // The same press and release in the moment mode has left the view as it was.
  EXPECT_EQ(w->View.LastBar, 60);
}

TEST_F(LinesAnalyzerWindowTest, StrategyElementKeepsItsLinesAndTheExportTakesThePreview) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  SunLine(*w);
  w->BitBtn1Click();
  // Asked for before the button is pressed: the new element is expected in this slot, and -1 would
  // mean the table is full.
  const std::int32_t slot = FreeElementSlot();
  ASSERT_NE(slot, -1);
  // Cancelled: nothing.
  dialogs_.Answer(platform::mrCancel);
  w->BitBtn3Click();
  EXPECT_EQ(StrategyElement(slot), nullptr);
  dialogs_.AnswerModal([](QWidget& d) {
    auto* dialog = qobject_cast<RUR_S31*>(&d);
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return platform::mrCancel;
    EXPECT_EQ(dialog->Edit1->text(), "Planets Lines");
    EXPECT_TRUE(dialog->ColorGrid1->isHidden());
    EXPECT_TRUE(dialog->SpinEdit1->isHidden());
    dialog->Edit1->setText("Sun lines");
    return platform::mrOk;
  });
  w->BitBtn3Click();
  auto* element = dynamic_cast<TPlanetsLineElement*>(StrategyElement(slot));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Sun lines");
  w->BitBtn7Click();
  // The window's list has just been emptied, yet the element still has its line, so it does not
  // depend on that list.
  EXPECT_EQ(element->Lines.size(), 1u);
  // A full table: the button does nothing.
  while (FreeElementSlot() != -1)
    ASSERT_TRUE(PutStrategyElement(
        FreeElementSlot(),
        std::make_unique<TPlanetsLineElement>(window_->BarTable(), 3, "x",
                                              std::span<const TStrategyLine* const>{})));
  const std::size_t shown = dialogs_.Shown().size();
  // The list was emptied above. With a line in it again, the silence of the next button comes from
  // the full table and not from an empty list.
  w->BitBtn1Click();
  w->BitBtn3Click();
  EXPECT_EQ(dialogs_.Shown().size(), shown);

  // The export: every bar with a value, in the history's viewed zone.
  const SaveTimeSeriesHook saved = SaveTimeSeriesWindow();
  TTimeSeriesExport exported;
  SaveTimeSeriesWindow() = [&](const TTimeSeriesExport& s) { exported = s; };
  w->BitBtn8Click();
  // The replacement writes to a local variable of this test, so the former hook is put back as
  // soon as the export is done.
  SaveTimeSeriesWindow() = saved;
  EXPECT_EQ(exported.mode, 1);
  EXPECT_TRUE(exported.caption.empty());
  const TTime_Set& h = window_->BarTable().History();
  EXPECT_EQ(exported.zone, &h.ViewTimeZone());
  // One pair for each of the 60 history bars; the margin bars around them are not exported.
  ASSERT_EQ(exported.pairs.size(), 60u);
  EXPECT_DOUBLE_EQ(exported.pairs.front().first, h.FirstBarTime);
  EXPECT_NEAR(exported.pairs.back().first, h.LastBarTime, 1e-9);
  // The pairs count from 0 and the bars from 1, so pair 9 belongs to bar 10.
  EXPECT_DOUBLE_EQ(exported.pairs[9].second, w->Preview->Values.GetValue(10));
}

TEST_F(LinesAnalyzerWindowTest, TheEditorPrunesTheListInPlace) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  SunLine(*w);
  w->BitBtn1Click();
  w->SpinEdit1->setValue(2);
  w->BitBtn1Click();
  ASSERT_EQ(w->Lines.Count(), 2u);
  // Refers to the object inside the list, so the editor's changes show through it. It must not be
  // used once the editor has deleted that line.
  auto& first = dynamic_cast<TPlanetsLine&>(w->Lines[0]);
  ASSERT_GT(first.CopySpan(), 0);
  first.EnabledCopies.Clear();
  // Copies run from 0 to CopySpan inclusive, one more than the span, which is also the number of
  // rows expected in the editor.
  for (std::int64_t j = 0; j <= first.CopySpan(); ++j)
    first.EnabledCopies.Include(static_cast<int>(j));
  dialogs_.AnswerModal([&](QWidget& d) {
    auto* e = qobject_cast<TS_S37Edit*>(&d);
    EXPECT_NE(e, nullptr);
    if (e == nullptr) return platform::mrCancel;
    e->show();
    EXPECT_EQ(e->windowTitle(), "Edit Planetary Lines");
    EXPECT_EQ(e->BitBtn1->text(), Ru(u8"Удалить"));
    EXPECT_EQ(e->Label1->text(), Ru(u8"Субгармоники"));
    // The editor works on the window's own list and not on a copy, so its changes take effect
    // without being handed back.
    EXPECT_EQ(e->Lines, &w->Lines);
    EXPECT_EQ(e->ListBox1->count(), 2);
    EXPECT_EQ(e->ListBox1->currentRow(), 0);
    EXPECT_FALSE(e->Panel6->isHidden());
    EXPECT_EQ(e->CheckListBox1->count(), first.CopySpan() + 1);
    EXPECT_EQ(e->CheckListBox1->ItemText(0), "0");
    EXPECT_TRUE(e->CheckListBox1->Checked(0));
    EXPECT_EQ(e->Shape1->BrushColor(), first.Color);
    // Unchecking copy 1 disables it at once.
    e->CheckListBox1->setCurrentRow(1);
    e->CheckListBox1->SetChecked(1, false);
    EXPECT_FALSE(first.EnabledCopies.Contains(1));
    EXPECT_TRUE(first.EnabledCopies.Contains(0));
    e->BitBtn3Click();
    EXPECT_FALSE(first.EnabledCopies.Contains(0));
    EXPECT_FALSE(e->CheckListBox1->Checked(0));
    dialogs_.AnswerColor(0x00FFFF);
    e->BitBtn5Click();
    EXPECT_EQ(first.Color, 0x00FFFFu);
    EXPECT_EQ(e->Shape1->BrushColor(), 0x00FFFFu);
    // Deleting selects the first remaining line; the last leaves none.
    e->ListBox1->setCurrentRow(1);
    e->BitBtn1Click();
    EXPECT_EQ(e->ListBox1->count(), 1);
    EXPECT_EQ(e->ListBox1->currentRow(), 0);
    e->BitBtn1Click();
    EXPECT_EQ(e->ListBox1->count(), 0);
    EXPECT_EQ(e->ListBox1->currentRow(), -1);
    EXPECT_EQ(e->CheckListBox1->count(), 0);
    // With the list empty, deleting and colouring must both do nothing; no colour answer is queued
    // for the second.
    e->BitBtn1Click();
    e->BitBtn5Click();
    // An empty list paints the background only.
    QImage painted(e->Background.size(), QImage::Format_RGB32);
    {
      platform::TCanvas canvas(&painted);
      e->PaintBox1Paint(canvas, TRect{0, 0, painted.width(), painted.height()});
    }
    // Both sides are in RGB32, so the pixels alone decide the comparison.
    EXPECT_EQ(painted, e->Background.convertToFormat(QImage::Format_RGB32));
    e->BitBtn4->click();
    EXPECT_TRUE(e->Background.isNull());
    return platform::mrOk;
  });
  w->BitBtn2Click();
  EXPECT_EQ(w->Lines.Count(), 0u);
  EXPECT_EQ(w->CheckListBox1->count(), 0);
}

TEST_F(LinesAnalyzerWindowTest, TheEditorDrawsTheSelectedCopyThickAndHidesCopiesOfAHandLine) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  SunLine(*w);
  w->BitBtn1Click();
  auto hand = std::make_unique<TPlanetsLineHand>(&window_->BarTable(), 0, 200, 0, 0, 0, 0);
  // The list takes ownership, and the hand line becomes row 1 after the planetary line in row 0.
  w->Lines.Add(std::move(hand));
  dialogs_.AnswerModal([&](QWidget& d) {
    auto* e = qobject_cast<TS_S37Edit*>(&d);
    if (e == nullptr) return platform::mrCancel;
    e->PaintBox1->setFixedSize(500, 300);
    e->show();
    // Rendered after the paint box has its fixed size, since the background is compared below with
    // 500 by 300 images pixel by pixel.
    e->RenderBackground();
    const auto paint = [e] {
      QImage image(500, 300, QImage::Format_RGB32);
      platform::TCanvas canvas(&image);
      e->PaintBox1Paint(canvas, TRect{0, 0, 500, 300});
      return image;
    };
    // Pixels of the colour that the line put over the background.
    const auto drawn = [e](const QImage& image, QRgb colour) {
      const QImage background = e->Background.convertToFormat(QImage::Format_RGB32);
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          n += image.pixel(x, y) == colour && background.pixel(x, y) != colour;
      return n;
    };
    const QRgb red = qRgb(0xFF, 0, 0), blue = qRgb(0, 0, 0xFF);
    // No copy item selected: no red (selected) copy.
    EXPECT_EQ(e->CheckListBox1->currentRow(), -1);
    QImage image = paint();
    EXPECT_EQ(drawn(image, red), 0);
    // The editor shows the copies that are not selected in blue, although the line's own colour is
    // red.
    EXPECT_GT(drawn(image, blue), 0);
    const int span = e->CheckListBox1->count();
    // Not every copy need fall on visible pixels, so the rows are tried in turn until one shows
    // red.
    for (int j = 0; j < span; ++j) {
      e->CheckListBox1->setCurrentRow(j);
      if (drawn(paint(), red) > 0) break;
    }
    // Repeated after the loop, which may also have ended without finding a copy.
    EXPECT_GT(drawn(paint(), red), 0);
    // The hand line: no copy list, "Uncheck All" does nothing.
    e->ListBox1->setCurrentRow(1);
    EXPECT_TRUE(e->Panel6->isHidden());
    EXPECT_EQ(e->CheckListBox1->count(), 0);
    e->BitBtn3Click();
    e->close();
    return platform::mrOk;
  });
  w->BitBtn2Click();
  EXPECT_EQ(w->Lines.Count(), 2u);
}

TEST_F(LinesAnalyzerWindowTest, TheEditorListsNoMoreCopiesThanCanBeSwitched) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  SunLine(*w);
  // A ten-thousandth of a dollar per degree at the densest step: tens of
  // thousands of copies over the price range.
  w->ComboBox4->setCurrentIndex(0);
  w->ComboBox5->setCurrentIndex(2);
  w->Recompute();
  w->BitBtn1Click();
  const auto& line = dynamic_cast<const TPlanetsLine&>(w->Lines[0]);
  // Makes sure that the line really has more copies than the flag set can hold; otherwise the
  // limit would not be tested.
  ASSERT_GT(line.CopySpan(), TFlagSet4096::kLast);
  dialogs_.AnswerModal([&](QWidget& d) {
    auto* e = qobject_cast<TS_S37Edit*>(&d);
    if (e == nullptr) return platform::mrCancel;
    e->show();
    // The flags run from 0 to kLast, so kLast + 1 rows are listed and the last one carries the
    // number kLast itself.
    EXPECT_EQ(e->CheckListBox1->count(), TFlagSet4096::kLast + 1);
    EXPECT_EQ(e->CheckListBox1->ItemText(TFlagSet4096::kLast), std::to_string(TFlagSet4096::kLast));
    e->close();
    return platform::mrOk;
  });
  w->BitBtn2Click();
}

TEST_F(LinesAnalyzerWindowTest, TheOptimizationButtonRunsOnTheLineList) {
  RUR_S37_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  // The checks inside the handler would pass unnoticed if the dialog did not open, so the flag
  // records that it ran.
  bool ran = false;
  dialogs_.AnswerModal([&](QWidget& d) {
    auto* o = qobject_cast<RUR_S37Opt*>(&d);
    EXPECT_NE(o, nullptr);
    if (o == nullptr) return platform::mrCancel;
    ran = true;
    EXPECT_EQ(o->Target, &w->Lines);
    EXPECT_EQ(o->Dynamic, &window_->BarTable());
    return platform::mrOk;
  });
  ASSERT_TRUE(w->BitBtn4->isVisible());
  // Clicking a disabled Qt button does nothing; checking first tells that case apart from a dialog
  // that failed to open.
  ASSERT_TRUE(w->BitBtn4->isEnabled());
  w->BitBtn4->click();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace pendrel::test
