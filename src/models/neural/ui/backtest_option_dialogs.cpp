/*
 * Builds the modal dialogs that edit back-testing data and moves values between their controls and
 * the caller's structures. The general, auto-break and program-wide options share one path:
 * construct on the stack, load the controls, run the dialog, and copy the controls back only after
 * mrOk. The filter dialog instead works directly on the caller's interval list, so each edit takes
 * effect at once, while the calculator returns a single count by appending it to a text. Both of
 * these keep references to the caller's objects, which must outlive the dialog. Loading has to
 * follow construction, because it replaces the starting values set there.
 */
#include "models/neural/ui/backtest_option_dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/files/program_files.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/num_input.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/scenario_option_rules.h"
#include "models/neural/ui/backtest_paint_box.h"
#include "models/neural/ui/backtest_results_viewer.h"
#include "models/neural/ui/dialog_controls.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/window_registry.h"

using pendrel::Named;
using pendrel::NamedNumInp;
using pendrel::NamedSpin;
using pendrel::platform::ToQt;

namespace {

// A spin edit between two captions.
QHBoxLayout* Between(QWidget* parent, const char* before, QSpinBox* spin, const char* after) {
  // The row starts without a parent and belongs to the caller until it is passed to addLayout,
  // which the callers here do in the same statement.
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel(before, parent));
  row->addWidget(spin);
  // A null `after` leaves out the closing label, as in the sample-size row of the auto-break
  // dialog.
  if (after != nullptr) row->addWidget(new QLabel(after, parent));
  return row;
}

// The entry functions make their dialogs without a parent widget, so Qt has no parent font to pass
// down and it is copied by hand. With a null owner the application's font stays.
void TakeFont(QWidget& dialog, QWidget* owner) {
  if (owner != nullptr) dialog.setFont(owner->font());
}

}  // namespace

// ---- General options -------------------------------------------------------

TWWPD_NN_BT_General_Opt::TWWPD_NN_BT_General_Opt(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WWPD_NN_BT_General_Opt");
  setWindowTitle("General Options");
  auto* layout = new QVBoxLayout(this);
  auto* variance = new QGroupBox("Random Weights Variance", this);
  auto* variance_form = new QFormLayout(variance);
  // The last argument of these edits is only a starting value; SetOptions replaces it before the
  // user sees the dialog.
  NumInp5 = NamedNumInp(variance, "NumInp5", 0, 10, 5, 0.3);
  NumInp6 = NamedNumInp(variance, "NumInp6", 0, 10, 5, 0.3);
  variance_form->addRow("Neural Net", NumInp5);
  variance_form->addRow("Linear Model", NumInp6);
  layout->addWidget(variance);
  auto* form = new QFormLayout();
  NumInp1 = NamedNumInp(this, "NumInp1", 0.0001, 1, 4, 0.1);
  NumInp2 = NamedNumInp(this, "NumInp2", 0, 1, 2, 0.9);
  form->addRow("Learning Rate", NumInp1);
  form->addRow("Momentum", NumInp2);
  layout->addLayout(form);
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 2, 100, 12);
  SpinEdit2 = NamedSpin(this, "SpinEdit2", 10, 1000000, 12);
  layout->addLayout(Between(this, "Redraw", SpinEdit1, "times"));
  layout->addLayout(Between(this, "%X trads after LBC needs", SpinEdit2, "bars"));
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
}

// A spin box moves a value outside its range to the nearest end. A RedrawCount of 1, for example,
// is shown as 2, and GetOptions then writes 2 back on OK.
void TWWPD_NN_BT_General_Opt::SetOptions(const pendrel::TBTGeneralOptions& o) {
  NumInp5->SetValue(o.NNVariance);
  NumInp6->SetValue(o.LINVariance);
  NumInp1->SetValue(o.LR);
  NumInp2->SetValue(o.Momentum);
  SpinEdit1->setValue(o.RedrawCount);
  SpinEdit2->setValue(o.TradesWindow);
}

