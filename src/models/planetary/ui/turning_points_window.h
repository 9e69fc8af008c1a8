#pragma once
// The 'Turning Points Astro Indicator' model window TWWPD_Stat_TP: which
// events of a list fall on the tops and bottoms of the price zigzag before
// the LBC more often than their frequency leads one to expect
// (models/planetary/turning_points.h). 'Calculate' evaluates every event
// at every bar once and keeps one bit per bar and event; 'OK' recomputes
// the statistics for another mode, sample size, critical value or zigzag
// from the bits alone. The significant events make the indicator, drawn as
// the window's line on the main chart (in a panel of its own by default)
// and offered to the strategy table as a curve.
//
// 'Calculate' lets the event loop run after every bar. Meanwhile the
// window refuses to close, every command that changes or frees the event
// list or the bits is disabled and refused, and 1352 closes the window once
// the run has returned.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "foundation/lists/bit_sets.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/program/price_index_record.h"
#include "models/planetary/turning_points.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class TNumInp;
class TShape;

namespace pendrel {
class TTempArray;
}

class TWWPD_Stat_TP : public TPredictorForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 608;
  static constexpr int kClientHeight = 426;
  explicit TWWPD_Stat_TP(QWidget* parent = nullptr);
  ~TWWPD_Stat_TP() override;

  // The event sources and the list's tools.
  QToolButton* SpeedButton1;  // the source menu at the cursor
  QToolButton* SpeedButton2;  // "Create List of Events"
  QToolButton* SpeedButton3;  // "Clear Events List"
  QToolButton* SpeedButton4;  // "Save Events List into File"
  QToolButton* SpeedButton5;  // "Zigzag"
  QPushButton* BitBtn1;       // "Calculate"
  QProgressBar* Gauge1;
  QLabel* Label1;
  QSpinBox* SpinEdit1;  // the minimum sample size
  QLabel* Label2;
  TNumInp* NumInp1;      // the critical chi-square
  QComboBox* ComboBox1;  // the mode
  QPushButton* BitBtn2;  // "OK"
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QPushButton* BitBtn3;  // the significant events into a file
  QPushButton* BitBtn4;  // the significant events into the clipboard
  QPushButton* BitBtn5;  // "St"
  QStatusBar* StatusBar1;
  QLabel* StatusPanel;
  TShape* InfoShape;
  QToolButton* SpeedButtonColor;
  QMenu* PopupMenu1;
  QAction* LoadFromFile1;
  QAction* AddoneEvent1;
  QAction* AddAspectsModel1;
  QAction* RulersDetrimentsTermsFaces1;
  QAction* PlanetsMon1;
  QAction* Planets1;

  pendrel::TEvList Events;
  pendrel::TEvList SignificantEvents;
  // One bit set per event: bit i where the event holds at bar i.
  std::vector<std::unique_ptr<pendrel::TQoraHugeBits>> EventBits;
  std::vector<pendrel::TTPEventStat> Stats;
  pendrel::TIndicatorSettings Zigzag;
  // Item 0 is 1e10, item i the indicator at bar i.
  pendrel::TQoraDoubleList Indicator;
  bool Calculated = false;
  std::int32_t TurningPointCount = 0;
  // The definition 'Add one Event' starts from.
  pendrel::TEventDef LastEvent;
  std::int32_t LineWidth = 2;
  // True while 'Calculate' runs.
  bool Busy = false;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // The panel's 'Separate Panel' is down at creation.
  void CreateServePanel() override;
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The event sources; each but the cancelled ones clears the statistics.
  void SpeedButton2Click();
  void SpeedButton3Click();
  void LoadFromFile1Click();
  void AddoneEvent1Click();
  void AddAspectsModel1Click();
  void RulersDetrimentsTermsFaces1Click();
  void LoadStandardModel(const std::string& file_name);
  void SpeedButton4Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void SpeedButton5Click();
  // 'Calculate' and 'OK'.
  void BitBtn1Click();
  void BitBtn2Click();
  void ComputeStatistics();
  void FillEventLists();
  void UpdateSummary();
  void SpeedButtonColorClick();
  void BitBtn5Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  void BuildToolBar();
  void BuildTestControls();
  void BuildLists();
  pendrel::TFindDynamic* Table() const { return Links().BarTable; }
  std::int32_t LbcBar() const;
  pendrel::TTurningPointTest CurrentTest() const;
  // After the list changed: no statistics, not calculated, lists and
  // summary refreshed.
  void ListChanged();
  void ReplaceEvents(const pendrel::TEvList& events);
  void SaveEvents(pendrel::TEvList& events);
  // The zigzag of the history into `work`; false when it cannot be made.
  bool ComputeZigzag(pendrel::TTempArray& work) const;
  void RepaintChart();
  // The commands that change or free the list or the bits, off while busy.
  void EnableListCommands(bool enabled);

  std::unique_ptr<pendrel::TTempArray> work_;
  bool close_pending_ = false;
};

namespace pendrel {

inline constexpr char kTurningPointsWindowClassName[] = "TWWPD_Stat_TP";
inline constexpr char kTurningPointsStrategyName[] = "Turning Points Astro Indicator";
// The standard graded-speed models of the "Lib" folder.
inline constexpr char kGradedSpeedModel[] = "stand_graded_speed.hyp";
inline constexpr char kGradedSpeedModelNoMoon[] = "stand_graded_speed_no_moon.hyp";

// Registers "TWWPD_Stat_TP" for the main window's opener.
void RegisterTurningPointsWindow();

}  // namespace pendrel
