#pragma once
// The "Price Patterns Finder" TTPD_W_Analogy: the user sets the length of
// the latest chart, the criterion, a filter, the forecast length, the
// stretch factors and the target series, presses "Calculate" and reads the
// key charts found (TPatternSearch, analysis/patterns/pattern_search.h): a
// ranked list, a price chart that lays the chosen key chart over the latest
// chart with what followed it, and the similarity of every compared stretch
// along the time axis.
//
// "Advanced" > "Price Patterns Finder" makes a new window each time through
// the window registry with the main window's font, per-bar table and LBC
// profile; it stays on top and is freed when it closes. The search lets the
// event loop run, so while it runs the window refuses to close and
// "Calculate" starts nothing; notification 1352 (the models' data became
// invalid) breaks a running search off and closes the window once it has
// returned.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "analysis/patterns/pattern_search.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class TFrame_Stock_Index;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TTime_Set;
namespace platform {
class TCanvas;
}

// What a chart's read-out needs of its last paint: the plot's pixel
// columns, its moment range and, by bars, its time-axis range.
struct TPatternChartReadout {
  bool Drawn = false;
  std::int32_t Left = 0, Right = 0;
  double FirstMoment = 0, LastMoment = 0;
  std::int32_t FirstIndex = 0, LastIndex = 0;
};

// The similarity chart of `points` (X moments, Y scores) into `box`: the
// curve red above 0 and blue at or below it, a teal line at 0 when the
// scores change sign, the time and value ("%") scales, and with
// `price_chart` the history's shown fields over the same moments behind
// the curve (the history's view ranges are left as they were). White and
// nothing more without a range of moments.
void PaintSimilarityChart(platform::TCanvas& canvas, const TRect& box,
                          const TQoraDoubleAndDoubleList& points, TTime_Set& history,
                          bool price_chart, TPatternChartReadout& readout);

// The price chart of one result: the key chart from Round(L sf) bars before
// its end bar to Round(R sf) bars after it (held to the history) in red and
// the latest chart over the same spans around `latest_end` in black, each
// scaled to 0..1 by its own range up to its end, laid on one axis by moment
// (`by_time`) or by bar offset with both ends on a vertical line; each
// chart's scale in its band, and the legend.
void PaintKeyChart(platform::TCanvas& canvas, const TRect& box, const TTime_Set& history,
                   const TDoubleAndString& result, std::int32_t length, std::int32_t forecast,
                   std::int32_t latest_end, bool by_time, bool inverse,
                   TPatternChartReadout& readout);

// One line of the result list, the criterion's part worded by `criterion`.
std::string ResultLine(const TDoubleAndString& result, TPatternCriterion criterion,
                       const TTime_Set& history, std::int32_t latest_end);

}  // namespace pendrel

class TTPD_W_Analogy : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TTPD_W_Analogy";
  static constexpr int kDataInvalidMessage = 1352;

  explicit TTPD_W_Analogy(QWidget* parent = nullptr);
  ~TTPD_W_Analogy() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  void FormShow();
  // "Calculate": nothing while a search runs or without a table.
  void BitBtn1Click();
  // "Break".
  void BitBtn2Click();
  void ComboBox3Change();
  // The frame's delayed-change step, then "Critical Correlation" enabled
  // only for "Correlation".
  void Frame_Stock_Index1Timer1Timer();
  void ListResults();
  void SmoothSimilarity();
  void PaintBox1MouseMove(int x);
  void FlickerFreePaintBox1MouseMove(int x);
  bool SearchRunning() const { return running_; }
  // The settings of the controls.
  pendrel::TPatternSearchSettings SearchSettings() const;

  pendrel::TFindDynamic* FindDynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  std::unique_ptr<pendrel::TPatternSearch> Search;
  pendrel::TPatternChartReadout PriceReadout, SimilarityReadout;

  QTabWidget* PageControl1;
  // "Similarity"
  QPushButton* BitBtn1;  // "Calculate"
  QComboBox* ComboBox1;  // the mode
  QGroupBox* GroupBox1;  // "Compare by criteria"
  QComboBox* ComboBox2;  // the criterion
  QSpinBox* SpinEditL;
  QComboBox* ComboBox3;  // the filter
  QLabel* Label6;        // "±"
  QSpinBox* SpinEdit6;   // the tolerance
  QLabel* Label7;        // "min"
  QSpinBox* SpinEditR;   // "Forecast"
  QCheckBox* CheckBox1;  // "Inverse Key Chart"
  QWidget* Panel4;       // the progress panel
  QPushButton* BitBtn2;  // "Break"
  QProgressBar* ProgressBar1;
  QSplitter* Splitter1;
  QTabWidget* PageControl3;  // "Analogy"
  QListWidget* ListBox1;
  QTabWidget* PageControl2;  // the charts
  QComboBox* ComboBoxViewTime;
  QLabel* Panel9;
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;  // "Price Chart"
  pendrel::TFlickerFreePaintBox* PaintBox1;             // "Similarrity Chart"
  QSpinBox* SpinEdit5;                                  // "Smooth"
  QCheckBox* CheckBox2;                                 // "Show price chart"
  QLabel* Panel7;
  // "Options"
  QLabel* Label9;       // "Critical Correlation"
  QSpinBox* SpinEdit3;  // its per cent
  QLabel* Label10;      // "%"
  QSpinBox* SpinEdit2;  // "Back lag"
  QSpinBox* SpinEdit4;  // "Step"
  QLineEdit* Edit1;     // the stretch factors
  TFrame_Stock_Index* Frame_Stock_Index1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildSimilarityPage();
  QWidget* BuildToolPanel(QWidget* parent);
  QWidget* BuildChartTabs(QWidget* parent);
  QWidget* BuildOptionsPage();
  // The date text of a moment as the read-outs write it.
  QString MomentText(double moment) const;
  void Progress(std::int32_t percent);

  bool shown_once_ = false;
  bool running_ = false;
  bool close_pending_ = false;
  // The criterion the list was worded by.
  pendrel::TPatternCriterion listed_criterion_ = pendrel::TPatternCriterion::kCorrelation;
  std::int64_t last_yield_ms_ = -1;
};

namespace pendrel {

// Registers "TTPD_W_Analogy", through which "Advanced" > "Price Patterns
// Finder" opens the window.
void RegisterPatternsFinderWindow();

}  // namespace pendrel
