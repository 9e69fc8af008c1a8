/*
 * Lets the user set up a price profile of a table's latest bars and draws it as a strip beside the
 * chart. A change of bar count, bin or weighting passes through InputsChanged to BitBtn1, whose
 * handler recomputes Profile and asks for a repaint; a change of view or style only repaints.
 * Table, chart box and visible range come through Links(), whose pointers may be null and are
 * tested before use. FitPriceRanges and DrawProfile share Profile's price bounds, which they renew
 * from the range in view.
 */
#include "shell/ui/market_profile_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/num_input.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/main_chart_layout.h"
#include "shell/ui/style_dialogs.h"

using pendrel::platform::FromQt;
using pendrel::platform::TColor;
using pendrel::platform::ToQt;

namespace {

// Asks every window to redraw after a change of style (the main window
// repaints its charts on it).
constexpr int kStyleChangedMessage = 1349;

// The parent owns the label, so callers may ignore the returned pointer.
QLabel* Caption(QWidget* parent, const char* text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  return label;
}

}  // namespace

// BuildControls has to come before ShowCalculateButton, which reads SpinEdit1 and switches two of
// the buttons created there.
TMM_Profile::TMM_Profile(QWidget* parent) : TPredictorForm(parent) {
  setWindowTitle("Market Profile");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  resize(330, 118);
  BuildControls();
  ShowCalculateButton();
}

TMM_Profile::~TMM_Profile() = default;

std::string TMM_Profile::SettingsFile() {
  return pendrel::ProgramFilePath("") + "PD_MT_Profile1.ini";
}

