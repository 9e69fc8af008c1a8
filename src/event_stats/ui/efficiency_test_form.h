#pragma once
// What the three efficiency-test windows (of one event, of an astrological
// event, of the events formula) have in common: the curve of the mean price
// change by bar offset with its cursor panel, the mouse over the curve (a
// point under the pointer shows its offset, a press on one picks the entry
// offset, the release lists the trades to the offset under it), the strip
// of the testing interval with the band dragged on it, the state timer, and
// a computation that lets the event loop run: while it runs nothing else
// starts and the window does not close, and 1352 stops it and closes the
// window once it has returned.
//
// A window builds its controls with BuildCurve and, where it has one,
// BuildIntervalStrip, and gives the rest through the virtual functions.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <string>

#include "event_stats/efficiency/efficiency_core.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class RUR_S34A;

namespace pendrel {
class TFlickerFreePaintBox;
}  // namespace pendrel

class TEfficiencyTestForm : public TAjustXYForm {
  Q_OBJECT

 public:
  static constexpr int kDataInvalidMessage = 1352;

  // The settings file of the interval, in the program folder.
  static std::string SettingsFile();

  // The screen point of every offset, written by each paint of the curve.
  pendrel::TOffsetArray<QPoint> Points;
  // The selected occurrence: its moment and per-bar slot (-1 none).
  double SelectedMoment = 0;
  std::int32_t SelectedSlot = -1;
  // The band drawn on the strip: start x (-1000 idle) and current x.
  std::int32_t BandStart = -1000;
  std::int32_t BandCurrent = -1000;
  // The 'Events Information' window opened last.
  QPointer<RUR_S34A> EventsInformation;
  bool Busy() const { return busy_; }

  pendrel::TFlickerFreePaintBox* PaintBox1 = nullptr;  // the curve
  QLabel* Image1 = nullptr;                            // the cursor panel's mark
  pendrel::TFlickerFreePaintBox* PaintBox3 = nullptr;  // the testing interval, where shown
  QTimer* Timer1 = nullptr;

  virtual void FormShow() = 0;
  virtual void PaintBox1Paint(pendrel::platform::TCanvas& canvas) = 0;
  virtual void Timer1Timer() = 0;
  // The offset of the curve's point within the pick radius of (x, y);
  // kNoOffset for none.
  std::int32_t PointAtPixel(int x, int y) const;
  void PaintBox1MouseMove(int x, int y);
  void PaintBox1MouseDown(int x, int y);
  void PaintBox1MouseUp(int x, int y);
  void PaintBox3Paint(pendrel::platform::TCanvas& canvas);
  void PaintBox3MouseDown(int x);
  void PaintBox3MouseMove(int x);
  void PaintBox3MouseUp(int x);

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  // A point of the curve answers the mouse closer than `pick_radius`
  // pixels, across and down.
  TEfficiencyTestForm(QWidget* parent, int pick_radius);

  // The curve in `parent` with its cursor panel, named `panel_name`, over
  // its top left corner. With `with_label` the panel holds a label (named
  // Label6) that shows the offset under the pointer; it is returned through
  // `label`.
  QFrame* BuildCurve(QWidget* parent, const char* panel_name, bool with_label,
                     QLabel** label = nullptr);
  // The offset under the pointer goes to `label`; with `clear_off_curve`
  // it is cleared when the pointer leaves the points.
  void ShowOffsetIn(QLabel* label, bool clear_off_curve);
  // The strip of the testing interval: "Testing Interval", the strip
  // (PaintBox3) and the "All" button, in a row of its own.
  struct TIntervalStrip {
    QWidget* Row;
    QLabel* Caption;
    QPushButton* All;
  };
  TIntervalStrip BuildIntervalStrip(QWidget* parent);
  // The state timer: Timer1Timer every 300 ms from now.
  void StartStateTimer();
  // `box` keeps the interval of the curve: read from the settings file by
  // ReadIntervalSetting, written back at every close.
  void KeepIntervalSetting(QSpinBox* box);
  void ReadIntervalSetting();

  // The computation: Begin/EndWork around it, Step as its progress (false
  // once 1352 came), then CloseIfAsked. ComputeWithProgress does all of it
  // with the program's progress window.
  void BeginWork() { busy_ = true; }
  void EndWork();
  bool Step(std::int32_t percent);
  void CloseIfAsked();
  void ComputeWithProgress(const std::function<void(const pendrel::TOffsetProgress&)>& compute);
  bool CloseAsked() const { return close_after_busy_; }

  // The curve's offsets -K..K.
  virtual std::int32_t OffsetRange() const = 0;
  // False while the curve does not answer the mouse (no occurrences).
  virtual bool CurveAnswers() const { return true; }
  // A press on the point of offset k.
  virtual void ChooseEntry(std::int32_t k) = 0;
  // The release over the point of offset k (kNoOffset for none).
  virtual void ListTradesTo(std::int32_t k) = 0;
  // What the offset under the pointer reads.
  virtual QString OffsetText(std::int32_t k) const;
  // The strip under the band, and the interval a band sets.
  virtual void PaintStrip(pendrel::platform::TCanvas&) {}
  virtual void SetIntervalFromStrip(std::int32_t, std::int32_t, std::int32_t) {}
  // After every computation, and when 1352 stops one.
  virtual void WorkEnded() {}
  virtual void StopWork() {}

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  int pick_radius_;
  QFrame* cursor_panel_ = nullptr;
  QLabel* offset_label_ = nullptr;
  bool clear_off_curve_ = false;
  QSpinBox* interval_setting_ = nullptr;
  bool shown_once_ = false;
  bool busy_ = false;
  // 1352 came while busy: stop and close once the work has returned.
  bool close_after_busy_ = false;
};
