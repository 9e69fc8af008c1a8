/*
 * Shows one back-testing record in a tabbed window and turns it into HTML and text files.
 * SetRecord or TakeHandOver chooses the record, ShowBackTestingResults fills the boxes and pages
 * from it, and after that the user's choices drive the window. The choices of output, criterion
 * and mode lead to BuildResultGrids, which refills the tables and the hour curve; the variance
 * controls lead to RecountVariancePage, which renews Balance and VarianceEntries for the paint
 * handlers. While code fills the boxes, filling_ holds both of them back. Positions in the boxes
 * double as indexes into the record, so their entries must keep the record's order.
 */
#include "models/neural/ui/backtest_results_viewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/table_output.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/backtest/result_grids.h"
#include "models/neural/ui/backtest_paint_box.h"
#include "models/neural/ui/net_file_dialogs.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::platform::FromQt;
using pendrel::platform::TCanvas;
using pendrel::platform::ToQt;

namespace {

constexpr char kResultsFilter[] = "BT Results (*.bt_result)";
constexpr char kHtmlFilter[] = "HTML Document (*.htm)";
constexpr char kHtmlFileFilter[] = "HTML file (*.htm)";
constexpr char kTextFilter[] = "Text File (*.txt)";
constexpr char kBalanceFilter[] = "Text Fle (*.txt)";
// Goes into the heading cells of the brief and detailed tables in WriteResultsHtml; the leading
// space separates it from the tag name.
constexpr char kHeaderAttribute[] = " bgcolor=\"#CCFFCC\"";

// TColor keeps red in the lowest byte and blue in the third, the reverse of HTML notation:
// 0x0000FF is red and 0xFF0000 is blue.
constexpr pendrel::platform::TColor kRed = 0x0000FF;
constexpr pendrel::platform::TColor kBlue = 0xFF0000;
constexpr pendrel::platform::TColor kTeal = 0x808000;

// The values are tab positions in PageControl11 and must follow the order of the addTab calls in
// the constructor. The last tab, Forecast, has index 5 and no name here; PageChanged treats it
// like any page that is neither detailed, natural nor variance.
enum TPage { kDetailedPage, kStatisticPage, kModelOutputsPage, kNaturalPage, kVariancePage };

// Paints a grid cell in the look of its text: the background and font by
// the cell's markers and percentage, the text before "<br>" with its style
// markers, the rest below it.
class TBTGridDelegate : public QStyledItemDelegate {
 public:
  // A null scroll bar is allowed and counts as the value 100. The QPointer member also turns null
  // when the bar is destroyed, so a late paint falls back to the same value.
  TBTGridDelegate(pendrel::TBTGridKind kind, QScrollBar* scroll, QObject* parent)
      : QStyledItemDelegate(parent), kind_(kind), scroll_(scroll) {}

  // The look is worked out anew at every paint from the cell's text, its position and the scroll
  // bar's current value. That is why moving the bar needs a repaint but no refilling of the grid.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const std::string text = FromQt(index.data().toString());
    const pendrel::TBTCellLook look = pendrel::CellLook(
        kind_, index.row(), index.column(), text, scroll_ != nullptr ? scroll_->value() : 100);
    // The canvas works on the view's own painter, so pen, brush and font must be put back or the
    // cells painted next would inherit them.
    painter->save();
    TCanvas canvas(*painter);
    const QRect r = option.rect;
    canvas.brush = {look.Background, pendrel::platform::BrushStyle::Solid};
    canvas.FillRect(r);
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    canvas.font.name = FromQt(option.font.family());
    canvas.font.color = look.FontColor;
    canvas.font.bold = look.Bold;
    canvas.font.underline = look.Underline;
    std::string first, second;
    pendrel::CellLines(text, first, second);
    // The width is measured without the style markers because these take no room on the screen;
    // counting them would shift the text to the left. In a cell 100 wide, a text of 40 starts 30
    // from the left edge. A text wider than the cell gets a negative offset and sticks out equally
    // on both sides.
    const int width = canvas.TextWidth(pendrel::WithoutStyleMarkers(first));
    pendrel::DrawStyledText(canvas, r.left() + (r.width() - width) / 2, r.top() + 1, first);
    if (!second.empty()) {
      // Bold and underline belong to the first line, so they are switched off before the second is
      // measured; a bold measurement would put the plain text off centre.
      canvas.font.bold = false;
      canvas.font.underline = false;
      const int w2 = canvas.TextWidth(second);
      canvas.TextOut(r.left() + (r.width() - w2) / 2, r.top() + 1 + option.fontMetrics.height(),
                     second);
    }
    painter->restore();
  }

 private:
  pendrel::TBTGridKind kind_;
  QPointer<QScrollBar> scroll_;
};

// The grids have no Qt headers on show, since their first rows hold the headings. The hidden
// vertical header still counts: FillGrid takes the basic row height from it.
QTableWidget* NewGrid(QWidget* parent, const char* name) {
  auto* grid = Named(new QTableWidget(parent), name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  return grid;
}

std::vector<std::string> RowTexts(const QTableWidget& grid, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < grid.columnCount(); ++c) {
    const QTableWidgetItem* item = grid.item(row, c);
    // A cell without an item gives an empty text instead of being left out, so that positions in
    // the result stay equal to column numbers for the export lines.
    cells.push_back(item != nullptr ? FromQt(item->text()) : "");
  }
  return cells;
}

// A copy of the grid's first rows without style markers, for the HTML
// report.
void StrippedCopy(const QTableWidget& grid, int rows, QTableWidget& copy) {
  copy.setFont(grid.font());
  copy.setColumnCount(grid.columnCount());
  copy.setRowCount(rows);
  for (int c = 0; c < grid.columnCount(); ++c) copy.setColumnWidth(c, grid.columnWidth(c));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < grid.columnCount(); ++c) {
      const QTableWidgetItem* item = grid.item(r, c);
      copy.setItem(r, c,
                   new QTableWidgetItem(ToQt(
                       pendrel::WithoutControls(item != nullptr ? FromQt(item->text()) : "", 31))));
    }
}

// Cancelling gives an empty optional, which the callers take as the end of the action without a
// message. Otherwise the extension is forced: with ".htm", a typed "run.txt" comes back as
// "run.htm".
std::optional<std::string> AskSaveName(const char* title, const std::string& folder,
                                       const char* filter, const char* extension) {
  std::optional<std::string> name = pendrel::platform::SaveFileDialog(title, folder, filter);
  if (!name) return name;
  return pendrel::ChangeFileExt(*name, extension);
}

// Each line gets its own line end, the last one too, and an empty list writes an empty file. The
// result is false when the file could not be written; telling the user is left to the caller.
bool WriteLines(const std::string& file_name, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return pendrel::platform::WriteFileAtomic(file_name, text);
}

}  // namespace

// ---- Construction ----------------------------------------------------------

