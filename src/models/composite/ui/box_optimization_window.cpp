/*
 * Builds the dialog that picks an optimisation interval and method, and keeps choice_ in step with
 * its controls. An edit goes through MethodChanged, IntervalChanged or ReadChoice, and all three
 * copy the controls into choice_. IntervalChanged also recomputes the bars through BitBtn1Click,
 * enables or disables OK and repaints the mini chart, which DrawMiniChart paints from the same
 * choice_. Drags on that chart append intervals to choice_. The profile and the table are set from
 * outside and may be null, which switches off the work that needs them.
 */
#include "models/composite/ui/box_optimization_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"

using pendrel::platform::TCanvas;
using pendrel::platform::ToQt;

namespace {

// Marks that no drag is running. Mouse positions can go negative when a drag leaves the box on the
// left, so the mark lies far below them. The initial values of drag_start_ and drag_end_ in the
// header repeat this number and must change with it.
constexpr int kNoDrag = -10000;
// The chosen and the drawn intervals on the mini chart.
constexpr pendrel::platform::TColor kSalmon = 0x007280FA;

using pendrel::Make;

}  // namespace

TS_S22NNN_SumNew3_Opt_WW::TS_S22NNN_SumNew3_Opt_WW(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("S_S22NNN_SumNew3_Opt_WW");
  setWindowTitle("Optimization");
  resize(430, 420);
  auto* v = new QVBoxLayout(this);

  ComboBox1 = Make<QComboBox>(this, "ComboBox1");
  ComboBox1->addItems({"Training Interval (A)", "Verifying Interval (B)",
                       "Training + Verifying Interval (A+B)", "Testing Interval  (C)",
                       "# Price bars before LBC", "Selected Interval"});
  ComboBox1->setCurrentIndex(0);
  v->addWidget(ComboBox1);

  GroupBox1 = Make<QGroupBox>(this, "GroupBox1");
  auto* ticks = new QHBoxLayout(GroupBox1);
  SpinEdit1 = Make<QSpinBox>(GroupBox1, "SpinEdit1");
  SpinEdit1->setRange(10, 1000000);
  SpinEdit1->setValue(1000);
  Panel2 = Make<QLabel>(GroupBox1, "Panel2");
  ticks->addWidget(SpinEdit1);
  ticks->addWidget(new QLabel("ticks before LBC", GroupBox1));
  ticks->addWidget(Panel2, 1);
  v->addWidget(GroupBox1);

  ComboBox2 = Make<QComboBox>(this, "ComboBox2");
  ComboBox2->addItems({"Optimize Weights", "Genetic Optimization", "Weight + Genetic", "Profit"});
  ComboBox2->setCurrentIndex(0);
  v->addWidget(ComboBox2);

  GroupBox2 = Make<QGroupBox>(this, "GroupBox2");
  GroupBox2->setTitle("Genetic Optimization");
  auto* genetic = new QHBoxLayout(GroupBox2);
  ComboBox3 = Make<QComboBox>(GroupBox2, "ComboBox3");
  ComboBox3->addItems({"1D Optimization", "Best %X terms ", "2D Optimization"});
  ComboBox3->setCurrentIndex(0);
  Label3 = Make<QLabel>(GroupBox2, "Label3");
  Label3->setText("Terms");
  SpinEdit2 = Make<QSpinBox>(GroupBox2, "SpinEdit2");
  SpinEdit2->setRange(1, 100);
  SpinEdit2->setValue(7);
  genetic->addWidget(ComboBox3, 1);
  genetic->addWidget(Label3);
  genetic->addWidget(SpinEdit2);
  v->addWidget(GroupBox2);

  Panel1 = Make<QLabel>(this, "Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  v->addWidget(Panel1);

  auto* buttons = new QHBoxLayout;
  OKButton = Make<QPushButton>(this, "OKButton");
  OKButton->setText("OK");
  CancelButton = Make<QPushButton>(this, "CancelButton");
  CancelButton->setText("Cancel");
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  v->addLayout(buttons);

  GroupBox3 = Make<QGroupBox>(this, "GroupBox3");
  GroupBox3->setTitle("Selected Intervals");
  auto* selected = new QVBoxLayout(GroupBox3);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(GroupBox3);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumHeight(90);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, TCanvas& canvas) {
    DrawMiniChart(canvas);
  };
  // Both ends start at the same pixel, so the first repaint shows no stale rectangle from an
  // earlier drag.
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) { drag_start_ = drag_end_ = m.X; };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) {
    // Both buttons up during a move: the drag was lost.
    if (m.Buttons == Qt::NoButton) drag_start_ = kNoDrag;
    if (drag_start_ != kNoDrag) drag_end_ = m.X;
    PaintBox1->update();
  };
  // A release without a running drag adds nothing. The drag is ended before the interval is added,
  // so the repaint that follows shows the new band without the drag outline.
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) {
    if (drag_start_ == kNoDrag) return;
    const int start = drag_start_;
    drag_start_ = kNoDrag;
    AddDraggedInterval(start, m.X);
  };
  ClearButton = Make<QPushButton>(GroupBox3, "ClearButton");
  ClearButton->setText("Clear");
  selected->addWidget(PaintBox1, 1);
  selected->addWidget(ClearButton);
  v->addWidget(GroupBox3, 1);

  // Connected only after all controls exist and hold their start values: the handlers reach
  // ReadChoice, which reads five controls, and an earlier signal would meet pointers not yet set.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { IntervalChanged(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { IntervalChanged(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { MethodChanged(); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { MethodChanged(); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { ReadChoice(); });
  connect(ClearButton, &QPushButton::clicked, this, [this] { ClearClick(); });
  // The result is stored before the window hides, so it is in place once the window is gone.
  // Hiding keeps the object and its choice_ alive for the caller to read.
  connect(OKButton, &QPushButton::clicked, this, [this] {
    setProperty("modalResult", pendrel::platform::mrOk);
    hide();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    setProperty("modalResult", pendrel::platform::mrCancel);
    hide();
  });
  // The start indexes were set before the signals were connected, so the visibility of the genetic
  // controls and the first choice_ have to be brought up to date by hand.
  MethodChanged();
}

