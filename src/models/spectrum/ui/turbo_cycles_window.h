#pragma once
// The "Turbo Cycles" model window TTTPD_Turbo_Spectrum10: the dominant
// cycles of the turbo spectrum before the LBC, the user's own cycles added
// through the "Add Cycle" dialog (TDD_Add_Cycle), the fit of the chosen
// cycles with their overtones and its projection on the main chart. The
// computation is TTurboCyclesModel (models/spectrum/turbo_cycles/); the
// window reads its controls, calls it and shows what it returns.
//
// The whole task (controls, manual cycles, colour, width, caption, both
// targets) is kept in ".tsc" files (SaveTask, LoadTask), which worksheets
// hand to the window through the main window's opener.
//
// Notifications: 1352 closes the window; 1374 recomputes when the LBC bar
// changed (101 still closes the window as every model window); 1389
// rebuilds the targets when bars were added; 1431 takes the model of
// CurrentTurboModel(). Recomputations started by notifications are skipped
// while one runs.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "models/spectrum/turbo_cycles/turbo_cycles_model.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableWidget;
class QToolButton;
class TCheckListBox;
class TNumInp;
class TShape;

// "Add Cycle": a period and its unit.
class TDD_Add_Cycle : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TDD_Add_Cycle(QWidget* parent = nullptr);
  TNumInp* NumInp1;      // "Period="
  QComboBox* ComboBox1;  // "Bars", "Days", "Years", "Months", "Weeks", "Hours", "Minutes"
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

// The dialog preset from a signed period (negative bars, positive days);
// the signed period chosen, or 1e10 when it was cancelled.
double AskCyclePeriod(double preset);

// The "Cycles Intencity" paint box.
class TTurboDiagramBox : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  std::function<void(pendrel::platform::TCanvas&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TTTPD_Turbo_Spectrum10 : public TPredictorForm,
                               public pendrel::TWindowHandOverReceiver,
                               public pendrel::TWindowSettingsReceiver,
                               public pendrel::TWindowSettingsWriter {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TTTPD_Turbo_Spectrum10";
  explicit TTTPD_Turbo_Spectrum10(QWidget* parent = nullptr);
  ~TTTPD_Turbo_Spectrum10() override;

  // Cycles and spectrum.
  QSpinBox* SpinEdit5;           // "First" N
  QSpinBox* SpinEdit3;           // "Overtones"
  QSpinBox* SpinEdit1;           // "SM(P)="
  TNumInp* SpinEdit2;            // "SM(F)="
  QPushButton* BitBtn1;          // "ok"
  QSpinBox* SpinEdit6;           // "Max"
  TNumInp* ComboBox2;            // "E(P)"
  TNumInp* ComboBox1;            // "E(F)"
  QSpinBox* SpinEdit4;           // "Critical F"
  QPushButton* BitBtn5;          // "OK"
  QToolButton* SpeedButton2;     // "Indicator"
  QComboBox* ComboBox3;          // "Forecast": "Indicator", "Variable RPO"
  QToolButton* SpeedButton6;     // "Ind."
  TNumInp* NumInp1;              // RPO factor
  QToolButton* SpeedButtonFlip;  // "Inverse Diagram"
  QCheckBox* CheckBox1;          // "Target"
  QCheckBox* CheckBox2;          // "Deriv."
  QSlider* TrackBar1;            // transparency
  QGroupBox* GroupBox1;          // "Dominant Cycles (total=...)"
  QTableWidget* StringGrid1;
  TCheckListBox* CheckListBox1;  // "Add manually"
  QPushButton* BitBtn2;          // "Add cycle manually"
  QPushButton* BitBtn3;          // "Delete cycle"
  QPushButton* BitBtn4;          // "Delete ALL cycles"
  TTurboDiagramBox* PaintBox1;
  QToolButton* SpeedButton1;  // line style
  TShape* InfoShape;
  QToolButton* SpeedButton3;   // "Open task"
  QToolButton* SpeedButton4;   // "Save task"
  QToolButton* SpeedButton5;   // "BT": the models library
  QToolButton* SpeedButton7;   // "st": into strategy
  QToolButton* SpeedButton8;   // "*": the back-testing results viewer
  QToolButton* SpeedButton22;  // "Save into Excel File"

  pendrel::TPriceIndexRecord SpectrumTarget;
  pendrel::TPriceIndexRecord ForecastTarget;
  std::vector<std::string> ManualCycles;
  std::int32_t LineWidth = 2;
  // The Add Cycle dialog's preset, in days; it stays as it is.
  double LastManualPeriod = 100.0;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void LoadSettings(const std::string& file_name, const std::string& section) override;
  // A worksheet's section: the task file.
  bool SaveSettings(const std::string& file_name, const std::string& second_file) override;

  // The task file; false when it could not be written.
  bool SaveTask(const std::string& file_name);
  void LoadTask(const std::string& file_name);
  // -1: the LBC profile's bar. The spectrum and/or the cycle list and
  // projection.
  void Recalculate(std::int32_t lbc, bool spectrum, bool projection);
  // Steps 2.5 and 2.6 alone: the fit of the current list.
  void Refit();
  // The targets from both records over the whole history.
  void BuildTargets();
  void FillGrid();
  void FillManualList();
  // A double click on a row's "Status" cell.
  void ToggleRow(int row);
  void AddManualCycle();
  void DeleteManualCycle();
  void DeleteAllManualCycles();
  void EditLineStyle();
  void IntoStrategy();
  void SaveIntoExcel();
  void OpenBackTestViewer();
  void OpenModelsLibrary();
  void SetModel(const pendrel::TTurboModelParams& model);
  void DrawDiagram(pendrel::platform::TCanvas& canvas);

  const pendrel::TTurboCyclesModel* Model() const { return model_.get(); }
  pendrel::TTurboCyclesInputs Inputs() const;
  bool Busy() const { return busy_; }

  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  void CreateServePanel() override;
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  QWidget* BuildSettings();
  QWidget* BuildCycles();
  QWidget* BuildTools();
  void WireTriggers();
  void ShowForecastKind();
  void ApplyTransparency();
  void RepaintChart();
  pendrel::TTime_Set* History() const;
  std::vector<QObject*> TaskControls() const;
  // Runs `recompute` unless the controls are being filled.
  void Trigger(bool spectrum, bool projection);

  std::unique_ptr<pendrel::TTurboCyclesModel> model_;
  bool busy_ = false;
  bool filling_ = false;
  std::int32_t last_lbc_ = -1;
  std::int32_t last_bar_count_ = -1;
};

namespace pendrel {

// Counts the open Turbo Cycles windows (the caption's number).
int OpenTurboCyclesWindows();
// Registers the window class for the main window's "Turbo Cycles".
void RegisterTurboCyclesWindow();

}  // namespace pendrel
