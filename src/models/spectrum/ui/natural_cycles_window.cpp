/*
 * Fits the curves for the window's check boxes and hands them to the main window's painting. A
 * click or a new value goes through Refresh, which runs Calculate and then asks for a repaint;
 * Draw only reads what Calculate left in Curves. Mode decides which check boxes and width boxes
 * stand for the curve slots, so it must be settled before the controls are read. Nothing is
 * computed or drawn until SetUp has supplied the main window. The hooks registered at the end are
 * the main window's way in, and they look the window up at each call.
 */
#include "models/spectrum/ui/natural_cycles_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/shared_dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/window_registry.h"

namespace platform = pendrel::platform;
using pendrel::platform::TColor;

namespace {

constexpr char kSettingsName[] = "Natural_Cycles.ini";
constexpr char kControlsSection[] = "CONTROLS";
constexpr char kOptionsSection[] = "OPTIONS";
constexpr char kFreePeriodKey[] = "FreePeriod";
// One arrow click changes the free period by 0.2 percent of itself. Up and then down does not
// return exactly: 1000 days become 1002 and then 999.996.
constexpr double kVaryUp = 1.002;
constexpr double kVaryDown = 0.998;
// The drawing joins every pair of neighbours, however far apart.
constexpr double kNoGapLimit = 1e13;

// The font colours of the daily check boxes, curve by curve (0x00BBGGRR):
// blue, red, green (0, 191, 96), pink (255, 0, 128), purple (64, 0, 128),
// maroon, blue, red. Intraday curves keep them.
constexpr std::array<TColor, pendrel::kNaturalCurveCount> kCurveColors{
    0xFF0000, 0x0000FF, 0x60BF00, 0x8000FF, 0x800040, 0x000080, 0xFF0000, 0x0000FF};

using pendrel::NewNamedCheck;

// The width boxes share one range, 1 to 7, and start at 1, the same as the default width of a
// curve.
QSpinBox* Width(QWidget* parent, const char* name) {
  return pendrel::NamedSpin(parent, name, 1, 7, 1);
}

// The palette is copied, changed and set again, because a widget hands out its palette read-only.
// Only the text role changes; the other colours stay as they were.
void SetTextColor(QWidget& widget, TColor color) {
  QPalette p = widget.palette();
  p.setColor(QPalette::WindowText, platform::ToQColor(color));
  widget.setPalette(p);
}

QToolButton* Arrow(QWidget* parent, const char* name, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  return button;
}

}  // namespace

// The order matters. The Build methods create the controls that ModeChecks and LoadSettings use,
// and the signals are connected last, so that values read from the settings file start no handler.
TTTPD_Basic_Cycle::TTTPD_Basic_Cycle(QWidget* parent)
    : TQoraFontForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(kFormName);
  setWindowTitle("Natural Cycles");
  setWindowOpacity(235.0 / 255.0);
  resize(430, 520);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildGeneral());
  layout->addWidget(BuildDailyView());
  layout->addWidget(BuildFreeCycle());
  layout->addWidget(BuildIntraday());
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  BitBtn1 = new QPushButton("Save", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("St", this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setToolTip("Put into Strategy");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  // A colour belongs to a slot, not to a check box, so it is set once here and holds in both
  // modes.
  for (std::size_t c = 0; c < Curves.size(); ++c) Curves[c].Color = kCurveColors[c];
  // Mode is still 0 here, so these are the eight daily boxes; BuildIntraday has already coloured
  // its own four.
  const std::array<QCheckBox*, 8> daily = ModeChecks();
  for (std::size_t c = 0; c < daily.size(); ++c) SetTextColor(*daily[c], kCurveColors[c]);
  // Without a settings file the values given in the Build methods and the default free period
  // stand.
  if (!platform::FindFileIgnoringCase(SettingsFile()).empty()) LoadSettings();
  ShowFreePeriod();
  ShowMode();
  WireControls();
}

// Defined here and not in the header, because the header only declares TTempArray, and the
// unique_ptr to it needs the full type to delete it.
TTTPD_Basic_Cycle::~TTTPD_Basic_Cycle() = default;

// Like the other Build methods, this gives each control a Qt parent inside the window. Qt deletes
// them with the window, and the pointer members do not own them.
QWidget* TTTPD_Basic_Cycle::BuildGeneral() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel("Harmonics", box), 0, 0);
  SpinEdit1 = pendrel::NamedSpin(box, "SpinEdit1", 1, 100, 12);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(new QLabel("Fast line, SM=", box), 0, 2);
  SpinEdit2 = pendrel::NamedSpin(box, "SpinEdit2", 1, 100, 3);
  grid->addWidget(SpinEdit2, 0, 3);
  CheckBox13 = NewNamedCheck(box, "CheckBox13", "Back Testing Mode");
  grid->addWidget(CheckBox13, 1, 0, 1, 2);
  Panel1 = new QLabel("Daily", box);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  grid->addWidget(Panel1, 1, 2, 1, 2);
  return box;
}

