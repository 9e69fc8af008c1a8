#pragma once
// The live source of the main price history: the frame that edits one
// source description (kind, file, symbol, bar interval, amount of bars), the
// program's one data-feed window that keeps the history's description in
// step with its frame, drives the eSignal client or an outside feeder
// program and runs the real-time updates, and the "Get Symbol" dialog that
// downloads one symbol's bars as text price lines.
// They are TFFr_DF, TWW_DataFeed (the one window, DataFeedWindow()) and
// TWW_DataFeed_Open with GetSymbolLines.
//
// The outside feeder finds the window through "eSignal_command.inf" in the
// program's folder "Temp", which names a local socket of this user (see
// platform/message_socket.h); it sends its codes there as text lines.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "platform/forms.h"
#include "price/source/data_source.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace pendrel {
class TEsignalDownloader;
class TTime_Set;
namespace platform {
class TMessageSocketServer;
class TTimer;
}  // namespace platform
}  // namespace pendrel

// Edits one source description; embedded in the data-feed window and the
// "Get Symbol" dialog.
class TFFr_DF : public QWidget {
  Q_OBJECT

 public:
  explicit TFFr_DF(QWidget* parent = nullptr);

  // Keeps a copy and shows it: kind and page, symbol, interval by its code
  // ("D" when the code is not listed), amount of bars, the file.
  void LoadInfo(const pendrel::TDataFeed_Info& info);
  // The kept description with kind, symbol, interval and amount from the
  // controls.
  pendrel::TDataFeed_Info GetInfo() const;
  // "Data Manager" and the symbol panel shown or hidden.
  void SetVisibleParts(bool data_manager, bool symbol_panel);
  // The feed's bar intervals, "D" selected.
  void FillIntervals();
  // The source file's bare name in green, or "No file" in silver.
  void ShowFileName();
  // "" for no source, the file's bare name, or the symbol.
  std::string SourceShortText() const;
  // "Data Feed File": the price-file window chooses a source; its file part
  // comes into the description.
  void ChooseFeedFile();
  // "Time Zone": the market-location dialog for `history`.
  void EditTimeZone();

  // The history "Time Zone" works on; set by the owner.
  pendrel::TTime_Set* TimeSet = nullptr;
  // Run on a change of kind and by "Data Manager".
  std::function<void()> OnKindChange;
  std::function<void()> OnDataManager;

  QComboBox* ComboBox1;  // kind
  QTabWidget* PageControl1;
  QPushButton* BitBtn1;       // Data Feed File
  QPushButton* SpeedButton1;  // Time Zone
  QLabel* Panel3;
  QPushButton* BitBtn2;  // Data Manager
  QWidget* Panel2;
  QLineEdit* Edit1;      // symbol
  QComboBox* ComboBox2;  // bar interval
  QLabel* Label5;
  QLabel* Label4;  // "Amount of Bars"
  QSpinBox* SpinEdit1;
  pendrel::TDataFeed_Info Info;

 private:
  void KindChanged(int kind);
  bool data_manager_visible_ = true;
  bool symbol_panel_visible_ = true;
};

class TWW_DataFeed : public TForm {
  Q_OBJECT

 public:
  explicit TWW_DataFeed(QWidget* parent = nullptr);
  ~TWW_DataFeed() override;

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // Loads the frame from the history's description and writes the command
  // file; the toolkit calls it when the window is shown.
  void FormShow();
  // The controls that belong to the chosen kind.
  void KindChanged();
  void Timer1Timer();
  void Timer2Timer();
  void Timer4Timer();
  // A code of the outside feeder (after it was relayed to every window).
  void FeederMessage(std::int64_t code, std::int64_t value);
  std::int32_t BarsToRequest() const;
  // One download of the frame's symbol into Lines; `file_name` becomes the
  // in-memory marker when lines came.
  void DownloadFromList(std::uint8_t mode, std::string& file_name);
  // "Active" or "Non Active" pressed.
  void SetRealTime(bool active);
  void StopRealTime();
  void ConnectFeed();
  void DisconnectFeed();
  void DataManager();
  // "?": the source file's lines in a popup.
  void PreviewFeedFile();
  std::int32_t RefreshPeriod() const;
  // The address the outside feeder sends its codes to; empty when the
  // socket could not be made.
  std::string FeederAddress() const;

  pendrel::TTime_Set* TimeSet = nullptr;
  std::uint8_t CloseDone = 0;
  std::vector<std::string> Lines;
  std::uint8_t FeedReady = 0;
  std::uint8_t FeedConnected = 0;
  std::uint8_t CountMode = 0;
  std::uint8_t Finished = 0;
  std::uint8_t BreakFlag = 0;
  // Compared with the feeder's new-data value; nothing sets it.
  std::int32_t FeedNumber = 0;
  // The history's bar count when real time was switched on; -1 when off.
  std::int32_t ActiveBarCount = -1;
  std::unique_ptr<pendrel::TEsignalDownloader> Downloader;

  QProgressBar* Gauge1;
  QGroupBox* GroupBox1;       // Status
  QPushButton* BitBtn1;       // Break
  QGroupBox* GroupBox2;       // Real Time
  QPushButton* SpeedButton1;  // Active
  QPushButton* SpeedButton2;  // Non Active
  QSpinBox* SpinEdit1;        // interval in seconds
  QCheckBox* CheckBox_LBC_Last_Bar;
  QCheckBox* CheckBox1;  // Auto scale
  QGroupBox* GroupBox4;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  TFFr_DF* FFr_DF1;
  QLabel* Panel4;
  QCheckBox* CheckBox2;  // Close eSignal
  QPushButton* BitBtnStop;
  QPushButton* BitBtnPreviewDFFile;
  pendrel::platform::TTimer* Timer1;
  pendrel::platform::TTimer* Timer2;
  pendrel::platform::TTimer* Timer3;
  pendrel::platform::TTimer* Timer4;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowProgress(std::int64_t percent);
  std::unique_ptr<pendrel::platform::TMessageSocketServer> feeder_;
  // The history's description as this window last wrote it; a different
  // one was set elsewhere (a load, a task file) and the frame takes it.
  pendrel::TDataFeed_Info written_;
  bool has_written_ = false;
};

// "Get Symbol": the bars of one symbol downloaded through the data-feed
// window, as text price lines.
class TWW_DataFeed_Open : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TWW_DataFeed_Open(QWidget* parent = nullptr);

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  void FormShow();
  void OkClick();
  void BreakClick();

  std::vector<std::string> Result;
  std::uint8_t FinishedFlag = 0;
  std::uint8_t BreakFlag = 0;
  std::uint8_t HideAmount = 0;

  QTextEdit* RichEdit1;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QWidget* Panel1;
  QProgressBar* Gauge1;
  QPushButton* BitBtn3;
  QLabel* Panel2;
  TFFr_DF* FFr_DF1;
};

namespace pendrel {

// The program's data-feed window; empty before it is made and after it went.
QPointer<TWW_DataFeed>& DataFeedWindow();
// 0 before the window was made, 1 while it lives, 2 after it went.
std::uint8_t& DataFeedWindowState();
// Makes the program's data-feed window for the main history (once).
TWW_DataFeed* CreateDataFeedWindow(TTime_Set* history);
// The eSignal feed reports itself ready (asked through the data-feed
// window: false without it).
bool DataFeedReady();
// "Get Symbol" run modally: the downloaded lines, empty on Cancel or when
// nothing came. Without the data-feed window nothing is asked.
std::vector<std::string> GetSymbolLines(bool hide_amount);

}  // namespace pendrel
