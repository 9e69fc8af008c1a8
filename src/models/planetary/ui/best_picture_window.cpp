/*
 * Searches for planetary pictures whose curve follows a price oscillator or price field, and draws
 * the chosen ones over the price chart. TakeHandOver supplies the table and the profile, and the
 * first showEvent builds the oscillators and empty curves that the rest relies on. For a search or
 * a viewing, PrepareRows caches the table's rows, ComputePicture fills values_, PictureRows sets
 * the intervals and ScoreCandidate rates the result, in that order, through shared members. A
 * viewed picture can go to the Pictures Box, whose curves are summed, correlated with a target and
 * offered as a strategy element. The search serves the event loop while it runs, so Busy blocks
 * actions that would disturb it and BreakFlag ends it.
 */
#include "models/planetary/ui/best_picture_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/canvas.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "price/ui/price_chart.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"
#include "shell/style_editor_hooks.h"
#include "shell/ui/model_window.h"
#include "shell/ui/strategy_element_creation.h"

namespace platform = pendrel::platform;
using pendrel::IsMissing;
using pendrel::kMissing;

namespace {

// The table's moments count Julian centuries; this factor turns a difference of moments into days.
constexpr double kDaysPerCentury = 36525;
// ApplyRows compares it with last - first, so at least six rows stay visible: rows 10 to 15 are
// accepted, rows 10 to 14 refused.
constexpr int kMinShownRows = 5;
constexpr int kMinBars = 11;
// These are the indexes of ComboBox1's items and, below, of ComboBox4's, so they must follow the
// order in which the items are added.
enum : int { kFinalMode = 0, kBackTestingMode = 1 };
enum : int { kAutoRpo = 0, kSimpleIndex = 1 };
constexpr platform::TColor kBeforeBorder = 0xFFC3C4;
constexpr platform::TColor kAfterBorder = 0xC3C3FF;
constexpr platform::TColor kTargetColor = 0x808000;
constexpr platform::TColor kViewedColor = 0x0000FF;
constexpr platform::TColor kBoxColor = 0x000000;

std::string Fixed(double r) {
  return pendrel::FloatToFixed(7, 4, r);
}

// Text of blanks only, or none, returns early, since substr would throw on a start of npos. For "
// 0.1234 " the first and last positions are 2 and 7, so 7 - 2 + 1 = 6 characters are kept.
std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// The curve is copied item by item, item 0 included, so an index still means a table row. The term
// needs its own copy because ViewedCurve is overwritten at the next viewing.
TATerm::TATerm(const pendrel::TPictureDef& def, const pendrel::TQoraDoubleList& curve,
               const pendrel::TPictureScore& score)
    : Def(def), Score(score) {
  for (std::int32_t i = 0; i < curve.Count(); ++i) Curve.Add(curve.Get(i));
}

TWAdd_Ons_2::TWAdd_Ons_2(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WAdd_Ons_2");
  setWindowTitle("PD Add-On: The Best Planetary Picture");
  resize(760, 520);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 0);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1, 1);
  BuildChartPage();
  BuildOptionsPage();
  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar1");
  const std::array<int, 3> widths = {200, 150, 50};
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
    StatusPanels[i] = new QLabel(status);
    StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i));
    StatusPanels[i]->setMinimumWidth(widths[i]);
    status->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
  }
  layout->addWidget(status);
  // Button states are polled twice a second instead of being updated at each change. Ticks can
  // come before TakeHandOver, so Timer1Timer must cope with a null table.
  Timer1 = new QTimer(this);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

TWAdd_Ons_2::~TWAdd_Ons_2() = default;

