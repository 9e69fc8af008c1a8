/*
 * Finds the astrological events of one or more days for a chosen place, lists them and sounds
 * alarms before the ones the user arms. BitBtn1Click gathers the controls into settings and a
 * place, runs ComputeDailyEvents and hands a finished result to ListEvents. From then on a row
 * number means the same event in ListBox1, DayHits and, for the first kMarkedLines rows,
 * AlarmMarks and FutureMarks. One timer checks these marks against universal time, the other shows
 * the local clock. The calculation handles window messages while it runs, so running_, BreakFlag
 * and close_pending_ guard against a second start and a close in the middle.
 */
#include "astrology/ui/tools/daily_aspects_window.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/ui/towns_dialog.h"
#include "astrology/chart_data/chart_data_fields.h"
#include "events/models/formula_models.h"
#include "events/records/event_kind.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/table_output.h"
#include "foundation/ui/window_sizes.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/sound.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/ui/window_registry.h"

using namespace pendrel;
using pendrel::platform::ToQt;

namespace {

// The alarm check runs every two seconds, so an alarm can come up to that much after its lead time
// is reached.
constexpr int kAlarmMs = 2000;
constexpr int kClockMs = 1000;
// Height of a list row in pixels. The list's font and DrawLine both take two pixels less, 16, so a
// change here keeps text and row in step.
constexpr int kItemHeight = 18;
constexpr int kMostSetMembers = 100;
constexpr int kTextLeft = 20;
constexpr int kMostNameLength = 255;
constexpr platform::TColor kPastColour = 0x808080;

QString Russian(const char8_t* text) {
  return ToQt(platform::Cp1251(text));
}

// In calendar order, as the index in ComboBox1 is the month less one: FormShow sets month - 1 and
// ComboBox1Change adds the 1 back.
const char8_t* const kMonths[12] = {u8"Январь",   u8"Февраль", u8"Март",   u8"Апрель",
                                    u8"Май",      u8"Июнь",    u8"Июль",   u8"Август",
                                    u8"Сентябрь", u8"Октябрь", u8"Ноябрь", u8"Декабрь"};

using pendrel::NewNamedCheck;

// The computer's clock as a moment; `local` gives its local date and time,
// else universal time.
double ClockMoment(bool local) {
  // Date and time come from one reading of the clock, so they cannot fall on different sides of
  // midnight. The time is passed on as decimal hours: 14:30:00 gives 14 + 30 / 60 = 14.5.
  QDateTime at = QDateTime::fromMSecsSinceEpoch(platform::WallClockMs());
  if (!local) at = at.toUTC();
  const QTime time = at.time();
  return DateToCenturies(
      at.date().year(), at.date().month(), at.date().day(),
      time.hour() + time.minute() / 60.0 + time.second() / 3600.0 + time.msec() / 3.6e6);
}

// Paints the list's background and leaves text and marks to the window's DrawLine, as the marks
// are kept there by row and not in the items. The list is its parent and deletes it; the window
// pointer is only borrowed.
class LineDelegate : public QStyledItemDelegate {
 public:
  LineDelegate(const TD_History* window, QListWidget* list)
      : QStyledItemDelegate(list), window_(window) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? option.palette.highlight() : QBrush(Qt::white));
    // A selected or focused row is not plain, and DrawLine then uses the palette's highlighted
    // text colour instead of the black or grey that tells future from past.
    const bool plain = !selected && !(option.state & QStyle::State_HasFocus);
    window_->DrawLine(*painter, option.rect, index.row(), plain);
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {100, kItemHeight};
  }

 private:
  const TD_History* window_;
};

}  // namespace

