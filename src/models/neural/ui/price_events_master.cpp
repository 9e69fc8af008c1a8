/*
 * Runs a modal dialog that turns the settings of one of three pages into an output definition and
 * a computed result. ShowPriceEventsMaster keeps pointers to the caller's table and time axis,
 * creates an empty EventList and Series, loads the defaults and blocks until the dialog ends. Each
 * Try method fills Definition and has ComputeOutputTarget write into one of the two results.
 * IsSeriesPage decides which of them counts: the timer checks that one before enabling OK, the
 * preview draws it, and OkClick drops the other. The survivor is then moved to the caller.
 */
#include "models/neural/ui/price_events_master.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "models/neural/engine/price_targets.h"
#include "models/neural/signals/trade_simulation.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/field_ranges.h"
#include "price/series/per_bar_table.h"
#include "price/series/temp_array.h"
#include "price/ui/filtered_wave.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "price/ui/price_chart.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

// Marks a missing value or moment. The tests use >= and not equality, so anything this large
// counts as missing.
constexpr double kNone = 1e10;
// The notification the price-index frame sends when its choice changes.
constexpr int kIndexChangedMessage = 1399;
// These are tab positions, so they must match the order in which the constructor calls the page
// builders. They are also the numbers stored in the defaults file, where a reordering would make
// old files open another page.
constexpr int kUpDownPage = 0, kTurningPage = 1, kIndexPage = 2;

QString Ru(const char8_t* text) {
  return ToQt(Cp1251(text));
}

// "%f" of the captions: the percentage with two decimals.
std::string Percent(double value) {
  // snprintf never writes past the buffer and cuts longer text. A value of 3 becomes "3.00".
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

TPriceEventsPreview::TPriceEventsPreview(QWidget* parent, TDSS_50Add_New& owner)
    : QWidget(parent), owner_(owner) {
  // Without tracking, Qt reports moves only while a button is held, and the status bar would not
  // follow the mouse.
  setMouseTracking(true);
  setMinimumSize(300, 120);
}

void TPriceEventsPreview::paintEvent(QPaintEvent*) {
  pendrel::platform::TCanvas canvas(this);
  // The box uses inclusive corners: a widget of 300 by 120 pixels passes 0, 0, 299, 119.
  // PaintPreview adds the 1 back when it fills the background.
  owner_.PaintPreview(canvas, pendrel::TRect{0, 0, width() - 1, height() - 1});
}

void TPriceEventsPreview::mouseMoveEvent(QMouseEvent* event) {
  owner_.PreviewMouseMove(static_cast<int>(event->position().x()));
}

TDSS_50Add_New::TDSS_50Add_New(QWidget* parent) : TAjustXYForm(parent) {
  setWindowTitle(Ru(u8"Мастер событий цены (Индикаторы)"));
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  column->addLayout(top);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  top->addWidget(PageControl1, 1);
  BuildUpDownPage();
  BuildTurningPointsPage();
  BuildPriceIndexPage();
  BitBtn3 = Named(new QPushButton(Ru(u8"Выполнить!"), this), "BitBtn3");
  top->addWidget(BitBtn3);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { TryActivePage(); });
  BuildPreview();
  column->addWidget(GroupBox1, 1);
  BuildButtons();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SpeedButton6);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  column->addLayout(buttons);
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  column->addWidget(StatusBar1);
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(1500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // Connected last on purpose: adding the first tab already emits currentChanged, at a time when
  // PaintBox1 does not exist yet. The repaint is needed because the page decides the background
  // and whether lines or a curve are drawn.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PaintBox1->update(); });
  resize(560, 520);
}

TDSS_50Add_New::~TDSS_50Add_New() {
  // Clears the program-wide pointer only if it refers to this dialog, so no dangling pointer
  // remains and another instance's entry is left untouched.
  if (pendrel::DSS_50Add_New() == this) pendrel::DSS_50Add_New() = nullptr;
}

