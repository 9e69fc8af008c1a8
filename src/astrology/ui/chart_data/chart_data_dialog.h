#pragma once
// The chart-data dialog ("Ввод данных"): name, date, local time, zone, place
// and coordinates of one of the program's six chart records, with the town
// lookup in the atlas, the companion atlas program, the current moment and
// the computer's location, and the Internet time. EditChartData opens it
// modally on a record and, on OK, writes the fields back; the callers
// recompute the chart.
//
// The time display mode (TimeDisplayMode(), shown in ComboBox2 as "am/pm"
// or "military") only changes how the time is shown and read: in the
// 12-hour mode the time field holds 1..12 and the am/pm radios say which
// half of the day.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astrology/chart_data/chart_data_fields.h"
#include "platform/forms.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TDriveComboBox;
class TFolderTree;
class THEditMask;
class TLongEditMask;

namespace pendrel {
class TBusyAnimation;
namespace platform {
class TMessageSocketServer;
class TTimer;
}  // namespace platform
}  // namespace pendrel

class TDATA_DLG : public TForm {
  Q_OBJECT

 public:
  explicit TDATA_DLG(QWidget* parent = nullptr);
  ~TDATA_DLG() override;

  // Opening: the flags (shell/ui/dialog_hooks.h), the caption and program
  // chart `chart` (0..5) into the controls.
  void Prepare(int chart, const std::string& caption, int flags);
  // OK: the time display mode, then the fields into the chart record and
  // the program's chart list.
  void Accept();
  // How the dialog ended: platform::mrOk, mrCancel, or mrNone while open.
  int Result() const;

  // The controls as fields (typed texts taken first) and the fields into
  // the controls, the zone row and the calendar with them.
  pendrel::TChartDataFields Fields();
  void ShowFields(const pendrel::TChartDataFields& fields);
  // ComboBox2 shows "am/pm".
  bool TwelveHourMode() const;

  // The zone row of the signed zone field: the first row with exactly that
  // offset, row 0 when none has it.
  void SyncZoneList();
  void ZoneRowChosen(int row);
  void MonthRowChosen(int row);
  // The year spin button: one step while the year stays strictly inside
  // the year's range.
  void StepYear(int step);
  // The calendar follows the date fields; a date it cannot show is ignored.
  void SyncCalendar();
  void CalendarDayChosen();

  // "Города": the atlas of towns.
  void TownLookup();
  // The companion atlas program, and its notice that the link record was
  // written.
  void StartAtlasProgram();
  void AtlasLinkWritten();
  // The items of the "Сейчас" popup and the computer-location button.
  void NowOnly();
  void HereAndNow();
  void HereOnly();
  void EditComputerLocation();
  // "Time from Internet": the server's time in the dialog's zone.
  void TimeFromInternet();
  // The 300 ms timer.
  void Timer1Timer();

  // The data bank panel: shown while its check box is checked.
  void SetDataBankShown(bool shown);
  // The picker's remembered place (Program()'s ChartDataSave fields), set
  // on opening when one is remembered and kept again on closing.
  void RestoreSavePlace();
  void RememberSavePlace();
  void DriveComboBox1Change();
  // The chart files of the folder list's folder into the file list.
  void RefreshFileList();
  // The file chosen in the file list with its folder; empty when none is.
  std::string ChosenFile() const;
  // A click in the file list: its charts into the record list.
  void FileListBox1Click();
  void MaskEdit1Change();  // the find field
  void ListBox1Click();    // the row's full name as the hint
  void ExportRecord();     // the selected chart into the fields
  void AddRecord();        // the fields as a new chart of the chosen file
  void DeleteRecords();    // the selected charts out of the chosen file
  void NewDataBank();
  void FindInFiles();
  void TakeStandardDataBank();
  void PickFavourite();
  void ShowConverter();
  void WriteHeaders();  // the names into "Headers.txt"
  const std::vector<pendrel::TChartDbRecord>& Records() const { return records_; }

  // The notes file of the shown name and date, the contact editor, the
  // notes editor and the e-mail button.
  std::string NotesFile() const;
  void EditContact();
  void EditNotesFile();
  void SendEMail();

  // The chart record edited (0..5) and the dialog's options.
  int ChartIndex = 0;
  int Flags = 0;
  bool PersonFields = false;
  // The caption as shown, blanks as "_".
  std::string ShownCaption;
  // The working copy of the chart's contact block.
  pendrel::TContactBlock Contact{};
  // True while a day chosen in the calendar goes into the day field.
  bool CalendarGuard = true;

  QLabel* Label1;  // "Имя"
  QLineEdit* NameEdit;
  QLabel* Label2;  // "Год"
  TLongEditMask* YearEdit;
  QToolButton* YearUp;
  QToolButton* YearDown;
  QLabel* Label3;  // "Месяц"
  TLongEditMask* MonthEdit;
  QComboBox* ComboBox3;  // months
  QLabel* Label4;        // "День"
  QSpinBox* DayEdit;
  QCalendarWidget* Calendar1;

