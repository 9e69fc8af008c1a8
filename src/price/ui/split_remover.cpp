/*
 * Shows neighbouring bars with their closes and lets the user scale a gap between them away as a
 * share split. FindGaps fills Gaps and the list box together, so row k, Gaps[k] and the bars k + 1
 * (yesterday) and k + 2 (today) belong together; painting, details and removal rely on that index.
 * Removing a gap changes the history at once, rescans it and looks for the next gap. TimeSet has
 * to be set before FindGaps, and ShowSplitRemover recomputes the field ranges after the window has
 * closed.
 */
#include "price/ui/split_remover.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <cmath>

#include "foundation/text/number_text.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/split_gaps.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::platform::ToQt;

namespace {

// Lines whose gap reaches Min Gap in yellow on red; the text one pixel in.
class TGapItemDelegate : public QStyledItemDelegate {
 public:
  explicit TGapItemDelegate(TFF_Open5_Splite* form) : QStyledItemDelegate(form), form_(form) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect r = option.rect;
    // The view paints its other rows with the same painter, so the font and pen set here have to
    // be undone by restore().
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    QColor background =
        selected ? option.palette.highlight().color() : option.palette.base().color();
    QColor text =
        selected ? option.palette.highlightedText().color() : option.palette.text().color();
    // Tested after the selection colours are picked, so a marked line stays yellow on red even
    // while it is selected.
    if (form_->Highlighted(index.row())) {
      background = QColor(255, 0, 0);
      text = QColor(255, 255, 0);
    }
    painter->fillRect(r, background);
    QFont font = option.font;
    // The text fills the row less two pixels, 18 in a row of 20. The lower bound matters for very
    // flat rows, as setPixelSize needs a size above zero.
    font.setPixelSize(std::max(1, r.height() - 2));
    painter->setFont(font);
    painter->setPen(text);
    painter->drawText(r.adjusted(1, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      index.data().toString());
    painter->restore();
  }

 private:
  TFF_Open5_Splite* form_;
};

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

TFF_Open5_Splite::TFF_Open5_Splite(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TFF_Open5_Splite");
  setWindowTitle("Split (Gap) Remover");
  auto* root = new QGridLayout(this);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setItemDelegate(new TGapItemDelegate(this));
  SpinEdit3 = pendrel::NamedSpin(this, "SpinEdit3", 10, 90, 30);
  SpinEdit1 = pendrel::NamedSpin(this, "SpinEdit1", 1, 10000, 1);
  SpinEdit2 = pendrel::NamedSpin(this, "SpinEdit2", 1, 10000, 2);
  Panel4 = Named(new QLabel(this), "Panel4");
  Panel5 = Named(new QLabel("...", this), "Panel5");
  Panel6 = Named(new QLabel("...", this), "Panel6");
  Panel7 = Named(new QLabel("...", this), "Panel7");
  BitBtn2 = Named(new QPushButton("Next", this), "BitBtn2");
  BitBtn1 = Named(new QPushButton("Remove Split (Gap)", this), "BitBtn1");
  // Stays off until Timer1Timer finds a current row.
  BitBtn1->setEnabled(false);
  BitBtn4 = Named(new QPushButton("OK", this), "BitBtn4");
  BitBtn3 = Named(new QPushButton("Close", this), "BitBtn3");
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);

