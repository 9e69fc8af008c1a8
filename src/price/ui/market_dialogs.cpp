/*
 * Runs two modal forms, one for a market's place, time zone and trading start, the other for its
 * trading days, hours and holidays. In both, the caller's record is copied into the form,
 * LoadControls fills the controls from it, and AcceptControls reads them back on OK; the caller's
 * record changes only after ExecModal returns mrOk. Finish is the common way out and stops the
 * timer that LoadControls started. The hook, the auto-close flag and the atlas function are single
 * objects for the whole program, and the holiday table is also kept outside the record.
 */
#include "price/ui/market_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "astro_kernel/atlas/atlas_towns.h"
#include "astro_kernel/ui/towns_dialog.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/source/market_location.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kTimerMs = 300;
// Marks a coordinate or zone that the atlas did not fill in. The variables start at this value and
// are compared with it after the call.
constexpr double kNoValue = 1e10;

QString Russian(const char8_t* text) {
  return ToQt(Cp1251(text));
}

using pendrel::NewMaskEdit;
using pendrel::NewNamedButton;
using pendrel::NewRadioButton;
using pendrel::NewRadioPair;

// Splitting keeps empty parts, so an empty memo gives one empty line rather than none, and a
// trailing line break adds an empty last line.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo) {
  std::vector<std::string> lines;
  for (const QString& line : memo.toPlainText().split('\n')) lines.push_back(FromQt(line));
  return lines;
}

void SetMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << ToQt(line);
  memo.setPlainText(text.join('\n'));
}

QString ClockText() {
  return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

}  // namespace

// ---- RUR_Data ------------------------------------------------------------