TWWPD_NN_BT_View::TWWPD_NN_BT_View(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WWPD_NN_BT_View");
  setWindowTitle("BackTesting Result");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(900, 640);
  auto* layout = new QVBoxLayout(this);
  // The two bars come before the pages because the grid delegates are handed ScrollBar1 when the
  // pages are built; built later, the bar would reach them as an unset pointer.
  layout->addWidget(BuildTopBar());
  layout->addWidget(BuildSelectionBar());
  PageControl11 = Named(new QTabWidget(this), "PageControl11");
  PageControl11->addTab(BuildDetailedPage(), "Detailed Report");
  WebBrowser1 = Named(new TNetPageViewer(PageControl11), "WebBrowser1");
  PageControl11->addTab(WebBrowser1, "Statistic Report");
  PageControl11->addTab(BuildModelOutputsPage(), "Model:Outputs");
  PageControl11->addTab(BuildNaturalCyclesPage(), "Natural Cycles");
  PageControl11->addTab(BuildVariancePage(), "Variance");
  PageControl11->addTab(BuildForecastPage(), "Forecast");
  layout->addWidget(PageControl11, 1);
  // Connected after the tabs are in, because adding the first tab already changes the current
  // page. The call below then sets the starting visibility once, with the widgets in place.
  connect(PageControl11, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
  PageChanged();
}

TWWPD_NN_BT_View::~TWWPD_NN_BT_View() = default;

// Save and Backup run the same handler, so both ask for a name and write the same kind of file.
QWidget* TWWPD_NN_BT_View::BuildTopBar() {
  auto* panel = Named(new QWidget(this), "Panel5");
  auto* row = new QHBoxLayout(panel);
  BitBtnWrite = pendrel::NewNamedButton(panel, "BitBtnWrite", "Save");
  BitBtnWrite->setToolTip("Save BT Results");
  BitBtnRead = pendrel::NewNamedButton(panel, "BitBtnRead", "Open");
  BitBtnRead->setToolTip("Open BT Results");
  BitBtnBackup = pendrel::NewNamedButton(panel, "BitBtnBackup", "Backup");
  BitBtn1 = pendrel::NewNamedButton(panel, "BitBtn1", "HTML");
  ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, panel), "ScrollBar1");
  // The range is set before the signal is connected. The handler touches StringGrid1 and
  // StringGrid2, which do not exist yet while this bar is being built.
  ScrollBar1->setRange(25, 100);
  ScrollBar1->setValue(100);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnWrite, BitBtnRead, BitBtnBackup, BitBtn1})
    row->addWidget(w);
  row->addWidget(ScrollBar1, 1);
  connect(BitBtnWrite, &QPushButton::clicked, this, [this] { BitBtnWriteClick(); });
  connect(BitBtnBackup, &QPushButton::clicked, this, [this] { BitBtnWriteClick(); });
  connect(BitBtnRead, &QPushButton::clicked, this, [this] { BitBtnReadClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] {
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
  });
  return panel;
}

QWidget* TWWPD_NN_BT_View::BuildSelectionBar() {
  auto* panel = Named(new QWidget(this), "Panel1");
  auto* row = new QHBoxLayout(panel);
  Image1 = Named(new QLabel(panel), "Image1");
  ComboBox1 = Named(new QComboBox(panel), "ComboBox1");
  Label1 = Named(new QLabel("Criteria", panel), "Label1");
  ComboBox2 = Named(new QComboBox(panel), "ComboBox2");
  ComboBox3 = Named(new QComboBox(panel), "ComboBox3");
  // The positions are the mode number K handed to BuildResultGrids: 0 for the neural net, 1 for
  // the linear model. ShowBackTestingResults relies on this when it selects entry 1 for a record
  // without a net.
  ComboBox3->addItems({"Neural Net", "Linear Model"});
  row->addWidget(Image1);
  row->addWidget(ComboBox1, 1);
  row->addWidget(Label1);
  row->addWidget(ComboBox2, 1);
  row->addWidget(ComboBox3);
  // The signal activated comes from a choice by the user and not from setCurrentIndex. Code that
  // moves these boxes must therefore call BuildResultGrids itself, as ShowBackTestingResults and
  // WriteResultsHtml do.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3})
    connect(box, &QComboBox::activated, this, [this] { BuildResultGrids(); });
  return panel;
}

QWidget* TWWPD_NN_BT_View::BuildDetailedPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  StringGrid1 = NewGrid(page, "StringGrid1");
  // A view does not own its delegate, so the grid is also given as the delegate's parent and
  // deletes it with itself.
  StringGrid1->setItemDelegate(
      new TBTGridDelegate(pendrel::TBTGridKind::kSteps, ScrollBar1, StringGrid1));
  column->addWidget(StringGrid1, 1);
  BitBtn4 = pendrel::NewNamedButton(page, "BitBtn4", "Text");
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  column->addWidget(BitBtn4);
  Panel4 = Named(new QLabel(page), "Panel4");
  Panel3 = Named(new QLabel(page), "Panel3");
  Panel12 = Named(new QLabel(page), "Panel12");
  for (QLabel* panel : {Panel4, Panel3}) {
    panel->setStyleSheet("background-color: yellow");
    column->addWidget(panel);
  }
  column->addWidget(Panel12);
  return page;
}

QWidget* TWWPD_NN_BT_View::BuildModelOutputsPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  auto* row = new QHBoxLayout();
  SpeedButton1 = Named(new QToolButton(page), "SpeedButton1");
  SpeedButton1->setText("HTML");
  CheckBox1 = Named(new QCheckBox("Point +/- stat", page), "CheckBox1");
  CheckBox2 = Named(new QCheckBox("Point Correlation", page), "CheckBox2");
  // Both boxes start checked, so the first filling of the table includes the point statistics and
  // the point correlation. BuildResultGrids reads them at every rebuild.
  CheckBox1->setChecked(true);
  CheckBox2->setChecked(true);
  row->addWidget(SpeedButton1);
  row->addWidget(CheckBox1);
  row->addWidget(CheckBox2);
  row->addStretch(1);
  column->addLayout(row);
  StringGrid2 = NewGrid(page, "StringGrid2");
  StringGrid2->setFont(QFont("Arial"));
  StringGrid2->setItemDelegate(
      new TBTGridDelegate(pendrel::TBTGridKind::kModelOutputs, ScrollBar1, StringGrid2));
  column->addWidget(StringGrid2, 1);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  for (QCheckBox* box : {CheckBox1, CheckBox2})
    connect(box, &QCheckBox::clicked, this, [this] { BuildResultGrids(); });
  // The tooltip of the whole table takes the text in the first column of the clicked row and keeps
  // it until the next click; a row without an item there clears it.
  connect(StringGrid2, &QTableWidget::cellClicked, this, [this](int row, int) {
    const QTableWidgetItem* item = StringGrid2->item(row, 0);
    StringGrid2->setToolTip(item != nullptr ? item->text() : QString());
  });
  return page;
}

QWidget* TWWPD_NN_BT_View::BuildNaturalCyclesPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  auto* row = new QHBoxLayout();
  ComboBox4 = Named(new QComboBox(page), "ComboBox4");
  ComboBox4->addItem("Time");
  ComboBox5 = Named(new QComboBox(page), "ComboBox5");
  row->addWidget(ComboBox4);
  row->addWidget(ComboBox5, 1);
  column->addLayout(row);
  PaintBox1 = Named(new pendrel::TBTPaintBox(page), "PaintBox1");
  PaintBox1->OnPaint = [this](TCanvas& c, int w, int h) { PaintHours(c, w, h); };
  column->addWidget(PaintBox1, 1);
  // This box reports any change of index, also one made by code, unlike ComboBox5 below. Hence the
  // item is added before the connection, and ShowBackTestingResults sets the index while filling_
  // is on.
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { BuildResultGrids(); });
  connect(ComboBox5, &QComboBox::activated, this, [this] { BuildResultGrids(); });
  return page;
}

