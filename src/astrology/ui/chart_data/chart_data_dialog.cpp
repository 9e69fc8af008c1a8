#include "astrology/ui/chart_data/chart_data_dialog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "astro_kernel/atlas/atlas_towns.h"
#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/time/zone_name_tables.h"
#include "astro_kernel/ui/towns_dialog.h"
#include "astrology/chart_data/atlas_link.h"
#include "astrology/chart_data/internet_time.h"
#include "astrology/settings/astro_options.h"
#include "astrology/ui/chart_data/chart_data_controls.h"
#include "astrology/ui/chart_data/computer_location_window.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/message_socket.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::RussianText;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kTimerMs = 300;
constexpr int kYearMin = -4500;
constexpr int kYearMax = 4000;
// The longest place the town lookup is given and gives back.
constexpr std::size_t kTownNameMax = 90;
constexpr int kDateOnlyHeight = 200;

// The keys that stop a running demonstration: x and the key in its place
// on the Russian layout.
bool IsBreakKey(const QKeyEvent& key) {
  const QString text = key.text();
  return text == "x" || text == "X" || text == QString(QChar(0x0447)) ||
         text == QString(QChar(0x0427));
}

// Controls the user types text into; a break key there is a letter.
bool IsEditField(const QObject* object) {
  return qobject_cast<const QLineEdit*>(object) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(object) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(object) != nullptr;
}

QFrame* NewFrame(QWidget* parent, const char* name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::StyledPanel);
  return frame;
}

QToolButton* NewArrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFixedSize(16, 11);
  return button;
}

QComboBox* NewList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  return list;
}

// Keeps the wait cursor while a blocking query runs.
struct TWaitCursor {
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

std::optional<pendrel::TInternetTime> AskTimeServer() {
  TWaitCursor wait;
  return pendrel::QueryInternetTime();
}

void NoConnection() {
  pendrel::platform::MessageBox("No Internet connection!", "", pendrel::platform::MsgButtons::Ok);
}

}  // namespace

// ---- Building ---------------------------------------------------------------

TDATA_DLG::TDATA_DLG(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TDATA_DLG");
  setWindowTitle("Data input");
  BuildNameAndDate();
  BuildTime();
  BuildPlace();
  BuildButtons();
  LayOut();
  SetRussianCaptions();
  Connect();
  // The fields are as wide as their texts, not as the rows they sit in.
  const int digit = fontMetrics().horizontalAdvance('0');
  for (QLineEdit* edit : std::initializer_list<QLineEdit*>{TimeEdit, GreenEdit, LatEdit, LongEdit})
    edit->setMaximumWidth(18 * digit);
  YearEdit->setMaximumWidth(8 * digit);
  MonthEdit->setMaximumWidth(5 * digit);
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  // The form sees every key first, so the break keys work wherever the
  // focus is.
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  setProperty("modalResult", pendrel::platform::mrNone);
}

TDATA_DLG::~TDATA_DLG() = default;

void TDATA_DLG::BuildNameAndDate() {
  Label1 = pendrel::NewNamedLabel(this, "Label1", "Name");
  NameEdit = new QLineEdit(this);
  NameEdit->setObjectName("NameEdit");
  NameEdit->setMaxLength(static_cast<int>(pendrel::kChartDataNameMax));

  Label2 = pendrel::NewNamedLabel(this, "Label2", "Year");
  YearEdit = new TLongEditMask(this);
  YearEdit->setObjectName("YearEdit");
  YearEdit->SetMinValue(kYearMin);
  YearEdit->SetMaxValue(kYearMax);
  YearUp = NewArrowButton(this, "YearUp", Qt::UpArrow);
  YearDown = NewArrowButton(this, "YearDown", Qt::DownArrow);
  Label3 = pendrel::NewNamedLabel(this, "Label3", "Month");
  MonthEdit = new TLongEditMask(this);
  MonthEdit->setObjectName("MonthEdit");
  MonthEdit->SetMaxMinValue(TMaxMinValue::L_1_12);
  ComboBox3 = NewList(this, "ComboBox3");
  Label4 = pendrel::NewNamedLabel(this, "Label4", "Day");
  DayEdit = new QSpinBox(this);
  DayEdit->setObjectName("DayEdit");
  DayEdit->setRange(1, 31);

  Calendar1 = new QCalendarWidget(this);
  Calendar1->setObjectName("Calendar1");
  Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar1->setGridVisible(false);
}

