#pragma once
// The "Turbo Cycles Back Testing" window TTTPD_Turbo_Spectrum_BT and the
// "Turbo Cycles Models Library" dialog TTTPD_Turbo_Models.
//
// The window's pages: "BT" (the scenario, its estimate and the run),
// "Back Testing Results" (sorting, the filtered result list, the results
// files, "Set Model" and "->" into the models library), "Inversions",
// "Statistic" and "Fixed Parameters" (the engine's program-wide
// settings). The run is TTurboBackTest (models/spectrum/turbo_cycles/);
// it lets the event loop run after each projection line, so while it runs
// the scenario controls are disabled, a second start is refused and the
// window refuses to close ("Break" first).
//
// A model chosen here or in the library becomes CurrentTurboModel() and
// notification 1431 goes to the receiving Turbo Cycles window.
#include <QElapsedTimer>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/spectrum/turbo_cycles/turbo_back_test.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TNumInp;

namespace pendrel {
class TTime_Set;
}

class TTTPD_Turbo_Spectrum_BT : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TTTPD_Turbo_Spectrum_BT";
  explicit TTTPD_Turbo_Spectrum_BT(QWidget* parent = nullptr);
  ~TTTPD_Turbo_Spectrum_BT() override;

  // Page "BT".
  QSpinBox* SpinEdit1;   // "Sample Size"
  QComboBox* ComboBox1;  // "Kind": "Subsequent", "Random", "One By One"
  QSpinBox* SpinEdit2;   // "Testing interval"
  QSpinBox* SpinEdit3;   // "Validate interval"
  QSpinBox* SpinEdit6;   // "Confirmation intervals"
  QLineEdit* Edit1;      // "BT criteria"
  QLineEdit* Edit8;      // "Target (Past target/Future target)"
  QLineEdit* Edit2;      // "SM(P)"
  QLineEdit* Edit3;      // "E(P)"
  QLineEdit* Edit4;      // "SM(F)"
  QLineEdit* Edit5;      // "E(F)"
  QLineEdit* Edit6;      // "Amount dominant cycles (%X)"
  QLineEdit* Edit7;      // "Amount overtones (Ov)"
  QLineEdit* Edit11;     // "Max (%P)="
  QCheckBox* CheckBox1;  // "Storage"
  QLineEdit* Edit14;     // results name
  QSpinBox* SpinEdit7;   // autosave, thousands of borders
  QLabel* Panel1;        // models and projection lines
  QLabel* Panel2;        // training bars
  QPushButton* BitBtnCalculate;
  QPushButton* BitBtnBreak;
  QToolButton* SpeedButtonPause;
  QWidget* ProgressBox;  // "Progress"
  QLabel* PanelStatus;
  QLabel* PanelRemains;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtnOpenScenario;
  QPushButton* BitBtnSaveScenario;
  QPushButton* BitBtnDefaultScenario;
  QPushButton* BitBtnQuickSave;  // "!!!"
  // Page "Back Testing Results".
  QComboBox* ComboBoxSort;  // "Testing", "Testing+Validate", "Intervals"
  QPushButton* BitBtnSort;  // "Ok"
  QLineEdit* EditKeyWord;
  TNumInp* NumInpEffect;  // "Critical effect %"
  QPushButton* BitBtnFilter;
  QLabel* PanelCount;  // yellow: records listed
  QListWidget* ListBox1;
  QPlainTextEdit* MemoIntervals;  // "Intervals confirmation"
  QPushButton* BitBtnClear1;      // "Cl": the interval lines
  QPushButton* BitBtnClear2;      // "Cl": the result list
  QPushButton* BitBtnSave;
  QPushButton* BitBtnSaveFiltered;
  QPushButton* BitBtnOpen;
  QPushButton* BitBtnSetModel;  // "Set Model"
  QLineEdit* EditInstrument;
  QLineEdit* EditBar;
  QLineEdit* EditHorizon;
  QPushButton* BitBtnToLibrary;  // "->"
  QPushButton* BitBtnClose;
  QProgressBar* ProgressBar2;  // sorting
  // Page "Inversions".
  QSpinBox* SpinEditMemory;
  QPushButton* BitBtnInversions;
  QPushButton* BitBtnInversionsBreak;
  QPlainTextEdit* MemoInversions;
  QProgressBar* ProgressBar3;
  // Page "Statistic".
  TNumInp* NumInpCriticalEffect;  // "Critical Effect="
  QLineEdit* EditStatHorizon;     // "Horizon="
  QPushButton* BitBtnStatistic;
  QPlainTextEdit* MemoStatistic;
  // Page "Fixed Parameters".
  TNumInp* NumInp3;      // "Spectrum Min Period"
  TNumInp* NumInp4;      // "Napquest"
  TNumInp* NumInp5;      // "AvailableHistory_Div_MaxPeriod"
  QSpinBox* SpinEdit8;   // "Smooth"
  QSpinBox* SpinEdit9;   // "Extraction"
  QSpinBox* SpinEdit10;  // "Quality"
  QPushButton* BitBtnFixed;
  QTabWidget* PageControl1;

  const pendrel::TTime_Set* History = nullptr;
  QPointer<QWidget> Receiver;
  std::vector<std::unique_ptr<pendrel::TBT_Info>> Results;

  pendrel::TTurboScenario Scenario() const;
  void Estimate();
  // Refused while a run is in progress.
  void Calculate();
  bool Running() const { return running_; }
  void Break() { break_ = true; }
  void Sort(bool recompute);
  void FillResultList();
  // The record of a result-list line; null without one.
  pendrel::TBT_Info* RecordOfLine(int line) const;
  void ShowIntervals(int line);
  bool SaveResults(const std::string& file, bool filtered_only);
  void OpenResults(const std::string& file);
  void QuickSave();
  bool SaveScenario(const std::string& file);
  void LoadScenario(const std::string& file);
  void SetModel();
  bool ToLibrary();
  void CalculateStatistic();
  void CalculateInversions();
  void StoreFixedParameters();
  void ShowFixedParameters();
  // Viewer mode: the results page alone with "Set Model".
  void ShowAsViewer();
  // The main window's price history, for the whole window of "Back
  // Testing" (no receiving model window).
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;

  static std::string Folder();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildScenarioPage();
  QWidget* BuildResultsPage();
  QWidget* BuildInversionsPage();
  QWidget* BuildStatisticPage();
  QWidget* BuildFixedPage();
  std::vector<QObject*> ScenarioControls() const;
  std::vector<QWidget*> ScenarioWidgets() const;
  bool Progress(const pendrel::TTurboProgress& p);

  bool running_ = false;
  bool break_ = false;
  bool inversions_break_ = false;
  QElapsedTimer clock_;
};

// The models library: one row per model of the file, the chosen one sent
// to the receiving window.
class TTTPD_Turbo_Models : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TTTPD_Turbo_Models(QWidget* parent = nullptr);
  QTableWidget* Models;
  QPlainTextEdit* MemoDescription;
  QPlainTextEdit* MemoIntervals;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnCancel;
  std::vector<pendrel::TTurboLibraryEntry> Entries;
  void Load(const std::string& file);
  void ShowEntry(int row);
  int Chosen() const { return chosen_; }

 private:
  int chosen_ = -1;
};

namespace pendrel {

// The results viewer of the Turbo Cycles window: a new back-testing
// window on its history, the results page alone, "Set Model" sending to
// `receiver`.
TTTPD_Turbo_Spectrum_BT* OpenTurboCyclesBT(const TTime_Set& history, QWidget* receiver);
// The library dialog on `file`; true when a model was accepted (then in
// CurrentTurboModel() and sent to `receiver`). False at once when the file
// does not exist.
bool ShowTurboModels(const std::string& file, QWidget* receiver);
// The class "TTTPD_Turbo_Spectrum_BT": the whole window on the hand-over's
// price history, freed when closed.
void RegisterTurboBackTestWindow();

}  // namespace pendrel
