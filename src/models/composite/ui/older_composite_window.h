#pragma once
// "Astronomy (Composite)" of the older generation: the user picks one astro
// term (two objects, a coordinate, a harmonic) and sees the composite curve
// that it explains the analysed index with, as a diagram over the term's
// value and as a curve over time with its buy/sell points, profit and
// correlation. The computation is TOlderCompositeModel, the drawings
// TOlderCompositeView; this window holds the controls, reads them into the
// model's options before every calculation and shows what came back.
//
// One window at a time is kept in OlderCompositeWindow(). The main window
// opens it by the class name "RUR_S22_New" (RegisterOlderCompositeWindow),
// hands it the per-bar table and the LBC profile, shows it and presses
// 'show all'; showing it runs the first calculation. The annual-cycle
// command drives it through TCycleComposite.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/ui/base_forms.h"
#include "price/indicators/indicator_settings.h"
#include "shell/annual_cycle.h"
#include "shell/composite_preview.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class RUR_S22NNN_SumNew1;
class RUR_S22_New_Spectrum;
class RUR_S22_AddSum1A;
class THEditMask;
class TNumInp;

namespace pendrel {
class TCompositeBoxTerm;
class TFindDynamic;
class TFlickerFreePaintBox;
class TOlderCompositeModel;
class TOlderCompositeView;
class TPredictorProfile;
}  // namespace pendrel

