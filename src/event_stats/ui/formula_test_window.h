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
#include "event_stats/ui/efficiency_test_form.h"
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

class RUR_S26_PD : public TEfficiencyTestForm {
  Q_OBJECT

 public:
  // The window works on `table`, which must outlive it; the profile too.
  RUR_S26_PD(pendrel::TFindDynamic& table, pendrel::TPredictorProfile* profile,
             QWidget* parent = nullptr);
  ~RUR_S26_PD() override;

  pendrel::TFormulaEfficiencyTest Test;
  // The event bars' moments behind the items of the scale box, 1e10 last.
  std::vector<double> EventMoments;
  bool Computing() const { return Busy(); }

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
  QFrame* Panel11;       // the cursor panel

  void FormShow() override;
  void ComputeProfile();
  void BitBtn1Click();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas) override;
  void ListBox1Click();
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas);
  void SpeedButton1Click();
  void BitBtn2Click();
  void Timer1Timer() override;

 protected:
  std::int32_t OffsetRange() const override { return Test.K; }
  void ChooseEntry(std::int32_t k) override;
  void ListTradesTo(std::int32_t k) override;

 private:
  void BuildControls();

  pendrel::TPredictorProfile* profile_;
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
