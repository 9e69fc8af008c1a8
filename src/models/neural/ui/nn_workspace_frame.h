#pragma once
// The neural-net workspace frame TTPD_NN_Window: the window side of the
// workspace model (TNNWorkspace). Its first page has a heading per step
// ("Step 1: Price Events", "Step 2: Criteria", "Step 3: NN Training") with
// the outputs list and the buttons that define, read and delete outputs
// and criteria; further pages hold the view, signal, stop, diagram,
// regime, zones, autosave, experimental, reconstruction and effective-orb
// controls; below them the training buttons, the calculation gauge and
// the net's shape. Every control is a member with the same objectName,
// which the settings file "nn_controls.ini" keys on.
//
// The neural-net model window creates the frame and calls Init and
// BuildTimeAxis; it calls Done before it is destroyed and asks CanClose
// before it closes.
#include <QFrame>
#include <QPointer>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/rect.h"
#include "models/neural/signals/trade_simulation.h"
#include "models/neural/workspace/nn_view_range.h"
#include "models/neural/workspace/nn_workspace.h"
#include "models/neural/workspace/training_run.h"
#include "shell/solution_style.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class TCheckListBox;
class TLongEditMask;
class TMM_NN_DistrLearn;
class TNumInp;
class TPD_NN_InfoWindow;
class TShape;
class TWWPD_NN_BT;
class TWWPD_NN_BT_3;
class TWWPD_NN_NonLinSpectr;

namespace pendrel {
class TBackTestingRunner;
class TBusyAnimation;
class TBack_Testing_Info;
struct TCriteriaScoringLists;
class TFlickerFreePaintBox;
namespace platform {
class TCanvas;
struct TFontSpec;
}  // namespace platform
}  // namespace pendrel

// What the main window hands the frame; none of it is owned. The two
// values the main window passes after the paint box are not used.
struct TNNWindowLinks {
  pendrel::TFindDynamic* Table = nullptr;
  QWidget* Host = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  QWidget* MainPaintBox = nullptr;
  TPD_NN_InfoWindow* ResultsPanel = nullptr;
  QStatusBar* MainStatusBar = nullptr;
  QAbstractButton* LbcButton = nullptr;
  pendrel::TPrice_Ev_TTime_Set* PriceEvents = nullptr;
  // The main window's status panels 0 to 2 (cursor, LBC, last bar).
  std::array<QLabel*, 3> StatusPanels{};
};

class TTPD_NN_Window : public QFrame, public pendrel::TNNRunView {
  Q_OBJECT
 public:
  // The view and stop settings of every workspace, in "Ini".
  static std::string SettingsFile();

  explicit TTPD_NN_Window(QWidget* parent = nullptr);
  ~TTPD_NN_Window() override;

  void Init(const TNNWindowLinks& links);
  void Done();
  // The model's time axis (run right after Init).
  void BuildTimeAxis();

  // Index operations of the model.
  std::int32_t LbcIndex() const { return Model->LbcIndex(); }
  std::int32_t BarsAfterLbc() const { return Model->BarsAfterLbc(); }
  std::int32_t VerifyEndIndex() const { return Model->VerifyEndIndex(); }
  std::int32_t LastBarIndex() const { return Model->LastBarIndex(); }

  // The outputs into CheckListBox1, ComboBoxBSS and ComboBox5.
  void FillOutputLists();
  void ShowNetInfo();

  // Outputs.
  void DefineOutputActionExecute();  // SpeedButton3, Ctrl+O
  void SpeedButton4Click();          // "Delete Price Events"
  void SpeedButton5Click();          // "Delete All Price Events"
  void SpeedButton13Click();         // "Read NN Price Events"
  void SpeedButton17Click();         // "Colors"
  void SetSingleOutput(const pendrel::TOutputDefinition& def);
  bool SetZigzagOutput(double percent);
  // "NN_SET_STANDARD_OUTPUTS": a field name; an unknown one changes nothing.
  bool SetStandardOutput(const std::string& field_name);
  bool SetRelOscOutput(std::int32_t period);
  void SetOutputs(const pendrel::TOutputList& outputs, bool refresh);

