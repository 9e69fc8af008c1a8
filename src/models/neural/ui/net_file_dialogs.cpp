/*
 * Implements a browser for picking a saved net and a form that collects the header fields for
 * saving one. In the browser, Scan loads a folder into Nets, FillGrid filters it into Shown, which
 * holds indices into Nets, and a grid row is resolved through Shown; the three must therefore be
 * refreshed together and in that order. A timer polls the selection to enable the buttons that
 * need a chosen net. In the save form, Intervals and the two "Use" boxes drive the interval
 * buttons, and Fields gathers all the entries on request.
 */
#include "models/neural/ui/net_file_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/text/angle_text.h"
#include "foundation/ui/ask_yes.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/shared_dialogs.h"
#include "foundation/ui/window_services.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The position carries the meaning: Filter reads the check marks by index and Fields stores the
// checked indices, so reordering these texts would change what is filtered and saved.
constexpr const char* kStrategies[] = {"Short", "Medium", "Long Term", "All"};
// The untitled first column holds the interval fit mark. The other titles have to keep the order
// of the texts from NetGridCells, and the count has to match kGridColumns.
constexpr const char* kGridHeader[] = {"",         "File",    "Strategy",    "Training",
                                       "Topology", "Created", "Price Events"};
constexpr int kGridColumns = 7;
// Columns whose texts stand right-aligned.
constexpr bool kRightAligned[kGridColumns] = {false, false, true, false, true, true, true};
constexpr int kDeleteMessageRounds = 5;
constexpr double kMinShare = 0.66;
constexpr double kMaxShare = 1.5;
constexpr const char* kIntervalCaptions[] = {"Training Min Interval", "Training Optimal Interval",
                                             "Training Max Interval"};

void FillList(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const std::string& line : lines) list->addItem(ToQt(line));
}

}  // namespace

TNetPageViewer::TNetPageViewer(QWidget* parent) : QTextBrowser(parent) {
  setReadOnly(true);
  // With this off a click on a link does not navigate, so the page changes only when SelectRow
  // sets or clears it.
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

// The browser loads the page itself through here as well as its pictures, so local files have to
// pass. A relative name such as "img/a.png" passes too, while an absolute http address gets an
// empty result and is not loaded.
QVariant TNetPageViewer::loadResource(int type, const QUrl& name) {
  // A page may show its own pictures; nothing comes from the network.
  if (!name.isRelative() && !name.isLocalFile()) return {};
  return QTextBrowser::loadResource(type, name);
}

// ---- The browser -----------------------------------------------------------

TWWPD_NN_Read::TWWPD_NN_Read(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WWPD_NN_Read");
  setWindowTitle("Read Neural Net");
  auto* column = new QVBoxLayout(this);
  auto* filter_row = new QHBoxLayout();
  ComboBox1 = Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems({"All NN", "Selected "});
  CheckListBox1 = Named(new TCheckListBox(this), "CheckListBox1");
  for (const char* s : kStrategies) CheckListBox1->AddItem(s);
  // Checked while itemChanged is still unconnected: FillGrid would use the grid and the lists,
  // which do not exist yet.
  CheckListBox1->SetChecked(0, true);
  CheckListBox1->setMaximumHeight(80);
  CheckListBox1->hide();
  filter_row->addWidget(new QLabel("View", this));
  filter_row->addWidget(ComboBox1);
  filter_row->addWidget(CheckListBox1);
  filter_row->addStretch();
  column->addLayout(filter_row);

  StringGrid1 = Named(new QTableWidget(0, kGridColumns, this), "StringGrid1");
  QStringList header;
  for (const char* h : kGridHeader) header << h;
  StringGrid1->setHorizontalHeaderLabels(header);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->hide();
  column->addWidget(StringGrid1, 1);

  auto* lists = new QHBoxLayout();
  const auto titled = [this, lists](const char* title, const char* name) {
    auto* group = new QGroupBox(title, this);
    auto* inner = new QVBoxLayout(group);
    auto* list = Named(new QListWidget(group), name);
    inner->addWidget(list);
    lists->addWidget(group);
    return list;
  };
  ListBox1 = titled("Price Events", "ListBox1");
  ListBox2 = titled("Information", "ListBox2");
  ListBox3 = titled("Training Interval", "ListBox3");
  column->addLayout(lists);
  GroupBox4 = Named(new QGroupBox("Info", this), "GroupBox4");
  auto* info = new QVBoxLayout(GroupBox4);
  WebBrowser1 = Named(new TNetPageViewer(GroupBox4), "WebBrowser1");
  info->addWidget(WebBrowser1);
  GroupBox4->hide();
  column->addWidget(GroupBox4, 1);

  auto* buttons = new QHBoxLayout();
  CheckBox1 = Named(new QCheckBox("As Template", this), "CheckBox1");
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Change Directory");
  BitBtn4 = pendrel::NewNamedButton(this, "BitBtn4", "Delete NN");
  buttons->addWidget(CheckBox1);
  buttons->addWidget(BitBtn3);
  buttons->addWidget(BitBtn4);
  buttons->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  column->addLayout(buttons);
  resize(760, 560);

  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  // The activated signal comes from the user's choice only. Code that sets the index itself has to
  // update the strategy list's visibility and call FillGrid.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] {
    CheckListBox1->setVisible(ComboBox1->currentIndex() == 1);
    FillGrid();
  });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { FillGrid(); });
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int) { SelectRow(row); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { ChangeDirectoryClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { DeleteClick(); });
  // A first pass at once, so that the OK and delete buttons do not stay enabled until the first
  // timer tick.
  Timer1Timer();
}

