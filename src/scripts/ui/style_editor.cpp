/*
 * Builds the modal window that edits a solution style and manages the style files of the Solutions
 * folder. StyleToControls spreads a style over the controls and ControlsToStyle gathers it again,
 * starting from the copy in shown_ so that fields without a control survive the round trip. The
 * list's rows match entries_ by index: entry 0 is the current style, the others are files.
 * ExecuteStyleEditor fills the controls before showing the window and takes the result over on OK,
 * but restoring the default or pasting a style changes the current style at once.
 */
#include "scripts/ui/style_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/ask_yes.h"
#include "foundation/ui/mail_text_window.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "scripts/script_header.h"
#include "scripts/style_files.h"
#include "scripts/style_mail.h"
#include "shell/shell_entry_points.h"
#include "shell/style_editor_hooks.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {
namespace {

constexpr std::size_t kStyleNameLength = 50;
// Room for the nine characters of "Current: " and a full name: 9 + 50 = 59.
constexpr std::size_t kCurrentEntryLength = 59;

using pendrel::Named;

// The limits come from the style's own field table. A field without an entry there keeps
// QSpinBox's default range of 0 to 99, and a spin box clamps what it is given, so a value outside
// its range comes back changed from ControlsToStyle.
QSpinBox* RangedSpin(QWidget* parent, const char* name, const char* field) {
  auto* spin = Named(new QSpinBox(parent), name);
  if (const TStyleFieldRange* range = StyleFieldRange(TStyleGroup::FixedCycles, field)) {
    spin->setRange(static_cast<int>(range->Min), static_cast<int>(range->Max));
  }
  return spin;
}

// The result is stored before the window is hidden, so whatever reacts to the hiding already finds
// it. The window is not destroyed, which lets ExecuteStyleEditor still read the controls
// afterwards.
void EndModal(QWidget& window, int result) {
  window.setProperty("modalResult", result);
  window.hide();
}

// Used for file names and for the folder, so a difference in ASCII case alone does not keep a
// saved style from being found in the list.
bool SameName(const std::string& a, const std::string& b) {
  return UpperAscii(a) == UpperAscii(b);
}

// Style entries in bold at the item height less 2, file entries followed
// by their file's name.
class TStyleListDelegate : public QStyledItemDelegate {
 public:
  explicit TStyleListDelegate(TWWPD_T_Solutions_Options& editor)
      : QStyledItemDelegate(&editor), editor_(editor) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    QFont font = option.font;
    font.setBold(true);
    // An item 20 pixels high gets an 18 pixel font. The lower limit of 1 is needed because Qt
    // rejects a pixel size of zero or less.
    font.setPixelSize(std::max(1, option.rect.height() - 2));
    painter->setFont(font);
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    // The text comes from entries_ by row and not from the combo box's model, so both must keep
    // the same order and length.
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      ToQt(editor_.EntryText(index.row())));
    painter->restore();
  }

 private:
  TWWPD_T_Solutions_Options& editor_;
};

}  // namespace
}  // namespace pendrel

using namespace pendrel;

