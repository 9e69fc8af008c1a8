#pragma once
// The "Planetary Lines" model window TMM_Pl_Lines, opened by the main
// window's "Planetary Lines (New)": the user composes a planetary line
// (models/planetary/pl_line.h) from two bodies, a harmonic, a scale and
// shifts, sees it at once as a preview over the main price chart and
// collects lines in the "Planetary Lines Box", whose visible lines are
// drawn over the chart as well. The box goes to and comes from *.pl_lines
// files in "Work"; the controls and the box are the defaults in
// "Ini/PL_Def.ini" and are kept with a worksheet.
//
// Every line keeps the natal moment of the chart current when it was made;
// 1389 (the chart data recomputed) recomputes every line, 1352 closes the
// window.
#include <memory>
#include <string>
#include <vector>

#include "models/planetary/pl_line.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TCheckListBox;
class TNumInp;
class TShape;

class TMM_Pl_Lines : public TPredictorForm,
                     public pendrel::TWindowHandOverReceiver,
                     public pendrel::TWindowSettingsReceiver,
                     public pendrel::TWindowSettingsWriter {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 330;
  static constexpr int kClientHeight = 420;
  // 1389: the chart data was recomputed.
  static constexpr int kChartRecomputedMessage = 1389;

  explicit TMM_Pl_Lines(QWidget* parent = nullptr);
  ~TMM_Pl_Lines() override;

  QTabWidget* PageControl1;
  // "Lines": "Planetary Line".
  QToolButton* SpeedButton4;  // the sign: down "+", up "-"
  QComboBox* ComboBox7;       // chart of the first body: "Nat", "Trs"
  QComboBox* ComboBox2;       // the first body
  QToolButton* SpeedButton7;  // the midpoint: down "/", up "-"
  QComboBox* ComboBox8;       // chart of the second body
  QComboBox* ComboBox1;       // the second body
  QToolButton* SpeedButton8;  // both bodies from PopupMenu1
  QMenu* PopupMenu1;
  QComboBox* ComboBox3;   // "Geo", "Helio"
  QLabel* Label8;         // "Anchor", hidden
  QListWidget* ListBox1;  // the anchor bar, hidden
  QComboBox* ComboBox10;  // the anchor field, hidden
  QSpinBox* SpinEdit3;    // "Multiply"
  // "Scale".
  QSpinBox* SpinEdit1;   // "H"
  QComboBox* ComboBox4;  // the scale, drawn in the glyph font
  // "View".
  QCheckBox* CheckBox1;  // "Preview"
  QCheckBox* CheckBox2;  // "Mirror"
  QComboBox* ColorBox1;
  QSpinBox* SpinEdit2;   // line width
  QPushButton* BitBtn1;  // adds the line to the box
  // "Planetary Lines Box".
  QToolButton* SpeedButton1;  // open
  QToolButton* SpeedButton2;  // save
  QToolButton* SpeedButton3;  // delete
  QToolButton* SpeedButton5;  // clear
  QToolButton* SpeedButton6;  // line options
  QToolButton* BitBtn2;       // the defaults
  TCheckListBox* CheckListBox1;
  TShape* InfoShape;
  QLabel* Panel2;  // the preview's status
  // "Options".
  QCheckBox* CheckBox3;  // "Point harmonics"
  QCheckBox* CheckBox4;  // "Emphasize first harmonic"
  QSlider* TrackBar1;    // "Transparency"
  // "Shift".
  TNumInp* NumInp1;      // "Vertical Shift= $"
  TNumInp* NumInp2;      // "Horizontal Shift= "
  QComboBox* ComboBox5;  // "days", "bars", "hours", "minutes"
  QPushButton* BitBtn3;  // "ok"

  // The preview line (none without a history) and the box.
  std::unique_ptr<pendrel::TPlLine> Preview;
  pendrel::TPlLineList Box;
  // The window's alpha blend value (255 opaque).
  int AlphaBlendValue = 255;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // The panel's 'Separate Panel' is up and hidden: the lines are drawn
  // over the price chart.
  void CreateServePanel() override;
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  bool SeparatePanel() const override { return false; }
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  void MarkOpenedFromFile() override { opened_with_settings_ = true; }
  void LoadSettings(const std::string& file_name, const std::string& section) override;
  bool SaveSettings(const std::string& file_name, const std::string& second_file) override;

  // Sections "CONTROLS", "OPTIONS" and "PL_LINES"; loading appends the
  // stored lines to the box.
  void LoadSettings(const std::string& file);
  bool SaveSettings(const std::string& file);

  pendrel::TPlLineRecord LineFromControls() const;
  void UpdatePreview();
  void FillBoxList();
  void ClearBox();
  void RecomputeAll();
  void SetBothObjects(int code);
  // The natal moment new lines get: the current chart's.
  static double CurrentNatalMoment();

  // The handlers the user's actions run.
  void SpeedButton4Click();
  void SpeedButton7Click();
  void ColorBox1Change();
  void TrackBar1Change();
  void BitBtn1Click();
  void SpeedButton3Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void BitBtn2Click();
  // The line colour chosen in ColorBox1 (added to it when none of its
  // colours).
  pendrel::platform::TColor ChosenColor() const;
  void SetChosenColor(pendrel::platform::TColor color);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  QWidget* BuildLinesPage();
  QGroupBox* BuildLineGroup(QWidget* page);
  QGroupBox* BuildScaleGroup(QWidget* page);
  QGroupBox* BuildViewGroup(QWidget* page);
  QGroupBox* BuildBoxGroup(QWidget* page);
  QWidget* BuildOptionsPage();
  QWidget* BuildShiftPage();
  std::vector<QObject*> StoredControls() const;
  const pendrel::TTime_Set* History() const;
  bool Intraday() const;
  void FillObjectChoosers();
  void ShowSign();
  void ShowMidpoint();
  void ChoiceChanged();
  void RepaintScaleList();
  void RepaintChart();
  pendrel::TPlLine* SelectedLine() const;

  bool busy_ = true;
  std::string preview_status_;
  bool opened_with_settings_ = false;
  bool shown_once_ = false;
};

namespace pendrel {

inline constexpr char kPlLinesWindowClassName[] = "TMM_Pl_Lines";
// The defaults, in the folder "Ini" under the program folder.
std::string PlLinesDefaultSettingsFile();
// Registers "TMM_Pl_Lines" for the main window's opener.
void RegisterPlLinesWindow();

}  // namespace pendrel
