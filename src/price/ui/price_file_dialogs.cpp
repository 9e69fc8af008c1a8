/*
 * Each free function at the end builds one form on the stack, runs it with platform::ExecModal and
 * takes any result from the widgets before the form is destroyed. Two of the forms work directly
 * on data they do not own: grid edits go straight into the history's bars, and Delete and Clear
 * change the list behind PortfolioEntries(), so closing the window takes nothing back. The column
 * positions instead stay in spin boxes until OK copies them out. In the grid, row k is bar k,
 * counted from 1, and column c is field slot c - 1.
 */
#include "price/ui/price_file_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/source/portfolio.h"
#include "price/ui/entry_item_delegate.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

TFF_Vew::TFF_Vew(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TFF_Vew");
  setWindowTitle("View");
  auto* layout = new QVBoxLayout(this);
  StringGrid1 = Named(new QTableWidget(1, 7, this), "StringGrid1");
  StringGrid1->horizontalHeader()->setDefaultSectionSize(76);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  layout->addWidget(StringGrid1);
  // The table emits cellChanged for items set by the program as well as for typed ones, so the
  // handler ignores everything while FormShow fills the grid.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (filling_) return;
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    if (item) SetEditText(column, row, FromQt(item->text()));
  });
}

void TFF_Vew::FormShow() {
  if (!TimeSet) return;
  // Without the flag each setItem below would send its formatted text back through SetEditText and
  // overwrite the bar with the rounded number: under a two-decimal format 1.2345 would become
  // 1.23.
  filling_ = true;
  std::array<std::string, 6> formats;
  // The formats are read once per slot, since the loop over the bars can fill up to 210,000 cells
  // with them.
  for (int slot = 0; slot < 6; ++slot)
    TimeSet->FieldFormat(slot, formats[static_cast<std::size_t>(slot)]);
  const std::int32_t n = std::min(TimeSet->BarCount(), kViewGridMaxBars);
  // One row more than bars, for the captions: a history of 40,000 bars gives 35,001 rows, and its
  // bars after the 35,000th cannot be edited here.
  StringGrid1->setRowCount(n + 1);
  // Row 0 and column 0 hold the captions and times and are not edited.
  auto fixed = [](const QString& text) {
    // The table takes ownership of an item when it is set and deletes the one it replaces, so
    // filling the grid again leaks nothing.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
  };
  StringGrid1->setItem(0, 0, fixed("Date"));
  StringGrid1->setColumnWidth(0, 155);
  for (int slot = 0; slot < 6; ++slot)
    StringGrid1->setItem(0, slot + 1,
                         fixed(ToQt(TimeSet->FieldNames[static_cast<std::size_t>(slot)])));
  for (std::int32_t k = 1; k <= n; ++k) {
    const pendrel::TSingle_Time_Set* bar = TimeSet->Bar(k);
    std::string time;
    TimeSet->FormatTime(0, true, bar->Moment, false, time);
    StringGrid1->setItem(k, 0, fixed(ToQt(time)));
    for (int slot = 0; slot < 6; ++slot) {
      const double value = bar->Fields[static_cast<std::size_t>(slot)];
      const std::string text =
          value >= pendrel::kMissing
              ? std::string("****")
              : pendrel::StrFormat(formats[static_cast<std::size_t>(slot)].c_str(), value);
      StringGrid1->setItem(k, slot + 1, new QTableWidgetItem(ToQt(text)));
    }
  }
  filling_ = false;
}

void TFF_Vew::SetEditText(int column, int row, const std::string& text) {
  // The bounds keep out the caption row and the time column. An edit in column 4 of row 10 goes to
  // Fields[3] of bar 10; text that does not parse leaves the bar's value as it was.
  if (!TimeSet || column < 1 || column > 6 || row < 1 || row > TimeSet->BarCount()) return;
  double value = 0;
  if (pendrel::TryStrToFloatAnySep(text, value, 0))
    TimeSet->Bar(row)->Fields[static_cast<std::size_t>(column - 1)] = value;
}