// The frames for cycle criteria and training regime are made by hooks. When a hook is not
// installed its group box stays empty, and the two conversion methods skip the frame, so that part
// of the style passes through unchanged. Signals are connected only after all controls exist,
// since the handlers touch many of them.
TWWPD_T_Solutions_Options::TWWPD_T_Solutions_Options(QWidget* parent)
    : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("WWPD_T_Solutions_Options");
  setWindowTitle("Pendrels Style");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  ComboBoxStyles = Named(new QComboBox(this), "ComboBoxStyles");
  ComboBoxStyles->setItemDelegate(new TStyleListDelegate(*this));
  top->addWidget(ComboBoxStyles, 1);
  SpeedButtonDetails = Named(new QPushButton("Details ...", this), "SpeedButtonDetails");
  SpeedButtonDetails->setCheckable(true);
  // Checked before the toggled signal is connected, so ApplyDetails does not run on a half-built
  // window.
  SpeedButtonDetails->setChecked(true);
  top->addWidget(SpeedButtonDetails);
  layout->addLayout(top);
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  Memo1->setMaximumHeight(60);
  Memo1->hide();
  layout->addWidget(Memo1);

  PanelDetails = Named(new QWidget(this), "PanelDetails");
  auto* details = new QVBoxLayout(PanelDetails);
  details->setContentsMargins(0, 0, 0, 0);
  PageControl1 = Named(new QTabWidget(PanelDetails), "PageControl1");
  details->addWidget(PageControl1);
  layout->addWidget(PanelDetails, 1);

  const TStyleEditorHooks& hooks = StyleEditorHooks();
  // "Astro Cycles".
  TabSheetAstro = Named(new QWidget(PageControl1), "TabSheetAstro");
  auto* astro = new QVBoxLayout(TabSheetAstro);
  GroupBoxAstro = Named(new QGroupBox("Extract Astro Cycles", TabSheetAstro), "GroupBoxAstro");
  auto* astro_box = new QVBoxLayout(GroupBoxAstro);
  if (hooks.CriteriaFrame.Make) {
    CriteriaFrame = hooks.CriteriaFrame.Make(GroupBoxAstro);
    astro_box->addWidget(CriteriaFrame);
  }
  astro->addWidget(GroupBoxAstro);
  GroupBoxAstroRegime =
      Named(new QGroupBox("Neural Net Training Regime", TabSheetAstro), "GroupBoxAstroRegime");
  auto* astro_regime = new QVBoxLayout(GroupBoxAstroRegime);
  if (hooks.RegimeFrame.Make) {
    AstroRegimeFrame = hooks.RegimeFrame.Make(GroupBoxAstroRegime);
    astro_regime->addWidget(AstroRegimeFrame);
  }
  astro->addWidget(GroupBoxAstroRegime);
  PageControl1->addTab(TabSheetAstro, "Astro Cycles");

  // "Spectrum Model (Fixed Cycles)".
  TabSheetSpectrum = Named(new QWidget(PageControl1), "TabSheetSpectrum");
  auto* spectrum = new QVBoxLayout(TabSheetSpectrum);
  GroupBoxFixed = Named(new QGroupBox("Extract Fixed Cycles", TabSheetSpectrum), "GroupBoxFixed");
  auto* grid = new QGridLayout(GroupBoxFixed);
  // Counts the grid's rows; the last widget of each row advances it, so the order of the
  // statements below is the order on screen.
  int row = 0;
  ComboBoxBasic = Named(new QComboBox(GroupBoxFixed), "ComboBoxBasic");
  // The item's index is what the style stores as BasicInterval, and BasicIntervalChange tests the
  // same numbers, so items must not be reordered. The same holds for the metric, wave form and
  // border lists below.
  ComboBoxBasic->addItems({"All Points", "Stock Market Memory", "Last Bars"});
  grid->addWidget(new QLabel("Basic Interval", GroupBoxFixed), row, 0);
  grid->addWidget(ComboBoxBasic, row++, 1);
  EditMemory = Named(new QDoubleSpinBox(GroupBoxFixed), "EditMemory");
  if (const TStyleFieldRange* r = StyleFieldRange(TStyleGroup::FixedCycles, "MemoryCycles"))
    EditMemory->setRange(r->Min, r->Max);
  // Values are rounded to two decimals, so a MemoryCycles of 1.256 within the range is read back
  // as 1.26.
  EditMemory->setDecimals(2);
  LabelMemory = Named(new QLabel("Cycles (stock market memory)", GroupBoxFixed), "LabelMemory");
  grid->addWidget(EditMemory, row, 0);
  grid->addWidget(LabelMemory, row++, 1);
  EditLastBars = RangedSpin(GroupBoxFixed, "EditLastBars", "LastBars");
  LabelBars = Named(new QLabel("bars", GroupBoxFixed), "LabelBars");
  grid->addWidget(EditLastBars, row, 0);
  grid->addWidget(LabelBars, row++, 1);
  // Adds a labelled row and uses up one grid row per call; row is captured by reference, so these
  // calls and the rows written out by hand share one count.
  const auto add_spin = [&](QSpinBox*& spin, const char* name, const char* field,
                            const char* caption) {
    spin = RangedSpin(GroupBoxFixed, name, field);
    grid->addWidget(new QLabel(caption, GroupBoxFixed), row, 0);
    grid->addWidget(spin, row++, 1);
  };
  add_spin(EditOvertones, "EditOvertones", "Overtones", "Overtones");
  add_spin(EditMinOvertoneTicks, "EditMinOvertoneTicks", "MinOvertoneTicks",
           "Min. ticks of an overtone");
  add_spin(EditMinCycleTicks, "EditMinCycleTicks", "MinCycleTicks", "Min. ticks of a cycle");
  add_spin(EditCriticalPeriod, "EditCriticalPeriod", "CriticalPeriodTicks",
           "Critical period (ticks)");
  ComboBoxMetric = Named(new QComboBox(GroupBoxFixed), "ComboBoxMetric");
  ComboBoxMetric->addItems({"Metric: Time", "Metric: Bars", "Other Metrics ..."});
  BitBtnMetric = Named(new QPushButton("Time Metrics", GroupBoxFixed), "BitBtnMetric");
  BitBtnStar = Named(new QPushButton("*", GroupBoxFixed), "BitBtnStar");
  BitBtnStar->setMaximumWidth(24);
  auto* metric_row = new QHBoxLayout();
  metric_row->addWidget(ComboBoxMetric, 1);
  metric_row->addWidget(BitBtnMetric);
  metric_row->addWidget(BitBtnStar);
  grid->addLayout(metric_row, row++, 0, 1, 2);
  PopupPlanetary = Named(new QMenu(this), "PopupPlanetary");
  for (std::size_t i = 0; i < std::size(kPlanetaryTimeItems); ++i) {
    // Puts a separator between the sixth and the seventh item.
    if (i == 6) PopupPlanetary->addSeparator();
    // Copied so that the lambda below can hold its own item after this pass of the loop has ended.
    const TPlanetaryTimeItem item = kPlanetaryTimeItems[i];
    QAction* action = PopupPlanetary->addAction(item.Caption);
    connect(action, &QAction::triggered, this,
            [this, item] { SetPlanetaryMetric(item.Object, item.Coordinate); });
  }
  LabelExtractFirst = Named(new QLabel("Extract first", GroupBoxFixed), "LabelExtractFirst");
  EditWavelet = RangedSpin(GroupBoxFixed, "EditWavelet", "WaveletCycles");
  LabelWavelet = Named(new QLabel("Wavelet Cycles (Astro)", GroupBoxFixed), "LabelWavelet");
  auto* wavelet_row = new QHBoxLayout();
  wavelet_row->addWidget(LabelExtractFirst);
  wavelet_row->addWidget(EditWavelet);
  wavelet_row->addWidget(LabelWavelet, 1);
  grid->addLayout(wavelet_row, row++, 0, 1, 2);
  add_spin(EditRestriction, "EditRestriction", "RestrictionBars", "Restriction (bars)");
  ComboBoxWaveForm = Named(new QComboBox(GroupBoxFixed), "ComboBoxWaveForm");
  ComboBoxWaveForm->addItems({"Sine", "Step", "Triangle", "Saw"});
  grid->addWidget(new QLabel("Wave form", GroupBoxFixed), row, 0);
  grid->addWidget(ComboBoxWaveForm, row++, 1);
  ComboBoxBorders = Named(new QComboBox(GroupBoxFixed), "ComboBoxBorders");
  ComboBoxBorders->addItems({"None", "Back", "Back and Front"});
  grid->addWidget(new QLabel("Wave form borders", GroupBoxFixed), row, 0);
  grid->addWidget(ComboBoxBorders, row++, 1);
  add_spin(EditStrongest, "EditStrongest", "StrongestCycles", "Strongest cycles");
  spectrum->addWidget(GroupBoxFixed);
  GroupBoxFixedRegime =
      Named(new QGroupBox("Neural Net Training Regime", TabSheetSpectrum), "GroupBoxFixedRegime");
  auto* fixed_regime = new QVBoxLayout(GroupBoxFixedRegime);
  if (hooks.RegimeFrame.Make) {
    FixedRegimeFrame = hooks.RegimeFrame.Make(GroupBoxFixedRegime);
    fixed_regime->addWidget(FixedRegimeFrame);
  }
  spectrum->addWidget(GroupBoxFixedRegime);
  PageControl1->addTab(TabSheetSpectrum, "Spectrum Model (Fixed Cycles)");

  auto* buttons = new QHBoxLayout();
  const auto button = [&](QPushButton*& b, const char* name, const char* caption) {
    b = Named(new QPushButton(caption, this), name);
    buttons->addWidget(b);
  };
  button(BitBtnSave, "BitBtnSave", "Save Style");
  button(BitBtnAdd, "BitBtnAdd", "Add Style");
  button(BitBtnDelete, "BitBtnDelete", "Delete Style");
  button(BitBtnDefault, "BitBtnDefault", "Default");
  button(BitBtnRestore, "BitBtnRestore", "Restore Default");
  button(BitBtnClipboard, "BitBtnClipboard", "cl->");
  button(BitBtnMail, "BitBtnMail", "@>");
  BitBtnMail->setToolTip("Send Style by e-mail");
  button(BitBtnGet, "BitBtnGet", "@<");
  BitBtnGet->setToolTip("get Style");
  buttons->addStretch();
  button(BitBtnOk, "BitBtn1", "OK");
  button(BitBtnCancel, "BitBtn2", "Cancel");
  layout->addLayout(buttons);
  // Both need an entry that has a file; EnableForEntry switches them on when one is chosen.
  BitBtnSave->setEnabled(false);
  BitBtnDelete->setEnabled(false);

  // activated is sent only for a choice by the user, not for setCurrentIndex, so rebuilding the
  // list never overwrites what the controls show.
  connect(ComboBoxStyles, &QComboBox::activated, this, [this](int) { StyleListClick(); });
  connect(SpeedButtonDetails, &QPushButton::toggled, this, [this](bool) { ApplyDetails(); });
  // currentIndexChanged also fires when code sets the index, but not when the index stays the
  // same, which is why StyleToControls calls both handlers itself.
  connect(ComboBoxBasic, &QComboBox::currentIndexChanged, this,
          [this](int) { BasicIntervalChange(); });
  connect(ComboBoxMetric, &QComboBox::currentIndexChanged, this, [this](int) { MetricChange(); });
  connect(BitBtnMetric, &QPushButton::clicked, this, [this] { MetricButtonClick(); });
  connect(BitBtnStar, &QPushButton::clicked, this, [this] { StarClick(); });
  connect(BitBtnSave, &QPushButton::clicked, this, [this] { SaveStyleClick(); });
  connect(BitBtnAdd, &QPushButton::clicked, this, [this] { AddStyleClick(); });
  connect(BitBtnDelete, &QPushButton::clicked, this, [this] { DeleteStyleClick(); });
  connect(BitBtnDefault, &QPushButton::clicked, this, [this] { DefaultClick(); });
  connect(BitBtnRestore, &QPushButton::clicked, this, [this] { RestoreDefaultClick(); });
  connect(BitBtnClipboard, &QPushButton::clicked, this, [this] { ClipboardClick(); });
  connect(BitBtnMail, &QPushButton::clicked, this, [this] { SendByMailClick(); });
  connect(BitBtnGet, &QPushButton::clicked, this, [this] { GetStyleClick(); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtnCancel, &QPushButton::clicked, this,
          [this] { EndModal(*this, platform::mrCancel); });
  // The first index was set while the items were being added, before the connections were made, so
  // the dependent controls are brought into line here.
  BasicIntervalChange();
  MetricChange();
}

