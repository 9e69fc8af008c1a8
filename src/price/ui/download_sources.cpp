#include "price/ui/download_sources.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "foundation/files/program_files.h"
#include "platform/broker_library.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/message_socket.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/source/portfolio.h"
#include "price/source/source_history.h"
#include "price/source/transfer_files.h"
#include "price/ui/broker_window.h"
#include "price/ui/clipboard_window.h"
#include "price/ui/entry_item_delegate.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_file_dialogs.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// A double click on "Set File" loads the entry at once.
class TDoubleClickFilter : public QObject {
 public:
  TDoubleClickFilter(QObject* parent, std::function<void()> action)
      : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      action_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> action_;
};

std::string NamePart(const std::string& path) {
  const std::string normal = pendrel::platform::NormalizeSlashes(path);
  const std::size_t slash = normal.rfind('/');
  return slash == std::string::npos ? normal : normal.substr(slash + 1);
}

std::string SelectedEntry(const QComboBox* box) {
  // The entries name folders and files: their letters outside the code page
  // are kept.
  return box->currentIndex() >= 0 ? pendrel::platform::FromQtPath(box->currentData().toString())
                                  : std::string();
}

std::string FeederProgram() {
  return pendrel::ProgramFilePath("") + pendrel::kBrokerFeederProgram;
}

bool FeederPresent() {
  return !pendrel::platform::FindFileIgnoringCase(FeederProgram()).empty();
}

}  // namespace