QWidget* TWWPD_NN_BT_View::BuildVarianceControls() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  ComboBox6 = Named(new QComboBox(box), "ComboBox6");
  column->addWidget(ComboBox6);
  auto* row = new QHBoxLayout();
  CheckBox3 = Named(new QCheckBox("Neural Net", box), "CheckBox3");
  CheckBox4 = Named(new QCheckBox("Linear", box), "CheckBox4");
  CheckBox3->setChecked(true);
  CheckBox4->setChecked(true);
  // The two limits are independent, so Min can be set above Max. The drawing code sorts the pair
  // before use; RecountVariancePage passes them on as they stand. The starting values lie 18 on
  // either side of 50, which puts the 50 line in the middle of the diagram.
  SpinEditMin = NamedSpin(box, "SpinEditMin", 2, 98, 32);
  SpinEditMax = NamedSpin(box, "SpinEditMax", 2, 98, 68);
  row->addWidget(CheckBox3);
  row->addWidget(CheckBox4);
  row->addWidget(new QLabel("Min", box));
  row->addWidget(SpinEditMin);
  row->addWidget(new QLabel("Max", box));
  row->addWidget(SpinEditMax);
  column->addLayout(row);
  Panel9 = Named(new QLabel(box), "Panel9");
  Panel14 = Named(new QLabel(box), "Panel14");
  column->addWidget(Panel9);
  column->addWidget(Panel14);
  CheckListBox1 = Named(new TCheckListBox(box), "CheckListBox1");
  column->addWidget(CheckListBox1, 1);
  PageControl2 = Named(new QTabWidget(box), "PageControl2");
  // The position of a tab here is the SampleMode given to RecountVariance: 0 All, 1 First %X, 2
  // Selected, 3 Time. A tab inserted in between would change the meaning of the later ones, and of
  // the test for page 2 below.
  PageControl2->addTab(new QWidget(PageControl2), "All");
  auto* first = new QWidget(PageControl2);
  auto* first_form = new QFormLayout(first);
  SpinEditLBC = NamedSpin(first, "SpinEditLBC", 0, 10000000, 0);
  first_form->addRow("Sample Size", SpinEditLBC);
  PageControl2->addTab(first, "First %X");
  PageControl2->addTab(new QWidget(PageControl2), "Selected");
  auto* time = new QGroupBox("Exclude hours", PageControl2);
  auto* time_column = new QVBoxLayout(time);
  Memo2 = Named(new QPlainTextEdit("0:00  5:00", time), "Memo2");
  // Typing in Memo2 starts no recount, as half-typed hours would be read; the lines take effect
  // with this button or with the next recount from another control.
  BitBtn3 = pendrel::NewNamedButton(time, "BitBtn3", "OK");
  auto* note = new QLabel("Use military time", time);
  note->setStyleSheet("color: red; background-color: yellow");
  time_column->addWidget(Memo2);
  time_column->addWidget(BitBtn3);
  time_column->addWidget(note);
  PageControl2->addTab(time, "Time");
  column->addWidget(PageControl2);

  const auto recount = [this] { RecountVariancePage(); };
  // A change of model also rebuilds the result grids, while the other controls of this page affect
  // just the variance figures.
  connect(ComboBox6, &QComboBox::activated, this, [this] {
    RecountVariancePage();
    BuildResultGrids();
  });
  connect(CheckBox3, &QCheckBox::clicked, this, recount);
  connect(CheckBox4, &QCheckBox::clicked, this, recount);
  connect(SpinEditMin, &QSpinBox::valueChanged, this, recount);
  connect(SpinEditMax, &QSpinBox::valueChanged, this, recount);
  // This signal is also sent when code checks an entry. Filling the list with 20 criteria would
  // start a recount for each of them if filling_ did not stop it.
  connect(CheckListBox1, &QListWidget::itemChanged, this, recount);
  connect(SpinEditLBC, &QSpinBox::valueChanged, this, recount);
  connect(BitBtn3, &QPushButton::clicked, this, recount);
  // Connected after the tabs are added, since GroupBoxInterval is created later, in
  // BuildVariancePage, and the first addTab would already call this handler. The strip for
  // choosing an interval is shown with tab 2, "Selected", and hidden with the others.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this](int page) {
    GroupBoxInterval->setVisible(page == 2);
    RecountVariancePage();
  });
  return box;
}

QWidget* TWWPD_NN_BT_View::BuildVariancePage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  row->addWidget(BuildVarianceControls());
  PageControl1 = Named(new QTabWidget(page), "PageControl1");
  PageControl1->setTabPosition(QTabWidget::West);

  auto* diagram = new QWidget(PageControl1);
  auto* diagram_column = new QVBoxLayout(diagram);
  PaintBox2 = Named(new pendrel::TBTPaintBox(diagram), "PaintBox2");
  PaintBox2->OnPaint = [this](TCanvas& c, int w, int h) { PaintDiagram(c, w, h); };
  // Panel9 is shared: over the diagram it shows the percentage under the mouse, over the strip the
  // date and time from StripMouseMove.
  PaintBox2->OnMouseMove = [this](Qt::MouseButtons, int x, int) {
    Panel9->setText(ToQt(DiagramPercentText(x, PaintBox2->width())));
  };
  diagram_column->addWidget(PaintBox2, 1);
  GroupBoxInterval = Named(new QGroupBox("Interval", diagram), "GroupBoxInterval");
  auto* interval_row = new QHBoxLayout(GroupBoxInterval);
  PaintBox3 = Named(new pendrel::TBTPaintBox(GroupBoxInterval), "PaintBox3");
  PaintBox3->setMinimumHeight(40);
  PaintBox3->OnPaint = [this](TCanvas& c, int w, int h) { PaintStrip(c, w, h); };
  PaintBox3->OnMouseDown = [this](Qt::MouseButtons, int x, int) { StripMouseDown(x); };
  PaintBox3->OnMouseMove = [this](Qt::MouseButtons b, int x, int) { StripMouseMove(b, x); };
  PaintBox3->OnMouseUp = [this](Qt::MouseButtons, int x, int) { StripMouseUp(x); };
  SpinButtonUp = Named(new QToolButton(GroupBoxInterval), "SpinButton1Up");
  SpinButtonUp->setArrowType(Qt::RightArrow);
  SpinButtonDown = Named(new QToolButton(GroupBoxInterval), "SpinButton1Down");
  SpinButtonDown->setArrowType(Qt::LeftArrow);
  interval_row->addWidget(SpinButtonDown);
  interval_row->addWidget(PaintBox3, 1);
  interval_row->addWidget(SpinButtonUp);
  // One click shifts both ends of the selection by one step, to the right or to the left, and
  // recounts.
  connect(SpinButtonUp, &QToolButton::clicked, this, [this] { MoveSelection(1); });
  connect(SpinButtonDown, &QToolButton::clicked, this, [this] { MoveSelection(-1); });
  // Hidden at first to agree with the starting tab "All"; from then on the handler of PageControl2
  // decides.
  GroupBoxInterval->setVisible(false);
  diagram_column->addWidget(GroupBoxInterval);
  PageControl1->addTab(diagram, "Diagram");

  Memo1 = Named(new QListWidget(PageControl1), "Memo1");
  PageControl1->addTab(Memo1, "Table");

  auto* pz = new QWidget(PageControl1);
  auto* pz_column = new QVBoxLayout(pz);
  PaintBox4 = Named(new pendrel::TBTPaintBox(pz), "PaintBox4");
  PaintBox4->OnPaint = [this](TCanvas& c, int w, int h) { PaintBalance(c, w, h); };
  pz_column->addWidget(PaintBox4, 1);
  auto* pz_row = new QHBoxLayout();
  // A change recounts the whole page, because the smoothing is applied inside RecountVariance and
  // not when the curve is drawn. The text export of this page therefore holds the smoothed values.
  SpinEdit1 = NamedSpin(pz, "SpinEdit1", 0, 10000, 0);
  BitBtn2 = pendrel::NewNamedButton(pz, "BitBtn2", "Text");
  pz_row->addWidget(new QLabel("Smooth", pz));
  pz_row->addWidget(SpinEdit1);
  pz_row->addWidget(BitBtn2);
  pz_column->addLayout(pz_row);
  PageControl1->addTab(pz, "PZ");
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RecountVariancePage(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  row->addWidget(PageControl1, 1);
  return page;
}