class RUR_S22_New : public TAjustXForm,
                    public pendrel::TWindowHandOverReceiver,
                    public pendrel::TCycleComposite,
                    public pendrel::TCompositePreview {
  Q_OBJECT
 public:
  // The options file "Save as Default" writes in the "Ini" folder, read
  // when the window is shown.
  static constexpr char kDefaultOptionsFile[] = "PD_Composite_1a_old.ini";
  static constexpr int kTimerInterval = 300;

  explicit RUR_S22_New(QWidget* parent = nullptr);
  ~RUR_S22_New() override;

  // The per-bar table and the LBC profile (not owned); the model and the
  // view are made on them.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void SetLinks(pendrel::TFindDynamic* table, pendrel::TPredictorProfile* profile);
  pendrel::TFindDynamic* Table() const { return table_; }
  // Null until SetLinks.
  pendrel::TOlderCompositeModel* Model() const { return model_.get(); }
  pendrel::TOlderCompositeView* View() const { return view_.get(); }

  // The analysed index, the context event (with its name) and the zigzag
  // of the active zones.
  pendrel::TIndicatorSettings AnalyzedIndex{};
  pendrel::TEventDef ContextEvent{};
  std::string ContextName;
  pendrel::TIndicatorSettings Zigzag{};
  // Set by "Break".
  bool BreakFlag = false;
  // "Buy/Sell Prices" of the last buy/sell run.
  std::vector<std::string> PriceList;

  // The calculation chains: the option controls' (without a new collection
  // of zone events unless `prepare`), the pages' "OK" and "Recalculate",
  // and the target page's "OK".
  void Recalculate(bool prepare);
  void SpeedButton1Click();
  void BitBtn7Click();
  void WaitWhileBusy();
  // Buy/sell points, result pictures and the correlation read-out.
  void ComputeBuySell();
  void ShowCorrelation();
  void ShowTargetCaption();
  std::string TargetCaptionText() const;

  // A term chosen by code: the coordinate of the code, the objects by
  // number, the harmonic by value; then recalculated without preparation.
  void ShowTerm(std::int32_t code, std::int32_t second, double harmonic, std::int32_t first);
  // The option controls of section "OPTIONS" and the analysed index of
  // "INDEX"; nothing when the file is missing. No recalculation.
  void LoadOptions(const std::string& file_name);
  void SaveOptions(const std::string& file_name);
  void SetBasicIntervalCycles(double cycles);
  // The term as the Box lists it; empty off the term page.
  std::string TermHeader() const;
  // The options controls in the files' order (CheckBox9 twice).
  std::vector<QObject*> OptionControls() const;

  // The window's Composite Box (owned, made on first use).
  QPointer<RUR_S22NNN_SumNew1> CompositeBox;
  // "Composite Box": the Box made when there is none, shown when the
  // button asked.
  void BitBtn1Click(bool from_button);
  // "Add ONE Term to Composite Box": the current term appended to the Box
  // (made and shown first when there is none), its sum and list again.
  void SpeedButton4Click();
  // The current term as an older Box term: its header and the predictable
  // zones as its mask; on the term page its curve too. Null when the
  // curve cannot be computed.
  std::unique_ptr<pendrel::TCompositeBoxTerm> MakeBoxTerm();

  // The report options window (made with this window, freed with it) and
  // the set of active objects it edits: the per-bar table's when the window
  // is shown, narrowed by the options' objects button.
  RUR_S22_AddSum1A* ReportOptions;
  pendrel::ObjectSet ActiveObjects;
  // Set while the report scans: the window refuses to close and to start
  // another report.
  bool ReportBusy = false;
  // The name the report's save dialog last returned; the pictures' prefix
  // comes from it.
  std::string ReportFileName;
  // The terms the last report kept, one per "Results" item.
  std::vector<std::unique_ptr<pendrel::TCompositeBoxTerm>> ResultTerms;

  // "Report": the options window (not shown when silent; anything but OK
  // ends the command), then the report. From the main window's solution
  // commands the report makes no document and runs the neural net.
  void BitBtn3Click(bool from_main_window);
  // The report with the options as they stand.
  void ReportClick();
  // The composite diagram as a JPEG of (width - 1) x (height - 1) pixels in
  // the quality of the options; false, with the user told, when it cannot
  // be written.
  bool SaveDiagramPicture(const std::string& file_name, int width, int height);
  // One term of the scan: the calculation chain and the repaint.
  void ReportRecalculate();
  // The current term's objects.
  pendrel::ObjectSet TermObjectSet() const;
  // The options' filter on the current term.
  bool ReportTermPasses() const;
  // Frees the kept terms and empties "Results".
  void ClearResults();
  void SetTermPanelEnabled(bool on);
  // A term of "Results" (or the Box) shown in the window; nothing for a
  // fixed-period term.
  void ShowBoxTerm(const pendrel::TCompositeBoxTerm* term);
  // "Picture": the diagram as a JPEG of the picture attributes' size.
  void SpeedButton14Click();

  // Commands of the buttons.
  void SaveAsDefault();
  void SaveAsComponent();
  void ExportTimeSeries();
  void SpeedButton15Click();  // "Composite"
  void EditIndex();
  void ZigzagOptions();
  void SetContext();
  void ClearContext();
  void OptimizeWave();
  void ShowBuySellPrices();
  void ShowHelp();
  void Timer1Timer();
  void ViewChanged();
  void RepaintPanels();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // TCycleComposite.
  void SetCycleTerm(std::int32_t second_item, std::int32_t first_item,
                    std::int32_t coordinate_item) override;
  void ComputeWithMemory(double cycles) override;
  double CyclePeriodDays() const override;
  bool AddCycleElement(const std::string& name, std::uint32_t colour, std::int32_t width) override;

  // TCompositePreview.
  void StartPreview() override;
  void PreviewTerm(std::int32_t first_object, std::int32_t second_object,
                   std::int32_t coordinate_item) override;
  bool ViewSummaryEnabled() const override;
  void SetViewSummary(bool checked) override;
  void DrawPreview(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect) override;

  // Term page.
  QTabWidget* PageControl1;
  QComboBox* ComboBox2;  // first object
  QToolButton* SpeedButton16;
  QComboBox* ComboBox1;  // second object
  QLabel* Label4;
  QComboBox* ComboBox5;  // coordinate
  QComboBox* ComboBox6;  // harmonic
  QLabel* Label2;
  QLabel* IndexPanel;  // the analysed index's caption
  QLabel* Label1;
  QComboBox* ComboBox8;  // algorithm
  QPushButton* BitBtn9;  // "Edit"
  QPushButton* BitBtn12CTX;
  QPushButton* BitBtn16;
  // Option pages.
  QTabWidget* PageControl2;
  QComboBox* ComboBox11;
  QLabel* Label31;
  TNumInp* NumInp8;
  QPushButton* BitBtn15;
  THEditMask* HEditMask1;
  THEditMask* HEditMask2;
  THEditMask* HEditMask3;
  THEditMask* HEditMask4;
  THEditMask* HEditMask5;
  THEditMask* HEditMask6;
  QComboBox* ComboBox4;  // accuracy
  QPushButton* BitBtn2;
  TNumInp* NumInp3;  // alpha
  QToolButton* SpeedButton1OptimizeWave;
  QCheckBox* CheckBox17;
  QCheckBox* CheckBox13;
  QListWidget* ListBox2;
  QPushButton* BitBtn7;
  TNumInp* NumInp1;  // "Min Spread"
  QPushButton* BitBtn4;
  QCheckBox* CheckBox6;  // "Draw Target"
  QCheckBox* CheckBox7;  // "Draw Index"
  QSpinBox* SpinEdit1;   // "W"
  QLabel* Label11;
  QComboBox* ComboBox9;  // alignment
  QCheckBox* CheckBox3;  // "Colored Style"
  QComboBox* ComboBox3;
  QSpinBox* SpinEdit3;  // "Min Sample Size"
  TNumInp* NumInp2;     // "Critical Chi Sq."
  QLabel* Label28;
  QSpinBox* SpinEdit4;  // control groups
  QPushButton* BitBtn10;
  QPushButton* BitBtn13;
  // Options and commands beside the pages.
  QCheckBox* CheckBox2;   // "Redraw automatically"
  QCheckBox* CheckBox5;   // "Random Test"
  QPushButton* BitBtn11;  // "Recalculate"
  QPushButton* BitBtn5;   // "Color Legend"
  QPushButton* BitBtn1;   // "Composite Box"
  QToolButton* SpeedButton4;
  QToolButton* SpeedButtonSaveDeafult;
  QMenu* PopupMenu1;
  QToolButton* SpeedButtonHelp;
  QToolButton* SpeedButton18;  // "Report Panel"
  QGroupBox* GroupBox10;
  QPushButton* BitBtn3;  // "Report"
  QWidget* Panel13;      // the report's progress: Gauge1 and "Break"
  QProgressBar* Gauge1;
  QPushButton* BitBtn8;  // "Break"
  QListWidget* ListBox1;
  // Predictable zones.
  QWidget* Panel23;
  QLabel* Label14;
  QSpinBox* SpinEdit2;  // "Split on"
  QLabel* Label22;
  QCheckBox* CheckBox1;   // "Dates"
  QCheckBox* CheckBox8;   // "View Summary"
  QCheckBox* CheckBox9;   // "Calculate"
  QCheckBox* CheckBox12;  // "Projection"
  QLabel* Panel11;
  QLabel* Image4;
  QComboBox* ComboBox10;  // interval
  QLabel* Panel8;
  // Active zones.
  QWidget* Panel25;
  QLabel* Label30;
  QComboBox* ComboBox7;  // kind
  QWidget* Panel27;
  QLabel* Label13;
  TNumInp* NumInp4;  // "Min Changes"
  QPushButton* BitBtn6;
  QPushButton* BitBtn14;
  QPushButton* BitBtn12;
  QLabel* Panel17;
  QLabel* Image3;
  QLabel* Label29;
  QCheckBox* CheckBox10;  // "Points"
  QCheckBox* CheckBox11;  // "AZ"
  // Diagram and price panel.
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QGroupBox* GroupBox3;
  QWidget* Panel5;
  QWidget* Panel2;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QToolButton* SpeedButton2;
  QToolButton* SpeedButton13;
  QToolButton* SpeedButton8;
  QToolButton* SpeedButton7;
  QToolButton* SpeedButton9;
  QToolButton* SpeedButton10;
  QToolButton* SpeedButton11;
  QToolButton* SpeedButton14;
  QToolButton* SpeedButtonExel;
  QToolButton* SpeedButton15;
  QToolButton* SpeedButton17;
  // "Spectrum": the spectrum window of the target, made on its first use.
  QToolButton* SpeedButtonSpectrum;
  QPointer<RUR_S22_New_Spectrum> SpectrumWindow;
  QCheckBox* CheckBox4;  // "Show Buy/Sell"
  QLabel* Image1;
  QLabel* Image2;
  pendrel::TFlickerFreePaintBox* PaintBox3;
  pendrel::TFlickerFreePaintBox* PaintBox2;
  pendrel::TFlickerFreePaintBox* PaintBox4;
  QLabel* StaticText1;
  QLabel* StatusBar1;  // panel 0: the target caption
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTermPage();
  void BuildOptionPages();
  void BuildCommandColumn(QWidget* column);
  void BuildZoneRows(QWidget* host);
  void BuildPricePanel();
  void SetRussianCaptions();
  void FillObjectBoxes();
  void FormShow();
  void ReadOptions();
  void ShowResults();
  void CollectAndCalculate(bool collect);
  void HarmonicByCoordinate();
  void MousePress(int x, int y);
  void MouseMove(int x, int y);
  void MouseRelease(int x, int y);
  // The report's work state and its steps.
  struct TReportRun;
  enum class TTermStep { Next, Break, Failed };
  TTermStep ReportTerm(TReportRun& run, const std::string& picture, bool pair);
  void ReportZoneTexts(std::vector<std::string>& lines) const;
  void ReportFlushSection(TReportRun& run);
  void ReportKeepTerm(TReportRun& run);
  void ReportEnd(TReportRun& run);
  void ReportRestore();
  void SelectPairMode(bool midpoint);

  pendrel::TFindDynamic* table_ = nullptr;
  pendrel::TPredictorProfile* profile_ = nullptr;
  std::unique_ptr<pendrel::TOlderCompositeModel> model_;
  std::unique_ptr<pendrel::TOlderCompositeView> view_;
  bool shown_once_ = false;
  friend class OlderPanelMouse;
};

namespace pendrel {

// The window open now; null when there is none.
QPointer<RUR_S22_New>& OlderCompositeWindow();
// Registers the window class "RUR_S22_New", through which the main
// window's "Astronomy (Composite)" opens it. Inline: the library needs
// nothing of the registry but its header.
inline void RegisterOlderCompositeWindow() {
  RegisterWindowClass("RUR_S22_New", [](QWidget* parent) { return new RUR_S22_New(parent); });
}

}  // namespace pendrel