RUR_Data::RUR_Data(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("RUR_Data");
  setWindowTitle("   ");
  if (parent != nullptr) setFont(parent->font());

  Label1 = new QLabel("Trading starts at", this);
  Label1->setObjectName("Label1");
  HEditMask1 = NewMaskEdit(this, "HEditMask1", TEditMaskType::H12);
  HEditMask1->SetMaxValue(12);
  RadioButton1 = NewRadioButton(this, "RadioButton1", "am");
  RadioButton2 = NewRadioButton(this, "RadioButton2", "pm");
  RadioButton2->setChecked(true);
  // Radio buttons with the same parent exclude one another in Qt, so each of the four pairs gets
  // its own group box; otherwise choosing "pm" could clear "E" or "N".
  GroupBox2 = NewRadioPair(this, "GroupBox2", RadioButton1, RadioButton2);

  Label2 = new QLabel("Time zone", this);
  Label2->setObjectName("Label2");
  GreenEdit = NewMaskEdit(this, "GreenEdit", TEditMaskType::H24);
  GreenEdit->SetMaxValue(24);
  RadioButton3 = NewRadioButton(this, "RadioButton3", "E");
  RadioButton4 = NewRadioButton(this, "RadioButton4", "W");
  GroupBox1 = NewRadioPair(this, "GroupBox1", RadioButton3, RadioButton4);

  Label5 = new QLabel("Time zone history", this);
  Label5->setObjectName("Label5");
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BitBtn5 = NewNamedButton(this, "BitBtn5", "Clear");
  BitBtn5->setToolTip("Clear");
  BitBtn6 = NewNamedButton(this, "BitBtn6", "Default");

  Label3 = new QLabel("Latitude", this);
  Label3->setObjectName("Label3");
  LatEdit = NewMaskEdit(this, "LatEdit", TEditMaskType::L90);
  RadioN = NewRadioButton(this, "RadioN", "N");
  RadioS = NewRadioButton(this, "RadioS", "S");
  auto* GroupBox3 = NewRadioPair(this, "GroupBox3", RadioN, RadioS);
  Label4 = new QLabel("Longitude", this);
  Label4->setObjectName("Label4");
  LongEdit = NewMaskEdit(this, "LongEdit", TEditMaskType::L180);
  RadioE = NewRadioButton(this, "RadioE", "E");
  RadioW = NewRadioButton(this, "RadioW", "W");
  auto* GroupBox4 = NewRadioPair(this, "GroupBox4", RadioE, RadioW);

  BitBtn7 = NewNamedButton(this, "BitBtn7", "Exchange Location");
  BitBtn3 = NewNamedButton(this, "BitBtn3", "Atlas");
  BitBtn3->setToolTip("Atlas");
  Panel2 = new QLabel(this);
  Panel2->setObjectName("Panel2");
  Panel2->setStyleSheet("background-color: #FFFFE0;");
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn1->setDefault(true);
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Cancel");
  BitBtn4 = NewNamedButton(this, "BitBtn4", "Read");
  BitBtn4->hide();
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimerMs);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(HEditMask1, 0, 1);
  grid->addWidget(GroupBox2, 0, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(GreenEdit, 1, 1);
  grid->addWidget(GroupBox1, 1, 2);
  grid->addWidget(Label5, 2, 0);
  grid->addWidget(Memo1, 3, 0, 1, 2);
  auto* zone_buttons = new QVBoxLayout;
  zone_buttons->addWidget(BitBtn5);
  zone_buttons->addWidget(BitBtn6);
  zone_buttons->addStretch();
  grid->addLayout(zone_buttons, 3, 2);
  grid->addWidget(Label3, 4, 0);
  grid->addWidget(LatEdit, 4, 1);
  grid->addWidget(GroupBox3, 4, 2);
  grid->addWidget(Label4, 5, 0);
  grid->addWidget(LongEdit, 5, 1);
  grid->addWidget(GroupBox4, 5, 2);
  auto* panel = new QHBoxLayout;
  panel->addWidget(BitBtn7);
  panel->addWidget(BitBtn3);
  panel->addWidget(Panel2, 1);
  grid->addLayout(panel, 6, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn4);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  grid->addLayout(buttons, 7, 0, 1, 3);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { AcceptControls(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrCancel); });
  // Only the form's own copy is emptied. The caller's zone history stays as it was unless the user
  // then presses OK.
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    ZoneHistory.Clear();
    ListZoneHistory();
  });
  // The history shown becomes the program's default and is written to disk at once, so a later
  // Cancel does not take it back. If the write fails, the default in memory has still changed and
  // a message names the file.
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    pendrel::DefaultZoneHistory().Assign(ZoneHistory);
    const std::string file = pendrel::ProgramFilePath("") + "TZ.tz_def";
    if (!ZoneHistory.SaveToFile(file))
      pendrel::platform::ShowMessage("The file " + file + " could not be written.");
  });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    std::string name;
    double latitude = kNoValue, longitude = kNoValue, zone = kNoValue;
    // The text of this chart record is both the starting name for the atlas search and the place
    // where the chosen town's name is kept. At most 90 characters go in and at most 78 are stored
    // back.
    pendrel::TChartRec& market = pendrel::ProgramCharts()[2];
    if (!pendrel::AtlasTownSelection() ||
        !pendrel::AtlasTownSelection()(market.BirthData.Text.substr(0, 90), name, latitude,
                                       longitude, zone))
      return;
    // Without both coordinates the choice is dropped before anything is touched, so the name and
    // the controls always change together.
    if (latitude >= kNoValue || longitude >= kNoValue) return;
    market.BirthData.Text = name.substr(0, 78);
    // The edit holds the size and the radio pair holds the sign: -40 is shown as 40 with S.
    // AcceptControls puts the two together again.
    LatEdit->SetValue(std::fabs(latitude));
    (latitude > 0 ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(std::fabs(longitude));
    (longitude > 0 ? RadioE : RadioW)->setChecked(true);
    // The zone is optional: when the atlas leaves it unset, the edit and its E/W pair keep what
    // they had. A zone of 0 counts as E here.
    if (zone < kNoValue) {
      (zone >= 0 ? RadioButton3 : RadioButton4)->setChecked(true);
      GreenEdit->SetValue(std::fabs(zone));
    }
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    const auto file = pendrel::platform::OpenFileDialog("", pendrel::ProgramFilePath(""),
                                                        "Time Zone History (*.TZ *.tz)");
    if (!file) return;
    ZoneHistory.LoadFromFile(*file);
    ListZoneHistory();
  });
  // Besides refreshing the clock, each tick looks at the auto-close flag. Code elsewhere can set
  // the form's modalResult property and then the flag, and the form closes with that result within
  // about 300 ms.
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (pendrel::MarketDialogAutoClose()) Finish(property("modalResult").toInt());
    Panel2->setText(ClockText());
  });
  resize(420, 420);
}

