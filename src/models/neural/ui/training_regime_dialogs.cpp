/*
 * Provides the editing of a training regime, as a frame for the style editor and as a window with
 * an importance editor, and a modal dialog for the training, verifying and testing intervals. In
 * the first two the index of the kind combo is the regime kind, and it decides which panels are
 * visible. The importance editor turns mouse positions into bars of the current view and writes
 * into the list its caller lent it. The intervals dialog changes the profile and the program-wide
 * share at once, and puts the saved values back unless it ends with OK.
 */
#include "models/neural/ui/training_regime_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/engine/training_regime.h"
#include "models/neural/ui/dialog_controls.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"
#include "shell/style_editor_hooks.h"
#include "shell/ui/window_registry.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::platform::ToQt;

namespace {

// The main window's chart view window, which the intervals dialog closes
// first.
constexpr char kChartViewForm[] = "SS_S13_PD";
constexpr int kMaxLastBars = 10000000;

// Items go in by the order of the names, so the combo index can be used directly as the regime
// kind.
QComboBox* KindCombo(QWidget* parent) {
  auto* combo = Named(new QComboBox(parent), "ComboBox1");
  for (const char* name : TrainingRegimeKindNames()) combo->addItem(name);
  return combo;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* text, bool checkable) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  button->setCheckable(checkable);
  return button;
}

// A panel of a label, a control and a trailing label in a row.
QWidget* RowPanel(QWidget* parent, const char* name, const char* before, QWidget* control,
                  const char* after) {
  auto* panel = Named(new QWidget(parent), name);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(before, panel));
  // The control may come in without a parent; from here the panel owns it and deletes it.
  control->setParent(panel);
  row->addWidget(control);
  if (after != nullptr) row->addWidget(new QLabel(after, panel));
  row->addStretch();
  return panel;
}

// Falls back to the application font when the main window does not exist.
QFont MainWindowFont() {
  if (TForm* main = pendrel::platform::FindWindowByClass("TForm1")) return main->font();
  return QApplication::font();
}

}  // namespace

const std::vector<const char*>& TrainingRegimeKindNames() {
  // The position of a name is its kind number, compared elsewhere with the kRegime constants, so
  // the order must not change on its own. The list is static, which keeps the returned reference
  // valid.
  static const std::vector<const char*> names{
      "All Price Bars", "Use Last %x Price Bars before LBC",
      "Use Last %x Linear Distributed Price Bars before LBC", "Multiframe Training", "Manually"};
  return names;
}

// ---- The regime frame ------------------------------------------------------

TFFr_Training_Regime::TFFr_Training_Regime(QWidget* parent) : QFrame(parent) {
  setObjectName("FFr_Training_Regime");
  auto* layout = new QVBoxLayout(this);
  ComboBox1 = KindCombo(this);
  layout->addWidget(ComboBox1);
  // Created without a parent because RowPanel adopts it on the next line.
  SpinEdit1 = NamedSpin(nullptr, "SpinEdit1", 7, kMaxLastBars, 1000);
  Panel1 = RowPanel(this, "Panel1", "Use Last", SpinEdit1, "Price Bars");
  layout->addWidget(Panel1);
  NumInp1 = pendrel::NamedNumInp(nullptr, "NumInp1", 2, 1000, 1, 2);
  NumInp1->SetValue(6);
  Panel2 = RowPanel(this, "Panel2", "Stock Market Memory", NumInp1, nullptr);
  layout->addWidget(Panel2);
  SpinEdit2 = NamedSpin(nullptr, "SpinEdit2", 1, 10000, 32);
  layout->addWidget(RowPanel(this, "Panel3", "Hidden Units", SpinEdit2, nullptr));
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateLayout(); });
  // The combo already had its first item before the signal was connected, so the starting
  // visibility has to be set by hand.
  UpdateLayout();
}

void TFFr_Training_Regime::SetRegime(const pendrel::TTrainingRegimeOptions& regime) {
  // A kind outside the list is moved to the nearest end: with five names, 7 becomes 4 and -1
  // becomes 0.
  ComboBox1->setCurrentIndex(std::clamp(regime.Kind, 0, ComboBox1->count() - 1));
  SpinEdit1->setValue(regime.LastBars);
  NumInp1->SetValue(std::clamp(regime.MemoryCycles, NumInp1->Min(), NumInp1->Max()));
  SpinEdit2->setValue(regime.HiddenUnits);
  // The combo sends no signal when the index stays the same, so the panels are updated explicitly.
  UpdateLayout();
}

