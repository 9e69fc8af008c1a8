// The "Square of Nine" as the user opens it from the main window's "Tools"
// menu: its start from the history, the hover and its ring, the marks of
// the popup and the right button, the catches of a moment chosen on the
// main chart, the planet rays, the shift, the levels on the main chart, the
// pattern file, the picture export and the turning-point picker.
#include "analysis/ui/square_of_nine/square_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <set>
#include <string>

#include "analysis/square_of_nine/turning_point_pick.h"
#include "analysis/ui/square_of_nine/turning_points_picker.h"
#include "astro_events/per_bar/chart_selection.h"
#include "commands/main_window_commands.h"
#include "figures/ui/line_style_edit.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/name_tables.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"

namespace pendrel::test {
namespace {

class SquareOfNineWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    LineStyleEditor() = saved_editor_;
    for (const QPointer<TWWPD_Sq9>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with 120 daily bars from Monday 2 January 2017 and its
  // commands; the user's "Tools" > "Square of Nine".
  TWWPD_Sq9* Open() {
    TForm1& w = ShownWithTable(120);
    InstallMainWindowCommands(w);
    auto* item = w.findChild<QAction*>("SquareofNine1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    w.Timer1Timer();
    EXPECT_FALSE(item->isEnabled());  // offered once registered
    RegisterSquareOfNineWindow();
    w.Timer1Timer();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TWWPD_Sq9* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TWWPD_Sq9*>(top); f != nullptr && !f->Released()) made = f;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // The centre of cell k in the picture.
  static QPoint CentreOf(const TWWPD_Sq9& f, int k) {
    const TSq9Cell& c = f.Square.Cell(k);
    return {c.CellLeft + f.Square.CellWidth / 2, c.CellTop + f.Square.CellHeight / 2};
  }
  static QImage Picture(TWWPD_Sq9& f) {
    QImage image(f.Square.Width, f.Square.Height, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    f.PaintSquare(canvas, TRect{0, 0, f.Square.Width, f.Square.Height}, f.Square.Width,
                  f.Square.Height);
    return image;
  }
  static std::set<QRgb> Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
  }
  // The user chooses `moment` on the main chart.
  static void ChooseMoment(double moment) {
    SetChartSelection(ProgramChartSelection(), -1, 0, moment);
    platform::BroadcastUserMessage(kChartSelectionMessage, 0, 0);
  }
  EditLineStyleHook saved_editor_ = LineStyleEditor();
  std::vector<QPointer<TWWPD_Sq9>> opened_;
};

TEST_F(SquareOfNineWindowTest, OpensFromToolsOnTheHistorysFirstDate) {
  TWWPD_Sq9* f = Open();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), "Square of Nine");
  EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(f->Links().BarTable, &window_->BarTable());
  EXPECT_EQ(f->SpinEdit2->value(), 18);
  EXPECT_EQ(f->SpinEdit1->value(), 11);
  EXPECT_EQ(f->ComboBox5->currentText(), "no weekend");
  EXPECT_EQ(f->ComboBox7->currentText(), "1 cell unit =1$");
  EXPECT_EQ(f->ComboBox1->currentText(), "No Action");
  EXPECT_EQ(f->ComboBox1->count(), 8);
  EXPECT_EQ(f->PopupMenu1->actions().size(), 11);  // ten items and a separator
  ASSERT_EQ(f->CheckListBox1->count(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(f->CheckListBox1->Checked(i));
    EXPECT_EQ(f->CheckListBox1->ItemText(i), ObjectNames()[static_cast<std::size_t>(i)]);
  }
  // The square from the first bar's local date (00:00 universal time on
  // 2 January is still the 1st at the exchange, 5 hours west); the planets
  // at the last bar.
  EXPECT_EQ(window_->BarTable().SeriesZoneHours(), -5);
  EXPECT_EQ(f->DateTimePicker1->date(), QDate(2017, 1, 1));
  EXPECT_EQ(f->Square.LaidOut(), 37 * 37);
  EXPECT_EQ(f->FlickerFreePaintBox1->width(), f->Square.Width);
  EXPECT_EQ(f->PlanetMoment, window_->BarTable().History().Bar(120)->Moment);
  EXPECT_FALSE(f->Panel2->text().isEmpty());
  // The model window's panel and colour mark.
  ASSERT_NE(f->ServePanel(), nullptr);
  EXPECT_FALSE(f->ServePanel()->SeparatePanelButton->isVisibleTo(f->ServePanel()));
  EXPECT_EQ(f->InfoShape->BrushColor(), f->LineColor());
  // Notification 1352 closes it.
  BroadcastToForms(kModelDataInvalidMessage, 0, 0);
  EXPECT_TRUE(f->Released());
}

TEST_F(SquareOfNineWindowTest, OpensWithTheCentreCellInTheMiddleOfTheScrollBox) {
  // 37 by 37 cells of 16-pixel lines of text, as the window kept them from
  // its last use: larger than the scroll box both ways.
  TWWPD_Sq9* last = Open();
  ASSERT_NE(last, nullptr);
  last->SpinEdit1->setValue(16);
  const QPointer<TWWPD_Sq9> closed = last;
  last->close();
  QApplication::processEvents();
  window_->findChild<QAction*>("SquareofNine1")->trigger();
  TWWPD_Sq9* f = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<TWWPD_Sq9*>(top); w != nullptr && w != closed && !w->Released())
      f = w;
  ASSERT_NE(f, nullptr);
  opened_.emplace_back(f);
  ASSERT_EQ(f->SpinEdit1->value(), 16);
  QApplication::processEvents();
  const QWidget* view = f->ScrollBox1->viewport();
  ASSERT_GT(f->Square.Width, view->width());
  ASSERT_GT(f->Square.Height, view->height());
  // The part of the picture the box shows, in the picture's pixels.
  const QRect shown(-f->FlickerFreePaintBox1->pos(), view->size());
  const QPoint centre = CentreOf(*f, 1);
  EXPECT_TRUE(shown.contains(centre)) << shown.x() << "," << shown.y();
  EXPECT_LE(std::abs(shown.center().x() - centre.x()), f->Square.CellWidth);
  EXPECT_LE(std::abs(shown.center().y() - centre.y()), f->Square.CellHeight);
}

TEST_F(SquareOfNineWindowTest, HoverShadesTheRingAndTheMouseMarksCells) {
  TWWPD_Sq9* f = Open();
  ASSERT_NE(f, nullptr);
  // Cell 15 lies on ring 3.
  const QPoint at = CentreOf(*f, 15);
  f->MouseMoveAt(at.x(), at.y());
  EXPECT_EQ(f->Square.HoverCell, 15);
  EXPECT_EQ(f->Square.HoverRing, 3);
  // Near the bottom right of a cell, clear of its number: the hovered
  // ring grey, the next ring white.
  const QImage image = Picture(*f);
  const auto corner = [&](int k) {
    const TSq9Cell& c = f->Square.Cell(k);
    return image.pixel(c.CellLeft + f->Square.CellWidth - 3, c.CellTop + f->Square.CellHeight - 3) &
           0xFFFFFF;
  };
  EXPECT_EQ(corner(20), 0xC8C5C5u);
  EXPECT_EQ(corner(40), 0xFFFFFFu);
  EXPECT_TRUE(f->Panel3->text().startsWith("15  "));  // no dollar part at 1 unit a dollar
  EXPECT_FALSE(f->Panel3->text().contains("$"));
  EXPECT_FALSE(f->Panel7->text().isEmpty());
  // Near the border nothing is hovered.
  f->MouseMoveAt(2, at.y());
  EXPECT_EQ(f->Square.HoverCell, -1);
  EXPECT_TRUE(f->Panel3->text().isEmpty());
  // 90 degrees from cell 15, "Mark Cell", "Mark Cycle", then the right
  // button on a marked cell.
  f->MouseMoveAt(at.x(), at.y());
  f->Mark90degrees1->trigger();
  for (int k : {11, 15, 19, 23}) EXPECT_EQ(f->Square.Cell(k).MarkColor, 0x0000FF) << k;
  f->MarkCell1->trigger();
  EXPECT_EQ(f->Square.Cell(15).Framed, 1);
  f->MarkCycle1->trigger();
  for (int k = 10; k <= 25; ++k) EXPECT_EQ(f->Square.Cell(k).RingMarked, 1) << k;
  f->MouseDownAt(at.x(), at.y(), Qt::RightButton);
  EXPECT_TRUE(f->Square.Cell(15).CellMarksEmpty());
  EXPECT_EQ(f->Square.Cell(19).MarkColor, 0x0000FF);
  // "Pattern": the angles typed, in the colour chosen, from the hovered
  // cell on; the text is kept for the next use.
  f->Square.ClearAllMarks();
  dialogs_.AnswerText("90; 180,0");
  dialogs_.AnswerColor(0x00FF00);
  f->Pattern1->trigger();
  for (int k : {15, 19, 23}) EXPECT_EQ(f->Square.Cell(k).MarkColor, 0x00FF00) << k;
  EXPECT_EQ(Sq9PatternText(), "90; 180,0");
  Sq9PatternText() = "72 144 216 288";
  // "Initial" clears the marks, the layout stays.
  f->SpinEdit4->setValue(5);
  EXPECT_TRUE(f->Square.Cell(19).CellMarksEmpty());
  EXPECT_EQ(f->Square.CellNumber(1), 5);
}

TEST_F(SquareOfNineWindowTest, AChosenMomentIsCaughtByTheCatchAction) {
  TWWPD_Sq9* f = Open();
  ASSERT_NE(f, nullptr);
  window_->BarTable().BarsFilled = true;
  const TTime_Set& h = window_->BarTable().History();
  // "Catch Close Time" in green: the cell whose interval holds bar 30.
  f->ComboBox1->setCurrentIndex(kSq9CloseTime);
  f->Timer1Timer();
  EXPECT_TRUE(f->BitBtn8->isVisibleTo(f));
  dialogs_.AnswerColor(0x00FF00);
  f->BitBtn8->click();
  const double moment = h.Bar(30)->Moment;
  ChooseMoment(moment);
  const std::int32_t cell = f->Square.CellOfMoment(moment);
  ASSERT_GT(cell, 0);
  EXPECT_EQ(f->Square.Cell(cell).MarkColor, 0x00FF00);
  EXPECT_EQ(f->PlanetMoment, moment);
  // "Catch Top Price": the highest High within 3 bars, in red.
  f->ComboBox1->setCurrentIndex(kSq9TopPrice);
  ChooseMoment(moment);
  double high = 0;
  for (int b = 27; b <= 33; ++b) high = std::max(high, h.Bar(b)->Fields[kHigh]);
  EXPECT_EQ(f->Square.Cell(f->Square.CellOfPrice(high)).MarkColor, 0x0000FF);
  // "Set Initial Date": the square from the chosen date, its marks lost.
  f->ComboBox1->setCurrentIndex(kSq9SetInitialDate);
  ChooseMoment(h.Bar(60)->Moment);  // 00:00 on 2 March, the 1st at the exchange
  EXPECT_EQ(f->DateTimePicker1->date(), QDate(2017, 3, 1));
  for (int k = 1; f->Square.InUse(k); ++k) ASSERT_TRUE(f->Square.Cell(k).CellMarksEmpty()) << k;
  // No moment: nothing changes.
  ChooseMoment(1e10);
  EXPECT_EQ(f->PlanetMoment, h.Bar(60)->Moment);
}

TEST_F(SquareOfNineWindowTest, PlanetRaysAndTheShift) {
  SetStartupObjectFlags(ProgramCharts()[0]);
  TWWPD_Sq9* f = Open();
  ASSERT_NE(f, nullptr);
  // The Moon alone, without its glyph: its blue ray in "Geo", none in
  // "Helio", where Mars's red one is drawn.
  for (int i = 0; i < 10; ++i) f->CheckListBox1->SetChecked(i, i == 1);
  f->CheckBox2->setChecked(false);
  EXPECT_TRUE(Colours(Picture(*f)).count(0x0000FF));
  f->ComboBox4->setCurrentIndex(1);
  EXPECT_FALSE(Colours(Picture(*f)).count(0x0000FF));
  f->CheckListBox1->SetChecked(4, true);
  EXPECT_TRUE(Colours(Picture(*f)).count(0xFF0000));
  f->SpinEdit7->setValue(-30);
  EXPECT_EQ(f->SpinEdit7->value(), 330);
  f->SpinEdit7->setValue(400);
  EXPECT_EQ(f->SpinEdit7->value(), 40);
}

TEST_F(SquareOfNineWindowTest, LevelsGoToTheMainChartAndThePatternFileKeepsThem) {
  TWWPD_Sq9* f = Open();
  ASSERT_NE(f, nullptr);
  // The style dialog, as the user leaves it: a green pen, not confirmed.
  LineStyleEditor() = [](TLineStyle& style) {
    style.PenColor = 0x00FF00;
    return false;
  };
  const TLineStyle saved_default = DefaultLevelStyle();
  const QPoint at = CentreOf(*f, 105);
  f->MouseMoveAt(at.x(), at.y());
  f->SupportResistancetoMainscreen1->trigger();
  f->SupportResistancetoMainscreen1->trigger();
  ASSERT_EQ(f->Levels.size(), 2u);
  EXPECT_EQ(f->Levels[0].Level, 105);
  EXPECT_EQ(f->Levels[1].Level, 105);
  EXPECT_EQ(f->Levels[0].Style.PenColor, 0x00FF00);
  DefaultLevelStyle() = saved_default;
  ASSERT_EQ(f->ListBox1->count(), 2);
  EXPECT_EQ(f->ListBox1->item(0)->text(), "105.00");
  // Every marked cell: 45-degree marks dashed over yellow.
  f->Mark45degrees1->trigger();
  f->AllMarkedSupportResistancetoMainScreen1->trigger();
  ASSERT_EQ(f->Levels.size(), 10u);
  EXPECT_EQ(f->Levels[2].Style, (TLineStyle{0x6166FF, 0x00FFFF, 1, 1}));
  // On the main chart between the viewed prices 100 and 110: the level 105
  // at the middle, 101 near the bottom, 150 not at all.
  f->Levels.resize(3);
  f->Levels[1].Level = 150;
  f->Levels[2].Style.PenColor = 0xFF0000;
  f->Levels[2].Style.PenStyle = 0;  // solid, so that the column crosses it
  f->Levels[2].Level = 101;
  window_->ViewPriceLow = 100;
  window_->ViewPriceHigh = 110;
  QImage chart(200, 101, QImage::Format_RGB32);
  chart.fill(Qt::white);
  {
    platform::TCanvas canvas(&chart);
    f->DrawProjection(canvas, TRect{0, 0, 200, 100}, TRect{}, true, false);
  }
  for (int y = 0; y < 101; ++y)
    EXPECT_EQ(chart.pixel(100, y) & 0xFFFFFF, y == 50   ? 0x00FF00u
                                              : y == 90 ? 0x0000FFu
                                                        : 0xFFFFFFu)
        << y;
  // "Delete" the selected line, "Clear" the rest.
  f->RefreshLevelList();
  f->ListBox1->setCurrentRow(1);
  f->Timer1Timer();  // "Delete" follows the selection
  f->BitBtn5->click();
  ASSERT_EQ(f->Levels.size(), 2u);
  EXPECT_EQ(f->Levels[1].Level, 101);

  // Save, change the options and marks, load: all comes back.
  f->Square.ClearAllMarks();
  f->Square.Cell(7).Framed = 1;
  f->Square.Cell(200).MarkColor = 0xFF00FF;
  const std::string file = dir_.file("Pattern.sq9");
  ASSERT_TRUE(f->SaveSq9File(file));
  f->SpinEdit2->setValue(6);
  f->BitBtn6->click();
  EXPECT_TRUE(f->Levels.empty());
  EXPECT_EQ(f->Square.LaidOut(), 13 * 13);
  f->LoadSq9File(file);
  EXPECT_EQ(f->SpinEdit2->value(), 18);
  EXPECT_EQ(f->Square.LaidOut(), 37 * 37);
  EXPECT_EQ(f->Square.Cell(7).Framed, 1);
  EXPECT_EQ(f->Square.Cell(200).MarkColor, 0xFF00FF);
  ASSERT_EQ(f->Levels.size(), 2u);
  EXPECT_EQ(f->Levels[0].Level, 105);
  EXPECT_EQ(f->ListBox1->count(), 2);
}

TEST_F(SquareOfNineWindowTest, TheJpegPictureKeepsTheSquaresSize) {
  TWWPD_Sq9* f = Open();
  ASSERT_NE(f, nullptr);
  PictureExport().FileName = dir_.file("Square.bmp");
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Picture&>(w);
    d.ComboBox1->setCurrentIndex(pfJpeg);
    d.SetPercentages(100, 100);  // a size typed that is not used
    d.BitBtn1->click();
    return w.property("modalResult").toInt();
  });
  f->SpeedButton4->click();
  const QImage saved(QString::fromStdString(dir_.file("Square.jpg")));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.width(), f->Square.Width);
  EXPECT_EQ(saved.height(), f->Square.Height);
}

