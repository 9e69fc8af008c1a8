// Saving a worksheet, and what saving and opening share: the order of the
// kinds, the lock and the entry points.
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "price/files/task_file.h"
#include "price/history/price_history.h"
#include "price/ui/data_feed_window.h"
#include "scripts/ui/worksheet_commands.h"
#include "scripts/ui/worksheet_internal.h"
#include "scripts/ui/worksheet_windows.h"
#include "scripts/worksheet_file.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"
#include "shell/ui/worksheet_kinds.h"

namespace pendrel {

// The order in which saving walks the kinds. It holds the same twelve entries as
// WorksheetOpenOrder; only the neural net sits elsewhere, second here and fifth there, so a new
// kind belongs in both lists. Section numbers are handed out along this order, so moving an entry
// changes the numbers that windows receive.
const std::vector<std::string>& WorksheetSaveOrder() {
  static const std::vector<std::string> order = {
      kCompositeTermsPrefix, kNeuralNetPrefix1,    kSimpleModelPrefix, "PLANETARY_LINES_",
      "PHENOMENA_",          kEventModelSection,   "TURBO_CYCLES_",    "EASY_CYCLES_",
      "SIMILARITY_MODEL_",   "INTERMARKET_MODEL_", "TURBO_ASTRO_",     "MARKET_PROFILE_"};
  return order;
}

// The neural net has its turn here only after the simple models, the planetary lines and the
// phenomena.
const std::vector<std::string>& WorksheetOpenOrder() {
  static const std::vector<std::string> order = {
      kCompositeTermsPrefix, kSimpleModelPrefix,   "PLANETARY_LINES_", "PHENOMENA_",
      kNeuralNetPrefix1,     kEventModelSection,   "TURBO_CYCLES_",    "EASY_CYCLES_",
      "SIMILARITY_MODEL_",   "INTERMARKET_MODEL_", "TURBO_ASTRO_",     "MARKET_PROFILE_"};
  return order;
}

namespace {

// Set while a TWorksheetLock holds it. It is a plain bool: it keeps out a second command started
// from messages served in the middle of the first, not another thread.
bool g_busy = false;

}  // namespace

bool WorksheetBusy() {
  return g_busy;
}

// Taken is initialised before the body sets the flag, so it records whether the flag was free. A
// nested lock gets false, and its holder has to give up, as SaveWorksheet does.
TWorksheetLock::TWorksheetLock() : Taken(!g_busy) {
  if (Taken) g_busy = true;
}

// Only the lock that took the flag releases it. If a refused inner lock cleared it, a third
// command could start while the first still runs.
TWorksheetLock::~TWorksheetLock() {
  if (Taken) g_busy = false;
}

std::string CannotSaveWorksheetText(const std::string& file_name) {
  return "Cannot save worksheet into file" + file_name +
         " !\r\nPlease correct the file name and save it once again.";
}

std::string DiskFullWorksheetText(const std::string& file_name, bool old_kept) {
  return "Cannot save worksheet into file" + file_name + " !\r\nThe disk is full. " +
         (old_kept ? "The old worksheet in this file is unchanged." : "Nothing was written.") +
         "\r\nFree some space and save it once again.";
}

std::string WorksheetPathOutsideCodePageText(const std::string& file_name,
                                             const std::string& path) {
  return "PD Worksheet " + file_name + " names " + path +
         ", whose name has letters that the worksheet's code page (1251) lacks.\r\nThe "
         "worksheet keeps them in a form that only this program reads back.";
}

// Lets windows repaint and react during long work. A window may be closed in here, so pointers to
// windows need a new check after the call.
void ServeWorksheetQueue(int times) {
  for (int i = 0; i < times; ++i) ProcessPendingMessages();
}

// The paths run parallel to kind.Parts: files[i] belongs to Parts[i]. Leftovers are deleted first,
// because the scratch names are the same for each window of a kind and a part left unwritten would
// otherwise pick up the previous window's data.
std::vector<std::string> KindFiles(const TWorksheetKind& kind) {
  std::vector<std::string> files;
  for (const TWorksheetPart& part : kind.Parts) {
    files.push_back(ProgramFilePath("Ini") + part.ScratchName);
    DeleteFileIfExists(files.back());
  }
  return files;
}

std::vector<QObject*> RealTimeControls(TWW_DataFeed& feed) {
  return {feed.SpinEdit1, feed.CheckBox_LBC_Last_Bar, feed.CheckBox1, feed.SpinEdit2,
          feed.SpinEdit3};
}

namespace {

// Check boxes 1..4 of the object-use dialog; null where there is none.
std::array<QCheckBox*, 4> ObjectUseBoxes() {
  // The braces set the four pointers to null, which is what callers test when the dialog or a box
  // is missing.
  std::array<QCheckBox*, 4> boxes{};
  if (QWidget* dialog = StartupWindow(kObjectUseForm))
    for (std::size_t i = 0; i < boxes.size(); ++i)
      boxes[i] = dialog->findChild<QCheckBox*>(QString("CheckBox%1").arg(i + 1));
  return boxes;
}

}  // namespace

// The first two switches are read from the dialog and stay at their default when its box is
// missing; the last two come from the run options, whatever boxes 3 and 4 show.
TWorksheetObjectSwitches CurrentObjectSwitches() {
  TWorksheetObjectSwitches switches;
  const auto boxes = ObjectUseBoxes();
  for (std::size_t i = 0; i < 2; ++i)
    if (boxes[i] != nullptr) switches.On[i] = boxes[i]->isChecked();
  switches.On[2] = RunOptions().UsePlanetaryHours;
  switches.On[3] = RunOptions().UseLunarDays;
  return switches;
}

// A switch without a value changes nothing. The options are set before the boxes because boxes 3
// and 4 are then filled from the options, so they show the value in force even when the worksheet
// gave none.
void ApplyObjectSwitches(const TWorksheetObjectSwitches& switches) {
  if (switches.On[2]) RunOptions().UsePlanetaryHours = *switches.On[2];
  if (switches.On[3]) RunOptions().UseLunarDays = *switches.On[3];
  const auto boxes = ObjectUseBoxes();
  for (std::size_t i = 0; i < 2; ++i)
    if (boxes[i] != nullptr && switches.On[i]) boxes[i]->setChecked(*switches.On[i]);
  if (boxes[2] != nullptr) boxes[2]->setChecked(RunOptions().UsePlanetaryHours);
  if (boxes[3] != nullptr) boxes[3]->setChecked(RunOptions().UseLunarDays);
}

// The values are matched to the view's fields by position, so this order has to follow the order
// of the fields in TWorksheetView.
TWorksheetView CurrentWorksheetView(const TForm1& w) {
  return {w.ViewFirstSlot,  w.ViewLastSlot,   w.ViewFirstMoment,
          w.ViewLastMoment, w.ViewFirstIndex, w.ViewLastIndex};
}

namespace {

// The real-time settings and the switches with the view, each through the
// scratch file.
void AddMainWindowSections(TForm1& w, TMultiFile& container) {
  const std::string scratch = ScratchFilePath();
  if (TWW_DataFeed* feed = DataFeedWindow()) {
    DeleteFileIfExists(scratch);
    TSpecIniFile ini(scratch);
    ini.WriteControls("OPTIONS", RealTimeControls(*feed));
    // The values have to be on disk before the import, which reads the scratch file by its name.
    ini.UpdateFile();
    container.ImportTextFile(scratch, kRealTimeSection);
  }
  // The same scratch path serves both sections; without this deletion the real-time "OPTIONS"
  // could be carried into the second one.
  DeleteFileIfExists(scratch);
  TSpecIniFile ini(scratch);
  WriteObjectSwitches(ini, CurrentObjectSwitches());
  WriteWorksheetView(ini, CurrentWorksheetView(w));
  ini.UpdateFile();
  container.ImportTextFile(scratch, kUseObjectsSection);
}

// One window's sections under number n; false when its writer wrote none.
bool AddWindowSections(const TWorksheetKind& kind, QWidget& window, std::int32_t n,
                       TMultiFile& container) {
  const std::vector<std::string> files = KindFiles(kind);
  // On false nothing has been added to the container, and the caller keeps n for the next window.
  if (!kind.Write(window, files)) return false;
  for (std::size_t i = 0; i < kind.Parts.size(); ++i) {
    const TWorksheetPart& part = kind.Parts[i];
    // The event model's section carries no number.
    const std::string name = kind.ClassName.empty() ? part.Prefix : NumberedSection(part.Prefix, n);
    if (part.Binary)
      container.ImportBinaryFile(files[i], name);
    else
      container.ImportTextFile(files[i], name);
  }
  return true;
}

// The number n runs on across the kinds instead of restarting for each. With two composite windows
// and one neural net, the sections are numbered 0 and 1, then 2. The event model is written from
// the main window and uses up a number although its section name shows none, so the numbers may
// have a gap.
void AddModelWindowSections(TForm1& w, TMultiFile& container, TWTSK_Process& progress) {
  std::int32_t n = 0;
  for (const std::string& prefix : WorksheetSaveOrder()) {
    const TWorksheetKind* kind = WorksheetKind(prefix);
    if (kind == nullptr) continue;
    if (kind->ClassName.empty()) {
      if (AddWindowSections(*kind, w, n, container)) ++n;
      continue;
    }
    for (const QPointer<TForm>& form : platform::LiveWindows()) {
      // The list holds QPointers, which turn null when their window is destroyed. The class name
      // must match exactly, so a window of a derived class with its own meta-object is not taken
      // for its base.
      if (!form || form->metaObject()->className() != kind->ClassName) continue;
      if (!kind->SavePanel.empty()) progress.SetPanel1(kind->SavePanel);
      ServeWorksheetQueue(1);
      // A window closed while the queue was served is passed over.
      if (form && AddWindowSections(*kind, *form, n, container)) ++n;
    }
  }
}

void AddStrategySections(TMultiFile& container, TWTSK_Process& progress) {
  const std::string scratch = ScratchFilePath();
  // k counts the curves found and appears only in the caption; the section carries the slot.
  // Curves in slots 2 and 5 are announced as #1 and #2 but stored under 2 and 5, so their places
  // are kept.
  std::int32_t k = 0;
  for (std::int32_t slot = 1; slot <= kStrategySlots; ++slot) {
    // The cast gives null both for an empty slot and for an element that is no curve.
    const auto* curve = dynamic_cast<const TCurveElement*>(StrategyElement(slot));
    if (curve == nullptr) continue;
    ++k;
    const std::string caption = "Writing Strategy #" + std::to_string(k);
    progress.SetPanel1(caption);
    ServeWorksheetQueue(1);
    DeleteFileIfExists(scratch);
    const auto shown = [&progress](const std::string& text) {
      progress.SetPanel1(text);
      ProcessPendingMessages();
    };
    if (curve->SaveToFile(scratch, shown, caption + " "))
      container.ImportBinaryFile(scratch, NumberedSection(kStrategyPrefix, slot));
  }
}

}  // namespace

namespace {

// The first path of the container (a settings value, else a whole line)
// whose letters the code page lacks; empty when there is none.
std::string PathOutsideCodePage(const TMultiFile& container) {
  for (const std::vector<std::string>& section : container.Sections())
    for (const std::string& line : section)
      if (platform::HoldsMarkedLetters(line)) {
        // Cuts at the first "=": "File=C:\a=b" gives "C:\a=b", and a line without "=" is returned
        // whole.
        const std::size_t equals = line.find('=');
        return equals == std::string::npos ? line : line.substr(equals + 1);
      }
  return {};
}

// The container written once over the file: a save that fails or is cut
// short leaves the old worksheet as it was. Empty when written, else the
// message of the failure.
std::string WriteWorksheetFile(TMultiFile& container, const std::string& file_name) {
  // Asked before the write, since afterwards a file found there might be the new one.
  const bool old_file = !platform::FindFileIgnoringCase(file_name).empty();
  // Has to exist before WriteSections runs, as its list is read below to learn why the write
  // failed.
  platform::TFailedWrites failed;
  if (container.WriteSections(file_name)) return {};
  // A used-up disk quota (EDQUOT) counts as a full disk: in both cases freeing space helps,
  // whereas other errors ask for another file name.
  const bool full = std::any_of(
      failed.List().begin(), failed.List().end(),
      [](const platform::TFailedWrite& f) { return f.Error == ENOSPC || f.Error == EDQUOT; });
  return full ? DiskFullWorksheetText(file_name, old_file) : CannotSaveWorksheetText(file_name);
}

}  // namespace

// Runs in fixed steps: lock, options dialog, history sections, then main window, model windows and
// strategies, and last the single write. Leaving at any step before the write does not touch the
// file on disk.
void SaveWorksheet(TForm1& w) {
  // Taken before the dialog opens and held to the end, because the dialog and the served queue
  // both let the user choose the command again.
  const TWorksheetLock lock;
  if (!lock.Taken) return;
  TTime_Set& history = w.BarTable().History();
  if (!TWTSK_Save::Execute(history, &w)) return;
  // Read after Execute, which stores the dialog's file name in the history. The copy keeps the
  // write and the messages on one name while the queue is served.
  const std::string file_name = history.TaskFile;

  // The whole worksheet is built in memory, the history's sections first,
  // and written once at the end.
  TMultiFile container("");
  container.ClearSections();
  w.setEnabled(false);
  const bool natal = ProgramCharts()[0].Moment != w.DefaultChartMoment;
  // Without an LBC profile the value is stored as kMissing.
  const double lbc = w.LbcProfile() != nullptr ? w.LbcProfile()->Lbc() : kMissing;
  // currentIndex is -1 when nothing is chosen; max turns that into 0 before the cast, which would
  // otherwise make it 255.
  const auto view_time = static_cast<std::uint8_t>(std::max(w.ComboBoxViewTime->currentIndex(), 0));
  const bool made = AddTaskSections(history, container, view_time, lbc, natal);
  w.setEnabled(true);
  if (!made) {
    platform::MessageBox(CannotSaveWorksheetText(file_name), "");
    return;
  }

  auto progress = std::make_unique<TWTSK_Process>(&w);
  progress->setFont(w.font());
  progress->setWindowTitle("Writing PD worksheet");
  progress->SetPanel1("Writing PD worksheet");
  progress->show();
  ServeWorksheetQueue(2);

  AddMainWindowSections(w, container);
  ServeWorksheetQueue(1);
  AddModelWindowSections(w, container, *progress);
  AddStrategySections(container, *progress);

  progress->SetPanel1("Finalizing...");
  ServeWorksheetQueue(1);
  const std::string failure = WriteWorksheetFile(container, file_name);
  // The progress window stays on top, so it is removed before a message box appears.
  progress.reset();
  // A container that could not be written is no saved worksheet.
  if (!failure.empty()) {
    platform::MessageBox(failure, "");
    return;
  }
  platform::MessageBox("PD Worksheet " + file_name + " saved!", "");
  // Comes only after a successful save: the file is written, and this merely tells of the first
  // path with such letters.
  if (const std::string path = PathOutsideCodePage(container); !path.empty())
    platform::MessageBox(WorksheetPathOutsideCodePageText(file_name, path), "");
}

void RegisterWorksheetCommands() {
  // The shell passes a plain QWidget; a window that is no TForm1 is ignored.
  ShellEntryPoints().SaveWorksheet = [](QWidget& main_window) {
    if (auto* w = qobject_cast<TForm1*>(&main_window)) SaveWorksheet(*w);
  };
  ShellEntryPoints().OpenWorksheet = [](QWidget& main_window) {
    if (auto* w = qobject_cast<TForm1*>(&main_window)) OpenWorksheet(*w);
  };
}

}  // namespace pendrel
