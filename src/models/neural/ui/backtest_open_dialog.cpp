/*
 * Shows a modal list of saved back testing files and lets the user accept one only if it passes a
 * check. A change of the highlighted row runs RefreshCheck, which reads the file into the shared
 * info record, reports on testing points and model files, and loads the legend page. Its verdict
 * stays in failed_, from which Timer1Timer sets the OK button. The intervals button can change the
 * number of available points and then repeats the check. List rows and files_ share their
 * positions, so a row number is enough to find the full path.
 */
#include "models/neural/ui/backtest_open_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/text/report_frame.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/ui/net_file_dialogs.h"
#include "models/neural/ui/training_regime_dialogs.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"

using pendrel::Named;
using pendrel::platform::ToQt;

namespace {

constexpr int kIntervalsChanged = 1349;
// One page reused for each entry that has no legend page of its own.
constexpr char kLegendPage[] = "Temp$.htm";

std::string Upper(std::string text) {
  // Taking each byte as unsigned char keeps values above 127 within the range std::toupper
  // accepts.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string FilePart(const std::string& path) {
  // Either kind of slash ends the folder part, and a name without one is returned whole.
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

namespace pendrel {

std::vector<std::string> BackTestingScenarioFiles() {
  std::vector<std::string> files;
  const std::string lib = ProgramFilePath("Lib");
  const std::string reports = ProgramFilePath("Reports");
  // Folder and name are joined without a separator, so the folder strings must bring their own at
  // the end.
  for (const std::string& name : platform::FindFiles(lib, "*.BT")) files.push_back(lib + name);
  for (const std::string& name : platform::FindFiles(lib, "*.BT_Results"))
    files.push_back(lib + name);
  for (const std::string& name : platform::FindFiles(reports, "*.bt_result"))
    files.push_back(reports + name);
  return files;
}

std::string ChooseBackTestingScenario(const std::string& current_file, TPerBarTable& table,
                                      const TQoraDoubleList& moments, std::int32_t bars_after_lbc,
                                      TPredictorProfile* profile) {
  TWWPD_NN_BT_Open dialog(table, moments, bars_after_lbc, profile);
  // The constructor has already connected the row signal, so this also fills the check text and
  // legend before the dialog appears.
  dialog.Highlight(current_file);
  if (platform::ExecModal(dialog) != platform::mrOk) return {};
  return dialog.Chosen();
}

}  // namespace pendrel

// The table, the moments and the profile are borrowed, not copied, and must outlive the dialog.
// The profile may be null, which makes the intervals button do nothing.
TWWPD_NN_BT_Open::TWWPD_NN_BT_Open(pendrel::TPerBarTable& table,
                                   const pendrel::TQoraDoubleList& moments,
                                   std::int32_t bars_after_lbc, pendrel::TPredictorProfile* profile,
                                   QWidget* parent)
    : TQoraFontForm(parent),
      table_(table),
      moments_(moments),
      bars_after_lbc_(bars_after_lbc),
      profile_(profile),
      info_(std::make_unique<pendrel::TBack_Testing_Info>()) {
  setObjectName("WWPD_NN_BT_Open");
  setWindowTitle("Open Back Testing Scenario");
  resize(640, 420);
  auto* column = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout();
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  WebBrowser1 = Named(new TNetPageViewer(this), "WebBrowser1");
  lists->addWidget(ListBox1, 1);
  lists->addWidget(WebBrowser1, 2);
  column->addLayout(lists, 1);
  auto* check = new QHBoxLayout();
  Panel3 = Named(new QLabel(this), "Panel3");
  Panel3->setWordWrap(true);
  BitBtn8 = Named(new QPushButton("...", this), "BitBtn8");
  BitBtn8->setToolTip("Training/Testing Intervals");
  check->addWidget(Panel3, 1);
  check->addWidget(BitBtn8);
  column->addLayout(check);
  auto* buttons = new QHBoxLayout();
  BitBtn7 = Named(new QPushButton("Options", this), "BitBtn7");
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addWidget(BitBtn7);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  column->addLayout(buttons);
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);

  files_ = pendrel::BackTestingScenarioFiles();
  const std::string reports = pendrel::ProgramFilePath("Reports");
  for (const std::string& file : files_) {
    // A path that starts with the reports folder is shown with a "Reports/" prefix, which tells it
    // from a file of the same name in "Lib". Only the label differs; files_ keeps the full path.
    const bool in_reports = file.compare(0, reports.size(), reports) == 0;
    ListBox1->addItem(ToQt(in_reports ? "Reports/" + FilePart(file) : FilePart(file)));
  }
  BitBtn1->setEnabled(false);

  // Connected after the list is filled, so adding the items can't start a check on a half-built
  // dialog.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RefreshCheck(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  Timer1->start();
}

TWWPD_NN_BT_Open::~TWWPD_NN_BT_Open() = default;

void TWWPD_NN_BT_Open::Highlight(const std::string& file) {
  const std::string wanted = Upper(FilePart(file));
  // The first match wins, so of two equal names the "Lib" file, listed earlier, is highlighted. An
  // empty name matches nothing.
  for (std::size_t k = 0; k < files_.size(); ++k)
    if (!wanted.empty() && Upper(FilePart(files_[k])) == wanted) {
      ListBox1->setCurrentRow(static_cast<int>(k));
      return;
    }
  // Falls back to the first entry, but leaves a row that is already highlighted alone.
  if (!files_.empty() && ListBox1->currentRow() < 0) ListBox1->setCurrentRow(0);
}

std::string TWWPD_NN_BT_Open::Chosen() const {
  const int row = ListBox1->currentRow();
  return row >= 0 && row < static_cast<int>(files_.size()) ? files_[static_cast<std::size_t>(row)]
                                                           : std::string{};
}

void TWWPD_NN_BT_Open::RefreshCheck() {
  const std::string file = Chosen();
  // Assumed failed until the check is through, so the early return for an empty choice leaves OK
  // disabled.
  failed_ = true;
  if (file.empty()) {
    Panel3->clear();
    WebBrowser1->clear();
    Timer1Timer();
    return;
  }
  // The record is reused from entry to entry and must not carry over the previous file's contents.
  info_->Clear();
  std::string error;
  const bool read = pendrel::ReadBackTestingInfo(*info_, file, table_, moments_, false, error);
  // Kept in a member because BitBtn8Click passes it to the intervals dialog.
  needed_ = info_->TestingPointsNeeded();
  const std::string available = std::to_string(bars_after_lbc_);
  std::string text;
  bool red = false;
  if (!read) {
    text = error;
    red = true;
  } else if (bars_after_lbc_ < needed_) {
    text = "Back Testing needs " + std::to_string(needed_) + " testing points, while available " +
           available + " testing points only!!!";
    red = true;
  } else {
    text =
        "Back Testing needs " + std::to_string(needed_) + " testing points, available " + available;
  }
  // Missing model files replace the text about testing points, even when that was an error too.
  // After a failed read the read error stays.
  if (read) {
    const std::string missing = info_->MissingModelsText();
    if (!missing.empty()) {
      text = "Error! Can not find files: " + missing + "!";
      red = true;
    }
  }
  Panel3->setText(ToQt(text));
  Panel3->setStyleSheet(red ? "color: red;" : "");
  failed_ = red;

  // The legend: a page of the same name beside the file, else the legend
  // lines as text.
  std::filesystem::path page(pendrel::platform::NativePath(file));
  // For "swing.bt" this looks for "swing.htm" in the same folder.
  page.replace_extension(".htm");
  std::string shown =
      pendrel::platform::FindFileIgnoringCase(pendrel::platform::FromNativePath(page.string()));
  if (shown.empty()) {
    std::string html;
    // Legend lines are plain text, so they are escaped to keep characters such as "<" from being
    // taken as markup.
    for (const std::string& line : info_->Legend) html += pendrel::HtmlEscape(line) + "<br>\r\n";
    if (info_->Legend.empty()) html = "<br>\r\n";
    shown = pendrel::ProgramFilePath("") + kLegendPage;
    pendrel::platform::WriteFileAtomic(shown, html);
  }
  // The fallback page keeps one address while its content changes with the entry; emptying the
  // source and reloading makes the viewer take the new content.
  WebBrowser1->setSource(QUrl());
  WebBrowser1->setSource(QUrl::fromLocalFile(ToQt(shown)));
  WebBrowser1->reload();
  // Updates OK at once, without waiting for the next timer step.
  Timer1Timer();
}

void TWWPD_NN_BT_Open::Timer1Timer() {
  BitBtn1->setEnabled(ListBox1->currentRow() >= 0 && !failed_);
}

void TWWPD_NN_BT_Open::BitBtn8Click() {
  if (profile_ == nullptr) return;
  if (!pendrel::ShowIntervalsDialog(static_cast<std::int32_t>(needed_), -1, *profile_)) return;
  pendrel::BroadcastToForms(kIntervalsChanged, 0, 0);
  std::int32_t last = -1;
  // Finds the last axis index whose moment is not after the LBC, or -1 if there is none.
  for (std::int32_t k = 0; k < moments_.Count(); ++k)
    if (moments_.Get(k) <= profile_->Lbc()) last = k;
  // With 100 bars and last at 79, 20 bars remain; with last at -1 all 100 count. An LBC beyond the
  // bars would give a negative number, which is raised to 0.
  bars_after_lbc_ = std::max(0, table_.History().BarCount() - 1 - last);
  RefreshCheck();
}

void TWWPD_NN_BT_Open::BitBtn7Click() {
  // The entry point may be empty, in which case the button does nothing.
  if (pendrel::ShellEntryPoints().ShowBackTestingOptions)
    pendrel::ShellEntryPoints().ShowBackTestingOptions();
}
