#pragma once
// "Аспекты на день" (TD_History): for one to thirty days from a chosen date
// the moments at which transit events culminate (aspects of the transit
// planets to the natal chart and among themselves, sign and house entries,
// changes of direction, changes of the planetary hour), found by
// ComputeDailyEvents (astrology/tools/daily_aspects.h) and listed with
// their local date and time for the place and zone of the window. A double
// click arms the alarm on a future line: the chosen minutes before the
// event the window beeps, comes to the front and says how many minutes are
// left. A click on a transit-to-natal aspect looks it up in "Daytr.lst" and
// shows the text under the list.
//
// The main window's button makes a new window each time, with its font,
// shown without waiting; the window stays on top, keeps the sets and the
// switches in "DayAspects.ini" and is freed when closed. A computation
// lets the event loop run after each step, so "Прервать" and the timers
// work meanwhile; its events replace the list only when it ends unbroken,
// so the list, its marks and DayHits always belong together. A close
// during a computation breaks it and closes the window once it returned.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astrology/tools/daily_aspects.h"
#include "foundation/ui/base_forms.h"

class QCalendarWidget;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSpinBox;
class QTabWidget;
class THEditMask;

namespace pendrel {
class TSingleEventsList;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TD_History : public TAjustXYForm {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TD_History";
  // The lines that can carry marks; later ones are drawn grey.
  static constexpr int kMarkedLines = 64001;

  explicit TD_History(QWidget* parent = nullptr);
  ~TD_History() override;

  // Each first showing: the start sets, then "DayAspects.ini"; today's
  // date; the place and zone of chart 2; the interpretation lines.
  void FormShow();
  void BitBtn1Click();  // "Пересчет"
  void BitBtn7Click();  // "Прервать"
  void BitBtn3Click();  // natal objects
  void BitBtn4Click();  // transit objects
  void BitBtn2Click();  // aspects
  void ComboBox1Change();
  void BitBtn6Click();  // the atlas
  void BitBtn5Click();  // the table
  void BitBtn8Click();  // HTML
  void ListBox1Click();
  void ListBox1DblClick();
  void Timer1Timer();  // the alarm, every 2 s
  void Timer2Timer();  // the clock panel, every second
  // Line `index` into `rect`; `plain` when it is neither selected nor
  // focused.
  void DrawLine(QPainter& painter, const QRect& rect, int index, bool plain) const;

  // The present moment (UT, Julian centuries) by the computer's clock.
  static double PresentMoment();
  // "Поправка" in decimal hours, east positive.
  double ZoneHours() const;
  // The chosen date at local noon, the place and zone of the edits, over the
  // rest of chart 2's birth data.
  pendrel::TBirthData Place() const;
  // The settings with the switches of the check boxes.
  pendrel::TDailyAspectSettings CurrentSettings() const;
  bool Running() const { return running_; }
  // The moment of line j's event (1e10 when it has none or no such line).
  double LineMoment(int j) const;

  // The sets chosen; the switches live in the check boxes while open.
  pendrel::TDailyAspectSettings Settings;
  std::unique_ptr<pendrel::TSingleEventsList> DayHits;
  std::vector<std::uint8_t> AlarmMarks;
  std::vector<std::uint8_t> FutureMarks;
  std::unique_ptr<pendrel::TMemoInfo> MemoInfo;
  int StepCount = 0;
  bool BreakFlag = false;

  // The left panel.
  QComboBox* ComboBox1;  // month
  QSpinBox* SpinEdit1;   // year
  QCalendarWidget* Calendar1;
  QCheckBox* CheckBox1;  // "Аспекты Натал/Транз"
  QCheckBox* CheckBox2;  // "Аспекты Транз/Транз"
  QCheckBox* CheckBox3;  // "Вхождение в Знак"
  QCheckBox* CheckBox4;  // "Вхождение в Дом"
  QCheckBox* CheckBox5;  // "Направление Движения"
  QCheckBox* CheckBox7;  // "Planetary Hours"
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn2;
  QProgressBar* Gauge1;
  QSpinBox* SpinEdit2;  // days
  QPushButton* BitBtn1;
  QPushButton* BitBtn7;
  // The right side.
  QLabel* Panel4;  // the computer's clock
  QTabWidget* PageControl1;
  QListWidget* ListBox1;
  THEditMask* GreenEdit;
  QRadioButton* RadioZoneE;
  QRadioButton* RadioZoneW;
  THEditMask* LatEdit;
  QRadioButton* RadioN;
  QRadioButton* RadioS;
  THEditMask* LongEdit;
  QRadioButton* RadioE;
  QRadioButton* RadioW;
  QPushButton* BitBtn6;
  QPushButton* BitBtn5;
  QPushButton* BitBtn8;
  QCheckBox* CheckBox6;  // "Будильник"
  QSpinBox* SpinEdit3;   // lead in minutes
  QPlainTextEdit* Memo1;
  pendrel::platform::TTimer* Timer1;
  pendrel::platform::TTimer* Timer2;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildLeftPanel();
  QWidget* BuildDateBox();
  QWidget* BuildSwitches();
  QWidget* BuildRightSide();
  QWidget* BuildPlacePanel();
  void WriteSettings() const;
  // The events of a finished computation as the list's lines and marks.
  void ListEvents(std::unique_ptr<pendrel::TSingleEventsList> hits);

  bool shown_ = false;
  bool running_ = false;
  bool close_pending_ = false;
  bool alarm_showing_ = false;
};

namespace pendrel {

// Registers "TD_History" for the main window's "Аспекты на день" button.
void RegisterDailyAspectsWindow();

}  // namespace pendrel