// Builds the two groups that belong to daily histories only; ShowMode hides both for an intraday
// one. The box around them stays.
QWidget* TTTPD_Basic_Cycle::BuildDailyView() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  GroupBox1 = new QGroupBox("View", box);
  GroupBox1->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(GroupBox1);
  CheckBox1 = NewNamedCheck(GroupBox1, "CheckBox1", "Annual");
  CheckBox1->setChecked(true);
  CheckBox2 = NewNamedCheck(GroupBox1, "CheckBox2", "Fast Annual");
  CheckBox4 = NewNamedCheck(GroupBox1, "CheckBox4", "Annual + Decennial (patterned)");
  CheckBox5 = NewNamedCheck(GroupBox1, "CheckBox5", "Weekly");
  CheckBox6 = NewNamedCheck(GroupBox1, "CheckBox6", "Weekly + Month");
  CheckBox7 = NewNamedCheck(GroupBox1, "CheckBox7", "Monthly");
  SpinEdit5 = Width(GroupBox1, "SpinEdit5");
  SpinEdit6 = Width(GroupBox1, "SpinEdit6");
  SpinEdit7 = Width(GroupBox1, "SpinEdit7");
  SpinEdit8 = Width(GroupBox1, "SpinEdit8");
  SpinEdit9 = Width(GroupBox1, "SpinEdit9");
  SpinEdit10 = Width(GroupBox1, "SpinEdit10");
  // Row r pairs the check box and the width box of curve slot r. The order must match ModeChecks
  // and ModeWidths, or a width would change another curve than the one beside it.
  const std::array<QCheckBox*, 6> checks{CheckBox1, CheckBox2, CheckBox4,
                                         CheckBox5, CheckBox6, CheckBox7};
  const std::array<QSpinBox*, 6> widths{SpinEdit5, SpinEdit6, SpinEdit7,
                                        SpinEdit8, SpinEdit9, SpinEdit10};
  for (int r = 0; r < 6; ++r) {
    grid->addWidget(checks[static_cast<std::size_t>(r)], r, 0);
    grid->addWidget(widths[static_cast<std::size_t>(r)], r, 1);
  }
  layout->addWidget(GroupBox1);

  GroupBox5 = new QGroupBox("Annual Pattern", box);
  GroupBox5->setObjectName("GroupBox5");
  auto* pattern = new QHBoxLayout(GroupBox5);
  pattern->addWidget(new QLabel("Analyze each", GroupBox5));
  SpinEdit4 = pendrel::NamedSpin(GroupBox5, "SpinEdit4", 2, 250, 10);
  pattern->addWidget(SpinEdit4);
  pattern->addWidget(new QLabel("y", GroupBox5));
  Panel2 = new QLabel(GroupBox5);
  Panel2->setObjectName("Panel2");
  pattern->addWidget(Panel2, 1);
  layout->addWidget(GroupBox5);
  return box;
}