RUR_Data::~RUR_Data() {
  // Drops a hook that was set but not used, so that it cannot run on the next market dialog, whose
  // owner did not ask for it.
  pendrel::MarketDialogHook() = nullptr;
}

// The caption, the edit and the am/pm pair are switched together, so the row never looks half
// editable. The value still passes through LoadControls and AcceptControls when the row is
// disabled.
void RUR_Data::EnableTradingStart(bool enabled) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{HEditMask1, GroupBox2, RadioButton1, RadioButton2, Label1})
    w->setEnabled(enabled);
}

void RUR_Data::ListZoneHistory() {
  std::vector<std::string> lines;
  ZoneHistory.ListToStrings(lines);
  SetMemoLines(*Memo1, lines);
}

// Fills the controls from the form's public fields, so the caller must set TradingStart,
// ZoneOffset, the coordinates and ZoneHistory first. It also starts the timer, which Finish stops.
void RUR_Data::LoadControls() {
  // The flag outlives the form, so it is reset before the timer starts; a value left from an
  // earlier dialog would close this one at the first tick.
  pendrel::MarketDialogAutoClose() = false;
  Label1->setText(Russian(u8"Начало торгов"));
  Label2->setText(Russian(u8"Временная Зона"));
  Label3->setText(Russian(u8"Широта"));
  Label4->setText(Russian(u8"Долгота"));
  BitBtn2->setText(Russian(u8"Отмена"));
  BitBtn3->setText(Russian(u8"Атлас"));

  // Splits a 24-hour decimal time for the 12-hour edit: 14.5 becomes 2.5 with pm, 9.5 stays 9.5
  // with am. The edit takes packed degrees-minutes form, hence the conversion.
  const bool pm = TradingStart >= 12;
  (pm ? RadioButton2 : RadioButton1)->setChecked(true);
  HEditMask1->SetValue(pendrel::DecimalToPackedDMS(pm ? TradingStart - 12 : TradingStart));
  GreenEdit->SetValue(pendrel::DecimalToPackedDMS(std::fabs(ZoneOffset)));
  (ZoneOffset > 0 ? RadioButton3 : RadioButton4)->setChecked(true);
  // Coordinates go to the edits without the packing used for the hours and the zone, and
  // AcceptControls reads them back the same way. Converting on one side only would change the
  // place at every OK.
  LatEdit->SetValue(std::fabs(Latitude));
  (Latitude > 0 ? RadioN : RadioS)->setChecked(true);
  LongEdit->SetValue(std::fabs(Longitude));
  (Longitude > 0 ? RadioE : RadioW)->setChecked(true);
  // The atlas needs both its index and a selection function; without either the button stays grey.
  BitBtn3->setEnabled(pendrel::AtlasIndexExists() && pendrel::AtlasTownSelection() != nullptr);
  ListZoneHistory();

  // The menu is rebuilt at each load. Clearing it deletes the old actions together with their
  // connections, so a preset cannot be listed or triggered twice.
  PopupMenu1->clear();
  for (const std::string& preset : pendrel::ExchangeLocationPresets()) {
    QAction* item = PopupMenu1->addAction(ToQt(preset));
    // The item's text is turned back into the program's encoding and serves as the preset name, so
    // the visible text must be exactly what ExchangeLocationFile expects. The captured item
    // belongs to the menu and lives as long as this connection does.
    connect(item, &QAction::triggered, this,
            [this, item] { ChooseExchangeLocation(FromQt(item->text())); });
  }
  Panel2->setText(ClockText());
  Timer1->start();
}

