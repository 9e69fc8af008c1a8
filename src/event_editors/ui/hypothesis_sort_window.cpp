/*
 * Filters the hypotheses published by the test window and shows the outcome as a grid, a
 * distribution curve and a prediction picture. The controls write their levels into the shared
 * HypothesisSortSettings, and UpdateSelection then selects by them and refreshes the grid and the
 * curve's zones. The list itself is not copied: TTestList passes each read and write on to the
 * test window, which is why the buttons that alter it also ask that window to repaint. The
 * prediction is drawn into picture_ by DrawPrediction, and painting only copies that image. Mouse
 * positions on the picture are turned back into moments and sent to the other windows by broadcast
 * messages.
 */
#include "event_editors/ui/hypothesis_sort_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_kernel/time/date_time_text.h"
#include "event_editors/ui/prediction_dialog.h"
#include "events/models/formula_models.h"
#include "events/names/event_display_names.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_chart.h"
#include "shell/hypothesis_test.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"

using pendrel::Named;
using pendrel::platform::ToQt;

namespace {

constexpr int kTestClosedMessage = 1345;
constexpr int kListChangedMessage = 1346;
constexpr int kTestedMessage = 1347;
constexpr int kRepaintMessage = 1349;
// The colours are written blue, green, red from the high byte down, as kRedLine shows: this one is
// a light red and kDownZone a light blue.
constexpr pendrel::platform::TColor kUpZone = 0xB2AEFF;
constexpr pendrel::platform::TColor kDownZone = 0xFFCBCD;
constexpr pendrel::platform::TColor kRedLine = 0x0000FF;
constexpr pendrel::platform::TColor kGrey = 0x808080;
constexpr pendrel::platform::TColor kIntervalGrey = 0xC0C0C0;
// A drag this long selects a time range; a shorter one a moment.
constexpr int kDragPixels = 5;
// Marks that no drag is under way. The header starts drag_anchor_ with the same number, so the two
// must be changed together.
constexpr int kNoAnchor = -1000;

// The cast goes from the access interface across to the widget that implements it. It gives null
// for a null access and also for an implementation that is not a widget, so the result has to be
// tested.
QWidget* TestWindow(pendrel::THypothesisTestAccess* access) {
  return dynamic_cast<QWidget*>(access);
}

}  // namespace

// The hypothesis-test window's list, as far as it is published.
class TDD_Find2::TTestList : public pendrel::TSortableHypotheses {
 public:
  // The access is asked for again on each call and not kept, so the list follows whichever test
  // window is published at that moment.
  static pendrel::THypothesisTestAccess* Access() { return pendrel::HypothesisTest(); }
  // Only this method allows for a null access; the ones below dereference it at once. With no
  // access the count is 0, so a loop bounded by Count never reaches them. Any other caller must
  // check the access first.
  int Count() const override { return Access() ? Access()->Count() : 0; }
  std::int32_t Occurrences(int i) const override { return Access()->Occurrences(i); }
  double Corr(int i) const override { return Access()->Ratio(i); }
  void SetCorr(int i, double corr) override { Access()->SetRatio(i, corr); }
  bool Selected(int i) const override { return Access()->Selected(i); }
  void SetSelected(int i, bool s) override { Access()->SetSelected(i, s); }
  void SetEssential(int i, bool e) override { Access()->SetApplied(i, e); }
  pendrel::TEventDef Event(int i) const override { return Access()->Event(i); }
  void Delete(int i) override { Access()->DeleteItem(i); }
  bool Loaded() const { return Count() > 0; }
};

TDD_Find2::TDD_Find2(QWidget* parent)
    : TQoraFontForm(parent),
      list_(std::make_unique<TTestList>()),
      occurrences_(std::make_unique<pendrel::TSingleEventsList>()) {
  setObjectName("DD_Find2");
  setWindowTitle(" Hypothesis Sort");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  resize(627, 438);
  auto* root = new QGridLayout(this);
  // The three builders create the widgets that the layout below places, so they have to run before
  // the addWidget calls.
  BuildGrid();
  BuildSortGroup();
  BuildPredictionPanel();
  root->addWidget(StringGrid1, 0, 0);
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel("Distribution of Correlation Function", this));
  right->addWidget(PaintBox1, 1);
  right->addWidget(GroupBox1);
  root->addLayout(right, 0, 1);
  root->addWidget(GroupBox2, 1, 0, 1, 2);
  root->setRowStretch(0, 3);
  root->setRowStretch(1, 2);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

