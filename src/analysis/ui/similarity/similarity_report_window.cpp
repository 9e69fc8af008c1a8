/*
 * Shows the results of a similarity back test as a coloured grid and moves them to and from report
 * files. The results sit in Report; ShowReport derives Table from them by the choices in the combo
 * boxes and fills the grid, and TReportCellDelegate looks up the marks in Table whenever a cell is
 * painted. StartRun and EndRun bracket a run, and the flag they set decides whether closeEvent
 * lets the window go. Changed filters pass through RefreshReport, which recomputes the statistics
 * first, while the combo boxes and the check box rebuild the table from what is already computed.
 */
#include "analysis/ui/similarity/similarity_report_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/drawing/canvas_drawing.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/named_controls.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

namespace platform = pendrel::platform;

namespace {

// The low byte is red and the high byte blue, so 0x0000FF is red and 0xFF0000 is blue. Swapping
// the two would exchange the colours of positive and negative marks in ReportCellStyle.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

// The edit takes values from 0 to high and starts at 0. NumEdit4 asks for a high of 1 with 3
// decimals, so 0.125 can be typed there; the other edits go up to 100 with 2 decimals.
QDoubleSpinBox* NumberEdit(QWidget* parent, const char* name, double high, int decimals) {
  auto* edit = new QDoubleSpinBox(parent);
  edit->setObjectName(name);
  edit->setRange(0, high);
  edit->setDecimals(decimals);
  edit->setValue(0);
  return edit;
}

}  // namespace