// Overwrites these four fields and leaves the rest of the record as it was; the hidden unit count
// is also the return value.
std::int32_t TFFr_Training_Regime::GetRegime(pendrel::TTrainingRegimeOptions& regime) const {
  regime.Kind = ComboBox1->currentIndex();
  regime.LastBars = SpinEdit1->value();
  regime.MemoryCycles = NumInp1->Value();
  regime.HiddenUnits = SpinEdit2->value();
  return regime.HiddenUnits;
}

void TFFr_Training_Regime::UpdateLayout() {
  const int kind = ComboBox1->currentIndex();
  // The two bar-count kinds share one panel. Hidden Units has no condition here because it applies
  // to all kinds.
  Panel1->setVisible(kind == pendrel::kRegimeLastBars || kind == pendrel::kRegimeLinearDistributed);
  Panel2->setVisible(kind == pendrel::kRegimeMultiframe);
}

// ---- The importance editor -------------------------------------------------

TDistrLearnPicture::TDistrLearnPicture(QWidget* parent, TMM_NN_DistrLearn& owner)
    : QWidget(parent), owner_(owner) {
  // Without tracking, Qt reports moves only while a button is held, and the status bar and the
  // main chart cursor would not follow a plain hover.
  setMouseTracking(true);
  setMinimumHeight(200);
}

void TDistrLearnPicture::paintEvent(QPaintEvent*) {
  // A new canvas for each paint, so pens and brushes set by PaintEditor do not last into the next
  // one.
  pendrel::platform::TCanvas canvas(this);
  owner_.PaintEditor(canvas, width(), height());
}

void TDistrLearnPicture::mousePressEvent(QMouseEvent* event) {
  owner_.EditorMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void TDistrLearnPicture::mouseMoveEvent(QMouseEvent* event) {
  owner_.EditorMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TDistrLearnPicture::mouseReleaseEvent(QMouseEvent* event) {
  owner_.EditorMouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

TMM_NN_DistrLearn::TMM_NN_DistrLearn(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("MM_NN_DistrLearn");
  setWindowTitle("Training Regime");
  resize(620, kPlainHeight);
  auto* layout = new QVBoxLayout(this);
  // The combo, the panels and the editor page must all exist before UpdateLayout runs at the end,
  // because it uses widgets from both build methods.
  BuildKindPanels();
  layout->addWidget(ComboBox1);
  layout->addWidget(Panel1);
  layout->addWidget(Panel2);
  BuildEditorPage();
  layout->addWidget(PageControl1, 1);
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  layout->addWidget(StatusBar1);
  ComboBox1->setCurrentIndex(pendrel::kRegimeAllBars);
  // Called directly because choosing the index that is already current sends no signal.
  UpdateLayout();
}

void TMM_NN_DistrLearn::BuildKindPanels() {
  ComboBox1 = KindCombo(this);
  SpinEdit1 = NamedSpin(nullptr, "SpinEdit1", 7, kMaxLastBars, 1000);
  Panel1 = RowPanel(this, "Panel1", "Use Last", SpinEdit1, "Price Bars");
  Label2 = Named(new QLabel(Panel1), "Label2");
  // Added after the stretch that ends the row, so this text sits at the right edge of the panel.
  Panel1->layout()->addWidget(Label2);
  NumInp1 = pendrel::NamedNumInp(nullptr, "NumInp1", 1, 1000, 3, 1);
  NumInp1->SetValue(6);
  Panel2 = RowPanel(this, "Panel2", "Stock Market Memory", NumInp1, nullptr);
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int kind) {
    // The combo is built before the pages, hence the null check; an index of -1 means no selection
    // and has no page.
    if (PageControl1 != nullptr && kind >= 0) PageControl1->setCurrentIndex(kind);
    UpdateLayout();
  });
  // The text in Label2 depends on the number of bars, so it is rebuilt when the number changes.
  connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { UpdateLayout(); });
}