// These controls serve curve slots 6 and 7 of the daily mode. The group has no title yet:
// ShowFreePeriod writes it, with the period in it, once the settings are loaded.
QWidget* TTTPD_Basic_Cycle::BuildFreeCycle() {
  GroupBox6 = new QGroupBox(this);
  GroupBox6->setObjectName("GroupBox6");
  auto* grid = new QGridLayout(GroupBox6);
  CheckBox3 = NewNamedCheck(GroupBox6, "CheckBox3", "Free cycle");
  SpinEdit15 = Width(GroupBox6, "SpinEdit15");
  CheckBox12 = NewNamedCheck(GroupBox6, "CheckBox12", "Fast");
  SpinEdit16 = Width(GroupBox6, "SpinEdit16");
  SpeedButton1 = new QToolButton(GroupBox6);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("Period");
  SpinButton1 = new QWidget(GroupBox6);
  SpinButton1->setObjectName("SpinButton1");
  SpinButton1->setToolTip("Vary Period");
  SpinButton1Up = Arrow(SpinButton1, "SpinButton1Up", Qt::UpArrow);
  SpinButton1Down = Arrow(SpinButton1, "SpinButton1Down", Qt::DownArrow);
  auto* arrows = new QVBoxLayout(SpinButton1);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(SpinButton1Up);
  arrows->addWidget(SpinButton1Down);
  grid->addWidget(CheckBox3, 0, 0);
  grid->addWidget(SpinEdit15, 0, 1);
  grid->addWidget(SpeedButton1, 0, 2);
  grid->addWidget(CheckBox12, 1, 0);
  grid->addWidget(SpinEdit16, 1, 1);
  grid->addWidget(SpinButton1, 1, 2);
  return GroupBox6;
}

// Builds the controls for intraday histories, the counterpart of BuildDailyView. They exist from
// the start and ShowMode reveals them when Mode becomes 1.
QWidget* TTTPD_Basic_Cycle::BuildIntraday() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  GroupBox2 = new QGroupBox("Dominant intraday cycle", box);
  GroupBox2->setObjectName("GroupBox2");
  auto* dominant = new QHBoxLayout(GroupBox2);
  SpinEdit3 = pendrel::NamedSpin(GroupBox2, "SpinEdit3", 5, 100000, 100);
  dominant->addWidget(SpinEdit3);
  Label3 = new QLabel("bars", GroupBox2);
  Label3->setObjectName("Label3");
  dominant->addWidget(Label3);
  layout->addWidget(GroupBox2);

  GroupBox4 = new QGroupBox("View", box);
  GroupBox4->setObjectName("GroupBox4");
  auto* grid = new QGridLayout(GroupBox4);
  CheckBox9 = NewNamedCheck(GroupBox4, "CheckBox9", "Diurnal/Dominant cycle");
  CheckBox9->setChecked(true);
  CheckBox8 = NewNamedCheck(GroupBox4, "CheckBox8", "Fast Diurnal/Dominant");
  CheckBox10 = NewNamedCheck(GroupBox4, "CheckBox10", "Diurnal + Day of Week");
  CheckBox11 = NewNamedCheck(GroupBox4, "CheckBox11", "Weekly");
  SpinEdit11 = Width(GroupBox4, "SpinEdit11");
  SpinEdit12 = Width(GroupBox4, "SpinEdit12");
  SpinEdit13 = Width(GroupBox4, "SpinEdit13");
  SpinEdit14 = Width(GroupBox4, "SpinEdit14");
  // CheckBox9 comes before CheckBox8, because slot 0 is the diurnal curve and slot 1 its fast
  // version. ModeChecks uses the same order.
  const std::array<QCheckBox*, 4> checks{CheckBox9, CheckBox8, CheckBox10, CheckBox11};
  const std::array<QSpinBox*, 4> widths{SpinEdit11, SpinEdit12, SpinEdit13, SpinEdit14};
  for (int r = 0; r < 4; ++r) {
    grid->addWidget(checks[static_cast<std::size_t>(r)], r, 0);
    grid->addWidget(widths[static_cast<std::size_t>(r)], r, 1);
    SetTextColor(*checks[static_cast<std::size_t>(r)], kCurveColors[static_cast<std::size_t>(r)]);
  }
  layout->addWidget(GroupBox4);
  return box;
}

