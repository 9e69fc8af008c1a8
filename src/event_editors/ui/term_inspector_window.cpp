/*
 * Shows a set of weighted terms on three pages: a list of weights with pictures of the clicked
 * term, the distribution of the weights with a movable threshold, and a profile over objects.
 * SetTermSet drops the results of the former set and fills the list; later calculations run on
 * clicks, and the paint handlers draw from the results kept in members. The list is sorted, so
 * each row carries the 1-based number of its term, and TermOfRow leads from the row back to the
 * set. The set is held by pointer and its Active flags are changed in place, so it must stay alive
 * while the window uses it. DrawTermEfficiency depends only on its arguments, not on the window.
 */
#include "event_editors/ui/term_inspector_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/canvas.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/strategy_elements.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/window_registry.h"

using pendrel::TDataPoint;
using pendrel::TWeightedTerm;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace pendrel {
namespace {

// Values from here up mean "no value". It also starts the searches for a range: lo begins at 1e10
// and hi at -1e10, so lo > hi afterwards means that nothing was found.
constexpr double kNoValue = 1e10;
constexpr int kKeyRole = Qt::UserRole;
// The term's 1-based place in Terms. It cannot be taken from the row, since the rows are sorted.
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr char kStrategyName[] = "Vovuv Uzizazo";

// Bars 1..N of the term's per-bar table; without one, its stored series.
std::int32_t BarsOf(const TWeightedTerm& t) {
  if (t.Table != nullptr) return t.Table->Positions();
  // The longest of the three counts, whichever is filled: sizes 0, 0 and 250 give 250 bars. With
  // all three empty the result is 0, which PaintCurve turns away.
  return static_cast<std::int32_t>(
      std::max({t.ByteValues.size(), t.WordValues.size(), t.DoubleValues.size()}));
}

bool IsAspectTerm(const TWeightedTerm& t) {
  // Relies on the order of the kinds: the aspect kinds must stay next to each other between these
  // two ends.
  return t.Kind >= kTermAspectGeoTransit && t.Kind <= kTermAspectHelioNatal;
}

TRect BoxRect(const QWidget* w) {
  return TRect{0, 0, w->width(), w->height()};
}

std::int32_t Px(std::int32_t p0, std::int32_t p1, double lo, double hi, double v) {
  // p0 belongs to lo and p1 to hi. For heights the callers pass the bottom pixel first, so that
  // larger values lie higher.
  return ValueToPixel(p0, p1, lo, hi, v);
}

// The shared value axis draws in black; on the blue picture it is wanted
// white, so it is drawn onto a clear layer whose drawn pixels turn white.
void DrawWhiteDegreeAxis(platform::TCanvas& canvas, const TRect& axis, double r) {
  const int w = axis.Right - axis.Left, h = axis.Bottom - axis.Top;
  // A QImage without width or height is null and has no pixels to draw on or scan.
  if (w <= 0 || h <= 0) return;
  QImage layer(w, h, QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  {
    // The inner block ends this canvas before the pixels are rewritten directly below.
    platform::TCanvas layer_canvas(&layer);
    DrawValueAxisVertical(layer_canvas, TRect{0, 0, w, h}, "\xB0", -r, r, 0);
  }
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
    // Only the alpha is kept, so a half-covered edge pixel becomes half-transparent white and an
    // untouched one stays clear. This works because the format is not premultiplied.
    for (int x = 0; x < w; ++x) line[x] = qRgba(255, 255, 255, qAlpha(line[x]));
  }
  canvas.Draw(axis.Left, axis.Top, layer);
}

}  // namespace

// Draws up to five series as separate lines; with more it draws one line of means per degree. An
// empty list leaves the blue field, with the axis below it when orb is not 0.
void DrawTermEfficiency(platform::TCanvas& canvas, const TRect& box,
                        const std::vector<std::unique_ptr<TDataSeries>>& series, double orb) {
  canvas.brush = platform::TBrush{platform::clBlue, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  // The curves get the upper three quarters and the axis the rest: a box 100 pixels high from 0 is
  // split at 75.
  const std::int32_t split = box.Top + (box.Bottom - box.Top) * 3 / 4;
  const TRect plot{box.Left, box.Top, box.Right, split};
  const TRect axis{box.Left, split, box.Right, box.Bottom};
  const auto x_of = [&](double x) { return Px(plot.Left, plot.Right, -orb, orb, x); };
  if (series.size() <= 5) {
    static constexpr platform::TColor kColours[4] = {platform::clBlack, platform::clRed,
                                                     platform::clYellow, platform::clLime};
    for (std::size_t i = 0; i < series.size(); ++i) {
      const TDataSeries& s = *series[i];
      // Each series is scaled to its own range, so the shapes of two lines can be compared but not
      // their heights. The first pass finds the range, the second turns the points into pixels.
      double lo = kNoValue, hi = -kNoValue;
      TDataPoint p;
      for (std::int32_t j = 0; j < s.Count(); ++j) {
        s.GetPoint(j, p);
        lo = std::min(lo, p.Y);
        hi = std::max(hi, p.Y);
      }
      std::vector<QPoint> line;
      for (std::int32_t j = 0; j < s.Count(); ++j) {
        s.GetPoint(j, p);
        line.emplace_back(x_of(p.X), Px(plot.Bottom, plot.Top, lo, hi, p.Y));
      }
      // Four colours serve up to five series, so the fifth is drawn in the first colour again (4 %
      // 4 is 0).
      canvas.pen = platform::TPen{kColours[i % 4], 1};
      canvas.Polyline(line);
    }
  } else {
    const std::array<double, 101> means = EfficiencyBinMeans(series);
    double lo = kNoValue, hi = -kNoValue;
    for (double m : means) {
      // An empty bin holds the "no value" mark, which would stretch the scale to 1e10.
      if (m >= kNoValue) continue;
      lo = std::min(lo, m);
      hi = std::max(hi, m);
    }
    // Turns a degree into a bin index: -50 is bin 0, 0 is bin 50 and 50 is bin 100.
    const auto mean = [&](int k) { return means[static_cast<std::size_t>(k + 50)]; };
    const int r = static_cast<int>(std::nearbyint(orb));
    // Clamps the degrees to the bins that exist. An orb of 6 gives -6..5; an orb of 60 gives
    // -50..50, for without the clamp the index would leave the array.
    const int first = std::max(-r, -50), last = std::min(r - 1, 50);
    canvas.pen = platform::TPen{platform::clYellow, 2};
    for (int k = first; k <= last; ++k) {
      if (mean(k) >= kNoValue) continue;
      // Looks for the next filled bin, so that a line bridges the empty ones. With means at -2 and
      // 1 only, one line runs from -2 to 1, and the loop then skips -1 and 0.
      int next = k + 1;
      while (next <= last && mean(next) >= kNoValue) ++next;
      // No filled bin follows, so this was the last point of the line.
      if (next > last) break;
      canvas.MoveTo(x_of(k), Px(plot.Bottom, plot.Top, lo, hi, mean(k)));
      canvas.LineTo(x_of(next), Px(plot.Bottom, plot.Top, lo, hi, mean(next)));
    }
  }
  // With an orb of 0 the scale would have no width. The axis ends at the rounded orb, while the
  // curves above use the exact one.
  if (orb != 0) DrawWhiteDegreeAxis(canvas, axis, std::nearbyint(orb));
}

}  // namespace pendrel

using pendrel::IsAspectTerm;
using pendrel::kKeyRole;
using pendrel::kNoValue;
using pendrel::kNumberRole;
using pendrel::kStrategyName;

TNEU_INFOW::TNEU_INFOW(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("NEU_INFOW");
  setWindowTitle("Vovuv Uzizazo Information");
  resize(560, 520);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // The pages are built without a parent; addTab hands them to the tab widget, which then owns
  // them.
  PageControl1->addTab(BuildWeightsPage(), "Weights");
  PageControl1->addTab(BuildSortPage(), "Sort");
  PageControl1->addTab(BuildProfilePage(), "Profile");
  layout->addWidget(PageControl1);
}

QWidget* TNEU_INFOW::BuildWeightsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout;
  const auto button = [page](const char* name, const char* text) {
    auto* b = new QPushButton(text, page);
    b->setObjectName(name);
    return b;
  };
  Button1 = button("Button1", "Recalculate");
  BitBtn1 = button("BitBtn1", "?");
  BitBtn2 = button("BitBtn2", "@");
  BitBtn3 = button("BitBtn3", "Strategy");
  CheckBox1 = new QCheckBox("View", page);
  CheckBox1->setObjectName("CheckBox1");
  // Set before the signal is connected below: CheckBox1Click uses Panel1, which does not exist yet
  // at this point.
  CheckBox1->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(BitBtn1),
                     static_cast<QWidget*>(BitBtn2), static_cast<QWidget*>(BitBtn3),
                     static_cast<QWidget*>(CheckBox1)})
    buttons->addWidget(w);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  ListBox1 = new QListWidget(page);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(ListBox1, 1);

  Panel1 = new QWidget(page);
  Panel1->setObjectName("Panel1");
  auto* under = new QVBoxLayout(Panel1);
  under->setContentsMargins(0, 0, 0, 0);
  Label1 = new QLabel(Panel1);
  Label1->setObjectName("Label1");
  PaintBox1 = new pendrel::TFlickerFreePaintBox(Panel1);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setMinimumHeight(80);
  PaintBox1->Color = pendrel::platform::clWhite;
  // The box calls back into the window at each repaint, so PaintCurve must draw from members and
  // not recalculate the set.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& c) {
    PaintCurve(c);
  };
  Panel2 = new QWidget(Panel1);
  Panel2->setObjectName("Panel2");
  auto* efficiency = new QVBoxLayout(Panel2);
  efficiency->setContentsMargins(0, 0, 0, 0);
  Label2 = new QLabel("Efficiency Test", Panel2);
  Label2->setObjectName("Label2");
  PaintBox2 = new pendrel::TFlickerFreePaintBox(Panel2);
  PaintBox2->setObjectName("PaintBox2");
  PaintBox2->setMinimumHeight(100);
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& c) {
    PaintEfficiency(c);
  };
  efficiency->addWidget(Label2);
  efficiency->addWidget(PaintBox2);
  // Stays hidden until ListBox1Click meets an aspect term, the only kind with efficiency series.
  Panel2->hide();
  under->addWidget(Label1);
  under->addWidget(PaintBox1);
  under->addWidget(Panel2);
  layout->addWidget(Panel1);

  connect(Button1, &QPushButton::clicked, this, [this] { FillWeightList(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SetSelectedActive(true); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetSelectedActive(false); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  return page;
}

QWidget* TNEU_INFOW::BuildSortPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  Button2 = new QPushButton("Recalculate", page);
  Button2->setObjectName("Button2");
  GroupBox1 = new QGroupBox(page);
  GroupBox1->setObjectName("GroupBox1");
  auto* group = new QVBoxLayout(GroupBox1);
  ScrollBar1 = new QScrollBar(Qt::Horizontal, GroupBox1);
  ScrollBar1->setObjectName("ScrollBar1");
  // The position is in thousandths of the largest weight; ScrollBar1Change divides by the same
  // 1000.
  ScrollBar1->setRange(0, 1000);
  PaintBox4 = new pendrel::TFlickerFreePaintBox(GroupBox1);
  PaintBox4->setObjectName("PaintBox4");
  PaintBox4->setMinimumHeight(120);
  PaintBox4->Color = pendrel::platform::clWhite;
  PaintBox4->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& c) {
    PaintDistribution(c);
  };
  Button4 = new QPushButton("Deselect", GroupBox1);
  Button4->setObjectName("Button4");
  group->addWidget(ScrollBar1);
  group->addWidget(PaintBox4, 1);
  group->addWidget(Button4);
  layout->addWidget(Button2);
  layout->addWidget(GroupBox1, 1);
  distribution_.SetColors(0xFF5500, pendrel::platform::clRed, 0xFF5500, pendrel::platform::clRed);

  connect(Button2, &QPushButton::clicked, this, [this] { SortRecalculateClick(); });
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
  connect(Button4, &QPushButton::clicked, this, [this] { DeselectClick(); });
  return page;
}