void TMM_Profile::BuildControls() {
  InfoShape = new TShape(this);
  InfoShape->setObjectName("InfoShape");
  InfoShape->setGeometry(8, 8, 18, 18);

  Caption(this, "View", 34, 10);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  // DrawProfile casts the index of the chosen entry to TProfileView, so the order here must follow
  // that enumeration.
  ComboBox1->addItems({"Histogram", "Colored", "Bars"});
  ComboBox1->setCurrentIndex(2);
  ComboBox1->setGeometry(70, 6, 100, 22);
  // The view affects drawing only, so a repaint is enough. The activated signal comes from a
  // user's choice, not from an index set in code.
  connect(ComboBox1, &QComboBox::activated, this, [this] { RepaintChart(); });

  Caption(this, "Last", 8, 40);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(10, 100000000);
  SpinEdit1->setSingleStep(10);
  SpinEdit1->setValue(1000);
  SpinEdit1->setGeometry(40, 36, 100, 22);
  Caption(this, "bars", 146, 40);

  Caption(this, "Bin=", 180, 40);
  NumInp1 = new TNumInp(this);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetDecimals(3);
  NumInp1->SetMin(0);
  NumInp1->SetMax(100);
  NumInp1->SetValue(0.3);
  NumInp1->setGeometry(210, 36, 70, 22);
  Caption(this, "%", 284, 40);

  Caption(this, "Normalize", 8, 70);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  // ComputeProfile casts this index to TProfileWeight; entries and enumeration must keep the same
  // order.
  ComboBox2->addItems({"No", "Volume", "True Range"});
  ComboBox2->setCurrentIndex(0);
  ComboBox2->setGeometry(70, 66, 100, 22);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setGeometry(180, 6, 24, 22);
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { EditStyle(); });

  BitBtn1 = new QPushButton("Caluclate", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(180, 66, 80, 24);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    ComputeProfile();
    RepaintChart();
  });
  BitBtn3 = new QPushButton("ok", this);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn3->setGeometry(180, 66, 80, 24);
  // BitBtn3 lies exactly over BitBtn1 and passes its click on, so both run the same handler.
  connect(BitBtn3, &QPushButton::clicked, BitBtn1, &QPushButton::click);
  BitBtn2 = new QToolButton(this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setToolTip("Use as Default");
  BitBtn2->setGeometry(270, 66, 24, 24);
  connect(BitBtn2, &QToolButton::clicked, this, [this] { SaveSettings(SettingsFile()); });

  // Connected after the starting values are set, so building the window does not start a
  // calculation.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { InputsChanged(); });
  connect(NumInp1, &QLineEdit::editingFinished, this, [this] { InputsChanged(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { InputsChanged(); });
}

// The click goes through BitBtn1 even while it is hidden, because QPushButton::click() is refused
// only by a disabled button.
void TMM_Profile::InputsChanged() {
  // Up to the limit the profile follows every change; above it a change
  // waits for "Caluclate".
  if (SpinEdit1->value() <= kImmediateBars) BitBtn1->click();
  ShowCalculateButton();
}

// Exactly one of the two overlapping buttons is visible: BitBtn1 above kImmediateBars, BitBtn3 at
// or below it.
void TMM_Profile::ShowCalculateButton() {
  const bool on_demand = SpinEdit1->value() > kImmediateBars;
  BitBtn1->setVisible(on_demand);
  BitBtn3->setVisible(!on_demand);
}

// update() only schedules a paint, so several calls in a row can merge into one.
void TMM_Profile::RepaintChart() {
  if (Links().ChartPaintBox) Links().ChartPaintBox->update();
}

// Qt calls this at every show. The flag limits loading to the first, so hiding and showing the
// window again keeps settings changed since then.
void TMM_Profile::showEvent(QShowEvent* event) {
  TPredictorForm::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  LoadSettings(SettingsFile());
}

// EditStyle reads the pen colour back from this brush, so the swatch must be kept in step with the
// line colour.
void TMM_Profile::ShowLineColor(TColor color) {
  InfoShape->SetBrushColor(color);
}

void TMM_Profile::EditStyle() {
  // The line colour, the strip's background, the pen width and the name.
  pendrel::TLineStyle style;
  style.PenColor = static_cast<std::int32_t>(InfoShape->BrushColor());
  style.BrushColor = static_cast<std::int32_t>(BackgroundColor);
  style.PenWidth = LineWidth;
  std::string name = FromQt(windowTitle());
  // The members are written only after the dialog succeeds; a false result leaves style and name
  // as they were.
  if (!pendrel::EditLineStyleWithHeader(style, name, pendrel::kShortStringMax)) return;
  BackgroundColor = static_cast<TColor>(style.BrushColor);
  LineWidth = style.PenWidth;
  setWindowTitle(ToQt(name));
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(ToQt(name));
  SetLineColor(static_cast<TColor>(style.PenColor));
  RepaintChart();
  pendrel::BroadcastToForms(kStyleChangedMessage, 0, 0);
}

void TMM_Profile::LoadSettings(const std::string& file) {
  {
    pendrel::TSpecIniFile ini(file);
    // Current values are passed as defaults, so a key absent from the file leaves its setting
    // unchanged.
    const auto color = static_cast<TColor>(
        ini.ReadInteger("OPTIONS", "NNColor", static_cast<std::int32_t>(LineColor())));
    LineWidth = ini.ReadInteger("OPTIONS", "LineWidth", LineWidth);
    BackgroundColor = static_cast<TColor>(
        ini.ReadInteger("OPTIONS", "BackGroundColor", static_cast<std::int32_t>(BackgroundColor)));
    // Without the blockers, restoring the bar count or weighting would run InputsChanged and could
    // compute a profile from half-loaded settings.
    const QSignalBlocker b1(SpinEdit1), b2(ComboBox2);
    ini.ReadControls("CONTROLS", {ComboBox1, SpinEdit1, NumInp1, ComboBox2});
    SetLineColor(color);
  }
  // The blocked signals did not reach InputsChanged, so the button choice and a single calculation
  // are done here, above kImmediateBars too.
  ShowCalculateButton();
  ComputeProfile();
  RepaintChart();
}

// Sections, keys and the control list have to match those in LoadSettings, or a saved value will
// not be restored.
void TMM_Profile::SaveSettings(const std::string& file) {
  pendrel::TSpecIniFile ini(file);
  ini.WriteInteger("OPTIONS", "NNColor", static_cast<std::int32_t>(LineColor()));
  ini.WriteInteger("OPTIONS", "LineWidth", LineWidth);
  ini.WriteInteger("OPTIONS", "BackGroundColor", static_cast<std::int32_t>(BackgroundColor));
  ini.WriteControls("CONTROLS", {ComboBox1, SpinEdit1, NumInp1, ComboBox2});
}

// Without a table the previous Profile stays as it is.
void TMM_Profile::ComputeProfile() {
  if (Links().BarTable == nullptr) return;
  Profile.Compute(Links().BarTable->History(), SpinEdit1->value(), NumInp1->Value(),
                  static_cast<pendrel::TProfileWeight>(ComboBox2->currentIndex()));
}

// Slots count from 1: with 500 positions, slots 1 and 500 mean the whole table, while 2 and 500
// mean a part. A missing slot pointer also counts as whole, and a missing moment gives 0.
void TMM_Profile::ViewedRange(bool& whole, double& first, double& last) const {
  const TModelWindowLinks& l = Links();
  const std::int32_t n = l.BarTable != nullptr ? l.BarTable->Positions() : 0;
  whole = l.ViewFirstSlot == nullptr || l.ViewLastSlot == nullptr ||
          (*l.ViewFirstSlot == 1 && *l.ViewLastSlot == n);
  first = l.ViewFirstMoment != nullptr ? *l.ViewFirstMoment : 0;
  last = l.ViewLastMoment != nullptr ? *l.ViewLastMoment : 0;
}

// A missing PriceLow means there is no range to fit, and the history's panel ranges are left
// alone.
void TMM_Profile::FitPriceRanges(pendrel::TTime_Set& history) {
  if (pendrel::IsMissing(Profile.PriceLow)) return;
  bool whole = true;
  double first = 0, last = 0;
  ViewedRange(whole, first, last);
  // Locals receive the result so that Profile's bounds are replaced only once the view is known to
  // contain closes.
  double low = 0, high = 0;
  pendrel::ViewedCloseRange(history, whole, first, last, low, high);
  // A view without closes keeps the computed range for the next paint.
  if (pendrel::IsMissing(low)) return;
  Profile.PriceLow = low;
  Profile.PriceHigh = high;
  pendrel::WidenPricePanelRanges(history, low, high);
}

std::int32_t TMM_Profile::StripWidth(pendrel::platform::TCanvas& canvas,
                                     const pendrel::TRect& rect) {
  return pendrel::StandardSideColumnWidth(canvas, rect);
}

// The bounds are taken afresh at each paint, so the strip follows the visible range without the
// profile being recomputed.
void TMM_Profile::DrawProfile(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect) {
  if (Links().BarTable == nullptr) return;
  bool whole = true;
  double first = 0, last = 0;
  ViewedRange(whole, first, last);
  pendrel::ViewedCloseRange(Links().BarTable->History(), whole, first, last, Profile.PriceLow,
                            Profile.PriceHigh);
  Profile.Draw(canvas, rect, Profile.PriceLow, Profile.PriceHigh,
               static_cast<pendrel::TProfileView>(ComboBox1->currentIndex()), LineColor(),
               LineWidth, BackgroundColor);
}

// Both lambdas capture locals or parameters by reference, so they must run before this function
// returns. The result stays null if the factory lambda is not called.
TMM_Profile* OpenMarketProfile(const TModelWindowLinks& links, const std::string& settings_file) {
  TMM_Profile* window = nullptr;
  CreateModelWindow(
      links,
      [&window](const TModelWindowLinks&) -> TPredictorForm* {
        window = new TMM_Profile;
        // Set before any settings are loaded, so it remains the background when the file has no
        // BackGroundColor key.
        window->BackgroundColor = 0xC2FFFF;
        return window;
      },
      [&settings_file](TPredictorForm& form) {
        // The cast relies on receiving the form that the factory lambda made.
        auto& profile = static_cast<TMM_Profile&>(form);
        if (TServePanel* panel = profile.ServePanel()) {
          panel->SeparatePanelButton->setChecked(false);
          panel->SeparatePanelButton->setVisible(false);
        }
        if (!settings_file.empty()) profile.LoadSettings(settings_file);
      });
  return window;
}