void TMM_NN_DistrLearn::BuildEditorPage() {
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  // The kind chooses the page; its tabs are not for clicking.
  PageControl1->tabBar()->setEnabled(false);
  PageControl1->tabBar()->hide();
  // Empty pages for kinds 0 to 3 put the editor at index 4, the place of "Manually", so that page
  // index and kind agree. A new kind in the names needs a matching page here.
  for (int kind = 0; kind < 4; ++kind) PageControl1->addTab(new QWidget(PageControl1), "");
  auto* page = new QWidget(PageControl1);
  auto* column = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout();
  // Makes one swatch and button pair, storing both through references to the member pointers. The
  // buttons have no click handler; ChosenImportance reads their state when it is needed.
  auto use_button = [&](QToolButton*& button, TShape*& shape, const char* name,
                        const char* shape_name, const char* text, std::int32_t importance) {
    shape = Named(new TShape(page), shape_name);
    shape->setFixedSize(16, 16);
    shape->SetBrushColor(pendrel::ImportanceColor(importance));
    button = ToolButton(page, name, text, true);
    button->setAutoExclusive(true);
    buttons->addWidget(shape);
    buttons->addWidget(button);
  };
  use_button(SpeedButtonDeEmphasize, Shape1, "SpeedButtonDeEmphasize", "Shape1", "De-Emphasize",
             pendrel::kDeEmphasize);
  use_button(SpeedButtonRegular, Shape2, "SpeedButtonRegular", "Shape2", "Regular",
             pendrel::kRegularImportance);
  use_button(SpeedButtonEmphasize, Shape3, "SpeedButtonEmphasize", "Shape3", "Emphasize",
             pendrel::kEmphasize);
  SpeedButtonRegular->setChecked(true);
  ButtonSetAll = Named(new QPushButton("Set All to", page), "ButtonSetAll");
  buttons->addWidget(ButtonSetAll);
  buttons->addStretch();
  column->addLayout(buttons);

  auto* tools = new QHBoxLayout();
  // Auto-exclusive buttons exclude one another among children of the same parent. This extra
  // widget keeps Select and Zoom apart from the three importance buttons; on the page itself all
  // five would form one group, and choosing Zoom would release the chosen importance.
  auto* modes = new QWidget(page);
  auto* mode_row = new QHBoxLayout(modes);
  mode_row->setContentsMargins(0, 0, 0, 0);
  SpeedButtonSelect = ToolButton(modes, "SpeedButtonSelect", "Select", true);
  SpeedButtonZoom = ToolButton(modes, "SpeedButtonZoom", "Zoom", true);
  SpeedButtonSelect->setAutoExclusive(true);
  SpeedButtonZoom->setAutoExclusive(true);
  SpeedButtonSelect->setChecked(true);
  mode_row->addWidget(SpeedButtonSelect);
  mode_row->addWidget(SpeedButtonZoom);
  tools->addWidget(modes);
  SpeedButtonAll = ToolButton(page, "SpeedButtonAll", "All", false);
  SpeedButtonZoomOut = ToolButton(page, "SpeedButtonZoomOut", "-", false);
  SpeedButtonZoomIn = ToolButton(page, "SpeedButtonZoomIn", "+", false);
  SpeedButtonLeft = ToolButton(page, "SpeedButtonLeft", "<", false);
  SpeedButtonRight = ToolButton(page, "SpeedButtonRight", ">", false);
  for (QToolButton* b :
       {SpeedButtonAll, SpeedButtonZoomOut, SpeedButtonZoomIn, SpeedButtonLeft, SpeedButtonRight})
    tools->addWidget(b);
  tools->addStretch();
  column->addLayout(tools);
  PaintBox1 = Named(new TDistrLearnPicture(page, *this), "PaintBox1");
  column->addWidget(PaintBox1, 1);
  // Added last so that it gets the index after the four empty pages.
  PageControl1->addTab(page, "");

  connect(SpeedButtonAll, &QToolButton::clicked, this, [this] { ViewAll(); });
  connect(SpeedButtonZoomOut, &QToolButton::clicked, this, [this] { ZoomOut(); });
  connect(SpeedButtonZoomIn, &QToolButton::clicked, this, [this] { ZoomIn(); });
  connect(SpeedButtonRight, &QToolButton::clicked, this, [this] { ShiftRight(); });
  connect(SpeedButtonLeft, &QToolButton::clicked, this, [this] { ShiftLeft(); });
  connect(ButtonSetAll, &QPushButton::clicked, this, [this] { SetAll(); });
}