void TDSS_50Add_New::BuildUpDownPage() {
  TabSheet1 = Named(new QWidget, "TabSheet1");
  PageControl1->addTab(TabSheet1, Ru(u8"Вверх/Вниз в%"));
  auto* grid = new QGridLayout(TabSheet1);
  Label1 = Named(new QLabel(Ru(u8"Изм. цены"), TabSheet1), "Label1");
  ComboBox1 = Named(new QComboBox(TabSheet1), "ComboBox1");
  // The item order carries meaning: index 0 is up and 1 is down, both in TryUpDown and in the
  // direction handed to the caller.
  ComboBox1->addItems({Ru(u8"Вверх"), Ru(u8"Вниз")});
  ComboBox1->setCurrentIndex(0);
  Label2 = Named(new QLabel(Ru(u8"на"), TabSheet1), "Label2");
  NumInp1 = Named(new TNumInp(TabSheet1), "NumInp1");
  NumInp1->SetDatatype(TNumDataType::dtDouble);
  NumInp1->SetDecimals(4);
  NumInp1->SetMin(0);
  NumInp1->SetMax(100);
  NumInp1->SetValue(3);
  Label3 = Named(new QLabel("%", TabSheet1), "Label3");
  Label4 = Named(new QLabel(Ru(u8"Сравнить"), TabSheet1), "Label4");
  ComboBox3 = Named(new QComboBox(TabSheet1), "ComboBox3");
  // Index 1, Open with Close, is the one TryUpDown turns into Comparison 1.
  ComboBox3->addItems({Ru(u8"Close с предыдущим Close"), Ru(u8"Open и Close")});
  ComboBox3->setCurrentIndex(0);
  Button1 = Named(new QPushButton(Ru(u8"Выполнить!"), TabSheet1), "Button1");
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(Label2, 0, 2);
  grid->addWidget(NumInp1, 0, 3);
  grid->addWidget(Label3, 0, 4);
  grid->addWidget(Label4, 1, 0);
  grid->addWidget(ComboBox3, 1, 1, 1, 4);
  grid->addWidget(Button1, 2, 3, 1, 2);
  connect(Button1, &QPushButton::clicked, this, [this] { TryUpDown(); });
}

void TDSS_50Add_New::BuildTurningPointsPage() {
  TabSheet2 = Named(new QWidget, "TabSheet2");
  PageControl1->addTab(TabSheet2, Ru(u8"Поворотн. точки"));
  auto* column = new QVBoxLayout(TabSheet2);
  GroupBox2 = Named(new QGroupBox(Ru(u8"Виды поворотных точек"), TabSheet2), "GroupBox2");
  column->addWidget(GroupBox2);
  auto* row = new QHBoxLayout(GroupBox2);
  auto* group = new QButtonGroup(GroupBox2);
  group->setExclusive(true);
  const char* names[5] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                          "SpeedButton5"};
  const char* captions[5] = {"TOP", "BOTTOM", "Abs Trend Changes", "Trend Changes", "Detr Zigzag"};
  // Holds the addresses of the member pointers, so the loop can assign the members themselves.
  // Names, captions and members are matched by position.
  QToolButton** buttons[5] = {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4,
                              &SpeedButton5};
  for (int i = 0; i < 5; ++i) {
    *buttons[i] = Named(new QToolButton(GroupBox2), names[i]);
    (*buttons[i])->setText(captions[i]);
    (*buttons[i])->setCheckable(true);
    group->addButton(*buttons[i], i);
    row->addWidget(*buttons[i]);
  }
  // An exclusive group keeps one button checked once there is one, so this gives TryTurningPoints
  // a choice from the start.
  SpeedButton5->setChecked(true);
  Button2 = Named(new QPushButton(Ru(u8"Выполнить!"), TabSheet2), "Button2");
  column->addWidget(Button2, 0, Qt::AlignRight);
  connect(Button2, &QPushButton::clicked, this, [this] { TryTurningPoints(); });
  // Changing the kind of turning point can switch the preview between event lines and a series
  // curve, even before the next Try.
  connect(group, &QButtonGroup::idClicked, this, [this] { PaintBox1->update(); });
}

