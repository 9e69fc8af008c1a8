#pragma once
// The "Optimization" window (TS_S22NNN_SumNew3_Opt_WW): which interval the
// Composite Box optimises on and by which method. The Box shows it modally
// before a run and reads its choice; the composite window owns it and asks
// it to load its settings ("Ini/Optimize_Par.ini", one section per owner).
#include <cstdint>
#include <string>

#include "foundation/ui/base_forms.h"
#include "models/composite/box/box_optimization.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QShowEvent;
class QSpinBox;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
namespace platform {
class TCanvas;
}  // namespace platform
}  // namespace pendrel

class TS_S22NNN_SumNew3_Opt_WW : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TS_S22NNN_SumNew3_Opt_WW(QWidget* parent = nullptr);
  ~TS_S22NNN_SumNew3_Opt_WW() override;

  // Set by the Box before the window is shown; nothing is computed while
  // the profile is unset.
  pendrel::TFindDynamic* PerBarTable = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;

  static std::string SettingsFile();
  // Stores the section and, when the file exists, reads the five controls
  // (an empty section reads nothing and is never written).
  void LoadOptimizationSettings(const std::string& section);
  void SaveOptimizationSettings();
  const std::string& SectionName() const { return section_; }

  // Recomputes the interval's bars from the controls and refreshes the
  // information panel.
  void BitBtn1Click();
  // The choice the controls and the drawn intervals make (after
  // BitBtn1Click).
  const pendrel::TBoxOptimizationChoice& Choice() const { return choice_; }
  // A drag on the mini chart from x1 to x2 (its pixels) adds an interval.
  void AddDraggedInterval(int x1, int x2);
  void ClearClick();
  // The interval choice: the kind-4 group, the bars, OK, the mini chart
  // and the information panel (on every change and before each show).
  void IntervalChanged();

  QComboBox* ComboBox1;  // the interval
  QGroupBox* GroupBox1;  // kind 4
  QSpinBox* SpinEdit1;   // "ticks before LBC"
  QLabel* Panel2;        // the share
  QComboBox* ComboBox2;  // the method
  QGroupBox* GroupBox2;  // "Genetic Optimization"
  QComboBox* ComboBox3;  // the variant
  QLabel* Label3;        // "Terms"
  QSpinBox* SpinEdit2;   // "Terms"
  QLabel* Panel1;        // the information panel
  QPushButton* OKButton;
  QPushButton* CancelButton;
  QGroupBox* GroupBox3;  // "Selected Intervals"
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QPushButton* ClearButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MethodChanged();
  void ReadChoice();
  void DrawMiniChart(pendrel::platform::TCanvas& canvas);

  pendrel::TBoxOptimizationChoice choice_;
  std::string section_;
  int drag_start_ = -10000;
  int drag_end_ = -10000;
};