// Saving works here because the child controls are deleted later, in the base class destructor.
TS_S22NNN_SumNew3_Opt_WW::~TS_S22NNN_SumNew3_Opt_WW() {
  SaveOptimizationSettings();
}

std::string TS_S22NNN_SumNew3_Opt_WW::SettingsFile() {
  return pendrel::ProgramFilePath("") + "Ini/Optimize_Par.ini";
}

// The section is kept even when no file exists yet, because SaveOptimizationSettings writes under
// it later. Without a file the controls keep their current values. The section name is cut to 255
// characters.
void TS_S22NNN_SumNew3_Opt_WW::LoadOptimizationSettings(const std::string& section) {
  section_ = section.substr(0, std::min<std::size_t>(section.size(), 255));
  if (!section_.empty() && std::filesystem::exists(pendrel::platform::NativePath(SettingsFile()))) {
    pendrel::TSpecIniFile ini(SettingsFile());
    ini.ReadControls(section_, {ComboBox1, ComboBox2, SpinEdit1, ComboBox3, SpinEdit2});
  }
  // Called explicitly because reading the controls raises no change signal where the stored value
  // equals the current one.
  MethodChanged();
  IntervalChanged();
}

// Only the five controls are stored; intervals drawn on the mini chart live in choice_ and are not
// written. The control list has to match the one in LoadOptimizationSettings.
void TS_S22NNN_SumNew3_Opt_WW::SaveOptimizationSettings() {
  if (section_.empty()) return;
  // With an error code, create_directories reports a file system failure without throwing, which
  // matters because the destructor calls this method.
  std::error_code error;
  std::filesystem::create_directories(
      std::filesystem::path(pendrel::platform::NativePath(SettingsFile())).parent_path(), error);
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls(section_, {ComboBox1, ComboBox2, SpinEdit1, ComboBox3, SpinEdit2});
}

// Copies the controls only. The bars and the drawn intervals in choice_ stay as they are, so
// calling it repeatedly does no harm to them.
void TS_S22NNN_SumNew3_Opt_WW::ReadChoice() {
  choice_.IntervalKind = ComboBox1->currentIndex();
  choice_.Method = ComboBox2->currentIndex();
  choice_.Variant = ComboBox3->currentIndex();
  choice_.Terms = SpinEdit2->value();
  choice_.TicksBeforeLbc = SpinEdit1->value();
}

void TS_S22NNN_SumNew3_Opt_WW::MethodChanged() {
  const int method = ComboBox2->currentIndex();
  // The genetic group shows for the pure genetic method and for the combined one. Inside it, the
  // number of terms shows only for the best-terms variant.
  GroupBox2->setVisible(method == pendrel::kGeneticMethod ||
                        method == pendrel::kWeightAndGeneticMethod);
  const bool best = ComboBox3->currentIndex() == pendrel::kSelectBestTerms;
  Label3->setVisible(best);
  SpinEdit2->setVisible(best);
  ReadChoice();
}