// FillGrid has to follow at once, since until then Shown still holds indices into the former Nets,
// which may have been longer.
void TWWPD_NN_Read::Scan(const std::string& folder) {
  Folder = folder;
  Nets = pendrel::ScanNetFolder(folder);
  FillGrid();
}

pendrel::TNetFilter TWWPD_NN_Read::Filter() const {
  return {ComboBox1->currentIndex() == 0, CheckListBox1->Checked(0), CheckListBox1->Checked(1),
          CheckListBox1->Checked(2)};
}

void TWWPD_NN_Read::FillGrid() {
  Shown = pendrel::FilterNets(Nets, Filter());
  // A kept selection would stay on its row number, which may now stand for another net. Once it is
  // cleared, ChosenName returns nothing until a row is selected again.
  StringGrid1->clearSelection();
  StringGrid1->setRowCount(static_cast<int>(Shown.size()));
  QFont small("Arial", 8);
  for (int row = 0; row < StringGrid1->rowCount(); ++row) {
    const pendrel::TNNInfo& net = Nets[Shown[static_cast<std::size_t>(row)]];
    const std::string fit = pendrel::IntervalFitText(net, AvailableDays);
    // The fit text takes column 0, so NetGridCells has to supply at least the six texts for
    // columns 1 to 6 that the loop below reads.
    std::vector<std::string> cells{fit};
    for (std::string& cell : pendrel::NetGridCells(net)) cells.push_back(std::move(cell));
    for (int col = 0; col < kGridColumns; ++col) {
      // Plain items: a name is shown as the text it is, never as markup.
      auto* item = new QTableWidgetItem(ToQt(cells[static_cast<std::size_t>(col)]));
      if (kRightAligned[col]) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (col == kGridColumns - 1) item->setFont(small);
      // The table owns the item from here on and deletes the one it replaces, so refilling needs
      // no cleanup.
      StringGrid1->setItem(row, col, item);
    }
    // Only the exact text "Y" turns green; any other result is red. The item exists only after the
    // column loop has set it.
    StringGrid1->item(row, 0)->setBackground(fit == "Y" ? QColor(0, 200, 0) : QColor(230, 0, 0));
  }
  StringGrid1->setVisible(!Shown.empty());
  // These details belonged to the former selection. SelectRow fills them again and shows the group
  // only for a net that has a description page.
  ListBox1->clear();
  ListBox2->clear();
  ListBox3->clear();
  GroupBox4->hide();
}

void TWWPD_NN_Read::FillLists(const pendrel::TNNInfo& net) {
  FillList(ListBox1, pendrel::NetPriceEventLines(net));
  FillList(ListBox2, pendrel::NetInformationLines(net));
  FillList(ListBox3, pendrel::NetIntervalLines(net));
  // Comes after FillList, which clears the list first. The length belongs to the browser, not to
  // the net, so AvailableDays has to be set before a row is chosen.
  ListBox3->addItem(ToQt("Available " + pendrel::PeriodToStr(0, AvailableDays)));
}