// The check boxes use clicked, which Qt sends for the user's action but not for setChecked. The
// spin boxes use valueChanged, which also comes when code sets a new value.
void TTTPD_Basic_Cycle::WireControls() {
  const auto refresh = [this] { Refresh(); };
  for (QCheckBox* box :
       {CheckBox1, CheckBox2, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox3, CheckBox12,
        CheckBox9, CheckBox8, CheckBox10, CheckBox11, CheckBox13})
    connect(box, &QCheckBox::clicked, this, refresh);
  for (QSpinBox* spin : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4})
    connect(spin, &QSpinBox::valueChanged, this, refresh);
  // A width does not affect the fit, so these boxes skip Calculate. The widths are copied into
  // Curves and the chart is painted again from the values already there.
  for (QSpinBox* spin : {SpinEdit5, SpinEdit6, SpinEdit7, SpinEdit8, SpinEdit9, SpinEdit10,
                         SpinEdit11, SpinEdit12, SpinEdit13, SpinEdit14, SpinEdit15, SpinEdit16})
    connect(spin, &QSpinBox::valueChanged, this, [this] {
      // With false the shown flags stay as the last calculation set them.
      TakeControls(false);
      Repaint();
    });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { EditFreePeriod(); });
  connect(SpinButton1Up, &QToolButton::clicked, this, [this] { VaryFreePeriod(true); });
  connect(SpinButton1Down, &QToolButton::clicked, this, [this] { VaryFreePeriod(false); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { IntoStrategy(); });
}

// Maps the curve slots to the check boxes of the current mode. In intraday mode the list names
// four boxes and the other four entries are null, so callers must test each pointer before use.
std::array<QCheckBox*, pendrel::kNaturalCurveCount> TTTPD_Basic_Cycle::ModeChecks() const {
  if (Mode == 1) return {CheckBox9, CheckBox8, CheckBox10, CheckBox11};
  return {CheckBox1, CheckBox2, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox3, CheckBox12};
}

// Parallel to ModeChecks: the same index means the same curve. In intraday mode slot 1 is
// CheckBox8 with SpinEdit12, and slots 4 to 7 are null.
std::array<QSpinBox*, pendrel::kNaturalCurveCount> TTTPD_Basic_Cycle::ModeWidths() const {
  if (Mode == 1) return {SpinEdit11, SpinEdit12, SpinEdit13, SpinEdit14};
  return {SpinEdit5, SpinEdit6,  SpinEdit7,  SpinEdit8,
          SpinEdit9, SpinEdit10, SpinEdit15, SpinEdit16};
}

// Null before SetUp, and null again once the main window is destroyed, since main_ is a QPointer.
// Callers test this result before they use main_.
pendrel::TTime_Set* TTTPD_Basic_Cycle::History() const {
  return main_ != nullptr ? &main_->BarTable().History() : nullptr;
}

// Meant to run once: a further call would add a second connection, and one click would then
// recalculate twice.
void TTTPD_Basic_Cycle::SetUp(TForm1& main_window) {
  main_ = &main_window;
  setFont(main_window.font());
  // This is the main window's CheckBox7, which turns the whole drawing on and off. It is not this
  // window's own CheckBox7, "Monthly".
  connect(main_window.CheckBox7, &QCheckBox::clicked, this, [this] { Refresh(); });
}