  // Net files: the set of ".nn1", ".nn2" and ".nn3". SaveNet asks for a
  // name (and the header fields) when the model has none or with save as;
  // save as writes a copy and keeps the model's name.
  void SaveNet(bool save_as, bool with_settings);
  // The set under the name, no dialog; false (reported, the old set kept)
  // when a file could not be written.
  bool SaveNetFiles(const std::string& file_name, bool with_settings);
  // Reads a set, trains one step and calculates every bar; as template
  // "Min Occurance" starts at 0. False when its net could not be read.
  bool LoadNet(const std::string& file_name, bool as_template, bool with_settings);
  // ".nn1" (or ".nn_out" without settings: the outputs alone).
  bool WriteNetSettings(const std::string& file_name, bool with_settings);
  void ReadNetSettings(const std::string& file_name, bool with_settings);
  void SpeedButton10Click();  // "Open Existing Neural Net"
  void SpeedButton12Click();  // "Save Neural Net"
  void BitBtn509Click();      // "Save As"
  void SpeedButton14Click();  // "Save NN Price Events"
  void SpeedButton16Click();  // "Save NN Criteria"

  // The results panel and its two diagrams: the overview M1 over the main
  // chart's pixels 1 .. ChartWidth() and the view M2 over the view range.
  void SpeedButton9Click();  // "Enable/Disable Neural Net Results Panel"
  void HideInfoPanel1Click();
  void MenuSetLBCClick();
  void RefreshDiagrams();
  void M1Paint(pendrel::platform::TCanvas& canvas, int width, int height);
  void M2Paint(pendrel::platform::TCanvas& canvas, int width, int height);
  // The model picture over the view range (M2, the host's picture export
  // and the main window's chart copy); nothing while drawing is suspended.
  void DrawModelPicture(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r, bool flag);
  // The layers of the model picture over its ground and price bands.
  void DrawOutputCurves(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                        const pendrel::platform::TFontSpec& kept_font);
  void DrawLbcNotes(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                    const pendrel::platform::TFontSpec& kept_font);
  void DrawTradeMarks(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r);
  // The mouse on either diagram, at its own x and y.
  void M1MouseDown(QWidget* diagram, Qt::MouseButton button, int x, int y);
  void M1MouseMove(QWidget* diagram, int x, int y);
  void M1MouseUp(QWidget* diagram, int x, int y);
  // The view buttons of the results panel.
  void ZoomOut();
  void ZoomIn();
  void ShiftViewRight();
  void ShiftViewLeft();
  void Interval_Manipulation_Set_All_Testing_Points();
  // The "Diagram" page: the correlation histories of the stop rule.
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, int width, int height);
  // One line per input: its criterion's name and effective orb.
  void FillEffectiveOrbList();
  void EffectiveOrbsChanged() override;
  // Pixels of the main chart, and the main-chart pixel and moment under a
  // diagram's x.
  std::int32_t ChartWidth() const;
  double DiagramChartPixel(QWidget* diagram, int x) const;
  double DiagramMoment(QWidget* diagram, int x) const;
  bool Dragging() override { return Drag; }

  // Criteria.
  void DefineInputActionExecute();  // SpeedButton7, Ctrl+I
  void SpeedButton15Click();        // "Read NN Criteria"
  int SetInputsFromRequest(const pendrel::TBT_Model_Info& model);

  // Options and regime.
  void SpeedButton6Click();   // "NN Options"
  void SpeedButton24Click();  // "Set Learning Rate"
  void BitBtn2Click();        // "Training Regime"
  void ComboBox1Click();
  void SpeedButton21Click();  // "Back Testing"

  // Training and calculation. A call without sender (from code) trains
  // the model's steps-without-sender count.
  void SpeedButton1Click(bool with_sender = true);   // "Training"
  void SpeedButton2Click();                          // "Stop NN Learning"
  void SpeedButton18Click();                         // "Stop Calculation"
  void SpeedButton19Click(bool with_sender = true);  // "Randomize NN"
  void SpeedButton8Click(bool with_sender = true);   // "Randomize Suboptimization Parameters"
  void SpeedButton25Click();                         // "Pause"
  void BitBtn1Click();  // "Main Window": every bar for the host's projection
  // Trains for `steps` steps (the count of a training without sender); with
  // `set_view` the view range first becomes the bars 50 positions before
  // to 100 after the LBC on the time axis. The results panel is shown
  // afterwards. After a Stop press (Break) neither runs.
  void TrainForSteps(std::int32_t steps, bool set_view);
  // Every bar for the host's projection. While another calculation runs (the
  // view's, between training steps) the request waits and is served as soon
  // as that one is done, instead of being dropped.
  void CalculateAllBars();
  bool CalculateInputs(std::int32_t first, std::int32_t last);
  void CalculateView();
  void CalculateRange(std::int32_t first, std::int32_t last);
  // Scores the trained models at the record's current model and step by
  // every criterion (ScoreBackTestingCriteria of the back-testing
  // library); the validation correlations' lines into `validation`.
  // `lists` are the scoring's work lists of a caller that scores step
  // after step.
  void ScoreBackTestingCriteria(pendrel::TBack_Testing_Info& info, std::string& performance,
                                std::vector<std::string>& validation,
                                pendrel::TCriteriaScoringLists* lists = nullptr);
  // Back testing (nn_workspace_backtest.cpp): the run of a scenario with
  // its progress window, the scenario editor ("Create/Edit BackTesting
  // Scenario") and the choice of a saved scenario or results file
  // ("Execute BackTesting Scenario"; a results file resumes).
  void RunBackTesting(std::shared_ptr<pendrel::TBack_Testing_Info> info, bool resume);
  // False when no scenario ran: refused while busy, the choice cancelled or
  // the chosen file unreadable (which a message tells).
  bool ExecuteBackTestingScenario1Click();
  void CreateEditBackTestingScenario1Click();
  // The inputs of a generated back-testing model ("Spectral NN Model",
  // "Astro NN Model") appended to `criteria`: the entry's spectrum or
  // astro-cycles settings replace the solution style's while the Spectrum
  // Analyzer or the planetary terms window extracts the cycles, and the
  // style is restored. With `preview` "Back Testing Preview" waits for the
  // user before the analyzer closes.
  void ApplySpectralModel(const pendrel::TBT_Model_Info& model, bool preview,
                          pendrel::TEvList& criteria);
  void ApplyAstroModel(const pendrel::TBT_Model_Info& model, pendrel::TEvList& criteria);
  // The results diagram as a JPEG of the program's picture size plus one
  // pixel each way, in the program's JPEG quality.
  bool SaveDiagramPicture(const std::string& file_name);
  // The best model of a finished scenario run into the workspace (what the
  // runner does at its end).
  void SetBestModelFromBackTesting(const pendrel::TBack_Testing_Info& info);
  // The naive forecast test over the editor's scenario (notification 1412
  // of its "Calculate!"; nn_workspace_naive.cpp).
  void RunNaiveForecastTest();
  // "Fiding the best Training Interval (fixed LBC)": the search and its
  // window; the chosen length becomes the regime's last bars.
  void FidingthebestTrainingIntervalfixedLBC1Click();
  TWWPD_NN_BT& ScenarioEditor();
  // A new output from the price-events master appended to `outputs`.
  bool AddScenarioOutput(pendrel::TOutputList& outputs);
  // The price-events master over the table, told how many outputs are
  // defined; true with the chosen definition on OK.
  bool AskOutputDefinition(std::int32_t defined, bool near_cursor,
                           pendrel::TOutputDefinition& definition);
  // One interval over the whole time axis.
  void InitLbcFilter();
  QPointer<TWWPD_NN_BT_3> Progress;
  QPointer<TWWPD_NN_BT> Editor;
  // The intervals a random LBC may lie in: the whole axis until the user
  // draws others.
  pendrel::TQoraDoubleAndDoubleList LbcFilter;
  // The results viewer the progress window opens in place of the usual one.
  std::function<void(pendrel::TBack_Testing_Info&)> BackTestingViewer;
  // Without one a run is seeded from the clock.
  std::optional<std::uint32_t> BackTestingSeed;
  // The run in progress, while there is one.
  pendrel::TBackTestingRunner* BackTestingRunner = nullptr;
  // The 300 ms step does nothing while a run holds the workspace.
  bool TimerDetached = false;
  // The stop interval changed, or "Clear": the correlation histories go.
  void ComboBox2Change();
  void SpeedButton20Click();
  void FillStopList();

  // Criteria menu (SpeedButton26).
  void SpeedButton26Click();
  void OpenFile1Click();
  void AddModel1Click();
  void OpenClipboard1Click();
  void AddModelfromClipboard1Click();
  void ActiveEventstoClipboard1Click();
  void AddModelfromList1Click();
  void Clear1Click();
  // The builders of other parts of the program, reached through the
  // criteria sources; an entry is enabled only while its builder is there.
  void ExtractCyclesfromSpectrum1Click();
  void AddFAMmodelmanually1Click();
  void PtolemyAspectsModel1Click();
  void Astrology1Click();
  void ermsandFaces1Click();
  // The price inputs of the workspace's own generators.
  void Autoregression1Click();
  void PriceBarProportions1Click();
  // A model of "Lib" appended to the criteria ("Can not find file ..." when
  // it is missing).
  void AddLibraryModel(const std::string& name);
  // The astronomical entries shown only with "Use Astro".
  void ApplyFeatureSwitches();
  // Input sets (nn_workspace_inputs.cpp): each appends its events to the
  // criteria and applies them. Bodies 0 Sun, 1 Moon, 2 Mercury .. 9
  // Pluto; coordinates 0 geocentric, 2 heliocentric, 7 phase, and 5 for
  // the FAM events of AddFamInputs.
  void AddPositionInputs(const pendrel::ObjectSet& bodies, int coordinate, double orb);
  void AddAspectInputs(double orb);
  void AddMoonAspectInputs(double orb);
  void AddFamInputs(int body_a, int body_b, int coordinate, double orb);
  void AddFamInputsForObjects(int body_a, const pendrel::ObjectSet& bodies, int coordinate,
                              double orb);
  // The aspect sets of the module window's menus.
  void Orb151Click();
  void Orb101Click();
  void Orb81Click();
  void Orb51Click();
  void MoonOrb302Click();
  void MoonOrb602Click();
  void ExtractAstronomicalCycles1Click();
  void Astrologyaddoneevent1Click();
  // Cycles dragged from a Spectrum Analyzer's list onto "Step 2: Criteria".
  bool StaticText2DragOver(QObject* source) const;
  void StaticText2DragDrop(QObject* source);
  // "Sort Inputs": the active criteria by importance into SortedCriteria().
  void BitBtn5Click();
  // "Non Linear Spectrum": the window, shown (it frees itself).
  TWWPD_NN_NonLinSpectr* SpeedButton23Click();

  // Operations that scripts and the main window drive
  // (nn_workspace_operations.cpp).
  void SetHiddenUnits(std::int32_t count);
  // The events of a model file appended to the criteria (after clearing
  // them with `replace`); of a model text; of the events clipboard.
  void LoadModelFromFile(const std::string& file_name, bool replace);
  void LoadModelFromString(const std::string& text);
  void LoadModelFromClipboard();
  // Nothing when the file does not exist.
  void LoadOutputsFromFile(const std::string& file_name);
  void TrainWithPredictableZone(std::int32_t first_steps, std::int32_t zone_bars,
                                std::int32_t second_steps);
  void SetVisibleTargets(const std::bitset<256>& set);
  // kKeepColor leaves a colour as it is.
  static constexpr std::uint32_t kKeepColor = 0xFFFFFFFF;
  void SetOutputColors(std::uint32_t nn, std::uint32_t linear);
  void SetShowBuySell(bool on);
  // Trading signals (nn_workspace_signals.cpp): bit 0 the diagram lines,
  // bit 1 the projection lines (workspace_signals.h).
  void RecalculateSignals(int flags);
  void ShowSignalText(const pendrel::TQoraDoubleList& line, const pendrel::TBSS_Params& settings);
  void CheckBox_Show_BuySellClick();
  void ComboBoxBSSClick();
  void ComboBoxBSSChange();
  void BitBtnBuySellSignalsClick();  // "Buy/Sell Signals Algorithm Editor"
  void BitBtnBuySellReportClick();   // "Buy/Sell Strategy Report"
  void CollectShownSignals(pendrel::TQoraDoubleAndIntList& list);
  // The signals as an HTML table into an open text file; false, nothing
  // written, without a signal.
  bool WriteSignalsHtml(std::ostream& out);
  void SetTrainingRegime(const pendrel::TTrainingRegimeOptions& record);
  void SetTrainAllPoints();
  void SetTrainLastPoints(std::int32_t n, std::int32_t m = -1);
  void SetMultiframeTraining(double memory);
  // The nine control statistics: r of the first output's NN and linear
  // lines and the points, over the testing interval, its first and its
  // second half.
  void CalculateControlR();
  void CalculateControlRange(double high, double low);
  void BitBtn4Click();  // "Astro Box"
  void ShowLinearLineOnly();
  void StoreLineColor();
  void ShowLineColor();
  void AutoSaveNet();
  void ExtendToNewBars();
  void AfterTrainingStep() {}
  // Regime.
  void SpeedButton28Click();  // "Training Regime"
  void SpeedButton30Click();  // "Training Regime - All Price Bars"
  void PaintBox2Paint();
  void UpdateActiveInputs(bool only_when_trained);
  // Reconstruction.
  void ReadReconstructionSettings();
  void BitBtn7Click();  // "Ok"
  void BitBtn9Click();  // "Av"
  void BitBtn8Click();  // "Reconstruction Close"
  void ShowReconstructionClose(std::int32_t bars_after_lbc, std::int32_t output);
  // The first output's reconstruction lines (NN, linear) over first..last.
  void ComputeReconstructionLines(std::int32_t first, std::int32_t last);
  // The view range as table bars of the moments at two axis indexes, each
  // clamped to the axis.
  void SetViewByIndexes(std::int32_t first, std::int32_t last);

  // Export and view commands (nn_workspace_export.cpp): "Save to Excel
  // File" opens PopupMenu4, whose two items save the chosen output's
  // projection line (NN or linear, as the net shows) mapped onto its value
  // range, all of it or from the LBC on; "to Strategy" makes a strategy
  // element of it (negated with the host panel's "Inverse Projection
  // Line"). Both need an output chosen in CheckListBox1.
  void SpeedButton22Click();
  void SaveProjectionLine(bool after_lbc_only);
  void SendToStrategy();
  void SpeedButton29Click();  // "Orb Figure"
  void SpeedButton11Click();  // the help page "pd_nn.htm"
  void SpeedButton31Click();  // the control settings into "nn_controls.ini"
  void SpinEdit8Change();     // "Alfa="
  // The controls of the chosen stop rule.
  void ShowStopControls();
  // The next bar's forecast: the first output's value v (0..1) of bar k
  // (1-based) as a price, in red (up) or blue (down), ending at x, 15
  // pixels below the rectangle's top; the canvas as it was afterwards.
  void DrawNextBarArrowText(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r, int x,
                            std::int32_t k, double v);
  // "to Strategy" tells no other window when set.
  bool NoBroadcast = false;

  // Set by the Stop buttons; scripted runs skip their later steps.
  bool Break = false;
  std::int32_t ScriptedSteps() const { return Model->StepsWithoutSender; }
  std::array<double, 9> ControlStatistics{1e10, 1e10, 1e10, 1e10, 1e10, 1e10, 1e10, 1e10, 1e10};
  double ZoneCorrelation = 1e10;
  // The last "Reconstruction Close" window, while it is open.
  QPointer<QWidget> ReconstructionClose;
  // Told of the messages the operations show, for a caller without eyes.
  std::function<void(const std::string&)> OnMessage;

  // The 300 ms step; nothing once destroyed.
  void Timer1Timer();
  // A loop runs (training, a calculation or a view calculation).
  bool LoopRunning() const;
  // False, with the message, while a loop runs.
  bool CanClose();
  // The messages of the frame appear only while its host is the active
  // window (Message below).

  // "nn_controls.ini": read at Init; the host writes it when it closes.
  void ReadSettings();
  bool WriteSettings();

  std::unique_ptr<pendrel::TNNWorkspace> Model;
  std::unique_ptr<pendrel::TNNTrainingRun> Run;
  // Receives the step counter's text while training, when set.
  QPointer<QLabel> ExternalLabel;
  QPointer<TMM_NN_DistrLearn> DistrLearn;
  QPointer<QWidget> Host;
  QPointer<QWidget> MainPaintBox;
  QPointer<TPD_NN_InfoWindow> ResultsPanel;
  QPointer<QStatusBar> MainStatusBar;
  QPointer<QAbstractButton> LbcButton;

  QTabWidget* PageControl1;
  // Model page.
  QLabel* StaticText1;
  TCheckListBox* CheckListBox1;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton13;
  QToolButton* SpeedButton14;
  QToolButton* SpeedButton17;
  TShape* Shape1;
  QLabel* StaticText2;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton26;  // the criteria menu
  QMenu* PopupMenu3;
  QToolButton* SpeedButton15;
  QToolButton* SpeedButton16;
  QLabel* StaticText3;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton24;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton12;
  QToolButton* SpeedButton21;
  QMenu* PopupMenu2;
  QCheckBox* CheckBox1;
  QLabel* Panel8;
  QLabel* Panel9;
  // View page.
  QCheckBox* CheckBox_Show_NN;
  QCheckBox* CheckBox_Show_BB;
  QCheckBox* CheckBox_PrCh;
  QCheckBox* CheckBox_PrEvent1;
  QCheckBox* CheckBox_MP;
  QCheckBox* CheckBox_SSc;
  QCheckBox* CheckBox_Show_BuySell;
  QCheckBox* CheckBox8;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit_PrL;
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox2;
  // Signals page.
  QComboBox* ComboBoxBSS;
  QComboBox* ComboBox3;
  QTextEdit* RichEditBSS;
  // Stop page.
  QComboBox* ComboBoxStop;
  TLongEditMask* LongEditMask1;
  QComboBox* ComboBox2;
  TNumInp* NumInp1;
  QComboBox* ComboBox6;
  TCheckListBox* CheckListBox2;
  QToolButton* SpeedButton20;  // "Clear"
  QLabel* Label6;              // "Interval"
  QLabel* Label7;              // "R>"
  QLabel* Label15;             // "Train"
  QLabel* Label16;             // "K Steps"
  QPushButton* BitBtn6;        // "Ok"
  // Diagram page.
  pendrel::TFlickerFreePaintBox* PaintBox1;
  // Regime page.
  QPushButton* BitBtn2;
  QGroupBox* GroupBox1;
  QSpinBox* SpinEdit2;
  QGroupBox* GroupBox2;
  QComboBox* ComboBox1;
  // Zones page.
  QCheckBox* CheckBox3;
  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit5;
  TNumInp* NumInp2;
  QPushButton* BitBtn3;
  QSpinBox* SpinEdit6;
  QCheckBox* CheckBox9;
  QCheckBox* CheckBox10;
  // Autosave page.
  QCheckBox* CheckBox4;
  QSpinBox* SpinEdit7;
  // Experimental page.
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QComboBox* ComboBox4;
  QGroupBox* GroupBox6;
  QSpinBox* SpinEdit8;
  QSpinBox* SpinEdit9;
  // Reconstruction page.
  QCheckBox* CheckBox7Reconstruct;
  QComboBox* ComboBox5Reconstruct;
  QSpinBox* SpinEdit10Reconstruct;
  TNumInp* NumInp3Reconstruct;
  QCheckBox* CheckBoxExcludeFirstOutput;
  QSpinBox* SpinEdit11;
  QComboBox* ComboBox5;
  // "Effective Orb" page.
  QListWidget* ListBox1;
  // Below the pages.
  QToolButton* SpeedButton1;  // "Training"
  QToolButton* SpeedButton2;  // "Stop", in the same place, hidden
  QToolButton* SpeedButton19;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton25;
  QPushButton* BitBtn1;
  QPushButton* BitBtnBuySellReport;
  QWidget* Panel4;
  QProgressBar* Gauge3;
  pendrel::TBusyAnimation* Animate1;
  QToolButton* SpeedButton18;
  QLabel* Panel11;
  QLabel* Panel17;
  // The unstable-linear-model warning.
  QLabel* Image3;
  QPushButton* BitBtn8;               // "Reconstruction Close"
  QPushButton* BitBtn7;               // "Ok": the mapping pairs
  QPushButton* BitBtn9;               // "Av"
  QLabel* Panel19;                    // "NULL="
  QPushButton* BitBtn4;               // "Astro Box"
  QToolButton* SpeedButton28;         // "Training Regime"
  QToolButton* SpeedButton30;         // "Training Regime - All Price Bars"
  QLabel* PaintBox2;                  // the regime picture
  QPushButton* BitBtnBuySellSignals;  // the results panel's signal button
  QToolButton* SpeedButton22;         // "Save to Excel File"
  QMenu* PopupMenu4;
  QAction* SaveALLprojectionline1;
  QAction* SaveprojectionlineAFTERLBConly1;
  QToolButton* SpeedButton27;  // "st", "to Strategy"
  QToolButton* SpeedButton29;  // "Orb Figure"
  QToolButton* SpeedButton11;  // help
  QToolButton* SpeedButton31;  // the control settings
  QLabel* Panel20;             // "Alfa="
  QToolButton* BitBtn509;      // "Save As"
  QToolButton* BitBtn5;        // "Sort Inputs"
  QToolButton* SpeedButton23;  // "Non Linear Spectrum"
  QToolButton* SpeedButton9;   // the results panel, a toggle
  QMenu* PopupMenu_NN_Panel;
  QAction* MenuSetLBC;
  QAction* HideInfoPanel1;
  QTimer* Timer1;

  // The drag on a diagram, in its own pixels.
  bool Drag = false;
  int DragStartX = -10000, DragStartY = 0, DragEndX = 0, DragEndY = 0;
  QPointer<QWidget> DragDiagram;
  // The price band of the last model picture; the trade marks stay in it.
  pendrel::TRect PriceBand;
  std::array<QPointer<QLabel>, 3> StatusPanels;

  // TNNRunView.
  void ReadControls(pendrel::TNNRunControls& controls) override;
  void ShowCalculation(bool shown) override;
  void SetGauge(std::int32_t percent) override;
  void ShowRefill(bool shown) override;
  std::string StatusText() override;
  void SetStatus(const std::string& text) override;
  void EnableViews(bool enabled) override;
  void TrainingShown(bool running, bool with_sender) override;
  void ShowStepCounter(std::int32_t step) override;
  void Refreshed() override;
  void StopDiagramChanged() override;
  void ShowResults(const pendrel::TNNResultsGrid& grid) override;
  void ShowSubOptimizationButton(bool shown) override;
  void ShowAllBarsButtons(bool shown) override;
  void AllBarsCalculated() override;
  void Message(const std::string& text) override;
  void WaitWhilePaused() override;

 private:
  // The waiting "Main Window" request: tried again every 100 ms.
  QTimer* all_bars_retry_ = nullptr;
  void BuildModelPage();
  void BuildViewPage();
  void BuildSignalsPage();
  void BuildStopPage();
  void BuildRegimePage();
  void BuildZonesPage();
  void BuildAutosavePage();
  void BuildExperimentalPage();
  void BuildReconstructionPage();
  void BuildExportControls();
  QWidget* BuildBottomRow();
  void SetRussianCaptions();
  // The controls "nn_controls.ini" keeps, in its order.
  std::vector<QObject*> SettingsControls() const;
  void BuildCriteriaMenu();
  void BuildInputSetMenus(QMenu* fam);
  void AppendInputs(const pendrel::TEvList& built);
  void ConnectSignalControls();
  // The three files of the set, reported when one fails.
  bool WriteNetSet(const std::string& file_name, bool with_settings);
  // The ".nn1" text, and the view controls it keeps.
  std::string NetSettingsText(bool with_settings);
  std::vector<QObject*> NetViewControls() const;
  // The two buttons of the host's service panel that ".nn1" keeps; null
  // without a host panel.
  QAbstractButton* HostPanelButton(int which) const;
  void ApplyInputChanges(const pendrel::TEvList& criteria);
  // The events of a builder appended to the criteria, or in their place.
  void AddBuiltCriteria(const pendrel::TEvList& built, bool replace);
  // The builder entries enabled by whether their builders are registered.
  void EnableBuilderEntries();
  void ShowOutputLists();
  void NetRebuilt();
  void RepaintMainChart();
  // The selected output; -1 for none.
  int SelectedOutput() const;
  bool Locked() const;
  // Diagrams (nn_workspace_diagrams.cpp).
  void HookDiagrams();
  // True while the results panel is this workspace's.
  bool OwnsResultsPanel() const;
  void ApplyViewChange(const pendrel::TNNViewRange& view);
  void ShowCursorStatus(double moment);
  void ConnectRepaintControls();
  // The moments of the view range's ends.
  double ViewMoment(std::int32_t pixel) const;
};
