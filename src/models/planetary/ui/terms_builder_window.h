#pragma once
// "Rulers/Detriments/Terms/Faces": the modal builder that turns a choice of
// transit objects, dignity tables, coordinates and harmonics into dignity
// events appended to a caller's list (the loop is BuildTermsEvents). It is
// reached only through RunTermsBuilder, which the Bradley term editor calls
// and other subsystems call through CriteriaSources().RunTermsBuilder. The
// sets and the check boxes are kept in "Ini/NN_Terms_Fases9.ini", written on
// every close.
#include <array>
#include <string>

#include "foundation/chart/object_set.h"
#include "models/planetary/event_set_builders.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace pendrel {
class TEvList;
class TFindDynamic;
class TPredictorProfile;
}  // namespace pendrel

class TWWEv_Terms : public TForm {
  Q_OBJECT
 public:
  static constexpr char kSettingsFile[] = "NN_Terms_Fases9.ini";
  // The rows of the harmonics picker.
  static constexpr int kHarmonicsOffered = 250;

  explicit TWWEv_Terms(QWidget* parent = nullptr);

  // Given by RunTermsBuilder, not owned.
  pendrel::TFindDynamic* Dynamic = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  pendrel::TEvList* Events = nullptr;

  pendrel::ObjectSet TransitObjects = pendrel::ObjectSet::Range(0, 6);
  pendrel::ObjectSet Harmonics{1};

  // The defaults, then the settings file.
  void FormShow();
  // Writes the settings file.
  void FormDestroy();
  // OK: the build, then the window closes.
  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn4Click();
  // The transit objects' text as the caption of BitBtn3.
  void ShowObjects();
  // "1;2;3;" for {1, 2, 3}.
  void ShowHarmonics();
  // The controls as a choice of the build.
  pendrel::TTermsChoice Choice() const;
  static std::string SettingsFileName();

  // By the rows of kDignityRows: CheckBox2, 15, 16, 3, 4, 5, 6, 13, 9, 8, 7, 14.
  std::array<QCheckBox*, pendrel::kDignityRowCount> RowBoxes{};
  QLabel* Label1;         // "Transit Objects"
  QPushButton* BitBtn3;   // the transit objects
  QComboBox* ComboBox1;   // "Own rulership", "Mutual rulership"
  QCheckBox* CheckBox10;  // "Geo"
  QCheckBox* CheckBox11;  // "Helio"
  QCheckBox* CheckBox12;  // "In Mundo"
  QPushButton* BitBtn4;   // the harmonics
  QCheckBox* CheckBox1;   // "Add To List"
  QPushButton* BitBtn1;   // OK
  QPushButton* BitBtn2;   // Cancel

 private:
  void BuildRows(QWidget* host);
  void BuildOptions(QWidget* host);
  std::vector<QObject*> SavedControls() const;
};

namespace pendrel {

// The builder on the table, the profile and the list to append to, beside
// the mouse cursor in the application's font. "In Mundo" is offered when
// `in_mundo_allowed`, "Add To List" unless `add_to_list` is -1, which then
// comes back 1 when it was checked and 0 when not. True on OK.
bool RunTermsBuilder(TFindDynamic* dynamic, TPredictorProfile* profile, TEvList& events,
                     bool in_mundo_allowed, int& add_to_list);
// Fills CriteriaSources().RunTermsBuilder.
void RegisterTermsBuilder();

}  // namespace pendrel
