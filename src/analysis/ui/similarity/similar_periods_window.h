#pragma once
// The "Similar Periods Finder" model window TMM_Simalarity1: it holds one
// similarity model, searches it for the stretches most like the key period
// of the main history (analysis/similarity/similar_periods.h), keeps the
// forecast lines and draws them on the main chart through its service
// panel (similarity_projection.h). It builds model files from price files,
// takes its model from a worksheet or from the main history itself,
// filters matches by calendar, back-tests itself into a report window
// (similarity_report_window.h) and keeps its settings in
// "Ini/TMM_Simalarity.ini" or in a worksheet's file.
//
// The back test lets the event loop run after every combination. While it
// runs the window refuses to close, and "Refresh", "Run", the model
// buttons, the filter's "OK" and the automatic refreshes start nothing
// (each would replace what the run scores); 1352 ends the run after its
// current search and closes the window once the run has returned.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "analysis/similarity/similar_periods.h"
#include "analysis/ui/similarity/similarity_projection.h"
#include "analysis/ui/similarity/similarity_report_window.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class THEditMask;
class TShape;

class TMM_Simalarity1 : public TPredictorForm,
                        public pendrel::TWindowHandOverReceiver,
                        public pendrel::TWindowSettingsReceiver,
                        public pendrel::TWindowSettingsWriter {
  Q_OBJECT
 public:
  static constexpr int kTimerMs = 500;
  static constexpr std::size_t kNameMax = 50;
  explicit TMM_Simalarity1(QWidget* parent = nullptr);
  ~TMM_Simalarity1() override;

  // Page "Model".
  TShape* Shape1;
  QToolButton* SpeedButtonColor;   // "Color, width"
  QToolButton* SpeedButtonOpen;    // "Open similarity model"
  QToolButton* SpeedButtonSelf;    // "Self similarity"
  QToolButton* SpeedButtonCreate;  // "Create similarity model", with its menu
  QAction* FromFile1;
  QAction* FromPDWorksheet1;
  QToolButton* SpeedButtonRefresh;  // "Refresh"
  QToolButton* SpeedButtonSave;     // "Save as default"
  QSpinBox* SpinEdit1;              // "Compare last (order)"
  QCheckBox* CheckBox1;             // "Auto refresh"
  QComboBox* ComboBox2;             // "Adjust"
  QComboBox* ComboBox3;             // "View"
  QSpinBox* SpinEdit3;              // committee size
  QListWidget* ListBox1;            // the matches
  QProgressBar* ProgressBar1;
  // Page "View".
  QSlider* TrackBar2;    // "Height"
  QCheckBox* CheckBox2;  // "CD"
  QComboBox* ComboBox4;  // "Committee"
  QSpinBox* SpinEdit4;   // "Bars after LBC"
  QLabel* Panel1;        // model info
  // Page "Algorithm".
  QComboBox* ComboBox1;  // method
  QSpinBox* SpinEdit2;   // "Period="
  QLabel* PeriodLabel;
  QCheckBox* CheckBox3;  // "Trend"
  QCheckBox* CheckBox4;  // "Anti Trend (Inverted)"
  // Page "Filter".
  QComboBox* ComboBox5;  // filter kind
  QTabWidget* PageControl2;
  QComboBox* ComboBox7;  // hours bucket
  THEditMask* HEditMask1;
  THEditMask* HEditMask2;
  QComboBox* ComboBox6;        // "Use these hours", "Exclude these hours"
  QDateEdit* DateTimePicker1;  // "Since"
  QDateEdit* DateTimePicker2;  // "till"
  QPushButton* BitBtnFilterOK;
  // Page "Back Testing".
  QSpinBox* SpinEdit5;  // "Use last" ... "% bars to vary LBC"
  QPushButton* BitBtnRun;
  QPushButton* BitBtnBreak;
  QLineEdit* Edit1;     // "Order"
  QLineEdit* Edit2;     // "Forecast"
  QLineEdit* Edit3;     // "N Committee"
  QLineEdit* Edit4;     // allowed filter classes
  QSpinBox* SpinEdit6;  // "Left LBC shift (d)"
  QTabWidget* PageControl1;
  QTimer* Timer1;

  // The committee line's colour and the width of the member lines.
  std::uint32_t CommitteeColor = 0x808000;
  std::int32_t PenWidth = 1;
  // The "MODEL" setting: the model's file, "Self Similarity" or a
  // worksheet model's name.
  std::string ModelName;
  bool FromWorksheet = false;
  bool BreakFlag = false;
  pendrel::TSelectedSpan SelectedSpan;

  // Null until the hand-over.
  pendrel::TSimilarityFinder* Finder() const { return finder_.get(); }
  bool BackTesting() const { return back_testing_; }
  TMM_Similarity_BT* Report() const { return report_; }

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void CreateServePanel() override;
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  int PanelHeightPercent() const override;
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  void MarkOpenedFromFile() override { FromWorksheet = true; }
  void LoadSettings(const std::string& file_name, const std::string& section) override;
  // The opener's last step with a settings file: the model named there,
  // then "Refresh".
  void ClickCalculate() override;

  void SaveSettings(const std::string& file);
  // A worksheet's section: the settings above.
  bool SaveSettings(const std::string& file, const std::string& second_file) override;
  void LoadSettings(const std::string& file);

  // The operations of the buttons.
  void Refresh();
  void OpenModelFile();
  void OpenModel(const std::string& name);
  void SelfSimilarity();
  void CreateFromFile();
  void CreateFromWorksheet();
  void EditStyle();
  void ApplyFilterAndRefresh();
  void RunBackTest();
  void TimerTick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildModelPage(QWidget* page);
  void BuildViewPage(QWidget* page);
  void BuildAlgorithmPage(QWidget* page);
  void BuildFilterPage(QWidget* page);
  void BuildBackTestPage(QWidget* page);
  std::vector<QObject*> StoredControls() const;
  // The finder's settings from the controls (not during a back test, which
  // sets them itself).
  void TakeSettings();
  void ApplyFilter();
  // A search run with the key class, end -1 and the given shift; the rows.
  void Search(double shift_days);
  void ShowRows();
  void ShowModelInfo();
  void SetModelCaption(const std::string& caption);
  void RepaintChart();
  bool Idle() const { return finder_ != nullptr && !back_testing_; }

  std::unique_ptr<pendrel::TSimilarityFinder> finder_;
  QPointer<TMM_Similarity_BT> report_;
  bool shown_once_ = false;
  bool back_testing_ = false;
  bool close_pending_ = false;
};

namespace pendrel {

inline constexpr char kSimilarityWindowClassName[] = "TMM_Simalarity1";
inline constexpr char kSimilarityModelsFolder[] = "Similarities";
// The default settings file, in the folder "Ini" under the program folder.
inline constexpr char kSimilarityDefaultSettings[] = "TMM_Simalarity.ini";
std::string SimilarityDefaultSettingsFile();

// Registers "TMM_Simalarity1" for the main window's opener.
void RegisterSimilarPeriodsWindow();

}  // namespace pendrel
