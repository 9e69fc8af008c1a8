// The price-file window's remembered sources, portfolio entries and outside
// feeds: the folder and file histories, the portfolio buttons, the clipboard,
// web, broker and data-feed transfers and the broker feeder's message.
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "foundation/files/program_files.h"
#include "platform/broker_library.h"
#include "platform/dialogs.h"
#include "platform/message_socket.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/source/portfolio.h"
#include "price/source/source_history.h"
#include "price/source/transfer_files.h"
#include "price/ui/broker_window.h"
#include "price/ui/clipboard_window.h"
#include "price/ui/download_dialog.h"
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
  return box->currentIndex() >= 0 ? FromQt(box->currentData().toString()) : std::string();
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

}  // namespace pendrel

void TFF_Open::InitSources() {
  GroupBox7->show();
  SpeedButton4->show();
  SpeedButton5->show();
  for (QPushButton* on : {BitBtn13, BitBtn16, SpeedButton2, SpeedButton3}) on->setEnabled(true);
  for (QComboBox* box : {ComboBox5, ComboBox6})
    box->setItemDelegate(new pendrel::TEntryItemDelegate(box));
  FolderHistory =
      pendrel::ReadSourceHistory(pendrel::SourceHistoryPath(pendrel::kFolderHistoryFile));
  FileHistory = pendrel::ReadSourceHistory(pendrel::SourceHistoryPath(pendrel::kFileHistoryFile));
  ShowHistoryLists();

  connect(SpeedButton2, &QPushButton::clicked, this,
          [this] { OpenFolderEntry(SelectedEntry(ComboBox5)); });
  connect(ComboBox5, &QComboBox::activated, this,
          [this] { OpenFolderEntry(SelectedEntry(ComboBox5)); });
  connect(SpeedButton3, &QPushButton::clicked, this,
          [this] { OpenHistoryEntry(SelectedEntry(ComboBox6), 0); });
  connect(ComboBox6, &QComboBox::activated, this,
          [this] { OpenHistoryEntry(SelectedEntry(ComboBox6), 0); });
  SpeedButton3->installEventFilter(
      new TDoubleClickFilter(this, [this] { OpenHistoryEntry(SelectedEntry(ComboBox6), 1); }));
  connect(SpeedButton4, &QPushButton::clicked, this, [this] {
    auto& entries = pendrel::PortfolioEntries();
    if (!HistoryKey.empty() &&
        std::find(entries.begin(), entries.end(), HistoryKey) == entries.end())
      entries.push_back(HistoryKey);
  });
  connect(SpeedButton5, &QPushButton::clicked, this, [this] {
    const std::string entry = pendrel::ChoosePortfolioEntry(this);
    if (!entry.empty()) OpenHistoryEntry(entry, 0);
  });

  connect(BitBtn11, &QPushButton::clicked, this, [this] { DataFeedLoad(false); });
  connect(BitBtn15, &QPushButton::clicked, this, [this] { DataFeedLoad(true); });
  // "Load" and "Add" each have their menu of further sources.
  PopupMenu2 = pendrel::Named(new QMenu(this), "PopupMenu2");
  PopupMenu3 = pendrel::Named(new QMenu(this), "PopupMenu3");
  for (QMenu* menu : {PopupMenu2, PopupMenu3}) {
    const bool load = menu == PopupMenu2;
    QAction* feed = menu->addAction("from eSignal", this,
                                    [this, load] { (load ? BitBtn11 : BitBtn15)->click(); });
    feed->setObjectName(load ? "fromeSignal1" : "fromeSignal2");
    menu->addAction("Run eSignal Data Manager", this, [] {
      if (pendrel::DataFeedHooks().RunDataManager) pendrel::DataFeedHooks().RunDataManager();
    });
    QAction* feeder =
        menu->addAction("from Interactive Broker", this, [this, load] { StartFeeder(!load); });
    feeder->setObjectName(load ? "fr1" : "fromInteractiveBroker1");
    menu->addAction("from Clipboard and Yahoo", this, [this, load] { ClipboardTransfer(load); })
        ->setObjectName(load ? "fromYahoo1" : "fromYahoo2");
    QAction* broker =
        menu->addAction("from AmeriTrade", this, [this, load] { BrokerTransfer(load); });
    broker->setObjectName(load ? "fromAmeriTrade1" : "fromAmeriTrade2");
    connect(menu, &QMenu::aboutToShow, this, [feeder, broker] {
      feeder->setEnabled(FeederPresent());
      broker->setEnabled(pendrel::platform::BrokerLibraryAvailable() != 0);
    });
    feeder->setEnabled(FeederPresent());
    broker->setEnabled(pendrel::platform::BrokerLibraryAvailable() != 0);
  }
  connect(BitBtn13, &QPushButton::clicked, this, [this] { PopupMenu2->popup(QCursor::pos()); });
  connect(BitBtn16, &QPushButton::clicked, this, [this] { PopupMenu3->popup(QCursor::pos()); });

  // Files written into the shown folder by other programs appear in the
  // list.
  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { RefreshFileList(); });
}