void TWWPD_T_Solutions_Options::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A window can be shown several times; the style files are read at the first show only, and
  // later reloads come from the save, add and delete buttons.
  if (shown_once_) return;
  shown_once_ = true;
  LoadStyleList("");
  ApplyDetails();
}

// Keeps the full style in shown_, then fills the controls from it. Anything edited but not yet
// saved is replaced.
void TWWPD_T_Solutions_Options::StyleToControls(const T_PD_All_Options& style) {
  shown_ = style;
  const TStyleEditorHooks& hooks = StyleEditorHooks();
  if (CriteriaFrame != nullptr && hooks.CriteriaFrame.Set)
    hooks.CriteriaFrame.Set(*CriteriaFrame, style.AstroCycles, Dynamic);
  if (AstroRegimeFrame != nullptr && hooks.RegimeFrame.Set)
    hooks.RegimeFrame.Set(*AstroRegimeFrame, style.AstroRegime, Dynamic);
  if (FixedRegimeFrame != nullptr && hooks.RegimeFrame.Set)
    hooks.RegimeFrame.Set(*FixedRegimeFrame, style.FixedCyclesRegime, Dynamic);
  const TFixedCyclesOptions& f = style.FixedCycles;
  // An index beyond the list would leave the combo box without a selection, and ControlsToStyle
  // would then store -1. With the clamp a stored 5 shows, and is later saved, as 2.
  ComboBoxBasic->setCurrentIndex(std::clamp(f.BasicInterval, 0, 2));
  EditMemory->setValue(f.MemoryCycles);
  EditLastBars->setValue(f.LastBars);
  EditOvertones->setValue(f.Overtones);
  EditMinOvertoneTicks->setValue(f.MinOvertoneTicks);
  EditMinCycleTicks->setValue(f.MinCycleTicks);
  EditCriticalPeriod->setValue(f.CriticalPeriodTicks);
  ComboBoxMetric->setCurrentIndex(std::clamp(f.MetricMode, 0, 2));
  EditWavelet->setValue(f.WaveletCycles);
  EditRestriction->setValue(f.RestrictionBars);
  ComboBoxWaveForm->setCurrentIndex(std::clamp(f.WaveForm, 0, 3));
  ComboBoxBorders->setCurrentIndex(std::clamp(f.WaveFormBorders, 0, 2));
  EditStrongest->setValue(f.StrongestCycles);
  Memo1->clear();
  for (const std::string& line : DescriptionToLines(style)) Memo1->appendPlainText(ToQt(line));
  BasicIntervalChange();
  MetricChange();
  // The metric has no control that shows its value, so it is carried in metric_ until
  // ControlsToStyle writes it back.
  metric_ = f.Metric;
  shown_name_ = style.Name;
}