namespace pendrel {

TDataFeedHooks& DataFeedHooks() {
  static TDataFeedHooks hooks;
  return hooks;
}

TDownloadSources::TDownloadSources(TDownloadWindow& window, const TControls& controls)
    : window_(window), controls_(controls), context_(std::make_unique<QObject>()) {
  const TControls& c = controls_;
  QObject* context = context_.get();
  c.GroupBox7->show();
  c.SpeedButton4->show();
  c.SpeedButton5->show();
  for (QPushButton* on : {c.BitBtn13, c.BitBtn16, c.SpeedButton2, c.SpeedButton3})
    on->setEnabled(true);
  for (QComboBox* box : {c.ComboBox5, c.ComboBox6})
    box->setItemDelegate(new TEntryItemDelegate(box));
  FolderHistory = ReadSourceHistory(SourceHistoryPath(kFolderHistoryFile));
  FileHistory = ReadSourceHistory(SourceHistoryPath(kFileHistoryFile));
  ShowHistoryLists();

  QObject::connect(c.SpeedButton2, &QPushButton::clicked, context,
                   [this] { OpenFolderEntry(SelectedEntry(controls_.ComboBox5)); });
  QObject::connect(c.ComboBox5, &QComboBox::activated, context,
                   [this] { OpenFolderEntry(SelectedEntry(controls_.ComboBox5)); });
  QObject::connect(c.SpeedButton3, &QPushButton::clicked, context,
                   [this] { OpenHistoryEntry(SelectedEntry(controls_.ComboBox6), 0); });
  QObject::connect(c.ComboBox6, &QComboBox::activated, context,
                   [this] { OpenHistoryEntry(SelectedEntry(controls_.ComboBox6), 0); });
  c.SpeedButton3->installEventFilter(new TDoubleClickFilter(
      context, [this] { OpenHistoryEntry(SelectedEntry(controls_.ComboBox6), 1); }));
  QObject::connect(c.SpeedButton4, &QPushButton::clicked, context, [this] {
    auto& entries = PortfolioEntries();
    if (!HistoryKey.empty() &&
        std::find(entries.begin(), entries.end(), HistoryKey) == entries.end())
      entries.push_back(HistoryKey);
  });
  QObject::connect(c.SpeedButton5, &QPushButton::clicked, context, [this] {
    const std::string entry = ChoosePortfolioEntry(&window_.Window());
    if (!entry.empty()) OpenHistoryEntry(entry, 0);
  });
  QObject::connect(c.BitBtn11, &QPushButton::clicked, context, [this] { DataFeedLoad(false); });
  QObject::connect(c.BitBtn15, &QPushButton::clicked, context, [this] { DataFeedLoad(true); });
  BuildMenus();

  // Files written into the shown folder by other programs appear in the
  // list.
  watcher_ = new QFileSystemWatcher(context);
  QObject::connect(watcher_, &QFileSystemWatcher::directoryChanged, context,
                   [this] { window_.RefreshFileList(); });
}

TDownloadSources::~TDownloadSources() = default;

void TDownloadSources::BuildMenus() {
  QObject* context = context_.get();
  // "Load" and "Add" each have their menu of further sources.
  PopupMenu2 = Named(new QMenu(&window_.Window()), "PopupMenu2");
  PopupMenu3 = Named(new QMenu(&window_.Window()), "PopupMenu3");
  for (QMenu* menu : {PopupMenu2, PopupMenu3}) {
    const bool load = menu == PopupMenu2;
    QAction* feed = menu->addAction("from eSignal", context, [this, load] {
      (load ? controls_.BitBtn11 : controls_.BitBtn15)->click();
    });
    feed->setObjectName(load ? "fromeSignal1" : "fromeSignal2");
    menu->addAction("Run eSignal Data Manager", context, [] {
      if (DataFeedHooks().RunDataManager) DataFeedHooks().RunDataManager();
    });
    QAction* feeder =
        menu->addAction("from Interactive Broker", context, [this, load] { StartFeeder(!load); });
    feeder->setObjectName(load ? "fr1" : "fromInteractiveBroker1");
    menu->addAction("from Clipboard and Yahoo", context, [this, load] { ClipboardTransfer(load); })
        ->setObjectName(load ? "fromYahoo1" : "fromYahoo2");
    QAction* broker =
        menu->addAction("from AmeriTrade", context, [this, load] { BrokerTransfer(load); });
    broker->setObjectName(load ? "fromAmeriTrade1" : "fromAmeriTrade2");
    QObject::connect(menu, &QMenu::aboutToShow, context, [feeder, broker] {
      feeder->setEnabled(FeederPresent());
      broker->setEnabled(platform::BrokerLibraryAvailable() != 0);
    });
    feeder->setEnabled(FeederPresent());
    broker->setEnabled(platform::BrokerLibraryAvailable() != 0);
  }
  QObject::connect(controls_.BitBtn13, &QPushButton::clicked, context,
                   [this] { PopupMenu2->popup(QCursor::pos()); });
  QObject::connect(controls_.BitBtn16, &QPushButton::clicked, context,
                   [this] { PopupMenu3->popup(QCursor::pos()); });
}

void TDownloadSources::Save() {
  WriteSourceHistory(SourceHistoryPath(kFolderHistoryFile), FolderHistory);
  WriteSourceHistory(SourceHistoryPath(kFileHistoryFile), FileHistory);
}

void TDownloadSources::Timer() {
  controls_.SpeedButton4->setEnabled(!HistoryKey.empty());
  controls_.SpeedButton5->setEnabled(!PortfolioEntries().empty());
  const auto& hooks = DataFeedHooks();
  const bool ready = hooks.Ready && hooks.Ready() && hooks.RequestLines;
  for (QMenu* menu : {PopupMenu2, PopupMenu3})
    for (QAction* action : menu->actions())
      if (action->objectName().startsWith("fromeSignal")) action->setEnabled(ready);
  controls_.BitBtn11->setEnabled(ready);
  controls_.BitBtn15->setEnabled(ready);
  // The watch follows the shown folder.
  const QString shown = ToQt(window_.Directory());
  const QStringList watched = watcher_->directories();
  if (watched.size() != 1 || watched.front() != shown) {
    if (!watched.isEmpty()) watcher_->removePaths(watched);
    if (!shown.isEmpty()) watcher_->addPath(shown);
  }
}

void TDownloadSources::ShowHistoryLists() {
  const auto fill = [](QComboBox* box, const std::vector<std::string>& list) {
    box->blockSignals(true);
    box->clear();
    for (const std::string& entry : list) box->addItem(ToQt(EntryWord(entry, 0)), ToQt(entry));
    box->setCurrentIndex(list.empty() ? -1 : 0);
    box->blockSignals(false);
  };
  fill(controls_.ComboBox5, FolderHistory);
  fill(controls_.ComboBox6, FileHistory);
}

void TDownloadSources::AddToHistory(const std::string& name, const std::string& folder, int page) {
  HistoryKey = FileHistoryEntry(name, folder, page);
  controls_.SpeedButton4->setToolTip(ToQt("Add to Portfolio: " + name));
  PushHistoryEntry(FileHistory, HistoryKey);
  PushHistoryEntry(FolderHistory, FolderHistoryEntry(folder, page));
  ShowHistoryLists();
}

void TDownloadSources::OpenFolderEntry(const std::string& entry) {
  const int page = EntryNumber(entry, 1);
  const std::string folder = EntryWord(entry, 0);
  if (page < 0 || page >= window_.SourcePageCount() || folder.size() <= 2) return;
  window_.SetDirectory(folder);
  window_.ShowSourcePage(page);
  QCoreApplication::processEvents();
}

bool TDownloadSources::OpenHistoryEntry(const std::string& entry, int mode) {
  const int page = EntryNumber(entry, 2);
  if (page < 0) return false;
  const std::string name = EntryWord(entry, 0);
  const std::string folder = EntryWord(entry, 1);
  if (folder.size() > 2) window_.SetDirectory(folder);
  if (page == 0) {
    const bool found = window_.SelectFile(NamePart(name));
    window_.ShowSourcePage(0);
    if (found) {
      window_.AnalyseSelectedFile(nullptr);
      if (mode == 1) window_.Load(nullptr);
    }
  } else if (page == 2) {
    window_.ShowSourcePage(2);
    // The first row whose security is named exactly so; none leaves the
    // selection and loads nothing.
    if (window_.SelectSecurity(name) && mode == 1) window_.Load(nullptr);
  } else if (page < window_.SourcePageCount()) {
    window_.ShowSourcePage(page);
  }
  QCoreApplication::processEvents();
  return true;
}

void TDownloadSources::FeederFileMessage(std::intptr_t arg1, std::intptr_t arg2) {
  if (arg1 != kFeederFileReady || !window_.IsIdle()) return;
  const std::string folder = TransferFolder();
  if (platform::FindFileIgnoringCase(folder + kFeederTransferFile).empty()) return;
  // Whatever fails in the analysis or the import leaves the window as it is.
  try {
    window_.SetDirectory(folder);
    window_.ShowSourcePage(0);
    if (!window_.SelectFile(kFeederTransferFile)) return;
    window_.AnalyseSelectedFile(nullptr);
    if (arg2 != 0)
      window_.Add(nullptr);
    else
      window_.Load(nullptr);
  } catch (const std::exception&) {
  }
}

bool TDownloadSources::StartFeeder(bool update) {
  if (!FeederPresent()) return false;
  if (!feeder_) {
    QPointer<TForm> target(&window_.Window());
    feeder_ = std::make_unique<platform::TMessageSocketServer>(
        "pendrel-feeder", [target](std::int64_t arg1, std::int64_t arg2) {
          // Handled from the event loop, not inside the socket's read.
          if (target)
            platform::PostUserMessage(target, kFeederFileMessage, static_cast<std::intptr_t>(arg1),
                                      static_cast<std::intptr_t>(arg2));
        });
  }
  if (!feeder_->Listen()) {
    platform::MessageBox("The feeder's socket cannot be opened", "", platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
    return false;
  }
  return platform::StartProgram(FeederProgram(), {feeder_->SocketName(), update ? "1" : "0"});
}

void TDownloadSources::TransferLines(const std::vector<std::string>& lines, bool replace_tabs,
                                     bool load) {
  if (!WriteClipboardTransfer(lines, replace_tabs)) {
    platform::MessageBox("Cannot write " + TransferFolder() + kClipboardTransferFile, "",
                         platform::MsgButtons::Ok, platform::MsgIcon::Error);
    return;
  }
  const std::string folder = window_.Directory();
  const std::string selected = window_.SelectedFile();
  const int page = window_.SourcePage();
  window_.SetDirectory(TransferFolder());
  window_.ShowSourcePage(0);
  if (window_.SelectFile(kClipboardTransferFile)) {
    QCoreApplication::processEvents();
    window_.AnalyseSelectedFile(nullptr);
    QCoreApplication::processEvents();
    if (load)
      window_.Load(nullptr);
    else
      window_.Add(nullptr);
    QCoreApplication::processEvents();
  }
  window_.SetDirectory(folder);
  window_.ShowSourcePage(page);
  if (!selected.empty()) window_.SelectFile(selected);
}

void TDownloadSources::ClipboardTransfer(bool load) {
  TFF_Open7_Clip clip;
  clip.setFont(window_.Window().font());
  if (platform::ExecModal(clip) == platform::mrOk) TransferLines(clip.Lines(), true, load);
  window_.ShowTransferredHistory();
}

void TDownloadSources::BrokerTransfer(bool load) {
  if (!platform::BrokerLibraryAvailable()) return;
  // Made on first use and kept with its session until the window goes.
  if (!BrokerWindow) BrokerWindow = new TAneriTradeForm(&window_.Window());
  BrokerWindow->setFont(window_.Window().font());
  std::vector<std::string> lines;
  if (RunBrokerWindow(*BrokerWindow, lines)) TransferLines(lines, false, load);
  window_.ShowTransferredHistory();
}

void TDownloadSources::DataFeedLoad(bool update) {
  const auto& hooks = DataFeedHooks();
  TTime_Set* history = window_.History();
  if (!history || !hooks.RequestLines || !window_.IsIdle()) return;
  window_.ShowSourcePage(0);
  TDataFeedTransfer transfer;
  if (hooks.RequestLines(update, transfer) && !transfer.Lines.empty()) {
    if (!update) {
      history->DataSource = transfer.Source;
      history->LoadedFile = transfer.SourceText;
      history->LoadedFileName = transfer.SourceText;
    }
    window_.AnalyseSelectedFile(&transfer.Lines);
    QCoreApplication::processEvents();
    if (update) {
      window_.Add(&transfer.Lines);
    } else {
      window_.Load(&transfer.Lines);
      history->LoadedFile = transfer.SourceText;
      history->LoadedFileName = transfer.SourceText;
    }
  }
  window_.ShowTransferredHistory();
}

}  // namespace pendrel
