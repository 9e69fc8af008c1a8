#include "scripts/ui/portfolio_run.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/notifications.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/picture_files.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/download_dialog.h"
#include "price/ui/market_dialogs.h"
#include "scripts/portfolio_files.h"
#include "scripts/portfolio_report.h"
#include "scripts/script_header.h"
#include "scripts/ui/portfolio_maker_window.h"
#include "scripts/ui/solution_progress_window.h"
#include "scripts/ui/solution_runner.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/style_editor_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_window.h"

namespace pendrel {
namespace {

constexpr char kScriptReportFile[] = "$$$Temp1234.$$$";
constexpr char kExplanationFolder[] = "PD_Utils";
constexpr char kExplanationPage[] = "pd_forecast_expl.htm";
constexpr char kNeuralNetClass[] = "TWWPD_NN";

// Slots first..last in view, the moments linear over the table's span.
void ApplySlotView(TForm1& w, std::int32_t first, std::int32_t last) {
  const TFindDynamic& table = w.BarTable();
  const TTime_Set& history = table.History();
  const double n = std::max<std::int32_t>(1, w.BarCount);
  w.ViewFirstSlot = first;
  w.ViewLastSlot = last;
  w.ViewFirstMoment = LinearInterpolate(table.FirstMoment(), table.LastMoment(), 1, n, first);
  w.ViewLastMoment = LinearInterpolate(table.FirstMoment(), table.LastMoment(), 1, n, last);
  w.ViewFirstIndex = history.TimeToAxisIndex(0, w.ViewFirstMoment);
  w.ViewLastIndex = history.TimeToAxisIndex(0, w.ViewLastMoment);
  w.RepaintPanels();
}

std::string MomentText(const TTime_Set& history, double moment) {
  std::string text;
  history.TimeToText(1, false, moment, false, false, false, text);
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::string name = platform::NormalizeSlashes(path);
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

bool MakeFolder(const std::string& folder) {
  if (folder.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(platform::NativePath(folder), error);
  return !error;
}

// An item's script or style: inside the Solutions folder and existing;
// empty otherwise.
std::string SolutionsFile(const std::string& name) {
  const auto inside = PathInsideFolder(SolutionsFolder(), name);
  if (!inside) return {};
  return platform::FindFileIgnoringCase(*inside);
}

}  // namespace

std::string& PortfolioSourceLine() {
  static std::string line;
  return line;
}

void SetViewLastBars(TForm1& window, std::int32_t n) {
  const std::int32_t slot_count = window.BarCount;
  ApplySlotView(window, std::max<std::int32_t>(1, slot_count - n), slot_count);
}

void SetViewAroundLBC(TForm1& window, std::int32_t before, std::int32_t after) {
  const std::int32_t slot_count = window.BarCount;
  const TPredictorProfile* profile = window.LbcProfile();
  const std::int32_t lbc = std::clamp<std::int32_t>(profile != nullptr ? profile->LbcTableBar() : 1,
                                                    1, std::max<std::int32_t>(1, slot_count));
  ApplySlotView(window, std::max<std::int32_t>(1, lbc - before),
                std::min<std::int32_t>(slot_count, lbc + after));
}

void SaveMainChartJpeg(TForm1& window, std::int32_t width, std::int32_t height,
                       const std::string& file_name) {
  if (width < 1 || height < 1) return;
  QImage bitmap(width + 1, height + 1, QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    platform::TCanvas canvas(&bitmap);
    window.DrawMainChart(canvas, false, TRect{0, 0, width, height});
  }
  const auto jpeg = EncodeJpeg(bitmap, PortfolioOutput().JpegQuality & 0xFF);
  // A picture that cannot be written leaves only its line in the report.
  if (jpeg) platform::WriteFileAtomic(file_name, *jpeg);
}

bool LoadPortfolioSecurity(TForm1& window, const std::string& line) {
  PortfolioSourceLine() = line;
  auto loaded = std::make_shared<bool>(false);
  OpenDialogActivateHook() = [loaded](TFF_Open& f) {
    f.SpinEdit1Bars->setValue(PortfolioOutput().BarsAhead);
    // Only a load that changes the history counts: a failed one leaves the
    // history before it in place.
    f.HistoryChanged = false;
    f.Sources().OpenHistoryEntry(LeftShort(PortfolioSourceLine(), kShortStringMax), 1);
    *loaded = f.HistoryChanged && f.TimeSet != nullptr && f.TimeSet->BarCount() > 0;
    ServeSolutionQueue(1);
    OpenDialogCloseRequest() = true;
    ServeSolutionQueue(1);
  };
  MarketDialogHook() = [](RUR_Data& dialog) {
    dialog.AcceptControls();
    dialog.setProperty("modalResult", platform::mrOk);
    MarketDialogAutoClose() = true;
  };
  // The command sizes the table for the loaded bars and the bars ahead
  // (a table that cannot be had keeps its size), marks it not calculated,
  // reloads the indicators, closes the models and views the whole table.
  window.SpeedButton1Click();
  OpenDialogActivateHook() = nullptr;
  MarketDialogHook() = nullptr;
  QDir::setCurrent(QString::fromStdString(platform::NativePath(platform::ProgramFolder())));
  if (TPredictorProfile* profile = window.LbcProfile()) profile->SetLbcPercent(85.0);
  window.RepaintPanels();
  window.ShowFreeMemory();
  return *loaded;
}

std::vector<QWidget*> NeuralNetWindows() {
  std::vector<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits(kNeuralNetClass)) windows.push_back(w);
  return windows;
}

void ReleaseNeuralNetPanels() {
  for (QWidget* w : NeuralNetWindows()) {
    auto* model = qobject_cast<TPredictorForm*>(w);
    if (model == nullptr) continue;
    if (TServePanel* panel = model->ServePanel();
        panel != nullptr && panel->SeparatePanelButton->isChecked())
      panel->SeparatePanelButton->setChecked(false);
  }
}

void RunPortfolio(TForm1& window) {
  // 1.
  const auto chosen =
      platform::OpenFileDialog("Run Portfolio", PortfolioDataFolderPath(), kPortfolioFileFilter);
  if (!chosen || chosen->empty()) return;
  // 2.
  std::vector<TPortfolioOneSecurity> items;
  LoadPortfolioList(items, *chosen);
  const T_PD_All_Options saved_style = CurrentSolutionStyle();
  // 3. The report is rewritten; one that cannot be written is said at once.
  const TPortfolioOutputStruct output = PortfolioOutput();
  const std::string report_file = output.ReportFile;
  const std::string folder = FolderOf(report_file);
  if (!MakeFolder(folder) || !platform::WriteFileAtomic(report_file, "")) {
    platform::MessageBox("Cannot write the report file " + report_file, "",
                         platform::MsgButtons::Ok, platform::MsgIcon::Error);
    return;
  }
  std::string report;
  // 4.
  const std::string now = platform::FromQt(
      QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
  for (const std::string& line : PortfolioReportHead(now)) AppendReportLine(report, line);
  // 5.
  ServeSolutionQueue(1);
  AppendTextFile(ProgramFilePath(kExplanationFolder) + kExplanationPage, report);
  ServeSolutionQueue(1);
  // 6.
  std::int32_t k = 0;
  const std::string script_report = ProgramFilePath("") + kScriptReportFile;
  const std::int32_t view_bars = static_cast<std::int32_t>(std::trunc(output.BarsAhead * 1.25));
  for (const TPortfolioOneSecurity& item : items) {
    if (const auto& write = StyleEditorHooks().WriteSolutionsTarget) write(item.Target);
    BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
    // An item whose history did not load is skipped like one without its
    // script: its block would show the instrument before it.
    if (!LoadPortfolioSecurity(window, item.Security)) continue;
    const std::string script = SolutionsFile(item.Solution);
    if (script.empty()) continue;
    std::string style;
    if (!item.Style.empty()) {
      style = SolutionsFile(item.Style);
      if (style.empty()) continue;
      LoadAllOptionsFromFile(CurrentSolutionStyle(), style);
    }
    window.SpeedButton16Click();
    SetViewLastBars(window, view_bars);
    window.BitBtn1Click();
    if (!window.BarTable().BarsFilled) break;
    const TPortfolioScriptKeys keys = ReadPortfolioScriptHeader(script);
    ServeSolutionQueue(1);
    TPredictorProfile* profile = window.LbcProfile();
    if (keys.UseVerify && profile != nullptr)
      profile->PlaceLBCForShare(15, output.FinalForecast ? 1 : 0, 10.0);
    {
      std::ofstream text(platform::NativePath(script_report), std::ios::binary | std::ios::trunc);
      ServeSolutionQueue(3);
      std::bitset<256> variants;
      for (std::size_t v = 0; v <= 100; ++v) variants.set(v);
      RunSolutionScript(window, text.is_open() ? &text : nullptr, script, false,
                        output.FinalForecast, false, output.PredictionZones, -1, variants, true);
    }
    ServeSolutionQueue(2);
    if (window.SolutionBreak) break;
    ++k;
    const std::string picture = PortfolioPictureName(report_file, k);
    ReleaseNeuralNetPanels();
    SetViewLastBars(window, view_bars);
    ServeSolutionQueue(2);
    SaveMainChartJpeg(window, output.PictureWidth, output.PictureHeight, folder + picture);
    const TTime_Set& history = window.BarTable().History();
    TPortfolioItemBlock block;
    block.Name = item.Name;
    block.Header = item.Header;
    block.LbcText = MomentText(history, profile != nullptr ? profile->Lbc() : 1e10);
    block.LastText = MomentText(history, window.BarTable().LastMoment());
    block.ScriptHeader = keys.HtmlHeader;
    block.BestModel = window.BestModelName;
    block.Picture = picture;
    for (const std::string& line : PortfolioItemLines(block)) AppendReportLine(report, line);
    ServeSolutionQueue(1);
    AppendTextFile(script_report, report);
    ServeSolutionQueue(1);
  }
  // 7.
  AppendReportLine(report, HtmlReportFooter());
  if (!platform::WriteFileAtomic(report_file, report))
    platform::MessageBox("Cannot write the report file " + report_file, "",
                         platform::MsgButtons::Ok, platform::MsgIcon::Error);
  BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  window.CloseAllSolutions();
  CurrentSolutionStyle() = saved_style;
}

void RegisterPortfolioRun() {
  ShellEntryPoints().RunPortfolio = [](QWidget& main_window) {
    if (auto* form = qobject_cast<TForm1*>(&main_window)) RunPortfolio(*form);
  };
}

}  // namespace pendrel