// Mirrors SetOptions control by control. A new option needs a line in both: without the one here
// the user's edit is lost, and without the one in SetOptions an OK overwrites the stored value
// with the control's starting value.
void TWWPD_NN_BT_General_Opt::GetOptions(pendrel::TBTGeneralOptions& o) const {
  o.NNVariance = NumInp5->Value();
  o.LINVariance = NumInp6->Value();
  o.LR = NumInp1->Value();
  o.Momentum = NumInp2->Value();
  o.RedrawCount = SpinEdit1->value();
  o.TradesWindow = SpinEdit2->value();
}

// ---- Auto-break ------------------------------------------------------------

TWWPD_NN_BT_AutoBreak::TWWPD_NN_BT_AutoBreak(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WWPD_NN_BT_AutoBreak");
  setWindowTitle("Auto Break");
  auto* layout = new QVBoxLayout(this);
  CheckBox1 = Named(new QCheckBox("Auto break when", this), "CheckBox1");
  layout->addWidget(CheckBox1);
  NumInp1 = NamedNumInp(this, "NumInp1", 50, 100, 2, 54);
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel("Model's performance less than", this));
  row->addWidget(NumInp1);
  row->addWidget(new QLabel("%", this));
  layout->addLayout(row);
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 10, 10000, 100);
  layout->addLayout(Between(this, "On sample size", SpinEdit1, nullptr));
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
  // The check box is polled instead of being connected, so the edits follow a click after at most
  // one 300 ms step. As a child of the dialog the timer ends with it.
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

// Changes only whether the edits accept input. Their values stay while disabled and are still
// written back on OK.
void TWWPD_NN_BT_AutoBreak::Timer1Timer() {
  NumInp1->setEnabled(CheckBox1->isChecked());
  SpinEdit1->setEnabled(CheckBox1->isChecked());
}

// ---- LBC filter ------------------------------------------------------------

TWWPD_NN_BT_LBC_Filter::TWWPD_NN_BT_LBC_Filter(pendrel::TQoraDoubleAndDoubleList& intervals,
                                               pendrel::TFindDynamic& table,
                                               const pendrel::TQoraDoubleList& bar_moments,
                                               QWidget* parent)
    : TAjustXYForm(parent), intervals_(intervals), table_(table), bar_moments_(bar_moments) {
  // The interval list, the table and the bar moments are held by reference, so no copy of the
  // earlier intervals exists to return to.
  setObjectName("WWPD_NN_BT_LBC_Filter");
  setWindowTitle("LBC Filter");
  resize(560, 360);
  auto* layout = new QVBoxLayout(this);
  PaintBox1 = Named(new pendrel::TBTPaintBox(this), "PaintBox1");
  PaintBox1->setCursor(Qt::CrossCursor);
  PaintBox1->setMinimumHeight(120);
  PaintBox1->OnPaint = [this](pendrel::platform::TCanvas& c, int w, int h) {
    PaintBox1Paint(c, w, h);
  };
  // A press starts a drag with both ends on the same pixel. A negative drag_x_ means that no drag
  // is running, which the other two mouse handlers and the painting test.
  PaintBox1->OnMouseDown = [this](Qt::MouseButtons, int x, int) { drag_x_ = drag_to_ = x; };
  PaintBox1->OnMouseMove = [this](Qt::MouseButtons buttons, int x, int) {
    // The paint box has mouse tracking on, so moves also arrive with no button held. Those, and
    // moves without a preceding press in the box, must not stretch an interval.
    if (drag_x_ < 0 || buttons == Qt::NoButton) return;
    drag_to_ = x;
    PaintBox1->update();
  };
  PaintBox1->OnMouseUp = [this](Qt::MouseButtons, int x, int) {
    if (drag_x_ < 0) return;
    // The start is copied and the drag state cleared before the interval is added, so the repaint
    // requested by FillList no longer draws the dotted outline.
    const int from = drag_x_;
    drag_x_ = drag_to_ = -1;
    AddDraggedInterval(from, x);
  };
  layout->addWidget(PaintBox1, 1);
  auto* group = new QGroupBox("Intervals", this);
  auto* group_layout = new QVBoxLayout(group);
  ListBox1 = Named(new QListWidget(group), "ListBox1");
  group_layout->addWidget(ListBox1);
  layout->addWidget(group, 1);
  auto* buttons = new QHBoxLayout();
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Use All Points");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Clear");
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Delete");
  auto* close = pendrel::NewNamedButton(this, "BitBtnClose", "Close");
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, close}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(close, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  // This comes last because FillList uses both ListBox1 and PaintBox1. It shows the intervals the
  // list already held when the dialog was opened.
  FillList();
}