void TFF_Open::SaveSources() {
  pendrel::WriteSourceHistory(pendrel::SourceHistoryPath(pendrel::kFolderHistoryFile),
                              FolderHistory);
  pendrel::WriteSourceHistory(pendrel::SourceHistoryPath(pendrel::kFileHistoryFile), FileHistory);
}

void TFF_Open::SourcesTimer() {
  SpeedButton4->setEnabled(!HistoryKey.empty());
  SpeedButton5->setEnabled(!pendrel::PortfolioEntries().empty());
  const auto& hooks = pendrel::DataFeedHooks();
  const bool ready = hooks.Ready && hooks.Ready() && hooks.RequestLines;
  for (QMenu* menu : {PopupMenu2, PopupMenu3})
    for (QAction* action : menu->actions())
      if (action->objectName().startsWith("fromeSignal")) action->setEnabled(ready);
  BitBtn11->setEnabled(ready);
  BitBtn15->setEnabled(ready);
  // The watch follows the shown folder.
  const QString shown = ToQt(Directory());
  const QStringList watched = watcher_->directories();
  if (watched.size() != 1 || watched.front() != shown) {
    if (!watched.isEmpty()) watcher_->removePaths(watched);
    if (!shown.isEmpty()) watcher_->addPath(shown);
  }
}

void TFF_Open::ShowHistoryLists() {
  const auto fill = [](QComboBox* box, const std::vector<std::string>& list) {
    box->blockSignals(true);
    box->clear();
    for (const std::string& entry : list)
      box->addItem(ToQt(pendrel::EntryWord(entry, 0)), ToQt(entry));
    box->setCurrentIndex(list.empty() ? -1 : 0);
    box->blockSignals(false);
  };
  fill(ComboBox5, FolderHistory);
  fill(ComboBox6, FileHistory);
}

void TFF_Open::AddToHistory(const std::string& name, const std::string& folder, int page) {
  HistoryKey = pendrel::FileHistoryEntry(name, folder, page);
  SpeedButton4->setToolTip(ToQt("Add to Portfolio: " + name));
  pendrel::PushHistoryEntry(FileHistory, HistoryKey);
  pendrel::PushHistoryEntry(FolderHistory, pendrel::FolderHistoryEntry(folder, page));
  ShowHistoryLists();
}

void TFF_Open::OpenFolderEntry(const std::string& entry) {
  const int page = pendrel::EntryNumber(entry, 1);
  const std::string folder = pendrel::EntryWord(entry, 0);
  if (page < 0 || page >= PageControl1->count() || folder.size() <= 2) return;
  SetDirectory(folder);
  PageControl1->setCurrentIndex(page);
  QCoreApplication::processEvents();
}

bool TFF_Open::OpenHistoryEntry(const std::string& entry, int mode) {
  const int page = pendrel::EntryNumber(entry, 2);
  if (page < 0) return false;
  const std::string name = pendrel::EntryWord(entry, 0);
  const std::string folder = pendrel::EntryWord(entry, 1);
  if (folder.size() > 2) SetDirectory(folder);
  if (page == 0) {
    const bool found = SelectFile(NamePart(name));
    PageControl1->setCurrentIndex(0);
    if (found) {
      AnalyseSelectedFile();
      if (mode == 1) Load();
    }
  } else if (page == 2) {
    PageControl1->setCurrentIndex(2);
    // The first row whose security is named exactly so; none leaves the
    // selection and loads nothing.
    for (int row = 0; row < StrGridEquities->rowCount(); ++row) {
      const QTableWidgetItem* item = StrGridEquities->item(row, 0);
      if (item && FromQt(item->text()) == name) {
        StrGridEquities->selectRow(row);
        if (mode == 1) Load();
        break;
      }
    }
  } else if (page < PageControl1->count()) {
    PageControl1->setCurrentIndex(page);
  }
  QCoreApplication::processEvents();
  return true;
}

bool TFF_Open::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kFeederFileMessage) {
    FeederFileMessage(arg1, arg2);
    return true;
  }
  return TForm::UserMessage(message, arg1, arg2);
}

