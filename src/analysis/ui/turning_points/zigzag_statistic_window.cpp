/*
 * Shows one computed zigzag statistic as a histogram, text lists and a table. Recalculate reads
 * the combo boxes through Settings, has ComputeZigzagStatistic fill Result, and ShowResult spreads
 * Result over the controls. Result stays in the window because painting and the text export read
 * it again later. ShowZigzagStatistic sets the pointers and numbers first and then runs the window
 * modally, since the show event already starts the first computation.
 */
#include "analysis/ui/turning_points/zigzag_statistic_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/ui/turning_points/analyzer_overlay.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/label_fit.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/table_output.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

namespace platform = pendrel::platform;
using pendrel::TRect;

namespace {

using pendrel::Named;

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int index) {
  auto* c = Named(new QComboBox(parent), name);
  c->addItems(items);
  c->setCurrentIndex(index);
  return c;
}

QPlainTextEdit* TextPage(QWidget* parent, const char* name) {
  auto* t = Named(new QPlainTextEdit(parent), name);
  t->setReadOnly(true);
  t->setLineWrapMode(QPlainTextEdit::NoWrap);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return t;
}

// Replaces the whole text in one call; an empty list therefore empties the page.
void ShowLines(QPlainTextEdit* edit, const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << platform::ToQt(line);
  edit->setPlainText(text.join('\n'));
}

// The axis range and its unit: lengths in days as minutes, hours or days
// by the largest, sizes in per cent.
void AxisUnit(std::int32_t mode, double& low, double& high, std::string& unit) {
  // The mode is the row of ComboBox1, so the rows with distances have to stand before those with
  // price differences. Sizes keep their numbers and only get the unit.
  if (mode > pendrel::kDistanceTopBottom) {
    unit = "%";
    return;
  }
  // The upper end alone picks the unit and both ends take the same factor. An upper end of 0.1
  // days is shown as 144 m, one of 2 days as 48 h, and one of 5 days stays 5 d.
  double factor = 1;
  unit = "d";
  if (high < 0.25) {
    factor = 24 * 60;
    unit = "m";
  } else if (high < 3) {
    factor = 24;
    unit = "h";
  }
  low *= factor;
  high *= factor;
}

}  // namespace

TWW_Zigzag_Info::TWW_Zigzag_Info(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WW_Zigzag_Info");
  setWindowTitle("Zigzag Statistic");
  resize(523, 395);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildTopPanel());
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PageControl1->addTab(BuildHistogramPage(), "Histogram");
  PageControl1->addTab(BuildTablePage(), "Table");
  layout->addWidget(PageControl1, 1);
  // The mode list belongs to the histogram.
  connect(PageControl1, &QTabWidget::currentChanged, this,
          [this](int page) { ComboBox1->setVisible(page == 0); });
  // The side tabs were added before their currentChanged was connected, so the toolbar has to be
  // set for the first tab by hand.
  PageControl2Change();
}

QWidget* TWW_Zigzag_Info::BuildTopPanel() {
  auto* panel = new QWidget(this);
  auto* h = new QHBoxLayout(panel);
  h->setContentsMargins(0, 0, 0, 0);
  ComboBox1 = Combo(panel, "ComboBox1",
                    {"Distance between two turning point", "Distance between Bottom-Top",
                     "Distance between Top-Bottom", "Price difference",
                     "Price difference Top-Bottom", "Price difference Bottom-Top"},
                    0);
  Label1 = Named(new QLabel("Num bins", panel), "Label1");
  SpinEdit1 = Named(new QSpinBox(panel), "SpinEdit1");
  SpinEdit1->setRange(5, 1000);
  SpinEdit1->setValue(100);
  h->addWidget(ComboBox1, 1);
  h->addWidget(Label1);
  h->addWidget(SpinEdit1);
  // QComboBox::activated comes only from the user's choice, not from setCurrentIndex, so code that
  // moves the row has to call Recalculate itself.
  connect(ComboBox1, &QComboBox::activated, this, [this] {
    Recalculate();
    PaintBox1->update();
  });
  // The number of bins only redraws.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { PaintBox1->update(); });
  return panel;
}

QWidget* TWW_Zigzag_Info::BuildHistogramPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(page), "PaintBox1");
  PaintBox1->Color = platform::clWhite;
  // The rectangle is taken from the box at each paint, so the three bands of the picture follow a
  // change of size.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    DrawHistogram(canvas, TRect{0, 0, box->width(), box->height()});
  };
  Panel3 = Named(new QLabel(page), "Panel3");
  Panel3->setFrameShape(QFrame::Panel);
  v->addWidget(PaintBox1, 1);
  v->addWidget(Panel3);
  return page;
}