QWidget* TNEU_INFOW::BuildProfilePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  Button3 = new QPushButton("Recalculate", page);
  Button3->setObjectName("Button3");
  Label3 = new QLabel(page);
  Label3->setObjectName("Label3");
  PaintBox3 = new pendrel::TFlickerFreePaintBox(page);
  PaintBox3->setObjectName("PaintBox3");
  PaintBox3->setMinimumHeight(120);
  PaintBox3->Color = pendrel::platform::clWhite;
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& c) {
    PaintProfile(c);
  };
  layout->addWidget(Button3);
  layout->addWidget(Label3);
  layout->addWidget(PaintBox3, 1);
  connect(Button3, &QPushButton::clicked, this, [this] { ProfileRecalculateClick(); });
  return page;
}

// The captions given by the builders are replaced here at every show, before the base class
// handles the event.
void TNEU_INFOW::showEvent(QShowEvent* event) {
  const QString recalculate = ToQt(Cp1251(u8"Пересчет"));
  Button1->setText(recalculate);
  Button2->setText(recalculate);
  Button3->setText(recalculate);
  CheckBox1->setText(ToQt(Cp1251(u8"Вид")));
  Label2->setText(ToQt(Cp1251(u8"Зффективность")));
  Button4->setText("Deselect");
  Label3->setText(ToQt(Cp1251(u8"Профиль рынка")));
  TQoraFontForm::showEvent(event);
}

