/*
 * Runs the Composite Box window, with a list of checkable terms on the right, and the sum of the
 * checked ones and the current term's own panel on the left. Numbers live in the model box_, and
 * the handlers mostly copy the controls into it with ReadControls, have it recompute, then refresh
 * the list, texts and paint boxes. List row i stands for box_.Terms[i], so a change to the terms
 * has to be followed by RefreshTermList, and normally by RecalculateSum. SetContext attaches the
 * bar table and the profile; until then both are null. Long runs (optimising, back testing,
 * reading lists) let paints and timers through while they work, so optimizing_, back_testing_ and
 * refreshing_list_ keep handlers from acting at the wrong moment.
 */
#include "models/composite/ui/composite_box_window.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "figures/editing/time_series_export.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/shared_dialogs.h"
#include "foundation/ui/text_printing.h"
#include "models/composite/box/box_back_test.h"
#include "models/composite/box/box_term.h"
#include "models/composite/ui/box_back_test_window.h"
#include "models/composite/ui/box_optimization_window.h"
#include "models/composite/ui/composite_box_drawing.h"
#include "models/composite/ui/picture_delivery.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/strategy_elements.h"
#include "shell/ui/model_window.h"
#include "shell/ui/strategy_element_creation.h"

using pendrel::platform::FromQt;
using pendrel::platform::TCanvas;
using pendrel::platform::ToQt;

namespace {

// Stands in drag_start_.x() while no drag is on. A press comes from inside the panel, so a real
// start has x of 0 or more and cannot be mistaken for it; the drag's end may go negative, but it
// is not tested.
constexpr int kNoDrag = -1000;
// A select drag at least this wide chooses a range of bars.
constexpr int kSelectPixels = 5;
// Width set on opening and whenever "Chart" is switched on again.
constexpr int kChartShownWidth = 707;
// Height of the compact form, when the terms group stands alone.
constexpr int kChartHiddenHeight = 380;
// The report options' design quality when no picture options are linked.
constexpr int kDefaultPictureQuality = 90;

// Passes the literal through the program's Cp1251 text first, so captions take the same road to Qt
// as the model's strings, which ToQt also converts.
QString Ru(const char8_t* text) {
  return ToQt(pendrel::platform::Cp1251(text));
}

// The interval combo's items through the program's interval-choice drawer.
class TIntervalItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The row number is handed over as the interval kind, so the combo's items must stay in the
  // order of the kBoxInterval constants.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    TCanvas canvas(*painter);
    const QRect r = option.rect;
    // QRect's right() and bottom() name the last pixel inside, while TRect is used here with its
    // far edges outside. An item at left 0 and 100 wide has right() 99, and the 1 added gives 100.
    pendrel::DrawIntervalKindItem(canvas, index.row(),
                                  pendrel::TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                  (option.state & QStyle::State_Selected) != 0);
  }
};

using pendrel::Make;

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  QPushButton* button = Make<QPushButton>(parent, name);
  button->setText(caption);
  return button;
}

// A checkable tool keeps its pressed state and can be asked for it later; the others only send
// clicks.
QToolButton* Tool(QWidget* parent, const char* name, const char* caption, bool checkable) {
  QToolButton* button = Make<QToolButton>(parent, name);
  button->setText(caption);
  button->setCheckable(checkable);
  return button;
}

}  // namespace

// The form used by the registered window class, which can pass no rules of its own.
RUR_S22NNN_SumNew3::RUR_S22NNN_SumNew3(QWidget* parent)
    : RUR_S22NNN_SumNew3(parent, pendrel::NewerCompositeBoxRules()) {}

// Qt::Window makes this a window of its own even with a parent, which still owns it. The model
// starts without table and profile, so everything reachable before SetContext has to cope with
// null. The groups are built before SetRussianCaptions, which writes to their controls and to the
// menu made inside BuildTermsGroup.
RUR_S22NNN_SumNew3::RUR_S22NNN_SumNew3(QWidget* parent, const pendrel::TCompositeBoxRules& rules)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), box_(nullptr, nullptr, rules) {
  setObjectName("RUR_S22NNN_SumNew3");
  setWindowTitle("Composite Box");
  // Alpha blending is on at full opacity; the transparency settings lower
  // it.
  setWindowOpacity(1.0);
  auto* columns = new QHBoxLayout(this);
  // The compact size (the terms group alone) is lower than the controls
  // would ask for; what does not fit is cut off until the user enlarges it.
  columns->setSizeConstraint(QLayout::SetNoConstraint);
  auto* left = new QVBoxLayout;
  columns->addLayout(left, 1);
  BuildSumGroup();
  BuildTermGroup();
  // Spare height is shared 3 to 2 between the sum and the term panel.
  left->addWidget(GroupBox2, 3);
  left->addWidget(GroupBox4, 2);
  BuildTermsGroup();
  columns->addWidget(GroupBox1);
  resize(kChartShownWidth, 600);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(300);
  // The tick polls the state of the buttons, so commands that change the terms need not enable or
  // disable them themselves.
  Timer1->OnTimer = [this] { TimerTick(); };
  Timer1->SetEnabled(true);

  SetRussianCaptions();
  open_folder_ = pendrel::TermListFolder();
  // The program's target, then the one the solutions keep.
  box_.Target = pendrel::ReadSolutionsTarget();
  {
    // The combo's signal is held back, so the model's kind is set by hand below; the two must
    // start out equal.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(pendrel::kBoxIntervalC);
  }
  box_.IntervalKind = pendrel::kBoxIntervalC;
}

// Only a window with keeps_target_file_ set writes its target back, so other instances closing do
// not replace the stored one.
RUR_S22NNN_SumNew3::~RUR_S22NNN_SumNew3() {
  if (keeps_target_file_) SaveTarget();
}