TD_History::TD_History(QWidget* parent)
    : TAjustXYForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("D_History");
  setWindowTitle(Russian(u8"Аспекты на день"));
  // The window is deleted once a close is accepted. This is why closeEvent refuses to close while
  // BitBtn1Click is still at work on the members.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildLeftPanel());
  layout->addWidget(BuildRightSide(), 1);
  resize(820, 600);

  Timer1 = new platform::TTimer(this);
  Timer1->SetInterval(kAlarmMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  // The alarm timer may run before there are events: Timer1Timer returns at once while the list is
  // empty.
  Timer1->SetEnabled(true);
  Timer2 = new platform::TTimer(this);
  Timer2->SetInterval(kClockMs);
  Timer2->OnTimer = [this] { Timer2Timer(); };
  Timer2->SetEnabled(true);
}

TD_History::~TD_History() = default;

QWidget* TD_History::BuildLeftPanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(BuildDateBox());
  column->addWidget(BuildSwitches());
  column->addStretch(1);
  return panel;
}

QWidget* TD_History::BuildDateBox() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  ComboBox1 = Named(new QComboBox(box), "ComboBox1");
  for (const char8_t* month : kMonths) ComboBox1->addItem(Russian(month));
  SpinEdit1 = NamedSpin(box, "SpinEdit1", -1000, 3000, 2000);
  row->addWidget(ComboBox1, 1);
  row->addWidget(SpinEdit1);
  column->addLayout(row);
  Calendar1 = Named(new QCalendarWidget(box), "Calendar1");
  Calendar1->setGridVisible(true);
  Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // The calendar's own month and year bar is hidden, as the controls above the calendar take its
  // place.
  Calendar1->setNavigationBarVisible(false);
  column->addWidget(Calendar1);
  // The signal activated comes from a choice by the user only, so setCurrentIndex in FormShow does
  // not run ComboBox1Change.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
  return box;
}

QWidget* TD_History::BuildSwitches() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  CheckBox1 = NewNamedCheck(box, "CheckBox1", Russian(u8"Аспекты Натал/Транз"), true);
  CheckBox2 = NewNamedCheck(box, "CheckBox2", Russian(u8"Аспекты Транз/Транз"), true);
  CheckBox3 = NewNamedCheck(box, "CheckBox3", Russian(u8"Вхождение в Знак"), true);
  CheckBox4 = NewNamedCheck(box, "CheckBox4", Russian(u8"Вхождение в Дом"), true);
  CheckBox5 = NewNamedCheck(box, "CheckBox5", Russian(u8"Направление Движения"), true);
  CheckBox7 = NewNamedCheck(box, "CheckBox7", "Planetary Hours", false);
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox7})
    column->addWidget(c);
  BitBtn3 = NewNamedButton(box, "BitBtn3", Russian(u8"Радикальные Объекты"));
  BitBtn4 = NewNamedButton(box, "BitBtn4", Russian(u8"Транзит. Объекты"));
  BitBtn2 = NewNamedButton(box, "BitBtn2", Russian(u8"Аспекты"));
  for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn2}) column->addWidget(b);
  Gauge1 = Named(new QProgressBar(box), "Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->hide();
  column->addWidget(Gauge1);
  auto* days = new QHBoxLayout;
  days->addWidget(NewNamedLabel(box, "Label1", Russian(u8"на")));
  SpinEdit2 = NamedSpin(box, "SpinEdit2", 1, kMostDailyDays, 1);
  days->addWidget(SpinEdit2);
  days->addWidget(NewNamedLabel(box, "Label2", "d."));
  days->addStretch(1);
  column->addLayout(days);
  BitBtn1 = NewNamedButton(box, "BitBtn1", Russian(u8"Пересчет"));
  BitBtn7 = NewNamedButton(box, "BitBtn7", Russian(u8"Прервать"));
  // The break button is enabled only for the length of a calculation; BitBtn1Click swaps it with
  // the start button.
  BitBtn7->setEnabled(false);
  column->addWidget(BitBtn1);
  column->addWidget(BitBtn7);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  return box;
}