void TWAdd_Ons_2::BuildChartPage() {
  auto* page = new QWidget(PageControl1);
  PageControl1->addTab(page, "The Best Trend Forecasting Planetary Pictures");
  auto* grid = new QGridLayout(page);
  auto* tools = new QHBoxLayout;
  SpeedButton8 = pendrel::NewSpeedButton(page, "SpeedButton8", "All");
  SpeedButton7 = pendrel::NewSpeedButton(page, "SpeedButton7", "<>");
  SpeedButton9 = pendrel::NewSpeedButton(page, "SpeedButton9", "><");
  SpeedButton10 = pendrel::NewSpeedButton(page, "SpeedButton10", ">");
  SpeedButton11 = pendrel::NewSpeedButton(page, "SpeedButton11", "<");
  CheckBoxTarget = pendrel::NewNamedCheck(page, "CheckBoxTarget", "ViewTarget Oscillator");
  ComboBox1 = pendrel::NewNamedCombo(page, "ComboBox1", {"Final Mode", "Back Testing Mode"});
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton10,
                                       SpeedButton11, CheckBoxTarget, ComboBox1})
    tools->addWidget(w);
  tools->addStretch(1);
  grid->addLayout(tools, 0, 0, 1, 2);
  FlickerFreePaintBox1 = new pendrel::TFlickerFreePaintBox(page);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
  FlickerFreePaintBox1->setMinimumHeight(200);
  FlickerFreePaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*,
                                         platform::TCanvas& canvas) { PaintChart(canvas); };
  // The start point also marks the drag as running; DragTo ignores movements until it is set.
  FlickerFreePaintBox1->OnMouseDown = [this](auto*, const auto& m) {
    drag_start_ = drag_now_ = QPoint(m.X, m.Y);
  };
  FlickerFreePaintBox1->OnMouseMove = [this](auto*, const auto& m) { DragTo(m.X, m.Y, false); };
  FlickerFreePaintBox1->OnMouseUp = [this](auto*, const auto& m) { DragTo(m.X, m.Y, true); };
  grid->addWidget(FlickerFreePaintBox1, 1, 0, 1, 2);
  grid->setRowStretch(1, 1);

  auto* find = new QGroupBox("Find the Best Picture", page);
  find->setObjectName("GroupBox1");
  auto* find_layout = new QGridLayout(find);
  CheckBoxView = pendrel::NewNamedCheck(find, "CheckBoxView", "View");
  CheckBoxView->setChecked(true);
  SpeedButton1 = pendrel::NewSpeedButton(find, "SpeedButton1", "Find !");
  BitBtn3ABC = pendrel::NewNamedButton(find, "BitBtn3ABC", "Break");
  BitBtn3ABC->hide();
  Gauge1 = new QProgressBar(find);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->hide();
  ListBox1 = new QListWidget(find);
  ListBox1->setObjectName("ListBox1");
  // Several rows can be selected while one is current. Viewing goes by the current row, adding by
  // the selection.
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  find_layout->addWidget(CheckBoxView, 0, 0);
  find_layout->addWidget(SpeedButton1, 0, 1);
  // Shares its grid cell with "Find !"; the search hides one and shows the other.
  find_layout->addWidget(BitBtn3ABC, 0, 1);
  find_layout->addWidget(Gauge1, 0, 2);
  find_layout->addWidget(ListBox1, 1, 0, 1, 3);
  grid->addWidget(find, 2, 0);

  auto* box = new QGroupBox("Pictures Box", page);
  box->setObjectName("GroupBox2");
  auto* box_layout = new QGridLayout(box);
  CheckBoxBoxView = pendrel::NewNamedCheck(box, "CheckBoxBoxView", "View");
  CheckBoxBoxView->setChecked(true);
  BitBtnDel = pendrel::NewNamedButton(box, "BitBtnDel", "Del");
  BitBtnClear = pendrel::NewNamedButton(box, "BitBtnClear", "Clear");
  SpeedButton13 = pendrel::NewSpeedButton(box, "SpeedButton13", "St");
  SpeedButton13->setToolTip("Strategy Element");
  BitBtnAdd = pendrel::NewNamedButton(box, "BitBtnAdd", "Add");
  ListBox2 = new QListWidget(box);
  ListBox2->setObjectName("ListBox2");
  int column = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxBoxView, BitBtnDel, BitBtnClear,
                                                    SpeedButton13, BitBtnAdd})
    box_layout->addWidget(w, 0, column++);
  box_layout->addWidget(ListBox2, 1, 0, 1, column);
  grid->addWidget(box, 2, 1);

  for (QToolButton* b : {SpeedButton7, SpeedButton9, SpeedButton10, SpeedButton11})
    connect(b, &QToolButton::clicked, this, [this, b] { Navigate(b); });
  // The number of rows is asked at the click, since the table is not yet known when the page is
  // built.
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { ApplyRows(1, Rows()); });
  connect(CheckBoxTarget, &QCheckBox::clicked, this, [this] { RepaintChart(); });
  // The activated signal comes from the user's choice only, so setting the index in showEvent does
  // not run ComboBox1Click.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
  // Ticking "View" shows the chosen picture at once.
  connect(CheckBoxView, &QCheckBox::clicked, this, [this] {
    ListBox1Click();
    RepaintChart();
  });
  connect(CheckBoxBoxView, &QCheckBox::clicked, this, [this] { RepaintChart(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  // The click merely raises the flag; the search notices it the next time it has served the
  // events.
  connect(BitBtn3ABC, &QPushButton::clicked, this, [this] { BreakFlag = true; });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtnAddClick(); });
  connect(BitBtnAdd, &QPushButton::clicked, this, [this] { BitBtnAddClick(); });
  connect(BitBtnDel, &QPushButton::clicked, this, [this] { BitBtnDelClick(); });
  connect(BitBtnClear, &QPushButton::clicked, this, [this] { BitBtnClearClick(); });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
}

void TWAdd_Ons_2::BuildOptionsPage() {
  auto* page = new QWidget(PageControl1);
  PageControl1->addTab(page, "Options");
  auto* grid = new QGridLayout(page);
  auto* options = new QGroupBox("Planetary Picture Options", page);
  options->setObjectName("GroupBox3");
  auto* options_layout = new QVBoxLayout(options);
  auto* terms = new QGroupBox("Analyse Terms", options);
  auto* terms_layout = new QHBoxLayout(terms);
  // Box i stands for pictures of i + 3 planets, and the search passes the ticks on in the same
  // order. Sizes 3, 4 and 5 start ticked.
  for (std::size_t i = 0; i < SizeBoxes.size(); ++i) {
    const std::string name = "CheckBoxSize" + std::to_string(i + 3);
    SizeBoxes[i] = pendrel::NewNamedCheck(terms, name.c_str(),
                                          QString("%1 Planet").arg(static_cast<int>(i) + 3));
    SizeBoxes[i]->setChecked(i < 3);
    terms_layout->addWidget(SizeBoxes[i]);
  }
  options_layout->addWidget(terms);
  auto* target = new QGroupBox("Target", options);
  auto* target_layout = new QHBoxLayout(target);
  ComboBox4 = pendrel::NewNamedCombo(target, "ComboBox4", {"Auto RPO", "Simple Index"});
  // Left empty here because the field names come from the price history, which showEvent reads.
  ComboBox5 = pendrel::NewNamedCombo(target, "ComboBox5", {});
  target_layout->addWidget(ComboBox4);
  target_layout->addWidget(ComboBox5);
  options_layout->addWidget(target);
  SpeedButton14 = pendrel::NewSpeedButton(options, "SpeedButton14", "Use Filter");
  SpeedButton14->setCheckable(true);
  SpeedButton14->setChecked(true);
  options_layout->addWidget(SpeedButton14);
  auto* rating = new QGroupBox("Rating Intervals", options);
  auto* rating_layout = new QVBoxLayout(rating);
  CheckBoxTraining =
      pendrel::NewNamedCheck(rating, "CheckBoxTraining", "Optimize (Training) Interval");
  CheckBoxValidation = pendrel::NewNamedCheck(rating, "CheckBoxValidation", "Validate Interval");
  CheckBoxTesting = pendrel::NewNamedCheck(rating, "CheckBoxTesting", "Testing Interval");
  for (QCheckBox* c : {CheckBoxTraining, CheckBoxValidation, CheckBoxTesting}) {
    c->setChecked(true);
    rating_layout->addWidget(c);
  }
  options_layout->addWidget(rating);
  options_layout->addStretch(1);
  grid->addWidget(options, 0, 0, 2, 1);

  // The window's own defaults of the criteria; the frame's stand for the
  // rest.
  Criteria.Algorithm = 0;
  Criteria.VerifyCycles = 1.5;
  // A picture must pass this many intervals, one after the other, before the search lists it.
  Criteria.IndependentIntervals = 2;
  Criteria.MinOvertoneTicks = 7;
  Criteria.MemoryCycles = 6.0;
  Criteria.CriticalCorrelation = 0.15;
  Criteria.RestrictionBars = 50000;
  const auto& hooks = pendrel::StyleEditorHooks().CriteriaFrame;
  // The frame comes from a hook that may be empty. CriteriaFrame is therefore tested before each
  // later use, and without it the defaults above apply.
  if (hooks.Make) {
    CriteriaFrame = hooks.Make(page);
    CriteriaFrame->setObjectName("TFrame_Composite_Criteria1");
    if (hooks.Set) hooks.Set(*CriteriaFrame, Criteria, nullptr);
    // No FAM model here, nor a count of overtones: all ten are fitted.
    if (auto* fam = CriteriaFrame->findChild<QWidget*>("GroupBox3")) fam->hide();
    if (auto* overtones = CriteriaFrame->findChild<QWidget*>("SpinEdit1")) overtones->hide();
    if (auto* memory = CriteriaFrame->findChild<QLabel*>("Label3")) memory->setText("cycles");
    grid->addWidget(CriteriaFrame, 0, 1);
  }
  auto* index = new QGroupBox("Target for Picture Box", page);
  index->setObjectName("GroupBox4");
  auto* index_layout = new QVBoxLayout(index);
  Frame_Stock_Index1 = new TFrame_Stock_Index(index);
  Frame_Stock_Index1->setObjectName("Frame_Stock_Index1");
  BitBtnOk = pendrel::NewNamedButton(index, "BitBtnOk", "Ok");
  index_layout->addWidget(Frame_Stock_Index1);
  index_layout->addWidget(BitBtnOk);
  grid->addWidget(index, 1, 1);
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { UpdatePicturesBox(); });
}

