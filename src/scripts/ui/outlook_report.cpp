/*
 * Lets the user pick a script, its variants and some options, then runs that script at several
 * drawn chart positions and gathers the pictures into one HTML page. RunOutlookReport drives it:
 * it shows the chooser window modally, reads the choices from the window's controls after it has
 * hidden itself, and loops over the positions. Each round moves the profile's LBC, runs the
 * script, saves the main chart as a JPEG and closes the solutions again. The LBC and the current
 * solution style are shared with the rest of the program, so they are saved before the chooser
 * opens and put back after the loop. The page text grows in memory and is written once at the end.
 */
#include "scripts/ui/outlook_report.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/notifications.h"
#include "foundation/text/report_frame.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "scripts/portfolio_report.h"
#include "scripts/script_format.h"
#include "scripts/script_header.h"
#include "scripts/style_files.h"
#include "scripts/ui/open_scenario_window.h"
#include "scripts/ui/portfolio_run.h"
#include "scripts/ui/solution_progress_window.h"
#include "scripts/ui/solution_runner.h"
#include "scripts/ui/solution_target.h"
#include "scripts/ui/style_list_delegate.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_window.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {
namespace {

using pendrel::Named;
using pendrel::NamedSpin;

// Reads the whole script and then cuts the list to n lines; a shorter script comes back as it is.
std::vector<std::string> FirstLines(const std::string& path, std::size_t n) {
  std::vector<std::string> lines;
  ReadScriptLines(path, lines);
  if (lines.size() > n) lines.resize(n);
  return lines;
}

}  // namespace
}  // namespace pendrel

using namespace pendrel;

