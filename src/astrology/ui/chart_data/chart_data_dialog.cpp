/*
 * Lets the user enter one chart's moment, time zone and place, and writes them to the program's
 * chart only after OK. EditChartData runs the dialog: the constructor builds the controls, Prepare
 * loads the chart, Finish sets the result and hides the form, and Accept stores. In between the
 * controls hold the data; Fields and ShowFields carry it to and from a TChartDataFields, the form
 * in which data bank records and favourites arrive too. An edit's Value() can lag behind its text,
 * so code that reads it calls TakeTypedValues or AcceptInput first. Row i of ListBox1 shows
 * records_[i], so the two change together.
 */
#include "astrology/ui/chart_data/chart_data_dialog.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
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
#include <QListWidget>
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
#include <filesystem>

#include "astro_kernel/atlas/atlas_towns.h"
#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astro_kernel/time/zone_name_tables.h"
#include "astro_kernel/ui/towns_dialog.h"
#include "astrology/chart_data/atlas_link.h"
#include "astrology/chart_data/chart_notes.h"
#include "astrology/chart_data/contact_block.h"
#include "astrology/chart_data/data_bank_panel.h"
#include "astrology/chart_data/internet_time.h"
#include "astrology/data_bank/standard_bank.h"
#include "astrology/settings/astro_options.h"
#include "astrology/ui/chart_data/chart_data_controls.h"
#include "astrology/ui/chart_data/computer_location_window.h"
#include "astrology/ui/chart_data/contact_editor.h"
#include "astrology/ui/chart_data/notes_editor.h"
#include "astrology/ui/data_bank/chart_converter_window.h"
#include "astrology/ui/data_bank/favourites_window.h"
#include "astrology/ui/data_bank/find_record_dialog.h"
#include "astrology/ui/data_bank/standard_bank_window.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/advisor.h"
#include "foundation/ui/busy_animation.h"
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

// Period of Timer1Timer, which polls the state of the buttons; a button may therefore show an
// outdated state for up to this long.
constexpr int kTimerMs = 300;
constexpr int kYearMin = -4500;
constexpr int kYearMax = 4000;
// The longest place the town lookup is given and gives back.
constexpr std::size_t kTownNameMax = 90;
// Least height in pixels of the date-only form. Prepare takes the larger of this and the layout's
// own minimum: a minimum of 150 gives 200, one of 240 stays 240.
constexpr int kDateOnlyHeight = 200;

// The keys that stop a running demonstration: x and the key in its place
// on the Russian layout.
bool IsBreakKey(const QKeyEvent& key) {
  // The text the key produces is compared, not its key code, so the match follows the active
  // keyboard layout; both cases are listed for each alphabet.
  const QString text = key.text();
  return text == "x" || text == "X" || text == QString(QChar(0x0447)) ||
         text == QString(QChar(0x0427));
}

// Controls the user types text into; a break key there is a letter.
bool IsEditField(const QObject* object) {
  // The mask edits are line edits and fall under the first cast, the day's spin box under the
  // second. qobject_cast gives null for a null object, so that answers false.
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
  // Holding the arrow down repeats the clicked signal, so StepYear runs again and again until the
  // button is released.
  button->setAutoRepeat(true);
  button->setFixedSize(16, 11);
  return button;
}

QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& text,
                           const char* hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  return button;
}

// The new-file dialog's filter in the toolkit's form ("Name (*.ext);;...").
std::string NewFileFilter() {
  // Reads the source as name and mask in turn, divided by bars: "A|*.a|B|*.b" becomes "A (*.a);;B
  // (*.b)". Each pass takes one pair off the front of rest, and the separator goes in only from
  // the second pair on.
  std::string filter;
  std::string_view rest = pendrel::kDataBankNewFileFilter;
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    const std::string_view name = rest.substr(0, bar);
    // Without a bar the whole rest is the name. npos + 1 would wrap to 0 and remove nothing, and
    // the name would then be read a second time as its own mask.
    rest.remove_prefix(
        std::min(bar == std::string_view::npos ? rest.size() : bar + 1, rest.size()));
    const std::size_t next = std::min(rest.find('|'), rest.size());
    const std::string_view mask = rest.substr(0, next);
    // The last mask has no bar after it, so next + 1 would be one past the end; remove_prefix must
    // not be given more than the size.
    rest.remove_prefix(std::min(next + 1, rest.size()));
    if (!filter.empty()) filter += ";;";
    filter += std::string(name) + " (" + std::string(mask) + ")";
  }
  return filter;
}

bool IsFolder(const std::string& folder) {
  // With an error code the query reports a missing or unreadable path as false; the overload
  // without it would throw.
  std::error_code error;
  return !folder.empty() &&
         std::filesystem::is_directory(pendrel::platform::NativePath(folder), error);
}

QComboBox* NewList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  return list;
}

// Keeps the wait cursor while a blocking query runs.
struct TWaitCursor {
  // The toolkit keeps override cursors on a stack, so each push here needs exactly one pop in the
  // destructor.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  // A copy would pop the cursor stack a second time, taking away a cursor that someone else had
  // set.
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

std::optional<pendrel::TInternetTime> AskTimeServer() {
  // Ends with this function, so the normal cursor is back before a caller opens its message box.
  TWaitCursor wait;
  return pendrel::QueryInternetTime();
}

void NoConnection() {
  pendrel::platform::MessageBox("No Internet connection!", "", pendrel::platform::MsgButtons::Ok);
}

}  // namespace

// ---- Building ---------------------------------------------------------------