QWidget* TD_History::BuildRightSide() {
  auto* side = new QWidget(this);
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(0, 0, 0, 0);
  Panel4 = Named(new QLabel(side), "Panel4");
  Panel4->setAlignment(Qt::AlignCenter);
  Panel4->setFrameShape(QFrame::Panel);
  Panel4->setFrameShadow(QFrame::Sunken);
  QFont bold = Panel4->font();
  bold.setBold(true);
  Panel4->setFont(bold);
  Panel4->setStyleSheet("color: red;");
  column->addWidget(Panel4);
  PageControl1 = Named(new QTabWidget(side), "PageControl1");
  auto* page = new QWidget(PageControl1);
  auto* page_column = new QVBoxLayout(page);
  ListBox1 = Named(new QListWidget(page), "ListBox1");
  // The rows hold text in the glyph font's own characters, so the list needs this font as well as
  // DrawLine.
  QFont glyphs(platform::kGlyphFontName);
  glyphs.setPixelSize(kItemHeight - 2);
  ListBox1->setFont(glyphs);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setItemDelegate(new LineDelegate(this, ListBox1));
  page_column->addWidget(ListBox1, 1);
  page_column->addWidget(BuildPlacePanel());
  PageControl1->addTab(page, QString());
  column->addWidget(PageControl1, 1);
  Memo1 = Named(new QPlainTextEdit(side), "Memo1");
  Memo1->setReadOnly(true);
  // Room for about four lines of text; the 12 extra pixels are for the frame and margins.
  Memo1->setMaximumHeight(4 * Memo1->fontMetrics().lineSpacing() + 12);
  column->addWidget(Memo1);
  // Bound to the current row and not to a mouse click, so the arrow keys bring up the text of an
  // event too. It also fires with row -1 when the list is cleared, which ListBox1Click has to
  // allow for.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  return side;
}

QWidget* TD_History::BuildPlacePanel() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  GreenEdit = NewMaskEdit(panel, "GreenEdit", TEditMaskType::H24);
  RadioZoneE = NewRadioButton(panel, "RadioZoneE", "E");
  RadioZoneW = NewRadioButton(panel, "RadioZoneW", "W");
  LatEdit = NewMaskEdit(panel, "LatEdit", TEditMaskType::L90);
  RadioN = NewRadioButton(panel, "RadioN", "N");
  RadioS = NewRadioButton(panel, "RadioS", "S");
  LongEdit = NewMaskEdit(panel, "LongEdit", TEditMaskType::L180);
  RadioE = NewRadioButton(panel, "RadioE", "E");
  RadioW = NewRadioButton(panel, "RadioW", "W");
  // The table copies the pointers, so the edits and radio buttons must be created before it. Each
  // row of it becomes a grid row of label, size and direction.
  const struct {
    const char* label;
    const char8_t* text;
    THEditMask* edit;
    QGroupBox* pair;
  } rows[] = {
      {"Label3", u8"Поправка", GreenEdit, NewRadioPair(panel, "GroupBox1", RadioZoneE, RadioZoneW)},
      {"Label4", u8"Широта", LatEdit, NewRadioPair(panel, "GroupBox2", RadioN, RadioS)},
      {"Label5", u8"Долгота", LongEdit, NewRadioPair(panel, "GroupBox3", RadioE, RadioW)},
  };
  // The fields as wide as their texts.
  const int digit = fontMetrics().horizontalAdvance('0');
  int r = 0;
  for (const auto& row : rows) {
    row.edit->setMinimumWidth(16 * digit);
    grid->addWidget(NewNamedLabel(panel, row.label, Russian(row.text)), r, 0);
    grid->addWidget(row.edit, r, 1);
    grid->addWidget(row.pair, r, 2);
    ++r;
  }
  BitBtn6 = NewNamedButton(panel, "BitBtn6", "Atlas");
  BitBtn6->setToolTip("Atlas");
  BitBtn5 = NewNamedButton(panel, "BitBtn5", "Table");
  BitBtn5->setToolTip("Table");
  BitBtn8 = NewNamedButton(panel, "BitBtn8", "HTML");
  BitBtn8->setToolTip("HTML Document");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BitBtn6, BitBtn5, BitBtn8}) buttons->addWidget(b);
  // Spans the three grid rows of zone, latitude and longitude, beside them in column 3.
  grid->addLayout(buttons, 0, 3, 3, 1);
  CheckBox6 = NewNamedCheck(panel, "CheckBox6", Russian(u8"Будильник"), true);
  SpinEdit3 = NamedSpin(panel, "SpinEdit3", 0, 300, 10);
  auto* alarm = new QHBoxLayout;
  alarm->addWidget(CheckBox6);
  alarm->addWidget(SpinEdit3);
  alarm->addWidget(NewNamedLabel(panel, "Label6", Russian(u8"минут")));
  alarm->addStretch(1);
  grid->addLayout(alarm, 0, 4, 1, 1);
  grid->setColumnStretch(5, 1);
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  return panel;
}