void TFF_Open::FeederFileMessage(std::intptr_t arg1, std::intptr_t arg2) {
  if (arg1 != pendrel::kFeederFileReady || !Idle) return;
  const std::string folder = pendrel::TransferFolder();
  if (pendrel::platform::FindFileIgnoringCase(folder + pendrel::kFeederTransferFile).empty())
    return;
  // Whatever fails in the analysis or the import leaves the window as it is.
  try {
    SetDirectory(folder);
    PageControl1->setCurrentIndex(0);
    if (!SelectFile(pendrel::kFeederTransferFile)) return;
    AnalyseSelectedFile();
    if (arg2 != 0)
      Add();
    else
      Load();
  } catch (const std::exception&) {
  }
}

bool TFF_Open::StartFeeder(bool update) {
  if (!FeederPresent()) return false;
  if (!feeder_) {
    QPointer<TFF_Open> self(this);
    feeder_ = std::make_unique<pendrel::platform::TMessageSocketServer>(
        "pendrel-feeder", [self](std::int64_t arg1, std::int64_t arg2) {
          // Handled from the event loop, not inside the socket's read.
          if (self)
            pendrel::platform::PostUserMessage(self, pendrel::kFeederFileMessage,
                                               static_cast<std::intptr_t>(arg1),
                                               static_cast<std::intptr_t>(arg2));
        });
  }
  if (!feeder_->Listen()) {
    pendrel::platform::MessageBox("The feeder's socket cannot be opened", "",
                                  pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Error);
    return false;
  }
  return pendrel::platform::StartProgram(FeederProgram(),
                                         {feeder_->SocketName(), update ? "1" : "0"});
}

void TFF_Open::TransferLines(const std::vector<std::string>& lines, bool replace_tabs, bool load) {
  if (!pendrel::WriteClipboardTransfer(lines, replace_tabs)) {
    pendrel::platform::MessageBox(
        "Cannot write " + pendrel::TransferFolder() + pendrel::kClipboardTransferFile, "",
        pendrel::platform::MsgButtons::Ok, pendrel::platform::MsgIcon::Error);
    return;
  }
  const std::string folder = Directory();
  const std::string selected = SelectedFile();
  const int page = PageControl1->currentIndex();
  SetDirectory(pendrel::TransferFolder());
  PageControl1->setCurrentIndex(0);
  if (SelectFile(pendrel::kClipboardTransferFile)) {
    QCoreApplication::processEvents();
    AnalyseSelectedFile();
    QCoreApplication::processEvents();
    if (load)
      Load();
    else
      Add();
    QCoreApplication::processEvents();
  }
  SetDirectory(folder);
  PageControl1->setCurrentIndex(page);
  if (!selected.empty()) SelectFile(selected);
}

void TFF_Open::ClipboardTransfer(bool load) {
  TFF_Open7_Clip clip;
  clip.setFont(font());
  if (pendrel::platform::ExecModal(clip) == pendrel::platform::mrOk)
    TransferLines(clip.Lines(), true, load);
  UpdateForecastRange();
  ShowHorizonDates();
}

void TFF_Open::BrokerTransfer(bool load) {
  if (!pendrel::platform::BrokerLibraryAvailable()) return;
  // Made on first use and kept with its session until the window goes.
  if (!BrokerWindow) BrokerWindow = new TAneriTradeForm(this);
  BrokerWindow->setFont(font());
  std::vector<std::string> lines;
  if (pendrel::RunBrokerWindow(*BrokerWindow, lines)) TransferLines(lines, false, load);
  UpdateForecastRange();
  ShowHorizonDates();
}

void TFF_Open::DataFeedLoad(bool update) {
  const auto& hooks = pendrel::DataFeedHooks();
  if (!TimeSet || !hooks.RequestLines || !Idle) return;
  PageControl1->setCurrentIndex(0);
  pendrel::TDataFeedTransfer transfer;
  if (hooks.RequestLines(update, transfer) && !transfer.Lines.empty()) {
    if (!update) {
      TimeSet->DataSource = transfer.Source;
      TimeSet->LoadedFile = transfer.SourceText;
      TimeSet->LoadedFileName = transfer.SourceText;
    }
    AnalyseSelectedFile(&transfer.Lines);
    QCoreApplication::processEvents();
    if (update) {
      Add(&transfer.Lines);
    } else {
      Load(&transfer.Lines);
      TimeSet->LoadedFile = transfer.SourceText;
      TimeSet->LoadedFileName = transfer.SourceText;
    }
  }
  UpdateForecastRange();
  ShowHorizonDates();
  PaintBox1->update();
}

void TFF_Open::RefreshFileList() {
  if (!Idle) return;
  const std::string selected = SelectedFile();
  FillFileList();
  if (!selected.empty()) SelectFile(selected);
}