QWidget* TWWPD_NN_BT_View::BuildForecastPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  StringGrid1A = NewGrid(page, "StringGrid1A");
  StringGrid1A->setItemDelegate(
      new TBTGridDelegate(pendrel::TBTGridKind::kSteps, ScrollBar1, StringGrid1A));
  column->addWidget(StringGrid1A, 1);
  BitBtn5 = pendrel::NewNamedButton(page, "BitBtn5", "Text");
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  column->addWidget(BitBtn5);
  return page;
}

// ---- The record ------------------------------------------------------------

void TWWPD_NN_BT_View::SetRecord(pendrel::TBack_Testing_Info* info, pendrel::TFindDynamic* table) {
  // Just the pointers are kept, so the record and the table must outlive their use by this window.
  // Nothing is redrawn here; ShowBackTestingResults has to follow. Either pointer may be null:
  // without a record most actions return at once, and without a table Open and the balance export
  // do nothing.
  info_ = info;
  table_ = table;
}

void TWWPD_NN_BT_View::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  // The window owns this new record. Assigning it frees an earlier own record, to which info_ may
  // still point, so SetRecord must follow directly.
  own_record_ = std::make_unique<pendrel::TBack_Testing_Info>();
  SetRecord(own_record_.get(), hand_over.Links.BarTable);
}

// Can be called again for the same or another record. It works in two stretches with filling_ on,
// and each ends with an explicit rebuild, so that the figures are computed once from finished
// boxes and not once for each entry.
void TWWPD_NN_BT_View::ShowBackTestingResults() {
  if (info_ == nullptr) return;
  pendrel::TBack_Testing_Info& info = *info_;
  Panel12->setText(ToQt("LR=" + pendrel::TrimShort(pendrel::StrFormat("%7.6f", info.General.LR)) +
                        "  Momentum=" + pendrel::StrFormat("%f", info.General.Momentum) +
                        "   NN Variance=" +
                        pendrel::TrimShort(pendrel::StrFormat("%7.6f", info.General.NNVariance))));
  // From here to the release below, clearing and refilling the boxes must not reach
  // BuildResultGrids, which would combine indexes of half-filled boxes with the new record.
  filling_ = true;
  RankingLines.clear();
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox5, ComboBox6}) box->clear();
  // Grids, lists, curves and the report page are emptied together; a part left out would go on
  // showing the figures of the record before. The paint boxes are updated at the end because they
  // draw from the series just cleared.
  if (!pendrel::CanShowResults(info)) {
    // Nothing of an earlier record stays.
    for (QTableWidget* grid : {StringGrid1, StringGrid1A, StringGrid2}) FillGrid(grid, {});
    CheckListBox1->clear();
    Memo1->clear();
    VarianceEntries.clear();
    Balance.Clear();
    HourBalance.Clear();
    WebBrowser1->clear();
    filling_ = false;
    for (QWidget* box : {PaintBox1, PaintBox2, PaintBox3, PaintBox4}) box->update();
    return;
  }
  for (const auto& output : info.Outputs) ComboBox1->addItem(ToQt(output->FullName));
  for (const pendrel::TBT_Criterion& c : info.Criteria)
    ComboBox2->addItem(ToQt(pendrel::CriterionDescription(c, 1)));
  for (const pendrel::TBT_Model_Info& m : info.Models) {
    ComboBox5->addItem(ToQt(pendrel::NNModelDescription(m, 2)));
    ComboBox6->addItem(ToQt(pendrel::NNModelDescription(m, 2)));
  }
  // An index outside the box falls back to the first entry, for instance 7 in a box of 4 entries.
  // In an empty box the current index stays -1.
  const auto choose = [](QComboBox* box, std::int32_t index) {
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
  };
  // The best output, mode and criterion count just when BestModel points to an existing model;
  // otherwise all three boxes start at their first entry.
  const bool best = info.BestModel >= 0 && info.BestModel < info.ModelCount();
  choose(ComboBox1, best ? info.BestOutput : 0);
  choose(ComboBox3, best ? info.BestK : 0);
  choose(ComboBox2, best ? info.BestCriterion : 0);
  ComboBox4->setCurrentIndex(0);
  ComboBox5->setCurrentIndex(0);
  ComboBox6->setCurrentIndex(0);
  // Must be off before the next call, as BuildResultGrids returns without doing anything while it
  // is on.
  filling_ = false;
  BuildResultGrids();
  WriteRankingReport();

  const pendrel::TBackTestingSettings& settings = pendrel::BackTestingSettings();
  Panel4->setText(
      ToQt("See Statistic Report: " + pendrel::StatisticReportPath(settings.BTReportName)));
  Panel3->setText(
      ToQt("See Detailed Report: " + pendrel::DetailedReportPath(settings.BTReportName)));
  // Without a neural net the linear model is shown, whatever BestK said. Setting the index sends
  // no activated signal, so the grids are built once more below.
  if (!info.HasNeuralNetModel()) ComboBox3->setCurrentIndex(1);
  BuildResultGrids();

  filling_ = true;
  // The sample size starts at the full number of increments.
  SpinEditLBC->setValue(info.Increments);
  CheckListBox1->clear();
  for (int i = 0; i < ComboBox2->count(); ++i) {
    // Entry i stands for criterion i, and RecountVariancePage sets bit i from it, so this list
    // must keep the order of ComboBox2.
    CheckListBox1->AddItem(FromQt(ComboBox2->itemText(i)));
    CheckListBox1->SetChecked(i, true);
  }
  // The start values are reversed, first above last, so that a record without any step moment
  // leaves LastMoment below FirstMoment and LastStep below FirstStep. PaintStrip, PaintBalance and
  // StripStep test for this and draw or compute nothing then.
  FirstMoment = 1000000;
  LastMoment = -100000;
  FirstStep = 100000000;
  LastStep = -10000000;
  // A step beyond the stored moments counts as missing, so the loop below may run to Increments
  // even when StepMoments is shorter.
  const auto moment = [&](std::int32_t s) {
    const auto at = static_cast<std::size_t>(s);
    return at < info.StepMoments.size() ? info.StepMoments[at] : pendrel::kMissing;
  };
  if (!pendrel::IsMissing(moment(0))) {
    FirstMoment = moment(0);
    FirstStep = 0;
  }
  // Step 0 and step Increments both belong to the run, hence the test with <=. The last step with
  // a moment wins: with Increments 4 and moments at 0, 1 and 3, LastStep becomes 3.
  for (std::int32_t s = 0; s <= info.Increments; ++s)
    if (!pendrel::IsMissing(moment(s))) {
      LastMoment = moment(s);
      LastStep = s;
    }
  // Brings the range into 0 to Increments, also from the reversed start values. With Increments
  // 200 and no moments, the first line gives 200 and the second clamps to 200 as well. The order
  // matters: SelectedFirst is the lower bound of the clamp and must already be limited by
  // Increments.
  SelectedFirst = std::max(0, std::min(FirstStep, info.Increments));
  SelectedLast = std::clamp(LastStep, SelectedFirst, info.Increments);
  PaintBox3->update();
  // Going back to "All" also hides the interval strip through the tab's handler; its recount is
  // still held back, and the one at the end does the work.
  PageControl2->setCurrentIndex(0);
  filling_ = false;
  RecountVariancePage();
}