QWidget* TWW_Zigzag_Info::BuildTablePage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  auto* bar = new QHBoxLayout;
  SpeedButton1 = Named(new QToolButton(page), "SpeedButton1");
  SpeedButton1->setText("Save");
  SpeedButton1->setToolTip("Save as text file");
  ComboBox2 = Combo(page, "ComboBox2", {"Time", "Bar"}, 1);
  ComboBox4 = Combo(page, "ComboBox4", {"Both", "Bottom->Top", "Top->Bottom"}, 0);
  ComboBox3 = Combo(page, "ComboBox3", {"Both", "Tops Only", "Bottoms Only"}, 0);
  Panel4 = Named(new QLabel(page), "Panel4");
  Panel4->setFrameShape(QFrame::Panel);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, ComboBox2, ComboBox4, ComboBox3})
    bar->addWidget(w);
  bar->addStretch(1);
  bar->addWidget(Panel4);
  v->addLayout(bar);
  PageControl2 = Named(new QTabWidget(page), "PageControl2");
  PageControl2->setTabPosition(QTabWidget::West);
  RichEdit1 = TextPage(PageControl2, "RichEdit1");
  auto* table_page = new QWidget;
  auto* tv = new QVBoxLayout(table_page);
  BitBtn1 = Named(new QPushButton("HTML", table_page), "BitBtn1");
  BitBtn1->setToolTip("Save as HTML file");
  StringGrid1 = Named(new QTableWidget(table_page), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tv->addWidget(BitBtn1, 0, Qt::AlignLeft);
  tv->addWidget(StringGrid1, 1);
  RichEdit2 = TextPage(PageControl2, "RichEdit2");
  PageControl2->addTab(RichEdit1, "Distance");
  PageControl2->addTab(table_page, "Duistance Table");
  PageControl2->addTab(RichEdit2, "Dates/Statistic");
  v->addWidget(PageControl2, 1);
  // The lists and the table are built with these choices inside the computation, so a change needs
  // a full Recalculate and not just a repaint.
  for (QComboBox* c : {ComboBox2, ComboBox3, ComboBox4})
    connect(c, &QComboBox::activated, this, [this] { Recalculate(); });
  connect(PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  return page;
}

// Each show event starts again with the first histogram mode; the other controls keep their state.
// The members TurnPoints and Dynamic must be set by now, or Recalculate returns and the pages stay
// empty.
void TWW_Zigzag_Info::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  {
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(0);
  }
  Recalculate();
}

// Plain row numbers are handed over, so the order of the items in each combo box is part of the
// contract with the computation. Note the crossing: ComboBox4 feeds the pair filter and ComboBox3
// the point filter.
pendrel::TZigzagStatisticSettings TWW_Zigzag_Info::Settings() const {
  pendrel::TZigzagStatisticSettings s;
  s.Mode = ComboBox1->currentIndex();
  s.Unit = ComboBox2->currentIndex();
  s.PairFilter = ComboBox4->currentIndex();
  s.PointFilter = ComboBox3->currentIndex();
  return s;
}

// Without turning points or a bar table the last Result and the display stay as they are.
void TWW_Zigzag_Info::Recalculate() {
  if (TurnPoints == nullptr || Dynamic == nullptr) return;
  Result = pendrel::ComputeZigzagStatistic(*TurnPoints, Dynamic->History(), SwingHeight,
                                           FilterPercent, Settings());
  ShowResult();
}