void TMM_NN_DistrLearn::showEvent(QShowEvent* event) {
  // The swatches beside the "Use" buttons in their importance colours.
  Shape1->SetBrushColor(pendrel::ImportanceColor(pendrel::kDeEmphasize));
  Shape2->SetBrushColor(pendrel::ImportanceColor(pendrel::kRegularImportance));
  Shape3->SetBrushColor(pendrel::ImportanceColor(pendrel::kEmphasize));
  TAjustXYForm::showEvent(event);
}

void TMM_NN_DistrLearn::SetData(const pendrel::TQoraDoubleList* axis,
                                pendrel::TQoraIntegerList* weights, pendrel::TFindDynamic* table,
                                pendrel::TPredictorProfile* profile) {
  // Only the pointers are kept, so the caller's objects must outlive their use here. The methods
  // accept null for them and then skip the related work. Weights are edited in place, in the
  // caller's own list.
  axis_ = axis;
  weights_ = weights;
  table_ = table;
  profile_ = profile;
  // Bars count from 1. Without a history the view is 1 to 1, which keeps it valid for the
  // coordinate conversions.
  View = {1, std::max(1, MaxBars())};
  PaintBox1->update();
}

void TMM_NN_DistrLearn::SelectKind(int kind) {
  ComboBox1->setCurrentIndex(std::clamp(kind, 0, ComboBox1->count() - 1));
  // Set here as well because the combo stays silent when its index does not change, and Kind reads
  // the page.
  PageControl1->setCurrentIndex(ComboBox1->currentIndex());
}

int TMM_NN_DistrLearn::Kind() const {
  return PageControl1->currentIndex();
}

void TMM_NN_DistrLearn::UpdateLayout() {
  const int kind = ComboBox1->currentIndex();
  Panel1->setVisible(kind == pendrel::kRegimeLastBars || kind == pendrel::kRegimeLinearDistributed);
  Panel2->setVisible(kind == pendrel::kRegimeMultiframe);
  const bool manual = kind == pendrel::kRegimeManual;
  PageControl1->setVisible(manual);
  // The layout first takes the panels' new visibility, so that it lets the
  // window shrink.
  if (layout() != nullptr) layout()->activate();
  // The width the user chose is kept; the height depends on whether the editor is shown.
  resize(width(), manual ? kManualHeight : kPlainHeight);
  // Cleared first so that a span text does not remain after a change to another kind.
  Label2->clear();
  if (kind == pendrel::kRegimeLastBars && table_ != nullptr) {
    const pendrel::TTime_Set& history = table_->History();
    const std::int32_t n = history.BarCount();
    // With no bars there is neither a first nor a last bar to take a moment from.
    if (n > 0)
      Label2->setText(ToQt(pendrel::LastBarsSpanText(SpinEdit1->value(), history.Bar(1)->Moment,
                                                     history.Bar(n)->Moment, n)));
  }
}

std::int32_t TMM_NN_DistrLearn::MaxBars() const {
  // Zero stands for no table as well as for an empty history, so callers need just one test.
  return table_ != nullptr ? table_->History().BarCount() : 0;
}

void TMM_NN_DistrLearn::ViewAll() {
  View = {1, std::max(1, MaxBars())};
  PaintBox1->update();
}

void TMM_NN_DistrLearn::ZoomOut() {
  // The helper changes View in place and its result decides whether a repaint is needed; the other
  // zoom and shift methods work the same way.
  if (pendrel::ZoomViewOut(View, MaxBars())) PaintBox1->update();
}

void TMM_NN_DistrLearn::ZoomIn() {
  if (pendrel::ZoomViewIn(View, MaxBars())) PaintBox1->update();
}

void TMM_NN_DistrLearn::ShiftRight() {
  if (pendrel::ShiftViewRight(View, MaxBars())) PaintBox1->update();
}

void TMM_NN_DistrLearn::ShiftLeft() {
  if (pendrel::ShiftViewLeft(View, MaxBars())) PaintBox1->update();
}

std::int32_t TMM_NN_DistrLearn::ChosenImportance() const {
  if (SpeedButtonDeEmphasize->isChecked()) return pendrel::kDeEmphasize;
  if (SpeedButtonEmphasize->isChecked()) return pendrel::kEmphasize;
  // Regular is the fallback when neither of the other two buttons is down.
  return pendrel::kRegularImportance;
}

void TMM_NN_DistrLearn::SetAll() {
  if (weights_ == nullptr) return;
  weights_->Fill(ChosenImportance());
  PaintBox1->update();
}