// ---- hand-over, show, close

void TWAdd_Ons_2::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  // Both pointers are borrowed and may be null; the methods that use them test for that.
  table_ = hand_over.Links.BarTable;
  profile_ = hand_over.Links.Profile;
  Frame_Stock_Index1->Init(-1, 0, table_ != nullptr ? &table_->History() : nullptr,
                           pendrel::AllPriceIndexKinds());
  Frame_Stock_Index1->LoadIndex(pendrel::DefaultPriceIndex());
  // The constructor gave the frame these criteria without a table; now that one is known they are
  // set again with it.
  if (CriteriaFrame != nullptr && pendrel::StyleEditorHooks().CriteriaFrame.Set)
    pendrel::StyleEditorHooks().CriteriaFrame.Set(*CriteriaFrame, Criteria, table_);
}

// Rows are the table's bars, numbered from 1, and are not the same as the price history's bars.
// row_bars_ translates from one to the other.
std::int32_t TWAdd_Ons_2::Rows() const {
  return table_ != nullptr ? table_->BarCount() : 0;
}

void TWAdd_Ons_2::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Without a table the flag stays unset, so a later show can still do the setup. Once done,
  // hiding and showing again keeps the results and the zoom.
  if (shown_once_ || table_ == nullptr) return;
  shown_once_ = true;
  pendrel::TTime_Set& history = table_->History();
  const std::int32_t bars = history.BarCount();
  // One oscillator is computed per entry of kOscillatorPeriods, so ChooseTarget can pick one by
  // the picture's period without computing anything during the search.
  for (std::size_t i = 0; i < oscillators_.size(); ++i) {
    pendrel::TIndicatorSettings rpo = pendrel::DefaultPriceIndex();
    rpo.SetKind(pendrel::kIndexRelativeOscillator);
    rpo.SetRpoWindow1(1);
    rpo.SetRpoWindow2(pendrel::kOscillatorPeriods[i]);
    rpo.SetRpoWindow3(pendrel::kOscillatorPeriods[i]);
    rpo.SetRpoMethod(1);
    rpo.SetRpoField(3);
    // Price bars are numbered from 1, hence the extra item. Filling with the missing value first
    // means that bars the indicator does not set are skipped later.
    oscillators_[i] = std::make_unique<pendrel::TTempArray>(bars + 1);
    oscillators_[i]->Fill(kMissing);
    history.ComputeIndicator(rpo, oscillators_[i].get());
  }
  simple_index_ = std::make_unique<pendrel::TTempArray>(bars + 1);
  simple_index_->Fill(kMissing);
  box_target_ = std::make_unique<pendrel::TTempArray>(bars + 1);
  box_target_->Fill(kMissing);
  // Gives the target view something to draw before the first search or viewing.
  current_target_ = oscillators_[0].get();
  ComboBox1->setCurrentIndex(kBackTestingMode);
  ComboBox4->setCurrentIndex(kAutoRpo);
  ComboBox5->clear();
  for (const std::string& name : history.FieldNames) ComboBox5->addItem(platform::ToQt(name));
  ComboBox5->setCurrentIndex(3);
  Objects = pendrel::ObjectSet::Range(0, 9);
  const std::int32_t n = Rows();
  ViewedCurve.Clear();
  BoxCurve.Clear();
  // Items 0 to n are made so that an index is a row number; item 0 stays missing.
  for (std::int32_t k = 0; k <= n; ++k) {
    ViewedCurve.Add(kMissing);
    BoxCurve.Add(kMissing);
  }
  FirstRow = 1;
  LastRow = std::max(n, 1);
  Timer1Timer();
}

