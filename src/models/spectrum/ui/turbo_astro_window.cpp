/*
 * Fits overtones of the checked astronomical cycles up to the LBC and draws the resulting curves
 * on the main chart. The controls feed Settings(), Recalculate runs the fit member by member into
 * Members, and DrawProjection later paints from Members without computing anything.
 * CalculationBlocked, busy_ and LastLbcBar decide whether a call to Recalculate does any work, so
 * the notification handlers can call it freely. The links have to be handed over before a fit can
 * run; the first show then lifts the block, either directly or by loading the settings file.
 */
#include "models/spectrum/ui/turbo_astro_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/price_index_record.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/ui/style_dialogs.h"

namespace platform = pendrel::platform;
using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

namespace {

constexpr char kSettingsName[] = "Turbo_Astro_1.ini";
constexpr char kControlsSection[] = "Controls";
constexpr char kOptionsSection[] = "Options";
constexpr int kPriceDataAdded = 1389;

// Sets both palette roles, so the text takes the colour whether the widget draws it as button text
// or as window text.
void SetTextColor(QWidget& widget, TColor color) {
  QPalette p = widget.palette();
  p.setColor(QPalette::ButtonText, platform::ToQColor(color));
  p.setColor(QPalette::WindowText, platform::ToQColor(color));
  widget.setPalette(p);
}

QToolButton* Tool(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(caption);
  return button;
}

}  // namespace

// The build methods create the controls that the later calls read. WireControls comes last, so the
// checks and spin values set during building set off no handler. CalculationBlocked is still true
// here, which leaves the first fit to showEvent.
TMMM_Form_Comp::TMMM_Form_Comp(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("MMM_Form_Comp");
  setWindowTitle("Turbo Astro");
  resize(330, 470);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildCycles(), 1);
  layout->addWidget(BuildCommittee());
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  layout->addWidget(ProgressBar1);
  ShowCommitteeControls();
  ShowLegendColors();
  WireControls();
}

TMMM_Form_Comp::~TMMM_Form_Comp() {
  // The base repaints the chart: nothing of this window is drawn then.
  Tag = kModelWindowClosingTag;
}

QWidget* TMMM_Form_Comp::BuildCycles() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  CheckListBox1 = new TCheckListBox(box);
  CheckListBox1->setObjectName("CheckListBox1");
  // Row c of the list is cycle c of TurboAstroCycles(). Settings() reads the checks back by that
  // index, so the rows must keep this order.
  for (const pendrel::TTurboAstroCycle& cycle : pendrel::TurboAstroCycles())
    CheckListBox1->AddItem(cycle.Item);
  CheckListBox1->SetChecked(0, true);
  grid->addWidget(CheckListBox1, 0, 0, 1, 4);
  grid->addWidget(new QLabel("Overtones", box), 1, 0);
  SpinEdit1 = pendrel::NamedSpin(box, "SpinEdit1", 1, pendrel::kTurboAstroMaxOvertones, 12);
  grid->addWidget(SpinEdit1, 1, 1);
  grid->addWidget(new QLabel("Min", box), 1, 2);
  SpinEdit2 = pendrel::NamedSpin(box, "SpinEdit2", 2, 100, 12);
  grid->addWidget(SpinEdit2, 1, 3);
  InfoShape = new TShape(box);
  InfoShape->setObjectName("InfoShape");
  InfoShape->setFixedSize(16, 16);
  grid->addWidget(InfoShape, 2, 0);
  SpeedButton2 = Tool(box, "SpeedButton2", "Line");
  SpeedButton2->setToolTip("Line style");
  grid->addWidget(SpeedButton2, 2, 1);
  BitBtn1 = new QPushButton("Save", box);
  BitBtn1->setObjectName("BitBtn1");
  grid->addWidget(BitBtn1, 2, 3);
  return box;
}

QWidget* TMMM_Form_Comp::BuildCommittee() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  CheckBox1 = new QCheckBox("View committee", box);
  CheckBox1->setObjectName("CheckBox1");
  grid->addWidget(CheckBox1, 0, 0, 1, 3);
  CheckListBox2 = new TCheckListBox(box);
  CheckListBox2->setObjectName("CheckListBox2");
  // Member 0 is the single model and gets no row, so member j stands on row j - 1: j = 1 is row 0
  // with the caption "SM=1". DrawProjection applies the same shift when it reads the checks.
  for (int j = 1; j < pendrel::kTurboAstroMembers; ++j) {
    CheckListBox2->AddItem("SM=" +
                           std::to_string(pendrel::kTurboAstroSpans[static_cast<std::size_t>(j)]));
    CheckListBox2->SetChecked(j - 1, true);
  }
  grid->addWidget(CheckListBox2, 1, 0, 3, 1);
  Label1 = new QLabel("Color legend", box);
  Label1->setObjectName("Label1");
  grid->addWidget(Label1, 1, 1, 1, 2);
  SpeedButton1 = Tool(box, "SpeedButton1", "SM=1");
  SpeedButton3 = Tool(box, "SpeedButton3", "SM=20");
  grid->addWidget(SpeedButton1, 2, 1);
  grid->addWidget(SpeedButton3, 2, 2);
  return box;
}

