#pragma once
// The risk-management frame: the trade economics that the trading
// calculator and the upcoming-events window hand to the trade routines
// (initial capital, leverage, the reinvested share of each result, spread
// and commission with its unit), four buttons with typical values of a
// market, and a stop-loss and limit group that no host reads yet and that
// stays disabled as laid out. The frame computes nothing: it moves values
// between its controls and one TEconomicSettings record.
#include <QFrame>

#include "analysis/signals/buy_sell_signals.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TFFr_Economic : public QFrame {
  Q_OBJECT

 public:
  explicit TFFr_Economic(QWidget* parent = nullptr);

  // The capital, spread and commission in their shortest text, the
  // leverage, the commission unit, and the reinvest share when it is a
  // multiple of 10 up to 100 ("0%" otherwise).
  void SetTradeOptions(const pendrel::TEconomicSettings& options);
  // The defaults with what the controls hold: numbers read with '.' or ','
  // (the default kept where a text is no number), the reinvest item
  // times 10.
  pendrel::TEconomicSettings GetTradeOptions() const;
  // The defaults record written into the controls.
  void InitDefaults();

  // "Oil", "Index", "Forex", "Stock": a market's capital, leverage, spread
  // and commission in money; the reinvest share stays.
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  // "All": the text of Edit17 into the four stop and limit edits.
  void BitBtn5Click();

  QLineEdit* Edit8;      // "Initial capital:"
  QSpinBox* SpinEdit13;  // "Leverage:"
  QComboBox* ComboBox2;  // "Reinvest:" 0% .. 100%
  QLineEdit* Edit7;      // "Spread:"
  QLineEdit* Edit1;      // "Comission:"
  QComboBox* ComboBox3;  // "$", "%"
  QPushButton* BitBtn1;  // "Oil"
  QPushButton* BitBtn2;  // "Index"
  QPushButton* BitBtn3;  // "Forex"
  QPushButton* BitBtn4;  // "Stock"
  QCheckBox* CheckBox1;  // "Risk Managment"
  QLineEdit* Edit5;      // "Buy stop loss:"
  QLineEdit* Edit6;      // "Buy limit:"
  QLineEdit* Edit13;     // "Sell stop loss:"
  QLineEdit* Edit14;     // "Sell limit:"
  QLineEdit* Edit17;     // the one value for all four
  QPushButton* BitBtn5;  // "All"

 private:
  QWidget* BuildEconomics();
  QWidget* BuildPresets();
  QWidget* BuildRiskManagement();
  void Preset(const char* capital, int leverage, const char* spread, const char* commission);
};