// Builds the controls and their connections, but reads no scripts or styles. The lists are filled
// by FormShow on the first show, so table and profile are just stored here and may be null.
TWWPD_T_Solutions_Preview::TWWPD_T_Solutions_Preview(TFindDynamic* table,
                                                     TPredictorProfile* profile, QWidget* parent)
    : TQoraFontForm(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      table_(table),
      profile_(profile) {
  setObjectName("WWPD_T_Solutions_Preview");
  setWindowTitle("Pendrels Outlook Report");
  resize(820, 560);
  auto* layout = new QHBoxLayout(this);

  auto* left = new QVBoxLayout();
  GroupBox1 = Named(new QGroupBox("PD Scenario Scripts", this), "GroupBox1");
  auto* scripts = new QVBoxLayout(GroupBox1);
  ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
  scripts->addWidget(ListBox1);
  left->addWidget(GroupBox1, 2);
  GroupBox2 = Named(new QGroupBox("Styles", this), "GroupBox2");
  auto* styles = new QVBoxLayout(GroupBox2);
  CheckListBox1 = Named(new TCheckListBox(GroupBox2), "CheckListBox1");
  // The delegate asks StyleItemText for a row's text when it draws it, so style_names_ has to stay
  // in step with the rows of the list.
  CheckListBox1->setItemDelegate(new TStyleListDelegate(
      this, [this](int row) { return StyleItemText(row); }, true));
  CheckListBox1->setUniformItemSizes(true);
  styles->addWidget(CheckListBox1);
  left->addWidget(GroupBox2, 1);
  GroupBox3 = Named(new QGroupBox("Target", this), "GroupBox3");
  auto* target = new QVBoxLayout(GroupBox3);
  Frame_Stock_Index1 = Named(new TFrame_Stock_Index(GroupBox3), "Frame_Stock_Index1");
  // Hidden until ShowScriptInfo meets a script that lets the target vary. BitBtn1Click relies on
  // this state to decide whether there is a target to save.
  Frame_Stock_Index1->hide();
  target->addWidget(Frame_Stock_Index1);
  left->addWidget(GroupBox3);
  auto* options = Named(new QGroupBox("Options", this), "GroupBox4");
  auto* form = new QFormLayout(options);
  // Adds one captioned option line; a null unit leaves out the label behind the spin box.
  const auto row = [&](const char* caption, QSpinBox* spin, const char* unit) {
    auto* line = new QHBoxLayout();
    line->addWidget(spin);
    if (unit != nullptr) line->addWidget(new QLabel(unit, options));
    form->addRow(caption, line);
  };
  SpinEditShifts = NamedSpin(options, "SpinEditShifts", 2, 100, 10);
  SpinEditBefore = NamedSpin(options, "SpinEditBefore", 0, 10000, 50);
  SpinEditAfter = NamedSpin(options, "SpinEditAfter", 10, 10000, 100);
  SpinEditWidth = NamedSpin(options, "SpinEditWidth", 50, 5000, 450);
  SpinEditHeight = NamedSpin(options, "SpinEditHeight", 50, 5000, 250);
  row("Shift LBC", SpinEditShifts, "times");
  row("View before LBC", SpinEditBefore, "ticks");
  row("View after LBC", SpinEditAfter, "ticks");
  row("Width", SpinEditWidth, nullptr);
  row("Height", SpinEditHeight, nullptr);
  left->addWidget(options);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  left->addLayout(buttons);
  layout->addLayout(left, 2);

  auto* right = new QVBoxLayout();
  Panel3 = Named(new QWidget(this), "Panel3");
  auto* menu = new QVBoxLayout(Panel3);
  menu->setContentsMargins(0, 0, 0, 0);
  ComboBoxMenu = Named(new QComboBox(Panel3), "ComboBoxMenu");
  menu->addWidget(ComboBoxMenu);
  CheckListBoxMenu = Named(new TCheckListBox(Panel3), "CheckListBoxMenu");
  CheckListBoxMenu->setMaximumHeight(120);
  CheckListBoxMenu->hide();
  menu->addWidget(CheckListBoxMenu);
  Panel3->hide();
  right->addWidget(Panel3);
  // A viewer that runs no scripts and fetches nothing remote: the
  // descriptions come with the scripts.
  WebBrowser1 = Named(new QTextBrowser(this), "WebBrowser1");
  WebBrowser1->setOpenLinks(false);
  WebBrowser1->setOpenExternalLinks(false);
  right->addWidget(WebBrowser1, 1);
  layout->addLayout(right, 3);

  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(300);
  // The timer is a child of the window, so the captured pointer does not outlive it.
  Timer1->OnTimer = [this] { Timer1Timer(); };

  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBox1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    setProperty("modalResult", platform::mrCancel);
    hide();
  });
  // OK starts disabled, and Timer1Timer decides from then on. Before FormShow has run, scripts_ is
  // empty, so a tick finds no selection and leaves the button off.
  BitBtn1->setEnabled(false);
  Timer1->SetEnabled(true);
}

// A window can be shown more than once; the flag keeps a later show from refilling the lists and
// losing the user's selection and ticks.
void TWWPD_T_Solutions_Preview::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

void TWWPD_T_Solutions_Preview::FormShow() {
  // 1.
  const std::int32_t bars = table_ != nullptr ? table_->History().BarCount() : 0;
  // The bars from the LBC to the end of the history. With 1000 bars and the LBC at index 900 this
  // gives 100; without a profile the index counts as 0 and the full bar count remains.
  testing_bars_ = bars - (profile_ != nullptr ? profile_->LbcBarIndex() : 0);
  // 2, 3.
  QDir::setCurrent(QString::fromStdString(platform::NativePath(SolutionsFolder())));
  ListBox1->clear();
  scripts_.clear();
  // One entry goes into scripts_ and one into the list box per script, in the same order, so a
  // list row is also an index into scripts_.
  for (const std::string& name : ListSolutionScripts()) {
    // The flags and the menu are taken from the first ten lines; ShowScriptInfo reads the full
    // script later if it needs the description.
    const TScriptHeader header = ReadScriptHeader(FirstLines(SolutionsFolder() + name, 10));
    TScriptData data;
    data.VaryTarget = header.VaryTarget;
    data.BackTested = header.BackTested;
    // A script without a menu keeps the default text of TScriptData.
    if (!header.VariantMenu.empty()) data.Menu = header.VariantMenu;
    scripts_.push_back(data);
    ListBox1->addItem(ToQt(name));
  }
  // 4.
  PriceIndexKindSet kinds;
  kinds.set();
  ShowSolutionsTarget(*Frame_Stock_Index1, table_, kinds, Target);
  // 5.
  ShowScriptInfo();
  // 6.
  CheckListBox1->clear();
  style_names_.clear();
  for (const std::string& name : ListStyleFiles()) {
    CheckListBox1->AddItem(name);
    style_names_.push_back(StyleFileName(SolutionsFolder() + name));
  }
  // Sets the OK button at once instead of waiting for the next 300 ms tick.
  Timer1Timer();
}