void TD_History::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  // Only the first show loads the settings and the place. A later one, such as after showNormal in
  // Timer1Timer, must not wipe the events and marks.
  if (shown_) return;
  shown_ = true;
  CentreOnScreen(*this);
  FormShow();
}

void TD_History::FormShow() {
  Memo1->hide();
  const TChartRec& natal = ProgramCharts()[0];
  Settings = TDailyAspectSettings();
  Settings.RadixSet = ObjectSet();
  // The natal objects with flag 1 are the starting choice, set before the settings file is read so
  // that the read works on top of them. BitBtn3Click offers each object whose flag is not 0, which
  // can be more than these.
  for (int k = 0; k < kChartObjectCount; ++k)
    if (natal.ObjectFlags[static_cast<std::size_t>(k)] == 1) Settings.RadixSet.Add(k);
  ReadDailyAspectSettings(ProgramFilePath("") + kDailyAspectsFileName, Settings);
  CheckBox1->setChecked(Settings.CheckBox1);
  CheckBox2->setChecked(Settings.CheckBox2);
  CheckBox3->setChecked(Settings.CheckBox3);
  CheckBox4->setChecked(Settings.CheckBox4);
  CheckBox5->setChecked(Settings.CheckBox5);
  SpinEdit2->setValue(Settings.SpinEdit2);

  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  // The local date is used here, so the calendar opens on the user's own day even when the
  // universal date is already another.
  CenturiesToDate(ClockMoment(true), year, month, day, hours, packed);
  SpinEdit1->setValue(year);
  ComboBox1->setCurrentIndex(month - 1);
  Calendar1->setSelectedDate(QDate(year, month, day));
  Calendar1->setCurrentPage(year, month);

  DayHits = std::make_unique<TSingleEventsList>();
  AlarmMarks.clear();
  FutureMarks.clear();
  const TBirthData& place = ProgramCharts()[2].BirthData;
  // Zone, latitude and longitude are shown as a size in the edit and a sign in the radio pair: a
  // latitude of -33 becomes 33 with S. Zero counts as E or N.
  GreenEdit->SetValue(std::fabs(place.TimeZone));
  (place.TimeZone >= 0 ? RadioZoneE : RadioZoneW)->setChecked(true);
  LatEdit->SetValue(std::fabs(place.Latitude));
  (place.Latitude >= 0 ? RadioN : RadioS)->setChecked(true);
  LongEdit->SetValue(std::fabs(place.Longitude));
  (place.Longitude >= 0 ? RadioE : RadioW)->setChecked(true);
  MemoInfo = std::make_unique<TMemoInfo>(ProgramFilePath("") + kInterpretationFileName);
  // Fills the clock panel at once; the timer alone would leave it blank for the first second.
  Timer2Timer();
}

void TD_History::closeEvent(QCloseEvent* event) {
  // Set even when no calculation runs, which does no harm as BitBtn1Click clears it at its start.
  BreakFlag = true;
  if (running_) {
    // The loop ends after its current step and closes the window then.
    close_pending_ = true;
    event->ignore();
    return;
  }
  TAjustXYForm::closeEvent(event);
  // The base form may refuse the close. The timers stop and the settings are written only when the
  // window is really going.
  if (!event->isAccepted()) return;
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  // Before the first show the controls do not hold the loaded settings yet, and writing them would
  // replace the file with the starting values.
  if (shown_) WriteSettings();
}