TDD_Find2::~TDD_Find2() = default;

void TDD_Find2::BuildGrid() {
  StringGrid1 = Named(new QTableWidget(1, 4, this), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setFont(QFont(pendrel::platform::kGlyphFontName));
  const int widths[] = {24, 56, 35, 236};
  for (int c = 0; c < 4; ++c) StringGrid1->setColumnWidth(c, widths[c]);
  // Row 0 holds the captions, because the real header is hidden. FillGrid therefore starts its
  // data at row 1 and never sets fewer than one row.
  const char* headers[] = {"", " CORR", " N", " HYPOTHESIS"};
  for (int c = 0; c < 4; ++c) StringGrid1->setItem(0, c, new QTableWidgetItem(headers[c]));
}

void TDD_Find2::BuildSortGroup() {
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(this), "PaintBox1");
  PaintBox1->setMinimumSize(200, 90);
  PaintBox1->Color = pendrel::platform::clWhite;
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    DrawDistribution(canvas);
  };

  GroupBox1 = Named(new QGroupBox("Sort Parametrs", this), "GroupBox1");
  auto* g = new QGridLayout(GroupBox1);
  TrackBar1 = Named(new QSlider(Qt::Horizontal, GroupBox1), "TrackBar1");
  // The sliders hold a level times 100: this one covers 1.00 to 3.00, the other -0.01 to 1.00. The
  // starting value is set before the slots are connected, so building the window does not
  // overwrite the stored levels.
  TrackBar1->setRange(100, 300);
  TrackBar1->setValue(100);
  TrackBar2 = Named(new QSlider(Qt::Horizontal, GroupBox1), "TrackBar2");
  TrackBar2->setRange(-1, 100);
  Label2 = Named(new QLabel(GroupBox1), "Label2");
  Label3 = Named(new QLabel(GroupBox1), "Label3");
  ScrollBar3 = Named(new QScrollBar(Qt::Horizontal, GroupBox1), "ScrollBar3");
  Label5 = Named(new QLabel(GroupBox1), "Label5");
  Label4 = Named(new QLabel(GroupBox1), "Label4");
  ComboBox1 = Named(new QComboBox(GroupBox1), "ComboBox1");
  ComboBox1->addItems({"Multiply", "Summ"});
  ComboBox2 = Named(new QComboBox(GroupBox1), "ComboBox2");
  ComboBox2->addItems({"Lines", "Color Style"});
  CheckBox1 = Named(new QCheckBox("Show only Selected", GroupBox1), "CheckBox1");
  BitBtn1 = Named(new QPushButton("Delete Unselected", GroupBox1), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Prepeare Prediction File", GroupBox1), "BitBtn2");
  BitBtn3 = Named(new QPushButton("Inverse", GroupBox1), "BitBtn3");
  BitBtn4 = Named(new QPushButton("Select essential events", GroupBox1), "BitBtn4");
  SpeedButton1 = Named(new QToolButton(GroupBox1), "SpeedButton1");
  SpeedButton1->setText("...");
  SpeedButton1->setToolTip("Select Intervals");
  g->addWidget(Label2, 0, 0);
  g->addWidget(TrackBar1, 0, 1);
  g->addWidget(Label3, 1, 0);
  g->addWidget(TrackBar2, 1, 1);
  g->addWidget(Label5, 2, 0);
  g->addWidget(ScrollBar3, 2, 1);
  g->addWidget(Label4, 3, 0, 1, 2);
  g->addWidget(new QLabel("Prediction algoriphm", GroupBox1), 4, 0);
  g->addWidget(ComboBox1, 4, 1);
  g->addWidget(new QLabel("Prediction Chart Style", GroupBox1), 5, 0);
  g->addWidget(ComboBox2, 5, 1);
  g->addWidget(CheckBox1, 6, 0);
  g->addWidget(SpeedButton1, 6, 1, Qt::AlignRight);
  g->addWidget(BitBtn1, 7, 0);
  g->addWidget(BitBtn3, 7, 1);
  g->addWidget(BitBtn4, 8, 0);
  g->addWidget(BitBtn2, 8, 1);

  // The slots below keep this reference, so the settings object has to live as long as the window.
  auto& levels = pendrel::HypothesisSortSettings();
  // The level and its label follow the slider even while filling_ is set; only the new selection
  // is held back. A position of 135 stores 1.35.
  connect(TrackBar1, &QSlider::valueChanged, this, [this, &levels](int v) {
    levels.UpLevel = v / 100.0;
    ShowLevels();
    if (!filling_) UpdateSelection();
  });
  connect(TrackBar2, &QSlider::valueChanged, this, [this, &levels](int v) {
    levels.DownLevel = v / 100.0;
    ShowLevels();
    if (!filling_) UpdateSelection();
  });
  connect(ScrollBar3, &QScrollBar::valueChanged, this, [this, &levels](int v) {
    levels.MinOccurrence = v;
    Label5->setText("Min Occurence=" + QString::number(v));
    if (!filling_) UpdateSelection();
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] {
    if (!filling_) FillGrid();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [] {
    if (QWidget* selection = pendrel::StartupWindow("DD_Select")) {
      selection->show();
      selection->raise();
    }
  });
}

void TDD_Find2::BuildPredictionPanel() {
  GroupBox2 = Named(new QGroupBox(this), "GroupBox2");
  auto* panel = new QVBoxLayout(GroupBox2);
  ScrollBox1 = Named(new QScrollArea(GroupBox2), "ScrollBox1");
  // Made without a parent because setWidget below gives it to the scroll area, which then owns it.
  PaintBox2 = Named(new pendrel::TFlickerFreePaintBox, "PaintBox2");
  PaintBox2->Color = pendrel::platform::clWhite;
  PaintBox2->setCursor(Qt::CrossCursor);
  // Without tracking, Qt reports mouse moves only while a button is held, and the moment label
  // would not follow a free mouse.
  PaintBox2->setMouseTracking(true);
  PaintBox2->OnMouseDown = [this](auto*, const auto& m) { drag_anchor_ = m.X; };
  PaintBox2->OnMouseMove = [this](auto*, const auto& m) { PictureMouseMove(m.X); };
  PaintBox2->OnMouseUp = [this](auto*, const auto& m) { PictureMouseUp(m.X); };
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& canvas) {
    if (!picture_.isNull()) canvas.Draw(0, 0, picture_);
  };
  ScrollBox1->setWidget(PaintBox2);
  ScrollBox1->setMinimumHeight(120);
  panel->addWidget(ScrollBox1, 1);
  auto* row = new QHBoxLayout;
  BitBtn5 = Named(new QPushButton("Recalculate Prediction", GroupBox2), "BitBtn5");
  SpinEdit1 = pendrel::NamedSpin(GroupBox2, "SpinEdit1", 1, 100, 1);
  BitBtn6 = Named(new QPushButton("Apply", GroupBox2), "BitBtn6");
  Label8 = Named(new QLabel(GroupBox2), "Label8");
  row->addWidget(BitBtn5);
  row->addWidget(new QLabel("X/Y=", GroupBox2));
  row->addWidget(SpinEdit1);
  row->addWidget(BitBtn6);
  row->addWidget(Label8, 1);
  panel->addLayout(row);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

// Takes the main window from the parent if that is one, otherwise the program's instance. The
// result is null when there is neither, and callers have to allow for it.
pendrel::TFindDynamic* TDD_Find2::Table() const {
  TForm1* main = qobject_cast<TForm1*>(parentWidget());
  if (main == nullptr) main = TForm1::Instance();
  return main != nullptr ? &main->BarTable() : nullptr;
}

void TDD_Find2::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimised window is
  // restored. The controls and the picture are then kept; only a show made by the program resets
  // them.
  if (!event->spontaneous()) ShowWindow();
}

