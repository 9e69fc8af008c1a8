/*
 * Builds four small shared windows and the routines that open them. The information popup is shown
 * without waiting and destroys itself on closing, while the folder and time-interval dialogs live
 * on the stack of the routine that runs them modally. Those two routines load the caller's value,
 * place the dialog near the pointer, and take the choice back only when the dialog ends with OK.
 * Lengths of time are stored in days, with negative numbers standing for bars, and
 * IntervalFromUnit converts an entry back to that form.
 */
#include "foundation/ui/shared_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/table_output.h"
#include "foundation/ui/text_printing.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

TWW_Info_Univerial::TWW_Info_Univerial(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  // ShowInfoPopup creates the popup without a parent, so closing it is what frees it. A caller
  // that keeps the returned pointer has to allow for that.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(QApplication::font());
  resize(360, 300);
  auto* layout = new QVBoxLayout(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Save");
  layout->addWidget(ListBox1);
  layout->addWidget(BitBtn1, 0, Qt::AlignRight);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SaveClick(); });
}

void TWW_Info_Univerial::SaveClick() {
  pendrel::ExportListBox(*ListBox1, FromQt(windowTitle()));
}

TDD_Dir::TDD_Dir(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setWindowTitle("Directory");
  setFont(QApplication::font());
  resize(320, 360);
  auto* layout = new QVBoxLayout(this);
  DirectoryListBox1 = new TFolderTree(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  Panel1 = new QLabel(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  layout->addWidget(DirectoryListBox1);
  layout->addWidget(Panel1);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  // Keeps the panel in step with the tree as the user moves through it. The connection belongs to
  // the selection model the tree has at this moment.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { Panel1->setText(ToQt(Folder())); });
}

std::string TDD_Dir::Folder() const {
  return DirectoryListBox1->Folder();
}

void TDD_Dir::SetFolder(const std::string& folder) {
  DirectoryListBox1->SetFolder(folder);
  // The panel is set here as well, since no change is signalled when the current item stays the
  // same. It shows the folder read back from the tree, not the argument.
  Panel1->setText(ToQt(Folder()));
}

TDD_Period::TDD_Period(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setWindowTitle("Time Interval");
  setFont(QApplication::font());
  resize(240, 230);
  auto* layout = new QVBoxLayout(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  // The order must match the Unit enum, because EditTimeInterval casts the row number to a unit:
  // row 2 is kWeeks.
  ListBox1->addItems({"Days", "Years", "Weeks", "Hours", "Minutes", "Bars"});
  NumInp1 = new TNumInp(this);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetDatatype(TNumDataType::dtDouble);
  NumInp1->SetNumericType(TNumericType::ntGeneral);
  NumInp1->SetMax(1e9);
  // Negative values must be allowed, because a stored number of bars is shown as it is: -20
  // appears as -20 under Days.
  NumInp1->SetMin(-1e9);
  NumInp1->SetDecimals(8);
  layout->addWidget(ListBox1);
  layout->addWidget(NumInp1);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
}

RUR_StpInfo::RUR_StpInfo(QWidget* parent) : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setWindowTitle("Information");
  setFont(QApplication::font());
  resize(420, 320);
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Print");
  layout->addWidget(Memo1);
  layout->addWidget(BitBtn1, 0, Qt::AlignRight);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { PrintClick(); });
}

void RUR_StpInfo::PrintClick() {
  std::vector<std::string> lines;
  // Splitting keeps empty lines, so blank lines in the memo are printed too.
  const QStringList text = Memo1->toPlainText().split('\n');
  for (const QString& line : text) lines.push_back(FromQt(line));
  pendrel::PrintTextLines(lines, Memo1->font());
}

namespace pendrel {

TWW_Info_Univerial* ShowInfoPopup(const std::string& caption, const std::vector<std::string>& lines,
                                  const std::string& font_name) {
  auto* popup = new TWW_Info_Univerial();
  if (!font_name.empty()) {
    // Changing only the family on a copy of the list's font keeps its size and style.
    QFont font = popup->ListBox1->font();
    font.setFamily(platform::ToQt(font_name));
    popup->ListBox1->setFont(font);
  }
  popup->setWindowTitle(platform::ToQt(caption));
  for (const std::string& line : lines) popup->ListBox1->addItem(platform::ToQt(line));
  PlaceNearCursor(*popup, true, true);
  popup->show();
  return popup;
}

bool ChooseDirectory(const std::string& initial_folder, std::string& folder) {
  // Assigned before the dialog runs, so that Cancel leaves the starting folder in the result.
  folder = initial_folder;
  TDD_Dir dialog;
  dialog.SetFolder(initial_folder);
  PlaceNearCursor(dialog, true, true);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  folder = dialog.Folder();
  return true;
}

// Examples: 2 weeks give 14, 36 hours give 1.5, 90 minutes give 0.0625 and 20 bars give -20. Days
// pass through unchanged.
double IntervalFromUnit(double value, TDD_Period::Unit unit) {
  switch (unit) {
    case TDD_Period::kYears:
      return value * kTropicalYearDays;
    case TDD_Period::kWeeks:
      return value * 7;
    case TDD_Period::kHours:
      return value / 24;
    case TDD_Period::kMinutes:
      return value / 1440;
    case TDD_Period::kBars:
      return -value;
    case TDD_Period::kDays:
      break;
  }
  return value;
}

bool EditTimeInterval(double& length, const std::string& caption) {
  TDD_Period dialog;
  dialog.setWindowTitle(platform::ToQt(caption));
  PlaceNearCursor(dialog, true, true);
  // Only lengths above one and a half years open in years: two years show as 2 under Years, one
  // year as its number of days. Everything else opens under Days, so 2 weeks entered earlier come
  // back as 14 days, and a length in bars returns unchanged if the user just presses OK.
  const bool years = length > 1.5 * kTropicalYearDays;
  dialog.ListBox1->setCurrentRow(years ? TDD_Period::kYears : TDD_Period::kDays);
  dialog.NumInp1->SetValue(years ? length / kTropicalYearDays : length);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  const int row = dialog.ListBox1->currentRow();
  // With no row selected currentRow() is -1, and the entry is then taken as days.
  const auto unit = row < 0 ? TDD_Period::kDays : static_cast<TDD_Period::Unit>(row);
  length = IntervalFromUnit(dialog.NumInp1->Value(), unit);
  return true;
}

}  // namespace pendrel
