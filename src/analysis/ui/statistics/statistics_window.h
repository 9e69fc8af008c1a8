#pragma once
// "Statistics": one price field of the loaded history over a chosen
// interval, with its sample moments, the histogram over the range that
// covers a chosen share of its values, the normal curve and the fuzzy-grade
// bands of the field's level distribution; a second page computes the
// correlation matrix of any set of fields, a third chooses the interval on
// a small chart of the whole history.
//
// The main window's "Statistic Information" command opens it modally
// through the window registry ("TWWPD_Stat") with the per-bar table and the
// price-event source, and frees it afterwards. It keeps no settings.
#include <QPointer>
#include <cstdint>
#include <memory>

#include "analysis/statistics/field_statistics.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TCheckListBox;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPrice_Ev_TTime_Set;
}  // namespace pendrel

class TWWPD_Stat : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWWPD_Stat";

  explicit TWWPD_Stat(QWidget* parent = nullptr);
  ~TWWPD_Stat() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  QTabWidget* PageControl1;
  // "Statistic"
  QSpinBox* SpinEdit1;    // "Max Fuzzy Grade"
  QSpinBox* SpinEdit2;    // "Bins amount"
  QSpinBox* SpinEdit3;    // "Covers"
  QCheckBox* CheckBox1;   // "N"
  QListWidget* ListBox1;  // "Distribution For"
  QTabWidget* PageControl2;
  pendrel::TFlickerFreePaintBox* PaintBox1;  // the histogram
  QLabel* Panel1;
  QLabel* Panel2;
  QListWidget* ListBox2;  // "Data"
  // "Correlation Matrix"
  TCheckListBox* CheckListBox1;  // "Choose Indicators"
  TNumInp* NumInp1;              // "Critical r="
  QPushButton* BitBtn1;          // "Calculate"
  QTableWidget* StringGrid1;
  QGroupBox* GroupBox1;  // "Highest Correlation between .."
  QListWidget* ListBox3;
  // "Analyzed Interval"
  pendrel::TFlickerFreePaintBox* PaintBox2;
  QPushButton* BitBtn2;  // "All"
  QLabel* Panel3;

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPrice_Ev_TTime_Set* PriceEvents = nullptr;
  pendrel::TFieldStatistics Result;
  double IntervalStart = 0, IntervalEnd = 0;
  int DragStartX = -10000, DragStartY = 0, DragEndX = 0, DragEndY = 0;

  void FormShow();
  // The statistics of the chosen field over the interval, then a repaint
  // of the histogram.
  void Calculate();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
  // "Calculate" of the correlation page.
  void BitBtn1Click();
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas);
  void PaintBox2MouseDown(int x, int y);
  void PaintBox2MouseMove(int x, int y, bool button_held);
  void PaintBox2MouseUp(int x, int y);
  // "All": the whole history.
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildStatisticPage();
  QWidget* BuildCorrelationPage();
  QWidget* BuildIntervalPage();
  int Field() const;
  // The moment at pixel column x of the interval chart, clamped to the
  // history.
  double MomentAtX(int x) const;
  void SetInterval(double a, double b);
  bool shown_ = false;
};

namespace pendrel {

// Registers the window class, through which the main window's "Statistic
// Information" command opens it.
void RegisterStatisticsWindow();

}  // namespace pendrel