void TD_History::keyPressEvent(QKeyEvent* event) {
  if (IsBreakKey(event->text())) Program().GlobalBreakFlag = true;
  TAjustXYForm::keyPressEvent(event);
}

TDailyAspectSettings TD_History::CurrentSettings() const {
  // Starts from Settings because the object and aspect sets live only there, changed by their
  // dialogs; the check boxes and the number of days come from the controls.
  TDailyAspectSettings s = Settings;
  s.CheckBox1 = CheckBox1->isChecked();
  s.CheckBox2 = CheckBox2->isChecked();
  s.CheckBox3 = CheckBox3->isChecked();
  s.CheckBox4 = CheckBox4->isChecked();
  s.CheckBox5 = CheckBox5->isChecked();
  s.SpinEdit2 = SpinEdit2->value();
  s.PlanetaryHours = CheckBox7->isChecked();
  return s;
}

void TD_History::WriteSettings() const {
  const std::string file = ProgramFilePath("") + kDailyAspectsFileName;
  if (!WriteDailyAspectSettings(file, CurrentSettings()))
    platform::ShowFileError(file, platform::FileAccess::Write);
}

double TD_History::ZoneHours() const {
  // The edit holds packed degrees and minutes, so the value is turned into decimal hours before
  // the sign is put on. East is positive.
  return SignedSize(PackedDMSToDecimal(GreenEdit->Value()), RadioZoneE->isChecked());
}

TBirthData TD_History::Place() const {
  // Starts from the program's chart 2, so fields without a control here keep that chart's values.
  // The date comes from the calendar and the time is noon; zone, latitude and longitude are then
  // taken from the edits.
  TBirthData place = ProgramCharts()[2].BirthData;
  const QDate date = Calendar1->selectedDate();
  place.Year = static_cast<std::int16_t>(date.year());
  place.Month = static_cast<std::int16_t>(date.month());
  place.Day = static_cast<std::int16_t>(date.day());
  place.LocalTime = 12.0;
  place.FurtherValue = 0;
  SetChartTimeZone(place, ZoneHours());
  place.Latitude = SignedSize(LatEdit->Value(), RadioN->isChecked());
  place.Longitude = SignedSize(LongEdit->Value(), RadioE->isChecked());
  return place;
}

// Universal time, as opposed to the local time of the clock panel. ListEvents, the alarms and the
// fading of past rows all compare event moments with this value.
double TD_History::PresentMoment() {
  return ClockMoment(false);
}

void TD_History::BitBtn1Click() {
  // ProcessPendingMessages in the callback below can deliver another click while a calculation is
  // on the stack; this keeps it from starting a second one.
  if (running_) return;
  // Takes over text still being typed, so that Place and ZoneHours read the finished values.
  for (THEditMask* edit : {GreenEdit, LatEdit, LongEdit}) edit->AcceptInput();
  const TChartRec& natal = ProgramCharts()[0];
  // The natal chart may have changed since the objects were chosen. Those it no longer has, with
  // flag 0, leave the set here before the settings are copied.
  for (int k = 0; k < kChartObjectCount; ++k)
    if (natal.ObjectFlags[static_cast<std::size_t>(k)] == 0) Settings.RadixSet.Remove(k);
  // A copy for the whole calculation, so a control the user changes while messages are handled
  // does not alter the settings halfway.
  const TDailyAspectSettings s = CurrentSettings();
  StepCount = DailyStepCount(s.SpinEdit2, s.UseTrans);
  // Goes back to false on every way out of this method, an exception included, so the window can
  // be closed and the calculation started again.
  const QScopedValueRollback<bool> running(running_, true);
  BreakFlag = false;
  BitBtn7->setEnabled(true);
  BitBtn1->setEnabled(false);
  Gauge1->setValue(0);
  Gauge1->show();
  // The hits go into a list of their own. If the user breaks off, this list is dropped and the
  // rows, events and marks of the last finished calculation stay as they were.
  auto hits = std::make_unique<TSingleEventsList>();
  // Called with the progress in percent. Handling messages here lets the break button and
  // closeEvent set BreakFlag, and the false returned for it asks the calculation to stop.
  const bool done = ComputeDailyEvents(s, Place(), natal, *hits, [this](int percent) {
    Gauge1->setValue(percent);
    ProcessPendingMessages();
    return !BreakFlag;
  });
  if (done) ListEvents(std::move(hits));
  BitBtn7->setEnabled(false);
  BitBtn1->setEnabled(true);
  Gauge1->hide();
  // The close waits for the event loop: by then this method has returned and running_ is false
  // again, so closeEvent accepts. Closing right here would be refused once more.
  if (close_pending_) QTimer::singleShot(0, this, [this] { close(); });
}

