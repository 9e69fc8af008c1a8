#pragma once
// The two 'Revealing Astronomical Cycles' windows. Both run the planetary
// terms search (models/spectrum/planetary_terms.h) and show its terms as a
// planetary spectrum, a list of active cycles, the selected term's cycle and
// a table of object pairs:
//
// - TTPD_Pl_Terms, opened from the main window's 'Revealing Astro Cycles',
//   by OpenPlanetaryTermsWindow for the solutions and the back tests and by
//   ExtractAstroCyclesForNN for the neural-net window: it fits the terms to
//   price oscillators (or a chosen price index) and turns them into events
//   and a neural-net model request;
// - TTPD_Pl_Terms1, opened by the Spectrum Analyzer through
//   OpenCycleActivityTerms and RunCycleActivityTerms: it fits the terms to
//   the activity of one spectral cycle and merges the new terms and their
//   position events into the analyzer's lists.
//
// While a search runs the window serves the event queue after every step;
// Calculate, 'Create Planetary Wave', OK and closing are refused meanwhile,
// so the term list in use never changes under the search.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "models/spectrum/planetary_terms.h"
#include "models/spectrum/ui/criteria_frame.h"
#include "platform/canvas.h"
#include "price/series/temp_array.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class TFrame_Stock_Index;
class TSpectrumPaintBox;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;

// The term's sum over one cycle across the rectangle: the zero line in
// yellow, the curve in blue, its lowest and highest point in red.
void DrawTermCycle(const TTerm& term, platform::TCanvas& canvas, const TRect& r);
}  // namespace pendrel

// What the two windows share: the search state, the result pages and the
// criteria frame.
class TPlanetaryTermsBase : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr int kModelsInvalidMessage = 1352;

  explicit TPlanetaryTermsBase(QWidget* parent = nullptr);
  ~TPlanetaryTermsBase() override;

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The planetary spectrum, its mouse read-out and the selected term's
  // cycle.
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  void PaintBox1MouseMove(int x);
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  // The term of the selected list line, null without one.
  const pendrel::TTerm* SelectedTerm() const;

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  pendrel::TTermList Terms;
  pendrel::TTermDisplay Display;
  pendrel::TQoraDoubleList SimpleSpectrum;
  // The target oscillators of 10, 30, 50, 100 and 300 bars.
  std::vector<pendrel::TTempArray> Oscillators;
  bool NoResult = true;
  bool Calculating = false;
  // Why the last Calculate searched nothing (empty when it searched).
  std::string Refusal;
  pendrel::TRect StripeRect{};

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // 'Revealing Astro Cycles'
  QWidget* TabSheet2;  // 'Option'
  QWidget* TopPanel;
  QPushButton* BitBtn1;  // 'Calculate'
  QTabWidget* PageControl2;
  TSpectrumPaintBox* PaintBox1;
  QLabel* Panel7;  // the period under the mouse
  QLabel* Panel5;  // the nearest term's glyphs
  QLabel* Panel6;  // 'Simple Spectrum'
  QLabel* Panel4;  // 'Red stripes - planetary terms'
  QWidget* ActivePage;
  QListWidget* ListBox1;
  QGroupBox* GroupBox1;  // 'Composite'
  TSpectrumPaintBox* PaintBox2;
  QTableWidget* StringGrid1;
  QLabel* Panel8;
  QLabel* Panel2;
  QProgressBar* Gauge1;
  TTFrame_Composite_Criteria* TFrame_Composite_Criteria1;
  QTimer* Timer1;

 protected:
  // The search with this window's targets, then the result shown; false
  // when nothing could be searched (Refusal says why).
  bool RunSearch(const pendrel::TProjectionLineCriteria& criteria);
  // The target of a term of that period; the oscillator by period here.
  virtual const pendrel::TTempArray* TargetOf(double period_days);
  virtual void PrepareSetup(pendrel::TTermSearchSetup& setup);
  // Before each step; false breaks the search.
  virtual bool StepAllowed() { return true; }
  virtual std::string ResultCaption(const pendrel::TProjectionLineCriteria& criteria) const;
  virtual std::int32_t SpectrumPeriods() const { return 151; }
  virtual bool PaintSpectrumNow() const { return true; }
  virtual bool PaintCycleNow() const { return !NoResult; }
  // The list line of a term.
  virtual void AddListLine(const pendrel::TTerm& term);
  void RefillList();
  void FillGrid();
  // The oscillators of the table's price history.
  void PrepareOscillators();
  // Objects 0..9, and the Ascendant and the Midheaven for an intraday
  // history.
  pendrel::ObjectSet DefaultObjects() const;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildResultPages();
  void BuildSpectrumPage();
  void BuildActivePage();
  void BuildTablePage();
};