  root->addWidget(ListBox1, 0, 0, 1, 4);
  root->addWidget(new QLabel("Min Gap", this), 1, 0);
  root->addWidget(SpinEdit3, 1, 1);
  root->addWidget(Panel4, 1, 2, 1, 2);
  root->addWidget(new QLabel("shares yesterday = ", this), 2, 0);
  root->addWidget(SpinEdit1, 2, 1);
  root->addWidget(new QLabel("today", this), 2, 2);
  root->addWidget(SpinEdit2, 2, 3);
  root->addWidget(Panel5, 3, 0);
  root->addWidget(Panel6, 3, 1);
  root->addWidget(Panel7, 3, 2, 1, 2);
  root->addWidget(BitBtn2, 4, 0);
  root->addWidget(BitBtn1, 4, 1);
  root->addWidget(BitBtn4, 4, 2);
  root->addWidget(BitBtn3, 4, 3);
  resize(520, 420);

  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ShowDetails(); });
  for (QSpinBox* shares : {SpinEdit1, SpinEdit2})
    connect(shares, &QSpinBox::valueChanged, this, [this] { ShowDetails(); });
  // A new Min Gap changes no list item, so the view would not repaint by itself; the marks follow
  // at once, while the count in Panel4 waits for FindGaps.
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { ListBox1->viewport()->update(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { FindGaps(); });
  connect(BitBtn3, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TFF_Open5_Splite::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  Timer1->start();
}

// The size of the gap counts, not its direction: with Min Gap 30, both -45 and 30 are marked and
// 29.9 is not. Rows outside Gaps are never marked.
bool TFF_Open5_Splite::Highlighted(int k) const {
  return k >= 0 && k < static_cast<int>(Gaps.size()) &&
         std::fabs(Gaps[static_cast<std::size_t>(k)]) >= SpinEdit3->value();
}

// Dereferences TimeSet unchecked, as DateText does; the callers test it first.
std::string TFF_Open5_Splite::CloseText(double value) const {
  std::string format;
  TimeSet->FieldFormat(pendrel::kClose, format);
  return pendrel::StrFormat(format.c_str(), value);
}

std::string TFF_Open5_Splite::DateText(std::int32_t bar) const {
  std::string text;
  TimeSet->TimeToText(0, false, TimeSet->Bar(bar)->Moment, false, true, false, text);
  return text;
}

void TFF_Open5_Splite::FindGaps() {
  // Clearing and filling the list can move its current row, which would run ShowDetails while Gaps
  // and the rows do not match yet.
  ListBox1->blockSignals(true);
  ListBox1->clear();
  Gaps.clear();
  std::int32_t count = 0;
  if (TimeSet) {
    Gaps = pendrel::FindSplitGaps(*TimeSet);
    for (std::size_t k = 0; k < Gaps.size(); ++k) {
      // Bars count from 1 and the first has no yesterday, so Gaps[0] lies between bars 1 and 2,
      // and today is k + 2.
      const auto today = static_cast<std::int32_t>(k) + 2;
      ListBox1->addItem(ToQt(DateText(today) + "    Yesterday=" +
                             CloseText(TimeSet->Bar(today - 1)->Fields[pendrel::kClose]) +
                             "  Today=" + CloseText(TimeSet->Bar(today)->Fields[pendrel::kClose])));
    }
    count = pendrel::CountSplitGaps(Gaps, SpinEdit3->value());
  }
  // No row is left current, so BitBtn1Click can tell afterwards whether the loop below found a
  // marked line.
  ListBox1->setCurrentRow(-1);
  ListBox1->blockSignals(false);
  if (count > 0) {
    Panel4->setText(QString("There are %1 gaps").arg(count));
    Panel4->setStyleSheet("color: red;");
  } else {
    Panel4->setText("No gaps");
    Panel4->setStyleSheet("color: black;");
  }
  for (std::size_t k = 0; k < Gaps.size(); ++k)
    if (Highlighted(static_cast<int>(k))) {
      SelectLine(static_cast<int>(k));
      break;
    }
}

void TFF_Open5_Splite::SelectLine(int k) {
  // setCurrentRow emits no signal when k is already current, hence the direct call to ShowDetails
  // after it.
  ListBox1->setCurrentRow(k);
  ShowDetails();
}

void TFF_Open5_Splite::ShowDetails() {
  const int k = ListBox1->currentRow();
  if (!TimeSet || k < 0 || k >= static_cast<int>(Gaps.size())) return;
  const double close = TimeSet->Bar(k + 1)->Fields[pendrel::kClose];
  Panel5->setText(ToQt("$" + WithoutBlanks(CloseText(close))));
  // Previews yesterday's close after the split: a close of 100 with 1 share yesterday and 2 today
  // shows as 50. The divisor cannot be zero, as the spin box starts at 1.
  const double scaled = close * SpinEdit1->value() / SpinEdit2->value();
  Panel6->setText(ToQt("~ $" + WithoutBlanks(CloseText(scaled))));
  Panel7->setText(ToQt("from " + DateText(k + 2)));
}

void TFF_Open5_Splite::BitBtn2Click() {
  const int next = pendrel::NextSplitGap(Gaps, ListBox1->currentRow(), SpinEdit3->value());
  if (next >= 0) SelectLine(next);
}

void TFF_Open5_Splite::BitBtn1Click() {
  const int k = ListBox1->currentRow();
  if (!TimeSet || k < 0 || k >= static_cast<int>(Gaps.size())) return;
  // The cast prevents integer division, which would turn 1 share against 2 into 0 instead of 0.5.
  const double ratio = static_cast<double>(SpinEdit1->value()) / SpinEdit2->value();
  pendrel::RemoveSplitGap(*TimeSet, k, ratio);
  FindGaps();
  // When no gap reaches Min Gap any more, FindGaps selects nothing, and the line just worked on is
  // selected again so that its new values show.
  if (ListBox1->currentRow() < 0) SelectLine(k);
  BitBtn2Click();
  // The button rests until the next timer tick, at most about 300 ms, which separates one removal
  // from the next.
  BitBtn1->setEnabled(false);
}

void TFF_Open5_Splite::Timer1Timer() {
  if (ListBox1->currentRow() >= 0) BitBtn1->setEnabled(true);
}

namespace pendrel {

void ShowSplitRemover(TTime_Set& history, const QFont* font) {
  TFF_Open5_Splite form;
  if (font) form.setFont(*font);
  form.TimeSet = &history;
  form.FindGaps();
  platform::ExecModal(form);
  // Runs however the window was closed, since removals have already changed the history and its
  // field ranges have to match the new values.
  ComputeFieldRanges(history);
}

}  // namespace pendrel
