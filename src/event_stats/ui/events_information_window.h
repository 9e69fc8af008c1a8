#pragma once
// 'Events Information': the simple trade statistics of one event's
// occurrences (TSimpleStrategyTester) with the tested interval's dates, the
// winning and losing counts, the largest win and loss, a summary against
// buy-and-hold, the trades outside the interval as recommendations, the
// lists of winning and losing moves and a preview of the event's average
// price profile with the chosen entry and exit. The efficiency tests fill
// one before they show it; each opening makes a new window, and closing
// frees it.
#include <QWidget>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "event_stats/efficiency/simple_strategy.h"
#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"
#include "platform/canvas.h"

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
}  // namespace pendrel

class RUR_S34A : public TAjustXYForm {
  Q_OBJECT

 public:
  // The largest offset the profile holds.
  static constexpr std::int32_t kMaxOffset = 370;
  static constexpr int kDataInvalidMessage = 1352;

  explicit RUR_S34A(QWidget* parent = nullptr);
  ~RUR_S34A() override;

  // What the opener sets before it shows the window.
  // The per-bar table whose history gives the bar interval and prices.
  void SetTable(const pendrel::TFindDynamic* table);
  // Both offset boxes get -n..n and the profile uses -n..n (n at most 370).
  void SetOffsetRange(std::int32_t n);
  // The tested interval, for the trades and for buy-and-hold.
  void SetTestedInterval(double start, double end);
  // The profile value at an offset -370..370.
  double& Profile(std::int32_t offset) { return profile_[offset + kMaxOffset]; }

  pendrel::TSimpleStrategyTester Tester;
  std::int32_t N = 10;
  // 1 lets an evaluation update the texts; 0 during searches and while
  // controls are being set.
  std::uint8_t Display = 1;

  QFrame* Panel1;  // the opener's text; strategy box and progress
  QLabel* Panel1Caption;
  QComboBox* ComboBox1;  // strategy: 0 long, 1 short
  QFrame* Panel2;        // progress of a search
  QProgressBar* Gauge1;
  QPushButton* BitBtn3;  // "Break"
  QLabel* Label1;
  QLabel* Label2;  // start of the tested interval
  QLabel* Label3;
  QLabel* Label4;  // end of the tested interval
  QLabel* Label5;
  QLabel* Label6;  // winning count
  QLabel* Label7;
  QLabel* Label8;  // losing count
  QLabel* Label10;
  QLabel* Label12;  // largest win
  QLabel* Label11;
  QLabel* Label13;       // largest loss
  QGroupBox* GroupBox2;  // "Traders Strategy"
  QLabel* Label14;
  QSpinBox* SpinEdit1;  // 'Buy'
  QLabel* Label15;
  QSpinBox* SpinEdit2;   // 'Sell'
  QPushButton* BitBtn1;  // "Optimize Profit"
  QPushButton* BitBtn2;  // "Optimize Risk"
  QGroupBox* GroupBox3;  // "Recommended Strategy"
  QPlainTextEdit* Memo1;
  QToolButton* SpeedButton1;
  QGroupBox* GroupBox4;  // "Preview"
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QGroupBox* GroupBox5;  // "Winning Trades"
  QComboBox* ComboBox2;
  QGroupBox* GroupBox6;  // "Losing Trades"
  QComboBox* ComboBox3;
  QGroupBox* GroupBox7;        // "Sorted by"
  QRadioButton* RadioButton1;  // "Data"
  QRadioButton* RadioButton2;  // "$"
  QGroupBox* GroupBox1;        // "Summary"
  QPlainTextEdit* Memo2;
  QToolButton* SpeedButton2;
  QLabel* Panel3;  // the opener's red line, or hidden

  void FormShow();
  void SpinEdit1Change();
  // Evaluates with the strategy box's strategy; with the display switch on
  // the texts, lists and preview follow. An evaluation without trades asks
  // for a close that takes effect after the running handler (never during
  // a search).
  void ComputeTradeStatistics();
  void BitBtn1Click();  // 'Optimize Profit'
  void BitBtn2Click();  // 'Optimize Risk'
  void BitBtn3Click();  // "Break"
  void SpeedButton1Click();
  void SpeedButton2Click();
  void PaintBox1Paint(pendrel::platform::TCanvas& canvas);
  void ClearMoveLists();
  void FillMoveLists();

  bool Searching() const { return searching_; }
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void RunSearch(pendrel::TStrategyCriterion criterion);
  void ShowEvaluation();
  void RequestClose();
  void SetRussianCaptions();

  std::array<double, 2 * kMaxOffset + 1> profile_{};
  QButtonGroup* sort_group_ = nullptr;
  bool shown_once_ = false;
  bool searching_ = false;
  // A close wanted by the last evaluation with display (no trades).
  bool close_wanted_ = false;
  // 1352 came during a search: close once it has returned.
  bool close_after_search_ = false;
};

namespace pendrel {

// The preview of an average price profile (values at offsets -n..n of
// `profile`, which holds -370..370) in `r`: white ground, the profile as
// red rising and blue falling segments, circles at the points when n is at
// most 12, and the arrow from the buy to the sell offset (red long, blue
// short) when both are chosen and inside -n..n.
void DrawStrategyPreview(platform::TCanvas& canvas, const TRect& r,
                         std::span<const double, 2 * RUR_S34A::kMaxOffset + 1> profile,
                         std::int32_t n, std::int32_t buy, std::int32_t sell,
                         std::int32_t strategy);

}  // namespace pendrel