void TWW_Zigzag_Info::ShowResult() {
  setWindowTitle(platform::ToQt(Result.Caption));
  Panel3->setText(platform::ToQt(Result.StatText));
  ShowLines(RichEdit1, Result.DistanceLines);
  Panel4->setText(QString::number(Result.DistanceLines.size()));
  // The row count serves for the columns too, so each row of Result.Table must hold at least as
  // many cells as there are rows.
  const auto n = static_cast<int>(Result.Table.size());
  // QTableWidget owns its items: clear deletes the old ones, and setItem below takes over the new
  // ones. The counts must be set before the items, because a cell outside them does not exist.
  StringGrid1->clear();
  StringGrid1->setRowCount(n);
  StringGrid1->setColumnCount(n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      StringGrid1->setItem(
          r, c,
          new QTableWidgetItem(platform::ToQt(
              Result.Table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
  // An empty table has no column 0 to widen.
  if (n > 0) StringGrid1->setColumnWidth(0, 150);
  ShowLines(RichEdit2, Result.DatesLines);
  PaintBox1->update();
}

// Leaves only the controls that act on the tab shown: Distance has Save, Time/Bar and the pair
// filter; the table has Time/Bar alone; Dates has Save and the point filter.
void TWW_Zigzag_Info::PageControl2Change() {
  const int tab = PageControl2->currentIndex();
  SpeedButton1->setVisible(tab != kTableTab);
  ComboBox2->setVisible(tab != kDatesTab);
  ComboBox4->setVisible(tab == kDistanceTab);
  ComboBox3->setVisible(tab == kDatesTab);
}

// The curve, the strip and the axis lie under one another at 2 to 33, 33 to 66 and 66 to 90 per
// cent of the height. They share the left and right edges, so one value has one x in all three.
// Settings are not read again here except the number of bins and the mode for the unit; the
// numbers come from Result.
void TWW_Zigzag_Info::DrawHistogram(platform::TCanvas& canvas, const TRect& rect) {
  canvas.brush = platform::TBrush{platform::clWhite};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const pendrel::TQoraDoubleList& values = Result.Values;
  const double low = Result.RangeMin, high = Result.RangeMax;
  const TRect curve = pendrel::PercentPart(rect, 2, 2, 99, 33);
  const TRect strip = pendrel::PercentPart(rect, 2, 33, 99, 66);
  const TRect axis = pendrel::PercentPart(rect, 2, 66, 99, 90);
  const std::int32_t bins = SpinEdit1->value();
  canvas.pen = platform::TPen{platform::clBlack, 1};
  // Up to and including 500 values are drawn as a histogram; from 501 on the sliding density takes
  // over, with the same number of bins.
  if (values.Count() <= kHistogramValues)
    values.DrawHistogram(canvas, curve, bins, low, high, nullptr);
  else
    values.DrawSlidingDensity(&canvas, curve, bins, 12, low, high, 1, nullptr);
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.brush.style = platform::BrushStyle::Clear;
  // The count goes where the curve leaves room.
  pendrel::TextOutClear(canvas, TRect{rect.Left, rect.Top, rect.Right, curve.Bottom},
                        std::to_string(values.Count()) + " points", platform::clWhite, 1);
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.pen = platform::TPen{platform::clPurple, 1};
  canvas.MoveTo(curve.Left, curve.Bottom);
  canvas.LineTo(curve.Right, curve.Bottom);
  // A range of one value, as three swings trimmed give, stands at the
  // middle of the strip and of an axis one unit wide either side.
  const bool single = low == high;
  canvas.pen = platform::TPen{platform::clRed, 1};
  for (std::int32_t k = 0; k < values.Count(); ++k) {
    const double v = values.Get(k);
    // Values outside the range get no line: with 2 to 8 a value of 12 is left out. The condition
    // is negated as a whole so that a NaN is skipped as well.
    if (!(v >= low && v <= high)) continue;
    // A range without width gives no scale to map with, hence the fixed middle.
    const std::int32_t x = single ? (strip.Left + strip.Right) / 2
                                  : pendrel::ValueToPixel(strip.Left, strip.Right, low, high, v);
    canvas.MoveTo(x, strip.Bottom);
    canvas.LineTo(x, strip.Top + 10);
  }
  canvas.pen = platform::TPen{platform::clBlack, 1};
  canvas.MoveTo(strip.Left, strip.Bottom);
  canvas.LineTo(strip.Right, strip.Bottom);
  // A range whose ends are reversed or NaN has no axis; the frame and base lines above are still
  // drawn.
  if (!(low <= high)) return;
  double a = low, b = high;
  std::string unit;
  AxisUnit(ComboBox1->currentIndex(), a, b, unit);
  // Widened only after the conversion, so that the 1 is one of the units shown. A single length of
  // 0.1 days becomes 144 m and the axis runs from 143 to 145; widened before, it would span two
  // days.
  if (single) {
    a -= 1;
    b += 1;
  }
  canvas.brush.style = platform::BrushStyle::Clear;
  pendrel::DrawValueAxisVertical(canvas, axis, unit, a, b, 0);
  canvas.brush.style = platform::BrushStyle::Solid;
}

// Save is hidden on the table tab, which has no text lines; the test keeps that tab from falling
// through to the dates. Leaving the dialog without a file name ends the method silently.
void TWW_Zigzag_Info::SpeedButton1Click() {
  const int tab = PageControl2->currentIndex();
  if (tab == kTableTab) return;
  const auto file = platform::SaveFileDialog("Save as text file", "", "Text File (*.txt)");
  if (!file) return;
  const std::vector<std::string>& lines =
      tab == kDistanceTab ? Result.DistanceLines : Result.DatesLines;
  std::string bytes;
  // Each line, the last one too, ends with CR LF; an empty list gives an empty file.
  for (const std::string& line : lines) bytes += line + "\r\n";
  if (!platform::WriteFileAtomic(*file, bytes))
    platform::MessageBox("The file " + *file + " could not be written.", "Zigzag Statistic",
                         platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

// Exports the grid as it is displayed, not Result, so what ShowResult put into the cells is what
// is written.
void TWW_Zigzag_Info::BitBtn1Click() {
  const auto file = platform::SaveFileDialog("Save as HTML file", "", "HTML File (*.htm)");
  if (!file) return;
  if (!pendrel::WriteTableHtml(*StringGrid1, *file))
    platform::MessageBox("The file " + *file + " could not be written.", "Zigzag Statistic",
                         platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

namespace pendrel {

// The points and the table are kept as pointers, not copied, so both must live until ExecModal
// returns. The fields are filled before that call because showing the window computes at once. The
// window is deleted explicitly; as a child it would otherwise stay until the analyzer goes.
void ShowZigzagStatistic(QWidget& analyzer, const QFont& font, const TTurnPoint_Info_List& points,
                         const TFindDynamic& table, double swing_height,
                         std::int32_t filter_percent) {
  auto* window = new TWW_Zigzag_Info(&analyzer);
  window->setFont(font);
  window->TurnPoints = &points;
  window->Dynamic = &table;
  window->SwingHeight = swing_height;
  window->FilterPercent = filter_percent;
  platform::ExecModal(*window);
  delete window;
}

}  // namespace pendrel
