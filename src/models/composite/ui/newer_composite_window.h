#pragma once
// "Astronomy (Composite)" of the newer generation: one astro term (a body,
// or the difference or mid-point of two bodies, in one of nine coordinate
// kinds, at a harmonic) against a target function of the price history.
// The computation is TNewerCompositeModel; this window holds the controls,
// hands them to the model before every calculation, shows what came back
// and draws the composite and the target on the main chart through its
// service panel.
//
// The main window opens it by the class name "RUR_S22_NewNew"
// (RegisterNewerCompositeWindow) through CreateModelWindow: the links come
// before the show, and the show runs the first calculation. Creating the
// window computes nothing. A window is shown once: a second show leaves
// its curves and diagrams as they are.
#include <QPointer>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/xy_series_list.h"
#include "models/composite/box/box_term.h"
#include "models/composite/box/term_lists.h"
#include "models/composite/newer/newer_zones.h"
#include "models/composite/view_range.h"
#include "price/indicators/indicator_settings.h"
#include "shell/composite_worksheet.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class RUR_S22NNN_SumNew3;
class RUR_S22_AddSum1A;
class RUR_S22_New_Spectrum;
class TCheckListBox;
class THEditMask;
class TNumInp;
class TS_S22NNN_SumNew3_Opt_WW;
class TShape;

namespace pendrel {
class TCompositeBoxTerm;
class TDArray;
class TFindDynamic;
class TFlickerFreePaintBox;
class TNewerCompositeModel;
class TPredictorProfile;
}  // namespace pendrel

// Items of "Lines on the main chart" (CheckListBox1).
enum TNewerLineItem : int {
  kBoxLine = 0,         // "Composite Box"
  kBoxTargetLine = 1,   // "Target for Comp. Box"
  kCompositeLine = 2,   // "Current Composite"
  kTargetLine = 3,      // "Target for Composite"
  kFastAccessLine = 4,  // "Fast Access"
  kFullSizeLine = 5,    // "Full Size"
  kOptimizeLine = 6,    // "Optimize Composite"
};
inline constexpr int kNewerLineItems = 7;

class RUR_S22_NewNew : public TPredictorForm, public pendrel::TCompositeWorksheetWindow {
  Q_OBJECT
 public:
  // The default options file in the "Ini" folder, read at creation.
  static constexpr char kDefaultOptionsFile[] = "PD_Composite_8.ini";
  static constexpr int kTimerInterval = 300;

  explicit RUR_S22_NewNew(QWidget* parent = nullptr);
  ~RUR_S22_NewNew() override;

  // The per-bar table and the LBC profile the creator handed over; null
  // until then.
  pendrel::TFindDynamic* Dynamic() const { return Links().BarTable; }
  pendrel::TPredictorProfile* Profile() const { return Links().Profile; }
  // Made by the first show on the links, freed by the close; null before
  // and after.
  pendrel::TNewerCompositeModel* Model() const { return model_.get(); }

  // ---- the projection on the main chart and the service panel

  // The four projection lines into `panel`, each scaled to its own extremes
  // over the viewed range: cells of the per-bar table when the chart runs
  // by time, price bars when it runs bar by bar. Nothing once the window
  // is closing or its curves are gone.
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  // The service panel's colour, which the colour command may change.
  pendrel::platform::TColor LineColor() const override;
  // The base panel, with "Separate Panel" down: the lines start in a panel
  // of their own.
  void CreateServePanel() override;
  // Every window repaints its part of the main chart.
  void RepaintMainChart();
  // The window to the front, restored when minimised.
  void ShowFromServePanel();

  // ---- calculation