// Replaces the whole content of a grid. The number of columns is taken from the first row, so the
// rows should be equally long; an empty list leaves a grid of no rows and no columns.
void TWWPD_NN_BT_View::FillGrid(QTableWidget* grid,
                                const std::vector<std::vector<std::string>>& cells) {
  grid->clear();
  grid->setRowCount(static_cast<int>(cells.size()));
  grid->setColumnCount(cells.empty() ? 0 : static_cast<int>(cells[0].size()));
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c)
      grid->setItem(static_cast<int>(r), static_cast<int>(c),
                    new QTableWidgetItem(ToQt(cells[r][c])));
  // Rows 0 and 2 get double height, which leaves room for the second text line the delegate draws
  // after "<br>". With a basic height of 30 they become 60. The forecast grid keeps single height
  // throughout.
  const int height = grid->verticalHeader()->defaultSectionSize();
  for (int r = 0; r < grid->rowCount(); ++r)
    grid->setRowHeight(r, grid != StringGrid1A && (r == 0 || r == 2) ? 2 * height : height);
  grid->viewport()->update();
}

// Rebuilds the three tables from the current positions of the boxes, then the hour curve, which
// depends on the same output, mode and criterion. An empty box passes on its index of -1.
void TWWPD_NN_BT_View::BuildResultGrids() {
  if (filling_ || info_ == nullptr) return;
  const pendrel::TBTResultGrids grids = pendrel::BuildResultGrids(
      *info_, ComboBox1->currentIndex(), ComboBox3->currentIndex(), ComboBox2->currentIndex(),
      CheckBox1->isChecked() ? 1 : 0, CheckBox2->isChecked());
  FillGrid(StringGrid1, grids.Detailed);
  FillGrid(StringGrid1A, grids.Forecast);
  // Without results the table stays empty, also after a record with them.
  FillGrid(StringGrid2, grids.ModelOutputs);
  FillHourHistogram();
}

// Keeps the ranking lines for WriteResultsHtml, writes them as a page and shows that page as read
// back from the disk. The lines stay available even if the writing fails; the viewer then keeps
// its previous content.
void TWWPD_NN_BT_View::WriteRankingReport() {
  if (info_ == nullptr) return;
  RankingLines = pendrel::RankingReportLines(*info_);
  const std::string path = pendrel::ProgramFilePath("") + pendrel::kRankingReportFile;
  if (!pendrel::platform::WriteFileAtomic(path, pendrel::RankingReportPage(RankingLines))) return;
  // A page that cannot be read is not shown; the viewer goes on.
  std::string page;
  if (pendrel::platform::ReadFileBytes(path, page)) WebBrowser1->setHtml(ToQt(page));
}

// Uses the window itself as the workshop: it moves the choice boxes, lets BuildResultGrids fill
// StringGrid1 and copies the outcome into the page. RankingLines must come from an earlier
// ShowBackTestingResults. The result is false without a record or when the file cannot be written.
bool TWWPD_NN_BT_View::WriteResultsHtml(const std::string& file_name) {
  if (info_ == nullptr) return false;
  const pendrel::TBack_Testing_Info& info = *info_;
  std::string html = pendrel::HtmlReportHeader(pendrel::kBackTestingReportTitle) + "\r\n";
  const std::string price =
      table_ != nullptr
          ? pendrel::HtmlEscape(pendrel::BackTestingBaseName(table_->History().LoadedFileName))
          : "";
  if (info.FileName.empty())
    html += "<center><font size=\"3\"><b>Price Data: " + price + "<br></b></font><br><br>\r\n";
  else
    html += "<center><font size=\"3\"><b>Scenario: " +
            pendrel::HtmlEscape(pendrel::BackTestingBaseName(info.FileName)) +
            "<br>Price Data: " + price + "<br></b></font><br><br>\r\n";
  html +=
      "<br><center><font size=\"5\" color=\"#FF0000\"><b>Back Testing "
      "Results<br></b></font><br>\r\n";
  for (const std::string& line : RankingLines) html += line + "\r\n";

  // Runs through the outputs, within them the criteria and within these the modes, and calls write
  // after each rebuild. With 3 outputs, 4 criteria and 2 modes that makes 24 tables. The explicit
  // rebuild is needed because setting an index from code starts none.
  const auto combinations = [&](const auto& write) {
    for (int o = 0; o < ComboBox1->count(); ++o)
      for (int c = 0; c < ComboBox2->count(); ++c)
        for (int k = 0; k < ComboBox3->count(); ++k) {
          ComboBox1->setCurrentIndex(o);
          ComboBox2->setCurrentIndex(c);
          ComboBox3->setCurrentIndex(k);
          BuildResultGrids();
          write(pendrel::HtmlEscape(FromQt(ComboBox3->currentText())),
                pendrel::HtmlEscape(FromQt(ComboBox1->currentText())),
                pendrel::HtmlEscape(FromQt(ComboBox2->currentText())));
        }
  };
  // Works on a temporary copy, since the style markers would appear as stray characters in the
  // page while the visible grid still needs them for its look.
  const auto table = [&](int rows) {
    QTableWidget copy;
    StrippedCopy(*StringGrid1, rows, copy);
    pendrel::WriteGridHtmlStyled(copy, html, 1, 3, kHeaderAttribute, -1, rows);
  };
  html += "<br><br><center><font size=\"5\" color=\"#FF0000\"><b>Brief Report<br></b></font>\r\n";
  combinations([&](const std::string& k, const std::string& o, const std::string& c) {
    html += "<br><br><br><center><b>" + k + "; " + o + "; " + c + "\r\n";
    // Takes the five rows above the step rows, the same ones the detailed text export leaves out.
    // The minimum covers a grid with fewer rows.
    table(std::min(5, StringGrid1->rowCount()));
  });
  if (info.Detailed != 0) {
    html +=
        "<br><br><center><font size=\"5\" color=\"#FF0000\"><b>Detailed "
        "Report<br></b></font><br>\r\n";
    combinations([&](const std::string& k, const std::string& o, const std::string& c) {
      html += "<br><br><br><center><b>Mode: " + k + "<br>Price Events: " + o +
              "<br>Criterion: " + c + "\r\n";
      table(StringGrid1->rowCount());
    });
  }
  html += "<br><br>" + pendrel::HtmlReportFooter() + "\r\n";
  // The loops leave the boxes at their last entries. Afterwards the first entry of each is chosen,
  // whatever was selected before the export, and the grids are rebuilt to match.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3}) box->setCurrentIndex(0);
  BuildResultGrids();
  return pendrel::platform::WriteFileAtomic(file_name, html);
}

