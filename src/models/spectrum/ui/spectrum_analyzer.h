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
// more and the window does not extract on its own (AutoExtract). OpenSpectrumAnalyzer is the main
// window's 'Spectrum' command; the script commands reach the last window opened through
// SpectrumAnalyzer().
//
// 'Extr' and a click on the periodogram pick cycles into the 'Extracted
// Cycles' list; the Cycle Box turns them into the cycle model and the
// program's events clipboard; 'Harmonic Box' fits the model's weights and
// hands it to the main window, 'Harmonics Box' shows each cycle's wave.
// The activity of a chosen cycle gives W-cycles and astronomical cycles for
// the Cycle Box; the committee panel hands periodograms, one or a run over
// learning borders, to the 'Spectrum Committee' window.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/rect.h"
#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "foundation/ui/picture_paint_box.h"
#include "models/spectrum/analyzer_options.h"
#include "models/spectrum/cycle_model.h"
#include "models/spectrum/periodogram.h"
#include "models/spectrum/planetary_terms.h"
#include "platform/canvas.h"
#include "shell/criteria_sources.h"
#include "shell/random_lbc_targets.h"
#include "shell/shell_entry_points.h"
#include "shell/time_metric.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QWidget;
class TCheckListBox;
class TFrame_Stock_Index;
class TTFrame_Composite_Criteria;
class TLongEditMask;
class TNumInp;
class RUR_S29N_Wavelet;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
class TTempArray;
class TFlickerFreePaintBox;

// What the 'Harmonics Box' window receives: one cosine curve per cycle over
// the rows of the per-bar table, their sum and the target, and one ticked
// line per cycle.
struct THarmonicsBoxContent {
  QFont Font;
  TFindDynamic* Dynamic = nullptr;
  TPredictorProfile* Profile = nullptr;
  std::vector<std::string> Lines;
  std::vector<platform::TColor> Colours;
  std::vector<std::vector<double>> Harmonics;
  std::vector<double> HarmonicSum;
  std::vector<double> Target;
};
// The 'Harmonics Box' window, set by the library that builds it; without it
// the content is only kept by the Spectrum Analyzer.
std::function<void(const THarmonicsBoxContent&)>& HarmonicsBoxWindow();

// The Cycle Box of the program: its period texts (a number per line,
// negative for bars) and the events built from them; both outlive the
// windows.
std::vector<std::string>& CycleBoxList();
TEvList& CycleBoxEvents();
}  // namespace pendrel

// The periodogram's paint box: the window paints its picture, the box shows
// it and hands on the mouse; the cross-hair is drawn into the picture.
class TSpectrumPaintBox : public pendrel::TPicturePaintBox {
 public:
  using TPicturePaintBox::TPicturePaintBox;
};

