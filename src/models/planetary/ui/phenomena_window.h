#pragma once
// The 'Phenomena' model window TMM_Phenomen1: over the time range of the
// main window's per-bar table it finds the moments at which an
// astronomical state changes (models/planetary/phenomena.h) and draws the
// bands of states in a panel of their own under the main chart, through
// its service panel. 'Info' lists the changes in the information popup,
// 'Calendar' writes them as a calendar file (through the event
// statistics' calendar writer, ShellEntryPoints().WriteCalendarFile; the
// button stays disabled while none is registered) and starts the companion
// calendar program with it. Settings in "Ini/PhenomenaDefault.ini" or in a
// worksheet's file.
//
// 'Calculate' lets the event loop run after every step. Meanwhile the band
// panel draws only its white background, 'Break' stops the run (and
// empties the bands), the window refuses to close and a second run is
// refused; 1352 ends the run after its current step and closes the window
// once the run has returned. The program-wide topocentric switch is set by
// 'Parallax' for the run only.
#include <string>

#include "models/planetary/phenomena.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;
class TShape;

class TMM_Phenomen1 : public TPredictorForm,
                      public pendrel::TWindowHandOverReceiver,
                      public pendrel::TWindowSettingsReceiver,
                      public pendrel::TWindowSettingsWriter {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 298;
  static constexpr int kClientHeight = 200;
  // The alpha blending of 'Transp.' (of 255).
  static constexpr int kAlphaBlend = 190;
  explicit TMM_Phenomen1(QWidget* parent = nullptr);
  ~TMM_Phenomen1() override;

  TShape* InfoShape;
  QComboBox* ComboBox1;  // the kind
  QPushButton* BitBtn2;  // the objects, as glyphs
  QComboBox* ComboBox2;  // the subdivision of kind 4
  QLabel* Label1;        // "H"
  QSpinBox* SpinEdit1;   // the number of parts
  QComboBox* ComboBox3;  // the coordinate of kind 4
  QComboBox* ComboBox4;  // "Tropical", "Sidereal"
  QCheckBox* CheckBox3;  // "Subdivision"
  QSpinBox* SpinEdit2;   // parts of an hour
  QSpinBox* SpinEdit3;   // hours a day
  QLabel* Label4;        // "hours per day"
  QPushButton* BitBtn1;  // "Calculate"
  QPushButton* BitBtn3;  // "Break", in the same place
  QProgressBar* Gauge1;
  QLabel* Label2;             // "Height"
  QSlider* TrackBar1;         // the band panel's height
  QLabel* Label3;             // "Parallax"
  QComboBox* ComboBox5;       // "Default", "Use", "Do not use"
  QCheckBox* CheckBox1;       // "Prolong"
  QCheckBox* CheckBox2;       // "Transp."
  QToolButton* SpeedButton5;  // "Calendar"
  QPushButton* BitBtn4;       // "Info"
  QToolButton* BitBtn5;       // the settings as the defaults

  // The bands of the last calculation, with its kind and objects.
  pendrel::TPhenomenaBands Bands;
  // The chosen objects.
  pendrel::ObjectSet PlanetSet{0, 2, 3, 4, 5, 6};
  bool BreakFlag = false;
  bool Busy = false;
  // Opened with a worksheet's settings file: the defaults are not read.
  bool FromWorksheet = false;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // The panel's 'Separate Panel' is down and hidden: the bands always
  // have a panel of their own.
  void CreateServePanel() override;
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  // A quarter of the height for the one band of kinds 0 and 5.
  int PanelHeightPercent() const override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  void MarkOpenedFromFile() override { FromWorksheet = true; }
  void LoadSettings(const std::string& file_name, const std::string& section) override;
  void ClickCalculate() override { BitBtn1Click(); }
  bool SaveSettings(const std::string& file_name, const std::string& second_file) override;

  // The twelve controls and the objects, in section "OPTIONS" and
  // "PLANETS"/"LP_S". A missing file leaves everything as it is.
  void LoadSettings(const std::string& file);
  bool SaveSettings(const std::string& file);

  // Empties every band and repaints the main chart.
  void ClearBands();
  // 'Calculate'.
  void BitBtn1Click();
  // The object chooser.
  void BitBtn2Click();
  // 'Info' and 'Calendar'.
  void BitBtn4Click();
  void SpeedButton5Click();
  // The visibility rules of the kind, then the bands emptied.
  void ComboBox1Change();
  void ComboBox2Change();
  // The item 'Parts' shows the size of a part.
  void SpinEdit1Change();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  void BuildKindGroup();
  void BuildRunGroup();
  void BuildViewGroup();
  std::vector<QObject*> StoredControls() const;
  pendrel::TFindDynamic* Table() const { return Links().BarTable; }
  bool Intraday() const;
  void RepaintChart();
  void ShowPlanetSet();
  void SetCaption(const std::string& caption);

  bool shown_once_ = false;
  bool close_pending_ = false;
};

namespace pendrel {

inline constexpr char kPhenomenaWindowClassName[] = "TMM_Phenomen1";
// The default settings, in the folder "Ini" under the program folder.
inline constexpr char kPhenomenaDefaultSettings[] = "PhenomenaDefault.ini";
std::string PhenomenaDefaultSettingsFile();
// The companion calendar program: the key "PROGRAM" of section "CALENDAR"
// of the default settings, a name in the program folder or a full path;
// "PD_Calendar" in the program folder when the key is missing.
inline constexpr char kCalendarProgramDefault[] = "PD_Calendar";
std::string CalendarProgramFile();

// Registers "TMM_Phenomen1" for the main window's opener.
void RegisterPhenomenaWindow();

}  // namespace pendrel
