#pragma once
// The broker window: logs in to the broker's history service through the
// platform's broker back end and downloads the bars of one symbol (daily,
// weekly, monthly or intraday) as text price lines in RichEdit1, which the
// price-file window then imports. The back end's events reach the window
// queued on the GUI thread, whichever thread the back end reports on.
// The window is TAneriTradeForm.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/broker_library.h"
#include "platform/forms.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class TAneriTradeForm : public TForm {
  Q_OBJECT

 public:
  explicit TAneriTradeForm(QWidget* parent = nullptr);
  ~TAneriTradeForm() override;

  // "AneriTrade.ini" in the program folder: the login server and the source
  // application name, never the name or the password.
  static std::string SettingsFile();

  // Initialisation of the session (when the program has none) and of this
  // window's subscriber with its event handlers.
  void BitBtn1Click();
  // Login: the password goes to the back end and leaves the window at once.
  void BitBtn2Click();
  // OK: the download of the chosen type. A synchronous download closes the
  // window at once; an asynchronous one when its bars have arrived.
  void BitBtn3Click();
  // The back end's events, on the GUI thread.
  void BrokerEvent(const pendrel::platform::TBrokerEvent& event);

  QTabWidget* PageControl1;
  QLineEdit* dfName;
  QLineEdit* dfPass;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QGroupBox* GroupBox2;  // Historical Data
  QLineEdit* dfSym;
  QDateEdit* dFrom;
  QDateEdit* dTo;
  QComboBox* dType;
  QRadioButton* rbASync;
  QRadioButton* rbSync;
  QPushButton* BitBtn3;
  QGroupBox* GroupBox3;  // Intraday
  QComboBox* ComboBox1;
  QSpinBox* spDays;
  QComboBox* dFreq;
  QGroupBox* GroupBox1;  // Status
  QPlainTextEdit* Memo1;
  QPlainTextEdit* RichEdit1;
  QLineEdit* dfTradeServer;
  QLineEdit* dfSourceApp;

  std::uint8_t LoginState = 0;
  std::int32_t Subscriber = 0;
  std::uint8_t IntradayMode = 0;
  // An asynchronous download waits for its bars.
  bool AwaitingBars = false;

 private:
  void DailyDownload();
  void IntradayDownload();
  void TypeChanged();
  void AddStatus(const std::string& line);
  void AppendResult(const std::string& text);
  std::string Symbol() const;
  std::int32_t Minutes() const;
};

namespace pendrel {

// Runs the window modally; true on OK with lines in RichEdit1, which come
// back in `lines` (blank lines left out).
bool RunBrokerWindow(TAneriTradeForm& form, std::vector<std::string>& lines);

}  // namespace pendrel