// The kept number, series and flags belong to the former set; left in place, inspected_ could
// point at an unrelated term of the new one. A null set is allowed: the list is emptied and the
// handlers do nothing.
void TNEU_INFOW::SetTermSet(pendrel::TWeightedTermSet* set) {
  set_ = set;
  inspected_ = 0;
  orb_ = 0;
  series_.clear();
  distribution_filled_ = false;
  profile_computed_ = false;
  Panel2->hide();
  Label1->clear();
  FillWeightList();
}

pendrel::TWeightedTerm* TNEU_INFOW::TermOfRow(int row) const {
  if (set_ == nullptr || row < 0 || row >= ListBox1->count()) return nullptr;
  const int number = ListBox1->item(row)->data(kNumberRole).toInt();
  // The number is checked against the present count, as the set may have changed since the list
  // was filled. Callers get null for a row of -1 too, which is what currentRow() gives without a
  // current row.
  if (number < 1 || number > set_->Count()) return nullptr;
  return &set_->Terms[static_cast<std::size_t>(number - 1)];
}

// Rebuilds all rows from the set. This loses the selection and the current row, so callers that
// want the row back must save it first.
void TNEU_INFOW::FillWeightList() {
  ListBox1->clear();
  if (set_ == nullptr) return;
  struct TLine {
    std::string key;
    int number;
  };
  std::vector<TLine> lines;
  for (int n = 1; n <= set_->Count(); ++n)
    lines.push_back({pendrel::TermListKey(set_->Terms[static_cast<std::size_t>(n - 1)], n), n});
  // The list keeps its lines in text order, the strongest weights first.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const TLine& a, const TLine& b) { return a.key < b.key; });
  for (const TLine& line : lines) {
    const TWeightedTerm& t = set_->Terms[static_cast<std::size_t>(line.number - 1)];
    // The mark is the caption of the button that sets the state: "?" for active, "@" for inactive.
    // The weight follows in exponent form, 0.00125 as 1.250000e-03.
    const std::string shown = std::string(t.Active != 0 ? "?" : "@") + " " +
                              pendrel::TermDisplayName(t) + pendrel::StrFormat("  %e", t.Weight);
    // Giving the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(ToQt(shown), ListBox1);
    item->setData(kKeyRole, ToQt(line.key));
    item->setData(kNumberRole, line.number);
  }
}