// ---- Files and exports -----------------------------------------------------

void TWWPD_NN_BT_View::BitBtnWriteClick() {
  if (info_ == nullptr) return;
  const std::string folder = pendrel::ProgramFilePath("Reports");
  const std::optional<std::string> name =
      AskSaveName("Save BT Results", folder, kResultsFilter, ".bt_result");
  if (!name) return;
  // A failure to create the folder is not reported here; if it matters for the chosen name, the
  // write below fails and gives the message.
  std::error_code ignored;
  std::filesystem::create_directories(pendrel::platform::NativePath(folder), ignored);
  // FileName changes just after a successful write, because WriteResultsHtml prints it as the name
  // of the scenario.
  if (pendrel::WriteBackTestingInfo(*info_, *name, true))
    info_->FileName = *name;
  else
    pendrel::platform::ShowMessage("Can not write " + *name);
}

void TWWPD_NN_BT_View::BitBtnReadClick() {
  if (info_ == nullptr || table_ == nullptr) return;
  const std::optional<std::string> name = pendrel::platform::OpenFileDialog(
      "Open BT Results", pendrel::ProgramFilePath("Reports"), kResultsFilter);
  if (!name) return;
  // Collects the moments of the loaded bars as the time axis for reading. Bars are numbered from
  // 1, and the last one, BarCount, is included.
  pendrel::TQoraDoubleList axis;
  const pendrel::TTime_Set& history = table_->History();
  for (std::int32_t b = 1; b <= history.BarCount(); ++b) axis.Add(history.Bar(b)->Moment);
  std::string error;
  const bool read = pendrel::ReadBackTestingInfo(*info_, *name, *table_, axis, true, error);
  // The message depends on the error text and not on the result, so a note that comes with a
  // successful read is shown too.
  if (!error.empty()) pendrel::platform::ShowMessage(error);
  if (read) info_->FileName = *name;
  setWindowTitle(ToQt("BT Results: " + *name));
  // Runs after a failed read as well, so that the pages agree with whatever the record holds then;
  // CanShowResults decides whether they are filled or emptied.
  ShowBackTestingResults();
}

void TWWPD_NN_BT_View::BitBtn1Click() {
  const std::optional<std::string> name =
      AskSaveName("HTML", pendrel::ProgramFilePath("Reports"), kHtmlFilter, ".htm");
  if (name && !WriteResultsHtml(*name)) pendrel::platform::ShowMessage("Can not write " + *name);
}

// Serves both step tables. False means either that the user cancelled, without a message, or that
// writing failed, with one.
bool TWWPD_NN_BT_View::WriteTextExport(QTableWidget* grid, bool detailed) {
  const std::optional<std::string> name =
      AskSaveName("Text", pendrel::ProgramFilePath("Reports"), kTextFilter, ".txt");
  if (!name) return false;
  std::vector<std::string> lines;
  // Skips the heading rows, five in the detailed table and one in the forecast. A grid with no
  // further rows gives an empty file.
  for (int r = detailed ? 5 : 1; r < grid->rowCount(); ++r)
    lines.push_back(detailed ? pendrel::DetailedExportLine(RowTexts(*grid, r))
                             : pendrel::ForecastExportLine(RowTexts(*grid, r)));
  if (WriteLines(*name, lines)) return true;
  pendrel::platform::ShowMessage("Can not write " + *name);
  return false;
}

void TWWPD_NN_BT_View::BitBtn4Click() {
  WriteTextExport(StringGrid1, true);
}
void TWWPD_NN_BT_View::BitBtn5Click() {
  WriteTextExport(StringGrid1A, false);
}

void TWWPD_NN_BT_View::SpeedButton1Click() {
  const std::optional<std::string> name =
      AskSaveName("HTML", pendrel::ProgramFilePath("Reports"), kHtmlFileFilter, ".htm");
  if (name && !pendrel::WriteTableHtml(*StringGrid2, *name))
    pendrel::platform::ShowMessage("Can not write " + *name);
}

void TWWPD_NN_BT_View::BitBtn2Click() {
  if (info_ == nullptr || table_ == nullptr) return;
  const std::optional<std::string> name =
      AskSaveName("Text", pendrel::ProgramFilePath("Reports"), kBalanceFilter, ".txt");
  if (!name) return;
  std::vector<std::string> lines;
  // The balance series may be shorter than the run, or empty before the first recount, so both
  // limits are needed before Get is called.
  for (std::int32_t s = 0; s <= info_->Increments && s < Balance.Count(); ++s) {
    const auto at = static_cast<std::size_t>(s);
    // Steps without a moment are left out because they have no date to print; the file can thus
    // hold fewer lines than there are steps.
    if (at >= info_->StepMoments.size() || pendrel::IsMissing(info_->StepMoments[at])) continue;
    std::string text;
    pendrel::ZonedDateTimeText(1, text, info_->StepMoments[at], 0);
    lines.push_back(text + "  " + pendrel::FloatToAdaptive(false, Balance.Get(s)));
  }
  if (!WriteLines(*name, lines)) pendrel::platform::ShowMessage("Can not write " + *name);
}

void TWWPD_NN_BT_View::PageChanged() {
  const int page = PageControl11->currentIndex();
  // The choice of output is offered on the detailed and natural-cycles pages. Criterion and mode
  // stay visible on the other pages too, except on the variance page, which has its own controls.
  const bool selection = page == kDetailedPage || page == kNaturalPage;
  Image1->setVisible(selection);
  ComboBox1->setVisible(selection);
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, ComboBox2, ComboBox3})
    w->setVisible(page != kVariancePage);
}

// ---- Variance and hours ----------------------------------------------------