// The current row, or -1 when nothing is current or the row has no entry in scripts_. Callers test
// for a negative value before indexing.
int TWWPD_T_Solutions_Preview::Selected() const {
  const int row = ListBox1->currentRow();
  return row >= 0 && static_cast<std::size_t>(row) < scripts_.size() ? row : -1;
}

bool TWWPD_T_Solutions_Preview::TargetShown() const {
  // Asks for the hidden flag rather than visibility, because a child of a window that is not on
  // screen counts as invisible even when it was never hidden.
  return !Frame_Stock_Index1->isHidden();
}

std::string TWWPD_T_Solutions_Preview::StyleItemText(int index) const {
  // Both sizes are checked because the list and style_names_ change one after the other: while
  // FormShow fills them, a new row exists briefly before its name does. Such a row gets an empty
  // text.
  if (index < 0 || static_cast<std::size_t>(index) >= style_names_.size() ||
      index >= CheckListBox1->count())
    return {};
  const std::string file = CheckListBox1->ItemText(index);
  return StyleEntryText(style_names_[static_cast<std::size_t>(index)], file);
}

// Brings the variant panel, the target frame and the description page in line with the selected
// script. Without a selection all of them stay as they were.
void TWWPD_T_Solutions_Preview::ShowScriptInfo() {
  const int row = Selected();
  if (row < 0) return;
  const TScriptData& data = scripts_[static_cast<std::size_t>(row)];
  // A menu text of one or two characters, such as a single space, counts as no menu and hides the
  // panel. The controls inside are filled all the same, so VariantNumber and VariantSet can still
  // be read.
  Panel3->setVisible(data.Menu.size() > 2);
  pendrel::FillVariantMenu(data.Menu, *ComboBoxMenu, *CheckListBoxMenu);
  Frame_Stock_Index1->setVisible(data.VaryTarget);

  const std::string name = pendrel::platform::FromQtPath(ListBox1->item(row)->text());
  const std::string described = platform::FindFileIgnoringCase(ScriptDescriptionPage(name));
  std::string html;
  // A page that is missing and one that cannot be read both lead to the text built from the script
  // itself.
  if (!described.empty() && platform::ReadFileBytes(described, html)) {
    page_ = described;
  } else {
    std::vector<std::string> lines;
    ReadScriptLines(SolutionsFolder() + name, lines);
    const TScriptHeader header = ReadScriptHeader(lines);
    // Has to come after FillVariantMenu, which hides the list again.
    if (header.MultiSelection) CheckListBoxMenu->show();
    html = header.HasHtmlInfo ? header.HtmlInfo
                              : "<br><br><h3><center>Pendrel: <font color=red>" + name + "</color>";
    const std::string folder = ProgramFilePath("Solutions/Doc");
    QDir().mkpath(QString::fromStdString(platform::NativePath(folder)));
    // Shown from memory also when the page cannot be written.
    platform::WriteFileAtomic(folder + kTempPage, html);
    page_ = folder + kTempPage;
  }
  // Relative picture names in the description resolve against this base, so it is set before the
  // text.
  WebBrowser1->document()->setBaseUrl(QUrl::fromLocalFile(
      QString::fromStdString(platform::NativePath(ProgramFilePath("Solutions/Doc")))));
  WebBrowser1->setHtml(ToQt(html));
}