// Converts a pixel column into the moment of the nearest bar. With a view of 101 to 201 in a box
// 501 wide, x = 250 gives 101 + 100 * 250 / 500 = 151. Without bars the result is kMissing, which
// callers have to test for.
double TMM_NN_DistrLearn::MomentAt(int x) const {
  if (table_ == nullptr || MaxBars() == 0) return pendrel::kMissing;
  const pendrel::TTime_Set& history = table_->History();
  // At least 1, so that a box one pixel wide does not divide by zero.
  const int w = std::max(PaintBox1->width() - 1, 1);
  const double position = View.First + double(View.Last - View.First) * x / w;
  // A drag can leave the box, so the position is limited to existing bars: x = -1000 in the
  // example above gives -99 and then bar 1.
  const auto bar =
      static_cast<std::int32_t>(std::clamp(std::nearbyint(position), 1.0, double(MaxBars())));
  return history.Bar(bar)->Moment;
}

// The reverse of the conversion in MomentAt: bar 151 in a view of 101 to 201 and a width of 501
// gives 50 * 500 / 100 = 250. The last bar of the view lands on the last pixel column. For a view
// of one bar the span is raised to 1, which puts that bar at 0.
int TMM_NN_DistrLearn::BarX(std::int32_t bar, int width) const {
  const int span = std::max(View.Last - View.First, 1);
  return static_cast<int>(std::lround(double(bar - View.First) * (width - 1) / span));
}

void TMM_NN_DistrLearn::EditorMouseDown(int x, int y) {
  dragging_ = true;
  // Both corners start at the press, so a click without a move is a drag of zero size.
  drag_x0_ = drag_x1_ = x;
  drag_y0_ = drag_y1_ = y;
}

void TMM_NN_DistrLearn::EditorMouseMove(int x, int y) {
  const double moment = MomentAt(x);
  // This part runs with or without a drag, so hovering alone moves the cursor of the main chart.
  if (table_ != nullptr && !pendrel::IsMissing(moment)) {
    std::string text;
    table_->History().TimeToText(1, false, moment, false, false, false, text);
    StatusBar1->showMessage(ToQt(text));
    // Stored before the broadcast, so that forms handling the message find the new moment.
    pendrel::MainChartCursor().Moment = moment;
    pendrel::BroadcastToForms(pendrel::kCursorMovedMessage, 0, 0);
  }
  // What follows just stretches the selection rectangle; the result is applied on release.
  if (!dragging_) return;
  drag_x1_ = x;
  drag_y1_ = y;
  PaintBox1->update();
}

void TMM_NN_DistrLearn::EditorMouseUp(int x, int y) {
  // Ignores a release that has no press before it.
  if (!dragging_) return;
  dragging_ = false;
  drag_x1_ = x;
  drag_y1_ = y;
  // The mode is read on release, so the same drag either zooms or marks, depending on which button
  // is down then.
  if (SpeedButtonZoom->isChecked()) {
    const int w = std::max(PaintBox1->width() - 1, 1);
    // Does not limit the bar to the history as MomentAt does; the bar count goes to ZoomViewTo as
    // its last argument.
    auto bar_at = [&](int px) {
      return static_cast<std::int32_t>(
          std::lround(View.First + double(View.Last - View.First) * px / w));
    };
    pendrel::ZoomViewTo(View, bar_at(drag_x0_), bar_at(drag_x1_), MaxBars());
  } else if (weights_ != nullptr && axis_ != nullptr) {
    // The pixel ends become moments because the marking works on the axis and not on bar numbers.
    // The ends are passed in drag order, so a drag to the left gives the later moment first.
    pendrel::MarkImportance(*weights_, *axis_, MomentAt(drag_x0_), MomentAt(drag_x1_),
                            ChosenImportance());
  }
  PaintBox1->update();
}