void TWWPD_NN_BT_View::RecountVariancePage() {
  // Without this test, signals sent during filling would recount with a partly filled list of
  // criteria.
  if (filling_ || info_ == nullptr) return;
  pendrel::TVarianceChoice choice;
  // An empty model box reports -1, which is raised to 0 before it goes into the choice.
  choice.Model = std::max(0, ComboBox6->currentIndex());
  // Criteria from position 256 on are not passed to the choice, whether checked or not.
  for (int i = 0; i < CheckListBox1->count() && i < 256; ++i)
    choice.Criteria.set(static_cast<std::size_t>(i), CheckListBox1->Checked(i));
  choice.NN = CheckBox3->isChecked();
  choice.Linear = CheckBox4->isChecked();
  choice.SampleMode = PageControl2->currentIndex();
  choice.SampleSize = SpinEditLBC->value();
  // The selected steps are handed over with every sample mode; SampleMode tells which of the
  // fields apply.
  choice.FirstStep = SelectedFirst;
  choice.LastStep = SelectedLast;
  choice.TimeLines = FromQt(Memo2->toPlainText());
  choice.Min = SpinEditMin->value();
  choice.Max = SpinEditMax->value();
  choice.Smooth = SpinEdit1->value();
  const std::int32_t n = pendrel::RecountVariance(*info_, choice, Balance, VarianceEntries);
  Panel14->setText(ToQt("Effect SS=" + std::to_string(n)));
  // Memo1 is rewritten in the order of VarianceEntries, and PaintDiagram takes its first and last
  // lines as captions, so the list must be refilled before the diagram is repainted.
  if (info_->HasResults()) {
    Memo1->clear();
    for (const pendrel::TVarianceEntry& e : VarianceEntries)
      Memo1->addItem(ToQt(pendrel::VarianceLine(e)));
    if (Memo1->count() > 0) Memo1->setCurrentRow(0);
    PaintBox2->update();
  }
  PaintBox4->update();
}

void TWWPD_NN_BT_View::FillHourHistogram() {
  if (info_ == nullptr) return;
  // The model comes from ComboBox5 on the hours page, raised to 0 if the box is empty; the other
  // three choices are those of the bar above the pages.
  pendrel::FillHourHistogram(*info_, std::max(0, ComboBox5->currentIndex()),
                             ComboBox1->currentIndex(), ComboBox3->currentIndex(),
                             ComboBox2->currentIndex(), HourBalance);
  PaintBox1->update();
}

// Gives the plotting area inside the margins, shared by drawing and mouse handling so that both
// use the same scale. A box of 1000 by 400 with a share of 0.7 gives left 30, right 970, top 12
// and bottom 280, which leaves the space below 280 for an axis.
void TWWPD_NN_BT_View::PlotRect(int width, int height, double bottom_share, int& left, int& top,
                                int& right, int& bottom) {
  left = static_cast<int>(width * 0.03);
  right = static_cast<int>(width * 0.97);
  top = static_cast<int>(height * 0.03);
  bottom = static_cast<int>(height * bottom_share);
}

// Reverses the horizontal scale of PaintDiagram. With width 1000 and limits 32 and 68, x = 500
// gives 32 + 36 * 470 / 940, shown as "50.000%". Positions in the margins give values beyond the
// limits. The height of 100 is arbitrary, as just left and right are used.
std::string TWWPD_NN_BT_View::DiagramPercentText(int x, int width) const {
  int left = 0, top = 0, right = 0, bottom = 0;
  PlotRect(width, 100, 0.7, left, top, right, bottom);
  const double lo = std::min(SpinEditMin->value(), SpinEditMax->value());
  const double hi = std::max(SpinEditMin->value(), SpinEditMax->value());
  // Keeps a box that is too narrow from causing a division by zero.
  if (right <= left) return "";
  return pendrel::StrFormat("%6.3f", lo + (hi - lo) * (x - left) / (right - left)) + "%";
}

void TWWPD_NN_BT_View::PaintDiagram(TCanvas& canvas, int width, int height) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  // Leaves a white area when there is nothing to show; the mean below also relies on at least one
  // entry.
  if (VarianceEntries.empty()) return;
  const double lo = std::min(SpinEditMin->value(), SpinEditMax->value());
  const double hi = std::max(SpinEditMin->value(), SpinEditMax->value());
  int left = 0, top = 0, right = 0, bottom = 0;
  PlotRect(width, height, 0.7, left, top, right, bottom);
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  // With three or more entries, the first line of the table is written in red and the last in blue
  // as captions above the diagram.
  if (Memo1->count() >= 3) {
    canvas.font.color = kRed;
    canvas.TextOut(10, 1, FromQt(Memo1->item(0)->text()));
    canvas.font.color = kBlue;
    canvas.TextOut(10, 1 + canvas.TextHeight("0"), FromQt(Memo1->item(Memo1->count() - 1)->text()));
  }
  // Lowers the plot by 30 pixels to make room for the two captions, and does so even when they are
  // not drawn.
  top += 30;
  const auto x_of = [&](double p) { return pendrel::ValueToPixel(left, right, lo, hi, p); };
  canvas.pen = {0xC0C0C0, 1, pendrel::platform::PenStyle::DashDot,
                pendrel::platform::PenMode::Copy};
  canvas.MoveTo(x_of(50), top);
  canvas.LineTo(x_of(50), bottom);
  // Each entry has the same weight, whatever its sample: 48, 55 and 59 give a mean of 54.
  double mean = 0;
  for (const pendrel::TVarianceEntry& e : VarianceEntries) mean += e.Percent;
  mean /= static_cast<double>(VarianceEntries.size());
  canvas.pen = {kTeal, 1, pendrel::platform::PenStyle::Solid, pendrel::platform::PenMode::Copy};
  canvas.MoveTo(x_of(mean), top);
  canvas.LineTo(x_of(mean), bottom);
  const std::string label = pendrel::StrFormat("%6.3f", mean) + "%";
  canvas.font.color = kTeal;
  // Moved left by its own width so that the label ends at the mean line and does not cross it.
  canvas.TextOut(x_of(mean) - canvas.TextWidth(label), top + 1, label);
  const int middle = (top + bottom) / 2;
  for (const pendrel::TVarianceEntry& e : VarianceEntries) {
    // Exactly 50 counts as blue. The strokes reach halfway up the plot, so the upper half stays
    // free for the mean line and its label.
    canvas.pen.color = e.Percent > 50 ? kRed : kBlue;
    canvas.MoveTo(x_of(e.Percent), bottom);
    canvas.LineTo(x_of(e.Percent), middle);
  }
  canvas.font.color = pendrel::platform::clBlack;
  pendrel::DrawValueAxisVertical(canvas, {left, bottom, right, height}, "", lo, hi, 0);
}

// Turns a mouse position into the nearest step, the reverse of the scale in PaintStrip. With width
// 1000 and steps 0 to 200, x = 265 gives 200 * 235 / 940 = 50. A position in the margin can give a
// step outside the run, so the caller has to clamp it.
std::int32_t TWWPD_NN_BT_View::StripStep(int x) const {
  int left = 0, top = 0, right = 0, bottom = 0;
  PlotRect(PaintBox3->width(), PaintBox3->height(), 0.97, left, top, right, bottom);
  if (right <= left || LastStep < FirstStep) return 0;
  return static_cast<std::int32_t>(std::lround(
      FirstStep + static_cast<double>(LastStep - FirstStep) * (x - left) / (right - left)));
}