TEST_F(SquareOfNineWindowTest, AutoMarksTheTurningPointsChosenInThePicker) {
  TWWPD_Sq9* f = Open();
  ASSERT_NE(f, nullptr);
  f->Timer1Timer();
  EXPECT_TRUE(f->BitBtn7->isEnabled());
  const TTime_Set& h = window_->BarTable().History();
  // The picker with a bottom at bar 10 and a top at bar 20; only "Low
  // Data" chosen.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& picker = dynamic_cast<TWWPD_Sq9_Add&>(w);
    EXPECT_EQ(picker.windowTitle(), "Turning Points");
    EXPECT_EQ(picker.FindDynamic, &window_->BarTable());
    picker.TurningPoints.Add(h.Bar(10)->Moment, -h.Bar(10)->Fields[kLow], 0);
    picker.TurningPoints.Add(h.Bar(20)->Moment, h.Bar(20)->Fields[kHigh], 0);
    picker.FillList();
    EXPECT_EQ(picker.CheckListBox1->count(), 2);
    EXPECT_TRUE(picker.CheckListBox1->Checked(1));
    EXPECT_TRUE(platform::FromQt(picker.CheckListBox1->item(0)->text()).starts_with("BOTTOM  "));
    picker.CheckBox1->setChecked(false);
    picker.CheckBox2->setChecked(false);
    picker.CheckBox3->setChecked(false);
    picker.BitBtn4->click();
    return w.property("modalResult").toInt();
  });
  f->BitBtn7->click();
  std::vector<int> marked;
  for (int k = 1; f->Square.InUse(k); ++k)
    if (!f->Square.Cell(k).CellMarksEmpty()) marked.push_back(k);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0], f->Square.CellOfMoment(h.Bar(10)->Moment));
  EXPECT_EQ(f->Square.Cell(marked[0]).MarkColor, kLowDateColor);
  // "Uncheck All" then OK marks nothing.
  f->Square.ClearAllMarks();
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& picker = dynamic_cast<TWWPD_Sq9_Add&>(w);
    picker.TurningPoints.Add(h.Bar(10)->Moment, -h.Bar(10)->Fields[kLow], 0);
    picker.FillList();
    picker.BitBtn3->click();
    picker.BitBtn4->click();
    return w.property("modalResult").toInt();
  });
  f->BitBtn7->click();
  for (int k = 1; f->Square.InUse(k); ++k) ASSERT_TRUE(f->Square.Cell(k).CellMarksEmpty()) << k;
}

}  // namespace
}  // namespace pendrel::test