// Loads a preset's zone history and then whatever coordinates and zone its file holds. It changes
// only the form: the history in ZoneHistory, the rest in the controls, where AcceptControls picks
// it up on OK.
void RUR_Data::ChooseExchangeLocation(const std::string& preset) {
  const std::string file = pendrel::ExchangeLocationFile(preset);
  // The menu was built when the dialog opened; the file may have gone since.
  if (pendrel::platform::FindFileIgnoringCase(file).empty()) {
    pendrel::platform::ShowMessage("The time zone file " + file + " is not found.");
    return;
  }
  ZoneHistory.LoadFromFile(file);
  QCoreApplication::processEvents();
  if (const auto location = pendrel::ReadExchangeLocation(file)) {
    // Each of the three parts may be absent, and a missing one leaves its edit and radio pair as
    // they were. The value carries no sign; NorthOrEast chooses N or E when true, S or W when
    // false.
    if (location->Latitude) {
      LatEdit->SetValue(location->Latitude->Value);
      (location->Latitude->NorthOrEast ? RadioN : RadioS)->setChecked(true);
    }
    if (location->Longitude) {
      LongEdit->SetValue(location->Longitude->Value);
      (location->Longitude->NorthOrEast ? RadioE : RadioW)->setChecked(true);
    }
    if (location->Zone) {
      GreenEdit->SetValue(location->Zone->Value);
      (location->Zone->NorthOrEast ? RadioButton3 : RadioButton4)->setChecked(true);
    }
  }
  // Listed last and outside the test above, so the memo shows the loaded history even when the
  // file gives no location.
  ListZoneHistory();
}

// Reverses LoadControls: 2.5 with pm gives 14.5, and a zone of 5 with W gives -5. The fields must
// be complete before Finish, because EditMarketLocation copies them as soon as the modal run ends.
void RUR_Data::AcceptControls() {
  TradingStart =
      pendrel::PackedDMSToDecimal(HEditMask1->Value()) + (RadioButton1->isChecked() ? 0 : 12);
  ZoneOffset = pendrel::PackedDMSToDecimal(GreenEdit->Value());
  // The sign is applied after unpacking, so PackedDMSToDecimal sees only the unsigned value from
  // the edit.
  if (RadioButton4->isChecked()) ZoneOffset = -ZoneOffset;
  Longitude = RadioE->isChecked() ? LongEdit->Value() : -LongEdit->Value();
  Latitude = RadioN->isChecked() ? LatEdit->Value() : -LatEdit->Value();
  Finish(pendrel::platform::mrOk);
}

// Runs the pending hook once, with the form already on screen, so that the code which set it can
// work the controls.
void RUR_Data::Activated() {
  QCoreApplication::processEvents();
  if (auto hook = std::move(pendrel::MarketDialogHook())) {
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    // Doing this before the call means a second showing, even one caused by the hook itself, does
    // not run the same hook again.
    pendrel::MarketDialogHook() = nullptr;
    hook(*this);
  }
}

// Every way out through the buttons or the auto-close comes here. The result is stored before the
// form hides, so it is in place when the modal run ends and ExecModal's caller compares it.
void RUR_Data::Finish(int result) {
  Timer1->stop();
  setProperty("modalResult", result);
  hide();
}

void RUR_Data::keyPressEvent(QKeyEvent* event) {
  const QString key = event->text();
  // The two code points are the small and capital Cyrillic letter on the X key, so the break key
  // works in either keyboard layout. Qt passes a key to the form only when the focused control
  // does not take it, so an x typed into the memo is just text.
  if (key == "x" || key == "X" || key == QString(QChar(0x0447)) || key == QString(QChar(0x0427)))
    pendrel::Program().GlobalBreakFlag = true;
  TForm::keyPressEvent(event);
}

