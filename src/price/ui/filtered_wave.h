#pragma once
// The "Filtered Wave" window: the user tunes a zigzag on the program's
// per-bar table and its price history (critical change, smoothing, close or
// high/low waves, the output form) and sees it over the whole history, in a
// magnified interval, as the histogram of its swing proportions and as its
// last four swings. The turning points can be saved as chart records.
// EditZigzagSettings opens it; it is the price index frame's zigzag hook.
#include <QEvent>
#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "price/series/temp_array.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTimer;
class QToolButton;
class TNumInp;

namespace pendrel {
class TPerBarTable;
class TTime_Set;
class TFlickerFreePaintBox;
}  // namespace pendrel

// Which turning points "Save to File" writes.
class TII_I3_Add : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TII_I3_Add(QWidget* parent = nullptr);
  QRadioButton* RadioButton1;  // "Highest Points"
  QRadioButton* RadioButton2;  // "Bottom Points"
  QRadioButton* RadioButton3;  // "Both"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

class TII_I3 : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TII_I3(QWidget* parent = nullptr);
  ~TII_I3() override;

  // The record's zigzag fields into the controls.
  void LoadSettings(const pendrel::TIndicatorSettings& settings);
  // The controls into the record's zigzag fields, kind 5.
  void StoreSettings(pendrel::TIndicatorSettings& settings) const;
  void SetTable(pendrel::TPerBarTable* table, pendrel::TTempArray* result);
  // What the window does as it is shown: fills the field list, finds the
  // preview slot, sets the scroll bar from the critical change, computes
  // and sets the opening view.
  void Prepare();
  void Recalculate();
  // The critical change in per cent of a scroll position in a scale range.
  static double PercentOfPosition(int range, int position);
  // The magnified interval, clamped to the table; taken only when longer
  // than `min_bars` bar intervals.
  bool SetView(double start, double end, double min_bars);
  // The view buttons: 0 whole range, 1 wider, 2 narrower, 3 right, 4 left.
  void MoveView(int how);
  // Writes the strict turning points of the last zigzag as chart records
  // (".KVX" and the other chart-file formats by the name's extension):
  // `choice` 0 every one as "Turning Point", 1 the peaks as "high", 2 the
  // troughs as "bottom", in bar order, at the table's zone and the history's
  // place. False when the file could not be written.
  bool SaveTurningPoints(const std::string& file_name, int choice);

  double Percent = 1;
  bool Updating = false;
  double ViewStart = 0, ViewEnd = 0;
  std::int32_t PreviewSlot = -1;
  double LastTurnTime = 1e10, LastTurnValue = 1e10;
  int Direction = 0;
  double SwingStart = 0, SwingEnd = 0;
  const pendrel::TTempArray& Zigzag() const { return r_; }
  const pendrel::TSwingList& Swings() const { return swings_; }

  QLabel* Label2;
  QComboBox* ComboBox1;  // the field the zigzag follows
  QLabel* Label1;
  QScrollBar* ScrollBar1;
  QComboBox* ComboBox2;  // the scroll bar's scale
  QLabel* Label5;
  QSpinBox* SpinEdit2;   // smoothing
  QLabel* Panel5;        // turnings
  QCheckBox* CheckBox4;  // skip gaps
  QComboBox* ComboBox4;  // output form
  QLabel* Label6;
  QComboBox* ComboBox3;  // proportion by bar or by time
  QLabel* Label7;
  TNumInp* NumInp1;  // curvature
  QPushButton* BitBtn3;
  QComboBox* ComboBox5;  // wave close to close or high to low
  QLabel* Label10;
  QLabel* Label8;
  QSpinBox* SpinEdit3;  // last wave
  QLabel* Label9;
  QCheckBox* CheckBox8;  // force
  QCheckBox* CheckBox2;  // high/low
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* BitBtn_Save;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton11;
  QLabel* Panel6;
  QLabel* Panel7;
  QLabel* Label3;
  pendrel::TFlickerFreePaintBox* PaintBox2;
  QGroupBox* GroupBox3;
  pendrel::TFlickerFreePaintBox* PaintBox4;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QCheckBox* CheckBox1;  // show index
  QGroupBox* GroupBox2;
  QLabel* Panel10;
  QGroupBox* GroupBox1;
  pendrel::TFlickerFreePaintBox* PaintBox3;
  QLabel* Label4;
  QSpinBox* SpinEdit1;
  QTimer* Timer1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int Range() const;
  void ScrollChanged();
  void RepaintCharts();
  // "Save to File", the file dialog, then the records.
  void SaveClicked();
  // One chart of the zigzag over t1..t2; `whole` scales by the whole
  // history's ranges.
  void DrawChart(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r, double t1, double t2,
                 bool whole, pendrel::platform::TColor ground, bool time_scale);
  void DrawProportions(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r);
  // The selection being dragged on that chart.
  void DrawDragFrame(pendrel::platform::TCanvas& canvas, const QWidget* box);
  double MomentAtX(const QWidget* box, int x, double t1, double t2) const;
  // The mouse over either chart goes to ChartMouse: a press, move or
  // release at x.
  void HookChartMouse(pendrel::TFlickerFreePaintBox* box);
  void ChartMouse(QWidget* box, QEvent::Type what, int x);

  pendrel::TPerBarTable* table_ = nullptr;
  pendrel::TTempArray* result_ = nullptr;
  pendrel::TTempArray r_{0};
  pendrel::TSwingList swings_;
  // Drag selections on the whole and the magnified chart (-10000: none).
  int drag_start_ = -10000, drag_now_ = -10000;
  QWidget* drag_box_ = nullptr;
};

namespace pendrel {

// Runs the window on the zigzag fields of `settings` over `table` (the
// program's when nullptr); `result`, when given, receives the zigzag after
// every recalculation. True after OK with a field chosen: the record is
// then of kind 5 with the window's values.
bool EditZigzagSettings(const QFont& font, TIndicatorSettings& settings, TPerBarTable* table,
                        TTempArray* result);
// Registers the window as the price index frame's zigzag dialog, over the
// bars of the history the frame passes.
void RegisterZigzagDialog();

}  // namespace pendrel