class RUR_S29N1 : public TQoraFontForm,
                  public pendrel::TWindowHandOverReceiver,
                  public pendrel::TRandomLbcSpectrum,
                  public pendrel::TSpectrumCycleSource {
  Q_OBJECT

 public:
  // Notifications: the data of open models is no longer valid (closes the
  // window), accepted and ignored, repaint the periodogram.
  static constexpr int kModelsInvalidMessage = 1352;
  static constexpr int kAcceptedMessage = 1350;
  static constexpr int kRepaintPeriodogramMessage = 5120;
  // The target frame's change notice.
  static constexpr int kTargetChangedMessage = 1399;
  // The model windows' notice (1001: the LBC moved), the program's
  // transparency changed, the program minimized or restored.
  static constexpr int kModelWindowMessage = 1374;
  static constexpr int kLbcMovedCode = 1001;
  static constexpr int kTransparencyMessage = 1408;
  static constexpr int kMinimizedMessage = 1424;
  // The main chart's repaint request.
  static constexpr int kRepaintChartMessage = 1349;
  // Histories of this many bars or more are not calculated on show.
  static constexpr std::int32_t kNoCalculationOnShowBars = 50'000;

  // FormCreate: the controls with their defaults and Russian captions.
  explicit RUR_S29N1(QWidget* parent = nullptr);
  ~RUR_S29N1() override;

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  // The main window's command: the font, the per-bar table and the profile;
  // 'OK' and 'Cancel' hidden; opened from code, the choice handlers stay
  // off. The window becomes SpectrumAnalyzer().
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // The random-LBC run recalculates an idle analyzer at the new LBC.
  bool RandomLbcBusy() const override;
  void RandomLbcRecalculate() override;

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
  // The window's own 'Wavelet Diagram', made with it and freed with it.
  QPointer<RUR_S29N_Wavelet> WaveletWindow;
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
  // The spectrum part of the current solution style into the controls, the
  // bar limit, the astronomical W-cycle count and the other metric.
  void ApplySolutionStyle();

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
  // ---- Cycle extraction ----
  // 'Extr': the strongest cycles of the visible periodogram.
  void BitBtn1Click();
  void ComputeBackground();
  // The period of grid point i in the unit of the list lines.
  double LinePeriodAt(std::int32_t i) const;
  bool IsSpectrumPeak(std::int32_t i, std::int32_t w, double& period, std::int32_t rule) const;
  // The line of a cycle near grid point i, with its two events; true when
  // one was found.
  bool ExtractCycleAt(std::int32_t i);
  // Adds the line and its two cycle events unless the line is listed.
  bool AddExtractedCycle(double period, std::int32_t index);
  void RefreshCycleList();
  void BitBtn3Click();  // 'Delete Cycle'
  void BitBtn4Click();  // 'Clear'
  void ListBox1Click();

  // ---- Periodogram display ----
  void RepaintPeriodogram();
  void PaintBox3Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void PaintBox3MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox3MouseMove(Qt::MouseButton button, int x, int y);
  void PaintBox3MouseUp(Qt::MouseButton button, int x, int y);
  void PaintBox4APaint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  std::int32_t PixelOfPeriod(std::int32_t left, std::int32_t right, double period) const;
  double PeriodAtPixel(std::int32_t left, std::int32_t right, std::int32_t x) const;
  std::int32_t PixelOfIndex(std::int32_t index) const;
  std::int32_t IndexAtPixel(std::int32_t x) const;
  // The point cycle within two mean grid steps of the period (days).
  std::string NearestPointCycleText(double days) const;
  static void DrawLissajous(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                            double p1, double p2);

  // ---- Cycle model and Cycle Box ----
  void RebuildCycleBox();
  void BitBtn2Click();  // 'Selected'
  // A drag of its cycles onto a neural-net window.
  int ChosenMetric() const override;
  void PutSelectedCyclesOnClipboard() override;
  void BitBtn7Click();  // every extracted cycle
  void BitBtnAllClick();
  void BitBtnRestrict();  // 'Delete Cycle' of the Cycle Box
  void BitBtn6Click();    // 'Clear' of the Cycle Box
  void BitBtn8Click();    // OK
  void BitBtn9Click();    // Cancel
  void BitBtn181Click();  // 'Save as Events File (*.hyp)'
  // 'Wavelet': fills the 'Wavelet Diagram' window with the target up to the
  // history's last bar, the period frame and the cycles, and shows it.
  void BitBtn15Click();
  // The extracted cycles file; false when none is written.
  bool SpeedButton20Click();
  std::string ExtractedCyclesFileName() const;
  bool MakeCycleEvent(std::int32_t quarter, pendrel::TEventDef& event, double period) const;
  double CycleFitAt(std::int32_t grid_index) const;
  pendrel::TCycleWaveSettings WaveSettings() const;
  // The time of one series item in the unit of the periods (centuries or
  // bars).
  double ItemSpan() const;

  // ---- Cycles wave (cycles_wave_window.cpp) ----
  // 'Create Cycles Wave': the checked cycles as wave events fitted over
  // their stock-memory frames, one model (or a stock-memory committee of
  // models) through the events clipboard onto the main chart as model
  // lines (1378).
  void BitBtnWaveClick();
  // One model of the checked cycles at the stock memory, into the events
  // clipboard.
  void BuildWaveModel(double stock_memory);
  // The other metric's settings (kind 0 planetary time, 1 price-time
  // measure) and its clock over the per-bar table.
  pendrel::TMetricSettings MetricSettings;
  pendrel::TMetric Metric;
  QPushButton* BitBtnWave;
  QWidget* Animate1;

  // ---- Cycle activity, W-cycles and astronomical cycles
  // (cycle_activity_window.cpp) ----
  // The period of the selected extracted cycle in its line's unit (days, or
  // bars for price bars); 1e10 without a selection.
  double SelectedCyclePeriod() const;
  // The activity of the cycle: the Morlet row of the analysed series at its
  // period, copied for the W-cycle spectrum; 'Break' stops it.
  void ComputeCycleActivity(double period);
  void BitBtn180Click() { ActivityBreak = true; }
  // The 400-point W-cycle spectrum of the activity, smoothed.
  void BitBtn13Click();
  void ShowWCyclePanel(bool visible);
  // A click picks the nearest W-cycle peak (within 30 grid steps, the
  // right side first); the mouse shows the period under it.
  void PaintBox4AMouseDown(int x);
  void PaintBox4AMouseMove(int x);
  void RefillWCycleList();
  void SpeedButton12Click();  // 'Clear' of the W-cycles
  // 'Revealing Astro Cycles': the terms of the shown activity, merged on OK.
  void SpeedButton13Click();
  // The astronomical cycles of the extracted cycles one after another, until
  // a break, n terms or the last cycle.
  void ExtractAstroCycles(int n);
  void ExtractAstroCyclesOf(int i);
  double ActivityPeriod = 1e10;  // days; 1e10 for none
  pendrel::TQoraDoubleList CycleActivity;
  pendrel::TQoraSpectrum CycleActivityCopy;
  double WCycleCursorPeriod = 1e10;
  bool ActivityBreak = false;
  QPushButton* BitBtn13;   // the activity's spectrum
  QPushButton* BitBtn180;  // 'Break'
  QPushButton* BitBtn18A;  // 'Hide'
  QPushButton* SpeedButton12;
  QPushButton* SpeedButton13;
  QPushButton* SpeedButton21;  // 'W'
  QLabel* Panel23;
  TTFrame_Composite_Criteria* TFrame_Composite_Criteria1;

  // The activity diagram: a colour band of the activity with its period and
  // the time axis (nothing but the ground for price bars); the small box
  // shows the Lissajous figure of the activity's period and the W-cycle
  // period under the mouse.
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void FlickerFreePaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;

  // ---- Metric, options and upkeep (spectrum_options_window.cpp) ----
  // A metric picked: the periodogram and the cycles emptied, the captions
  // refreshed, 'Choose Metric' and '*' offered for another metric only.
  void ComboBox4Change();
  // Applies the metric of ComboBox4 (building the other metric's clock).
  void ComboBox4Click();
  // 'Choose Metric': the 'Time Metrics' dialog on MetricSettings.
  void BitBtnhooseMetricClick();
  // '*': the menu of planetary clocks at the mouse.
  void BitBtnMetricMenuClick();
  void SetPlanetMetric(std::int32_t body, std::int32_t coordinate);
  // The option controls: each empties the periodogram, so that it shows
  // its empty state until 'Recalculate'.
  void SpinEdit1Change();  // 'Max' and its unit
  void SpinEdit6Change();  // 'Min'
  void ComboBox1Change();  // 'Algorithm', the MultiFrame mode and cycles
  void ComboBox3Change();  // 'Spectrum Window function'
  void SpinEdit8Change();  // critical period and the split
  void SpinEdit5Change();  // 'Quality'
  void OptionChange();     // smoothing, point cycles, emphasis
  void UpdateAlgorithmCaptions();
  // "dA=" (mode 0) or "Spectral resolution=" (mode 1) and the angle
  // |P(101) - P(100)| x 360 / P(100).
  std::string ResolutionText(std::int32_t mode) const;
  // The half-width of the smoothing over neighbouring periods from
  // 'Smoothing Win'.
  std::int32_t SmoothingPointCount() const;
  // The other metric's periodogram value of a period (metric units) over
  // the rows before the LBC that the MultiFrame mode keeps; 0 while the
  // metric is not built.
  double OtherMetricSpectrumAt(double period) const;
  // The picture of the spectrum window function.
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void CheckBox2Click();  // 'Activity Diagram'
  void CheckBox3Click();  // 'Transparent'
  void FormActivate();
  // The zoom buttons of the periodogram; nothing while it is empty.
  void ZoomSpectrum(pendrel::TSpectrumZoom zoom);
  // The 300 ms upkeep: which controls are offered and shown.
  void Timer1Timer();
  // 1374: the LBC moved (per the program option: nothing, emptied, or
  // recalculated), then the 'Vary LBC' captions.
  void ModelWindowNotice(std::intptr_t code);
  QPushButton* BitBtnhooseMetric;
  QPushButton* BitBtnMetricMenu;
  QMenu* PopupMenu2;
  QPushButton* BitBtn17;
  QPushButton* SpeedButton7;   // widen
  QPushButton* SpeedButton8;   // whole range
  QPushButton* SpeedButton9;   // narrow
  QPushButton* SpeedButton10;  // towards longer periods
  QPushButton* SpeedButton11;  // towards shorter periods
  QLabel* Panel1;
  QLabel* Panel3;
  QLabel* Label2;
  QLabel* Label171;
  TSpectrumPaintBox* PaintBox2;
  QTimer* Timer1;

  // ---- Committee panel (committee_panel.cpp) ----
  // The periodogram as committee pairs (days, value); none for price bars.
  void CommitteeSpectrum(pendrel::TQoraDoubleAndDoubleList& pairs) const;
  // 'Add': the periodogram under a name the user confirms.
  void SpeedButton15Click();
  // 'Many': periodograms at N learning borders from a share of the history
  // before the last bar up to the LBC; the LBC is restored however the run
  // ends.
  void SpeedButton18Click();
  void SpeedButton19Click() { CommitteeBreak = true; }
  void UpdateVaryLbcLabels();
  // The default name of a committee component.
  std::string CommitteeName() const;
  bool CommitteeBreak = false;
  QGroupBox* GroupBox10;
  QGroupBox* GroupBox14A;
  QPushButton* SpeedButton14;  // 'Open'
  QPushButton* SpeedButton15;  // 'Add'
  QPushButton* SpeedButton16;  // shows the panel
  QPushButton* SpeedButton17;  // 'Hide'
  QPushButton* SpeedButton18;  // 'Many'
  QPushButton* SpeedButton19;  // 'Break'
  QPushButton* BitBtnClearCom;
  QSpinBox* SpinEdit11;
  QSpinBox* SpinEdit12;
  QLabel* Label28;
  QLabel* Label29;
  QLabel* Label30;
  QPlainTextEdit* Memo1;

  // ---- Harmonic fit ----
  void SpeedButton5Click();
  void FitCycleModel();
  double PhaseAtPeriod(double period) const;
  void BitBtn11Click();

  // Extracted cycles: the lines, their events at phases 0 and 90.
  pendrel::TEvList CycleEventsPhase0;
  pendrel::TEvList CycleEventsPhase90;
  // The cycle model, one period per accepted cycle, and the astronomical
  // cycles of the activity diagram (term texts and their events).
  pendrel::TEvList CycleModel;
  pendrel::TQoraDoubleList CycleModelPeriods;
  pendrel::TEvList AstroEvents;
  pendrel::TTermList AstroTerms;
  // The other metric's time-wave event (quarter, algorithm, period); none
  // until the time metrics are there.
  std::function<bool(std::int32_t, std::int32_t, double, pendrel::TEventDef&)> TimeWaveEvent;
  // The last content handed to the 'Harmonics Box' window.
  pendrel::THarmonicsBoxContent Harmonics;

  // The mouse over the periodogram and the layout of its last paint.
  std::int32_t DownX = -10000;
  std::int32_t DownY = 0;
  std::int32_t DragX = 0;
  std::int32_t DragY = 0;
  std::int32_t MouseX = 0;
  std::int32_t CursorMarker = -10000;
  pendrel::TRect GraphRect;
  pendrel::TRect AxisRect;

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
  pendrel::TFlickerFreePaintBox* PaintBox1;
  TSpectrumPaintBox* PaintBox3;
  pendrel::TFlickerFreePaintBox* PaintBox4A;
  QFrame* Panel8;
  QLabel* Label1;
  QLabel* Label6;
  QLabel* Panel7;
  QPushButton* SpeedButton1;  // cursor: extract the nearest strongest cycle
  QPushButton* SpeedButton6;  // cursor: magnify
  TCheckListBox* ListBox1;
  QListWidget* ListBox2;
  QListWidget* ListBox3;
  QListWidget* ListBox4;
  QCheckBox* CheckBox4;
  QSpinBox* SpinEdit9;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QPushButton* BitBtn6;
  QPushButton* BitBtn15;
  QPushButton* BitBtn16;
  QPushButton* BitBtn181;
  QPushButton* BitBtnAll;
  QPushButton* SpeedButton5;
  QPushButton* SpeedButton20;
  QGroupBox* GroupBox9;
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
  void changeEvent(QEvent* event) override;
  // "x" and "X", and the same key of the Russian layout, break a long run.
  void keyPressEvent(QKeyEvent* event) override;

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
  // SeriesStartX .. SeriesEndX and their moments from the first and last
  // rows (bars for price bars, table slots otherwise).
  void SetSeriesRange(std::int32_t first, std::int32_t last);
  void BuildCycleControls();
  void BuildCyclesWaveControls();
  void BuildOptionControls();
  void BuildCommitteePanel();
  // Empties the periodogram, does `between` and repaints it.
  void InvalidateSpectrum(const std::function<void()>& between = {});
  void SetStayOnTop(bool on);
  void ApplyTransparency();
  // The criteria frame from the kept W-cycles criteria text, and back.
  void CriteriaFromText();
  void CriteriaToText();
  // OtherMetricSpectrumAt on the target already laid out by table rows.
  double OtherMetricSpectrumOf(const pendrel::TQoraDoubleList& series, double period) const;
  void AddCycleBoxEvents(double period);
  // The terms of the activity, asking the user (modal) or not.
  void FindActivityTerms(bool ask);

  bool shown_once_ = false;
  // Tells this window's target frame notices from another analyzer's.
  std::int32_t notify_id_ = 0;
  bool close_pending_ = false;
};

