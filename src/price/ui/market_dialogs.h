#pragma once
// The market-location dialog (trading start, zone offset, place and zone
// history of a market) and the trading-days dialog (one trade-time record and
// the holiday table). Both run modally through platform::ExecModal.
#include <QPlainTextEdit>
#include <functional>
#include <string>

#include "astro_kernel/time/time_zone_history.h"
#include "astro_kernel/time/trade_time.h"
#include "foundation/ui/base_forms.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class THEditMask;

class RUR_Data : public TForm {
  Q_OBJECT

 public:
  explicit RUR_Data(QWidget* parent = nullptr);
  ~RUR_Data() override;

  // Set before the dialog is shown, read back after OK. Decimal hours for
  // the trading start (0 <= value < 24) and the zone offset (east positive);
  // packed D.MMSS, north and east positive, for the place.
  double TradingStart = 9.5;
  double ZoneOffset = 0;
  double Latitude = 0;
  double Longitude = 0;
  // The dialog's own copy of the caller's zone history.
  pendrel::T_TZ ZoneHistory;

  // Enables the trading-start controls (callers do for intraday data only).
  void EnableTradingStart(bool enabled);
  // Shows the data in the controls and rebuilds the preset menu.
  void LoadControls();
  // OK: the controls back into the data; the dialog ends with OK.
  void AcceptControls();
  // A preset of the menu chosen: its zone history and location line.
  void ChooseExchangeLocation(const std::string& preset);
  // Runs the accepting hook once, if one is set.
  void Activated();

  QLabel* Label1;
  THEditMask* HEditMask1;
  QGroupBox* GroupBox2;
  QRadioButton* RadioButton1;  // am
  QRadioButton* RadioButton2;  // pm
  QLabel* Label2;
  THEditMask* GreenEdit;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton3;  // E
  QRadioButton* RadioButton4;  // W
  QLabel* Label5;
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn5;  // Clear
  QPushButton* BitBtn6;  // make the default
  QLabel* Label3;
  THEditMask* LatEdit;
  QRadioButton* RadioN;
  QRadioButton* RadioS;
  QLabel* Label4;
  THEditMask* LongEdit;
  QRadioButton* RadioE;
  QRadioButton* RadioW;
  QPushButton* BitBtn7;  // Exchange Location
  QPushButton* BitBtn3;  // Atlas
  QLabel* Panel2;        // clock
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QPushButton* BitBtn4;  // Read (hidden)
  QMenu* PopupMenu1;
  QTimer* Timer1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ListZoneHistory();
  void Finish(int result);
};

class TDD_TradeDays : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_TradeDays(QWidget* parent = nullptr);

  pendrel::TTradeTime Record;

  // The record and the holiday table into the controls.
  void LoadControls();
  // OK: the controls back into the record and the holiday table.
  void AcceptControls();
  void ShowModeControls();

  QLabel* Panel2;  // title
  QComboBox* ComboBox1;
  QCheckBox* CheckBox8;
  QGroupBox* GroupBox2;
  THEditMask* HEditMask1;
  THEditMask* HEditMask2;
  QCheckBox* CheckBox1;  // And
  QLabel* Label3;
  THEditMask* HEditMask5;
  QLabel* Label4;
  THEditMask* HEditMask6;
  QLabel* Panel6;
  QGroupBox* GroupBox1;
  QComboBox* ComboBox2;
  THEditMask* HEditMask3;
  QComboBox* ComboBox3;
  THEditMask* HEditMask4;
  QLabel* Panel1;
  QGroupBox* GroupBox5;
  QPlainTextEdit* Memo1;
  QLabel* Panel7;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  QTimer* Timer1;

 private:
  void Finish(int result);
};

namespace pendrel {

// Set by the solution scripts before they open the market dialog, to accept
// it without the user; run once when the dialog is activated, then emptied
// (also when the dialog goes).
std::function<void(RUR_Data&)>& MarketDialogHook();
// Cleared when the dialog is shown; the accepting hook sets it and the
// dialog then closes itself.
bool& MarketDialogAutoClose();

// The atlas of towns: asks for a town from a starting name and gives its
// name, latitude, longitude and zone offset (packed, 1e10 when unknown);
// false when closed with Cancel. It runs the atlas window, with the zones of
// 1 January 1999, unless replaced. The market dialog's Atlas button works
// only with it and the atlas index files ("TOWNS.NDX", "TOWNS.ND") in the
// program folder (AtlasIndexExists).
using AtlasTownHook = std::function<bool(const std::string& start, std::string& name,
                                         double& latitude, double& longitude, double& zone)>;
AtlasTownHook& AtlasTownSelection();

// Runs the market dialog on a copy of `zone`; on OK the values and the zone
// history are copied back, on Cancel nothing changes. True on OK.
struct TMarketLocation {
  double TradingStart = 9.5;
  double ZoneOffset = 0;
  double Latitude = 0;
  double Longitude = 0;
};
bool EditMarketLocation(TMarketLocation& location, T_TZ& zone, bool trading_start_enabled,
                        QWidget* owner = nullptr);

// Runs the trading-days dialog on the record; OK stores it and the holiday
// table, Cancel changes neither. The title shows above when not empty.
bool EditTradeDays(TTradeTime& record, const std::string& title);

}  // namespace pendrel
