#pragma once
// "Square of Nine" TWWPD_Sq9: the spiral of analysis/square_of_nine/ in a
// scrollable picture. The user marks cells by mouse, at equal angles around
// a ring, by a pattern of angles, from prices and dates chosen on the main
// chart (message 2348 with the catch action) and from turning points
// ("Auto"); the bodies of a chart are drawn as rays from the centre; cells
// become support and resistance levels that the window draws on the main
// chart as a model window. Options, marks and levels go to pattern files
// (".sq9"); the options also to "Ini/SQ9_1.ini".
//
// "Tools" > "Square of Nine" opens it through the window registry as a
// model window; it stays on top and is freed when closed; 1352 closes it.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/square_of_nine/square_cells.h"
#include "analysis/square_of_nine/square_levels.h"
#include "foundation/chart/chart_record.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TCheckListBox;
class TShape;

namespace pendrel {
class TFlickerFreePaintBox;
class TTime_Set;
namespace platform {
class TCanvas;
class TTimer;
}  // namespace platform

// The pattern of angles last typed, for the run: "72 144 216 288" at start.
std::string& Sq9PatternText();

// The catch actions of the "Main Screen/Selection" list.
enum TSq9Catch : std::int32_t {
  kSq9NoAction = 0,
  kSq9TopPrice,
  kSq9BottomPrice,
  kSq9TopDate,
  kSq9BottomDate,
  kSq9ClosePrice,
  kSq9CloseTime,
  kSq9SetInitialDate,
};

// The ray colours of the bodies, the Sun .. Pluto.
inline constexpr std::int32_t kSq9PlanetColors[10] = {0x0057FF, 0xFF0000, 0x800082, 0x008000,
                                                      0x0000FF, 0x800080, 0x000000, 0xBD00BB,
                                                      0x32504F, 0x0000FF};

}  // namespace pendrel