void TDATA_DLG::BuildTime() {
  Bevel1 = NewFrame(this, "Bevel1");
  Label5 = pendrel::NewNamedLabel(Bevel1, "Label5", "Time");
  TimeEdit = pendrel::NewMaskEdit(Bevel1, "TimeEdit", TEditMaskType::H24);
  ComboBox2 = NewList(Bevel1, "ComboBox2");
  ComboBox2->addItems({"am/pm", "military"});
  RadioButton_am = pendrel::NewRadioButton(Bevel1, "RadioButton_am", "am");
  RadioButton_pm = pendrel::NewRadioButton(Bevel1, "RadioButton_pm", "pm");
  RadioButton_am->setChecked(true);
  GroupBox_ampm = pendrel::NewRadioPair(Bevel1, "GroupBox_ampm", RadioButton_am, RadioButton_pm);
  BitBtnNow = pendrel::NewNamedButton(Bevel1, "BitBtnNow", "Now");
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");

  Label6 = pendrel::NewNamedLabel(Bevel1, "Label6", "dT Greenwich");
  GreenEdit = pendrel::NewMaskEdit(Bevel1, "GreenEdit", TEditMaskType::H24);
  RadioButton1 = pendrel::NewRadioButton(Bevel1, "RadioButton1", "E");
  RadioButton2 = pendrel::NewRadioButton(Bevel1, "RadioButton2", "W");
  RadioButton1->setChecked(true);
  GroupBox1 = pendrel::NewRadioPair(Bevel1, "GroupBox1", RadioButton1, RadioButton2);
  ComboBox1 = NewList(Bevel1, "ComboBox1");
  for (const pendrel::TimeZoneRow& row : pendrel::TimeZoneTable)
    ComboBox1->addItem(ToQt(std::string(row.Name)));
  ComboBox1->setCurrentIndex(0);

  auto* grid = new QGridLayout(Bevel1);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->addWidget(Label5, 0, 0);
  grid->addWidget(TimeEdit, 0, 1);
  grid->addWidget(ComboBox2, 0, 2);
  grid->addWidget(GroupBox_ampm, 0, 3);
  grid->addWidget(BitBtnNow, 0, 4);
  grid->addWidget(Label6, 1, 0);
  grid->addWidget(GreenEdit, 1, 1);
  grid->addWidget(GroupBox1, 1, 2);
  grid->addWidget(ComboBox1, 1, 3, 1, 2);
}