void TWAdd_Ons_2::closeEvent(QCloseEvent* event) {
  if (Busy) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
  // The window frees itself after closing. The deletion is deferred because this handler is still
  // running on the object.
  deleteLater();
}

bool TWAdd_Ons_2::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kModelDataInvalidMessage) {
    // A search ends after its current step; the window goes afterwards.
    if (Busy) {
      // The search is further up the call stack at this point, having served this message, so the
      // window must outlive it. SpeedButton1Click releases the window as its last step.
      close_pending_ = true;
      BreakFlag = true;
    } else {
      Release();
    }
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// The button states are derived anew from the current state on each call, so it can be called at
// any time, as showEvent and the search do to avoid waiting for the next tick.
void TWAdd_Ons_2::Timer1Timer() {
  const bool has_bars = table_ != nullptr && table_->History().BarCount() >= kMinBars;
  SpeedButton1->setEnabled(has_bars && !Busy);
  BitBtnAdd->setEnabled(!Busy && ListBox1->currentItem() != nullptr && CheckBoxView->isChecked());
  SpeedButton13->setEnabled(!Box.empty());
  ComboBox5->setEnabled(ComboBox4->currentIndex() == kSimpleIndex);
  BitBtnDel->setEnabled(!Busy);
  BitBtnClear->setEnabled(!Busy);
}

// The panel must be 0, 1 or 2; here 0 carries messages and 2 the counts or correlations.
void TWAdd_Ons_2::ShowStatus(int panel, const std::string& text) {
  StatusPanels[static_cast<std::size_t>(panel)]->setText(platform::ToQt(text));
}

void TWAdd_Ons_2::RepaintChart() {
  FlickerFreePaintBox1->update();
}

// ---- the rows and the scores

void TWAdd_Ons_2::PrepareRows() {
  // The arrays have n + 1 items so that an index is a row number, with item 0 left missing. Their
  // size also tells the later methods whether the rows were prepared for the present table length.
  const std::int32_t n = Rows();
  moments_.assign(static_cast<std::size_t>(n + 1), kMissing);
  row_bars_.assign(static_cast<std::size_t>(n + 1), -1);
  longitudes_.assign(static_cast<std::size_t>(n + 1), {});
  for (std::int32_t k = 1; k <= n; ++k) {
    const auto at = static_cast<std::size_t>(k);
    moments_[at] = table_->TimeOfBar(k);
    row_bars_[at] = pendrel::RowPriceBar(*table_, k);
    // A row without a bar gets missing longitudes and so keeps its place in the arrays.
    const pendrel::TDynamicBar* bar = table_->Bar(k);
    for (std::size_t j = 0; j < 40; ++j)
      longitudes_[at][j] = bar != nullptr ? pendrel::Real6ToDouble(bar->Longitudes[j]) : kMissing;
  }
  values_.assign(static_cast<std::size_t>(n + 1), kMissing);
  // This empties target_rows_ without changing current_target_, so a caller must also reset that
  // pointer, or ScoreCandidate would take the emptied rows for up to date.
  target_rows_.assign(static_cast<std::size_t>(n + 1), kMissing);
}

// Besides returning the period it leaves the picture's value for each row in values_, which
// ScoreCandidate and ListBox1Click read afterwards. A new call overwrites them.
double TWAdd_Ons_2::ComputePicture(const pendrel::TPictureDef& def) {
  const std::size_t n = longitudes_.size();
  values_.resize(n);
  for (std::size_t k = 1; k < n; ++k)
    values_[k] = pendrel::PictureValue(def, std::span<const double, 40>(longitudes_[k]));
  // Only the unused item 0 exists, so there is neither a first nor a last moment to take a period
  // from.
  if (n < 2) return kMissing;
  return pendrel::PicturePeriod(std::span<const double>(values_).subspan(1), moments_[1],
                                moments_[n - 1]);
}

// `step` selects which of the independent intervals the fit and check rows describe. False means
// that table, profile or a usable range is lacking, and `rows` must then not be used.
bool TWAdd_Ons_2::PictureRows(double period, std::int32_t step, pendrel::TPictureRows& rows) const {
  if (table_ == nullptr || profile_ == nullptr) return false;
  std::int32_t fit_start = 0, fit_end = 0, check_end = 0;
  if (!pendrel::CriteriaBarRangeOnScale(Criteria, *table_, *profile_, period, step, fit_start,
                                        fit_end, check_end))
    return false;
  rows.FitFirst = fit_start;
  rows.FitLast = fit_end;
  rows.CheckLast = check_end;
  // The validation rows run from the learning border to the end of verification and the test rows
  // from there to the last price bar, so the row between them belongs to both.
  rows.ValidFirst = profile_->LbcTableBar();
  rows.ValidLast = profile_->VerifyEndTableBar();
  rows.TestFirst = profile_->VerifyEndTableBar();
  rows.TestLast = profile_->LastPriceBarTableBar();
  return true;
}

// Returns a reference to an array the window owns, and ScoreCandidate compares its address to
// notice a change. The period, in days, matters only for the automatic oscillators; showEvent must
// have made them.
const pendrel::TTempArray& TWAdd_Ons_2::ChooseTarget(double period_days) const {
  if (ComboBox4->currentIndex() == kSimpleIndex && simple_index_ != nullptr) return *simple_index_;
  return *oscillators_[pendrel::OscillatorForPeriod(period_days)];
}

void TWAdd_Ons_2::TargetRows(const pendrel::TTempArray& target, std::vector<double>& by_row) const {
  by_row.assign(row_bars_.size(), kMissing);
  // Carries values from price bars over to rows: if row 5 belongs to bar 3 it gets target[3]. Rows
  // without a price bar (-1) or beyond the target's end stay missing.
  for (std::size_t k = 1; k < row_bars_.size(); ++k) {
    const std::int32_t bar = row_bars_[k];
    if (bar >= 0 && bar < static_cast<std::int32_t>(target.Values.size())) by_row[k] = target[bar];
  }
}

bool TWAdd_Ons_2::ScoreCandidate(double period, const pendrel::TPictureRows& rows,
                                 pendrel::TPictureScore& score) {
  const pendrel::TTempArray& target = ChooseTarget(std::fabs(period));
  // Mapping the target onto the rows is repeated only when another target is chosen, since many
  // candidates in a row share one. The test is by address, so a target refilled in place needs
  // current_target_ reset to null.
  if (&target != current_target_ || target_rows_.size() != row_bars_.size()) {
    current_target_ = &target;
    TargetRows(target, target_rows_);
  }
  pendrel::TPictureFit fit;
  fit.MinOvertone = Criteria.MinOvertoneTicks;
  // The mean distance between rows in days: 1001 rows spanning 0.1 century give 0.1 / 1000 * 36525
  // = 3.6525. With a single row there is no distance to divide, and 1 is used.
  const std::int32_t n = Rows();
  fit.BarDays =
      n > 1 ? (table_->LastMoment() - table_->FirstMoment()) / (n - 1) * kDaysPerCentury : 1;
  const pendrel::TPictureSeries series{values_, target_rows_, moments_};
  return scorer_.ScoreCandidate(series, period, rows, fit, SpeedButton14->isChecked(),
                                Criteria.CriticalCorrelation, score);
}

// Starts from a copy of Criteria, so whatever the frame does not set keeps its value, and without
// a frame the copy is returned as it is.
pendrel::TProjectionLineCriteria TWAdd_Ons_2::ReadCriteria() const {
  pendrel::TProjectionLineCriteria c = Criteria;
  const auto& hooks = pendrel::StyleEditorHooks().CriteriaFrame;
  if (CriteriaFrame != nullptr && hooks.Get) hooks.Get(*CriteriaFrame, c);
  return c;
}

// ---- the search

void TWAdd_Ons_2::SpeedButton1Click() {
  if (Busy || table_ == nullptr || table_->History().BarCount() < kMinBars) return;
  Criteria = ReadCriteria();
  pendrel::TTime_Set& history = table_->History();
  // The chosen field is copied when a search starts. A field chosen afterwards has no effect on
  // viewing until the next search.
  if (ComboBox4->currentIndex() == kSimpleIndex && simple_index_ != nullptr)
    simple_index_->FillFromField(history, static_cast<std::uint8_t>(ComboBox5->currentIndex()));
  std::array<bool, 4> sizes{};
  for (std::size_t i = 0; i < sizes.size(); ++i) sizes[i] = SizeBoxes[i]->isChecked();
  Candidates = pendrel::BuildPictureCandidates(Objects, sizes);
  // The list stays disabled during the search: the event loop is served meanwhile, and a click
  // would run ListBox1Click, which overwrites values_ and the cached target.
  ListBox1->setEnabled(false);
  Found.clear();
  ListBox1->clear();
  BreakFlag = false;
  Busy = true;
  SpeedButton1->hide();
  BitBtn3ABC->show();
  Gauge1->show();
  PrepareRows();
  // PrepareRows has emptied the mapped target and the simple index may hold another field at the
  // same address, so the first ScoreCandidate has to map it again.
  current_target_ = nullptr;
  std::int32_t analysed = 0, important = 0;
  const auto counts = [&] {
    return std::to_string(analysed) + " pictures analyzed, " + std::to_string(important) +
           " are important";
  };
  // Clicks on "Break" and the message that the data is invalid can reach the window only while
  // this runs. It returns false once the search should end.
  const auto serve = [&] {
    pendrel::ProcessPendingMessages();
    pendrel::ProcessPendingMessages();
    return !BreakFlag;
  };
  const auto count = static_cast<std::int32_t>(Candidates.size());
  const std::int32_t steps = std::max(Criteria.IndependentIntervals, 1);
  for (std::int32_t i = 0; i < count && !BreakFlag; ++i) {
    // The candidate's index is scaled to 0 .. 100: of 201 candidates, index 50 gives 50 / 200 *
    // 100 = 25. The lower limit of 1 keeps a single candidate from giving a range of zero width.
    Gauge1->setValue(pendrel::ValueToPixel(0, 100, 0, std::max(count - 1, 1), i));
    const pendrel::TPictureDef& candidate = Candidates[static_cast<std::size_t>(i)];
    // A picture and its all-reversed twin fit the same curve: one of them
    // is enough.
    if (candidate.Codes[0] < 0) continue;
    ShowStatus(0, "");
    if (!serve()) break;
    ShowStatus(2, counts());
    const double period = ComputePicture(candidate);
    // The period is stored in a copy, so the candidate list stays as it was built.
    pendrel::TPictureDef def = candidate;
    def.Period = period;
    // The picture has to pass every interval in turn, and the first one without rows, without a
    // score or with too low a correlation drops it.
    for (std::int32_t j = 0; j < steps; ++j) {
      pendrel::TPictureRows rows;
      if (!PictureRows(period, j, rows)) break;
      // Counted at the first interval only, so a picture adds at most one however many intervals
      // it gets through.
      if (j == 0 && !IsMissing(period)) ++analysed;
      pendrel::TPictureScore score;
      // A correlation equal to the critical value passes: with 0.15 as the limit, 0.15 goes on and
      // 0.14 ends the picture.
      if (!ScoreCandidate(period, rows, score) || IsMissing(score.RCheck) ||
          score.RCheck < Criteria.CriticalCorrelation)
        break;
      // Reached only after the earlier intervals were passed. With two intervals the listed
      // correlations and the rating are those of j = 1.
      if (j == steps - 1) {
        auto info = std::make_unique<TA_Info>();
        std::string text = pendrel::PictureName(def) + ";  Period=" +
                           pendrel::PeriodToStr(0, static_cast<long double>(period)) +
                           ";    r=" + Fixed(score.RCheck);
        if (!IsMissing(score.RValid)) text += "; r valid=" + Fixed(score.RValid);
        if (!IsMissing(score.RTest)) text += "; r test=" + Fixed(score.RTest);
        info->Text = pendrel::LeftShort(text, 255);
        info->Def = def;
        info->Rating =
            pendrel::PictureRating(score, CheckBoxTraining->isChecked(),
                                   CheckBoxValidation->isChecked(), CheckBoxTesting->isChecked());
        ListBox1->addItem(platform::ToQt(info->Text));
        // Found and the list grow together, because ListBox1Click uses the list's row as an index
        // into Found.
        Found.push_back(std::move(info));
        ++important;
      }
      ShowStatus(2, counts());
      if (!serve()) break;
    }
  }
  // Runs after a break as well, so the pictures found until then are kept and ordered.
  SortResults();
  BitBtn3ABC->hide();
  SpeedButton1->show();
  ShowStatus(0, "");
  ShowStatus(2, counts());
  ListBox1->setEnabled(true);
  Gauge1->hide();
  Busy = false;
  Timer1Timer();
  // Must stay the last statement, since the window is given up here and its members must not be
  // touched afterwards.
  if (close_pending_) Release();
}

// The highest rating comes first, and a stable sort leaves equal ratings in the order they were
// found. The list is rebuilt from the sorted Found so that rows and items match again.
void TWAdd_Ons_2::SortResults() {
  std::stable_sort(Found.begin(), Found.end(),
                   [](const std::unique_ptr<TA_Info>& a, const std::unique_ptr<TA_Info>& b) {
                     return a->Rating > b->Rating;
                   });
  ListBox1->clear();
  for (const auto& info : Found) ListBox1->addItem(platform::ToQt(info->Text));
}

// A change of mode drops the found pictures but leaves the Pictures Box and its curve alone.
void TWAdd_Ons_2::ComboBox1Click() {
  if (Busy) return;
  Found.clear();
  ListBox1->clear();
  RepaintChart();
}

// ---- viewing and the Pictures Box

bool TWAdd_Ons_2::ListBox1Click() {
  // Computes the current picture again rather than keeping a curve for each result. The returned
  // value tells BitBtnAddClick whether ViewedCurve, ViewedDef and ViewedScore now describe this
  // picture.
  const int chosen = ListBox1->currentRow();
  if (!CheckBoxView->isChecked() || chosen < 0 || chosen >= static_cast<int>(Found.size()) ||
      table_ == nullptr)
    return false;
  if (moments_.size() != static_cast<std::size_t>(Rows() + 1)) PrepareRows();
  current_target_ = nullptr;
  const TA_Info& info = *Found[static_cast<std::size_t>(chosen)];
  const double period = ComputePicture(info.Def);
  // Emptied before the scoring, so a picture that fails shows no curve instead of the previous
  // one.
  for (std::int32_t k = 0; k < ViewedCurve.Count(); ++k) ViewedCurve.Put(k, kMissing);
  pendrel::TPictureRows rows;
  pendrel::TPictureScore score;
  // The order is needed: PictureRows supplies the rows ScoreCandidate works on, and values_ was
  // filled just before. The viewing is scored on interval 0.
  bool passes = PictureRows(period, 0, rows) && ScoreCandidate(period, rows, score);
  if (passes) {
    const auto n = std::min<std::int32_t>(ViewedCurve.Count() - 1, Rows());
    // Rows where the picture has no value stay missing and leave a gap in the curve.
    for (std::int32_t k = 1; k <= n; ++k)
      if (const double v = values_[static_cast<std::size_t>(k)]; !IsMissing(v))
        ViewedCurve.Put(k, pendrel::FittedValue(score, v));
    ViewedDef = info.Def;
    ViewedScore = score;
  }
  RepaintChart();
  return passes;
}

void TWAdd_Ons_2::BitBtnAddClick() {
  if (Busy || ListBox1->currentItem() == nullptr || !CheckBoxView->isChecked()) return;
  const int kept = ListBox1->currentRow();
  std::vector<int> selected;
  // The selected rows are gathered first, because the loop below moves the current row for each of
  // them.
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) selected.push_back(i);
  if (selected.empty()) selected.push_back(kept);
  std::int32_t refused = 0;
  for (int row : selected) {
    // NoUpdate moves the current row, which ListBox1Click reads, without altering the user's
    // selection.
    ListBox1->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    // A picture that no longer passes goes nowhere: its view is empty and
    // the viewed definition is still the one before.
    if (!ListBox1Click()) {
      ++refused;
      continue;
    }
    // Nothing looks for duplicates: a picture added twice is two terms and counts twice in the
    // sum.
    Box.push_back(std::make_unique<TATerm>(ViewedDef, ViewedCurve, ViewedScore));
  }
  UpdatePicturesBox();
  if (refused > 0) ShowStatus(0, std::to_string(refused) + " picture(s) no longer pass: not added");
  RepaintChart();
  ListBox1->setCurrentRow(kept, QItemSelectionModel::NoUpdate);
}