void TDSS_50Add_New::BuildPriceIndexPage() {
  TabSheet3 = Named(new QWidget, "TabSheet3");
  PageControl1->addTab(TabSheet3, Ru(u8"Цен. индексы"));
  auto* column = new QVBoxLayout(TabSheet3);
  // The frame is only created here; it gets its history in ShowPriceEventsMaster, through Init.
  Frame_Stock_Index1 = Named(new TFrame_Stock_Index(TabSheet3), "Frame_Stock_Index1");
  column->addWidget(Frame_Stock_Index1);
  Button3 = Named(new QPushButton(Ru(u8"Выполнить!"), TabSheet3), "Button3");
  column->addWidget(Button3, 0, Qt::AlignRight);
  connect(Button3, &QPushButton::clicked, this, [this] { TryPriceIndex(); });
}

void TDSS_50Add_New::BuildPreview() {
  GroupBox1 = Named(new QGroupBox(Ru(u8"Даты"), this), "GroupBox1");
  auto* column = new QVBoxLayout(GroupBox1);
  Label5 = Named(new QLabel(GroupBox1), "Label5");
  column->addWidget(Label5);
  PaintBox1 = Named(new TPriceEventsPreview(GroupBox1, *this), "PaintBox1");
  column->addWidget(PaintBox1, 1);
}

void TDSS_50Add_New::BuildButtons() {
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  // Stays disabled until Timer1Timer finds a result for the active page.
  BitBtn1->setEnabled(false);
  BitBtn2 = Named(new QPushButton(Ru(u8"Отмена"), this), "BitBtn2");
  SpeedButton6 = Named(new QPushButton(this), "SpeedButton6");
  SpeedButton6->setToolTip("Default");
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { CancelClick(); });
  connect(SpeedButton6, &QPushButton::clicked, this, [this] { DefaultClick(); });
}

std::string TDSS_50Add_New::DefaultsFile() {
  return pendrel::ProgramFilePath("Ini") + "NN_Outputs_Def.ini";
}

// The table and the time axis are borrowed and have to outlive the modal run, since painting,
// mouse tracking and the Try methods reach them through the stored pointers.
bool TDSS_50Add_New::ShowPriceEventsMaster(
    std::unique_ptr<pendrel::TQoraIntegerList>& events, std::unique_ptr<pendrel::TDArray>& series,
    const pendrel::TQoraDoubleList& time_axis, std::string& full_name, std::size_t full_name_max,
    std::string& short_name, std::size_t short_name_max, pendrel::TPerBarTable& table,
    const QFont& font, std::int32_t& kind, double& percent, std::int32_t& direction, bool& top_down,
    bool& bottom_down, bool allow_price_index) {
  time_axis_ = &time_axis;
  table_ = &table;
  setFont(font);
  Frame_Stock_Index1->Init(kIndexChangedMessage, 0, &table.History(),
                           pendrel::AllPriceIndexKinds());
  Frame_Stock_Index1->LoadIndex(pendrel::DefaultPriceIndex());
  // The tab is disabled as well as hidden because ApplyDefaults asks isTabEnabled before it opens
  // this page. This must therefore come before that call.
  PageControl1->setTabEnabled(kIndexPage, allow_price_index);
  PageControl1->setTabVisible(kIndexPage, allow_price_index);

  EventList = std::make_unique<pendrel::TQoraIntegerList>();
  // One value per point of the time axis, with indexes from 0 to Count - 1, so IndexX can place a
  // series value by its own index.
  Series = std::make_unique<pendrel::TDArray>(0, time_axis.Count() - 1);
  // Filled with the missing mark so that DrawSeriesLine draws nothing before the first Try.
  Series->Fill(kNone);
  ViewStart = table.FirstMoment();
  ViewEnd = table.LastMoment();
  ApplyDefaults();
  // Called once by hand so that the OK button matches the fresh, empty results at once and not
  // only after the first interval.
  Timer1Timer();
  Timer1->start();
  const int result = pendrel::platform::ExecModal(*this);
  Timer1->stop();
  // Every result other than mrOk takes this path, so the releases here also cover a dialog that
  // ended without CancelClick.
  if (result != pendrel::platform::mrOk) {
    EventList.reset();
    Series.reset();
    events.reset();
    series.reset();
    return false;
  }
  // OkClick has already released the result that does not belong to the page, so one of these two
  // moves hands over a null pointer.
  events = std::move(EventList);
  series = std::move(Series);
  // Cuts by character count: with a limit of 10, "Price goes up 3.00 %" becomes "Price goes".
  full_name = Definition.FullName.substr(0, full_name_max);
  short_name = Definition.ShortName.substr(0, short_name_max);
  kind = Definition.Kind;
  // From here on the values come from the controls, whichever page was used, while the names and
  // the kind above come from Definition.
  percent = NumInp1->Value();
  direction = ComboBox1->currentIndex();
  top_down = SpeedButton1->isChecked();
  bottom_down = SpeedButton2->isChecked();
  // A null list means a series was chosen and passes; only a list that exists but holds no bar is
  // turned into a failure.
  if (events != nullptr && events->Count() == 0) {
    events.reset();
    return false;
  }
  return true;
}