// Rebuilds the whole list in the order of intervals_, so that a row number is also the index of
// its interval. BitBtn3Click depends on this, and therefore every method that changes intervals_
// ends with a call to FillList.
void TWWPD_NN_BT_LBC_Filter::FillList() {
  ListBox1->clear();
  // The same zone offset goes to the axis labels in PaintBox1Paint, so the list and the time scale
  // agree on the clock they show.
  const double zone = table_.SeriesZoneHours();
  for (std::int32_t i = 0; i < intervals_.Count(); ++i) {
    std::string from, to;
    pendrel::LocalDateTimeText(1, false, from, intervals_.Get(i).X, zone);
    pendrel::LocalDateTimeText(1, false, to, intervals_.Get(i).Y, zone);
    ListBox1->addItem(ToQt(from + " - " + to));
  }
  // The bands in the paint box are drawn from the same intervals, so they have to be repainted
  // along with the list.
  PaintBox1->update();
}

void TWWPD_NN_BT_LBC_Filter::AddDraggedInterval(int x1, int x2) {
  const pendrel::TTime_Set& history = table_.History();
  // Bars are numbered from 1 to BarCount, so an empty history has no Bar(1) to take a moment from.
  if (history.BarCount() == 0) return;
  double from = 0, to = 0;
  // The full width of the box stands for the time from the first bar to the last, the same span
  // that PaintBox1Paint draws. A false result means the drag yields no interval, and the list
  // stays as it was.
  if (!pendrel::FilterIntervalFromDrag(x1, x2, PaintBox1->width(), history.Bar(1)->Moment,
                                       history.Bar(history.BarCount())->Moment, from, to))
    return;
  intervals_.Add(from, to, 0);
  FillList();
}

// Replaces all intervals by a single one instead of adding to them.
void TWWPD_NN_BT_LBC_Filter::BitBtn1Click() {
  intervals_.Clear();
  // Unlike the bars of the history, these moments are indexed from 0. The first and last entries
  // become the ends, so a single moment gives an interval with equal ends, and with no moments the
  // list is left empty.
  if (bar_moments_.Count() > 0)
    intervals_.Add(bar_moments_.Get(0), bar_moments_.Get(bar_moments_.Count() - 1), 0);
  FillList();
}

void TWWPD_NN_BT_LBC_Filter::BitBtn2Click() {
  intervals_.Clear();
  FillList();
}

void TWWPD_NN_BT_LBC_Filter::BitBtn3Click() {
  const int row = ListBox1->currentRow();
  // currentRow is -1 when nothing is selected. The upper test keeps the index inside intervals_
  // before the deletion.
  if (row < 0 || row >= intervals_.Count()) return;
  intervals_.Delete(row);
  FillList();
}

// Paints in layers: white ground, interval bands, time scale, then the outline of a running drag
// on top.
void TWWPD_NN_BT_LBC_Filter::PaintBox1Paint(pendrel::platform::TCanvas& canvas, int width,
                                            int height) {
  // The ground is filled before the test for an empty history, so a box without bars is plain
  // white.
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  const pendrel::TTime_Set& history = table_.History();
  if (history.BarCount() == 0) return;
  const double t1 = history.Bar(1)->Moment, t2 = history.Bar(history.BarCount())->Moment;
  // The lowest 30 pixels are kept for the time scale. A height of 150 gives the bands 0 to 120 and
  // the labels 120 to 150; below a height of 30 the limit of 0 keeps the edge from going negative.
  const int axis_top = std::max(0, height - 30);
  canvas.brush = {0x00FFFF, pendrel::platform::BrushStyle::Solid};
  intervals_.DrawIntervals(canvas, {0, 0, width, axis_top}, t1, t2);
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Clear};
  pendrel::DrawTimeScaleLabels(nullptr, canvas, {0, axis_top, width, height}, {}, false, nullptr,
                               "Arial", table_.SeriesZoneHours(), t1, t2);
  if (drag_x_ >= 0) {
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    canvas.pen = {pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Dot,
                  pendrel::platform::PenMode::Copy};
    // A drag may run to the left, so the ends are sorted here. A press at 40 moved to 25 gives 25
    // to 41, and a press that has not moved gives 40 to 41, since the added 1 keeps the two edges
    // apart.
    canvas.Rectangle(std::min(drag_x_, drag_to_), 0, std::max(drag_x_, drag_to_) + 1, axis_top);
  }
}