class TTPD_Pl_Terms : public TPlanetaryTermsBase, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TTPD_Pl_Terms";
  static constexpr int kModelLineMessage = 1378;

  // FormCreate.
  explicit TTPD_Pl_Terms(QWidget* parent = nullptr);
  ~TTPD_Pl_Terms() override;

  // The main window's table, profile and font.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // FormShow: oscillators, the default style's criteria with objects 0..9
  // (and the Ascendant and Midheaven intraday), the target page.
  void FormShow();
  void LoadStyleCriteria();
  // Calculate, again with one verification interval less while at most
  // one term is found, then the events.
  void BitBtn1Click();
  void ApplyManualTarget();
  // The terms' events on the events clipboard (and into `extra`), and with
  // `create_nn_line` the neural-net model request to the main window.
  void MakeTermEvents(bool create_nn_line, pendrel::TEvList* extra);
  // 'Create Planetary Wave': the selected term's wave event.
  void BitBtn2Click();
  void ComboBox1Change();
  void Timer1Timer();

  bool AstroBox = false;
  bool KeepOnClose = false;
  bool UseStyle = true;
  std::int32_t MinTerms = 0;
  std::int32_t Harmonics = 0;
  double MinOvertonePeriod = 0;  // centuries
  // Calculate ends the modal run with OK.
  bool OkButton = false;
  // Between minimising for the neural-net request and restoring.
  bool Restoring = false;
  pendrel::TPriceIndexRecord OwnTarget;
  pendrel::TPriceIndexRecord Target;
  pendrel::TTempArray ManualSeries{0};

  QCheckBox* CheckBox1;  // 'Create NN Projection Line'
  QPushButton* BitBtn2;  // 'Create Planetary Wave'
  QWidget* TabSheet3;    // 'Target'
  QComboBox* ComboBox1;
  TFrame_Stock_Index* Frame_Stock_Index1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  const pendrel::TTempArray* TargetOf(double period_days) override;
};

class TTPD_Pl_Terms1 : public TPlanetaryTermsBase {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TTPD_Pl_Terms1";

  explicit TTPD_Pl_Terms1(QWidget* parent = nullptr);
  ~TTPD_Pl_Terms1() override;

  // FormShow: the oscillators and the frame's objects 0..9 (and the
  // Ascendant and Midheaven intraday).
  void FormShow();
  void BitBtn1Click();
  void BitBtn4Click() { BreakFlag = true; }
  void SpeedButton1Click();  // 'Delete'
  void SpeedButton2Click();  // 'Delete All'
  void Timer1Timer();
  // The terms and events that the caller's lists lack, added to them.
  void Merge(pendrel::TEvList* events);
  bool IsInCallerTerms(const pendrel::TTerm& term) const;
  void RebuildFamEvents();

  const pendrel::TTempArray* SpectrumSeries = nullptr;
  pendrel::TTermList* CallerTerms = nullptr;
  double MinCyclePeriod = 0;  // days
  pendrel::TEvList FamEvents;
  bool BreakFlag = false;

  QPushButton* BitBtn4;  // 'Break'
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn3;  // Cancel
  QWidget* Panel9;
  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;

 protected:
  void showEvent(QShowEvent* event) override;
  const pendrel::TTempArray* TargetOf(double period_days) override;
  void PrepareSetup(pendrel::TTermSearchSetup& setup) override;
  bool StepAllowed() override { return !BreakFlag; }
  std::string ResultCaption(const pendrel::TProjectionLineCriteria& criteria) const override;
  std::int32_t SpectrumPeriods() const override { return 251; }
  bool PaintSpectrumNow() const override;
  bool PaintCycleNow() const override { return true; }
};

namespace pendrel {

// Who opens the window automatically or modally, with the line choices
// and thresholds each opener uses.
enum class TPlanetaryTermsOpener { BackTesting, FastAstronomySolution, AstroBox, SolutionScript };
struct TPlanetaryTermsCall {
  bool CreateNNLine = false;
  bool AstroBox = false;
  bool UseStyle = true;
  std::int32_t MinTerms = 1;
};
TPlanetaryTermsCall PlanetaryTermsCallOf(TPlanetaryTermsOpener opener);

// Creates the window, calculates (automatic mode at once; modal mode when
// the user presses OK) and closes it. The target record is taken only when
// the back tests ask for their first net output as the target.
void OpenPlanetaryTermsWindow(TFindDynamic& table, TPredictorProfile* profile,
                              const TPriceIndexRecord& target, bool create_nn_line, bool astro_box,
                              bool modal, bool spare, bool use_style, std::int32_t min_terms);
// The window modally for the neural-net window: on OK the terms' events go
// into `events` too and true is returned. The window is kept (hidden) for
// the next call.
bool ExtractAstroCyclesForNN(TFindDynamic& table, TPredictorProfile* profile, TEvList& events);

// The cycle-activity window on the analyzer's series: modally, merging on
// OK (true); or calculating at once and merging.
bool OpenCycleActivityTerms(TFindDynamic& table, TPredictorProfile* profile,
                            const TProjectionLineCriteria& criteria, const TTempArray* series,
                            TEvList* events, TTermList* terms, double min_cycle_period);
void RunCycleActivityTerms(TFindDynamic& table, TPredictorProfile* profile,
                           const TProjectionLineCriteria& criteria, const TTempArray* series,
                           TEvList* events, TTermList* terms, double min_cycle_period);

// The opener by its number (TPlanetaryTermsOpener's order), automatically
// or modally.
void OpenPlanetaryTermsFor(TFindDynamic& table, TPredictorProfile* profile, int opener, bool modal);

// Where 'Create Planetary Wave' hands its formula: the events model
// editor's formula, applied; false (or unset) when no editor is open.
std::function<bool(const std::string& formula)>& EventsEditorFormulaSink();

}  // namespace pendrel