TMM_Similarity_BT::TMM_Similarity_BT(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("MM_Similarity_BT");
  setWindowTitle("Similarity Back Testing Report");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // An accepted close deletes the window, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(820, 520);
  auto* outer = new QVBoxLayout(this);

  auto* bar = new QHBoxLayout;
  outer->addLayout(bar);
  SpeedButtonOpen = pendrel::NewSpeedButton(this, "SpeedButtonOpen", "Open");
  SpeedButtonOpen->setToolTip("Open");
  SpeedButtonSave = pendrel::NewSpeedButton(this, "SpeedButtonSave", "Save");
  SpeedButtonSave->setToolTip("Save");
  ComboBox1 = pendrel::NewNamedCombo(this, "ComboBox1", {"Best Line", "Averaged committee Line"});
  // The box stays empty until FillCommitteeBox copies the sizes from Report, at the start of a run
  // or after a file is opened.
  ComboBox2 = pendrel::NewNamedCombo(this, "ComboBox2", {});
  ComboBox3 =
      pendrel::NewNamedCombo(this, "ComboBox3", {"Correlation", "Close Direction", "Naive"});
  ComboBox3->setCurrentIndex(1);
  ComboBox4 = pendrel::NewNamedCombo(this, "ComboBox4", {"Av. Correlation", "% +plus/-minus"});
  ComboBox4->setCurrentIndex(1);
  ComboBox4->hide();  // only with "Correlation"
  CheckBox1 = pendrel::NewNamedCheck(this, "CheckBox1", "Order > Horizon");
  CheckBox1->setChecked(true);
  bar->addWidget(SpeedButtonOpen);
  bar->addWidget(SpeedButtonSave);
  bar->addWidget(ComboBox1);
  bar->addWidget(new QLabel("N Committee", this));
  bar->addWidget(ComboBox2);
  bar->addWidget(new QLabel("Criteria", this));
  bar->addWidget(ComboBox3);
  bar->addWidget(ComboBox4);
  bar->addWidget(CheckBox1);
  bar->addStretch();

  auto* progress = new QHBoxLayout;
  outer->addLayout(progress);
  ProgressText = new QLabel(this);
  ProgressText->setObjectName("ProgressText");
  BitBtnBreak = pendrel::NewNamedButton(this, "BitBtnBreak", "Break");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  progress->addWidget(ProgressText);
  progress->addWidget(BitBtnBreak);
  progress->addWidget(ProgressBar1);

  auto* filters = new QGroupBox("Filters", this);
  filters->setObjectName("GroupBoxFilters");
  auto* grid = new QGridLayout(filters);
  NumEdit1 = NumberEdit(filters, "NumEdit1", 100, 2);
  NumEdit2 = NumberEdit(filters, "NumEdit2", 100, 2);
  SpinEdit1 = pendrel::NamedSpin(filters, "SpinEdit1", 1, 100, 1);
  NumEdit3 = NumberEdit(filters, "NumEdit3", 100, 2);
  NumEdit4 = NumberEdit(filters, "NumEdit4", 1, 3);
  OkButton1 = pendrel::NewNamedButton(filters, "OkButton1", "Ok");
  OkButton2 = pendrel::NewNamedButton(filters, "OkButton2", "Ok");
  OkButton3 = pendrel::NewNamedButton(filters, "OkButton3", "Ok");
  OkButton4 = pendrel::NewNamedButton(filters, "OkButton4", "Ok");
  grid->addWidget(new QLabel("Synergy Factor R (0..100)", filters), 0, 0);
  grid->addWidget(NumEdit1, 0, 1);
  grid->addWidget(new QLabel("Synergy Factor CD (0..100)", filters), 0, 2);
  grid->addWidget(NumEdit2, 0, 3);
  grid->addWidget(OkButton1, 0, 4);
  grid->addWidget(new QLabel("Min lines in committee", filters), 1, 0);
  grid->addWidget(SpinEdit1, 1, 1);
  grid->addWidget(OkButton2, 1, 4);
  grid->addWidget(new QLabel("Min CD", filters), 2, 0);
  grid->addWidget(NumEdit3, 2, 1);
  grid->addWidget(new QLabel("%", filters), 2, 2);
  grid->addWidget(OkButton3, 2, 4);
  grid->addWidget(new QLabel("Min R", filters), 3, 0);
  grid->addWidget(NumEdit4, 3, 1);
  grid->addWidget(OkButton4, 3, 4);
  outer->addWidget(filters);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  StringGrid1 = new QTableWidget(PageControl1);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A view does not take ownership of its delegate, so the grid is passed as the parent that frees
  // it. The delegate also keeps a reference to this window to reach Table.
  StringGrid1->setItemDelegate(new TReportCellDelegate(*this, StringGrid1));
  PageControl1->addTab(StringGrid1, "Report");
  ListBox1 = new QListWidget(PageControl1);
  ListBox1->setObjectName("ListBox1");
  // The dates run down and then on into the next column.
  ListBox1->setFlow(QListView::TopToBottom);
  ListBox1->setWrapping(true);
  ListBox1->setResizeMode(QListView::Adjust);
  PageControl1->addTab(ListBox1, "LBC");
  outer->addWidget(PageControl1, 1);

  // The file buttons stay hidden until EndRun shows them, and the break button until StartRun
  // does.
  SpeedButtonOpen->hide();
  SpeedButtonSave->hide();
  BitBtnBreak->hide();

  connect(SpeedButtonOpen, &QToolButton::clicked, this, [this] { OpenReport(); });
  connect(SpeedButtonSave, &QToolButton::clicked, this, [this] { SaveReport(); });
  connect(BitBtnBreak, &QPushButton::clicked, this, [this] {
    // BreakRequest is empty outside a run, and calling an empty std::function would throw.
    if (BreakRequest) BreakRequest();
  });
  // The activated signal comes from the user's choice and not from setCurrentIndex, so
  // FillCommitteeBox can refill ComboBox2 without building the table halfway through.
  for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox4})
    connect(box, &QComboBox::activated, this, [this] { ShowReport(); });
  connect(ComboBox3, &QComboBox::activated, this, [this] {
    // Index 0 is "Correlation", the one criterion that has two views to choose from.
    ComboBox4->setVisible(ComboBox3->currentIndex() == 0);
    ShowReport();
  });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { ShowReport(); });
  // The four buttons do the same thing: Filters reads all five edits at once, so pressing any of
  // them also applies values typed beside the others.
  for (QPushButton* ok : {OkButton1, OkButton2, OkButton3, OkButton4})
    connect(ok, &QPushButton::clicked, this, [this] { RefreshReport(); });
}

TMM_Similarity_BT::~TMM_Similarity_BT() {
  ClearResults();
}