// ---- Interval calculator ---------------------------------------------------

TWWPD_NN_BT_Calc::TWWPD_NN_BT_Calc(pendrel::TFindDynamic& table, std::int32_t lbc_bar,
                                   QWidget* parent)
    : TAjustXYForm(parent), table_(table), lbc_bar_(lbc_bar) {
  setObjectName("WWPD_NN_BT_Calc");
  setWindowTitle("Calculator");
  auto* layout = new QVBoxLayout(this);
  // Builds one half of the dialog. The pointers are taken by reference because the helper fills in
  // the members themselves, and each half gets its own box so that ShowIntervalCalculator can hide
  // it as a whole.
  const auto half = [this, layout](QWidget*& box, QSpinBox*& spin, const char* name,
                                   const char* caption, int value, QLabel*& range, QLabel*& average,
                                   const char* range_name, const char* average_name) {
    box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    spin = NamedSpin(box, name, 1, 10000000, value);
    column->addLayout(Between(box, caption, spin, "bars"));
    range = Named(new QLabel(box), range_name);
    average = Named(new QLabel(box), average_name);
    column->addWidget(range);
    column->addWidget(average);
    layout->addWidget(box);
    // Connected after the spin box has its starting value. ShowTexts reads both spin boxes and
    // writes all four labels, so no value may change until both halves have been built.
    connect(spin, &QSpinBox::valueChanged, this, [this] { ShowTexts(); });
  };
  half(TrainingHalf, SpinEdit1, "SpinEdit1", "Training Interval", 1000, Panel1, Panel2, "Panel1",
       "Panel2");
  half(TestingHalf, SpinEdit2, "SpinEdit2", "Testing Interval", 30, Panel3, Panel4, "Panel3",
       "Panel4");
  auto* buttons = new QHBoxLayout();
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Add Training Interval");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Add Testing Interval");
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Cancel");
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // The button handlers copy this helper, because the local variable is gone once the constructor
  // returns. Both Add buttons give mrOk; the caller needs no distinction, since it shows only one
  // of them.
  const auto finish = [this](int result) { pendrel::FinishModal(*this, result); };
  connect(BitBtn1, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrOk); });
  connect(BitBtn3, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrCancel); });
  // The starting values raised no signal that reaches ShowTexts, so the labels are filled once by
  // hand.
  ShowTexts();
}

// Computes all the texts in one call from both counts, whichever spin box changed and even if one
// half is hidden.
void TWWPD_NN_BT_Calc::ShowTexts() {
  const pendrel::TIntervalCalculatorTexts t = pendrel::IntervalCalculatorTexts(
      table_.History(), lbc_bar_, SpinEdit1->value(), SpinEdit2->value(), table_.SeriesZoneHours());
  Panel1->setText(ToQt(t.Training));
  Panel2->setText(ToQt(t.TrainingAverage));
  Panel3->setText(ToQt(t.Testing));
  Panel4->setText(ToQt(t.TestingAverage));
}

// ---- Back-testing options --------------------------------------------------