TDATA_DLG::TDATA_DLG(QWidget* parent) : TForm(parent, Qt::Dialog) {
  // The four time and place edits, the buttons and the lists are made first, since LayOut,
  // SetRussianCaptions and Connect use pointers set by the Build methods.
  setObjectName("TDATA_DLG");
  setWindowTitle("Data input");
  BuildNameAndDate();
  BuildTime();
  BuildPlace();
  BuildButtons();
  BuildDataBank();
  LayOut();
  SetRussianCaptions();
  // Connected last, so values set while building start no slot. Several slots reach across groups:
  // SyncCalendar, for one, needs the year, month and day fields and the calendar.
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
  // Reaches the widgets that exist now; a child created later would need the filter installed on
  // its own. As the form and its children share one filter, a key that travels up the parents
  // passes through it more than once.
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
  // The range does not follow the month, so a day such as 31 February can stand here; SyncCalendar
  // then leaves the calendar alone.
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
  // The order matters: TwelveHourMode and Accept take row 0 for the twelve-hour form and the other
  // row for the 24-hour one.
  ComboBox2->addItems({"am/pm", "military"});
  RadioButton_am = pendrel::NewRadioButton(Bevel1, "RadioButton_am", "am");
  RadioButton_pm = pendrel::NewRadioButton(Bevel1, "RadioButton_pm", "pm");
  RadioButton_am->setChecked(true);
  // Radio buttons under one parent exclude one another. am/pm and the zone's E/W share a frame, so
  // each pair needs a box of its own; otherwise a click on E would clear am.
  GroupBox_ampm = pendrel::NewRadioPair(Bevel1, "GroupBox_ampm", RadioButton_am, RadioButton_pm);
  BitBtnNow = pendrel::NewNamedButton(Bevel1, "BitBtnNow", "Now");
  // Gets its entries in SetRussianCaptions; BitBtnNow only opens it.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");

  Label6 = pendrel::NewNamedLabel(Bevel1, "Label6", "dT Greenwich");
  GreenEdit = pendrel::NewMaskEdit(Bevel1, "GreenEdit", TEditMaskType::H24);
  RadioButton1 = pendrel::NewRadioButton(Bevel1, "RadioButton1", "E");
  RadioButton2 = pendrel::NewRadioButton(Bevel1, "RadioButton2", "W");
  RadioButton1->setChecked(true);
  GroupBox1 = pendrel::NewRadioPair(Bevel1, "GroupBox1", RadioButton1, RadioButton2);
  ComboBox1 = NewList(Bevel1, "ComboBox1");
  // Rows stay in table order, since the row number itself is what ZoneFieldForRow takes,
  // ZoneRowForOffset gives back and the chart fields keep as ZoneRow. Sorting the list would pair
  // names with the wrong zones.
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
  // The row number, not the text, goes into the chart fields, so new entries of this list and the
  // next belong at the end.
  ComboBox4->addItems({"Female", "Male"});
  ComboBox5 = NewList(PanelPerson, "ComboBox5");
  // As the lists have always read.
  ComboBox5->addItems({"Stranger", "Mother", "Father", "Doughter", "Sun"});
  auto* person = new QHBoxLayout(PanelPerson);
  person->setContentsMargins(6, 4, 6, 4);
  person->addWidget(ComboBox4);
  person->addWidget(ComboBox5);
  person->addStretch();
  // Shown by Prepare when the caller asks for the person fields.
  PanelPerson->hide();

  SpeedButton34 = NewToolButton(this, "SpeedButton34", "Fav", "Favorite Charts");
  SpeedButton1 = NewToolButton(this, "SpeedButton1", "@", "Mail and e_Mail address");
  SpeedButton1->hide();
  SpeedButton3 = NewToolButton(this, "SpeedButton3", "Mail", "Send e-mail");

  BitBtnNotes = pendrel::NewNamedButton(Bevel2, "BitBtnNotes", "Notes");
  Shape1 = new QLabel(Bevel2);
  Shape1->setObjectName("Shape1");
  Shape1->setFixedSize(12, 12);
  Shape1->setStyleSheet("background-color: red; border-radius: 6px;");
  Shape1->hide();
  CheckBox1 = new QCheckBox("Use DB", Bevel2);
  CheckBox1->setObjectName("CheckBox1");
  // The row already holds the two time buttons and a stretch: inserting at 0 puts the check box at
  // the far left, while the notes button and its mark, added after the stretch, stand at the
  // right.
  row->insertWidget(0, CheckBox1);
  row->addWidget(BitBtnNotes);
  row->addWidget(Shape1);

  BitBtnOk = pendrel::NewNamedButton(this, "BitBtnOk", "OK");
  BitBtnOk->setDefault(true);
  BitBtnCancel = pendrel::NewNamedButton(this, "BitBtnCancel", "Cancel");
}

void TDATA_DLG::BuildDataBank() {
  PanelDataBank = NewFrame(this, "PanelDataBank");
  DriveComboBox1 = new TDriveComboBox(PanelDataBank);
  DriveComboBox1->setObjectName("DriveComboBox1");
  DirectoryListBox1 = new TFolderTree(PanelDataBank);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  FileListBox1 = new QListWidget(PanelDataBank);
  FileListBox1->setObjectName("FileListBox1");
  ListBox1 = new QListWidget(PanelDataBank);
  ListBox1->setObjectName("ListBox1");
  // Lets several records be marked for deletion. Current and selected are then two different
  // things: a Ctrl+click can leave the current row unselected, which is why ExportRecord tests
  // both.
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Label10 = pendrel::NewNamedLabel(PanelDataBank, "Label10", "Find");
  MaskEdit1 = new QLineEdit(PanelDataBank);
  MaskEdit1->setObjectName("MaskEdit1");
  BitBtn1 = pendrel::NewNamedButton(PanelDataBank, "BitBtn1", "<<");
  BitBtn1->setToolTip("Export Record");
  BitBtn2 = pendrel::NewNamedButton(PanelDataBank, "BitBtn2", "Add");
  BitBtn2->setToolTip("Add record to Data Base");
  BitBtnDelete = pendrel::NewNamedButton(PanelDataBank, "BitBtnDelete", "Delete");
  BitBtnDelete->setToolTip("Delete record from Data Base");
  BitBtn3 = pendrel::NewNamedButton(PanelDataBank, "BitBtn3", "New DB");
  BitBtn3->setToolTip("Create New Data Base");
  BitBtn6 = pendrel::NewNamedButton(PanelDataBank, "BitBtn6", "Find");
  BitBtn6->setToolTip("Find record in ALL Data Base");
  BitBtn12 = pendrel::NewNamedButton(PanelDataBank, "BitBtn12", "Convertor");
  BitBtn12->setToolTip("Convertor");
  BitBtn9 = pendrel::NewNamedButton(PanelDataBank, "BitBtn9", "Data Bank");
  SpeedButton2 = NewToolButton(PanelDataBank, "SpeedButton2", "H", "");
  SpeedButton2->setFixedSize(16, 16);
  Animate1 = new pendrel::TBusyAnimation(PanelDataBank);
  Animate1->setObjectName("Animate1");
  Animate1->hide();

  auto* picker = new QVBoxLayout;
  picker->addWidget(DriveComboBox1);
  picker->addWidget(DirectoryListBox1, 1);
  picker->addWidget(FileListBox1, 1);
  auto* find = new QHBoxLayout;
  find->addWidget(Label10);
  find->addWidget(MaskEdit1, 1);
  find->addWidget(SpeedButton2);
  auto* records = new QVBoxLayout;
  records->addLayout(find);
  records->addWidget(ListBox1, 1);
  records->addWidget(Animate1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtnDelete, BitBtn3, BitBtn6, BitBtn12, BitBtn9})
    buttons->addWidget(b);
  buttons->addStretch();
  auto* row = new QHBoxLayout(PanelDataBank);
  row->setContentsMargins(6, 4, 6, 4);
  row->addLayout(picker, 1);
  row->addLayout(records, 1);
  row->addLayout(buttons);
  PanelDataBank->setMinimumHeight(260);
  PanelDataBank->hide();
}