  QFrame* Bevel1;  // the time group
  QLabel* Label5;  // "Время"
  THEditMask* TimeEdit;
  QComboBox* ComboBox2;  // "am/pm", "military"
  QGroupBox* GroupBox_ampm;
  QRadioButton* RadioButton_am;
  QRadioButton* RadioButton_pm;
  QPushButton* BitBtnNow;  // "Сейчас"
  QMenu* PopupMenu1;
  QLabel* Label6;  // "dT Гринвич"
  THEditMask* GreenEdit;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;  // E
  QRadioButton* RadioButton2;  // W
  QComboBox* ComboBox1;        // zones

  QFrame* Bevel4;  // the place group
  QLabel* Label7;  // "Место"
  QLineEdit* PlaceEdit;
  QPushButton* BitBtnTowns;  // "Города"
  QPushButton* BitBtnAtlasProgram;
  QLabel* Label8;  // "Широта"
  THEditMask* LatEdit;
  QGroupBox* GroupBox2;
  QRadioButton* RadioN;
  QRadioButton* RadioS;
  QLabel* Label9;  // "Долгота"
  THEditMask* LongEdit;
  QGroupBox* GroupBox3;
  QRadioButton* RadioE;
  QRadioButton* RadioW;
  QPushButton* BitBtn10;  // computer location

  QFrame* Bevel2;  // the button group
  QPushButton* BitBtnInternetTime;
  QPushButton* BitBtnSyncClock;

  QToolButton* SpeedButton34;  // favourite charts
  QToolButton* SpeedButton1;   // the contact block
  QToolButton* SpeedButton3;   // e-mail
  QPushButton* BitBtnNotes;    // "Заметки"
  QLabel* Shape1;              // the red notes marker
  QCheckBox* CheckBox1;        // "Исп. БД"

  QFrame* PanelDataBank;
  TDriveComboBox* DriveComboBox1;
  TFolderTree* DirectoryListBox1;
  QListWidget* FileListBox1;
  QListWidget* ListBox1;  // the charts of the chosen file
  QLabel* Label10;        // "Поиск"
  QLineEdit* MaskEdit1;   // the find field
  QPushButton* BitBtn1;   // Export Record
  QPushButton* BitBtn2;   // "Доб"
  QPushButton* BitBtnDelete;
  QPushButton* BitBtn3;       // "Новая БД"
  QPushButton* BitBtn6;       // "Поиск"
  QPushButton* BitBtn12;      // the converter
  QPushButton* BitBtn9;       // "Банк Данных"
  QToolButton* SpeedButton2;  // the names as HTML options
  pendrel::TBusyAnimation* Animate1;

  QFrame* PanelPerson;
  QComboBox* ComboBox4;  // sex
  QComboBox* ComboBox5;  // relation

  QPushButton* BitBtnOk;      // "Ввод"
  QPushButton* BitBtnCancel;  // "Отмена"
  pendrel::platform::TTimer* Timer1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildNameAndDate();
  void BuildTime();
  void BuildPlace();
  void BuildButtons();
  void BuildDataBank();
  void LayOut();
  void SetRussianCaptions();
  void Connect();
  void ApplyDateOnly();
  void ShowTime(double time24);
  void ShowZone(double zone);
  void ShowCoordinates(double latitude, double longitude);
  void ShowDate(int year, int month, int day);
  int TypedYear() const;
  int TypedMonth() const;
  void TakeTypedValues();
  void Finish(int result);
  // The fields Export Record and a favourite fill (not the person fields).
  void ShowChartFields(const pendrel::TChartDataFields& fields);
  void LoadRecords(const std::string& path);
  void ShowRecords(int row);
  void Animate(bool on);

  std::unique_ptr<pendrel::platform::TMessageSocketServer> link_server_;
  // The data bank panel's record list, row i of ListBox1 for record i.
  std::vector<pendrel::TChartDbRecord> records_;
  // The file list's folder, ending with "/".
  std::string folder_;
  bool activated_ = false;
  // The break-key press an edit field received, while it travels on.
  const QEvent* typed_key_ = nullptr;
};

namespace pendrel {

// The chart-data dialog on program chart `chart` (0..5) with `caption`
// ("Data" when empty) and the flags of shell/ui/dialog_hooks.h; true on OK,
// the record then holding the entered data. A chart outside 0..5 shows
// nothing and gives false. The font is the caller's; the dialog takes the
// main window's.
bool EditChartData(int chart, const QFont& font, const std::string& caption, int flags);

// The clock command: asks the time server and shows its UTC time beside
// this computer's clock. The clock itself is never set from the answer: the
// daytime protocol is not authenticated, so any host on the way could move
// the machine's clock, and only a privileged process may set it.
void SynchronizeComputerClock();

// The dialog and the clock command as the shell's dialog entries.
void RegisterChartDataDialog();

}  // namespace pendrel