void TMM_Similarity_BT::closeEvent(QCloseEvent* event) {
  // The run fills the lists a close would free.
  if (running_) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

// Report.CommitteeSizes must be filled before this call, because the committee box is loaded from
// it here. From now until EndRun closeEvent refuses to close the window.
void TMM_Similarity_BT::StartRun() {
  running_ = true;
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowSystemMenuHint, false);
  FillCommitteeBox();
  BitBtnBreak->show();
  SpeedButtonOpen->hide();
  SpeedButtonSave->hide();
}

void TMM_Similarity_BT::EndRun() {
  running_ = false;
  // Dropping the callback keeps a late click on the break button from reaching into a run that is
  // over.
  BreakRequest = {};
  setWindowFlag(Qt::WindowCloseButtonHint, true);
  setWindowFlag(Qt::WindowSystemMenuHint, true);
  BitBtnBreak->hide();
  SpeedButtonOpen->show();
  SpeedButtonSave->show();
  // Qt hides a window whose flags are changed, so without this call the window would vanish at the
  // end of the run.
  show();
}

// The items stand in the order of Report.CommitteeSizes, because ShowReport passes the index of
// the chosen item, and not the size itself, on to BuildReportTable. With no sizes the index is -1.
void TMM_Similarity_BT::FillCommitteeBox() {
  ComboBox2->clear();
  for (std::int32_t size : Report.CommitteeSizes) ComboBox2->addItem(QString::number(size));
  ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
}

void TMM_Similarity_BT::AddTestedBar(const std::string& date) {
  ListBox1->addItem(platform::ToQt(date));
}

// With 12 scored and 40 available the label reads "SZ=12 (40)".
void TMM_Similarity_BT::SetProgress(std::int32_t scored, std::int32_t available) {
  ProgressText->setText(
      platform::ToQt("SZ=" + std::to_string(scored) + " (" + std::to_string(available) + ")"));
}

pendrel::TReportFilters TMM_Similarity_BT::Filters() const {
  pendrel::TReportFilters f;
  f.SynergyR = NumEdit1->value();
  f.SynergyCD = NumEdit2->value();
  f.MinLines = SpinEdit1->value();
  f.MinCD = NumEdit3->value();
  f.MinR = NumEdit4->value();
  return f;
}

// Recomputes the statistics inside Report with the current filters and then rebuilds the table.
// This has to be used after a filter change, since ShowReport by itself does not look at the
// filters.
void TMM_Similarity_BT::RefreshReport() {
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  pendrel::RefreshReportStatistics(Report, Filters(), [this](std::int32_t percent) {
    ProgressBar1->setValue(percent);
    // The work runs on the window's own thread, so pending messages are handled at each progress
    // step; otherwise the bar would not move until the end.
    pendrel::ProcessPendingMessages();
  });
  ProgressBar1->hide();
  ShowReport();
}