// A slot without a check box in the current mode counts as not shown. A slot without a width box
// keeps the width it had.
void TTTPD_Basic_Cycle::TakeControls(bool all) {
  const auto checks = ModeChecks();
  const auto widths = ModeWidths();
  for (std::size_t c = 0; c < Curves.size(); ++c) {
    if (all) Curves[c].Shown = checks[c] != nullptr && checks[c]->isChecked();
    if (widths[c] != nullptr) Curves[c].Width = widths[c]->value();
  }
}

// The free-cycle group is not switched here, so it stays visible in both modes although only the
// daily mode has slots for its curves.
void TTTPD_Basic_Cycle::ShowMode() {
  GroupBox2->setVisible(Mode == 1);
  GroupBox4->setVisible(Mode == 1);
  GroupBox1->setVisible(Mode == 0);
  GroupBox5->setVisible(Mode == 0);
}

// The title is the only place where the window shows the period, so this must follow each change
// of FreePeriod.
void TTTPD_Basic_Cycle::ShowFreePeriod() {
  GroupBox6->setTitle(platform::ToQt("Free Cycle, Period=" + pendrel::PeriodToStr(0, FreePeriod)));
}

void TTTPD_Basic_Cycle::Repaint() {
  if (main_ != nullptr) main_->PaintBoxM->update();
}

// Calculate may return early, for example when the main window's box is unchecked. The repaint
// still follows, and that is what removes the curves from the chart after the box is cleared.
void TTTPD_Basic_Cycle::Refresh() {
  if (History() == nullptr) return;
  Calculate();
  Repaint();
}

