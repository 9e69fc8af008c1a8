#pragma once
// "Efficiency Test for Events Formula": the mean price, or the mean ratio
// to the price at the event bar, at every offset around the bars where the
// main window's events formula holds (TFormulaEfficiencyTest), drawn as a
// curve; a drag on it lists one trade per event bar with the chi-square of
// rising against falling trades, and 'Events Information' gets the event
// bars with the accuracy of their moments.
//
// The main window opens it through ShellEntryPoints().OpenFormulaEfficiencyTest,
// which first checks the model; every call makes a new window, freed when it
// closes. While the profile is computed nothing else starts and the window
// does not close; 1352 stops the computation and closes the window after it.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "event_stats/efficiency/formula_test.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class RUR_S34A;

namespace pendrel {
class TEventsList;
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
}  // namespace pendrel

class RUR_S26_PD : public TAjustXYForm {
  Q_OBJECT

 public:
  static constexpr int kDataInvalidMessage = 1352;

  // The window works on `table`, which must outlive it; the profile too.
  RUR_S26_PD(pendrel::TFindDynamic& table, pendrel::TPredictorProfile* profile,
             QWidget* parent = nullptr);
  ~RUR_S26_PD() override;

  pendrel::TFormulaEfficiencyTest Test;
  pendrel::TOffsetArray<QPoint> Points;
  double SelectedMoment = 0;
  std::int32_t SelectedSlot = -1;
  // The event bars' moments behind the items of the scale box, 1e10 last.
  std::vector<double> EventMoments;
  QPointer<RUR_S34A> EventsInformation;
  bool Computing() const { return computing_; }

  QLabel* Panel2;  // the formula
  QLabel* Label2;
  QSpinBox* SpinEdit1;   // 'Interval'
  QPushButton* BitBtn1;  // 'ReCalculate'
  QCheckBox* CheckBox1;  // 'Proportional'
  QComboBox* ComboBox1;  // 'Absolute Time', 'Trade Days'
  QLabel* Panel5;        // the accuracy of the moments
  QLabel* Panel10;       // 'Details'
  QListWidget* ListBox1;
  QToolButton* SpeedButton1;
  QSpinBox* SpinEdit2;
  pendrel::TFlickerFreePaintBox* PaintBox2;
  QLabel* Panel6;  // the chi-square text
  QLabel* Label6;  // the offset under the mouse
  QLabel* Label1;
  QLabel* Label3;
  QComboBox* ComboBox2;  // 'Scale'
  QPushButton* BitBtn2;  // 'Events Information'
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QFrame* Panel11;
  QLabel* Image1;
  QTimer* Timer1;

  void FormShow();
  void ComputeProfile();
  void BitBtn1Click();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
  std::int32_t PointAtPixel(int x, int y) const;
  void PaintBox1MouseMove(int x, int y);
  void PaintBox1MouseDown(int x, int y);
  void PaintBox1MouseUp(int x, int y);
  void ListBox1Click();
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas);
  void SpeedButton1Click();
  void BitBtn2Click();
  void Timer1Timer();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();

  pendrel::TPredictorProfile* profile_;
  bool shown_once_ = false;
  bool computing_ = false;
  bool close_after_computing_ = false;
};

namespace pendrel {

// Makes ShellEntryPoints().OpenFormulaEfficiencyTest open the window.
void RegisterFormulaEfficiencyTest();
// The main window's checks, then a new window on the table with the
// formula in its top panel, shown; null when a check failed (the user is
// told).
RUR_S26_PD* OpenFormulaEfficiencyTest(const TEventsList& events, const std::string& formula,
                                      TFindDynamic& table, const QFont& font,
                                      TPredictorProfile* profile);

}  // namespace pendrel