// Keeps the term's number and not its row, so the curve still belongs to the same term after the
// list is rebuilt. The efficiency series are computed here, once per click, because painting may
// happen often.
void TNEU_INFOW::ListBox1Click() {
  const TWeightedTerm* t = TermOfRow(ListBox1->currentRow());
  if (t == nullptr) return;
  inspected_ = ListBox1->currentItem()->data(kNumberRole).toInt();
  orb_ = t->Orb;
  Label1->setText(ToQt(pendrel::TermDisplayName(*t)));
  // Emptied first, so that a term of another kind does not keep the series of the last aspect
  // term.
  series_.clear();
  const bool aspect = IsAspectTerm(*t);
  if (aspect) series_ = pendrel::TermEfficiencySeries(*t, set_->PriceSeries, pendrel::BarsOf(*t));
  Panel2->setVisible(aspect);
  PaintBox1->update();
  PaintBox2->update();
}

void TNEU_INFOW::ListBox1DblClick() {
  TWeightedTerm* t = TermOfRow(ListBox1->currentRow());
  if (t == nullptr) return;
  // Any value but 0 counts as active and is switched to 0.
  t->Active = t->Active != 0 ? 0 : 1;
  // Saved because the refill clears the list. Setting the row again by code sends no itemClicked,
  // so the pictures are not recalculated.
  const int row = ListBox1->currentRow();
  FillWeightList();
  ListBox1->setCurrentRow(row);
}