// Builds the right-hand column and wires it. Initial values are set before the connections are
// made, so building the window starts no calculation on a model that has no data yet.
void RUR_S22NNN_SumNew3::BuildTermsGroup() {
  GroupBox1 = Make<QGroupBox>(this, "GroupBox1");
  GroupBox1->setTitle("Composite Terms");
  GroupBox1->setFixedWidth(290);
  auto* v = new QVBoxLayout(GroupBox1);
  CheckListBox1 = Make<TCheckListBox>(GroupBox1, "CheckListBox1");
  CheckListBox1->setFont(QFont("QoraFont"));
  v->addWidget(CheckListBox1, 1);
  Panel2 = Make<QLabel>(GroupBox1, "Panel2");
  v->addWidget(Panel2);
  BitBtn1 = Button(GroupBox1, "BitBtn1", "Delete Composite Term");
  BitBtn3 = Button(GroupBox1, "BitBtn3", "Delete unchecked terms");
  BitBtn2 = Button(GroupBox1, "BitBtn2", "Clear All Terms");
  BitBtn4 = Button(GroupBox1, "BitBtn4", "Range Terms by Weights");
  BitBtn5 = Button(GroupBox1, "BitBtn5", "Open Composite Terms List File");
  BitBtn6 = Button(GroupBox1, "BitBtn6", "Add Composite Terms List File");
  BitBtn7 = Button(GroupBox1, "BitBtn7", "Save Composite Terms List File");
  BitBtn8 = Button(GroupBox1, "BitBtn8", "Save as Template");
  BitBtn9 = Button(GroupBox1, "BitBtn9", "Events to Clipboard (as FAM model)");
  BitBtn10 = Button(GroupBox1, "BitBtn10", "Spreadsheet");
  BitBtn15 = Button(GroupBox1, "BitBtn15", "BT");
  BitBtn15->setToolTip("Back Testing");
  auto* buttons = new QGridLayout;
  int k = 0;
  // Fills two columns row by row in the order of this list, not of the button numbers: k = 2
  // (BitBtn2) goes to row 1, column 0, and the eleventh button, k = 10, stands alone in row 5.
  for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn2, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8,
                         BitBtn9, BitBtn10, BitBtn15}) {
    buttons->addWidget(b, k / 2, k % 2);
    ++k;
  }
  v->addLayout(buttons);
  connect(BitBtn15, &QPushButton::clicked, this, [this] { BitBtn15Click(); });

  Panel5 = Make<QWidget>(GroupBox1, "Panel5");
  auto* keep = new QHBoxLayout(Panel5);
  keep->setContentsMargins(0, 0, 0, 0);
  BitBtn11 = Button(Panel5, "BitBtn11", "Keep first");
  SpinEdit2 = Make<QSpinBox>(Panel5, "SpinEdit2");
  SpinEdit2->setRange(1, 10000);
  SpinEdit2->setValue(20);
  Label3 = Make<QLabel>(Panel5, "Label3");
  keep->addWidget(BitBtn11);
  keep->addWidget(SpinEdit2);
  keep->addWidget(Label3);
  // Stays hidden until TimerTick finds at least one term.
  Panel5->setVisible(false);
  v->addWidget(Panel5);

  CheckBox2 = Make<QCheckBox>(GroupBox1, "CheckBox2");
  CheckBox2->setText("Term");
  ProgressBar1 = Make<QProgressBar>(GroupBox1, "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setVisible(false);
  SpeedButton14 = Tool(GroupBox1, "SpeedButton14", "Chart", true);
  SpeedButton14->setChecked(true);
  CheckBoxLbc = Make<QCheckBox>(GroupBox1, "CheckBoxLbc");
  CheckBoxLbc->setText("LBC Recalc");
  CheckBoxLbc->setChecked(true);
  CheckBoxLbc->setEnabled(false);
  auto* row = new QHBoxLayout;
  row->addWidget(CheckBox2);
  row->addWidget(CheckBoxLbc);
  row->addWidget(SpeedButton14);
  v->addLayout(row);
  v->addWidget(ProgressBar1);

  auto* correlation = new QHBoxLayout;
  ComboBox1 = Make<QComboBox>(GroupBox1, "ComboBox1");
  for (const char* item : {"A", "B", "A+B", "C", "B+C", "$"}) ComboBox1->addItem(item);
  // The combo is the delegate's parent and so deletes it; setItemDelegate alone does not take
  // ownership.
  ComboBox1->setItemDelegate(new TIntervalItemDelegate(ComboBox1));
  Panel3 = Make<QLabel>(GroupBox1, "Panel3");
  correlation->addWidget(ComboBox1);
  correlation->addWidget(Panel3, 1);
  v->addLayout(correlation);
  BuildOptimizationGroup();
  v->addWidget(GroupBox3);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { DeleteTermClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { ClearAllTermsClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { DeleteUncheckedClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { RangeByWeightsClick(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { OpenTermListClick(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { AddTermListClick(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { SaveTermListClick(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { SaveTemplateClick(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { EventsToClipboardClick(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { SpreadsheetClick(); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] { KeepFirstClick(); });
  // The current term is drawn over the sum only while this is checked, and DrawSumPanel reads the
  // box as it paints, so a repaint is enough.
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
  // Connected to clicked, not toggled: setting the button from code does not resize the window.
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { ChartClick(); });
  // Fires for changes by the user and from code alike, keeping the model's kind in step unless the
  // combo's signals are blocked. The connection after it, activated, fires only when the user
  // picks an item, so only then is the correlation worked out at once.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this,
          [this](int index) { box_.IntervalKind = index; });
  connect(ComboBox1, &QComboBox::activated, this, [this](int index) { ShowCorrelation(index); });
  // Qt sends itemChanged for a change of text as well as of the check mark, and also while the
  // list is being filled. The flag drops the latter, and the range test drops rows that have no
  // term behind them.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (refreshing_list_) return;
    const int row = CheckListBox1->row(item);
    if (row < 0 || row >= static_cast<int>(box_.Terms.size())) return;
    box_.Terms[static_cast<std::size_t>(row)]->Selected = item->checkState() == Qt::Checked;
    RecalculateSum();
    PaintBox2->update();
  });
  // The sum panel depends on the current row only while "Term" is checked, so it is left alone
  // otherwise; the term panel and the index caption follow each move.
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] {
    if (refreshing_list_) return;
    if (CheckBox2->isChecked()) PaintBox1->update();
    pendrel::TCompositeBoxTerm* term = CurrentTerm();
    Panel6->setText(term != nullptr ? ToQt(pendrel::BoxTermIndexCaption(*term)) : QString());
    PaintBox2->update();
  });
}

// Builds the optimisation buttons and the menu opened by a right click on the group. The object
// names given to the actions are the keys by which SetRussianCaptions finds them, so the two
// places must be changed together.
void RUR_S22NNN_SumNew3::BuildOptimizationGroup() {
  GroupBox3 = Make<QGroupBox>(GroupBox1, "GroupBox3");
  GroupBox3->setTitle("Optimization/Target for Composite Box");
  auto* v = new QVBoxLayout(GroupBox3);
  auto* row = new QHBoxLayout;
  BitBtn12 = Button(GroupBox3, "BitBtn12", "Optimize");
  BitBtn13 = Button(GroupBox3, "BitBtn13", "Randomize");
  row->addWidget(BitBtn12);
  row->addWidget(BitBtn13);
  v->addLayout(row);
  auto* target = new QHBoxLayout;
  Panel4 = Make<QLabel>(GroupBox3, "Panel4");
  BitBtn14 = Button(GroupBox3, "BitBtn14", "Target");
  target->addWidget(Panel4, 1);
  target->addWidget(BitBtn14);
  v->addLayout(target);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  struct Item {
    const char* name;
    const char* caption;
    std::int32_t kind;
  } const correlation[] = {
      {"OPtimizeCorrelationonVERIFYinterval1", "Optimize for Correlation on VALIDATE interval  (B)",
       pendrel::kBoxIntervalB},
      {"OptimizeCorrelationonTRAININGVALIDATE1",
       "Optimize for Correlation on TRAINING+VALIDATE interval  (A+B)", pendrel::kBoxIntervalAB},
      {"OptimizeCorrelationonTRAINING1", "Optimize for Correlation on TRAINING interval  (A)",
       pendrel::kBoxIntervalA},
      {"OptimizeCorrelationonSELECTED1",
       "Optimize for Correlation on SELECTED (Green) interval (S)", pendrel::kBoxIntervalProfit},
  };
  for (const Item& item : correlation) {
    QAction* action = PopupMenu1->addAction(item.caption);
    action->setObjectName(item.name);
    // Copied for the lambda: the table is local to this method and is gone by the time the action
    // is triggered.
    const std::int32_t kind = item.kind;
    connect(action, &QAction::triggered, this, [this, kind] { OptimizeCorrelationClick(kind); });
  }
  PopupMenu1->addSeparator();
  QAction* profit = PopupMenu1->addAction("Optimize Profit on SELECTED interval");
  profit->setObjectName("OPtimizeProfitonSELCTEDinterval1");
  connect(profit, &QAction::triggered, this, [this] { OptimizeProfitClick(); });
  PopupMenu1->addSeparator();
  QAction* weights = PopupMenu1->addAction("Weights Optimization on TRAINING Interval");
  weights->setObjectName("SimpleOPtimization1");
  connect(weights, &QAction::triggered, this, [this] { SimpleOptimizationClick(); });
  QAction* randomize = PopupMenu1->addAction("Randomize Weights");
  randomize->setObjectName("RandomizeWeights1");
  connect(BitBtn12, &QPushButton::clicked, this, [this] { OptimizeClick(); });
  connect(randomize, &QAction::triggered, this, [this] { RandomizeWeightsClick(); });
  connect(BitBtn13, &QPushButton::clicked, this, [this] { RandomizeClick(); });
  connect(BitBtn14, &QPushButton::clicked, this, [this] { TargetClick(); });
  // With this policy Qt sends a signal instead of a context menu event. The position arrives in
  // the group's own coordinates, while popup needs screen coordinates, hence mapToGlobal.
  GroupBox3->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(GroupBox3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(GroupBox3->mapToGlobal(at)); });
}

// Builds the sum's settings, its result line, the tool row and the panel itself. The panel's mouse
// handlers only pass positions on; what a drag means is decided on release by MouseMode.
void RUR_S22NNN_SumNew3::BuildSumGroup() {
  GroupBox2 = Make<QGroupBox>(this, "GroupBox2");
  GroupBox2->setTitle("Sum (Black line)");
  auto* v = new QVBoxLayout(GroupBox2);
  auto* controls = new QHBoxLayout;
  Label1 = Make<QLabel>(GroupBox2, "Label1");
  Label1->setText("Smooth");
  SpinEdit1 = Make<QSpinBox>(GroupBox2, "SpinEdit1");
  SpinEdit1->setRange(0, 200);
  SpinEdit1->setValue(0);
  Label2 = Make<QLabel>(GroupBox2, "Label2");
  Label2->setText("Min Swing");
  NumInp1 = Make<TNumInp>(GroupBox2, "NumInp1");
  NumInp1->SetDecimals(2);
  NumInp1->SetMin(2);
  NumInp1->SetMax(90);
  NumInp1->SetValue(30);
  BitBtn16 = Button(GroupBox2, "BitBtn16", "OK");
  CheckBox1 = Make<QCheckBox>(GroupBox2, "CheckBox1");
  CheckBox1->setText("Buy/Sell Points");
  CheckBox1->setChecked(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label1, SpinEdit1, Label2, NumInp1, BitBtn16, CheckBox1})
    controls->addWidget(w);
  v->addLayout(controls);

  PaintBox3 = Make<pendrel::TFlickerFreePaintBox>(GroupBox2, "PaintBox3");
  PaintBox3->setFixedHeight(18);
  PaintBox3->Color = pendrel::platform::clWhite;
  // Clears the strip to the default brush and sets the font on each paint, so nothing left in the
  // canvas by an earlier drawing shows in the result text.
  PaintBox3->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    canvas.brush = pendrel::platform::TBrush{};
    canvas.FillRect(0, 0, box->width(), box->height());
    canvas.font = pendrel::platform::TFontSpec{};
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    pendrel::DrawStyledText(canvas, 2, 1, box_.ResultText);
  };
  v->addWidget(PaintBox3);
  auto* tools = new QWidget(GroupBox2);
  BuildToolRow(tools);
  v->addWidget(tools);

  PaintBox1 = Make<pendrel::TFlickerFreePaintBox>(GroupBox2, "PaintBox1");
  PaintBox1->setMinimumHeight(160);
  // Without tracking, Qt reports moves only while a button is held, and the time under the pointer
  // would not follow a plain hover.
  PaintBox1->setMouseTracking(true);
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) {
    if (m.Button == Qt::LeftButton) SumPanelPress(m.X, m.Y);
  };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) { SumPanelMove(m.X, m.Y); };
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) {
    if (m.Button == Qt::LeftButton) SumPanelRelease(m.X, m.Y);
  };
  // The panel is drawn anew on each paint and the drag band goes over it, so the band of the
  // previous position needs no erasing.
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    DrawSumPanel(canvas, pendrel::TRect{0, 0, box->width(), box->height()}, true);
    if (drag_start_.x() != kNoDrag) {
      // Exclusive-or, as the band was drawn while the mouse moved.
      canvas.pen =
          pendrel::platform::TPen{pendrel::platform::clWhite, 1, pendrel::platform::PenStyle::Dot,
                                  pendrel::platform::PenMode::Xor};
      canvas.brush.style = pendrel::platform::BrushStyle::Clear;
      // A drag to the left or upwards gives a negative width or height; normalized swaps the
      // corners so the rectangle is valid in each direction.
      const QRect band = QRect(drag_start_, drag_end_).normalized();
      canvas.Rectangle(band);
      canvas.pen = pendrel::platform::TPen{};
      canvas.brush = pendrel::platform::TBrush{};
    }
  };
  v->addWidget(PaintBox1, 1);

  // "Smooth" acts at each change of its value. "Min Swing" has no such connection: it takes effect
  // with the OK button, or with the next action that goes through ReadControls.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RecalculateSum(); });
  connect(BitBtn16, &QPushButton::clicked, this, [this] {
    ComputeBuySell();
    PaintBox1->update();
  });
  // ComputeBuySell does not repaint the sum panel or the main chart, so both are asked for here.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] {
    ComputeBuySell();
    PaintBox1->update();
    RepaintMainChart();
    PaintBox3->update();
    PaintBox2->update();
  });
}