void TWAdd_Ons_2::BitBtnDelClick() {
  const int row = ListBox2->currentRow();
  if (Busy || row < 0 || row >= static_cast<int>(Box.size())) return;
  Box.erase(Box.begin() + row);
  UpdatePicturesBox();
  RepaintChart();
}

void TWAdd_Ons_2::BitBtnClearClick() {
  if (Busy) return;
  Box.clear();
  UpdatePicturesBox();
  RepaintChart();
}

// Must follow each change of Box. The sum and the list are renewed even without a table; the
// correlations need table, profile and target.
void TWAdd_Ons_2::UpdatePicturesBox() {
  const std::int32_t n = std::min(Rows(), BoxCurve.Count() - 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    // An empty box gives missing values rather than a line at 0. Otherwise a row needs a value
    // from each term: 0.2 and 0.5 give 0.7, while 0.2 and a missing value give a missing one.
    double sum = Box.empty() ? kMissing : 0;
    for (const auto& term : Box) {
      const double v = k < term->Curve.Count() ? term->Curve.Get(k) : kMissing;
      if (IsMissing(v)) {
        sum = kMissing;
        break;
      }
      sum += v;
    }
    BoxCurve.Put(k, sum);
  }
  ListBox2->clear();
  for (const auto& term : Box) ListBox2->addItem(platform::ToQt(pendrel::PictureName(term->Def)));
  if (table_ == nullptr || profile_ == nullptr || box_target_ == nullptr) return;
  pendrel::TIndicatorSettings index = pendrel::DefaultPriceIndex();
  Frame_Stock_Index1->SaveIndex(index);
  // The target is computed anew from the index chosen in the frame, and clearing it first removes
  // what the previous index left.
  box_target_->Fill(kMissing);
  table_->History().ComputeIndicator(index, box_target_.get());
  if (row_bars_.size() != static_cast<std::size_t>(Rows() + 1)) PrepareRows();
  std::vector<double> target;
  TargetRows(*box_target_, target);
  // Pairs up only the rows where both target and sum have a value. The range is cut to rows 1 ..
  // n, and fewer than two pairs give the missing value, which the status line then leaves out.
  const auto correlation = [&](std::int32_t first, std::int32_t last) {
    std::vector<double> xs, ys;
    for (std::int32_t k = std::max(first, 1); k <= last && k <= n; ++k) {
      const double t = target[static_cast<std::size_t>(k)], v = BoxCurve.Get(k);
      if (IsMissing(t) || IsMissing(v)) continue;
      xs.push_back(t);
      ys.push_back(v);
    }
    return xs.size() < 2 ? kMissing : pendrel::ValidColumnCorrelation(0, xs, ys);
  };
  const double valid = correlation(profile_->LbcTableBar(), profile_->VerifyEndTableBar());
  const double test = correlation(profile_->VerifyEndTableBar(), profile_->LastPriceBarTableBar());
  std::string text;
  if (!IsMissing(valid)) text = "r valid=" + Trimmed(Fixed(valid));
  if (!IsMissing(test)) text += " r test=" + Trimmed(Fixed(test));
  ShowStatus(2, text.substr(0, 100));
}