void TWWPD_NN_Read::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(Shown.size())) return;
  // Keeps ChosenName in step with the details when this is called from code and not by a click.
  StringGrid1->selectRow(row);
  const pendrel::TNNInfo& net = Nets[Shown[static_cast<std::size_t>(row)]];
  FillLists(net);
  const std::string page = pendrel::NetDescriptionPage(net.FileName);
  GroupBox4->setVisible(!page.empty());
  if (page.empty()) {
    WebBrowser1->clear();
    return;
  }
  // fromLocalFile gives the address the file scheme that loadResource lets through. A bare path
  // such as "C:/nets/a.htm" would be parsed with "c" as its scheme and refused.
  WebBrowser1->setSource(QUrl::fromLocalFile(ToQt(page)));
}

// Goes by the grid's selection, which the single-selection mode limits to one row. The range check
// covers a row number that no longer fits Shown.
std::string TWWPD_NN_Read::ChosenName() const {
  const auto selected = StringGrid1->selectionModel()->selectedRows();
  if (selected.isEmpty()) return {};
  const int row = selected.front().row();
  if (row < 0 || row >= static_cast<int>(Shown.size())) return {};
  return Nets[Shown[static_cast<std::size_t>(row)]].FileName;
}

void TWWPD_NN_Read::ChangeDirectoryClick() {
  std::string folder;
  // The choice goes into a local string, so a cancelled dialog leaves both Folder and the grid as
  // they were.
  if (pendrel::ChooseDirectory(Folder, folder)) Scan(folder);
}

void TWWPD_NN_Read::DeleteClick() {
  // Copied before the question is asked, so the files to be erased are those of the net chosen at
  // the click, whatever happens to the selection meanwhile.
  const std::string name = ChosenName();
  if (name.empty()) return;
  if (!AskYes()) return;
  pendrel::DeleteNetFiles(Folder, name);
  // Handles pending events, such as the repaint after the question closes, before the folder is
  // read again.
  for (int i = 0; i < kDeleteMessageRounds; ++i) QCoreApplication::processEvents();
  // Reading the folder again, instead of dropping one entry, lists what is really left there and
  // rebuilds the indices in Shown.
  Scan(Folder);
}

// Polling covers every way the selection can change: a click, a new filter, another folder or a
// deletion. The buttons may lag by one interval of 300 ms, so DeleteClick and ShowNeuralNetBrowser
// test for an empty name themselves.
void TWWPD_NN_Read::Timer1Timer() {
  const bool chosen = !ChosenName().empty();
  BitBtn1->setEnabled(chosen);
  BitBtn4->setEnabled(chosen);
}

void ShowNeuralNetBrowser(pendrel::TFindDynamic* /*table*/, bool& as_template,
                          std::string& file_name, double available_days) {
  as_template = false;
  file_name.clear();
  TWWPD_NN_Read browser;
  // There may be no active window, in which case the browser keeps its default font.
  if (QWidget* main = QApplication::activeWindow()) browser.setFont(main->font());
  // Has to precede Scan, because FillGrid compares each net's intervals with this length.
  browser.AvailableDays = available_days;
  pendrel::PlaceNearCursor(browser, true, true);
  browser.Scan(pendrel::NetFolder());
  if (pendrel::platform::ExecModal(browser) != pendrel::platform::mrOk) return;
  const std::string name = browser.ChosenName();
  // The two parts are joined without a separator, so Folder has to end with one.
  if (!name.empty()) file_name = browser.Folder + name;
  // Set on OK even if no row was chosen, so file_name has to be tested to know whether there is a
  // net.
  as_template = browser.CheckBox1->isChecked();
}

// ---- The save dialog -------------------------------------------------------