void TDD_Find2::ShowLevels() {
  const auto& levels = pendrel::HypothesisSortSettings();
  char text[48];
  std::snprintf(text, sizeof text, "Up=%4.2f", levels.UpLevel);
  Label2->setText(text);
  std::snprintf(text, sizeof text, "Down=%4.2f", levels.DownLevel);
  Label3->setText(text);
}

void TDD_Find2::SetPanelsEnabled(bool enabled) {
  GroupBox1->setEnabled(enabled);
  GroupBox2->setEnabled(enabled);
}

// Puts the window into its starting state. Under filling_ the controls are set without each one
// running a selection; the single UpdateSelection at the end does it once. The old prediction is
// dropped, so the lower panel stays blank until DrawPrediction runs again.
void TDD_Find2::ShowWindow() {
  auto& levels = pendrel::HypothesisSortSettings();
  filling_ = true;
  ComboBox2->setCurrentIndex(1);
  ComboBox1->setCurrentIndex(0);
  CheckBox1->setChecked(false);
  SpinEdit1->setValue(levels.XYRatio);
  occurrences_->Clear();
  picture_ = QImage();
  picture_drawn_ = false;
  distribution_ = pendrel::CorrelationDistribution(*list_);
  // Rounding is needed because a level may lie just under its hundredth: 1.15 * 100 comes out
  // slightly below 115, and plain truncation would give 114.
  TrackBar1->setValue(static_cast<int>(std::lround(levels.UpLevel * 100)));
  TrackBar2->setValue(static_cast<int>(std::lround(levels.DownLevel * 100)));
  ShowLevels();
  filling_ = false;
  // Setting the levels' controls runs the selection once they are all in.
  ResetMinOccurrence();
  SetPanelsEnabled(list_->Loaded());
  UpdateSelection();
}