void TWAdd_Ons_2::SpeedButton13Click() {
  if (Box.empty() || table_ == nullptr) return;
  const std::int32_t n = std::min(Rows(), BoxCurve.Count() - 1);
  // The start values lie beyond any expected curve value, so the first one found replaces both. If
  // none is found, low stays above high.
  double low = 1e300, high = -1e300;
  for (std::int32_t k = 1; k <= n; ++k)
    if (const double v = BoxCurve.Get(k); !IsMissing(v)) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  pendrel::TFindDynamic& table = *table_;
  // The function refers to local variables of this method, so it must not be kept beyond this
  // call.
  const auto make = [&](const std::string& name) -> std::unique_ptr<pendrel::TStrategyElement> {
    // Item 0 stands for row 1 here, unlike in BoxCurve, and 1e10 marks a row without a value. The
    // rest is scaled to 0 .. 1: with low -2 and high 6, a value of 0 becomes 2 / 8 = 0.25.
    std::vector<float> values(static_cast<std::size_t>(std::max(n, 0)), 1e10F);
    for (std::int32_t k = 1; k <= n; ++k)
      if (const double v = BoxCurve.Get(k); !IsMissing(v))
        // A flat curve gives 0 rather than a division by zero.
        values[static_cast<std::size_t>(k - 1)] =
            high > low ? static_cast<float>((v - low) / (high - low)) : 0.0F;
    return std::make_unique<pendrel::TCurveElement>(table, values, name.substr(0, 120),
                                                    pendrel::kOwnScale);
  };
  pendrel::CreateStrategyElement(font(), pendrel::kPictureBoxStrategyName, make, this);
}