void TD_History::ListEvents(std::unique_ptr<TSingleEventsList> hits) {
  std::vector<std::string> lines;
  // The texts are made before the hits are moved into DayHits, since the pointer is empty
  // afterwards. The zone is passed for the texts only; the stored moments are not shifted. One day
  // and several days use different text formats.
  HitsToStrings(*hits, lines, SpinEdit2->value() == 1 ? 5 : 3, ZoneHours());
  DayHits = std::move(hits);
  ListBox1->clear();
  for (const std::string& line : lines) ListBox1->addItem(ToQt(line));
  // Only the first kMarkedLines rows get marks. With 3 events there are 3 marks; with more events
  // than kMarkedLines the rows after it have none, so each use of the marks checks the size first.
  const int marked = std::min(DayHits->Count(), kMarkedLines);
  AlarmMarks.assign(static_cast<std::size_t>(marked), 0);
  FutureMarks.assign(static_cast<std::size_t>(marked), 0);
  const double present = PresentMoment();
  for (int j = 0; j < marked; ++j) {
    const double moment = LineMoment(j);
    // An event without a moment is never ahead and cannot be armed.
    FutureMarks[static_cast<std::size_t>(j)] = !IsMissing(moment) && moment > present;
  }
  Memo1->clear();
  Memo1->hide();
}

double TD_History::LineMoment(int j) const {
  // A row without an event gives the missing value instead of reading outside the list.
  if (!DayHits || j < 0 || j >= DayHits->Count()) return kMissing;
  TEventHit hit;
  DayHits->GetHit(j, hit);
  return hit.Moment;
}

void TD_History::BitBtn7Click() {
  BreakFlag = true;
}

void TD_History::BitBtn3Click() {
  ObjectSet offered;
  const TChartRec& natal = ProgramCharts()[0];
  for (int k = 0; k < kChartObjectCount; ++k)
    if (natal.ObjectFlags[static_cast<std::size_t>(k)] != 0) offered.Add(k);
  // Works on Settings.RadixSet directly, so the choice counts from the next calculation on; the
  // events already listed stay.
  ChooseObjectSet(Settings.RadixSet, offered, "Natal", 0, kMostSetMembers);
}

void TD_History::BitBtn4Click() {
  ChooseObjectSet(Settings.UseTrans, ObjectSet::Range(0, kChartObjectCount - 1), "Transit", 0,
                  kMostSetMembers);
}

void TD_History::BitBtn2Click() {
  // Aspects are numbered from 1, unlike the objects, which start at 0. ListBox1Click uses 0 for an
  // aspect outside the table.
  ChooseObjectSet(Settings.UseAspects, ObjectSet::Range(1, AspectsInUse()), "", 1, kMostSetMembers);
}