// Fits the scroll bar to the current list and goes back to the starting minimum, replacing what
// the user had set. It clears filling_ at its end and does not restore the earlier value, so it
// must not be called inside another section that relies on the flag.
void TDD_Find2::ResetMinOccurrence() {
  auto& levels = pendrel::HypothesisSortSettings();
  filling_ = true;
  // A smaller range can push the old value down and so run the slot, which writes MinOccurrence.
  // The assignment below therefore has to come after this line. The range must also precede
  // setValue, which is held to it.
  ScrollBar3->setRange(0, pendrel::LargestOccurrence(*list_));
  // An empty list has no mean: the minimum is then 0.
  levels.MinOccurrence = pendrel::StartingMinOccurrence(*list_);
  ScrollBar3->setValue(levels.MinOccurrence);
  // The label is written here as well because the scroll bar sends no signal when its value stays
  // the same, as with 0 set on 0.
  Label5->setText("Min Occurence=" + QString::number(levels.MinOccurrence));
  filling_ = false;
}

// Works from the stored settings and not from the controls, so the callers store the new levels
// first. The distribution is repainted because its coloured zones follow the levels; its bins are
// not counted again here.
void TDD_Find2::UpdateSelection() {
  selected_ = pendrel::SelectHypotheses(*list_, pendrel::HypothesisSortSettings());
  Label4->setText(
      ToQt(pendrel::SelectionSummary(static_cast<int>(selected_.size()), list_->Count())));
  FillGrid();
  PaintBox1->update();
}

// Gathers the indices to show before sizing the table. With the box ticked a grid row is no longer
// the hypothesis index plus one: if only 1 and 4 of five are selected, they stand in rows 1 and 2.
void TDD_Find2::FillGrid() {
  const bool only_selected = CheckBox1->isChecked();
  std::vector<int> rows;
  for (int i = 0; i < list_->Count(); ++i)
    if (!only_selected || list_->Selected(i)) rows.push_back(i);
  StringGrid1->setRowCount(1 + static_cast<int>(rows.size()));
  int r = 1;
  for (int i : rows) {
    char corr[32], n[32];
    std::snprintf(corr, sizeof corr, " %7.3f", list_->Corr(i));
    std::snprintf(n, sizeof n, " %d", list_->Occurrences(i));
    const std::string text = pendrel::EventDisplayName(list_->Event(i), true, "MAXORB");
    const QString cells[] = {list_->Selected(i) ? "?" : "@", corr, n, ToQt(text)};
    for (int c = 0; c < 4; ++c) {
      QTableWidgetItem* item = StringGrid1->item(r, c);
      // Rows that the table has just gained have no items yet. Existing items are reused, and new
      // ones belong to the table once set.
      if (item == nullptr) StringGrid1->setItem(r, c, item = new QTableWidgetItem);
      item->setText(cells[c]);
    }
    ++r;
  }
}