// Inverse of StyleToControls, and the single place where edits become a style. Hidden and disabled
// controls are read as well, so a LastBars value survives while another basic interval is chosen;
// the wavelet count is the exception and is stored as 0 unless the metric is the first item.
void TWWPD_T_Solutions_Options::ControlsToStyle(T_PD_All_Options& style) const {
  // Must come first, because it overwrites the whole style, including the fields set below.
  style = shown_;
  style.Name = LeftShort(shown_name_, kStyleNameLength);
  std::vector<std::string> lines;
  const QString memo = Memo1->toPlainText();
  // Splitting an empty text would give one empty line instead of none.
  if (!memo.isEmpty()) {
    for (const QString& line : memo.split('\n')) lines.push_back(FromQt(line));
  }
  LinesToDescription(style, lines);
  const TStyleEditorHooks& hooks = StyleEditorHooks();
  if (CriteriaFrame != nullptr && hooks.CriteriaFrame.Get)
    hooks.CriteriaFrame.Get(*CriteriaFrame, style.AstroCycles);
  if (AstroRegimeFrame != nullptr && hooks.RegimeFrame.Get)
    hooks.RegimeFrame.Get(*AstroRegimeFrame, style.AstroRegime);
  if (FixedRegimeFrame != nullptr && hooks.RegimeFrame.Get)
    hooks.RegimeFrame.Get(*FixedRegimeFrame, style.FixedCyclesRegime);
  TFixedCyclesOptions& f = style.FixedCycles;
  f.BasicInterval = ComboBoxBasic->currentIndex();
  f.MemoryCycles = EditMemory->value();
  f.LastBars = EditLastBars->value();
  f.Overtones = EditOvertones->value();
  f.MinOvertoneTicks = EditMinOvertoneTicks->value();
  f.MinCycleTicks = EditMinCycleTicks->value();
  f.CriticalPeriodTicks = EditCriticalPeriod->value();
  f.MetricMode = ComboBoxMetric->currentIndex();
  f.Metric = metric_;
  // Wavelet cycles are extracted on the time scale only.
  f.WaveletCycles = f.MetricMode == 0 ? EditWavelet->value() : 0;
  f.RestrictionBars = EditRestriction->value();
  f.WaveForm = ComboBoxWaveForm->currentIndex();
  f.WaveFormBorders = ComboBoxBorders->currentIndex();
  f.StrongestCycles = EditStrongest->value();
}