void TD_History::ComboBox1Change() {
  const int month = ComboBox1->currentIndex() + 1;
  const int year = SpinEdit1->value();
  const QDate was = Calendar1->selectedDate();
  // The day is cut to the length of the new month: from 31 January to February 2023 it is min(31,
  // 28) = 28. Without this the date would be invalid.
  const int day = std::min(was.isValid() ? was.day() : 1, QDate(year, month, 1).daysInMonth());
  Calendar1->setCurrentPage(year, month);
  Calendar1->setSelectedDate(QDate(year, month, day));
}

void TD_History::BitBtn6Click() {
  const QDate date = Calendar1->selectedDate();
  const QFont shown = font();
  std::string name;
  double zone = kMissing, latitude = kMissing, longitude = kMissing;
  // The town is asked for with noon of the chosen date, the same hour that Place uses. When no
  // town is chosen, the fields stay untouched.
  if (!SelectTownFromAtlas(&shown, "", name,
                           DateToCenturies(date.year(), date.month(), date.day(), 12), zone,
                           longitude, latitude, kMostNameLength))
    return;
  // Latitude and longitude are taken over only as a pair, since one new and one old value would
  // give a place that is neither town. The zone stands by itself and may be missing.
  if (!IsMissing(latitude) && !IsMissing(longitude)) {
    LatEdit->SetValue(std::fabs(latitude));
    (latitude >= 0 ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(std::fabs(longitude));
    (longitude >= 0 ? RadioE : RadioW)->setChecked(true);
  }
  if (!IsMissing(zone)) {
    GreenEdit->SetValue(std::fabs(zone));
    (zone >= 0 ? RadioZoneE : RadioZoneW)->setChecked(true);
  }
}

void TD_History::BitBtn5Click() {
  ExportListBox(*ListBox1, ProgramCharts()[0].ChartName + " / DAILY ASPECTS");
}

void TD_History::BitBtn8Click() {
  ExportListBoxHtml(*ListBox1);
}

void TD_History::ListBox1DblClick() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(FutureMarks.size())) return;
  const auto j = static_cast<std::size_t>(row);
  // Only an event still ahead can be armed. The double click switches: a second one takes the
  // alarm off again.
  if (FutureMarks[j] == 0) return;
  AlarmMarks[j] = AlarmMarks[j] ? 0 : 1;
  ListBox1->viewport()->update();
}

void TD_History::ListBox1Click() {
  const int row = ListBox1->currentRow();
  Memo1->clear();
  if (!DayHits || row < 0 || row >= DayHits->Count() || !MemoInfo) {
    Memo1->hide();
    return;
  }
  TEventHit hit;
  DayHits->GetHit(row, hit);
  const auto* f = hit.Fields<EventKind::Aspects>();
  // Only an aspect between a transit and a natal object has a text.
  if (f == nullptr || (f->A0 == 1) == (f->A3 == 1)) {
    Memo1->hide();
    return;
  }
  const int transit = f->A0 == 1 ? f->A1 : f->A4;
  const int natal = f->A0 == 1 ? f->A4 : f->A1;
  // A number outside the aspect table is looked up as 0. With 9 aspects in use, 9 stays 9 and 10
  // becomes 0.
  const int aspect = f->A2 >= 1 && f->A2 <= AspectsInUse() ? f->A2 : 0;
  if (!MemoInfo->Exists) {
    // No interpretation file ships with the program: the user supplies one.
    Memo1->appendPlainText(ToQt(MissingInterpretationText()));
    Memo1->show();
    return;
  }
  const std::optional<std::string> text = MemoInfo->FindText(transit, natal, aspect);
  Memo1->appendPlainText(text && !text->empty() ? ToQt(" " + *text) : QString());
  // An empty text counts like one not found: the memo is hidden, so the list gets its space back.
  Memo1->setVisible(text && !text->empty());
}