  // The recalculation entry of almost every control: the harmonic list by
  // the coordinate kind, then (with "Redraw automatically") the
  // calculation, the buy/sell points and the results; the diagram and the
  // main chart are repainted in every case. Nothing without a table.
  void Recalculate(bool with_zones);
  // The shared handler of the term, algorithm and zone switches.
  void ComboBox1Click();
  // The shared handler of the pages' OK buttons: "Manually defined H"
  // becomes the manual harmonic, then Recalculate(false).
  void SpeedButton1Click();
  // Serves the event queue while a calculation runs.
  void WaitWhileBusy();
  // The window's controls into the model's options.
  void ReadOptions();
  bool Calculating() const;
  void Timer1Timer();

  // The zone events from the zone controls (Zones.CollectZonePoints); the
  // first collection sets 'Points' and 'AZ'.
  void CollectZonePoints();
  // The target's description (and the orb) in the status line.
  void ShowTargetText();
  // The term templates of the "DYN" folder into the template list.
  void LoadTemplates() { FillTemplateList(); }

  // ---- the Composite Box link and the term commands

  // 'Sum': the Box shown and linked to this window, made on first use
  // (compact, next to the pointer).
  void BitBtn1Click();
  // The current term as a computed Box term; null when it cannot be
  // computed. Without `train` the term is not trained (no curve): what the
  // Results list needs to name and select it and to place its events.
  std::unique_ptr<pendrel::TCompositeBoxTerm> MakeCompositeBoxTerm(bool train = true);
  // 'Add ONE Term to Composite Box': the term into the Box (made first when
  // there is none), summed; with 'AutoOptimization' from the second term
  // on, the Box's optimisation.
  void SpeedButton4Click();
  // The term into the controls: kind code, objects and harmonic. An object
  // not in the lists leaves its list as it was.
  void SelectTerm(std::int32_t kind, std::int32_t first, double h, std::int32_t second);
  // Nothing for null or a term not selectable.
  void SelectTermOfBoxTerm(const pendrel::TCompositeBoxTerm* term);
  // The short caption of the current term (at most 255 characters).
  std::string TermCaption() const;
  // The diagram as a JPEG picture with an optional header.
  void SpeedButton14Click();
  // ---- the worksheet's side: the Box's terms and the options
  bool HasCompositeBox() const override { return !CompositeBoxWindow.isNull(); }
  bool SaveBoxTerms(const std::string& file_name) override;
  void LoadBoxTerms(const std::string& file_name) override;
  void ViewWholeHistory() override { SpeedButton8Click(); }
  pendrel::TCompositeWindowOptions WorksheetOptions() const override;
  void ApplyWorksheetOptions(const pendrel::TCompositeWindowOptions& options) override;