void TDSS_50Add_New::ApplyDefaults() {
  const std::string file = pendrel::platform::FindFileIgnoringCase(DefaultsFile());
  if (file.empty()) {
    // Without a defaults file the price-index page opens if the caller allowed it, otherwise the
    // up/down page.
    PageControl1->setCurrentIndex(PageControl1->isTabEnabled(kIndexPage) ? kIndexPage
                                                                         : kUpDownPage);
    NumInp1->SetValue(3);
    return;
  }
  pendrel::TSpecIniFile ini(file);
  pendrel::TPriceIndexRecord index = pendrel::DefaultPriceIndex();
  pendrel::ReadIndicatorSettings(ini, "Stand_Index", index);
  Frame_Stock_Index1->LoadIndex(index);
  ini.ReadControls("Controls", {ComboBox1, ComboBox3, NumInp1});
  int page = ini.ReadInteger("NoteBook", "PageIndex", kIndexPage);
  // A stored page can be out of range or name the price-index page while the caller has disabled
  // it. Both fall back to the up/down page: a stored 2 with that tab disabled opens page 0.
  if (page < kUpDownPage || page > kIndexPage ||
      (page == kIndexPage && !PageControl1->isTabEnabled(kIndexPage)))
    page = kUpDownPage;
  PageControl1->setCurrentIndex(page);
}

void TDSS_50Add_New::DefaultClick() {
  std::error_code error;
  // The overload with an error code does not throw. The code is not examined; the message to the
  // user depends on UpdateFile alone.
  std::filesystem::create_directories(
      pendrel::platform::NativePath(pendrel::ProgramFilePath("Ini")), error);
  pendrel::TSpecIniFile ini(DefaultsFile());
  pendrel::TPriceIndexRecord index = pendrel::DefaultPriceIndex();
  Frame_Stock_Index1->SaveIndex(index);
  pendrel::WriteIndicatorSettings(ini, "Stand_Index", index);
  // Section names, keys and the list of controls must stay in step with ApplyDefaults, which reads
  // them back.
  ini.WriteControls("Controls", {ComboBox1, ComboBox3, NumInp1});
  ini.WriteInteger("NoteBook", "PageIndex", PageControl1->currentIndex());
  if (!ini.UpdateFile())
    pendrel::platform::ShowMessage("The file " + DefaultsFile() + " could not be written.");
}

// Each Try method calls this before ComputeOutputTarget. The signal settings are copied from the
// program at that moment, so a later change there reaches Definition only with the next Try.
void TDSS_50Add_New::StartDefinition(std::uint8_t out_kind, std::int32_t kind) {
  Definition.OutKind = out_kind;
  Definition.Kind = kind;
  LastKind = kind;
  Definition.BSS = pendrel::ProgramSignalSettings();
}

void TDSS_50Add_New::TryUpDown() {
  // Compares with 1 so that a combo box without a selection, index -1, counts as up.
  const bool up = ComboBox1->currentIndex() != 1;
  // The kind is 1 for up and 0 for down, while Direction below uses the opposite numbers, 0 for up
  // and 1 for down.
  StartDefinition(pendrel::kOutputPriceChange, up ? 1 : 0);
  const double value = NumInp1->Value();
  // The entry is a percentage and the definition holds a fraction: 3 becomes 0.03. The absolute
  // value drops a sign.
  Definition.CriticalChange = std::fabs(value) / 100;
  Definition.Direction = up ? 0 : 1;
  Definition.Comparison = ComboBox3->currentIndex() == 1 ? 1 : 0;
  // The names show two decimals although the field accepts four: 3.126 reads "3.13" in the name,
  // while the calculation uses 0.03126.
  const std::string p = Percent(value);
  Definition.FullName = (up ? "Price goes up " : "Price goes down ") + p + " %";
  Definition.ShortName = (up ? "Up " : "Down ") + p + " %";
  if (table_ != nullptr && EventList != nullptr)
    pendrel::ComputeOutputTarget(table_->History(), Definition, EventList.get(), nullptr);
  Label5->setText(QString::number(EventList != nullptr ? EventList->Count() : 0) + " points");
  PaintBox1->update();
}

