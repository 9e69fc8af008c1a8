#pragma once
// The price-file window's remembered sources, portfolio entries and outside
// feeds: the history lists "OpenDir.ini" and "OpenDirF.ini" behind "Set
// Directory" and "Set File", the portfolio buttons, the further sources of
// "Load" and "Add" (the data-feed window, the broker's feeder program, the
// clipboard and web quotes, the broker window) and the watch on the shown
// folder, whose new files appear in the list.
//
// The window (TFF_Open) makes one TDownloadSources with the controls these
// are on; the sources reach the rest of the window only through
// TDownloadWindow, which it implements. What the window asks of the
// data-feed window is DataFeedHooks().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "price/source/data_source.h"

class QComboBox;
class QFileSystemWatcher;
class QGroupBox;
class QMenu;
class QPushButton;
class QObject;
class TAneriTradeForm;
class TForm;

namespace pendrel {

class TTime_Set;
namespace platform {
class TMessageSocketServer;
}  // namespace platform

// What the data-feed window offers the price-file window, registered when
// it comes: whether the feed is ready, the price lines of a download (or of
// an update) with their source, and the feed's "Data Manager" command.
// Empty slots leave the feed items off.
struct TDataFeedTransfer {
  std::vector<std::string> Lines;
  TDataFeed_Info Source;
  // The history's LoadedFile and LoadedFileName: empty for a feed without a
  // file, the file name for a file, the symbol for the eSignal feed.
  std::string SourceText;
};
struct TDataFeedHooks {
  std::function<bool()> Ready;
  std::function<bool(bool update, TDataFeedTransfer& transfer)> RequestLines;
  std::function<void()> RunDataManager;
};
TDataFeedHooks& DataFeedHooks();

// The message the broker feeder sends when its file is ready.
inline constexpr int kFeederFileMessage = 1616;
inline constexpr int kFeederFileReady = 5000;

// What the sources use of the price-file window.
class TDownloadWindow {
 public:
  // The window itself: the parent of the sources' menus and windows (its
  // font theirs), and the receiver of the feeder's message 1616.
  virtual TForm& Window() = 0;
  virtual TTime_Set* History() const = 0;
  // No load runs.
  virtual bool IsIdle() const = 0;
  // The folder shown ("/"-ended), and showing another.
  virtual const std::string& Directory() const = 0;
  virtual void SetDirectory(const std::string& folder) = 0;
  // The page shown: 0 text files, 1 CSI, 2 MetaStock.
  virtual int SourcePage() const = 0;
  virtual int SourcePageCount() const = 0;
  virtual void ShowSourcePage(int page) = 0;
  virtual bool SelectFile(const std::string& name) = 0;
  virtual std::string SelectedFile() const = 0;
  // The file list read again, the selected file kept.
  virtual void RefreshFileList() = 0;
  // Selects the MetaStock row of that security; false when there is none.
  virtual bool SelectSecurity(const std::string& name) = 0;
  // The layout analysis, and Load and Add, of the selected file or of the
  // lines given.
  virtual void AnalyseSelectedFile(const std::vector<std::string>* lines) = 0;
  virtual void Load(const std::vector<std::string>* lines) = 0;
  virtual void Add(const std::vector<std::string>* lines) = 0;
  // After lines came from outside: the forecast range, the horizon dates
  // and the preview.
  virtual void ShowTransferredHistory() = 0;

 protected:
  ~TDownloadWindow() = default;
};

class TDownloadSources {
 public:
  // The controls of the window that the sources work.
  struct TControls {
    QGroupBox* GroupBox7;       // "History"
    QPushButton* SpeedButton2;  // Set Directory
    QComboBox* ComboBox5;       // the folder history
    QPushButton* SpeedButton3;  // Set File
    QComboBox* ComboBox6;       // the file history
    QPushButton* SpeedButton4;  // Add to Portfolio
    QPushButton* SpeedButton5;  // Open Portfolio
    QPushButton* BitBtn11;      // Data Feeding
    QPushButton* BitBtn15;      // Update
    QPushButton* BitBtn13;      // more sources of "Load"
    QPushButton* BitBtn16;      // more sources of "Add"
  };

  // Reads the history lists and connects the controls.
  TDownloadSources(TDownloadWindow& window, const TControls& controls);
  ~TDownloadSources();
  TDownloadSources(const TDownloadSources&) = delete;
  TDownloadSources& operator=(const TDownloadSources&) = delete;

  // The file entry of the source last loaded; empty before the first load.
  std::string HistoryKey;
  // Newest first, the items of ComboBox5 and ComboBox6.
  std::vector<std::string> FolderHistory;
  std::vector<std::string> FileHistory;
  QMenu* PopupMenu2 = nullptr;  // more sources of "Load"
  QMenu* PopupMenu3 = nullptr;  // more sources of "Add"
  TAneriTradeForm* BrokerWindow = nullptr;

  // Writes the history lists.
  void Save();
  // The window's timer step: the buttons and feed items enabled, the watch
  // moved to the shown folder.
  void Timer();
  // After a load from a file, a CSI entry or a MetaStock security.
  void AddToHistory(const std::string& name, const std::string& folder, int page);
  // A folder entry: its folder shown and its page made active; an entry
  // whose page is no number or whose folder is too short is ignored.
  void OpenFolderEntry(const std::string& entry);
  // A file entry: its folder, page and source chosen; mode 0 analyses the
  // text file or selects the security, mode 1 loads it as well. False for an
  // entry whose page is no number.
  bool OpenHistoryEntry(const std::string& entry, int mode);
  // Message 1616 from the broker feeder: with 5000 the feeder's file in the
  // folder "TIME_SET" is loaded (mode 0) or added (any other mode).
  void FeederFileMessage(std::intptr_t arg1, std::intptr_t arg2);
  // Starts the broker feeder program with the window's socket and the mode.
  bool StartFeeder(bool update);
  // The lines written into "Clipboard.txt" and loaded or added from there;
  // the folder and the selected file are put back afterwards.
  void TransferLines(const std::vector<std::string>& lines, bool replace_tabs, bool load);
  // "from Clipboard and Yahoo" and "from AmeriTrade": the window asked, its
  // lines transferred.
  void ClipboardTransfer(bool load);
  void BrokerTransfer(bool load);
  // "Data Feeding" and "Update": the lines of the data-feed window.
  void DataFeedLoad(bool update);

 private:
  void ShowHistoryLists();
  void BuildMenus();

  TDownloadWindow& window_;
  TControls controls_;
  // The receiver of every connection the sources make: none outlives them.
  std::unique_ptr<QObject> context_;
  QFileSystemWatcher* watcher_ = nullptr;
  std::unique_ptr<platform::TMessageSocketServer> feeder_;
};

}  // namespace pendrel