// Sets the flag of the selected terms in the set and rebuilds the list after the loop; rebuilding
// inside it would destroy the selection being read.
void TNEU_INFOW::SetSelectedActive(bool active) {
  if (set_ == nullptr) return;
  bool changed = false;
  for (int row = 0; row < ListBox1->count(); ++row) {
    if (!ListBox1->item(row)->isSelected()) continue;
    if (TWeightedTerm* t = TermOfRow(row)) {
      t->Active = active ? 1 : 0;
      changed = true;
    }
  }
  if (!changed) return;
  const int row = ListBox1->currentRow();
  FillWeightList();
  ListBox1->setCurrentRow(row);
}

void TNEU_INFOW::BitBtn3Click() {
  const TWeightedTerm* t = TermOfRow(ListBox1->currentRow());
  // The curve element is built on the term's table, so a term with stored values only has nothing
  // to offer here; FreeElementSlot gives -1 when no slot is left.
  if (t == nullptr || t->Table == nullptr || pendrel::FreeElementSlot() == -1) return;
  const pendrel::TWeightedTerm& term = *t;
  pendrel::CreateStrategyElement(
      font(), kStrategyName,
      [&term](const std::string& name) -> std::unique_ptr<pendrel::TStrategyElement> {
        const std::int32_t bars = term.Table->Positions();
        // Bars count from 1 and the vector from 0, so bar 1 goes to values[0]. The max keeps a
        // negative count from turning into a huge size.
        std::vector<float> values(static_cast<std::size_t>(std::max(bars, 0)));
        for (std::int32_t i = 1; i <= bars; ++i)
          values[static_cast<std::size_t>(i - 1)] = static_cast<float>(pendrel::TermValue(term, i));
        auto element =
            std::make_unique<pendrel::TCurveElement>(*term.Table, values, name, pendrel::kOwnScale);
        element->SetDrawScale(0, 1, 0);
        return element;
      },
      this);
}

void TNEU_INFOW::CheckBox1Click() {
  // Hides the label and both pictures together, which leaves their room to the list.
  Panel1->setVisible(CheckBox1->isChecked());
}

void TNEU_INFOW::SortRecalculateClick() {
  if (set_ == nullptr) return;
  const double largest = pendrel::LargestTermWeight(*set_);
  // largest_ and the threshold change only after the distribution was filled, so a refusal leaves
  // the scale of the scroll bar as it was.
  if (!pendrel::FillWeightDistribution(*set_, distribution_)) return;
  largest_ = largest;
  distribution_filled_ = true;
  // Without the blocker setValue would run ScrollBar1Change as well. The threshold is set by hand
  // below, which also covers a bar that already stood at 100: a largest weight of 2.5 gives 0.25.
  const QSignalBlocker quiet(ScrollBar1);
  ScrollBar1->setValue(100);
  threshold_ = 0.1 * largest_;
  GroupBox1->setTitle(ToQt(pendrel::ThresholdCaption(*set_, threshold_)));
  PaintBox4->update();
}

void TNEU_INFOW::ScrollBar1Change() {
  // The product is a double, so nothing is cut off by the division: position 350 with a largest
  // weight of 2 gives 0.7.
  threshold_ = ScrollBar1->value() * largest_ / 1000;
  if (set_ != nullptr) GroupBox1->setTitle(ToQt(pendrel::ThresholdCaption(*set_, threshold_)));
}

void TNEU_INFOW::DeselectClick() {
  if (set_ == nullptr) return;
  // The list is rebuilt only when the call reports a change, which spares the selection otherwise.
  if (pendrel::DeselectBelowThreshold(*set_, threshold_) > 0) FillWeightList();
}

void TNEU_INFOW::ProfileRecalculateClick() {
  if (set_ == nullptr) return;
  // Computed on the click and kept; PaintProfile only reads it, and only once the flag below is
  // set.
  profile_ = pendrel::ComputeObjectProfile(*set_);
  profile_computed_ = true;
  PaintBox3->update();
}