void RUR_Data::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // The zero delay puts Activated off until control is back in the event loop, after the show
  // event has been dealt with; a direct call would run the hook while the form is still being
  // shown.
  QTimer::singleShot(0, this, [this] { Activated(); });
}

// ---- TDD_TradeDays -------------------------------------------------------

TDD_TradeDays::TDD_TradeDays(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("TDD_TradeDays");
  setWindowTitle("Trade Days (Hours)");

  Panel2 = new QLabel(this);
  Panel2->setObjectName("Panel2");
  Panel2->setStyleSheet("background-color: #FFFFE0; font-weight: bold;");
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({"Daily (EOD), Weekly, Monthly", "Daily Intraday", "Weekly Intraday"});
  CheckBox8 = new QCheckBox("Exclude Saturday, Sunday", this);
  CheckBox8->setObjectName("CheckBox8");

  GroupBox2 = new QGroupBox("Trade Hours", this);
  GroupBox2->setObjectName("GroupBox2");
  HEditMask1 = NewMaskEdit(GroupBox2, "HEditMask1", TEditMaskType::H24);
  HEditMask2 = NewMaskEdit(GroupBox2, "HEditMask2", TEditMaskType::H24);
  CheckBox1 = new QCheckBox("And", GroupBox2);
  CheckBox1->setObjectName("CheckBox1");
  Label3 = new QLabel("from", GroupBox2);
  Label3->setObjectName("Label3");
  HEditMask5 = NewMaskEdit(GroupBox2, "HEditMask5", TEditMaskType::H24);
  Label4 = new QLabel("to", GroupBox2);
  Label4->setObjectName("Label4");
  HEditMask6 = NewMaskEdit(GroupBox2, "HEditMask6", TEditMaskType::H24);
  Panel6 = new QLabel("Use Military Time (0..24)", GroupBox2);
  Panel6->setObjectName("Panel6");
  auto* daily = new QGridLayout(GroupBox2);
  daily->addWidget(HEditMask1, 0, 1);
  daily->addWidget(HEditMask2, 0, 3);
  daily->addWidget(CheckBox1, 1, 0);
  daily->addWidget(Label3, 1, 1);
  daily->addWidget(HEditMask5, 1, 2);
  daily->addWidget(Label4, 1, 3);
  daily->addWidget(HEditMask6, 1, 4);
  daily->addWidget(Panel6, 2, 0, 1, 5);

  GroupBox1 = new QGroupBox("Trade Hours", this);
  GroupBox1->setObjectName("GroupBox1");
  // Sunday comes first and the list index is the record's day less 1: "Su" at index 0 is day 1 and
  // "Sa" at index 6 is day 7. Both combo boxes and the load and accept steps depend on this order.
  const QStringList days{"Su", "Mo", "Tu", "Wd", "Th", "Fr", "Sa"};
  ComboBox2 = new QComboBox(GroupBox1);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->addItems(days);
  HEditMask3 = NewMaskEdit(GroupBox1, "HEditMask3", TEditMaskType::H24);
  ComboBox3 = new QComboBox(GroupBox1);
  ComboBox3->setObjectName("ComboBox3");
  ComboBox3->addItems(days);
  HEditMask4 = NewMaskEdit(GroupBox1, "HEditMask4", TEditMaskType::H24);
  Panel1 = new QLabel("Use Military Time (0..24)", GroupBox1);
  Panel1->setObjectName("Panel1");
  auto* weekly = new QGridLayout(GroupBox1);
  weekly->addWidget(ComboBox2, 0, 0);
  weekly->addWidget(HEditMask3, 0, 1);
  weekly->addWidget(ComboBox3, 1, 0);
  weekly->addWidget(HEditMask4, 1, 1);
  weekly->addWidget(Panel1, 2, 0, 1, 2);

  GroupBox5 = new QGroupBox("Holidays", this);
  GroupBox5->setObjectName("GroupBox5");
  Memo1 = new QPlainTextEdit(GroupBox5);
  Memo1->setObjectName("Memo1");
  Panel7 = new QLabel("mm;dd", GroupBox5);
  Panel7->setObjectName("Panel7");
  Panel7->setStyleSheet("color: red; font-weight: bold;");
  auto* holidays = new QVBoxLayout(GroupBox5);
  holidays->addWidget(Panel7);
  holidays->addWidget(Memo1);

  // All six edits take hours from 0 to 24, so a session can be entered as ending at 24.
  for (THEditMask* edit : {HEditMask1, HEditMask2, HEditMask3, HEditMask4, HEditMask5, HEditMask6})
    edit->SetMaxValue(24);

  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn1->setDefault(true);
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Cancel");
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimerMs);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel2);
  layout->addWidget(ComboBox1);
  layout->addWidget(CheckBox8);
  layout->addWidget(GroupBox2);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox5);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);

  // Connected after the items were added, so filling the list does not trigger it.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ShowModeControls(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    AcceptControls();
    Finish(pendrel::platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrCancel); });
  // The second session's controls follow the "And" box by polling instead of a signal, so they may
  // lag a click by up to 300 ms. They also follow when LoadControls or AcceptControls changes the
  // box.
  connect(Timer1, &QTimer::timeout, this, [this] {
    const bool second = CheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, HEditMask5, Label4, HEditMask6})
      w->setEnabled(second);
  });
  resize(360, 420);
}

