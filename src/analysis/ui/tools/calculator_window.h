#pragma once
// "Calculator": what trading the loaded price history would bring if the
// trader's forecasts were right with a chosen probability, over a chosen
// horizon, with the trade economics of its risk-management frame. One
// "Calculate" makes 100 runs from the program's random source seeded from
// the clock and shows the mean capital and profit with their spreads, the
// trades per run and per year, and the distributions of the runs' profits
// and capitals. Each use of the main window's "Calculator" opens a new
// one; it closes when the history's models are no longer valid (1352).
#include <cstdint>

#include "analysis/signals/buy_sell_signals.h"
#include "analysis/tools/trading_calculator.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "shell/ui/window_registry.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TFFr_Economic;

namespace pendrel {
class TFindDynamic;
class TFlickerFreePaintBox;
}  // namespace pendrel

class TWWPD_Calculator : public TForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWWPD_Calculator";

  explicit TWWPD_Calculator(QWidget* parent = nullptr);
  ~TWWPD_Calculator() override;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // "Calculate".
  void BitBtn1Click();
  // The distribution of `values`: white, then the 25-bin histogram over
  // the top three quarters and the value axis in "%" below it; nothing
  // but white without values.
  static void PaintDistribution(pendrel::platform::TCanvas& canvas, int width, int height,
                                const pendrel::TQoraDoubleList& values);

  QTabWidget* PageControl1;  // "Profit Curve", "Trade Options"
  QTabWidget* PageControl2;  // "Info", "Profit Ditribution", "Capital Distribution"
  QPlainTextEdit* Memo1;
  pendrel::TFlickerFreePaintBox* PaintBox1;  // the profits
  pendrel::TFlickerFreePaintBox* PaintBox3;  // the capitals
  QGroupBox* GroupBox1;                      // "Options"
  QLabel* Label1;
  QSpinBox* SpinEdit1;  // the probability, per cent
  QLabel* Label2;
  QLabel* Label3;
  QSpinBox* SpinEdit2;  // the horizon, bars
  QLabel* Label4;
  QPushButton* BitBtn1;  // "Calculate"
  TFFr_Economic* FFr_Economic1;

  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TEconomicSettings TradeOptions;
  pendrel::TCalculatorRuns Runs;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildProfitPage();
  QWidget* BuildOptions(QWidget* page);
};

namespace pendrel {

// Registers the window class, through which the main window's
// "Calculator" opens it.
void RegisterCalculatorWindow();

}  // namespace pendrel
