#pragma once
// "Efficiency Test": the mean price change at every bar offset around the
// occurrences of one yes/no event (TEfficiencyTest) drawn as a curve beside
// the same for random moments; a drag on the curve from an entry to an exit
// offset lists one trade per occurrence with the distribution of the moves
// and the chi-square of rising against falling trades; a strip sets the
// testing interval. 'Events Information' gets the occurrences, and 'Best
// Strategy' lets that window search the best pair of offsets.
//
// The events model editor and the main window open it through
// ShellEntryPoints().OpenEfficiencyTest; every call makes a new window,
// freed when it closes. While a computation or the search lets the event
// loop run, nothing else starts and the window does not close; 1352 stops
// the loop and closes the window once it has returned.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "event_stats/efficiency/efficiency_test.h"
#include "event_stats/ui/efficiency_test_form.h"
#include "platform/canvas.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;
class RUR_S34A;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
struct TEventDef;
}  // namespace pendrel

class RUR_S8_PD : public TEfficiencyTestForm {
  Q_OBJECT

 public:
  static constexpr int kModelWindowMessage = 1374;

  // The window works on `table`, which must outlive it; the profile and the
  // price-event source, when given, too.
  RUR_S8_PD(pendrel::TFindDynamic& table, pendrel::TPredictorProfile* profile,
            pendrel::TPrice_Ev_TTime_Set* price_events, QWidget* parent = nullptr);
  ~RUR_S8_PD() override;

  pendrel::TEfficiencyTest Test;
  // Set by every paint of the profile: false for a flat one.
  bool EnoughInformation = true;
  // The occurrence moments behind the items of the scale box, 1e10 last.
  std::vector<double> OccurrenceMoments;
  std::vector<std::unique_ptr<pendrel::TSimpleStrategyInfo>> Strategies;

  QLabel* Panel2;  // the event's text
  QLabel* Label2;
  QSpinBox* SpinEdit1;   // 'Interval'
  QPushButton* BitBtn1;  // "ReCalculate"
  QPushButton* BitBtn9;  // price points
  QComboBox* ComboBox1;  // "Time", "Price Bars"
  QCheckBox* CheckBox1;  // "Control"
  QPushButton* BitBtn4;  // "Best Strategy"
  QLabel* Label7;
  QPushButton* BitBtn2;  // "All"
  QGroupBox* GroupBox1;  // "Simple Strategy"
  QListWidget* ListBox2;
  QPushButton* BitBtn5;  // "Hide"
  QPushButton* BitBtn6;  // "Recommended Strategy"
  QToolButton* SpeedButton2;
  QLabel* Panel12;  // "Details"
  QListWidget* ListBox1;
  QFrame* Panel8;
  QLabel* Panel8Caption;
  QToolButton* SpeedButton1;  // down: the price chart
  QSpinBox* SpinEdit2;        // the chart's width
  pendrel::TFlickerFreePaintBox* PaintBox2;
  QLabel* Panel7;  // the up/down test
  QLabel* StaticText1;
  QLabel* Label3;
  QComboBox* ComboBox2;  // "Scale"
  QPushButton* BitBtn3;  // "Events Information"
  QFrame* Panel11;       // the cursor panel

  void FormShow() override;
  void ComputeProfile();
  void BitBtn1Click();
  void ComboBox1Click();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas) override;
  // The trades listed again for the offsets chosen (no mouse release).
  void ListAgain();
  void PaintBox2Paint(pendrel::platform::TCanvas& canvas);
  void ListBox1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void ListBox2Click();
  void BitBtn6Click();
  void SpeedButton2Click();
  void Timer1Timer() override;
  void ClearStrategies();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  std::int32_t OffsetRange() const override { return Test.K; }
  bool CurveAnswers() const override { return Test.Event.CM != 0; }
  void ChooseEntry(std::int32_t k) override;
  void ListTradesTo(std::int32_t k) override;
  void PaintStrip(pendrel::platform::TCanvas& canvas) override;
  void SetIntervalFromStrip(std::int32_t x1, std::int32_t x2, std::int32_t width) override;
  // The work is done: the buttons follow the state at once, not at the
  // timer's next tick (which may have come during the work).
  void WorkEnded() override { Timer1Timer(); }
  // The best-strategy search of 'Events Information' stops too.
  void StopWork() override;

 private:
  void BuildControls();
  void ResetInterval();
  void ShowListing();

  pendrel::TPredictorProfile* profile_;
  pendrel::TPrice_Ev_TTime_Set* price_events_;
};

namespace pendrel {

// Makes ShellEntryPoints().OpenEfficiencyTest open the window.
void RegisterEfficiencyTest();
// The opener: the trade line template from the table's history, a new
// window on a copy of the event, its font, its event text, shown.
RUR_S8_PD* OpenEfficiencyTest(const TEventDef& event, TFindDynamic& table, const QFont& font,
                              TPrice_Ev_TTime_Set* price_events, TPredictorProfile* profile);

}  // namespace pendrel