// Copies the controls into Curves, computes the target series, updates the captions, then fits the
// curves. The busy_ test is needed because the fit processes pending messages, and a click among
// them can call this method again. The nested call must return before it replaces target_, which
// the running fit still uses by reference.
void TTTPD_Basic_Cycle::Calculate() {
  pendrel::TTime_Set* history = History();
  if (history == nullptr || busy_) return;
  // Set before the tests below, so the window shows the right groups for the history even when
  // nothing is calculated.
  Mode = history->IsIntraday() ? 1 : 0;
  ShowMode();
  const pendrel::TQoraDoubleList& axis = history->TimeAxis;
  // With the box unchecked or too few bars the method stops here, and the curves keep their
  // earlier values and flags.
  if (!main_->CheckBox7->isChecked() || history->BarCount() < pendrel::kNaturalMinBars ||
      axis.Count() < pendrel::kNaturalMinBars)
    return;
  // target_ keeps ownership; ComputeIndicator only receives the pointer to fill the series.
  target_ = std::make_unique<pendrel::TTempArray>(axis.Count() + 1);
  history->ComputeIndicator(TargetSettings, target_.get());
  for (TCurve& curve : Curves) curve.Shown = false;
  Panel1->setText(Mode == 1 ? "Intraday" : "Daily");
  TakeControls(true);

  // Normally the fit ends at the last bar. In back testing it ends at the LBC bar, and without a
  // profile or with a bar below 1 there is nothing to fit.
  std::int32_t end_bar = history->BarCount();
  if (CheckBox13->isChecked()) {
    end_bar = main_->LbcProfile() != nullptr ? main_->LbcProfile()->LbcBarIndex() : -1;
    if (end_bar < 1) return;
  }
  // Keeps the bar a valid index of the time axis: 500 bars on an axis of 500 entries give 499.
  end_bar = std::min(end_bar, axis.Count() - 1);
  const pendrel::TExchangeDate date = pendrel::ExchangeDateOf(*history, axis.Get(end_bar));
  const QLocale locale = QLocale::system();
  // QLocale numbers the weekdays from Monday (1) to Sunday (7).
  const int weekday = date.Weekday == 1 ? 7 : date.Weekday - 1;
  // The captions describe the date of the end bar, so in back testing they follow the LBC. The
  // weekday was renumbered above: 1 became 7, 2 became 1 and 7 became 6. The clamps keep month and
  // weekday inside the ranges that QLocale accepts.
  const pendrel::TNaturalCaptions captions = pendrel::NaturalCaptions(
      date.Year, SpinEdit4->value(),
      platform::FromQt(locale.monthName(std::clamp(date.Month, 1, 12), QLocale::LongFormat)),
      platform::FromQt(locale.dayName(std::clamp(weekday, 1, 7), QLocale::LongFormat)));
  Panel2->setText(platform::ToQt(captions.PatternYears));
  CheckBox4->setText(platform::ToQt(captions.AnnualPattern));
  CheckBox6->setText(platform::ToQt(captions.MonthPattern));
  CheckBox10->setText(platform::ToQt(captions.WeekdayPattern));
  // The names are taken after the captions were rewritten, so they carry the actual month, weekday
  // and years. They are cut to 50 bytes, and a slot without a box gets an empty name. IntoStrategy
  // passes the name on.
  const auto checks = ModeChecks();
  for (std::size_t c = 0; c < Curves.size(); ++c)
    Curves[c].Name = checks[c] != nullptr ? platform::FromQt(checks[c]->text()).substr(0, 50) : "";

  // A copy of the inputs. Messages handled during the fit may change the controls or FreePeriod,
  // but the running calculation keeps the values it started with.
  pendrel::TNaturalCycleSettings s;
  s.Intraday = Mode == 1;
  for (std::size_t c = 0; c < Curves.size(); ++c) s.Shown[c] = Curves[c].Shown;
  s.Harmonics = SpinEdit1->value();
  s.FastSpan = SpinEdit2->value();
  s.PatternYears = SpinEdit4->value();
  s.DominantBars = SpinEdit3->value();
  s.FreePeriod = FreePeriod;
  // A calculation that does not finish leaves the curves as they were.
  std::array<pendrel::TQoraDoubleList, pendrel::kNaturalCurveCount> lists;
  // Set only around the fit, the one stretch in which messages are processed and Calculate can be
  // entered again.
  busy_ = true;
  const bool done =
      pendrel::ComputeNaturalCycles(*history, *target_, end_bar, s, lists, [](std::int32_t) {
        // Lets the program handle its messages while the fit runs. The callback returns true at
        // each step, so it never asks for a stop.
        pendrel::ProcessPendingMessages();
        return true;
      });
  busy_ = false;
  if (done)
    for (std::size_t c = 0; c < Curves.size(); ++c) Curves[c].Values.AssignValues(lists[c].Items());
}

// Called from the main window's painting. It uses the stored curves and computes nothing, so it
// may run at any time, also while a fit is in progress.
void TTTPD_Basic_Cycle::Draw(platform::TCanvas& canvas, const pendrel::TRect& panel,
                             bool bar_view) {
  pendrel::TTime_Set* history = History();
  if (history == nullptr || !main_->CheckBox7->isChecked()) return;
  // The panel's right and bottom edges belong to it, while QRect takes a width and a height, hence
  // the added 1: Left 10 and Right 109 make a width of 100.
  canvas.SetClipRect(
      QRect(panel.Left, panel.Top, panel.Right - panel.Left + 1, panel.Bottom - panel.Top + 1));
  for (const TCurve& curve : Curves) {
    if (!curve.Shown || curve.Values.Count() == 0) continue;
    canvas.pen.color = curve.Color;
    canvas.pen.width = curve.Width;
    if (bar_view) {
      // The view can reach past the end of a curve. With 600 values, a view of 550 to 700 is drawn
      // from 550 to 599.
      const std::int32_t first = std::clamp(main_->ViewFirstIndex, 0, curve.Values.Count() - 1);
      const std::int32_t last = std::clamp(main_->ViewLastIndex, 0, curve.Values.Count() - 1);
      // A line needs two points; a view wholly outside the curve is clamped to one index and draws
      // nothing.
      if (last > first) curve.Values.DrawCurveRange(canvas, panel, first, last);
    } else {
      // In the time view the x position comes from the time axis, which pairs each value with its
      // moment.
      curve.Values.DrawCurveByTime(canvas, panel, main_->ViewFirstMoment, main_->ViewLastMoment,
                                   history->TimeAxis, kNoGapLimit);
    }
  }
  // The canvas is shared with the rest of the chart, so the pen width and the clipping are put
  // back for whatever is drawn next.
  canvas.pen.width = 1;
  canvas.ClearClip();
}