void TDATA_DLG::BuildPlace() {
  Bevel4 = NewFrame(this, "Bevel4");
  Label7 = pendrel::NewNamedLabel(Bevel4, "Label7", "Place");
  PlaceEdit = new QLineEdit(Bevel4);
  PlaceEdit->setObjectName("PlaceEdit");
  BitBtnTowns = pendrel::NewNamedButton(Bevel4, "BitBtnTowns", "Towns");
  BitBtnAtlasProgram = pendrel::NewNamedButton(Bevel4, "BitBtnAtlasProgram", "Atlas Program");
  BitBtnAtlasProgram->setToolTip("Companion atlas program");
  Label8 = pendrel::NewNamedLabel(Bevel4, "Label8", "Latitude");
  LatEdit = pendrel::NewMaskEdit(Bevel4, "LatEdit", TEditMaskType::L90);
  RadioN = pendrel::NewRadioButton(Bevel4, "RadioN", "N");
  RadioS = pendrel::NewRadioButton(Bevel4, "RadioS", "S");
  RadioN->setChecked(true);
  GroupBox2 = pendrel::NewRadioPair(Bevel4, "GroupBox2", RadioN, RadioS);
  Label9 = pendrel::NewNamedLabel(Bevel4, "Label9", "Longitude");
  LongEdit = pendrel::NewMaskEdit(Bevel4, "LongEdit", TEditMaskType::L180);
  RadioE = pendrel::NewRadioButton(Bevel4, "RadioE", "E");
  RadioW = pendrel::NewRadioButton(Bevel4, "RadioW", "W");
  RadioE->setChecked(true);
  GroupBox3 = pendrel::NewRadioPair(Bevel4, "GroupBox3", RadioE, RadioW);
  BitBtn10 = pendrel::NewNamedButton(Bevel4, "BitBtn10", "Computer Location");
  BitBtn10->setToolTip("Computer Location");

  auto* grid = new QGridLayout(Bevel4);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->addWidget(Label7, 0, 0);
  grid->addWidget(PlaceEdit, 0, 1, 1, 3);
  grid->addWidget(BitBtnTowns, 0, 4);
  grid->addWidget(BitBtnAtlasProgram, 0, 5);
  grid->addWidget(Label8, 1, 0);
  grid->addWidget(LatEdit, 1, 1);
  grid->addWidget(GroupBox2, 1, 2);
  grid->addWidget(Label9, 1, 3);
  grid->addWidget(LongEdit, 1, 4);
  grid->addWidget(GroupBox3, 1, 5);
  grid->addWidget(BitBtn10, 2, 4, 1, 2);
}

void TDATA_DLG::BuildButtons() {
  Bevel2 = NewFrame(this, "Bevel2");
  BitBtnInternetTime = pendrel::NewNamedButton(Bevel2, "BitBtnInternetTime", "Time from Internet");
  BitBtnInternetTime->setToolTip("Data and Time from Internet (NIST service)");
  BitBtnSyncClock = pendrel::NewNamedButton(Bevel2, "BitBtnSyncClock", "Synchronize PC");
  BitBtnSyncClock->setToolTip("Synchronize your computer with Internet time");
  auto* row = new QHBoxLayout(Bevel2);
  row->setContentsMargins(6, 4, 6, 4);
  row->addWidget(BitBtnInternetTime);
  row->addWidget(BitBtnSyncClock);
  row->addStretch();

  PanelPerson = NewFrame(this, "PanelPerson");
  ComboBox4 = NewList(PanelPerson, "ComboBox4");
  ComboBox4->addItems({"Female", "Male"});
  ComboBox5 = NewList(PanelPerson, "ComboBox5");
  // As the lists have always read.
  ComboBox5->addItems({"Stranger", "Mother", "Father", "Doughter", "Sun"});
  auto* person = new QHBoxLayout(PanelPerson);
  person->setContentsMargins(6, 4, 6, 4);
  person->addWidget(ComboBox4);
  person->addWidget(ComboBox5);
  person->addStretch();
  PanelPerson->hide();

  BitBtnOk = pendrel::NewNamedButton(this, "BitBtnOk", "OK");
  BitBtnOk->setDefault(true);
  BitBtnCancel = pendrel::NewNamedButton(this, "BitBtnCancel", "Cancel");
}

void TDATA_DLG::LayOut() {
  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(NameEdit, 0, 1, 1, 7);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(YearEdit, 1, 1);
  auto* spin = new QVBoxLayout;
  spin->setSpacing(0);
  spin->addWidget(YearUp);
  spin->addWidget(YearDown);
  fields->addLayout(spin, 1, 2);
  fields->addWidget(Label3, 1, 3);
  fields->addWidget(MonthEdit, 1, 4);
  fields->addWidget(ComboBox3, 1, 5);
  fields->addWidget(Label4, 1, 6);
  fields->addWidget(DayEdit, 1, 7);
  fields->setRowStretch(2, 1);

  auto* top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addWidget(Calendar1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtnOk);
  buttons->addWidget(BitBtnCancel);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(4);
  column->addLayout(top);
  column->addWidget(Bevel1);
  column->addWidget(Bevel4);
  column->addWidget(Bevel2);
  column->addWidget(PanelPerson);
  column->addLayout(buttons);
}