void TWWPD_NN_BT_View::PaintStrip(TCanvas& canvas, int width, int height) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  int left = 0, top = 0, right = 0, bottom = 0;
  PlotRect(width, height, 0.97, left, top, right, bottom);
  if (LastMoment < FirstMoment) return;
  const auto x_of = [&](double step) {
    return pendrel::ValueToPixel(left, right, FirstStep, LastStep, step);
  };
  canvas.brush = {0x00FFFF, pendrel::platform::BrushStyle::Solid};
  // The extra pixel keeps a selection of a single step visible, as a rectangle of no width would
  // not show.
  canvas.FillRect(x_of(SelectedFirst), top, x_of(SelectedLast) + 1, bottom);
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  pendrel::DrawTimeScaleLabels(nullptr, canvas, {left, top, right, bottom}, {}, false, nullptr,
                               "Arial", table_ != nullptr ? table_->SeriesZoneHours() : 0,
                               FirstMoment, LastMoment);
  // The value -10000 in drag_start_ means that no drag is going on; the mouse handlers set and
  // test the same value.
  if (drag_start_ != -10000) {
    canvas.pen = {pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Dot,
                  pendrel::platform::PenMode::Copy};
    // A drag can go either way, so its ends are sorted before drawing.
    canvas.Rectangle(std::min(drag_start_, drag_end_), top, std::max(drag_start_, drag_end_) + 1,
                     bottom);
  }
}

void TWWPD_NN_BT_View::StripMouseDown(int x) {
  drag_start_ = drag_end_ = x;
}

void TWWPD_NN_BT_View::StripMouseMove(Qt::MouseButtons buttons, int x) {
  // The date under the mouse is shown whether or not a button is down. It is interpolated between
  // the first and last moments and not snapped to a step.
  if (LastMoment > FirstMoment) {
    int left = 0, top = 0, right = 0, bottom = 0;
    PlotRect(PaintBox3->width(), PaintBox3->height(), 0.97, left, top, right, bottom);
    if (right > left) {
      std::string text;
      pendrel::LocalDateTimeText(
          1, false, text, FirstMoment + (LastMoment - FirstMoment) * (x - left) / (right - left),
          table_ != nullptr ? table_->SeriesZoneHours() : 0);
      Panel9->setText(ToQt(text));
    }
  }
  if (drag_start_ == -10000) return;
  // A move without a button during a drag means that the release did not arrive here. The drag is
  // dropped and the earlier selection stays.
  if (buttons == Qt::NoButton) {
    drag_start_ = -10000;
    PaintBox3->update();
    return;
  }
  drag_end_ = x;
  PaintBox3->update();
}

void TWWPD_NN_BT_View::StripMouseUp(int x) {
  if (drag_start_ == -10000 || info_ == nullptr) return;
  // Takes the release position itself and not the last move, which may lag behind. A drag from
  // step 50 back to step 10 selects 10 to 50, and ends outside the run are cut to 0 and
  // Increments.
  const std::int32_t a = StripStep(drag_start_), b = StripStep(x);
  SelectedFirst = std::clamp(std::min(a, b), 0, info_->Increments);
  SelectedLast = std::clamp(std::max(a, b), 0, info_->Increments);
  // Ends the drag before the repaint, so that the dotted frame disappears and the new selection
  // shows.
  drag_start_ = -10000;
  PaintBox3->update();
  RecountVariancePage();
}

void TWWPD_NN_BT_View::MoveSelection(int by) {
  if (info_ == nullptr || SelectedFirst > SelectedLast) return;
  // Each end is limited by itself, so at the edge of the run the selection gets shorter: with
  // Increments 100, a move of 90 to 100 by one step gives 91 to 100.
  SelectedFirst = std::clamp(SelectedFirst + by, 0, info_->Increments);
  SelectedLast = std::clamp(SelectedLast + by, 0, info_->Increments);
  PaintBox3->update();
  RecountVariancePage();
}

void TWWPD_NN_BT_View::PaintBalance(TCanvas& canvas, int width, int height) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  if (LastMoment < FirstMoment) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  PlotRect(width, height, 0.7, left, top, right, bottom);
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  pendrel::DrawTimeScaleLabels(
      nullptr, canvas, {left, bottom, right, static_cast<int>(height * 0.97)}, {}, false, nullptr,
      "Arial", table_ != nullptr ? table_->SeriesZoneHours() : 0, FirstMoment, LastMoment);
  // Get is called below for FirstStep to LastStep, so the series must reach LastStep; until a
  // recount has filled it that far, just the time labels appear.
  if (Balance.Count() == 0 || LastStep >= Balance.Count()) return;
  canvas.pen = {kTeal, 2, pendrel::platform::PenStyle::Solid, pendrel::platform::PenMode::Copy};
  Balance.DrawCurveRange(canvas, {left, top, right, bottom}, FirstStep, LastStep);
  double lowest = 1e300, highest = -1e300;
  for (std::int32_t s = FirstStep; s <= LastStep; ++s) {
    lowest = std::min(lowest, Balance.Get(s));
    highest = std::max(highest, Balance.Get(s));
  }
  // A zero line is drawn when the values lie on both sides of zero. With lowest -50, highest 150,
  // bottom 280 and top 12, zero is a quarter of the way up, at 213. The line fits the curve as
  // long as DrawCurveRange spreads the same values over the same rectangle.
  if (lowest < 0 && highest > 0) {
    const int y = pendrel::ValueToPixel(bottom, top, lowest, highest, 0);
    canvas.pen = {pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Solid,
                  pendrel::platform::PenMode::Copy};
    canvas.MoveTo(left, y);
    canvas.LineTo(right, y);
  }
}

void TWWPD_NN_BT_View::PaintHours(TCanvas& canvas, int width, int height) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  if (HourBalance.Count() == 0) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  PlotRect(width, height, 0.7, left, top, right, bottom);
  double lowest = 1e300, highest = -1e300;
  for (std::int32_t h = 0; h < HourBalance.Count(); ++h) {
    lowest = std::min(lowest, HourBalance.Get(h));
    highest = std::max(highest, HourBalance.Get(h));
  }
  canvas.pen.width = 2;
  // The extremes are passed in, so the curve and the zero line below share one scale.
  HourBalance.DrawSignedCurve(canvas, {left, top, right, bottom}, kBlue, kRed, lowest, highest, 0,
                              HourBalance.Count() - 1);
  if (lowest < 0 && highest > 0) {
    const int y = pendrel::ValueToPixel(bottom, top, lowest, highest, 0);
    canvas.pen = {pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Solid,
                  pendrel::platform::PenMode::Copy};
    canvas.MoveTo(left, y);
    canvas.LineTo(right, y);
  }
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  // The axis runs from 0 to 24 hours across the plot, independent of how many points HourBalance
  // holds.
  pendrel::DrawValueAxisVertical(canvas, {left, bottom, right, height}, "h", 0, 24, 0);
}

// ---- Entry points ----------------------------------------------------------

namespace pendrel {

// The window lives on the stack and runs modally, so the caller's record and table stay valid for
// as long as it is open. Open reads into the caller's own record, so the caller keeps whatever was
// loaded. SetRecord must come first, as ShowBackTestingResults does nothing without a record.
void ShowBackTestingViewer(TBack_Testing_Info& info, TFindDynamic& table, QWidget* owner) {
  TWWPD_NN_BT_View viewer;
  if (owner != nullptr) viewer.setFont(owner->font());
  viewer.SetRecord(&info, &table);
  viewer.ShowBackTestingResults();
  platform::ExecModal(viewer);
}

}  // namespace pendrel