TWWPD_NN_BT_Opt::TWWPD_NN_BT_Opt(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WWPD_NN_BT_Opt");
  setWindowTitle("Back Testing Options");
  auto* layout = new QVBoxLayout(this);
  const QString folder = ToQt(pendrel::ProgramFilePath("Reports"));
  // Makes one file-name row: the folder, the edit and the ending. The folder and the ending are
  // labels only, so the edit holds the bare name. The group is returned so that the backup row can
  // be given a further control.
  const auto name_row = [this, layout, &folder](const char* group_title, QLabel*& label,
                                                const char* label_name, QLineEdit*& edit,
                                                const char* edit_name, const char* ending) {
    auto* group = new QGroupBox(group_title, this);
    auto* row = new QHBoxLayout(group);
    label = Named(new QLabel(folder, group), label_name);
    edit = Named(new QLineEdit(group), edit_name);
    // This limit counts UTF-16 units; GetSettings applies the same number again to the converted
    // text.
    edit->setMaxLength(static_cast<int>(pendrel::kBackTestingNameMax));
    row->addWidget(label);
    row->addWidget(edit, 1);
    row->addWidget(new QLabel(ending, group));
    layout->addWidget(group);
    return group;
  };
  name_row("The Back Testing report saves to ...", Label1, "Label1", MaskEdit1, "MaskEdit1",
           ".htm");
  QGroupBox* backup = name_row("The Back Testing BACKUP saves to ...", Label2, "Label2", MaskEdit2,
                               "MaskEdit2", ".bt_result");
  SpinEdit3 = NamedSpin(backup, "SpinEdit3", 0, 100000, 0);
  // QLayout itself offers no addLayout, hence the cast. It holds because name_row gives its group
  // a QHBoxLayout; another kind of layout there would make it invalid.
  static_cast<QBoxLayout*>(backup->layout())
      ->addLayout(Between(backup, "Save after", SpinEdit3, "steps"));

  auto* image = new QGroupBox("Image", this);
  auto* image_form = new QFormLayout(image);
  SpinEdit1 = NamedSpin(image, "SpinEdit1", 10, 2000, 400);
  SpinEdit2 = NamedSpin(image, "SpinEdit2", 10, 2000, 300);
  ScrollBar1 = Named(new QScrollBar(Qt::Horizontal, image), "ScrollBar1");
  // The range also limits what can be stored: a PictureQuality of 30 is shown as 50, and OK then
  // saves 50.
  ScrollBar1->setRange(50, 100);
  ScrollBar1->setValue(85);
  image_form->addRow("Width", SpinEdit1);
  image_form->addRow("Height", SpinEdit2);
  image_form->addRow("Quality", ScrollBar1);
  layout->addWidget(image);

  CheckBox1 = Named(new QCheckBox("Strictly Style (recalculate indicators)", this), "CheckBox1");
  CheckBox8 = Named(
      new QCheckBox("To exctract astro cycles use first NN output (for Astro NN Model)", this),
      "CheckBox8");
  CheckBox2 = Named(new QCheckBox("Fast Calculations (for Astro NN Model)", this), "CheckBox2");
  for (QCheckBox* box : {CheckBox1, CheckBox8, CheckBox2}) layout->addWidget(box);

  auto* validate = new QGroupBox("Validate Projection Line", this);
  auto* validate_form = new QFormLayout(validate);
  NumInp1 = NamedNumInp(validate, "NumInp1", -1, 1, 4, 0.15);
  SpinEdit4 = NamedSpin(validate, "SpinEdit4", 0, 100000, 0);
  validate_form->addRow("Min R (0.0..1.0)", NumInp1);
  validate_form->addRow("Validate Interval (bars before LBC)", SpinEdit4);
  layout->addWidget(validate);
  layout->addLayout(pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2));
}

// Must assign the same set of controls that GetSettings reads, because OK stores every one of
// them, whether or not the user touched it.
void TWWPD_NN_BT_Opt::SetSettings(const pendrel::TBackTestingSettings& s) {
  MaskEdit1->setText(ToQt(s.BTReportName));
  MaskEdit2->setText(ToQt(s.BTBackupName));
  SpinEdit3->setValue(s.BackupInterval);
  SpinEdit1->setValue(s.PictureWidth);
  SpinEdit2->setValue(s.PictureHeight);
  ScrollBar1->setValue(s.PictureQuality);
  CheckBox1->setChecked(s.StrictStyle);
  CheckBox8->setChecked(s.AstroCyclesFromFirstOutput);
  CheckBox2->setChecked(s.FastCalculations);
  NumInp1->SetValue(s.MinR);
  SpinEdit4->setValue(s.ValidateInterval);
}

