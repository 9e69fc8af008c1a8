/*
 * Handles what the efficiency-test windows share: the mouse on the curve and on the strip, the
 * saved interval, and the guard around long computations. Each paint of the curve refills Points;
 * the mouse handlers look the pointer up there and pass the offset found to the derived window.
 * BeginWork sets busy_ and EndWork clears it, and in between presses are ignored and a close is
 * refused. Message 1352 arriving in that time is kept in close_after_busy_, which makes Step
 * return false and lets CloseIfAsked close the window afterwards.
 */
#include "event_stats/ui/efficiency_test_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "event_stats/ui/efficiency_window_parts.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/progress_windows.h"

using namespace pendrel::efficiency_ui;

TEfficiencyTestForm::TEfficiencyTestForm(QWidget* parent, int pick_radius)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), pick_radius_(pick_radius) {
  // Closing frees the form, so a pointer kept beyond that has to be a QPointer or be dropped in
  // time.
  setAttribute(Qt::WA_DeleteOnClose);
}

std::string TEfficiencyTestForm::SettingsFile() {
  return pendrel::ProgramFilePath("") + "EffTest.ini";
}

QFrame* TEfficiencyTestForm::BuildCurve(QWidget* parent, const char* panel_name, bool with_label,
                                        QLabel** label) {
  PaintBox1 = NewPaintBox(parent, "PaintBox1");
  PaintBox1->setMinimumSize(300, 200);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) { PaintBox1MouseDown(m.X, m.Y); };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) { PaintBox1MouseMove(m.X, m.Y); };
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) { PaintBox1MouseUp(m.X, m.Y); };
  // The panel is a child of the paint box, so it lies over the curve without a place in a layout.
  // It stays hidden until PaintBox1MouseMove finds a point.
  cursor_panel_ = new QFrame(PaintBox1);
  cursor_panel_->setObjectName(panel_name);
  cursor_panel_->setFrameShape(QFrame::Panel);
  auto* mark = new QHBoxLayout(cursor_panel_);
  mark->setContentsMargins(2, 2, 2, 2);
  Image1 = NewNamedLabel(cursor_panel_, "Image1", QString::fromUtf8("\u2195"));
  mark->addWidget(Image1);
  if (with_label) {
    QLabel* offset = NewNamedLabel(cursor_panel_, "Label6", "****");
    mark->addWidget(offset);
    // The text need not be cleared off the curve, because the label disappears with the panel that
    // holds it.
    ShowOffsetIn(offset, false);
    if (label != nullptr) *label = offset;
  }
  cursor_panel_->move(4, 4);
  cursor_panel_->hide();
  return cursor_panel_;
}

void TEfficiencyTestForm::ShowOffsetIn(QLabel* label, bool clear_off_curve) {
  offset_label_ = label;
  clear_off_curve_ = clear_off_curve;
}

TEfficiencyTestForm::TIntervalStrip TEfficiencyTestForm::BuildIntervalStrip(QWidget* parent) {
  auto* strip = new QWidget(parent);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  QLabel* caption = NewNamedLabel(strip, "Label7", "Testing Interval");
  PaintBox3 = NewPaintBox(strip, "PaintBox3");
  PaintBox3->setMinimumHeight(40);
  PaintBox3->setCursor(Qt::CrossCursor);
  // Without tracking, moves arrive only while a button is held, which is all a drag needs.
  PaintBox3->setMouseTracking(false);
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    PaintBox3Paint(canvas);
  };
  PaintBox3->OnMouseDown = [this](auto*, const auto& m) { PaintBox3MouseDown(m.X); };
  PaintBox3->OnMouseMove = [this](auto*, const auto& m) { PaintBox3MouseMove(m.X); };
  PaintBox3->OnMouseUp = [this](auto*, const auto& m) { PaintBox3MouseUp(m.X); };
  QPushButton* all = NewNamedButton(strip, "BitBtn2", "All");
  row->addWidget(caption);
  row->addWidget(PaintBox3, 1);
  row->addWidget(all);
  // The button is returned unconnected; the window decides what "All" does.
  return {strip, caption, all};
}