void RUR_S22NNN_SumNew3::BuildToolRow(QWidget* row) {
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = Tool(row, "SpeedButton1", "Select", true);
  SpeedButton2 = Tool(row, "SpeedButton2", "Zoom", true);
  SpeedButton3 = Tool(row, "SpeedButton3", "$", true);
  SpeedButton4 = Tool(row, "SpeedButton4", "$+Zoom", true);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
    // Qt keeps auto-exclusive buttons of one parent to a single checked one, and a click on the
    // checked button does not clear it. That is why all four must be children of row, and why
    // MouseMode finds just one of them down.
    b->setAutoExclusive(true);
    h->addWidget(b);
  }
  SpeedButton2->setChecked(true);
  SpeedButton5 = Tool(row, "SpeedButton5", "All", false);
  SpeedButton6 = Tool(row, "SpeedButton6", "-", false);
  SpeedButton7 = Tool(row, "SpeedButton7", "+", false);
  SpeedButton8 = Tool(row, "SpeedButton8", "<", false);
  SpeedButton9 = Tool(row, "SpeedButton9", ">", false);
  SpeedButton10 = Tool(row, "SpeedButton10", "Picture", false);
  SpeedButton11 = Tool(row, "SpeedButton11", "Inf", false);
  BitBtn17 = Button(row, "BitBtn17", "Composite Report");
  // Shown later by ShowPanels, if the program's command line asks for it.
  BitBtn17->setVisible(false);
  SpeedButton12 = Tool(row, "SpeedButton12", "Strategy", false);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, SpeedButton6, SpeedButton7,
                                                    SpeedButton8, SpeedButton9, SpeedButton10,
                                                    SpeedButton11, BitBtn17, SpeedButton12})
    h->addWidget(w);
  h->addStretch(1);
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { ZoomButton(pendrel::kViewShowAll); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { ZoomButton(pendrel::kViewZoomOut); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { ZoomButton(pendrel::kViewZoomIn); });
  connect(SpeedButton8, &QToolButton::clicked, this,
          [this] { ZoomButton(pendrel::kViewShiftEarlier); });
  connect(SpeedButton9, &QToolButton::clicked, this,
          [this] { ZoomButton(pendrel::kViewShiftLater); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { PictureClick(); });
  connect(SpeedButton11, &QToolButton::clicked, this, [this] { InfoClick(); });
  connect(BitBtn17, &QPushButton::clicked, this, [this] { ReportClick(); });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { StrategyElementClick(); });
}

