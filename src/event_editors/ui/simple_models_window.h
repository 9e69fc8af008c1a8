#pragma once
// The 'Simple Models' model window TMM_ULE1: a model of up to 301 events
// (L1, L2, ... by slot) and a formula over them, computed over the
// program's per-bar table (event_editors/simple_model.h) and drawn on the
// main chart, over the price bars or in a panel of its own. Besides, every
// event series is correlated with a target price index over a stretch of
// the history; the coefficients make the linear formula, and the
// optimisation chooses for every event the lag that correlates best.
//
// The main window opens it from 'Simple ZAR Model' (no model), on the
// events editor's whole model (1428 with -1) or on one of its events (1428
// with its index), and worksheets through SaveSettings/LoadSettings. The
// batch trainer of the neural nets runs SpeedButton3Click on the windows
// the user checked. 1352 only drops the computed curve: the window stays.
//
// While a calculation runs the window refuses to close and 'Calculate' and
// the optimisation refuse a second start; 'Break' stops the first phase.
#include <memory>
#include <string>

#include "event_editors/simple_model.h"
#include "shell/train_all_targets.h"
#include "shell/ui/model_window.h"
#include "shell/ui/simple_model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TShape;

class TMM_ULE1 : public TPredictorForm,
                 public pendrel::TSimpleModelWindow,
                 public pendrel::TWindowHandOverReceiver,
                 public pendrel::TWindowSettingsWriter,
                 public pendrel::TTrainAllSimpleModel {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 280;
  static constexpr int kClientHeight = 202;
  explicit TMM_ULE1(QWidget* parent = nullptr);
  ~TMM_ULE1() override;

  // Tool bar.
  TShape* InfoShape;
  QToolButton* SpeedButton1;  // line style
  QToolButton* SpeedButton2;  // open a model
  QToolButton* SpeedButton5;  // 'Download list'
  QMenu* PopupMenu1;
  QPushButton* BitBtn1;       // 'Calculate'
  QPushButton* BitBtn2;       // 'Break'
  QToolButton* SpeedButton3;  // optimise
  QTabWidget* PageControl1;
  // Page 'Model'.
  QListWidget* ListBox1;
  QPlainTextEdit* VEdit1;
  // Page 'View'.
  QComboBox* ComboBox1;  // 'Colored Style', 'Simple Line'
  QCheckBox* CheckBox1;  // 'Marks'
  QSlider* TrackBar1;    // 'Trnsparency'
  QSlider* TrackBar2;    // 'Height'
  // Page 'Opt.'.
  QComboBox* ComboBox2;       // 'To optimize use'
  QSpinBox* SpinEdit2;        // bars before the LBC
  QToolButton* SpeedButton4;  // 'Target'
  QSpinBox* SpinEdit1;        // 'Max Lag'
  QProgressBar* ProgressBar1;
  // Why the last 'Calculate' computed nothing (no events, no calculated
  // bars); hidden after a calculation.
  QLabel* LabelHint;

  pendrel::TEventsList Events;
  std::string Formula;
  pendrel::platform::TColor BackgroundColor = 0xFFFFFF;
  pendrel::TPriceIndexRecord Target;
  std::int32_t LineWidth = 1;
  bool BreakFlag = false;
  bool Busy() const { return busy_; }
  bool Computed() const { return results_->Computed; }
  const pendrel::TSimpleModelResults& Results() const { return *results_; }

  // The model: a copy of the list's events under the formula; no list
  // empties events, formula and editor.
  void SetModel(const pendrel::TEventsList* events, const std::string& formula);
  // Event `index` of the list as L1, the formula "L1".
  void SetSingleEvent(const pendrel::TEventsList* events, int index);
  void CreateServePanel() override;
  void CalculateModel(int low, int high, const std::string& formula);
  // The model from the model file, the "OPTIONS" keys C1..C7 from the
  // settings file (when named), then 'Calculate'.
  void LoadModelSettings(const std::string& model_file, const std::string& settings_file);
  bool SaveModelSettings(const std::string& model_file, const std::string& settings_file);
  // 'Calculate'.
  void BitBtn1Click();
  // The optimisation.
  void SpeedButton3Click();
  // "Train all Neural Nets": offered while the tool bar's first button is
  // enabled; the optimisation above with the break flag cleared first.
  bool LagOptimizationAvailable() const override;
  std::string LagOptimizationCaption() const override;
  void ClearLagOptimizationStop() override;
  void OptimizeLags() override;
  // 'Open a model'.
  void SpeedButton2Click();
  // 'List of Events'.
  void ListOfEventsClick();
  void SpeedButton1Click();

  // The shell's interfaces.
  void SetSimpleModel(const pendrel::TEventsList& events, const std::string& formula) override;
  // A worksheet's model file and settings file.
  void LoadSettings(const std::string& model_file, const std::string& settings_file) override;
  void CalculateModel() override { BitBtn1Click(); }
  bool SaveSettings(const std::string& model_file, const std::string& settings_file) override;
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  int PanelHeightPercent() const override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The formula of VEdit1's lines joined without separator.
  std::string EditorFormula() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // A press on the service panel's colour mark opens the line style.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;
  bool FreedWhenDataInvalid() const override { return false; }

 private:
  void BuildToolBar();
  void BuildModelPage();
  void BuildViewPage();
  void BuildOptionsPage();
  void FillList();
  void SetFormulaText(const std::string& formula);
  void RepaintChart();
  void SetCaption(const std::string& caption);
  pendrel::TBarStretch Stretch() const;

  std::unique_ptr<pendrel::TSimpleModelResults> results_;
  pendrel::TSimpleModelCalculator calculator_;
  bool busy_ = false;
  bool shape_wired_ = false;
};

namespace pendrel {

// Registers "TMM_ULE1" for the main window's openers and its worksheet
// sections.
void RegisterSimpleModelsWindow();

}  // namespace pendrel