void TDSS_50Add_New::TryTurningPoints() {
  if (table_ == nullptr) return;
  // This is a reference to the program's shared settings, so what the user accepts in the zigzag
  // dialog stays in force outside this dialog too.
  pendrel::TIndicatorSettings& shared = pendrel::SharedZigzagSettings();
  // The zigzag dialog previews the detrended form while it runs.
  const std::int32_t form = shared.ZigForm();
  shared.SetZigForm(1);
  pendrel::TTempArray work(table_->History().BarCount() + 1);
  const bool accepted = pendrel::EditZigzagSettings(font(), shared, table_, &work);
  // Restored before the result is checked, so that a cancelled dialog does not leave the temporary
  // form in the shared settings.
  shared.SetZigForm(form);
  if (!accepted) return;

  // The codes, the buttons and both name tables below are matched by position. With the third
  // button checked, family is 2, the code is 10 and the names begin with "Abs Trend".
  static constexpr std::int32_t kCodes[5] = {2, 3, 10, 11, 12};
  QToolButton* buttons[5] = {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5};
  std::int32_t family = -1;
  for (int i = 0; i < 5; ++i) {
    // Switches records the state of every button, while family keeps only the first one checked.
    Definition.Switches[static_cast<std::size_t>(i)] = buttons[i]->isChecked() ? 1 : 0;
    if (family < 0 && buttons[i]->isChecked()) family = i;
  }
  if (family < 0) family = pendrel::kSwitchDetrendedZigzag;
  StartDefinition(pendrel::kOutputTurningPoints, kCodes[family]);
  Definition.Index = shared;
  // Changes the copy in Definition, not the shared settings: form 1 goes with the detrended zigzag
  // and 0 with the other families.
  Definition.Index.SetZigForm(family == pendrel::kSwitchDetrendedZigzag ? 1 : 0);
  const std::string p = Percent(shared.ZigPercent());
  static const char* const kFull[5] = {"TOP point (", "BOTTOM point (", "Abs Trend changes (",
                                       "Trend changes (", "Detr Zigzag ("};
  static const char* const kShort[5] = {"Trend->TOP ", "Trend->BOTTOM ", "Abs Trend Changes ",
                                        "Trend Changes ", "Detr Zigzag "};
  Definition.FullName = kFull[family] + p + "%)";
  Definition.ShortName = kShort[family] + p + "%";
  // These two families fill Series and the other three fill EventList; the target that is not
  // wanted is passed as null. The split has to agree with IsSeriesPage, or the preview and the OK
  // button would look at the result that was not computed.
  const bool series_family =
      family == pendrel::kSwitchTrendChanges || family == pendrel::kSwitchDetrendedZigzag;
  pendrel::ComputeOutputTarget(table_->History(), Definition,
                               series_family ? nullptr : EventList.get(),
                               series_family ? Series.get() : nullptr);
  // The preview shows 0 where the target has no value.
  if (series_family && Series != nullptr)
    for (std::int32_t i = Series->First(); i <= Series->Last(); ++i)
      if (Series->GetValue(i) >= kNone) Series->SetValue(i, 0);
  // Removes the point count that an earlier up/down Try may have left.
  Label5->clear();
  PaintBox1->update();
}

