/*
 * Lets the user open and extend the price history, add two indicators to it and keep a list of
 * price data files. InstallPriceHistoryCommands builds the missing buttons and the portfolio page,
 * then connects them to the handlers below. Those change the main window's history or the
 * program's portfolio entries, and after a new bar or indicator they broadcast messages so that
 * other windows catch up. The list box is only a view of PortfolioEntries(): row n stands for
 * entry n, which both the refill and the row handler rely on.
 */
#include "commands/price_history_commands.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/command_controls.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/files/task_file.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/source/portfolio.h"
#include "price/ui/add_record_window.h"
#include "price/ui/main_indicator.h"
#include "shell/main_window_files.h"
#include "shell/notifications.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/main_window.h"

namespace pendrel {
namespace {

// The indicator menu's items of the two buttons.
constexpr std::int32_t kRpoChoice = 2;     // "Relative Price Oscillator"
constexpr std::int32_t kZigzagChoice = 4;  // "Filtered Wave (Zigzag)"

// The bars of the history changed: every window refreshes its copy.
constexpr int kPriceDataAddedMessage = 1389;

constexpr char kPriceDataListFilter[] = "Price Data List (*.pdl);;All files (*)";

// A result below 1 means the indicator found no place, and the message box is shown instead of a
// repaint. The field ranges are recomputed before the repaint, so that the panels are drawn with
// ranges that take in the new values.
void AddIndicator(TForm1& window, std::int32_t choice) {
  TTime_Set& history = window.BarTable().History();
  if (ComputeMainIndicator(history, &window, choice) >= 1) {
    ComputeFieldRanges(history);
    window.RepaintPanels();
  } else {
    platform::MessageBox(platform::Cp1251(u8"Слишком много индексов !"), "",
                         platform::MsgButtons::Ok);
  }
  BroadcastToForms(kInvisibleAfterLbcMessage, 0, 0);
  BroadcastToForms(kRepaintMessage, 0, 0);
}

std::string PortfolioDataFolder() {
  const std::string folder = ProgramFilePath(kPortfolioDataFolder);
  // The dialogs open there, so it has to exist.
  std::error_code error;
  // The error_code form does not throw. A folder that already exists is no error, and if creation
  // fails the path is returned all the same.
  std::filesystem::create_directories(platform::NativePath(folder), error);
  return folder;
}

// Null until InstallPriceHistoryCommands has made the list.
QListWidget* PortfolioList(TForm1& window) {
  // Only the portfolio page's list: the windows the main window owns have
  // lists of that name too.
  return window.TabSheet3->findChild<QListWidget*>("ListBox1");
}

// The first "*"-separated word of an entry.
std::string FirstWord(const std::string& entry) {
  // Without a "*" find gives npos and substr returns the whole entry; "Data/gold.txt*D" gives
  // "Data/gold.txt".
  return entry.substr(0, entry.find('*'));
}

}  // namespace

// To be run once per window: it creates named controls and gives TabSheet3 its layout, and a Qt
// widget takes only one. The handlers hold the window by reference; with the window as the
// connections' context object, Qt drops them when it is destroyed.
void InstallPriceHistoryCommands(TForm1& window) {
  QObject::connect(window.OpenProject1, &QAction::triggered, &window,
                   [&window] { OpenProject1Click(window); });
  window.OpenProject1->setEnabled(true);
  QObject::connect(window.SpeedButton2, &QToolButton::clicked, &window,
                   [&window] { SpeedButton2Click(window); });
  QObject::connect(window.AddPriceData1, &QAction::triggered, &window,
                   [&window] { SpeedButton2Click(window); });

  QToolButton* rpo =
      CommandButton(window.Panel3, "SpeedButton24", "rpo", "Relative Price Oscillator");
  QToolButton* zig = CommandButton(window.Panel3, "SpeedButton27", "zig", "Zigzag");
  // Both go directly after SpeedButton25, so the one inserted last stands first: "zig" goes in,
  // then "rpo" pushes it right, giving SpeedButton25, "rpo", "zig".
  InsertAfter(window.Panel3, window.SpeedButton25, zig);
  InsertAfter(window.Panel3, window.SpeedButton25, rpo);
  QObject::connect(rpo, &QToolButton::clicked, &window, [&window] { SpeedButton24Click(window); });
  QObject::connect(zig, &QToolButton::clicked, &window, [&window] { SpeedButton27Click(window); });

  QPushButton* save_default =
      NewNamedButton(window.Panel6, "BitBtn5", "Save As Default Indicators");
  InsertAfter(window.Panel6, window.CheckBox6, save_default);
  QObject::connect(save_default, &QPushButton::clicked, &window,
                   [&window] { BitBtn5Click(window); });

  auto* page = new QVBoxLayout(window.TabSheet3);
  page->setContentsMargins(2, 2, 2, 2);
  auto* list = new QListWidget(window.TabSheet3);
  list->setObjectName("ListBox1");
  page->addWidget(list, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* save = NewNamedButton(window.TabSheet3, "BitBtn10", "Save");
  QPushButton* open = NewNamedButton(window.TabSheet3, "BitBtn11", "Open");
  buttons->addWidget(save);
  buttons->addWidget(open);
  page->addLayout(buttons);
  QObject::connect(save, &QPushButton::clicked, &window, [&window] { BitBtn10Click(window); });
  QObject::connect(open, &QPushButton::clicked, &window, [&window] { BitBtn11Click(window); });
  // "Create", "Run" and "Options" of the portfolios, where the scripts'
  // subsystem offers them.
  const auto slot_button = [&](const char* name, const char* caption, const char* hint,
                               std::function<void(QWidget&)> TShellEntryPoints::*slot) {
    QPushButton* button = NewNamedButton(window.TabSheet3, name, caption);
    button->setToolTip(hint);
    buttons->addWidget(button);
    // The member pointer is kept, not the function it holds now, so each click and each
    // availability test reads the slot's current content. A portfolio command registered later
    // works without installing the button again.
    QObject::connect(button, &QPushButton::clicked, &window, [&window, slot] {
      if (const auto& run = ShellEntryPoints().*slot) run(window);
    });
    MarkCommandBuilt(*button, [slot] { return static_cast<bool>(ShellEntryPoints().*slot); });
  };
  slot_button("BitBtnMakePortfolio", "Create", "Make Porfolio", &TShellEntryPoints::MakePortfolio);
  slot_button("BitBtnPorfolioNew", "Run", "Run Portfolio", &TShellEntryPoints::RunPortfolio);
  QPushButton* options = NewNamedButton(window.TabSheet3, "BitBtn2", "Options");
  options->setToolTip("Porfolio Options");
  buttons->addWidget(options);
  QObject::connect(options, &QPushButton::clicked, &window, [&window] {
    if (const auto& edit = ShellEntryPoints().EditPortfolioOutput) edit(window.font());
  });
  MarkCommandBuilt(*options,
                   [] { return static_cast<bool>(ShellEntryPoints().EditPortfolioOutput); });
  // The list is its own context object here, so the connection ends with the list.
  QObject::connect(list, &QListWidget::currentRowChanged, list, [list] { ListBox1Click(*list); });
  RefillPortfolioList(*list);
}

void OpenProject1Click(TForm1& window) {
  window.OpenPriceHistoryCommand(false);
}

// The broadcast follows whether or not a record was added, as the window's outcome is not looked
// at; a cancelled entry costs the other windows one needless refresh.
void SpeedButton2Click(TForm1& window) {
  ShowAddPriceRecord(window.font(), window.BarTable());
  BroadcastToForms(kPriceDataAddedMessage, 0, 0);
}

void SpeedButton24Click(TForm1& window) {
  AddIndicator(window, kRpoChoice);
}

void SpeedButton27Click(TForm1& window) {
  AddIndicator(window, kZigzagChoice);
}

void BitBtn5Click(TForm1& window) {
  const std::string name = DefaultIndicatorProfileFile(true);
  if (CheckReadOnly(name, true)) return;
  WriteIndicatorProfile(window.BarTable().History(), name);
}

void BitBtn10Click(TForm1& window) {
  (void)window;
  const auto chosen =
      platform::SaveFileDialog("Save Price Data List", PortfolioDataFolder(), kPriceDataListFilter);
  if (!chosen || chosen->empty()) return;
  // A chosen "list.txt" becomes "list.pdl"; this changed path is both written and named in the
  // error message.
  const std::string path = ChangeFileExt(*chosen, kPriceDataListExtension);
  if (!SavePortfolioTo(path))
    platform::MessageBox("The file " + path + " could not be written.", "",
                         platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

void BitBtn11Click(TForm1& window) {
  const auto chosen =
      platform::OpenFileDialog("Open Price Data List", PortfolioDataFolder(), kPriceDataListFilter);
  if (chosen && !chosen->empty()) LoadPortfolioFrom(*chosen);
  // Rebuilt from the entries the program holds now, whatever became of the load, so the box does
  // not show rows of an earlier list.
  if (QListWidget* list = PortfolioList(window)) RefillPortfolioList(*list);
}

// Adds one item per entry, in the entries' order. Skipping, sorting or merging items here would
// make ListBox1Click show the name of a different entry.
void RefillPortfolioList(QListWidget& list) {
  list.clear();
  for (const std::string& entry : PortfolioEntries()) {
    const std::string full = platform::NormalizeSlashes(FirstWord(entry));
    // With no slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // "Data/gold.txt" gives "gold.txt".
    list.addItem(platform::ToQt(full.substr(full.find_last_of('/') + 1)));
  }
}

void ListBox1Click(QListWidget& list) {
  const int row = list.currentRow();
  const auto& entries = PortfolioEntries();
  // The row is -1 when nothing is current, for instance after the list is cleared, and the entries
  // may have become fewer since the last refill. In both cases the old hint stays.
  if (row < 0 || row >= static_cast<int>(entries.size())) return;
  list.setToolTip(platform::ToQt(FirstWord(entries[static_cast<std::size_t>(row)])));
}

}  // namespace pendrel
