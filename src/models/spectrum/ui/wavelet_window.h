#pragma once
// The 'Wavelet Diagram' window RUR_S29N_Wavelet of the Spectrum Analyzer: a
// time-period map of cycle intensity (models/spectrum/wavelet_diagram.h),
// amplitudes or phase oscillation coloured from blue to red, with a filter
// level, the ridge of maxima across periods or the tops in time, the
// analyzer's cycles as lines, the price chart behind, zoom by dragging and
// by buttons, and a text export of the number of cycle tops per moment.
//
// The analyzer fills it before showing it (Fill), as its 'Wavelet' button
// does; the window computes nothing until 'Calculate'.
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "models/spectrum/wavelet_diagram.h"
#include "platform/canvas.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QWidget;
class TSpectrumPaintBox;

namespace pendrel {
class TFindDynamic;
}

class RUR_S29N_Wavelet : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr std::int32_t kNoDrag = -9999;
  static constexpr std::int32_t kMinZoomCells = 5;

  explicit RUR_S29N_Wavelet(QWidget* parent = nullptr);
  ~RUR_S29N_Wavelet() override;

  // What the analyzer hands over: the series (one value per bar), the
  // moments of its first and last item, the per-bar table, its cycle lines
  // (CycleLineText lines, periods in days) and their list control, and the
  // period frame (minimum in bars, maximum and its unit 0 "d", 1 "y",
  // 2 "h"). Leaves the window not calculated.
  void Fill(const std::vector<double>& values, double t0, double t1, pendrel::TFindDynamic* dynamic,
            const std::vector<std::string>* cycle_lines, QListWidget* cycle_selector, int min_ticks,
            int max_value, int unit_index);

  pendrel::TWaveletDiagram Diagram;
  pendrel::TFindDynamic* Dynamic = nullptr;
  const std::vector<std::string>* CycleLines = nullptr;
  QPointer<QListWidget> CycleSelector;
  bool BreakFlag = false;
  bool Calculating = false;
  double ViewT0 = 0, ViewT1 = 0, ViewMinPeriod = 0, ViewMaxPeriod = 0;
  std::int32_t FirstItem = 0, LastItem = -1, FirstRow = 0, LastRow = -1;
  double CursorPeriod = 1e10;
  pendrel::TRect PlotRect{};
  std::int32_t DownX = kNoDrag, DownY = kNoDrag, DragX = kNoDrag, DragY = kNoDrag;
  pendrel::platform::TColor LowColor = pendrel::platform::RGBColor(0, 0, 255);
  pendrel::platform::TColor HighColor = pendrel::platform::RGBColor(255, 0, 0);

  QPushButton* BitBtn1;  // "Calculate"
  QGroupBox* GroupFilter;
  TSpectrumPaintBox* PaintBoxFilter;
  QCheckBox* CheckBox2;       // "Use Filter"
  QPushButton* SpeedButton1;  // export
  QLabel* Label2;             // period under the mouse
  QLabel* Label3;             // time under the mouse
  QSpinBox* SpinEdit1;        // "Quality": rows
  QCheckBox* CheckBox1;       // "Show Cycles"
  QCheckBox* CheckBox3;       // "Maxima Skeleton"
  QCheckBox* CheckBox4;       // "Price Chart"
  QComboBox* ComboBox1;       // "Amplitude", "Phase"
  QSpinBox* SpinEdit6;        // "Min=" ticks
  QSpinBox* SpinEdit2;        // "Max="
  QComboBox* ComboBox6;       // "d", "y", "h"
  TSpectrumPaintBox* PaintBox1;
  TSpectrumPaintBox* FlickerFreePaintBox1;
  QWidget* Panel5;
  QProgressBar* Gauge1;
  QPushButton* BitBtn3;  // "Break"
  QWidget* Panel8;
  QPushButton* SpeedButton8;
  QPushButton* SpeedButton7;
  QPushButton* SpeedButton9;
  QPushButton* SpeedButton10;
  QPushButton* SpeedButton11;
  QPushButton* BitBtn2;  // "Full Size"
  QTimer* Timer1;

  // The bar interval of the history (Julian centuries), 0 without one.
  double BarInterval() const;
  void PeriodFrameChanged();
  void BitBtn1Click();
  void BitBtn2Click();
  // Widen, narrow, later, earlier: the ends of the visible item range move
  // by 0.065 of its span.
  void ShiftView(int widen, int shift);
  void SpeedButton8Click();
  void SpeedButton1Click();
  void Timer1Timer();
  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseMove(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseUp(Qt::MouseButton button, int x, int y);
  void PaintBoxFilterMouseDown(Qt::MouseButton button, int x, int y);
  // The lines of the export: the moment of items 1..count - 2 and their
  // number of cycle tops.
  std::vector<std::string> ExportLines() const;

  // The analyzer's cycles or their selection changed.
  void RepaintDiagram();

 protected:
  // Shows the whole diagram.
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildFilterGroup(QWidget* side);
  void BuildInformationGroup(QWidget* side);
  void BuildViewGroup(QWidget* side);
  void BuildPeriodFrame(QWidget* side);
  void BuildToolbar();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void PaintBoxFilterPaint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void FlickerFreePaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void Repaint();
  void SetViewFromIndexes();
  double PeriodAtY(int y) const;
  int YOfPeriod(double period) const;
  double MomentAtX(int x) const;
  std::int32_t ItemAtX(int x) const;
  std::int32_t RowAtY(int y) const;
  void DrawBand();
};