void TEfficiencyTestForm::StartStateTimer() {
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

void TEfficiencyTestForm::KeepIntervalSetting(QSpinBox* box) {
  interval_setting_ = box;
}

void TEfficiencyTestForm::ReadIntervalSetting() {
  if (interval_setting_ == nullptr) return;
  // The maximum is set first because a QSpinBox cuts setValue to its current range. A stored 0 is
  // brought up to 1 below.
  interval_setting_->setMaximum(pendrel::kMaxEfficiencyInterval);
  // A missing file or key keeps the interval the window has.
  const pendrel::TSpecIniFile ini(SettingsFile());
  const std::int32_t k = ini.ReadInteger("OPTIONS", "EffTest", interval_setting_->value());
  interval_setting_->setValue(std::clamp(k, 1, pendrel::kMaxEfficiencyInterval));
}

void TEfficiencyTestForm::EndWork() {
  // Cleared first, so that WorkEnded already sees an idle window.
  busy_ = false;
  WorkEnded();
}

bool TEfficiencyTestForm::Step(std::int32_t percent) {
  // The clamp comes before the narrowing cast: 300 would otherwise wrap to 44 in eight bits.
  pendrel::SetProgress(static_cast<std::uint8_t>(std::clamp(percent, 0, 100)));
  return !close_after_busy_;
}

// The close is queued, not called, because callers still use members after the computation returns
// and a close ends in the deletion of the form.
void TEfficiencyTestForm::CloseIfAsked() {
  if (close_after_busy_)
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

// The caller must have called BeginWork; EndWork is done here. busy_ has to be clear when the
// queued close is delivered, or closeEvent would refuse it.
void TEfficiencyTestForm::ComputeWithProgress(
    const std::function<void(const pendrel::TOffsetProgress&)>& compute) {
  pendrel::ShowProgress("", "", false);
  compute([this](std::int32_t percent) { return Step(percent); });
  pendrel::CreateProgressWindow();
  EndWork();
  CloseIfAsked();
}

std::int32_t TEfficiencyTestForm::PointAtPixel(int x, int y) const {
  const std::int32_t k_max = OffsetRange();
  for (std::int32_t k = -k_max; k <= k_max; ++k) {
    const QPoint& p = Points[k];
    // The test is strict: with a radius of 6 a distance of 5 pixels hits and 6 does not. Where
    // points crowd together the lowest offset wins, as the scan runs upwards from -K.
    if (std::abs(p.x() - x) < pick_radius_ && std::abs(p.y() - y) < pick_radius_) return k;
  }
  return pendrel::kNoOffset;
}

QString TEfficiencyTestForm::OffsetText(std::int32_t k) const {
  if (k == 0) return "Culmination";
  if (k > 0) return QString::number(k) + " after culminataion";
  return QString::number(-k) + " before culminataion";
}

void TEfficiencyTestForm::PaintBox1MouseMove(int x, int y) {
  if (!CurveAnswers()) return;
  const std::int32_t k = PointAtPixel(x, y);
  if (k == pendrel::kNoOffset) {
    PaintBox1->setCursor(Qt::ArrowCursor);
    if (clear_off_curve_ && offset_label_ != nullptr) offset_label_->clear();
    cursor_panel_->hide();
    return;
  }
  PaintBox1->setCursor(Qt::CrossCursor);
  cursor_panel_->show();
  if (offset_label_ != nullptr) offset_label_->setText(OffsetText(k));
}

void TEfficiencyTestForm::PaintBox1MouseDown(int x, int y) {
  if (!CurveAnswers() || busy_) return;
  const std::int32_t k = PointAtPixel(x, y);
  if (k != pendrel::kNoOffset) ChooseEntry(k);
}

void TEfficiencyTestForm::PaintBox1MouseUp(int x, int y) {
  // The listing replaces the series and moves a running computation reads.
  if (busy_) return;
  // A release away from the points is passed on too, as kNoOffset.
  ListTradesTo(PointAtPixel(x, y));
}

void TEfficiencyTestForm::PaintBox3Paint(pendrel::platform::TCanvas& canvas) {
  PaintStrip(canvas);
  if (BandStart == -1000) return;
  // The band being drawn goes over the strip, which the next paint puts
  // back: no inverted drawing is needed to take it away.
  canvas.pen =
      pendrel::platform::TPen{pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Dot};
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  // min and max allow a drag to the left. The added 1 gives a press without movement some width:
  // 40 and 40 paint from 40 to 41.
  canvas.Rectangle(std::min(BandStart, BandCurrent), 0, std::max(BandStart, BandCurrent) + 1,
                   PaintBox3->height());
}

void TEfficiencyTestForm::PaintBox3MouseDown(int x) {
  if (busy_) return;
  BandStart = x;
  BandCurrent = x;
  PaintBox3->update();
}

void TEfficiencyTestForm::PaintBox3MouseMove(int x) {
  // A press refused while busy leaves BandStart at -1000, so its moves and its release do nothing.
  if (BandStart == -1000) return;
  BandCurrent = x;
  PaintBox3->update();
}

void TEfficiencyTestForm::PaintBox3MouseUp(int x) {
  if (BandStart == -1000) return;
  BandCurrent = x;
  // The ends go out in drag order: a drag from 80 back to 30 passes 80, then 30.
  SetIntervalFromStrip(BandStart, BandCurrent, PaintBox3->width());
  BandStart = -1000;
  PaintBox3->update();
}

bool TEfficiencyTestForm::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kDataInvalidMessage) {
    // A close frees what the running computation reads: it stops after its
    // current step and the window goes once it has returned.
    if (busy_) {
      // The flag stops computations that ask Step; StopWork is for those that must be told in
      // another way.
      close_after_busy_ = true;
      StopWork();
    } else {
      close();
    }
    return true;
  }
  return TAjustXYForm::UserMessage(message, arg1, arg2);
}

void TEfficiencyTestForm::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // Only the first show runs FormShow; hiding and showing the window again keeps its data.
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
}

void TEfficiencyTestForm::closeEvent(QCloseEvent* event) {
  if (busy_) {
    // A close refused here is dropped, not postponed: only message 1352 sets close_after_busy_.
    event->ignore();
    return;
  }
  if (interval_setting_ != nullptr) {
    pendrel::TSpecIniFile ini(SettingsFile());
    ini.WriteInteger("OPTIONS", "EffTest", interval_setting_->value());
  }
  TAjustXYForm::closeEvent(event);
}