void TWWPD_T_Solutions_Preview::ListBox1Click() {
  ShowScriptInfo();
  ListBox1->setFocus();
}

void TWWPD_T_Solutions_Preview::Timer1Timer() {
  const std::int32_t bars = table_ != nullptr ? table_->History().BarCount() : 0;
  // The lower bound of 1 keeps the division below from dividing by zero.
  const std::int32_t shifts = std::max(1, SpinEditShifts->value());
  // Integer division asks for at least five testing bars per shift: with 10 shifts, 50 bars give 5
  // and enable OK, while 49 give 4 and do not.
  BitBtn1->setEnabled(Selected() >= 0 && bars >= kOutlookMinBars && testing_bars_ / shifts >= 5);
}

void TWWPD_T_Solutions_Preview::BitBtn1Click() {
  // If the shown target cannot be saved, the window stays open without a result. A hidden target
  // frame is not saved at all.
  if (TargetShown() && !SaveSolutionsTarget(*Frame_Stock_Index1, Target)) return;
  ServeSolutionQueue(4);
  setProperty("modalResult", platform::mrOk);
  hide();
}

std::int32_t TWWPD_T_Solutions_Preview::VariantNumber() const {
  // The zero-based menu row, or -1 when the drop-down is empty.
  return ComboBoxMenu->count() > 0 ? ComboBoxMenu->currentIndex() : -1;
}

std::bitset<256> TWWPD_T_Solutions_Preview::VariantSet() const {
  std::bitset<256> set;
  // Row i becomes bit i, so ticks on rows 0 and 2 set bits 0 and 2. The bound of 256 matters
  // because bitset::set throws for a position beyond its size.
  for (int i = 0; i < CheckListBoxMenu->count() && i < 256; ++i)
    if (CheckListBoxMenu->Checked(i)) set.set(static_cast<std::size_t>(i));
  return set;
}

