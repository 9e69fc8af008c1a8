// Opening a worksheet.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <bitset>
#include <filesystem>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/primitive.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/feeds/data_feed.h"
#include "price/files/task_file.h"
#include "price/history/price_history.h"
#include "price/source/transfer_files.h"
#include "price/ui/clipboard_window.h"
#include "price/ui/data_feed_window.h"
#include "price/ui/download_dialog.h"
#include "scripts/ui/solution_runner.h"
#include "scripts/ui/worksheet_commands.h"
#include "scripts/ui/worksheet_internal.h"
#include "scripts/ui/worksheet_windows.h"
#include "scripts/worksheet_file.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"
#include "shell/ui/worksheet_kinds.h"

namespace pendrel {
namespace {

// The "Main Window View" window, one of the windows made at start.
constexpr char kMainWindowViewForm[] = "SS_S13_PD";
// The last-N choice of the download window.
constexpr int kLastBarsChoice = 1;

std::string BareName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// Appends every newer bar of a text file of the program's own format (the
// month-first dates it writes; a header line can set the time layout).
void AppendTextFile(TTime_Set& history, const std::string& file_name,
                    const std::vector<std::string>* lines) {
  constexpr std::uint8_t kMonthFirstDates = 5;
  constexpr std::int32_t kAllLines = -1;
  const std::uint8_t time_layout = history.IsIntraday() ? 3 : 0;
  history.ImportAsciiFile(file_name, lines, kMissing, {}, true, kMonthFirstDates, time_layout,
                          kAllLines);
}

// The bars an eSignal source downloads, added to the history.
void UpdateFromESignal(TTime_Set& history, TWTSK_Process& progress) {
  TWW_DataFeed* feed = DataFeedWindow();
  if (feed == nullptr) return;
  feed->BitBtn1->show();
  feed->FFr_DF1->LoadInfo(history.DataSource);
  feed->TimeSet = &history;
  PlaceNearCursor(*feed, true, true);
  feed->show();
  progress.SetPanel1("Running Data Manager System");
  feed->ConnectFeed();
  progress.SetPanel1("Update price history");
  std::string name;
  feed->DownloadFromList(0, name);
  feed->BitBtn1->hide();
  feed->hide();
  if (name.empty()) return;
  history.AfterLoad();
  const bool in_memory = name == kFeedLinesMarker;
  AppendTextFile(history, in_memory ? std::string() : name, in_memory ? &feed->Lines : nullptr);
  history.AfterLoad();
}

// Quotes pasted into the clipboard window, read by the price-file window
// into a history of their own and appended from there.
void UpdateFromClipboard(TForm1& w, TTime_Set& history) {
  TFF_Open7_Clip clip(&w);
  clip.setFont(w.font());
  if (history.LastBarTime < kMissing) {
    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    CenturiesToDate(history.LastBarTime - 5 * DayInCenturies, year, month, day, hours, packed);
    clip.Yahoo_DateTimePicker1->setDate(QDate(year, month, day));
  }
  if (platform::ExecModal(clip) != platform::mrOk) return;
  const std::vector<std::string> lines = clip.Lines();
  if (lines.empty() || !WriteClipboardTransfer(lines, false)) return;
  TTime_Set scratch(-1, history.TimeTick);
  THistoryRange range;
  const QFont font = w.font();
  if (!OpenPriceHistory(TransferFolder() + kClipboardTransferFile, range, false, nullptr, &font,
                        scratch))
    return;
  const std::string bars = TransferFolder() + "f128.txt";
  if (!scratch.WriteAsciiFile(bars, 0, false, true)) return;
  history.AfterLoad();
  AppendTextFile(history, bars, nullptr);
  w.PaintBoxM->update();
  history.AfterLoad();
}

// Step 6: the history brought up to date from its source, or cut to its
// newest bars. True when bars were dropped from the front.
bool UpdateOrCut(TForm1& w, TTime_Set& history, const TWWTSK_Dowload& download,
                 TWTSK_Process& progress) {
  if (history.AutoUpdate) {
    const auto shown = [&progress](const std::string& text) { progress.SetPanel2(text); };
    if (history.DataSource.Kind == kSourceFile) {
      // A source file that is gone adds nothing: the stored bars stay.
      history.LoadFromSource(history.DataSource, shown, true, w.BarTable().LastMoment());
      history.AfterLoad();
      // The main window's own update reads what the file holds past the
      // chart's end.
      w.RealTimeUpdate(history.DataSource);
      // Its bars join the history like any other download's.
      history.AfterLoad();
    } else if (history.DataSource.Kind == kSourceESignal) {
      UpdateFromESignal(history, progress);
    } else if (history.DataSource.Kind == kSourceClipboard) {
      UpdateFromClipboard(w, history);
    }
    w.PaintBoxM->update();
    return false;
  }
  if (download.ComboBox1->currentIndex() != kLastBarsChoice) return false;
  std::int32_t removed = 0;
  history.KeepLastBars(download.SpinEdit1->value(), removed);
  if (removed > 0)
    for (const auto& figure : history.Primitives())
      if (auto* primitive = dynamic_cast<TPrimitive*>(figure.get()))
        primitive->ShiftBarAnchors(removed);
  history.AfterLoad();
  return removed > 0;
}

// Steps 9 to 12: the data feed's settings, the LBC, the view time, the
// switches and the view.
void RestoreMainWindowState(TForm1& w, TTime_Set& history, TMultiFile& container) {
  const std::string scratch = ScratchFilePath();
  if (TWW_DataFeed* feed = DataFeedWindow();
      feed != nullptr && container.ExtractTextSection(kRealTimeSection, scratch)) {
    TSpecIniFile ini(scratch);
    ini.ReadControls("OPTIONS", RealTimeControls(*feed));
    feed->GroupBox4->setVisible(feed->CheckBox1->isChecked());
  }
  if (!history.LbcOnLastBar && w.LbcProfile() != nullptr)
    w.LbcProfile()->SetLbc(history.WorksheetLbcBorder);
  w.ComboBoxViewTime->setCurrentIndex(history.WorksheetViewTime);
  w.ComboBoxViewTimeChange();
  BroadcastToForms(kFiguresChangedMessage, 0, 0);

  // A missing section reads every key as its default, the current value.
  container.ExtractTextSection(kUseObjectsSection, scratch);
  const TSpecIniFile ini(scratch);
  TWorksheetObjectSwitches switches = CurrentObjectSwitches();
  ReadObjectSwitches(ini, switches);
  ApplyObjectSwitches(switches);

  const TFindDynamic& table = w.BarTable();
  TWorksheetView current = CurrentWorksheetView(w);
  current.FirstMoment = table.FirstMoment();
  current.LastMoment = table.LastMoment();
  const TWorksheetView view = ClampWorksheetView(
      ReadWorksheetView(ini, current), w.BarCount, table.FirstMoment(), table.LastMoment(),
      history.TimeAxis.Count(), [&history](double t) { return history.TimeToAxisIndex(0, t); });
  w.ViewFirstSlot = view.FirstSlot;
  w.ViewLastSlot = view.LastSlot;
  w.ViewFirstMoment = view.FirstMoment;
  w.ViewLastMoment = view.LastMoment;
  w.ViewFirstIndex = view.FirstIndex;
  w.ViewLastIndex = view.LastIndex;
}

// The task file's own sections, which the history's reader takes.
constexpr char kTaskSectionPrefix[] = "Task File:";

std::string NotRestoredText(const std::vector<std::string>& sections) {
  std::string text =
      "The worksheet was opened without these sections, which could not be restored:";
  for (const std::string& name : sections) text += "\r\n" + name;
  return text;
}

// The sections of the parts a window's reader rejected, each once: a part
// whose section did not decode is named already, and a part the worksheet
// lacked is named by the window's first section.
void NameUnreadParts(const TWorksheetUnread& unread, const std::vector<std::string>& sections,
                     std::vector<std::string>& lost) {
  for (const std::size_t part : unread) {
    if (part >= sections.size()) continue;
    const std::string& name = sections[part].empty() ? sections.front() : sections[part];
    if (std::find(lost.begin(), lost.end(), name) == lost.end()) lost.push_back(name);
  }
}

// Step 15: the windows of every registered kind, kind after kind. The
// directory entries it used are marked in `used`; a section that does not
// decode, or whose settings the window's reader rejected, is named in
// `lost`.
void RecreateModelWindows(TForm1& w, TMultiFile& container, TWorksheetOpening& opening,
                          TWTSK_Process& progress, std::vector<bool>& used,
                          std::vector<std::string>& lost) {
  const std::vector<std::string> names = container.Names();
  for (const std::string& prefix : WorksheetOpenOrder()) {
    const TWorksheetKind* kind = WorksheetKind(prefix);
    if (kind == nullptr) continue;
    for (const int entry : EntriesWithPrefix(names, prefix)) {
      const std::vector<std::string> files = KindFiles(*kind);
      // The section of each part, empty for a part the worksheet lacks.
      std::vector<std::string> sections(kind->Parts.size());
      for (std::size_t i = 0; i < kind->Parts.size(); ++i) {
        const TWorksheetPart& part = kind->Parts[i];
        const int at =
            i == 0 ? entry
            : part.RightAfterFirst
                ? SecondEntry(names, entry, part.Prefix)
                : SiblingEntry(names, names[static_cast<std::size_t>(entry)], prefix, part.Prefix);
        if (at < 0) continue;
        const std::string& name = names[static_cast<std::size_t>(at)];
        sections[i] = name;
        used[static_cast<std::size_t>(at)] = true;
        const bool read = part.Binary ? container.ExtractBinarySection(name, files[i])
                                      : container.ExtractTextSection(name, files[i]);
        if (!read) lost.push_back(name);
      }
      if (!kind->OpenPanel.empty()) progress.SetPanel1(kind->OpenPanel);
      ServeWorksheetQueue(1);
      const TWorksheetUnread unread = kind->Create(w, files, opening);
      ServeWorksheetQueue(2);
      NameUnreadParts(unread, sections, lost);
    }
  }
}

// Step 15's last kind: the strategy curves into the first free slots; the
// number in a section's name is not used.
std::int32_t RestoreStrategyCurves(TForm1& w, TMultiFile& container, TWTSK_Process& progress,
                                   std::vector<bool>& used, std::vector<std::string>& lost) {
  const std::string scratch = ScratchFilePath();
  const std::vector<std::string> names = container.Names();
  std::int32_t k = 0;
  for (const int entry : EntriesWithPrefix(names, kStrategyPrefix)) {
    const std::string& name = names[static_cast<std::size_t>(entry)];
    used[static_cast<std::size_t>(entry)] = true;
    const std::string caption = "Downloading Strategy #" + std::to_string(k + 1);
    progress.SetPanel1(caption);
    ServeWorksheetQueue(1);
    if (!container.ExtractBinarySection(name, scratch)) {
      lost.push_back(name);
      continue;
    }
    const std::int32_t slot = FreeElementSlot();
    if (slot < 0) {
      lost.push_back(name);
      continue;
    }
    std::string error;
    const auto shown = [&progress](const std::string& text) {
      progress.SetPanel1(text);
      ProcessPendingMessages();
    };
    auto curve = TCurveElement::CreateFromFile(w.BarTable(), scratch, shown, caption + " ", error);
    if (curve == nullptr || !PutStrategyElement(slot, std::move(curve))) {
      lost.push_back(name);
      continue;
    }
    ++StrategyElementCount();
    ++k;
  }
  return k;
}

void RunWorksheetSolution(TForm1& w, const std::string& script) {
  if (script.empty()) return;
  const std::string found = platform::FindFileIgnoringCase(script);
  if (found.empty()) return;
  std::bitset<256> variants;
  for (int v = 0; v <= 250; ++v) variants.set(static_cast<std::size_t>(v));
  RunSolutionScript(w, nullptr, found, false, false, false, false, 0, variants, true);
}

// Step 19: "LBC: ", "Last: " and the train and test counts.
void ShowOpenedStatus(TForm1& w) {
  w.ShowLbcStatus();
  w.UpdateStatusCaptions();
  const TTime_Set& history = w.BarTable().History();
  if (history.LastBarTime < kMissing)
    w.StatusPanels[2]->setText(
        platform::ToQt("Last: " + w.ChartMomentText(history.LastBarTime, false)));
}

// Steps 2 to 19 for the chosen file.
void LoadWorksheet(TForm1& w, const TWWTSK_Dowload& download) {
  const std::string& file_name = download.FileName;
  TTime_Set& history = w.BarTable().History();
  ClearKeepOpenMarks();
  TWW_DataFeed* feed = DataFeedWindow();
  if (feed != nullptr) feed->StopRealTime();
  if (QWidget* view = StartupWindow(kMainWindowViewForm); view != nullptr && view->isVisible())
    view->close();

  auto progress = std::make_unique<TWTSK_Process>(&w);
  progress->setWindowTitle(platform::ToQt("Downloading " + BareName(file_name)));
  progress->setFont(w.font());
  progress->show();
  ServeWorksheetQueue(1);

  if (feed != nullptr) feed->Timer1->SetEnabled(false);
  TWTSK_Process* shown = progress.get();
  ReadTaskFile(
      history, file_name, [shown](const std::string& text) { shown->SetPanel1(text); },
      [shown](const std::string& text) { shown->SetPanel2(text); }, false);
  history.LoadedFile = BareName(file_name);
  history.LoadedFileName = BareName(file_name);
  if (feed != nullptr) feed->FFr_DF1->LoadInfo(history.DataSource);
  w.PaintBoxM->update();
  ServeWorksheetQueue(1);
  if (feed != nullptr) feed->Timer1->SetEnabled(true);

  TWorksheetOpening opening;
  opening.HistoryCut = UpdateOrCut(w, history, download, *progress);
  w.AdoptLoadedPriceHistory();

  progress->SetPanel1("Calculate indicators");
  TMultiFile container(file_name);
  const std::string scratch = ScratchFilePath();
  container.ExtractTextSection(kTaskSectionIndicators, scratch);
  ReadIndicatorProfile(history, scratch);
  RestoreMainWindowState(w, history, container);

  w.PaintBoxM->update();
  progress->SetPanel1("Calculation ...");
  ServeWorksheetQueue(1);
  w.BitBtn1Click();
  // A calculation that did not complete restores nothing more.
  if (!w.BarTable().BarsFilled) return;

  std::vector<bool> used(container.Names().size(), false);
  std::vector<std::string> lost;
  RecreateModelWindows(w, container, opening, *progress, used, lost);
  if (RestoreStrategyCurves(w, container, *progress, used, lost) > 0) {
    BroadcastToForms(kRepaintMessage, 0, 0);
    BroadcastToForms(kStrategyElementsMessage, 0, 0);
  }
  // Sections of a window kind this build does not know.
  for (std::size_t i = 0; i < used.size(); ++i) {
    const std::string& name = container.Names()[i];
    if (!used[i] && !name.starts_with(kTaskSectionPrefix)) lost.push_back(name);
  }
  RunWorksheetSolution(w, history.RunSolution);
  progress.reset();
  ShowOpenedStatus(w);
  if (!lost.empty()) platform::MessageBox(NotRestoredText(lost), "");
}

}  // namespace

void OpenWorksheet(TForm1& w) {
  const TWorksheetLock lock;
  if (!lock.Taken) return;
  auto download = std::make_unique<TWWTSK_Dowload>(&w);
  PlaceNearCursor(*download, true, true);
  download->Setup("*.wpd;", AddBackslash(ProgramFilePath(kWorksheetFolder)));
  download->FormShow();
  const bool chosen = platform::ExecModal(*download) == platform::mrOk;
  download->FormClose();
  if (chosen && !download->FileName.empty()) LoadWorksheet(w, *download);

  // Cancelled or not, the main window shows the history it now holds.
  w.UpdateStatusCaptions();
  w.ShowHistoryNotes();
  const TTime_Set& history = w.BarTable().History();
  if (TWW_DataFeed* feed = DataFeedWindow(); feed != nullptr && history.AutoUpdate &&
                                             download->CheckBox1->isChecked() &&
                                             history.BarCount() > 0 && history.SourceUsable) {
    feed->SpeedButton1->setChecked(true);
    feed->SpeedButton1->click();
  }
  w.StatusBar1->update();
}

}  // namespace pendrel