void TDSS_50Add_New::TryPriceIndex() {
  // The frame's choice goes into Definition first because both captions and the calculation below
  // read it from there.
  Frame_Stock_Index1->SaveIndex(Definition.Index);
  StartDefinition(pendrel::kOutputPriceIndex, 4);
  Definition.FullName.clear();
  Definition.ShortName.clear();
  pendrel::IndicatorCaption(Definition.Index, Definition.FullName);
  pendrel::IndicatorShortCaption(Definition.Index, Definition.ShortName);
  // Both names are cut to the room a definition has for them, before the caller's own limits are
  // applied.
  Definition.FullName = Definition.FullName.substr(0, pendrel::TOutputDefinition::kNameRoom);
  Definition.ShortName = Definition.ShortName.substr(0, pendrel::TOutputDefinition::kNameRoom);
  if (table_ != nullptr && Series != nullptr)
    pendrel::ComputeOutputTarget(table_->History(), Definition, nullptr, Series.get());
  PaintBox1->update();
}

void TDSS_50Add_New::TryActivePage() {
  switch (PageControl1->currentIndex()) {
    case kUpDownPage:
      TryUpDown();
      break;
    case kTurningPage:
      TryTurningPoints();
      break;
    case kIndexPage:
      TryPriceIndex();
      break;
    default:
      break;
  }
}

// Preview, OK button and handover all ask this, so they agree on which result is current. It reads
// the controls as they are now, not as they were at the last Try.
bool TDSS_50Add_New::IsSeriesPage() const {
  const int page = PageControl1->currentIndex();
  return page == kIndexPage ||
         (page == kTurningPage && (SpeedButton4->isChecked() || SpeedButton5->isChecked()));
}

// Checks the result that belongs to the page now open, so changing page or turning-point kind can
// also disable OK again at the next tick.
void TDSS_50Add_New::Timer1Timer() {
  bool ready = false;
  if (IsSeriesPage())
    ready = Series != nullptr && Series->HasData(Series->First(), Series->Last());
  else
    ready = EventList != nullptr && EventList->Count() > 0;
  BitBtn1->setEnabled(ready);
}