// Until a profile is set only choice_ is refreshed, and the group, the OK button and the chart
// stay unchanged.
void TS_S22NNN_SumNew3_Opt_WW::IntervalChanged() {
  ReadChoice();
  if (Profile == nullptr) return;
  GroupBox1->setVisible(choice_.IntervalKind == pendrel::kOptimizeBarsBeforeLbc);
  BitBtn1Click();
  OKButton->setEnabled(pendrel::OptimizationAllowed(choice_));
  PaintBox1->update();
}

// Each text has its own needs: the share before the LBC needs just the profile, the information
// text also the table. The interval is updated first because both texts are made from choice_.
void TS_S22NNN_SumNew3_Opt_WW::BitBtn1Click() {
  ReadChoice();
  if (Profile == nullptr) return;
  pendrel::UpdateOptimizationInterval(*Profile, choice_);
  if (PerBarTable != nullptr)
    Panel1->setText(ToQt(pendrel::OptimizationInfoText(*PerBarTable, choice_)));
  Panel2->setText(ToQt(pendrel::BarsBeforeLbcShare(*Profile, choice_)));
}

void TS_S22NNN_SumNew3_Opt_WW::AddDraggedInterval(int x1, int x2) {
  if (PerBarTable == nullptr) return;
  const int width = std::max(PaintBox1->width(), 1);
  const std::int32_t n = PerBarTable->Positions();
  const auto bar = [&](int x) {
    // Maps pixel 0 to bar 1 and the right edge to bar n. With a width of 400 and 1001 bars, pixel
    // 100 gives 1 + 100 * 1000 / 400 = 251. The clamp brings a drag that ends outside the box back
    // to the first or last bar.
    const double b = 1 + static_cast<double>(std::clamp(x, 0, width)) * (n - 1) / width;
    return static_cast<std::int32_t>(std::lround(b));
  };
  // The ends are sorted, so a drag to the left gives the same interval as one to the right.
  choice_.SelectedIntervals.emplace_back(bar(std::min(x1, x2)), bar(std::max(x1, x2)));
  IntervalChanged();
}

void TS_S22NNN_SumNew3_Opt_WW::ClearClick() {
  choice_.SelectedIntervals.clear();
  IntervalChanged();
}

// The profile and table are assigned after construction, so each show recomputes everything that
// depends on them.
void TS_S22NNN_SumNew3_Opt_WW::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  IntervalChanged();
}

void TS_S22NNN_SumNew3_Opt_WW::DrawMiniChart(TCanvas& canvas) {
  const int w = PaintBox1->width(), h = PaintBox1->height();
  canvas.brush = pendrel::platform::TBrush{};
  canvas.brush.color = pendrel::platform::clWhite;
  canvas.FillRect(0, 0, w, h);
  // At least two bars are needed, since x_of divides by n - 1.
  if (PerBarTable == nullptr || PerBarTable->Positions() < 2) return;
  const std::int32_t n = PerBarTable->Positions();
  const auto x_of = [&](std::int32_t bar) {
    // The inverse of the mapping in AddDraggedInterval: with 1001 bars and a width of 400, bar 251
    // lands on 250 * 400 / 1000 = pixel 100.
    return static_cast<int>(std::lround(static_cast<double>(bar - 1) * w / (n - 1)));
  };
  // The bands are filled before the chart is drawn, so its curve and the LBC marker stay visible
  // on top of them.
  canvas.brush.color = kSalmon;
  if (choice_.IntervalKind == pendrel::kOptimizeSelected) {
    for (const auto& [a, b] : choice_.SelectedIntervals) canvas.FillRect(x_of(a), 0, x_of(b), h);
  } else {
    canvas.FillRect(x_of(choice_.FirstBar), 0, x_of(choice_.LastBar), h);
  }
  canvas.brush = pendrel::platform::TBrush{};
  const pendrel::TRect rect{0, 0, w, h};
  pendrel::DrawDynamicChart(*PerBarTable, canvas, rect, pendrel::platform::clNone, 0, false, false);
  if (Profile != nullptr)
    Profile->DrawLbcMarker(canvas, rect, PerBarTable->FirstMoment(), PerBarTable->LastMoment());
  if (drag_start_ != kNoDrag) {
    canvas.pen.color = pendrel::platform::clBlack;
    // A clear brush leaves the inside of the drag outline unpainted, so the chart shows through.
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    canvas.Rectangle(std::min(drag_start_, drag_end_), 0, std::max(drag_start_, drag_end_), h);
  }
}