namespace pendrel {

void RunOutlookReport(TForm1& window) {
  TFindDynamic& table = window.BarTable();
  const TTime_Set& history = table.History();
  TPredictorProfile* profile = window.LbcProfile();
  // 1.
  if (!history.Loaded || history.BarCount() == 0 || !table.BarsFilled || profile == nullptr) return;
  // 2.
  const std::int32_t lbc_bar = profile->LbcBarIndex();
  // A copy, not a reference, since the script runs may change the current style before it is
  // restored.
  const T_PD_All_Options saved_style = CurrentSolutionStyle();
  const double saved_lbc = profile->Lbc();
  // 3.
  const std::string reports = ProgramFilePath("Reports");
  WriteFolderInfo(reports, "Reports");
  const auto chosen =
      platform::SaveFileDialog("Pendrel Outlook", reports + "outlook.htm", "HTML Report (*.htm)");
  // Cancelling here or in the chooser returns before the LBC has been moved, so nothing needs
  // restoring.
  if (!chosen || chosen->empty()) return;
  // Lives until the end of the function: it is merely hidden after OK, and the loop still reads
  // its spin boxes.
  TWWPD_T_Solutions_Preview chooser(&table, profile, &window);
  chooser.setFont(window.font());
  if (platform::ExecModal(chooser) != platform::mrOk || chooser.ListBox1->currentItem() == nullptr)
    return;
  const std::string script_name =
      pendrel::platform::FromQtPath(chooser.ListBox1->currentItem()->text());
  const bool back_tested =
      chooser.Scripts()[static_cast<std::size_t>(chooser.ListBox1->currentRow())].BackTested;
  // 4.
  const std::vector<std::int32_t> positions =
      DrawOutlookPositions(lbc_bar, history.BarCount(), chooser.SpinEditShifts->value(),
                           [] { return ProgramRandom().Value(); });
  // 5.
  const std::int32_t variant = chooser.VariantNumber();
  const std::bitset<256> variants = chooser.VariantSet();
  // 6. The page is made before anything moves.
  const std::string page = OutlookPageName(*chosen);
  // Writing an empty page first shows that the path is writable before the long run starts. The
  // finished text replaces it at the end.
  if (!platform::WriteFileAtomic(page, "")) {
    platform::MessageBox("Cannot create the file " + page, "", platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
    return;
  }
  std::string text;
  for (const std::string& line : OutlookPageHead(script_name)) AppendReportLine(text, line);
  // 7.
  std::int32_t k = 0;
  for (const std::int32_t bar : positions) {
    const TSingle_Time_Set* price_bar = history.Bar(bar);
    // A position without a bar is skipped before k is raised, so the picture numbers have no gaps.
    if (price_bar == nullptr) continue;
    ++k;
    const double moment = price_bar->Moment;
    std::string moment_text;
    history.TimeToText(1, false, moment, false, false, false, moment_text);
    AppendReportLine(text, OutlookLbcLine(moment_text));
    // Must precede the run, so that the script and the chart view work from this round's LBC.
    profile->SetLbc(moment);
    ServeSolutionQueue(1);
    if (back_tested && chooser.CheckListBox1->count() > 0)
      chooser.CheckListBox1->SetChecked(0, true);
    RunSolutionScript(window, nullptr, SolutionsFolder() + script_name, false, false, false, false,
                      variant, variants, false);
    if (const auto& buy_sell = ShellEntryPoints().SetNeuralNetBuySell)
      for (QWidget* net : NeuralNetWindows()) buy_sell(*net, false);
    ReleaseNeuralNetPanels();
    SetViewAroundLBC(window, chooser.SpinEditBefore->value(), chooser.SpinEditAfter->value());
    const std::string picture = OutlookPictureName(page, k);
    // The picture has to be taken before CloseAllSolutions removes the solutions of this round.
    SaveMainChartJpeg(window, chooser.SpinEditWidth->value(), chooser.SpinEditHeight->value(),
                      picture);
    // Just the file name goes into the page: "a/b/x.jpg" becomes "x.jpg". Without a slash, rfind
    // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    AppendReportLine(text, OutlookPictureLine(picture.substr(picture.rfind('/') + 1)));
    ServeSolutionQueue(3);
    BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
    window.CloseAllSolutions();
    // A break ends the loop after this round's picture line; the footer, the writing and the
    // restoring below still take place, so the page holds the rounds done so far.
    if (window.SolutionBreak) break;
    ServeSolutionQueue(4);
    AppendReportLine(text, "<hr>");
  }
  // 8.
  AppendReportLine(text, HtmlReportFooter());
  // The result is kept and reported later, so that a failed write cannot skip restoring the LBC
  // and the style.
  const bool written = platform::WriteFileAtomic(page, text);
  profile->SetLbc(saved_lbc);
  CurrentSolutionStyle() = saved_style;
  ServeSolutionQueue(2);
  // 9.
  if (!written) {
    platform::MessageBox("Cannot write the file " + page, "", platform::MsgButtons::Ok,
                         platform::MsgIcon::Error);
    return;
  }
  if (!platform::FindFileIgnoringCase(page).empty()) ShowHtmlHelp(page, false, 0);
}

// Installs the report as a shell entry point. A widget that is not a TForm1 makes the call do
// nothing.
void RegisterOutlookReport() {
  ShellEntryPoints().ShowSolutionsOutlook = [](QWidget& main_window) {
    if (auto* form = qobject_cast<TForm1*>(&main_window)) RunOutlookReport(*form);
  };
}

}  // namespace pendrel