void TDSS_50Add_New::OkClick() {
  // Leaves at most one result alive; the caller tells events from a series by which pointer is not
  // null.
  if (IsSeriesPage())
    EventList.reset();
  else
    Series.reset();
  // The colours depend on OutputsDefined, which is why the caller has to set it before showing the
  // dialog.
  const pendrel::TOutputColors colours = pendrel::DefaultOutputColors(OutputsDefined);
  Definition.NNLineColor = colours.NN;
  Definition.LinearLineColor = colours.Linear;
  Definition.TargetLineColor = colours.Target;
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TDSS_50Add_New::CancelClick() {
  EventList.reset();
  Series.reset();
  pendrel::FinishModal(*this, pendrel::platform::mrCancel);
}

void TDSS_50Add_New::keyPressEvent(QKeyEvent* event) {
  // Raises the program-wide break flag and still passes the key on, so the normal handling of the
  // form is kept.
  if (pendrel::IsBreakKey(event->text())) pendrel::Program().GlobalBreakFlag = true;
  TAjustXYForm::keyPressEvent(event);
}

// On failure x is left unchanged. On success it may lie outside the box, because moments outside
// the viewed range are not rejected; the callers do their own clipping.
bool TDSS_50Add_New::IndexX(const pendrel::TRect& box, std::int32_t i, std::int32_t& x) const {
  if (time_axis_ == nullptr || i < 0 || i >= time_axis_->Count()) return false;
  const double moment = time_axis_->Get(i);
  if (moment >= kNone) return false;
  x = pendrel::ValueToPixel(box.Left, box.Right, ViewStart, ViewEnd, moment);
  return true;
}

void TDSS_50Add_New::DrawEventLines(pendrel::platform::TCanvas& canvas,
                                    const pendrel::TRect& box) const {
  if (EventList == nullptr) return;
  canvas.pen = pendrel::platform::TPen{};
  canvas.pen.color = pendrel::platform::clRed;
  for (const std::int32_t bar : EventList->Items()) {
    std::int32_t x = 0;
    if (!IndexX(box, bar, x) || x < box.Left || x > box.Right) continue;
    canvas.MoveTo(x, box.Top);
    // The box has inclusive corners, so the line is taken one row past Bottom.
    canvas.LineTo(x, box.Bottom + 1);
  }
}

void TDSS_50Add_New::DrawSeriesLine(pendrel::platform::TCanvas& canvas,
                                    const pendrel::TRect& band) const {
  if (Series == nullptr) return;
  canvas.pen = pendrel::platform::TPen{};
  canvas.pen.color = pendrel::platform::clRed;
  canvas.pen.width = 2;
  const auto y_of = [&](double v) {
    // Bottom is given first so that larger values lie higher. The limits of 1.1 leave a margin
    // around -1 to 1: in a band from row 0 to 220, the value 1 falls on row 10, 0 on 110 and -1 on
    // 210.
    return pendrel::ValueToPixel(band.Bottom, band.Top, -1.1, 1.1, v);
  };
  // Stops before Last because each step joins point i to point i + 1. A series with a single value
  // draws nothing.
  for (std::int32_t i = Series->First(); i < Series->Last(); ++i) {
    double a = Series->GetValue(i), b = Series->GetValue(i + 1);
    // Two missing neighbours leave a gap in the line.
    if (a >= kNone && b >= kNone) continue;
    std::int32_t xa = 0, xb = 0;
    if (!IndexX(band, i, xa) || !IndexX(band, i + 1, xb)) continue;
    // Skips a segment only if both ends lie beyond the same side. In a band from 0 to 300, one
    // from -20 to 310 crosses the whole view and is still drawn.
    if ((xa < band.Left && xb < band.Left) || (xa > band.Right && xb > band.Right)) continue;
    // A single missing value is drawn as 0.
    if (a >= kNone) a = 0;
    if (b >= kNone) b = 0;
    canvas.MoveTo(xa, y_of(a));
    canvas.LineTo(xb, y_of(b));
  }
}

void TDSS_50Add_New::PaintPreview(pendrel::platform::TCanvas& canvas, const pendrel::TRect& box) {
  canvas.brush.color =
      IsSeriesPage() ? pendrel::platform::RGBColor(255, 243, 233) : pendrel::platform::clWhite;
  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  canvas.FillRect(box.Left, box.Top, box.Right + 1, box.Bottom + 1);
  // The background is filled before this test, so the box is painted even when there is no table
  // or the viewed range is empty.
  if (table_ == nullptr || ViewEnd <= ViewStart) return;
  pendrel::TTime_Set& history = table_->History();
  pendrel::TRect chart = box;
  if (IsSeriesPage())
    pendrel::MapRect(pendrel::TRect{0, 0, 100, 100}, pendrel::TRect{0, 15, 100, 85}, box, chart);
  if (history.BarCount() > 0) {
    // Recalculated at each painting for the viewed time span, ahead of drawing the chart over that
    // same span.
    pendrel::ComputeFieldRangesInTime(history, false, ViewStart, ViewEnd, kNone);
    const auto close = static_cast<std::size_t>(pendrel::kClose);
    pendrel::DrawChartByTime(history, canvas, chart, history.Slots.NormalColour[close],
                             history.Slots.SelectColour[close], ViewStart, ViewEnd, 0,
                             history.LastBarTime);
  }
  // The series curve uses the same reduced band as the chart, while event lines run over the full
  // height of the box.
  if (IsSeriesPage())
    DrawSeriesLine(canvas, chart);
  else
    DrawEventLines(canvas, box);
}

void TDSS_50Add_New::PreviewMouseMove(int x) {
  if (table_ == nullptr || ViewEnd <= ViewStart) return;
  // The last pixel is width - 1, matching the box that paintEvent passes on, so the right edge
  // stands for ViewEnd. The minimum of 1 prevents a division by zero in a very narrow box.
  const int width = std::max(1, PaintBox1->width() - 1);
  // The product is a double before it is divided, so no fraction is lost. With a view from 1000 to
  // 1300 and a width of 300, x = 150 gives 1150.
  const double moment = ViewStart + (ViewEnd - ViewStart) * x / width;
  std::string text;
  pendrel::LocalDateTimeText(1, false, text, moment, table_->SeriesZoneHours());
  StatusBar1->showMessage(ToQt(text));
}

namespace pendrel {

// Returns a reference to the pointer, so callers can assign the dialog they create through it. It
// is null until then, and the destructor sets it back to null.
TDSS_50Add_New*& DSS_50Add_New() {
  static TDSS_50Add_New* form = nullptr;
  return form;
}

}  // namespace pendrel