// Fills the controls from Record, which the caller must set first, and from the program's holiday
// table, which is not part of Record.
void TDD_TradeDays::LoadControls() {
  SetMemoLines(*Memo1, pendrel::HolidayLines(pendrel::HolidayTable()));
  ComboBox1->setCurrentIndex(Record.Mode);
  CheckBox8->setChecked(Record.NoWeekends);
  HEditMask1->SetValue(pendrel::DecimalToPackedDMS(Record.Open));
  HEditMask2->SetValue(pendrel::DecimalToPackedDMS(Record.Close));
  // Days are stored from 1 and listed from 0: a stored 2 selects index 1, "Mo".
  ComboBox2->setCurrentIndex(Record.WeekOpenDay - 1);
  HEditMask3->SetValue(pendrel::DecimalToPackedDMS(Record.WeekOpenHour));
  ComboBox3->setCurrentIndex(Record.WeekCloseDay - 1);
  HEditMask4->SetValue(pendrel::DecimalToPackedDMS(Record.WeekCloseHour));
  // Needed even after setting the index above: the box already stands at 0 once its items are
  // added, so a record with mode 0 raises no change signal and the groups of the other modes would
  // stay visible.
  ShowModeControls();
  HEditMask5->SetValue(pendrel::DecimalToPackedDMS(Record.Open2));
  HEditMask6->SetValue(pendrel::DecimalToPackedDMS(Record.Close2));
  // There is no separate flag for a second session: both hours at 0 mean none. Hours of 19 and 22
  // add up to 41 and tick the box, 0 and 0 leave it clear.
  CheckBox1->setChecked(Record.Open2 + Record.Close2 != 0);
  Timer1->start();
}

// Mode 0 shows the weekend box alone, mode 1 adds the daily hours, and mode 2 shows only the
// weekly ones. Hidden controls keep their values.
void TDD_TradeDays::ShowModeControls() {
  const int mode = ComboBox1->currentIndex();
  CheckBox8->setVisible(mode == 0 || mode == 1);
  GroupBox2->setVisible(mode == 1);
  GroupBox1->setVisible(mode == 2);
}