// ---- the chart and its navigation

void TWAdd_Ons_2::ApplyRows(std::int32_t first, std::int32_t last) {
  // All changes of the visible range pass through here. Both ends are limited to the existing
  // rows, so -5 and 105 of 100 rows become 1 and 100, and they are swapped when a drag went from
  // right to left. Too narrow a range leaves the view as it is.
  const std::int32_t n = Rows();
  first = std::clamp(first, 1, std::max(n, 1));
  last = std::clamp(last, 1, std::max(n, 1));
  if (first > last) std::swap(first, last);
  if (last - first < kMinShownRows) return;
  FirstRow = first;
  LastRow = last;
  RepaintChart();
}

void TWAdd_Ons_2::Navigate(QToolButton* button) {
  const std::int32_t w = LastRow - FirstRow;
  // A step is 6 percent of the visible span: 6 rows for a span of 100. Up to a span of 8 it rounds
  // to 0 and is raised to 1, except for zooming in, which then does nothing.
  std::int32_t d = static_cast<std::int32_t>(std::nearbyint(0.06 * w));
  if (d == 0 && button != SpeedButton9) d = 1;
  if (button == SpeedButton7) ApplyRows(FirstRow - d, LastRow + d);
  if (button == SpeedButton9) ApplyRows(FirstRow + d, LastRow - d);
  // ApplyRows limits each end separately, so moving on at the border narrows the view: rows 50 to
  // 100 of 100 with a step of 3 become 53 to 100.
  if (button == SpeedButton10) ApplyRows(FirstRow + d, LastRow + d);
  if (button == SpeedButton11) ApplyRows(FirstRow - d, LastRow - d);
}

void TWAdd_Ons_2::ZoomToPixels(int x1, int x2) {
  const int width = std::max(FlickerFreePaintBox1->width() - 1, 1);
  // Uses the pixel scaling the other way round, from pixels to rows: with rows 1 to 201 shown over
  // 0 .. 800, pixel 200 gives row 51. Both ends are worked out before ApplyRows changes the range
  // they depend on.
  const auto row = [&](int x) { return pendrel::ValueToPixel(FirstRow, LastRow, 0, width, x); };
  ApplyRows(row(x1), row(x2));
}

