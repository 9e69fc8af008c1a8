#pragma once
// "Aspects Model": the modal builder of transit-transit aspect events
// between every pair of chosen objects, in geocentric and heliocentric
// longitude, for every lag given, with fixed orbs or orbs from how long an
// aspect lasts (the loop is BuildAspectsEvents). It is reached through
// RunAspectsBuilder (the Bradley term editor; other subsystems through
// CriteriaSources().RunAspectsBuilder). Its sets and controls are kept in
// "Ini/D_Ptolemy.ini", read when it is made and written when it goes.
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/planetary/event_set_builders.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class THEditMask;
class TNumInp;

namespace pendrel {
class TEvList;
}

class TDD_Ptolemy : public TQoraFontForm {
  Q_OBJECT
 public:
  static constexpr char kSettingsFile[] = "D_Ptolemy.ini";

  explicit TDD_Ptolemy(QWidget* parent = nullptr);
  ~TDD_Ptolemy() override;

  // Given by RunAspectsBuilder, not owned.
  pendrel::TEvList* Events = nullptr;
  // True while the longevity sampling runs (the event loop runs then).
  bool Building = false;

  // Reads the settings file.
  void FormCreate();
  // The sets' captions and the orb mode's group.
  void FormShow();
  // Writes the settings file.
  void FormDestroy();
  void BitBtn1Click();
  void BitBtn4Click();
  // OK: the build; a lags word that is no integer is refused with a
  // message and the window stays open.
  void BitBtn2Click();
  void ComboBox2Change();
  // The controls as a choice of the build (the lags aside).
  pendrel::TAspectsChoice Choice() const;
  static std::string SettingsFileName();

  QPushButton* BitBtn1;  // the objects
  QPushButton* BitBtn4;  // the aspects
  QComboBox* ComboBox2;  // "Use the same orb", "Average longevity"
  QGroupBox* GroupBox2;  // "Orb"
  THEditMask* HEditMask1;
  THEditMask* HEditMask2;
  QGroupBox* GroupBox1;  // "Aspects longevity"
  TNumInp* NumInp1;
  TNumInp* NumInp2;
  QCheckBox* CheckBox1;  // "Geo"
  QCheckBox* CheckBox2;  // "Helio"
  QComboBox* ComboBox1;  // "Direction"
  QLineEdit* Edit1;      // "Lags"
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn3;  // Cancel

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildSetButtons(QWidget* host);
  void BuildOrbGroups(QWidget* host);
  void BuildOptions(QWidget* host);
  std::vector<QObject*> SavedControls() const;
  void ShowSets();
};

namespace pendrel {

// The builder beside the mouse cursor in the application's font, appending
// to `events`; true when it closed with OK.
bool RunAspectsBuilder(TEvList& events);
// Fills CriteriaSources().RunAspectsBuilder.
void RegisterAspectsBuilder();

}  // namespace pendrel
