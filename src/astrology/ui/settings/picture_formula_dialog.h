#pragma once
// The formula editor of the figure point (chart object 34): object terms
// with plus or minus, constant longitudes, uniformly moving points, a
// circle calculator that makes such a point from two observed positions,
// and the galactic centre as a ready-made point. OK copies the edited
// formula into the program-wide one; Cancel leaves it.
#include <string>

#include "foundation/chart/chart_record.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/ui/base_forms.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class THEditMask;

namespace pendrel::platform {
class TTimer;
}

class TDD_Planetary_Picture : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TDD_Planetary_Picture(QWidget* parent = nullptr);
  ~TDD_Planetary_Picture() override;

  void FormCreate();
  void Timer1Timer();
  void BitBtn4Click();   // the object with plus
  void BitBtn3Click();   // the object with minus
  void BitBtn5Click();   // "Очистка"
  void BitBtn6Click();   // the constant of the sign and degree
  void BitBtn7Click();   // the uniform motion with plus
  void BitBtn8Click();   // the uniform motion with minus
  void BitBtn9Click();   // "T1"
  void BitBtn10Click();  // "T2"
  void BitBtn11Click();  // "Calculate"
  void BitBtn12Click();  // "GC"

  // The formula being edited (at most 50 bytes).
  std::string Formula;
  // The combo box's entries as object numbers.
  pendrel::TQoraIntegerList ObjectList;
  // The two moments of the circle calculator (1e10 while not set) and their
  // birth data.
  double T1;
  double T2;
  pendrel::TBirthData T1Data;
  pendrel::TBirthData T2Data;

  QLabel* Label1;
  QLineEdit* Edit1;
  QComboBox* ComboBox1;
  QPushButton* BitBtn4;
  QPushButton* BitBtn3;
  QPushButton* BitBtn5;
  QComboBox* ComboBox2;
  THEditMask* HEditMask1;
  QPushButton* BitBtn6;
  QLabel* Label2;
  THEditMask* HEditMask2;
  QLabel* Label3;
  QPushButton* BitBtn7;
  QPushButton* BitBtn8;
  QGroupBox* GroupBox1;
  QLabel* Label4;
  THEditMask* HEditMask3;
  QPushButton* BitBtn9;
  QLabel* Label5;
  THEditMask* HEditMask4;
  QPushButton* BitBtn10;
  QPushButton* BitBtn11;
  QGroupBox* GroupBox2;
  QPushButton* BitBtn12;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 private:
  void BuildControls();
  // The moment's birth data through the chart-data dialog on chart record 5.
  void EditMoment(double& moment, pendrel::TBirthData& data, const char* name);
  int SelectedObject() const;
};

namespace pendrel {

// The editor on a copy of FigureFormula() with the caller's font; OK writes
// the edited formula back and returns true.
bool EditPlanetaryPictureFormula(const QFont& font);

// Fills the shell's entry that the program options dialog calls.
void RegisterPlanetaryPictureDialog();

}  // namespace pendrel