// A hidden window ignores these messages, since ShowWindow reads the list afresh at the next show.
// Handled or not, the message still goes on to the base form.
bool TDD_Find2::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (isVisible()) {
    if (message == kTestClosedMessage) {
      close();
    } else if (message == kListChangedMessage) {
      if (!list_->Loaded()) {
        StringGrid1->setRowCount(1);
        SetPanelsEnabled(false);
      } else {
        SetPanelsEnabled(true);
        UpdateSelection();
      }
    } else if (message == kTestedMessage) {
      SetPanelsEnabled(true);
      // New test results change the values themselves, so the bins and the starting minimum are
      // worked out again before the selection. A mere change of the list, above, keeps the minimum
      // that the user chose.
      distribution_ = pendrel::CorrelationDistribution(*list_);
      ResetMinOccurrence();
      UpdateSelection();
      if (auto* access = TTestList::Access()) access->Repaint();
    } else if (message == kRepaintMessage) {
      DrawPrediction();
    }
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// Brings three buttons into line with the list at every tick, while both this window and the test
// window are visible. An empty list switches them off.
void TDD_Find2::Timer1Timer() {
  QWidget* test = TestWindow(TTestList::Access());
  if (!isVisible() || test == nullptr || !test->isVisible()) return;
  const bool loaded = list_->Loaded();
  for (QPushButton* b : {BitBtn5, BitBtn2, BitBtn3}) b->setEnabled(loaded);
}

void TDD_Find2::BitBtn1Click() {
  auto* access = TTestList::Access();
  if (access == nullptr) return;
  // Counting down keeps the indices still to be visited valid. With 1 and 2 unselected, 2 goes
  // first and then 1; counting up, the removal of 1 would move 2 into its place and the loop would
  // step over it.
  for (int i = list_->Count() - 1; i >= 0; --i)
    if (!list_->Selected(i)) list_->Delete(i);
  // Ticking the box would fill the grid through its slot; the flag stops that, as UpdateSelection
  // below fills it anyway.
  filling_ = true;
  CheckBox1->setChecked(true);
  filling_ = false;
  distribution_ = pendrel::CorrelationDistribution(*list_);
  UpdateSelection();
  access->Repaint();
  access->RefreshItemList();
}

void TDD_Find2::BitBtn2Click() {
  std::string description, name;
  // Nothing is written unless the dialog is accepted. The indices are collected afterwards, in
  // ascending order, from the marks in the list.
  if (!pendrel::ShowSavePredictionDialog(this, font(), description, name)) return;
  std::vector<int> selected;
  for (int i = 0; i < list_->Count(); ++i)
    if (list_->Selected(i)) selected.push_back(i);
  pendrel::WritePredictionFile(pendrel::PredictionFilePath(name), description, *list_, selected);
}

void TDD_Find2::BitBtn3Click() {
  auto* access = TTestList::Access();
  if (access == nullptr) return;
  // This changes the values in the published list itself, so both windows need refreshing. The
  // minimum occurrence also returns to its starting value.
  pendrel::InvertCorrelations(*list_);
  ResetMinOccurrence();
  UpdateSelection();
  access->Repaint();
}

void TDD_Find2::BitBtn4Click() {
  auto* access = TTestList::Access();
  if (access == nullptr) return;
  // The mark is written for every hypothesis and not only for the selected ones, so an earlier
  // mark on an unselected one is removed.
  for (int i = 0; i < list_->Count(); ++i) list_->SetEssential(i, list_->Selected(i));
  access->Repaint();
  access->RefreshItemList();
}

// The combo box index is handed over as the algorithm: 0 for "Multiply", 1 for "Summ". The drawing
// comes last because it shows what the bar table holds at that moment.
void TDD_Find2::BitBtn5Click() {
  auto* access = TTestList::Access();
  if (access == nullptr || ComboBox1->currentIndex() < 0) return;
  access->ApplyAll(ComboBox1->currentIndex(), *occurrences_);
  DrawPrediction();
}

void TDD_Find2::BitBtn6Click() {
  // The spin box has no slot of its own, so a new ratio counts only from here. The picture is
  // redrawn, but the prediction is not calculated again.
  pendrel::HypothesisSortSettings().XYRatio = SpinEdit1->value();
  DrawPrediction();
}

void TDD_Find2::DrawDistribution(pendrel::platform::TCanvas& canvas) {
  namespace platform = pendrel::platform;
  const int w = PaintBox1->width(), h = PaintBox1->height();
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, w, h);
  const int left = 8, right = w - 8, top = 3, bottom = h - 1;
  if (right <= left || bottom <= top) return;
  // The curve and the zones take the upper eight tenths, and the axis gets the rest. With a height
  // of 90 the curve ends at 3 + 68 = 71.
  const int curve_bottom = top + (bottom - top) * 8 / 10;
  // Maps values 0 to 2 onto left to right. In a box 216 wide, left is 8 and right is 208, so 1.5
  // falls on 8 + 150 = 158.
  const auto x_of = [&](double corr) {
    return left + static_cast<int>(std::lround(corr / 2 * (right - left)));
  };
  const auto& levels = pendrel::HypothesisSortSettings();
  // The slider goes up to 3 but the axis ends at 2; from there on the zone would start at or
  // beyond the right edge.
  if (levels.UpLevel < 2) {
    canvas.brush.color = kUpZone;
    canvas.FillRect(x_of(levels.UpLevel), top, right, curve_bottom);
  }
  canvas.brush.color = kDownZone;
  // A level of -0.01 is raised to 0, which leaves the zone without width.
  canvas.FillRect(left, top, x_of(std::max(levels.DownLevel, 0.0)), curve_bottom);
  pendrel::DrawValueAxisVertical(canvas, pendrel::TRect{left, curve_bottom, right, bottom}, "", 0,
                                 2, 0);
  // Bin heights are shares of the largest bin, so an empty distribution must not get as far as the
  // division.
  if (distribution_.Largest > 0) {
    const auto point = [&](int bin) {
      // Each bin is 0.1 wide and its point sits at the middle: bin 0 stands at 0.05, bin 10 at
      // 1.05.
      const int x = left + static_cast<int>(std::lround((bin + 0.5) / 20 * (right - left)));
      const double share = static_cast<double>(distribution_.Bins[static_cast<std::size_t>(bin)]) /
                           distribution_.Largest;
      return QPoint(x, curve_bottom - static_cast<int>(std::lround(share * (curve_bottom - top))));
    };
    canvas.pen = platform::TPen{kRedLine, 2};
    for (int b = 0; b + 1 < pendrel::kCorrelationBins; ++b) {
      // Only a segment between two empty bins is left out. One with a single empty end is drawn,
      // so the curve comes down to the base line beside a gap.
      if (distribution_.Bins[static_cast<std::size_t>(b)] == 0 &&
          distribution_.Bins[static_cast<std::size_t>(b + 1)] == 0)
        continue;
      const QPoint a = point(b), c = point(b + 1);
      canvas.MoveTo(a.x(), a.y());
      canvas.LineTo(c.x(), c.y());
    }
  }
  canvas.pen = platform::TPen{kGrey, 3};
  canvas.MoveTo(x_of(1), bottom);
  canvas.LineTo(x_of(1), top);
}