// Paints in layers from back to front: white ground, importance bands, closing prices, LBC line
// and drag rectangle. The order matters, since a band drawn later would cover the curve.
void TMM_NN_DistrLearn::PaintEditor(pendrel::platform::TCanvas& canvas, int width, int height) {
  using namespace pendrel;
  canvas.brush.color = platform::clWhite;
  canvas.FillRect(0, 0, width, height);
  if (table_ == nullptr || MaxBars() == 0) return;
  const TTime_Set& history = table_->History();
  // The view is cut to existing bars before any of them is read.
  const std::int32_t first = std::max(View.First, 1);
  const std::int32_t last = std::min(View.Last, MaxBars());
  // Bands of equal importance, a bar length beyond their first and last bar.
  if (weights_ != nullptr)
    for (const TImportanceRun& run : ImportanceRuns(*weights_, first - 1, last - 1)) {
      // Weights count from 0 and bars from 1, so weight k belongs to bar k + 1. A run over weights
      // 9 to 19 covers bars 10 to 20: run.First gives bar 9, and run.Last + 2 gives bar 21. The
      // band therefore reaches one bar further on both sides, and on the left half a bar more, at
      // least one pixel.
      canvas.brush.color = ImportanceColor(run.Importance);
      canvas.FillRect(BarX(run.First, width) - std::max(1, width / (2 * (last - first + 1))), 0,
                      BarX(run.Last + 2, width), height);
    }
  // The starting values are reversed on purpose: if all closes in view are missing, high stays
  // below low and the curve is skipped.
  double low = 1e300;
  double high = -1e300;
  for (std::int32_t b = first; b <= last; ++b) {
    const double c = history.Bar(b)->Fields[kClose];
    if (IsMissing(c)) continue;
    low = std::min(low, c);
    high = std::max(high, c);
  }
  if (high >= low) {
    // A flat price would give a range of 0 and a division by zero, so 1 is used and the line runs
    // along the top margin.
    const double range = high > low ? high - low : 1;
    canvas.pen.color = platform::clBlack;
    bool started = false;
    for (std::int32_t b = first; b <= last; ++b) {
      const double c = history.Bar(b)->Fields[kClose];
      if (IsMissing(c)) continue;
      // Leaves 2 pixels free above and below. With height 104 and closes from 10 to 20, a close of
      // 15 lands at 100 * 5 / 10 + 2 = 52.
      const int y = static_cast<int>(std::lround((height - 4) * (high - c) / range)) + 2;
      // The first usable close sets the starting point. Missing closes are passed over, so the
      // line runs straight across a gap.
      if (started) {
        canvas.LineTo(BarX(b, width), y);
      } else {
        canvas.MoveTo(BarX(b, width), y);
        started = true;
      }
    }
  }
  if (profile_ != nullptr) {
    const std::int32_t lbc_bar = profile_->LbcBarIndex();
    // Outside the view the line is left out and not moved to an edge.
    if (lbc_bar >= first && lbc_bar <= last) {
      canvas.pen.color = TPredictorProfile::kLbcLineColor;
      canvas.MoveTo(BarX(lbc_bar, width), 0);
      canvas.LineTo(BarX(lbc_bar, width), height);
    }
  }
  if (dragging_) {
    canvas.pen.color = platform::clBlack;
    canvas.pen.style = platform::PenStyle::Dot;
    // A hollow brush keeps the chart visible inside the rectangle.
    canvas.brush.style = platform::BrushStyle::Clear;
    // Taking the smaller and larger coordinates gives ordered corners for a drag in any direction;
    // the added 1 gives a click without a move a size.
    canvas.Rectangle(std::min(drag_x0_, drag_x1_), std::min(drag_y0_, drag_y1_),
                     std::max(drag_x0_, drag_x1_) + 1, std::max(drag_y0_, drag_y1_) + 1);
  }
}

// ---- The intervals dialog --------------------------------------------------