void TWWPD_NN_BT_Opt::GetSettings(pendrel::TBackTestingSettings& s) const {
  // Here the cut counts the chars of the converted std::string. If the conversion needs more than
  // one char for a letter, a name that fitted the edit can still be longer than the limit, so it
  // is shortened once more.
  s.BTReportName =
      pendrel::platform::FromQt(MaskEdit1->text()).substr(0, pendrel::kBackTestingNameMax);
  s.BTBackupName =
      pendrel::platform::FromQt(MaskEdit2->text()).substr(0, pendrel::kBackTestingNameMax);
  s.BackupInterval = SpinEdit3->value();
  s.PictureWidth = SpinEdit1->value();
  s.PictureHeight = SpinEdit2->value();
  s.PictureQuality = ScrollBar1->value();
  s.StrictStyle = CheckBox1->isChecked();
  s.AstroCyclesFromFirstOutput = CheckBox8->isChecked();
  s.FastCalculations = CheckBox2->isChecked();
  s.MinR = NumInp1->Value();
  s.ValidateInterval = SpinEdit4->value();
}

// ---- Entry points ----------------------------------------------------------

namespace pendrel {

bool EditBackTestingGeneralOptions(TBTGeneralOptions& options, QWidget* owner) {
  TWWPD_NN_BT_General_Opt dialog;
  TakeFont(dialog, owner);
  dialog.SetOptions(options);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  dialog.GetOptions(options);
  return true;
}

bool EditBackTestingAutoBreak(TBack_Testing_Info& info, QWidget* owner) {
  TWWPD_NN_BT_AutoBreak dialog;
  TakeFont(dialog, owner);
  dialog.CheckBox1->setChecked(info.AutoBreak != 0);
  dialog.NumInp1->SetValue(info.AutoBreakMinPercentage);
  dialog.SpinEdit1->setValue(info.AutoBreakMinSampleSize);
  // Runs the timer's step by hand, so the edits already match the check box when the dialog
  // appears instead of one interval later.
  dialog.Timer1Timer();
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  // The flag is stored as exactly 0 or 1, so another nonzero value that came in leaves as 1 on OK.
  info.AutoBreak = dialog.CheckBox1->isChecked() ? 1 : 0;
  // The percentage and the sample size are stored even with the box cleared, so they are still
  // there when the rule is switched on again.
  info.AutoBreakMinPercentage = dialog.NumInp1->Value();
  info.AutoBreakMinSampleSize = dialog.SpinEdit1->value();
  return true;
}

void EditLbcFilter(TQoraDoubleAndDoubleList& intervals, TFindDynamic& table,
                   const TQoraDoubleList& bar_moments, QWidget* owner) {
  TWWPD_NN_BT_LBC_Filter dialog(intervals, table, bar_moments);
  TakeFont(dialog, owner);
  // The result is ignored because the changes are already in `intervals`, however the dialog is
  // closed.
  platform::ExecModal(dialog);
}

bool ShowIntervalCalculator(bool training, TFindDynamic& table, std::int32_t lbc_bar,
                            std::string& interval_text, QWidget* owner) {
  TWWPD_NN_BT_Calc dialog(table, lbc_bar);
  TakeFont(dialog, owner);
  // Shows one half together with its own Add button and hides the other pair, so the button the
  // user can press always belongs to the visible count.
  dialog.TestingHalf->setVisible(!training);
  dialog.BitBtn2->setVisible(!training);
  dialog.TrainingHalf->setVisible(training);
  dialog.BitBtn1->setVisible(training);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  // The count is taken from the visible half; the other spin box still holds its starting value.
  // True reports that OK was pressed, even when the text already contained the count and did not
  // change.
  AppendIntervalCount(interval_text,
                      training ? dialog.SpinEdit1->value() : dialog.SpinEdit2->value());
  return true;
}

bool ShowBackTestingOptions(QWidget* owner) {
  TWWPD_NN_BT_Opt dialog;
  TakeFont(dialog, owner);
  dialog.SetSettings(BackTestingSettings());
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  // GetSettings writes through a non-const reference into the object that BackTestingSettings
  // returns, so the new values replace the shared ones directly.
  dialog.GetSettings(BackTestingSettings());
  return true;
}

}  // namespace pendrel

namespace pendrel {

// Connects the shell to these windows through function objects, so the shell can open them without
// knowing their classes. The options entry drops the bool result and passes no owner, which leaves
// that dialog in the application's font.
void RegisterBackTestingWindows() {
  ShellEntryPoints().ShowBackTestingOptions = [] { ShowBackTestingOptions(); };
  RegisterWindowClass(TWWPD_NN_BT_View::kClassName,
                      [](QWidget* parent) { return new TWWPD_NN_BT_View(parent); });
}

}  // namespace pendrel