// Rebuilds the whole picture and fits the paint box to it. Without a table or bars it still makes
// a blank white image, and that too counts as drawn.
void TDD_Find2::DrawPrediction() {
  namespace platform = pendrel::platform;
  pendrel::TFindDynamic* table = Table();
  const int ratio = std::clamp(pendrel::HypothesisSortSettings().XYRatio, 1, 100);
  const int rows = table != nullptr ? std::max(table->BarCount(), 1) : 1;
  // Each bar gets `ratio` pixels, but the picture is never narrower than the view: 500 bars at 3
  // give 1500 pixels, while 50 bars at 1 are spread over the full view.
  const int width = std::max(rows * ratio, ScrollBox1->viewport()->width());
  const int height = std::max(ScrollBox1->viewport()->height(), 40);
  picture_ = QImage(width, height, QImage::Format_RGB32);
  picture_.fill(Qt::white);
  {
    // The canvas lives only within this block, so its work on picture_ has ended before the paint
    // box is asked to show the image.
    platform::TCanvas canvas(&picture_);
    if (table != nullptr && table->History().BarCount() > 0) {
      const double first = table->FirstMoment(), last = table->LastMoment();
      // Three bands lie one above the other. At a height of 200 the intervals take 0 to 80, the
      // bar marks 80 to 150 and the price bars 150 to 200.
      const int a = height * 40 / 100, b = height * 75 / 100;
      pendrel::DrawIntervalBand(*table, canvas, pendrel::TRect{0, 0, width, a}, kIntervalGrey);
      // The two combo boxes are read only here and in BitBtn5Click. They have no slots, so a new
      // choice shows at the next drawing.
      pendrel::DrawBarMarks(*table, canvas, pendrel::TRect{0, a, width, b},
                            std::max(ComboBox1->currentIndex(), 0),
                            ComboBox2->currentIndex() == 1 ? 1 : 0);
      pendrel::DrawBarsInTimeRange(table->History(), canvas, pendrel::TRect{0, b, width, height},
                                   platform::clBlack, platform::clBlack, first, last, 0);
      canvas.pen = platform::TPen{platform::clBlack, 1};
      canvas.MoveTo(0, height - 1);
      canvas.LineTo(width, height - 1);
      pendrel::DrawTimeAxis(*table, canvas, pendrel::TRect{0, 0, width, height}, first, last);
    }
  }
  PaintBox2->resize(width, height);
  PaintBox2->update();
  picture_drawn_ = true;
}

