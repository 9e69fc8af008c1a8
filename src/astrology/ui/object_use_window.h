#pragma once
// The small "Options" window of the objects the per-bar astro table
// computes beyond the planets: asteroids and added objects, eclipse points,
// planetary hours and lunar days. One instance lives for the whole run (a
// start-up window, form "UUPD_UseObj"); the main window's "Options" button
// beside "Calculate" and the worksheet's "Save Task" show it modally, and
// "Calculate" reads its two object boxes and the two program-wide switches
// (RunOptions().UsePlanetaryHours and UseLunarDays).
#include <QCheckBox>
#include <QPushButton>
#include <array>
#include <string>

#include "foundation/ui/base_forms.h"

class QShowEvent;

class TUUPD_UseObj : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TUUPD_UseObj(QWidget* parent = nullptr);

  // Each showing: the object boxes remembered for Cancel, the switch boxes
  // set from the switches. Runs from the show event.
  void FormShow();
  void CheckBox4Click();
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel
  void BitBtn3Click();  // "As Default"

  QCheckBox* CheckBox1;  // "use Asteroids (and Additional objects)"
  QCheckBox* CheckBox2;  // "use Eclipse points"
  QCheckBox* CheckBox3;  // "use Planetary Hours"
  QCheckBox* CheckBox4;  // "use Lunar Days"
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  std::array<bool, 2> shown_objects_{};
};

namespace pendrel {

// The window's file in the program folder.
inline constexpr char kObjectUseFileName[] = "PD_UseObj1.ini";

// Registers the class "TUUPD_UseObj" for the start-up and gives "Calculate"
// its switches (the start-up window's boxes and the program-wide switches).
void RegisterObjectUseWindow();

}  // namespace pendrel