// Used both for the combo box's items and for the delegate's painting. A style "Trend" in the file
// "t1" followed by its extension reads as the name with that file name in brackets; an index
// outside the list gives an empty text.
std::string TWWPD_T_Solutions_Options::EntryText(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return {};
  const TT_T1& entry = entries_[static_cast<std::size_t>(index)];
  if (index == 0) return LeftShort("Current: " + entry.Style.Name, kCurrentEntryLength);
  return entry.Style.Name + " (" + entry.FileName + ")";
}

// Rebuilds the list from the folder and selects the entry of file_name, or entry 0 if no file
// matches. It returns false after a message at the first unreadable file. The controls are not
// refilled, so they go on showing the style they held.
bool TWWPD_T_Solutions_Options::LoadStyleList(const std::string& file_name) {
  // Every file is read before the list is touched, so that a file that
  // cannot be read leaves the list as it was.
  std::vector<TT_T1> entries;
  // A copy of the current style, so later changes to that style do not show here by themselves;
  // RestoreDefaultClick updates both.
  entries.push_back({"", CurrentSolutionStyle()});
  for (const std::string& name : ListStyleFiles()) {
    std::string bytes;
    if (!platform::ReadFileBytes(SolutionsFolder() + name, bytes)) {
      platform::ShowMessage("Cannot read the style file " + SolutionsFolder() + name);
      return false;
    }
    // Only the first line of the file is parsed. Without a line break end is npos, and substr then
    // takes the whole text.
    const std::size_t end = bytes.find_first_of("\r\n");
    TT_T1 entry{name, {}};
    // Gives the entry a defined starting state before the file's text is read into it.
    ResetSolutionStyle(entry.Style);
    AllOptionsFromText(entry.Style, std::string_view(bytes).substr(0, end));
    entries.push_back(std::move(entry));
  }
  entries_ = std::move(entries);
  file_names_.clear();
  file_names_.push_back(kCurrentEntryMark);
  for (std::size_t i = 1; i < entries_.size(); ++i) file_names_.push_back(entries_[i].FileName);
  // Holds back the combo box's signals until the method returns, so the selection's effect on the
  // buttons is applied by the direct EnableForEntry call below.
  const QSignalBlocker block(ComboBoxStyles);
  ComboBoxStyles->clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    ComboBoxStyles->addItem(ToQt(EntryText(static_cast<int>(i))));
  int chosen = 0;
  // Starts at 1 because entry 0 stands for the current style and has no file; the first match
  // wins.
  for (std::size_t i = 1; i < entries_.size(); ++i) {
    if (SameName(entries_[i].FileName, file_name)) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  ComboBoxStyles->setCurrentIndex(chosen);
  EnableForEntry(chosen);
  return true;
}

// Saving and deleting need a file and so exclude entry 0, while restoring the default acts on the
// current style and is offered only there.
void TWWPD_T_Solutions_Options::EnableForEntry(int index) {
  BitBtnDelete->setEnabled(index >= 1);
  BitBtnSave->setEnabled(index >= 1);
  BitBtnRestore->setEnabled(index == 0);
}

void TWWPD_T_Solutions_Options::StyleListClick() {
  const int index = ComboBoxStyles->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return;
  EnableForEntry(index);
  StyleToControls(entries_[static_cast<std::size_t>(index)].Style);
  // The description is shown for file entries only, yet the hidden memo still holds the current
  // style's text and is read by ControlsToStyle.
  Memo1->setVisible(index >= 1);
}

void TWWPD_T_Solutions_Options::BasicIntervalChange() {
  const int item = ComboBoxBasic->currentIndex();
  LabelMemory->setVisible(item == 1);
  EditMemory->setVisible(item == 1);
  LabelBars->setVisible(item == 2);
  EditLastBars->setVisible(item == 2);
}

// The metric buttons belong to the third item and the wavelet controls to the first; with "Metric:
// Bars" both groups are disabled.
void TWWPD_T_Solutions_Options::MetricChange() {
  const int item = ComboBoxMetric->currentIndex();
  BitBtnMetric->setEnabled(item == 2);
  BitBtnStar->setEnabled(item == 2);
  LabelExtractFirst->setEnabled(item == 0);
  EditWavelet->setEnabled(item == 0);
  LabelWavelet->setEnabled(item == 0);
}

void TWWPD_T_Solutions_Options::MetricButtonClick() {
  if (const auto& edit = StyleEditorHooks().EditTimeMetric) edit(metric_, this);
}

void TWWPD_T_Solutions_Options::StarClick() {
  PopupPlanetary->popup(QCursor::pos());
}

// Puts the same object on both sides and leaves the other fields of metric_ as they were. The
// change reaches a style only through ControlsToStyle.
void TWWPD_T_Solutions_Options::SetPlanetaryMetric(std::int32_t object, std::int32_t coordinate) {
  metric_.Kind = 0;
  metric_.ObjectA = object;
  metric_.ObjectB = object;
  metric_.PlanetMode = coordinate;
}

void TWWPD_T_Solutions_Options::SaveStyleClick() {
  const int index = ComboBoxStyles->currentIndex();
  if (index < 1 || static_cast<std::size_t>(index) >= entries_.size()) return;
  T_PD_All_Options style;
  ControlsToStyle(style);
  // A copy is needed here: LoadStyleList replaces entries_ before it compares the name, so a
  // reference into the old list would dangle.
  const std::string file = entries_[static_cast<std::size_t>(index)].FileName;
  if (!SaveStyleFile(style, SolutionsFolder() + file)) {
    platform::ShowMessage("Cannot write the style file " + SolutionsFolder() + file);
    return;
  }
  LoadStyleList(file);
}

// Saves the controls as a new style file under a short name asked for separately. Cancelling
// either dialog, or leaving the name empty, writes nothing.
void TWWPD_T_Solutions_Options::AddStyleClick() {
  const std::optional<std::string> chosen =
      platform::SaveFileDialog("Save Style", SolutionsFolder(), "Pendrels Style (*.pdo)");
  if (!chosen || chosen->empty()) return;
  std::string name;
  if (!platform::InputQuery("Pendrel Style", "Input Short Name", name) || name.empty()) return;
  std::string path = *chosen;
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  // A dot counts as the start of an extension only after the last slash. "/s/my.v1/trend.txt" has
  // its slash at 8 and its dot at 14 and is cut to "/s/my.v1/trend"; without ".txt" the last dot
  // is at 5 and nothing is cut. The slash position stays valid either way.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
  path += kStyleFileExtension;
  T_PD_All_Options style;
  ControlsToStyle(style);
  style.Name = LeftShort(name, kStyleNameLength);
  if (!SaveStyleFile(style, path)) {
    platform::ShowMessage("Cannot write the style file " + path);
    return;
  }
  // Only a file of the Solutions folder is listed; one saved elsewhere
  // chooses entry 0.
  const std::string folder = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
  // The folder keeps its final slash, because SolutionsFolder() is compared with it and has file
  // names appended to it directly.
  const std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
  LoadStyleList(SameName(folder, SolutionsFolder()) ? file : std::string());
}

void TWWPD_T_Solutions_Options::DeleteStyleClick() {
  const int index = ComboBoxStyles->currentIndex();
  if (index < 1 || static_cast<std::size_t>(index) >= entries_.size()) return;
  if (!AskYes()) return;
  const std::string path = SolutionsFolder() + entries_[static_cast<std::size_t>(index)].FileName;
  QFile file(QString::fromStdString(platform::NativePath(path)));
  // A file that is already gone counts as deleted, so the reload below simply drops its entry.
  if (file.exists() && !file.remove()) {
    platform::ShowMessage("Cannot delete the style file " + path);
    return;
  }
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
  // Selects entry 0, while the controls keep the deleted style's values, which can still be added
  // again under a new name.
  LoadStyleList("");
}

// Writes the edited values as the default; neither the current style nor the list is changed here.
void TWWPD_T_Solutions_Options::DefaultClick() {
  T_PD_All_Options style;
  ControlsToStyle(style);
  if (!SaveDefaultAllOptions(style)) platform::ShowMessage("Cannot write the default style");
}

void TWWPD_T_Solutions_Options::RestoreDefaultClick() {
  // Takes effect at once, so closing the window with Cancel does not bring the former style back.
  CurrentSolutionStyle() = DefaultSolutionStyle();
  StyleToControls(CurrentSolutionStyle());
  // The list is empty until the window is first shown. After that, entry 0 holds its own copy and
  // must be renewed along with its text.
  if (!entries_.empty()) {
    entries_[0].Style = CurrentSolutionStyle();
    ComboBoxStyles->setItemText(0, ToQt(EntryText(0)));
  }
}

void TWWPD_T_Solutions_Options::ClipboardClick() {
  // The text is built from the controls, so it includes edits that have not been saved.
  T_PD_All_Options style;
  ControlsToStyle(style);
  QGuiApplication::clipboard()->setText(ToQt(AllOptionsToText(style)));
}

void TWWPD_T_Solutions_Options::SendByMailClick() {
  T_PD_All_Options style;
  ControlsToStyle(style);
  if (!platform::OpenDocument(StyleMailAddress(AllOptionsToText(style))))
    platform::ShowMessage("Error!");
}

void TWWPD_T_Solutions_Options::GetStyleClick() {
  std::vector<std::string> lines;
  if (!PasteMailText(font(), lines)) return;
  // The pasted text goes straight into the current style and then into the controls, so Cancel
  // does not undo it. Leaving the paste window without a text changes nothing.
  AllOptionsFromText(CurrentSolutionStyle(), ReadPastedSection(lines, kStyleMailSection));
  StyleToControls(CurrentSolutionStyle());
}

void TWWPD_T_Solutions_Options::OkClick() {
  EndModal(*this, platform::mrOk);
}

int TWWPD_T_Solutions_Options::FixedGroupHeight() const {
  return PanelDetails->sizeHint().height();
}

// Fits the window's height to whether the details are shown, keeping its width. If the design
// height were 600 at a scale of 150, the full height would be 900; details with a size hint of 500
// would leave 400 when hidden. The result is never below 100.
void TWWPD_T_Solutions_Options::ApplyDetails() {
  const bool shown = SpeedButtonDetails->isChecked();
  PanelDetails->setVisible(shown);
  // Multiplied before dividing, since in whole numbers 125 / 100 would already lose the scale.
  const int height = kDesignHeight * Program().FormScalePercent / 100;
  resize(width(), shown ? height : std::max(100, height - FixedGroupHeight()));
}

// Hides the training groups and the buttons that change stored styles. The hidden regime frames
// keep their values, which OK writes back unchanged.
void TWWPD_T_Solutions_Options::Restrict() {
  GroupBoxAstroRegime->hide();
  GroupBoxFixedRegime->hide();
  for (QPushButton* b : {BitBtnSave, BitBtnAdd, BitBtnDelete, BitBtnDefault, BitBtnRestore})
    b->hide();
  SpeedButtonDetails->setChecked(true);
}

namespace pendrel {

bool ExecuteStyleEditor(TFindDynamic* table, const std::bitset<256>& pages, bool restricted) {
  TWWPD_T_Solutions_Options editor;
  editor.setFont(QApplication::font());
  // Must precede StyleToControls, which hands the table on to the frames.
  editor.Dynamic = table;
  editor.StyleToControls(CurrentSolutionStyle());
  // Bit 1 of pages stands for the first tab and bit 2 for the second; bit 0 is not read here.
  editor.PageControl1->setTabVisible(0, pages.test(1));
  editor.PageControl1->setTabVisible(1, pages.test(2));
  if (restricted) editor.Restrict();
  // Called directly because checking a button that is already checked sends no signal. It also
  // settles the height that the placement below relies on.
  editor.ApplyDetails();
  PlaceNearCursor(editor, true, true);
  // Keeps the horizontal place found near the cursor but sets the window on the bottom edge of the
  // screen: a height of 700 on a screen of 1080 gives a top of 380.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    editor.move(editor.x(), screen->geometry().height() - editor.height());
  const bool ok = platform::ExecModal(editor) == platform::mrOk;
  // The editor is only hidden at this point, so its controls can still be read. On any other
  // result they are discarded.
  if (ok) editor.ControlsToStyle(CurrentSolutionStyle());
  return ok;
}

void RegisterStyleEditor() {
  // The shell reaches the editor only through these two entries, so this must run before either is
  // used.
  ShellEntryPoints().EditSolutionStyle = &ExecuteStyleEditor;
  // The back-testing scenario's models dialog edits the spectral or the
  // astro model's options: the editor restricted, on that model's page.
  ShellDialogs().ShowSolutionStyleOptions = [](int page, const QFont&) {
    std::bitset<256> pages;
    // The bits match the test in ExecuteStyleEditor, so exactly one tab is visible. No table is
    // passed, and the frames therefore get a null one.
    pages.set(page == kSolutionStyleAstroPage ? 1 : 2);
    return ExecuteStyleEditor(nullptr, pages, true);
  };
}

}  // namespace pendrel