void RUR_S22NNN_SumNew3::BuildTermGroup() {
  GroupBox4 = Make<QGroupBox>(this, "GroupBox4");
  GroupBox4->setTitle("Term Composite");
  auto* v = new QVBoxLayout(GroupBox4);
  PaintBox2 = Make<pendrel::TFlickerFreePaintBox>(GroupBox4, "PaintBox2");
  PaintBox2->setMinimumHeight(100);
  // The current term is looked up at paint time, not kept, since the list may have changed between
  // two paints. Null is passed on when no row is current.
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    pendrel::DrawBoxTermPanel(CurrentTerm(), canvas,
                              pendrel::TRect{0, 0, box->width(), box->height()}, false);
  };
  v->addWidget(PaintBox2, 1);
  Panel6 = Make<QLabel>(GroupBox4, "Panel6");
  v->addWidget(Panel6);
}

// Replaces the captions given while building, so it has to run after all groups and the menu
// exist. A caption not named here, such as "Randomize Weights" in the menu, keeps its first text.
void RUR_S22NNN_SumNew3::SetRussianCaptions() {
  setWindowTitle(Ru(u8"Сумма композитов"));
  GroupBox1->setTitle(Ru(u8"Составляющие композита"));
  GroupBox3->setTitle(Ru(u8"Оптимизация"));
  BitBtn12->setText(Ru(u8"Оптимизировать"));
  BitBtn13->setText("Randomize");
  BitBtn7->setText(Ru(u8"Сохранить"));
  CheckBox2->setText(Ru(u8"Показать выбранный период"));
  GroupBox2->setTitle(Ru(u8"Сумма (Черная линия)"));
  Label1->setText(Ru(u8"Сгладить"));
  Label2->setText(Ru(u8"Min спрэд"));
  CheckBox1->setText(Ru(u8"Точки покупки/продажи"));
  GroupBox4->setTitle(Ru(u8"Элемент композита"));
  const std::pair<const char*, const char8_t*> menu[] = {
      {"OPtimizeCorrelationonVERIFYinterval1",
       u8"\"Использовать/Не использовать\" оптимизацию для корреляции на интервале КОНТРОЛЯ   (B)"},
      {"OptimizeCorrelationonTRAININGVALIDATE1",
       u8"\"Использовать/Не использовать\" оптимизацию для корреляции на интервале ПОИСК "
       u8"ОПТИМУМА+КОНТРОЛЬ  (A+B)"},
      {"OptimizeCorrelationonTRAINING1",
       u8"\"Использовать/Не использовать\" оптимизацию для корреляции на интервале ПОИСК "
       u8"ОПТИМУМА  (A)"},
      {"OptimizeCorrelationonSELECTED1",
       u8"\"Использовать/Не использовать\" оптимизацию для корреляции на интервале  ОТБОРА (S)"},
      {"OPtimizeProfitonSELCTEDinterval1",
       u8"\"Использовать/Не использовать\" оптимизацию прибыли на интервале  ОТБОРА"},
      {"SimpleOPtimization1", u8"Оптимизация весов при ОПТИМИЗАЦИИ интервала"},
  };
  // The menu owns the actions it made from text, so findChild reaches them by object name. A name
  // without an action is passed over in silence.
  for (const auto& [name, caption] : menu)
    if (QAction* action = PopupMenu1->findChild<QAction*>(name)) action->setText(Ru(caption));
}

// ---- context and show

void RUR_S22NNN_SumNew3::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  MainChartPaintBox = hand_over.Links.ChartPaintBox;
  SetContext(hand_over.Links.BarTable, hand_over.Links.Profile);
}

// Neither pointer is owned here: the window only keeps them and hands them to the model, so both
// must stay alive as long as the window works with them. A later call replaces them, and Options()
// then carries the new pair to the options window.
void RUR_S22NNN_SumNew3::SetContext(pendrel::TFindDynamic* table,
                                    pendrel::TPredictorProfile* profile) {
  table_ = table;
  profile_ = profile;
  box_.Attach(table, profile);
  ShowPanels();
}

void RUR_S22NNN_SumNew3::showEvent(QShowEvent* event) {
  ShowPanels();
  TQoraFontForm::showEvent(event);
}

// Puts the window back to its opening state, both on a new context and on each show: the whole
// series in view, no drag under way and the target's caption and values read again. A zoom made
// before the window was hidden is therefore not kept.
void RUR_S22NNN_SumNew3::ShowPanels() {
  std::vector<std::string> arguments;
  for (const QString& a : QCoreApplication::arguments()) arguments.push_back(FromQt(a));
  BitBtn17->setVisible(pendrel::ReportButtonWanted(arguments));
  box_.ShowAll();
  drag_start_ = drag_end_ = QPoint(kNoDrag, 0);
  std::string caption;
  pendrel::IndicatorCaption(box_.Target, caption);
  Panel4->setText(ToQt(caption));
  RefreshTarget();
}

// ---- operations

void RUR_S22NNN_SumNew3::ReadControls() {
  box_.Smooth = SpinEdit1->value();
  // The band rule's "Min Spread" takes the field's place of "Min Swing".
  if (box_.Rules().BandMarks)
    box_.MinSpread = std::clamp(NumInp1->Value(), 0.0, 100.0);
  else
    box_.MinSwing = std::clamp(NumInp1->Value(), 2.0, 90.0);
  box_.ShowBuySell = CheckBox1->isChecked();
}

void RUR_S22NNN_SumNew3::RefreshTarget() {
  box_.RefreshTarget();
}

// Writes the correlation for the given kind without storing that kind in the model; callers that
// mean to switch set box_.IntervalKind themselves.
void RUR_S22NNN_SumNew3::ShowCorrelation(std::int32_t kind) {
  box_.ShowCorrelation(kind);
  Panel3->setText(ToQt(box_.CorrelationText));
  // rfind with position 0 looks only at the start of the text, so this is a "begins with" test. A
  // message without a number keeps the default colour; a number is red when positive and blue
  // otherwise.
  const bool number = box_.CorrelationText.rfind("Correlation=", 0) == 0;
  Panel3->setStyleSheet(!number                    ? QString()
                        : box_.CorrelationPositive ? QString("color: red")
                                                   : QString("color: blue"));
}

// Recomputes the marks from the present sum, then the correlation and the result line. The sum
// panel is not repainted here, so callers add that.
void RUR_S22NNN_SumNew3::ComputeBuySell() {
  ReadControls();
  box_.ComputeBuySell();
  ShowCorrelation(box_.IntervalKind);
  PaintBox3->update();
}