TWWPD_NN_Write::TWWPD_NN_Write(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WWPD_NN_Write");
  setWindowTitle("Save Neural Net");
  auto* form = new QFormLayout(this);
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->setMaxLength(100);
  Edit2 = Named(new QLineEdit(this), "Edit2");
  Edit2->setMaxLength(100);
  form->addRow("Author", Edit1);
  form->addRow("Created", Edit2);
  CheckListBox1 = Named(new TCheckListBox(this), "CheckListBox1");
  for (const char* s : kStrategies) CheckListBox1->AddItem(s);
  CheckListBox1->setMaximumHeight(80);
  form->addRow("Recommended Strategy", CheckListBox1);
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 0, 100000, 5000);
  auto* steps = new QHBoxLayout();
  steps->addWidget(SpinEdit1);
  steps->addWidget(new QLabel("steps", this));
  form->addRow("Recommended number of steps for re-traing NN", steps);
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  form->addRow("Memo", Memo1);

  GroupBox1 = Named(new QGroupBox("Recommended Training Interval", this), "GroupBox1");
  auto* intervals = new QGridLayout(GroupBox1);
  CheckBox1 = Named(new QCheckBox("Use", GroupBox1), "CheckBox1");
  CheckBox2 = Named(new QCheckBox("Use", GroupBox1), "CheckBox2");
  // Both boxes are checked before their signals are connected, since ShowIntervals would otherwise
  // run while IntervalButtons still holds null pointers.
  CheckBox1->setChecked(true);
  CheckBox2->setChecked(true);
  for (int i = 0; i < 3; ++i) {
    const std::string name = "SpeedButton" + std::to_string(i + 1);
    IntervalButtons[static_cast<std::size_t>(i)] =
        pendrel::NewNamedButton(GroupBox1, name.c_str(), "");
    intervals->addWidget(new QLabel(kIntervalCaptions[i], GroupBox1), i, 0);
    intervals->addWidget(IntervalButtons[static_cast<std::size_t>(i)], i, 1);
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    connect(IntervalButtons[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { EditInterval(i); });
  }
  // The boxes stand beside the minimum in row 0 and the maximum in row 2. The optimal interval in
  // row 1 has none and is always given as it is.
  intervals->addWidget(CheckBox1, 0, 2);
  intervals->addWidget(CheckBox2, 2, 2);
  form->addRow(GroupBox1);
  form->addRow(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { ShowIntervals(); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { ShowIntervals(); });
  ShowIntervals();
}

// For 100 days the intervals become 66, 100 and 150. Lengths edited before are overwritten, while
// the "Use" boxes keep their state.
void TWWPD_NN_Write::Prepare(const std::string& date_text, double days) {
  Edit2->setText(ToQt(date_text));
  Intervals = {kMinShare * days, days, kMaxShare * days};
  ShowIntervals();
}

// Unchecking a box only disables its button. The length stays in Intervals and in the caption, so
// checking the box again brings the same value back.
void TWWPD_NN_Write::ShowIntervals() {
  for (std::size_t i = 0; i < Intervals.size(); ++i)
    IntervalButtons[i]->setText(ToQt(pendrel::PeriodToStr(0, Intervals[i])));
  IntervalButtons[0]->setEnabled(CheckBox1->isChecked());
  IntervalButtons[2]->setEnabled(CheckBox2->isChecked());
}

void TWWPD_NN_Write::EditInterval(int which) {
  // A reference, so the time dialog edits the stored length directly; the other two lengths do not
  // follow. An index outside 0 to 2 throws here, before the caption array is read.
  double& length = Intervals.at(static_cast<std::size_t>(which));
  if (pendrel::EditTimeInterval(length, kIntervalCaptions[which])) ShowIntervals();
}

double TWWPD_NN_Write::MinInterval() const {
  return CheckBox1->isChecked() ? Intervals[0] : 1e10;
}

double TWWPD_NN_Write::OptimalInterval() const {
  return Intervals[1];
}

double TWWPD_NN_Write::MaxInterval() const {
  return CheckBox2->isChecked() ? Intervals[2] : 1e10;
}

pendrel::TNetHeaderFields TWWPD_NN_Write::Fields() const {
  pendrel::TNetHeaderFields fields;
  fields.Author = FromQt(Edit1->text());
  fields.Created = FromQt(Edit2->text());
  // Empty parts are kept, so blank lines survive: "a", an empty line and "b" give three entries.
  // An empty text would still give one empty entry, which is why it is handled separately below.
  const QStringList lines = Memo1->toPlainText().split('\n');
  for (const QString& line : lines) fields.MemoLines.push_back(FromQt(line));
  // An empty memo has no line at all.
  if (Memo1->toPlainText().isEmpty()) fields.MemoLines.clear();
  // Stores list positions in ascending order: with "Short" and "Long Term" checked the result is 0
  // and 2.
  for (int k = 0; k < CheckListBox1->count(); ++k)
    if (CheckListBox1->Checked(k)) fields.Strategies.push_back(k);
  fields.RetrainingSteps = SpinEdit1->value();
  // Taken through the accessors and not from Intervals, so that an unchecked "Use" box takes
  // effect.
  fields.MinInterval = MinInterval();
  fields.OptimalInterval = OptimalInterval();
  fields.MaxInterval = MaxInterval();
  return fields;
}