void TMMM_Form_Comp::WireControls() {
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { SettingChanged(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SettingChanged(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { SettingChanged(); });
  // The two modes fill different members, member 0 alone or members 1 and up, so switching needs a
  // new fit even on the same LBC bar.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] {
    ShowCommitteeControls();
    SettingChanged();
  });
  // A check here decides which curves are drawn, not how they are fitted, so a repaint is enough.
  connect(CheckListBox2, &QListWidget::itemChanged, this, [this] { RepaintChart(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { PickLegendColor(true); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { PickLegendColor(false); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { EditLineStyle(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SaveSettings(SettingsFile(), false); });
}

void TMMM_Form_Comp::ShowCommitteeControls() {
  const bool committee = CheckBox1->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckListBox2, Label1, SpeedButton1, SpeedButton3})
    w->setVisible(committee);
}

void TMMM_Form_Comp::ShowLegendColors() {
  SetTextColor(*SpeedButton1, FirstMemberColor);
  SetTextColor(*SpeedButton3, LastMemberColor);
}

// The reset to -1 defeats the "same LBC bar" test in Recalculate, which would otherwise skip the
// fit because the bar has not moved.
void TMMM_Form_Comp::SettingChanged() {
  LastLbcBar = -1;
  Recalculate();
}

void TMMM_Form_Comp::RepaintChart() {
  if (Links().ChartPaintBox) Links().ChartPaintBox->update();
}

void TMMM_Form_Comp::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetLinks(hand_over.Links);
}

// Qt sends show events at later shows too, so first_show_done_ limits the start-up work to the
// first one. A window opened from a worksheet keeps the state it was given, and the default file
// is not read over it. Otherwise LoadSettings lifts the block and fits by itself; without a file
// both steps happen here.
void TMMM_Form_Comp::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  if (first_show_done_) return;
  first_show_done_ = true;
  if (Restored) {
    CalculationBlocked = false;
    return;
  }
  if (!platform::FindFileIgnoringCase(SettingsFile()).empty()) {
    LoadSettings(SettingsFile(), false);
    return;
  }
  CalculationBlocked = false;
  Recalculate();
}

// The name is appended without a separator, so the folder path has to end with one.
std::string TMMM_Form_Comp::SettingsFile() {
  return pendrel::ProgramFilePath("Ini") + kSettingsName;
}

// The second string is not used; worksheets get the variant with options. Pass a real std::string
// when calling this overload: a string literal converts to bool before it converts to std::string
// and would select the other one.
void TMMM_Form_Comp::LoadSettings(const std::string& file_name, const std::string&) {
  LoadSettings(file_name, true);
}

bool TMMM_Form_Comp::SaveSettings(const std::string& file_name, const std::string&) {
  SaveSettings(file_name, true);
  return true;
}

// Writes the controls and, with options, the colours and the line width as integers. An error from
// creating the folder is ignored, and an existing folder is no error.
void TMMM_Form_Comp::SaveSettings(const std::string& file_name, bool with_options) {
  std::error_code ignored;
  std::filesystem::create_directories(
      std::filesystem::path(platform::NativePath(file_name)).parent_path(), ignored);
  pendrel::TSpecIniFile ini(file_name);
  ini.WriteControls(kControlsSection,
                    {CheckListBox1, CheckListBox2, CheckBox1, SpinEdit1, SpinEdit2});
  if (with_options) {
    ini.WriteInteger(kOptionsSection, "SpeedButton1", static_cast<std::int32_t>(FirstMemberColor));
    // The key "SpeedButton2" holds the last member's colour, which SpeedButton3 shows.
    // LoadSettings reads the same keys, so renaming one here would lose the colour kept in
    // existing files.
    ini.WriteInteger(kOptionsSection, "SpeedButton2", static_cast<std::int32_t>(LastMemberColor));
    ini.WriteInteger(kOptionsSection, "NNColor", static_cast<std::int32_t>(LineColor()));
    ini.WriteInteger(kOptionsSection, "NWidth", LineWidth);
  }
  ini.UpdateFile();
}

// Reading the controls fires their change handlers one after another. The block turns those calls
// of Recalculate into no-ops, so a load costs one fit at the end instead of one for each changed
// control. The block has to be lifted before that last call, and LastLbcBar reset so that the call
// is not skipped.
void TMMM_Form_Comp::LoadSettings(const std::string& file_name, bool with_options) {
  CalculationBlocked = true;
  {
    // A value that cannot be read keeps the current one.
    pendrel::TSpecIniFile ini(file_name);
    ini.ReadControls(kControlsSection,
                     {CheckListBox1, CheckListBox2, CheckBox1, SpinEdit1, SpinEdit2});
    if (with_options) {
      FirstMemberColor = static_cast<TColor>(ini.ReadInteger(
          kOptionsSection, "SpeedButton1", static_cast<std::int32_t>(FirstMemberColor)));
      LastMemberColor = static_cast<TColor>(ini.ReadInteger(
          kOptionsSection, "SpeedButton2", static_cast<std::int32_t>(LastMemberColor)));
      SetLineColor(static_cast<TColor>(
          ini.ReadInteger(kOptionsSection, "NNColor", static_cast<std::int32_t>(LineColor()))));
      // A stored width of 0 or less becomes 1, so the line stays at least one unit wide.
      LineWidth = std::max(1, ini.ReadInteger(kOptionsSection, "NWidth", LineWidth));
      ShowLegendColors();
    }
  }
  ShowCommitteeControls();
  CalculationBlocked = false;
  LastLbcBar = -1;
  Recalculate();
}

pendrel::TTurboAstroSettings TMMM_Form_Comp::Settings() const {
  pendrel::TTurboAstroSettings s;
  for (int c = 0; c < pendrel::kTurboAstroCycles; ++c)
    s.Checked[static_cast<std::size_t>(c)] = CheckListBox1->Checked(c);
  s.Overtones = SpinEdit1->value();
  s.MinBars = SpinEdit2->value();
  return s;
}

// Fits the members of the current mode when the LBC bar differs from LastLbcBar. It returns
// without a trace while blocked, while a fit is already running, or before the links carry both
// the bar table and the profile. On the way out the chart is repainted even after an interrupted
// fit, because some members may already have new curves.
void TMMM_Form_Comp::Recalculate() {
  if (CalculationBlocked || busy_) return;
  const TModelWindowLinks& links = Links();
  if (links.BarTable == nullptr || links.Profile == nullptr) return;
  const std::int32_t lbc = links.Profile->LbcBarIndex();
  if (lbc == LastLbcBar) return;
  pendrel::TFindDynamic& table = *links.BarTable;
  pendrel::TTime_Set& history = table.History();
  // The progress callback processes pending messages, and those can bring a notification that
  // calls Recalculate again. busy_ makes such a nested call return at once.
  busy_ = true;
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  pendrel::TTempArray target(history.BarCount());
  history.ComputeIndicator(pendrel::DefaultPriceIndex(), &target);
  const pendrel::TTurboAstroSettings settings = Settings();
  const auto progress = [this](std::int32_t percent) {
    ProgressBar1->setValue(percent);
    pendrel::ProcessPendingMessages();
    // A window closed or released meanwhile stops at once and keeps its
    // curves: it is freed once this handler is done, and another pass of
    // the event loop could free it under the calculation.
    return Closing == 0 && !Released();
  };
  const bool committee = CheckBox1->isChecked();
  const double lbc_moment = links.Profile->Lbc();
  bool finished = true;
  // With the committee the loop covers members 1 to kTurboAstroMembers - 1; without it, it runs
  // once for member 0. The members of the other mode keep their old curves.
  for (int j = committee ? 1 : 0; j < (committee ? pendrel::kTurboAstroMembers : 1); ++j) {
    const auto k = static_cast<std::size_t>(j);
    // The fit goes into a local member and is copied after it succeeds. A repaint during the fit,
    // or an interruption, therefore finds the previous complete curve in Members.
    pendrel::TTurboAstroMember fresh;
    if (!pendrel::ComputeTurboAstroMember(table, target, lbc, lbc_moment,
                                          pendrel::kTurboAstroSpans[k], settings, fresh,
                                          progress)) {
      finished = false;
      break;
    }
    Members[k].BySlot.AssignValues(fresh.BySlot.Items());
    Members[k].ByBar.AssignValues(fresh.ByBar.Items());
  }
  ProgressBar1->hide();
  // After an interrupted fit LastLbcBar keeps its old value, so the next call on this bar starts
  // the fit again.
  if (finished) LastLbcBar = lbc;
  busy_ = false;
  RepaintChart();
}

// The scale runs from 1 to 4, the indices of the committee's members. It has to change together
// with the number of spans.
TColor TMMM_Form_Comp::MemberColor(int member) const {
  return pendrel::ColorByValue(FirstMemberColor, LastMemberColor, 1, 4, member);
}

// The two middle members are drawn one unit thinner than the ends of the scale: with LineWidth 2
// the widths are 2, 1, 1, 2. With LineWidth 1 all four stay at 1.
std::int32_t TMMM_Form_Comp::MemberWidth(int member) const {
  return member == 2 || member == 3 ? std::max(1, LineWidth - 1) : LineWidth;
}

void TMMM_Form_Comp::DrawProjection(TCanvas& canvas, const pendrel::TRect& panel,
                                    const pendrel::TRect&, bool, bool bar_view) {
  // The destructor sets this tag before the base class is torn down, and a repaint set off from
  // there stops here.
  if (Tag == kModelWindowClosingTag) return;
  const TModelWindowLinks& links = Links();
  const auto draw = [&](const pendrel::TTurboAstroMember& member) {
    const pendrel::TQoraDoubleList& curve = bar_view ? member.ByBar : member.BySlot;
    const std::int32_t* first = bar_view ? links.ViewFirstIndex : links.ViewFirstSlot;
    const std::int32_t* last = bar_view ? links.ViewLastIndex : links.ViewLastSlot;
    if (curve.Count() == 0 || first == nullptr || last == nullptr) return;
    // The view may reach past the computed values, so both ends are clamped to the curve. With 500
    // values a view of 480 to 620 draws 480 to 499; a view of 600 to 700 collapses to 499 and 499,
    // and nothing is drawn. An empty curve has returned before this, which keeps the upper bound
    // from being -1.
    const std::int32_t a = std::clamp(*first, 0, curve.Count() - 1);
    const std::int32_t b = std::clamp(*last, 0, curve.Count() - 1);
    if (b > a) curve.DrawCurveRange(canvas, panel, a, b);
  };
  canvas.pen.color = LineColor();
  canvas.pen.width = LineWidth;
  if (!CheckBox1->isChecked()) {
    draw(Members[0]);
    return;
  }
  for (int j = 1; j < pendrel::kTurboAstroMembers; ++j) {
    if (!CheckListBox2->Checked(j - 1)) continue;
    canvas.pen.color = MemberColor(j);
    canvas.pen.width = MemberWidth(j);
    draw(Members[static_cast<std::size_t>(j)]);
  }
}

void TMMM_Form_Comp::ShowLineColor(TColor color) {
  InfoShape->SetBrushColor(color);
}

void TMMM_Form_Comp::CreateServePanel() {
  TPredictorForm::CreateServePanel();
  // The base class has to run first, since the panel is looked up after it. A null panel is
  // skipped.
  if (TServePanel* panel = ServePanel()) panel->SeparatePanelButton->setChecked(false);
}

// Works on local copies, so a cancelled dialog changes nothing. The name entered becomes the
// window title and is repeated on the serve panel when there is one. Style does not enter the fit,
// hence a repaint and no recalculation.
void TMMM_Form_Comp::EditLineStyle() {
  auto color = static_cast<std::int32_t>(InfoShape->BrushColor());
  std::int32_t width = LineWidth;
  std::string name = platform::FromQt(windowTitle());
  if (!pendrel::EditCurveStyle(color, width, name, 255)) return;
  SetLineColor(static_cast<TColor>(color));
  setWindowTitle(platform::ToQt(name));
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(windowTitle());
  LineWidth = width;
  RepaintChart();
}

void TMMM_Form_Comp::PickLegendColor(bool first) {
  TColor& color = first ? FirstMemberColor : LastMemberColor;
  const std::optional<TColor> chosen = platform::ColorDialog(color);
  if (!chosen) return;
  color = *chosen;
  ShowLegendColors();
  RepaintChart();
}

bool TMMM_Form_Comp::ModelWindowMessage(std::intptr_t code, std::intptr_t argument) {
  // "Close All Solutions" closes this window as it does every other.
  if (code == kCloseAllCode) return TPredictorForm::ModelWindowMessage(code, argument);
  // Cheap for codes that did not move the LBC, because Recalculate returns when the bar is the
  // same.
  Recalculate();
  return true;
}

bool TMMM_Form_Comp::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kPriceDataAdded) {
    Recalculate();
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

namespace pendrel {

void RegisterTurboAstroWindow() {
  RegisterWindowClass(TMMM_Form_Comp::kClassName,
                      [](QWidget* parent) { return new TMMM_Form_Comp(parent); });
}

}  // namespace pendrel