// The full chain after a change to the terms or the smoothing: controls, sum, correlation, then
// all panels and the main chart. Paints are only requested and run later, when the model is
// already complete. OwnerFlip belongs to the owner and may be missing, which counts as not
// flipped.
void RUR_S22NNN_SumNew3::RecalculateSum() {
  ReadControls();
  box_.RecalculateSum(OwnerFlip != nullptr && OwnerFlip->isChecked());
  ShowCorrelation(box_.IntervalKind);
  PaintBox3->update();
  PaintBox1->update();
  RepaintMainChart();
  PaintBox2->update();
}

// Rebuilds the rows from the terms, in the same order, so that row and index agree again.
void RUR_S22NNN_SumNew3::RefreshTermList() {
  // Clearing, filling and checking the rows all raise the list's signals. Without the flag each of
  // them would write a check mark back into a term and recalculate the sum while the list is half
  // built.
  refreshing_list_ = true;
  const int current = CheckListBox1->currentRow();
  CheckListBox1->clear();
  for (std::size_t i = 0; i < box_.Terms.size(); ++i) {
    CheckListBox1->AddItem(pendrel::BoxTermListLine(*box_.Terms[i]));
    CheckListBox1->SetChecked(static_cast<int>(i), box_.Terms[i]->Selected);
  }
  // The place is restored by number, not by term. With row 3 deleted, the term that was in row 4
  // becomes current; with the last of five deleted, row 4 is no longer below the count of 4 and
  // nothing is restored.
  if (current >= 0 && current < CheckListBox1->count()) CheckListBox1->setCurrentRow(current);
  refreshing_list_ = false;
  Panel2->setText(QString::number(box_.Terms.size()) + " Terms");
  // The row handler was held off during the rebuild, so the index caption is brought up to date by
  // hand.
  pendrel::TCompositeBoxTerm* term = CurrentTerm();
  Panel6->setText(term != nullptr ? ToQt(pendrel::BoxTermIndexCaption(*term)) : QString());
}

// Learns the terms again, then shows the new list and sum. The optimisation comes last, so it
// starts from the relearnt terms, and it runs only if the owner has a box for it, the box is
// checked and there are at least two terms.
void RUR_S22NNN_SumNew3::RecomputeAllTerms() {
  box_.RecomputeAllTerms();
  RefreshTermList();
  RecalculateSum();
  RepaintMainChart();
  PaintBox2->update();
  if (OwnerAutoOptimize != nullptr && OwnerAutoOptimize->isChecked() && box_.Terms.size() >= 2)
    RunOptimization();
}

// ---- optimisation

TS_S22NNN_SumNew3_Opt_WW* RUR_S22NNN_SumNew3::Options() {
  if (OptionsWindow == nullptr) OptionsWindow = new TS_S22NNN_SumNew3_Opt_WW(this);
  OptionsWindow->PerBarTable = table_;
  OptionsWindow->Profile = profile_;
  return OptionsWindow;
}

// Ties a run to this window. The hooks hold this and the optimiser works on box_, so it must not
// outlive the window; Optimize keeps it as a local for that reason.
pendrel::TBoxOptimizer RUR_S22NNN_SumNew3::Optimizer() {
  pendrel::TBoxOptimizationHooks hooks;
  // A negative percentage means there is nothing to show and hides the bar.
  hooks.Progress = [this](std::int32_t percent) {
    ProgressBar1->setVisible(percent >= 0);
    if (percent >= 0) ProgressBar1->setValue(percent);
  };
  hooks.Repaint = [this] { RepaintAll(); };
  // Paints and timers go on; the user's input waits for the run's end.
  hooks.Step = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  hooks.TermsChanged = [this] { RefreshTermList(); };
  return pendrel::TBoxOptimizer(box_, std::move(hooks),
                                OwnerFlip != nullptr && OwnerFlip->isChecked());
}

// Common frame of all optimisations: one run at a time, controls read first, display refreshed at
// the end. The run is synchronous, so callers may capture their locals by reference.
void RUR_S22NNN_SumNew3::Optimize(const std::function<void(pendrel::TBoxOptimizer&)>& run) {
  // The Step hook handles events in the middle of a run, and one of them may lead back here, for
  // example through RecomputeAllTerms. The second call is dropped, not queued.
  if (optimizing_ || table_ == nullptr) return;
  optimizing_ = true;
  ReadControls();
  pendrel::TBoxOptimizer optimizer = Optimizer();
  run(optimizer);
  ProgressBar1->setVisible(false);
  optimizing_ = false;
  {
    // The run may have changed ShowBuySell. The check box takes over the model's value with its
    // signal blocked, as its handler would otherwise compute the marks again.
    const QSignalBlocker blocker(CheckBox1);
    CheckBox1->setChecked(box_.ShowBuySell);
  }
  RefreshTermList();
  RepaintAll();
}

// Used by the dialog and by the automatic run alike; the latter never shows the options window but
// still takes its choice from there. With fewer than two terms nothing is done.
void RUR_S22NNN_SumNew3::RunOptimization() {
  if (box_.Terms.size() < 2) return;
  TS_S22NNN_SumNew3_Opt_WW* options = Options();
  options->BitBtn1Click();
  const pendrel::TBoxOptimizationChoice choice = options->Choice();
  Optimize([&choice](pendrel::TBoxOptimizer& o) { o.Run(choice); });
}

void RUR_S22NNN_SumNew3::OptimizeClick() {
  if (optimizing_) return;
  TS_S22NNN_SumNew3_Opt_WW* options = Options();
  options->OKButton->setText("Optimize");
  // Puts the dialog's top edge just above the pointer and centres it sideways: with a width of 400
  // it starts 200 pixels to the left of the pointer and 20 above it.
  options->move(QCursor::pos() - QPoint(options->width() / 2, 20));
  options->IntervalChanged();
  if (pendrel::platform::ExecModal(*options) != pendrel::platform::mrOk) return;
  RunOptimization();
}

void RUR_S22NNN_SumNew3::OptimizeCorrelationClick(std::int32_t box_kind) {
  {
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(box_kind);
  }
  Optimize([box_kind](pendrel::TBoxOptimizer& o) { o.OptimizeCorrelationOnKind(box_kind); });
}

void RUR_S22NNN_SumNew3::OptimizeProfitClick() {
  Optimize([](pendrel::TBoxOptimizer& o) { o.OptimizeProfitOnCurrentInterval(); });
}

void RUR_S22NNN_SumNew3::SimpleOptimizationClick() {
  Optimize([](pendrel::TBoxOptimizer& o) { o.SimpleOptimization(); });
}