// Draws the term last clicked over all its bars, scaled to its own range. An event term becomes
// vertical lines, any other a connected curve.
void TNEU_INFOW::PaintCurve(pendrel::platform::TCanvas& canvas) {
  if (set_ == nullptr || inspected_ < 1 || inspected_ > set_->Count()) return;
  const TWeightedTerm& t = set_->Terms[static_cast<std::size_t>(inspected_ - 1)];
  const std::int32_t bars = pendrel::BarsOf(t);
  if (bars < 1) return;
  std::vector<double> values;
  double lo = kNoValue, hi = -kNoValue;
  for (std::int32_t i = 1; i <= bars; ++i) {
    const double v = pendrel::TermValue(t, i);
    // Stored even when it is "no value", so that values[i - 1] still belongs to bar i in the loops
    // below.
    values.push_back(v);
    if (v >= kNoValue) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // No bar had a value, so there is no range to scale by.
  if (lo > hi) return;
  const pendrel::TRect r = pendrel::BoxRect(PaintBox1);
  // Right and Bottom lie just outside the box, hence the - 1: in a box 300 wide the first bar
  // falls on pixel 0 and the last on 299.
  const auto x_of = [&](std::int32_t i) { return pendrel::Px(r.Left, r.Right - 1, 1, bars, i); };
  const auto y_of = [&](double v) { return pendrel::Px(r.Bottom - 1, r.Top, lo, hi, v); };
  if (t.Kind == pendrel::kTermEvent) {
    // Event terms as grey bands where the event holds.
    canvas.pen = pendrel::platform::TPen{pendrel::platform::clSilver, 1};
    for (std::int32_t i = 1; i <= bars; ++i) {
      const double v = values[static_cast<std::size_t>(i - 1)];
      // The lowest value counts as "does not hold": with values 0 and 1 only the bars at 1 get a
      // line, and a term that is constant gets none.
      if (v >= kNoValue || v <= lo) continue;
      canvas.MoveTo(x_of(i), r.Bottom - 1);
      canvas.LineTo(x_of(i), y_of(v));
    }
    return;
  }
  std::vector<QPoint> line;
  for (std::int32_t i = 1; i <= bars; ++i) {
    const double v = values[static_cast<std::size_t>(i - 1)];
    // Bars without a value are left out, so the curve joins their neighbours directly.
    if (v < kNoValue) line.emplace_back(x_of(i), y_of(v));
  }
  canvas.pen = pendrel::platform::TPen{pendrel::platform::clBlack, 1};
  canvas.Polyline(line);
}

void TNEU_INFOW::PaintEfficiency(pendrel::platform::TCanvas& canvas) {
  pendrel::DrawTermEfficiency(canvas, pendrel::BoxRect(PaintBox2), series_, orb_);
}

void TNEU_INFOW::PaintDistribution(pendrel::platform::TCanvas& canvas) {
  if (!distribution_filled_) return;
  distribution_.DrawBars(canvas, pendrel::BoxRect(PaintBox4), 0, 0, 0, 100);
}

void TNEU_INFOW::PaintProfile(pendrel::platform::TCanvas& canvas) {
  if (!profile_computed_) return;
  std::array<std::uint16_t, 40> labels{};
  std::array<double, 40> values{};
  // Slots beyond the profile's objects keep this mark and a zero label. The arrays hold 40 slots,
  // so kProfileObjects must not grow past that.
  values.fill(kNoValue);
  const auto& glyphs = pendrel::ObjectGlyphs();
  for (std::size_t k = 0; k < pendrel::kProfileObjects.size(); ++k) {
    const auto object = static_cast<std::size_t>(pendrel::kProfileObjects[k]);
    // Takes the first byte of the glyph text. Where char is signed, a byte above 127 would be
    // negative without the cast: 0xE0 would become 65504 instead of 224.
    labels[k] = glyphs[object].empty() ? 0 : static_cast<unsigned char>(glyphs[object][0]);
    // profile_ is indexed by the place in kProfileObjects, not by the object's number.
    values[k] = profile_[k];
  }
  pendrel::DrawGlyphBars(canvas, pendrel::BoxRect(PaintBox3), labels, values, 12, 1);
}

namespace pendrel {

void RegisterTermInspectorWindow() {
  // The factory captures nothing and hands out a bare pointer; with a parent given, Qt deletes the
  // window along with it.
  RegisterWindowClass("TNEU_INFOW",
                      [](QWidget* parent) -> QWidget* { return new TNEU_INFOW(parent); });
}

}  // namespace pendrel