class TWWPD_Sq9 : public TPredictorForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  static constexpr char kClassName[] = "TWWPD_Sq9";
  explicit TWWPD_Sq9(QWidget* parent = nullptr);
  ~TWWPD_Sq9() override;

  // "Ini/SQ9_1.ini" in the program folder.
  static std::string SettingsFile();

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  // The levels across the price panel between the viewed price range.
  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  // The panel's "Separate Panel" is up and hidden: the levels are drawn in
  // the price panel.
  void CreateServePanel() override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The spiral laid out afresh from the controls (every mark lost), and the
  // picture resized and repainted.
  void BuildSquare();
  // Scrolls the square's centre cell to the middle of the scroll box.
  void CentreSquareInView();
  // Every mark cleared, the layout kept ("Initial", "Step", the scale and
  // "Clear Selection").
  void ClearMarks();
  // A shift outside 0 .. 359 wrapped into it, then a repaint.
  void SpinEdit7Change();
  // The mouse over the picture and its buttons.
  void MouseMoveAt(int x, int y);
  void MouseDownAt(int x, int y, Qt::MouseButton button);
  // The popup's commands.
  void MarkCell1Click();
  void UnmarkCell1Click();
  void MarkCycle1Click();
  void MarkAngle(std::int32_t mode);
  void Pattern1Click();
  void SupportResistanceToMain1Click();
  void AllMarkedToMain1Click();
  // The main chart's chosen moment by the catch action (message 2348).
  void ApplyChartMoment();
  // "Transit Data": the chart copy edited in the chart-data dialog.
  void BitBtn1Click();
  // "Auto": the turning-point picker, and the cells of what it returns.
  void BitBtn7Click();
  void BitBtn8Click();
  // "Delete" and "Clear" of the level list.
  void BitBtn5Click();
  void BitBtn6Click();
  void RefreshLevelList();
  // The pattern file.
  bool SaveSq9File(const std::string& file_name);
  void LoadSq9File(const std::string& file_name);
  void SpeedButton2Click();
  void SpeedButton3Click();
  // The picture export.
  void SpeedButton4Click();
  void Timer1Timer();
  // The square into `canvas` over `rect`; `visible` bounds the rays.
  void PaintSquare(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                   int visible_width, int visible_height);
  // The label of the hovered cell, with the point angle when shown.
  std::string HoverLabel() const;

  pendrel::TSquareOfNine Square;
  // The chart whose bodies are drawn; its moment is the planet moment.
  pendrel::TChartRec ChartCopy;
  double PlanetMoment = 1e10;
  std::vector<pendrel::TSuppResistLine> Levels;
  // The colour of the close catches, fuchsia until chosen.
  pendrel::platform::TColor CatchColor = 0xFF00FF;

  TShape* InfoShape;
  QComboBox* ComboBox2;  // "Kind"
  QSpinBox* SpinEdit4;   // "Initial"
  QDateEdit* DateTimePicker1;
  QComboBox* ComboBox5;       // "+weekend", "no weekend"
  QSpinBox* SpinEdit5;        // "Step"
  QSpinBox* SpinEdit8;        // "days"
  QComboBox* ComboBox7;       // "Scale:"
  QSpinBox* SpinEdit2;        // "Cycles"
  QSpinBox* SpinEdit1;        // "Font"
  QComboBox* ComboBox6;       // "Price", "Data"
  QComboBox* ComboBox3;       // "Clockwise", "Anticlockwise"
  QCheckBox* CheckBox3;       // "Height=Width"
  QCheckBox* CheckBox4;       // "Point Angle"
  QComboBox* ComboBox1;       // the catch action
  QSpinBox* SpinEdit3;        // the catch radius
  QToolButton* SpeedButton1;  // "Clear Selection"
  QPushButton* BitBtn7;       // "Auto"
  QPushButton* BitBtn8;       // "Color"
  QListWidget* ListBox1;
  QPushButton* BitBtn5;  // "Delete"
  QPushButton* BitBtn6;  // "Clear"
  QLabel* Panel2;        // the planet moment
  QPushButton* BitBtn1;  // "Transit Data"
  QComboBox* ComboBox4;  // "Geo", "Helio"
  QSpinBox* SpinEdit6;   // "H"
  QSpinBox* SpinEdit7;   // "Shift"
  QCheckBox* CheckBox1;  // "Show Planet Position"
  QCheckBox* CheckBox2;  // "Symbol"
  TCheckListBox* CheckListBox1;
  QLabel* Panel3;             // the hover label
  QLabel* Panel7;             // the hovered cell's date
  QToolButton* SpeedButton2;  // open a pattern
  QToolButton* SpeedButton3;  // save it
  QPushButton* BitBtn3;       // "Hide Panel"
  QPushButton* BitBtn2;       // "Show Panel"
  QWidget* RightPanel;
  QScrollArea* ScrollBox1;
  pendrel::TFlickerFreePaintBox* FlickerFreePaintBox1;
  QLabel* Panel5;
  QToolButton* SpeedButton4;  // "Save as picture"
  pendrel::platform::TTimer* Timer1;
  QMenu* PopupMenu1;
  QAction* MarkCell1;
  QAction* Mark45degrees1;
  QAction* Mark60degrees1;
  QAction* Mark90degrees1;
  QAction* Mark120degrees1;
  QAction* Pattern1;
  QAction* MarkCycle1;
  QAction* UnmarkCell1;
  QAction* SupportResistancetoMainscreen1;
  QAction* AllMarkedSupportResistancetoMainScreen1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  void BuildControls();
  QVBoxLayout* BuildSquareArea();
  QWidget* BuildRightPanel();
  QGroupBox* BuildFigureGroup();
  QGroupBox* BuildViewGroup();
  QTabWidget* BuildPages();
  void BuildPopupMenu();
  void ConnectControls();
  void FormShow();
  std::vector<QObject*> StoredControls() const;
  pendrel::TSq9TextMetrics Metrics() const;
  pendrel::TSq9Zone Zone() const;
  const pendrel::TTime_Set* History() const;
  // The options from the controls into the square.
  void TakeOptions();
  void ShowPlanetMoment();
  // The hover label and the hovered cell's date into their panels.
  void ShowHoverPanels();
  void RepaintSquare();
  void RepaintMainChart();
  std::string MomentText(double moment) const;

  bool shown_once_ = false;
  // Changes made by the window itself that must not rebuild the square.
  bool quiet_ = false;
};

namespace pendrel {

// Registers "TWWPD_Sq9", through which "Tools" > "Square of Nine" opens it.
void RegisterSquareOfNineWindow();

}  // namespace pendrel