// Asks for the settings in a modal window, then uses that same window to show results while the
// profile is moved from position to position. The window changes hands on the way: until OK it is
// deleted here, afterwards it deletes itself when closed.
void RUR_S22NNN_SumNew3::BitBtn15Click() {
  if (optimizing_ || back_testing_ || table_ == nullptr || profile_ == nullptr) return;
  // Without an LBC at or after the first price bar there is no bar to
  // start from.
  if (profile_->LbcBarIndex() < 1) return;
  auto* bt = new RUR_S22NNN_SumNew_BT;
  bt->setFont(font());
  bt->PerBarTable = table_;
  bt->BarsAfterLbc = pendrel::BarsAfterLbc(*profile_);
  std::string lbc_text;
  table_->History().TimeToText(1, false, profile_->Lbc(), false, false, false, lbc_text);
  bt->Panel1->setText("LBC: " + ToQt(lbc_text));
  bt->TimerTick();
  if (pendrel::platform::ExecModal(*bt) != pendrel::platform::mrOk) {
    delete bt;
    return;
  }
  // From here the window stays with its table until the user closes it.
  bt->setAttribute(Qt::WA_DeleteOnClose);
  bt->ShowResultPanel();
  bt->show();
  bt->ApplyTransparency();
  // Becomes null by itself once the window is gone, so the run can go on without it and each later
  // use has to test it first.
  const QPointer<RUR_S22NNN_SumNew_BT> shown(bt);

  pendrel::TBackTestHooks hooks;
  // Tells the program's forms that the LBC has moved. Handling one event may post others, and the
  // four passes give such followers a chance to run before the test goes on.
  hooks.LbcMoved = [] {
    pendrel::BroadcastToForms(pendrel::kRepaintMessage, kLbcMovedCode, 0);
    pendrel::BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
    for (int pass = 0; pass < 4; ++pass)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  hooks.Progress = [this](std::int32_t percent) {
    ProgressBar1->setVisible(percent >= 0);
    if (percent >= 0) ProgressBar1->setValue(percent);
  };
  // Lets pending events run first, then fills the table, testing the pointer after those events
  // because one of them may have closed the window.
  hooks.PositionDone = [this, shown](const pendrel::TBackTestResults& results) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (shown != nullptr) shown->ShowTable(pendrel::BackTestTable(results, table_->History()));
  };
  // The owner's relearning at each position may still optimise (its
  // "AutoOptimization"), so only closing and a second test are held off.
  back_testing_ = true;
  pendrel::TBackTestResults results;
  // Step and horizons are evaluated before the call begins, while bt certainly exists; the run
  // itself does not go back to the window for them.
  pendrel::RunBackTest(box_, *profile_, bt->Step(), pendrel::BackTestHorizons(bt->MemoLines()),
                       hooks, results);
  back_testing_ = false;
  ProgressBar1->setVisible(false);
  if (shown != nullptr) {
    shown->ShowTable(pendrel::BackTestTable(results, table_->History()));
    shown->setWindowOpacity(1.0);
  }
}

void RUR_S22NNN_SumNew3::closeEvent(QCloseEvent* event) {
  // A run holds the terms and the sum; closing under it would free them.
  if (optimizing_ || back_testing_) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

void RUR_S22NNN_SumNew3::SumToStrategyElement(const std::string& name, std::uint32_t colour,
                                              std::int32_t width) {
  box_.SumToStrategyElement(name, colour, width);
}

// Returns a pointer still owned by box_.Terms; it is valid only until the terms change, so it is
// fetched again for each use. The range test matters when a paint falls between a change of the
// terms and the refresh of the list: row 4 with only three terms left gives null.
pendrel::TCompositeBoxTerm* RUR_S22NNN_SumNew3::CurrentTerm() {
  const int row = CheckListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(box_.Terms.size())) return nullptr;
  return box_.Terms[static_cast<std::size_t>(row)].get();
}

// The main chart's box is linked through TakeHandOver; without it there is nothing to repaint.
void RUR_S22NNN_SumNew3::RepaintMainChart() {
  if (MainChartPaintBox != nullptr) MainChartPaintBox->update();
}

void RUR_S22NNN_SumNew3::RepaintAll() {
  PaintBox1->update();
  PaintBox2->update();
  PaintBox3->update();
  RepaintMainChart();
}

// To be called after each change to which terms exist. RecalculateSum already repaints the term
// panel, so in effect the flag decides whether the owner's grid is repainted too.
void RUR_S22NNN_SumNew3::TermsChanged(bool repaint_panels) {
  RefreshTermList();
  RecalculateSum();
  if (!repaint_panels) return;
  PaintBox2->update();
  if (OwnerGrid != nullptr) OwnerGrid->update();
}

// Writes the target into the solutions folder, which mkpath creates if needed. An existing file is
// found whatever the case of its name, so that one is updated and no second one appears beside it
// on a case-sensitive system; only if none is found is the standard name used. Folder and name are
// joined as they are, so the separator must come from one of the two strings.
void RUR_S22NNN_SumNew3::SaveTarget() const {
  const std::string folder = pendrel::ProgramFilePath("Solutions");
  QDir().mkpath(ToQt(folder));
  std::string path =
      pendrel::platform::FindFileIgnoringCase(folder + pendrel::kSolutionsTargetFile);
  if (path.empty()) path = folder + pendrel::kSolutionsTargetFile;
  pendrel::TSpecIniFile ini(path);
  pendrel::WriteIndicatorSettings(ini, pendrel::kSolutionsTargetSection, box_.Target);
  ini.UpdateFile();
}

// ---- the target and the term commands

void RUR_S22NNN_SumNew3::TargetClick() {
  // Without a table the editor gets no price history. Only when it reports true are the target's
  // values read again, and this comes before the list and the sum are rebuilt.
  if (pendrel::EditPriceIndex(box_.Target, table_ != nullptr ? &table_->History() : nullptr)) {
    RefreshTarget();
    RefreshTermList();
    RecalculateSum();
    PaintBox2->update();
  }
  std::string caption;
  pendrel::IndicatorCaption(box_.Target, caption);
  Panel4->setText(ToQt(caption));
}

void RUR_S22NNN_SumNew3::DeleteTermClick() {
  const int row = CheckListBox1->currentRow();
  if (row < 0) return;
  // The row serves directly as the term's index, which holds only because the list is refreshed
  // after each change.
  box_.DeleteTerm(row);
  TermsChanged(true);
}

void RUR_S22NNN_SumNew3::ClearAllTermsClick() {
  box_.Terms.clear();
  TermsChanged(true);
}

void RUR_S22NNN_SumNew3::DeleteUncheckedClick() {
  box_.DeleteUncheckedTerms();
  TermsChanged(true);
}

void RUR_S22NNN_SumNew3::KeepFirstClick() {
  box_.KeepFirst(SpinEdit2->value());
  TermsChanged(false);
}

// The sum is not recalculated here. The term panel is repainted, as the current row keeps its
// number but may now hold another term.
void RUR_S22NNN_SumNew3::RangeByWeightsClick() {
  box_.RangeTermsByWeights();
  RefreshTermList();
  PaintBox2->update();
}

// The sum is brought up to date first, then the rows, so that their lines and check marks show
// what the model now holds.
void RUR_S22NNN_SumNew3::RandomizeClick() {
  box_.Randomize();
  RecalculateSum();
  RefreshTermList();
  PaintBox1->update();
  RepaintMainChart();
}

void RUR_S22NNN_SumNew3::RandomizeWeightsClick() {
  box_.RandomizeWeights();
  RecalculateSum();
  RefreshTermList();
  ProgressBar1->setVisible(false);
  RepaintAll();
}

void RUR_S22NNN_SumNew3::OpenTermListClick() {
  const auto file = pendrel::platform::OpenFileDialog("Open Composite Terms List File",
                                                      open_folder_, pendrel::kTermListFilter);
  if (file) LoadTermList(*file);
}