TFF_Open3_Format::TFF_Open3_Format(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("TFF_Open3_Format");
  setWindowTitle("Format");
  auto* layout = new QGridLayout(this);
  Panel1 = Named(new QLabel("Position after Data ", this), "Panel1");
  layout->addWidget(Panel1, 0, 0, 1, 6);
  static constexpr const char* kNames[] = {"Open", "High", "Low", "Close", "Volume", "Open Int"};
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string box = "GroupBox" + std::to_string(i + 1);
    const std::string spin = "SpinEdit" + std::to_string(i + 1);
    GroupBoxes[i] = Named(new QGroupBox(kNames[i], this), box.c_str());
    auto* inner = new QVBoxLayout(GroupBoxes[i]);
    // The range 1..50 also guarantees that the value fits the std::uint8_t in which
    // EditColumnPositions stores it.
    SpinEdits[i] = pendrel::NamedSpin(GroupBoxes[i], spin.c_str(), 1, 50, 1);
    inner->addWidget(SpinEdits[i]);
    layout->addWidget(GroupBoxes[i], 1, static_cast<int>(i));
  }
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  // Disabled and unwrapped, the memo is for reading only and keeps each line of the text on one
  // row, so the columns can be compared with the positions above.
  Memo1->setEnabled(false);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(Memo1, 2, 0, 1, 6);
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  layout->addWidget(BitBtn1, 3, 4);
  layout->addWidget(BitBtn2, 3, 5);
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
}

TFF_Open7_Portfolio::TFF_Open7_Portfolio(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TFF_Open7_Portfolio");
  setWindowTitle("Portfolio");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  SpeedButton1 = Named(new QPushButton("Delete", this), "SpeedButton1");
  SpeedButton2 = Named(new QPushButton("Clear", this), "SpeedButton2");
  top->addWidget(SpeedButton1);
  top->addWidget(SpeedButton2);
  layout->addLayout(top);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setItemDelegate(new pendrel::TEntryItemDelegate(ListBox1));
  layout->addWidget(ListBox1);
  auto* bottom = new QHBoxLayout;
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  layout->addLayout(bottom);
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);
  // OK follows the list by polling, so up to 300 ms can pass between a row being chosen or lost
  // and the button changing. ChoosePortfolioEntry therefore checks the current row again.
  connect(Timer1, &QTimer::timeout, this,
          [this] { BitBtn1->setEnabled(ListBox1->currentRow() >= 0); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] {
    const int row = ListBox1->currentRow();
    auto& entries = pendrel::PortfolioEntries();
    // List rows and entries share one index, which holds because FillList rebuilds the list after
    // each change made here. With no row chosen currentRow() is -1 and nothing is deleted.
    if (row < 0 || row >= static_cast<int>(entries.size())) return;
    entries.erase(entries.begin() + row);
    FillList();
  });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] {
    pendrel::PortfolioEntries().clear();
    FillList();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Timer1->stop();
    pendrel::FinishModal(*this, pendrel::platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    Timer1->stop();
    pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
  FillList();
  Timer1->start();
}

void TFF_Open7_Portfolio::FillList() {
  ListBox1->clear();
  for (const std::string& entry : pendrel::PortfolioEntries()) ListBox1->addItem(ToQt(entry));
}

namespace pendrel {

void ViewPriceBars(TTime_Set& history, QWidget* owner) {
  TFF_Vew form(owner);
  if (owner) form.setFont(owner->font());
  form.TimeSet = &history;
  // TimeSet has to be set first: FormShow returns at once without it, and the grid would stay
  // empty.
  form.FormShow();
  platform::ExecModal(form);
}

bool EditColumnPositions(std::array<std::uint8_t, 6>& positions,
                         const std::vector<std::string>* lines, QWidget* owner) {
  TFF_Open3_Format form(owner);
  if (lines) {
    QStringList text;
    for (const std::string& line : *lines) text << ToQt(line);
    form.Memo1->setPlainText(text.join('\n'));
  } else {
    form.Memo1->hide();
  }
  // setValue clamps to the spin box's range, so a stored 0 shows as 1, and OK then writes that 1
  // back.
  for (std::size_t i = 0; i < 6; ++i) form.SpinEdits[i]->setValue(positions[i]);
  if (platform::ExecModal(form) != platform::mrOk) return false;
  for (std::size_t i = 0; i < 6; ++i)
    positions[i] = static_cast<std::uint8_t>(form.SpinEdits[i]->value());
  return true;
}

std::string ChoosePortfolioEntry(QWidget* owner) {
  TFF_Open7_Portfolio form(owner);
  if (owner) form.setFont(owner->font());
  if (platform::ExecModal(form) != platform::mrOk) return {};
  const QListWidgetItem* item = form.ListBox1->currentItem();
  // The result is built from the list item's text as a string of its own, because the item goes
  // away with the form on return.
  return item && form.ListBox1->currentRow() >= 0 ? pendrel::platform::FromQtPath(item->text())
                                                  : std::string();
}

}  // namespace pendrel