void TDATA_DLG::SetRussianCaptions() {
  PopupMenu1->clear();
  PopupMenu1->addAction(RussianText(u8"Здесь и Сейчас"), this, [this] { HereAndNow(); })
      ->setObjectName("HereAndNow1");
  PopupMenu1->addAction(RussianText(u8"Сейчас"), this, [this] { NowOnly(); })
      ->setObjectName("Now1");
  PopupMenu1->addAction("Here Only", this, [this] { HereOnly(); })->setObjectName("HereOnly1");
  PopupMenu1->addAction("Computer Location", this, [this] { EditComputerLocation(); })
      ->setObjectName("ComputerLocation1");
  BitBtnNow->setText(RussianText(u8"Сейчас"));
  Label1->setText(RussianText(u8"Имя"));
  Label2->setText(RussianText(u8"Год"));
  Label3->setText(RussianText(u8"Месяц"));
  Label4->setText(RussianText(u8"День"));
  Label5->setText(RussianText(u8"Время"));
  Label7->setText(RussianText(u8"Место"));
  Label8->setText(RussianText(u8"Широта"));
  Label9->setText(RussianText(u8"Долгота"));
  Label6->setText(RussianText(u8"dT Гринвич"));
  BitBtnTowns->setText(RussianText(u8"Города"));
  BitBtnOk->setText(RussianText(u8"Ввод"));
  BitBtnCancel->setText(RussianText(u8"Отмена"));
  setWindowTitle(RussianText(u8"Ввод данных"));
}