TWW_TestVerify::TWW_TestVerify(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WW_TestVerify");
  setWindowTitle("Set Training/Verifying/Testing Intervals");
  resize(440, 300);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 0, 100, 50);
  form->addRow("Verifying Interval", SpinEdit1);
  auto* lbc_row = new QHBoxLayout();
  NumInp1 = pendrel::NamedNumInp(this, "NumInp1", 10, 100, 3, 10);
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "OK");
  BitBtn4 = pendrel::NewNamedButton(this, "BitBtn4", "Auto");
  lbc_row->addWidget(NumInp1);
  lbc_row->addWidget(BitBtn3);
  lbc_row->addWidget(BitBtn4);
  form->addRow("LBC Position", lbc_row);
  layout->addLayout(form);
  // Adds one legend row and stores its swatch and label through references to the member pointers;
  // colours and texts come later from RefreshIntervals.
  auto interval_row = [&](TShape*& shape, QLabel*& label, const char* shape_name,
                          const char* label_name) {
    auto* row = new QHBoxLayout();
    shape = Named(new TShape(this), shape_name);
    shape->setFixedSize(24, 14);
    label = Named(new QLabel(this), label_name);
    row->addWidget(shape);
    row->addWidget(label, 1);
    layout->addLayout(row);
  };
  interval_row(Shape1, Label1, "Shape1", "Label1");
  interval_row(Shape2, Label2, "Shape2", "Label2");
  interval_row(Shape3, Label3, "Shape3", "Label3");
  GroupBox1 = Named(new QGroupBox("All Available Price Points", this), "GroupBox1");
  auto* strip = new QVBoxLayout(GroupBox1);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(GroupBox1), "PaintBox1");
  PaintBox1->setMinimumHeight(24);
  PaintBox1->Color = pendrel::platform::clWhite;
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box,
                              pendrel::platform::TCanvas& canvas) {
    // Reads the profile at paint time, so a repaint is enough to show changed intervals.
    if (Profile != nullptr) Profile->DrawIntervalBands(canvas, {0, 0, box->width(), box->height()});
  };
  strip->addWidget(PaintBox1);
  layout->addWidget(GroupBox1);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  // Cancel puts back what the dialog found when it opened.
  disconnect(BitBtn2, nullptr, this, nullptr);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { CancelClick(); });
  Timer1 = new QTimer(this);
  // Only configured here; PrepareShow starts it once the values are in place.
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(SpinEdit1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { VerifyingChanged(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { SetLbcPosition(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { AutoClick(); });
}

void TWW_TestVerify::showEvent(QShowEvent* event) {
  // ShowIntervalsDialog prepares the dialog itself before running it. The flag stops a second
  // pass, which would save the starting values again.
  if (!prepared_) PrepareShow();
  TAjustXYForm::showEvent(event);
}

// Saves what Restore needs before a control can change it, then fills the controls from the
// current state. Profile and MinVerifyingPoints must be set before this call.
void TWW_TestVerify::PrepareShow() {
  prepared_ = true;
  saved_share_ = pendrel::Program().VerificationShare;
  // kMissing records that there was no profile, and Restore tests for it.
  saved_lbc_ = Profile != nullptr ? Profile->Lbc() : pendrel::kMissing;
  // Setting the spin box sends its change signal; the flag makes VerifyingChanged ignore it, so
  // filling the dialog does not count as an edit.
  refreshing_ = true;
  SpinEdit1->setValue(pendrel::Program().VerificationShare);
  // The limit affects just the number shown: a position of 4 percent appears as 10, and the
  // profile keeps its own until the button beside the field is pressed.
  if (Profile != nullptr) NumInp1->SetValue(std::clamp(Profile->LbcPercent(), 10.0, 100.0));
  refreshing_ = false;
  RefreshIntervals();
  // Sets the OK button now, without waiting half a second for the first tick.
  Timer1Timer();
  Timer1->start();
}

pendrel::TVerifyingMark TWW_TestVerify::Mark() const {
  const std::int32_t verifying =
      Profile != nullptr ? Profile->CountBarsOfInterval(pendrel::kVerificationInterval) : 0;
  return pendrel::VerifyingMark(verifying, MinVerifyingPoints);
}

void TWW_TestVerify::RefreshIntervals() {
  if (Profile == nullptr) return;
  Shape1->SetBrushColor(pendrel::TPredictorProfile::TrainColor());
  Shape2->SetBrushColor(pendrel::TPredictorProfile::VerifyColor());
  Shape3->SetBrushColor(pendrel::TPredictorProfile::TestColor());
  Label1->setText(QString::number(Profile->CountBarsOfInterval(pendrel::kTrainingInterval)) +
                  " Training Points");
  Label2->setText(QString::number(Profile->CountBarsOfInterval(pendrel::kVerificationInterval)) +
                  " Verifying Points");
  Label3->setText(QString::number(Profile->CountBarsOfInterval(pendrel::kTestingInterval)) +
                  " Testing Points");
  QFont font = Label2->font();
  QPalette palette = Label2->palette();
  // Three levels are told apart: plain is normal text, short is bold, underlined and red, and
  // anything else is bold and black.
  const pendrel::TVerifyingMark mark = Mark();
  font.setBold(mark != pendrel::TVerifyingMark::kPlain);
  font.setUnderline(mark == pendrel::TVerifyingMark::kShort);
  palette.setColor(QPalette::WindowText,
                   mark == pendrel::TVerifyingMark::kShort ? Qt::red : Qt::black);
  Label2->setFont(font);
  Label2->setPalette(palette);
  PaintBox1->update();
}

void TWW_TestVerify::VerifyingChanged() {
  if (refreshing_ || Profile == nullptr) return;
  // The share is stored before SetVerifyEnd, which takes no argument, and the counts are read
  // after both.
  pendrel::Program().VerificationShare = SpinEdit1->value();
  Profile->SetVerifyEnd();
  RefreshIntervals();
}

void TWW_TestVerify::SetLbcPosition() {
  if (Profile == nullptr) return;
  Profile->SetLbcPercent(NumInp1->Value());
  RefreshIntervals();
}

void TWW_TestVerify::AutoClick() {
  // The button state is tested too because the method can be called without a click; a negative
  // AutoBars also means there is nothing to do.
  if (Profile == nullptr || !BitBtn4->isEnabled() || AutoBars < 0) return;
  Profile->LbcBeforeLastBars(AutoBars);
  // Shows the position that resulted, within the limits of the field; the profile itself is not
  // changed by this.
  NumInp1->SetValue(std::clamp(Profile->LbcPercent(), 10.0, 100.0));
  RefreshIntervals();
}

void TWW_TestVerify::Timer1Timer() {
  // Checked on a timer, so OK follows the count whichever control changed it.
  BitBtn1->setEnabled(Mark() != pendrel::TVerifyingMark::kShort);
}

// Puts back the share and the LBC position saved by PrepareShow. Calling it twice writes the same
// values again, which happens on Cancel: CancelClick calls it, and so does ShowIntervalsDialog
// afterwards.
void TWW_TestVerify::Restore() {
  pendrel::Program().VerificationShare = saved_share_;
  if (Profile != nullptr && !pendrel::IsMissing(saved_lbc_)) Profile->SetLbc(saved_lbc_);
}

void TWW_TestVerify::CancelClick() {
  Restore();
  pendrel::FinishModal(*this, pendrel::platform::mrCancel);
}

namespace pendrel {

// Runs the dialog on the caller's profile, which changes while the dialog is open. True means the
// changes stay; false means the saved values were put back.
bool ShowIntervalsDialog(std::int32_t auto_bars, std::int32_t min_verifying_points,
                         TPredictorProfile& profile) {
  if (QWidget* view = StartupWindow(kChartViewForm); view != nullptr && view->isVisible())
    view->close();
  TWW_TestVerify dialog;
  dialog.setFont(MainWindowFont());
  dialog.AutoBars = auto_bars;
  dialog.MinVerifyingPoints = min_verifying_points;
  dialog.Profile = &profile;
  dialog.BitBtn4->setEnabled(AutoLbcAllowed(auto_bars, profile.Table().History().BarCount()));
  // Comes after the fields above because it reads the profile and the minimum, and before the
  // dialog runs so that the first display is complete.
  dialog.PrepareShow();
  if (platform::ExecModal(dialog) == platform::mrOk) return true;
  // Closing the window any other way is a Cancel too.
  dialog.Restore();
  return false;
}

// Gives the style editor functions to create, fill and read the regime frame through a plain
// QWidget, so it need not know the frame's class.
void RegisterStyleEditorRegime() {
  TStyleEditorHooks& hooks = StyleEditorHooks();
  hooks.RegimeFrame.Make = [](QWidget* parent) -> QWidget* {
    return new TFFr_Training_Regime(parent);
  };
  hooks.RegimeFrame.Set = [](QWidget& frame, const TTrainingRegimeOptions& regime, TFindDynamic*) {
    // The cast gives null for a widget of another class, which is then ignored. The table argument
    // has no name because the frame does not use it.
    if (auto* f = qobject_cast<TFFr_Training_Regime*>(&frame)) f->SetRegime(regime);
  };
  hooks.RegimeFrame.Get = [](QWidget& frame, TTrainingRegimeOptions& regime) {
    // The returned hidden unit count is dropped, since the record already holds it.
    if (auto* f = qobject_cast<TFFr_Training_Regime*>(&frame)) f->GetRegime(regime);
  };
  hooks.WriteSolutionsTarget = [](const TPriceIndexRecord& target) {
    return WriteTargetFile(target);
  };
}

}  // namespace pendrel