void TDATA_DLG::LayOut() {
  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(NameEdit, 1);
  name_row->addWidget(SpeedButton34);
  name_row->addWidget(SpeedButton1);
  name_row->addWidget(SpeedButton3);
  fields->addLayout(name_row, 0, 1, 1, 7);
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
  // Row 2 is empty and takes the spare height beside the taller calendar, so the name and date
  // rows stay together at the top.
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
  // The one part of the column with a stretch factor: when the bank is shown, extra window height
  // goes to its lists.
  column->addWidget(PanelDataBank, 1);
  column->addWidget(PanelPerson);
  column->addLayout(buttons);
}

void TDATA_DLG::SetRussianCaptions() {
  // Emptied first, so that calling this method again would not double the menu's entries.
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
  CheckBox1->setText(RussianText(u8"Исп. БД"));
  BitBtn2->setText(RussianText(u8"Доб"));
  BitBtn3->setText(RussianText(u8"Новая БД"));
  BitBtn6->setText(RussianText(u8"Поиск"));
  Label10->setText(RussianText(u8"Поиск"));
  BitBtnNotes->setText(RussianText(u8"Заметки"));
  BitBtn9->setText(RussianText(u8"Банк Данных"));
  BitBtnDelete->setText(RussianText(u8"Удал"));
  BitBtnOk->setText(RussianText(u8"Ввод"));
  BitBtnCancel->setText(RussianText(u8"Отмена"));
  setWindowTitle(RussianText(u8"Ввод данных"));
}