void TDATA_DLG::Connect() {
  connect(YearUp, &QToolButton::clicked, this, [this] { StepYear(1); });
  connect(YearDown, &QToolButton::clicked, this, [this] { StepYear(-1); });
  connect(YearEdit, &QLineEdit::textChanged, this, [this] { SyncCalendar(); });
  connect(MonthEdit, &QLineEdit::textChanged, this, [this] {
    if (const auto month = MonthEdit->ValidValue(MonthEdit->Text())) {
      const QSignalBlocker quiet(ComboBox3);
      ComboBox3->setCurrentIndex(*month - 1);
    }
    SyncCalendar();
  });
  connect(ComboBox3, &QComboBox::activated, this, [this](int row) { MonthRowChosen(row); });
  connect(DayEdit, &QSpinBox::valueChanged, this, [this] { SyncCalendar(); });
  connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { CalendarDayChosen(); });
  connect(ComboBox1, &QComboBox::activated, this, [this](int row) { ZoneRowChosen(row); });
  connect(BitBtnNow, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(BitBtnTowns, &QPushButton::clicked, this, [this] { TownLookup(); });
  connect(BitBtnAtlasProgram, &QPushButton::clicked, this, [this] { StartAtlasProgram(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { EditComputerLocation(); });
  connect(BitBtnInternetTime, &QPushButton::clicked, this, [this] { TimeFromInternet(); });
  connect(BitBtnSyncClock, &QPushButton::clicked, this,
          [] { pendrel::SynchronizeComputerClock(); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrOk); });
  connect(BitBtnCancel, &QPushButton::clicked, this,
          [this] { Finish(pendrel::platform::mrCancel); });
}

// ---- Opening and OK --------------------------------------------------------

void TDATA_DLG::Prepare(int chart, const std::string& caption, int flags) {
  ChartIndex = chart;
  Flags = flags;
  PersonFields = (flags & pendrel::kChartDataPersonFields) != 0;
  setFont(pendrel::ChartDataFont());
  {
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->setCurrentIndex(pendrel::TimeDisplayMode() == 0 ? 0 : 1);
  }
  if ((flags & pendrel::kChartDataDateOnly) != 0) ApplyDateOnly();
  ComboBox3->clear();
  for (int month = 1; month <= 12; ++month)
    ComboBox3->addItem(ToQt(pendrel::DateMonthNames()[static_cast<std::size_t>(month)]));
  PanelPerson->setVisible(PersonFields);
  ShownCaption = pendrel::ChartDataCaption(caption);
  setWindowTitle(ToQt(ShownCaption));

  ShowFields(pendrel::LoadChartDataFields(pendrel::ProgramCharts()[static_cast<std::size_t>(chart)],
                                          TwelveHourMode()));
  BitBtn10->setEnabled((flags & pendrel::kChartDataComputerLocation) != 0);
  BitBtnTowns->setEnabled(pendrel::AtlasIndexExists());
  BitBtnAtlasProgram->setEnabled(!pendrel::AtlasProgramPath().empty());
  adjustSize();
  if ((flags & pendrel::kChartDataDateOnly) != 0)
    resize(width(), std::max(kDateOnlyHeight, minimumSizeHint().height()));
  setProperty("modalResult", pendrel::platform::mrNone);
  Timer1->SetEnabled(true);
  Timer1Timer();
}

void TDATA_DLG::ApplyDateOnly() {
  for (QWidget* hidden : std::initializer_list<QWidget*>{BitBtnNow,
                                                         BitBtn10,
                                                         ComboBox2,
                                                         GroupBox_ampm,
                                                         Label5,
                                                         TimeEdit,
                                                         ComboBox1,
                                                         Label6,
                                                         GreenEdit,
                                                         GroupBox1,
                                                         Label7,
                                                         PlaceEdit,
                                                         BitBtnTowns,
                                                         BitBtnAtlasProgram,
                                                         Label8,
                                                         LatEdit,
                                                         GroupBox2,
                                                         Label9,
                                                         LongEdit,
                                                         GroupBox3,
                                                         BitBtnInternetTime,
                                                         BitBtnSyncClock,
                                                         Bevel1,
                                                         Bevel4,
                                                         Bevel2})
    hidden->hide();
}

void TDATA_DLG::Accept() {
  TakeTypedValues();
  pendrel::TimeDisplayMode() = ComboBox2->currentIndex() == 0 ? 0 : 1;
  pendrel::StoreChartDataFields(Fields(), TwelveHourMode(), PersonFields,
                                pendrel::ProgramCharts()[static_cast<std::size_t>(ChartIndex)]);
  pendrel::ProgramChartList().FillFromCurrentCharts();
}

int TDATA_DLG::Result() const {
  return property("modalResult").toInt();
}

void TDATA_DLG::Finish(int result) {
  Timer1->SetEnabled(false);
  setProperty("modalResult", result);
  hide();
}

bool TDATA_DLG::TwelveHourMode() const {
  return ComboBox2->currentIndex() == 0;
}

void TDATA_DLG::TakeTypedValues() {
  // Hidden fields hold what was loaded, to the last digit.
  for (THEditMask* edit : {TimeEdit, GreenEdit, LatEdit, LongEdit})
    if (!edit->isHidden()) edit->AcceptInput();
  for (TLongEditMask* edit : {YearEdit, MonthEdit}) edit->AcceptInput();
  DayEdit->interpretText();
}

pendrel::TChartDataFields TDATA_DLG::Fields() {
  pendrel::TChartDataFields f;
  f.Name = FromQt(NameEdit->text());
  f.Year = YearEdit->Value();
  f.Month = MonthEdit->Value();
  f.Day = DayEdit->value();
  f.Time = TimeEdit->Value();
  f.Pm = RadioButton_pm->isChecked();
  f.Zone = GreenEdit->Value();
  f.ZoneEast = RadioButton1->isChecked();
  f.ZoneRow = ComboBox1->currentIndex();
  f.Place = FromQt(PlaceEdit->text());
  f.Latitude = LatEdit->Value();
  f.North = RadioN->isChecked();
  f.Longitude = LongEdit->Value();
  f.East = RadioE->isChecked();
  f.Sex = ComboBox4->currentIndex();
  f.Relation = ComboBox5->currentIndex();
  f.Contact = Contact;
  return f;
}

void TDATA_DLG::ShowFields(const pendrel::TChartDataFields& f) {
  NameEdit->setText(ToQt(f.Name));
  ShowDate(f.Year, f.Month, f.Day);
  TimeEdit->SetValue(f.Time);
  (f.Pm ? RadioButton_pm : RadioButton_am)->setChecked(true);
  (f.ZoneEast ? RadioButton1 : RadioButton2)->setChecked(true);
  GreenEdit->SetValue(f.Zone);
  ComboBox1->setCurrentIndex(f.ZoneRow);
  PlaceEdit->setText(ToQt(f.Place));
  LatEdit->SetValue(f.Latitude);
  (f.North ? RadioN : RadioS)->setChecked(true);
  LongEdit->SetValue(f.Longitude);
  (f.East ? RadioE : RadioW)->setChecked(true);
  ComboBox4->setCurrentIndex(f.Sex);
  ComboBox5->setCurrentIndex(f.Relation);
  Contact = f.Contact;
}

void TDATA_DLG::ShowDate(int year, int month, int day) {
  YearEdit->SetValue(year);
  MonthEdit->SetValue(month);
  {
    const QSignalBlocker quiet(ComboBox3);
    ComboBox3->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
  }
  DayEdit->setValue(day);
  SyncCalendar();
}

void TDATA_DLG::ShowTime(double time24) {
  double shown = 0;
  bool pm = false;
  pendrel::SplitShownTime(time24, TwelveHourMode(), shown, pm);
  if (TwelveHourMode()) (pm ? RadioButton_pm : RadioButton_am)->setChecked(true);
  TimeEdit->SetValue(shown);
}

void TDATA_DLG::ShowZone(double zone) {
  (zone >= 0 ? RadioButton1 : RadioButton2)->setChecked(true);
  GreenEdit->SetValue(std::fabs(zone));
}

void TDATA_DLG::ShowCoordinates(double latitude, double longitude) {
  LatEdit->SetValue(std::fabs(latitude));
  (latitude > 0 ? RadioN : RadioS)->setChecked(true);
  LongEdit->SetValue(std::fabs(longitude));
  (longitude > 0 ? RadioE : RadioW)->setChecked(true);
}

// ---- Zone and date controls -----------------------------------------------

void TDATA_DLG::ZoneRowChosen(int row) {
  if (const auto choice = pendrel::ZoneFieldForRow(row)) {
    GreenEdit->SetValue(choice->Zone);
    (choice->East ? RadioButton1 : RadioButton2)->setChecked(true);
  }
}

void TDATA_DLG::SyncZoneList() {
  GreenEdit->AcceptInput();
  const double zone = pendrel::SignedSize(GreenEdit->Value(), RadioButton1->isChecked());
  ComboBox1->setCurrentIndex(pendrel::ZoneRowForOffset(zone));
}

void TDATA_DLG::MonthRowChosen(int row) {
  if (row >= 0) MonthEdit->SetValue(row + 1);
}

int TDATA_DLG::TypedYear() const {
  return YearEdit->ValidValue(YearEdit->Text()).value_or(YearEdit->Value());
}

int TDATA_DLG::TypedMonth() const {
  return MonthEdit->ValidValue(MonthEdit->Text()).value_or(MonthEdit->Value());
}

void TDATA_DLG::StepYear(int step) {
  const int year = TypedYear() + step;
  if (year > YearEdit->MinValue() && year < YearEdit->MaxValue()) YearEdit->SetValue(year);
}

void TDATA_DLG::SyncCalendar() {
  const int year = TypedYear();
  Calendar1->setVisible(year > 0);
  if (year <= 0) return;
  const QDate date(year, TypedMonth(), DayEdit->value());
  if (!date.isValid() || date < Calendar1->minimumDate() || date > Calendar1->maximumDate()) return;
  CalendarGuard = false;
  Calendar1->setSelectedDate(date);
  CalendarGuard = true;
}

void TDATA_DLG::CalendarDayChosen() {
  if (!CalendarGuard) return;
  DayEdit->setValue(Calendar1->selectedDate().day());
}

// ---- The atlas and the companion atlas program -----------------------------

void TDATA_DLG::TownLookup() {
  if (!pendrel::AtlasIndexExists()) return;
  TakeTypedValues();
  const QFont shown = font();
  std::string name;
  double zone = pendrel::kMissing;
  double latitude = pendrel::SignedSize(LatEdit->Value(), RadioN->isChecked());
  double longitude = pendrel::SignedSize(LongEdit->Value(), RadioE->isChecked());
  const double noon =
      pendrel::DateToCenturies(YearEdit->Value(), MonthEdit->Value(), DayEdit->value(), 12.0);
  if (!pendrel::SelectTownFromAtlas(
          &shown, pendrel::LeftShort(FromQt(PlaceEdit->text()), kTownNameMax), name, noon, zone,
          longitude, latitude, static_cast<int>(kTownNameMax)))
    return;
  if (pendrel::IsMissing(latitude) || pendrel::IsMissing(longitude)) return;
  PlaceEdit->setText(ToQt(name));
  ShowCoordinates(latitude, longitude);
  if (!pendrel::IsMissing(zone)) ShowZone(zone);
  SyncZoneList();
}

void TDATA_DLG::StartAtlasProgram() {
  const std::string program = pendrel::AtlasProgramPath();
  if (program.empty()) return;
  TakeTypedValues();
  if (!link_server_) {
    QPointer<TDATA_DLG> guard(this);
    link_server_ = std::make_unique<pendrel::platform::TMessageSocketServer>(
        pendrel::kAtlasLinkSocketName, [guard](std::int64_t arg1, std::int64_t arg2) {
          if (arg1 != pendrel::kAtlasLinkMessage || arg2 != pendrel::kAtlasLinkWritten || !guard)
            return;
          // Read from the event loop, not inside the socket's read.
          QMetaObject::invokeMethod(
              guard.data(),
              [guard] {
                if (guard) guard->AtlasLinkWritten();
              },
              Qt::QueuedConnection);
        });
  }
  if (!link_server_->Listening() && !link_server_->Listen()) {
    pendrel::platform::MessageBox("The atlas program's socket cannot be opened", "",
                                  pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Error);
    return;
  }
  const std::vector<std::string> arguments = pendrel::AtlasProgramArguments(
      DayEdit->value(), MonthEdit->Value(), YearEdit->Value(), ShownCaption,
      pendrel::SignedSize(LatEdit->Value(), RadioN->isChecked()),
      pendrel::SignedSize(LongEdit->Value(), RadioE->isChecked()), FromQt(PlaceEdit->text()));
  if (!pendrel::platform::StartProgram(
          program, arguments, {{pendrel::kAtlasLinkSocketVariable, link_server_->SocketName()}}))
    pendrel::platform::MessageBox("The program " + program + " could not be started.", "",
                                  pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Error);
}

void TDATA_DLG::AtlasLinkWritten() {
  const std::string path = pendrel::platform::FindFileIgnoringCase(pendrel::ProgramFilePath("") +
                                                                   pendrel::kAtlasLinkFileName);
  std::string bytes;
  if (path.empty() || !pendrel::platform::ReadFileBytes(path, bytes)) return;
  // The file comes from another program: only a well-formed record is taken.
  const std::optional<pendrel::TAtlasLink> link = pendrel::ParseAtlasLinkRecord(bytes);
  if (!link) return;
  PlaceEdit->setText(ToQt(link->Place));
  LatEdit->SetValue(std::fabs(link->Latitude));
  (link->Latitude >= 0 ? RadioN : RadioS)->setChecked(true);
  LongEdit->SetValue(std::fabs(link->Longitude));
  (link->Longitude >= 0 ? RadioE : RadioW)->setChecked(true);
  ShowZone(link->Zone);
  QCoreApplication::processEvents();
  SyncZoneList();
}

// ---- Now, here, the computer location and the Internet time -----------------

void TDATA_DLG::NowOnly() {
  // The first letter is the Latin C, as the name has always been written.
  NameEdit->setText(ToQt("C" + pendrel::platform::Cp1251(u8"ейчас...")));
  const pendrel::TComputerClock now = pendrel::ReadComputerClock();
  ShowDate(now.Year, now.Month, now.Day);
  ShowTime(now.Hour + now.Minute / 100.0 + now.Second / 10000.0);
}

void TDATA_DLG::HereAndNow() {
  const pendrel::TComputerClock now = pendrel::ReadComputerClock();
  NameEdit->setText(RussianText(u8"Здесь и сейчас..."));
  ShowDate(now.Year, now.Month, now.Day);
  ShowTime(now.Hour + now.Minute / 100.0 + now.Second / 10000.0);
  const pendrel::ProgramFlags& p = pendrel::Program();
  ShowCoordinates(p.ComputerLocationLatitude, p.ComputerLocationLongitude);
  PlaceEdit->setText(ToQt(p.ComputerLocationPlace));
  ShowZone(p.ComputerLocationZone);
  SyncZoneList();
}

void TDATA_DLG::HereOnly() {
  const pendrel::ProgramFlags& p = pendrel::Program();
  ShowCoordinates(p.ComputerLocationLatitude, p.ComputerLocationLongitude);
  PlaceEdit->setText(ToQt(p.ComputerLocationPlace));
  SyncZoneList();
}

void TDATA_DLG::EditComputerLocation() {
  TakeTypedValues();
  pendrel::ShowComputerLocation(
      pendrel::DateToCenturies(YearEdit->Value(), MonthEdit->Value(), DayEdit->value(), 12.0));
}

void TDATA_DLG::TimeFromInternet() {
  const std::optional<pendrel::TInternetTime> time = AskTimeServer();
  // A field that did not read is no time to show.
  if (!time || !time->Complete()) {
    NoConnection();
    return;
  }
  GreenEdit->AcceptInput();
  const double zone = RadioButton2->isChecked() ? -GreenEdit->RealValue() : GreenEdit->RealValue();
  const pendrel::TLocalDateTime local = pendrel::InternetTimeToLocal(*time, zone);
  ShowDate(local.Year, local.Month, local.Day);
  ShowTime(local.PackedTime);
}

void TDATA_DLG::Timer1Timer() {
  const bool twelve = TwelveHourMode();
  RadioButton_am->setEnabled(twelve);
  RadioButton_pm->setEnabled(twelve);
}

// ---- Keys and showing ------------------------------------------------------

bool TDATA_DLG::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsBreakKey(*static_cast<QKeyEvent*>(event))) {
    // A key a field did not take travels on to its parents: the letter was
    // typed into the field all the same.
    if (IsEditField(watched))
      typed_key_ = event;
    else if (event != typed_key_)
      pendrel::Program().GlobalBreakFlag = true;
  } else if (event->type() == QEvent::KeyRelease) {
    typed_key_ = nullptr;
  }
  return TForm::eventFilter(watched, event);
}