// Reads every control, including those hidden in the present mode, so hours entered for another
// mode are stored too. Holidays go straight into the program's table, which is why this runs on OK
// and not on Cancel.
void TDD_TradeDays::AcceptControls() {
  pendrel::HolidaysFromLines(pendrel::HolidayTable(), MemoLines(*Memo1));
  // A combo box with no selection reports -1, which would become 255 in the unsigned byte; the
  // lower limit turns it into mode 0.
  Record.Mode = static_cast<std::uint8_t>(std::max(0, ComboBox1->currentIndex()));
  Record.NoWeekends = CheckBox8->isChecked();
  Record.Open = HEditMask1->RealValue();
  Record.Close = HEditMask2->RealValue();
  Record.WeekOpenDay = ComboBox2->currentIndex() + 1;
  Record.WeekOpenHour = HEditMask3->RealValue();
  Record.WeekCloseDay = ComboBox3->currentIndex() + 1;
  Record.WeekCloseHour = HEditMask4->RealValue();
  if (CheckBox1->isChecked()) {
    Record.Open2 = HEditMask5->RealValue();
    Record.Close2 = HEditMask6->RealValue();
  } else {
    // Zeroing both hours is how "no second session" is recorded, whatever the disabled edits still
    // show.
    Record.Open2 = Record.Close2 = 0;
  }
  // Brings the box into line with the stored hours: ticked with both edits at 0, it is cleared,
  // just as LoadControls would show it.
  CheckBox1->setChecked(Record.Open2 + Record.Close2 != 0);
}

// Stops the polling timer and leaves the result in the property before hiding. It reads no
// controls, so the OK handler has to call AcceptControls first.
void TDD_TradeDays::Finish(int result) {
  Timer1->stop();
  setProperty("modalResult", result);
  hide();
}

// ---- Running them --------------------------------------------------------

namespace pendrel {

// Returns a reference to one object for the whole program, made at the first call. Callers assign
// through it, and the next market dialog to be shown takes the function out and empties it.
std::function<void(RUR_Data&)>& MarketDialogHook() {
  static std::function<void(RUR_Data&)> hook;
  return hook;
}

bool& MarketDialogAutoClose() {
  static bool flag = false;
  return flag;
}

// Starts with the built-in atlas, and callers can put another function in its place or empty it,
// which disables the atlas button at the next load.
AtlasTownHook& AtlasTownSelection() {
  static AtlasTownHook hook = [](const std::string& start, std::string& name, double& latitude,
                                 double& longitude, double& zone) {
    // The outputs change order here: the hook lists latitude, longitude, zone, while the atlas
    // takes zone, longitude, latitude. All three are doubles, so the compiler would not notice a
    // mix-up.
    return SelectTownFromAtlas(nullptr, start, name, kMarketAtlasMoment, zone, longitude, latitude,
                               static_cast<int>(kAtlasTownNameMax));
  };
  return hook;
}

// Edits copies of the location and zone history and writes both back only on OK; any other result
// returns false with the caller's values as they were.
bool EditMarketLocation(TMarketLocation& location, T_TZ& zone, bool trading_start_enabled,
                        QWidget* owner) {
  RUR_Data form(owner);
  form.TradingStart = location.TradingStart;
  form.ZoneOffset = location.ZoneOffset;
  form.Latitude = location.Latitude;
  form.Longitude = location.Longitude;
  form.ZoneHistory.Assign(zone);
  form.EnableTradingStart(trading_start_enabled);
  // Comes after the assignments above, because LoadControls reads the form's fields once and does
  // not follow later changes to them.
  form.LoadControls();
  if (platform::ExecModal(form) != platform::mrOk) return false;
  // Filled by position, so the order must match the members of TMarketLocation: trading start,
  // zone offset, latitude, longitude.
  location = {form.TradingStart, form.ZoneOffset, form.Latitude, form.Longitude};
  zone.Assign(form.ZoneHistory);
  return true;
}

bool EditTradeDays(TTradeTime& record, const std::string& title) {
  // The form works on its own copy of the record, with the active window as parent, or none when
  // no window of the program is active.
  TDD_TradeDays form(QApplication::activeWindow());
  form.Record = record;
  // An empty title hides the yellow caption panel instead of leaving a blank strip.
  form.Panel2->setVisible(!title.empty());
  form.Panel2->setText(ToQt(title));
  form.LoadControls();
  if (platform::ExecModal(form) != platform::mrOk) return false;
  // Reached on OK only. The holiday table needs no copying here, since AcceptControls has already
  // updated it.
  record = form.Record;
  return true;
}

}  // namespace pendrel