void TDATA_DLG::Connect() {
  connect(YearUp, &QToolButton::clicked, this, [this] { StepYear(1); });
  connect(YearDown, &QToolButton::clicked, this, [this] { StepYear(-1); });
  connect(YearEdit, &QLineEdit::textChanged, this, [this] { SyncCalendar(); });
  connect(MonthEdit, &QLineEdit::textChanged, this, [this] {
    // Text that is no valid month leaves the list where it was. A valid one selects the row one
    // lower: typing 7 selects row 6.
    if (const auto month = MonthEdit->ValidValue(MonthEdit->Text())) {
      const QSignalBlocker quiet(ComboBox3);
      ComboBox3->setCurrentIndex(*month - 1);
    }
    SyncCalendar();
  });
  // activated reports the user's choice only. The setCurrentIndex calls elsewhere in the dialog do
  // not emit it, so showing a date does not come back through MonthRowChosen.
  connect(ComboBox3, &QComboBox::activated, this, [this](int row) { MonthRowChosen(row); });
  connect(DayEdit, &QSpinBox::valueChanged, this, [this] { SyncCalendar(); });
  connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { CalendarDayChosen(); });
  // Here too activated matters: ShowFields and SyncZoneList set the row in code, and with
  // currentIndexChanged the row's standard zone would overwrite the offset just loaded or typed.
  connect(ComboBox1, &QComboBox::activated, this, [this](int row) { ZoneRowChosen(row); });
  connect(BitBtnNow, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(BitBtnTowns, &QPushButton::clicked, this, [this] { TownLookup(); });
  connect(BitBtnAtlasProgram, &QPushButton::clicked, this, [this] { StartAtlasProgram(); });
  connect(BitBtn10, &QPushButton::clicked, this, [this] { EditComputerLocation(); });
  connect(BitBtnInternetTime, &QPushButton::clicked, this, [this] { TimeFromInternet(); });
  connect(BitBtnSyncClock, &QPushButton::clicked, this,
          [] { pendrel::SynchronizeComputerClock(); });
  // Unlike activated, toggled also fires when code changes the box; Prepare therefore blocks it
  // and sets the panel's visibility itself.
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { SetDataBankShown(on); });
  connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
  // Bound to the selection model the tree has at this moment. Giving the tree another model later
  // would replace the selection model and silence this connection.
  connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { RefreshFileList(); });
  // Sent for real clicks only. Code that selects a file, as RestoreSavePlace and FindInFiles do,
  // has to call LoadRecords itself.
  connect(FileListBox1, &QListWidget::itemClicked, this, [this] { FileListBox1Click(); });
  connect(MaskEdit1, &QLineEdit::textChanged, this, [this] { MaskEdit1Change(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ExportRecord(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ExportRecord(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { AddRecord(); });
  connect(BitBtnDelete, &QPushButton::clicked, this, [this] { DeleteRecords(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { NewDataBank(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { FindInFiles(); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { ShowConverter(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { TakeStandardDataBank(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { WriteHeaders(); });
  connect(SpeedButton34, &QToolButton::clicked, this, [this] { PickFavourite(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { EditContact(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SendEMail(); });
  connect(BitBtnNotes, &QPushButton::clicked, this, [this] { EditNotesFile(); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrOk); });
  connect(BitBtnCancel, &QPushButton::clicked, this,
          [this] { Finish(pendrel::platform::mrCancel); });
}

// ---- Opening and OK --------------------------------------------------------

void TDATA_DLG::Prepare(int chart, const std::string& caption, int flags) {
  // Fills the built form for one chart. The index must already be valid, as it is used on the
  // program's charts without a test; EditChartData checks it.
  ChartIndex = chart;
  Flags = flags;
  PersonFields = (flags & pendrel::kChartDataPersonFields) != 0;
  setFont(pendrel::ChartDataFont());
  {
    // Has to come before the fields are loaded: LoadChartDataFields is given TwelveHourMode(),
    // which reads this very list.
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->setCurrentIndex(pendrel::TimeDisplayMode() == 0 ? 0 : 1);
  }
  if ((flags & pendrel::kChartDataDateOnly) != 0) ApplyDateOnly();
  // Filled before ShowFields, because ShowDate picks the row of the month, and cleared so that a
  // second call does not double the months. Names are taken from index 1 to 12, so row 0 is
  // January.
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
  SpeedButton1->setVisible((flags & pendrel::kChartDataContactButton) != 0);
  {
    const bool offered = (flags & pendrel::kChartDataOfferDataBank) != 0;
    // Without the block, setChecked would run SetDataBankShown and size the form before the bank
    // is filled. If the bank is not offered, the box is also disabled, so the user cannot open the
    // panel.
    const QSignalBlocker quiet(CheckBox1);
    CheckBox1->setChecked(offered);
    CheckBox1->setEnabled(offered);
    PanelDataBank->setVisible(offered);
  }
  // Fills the lists before the form is sized and placed.
  RestoreSavePlace();
  adjustSize();
  if ((flags & pendrel::kChartDataDateOnly) != 0)
    resize(width(), std::max(kDateOnlyHeight, minimumSizeHint().height()));
  // Clears the result of an earlier run, so the form does not start out as already answered.
  setProperty("modalResult", pendrel::platform::mrNone);
  Timer1->SetEnabled(true);
  // Called once directly, so the buttons have the right state at once and not only after the first
  // interval.
  Timer1Timer();
}

void TDATA_DLG::ApplyDateOnly() {
  // The edits and buttons are listed besides their frames because isHidden(), tested in
  // TakeTypedValues and Timer1Timer, is true only for a widget hidden itself, not for one inside a
  // hidden parent. The hidden controls keep the loaded values, so time, zone and place go back to
  // the chart as they came.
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
                                                         BitBtnNotes,
                                                         Shape1,
                                                         CheckBox1,
                                                         BitBtn12,
                                                         Bevel1,
                                                         Bevel4,
                                                         Bevel2})
    hidden->hide();
}

void TDATA_DLG::Accept() {
  // Runs after Finish has hidden the form. Hiding the window does not change isHidden() of its
  // children, so the edits the user could see are still read here.
  TakeTypedValues();
  // Stored on OK only: switching the time form and then cancelling leaves the program's setting as
  // it was.
  pendrel::TimeDisplayMode() = ComboBox2->currentIndex() == 0 ? 0 : 1;
  pendrel::StoreChartDataFields(Fields(), TwelveHourMode(), PersonFields,
                                pendrel::ProgramCharts()[static_cast<std::size_t>(ChartIndex)]);
  // Comes after the chart is stored, so that the list is filled from the new data.
  pendrel::ProgramChartList().FillFromCurrentCharts();
}

// mrNone until Finish has run.
int TDATA_DLG::Result() const {
  return property("modalResult").toInt();
}

// Common end of OK, Cancel and Escape. The chosen folder, file and record are remembered even on
// Cancel, while the entered data is not. The result is set before hiding, so that it is there when
// the form disappears.
void TDATA_DLG::Finish(int result) {
  Timer1->SetEnabled(false);
  RememberSavePlace();
  setProperty("modalResult", result);
  hide();
}

bool TDATA_DLG::TwelveHourMode() const {
  // Reads the list, not the program's setting, which Accept changes only later; conversions in the
  // open dialog follow what the user sees.
  return ComboBox2->currentIndex() == 0;
}

void TDATA_DLG::TakeTypedValues() {
  // Hidden fields hold what was loaded, to the last digit.
  for (THEditMask* edit : {TimeEdit, GreenEdit, LatEdit, LongEdit})
    if (!edit->isHidden()) edit->AcceptInput();
  // Taken without a visibility test, since year and month are also shown in the date-only form.
  for (TLongEditMask* edit : {YearEdit, MonthEdit}) edit->AcceptInput();
  // Turns text typed into the spin box into its value now, without waiting for Enter or for the
  // focus to leave.
  DayEdit->interpretText();
}

// Collects what the controls hold; the callers run TakeTypedValues first. Zone and coordinates go
// as a size without sign plus a side: 33 degrees south is Latitude 33 with North false. The
// contact block has no control here and comes from the member.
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
  // For each pair below only the button wanted is checked; its partner goes out by itself.
  // Unchecking would not work, as an exclusive pair ignores setChecked(false) on its checked
  // button.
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
  // Kept in the member until EditContact changes it or Fields hands it on.
  Contact = f.Contact;
}

void TDATA_DLG::ShowDate(int year, int month, int day) {
  YearEdit->SetValue(year);
  MonthEdit->SetValue(month);
  {
    const QSignalBlocker quiet(ComboBox3);
    // A month outside 1 to 12 leaves the list with no row chosen and does not pass a bad index.
    ComboBox3->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
  }
  DayEdit->setValue(day);
  // The fields change one after another, and the date between may not exist: going from 31 January
  // to 10 February passes through 31 February, which SyncCalendar skips. This last call sees the
  // finished date.
  SyncCalendar();
}

void TDATA_DLG::ShowTime(double time24) {
  double shown = 0;
  bool pm = false;
  pendrel::SplitShownTime(time24, TwelveHourMode(), shown, pm);
  // In the 24-hour form the am/pm buttons are left as they are; the timer has them disabled there.
  if (TwelveHourMode()) (pm ? RadioButton_pm : RadioButton_am)->setChecked(true);
  TimeEdit->SetValue(shown);
}

void TDATA_DLG::ShowZone(double zone) {
  (zone >= 0 ? RadioButton1 : RadioButton2)->setChecked(true);
  // The field holds the size only and the side is in the buttons: -5 shows as 5 with W, while 0
  // counts as E.
  GreenEdit->SetValue(std::fabs(zone));
}

void TDATA_DLG::ShowCoordinates(double latitude, double longitude) {
  // The sign goes to the N/S and E/W buttons, the size to the fields: a latitude of -33 shows as
  // 33 with S.
  LatEdit->SetValue(std::fabs(latitude));
  (latitude > 0 ? RadioN : RadioS)->setChecked(true);
  LongEdit->SetValue(std::fabs(longitude));
  (longitude > 0 ? RadioE : RadioW)->setChecked(true);
}

// ---- Zone and date controls -----------------------------------------------

void TDATA_DLG::ZoneRowChosen(int row) {
  // A row without a zone of its own gives no choice, and offset and side then stay as typed.
  if (const auto choice = pendrel::ZoneFieldForRow(row)) {
    GreenEdit->SetValue(choice->Zone);
    (choice->East ? RadioButton1 : RadioButton2)->setChecked(true);
  }
}

void TDATA_DLG::SyncZoneList() {
  // The opposite way to ZoneRowChosen: the row follows the offset. The typed text is accepted
  // first, as Value() is read next; a 5 with W chosen looks for the row of -5.
  GreenEdit->AcceptInput();
  const double zone = pendrel::SignedSize(GreenEdit->Value(), RadioButton1->isChecked());
  ComboBox1->setCurrentIndex(pendrel::ZoneRowForOffset(zone));
}

void TDATA_DLG::MonthRowChosen(int row) {
  // Setting the field fires its textChanged, which selects this same row again with signals
  // blocked and updates the calendar, so there is no loop.
  if (row >= 0) MonthEdit->SetValue(row + 1);
}

int TDATA_DLG::TypedYear() const {
  // Takes the text while it is valid, even if not yet accepted, and else the last accepted value.
  // The calendar and the notes' mark can so follow the typing without disturbing it.
  return YearEdit->ValidValue(YearEdit->Text()).value_or(YearEdit->Value());
}

int TDATA_DLG::TypedMonth() const {
  return MonthEdit->ValidValue(MonthEdit->Text()).value_or(MonthEdit->Value());
}

void TDATA_DLG::StepYear(int step) {
  // Counts from the text on show, so typing 1990 and pressing the up arrow gives 1991 even if 1990
  // was not accepted yet. A step that would leave the range is dropped.
  const int year = TypedYear() + step;
  if (year > YearEdit->MinValue() && year < YearEdit->MaxValue()) YearEdit->SetValue(year);
}

void TDATA_DLG::SyncCalendar() {
  const int year = TypedYear();
  // QDate knows no year 0, and years before it are typed in the fields only, so the calendar is
  // shown from year 1 on.
  Calendar1->setVisible(year > 0);
  if (year <= 0) return;
  const QDate date(year, TypedMonth(), DayEdit->value());
  // A day that does not exist, such as 31 April, or one outside the calendar's range leaves the
  // old selection standing; the typed fields are not corrected.
  if (!date.isValid() || date < Calendar1->minimumDate() || date > Calendar1->maximumDate()) return;
  // setSelectedDate emits selectionChanged just as a click does. The lowered guard makes
  // CalendarDayChosen ignore it, so the calendar does not write a day back into the field being
  // changed.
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
  // Starts as missing, so that a lookup without a zone can be told from a zone of 0.
  double zone = pendrel::kMissing;
  double latitude = pendrel::SignedSize(LatEdit->Value(), RadioN->isChecked());
  double longitude = pendrel::SignedSize(LongEdit->Value(), RadioE->isChecked());
  // The town's zone is asked for at noon of the entered date; the typed time of day plays no part.
  const double noon =
      pendrel::DateToCenturies(YearEdit->Value(), MonthEdit->Value(), DayEdit->value(), 12.0);
  if (!pendrel::SelectTownFromAtlas(
          &shown, pendrel::LeftShort(FromQt(PlaceEdit->text()), kTownNameMax), name, noon, zone,
          longitude, latitude, static_cast<int>(kTownNameMax)))
    return;
  // Tested before the first field is changed, so a town without coordinates leaves the old place
  // whole.
  if (pendrel::IsMissing(latitude) || pendrel::IsMissing(longitude)) return;
  PlaceEdit->setText(ToQt(name));
  ShowCoordinates(latitude, longitude);
  // If no zone came back the typed one stays, and the list below is matched to whichever stands in
  // the field.
  if (!pendrel::IsMissing(zone)) ShowZone(zone);
  SyncZoneList();
}

void TDATA_DLG::StartAtlasProgram() {
  const std::string program = pendrel::AtlasProgramPath();
  // Asked again although Prepare disables the button, as the path is looked up anew at this
  // moment.
  if (program.empty()) return;
  TakeTypedValues();
  // Made at the first start and kept for later ones, as the program answers at some later time.
  // The answer is a message saying that the link file is written; AtlasLinkWritten then reads the
  // place from that file.
  if (!link_server_) {
    // The queued call may run when the dialog is already gone; the guard is null then, and it is
    // tested both on arrival and in the queued call.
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
  // A socket still open from an earlier start is used again, and one that failed to open is tried
  // anew. It has to listen before the program starts, or an early answer would find nobody.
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
  // The socket's name travels to the program as a named variable, the date, caption and place as
  // arguments.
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
  // A file that is missing or cannot be read ends this quietly, with the fields unchanged.
  if (path.empty() || !pendrel::platform::ReadFileBytes(path, bytes)) return;
  // The file comes from another program: only a well-formed record is taken.
  const std::optional<pendrel::TAtlasLink> link = pendrel::ParseAtlasLinkRecord(bytes);
  // Tested before the first field is written, so a record that does not parse changes nothing.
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
  // Read once for both date and time; two readings around midnight could join the old date to the
  // new time.
  const pendrel::TComputerClock now = pendrel::ReadComputerClock();
  ShowDate(now.Year, now.Month, now.Day);
  // Packed as hours, then two digits of minutes and two of seconds after the point: 14:05:30 is 14
  // + 0.05 + 0.0030 = 14.0530. It is not a decimal fraction of an hour.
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
  // Has to stand before SyncZoneList, which reads the offset and its side back from the controls
  // to find the row.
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
  // Only the moment is handed over, noon of the entered date. The form's own fields do not change;
  // the location reaches them through the menu's entries for the present place.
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
  // The zone typed in the form decides the local time shown, so it is accepted before it is read.
  GreenEdit->AcceptInput();
  const double zone = RadioButton2->isChecked() ? -GreenEdit->RealValue() : GreenEdit->RealValue();
  // The date can change along with the time: 23:00 at a zone of 3 hours east is 02:00 of the next
  // day. That is why both are shown from this result.
  const pendrel::TLocalDateTime local = pendrel::InternetTimeToLocal(*time, zone);
  ShowDate(local.Year, local.Month, local.Day);
  ShowTime(local.PackedTime);
}

void TDATA_DLG::Timer1Timer() {
  const bool twelve = TwelveHourMode();
  RadioButton_am->setEnabled(twelve);
  RadioButton_pm->setEnabled(twelve);
  // Needs a record and a current row that is also selected. ExportRecord makes the same tests
  // itself, since this state can be one interval old.
  BitBtn1->setEnabled(!records_.empty() && ListBox1->currentRow() >= 0 &&
                      ListBox1->currentItem() != nullptr && ListBox1->currentItem()->isSelected());
  BitBtn2->setEnabled(FileListBox1->currentItem() != nullptr);
  BitBtn9->setEnabled(pendrel::StandardDataBankExists());
  // In the date-only form the notes button is hidden, and without this test the timer would bring
  // the red mark back. The file is looked for at each tick, so the mark follows the name and date
  // while they are typed.
  if (!BitBtnNotes->isHidden())
    Shape1->setVisible(!pendrel::platform::FindFileIgnoringCase(NotesFile()).empty());
}

// ---- The data bank panel ---------------------------------------------------

void TDATA_DLG::SetDataBankShown(bool shown) {
  PanelDataBank->setVisible(shown);
  adjustSize();
}

void TDATA_DLG::RestoreSavePlace() {
  // Goes from the outside in: drive, folder, file, record. Each step needs the one before, and the
  // first that fails ends the restoring, with the rest at its defaults.
  records_.clear();
  ListBox1->clear();
  const pendrel::ProgramFlags& p = pendrel::Program();
  // RememberSavePlace writes "/" where there is no drive, so a blank drive means that no place was
  // ever remembered.
  const bool remembered = !pendrel::TrimShort(p.ChartDataSaveDrive).empty();
  const std::string folder = remembered && IsFolder(p.ChartDataSaveDirectory)
                                 ? p.ChartDataSaveDirectory
                                 : pendrel::ProgramFilePath("");
  DriveComboBox1->SetDrive(folder);
  DirectoryListBox1->SetFolder(folder);
  RefreshFileList();
  // The folder is tested again because the lists may now show the program's own folder instead; a
  // file of the same name there must not be taken for the remembered one.
  if (!remembered || !IsFolder(p.ChartDataSaveDirectory) || p.ChartDataSaveFileName.empty()) return;
  // What can no longer be set is left at the picker's defaults.
  const QList<QListWidgetItem*> found = FileListBox1->findItems(
      ToQt(p.ChartDataSaveFileName), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (found.isEmpty()) return;
  FileListBox1->setCurrentItem(found.front());
  LoadRecords(ChosenFile());
  // The file may hold fewer records than it did when the row was remembered.
  if (p.ChartDataSaveRow >= 0 && p.ChartDataSaveRow < ListBox1->count()) {
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(p.ChartDataSaveRow);
  }
}

void TDATA_DLG::RememberSavePlace() {
  pendrel::ProgramFlags& p = pendrel::Program();
  // Linux has no drive letters: "/" stands for a remembered place.
  p.ChartDataSaveDrive = DriveComboBox1->Drive().empty() ? "/" : DriveComboBox1->Drive();
  // The folder whose files are on show, as RefreshFileList last took it from the tree.
  p.ChartDataSaveDirectory = folder_;
  const QListWidgetItem* file = FileListBox1->currentItem();
  p.ChartDataSaveFileName =
      file != nullptr ? pendrel::platform::FromQtPath(file->text()) : std::string();
  // Without a current row currentRow() is -1; 0 is stored instead.
  p.ChartDataSaveRow = std::max(0, ListBox1->currentRow());
}

void TDATA_DLG::DriveComboBox1Change() {
  DirectoryListBox1->SetFolder(DriveComboBox1->Drive());
  // Called outright, because the tree's currentChanged stays silent when its current entry does
  // not change.
  RefreshFileList();
}

void TDATA_DLG::RefreshFileList() {
  folder_ = DirectoryListBox1->Folder();
  const QListWidgetItem* chosen = FileListBox1->currentItem();
  // The name is copied before clear() deletes the items; chosen must not be used after that. The
  // choice is kept by name because its row can shift when files come or go.
  const QString keep = chosen != nullptr ? chosen->text() : QString();
  const QSignalBlocker quiet(FileListBox1);
  FileListBox1->clear();
  for (const std::string& name : pendrel::DataBankFiles(folder_)) FileListBox1->addItem(ToQt(name));
  if (!keep.isEmpty()) {
    const QList<QListWidgetItem*> again =
        FileListBox1->findItems(keep, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!again.isEmpty()) FileListBox1->setCurrentItem(again.front());
  }
}

std::string TDATA_DLG::ChosenFile() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  // The name is appended directly, so folder_ has to end with a slash. An empty result means that
  // no file is chosen, which the callers test or pass on to LoadRecords.
  return item != nullptr ? folder_ + pendrel::platform::FromQtPath(item->text()) : std::string();
}

void TDATA_DLG::FileListBox1Click() {
  LoadRecords(ChosenFile());
}

void TDATA_DLG::Animate(bool on) {
  Animate1->setVisible(on);
  if (on) {
    Animate1->Start();
    // Lets the animation be painted before the caller starts work that blocks the event loop.
    QCoreApplication::processEvents();
  } else {
    Animate1->Stop();
  }
}

void TDATA_DLG::LoadRecords(const std::string& path) {
  records_.clear();
  ListBox1->clear();
  // With no file, or one whose format is not known, both lists stay empty; they were cleared above
  // so that old records do not stand under a new choice.
  if (path.empty() || pendrel::ChartFileFormat(path) < 0) return;
  Animate(true);
  bool damaged = false;
  // Records that could be read from a damaged file are still listed. The warning waits until the
  // animation has stopped, as the message box blocks.
  records_ = pendrel::LoadDataBankFile(path, &damaged);
  ShowRecords(0);
  Animate(false);
  if (damaged)
    pendrel::platform::MessageBox(pendrel::DamagedDataBankText(path), "",
                                  pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Warning);
}

void TDATA_DLG::ShowRecords(int row) {
  ListBox1->clear();
  // Added in the order of records_ and not sorted, since a row number is used as the index of its
  // record and, when deleting, as its place in the file.
  for (const pendrel::TChartDbRecord& record : records_) ListBox1->addItem(ToQt(record.Name));
  if (row >= 0 && row < ListBox1->count()) ListBox1->setCurrentRow(row);
}

void TDATA_DLG::MaskEdit1Change() {
  const std::optional<int> row = pendrel::FindDataBankRow(records_, FromQt(MaskEdit1->text()));
  // Text that matches no record keeps the present row, so a mistyped letter does not lose the
  // place.
  if (!row) return;
  ListBox1->clearSelection();
  ListBox1->setCurrentRow(*row);
}

void TDATA_DLG::ListBox1Click() {
  const int row = ListBox1->currentRow();
  if (row >= 0 && row < static_cast<int>(records_.size()))
    ListBox1->setToolTip(ToQt(records_[static_cast<std::size_t>(row)].Name));
}

void TDATA_DLG::ShowChartFields(const pendrel::TChartDataFields& fields) {
  pendrel::TChartDataFields shown = fields;
  // The person fields stay as they are.
  shown.Sex = ComboBox4->currentIndex();
  shown.Relation = ComboBox5->currentIndex();
  ShowFields(shown);
}

void TDATA_DLG::ExportRecord() {
  // Copies the selected record into the fields of the form, on the button or on a double click.
  // The chart itself changes only on OK.
  const int row = ListBox1->currentRow();
  const QListWidgetItem* item = ListBox1->currentItem();
  if (row < 0 || row >= static_cast<int>(records_.size()) || item == nullptr || !item->isSelected())
    return;
  ShowChartFields(
      pendrel::DataBankRecordFields(records_[static_cast<std::size_t>(row)], TwelveHourMode()));
}

void TDATA_DLG::AddRecord() {
  const std::string file = ChosenFile();
  if (file.empty()) return;
  TakeTypedValues();
  const pendrel::TChartDbRecord record =
      pendrel::DataBankRecordFromFields(Fields(), TwelveHourMode());
  if (!pendrel::AppendDataBankRecord(file, record))
    pendrel::platform::ShowFileError(file, pendrel::platform::FileAccess::Write);
  // Read anew after a failed write too, so the list shows what the file holds and not what was
  // meant to be added.
  LoadRecords(file);
}

void TDATA_DLG::DeleteRecords() {
  const std::string file = ChosenFile();
  std::vector<int> selected;
  for (int row = 0; row < ListBox1->count(); ++row)
    if (ListBox1->item(row)->isSelected()) selected.push_back(row);
  const std::vector<int> rows = pendrel::DataBankDeleteRows(ListBox1->currentRow(), selected);
  // The user is asked only if there are both rows and a file.
  if (!rows.empty() && !file.empty() &&
      pendrel::platform::MessageBox(pendrel::DataBankDeleteQuestion(rows.size()), "",
                                    pendrel::platform::MsgButtons::YesNo) ==
          pendrel::platform::mrYes) {
    Animate(true);
    // The rows are numbers of records within the file, which holds only while the list has the
    // file's order.
    const bool deleted = pendrel::DeleteChartFileRecords(file, rows);
    Animate(false);
    if (!deleted) pendrel::platform::ShowFileError(file, pendrel::platform::FileAccess::Write);
  }
  // Deleting shifts the records that follow, so the old row numbers are void; the file is read
  // again before anything else can use them.
  LoadRecords(file);
}

void TDATA_DLG::NewDataBank() {
  const std::optional<std::string> chosen =
      pendrel::platform::SaveFileDialog("", pendrel::ProgramFilePath(""), NewFileFilter());
  if (!chosen || chosen->empty()) return;
  std::string path = *chosen;
  const std::size_t slash = path.find_last_of('/');
  // Looks for a dot in the file name only, from the last slash on: "/a.b/bank" gets the extension,
  // though its folder has a dot, and "/a.b/bank.x" stays as typed.
  if (path.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos)
    path += pendrel::kDataBankNewFileExtension;
  // A bank that could not be made would only be missing from the list: the
  // user is told.
  if (!pendrel::CreateEmptyDataBank(path))
    pendrel::platform::ShowFileError(path, pendrel::platform::FileAccess::Write);
  RefreshFileList();
}

void TDATA_DLG::FindInFiles() {
  std::string drive, folder, name;
  int position = 0;
  if (!pendrel::FindRecordDialog(font(), drive, folder, name, position)) return;
  DriveComboBox1->SetDrive(folder);
  // Pending events are handled after each step, so that the picker has caught up before the next
  // step relies on it.
  QCoreApplication::processEvents();
  DirectoryListBox1->SetFolder(folder);
  QCoreApplication::processEvents();
  RefreshFileList();
  const QList<QListWidgetItem*> found =
      FileListBox1->findItems(ToQt(name), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (found.isEmpty()) return;
  FileListBox1->setCurrentItem(found.front());
  QCoreApplication::processEvents();
  LoadRecords(ChosenFile());
  // The position comes from the search; it is checked against the records just read before a row
  // is chosen.
  if (position >= 0 && position < ListBox1->count()) {
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(position);
  }
  ListBox1->setFocus();
  pendrel::GuideMouseTo(*ListBox1);
}

void TDATA_DLG::TakeStandardDataBank() {
  records_.clear();
  std::vector<pendrel::TChartDbRecord> taken;
  pendrel::ShowStandardDataBank(taken);
  // records_ is replaced before ShowRecords, which lists from it. If nothing was taken, the list
  // ends up empty.
  records_ = std::move(taken);
  ShowRecords(0);
}

void TDATA_DLG::PickFavourite() {
  TakeTypedValues();
  // A copy: the fields are stored into it to offer the present entry as a favourite, so the
  // program's chart stays untouched even if the dialog is cancelled later.
  pendrel::TChartRec chart = pendrel::ProgramCharts()[static_cast<std::size_t>(ChartIndex)];
  pendrel::StoreChartDataFields(Fields(), TwelveHourMode(), false, chart);
  TFavouriteChart current;
  current.Birth = chart.BirthData;
  current.Name = chart.ChartName;
  current.Contact = chart.Extension;
  TFavouriteChart chosen;
  if (!pendrel::ShowFavouriteCharts(font(), current, chosen)) return;
  // Sex and relation are kept from the form, as in ExportRecord; name, date, place and contact
  // come from the favourite.
  ShowChartFields(
      pendrel::FieldsFromBirthData(chosen.Birth, chosen.Name, chosen.Contact, TwelveHourMode()));
}

void TDATA_DLG::ShowConverter() {
  pendrel::ShowChartFileConverter(font());
  // The converter may have written new files into the folder on show.
  RefreshFileList();
}

void TDATA_DLG::WriteHeaders() {
  if (!pendrel::WriteHeadersFile(records_))
    pendrel::platform::ShowFileError(pendrel::ProgramFilePath("") + pendrel::kHeadersFileName,
                                     pendrel::platform::FileAccess::Write);
}

// ---- Notes, contact block and e-mail ----------------------------------------

std::string TDATA_DLG::NotesFile() const {
  // The file belongs to the name and date as they now stand in the form; changing either one
  // points the notes button at another file.
  return pendrel::NotesFileName(FromQt(NameEdit->text()), TypedYear(), TypedMonth(),
                                DayEdit->value());
}

void TDATA_DLG::EditContact() {
  // Changes the member directly. It reaches the chart with the other fields on OK and is lost on
  // Cancel.
  pendrel::EditContactBlock(font(), Contact);
}

void TDATA_DLG::EditNotesFile() {
  pendrel::EditNotes(NotesFile());
}

void TDATA_DLG::SendEMail() {
  pendrel::SendMailTo(pendrel::ContactMailText(Contact), "", pendrel::MailBodyNow());
}

// ---- Keys and showing ------------------------------------------------------

bool TDATA_DLG::eventFilter(QObject* watched, QEvent* event) {
  // Run as a plain modal window, it has no dialog's Escape of its own; an
  // open list or calendar takes its Escape itself.
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && isVisible() &&
      QApplication::activePopupWidget() == nullptr) {
    Finish(pendrel::platform::mrCancel);
    // The key ends here, so neither the focused control nor its parents see it after the form has
    // closed.
    return true;
  }
  // A key goes to the focused widget first and, if not accepted, as the same event object on to
  // each parent. An x refused by the year field arrives again at the form; it is then equal to
  // typed_key_ and stops nothing. An x pressed on a button was not noted and sets the break flag.
  if (event->type() == QEvent::KeyPress && IsBreakKey(*static_cast<QKeyEvent*>(event))) {
    // A key a field did not take travels on to its parents: the letter was
    // typed into the field all the same.
    if (IsEditField(watched))
      typed_key_ = event;
    else if (event != typed_key_)
      pendrel::Program().GlobalBreakFlag = true;
  } else if (event->type() == QEvent::KeyRelease) {
    // Forgotten on release, as a later key event may lie at the same address and would be taken
    // for the noted one.
    typed_key_ = nullptr;
  }
  return TForm::eventFilter(watched, event);
}

void TDATA_DLG::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  Timer1->SetEnabled(true);
}

void TDATA_DLG::hideEvent(QHideEvent* event) {
  // The polling runs only while the form is on screen, however it came to be hidden.
  Timer1->SetEnabled(false);
  TForm::hideEvent(event);
}

void TDATA_DLG::changeEvent(QEvent* event) {
  TForm::changeEvent(event);
  // Becoming active, the dialog lets the messages that wait be handled once.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
    // Set before the events are handled, since they can bring another activation and would lead
    // back in here.
    activated_ = true;
    QCoreApplication::processEvents();
  }
}

// ---- Entry points -----------------------------------------------------------

namespace pendrel {

bool EditChartData(int chart, const QFont& /*font*/, const std::string& caption, int flags) {
  // Prepare and Accept index the program's charts without a test of their own. A bad number gives
  // the same false as Cancel, and nothing is stored in a chart.
  if (chart < 0 || chart >= kProgramChartCount) return false;
  TDATA_DLG form(QApplication::activeWindow());
  form.Prepare(chart, caption, flags);
  // Placed after Prepare, which has settled the size of the form.
  PlaceNearCursor(form, true, true);
  if (platform::ExecModal(form) != platform::mrOk) return false;
  // Stores while the form still exists, as the entered values live in its controls; it is
  // destroyed on return.
  form.Accept();
  return true;
}

void SynchronizeComputerClock() {
  const std::optional<TInternetTime> time = AskTimeServer();
  // An answer with a field that could not be read counts as no answer.
  if (!time || !time->Complete()) {
    NoConnection();
    return;
  }
  // Shows the two clocks compared; the computer's clock is read here, not set.
  platform::MessageBox(ClockComparisonText(*time, ReadComputerClock().UtcMoment), "Internet Time",
                       platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

void RegisterChartDataDialog() {
  // Fills the hooks through which the shell opens these dialogs, so this has to run before the
  // shell first uses them.
  ShellDialogs().EditChartData = &EditChartData;
  ShellDialogs().SynchronizeComputerClock = &SynchronizeComputerClock;
}

}  // namespace pendrel
