#pragma once
// The 'Spectrum Analyzer' window RUR_S29N1: it finds the cycles of one
// target series of the loaded price history. The user picks the target (the
// embedded price-index frame), the time metric and the period frame and the
// calculation options; 'Recalculate' computes the periodogram of the series
// before the LBC (models/spectrum/periodogram.h). The window keeps its
// options in "Ini/PD_Spectrum_1B.ini" (17 controls, the target, the
// W-cycles criteria) and "Ini/PD_Spectrum_Calc_1B.ini" (five controls and
// the criteria), and saves components ("*.in3", the full layout) in the
// "Solutions" folder.
//
// A creator sets Dynamic and Profile (and, when it drives the window,
// AutoExtract, LoadFullOptions, ExternalRun) before the first show, which
// computes the first periodogram unless the history holds 50,000 bars or
// more. OpenSpectrumAnalyzer is the main window's 'Spectrum' command; the
// script commands reach the last window opened through SpectrumAnalyzer().
//
// The extraction of cycles, the periodogram's drawing, the Cycle Box, the
// cycle activity, the W-cycles and the committee are hooks here that do
// nothing yet.
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/pair_lists.h"
#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "models/spectrum/periodogram.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;
class TCheckListBox;
class TFrame_Stock_Index;
class TLongEditMask;
class TNumInp;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
class TTempArray;
}  // namespace pendrel

class RUR_S29N1 : public TQoraFontForm {
  Q_OBJECT

 public:
  // Notifications: the data of open models is no longer valid (closes the
  // window), accepted and ignored, repaint the periodogram.
  static constexpr int kModelsInvalidMessage = 1352;
  static constexpr int kAcceptedMessage = 1350;
  static constexpr int kRepaintPeriodogramMessage = 5120;
  // The target frame's change notice.
  static constexpr int kTargetChangedMessage = 1399;
  // Histories of this many bars or more are not calculated on show.
  static constexpr std::int32_t kNoCalculationOnShowBars = 50'000;

  // FormCreate: the controls with their defaults and Russian captions.
  explicit RUR_S29N1(QWidget* parent = nullptr);
  ~RUR_S29N1() override;

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // Given by the creator before the first show.
  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  bool AutoExtract = false;
  bool LoadFullOptions = true;
  bool ExternalRun = false;
  bool CycleBoxLocked = false;

  // The periodogram with its settings, series and result lists (Spectrum,
  // FitValues, SplitSpectra, Periods, SeriesSpectrum, SeriesCopy,
  // SpectrumMax, SpectrumMin, CriticalIndex); its PeriodMin and PeriodMax
  // are the period frame in the metric's unit.
  pendrel::TPeriodogram Calc;
  double& PeriodMin() { return Calc.Settings.PeriodMin; }
  double& PeriodMax() { return Calc.Settings.PeriodMax; }
  std::int32_t ViewFirst = 0;
  std::int32_t ViewLast = 0;
  pendrel::TQoraDoubleList Background;
  std::unique_ptr<pendrel::TTempArray> SeriesArray;
  std::int32_t SeriesFirst = 1;
  std::int32_t SeriesLast = 1;
  double SeriesStartX = 0;
  double SeriesEndX = 0;
  double SeriesStartTime = 0;
  double SeriesEndTime = 0;
  pendrel::TPriceIndexRecord PriceIndex;
  pendrel::TPriceIndexRecord DefaultPriceIndex;
  std::int32_t MetricIndex = 0;  // 0 calendar time, 1 price bars, 2 another metric
  std::int32_t MultiFrameMode = 1;
  std::int32_t LastBars = -1;
  std::int32_t MaxPriceBars = -1;
  std::int32_t AstroWCycleCount = 0;
  bool DoSplit = false;
  bool Calculating = false;
  bool Updating = false;
  std::int32_t CalcCount = 0;
  std::vector<std::string> CycleTexts;
  pendrel::TQoraDoubleAndStringList PointCycles;
  std::vector<std::string> SplitLabels;
  bool LooseRuleUsed = false;
  pendrel::TQoraDoubleList WCycleSpectrum;
  pendrel::TQoraDoubleList WCyclePeriods;
  // The W-cycles criteria of the options files, kept as their text until
  // the criteria frame reads and writes them.
  std::string WCyclesCriteria;

  // The first show's set-up (run once, from the show event).
  void FormShow();
  // The default maximum period: a third of the span before the LBC (of the
  // MultiFrame bars or the solution style's bar limit when they are fewer),
  // in years above 2,000 days, else in days (at least 2).
  void InitPeriodFrame();
  void RecalcMaxPeriod();
  // PeriodMin and PeriodMax from 'Min' (bars) and 'Max' in its unit.
  void UpdatePeriodFrame();
  // The bar length of the history in the program's time unit.
  double BarLength() const;

