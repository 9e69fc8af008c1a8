#pragma once
// The "Turbo Astro" model window TMMM_Form_Comp: overtones of up to eleven
// astronomical cycles fitted to the program's default target before the LBC
// and evaluated at every slot of the per-bar table (turbo_astro/), as one
// model or as a committee of four fitted over the last 1, 3, 7 and 20
// periods of each cycle, drawn on the main chart.
//
// Settings: "Controls" (the two cycle lists, "View committee", the
// overtones and "Min") and, with options, "Options" (the legend colours,
// the line colour and width). "Turbo_Astro_1.ini" in "Ini" is read at the
// first show and written by the save button without options; worksheets
// keep their own file with options.
//
// Notifications: 1352 closes the window; 1374 (any code but 101) and 1389
// recalculate, which happens only when the LBC bar moved since the last
// recalculation or a setting changed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/lists/typed_lists.h"
#include "models/spectrum/turbo_astro/turbo_astro.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class TCheckListBox;
class TShape;

class TMMM_Form_Comp : public TPredictorForm,
                       public pendrel::TWindowHandOverReceiver,
                       public pendrel::TWindowSettingsReceiver,
                       public pendrel::TWindowSettingsWriter {
  Q_OBJECT
 public:
  static constexpr char kClassName[] = "TMMM_Form_Comp";
  explicit TMMM_Form_Comp(QWidget* parent = nullptr);
  ~TMMM_Form_Comp() override;

  TCheckListBox* CheckListBox1;  // the cycles
  QSpinBox* SpinEdit1;           // "Overtones"
  QSpinBox* SpinEdit2;           // "Min"
  QCheckBox* CheckBox1;          // "View committee"
  TCheckListBox* CheckListBox2;  // "SM=1" .. "SM=20"
  QLabel* Label1;                // "Color legend"
  QToolButton* SpeedButton1;     // "SM=1"
  QToolButton* SpeedButton3;     // "SM=20"
  QToolButton* SpeedButton2;     // line style
  TShape* InfoShape;
  QPushButton* BitBtn1;  // saves "Turbo_Astro_1.ini"
  QProgressBar* ProgressBar1;

  std::int32_t LineWidth = 2;
  // The ends of the committee's colour scale: the legend buttons' font
  // colours.
  pendrel::platform::TColor FirstMemberColor = 0x0000FF;
  pendrel::platform::TColor LastMemberColor = 0xFF0000;
  std::array<pendrel::TTurboAstroMember, pendrel::kTurboAstroMembers> Members;
  // No recalculation while set: at creation and while settings load.
  bool CalculationBlocked = true;
  std::int32_t LastLbcBar = -1;
  bool Restored = false;

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void MarkOpenedFromFile() override { Restored = true; }
  // The worksheets' file, with options.
  void LoadSettings(const std::string& file_name, const std::string& section) override;
  bool SaveSettings(const std::string& file_name, const std::string& second_file) override;
  void SaveSettings(const std::string& file_name, bool with_options);
  void LoadSettings(const std::string& file_name, bool with_options);
  static std::string SettingsFile();

  void Recalculate();
  pendrel::TTurboAstroSettings Settings() const;
  void EditLineStyle();
  void PickLegendColor(bool first);
  // Members drawn and their colours and widths, for the committee.
  pendrel::platform::TColor MemberColor(int member) const;
  std::int32_t MemberWidth(int member) const;

  void DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& panel,
                      const pendrel::TRect& scale, bool on_screen, bool bar_view) override;
  void CreateServePanel() override;
  bool ModelWindowMessage(std::intptr_t code, std::intptr_t argument) override;
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void ShowLineColor(pendrel::platform::TColor color) override;

 private:
  QWidget* BuildCycles();
  QWidget* BuildCommittee();
  void WireControls();
  void ShowCommitteeControls();
  void ShowLegendColors();
  // A setting changed: the next recalculation runs whatever the LBC.
  void SettingChanged();
  void RepaintChart();

  bool busy_ = false;
  bool first_show_done_ = false;
};

namespace pendrel {

// Registers the window class for the main window's "Turbo Astro".
void RegisterTurboAstroWindow();

}  // namespace pendrel