void TD_History::Timer1Timer() {
  if (alarm_showing_ || ListBox1->count() == 0 || !CheckBox6->isChecked()) return;
  const double present = PresentMoment();
  // The lead in minutes as a part of a century, the unit of the moments: 10 minutes are 10 / 1440
  // of a day, times the length of a day in centuries.
  const double lead = SpinEdit3->value() / 1440.0 * DayInCenturies;
  for (std::size_t j = 0; j < AlarmMarks.size(); ++j) {
    if (AlarmMarks[j] == 0) continue;
    const double moment = LineMoment(static_cast<int>(j));
    // Not due yet. With a lead of 10 minutes, an event 12 minutes ahead is passed over and one 9
    // minutes ahead goes off.
    if (!(present + lead > moment)) continue;
    ListBox1->setCurrentRow(static_cast<int>(j));
    // Cleared before the box opens, so the same alarm does not go off again at the next tick. The
    // row stays a future one until its moment passes and can be armed again by a double click.
    AlarmMarks[j] = 0;
    showNormal();
    raise();
    platform::Beep();
    // The minutes really left, not the lead: an event 9.6 minutes ahead is announced as 10.
    const long minutes = std::lrint(std::nearbyint((moment - present) / DayInCenturies * 1440));
    {
      // The box waits for the user; the ticks meanwhile do nothing.
      const QScopedValueRollback<bool> showing(alarm_showing_, true);
      platform::MessageBox(platform::Cp1251(u8"Через ") + std::to_string(minutes) +
                               platform::Cp1251(u8" минут кульминирует событие !"),
                           "", platform::MsgButtons::Ok);
    }
    ListBox1->viewport()->update();
    // One alarm for each tick; another that is due follows at the next. Leaving here also matters
    // because the list may have been refilled while the box was open, so j is not used again.
    return;
  }
  bool changed = false;
  for (std::size_t j = 0; j < FutureMarks.size(); ++j) {
    // A row turns grey once its moment is past. Only rows still marked as future are looked at,
    // and the list is repainted only if one of them changed.
    if (FutureMarks[j] == 0 || !(LineMoment(static_cast<int>(j)) < present)) continue;
    FutureMarks[j] = 0;
    changed = true;
  }
  if (changed) ListBox1->viewport()->update();
}

void TD_History::Timer2Timer() {
  const double local = ClockMoment(true);
  std::string text;
  LocalDateTimeText(0, true, text, local, 0);
  Panel4->setText(ToQt(text));
}

void TD_History::DrawLine(QPainter& painter, const QRect& rect, int index, bool plain) const {
  QListWidgetItem* item = ListBox1->item(index);
  if (item == nullptr) return;
  const auto j = static_cast<std::size_t>(index);
  // A row beyond the marks counts as not ahead and is drawn in grey. The size check also covers a
  // repaint while the list and the marks are being replaced.
  const bool future = j < FutureMarks.size() && FutureMarks[j] != 0;
  platform::TCanvas canvas(painter);
  // The delegate has already painted the background; a clear brush keeps the text from covering
  // the highlight with boxes of its own.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.name = platform::kGlyphFontName;
  // One line of text fills the item less two pixels.
  canvas.font.SetCellHeight(rect.height() - 2);
  canvas.font.color = plain ? (future ? platform::clBlack : kPastColour)
                            : platform::FromQColor(palette().color(QPalette::HighlightedText));
  GlyphTextOut(canvas, rect.left() + kTextLeft, rect.top(), platform::FromQt(item->text()));
  // The red mark goes into the strip of kTextLeft pixels that the text leaves free on the left, so
  // arming a row does not move its text.
  if (j < AlarmMarks.size() && AlarmMarks[j] != 0) {
    canvas.font.color = platform::clRed;
    GlyphTextOut(canvas, rect.left() + 1, rect.top() + 1,
                 std::string(1, static_cast<char>(platform::kSelectedMark)));
  }
}

namespace pendrel {

// Registers a function that creates the window under its class name, so the registry can open it
// without knowing the type. The new window belongs to its parent and deletes itself on close.
void RegisterDailyAspectsWindow() {
  RegisterWindowClass(TD_History::kClassName,
                      [](QWidget* parent) { return new TD_History(parent); });
}

}  // namespace pendrel