void TWAdd_Ons_2::DragTo(int x, int y, bool released) {
  // An x of -10000 means that no drag is running, so plain mouse movements end here.
  if (drag_start_.x() == -10000) return;
  drag_now_ = QPoint(x, y);
  if (released) {
    const int x1 = drag_start_.x();
    // Reset before the zoom, so the repaint no longer draws the rectangle, even when the range was
    // too narrow to be accepted.
    drag_start_.setX(-10000);
    ZoomToPixels(x1, x);
  }
  RepaintChart();
}

void TWAdd_Ons_2::PaintChart(platform::TCanvas& canvas) {
  const int width = FlickerFreePaintBox1->width(), height = FlickerFreePaintBox1->height();
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  const pendrel::TRect upper{0, 0, width, height * 70 / 100};
  const pendrel::TRect lower{0, upper.Bottom, width, height};
  if (table_ == nullptr || table_->History().BarCount() == 0 || Rows() < 1) return;
  pendrel::TTime_Set& history = table_->History();
  const std::int32_t first = std::clamp(FirstRow, 1, Rows());
  const std::int32_t last = std::clamp(LastRow, 1, Rows());
  const double t1 = table_->TimeOfBar(first), t2 = table_->TimeOfBar(last);
  // The drawing below is scaled by t2 - t1, so a span of zero or less leaves the chart white.
  if (t2 <= t1) return;
  // The background changes colour at the last price bar in the final mode, or without a profile,
  // and at the learning border in back testing.
  const double border = ComboBox1->currentIndex() == kFinalMode || profile_ == nullptr
                            ? history.Bar(history.BarCount())->Moment
                            : profile_->Lbc();
  const std::int32_t x = pendrel::ValueToPixel(upper.Left, upper.Right, t1, t2, border);
  // A border outside the visible time is moved to the edge, and the whole background then gets one
  // colour: a border before t1 gives split = Left and only the second fill.
  const std::int32_t split = std::clamp(x, upper.Left, upper.Right);
  canvas.brush.color = kBeforeBorder;
  if (split > upper.Left) canvas.FillRect(upper.Left, upper.Top, split, upper.Bottom);
  canvas.brush.color = kAfterBorder;
  if (split < upper.Right) canvas.FillRect(split, upper.Top, upper.Right, upper.Bottom);
  pendrel::DrawTimeAxis(*table_, canvas, lower, t1, t2);
  pendrel::ComputeFieldRangesInTime(history, false, t1, t2, kMissing);
  pendrel::TSlotColours normal{}, select{};
  std::copy(history.Slots.NormalColour.begin(), history.Slots.NormalColour.end(), normal.begin());
  std::copy(history.Slots.SelectColour.begin(), history.Slots.SelectColour.end(), select.begin());
  pendrel::DrawChartByTime(history, canvas, upper, normal[pendrel::kClose], select[pendrel::kClose],
                           t1, t2, 0, kMissing);
  if (CheckBoxTarget->isChecked() && current_target_ != nullptr) {
    // The target from the last bar before t1 to the first bar after t2.
    const std::int32_t bars = history.BarCount();
    std::int32_t b1 = 1, b2 = bars;
    for (std::int32_t b = 1; b <= bars; ++b) {
      if (history.Bar(b)->Moment < t1) b1 = b;
      if (history.Bar(b)->Moment > t2) {
        b2 = b;
        break;
      }
    }
    // The target gets its own vertical scale from its visible values, apart from the price scale.
    double low = 1e300, high = -1e300;
    for (std::int32_t b = b1;
         b <= b2 && b < static_cast<std::int32_t>(current_target_->Values.size()); ++b)
      if (const double v = (*current_target_)[b]; !IsMissing(v)) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
    // A flat target, or one without values in view, is not drawn, as its scale would have no
    // height.
    if (high > low) {
      canvas.pen = {kTargetColor, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
      bool joined = false;
      for (std::int32_t b = b1;
           b <= b2 && b < static_cast<std::int32_t>(current_target_->Values.size()); ++b) {
        const double v = (*current_target_)[b];
        // A missing value breaks the line; the next valid one starts a new piece with MoveTo.
        if (IsMissing(v)) {
          joined = false;
          continue;
        }
        const int px =
            pendrel::ValueToPixel(upper.Left, upper.Right, t1, t2, history.Bar(b)->Moment);
        // Bottom comes before Top because pixel rows grow downwards while values grow upwards.
        const int py = pendrel::ValueToPixel(upper.Bottom, upper.Top, low, high, v);
        if (joined)
          canvas.LineTo(px, py);
        else
          canvas.MoveTo(px, py);
        joined = true;
      }
    }
  }
  // Works on a copy, so the history's own choice of shown slots is not altered by the slots
  // removed here.
  pendrel::TSlotSet fields = history.ShownSlots;
  for (int s = pendrel::kSlotCount - 1; s < 256; ++s) fields.reset(static_cast<std::size_t>(s));
  pendrel::DrawFieldsByTime(history, canvas, upper, fields, normal, select, pendrel::kSlotLine, t1,
                            t2, 0, kMissing);
  const auto curve = [&](const pendrel::TQoraDoubleList& list, platform::TColor color) {
    const std::int32_t top = std::min(last, list.Count() - 1);
    // A line needs two rows, and the curve may end before the last visible row.
    if (first >= top) return;
    canvas.pen = {color, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    list.DrawCurveRange(canvas, upper, first, top);
  };
  if (CheckBoxView->isChecked()) curve(ViewedCurve, kViewedColor);
  if (CheckBoxBoxView->isChecked()) curve(BoxCurve, kBoxColor);
  // Drawn last so that the rectangle lies over the curves; the clear brush keeps what is inside it
  // visible.
  if (drag_start_.x() != -10000) {
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Dot, platform::PenMode::Copy};
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(drag_start_.x(), drag_start_.y(), drag_now_.x(), drag_now_.y());
  }
}

namespace pendrel {

// Registers a factory under the class name; each window it makes deletes itself when closed.
void RegisterBestPictureWindow() {
  RegisterWindowClass(kBestPictureWindowClassName,
                      [](QWidget* parent) { return new TWAdd_Ons_2(parent); });
}

}  // namespace pendrel
