/*
 * Runs a dialog with two phases, told apart by whether the result table is hidden. At first the OK
 * button calls the Search callback, which can read Settings and hand its findings to
 * ShowTrainingIntervalResults; that call fills and shows the table, and from then on OK accepts
 * the selected row. The results are kept in the window, because cell clicks, the chart and
 * ChosenLength read them later. A value of 1e10 marks a cell without a result and is left out of
 * the scale, the colouring and the chart.
 */
#include "models/neural/ui/training_interval_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/text/angle_text.h"
#include "models/neural/backtest/scenario_lists.h"
#include "models/neural/workspace/workspace_operations.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::platform::ToQt;

namespace {

QColor Blend(double value, double low, double high) {
  const double t = high > low ? (value - low) / (high - low) : 1.0;
  return QColor(static_cast<int>(255 * t), 0, static_cast<int>(255 * (1 - t)));
}

}  // namespace

TWWPD_NN_BT_TrainingInt::TWWPD_NN_BT_TrainingInt(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WWPD_NN_BT_TrainingInt");
  setWindowTitle("The Best Training Interval");
  resize(640, 480);
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 35, 1000000, 500);
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 5, 200, 25);
  SpinEdit3 = NamedSpin(this, "SpinEdit3", 100, 1000000, 10000);
  SpinEdit4 = NamedSpin(this, "SpinEdit4", 5, 100000, 100);
  form->addRow("Min  Training Interval (bars)", SpinEdit1);
  form->addRow("Test (intervals)", SpinEdit2);
  form->addRow("Train (steps)", SpinEdit3);
  Label4 = Named(new QLabel("bars after LBC", this), "Label4");
  form->addRow("Verify on", SpinEdit4);
  form->addRow(Label4);
  column->addLayout(form);
  StringGrid1 = Named(new QTableWidget(this), "StringGrid1");
  StringGrid1->horizontalHeader()->setDefaultSectionSize(120);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The hidden table is the sign that there are no results yet; BitBtn1Click and Timer1Timer both
  // test it.
  StringGrid1->hide();
  column->addWidget(StringGrid1, 1);
  Panel2 = Named(new QLabel(this), "Panel2");
  column->addWidget(Panel2);
  auto* chart = new QGroupBox("Trainin Interval (X-Training Interval, Y-Correlation)", this);
  auto* chart_column = new QVBoxLayout(chart);
  PaintBox1 = Named(new QWidget(chart), "PaintBox1");
  PaintBox1->setMinimumHeight(120);
  // PaintBox1 is a plain QWidget, so its paint events are caught by eventFilter and drawn by
  // PaintChart.
  PaintBox1->installEventFilter(this);
  ComboBox1 = Named(new QComboBox(chart), "ComboBox1");
  ComboBox1->addItems({"Days", "Bars"});
  chart_column->addWidget(PaintBox1, 1);
  chart_column->addWidget(ComboBox1);
  column->addWidget(chart, 1);
  auto* buttons = new QHBoxLayout();
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  column->addLayout(buttons);
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  connect(StringGrid1, &QTableWidget::cellClicked, this,
          [this](int row, int column) { CellClicked(row, column); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, PaintBox1, [this] { PaintBox1->update(); });
  Timer1->start();
}

void TWWPD_NN_BT_TrainingInt::SetVerifyMaximum(std::int32_t bars) {
  SpinEdit4->setValue(bars);
  Label4->setText(ToQt("bars after LBC (Maximum " + std::to_string(bars) + ")"));
}

pendrel::TIntervalSearchSettings TWWPD_NN_BT_TrainingInt::Settings() const {
  // The values are matched to the fields by position, so this order must follow the declaration of
  // the settings type.
  return {SpinEdit1->value(), SpinEdit2->value(), SpinEdit3->value(), SpinEdit4->value()};
}

void TWWPD_NN_BT_TrainingInt::ShowTrainingIntervalResults(
    const pendrel::TIntervalSearchResult& result, const std::vector<std::string>& output_names,
    double days_per_bar) {
  // Stored before CellClicked runs at the end, since that method reads the copy and not the
  // argument.
  result_ = result;
  days_per_bar_ = days_per_bar;
  const int rows = static_cast<int>(result.Rows.size());
  StringGrid1->clear();
  StringGrid1->setRowCount(rows);
  // One column for the length and a pair for each output: three outputs give seven columns. Value
  // c of a result row goes into column c + 1.
  StringGrid1->setColumnCount(1 + 2 * static_cast<int>(output_names.size()));
  QStringList headings{"Training Int."};
  for (const std::string& name : output_names) {
    headings << ToQt("NN " + name) << ToQt("LIN " + name);
  }
  StringGrid1->setHorizontalHeaderLabels(headings);
  // The range covers all value columns, so colours and chart heights can be compared between
  // columns. The first usable value replaces the range of an earlier result. If there is none, the
  // old range stays, but nothing reads it because the colouring and the chart skip 1e10.
  bool any = false;
  for (const auto& row : result.Rows)
    for (double v : row) {
      if (v == 1e10) continue;
      low_ = any ? std::min(low_, v) : v;
      high_ = any ? std::max(high_, v) : v;
      any = true;
    }
  for (int r = 0; r < rows; ++r) {
    const std::int32_t length = result.Lengths[static_cast<std::size_t>(r)];
    StringGrid1->setItem(
        r, 0,
        new QTableWidgetItem(
            ToQt(std::to_string(length) + " (" +
                 pendrel::PeriodToStr(0, static_cast<long double>(length * days_per_bar)) + ")")));
    const auto& values = result.Rows[static_cast<std::size_t>(r)];
    for (std::size_t c = 0; c < values.size(); ++c) {
      auto* item = new QTableWidgetItem(ToQt(pendrel::CorrelationCellText(values[c])));
      if (values[c] != 1e10) {
        item->setBackground(Blend(values[c], low_, high_));
        item->setForeground(Qt::yellow);
      }
      StringGrid1->setItem(r, static_cast<int>(c) + 1, item);
    }
  }
  // From here on OK accepts a row and no longer starts a search.
  StringGrid1->show();
  const std::int32_t best = pendrel::SearchBestRow(result.Rows);
  BitBtn1->setText("Set Training Int.");
  // A negative index means no best row. Selecting a cell in code does not emit cellClicked, so
  // CellClicked is called by hand to fill the text and the chart.
  if (best >= 0) {
    StringGrid1->setCurrentCell(best, 1);
    CellClicked(best, 1);
  }
}