// The dialog edits a copy, so when it returns false FreePeriod is unchanged and nothing is
// recalculated.
void TTTPD_Basic_Cycle::EditFreePeriod() {
  double period = FreePeriod;
  if (!pendrel::EditTimeInterval(period, "Free Cycle")) return;
  FreePeriod = period;
  ShowFreePeriod();
  Refresh();
}

void TTTPD_Basic_Cycle::VaryFreePeriod(bool up) {
  FreePeriod *= up ? kVaryUp : kVaryDown;
  ShowFreePeriod();
  Refresh();
}

// SpinEdit3 and CheckBox13 are left out, so the dominant cycle and the back-testing box start from
// their defaults in each run. Saving and loading both use this list, which keeps the two in step.
std::vector<QObject*> TTTPD_Basic_Cycle::KeptControls() const {
  return {SpinEdit1,  SpinEdit2,  SpinEdit4,  SpinEdit5,  SpinEdit6,  SpinEdit7,  SpinEdit8,
          SpinEdit9,  SpinEdit10, SpinEdit11, SpinEdit12, SpinEdit13, SpinEdit14, CheckBox1,
          CheckBox2,  CheckBox4,  CheckBox5,  CheckBox6,  CheckBox7,  CheckBox8,  CheckBox9,
          CheckBox10, CheckBox11, SpinEdit15, CheckBox3,  SpinEdit16, CheckBox12};
}

// Returning the name as found on disk makes a save go to the existing file. On a file system that
// tells case apart, a fixed spelling could create a second file beside it.
std::string TTTPD_Basic_Cycle::SettingsFile() {
  const std::string path = pendrel::ProgramFilePath("Ini") + kSettingsName;
  const std::string found = platform::FindFileIgnoringCase(path);
  return found.empty() ? path : found;
}

// The directory is created first, since it may not exist yet. An error there is ignored and not
// reported.
void TTTPD_Basic_Cycle::SaveSettings() {
  std::error_code ignored;
  std::filesystem::create_directories(platform::NativePath(pendrel::ProgramFilePath("Ini")),
                                      ignored);
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls(kControlsSection, KeptControls());
  ini.WriteFloat(kOptionsSection, kFreePeriodKey, FreePeriod);
  ini.UpdateFile();
}

// Changes the controls and FreePeriod but not the group's title; the constructor calls
// ShowFreePeriod afterwards, and another caller would have to do the same.
void TTTPD_Basic_Cycle::LoadSettings() {
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.ReadControls(kControlsSection, KeptControls());
  // A period of 0, below 0 or not finite has no phase: the current one
  // stands, as for a value that cannot be read.
  const double period = ini.ReadFloat(kOptionsSection, kFreePeriodKey, FreePeriod);
  if (period > 0 && std::isfinite(period)) FreePeriod = period;
}