namespace pendrel {

// The last Spectrum Analyzer opened; null when there is none.
QPointer<RUR_S29N1>& SpectrumAnalyzer();

// The main window's 'Spectrum' command: a new window each time with the
// given font, per-bar table and profile, 'OK' and 'Cancel' hidden, shown;
// it becomes SpectrumAnalyzer().
RUR_S29N1* OpenSpectrumAnalyzer(const QFont& font, TFindDynamic* table, TPredictorProfile* profile);
// The analyzer in its back-testing mode: a window on the table and the
// profile takes the current solution style, computes and extracts its cycles
// as it is shown, hands the cycle box's events to `cycles` and is closed.
// False when nothing was calculated (no history, or one too long to be
// calculated on show). With `preview`, "Back Testing Preview" waits for
// the user before the window closes.
inline constexpr char kBackTestingPreview[] = "Back Testing Preview";
bool RunSpectrumForBackTesting(TFindDynamic& table, TPredictorProfile* profile, TEvList& cycles,
                               bool preview = false);
// The analyzer modally for the neural-net inputs: the user calculates and
// picks the cycles; on OK (true) the cycle box's events are appended to
// `events`, on Cancel nothing is.
bool ExtractSpectrumCyclesForNN(TFindDynamic* table, TPredictorProfile* profile, TEvList& events);
// Registers the window class "RUR_S29N1", through which the main window's
// 'Spectrum' command opens it, its back-testing mode for the neural-net back
// tests and its mode for the neural-net inputs. Inline: the library itself
// needs nothing of the registry but its header.
inline void RegisterSpectrumAnalyzerWindow() {
  RegisterWindowClass("RUR_S29N1", [](QWidget* parent) { return new RUR_S29N1(parent); });
  ShellEntryPoints().RunSpectrumForBackTesting = &RunSpectrumForBackTesting;
  CriteriaSources().ExtractSpectrumCycles = &ExtractSpectrumCyclesForNN;
}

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