void TWWPD_NN_BT_TrainingInt::CellClicked(int row, int column) {
  if (row < 0 || row >= static_cast<int>(result_.Lengths.size())) return;
  Panel2->setText(ToQt("Training Interval=" +
                       std::to_string(result_.Lengths[static_cast<std::size_t>(row)]) + " bars"));
  chart_.clear();
  // Column 0 holds the length, so a click there charts the first value column, as a click on
  // column 1 does; column 3 gives value index 2.
  const std::size_t c = static_cast<std::size_t>(std::max(column, 1) - 1);
  // A row too short for this column adds 1e10, which keeps chart_ in step with Lengths, index by
  // index.
  for (const auto& values : result_.Rows) chart_.push_back(c < values.size() ? values[c] : 1e10);
  PaintBox1->update();
}

std::int32_t TWWPD_NN_BT_TrainingInt::ChosenLength() const {
  // currentRow is -1 when no cell is current, hence the check before indexing.
  const int row = StringGrid1->currentRow();
  return row >= 0 && row < static_cast<int>(result_.Lengths.size())
             ? result_.Lengths[static_cast<std::size_t>(row)]
             : -1;
}

void TWWPD_NN_BT_TrainingInt::Timer1Timer() {
  // Polled by the timer: OK is available while a search can still be started, and afterwards while
  // a row is current.
  BitBtn1->setEnabled(StringGrid1->isHidden() || StringGrid1->currentRow() >= 0);
}

void TWWPD_NN_BT_TrainingInt::BitBtn1Click() {
  if (StringGrid1->isHidden()) {
    // An empty std::function would throw when called, so a window without a callback does nothing
    // here. The dialog stays open after the search so that a row can be chosen.
    if (Search) Search(*this);
    Timer1Timer();
    return;
  }
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

bool TWWPD_NN_BT_TrainingInt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PaintBox1 && event->type() == QEvent::Paint) {
    PaintChart();
    // Returning true ends the handling of the event, so the widget's own paint code does not run
    // after the chart is drawn.
    return true;
  }
  return TQoraFontForm::eventFilter(watched, event);
}

void TWWPD_NN_BT_TrainingInt::PaintChart() {
  QPainter p(PaintBox1);
  p.fillRect(PaintBox1->rect(), Qt::white);
  if (chart_.empty() || result_.Lengths.empty()) return;
  const bool days = ComboBox1->currentIndex() == 0;
  // Positions count from zero, with the last length at the right margin, so the last entry has to
  // be the largest for the points to stay inside. In a box 220 wide, 500 of 1000 bars lies at 10 +
  // 200 * 0.5 = 110.
  const auto x_of = [&](std::size_t k) {
    const double v = result_.Lengths[k] * (days ? days_per_bar_ : 1.0);
    const double top = result_.Lengths.back() * (days ? days_per_bar_ : 1.0);
    return top > 0 ? 10 + (PaintBox1->width() - 20) * v / top : 10.0;
  };
  // Keeps 10 pixels free above and below. With height 120 and a range from 0 to 0.5, the value
  // 0.25 lands at 110 - 100 * 0.5 = 60. A range of zero width uses a span of 1 and puts the points
  // on the bottom margin.
  const auto y_of = [&](double v) {
    const double span = high_ > low_ ? high_ - low_ : 1.0;
    return PaintBox1->height() - 10 - (PaintBox1->height() - 20) * (v - low_) / span;
  };
  p.setPen(QPen(Qt::blue, 2));
  QPointF previous;
  bool drawn = false;
  for (std::size_t k = 0; k < chart_.size() && k < result_.Lengths.size(); ++k) {
    // The previous point is kept when a value is skipped, so the line joins the neighbours across
    // the gap.
    if (chart_[k] == 1e10) continue;
    const QPointF point(x_of(k), y_of(chart_[k]));
    if (drawn) p.drawLine(previous, point);
    p.drawEllipse(point, 2, 2);
    previous = point;
    drawn = true;
  }
}
