#pragma once
// The "Natural Cycles" window TTTPD_Basic_Cycle: a tool window, made at
// start and kept for the run, that fits up to eight natural-cycle curves
// (natural_cycles/natural_cycles.h) to the main window's price history and
// has the main window draw them over its price panel while its "Natural
// Cycles" box is checked. The main window hands it its history, LBC
// profile, view fields, paint box and that box at its first show
// (SetUpNaturalCycles); the box's clicks and new bars (1389) recalculate.
//
// "Natural_Cycles.ini" in "Ini" keeps 27 of the controls (section
// "CONTROLS") and the free period ("OPTIONS", "FreePeriod"); the neural-net
// generators keep other keys in the same file, found whatever the case of
// its name.
//
// Notifications: 1352 recalculates; 1374 recalculates and repaints the main
// chart.
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"
#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "models/spectrum/natural_cycles/natural_cycles.h"
#include "platform/canvas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class TForm1;

namespace pendrel {
class TTime_Set;
class TTempArray;
class TPredictorProfile;
}  // namespace pendrel

class TTTPD_Basic_Cycle : public TQoraFontForm {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TTTPD_Basic_Cycle";
  static constexpr char kFormName[] = "TTPD_Basic_Cycle";
  explicit TTTPD_Basic_Cycle(QWidget* parent = nullptr);
  ~TTTPD_Basic_Cycle() override;

  QSpinBox* SpinEdit1;    // "Harmonics"
  QSpinBox* SpinEdit2;    // "Fast line, SM="
  QCheckBox* CheckBox13;  // "Back Testing Mode"
  QLabel* Panel1;         // "Daily" / "Intraday"
  QGroupBox* GroupBox1;   // daily "View"
  QCheckBox* CheckBox1;   // "Annual"
  QCheckBox* CheckBox2;   // "Fast Annual"
  QCheckBox* CheckBox4;   // "Annual + Decennial (patterned)"
  QCheckBox* CheckBox5;   // "Weekly"
  QCheckBox* CheckBox6;   // "Weekly + Month"
  QCheckBox* CheckBox7;   // "Monthly"
  QSpinBox* SpinEdit5;    // widths of daily curves 0..5
  QSpinBox* SpinEdit6;
  QSpinBox* SpinEdit7;
  QSpinBox* SpinEdit8;
  QSpinBox* SpinEdit9;
  QSpinBox* SpinEdit10;
  QGroupBox* GroupBox6;  // "Free Cycle, Period=..."
  QCheckBox* CheckBox3;  // "Free cycle"
  QSpinBox* SpinEdit15;
  QCheckBox* CheckBox12;  // "Fast"
  QSpinBox* SpinEdit16;
  QToolButton* SpeedButton1;  // "Period"
  QWidget* SpinButton1;       // "Vary Period"
  QToolButton* SpinButton1Up;
  QToolButton* SpinButton1Down;
  QGroupBox* GroupBox5;   // "Annual Pattern"
  QSpinBox* SpinEdit4;    // "Analyze each" .. "y"
  QLabel* Panel2;         // the pattern's years
  QGroupBox* GroupBox4;   // intraday "View"
  QCheckBox* CheckBox9;   // "Diurnal/Dominant cycle"
  QCheckBox* CheckBox8;   // "Fast Diurnal/Dominant"
  QCheckBox* CheckBox10;  // "Diurnal + Day of Week"
  QCheckBox* CheckBox11;  // "Weekly"
  QSpinBox* SpinEdit11;   // widths of intraday curves 0..3
  QSpinBox* SpinEdit12;
  QSpinBox* SpinEdit13;
  QSpinBox* SpinEdit14;
  QGroupBox* GroupBox2;  // "Dominant intraday cycle"
  QSpinBox* SpinEdit3;   // its bars
  QLabel* Label3;        // "bars", or the diurnal estimate's "bars(diurnal=...)"
  QPushButton* BitBtn1;  // saves the settings file
  QPushButton* BitBtn2;  // "St": into the strategy

  struct TCurve {
    pendrel::TQoraDoubleList Values;
    bool Shown = false;
    pendrel::platform::TColor Color = 0;
    std::int32_t Width = 1;
    std::string Name;
  };
  std::array<TCurve, pendrel::kNaturalCurveCount> Curves;
  // In days.
  double FreePeriod = 40 * pendrel::kNaturalYearDays / 12;
  // 0 daily, 1 intraday.
  int Mode = 0;
  const pendrel::TPriceIndexRecord TargetSettings = pendrel::NaturalCyclesTarget();

  // The main window's links; without a history nothing is computed or
  // drawn.
  void SetUp(TForm1& main_window);
  void Calculate();
  void Draw(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel, bool bar_view);
  void EditFreePeriod();
  void VaryFreePeriod(bool up);
  void SaveSettings();
  void LoadSettings();
  void IntoStrategy();
  // The 27 controls the settings file keeps, in their order.
  std::vector<QObject*> KeptControls() const;
  // The settings file as it exists, whatever its case, else its name.
  static std::string SettingsFile();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 private:
  QWidget* BuildGeneral();
  QWidget* BuildDailyView();
  QWidget* BuildFreeCycle();
  QWidget* BuildIntraday();
  void WireControls();
  // The widths (and with `all` also the shown flags) of the current mode.
  void TakeControls(bool all);
  void ShowFreePeriod();
  void ShowMode();
  void Repaint();
  // Recalculates and repaints, when a history is set.
  void Refresh();
  std::array<QCheckBox*, pendrel::kNaturalCurveCount> ModeChecks() const;
  std::array<QSpinBox*, pendrel::kNaturalCurveCount> ModeWidths() const;
  pendrel::TTime_Set* History() const;

  QPointer<TForm1> main_;
  std::unique_ptr<pendrel::TTempArray> target_;
  bool busy_ = false;
};

namespace pendrel {

// Registers the window class for the start-up and the main window's hooks
// (set-up, drawing, recalculation after new bars).
void RegisterNaturalCyclesWindow();

}  // namespace pendrel