  // The options files; a missing file changes nothing (false).
  bool ReadOptions(const std::string& file_name);
  bool WriteOptions(const std::string& file_name);
  bool ReadCalcOptions(const std::string& file_name);
  bool WriteCalcOptions(const std::string& file_name);
  // Section "OUTPUT0" of a target file as the target record, kept for the
  // next show and shown in the target frame; nothing for a missing file.
  bool LoadTarget(const std::string& file_name);
  // "Depending on Period" with x cycles before the LBC.
  void SetCyclesBeforeLbc(double cycles);

  // 'Recalculate'.
  void SpeedButton2Click();
  void CalculateSpectrum();
  // The target into PriceIndex and SeriesArray over the whole history: bar by
  // bar for price bars, per-bar-table slot by slot otherwise.
  void BuildTargetSeries();
  // The lines of the model description, each after a line break.
  std::string ModelDescription() const;
  // 'Save as Default' and the '.in3' save.
  void SpeedButton4Click();
  void SaveasPDComponent1Click();
  // 'Extr': the extraction of the strongest cycles (a hook until it is
  // built).
  void BitBtn1Click();

  // Controls, named as the options files key them.
  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // 'Astro'
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QFrame* Panel10;
  QFrame* Panel14;
  QFrame* Panel20;
  QLabel* Panel22;
  QLabel* Panel5;
  QWidget* PaintBox1;
  QProgressBar* Gauge1;
  TFrame_Stock_Index* Frame_Stock_Index1;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QComboBox* ComboBox4;
  QComboBox* ComboBox5;
  QComboBox* ComboBox6;
  QComboBox* ComboBox7;
  QComboBox* ComboBox8;
  QComboBox* ComboBox9;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit5;
  QSpinBox* SpinEdit6;
  QSpinBox* SpinEdit7;
  QSpinBox* SpinEdit8;
  QSpinBox* SpinEdit10;
  QSpinBox* SpinEdit13;
  QSpinBox* SpinEditBestXCycles;
  TNumInp* NumInp2;
  TNumInp* NumInp3;
  TNumInp* NumInp4;
  TLongEditMask* LongEditMask1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox5;
  QSlider* TrackBar1;
  TCheckListBox* CheckListBox1;
  TCheckListBox* CheckListBox2;
  QPushButton* SpeedButton2;
  QPushButton* SpeedButton4;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn8;
  QPushButton* BitBtn9;
  QPushButton* BitBtn14;
  QGroupBox* GroupBox3;
  QGroupBox* GroupBox4;
  QGroupBox* GroupBox5;
  QGroupBox* GroupBox7;
  QGroupBox* GroupBox8;
  QGroupBox* GroupBox11;
  QGroupBox* GroupBox12;
  QLabel* Label4;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label13;
  QLabel* Label14;
  QLabel* Label15;
  QLabel* Label16;
  QLabel* Label17;
  QLabel* Label18;
  QLabel* Label21;
  QLabel* Label24;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTargetPanel();
  void BuildPeriodPanel();
  void BuildOptionsPage();
  void BuildCyclesPage();
  void BuildAstroPage();
  void SetRussianCaptions();
  // The 17 controls of the full options, and the five of the calculation
  // options, in file order.
  std::vector<QObject*> FullOptionControls() const;
  std::vector<QObject*> CalcOptionControls() const;
  // What follows a read of the options: the MultiFrame caption and the
  // metric.
  void ApplyReadOptions();
  // The settings of the periodogram from the controls and the series range.
  void GatherSettings();
  // The split labels of a calculation over n series items.
  void MakeSplitLabels(std::int32_t n);
  void CollectPointCycles();
  void ServeQueue(int times = 1);
  // Hooks of what later parts of the window build.
  void RebuildCycleBox() {}
  void ComputeBackground() {}
  void RebuildExtractedCycles() {}

  bool shown_once_ = false;
  bool close_pending_ = false;
};

namespace pendrel {

// The last Spectrum Analyzer opened; null when there is none.
QPointer<RUR_S29N1>& SpectrumAnalyzer();

// The main window's 'Spectrum' command: a new window each time with the
// given font, per-bar table and profile, 'OK' and 'Cancel' hidden, shown;
// it becomes SpectrumAnalyzer().
RUR_S29N1* OpenSpectrumAnalyzer(const QFont& font, TFindDynamic* table, TPredictorProfile* profile);

// What the script runner hands to the spectrum commands.
struct TSpectrumScriptContext {
  QFont Font;
  TFindDynamic* Table = nullptr;
  TPredictorProfile* Profile = nullptr;
  bool StepByStep = false;
};
// Runs one script command of the Spectrum Analyzer ("RUN_SPECTRUM",
// "SPECTRUM_LOAD_INI", ...; the argument is what follows the "@"). False for
// a command that is not one of them. Every command but "RUN_SPECTRUM" does
// nothing without a window. File names are taken inside the "Solutions"
// folder: an absolute name or one that leaves the folder is refused with a
// message and nothing is read.
bool RunSpectrumScriptCommand(const std::string& command, const std::string& argument,
                              const TSpectrumScriptContext& context);
// The file named by a script inside the "Solutions" folder; empty for an
// absolute name or one whose ".." parts leave the folder.
std::string SolutionsFilePath(const std::string& name);

}  // namespace pendrel