void TDATA_DLG::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  Timer1->SetEnabled(true);
}

void TDATA_DLG::hideEvent(QHideEvent* event) {
  Timer1->SetEnabled(false);
  TForm::hideEvent(event);
}

void TDATA_DLG::changeEvent(QEvent* event) {
  TForm::changeEvent(event);
  // Becoming active, the dialog lets the messages that wait be handled once.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
    activated_ = true;
    QCoreApplication::processEvents();
  }
}

// ---- Entry points -----------------------------------------------------------

namespace pendrel {

bool EditChartData(int chart, const QFont& /*font*/, const std::string& caption, int flags) {
  if (chart < 0 || chart >= kProgramChartCount) return false;
  TDATA_DLG form(QApplication::activeWindow());
  form.Prepare(chart, caption, flags);
  PlaceNearCursor(form, true, true);
  if (platform::ExecModal(form) != platform::mrOk) return false;
  form.Accept();
  return true;
}

void SynchronizeComputerClock() {
  const std::optional<TInternetTime> time = AskTimeServer();
  if (!time || !time->Complete()) {
    NoConnection();
    return;
  }
  platform::MessageBox(ClockComparisonText(*time, ReadComputerClock().UtcMoment), "Internet Time",
                       platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

void RegisterChartDataDialog() {
  ShellDialogs().EditChartData = &EditChartData;
  ShellDialogs().SynchronizeComputerClock = &SynchronizeComputerClock;
}

}  // namespace pendrel