// Pixel 0 is the first moment and pixel width - 1 the last, so x = 500 in a picture 1001 wide is
// halfway. A width of 1 or less would divide by zero or worse and gives kMissing, as does a
// missing table. x is not limited, so a point outside the picture gives a moment outside the
// range.
double TDD_Find2::MomentAtX(int x) const {
  const pendrel::TFindDynamic* table = Table();
  if (table == nullptr || picture_.width() <= 1) return pendrel::kMissing;
  return table->FirstMoment() +
         (table->LastMoment() - table->FirstMoment()) * x / (picture_.width() - 1);
}

void TDD_Find2::PictureMouseMove(int x) {
  const double moment = MomentAtX(x);
  if (pendrel::IsMissing(moment)) return;
  // Table() needs no test here: without a table MomentAtX has already given kMissing.
  const pendrel::TTime_Set& history = Table()->History();
  std::string text;
  pendrel::LocalDateTimeText(1, false, text, moment,
                             history.ViewTimeZone().OffsetAtUT(moment, history.StandardOffset));
  Label8->setText(ToQt(text));
  // The moment is stored before the broadcast because the message carries no data of its own.
  pendrel::MainChartCursor().Moment = moment;
  pendrel::platform::BroadcastUserMessage(pendrel::kCursorMovedMessage, 0, 0);
}

void TDD_Find2::PictureMouseUp(int x) {
  const int anchor = drag_anchor_;
  // The anchor is cleared before any early return, so a release that leads to nothing cannot leave
  // it behind for the next one.
  drag_anchor_ = kNoAnchor;
  pendrel::TFindDynamic* table = Table();
  if (anchor == kNoAnchor || table == nullptr) return;
  pendrel::TChartSelection& selection = pendrel::ProgramChartSelection();
  const double moment = MomentAtX(x);
  if (pendrel::IsMissing(moment)) return;
  // With the anchor at 100, a release at 104 selects one moment and a release at 105 a range.
  // Start and end are ordered below, so dragging to the left works as well.
  if (std::abs(x - anchor) >= kDragPixels) {
    const double start = MomentAtX(anchor);
    const std::int32_t a = table->BarOfTime(std::min(start, moment));
    const std::int32_t b = table->BarOfTime(std::max(start, moment));
    pendrel::SetChartSelection(selection, -1, 0, pendrel::kMissing);
    // The bars are set after SetChartSelection so that the reset cannot overwrite them. They are
    // held to the table: bars 0 and 130 of 120 become 1 and 120.
    selection.FirstBar = std::max(a, 1);
    selection.LastBar = std::min(std::max(b, 1), table->BarCount());
  } else {
    pendrel::SetChartSelection(selection, table->BarOfTime(moment), 0, moment);
  }
  // The selection is stored in either case; only the broadcast waits until the table's bars are
  // filled.
  if (table->BarsFilled)
    pendrel::platform::BroadcastUserMessage(pendrel::kChartSelectionMessage, 0, 0);
}

namespace pendrel {

void RegisterHypothesisSortWindow() {
  RegisterWindowClass("TDD_Find2", [](QWidget* parent) { return new TDD_Find2(parent); });
}

}  // namespace pendrel