  // 1374 with 1001: the LBC moved.
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument) override;

  // ---- the report

  // 'Report': the options window with this window's state; on OK the run,
  // with the zones the filter does not need switched off while it goes.
  void BitBtn3Click();
  // 'Break': the run stops at its next term.
  void BitBtn8Click();
  // The run over the chosen kinds, objects, pairs and harmonics: the kept
  // terms into ResultTerms and ListBox1, the events clipboard, the Box and
  // the document. Nothing while a calculation or a run goes.
  void ReportClick();
  // The kept terms of the last run, one per line of ListBox1.
  std::vector<std::unique_ptr<pendrel::TCompositeBoxTerm>> ResultTerms;
  // The document the last run wrote (empty when none) and the name the
  // save dialog last gave.
  std::string ReportDocument;
  std::string ReportDialogName;

  // ---- the composite diagram, the composite panel and the pointer

  // The diagram of the current term into `rect`: nothing while the term
  // cannot be computed; without per-bar astro data only the white ground
  // (with fill_background). show_zones allows the active-zone strip;
  // no_title leaves out the title line and its room.
  void DrawCompositeDiagram(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                            bool fill_background, bool show_zones, bool no_title);
  // One mark over the diagram's plot: a dotted line up from the bottom to
  // the glyph written centred on x above the plot's top.
  static void DrawDiagramMark(pendrel::platform::TCanvas& canvas, int x, const pendrel::TRect& plot,
                              bool bold, const std::string& glyph,
                              pendrel::platform::TColor colour);
  // The panel: the composite over the view, its buy/sell marks, the index
  // and the target, the time axis; with show_intervals the training and
  // testing grounds and borders.
  void DrawCompositePanel(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                          bool show_intervals);
  // The view (a, b) when b - a reaches `minimum`, with the moments of its
  // cells; the panel and the view bar are repainted. False when refused.
  bool SetView(std::int32_t a, std::int32_t b, std::int32_t minimum);
  // The view buttons: the whole axis, wider, narrower, later, earlier.
  void SpeedButton8Click();
  void SpeedButton7Click();
  void SpeedButton9Click();
  void SpeedButton10Click();
  void SpeedButton11Click();
  // Print, copy or save the panel through the picture export dialog.
  void SpeedButton12Click();
  // The pointer over the diagram (Panel6) and over the panel
  // (PointedMoment, StaticText1, 1351), and the drags on the panel.
  void PaintBox1MouseMove(int x);
  void PaintBox2MouseDown(int x, int y);
  void PaintBox2MouseMove(int x, int y);
  void PaintBox2MouseUp(int x, int y);
  // The harmonic and the few-cycles flag of the last diagram, and its title.
  double DiagramHarmonic = 1;
  bool FewCycles = false;
  std::string DiagramTitle;
  // The plot of the last diagram's bars and marks.
  pendrel::TRect DiagramPlot{};
  // The term's value text of the last pointer over the diagram.
  std::string DiagramPointerText;

  // The zones' events, control groups, statistics and texts.
  pendrel::TNewerCompositeZones Zones;

  // ---- searches over the orb and the alpha

  // 'Optimize Composite': the orb or the alpha search of ComboBoxOrbRPO,
  // listed best first in ListBox4; the setting is put back afterwards.
  void BitBtnOptClick();
  // 'Set': the selected line's orb or alpha applied.
  void BitBtn19Click();
  void ComboBoxOrbRPOChange();
  // 'Hide': the search group hidden and its line unchecked.
  void BitBtn18Click();
  // The wave scan: 30 alphas measured on interval "A", the best kept.
  void SpeedButton1OptimizeWaveClick();
  // (value tried, correlation) per line of ListBox4.
  pendrel::TQoraDoubleAndDoubleList OptimisationResults;

  // ---- standard cycles, templates and the committee

  // The Sun alone in "Geo" at the harmonic item; a Sun harmonic other than
  // 1e10 becomes the manual harmonic. Then the recalculation.
  void SetSpecialCycle(int harmonic_item, double sun_harmonic);
  void AnnualCycle1Click();
  void PresidentialCycle1Click();
  void KitchenCycle34years1Click();
  void JuglarCycle9years1Click();
  void DecimalCycle10years1Click();
  void DailyCycleforintraday1Click();
  void Other1Click();
  void NumInp4Change();
  // The template names of "DYN"; the template groups hidden when none.
  void FillTemplateList();
  void ComboBox12Change();
  void ListBox3Click();
  // The committee of the current composite over memory lengths 1.1..M,
  // and that of the Composite Box over 1.1..20.
  void CurrentComposite2Click();
  void CompositeBox2Click();
  // The current composite onto the main chart as a strategy curve scaled
  // to 0..1; nothing when the element table is full.
  void AddCompositeCurveElement(const std::string& name, pendrel::platform::TColor colour,
                                int style);
  pendrel::TCompositeBoxTerms TemplateTerms;

  // ---- curve export and small commands

  // The composite curve into the 'Save Time Series' dialog.
  void ExcelClick();
  // The composite curve as a strategy curve named in the 'Strategy' dialog.
  void SpeedButton15Click();
  // The alpha of NumInp3 applied and the composite recalculated.
  void BitBtn7Click();
  void SpeedButton16Click();

  // ---- window commands

  void Save1Click();
  void SaveasPDComponent1Click();
  void Readthesoptionsfromfile1Click();
  void SpeedButtonHelpClick();
  void SpeedButton33Click();
  void BitBtn5Click();
  void SpeedButtonColorClick();
  void SpeedButtonColor1Click();
  void CheckListBox1Click(int item);
  void ScrollBar1Change();
  void StringGrid1Click(int row, int column);
  void StringGrid1DblClick(int row, int column);
  void BitBtn20Click();
  void BitBtn26Click();
  void SpeedButtonOptParametersClick();
  void SpeedButtonAutoSelectionClick();
  void CompositeBox1Click();
  void SpeedButtonFlipClick();
  void SpeedButton18Click();
  // The results line's term into the controls (no recalculation).
  void ListBox1Click();
  void BitBtn25Click();
  void BitBtn6Click();
  void BitBtn12CTXClick();
  void BitBtn16Click();
  void BitBtn23Click();
  void BitBtn9Click();
  void SpeedButton17Click();
  void NumInp10Change();
  void BitBtn21Click();
  void ComboBox10Change();
  void ComboBox11Click();
  void ComboBox13Change();
  // Whether the grid cell's object pair is already a term of the Box in the
  // window's coordinate.
  bool GridPairInBox(int row, int column) const;
  // The viewed span as a bar within the table's span.
  void PaintBox4Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);

  // ---- options files

  // The "OPTIONS" controls, the target indicator of "INDEX", then the
  // diagram colours (also when the file is missing). Unreadable values
  // keep their controls; numbers outside a control's range are clamped.
  void LoadOptions(const std::string& file_name);
  // False, after a message, when the file is read-only or cannot be
  // written; the old file then stays as it was.
  bool SaveOptions(const std::string& file_name);
  // The controls of "OPTIONS" in the file's order (some twice).
  std::vector<QObject*> OptionControls() const;
  static std::string DefaultOptionsPath();

  // ---- window state

  pendrel::TIndicatorSettings TargetSettings{};
  // The context event of the active zones and the zones' zigzag.
  pendrel::TEventDef ZoneContext{};
  pendrel::TIndicatorSettings Zigzag{};
  std::int32_t ControlGroupCount = 30;
  // The objects the report scans (the report options edit them).
  pendrel::ObjectSet ReportObjects;
  bool ReportBreak = false;
  // The seven lines of CheckListBox1 (colours 0x00BBGGRR).
  std::array<pendrel::platform::TColor, kNewerLineItems> LineColors{};
  std::array<int, kNewerLineItems> LineWidths{};
  // The composite panel's view and its drag (start x -1000: none).
  std::int32_t ViewFirstCell = 1;
  std::int32_t ViewLastCell = 1;
  double ViewStartMoment = 0;
  double ViewEndMoment = 0;
  std::array<int, 4> DragRect{-1000, 0, 0, 0};
  std::int32_t LastLbcCell = -1;
  // The Composite Box, once the window has one.
  QPointer<RUR_S22NNN_SumNew3> CompositeBoxWindow;
  TS_S22NNN_SumNew3_Opt_WW* OptimizeWindow = nullptr;
  // The report's options, made with the window.
  RUR_S22_AddSum1A* ReportOptionsWindow = nullptr;

  // ---- controls, page by page

  QTabWidget* PageControl1;  // the term
  QLabel* Panel18;
  QComboBox* ComboBox2;  // second body (left)
  QToolButton* SpeedButton16;
  QComboBox* ComboBox1;  // first body (right)
  QLabel* Label4;
  QComboBox* ComboBox5;  // coordinate kind
  QComboBox* ComboBox6;  // harmonic
  QLabel* Label17;
  TNumInp* NumInp4;  // "Manually defined H"
  QToolButton* SpeedButton1;
  QLabel* Label2;
  QLabel* Panel29;  // the target's caption
  QPushButton* BitBtn9;
  QLabel* Panel21;
  QLabel* Label1;
  QComboBox* ComboBox8;  // algorithm

  QTabWidget* PageControl2;  // the options
  QLabel* Label31;
  QComboBox* ComboBox11;
  TNumInp* NumInp8;
  QLabel* Label29;
  QComboBox* ComboBox13;
  QPushButton* BitBtn15;
  QLabel* Label3;
  THEditMask* HEditMask1;
  QLabel* Label9;
  THEditMask* HEditMask4;
  QLabel* Label5;
  THEditMask* HEditMask2;
  QLabel* Label6;
  THEditMask* HEditMask3;
  QLabel* Label21;
  THEditMask* HEditMask6;
  QLabel* Label10;
  THEditMask* HEditMask5;
  QLabel* Label7;
  QComboBox* ComboBox4;  // accuracy
  QPushButton* BitBtn17;
  QPushButton* BitBtn2;
  QLabel* Label15;
  TNumInp* NumInp3;  // alpha
  QCheckBox* CheckBox17;
  QCheckBox* CheckBox13;
  QPushButton* BitBtn11;
  QLabel* Label20;
  TNumInp* NumInp10;  // "Swing"
  QLabel* Label8;
  TNumInp* NumInp1;  // "Min Spread"
  QPushButton* BitBtn21;
  QPushButton* BitBtn12;
  QLabel* Label11;
  QComboBox* ComboBox9;  // alignment
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox14;
  QCheckBox* CheckBox15;
  QCheckBox* CheckBox16;
  QLabel* Label24;
  QSpinBox* SpinEdit3;
  QLabel* Label25;
  TNumInp* NumInp2;  // "Critical Chi Sq."
  QLabel* Label28;
  QLabel* Label27;
  QSpinBox* SpinEdit4;
  QComboBox* ComboBox3;
  TNumInp* NumInp9;  // the active zones' memory cycles
  QPushButton* BitBtn13;

  QGroupBox* GroupBox7;  // the options column
  QCheckBox* CheckBox2;  // "Redraw automatically"
  QCheckBox* CheckBox5;  // "Random Test"
  QPushButton* BitBtn22;
  TCheckListBox* CheckListBox1;
  QToolButton* SpeedButtonColor;
  QToolButton* SpeedButtonColor1;
  TShape* Shape1;
  QToolButton* SpeedButton4;   // "Add ONE Term to Composite Box"
  QPushButton* BitBtn1;        // "Sum": the Composite Box
  QCheckBox* CheckBox19;       // "AutoOptimization"
  QToolButton* SpeedButton14;  // the diagram's picture
  // "Spectrum": the spectrum window of the target, made on its first use.
  QToolButton* SpeedButtonSpectrum;
  QPointer<RUR_S22_New_Spectrum> SpectrumWindow;
  QLabel* Animate1;
  QGroupBox* GroupBox10;
  QPushButton* BitBtn3;   // "Report"
  QWidget* Panel13;       // over 'Report' while the run goes
  QLabel* Panel34;        // the terms computed so far
  QPushButton* BitBtn8;   // "Break"
  QListWidget* ListBox1;  // the run's kept terms
  QMenu* PopupMenu1;
  QAction* Save1;
  QAction* SaveasPDComponent1;

  QLabel* Panel23;  // predictable zones
  QLabel* Label14;
  QSpinBox* SpinEdit2;
  QLabel* Label22;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox8;
  QCheckBox* CheckBox9;
  QCheckBox* CheckBox12;
  QLabel* Panel11;
  QLabel* Image4;
  QLabel* Panel25;  // active zones
  QLabel* Label30;
  QComboBox* ComboBox7;
  QWidget* Panel27;
  QLabel* Label13;
  TNumInp* NumInp5;  // "Min Changes"
  QPushButton* BitBtn6;
  QPushButton* BitBtn23;
  QLabel* Panel17;
  QLabel* Image3;
  QCheckBox* CheckBox10;
  QCheckBox* CheckBox11;
  QLabel* Panel19;  // the panel's view
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox6;

  QGroupBox* GroupBoxCompOpt;
  QComboBox* ComboBoxOrbRPO;
  QListWidget* ListBox4;
  QPushButton* BitBtn19;
  QPushButton* BitBtnOpt;

  QLabel* Panel14;
  QLabel* Panel15;
  QLabel* Panel8;
  QComboBox* ComboBox10;  // the correlation's interval
  QLabel* Image1;
  QLabel* Image2;
  QGroupBox* GroupBox5;
  QTableWidget* StringGrid1;  // "Fast Access"

  pendrel::TFlickerFreePaintBox* PaintBox1;  // the diagram
  QGroupBox* GroupBox3;
  QToolButton* SpeedButton5;   // drag: select on the charts
  QToolButton* SpeedButton6;   // drag: zoom
  QToolButton* SpeedButton2;   // drag: the buy/sell range
  QToolButton* SpeedButton13;  // drag: zoom and the buy/sell range
  QToolButton* SpeedButton8;   // the whole time axis
  QToolButton* SpeedButton7;   // wider
  QToolButton* SpeedButton9;   // narrower
  QToolButton* SpeedButton10;  // later
  QToolButton* SpeedButton11;  // earlier
  QToolButton* SpeedButton12;  // print, copy or save
  QLabel* StaticText1;         // the moment under the pointer
  QLabel* Panel6;              // the term's value under the pointer
  QToolButton* SpeedButtonFlip;
  QCheckBox* CheckBox4;                      // "Buy/Sell"
  pendrel::TFlickerFreePaintBox* PaintBox3;  // the result strip
  pendrel::TFlickerFreePaintBox* PaintBox2;  // the composite panel
  pendrel::TFlickerFreePaintBox* PaintBox4;  // the view bar
  QLabel* StatusBar1;
  QTimer* Timer1;

  // Controls of the commands, searches, cycles, templates and committee.
  QPushButton* BitBtn7;  // the alpha's "OK"
  QToolButton* SpeedButton1OptimizeWave;
  QListWidget* ListBox2;  // the wave scan's trials
  QPushButton* BitBtn18;  // 'Hide' of the search group
  QPushButton* BitBtn24;  // '*': the standard cycles
  QMenu* PopupMenu3;
  QGroupBox* GroupBox2;  // 'Templates'
  QComboBox* ComboBox12;
  QGroupBox* GroupBox4;  // 'Terms'
  QListWidget* ListBox3;
  QPushButton* BitBtn10;  // 'Committee'
  QMenu* PopupMenu4;
  QAction* CurrentComposite2;
  QAction* CompositeBox2;
  QSpinBox* SpinEdit1;  // 'Amount of committee terms'
  QToolButton* SpeedButtonExel;
  QToolButton* SpeedButton151;
  QMenu* PopupMenu2;
  QAction* CurrentComposite1;
  QAction* CompositeBox1;
  QToolButton* SpeedButtonSaveDeafult;
  QAction* Readthesoptionsfromfile1;
  QToolButton* SpeedButtonHelp;
  QToolButton* SpeedButton33;  // 'Print/Copy/Save' of the diagram
  QPushButton* BitBtn5;        // 'Color Legend'
  QScrollBar* ScrollBar1;      // transparency
  QPushButton* BitBtn26;       // 'Open Composite Terms List File'
  QToolButton* SpeedButtonOptParameters;
  QToolButton* SpeedButtonAutoSelection;
  QToolButton* SpeedButton18;  // 'Report Panel'
  QPushButton* BitBtn25;       // 'Hide' of the report panel
  QPushButton* BitBtn20;       // 'H!' of 'Fast Access'
  QPushButton* BitBtn12CTX;    // 'Set Context'
  QPushButton* BitBtn16;       // 'Clear Context'
  QPushButton* BitBtn14;       // 'Ok' of 'Min Changes'
  QToolButton* SpeedButton17;  // 'Inf'

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 private:
  void BuildTermPage();
  void BuildOptionPages();
  void BuildBasicIntervalPage(QWidget* page);
  void BuildOrbPage(QWidget* page);
  void BuildTargetPage(QWidget* page);
  void BuildStrategyPage(QWidget* page);
  void BuildViewPage(QWidget* page);
  void BuildStatisticsPage(QWidget* page);
  void BuildOptionsColumn();
  void BuildZoneRows(QWidget* host);
  void BuildResults(QWidget* host);
  void BuildCompositePanel();
  void WireRecalculation();
  // The controls of the commands and their wiring.
  void BuildCommandControls();
  void WireCommands();
  void SetRussianCaptions();
  void FormShow();
  void FillObjectBoxes();
  void FillHarmonics();
  void FillAccuracies();
  void ShowResults();
  void ShowCriticalProbability(double critical);
  void ShowTargetCaption();
  void ReadZoneSettings();
  void ViewStep(pendrel::TViewStep step, std::int32_t minimum);
  std::int32_t CellAt(int x) const;
  double MomentOfCell(double cell) const;
  void DrawDiagramZones(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                        const pendrel::TRect& strip);
  // The layers of DrawCompositeDiagram.
  std::string CompositeDiagramTitle(std::int32_t kind, bool one_object, bool mid_point);
  void DrawDiagramBars(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                       const pendrel::TRect& r, int z, std::int32_t kind, bool one_object,
                       bool mid_point, bool fill_background);
  void DrawDiagramMarks(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                        const pendrel::TRect& plot, std::int32_t kind, bool one_object,
                        bool mid_point);
  void DrawDiagramIntervals(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                            const pendrel::TRect& plot, int z, std::int32_t kind, bool one_object);
  void DrawDiagramMoment(pendrel::platform::TCanvas& canvas, const pendrel::TRect& r,
                         const pendrel::TRect& plot, std::int32_t kind);
  void DrawLine(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel, bool bar_view,
                pendrel::TDArray& curve, pendrel::platform::TColor colour, int width) const;

  struct TReportRun;
  enum class TTermStep { Next, Break, Failed };
  void ClearResultsList();
  void SetTermPanelLocked(bool locked);
  void RecalculateForReport();
  bool TermPassesReportFilter() const;
  pendrel::ObjectSet CurrentTermObjects() const;
  void AddZoneLines(TReportRun& run) const;
  void FlushReportSection(TReportRun& run) const;
  void AddTermToResults(TReportRun& run);
  TTermStep ReportTermStep(TReportRun& run, std::int32_t kind_item, int first, int second,
                           int harmonic_item, const std::string& picture);
  bool SaveDiagramJpeg(const std::string& file_name, int width, int height);
  bool FinishReport(TReportRun& run);
  void ReportCleanUp(const TReportRun& run, bool unlock);
  // The composite diagram, its bar strip and its panel painted again.
  void UpdateDiagrams();

  std::unique_ptr<pendrel::TNewerCompositeModel> model_;
  bool shown_once_ = false;
  // Set over a whole recalculation, while the event queue may run.
  bool recalculating_ = false;
  // Set over a whole report run.
  bool reporting_ = false;
  // When the diagrams last showed a term of the report run under way.
  std::chrono::steady_clock::time_point report_painted_{};
  // Set over a search or a committee, which let the event queue run: the
  // window then stays open and no second one starts.
  bool searching_ = false;
};

namespace pendrel {

// Registers the window class "RUR_S22_NewNew", through which the main
// window's "Astronomy (Composite)" opens it when the program runs the newer
// composite. Inline: the library needs nothing of the registry but its
// header.
inline void RegisterNewerCompositeWindow() {
  RegisterWindowClass("RUR_S22_NewNew", [](QWidget* parent) { return new RUR_S22_NewNew(parent); });
}

}  // namespace pendrel