// Reads a list into the box in place of user entry; the reader is handed the terms and the target,
// so both may differ afterwards. That is why the caption is written and the target's values are
// refreshed before the sum is calculated.
void RUR_S22NNN_SumNew3::LoadTermList(const std::string& file_name) {
  ProgressBar1->setVisible(true);
  // A list of the older form keeps no target: the Box's own stays.
  pendrel::ReadTermList(
      file_name, "", table_, profile_, box_.Terms, box_.Target,
      [this](int percent) {
        ProgressBar1->setValue(percent);
        // Keeps the bar moving during a long read. User input is left waiting, so no click can
        // start another command on terms that are only partly read.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      },
      *box_.Rules().Terms);
  ProgressBar1->setVisible(false);
  std::string caption;
  pendrel::IndicatorCaption(box_.Target, caption);
  Panel4->setText(ToQt(caption));
  RefreshTarget();
  TermsChanged(true);
}

// Unlike LoadTermList, the target is not handed to the reader, so the box keeps its own and its
// caption needs no refresh.
void RUR_S22NNN_SumNew3::AddTermListClick() {
  const auto file = pendrel::platform::OpenFileDialog(
      "Add Composite Terms List File", pendrel::TermListFolder(), pendrel::kTermListFilter);
  if (!file) return;
  ProgressBar1->setVisible(true);
  pendrel::AddTermList(
      *file, "", table_, profile_, box_.Terms,
      [this](int percent) {
        ProgressBar1->setValue(percent);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      },
      *box_.Rules().Terms);
  ProgressBar1->setVisible(false);
  TermsChanged(true);
}

void RUR_S22NNN_SumNew3::SaveTermListClick() {
  const auto file = pendrel::platform::SaveFileDialog(
      "Save Composite Terms List File", pendrel::TermListFolder(), pendrel::kTermListFilter);
  if (!file) return;
  const std::string name = pendrel::WithTermListExtension(*file, pendrel::kTermListExtension);
  if (!SaveTermList(name)) pendrel::platform::ShowMessage("Cannot write the file " + name);
}

// Shows no message itself: false tells the caller that the file was not written, and the caller
// reports it.
bool RUR_S22NNN_SumNew3::SaveTermList(const std::string& file_name) const {
  return pendrel::WriteTermList(file_name, "", box_.Terms, box_.Target, *box_.Rules().Terms);
}

void RUR_S22NNN_SumNew3::SaveTemplateClick() {
  const auto file = pendrel::platform::SaveFileDialog("Save as Template", pendrel::TermListFolder(),
                                                      pendrel::kTermTemplateFilter);
  if (!file) return;
  const std::string name = pendrel::WithTermListExtension(*file, pendrel::kTermTemplateExtension);
  if (!pendrel::SaveTermTemplate(name, box_.Terms, box_.Target))
    pendrel::platform::ShowMessage("Cannot write the file " + name);
}

void RUR_S22NNN_SumNew3::EventsToClipboardClick() {
  pendrel::TermsToEventsClipboard(box_.Terms);
}

// ---- exports

void RUR_S22NNN_SumNew3::SpreadsheetClick() {
  if (table_ == nullptr) return;
  pendrel::TTimeSeriesExport series;
  series.zone = &table_->History().ViewTimeZone();
  series.pairs = box_.SumSeries();
  pendrel::ShowSaveTimeSeries(std::move(series));
}

void RUR_S22NNN_SumNew3::PictureClick() {
  pendrel::TRect rect;
  int target = pendrel::ptFile;
  std::string file_name;
  const std::uint8_t targets = pendrel::kAllPictureTargets;
  // False means that no picture is wanted, and nothing is drawn. Otherwise target, rectangle and
  // file name come back from the dialog, and the panel is drawn again at that size instead of
  // being copied from the screen.
  if (!pendrel::ExportControlPicture(targets, rect, false, target, file_name, *PaintBox1)) return;
  // The Box saves bitmaps, whatever format the dialog named.
  pendrel::DeliverPicture(
      target, rect, file_name,
      [this](TCanvas& canvas, const pendrel::TRect& r) { DrawSumPanel(canvas, r, false); });
}

void RUR_S22NNN_SumNew3::InfoClick() {
  pendrel::ShowInfoPopup("Buy/Sell Prices", box_.Trades, "");
}

// A box without terms has no sum to offer. The element is made only when the creation step calls
// back with a name.
void RUR_S22NNN_SumNew3::StrategyElementClick() {
  if (box_.Terms.empty()) return;
  pendrel::CreateStrategyElement(
      font(), "Composite", [this](const std::string& name) { return box_.MakeSumElement(name); },
      this);
}

// Hides or shows both left groups and fits the window. The compact width is 290 + 12 = 302. Only
// the width is restored on showing: after a hide at 380 high the window comes back 707 by 380
// unless the user has resized it.
void RUR_S22NNN_SumNew3::ChartClick() {
  const bool shown = SpeedButton14->isChecked();
  GroupBox2->setVisible(shown);
  GroupBox4->setVisible(shown);
  if (shown)
    resize(kChartShownWidth, height());
  else
    resize(GroupBox1->width() + 12, kChartHiddenHeight);
}

void RUR_S22NNN_SumNew3::ReportClick() {
  const auto file = pendrel::platform::SaveFileDialog(
      "Composite Report", pendrel::platform::ProgramFolder(), "HTML File (*.htm)");
  if (!file) return;
  WriteReport(*file);
}

// Writes the sum's picture, one picture for each term, checked or not, and then the page. The page
// comes last, so it is not written when a picture fails; pictures already saved stay on disk.
// Returns false after the first failure, which has been shown to the user by then.
bool RUR_S22NNN_SumNew3::WriteReport(const std::string& chosen) {
  // A panel that was never laid out or is hidden could have no extent, and QImage makes a null
  // image of a zero size; at least one pixel keeps it valid.
  const int width = std::max(PaintBox1->width(), 1), height = std::max(PaintBox1->height(), 1);
  const int quality = PictureOptions != nullptr ? PictureOptions->value() : kDefaultPictureQuality;
  const auto save = [&](const std::string& path, const auto& draw) {
    QImage bitmap(width, height, QImage::Format_RGB32);
    {
      TCanvas canvas(&bitmap);
      draw(canvas, pendrel::TRect{0, 0, width, height});
    }
    const auto bytes = pendrel::EncodeJpeg(bitmap, quality);
    if (bytes && pendrel::platform::WriteFileAtomic(path, *bytes)) return true;
    pendrel::platform::ShowMessage("Cannot write the picture file " + path);
    return false;
  };
  // Index -1 names the sum's picture; the terms use 0 upwards, in list order.
  if (!save(pendrel::BoxReportPictureName(chosen, -1),
            [this](TCanvas& canvas, const pendrel::TRect& r) {
              DrawSumPanel(canvas, r, false, report_watermark_);
            }))
    return false;
  for (std::size_t i = 0; i < box_.Terms.size(); ++i) {
    pendrel::TCompositeBoxTerm& term = *box_.Terms[i];
    if (!save(pendrel::BoxReportPictureName(chosen, static_cast<std::int32_t>(i)),
              [this, &term](TCanvas& canvas, const pendrel::TRect& r) {
                pendrel::DrawBoxTermPicture(box_, term, canvas, r);
              }))
      return false;
  }
  std::string caption;
  pendrel::IndicatorCaption(box_.Target, caption);
  std::string page;
  for (const std::string& line : pendrel::BoxReportLines(chosen, box_, caption))
    page += line + "\r\n";
  const std::string html = pendrel::BoxReportFileName(chosen);
  if (pendrel::platform::WriteFileAtomic(html, page)) return true;
  pendrel::platform::ShowMessage("Cannot write the report file " + html);
  return false;
}

// StepView reports whether the view changed, so a step that has no effect causes no repaint.
void RUR_S22NNN_SumNew3::ZoomButton(pendrel::TViewStep step) {
  if (box_.StepView(step)) PaintBox1->update();
}

// Runs every 300 ms, so a button can lag behind the list by that much; the handlers therefore
// still test their own conditions.
void RUR_S22NNN_SumNew3::TimerTick() {
  const int terms = static_cast<int>(box_.Terms.size());
  BitBtn1->setEnabled(CheckListBox1->currentRow() >= 0);
  Panel5->setVisible(terms > 0);
  // "Keep first" makes sense only if something would be dropped: with 20 entered it is off at 20
  // terms and on at 21.
  BitBtn11->setEnabled(SpinEdit2->value() < terms);
  Label3->setText("from " + QString::number(terms) + " only");
  for (QPushButton* b : {BitBtn7, BitBtn9, BitBtn8}) b->setEnabled(terms > 0);
  BitBtn15->setVisible(terms > 0);
}

// ---- the sum panel

void RUR_S22NNN_SumNew3::DrawSumPanel(TCanvas& canvas, const pendrel::TRect& rect, bool profit_band,
                                      bool watermark) {
  pendrel::TBoxSumPanelStyle style;
  style.ProfitBand = profit_band;
  style.Watermark = watermark;
  style.BuySellMarks = CheckBox1->isChecked();
  style.Term = CheckBox2->isChecked() ? CurrentTerm() : nullptr;
  pendrel::DrawBoxSumPanel(box_, canvas, rect, style);
}

// Zoom needs no test of its own: it is the mode left when none of the other three buttons is down.
TBoxMouseMode RUR_S22NNN_SumNew3::MouseMode() const {
  if (SpeedButton1->isChecked()) return kBoxSelectMode;
  if (SpeedButton3->isChecked()) return kBoxProfitMode;
  if (SpeedButton4->isChecked()) return kBoxZoomAndProfitMode;
  return kBoxZoomMode;
}

// Start and end are set together, so a click without a move is a drag of zero width.
void RUR_S22NNN_SumNew3::SumPanelPress(int x, int y) {
  drag_start_ = drag_end_ = QPoint(x, y);
}

// Serves two purposes: it stretches the band during a drag, and it makes this panel drive the
// program's time cursor even when no button is held.
void RUR_S22NNN_SumNew3::SumPanelMove(int x, int y) {
  if (drag_start_.x() != kNoDrag) {
    drag_end_ = QPoint(x, y);
    PaintBox1->update();
  }
  if (table_ == nullptr) return;
  // Turns the pixel into a time by straight proportion: x = 350 in a panel 700 wide gives the
  // middle between the view's first and last time. The width is at least 1, so the division has a
  // valid divisor.
  const double moment = pendrel::LinearInterpolate(box_.ViewFirstTime, box_.ViewLastTime, 0,
                                                   std::max(PaintBox1->width(), 1), x);
  // Stored before the broadcast, because the message carries no position and receivers have to
  // read it from the shared cursor.
  pendrel::MainChartCursor().Moment = moment;
  std::string text;
  table_->History().TimeToText(1, false, moment, false, false, false, text);
  setWindowTitle(ToQt(text));
  pendrel::platform::BroadcastUserMessage(pendrel::kCursorMovedMessage, 0, 0);
}

// Ends a drag. A release with no press before it is ignored. The pixels become bars through the
// current view, so the range is worked out before SetView may change that view.
void RUR_S22NNN_SumNew3::SumPanelRelease(int x, int y) {
  if (drag_start_.x() == kNoDrag) return;
  drag_end_ = QPoint(x, y);
  const int width = std::max(PaintBox1->width(), 1);
  const std::int32_t n = box_.Points();
  // With bars 100 to 300 over 400 pixels, pixel 50 gives bar 125 and pixel 120 gives bar 160. The
  // mouse may be released far outside the panel, and the wide clamp keeps the value within what a
  // 32-bit integer can hold.
  const auto bar_at = [&](int px) {
    const double b = pendrel::LinearInterpolate(box_.ViewFirst, box_.ViewLast, 0, width, px);
    return static_cast<std::int32_t>(std::nearbyint(std::clamp(b, -1e9, 1e9)));
  };
  std::int32_t a = bar_at(drag_start_.x()), b = bar_at(x);
  // A drag from right to left gives the same range. Bars count from 1, so what reaches beyond the
  // series is cut back to 1 and n.
  if (a > b) std::swap(a, b);
  a = std::clamp(a, 1, n);
  b = std::clamp(b, 1, n);
  const TBoxMouseMode mode = MouseMode();
  if (mode == kBoxSelectMode) {
    pendrel::TChartSelection& selection = pendrel::ProgramChartSelection();
    // Measured in pixels, not bars: 4 pixels count as a click even if they span many bars, and 5
    // make a range.
    if (std::abs(x - drag_start_.x()) >= kSelectPixels) {
      selection.FirstBar = a;
      selection.LastBar = b;
      // The range is stored in any case, but it is announced only when the table's bars are
      // filled.
      if (table_ != nullptr && table_->BarsFilled) {
        pendrel::platform::BroadcastUserMessage(pendrel::kChartSelectionMessage, 0, 0);
        pendrel::platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
      }
    } else if (table_ != nullptr) {
      // A click selects a single moment, and the table supplies the bar nearest to it. Both are
      // set before the message goes out.
      selection.Moment =
          pendrel::LinearInterpolate(box_.ViewFirstTime, box_.ViewLastTime, 0, width, x);
      selection.Index = table_->NearestBarOfTime(selection.Moment);
      pendrel::platform::BroadcastUserMessage(pendrel::kChartSelectionMessage, 0, 0);
    }
  } else if (b - a >= 2) {
    if (mode == kBoxZoomMode || mode == kBoxZoomAndProfitMode) box_.SetView(a, b);
    if (mode == kBoxProfitMode || mode == kBoxZoomAndProfitMode) {
      box_.ProfitFrom = a;
      box_.ProfitTo = b;
      ComputeBuySell();
    }
  }
  drag_start_ = drag_end_ = QPoint(kNoDrag, 0);
  PaintBox1->update();
  // With "$" chosen, the correlation is shown again for the interval as it now stands, whatever
  // the mode. The kind is set explicitly, because the combo can have been moved with its signals
  // blocked and so differ from the model.
  if (ComboBox1->currentIndex() == pendrel::kBoxIntervalProfit) {
    box_.IntervalKind = pendrel::kBoxIntervalProfit;
    ShowCorrelation(pendrel::kBoxIntervalProfit);
  }
}

// A repaint message concerns the sum panel alone and counts as handled; the rest goes to the base
// form.
bool RUR_S22NNN_SumNew3::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kRepaintMessage) {
    PaintBox1->update();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

namespace pendrel {

// Makes the window available under its class name. The maker uses the one-argument constructor, so
// windows opened this way follow the newer rules.
void RegisterCompositeBoxWindow() {
  RegisterWindowClass("RUR_S22NNN_SumNew3",
                      [](QWidget* parent) { return new RUR_S22NNN_SumNew3(parent); });
}

}  // namespace pendrel