// Turns one curve into a strategy element. When several are shown, the lowest slot wins: with
// slots 2 and 5 shown, slot 2 is taken. With none shown nothing happens.
void TTTPD_Basic_Cycle::IntoStrategy() {
  pendrel::TTime_Set* history = History();
  if (history == nullptr) return;
  const TCurve* chosen = nullptr;
  for (const TCurve& curve : Curves)
    if (curve.Shown) {
      chosen = &curve;
      break;
    }
  if (chosen == nullptr) return;
  pendrel::TFindDynamic& table = main_->BarTable();
  const pendrel::TQoraDoubleList& values = chosen->Values;
  // The function refers to local variables of this method, so it must be called before
  // CreateStrategyElement returns and not be kept.
  const auto make = [&](const std::string& name) -> std::unique_ptr<pendrel::TStrategyElement> {
    const std::int32_t last = std::min(history->TimeAxis.Count(), values.Count()) - 1;
    // The limits start crossed over. If each value is missing they stay so, the test high > low
    // fails, and the element gets no point. Otherwise values are scaled linearly: with low -2 and
    // high 6, a value of 0 becomes 0.25. Index 0 is skipped throughout.
    double low = 1e300;
    double high = -1e300;
    for (std::int32_t i = 1; i <= last; ++i)
      if (!pendrel::IsMissing(values.Get(i))) {
        low = std::min(low, values.Get(i));
        high = std::max(high, values.Get(i));
      }
    auto element = std::make_unique<pendrel::TCurveTScaleElement>(table, name.substr(0, 120));
    // The element runs from 0 to 1; a flat curve gives it no point.
    if (high > low)
      for (std::int32_t i = 1; i <= last; ++i)
        if (!pendrel::IsMissing(values.Get(i)))
          element->AddPoint(history->TimeAxis.Get(i), (values.Get(i) - low) / (high - low));
    // Comes after the last AddPoint, because it works on the complete set of points.
    element->Resample();
    return element;
  };
  pendrel::CreateStrategyElement(font(), chosen->Name, make, this);
}

// Returns true for the two messages handled here and leaves the others to the base form. The first
// branch needs no history test, since Calculate makes it itself.
bool TTTPD_Basic_Cycle::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelDataInvalidMessage) {
    Calculate();
    return true;
  }
  if (message == kModelWindowMessage) {
    if (History() != nullptr) {
      Calculate();
      Repaint();
    }
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

namespace pendrel {
namespace {

// Looks the window up by its form name, which the constructor sets as the object name, not by the
// class name it is registered under. The cast gives null when the window is missing or of another
// type, and the hooks then do nothing.
TTTPD_Basic_Cycle* NaturalCyclesWindow() {
  return qobject_cast<TTTPD_Basic_Cycle*>(StartupWindow(TTTPD_Basic_Cycle::kFormName));
}

}  // namespace

// The hooks hold no pointer to the window, so they may be set before it exists.
void RegisterNaturalCyclesWindow() {
  RegisterWindowClass(TTTPD_Basic_Cycle::kClassName,
                      [](QWidget* parent) { return new TTTPD_Basic_Cycle(parent); });
  TMainWindowHooks& hooks = MainWindowHooks();
  hooks.SetUpNaturalCycles = [](TForm1& main_window) {
    if (TTTPD_Basic_Cycle* window = NaturalCyclesWindow()) window->SetUp(main_window);
  };
  hooks.DrawNaturalCycles = [](platform::TCanvas& canvas, const TRect& panel, const TRect&, bool,
                               bool bar_view) {
    if (TTTPD_Basic_Cycle* window = NaturalCyclesWindow()) window->Draw(canvas, panel, bar_view);
  };
  hooks.RecalculateNaturalCycles = [] {
    if (TTTPD_Basic_Cycle* window = NaturalCyclesWindow()) window->Calculate();
  };
  // A new intraday history's bars per trading day become the dominant
  // cycle.
  hooks.ShowDiurnalEstimate = [](std::int32_t bars, const std::string& label) {
    if (TTTPD_Basic_Cycle* window = NaturalCyclesWindow()) {
      // The spin box limits the value to 5 to 100000, so an estimate of 3 bars would show as 5. If
      // the number changes, valueChanged starts Refresh, so no explicit recalculation is needed
      // here.
      window->SpinEdit3->setValue(bars);
      window->Label3->setText(platform::ToQt(label));
    }
  };
}

}  // namespace pendrel