// Table is replaced before the grid is filled, so the text in the cells and the marks read by the
// delegate come from the same build. A report without arrays leaves the grid as it is.
void TMM_Similarity_BT::ShowReport() {
  if (!Report.HasArrays()) return;
  pendrel::TReportChoice choice;
  // currentIndex is -1 in a box without items or selection, which would be no valid index; such a
  // choice falls back to the first entry.
  choice.Statistic = std::max(0, ComboBox3->currentIndex());
  choice.Line = std::max(0, ComboBox1->currentIndex());
  choice.Committee = std::max(0, ComboBox2->currentIndex());
  // The view is passed on even while ComboBox4 is hidden, so its last setting returns together
  // with the box.
  choice.PercentView = ComboBox4->currentIndex() == 1;
  choice.OrderAboveHorizon = CheckBox1->isChecked();
  Table = pendrel::BuildReportTable(Report, choice);
  StringGrid1->clearContents();
  StringGrid1->setColumnCount(Table.Columns);
  StringGrid1->setRowCount(Table.Rows);
  for (std::int32_t r = 0; r < Table.Rows; ++r)
    for (std::int32_t c = 0; c < Table.Columns; ++c)
      StringGrid1->setItem(
          r, c,
          new QTableWidgetItem(platform::ToQt(
              Table.Text[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
}

void TMM_Similarity_BT::ClearResults() {
  Report.Clear();
  Table = {};
}

void TMM_Similarity_BT::SaveReport() {
  const auto file = platform::SaveFileDialog(
      "Save", pendrel::ProgramFilePath(pendrel::kReportFolder),
      "Similarity BT (*" + std::string(pendrel::kSimilarityReportExtension) + ")");
  if (!file) return;
  ProgressBar1->hide();
  // The extension is forced here, so a name typed without one, or with another, still matches the
  // filter of the open dialog.
  SaveReportTo(pendrel::ChangeFileExt(*file, pendrel::kSimilarityReportExtension));
}

bool TMM_Similarity_BT::SaveReportTo(const std::string& file) {
  if (pendrel::WriteSimilarityReport(Report, file)) return true;
  platform::ShowMessage("The report could not be saved to " + file);
  return false;
}

void TMM_Similarity_BT::OpenReport() {
  const auto file = platform::OpenFileDialog(
      "Open", pendrel::ProgramFilePath(pendrel::kReportFolder),
      "Similarity BT (*" + std::string(pendrel::kSimilarityReportExtension) + ")");
  if (file) OpenReportFrom(*file);
}

bool TMM_Similarity_BT::OpenReportFrom(const std::string& file) {
  // The file is read into a local report first, so a failed read returns before the report on show
  // has been touched.
  pendrel::TSimilarityReport read;
  std::string error;
  if (!pendrel::ReadSimilarityReport(file, read, error)) {
    platform::ShowMessage(error);
    return false;
  }
  ClearResults();
  Report = std::move(read);
  // The committee box has to be refilled before the table is built, since ShowReport takes its
  // committee index from there.
  FillCommitteeBox();
  ShowReport();
  return true;
}

TReportCellDelegate::TReportCellDelegate(TMM_Similarity_BT& report, QObject* parent)
    : QStyledItemDelegate(parent), report_(report) {}

// Draws the whole cell itself, in the order background, outline, text, without calling the base
// class, so the usual selection highlight does not appear.
void TReportCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const std::string text = platform::FromQt(index.data().toString());
  std::int32_t mark = 0;
  const auto r = static_cast<std::size_t>(index.row()),
             c = static_cast<std::size_t>(index.column());
  // The grid can still hold cells after ClearResults has emptied Table, so both indexes are
  // checked; a cell without a mark is painted as mark 0.
  if (r < report_.Table.Mark.size() && c < report_.Table.Mark[r].size())
    mark = report_.Table.Mark[r][c];
  const pendrel::TReportCellStyle style = pendrel::ReportCellStyle(text, mark);
  platform::TCanvas canvas(*painter);
  const QRect& cell = option.rect;
  // QRect::right and bottom name the last pixel inside, while this rectangle ends one past it. A
  // cell with left 10 and width 20 has right 29, and so Right becomes 30.
  const pendrel::TRect rect{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
  canvas.brush =
      platform::TBrush{style.Background >= 0 ? static_cast<std::uint32_t>(style.Background)
                                             : platform::FromQColor(option.palette.base().color()),
                       platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // Colours are held in a signed 64-bit field, so -1 can mean "no outline" without clashing with a
  // real colour value.
  if (style.Outline >= 0) {
    canvas.pen = platform::TPen{static_cast<std::uint32_t>(style.Outline), 1};
    // A clear brush keeps the outline from being filled over the background just painted.
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
  }
  canvas.font.bold = style.Bold;
  canvas.font.color = style.FontColor;
  canvas.brush.style = platform::BrushStyle::Clear;
  pendrel::DrawTextAligned(canvas, rect, text, 0);
}

namespace pendrel {

// The sign of the mark picks the colour and its size the emphasis. Mark 1 gives plain red text,
// mark 2 adds bold and a pale red background, and mark 3 a red outline as well; negative marks do
// the same in blue, and 0 is plain black. The text "***" takes a grey background ahead of any
// mark, but font and outline still follow the mark.
TReportCellStyle ReportCellStyle(const std::string& text, std::int32_t mark) {
  TReportCellStyle s;
  if (text == "***")
    s.Background = 0xEFEEEE;
  else if (mark <= -2)
    s.Background = 0xFFEEEE;
  else if (mark >= 2)
    s.Background = 0xEFEEFF;
  if (mark == 3) s.Outline = kRed;
  if (mark == -3) s.Outline = kBlue;
  s.FontColor = mark > 0 ? kRed : mark < 0 ? kBlue : 0;
  s.Bold = mark >= 2 || mark <= -2;
  return s;
}

}  // namespace pendrel
