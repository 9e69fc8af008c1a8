#pragma once
// "Customize Objects": the user defines added objects of the eight kinds on
// eight pages, each "Add" building one record and handing a new object to
// the store; the list on the right shows the stored objects with their
// glyphs, deletes them, edits their glyphs and keeps them in ".cust" files;
// the last page shows the relative gravitation and tide of the bodies.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "astrology/objects/added_objects.h"
#include "foundation/ui/base_forms.h"

class THEditMask;
class QShowEvent;

namespace pendrel::platform {
class TTimer;
}

class TW_Add_NewObj : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TW_Add_NewObj(QWidget* parent = nullptr);

  // Showing: the force table, the Uranian planets, the body-set button and
  // the object list.
  void FormShow();
  void Timer1Timer();
  // The list rebuilt from the store and the count line.
  void RefreshObjectList();
  void RefreshForceTable();

  void DelClick();
  void ClearClick();
  void EditGlyphClick();
  void SaveClick();
  void ReadClick();
  void AsteroidListClick();
  void IsisNibiruAddClick();
  void AddPlanetClick();
  void AllUranianClick();
  void StarAddClick();
  void StarSearchChange();
  void TurningPointAddClick();
  void NodeAddClick();
  void MidpointAddClick();
  void FixedPointAddClick();
  void ResultantAddClick();
  void BodySetClick();

  // The working record every "Add" fills.
  const pendrel::TNewObjectDef& WorkingRecord() const { return record_; }

  QGroupBox* GroupBoxList;
  QListWidget* ListBox1;  // the stored objects
  QPushButton* BitBtnDel;
  QPushButton* BitBtnClear;
  QPushButton* SpeedButtonRead;
  QPushButton* SpeedButtonSave;
  QPushButton* BitBtnEditGlyph;
  QPushButton* BitBtnClose;
  QGroupBox* GroupBoxAdd;
  QTabWidget* PageControl1;
  QLabel* Panel1;  // the count line
  QLabel* LabelName;
  // Asteroids.
  QPushButton* BitBtnAsteroidList;
  QPushButton* SpeedButtonSwiss;
  QComboBox* ComboBoxIsis;
  QPushButton* BitBtnIsisAdd;
  // Uranian planets.
  QListWidget* ListBoxUranian;
  QPushButton* BitBtnAddPlanet;
  QPushButton* BitBtnAllUranian;
  // Fixed stars.
  QLabel* LabelFind;
  QLineEdit* EditFind;
  QListWidget* ListBoxStars;
  QPushButton* BitBtnStarAdd;
  // Turning points.
  QListWidget* ListBoxTPPlanet;
  QListWidget* ListBoxTPKind;
  QListWidget* ListBoxTPDirection;
  QPushButton* BitBtnTPAdd;
  // Nodes.
  QListWidget* ListBoxNodePlanet;
  QListWidget* ListBoxNodeKind;
  QPushButton* BitBtnNodeAdd;
  // Midpoints.
  QListWidget* ListBoxMid1;
  QListWidget* ListBoxMid2;
  QPushButton* BitBtnMidAdd;
  // Fixed point.
  THEditMask* HEditMaskDegrees;
  QComboBox* ComboBoxSign;
  QPushButton* BitBtnPointAdd;
  // Resultant point.
  QTableWidget* StringGridForce;
  QComboBox* ComboBoxGeoHelio;
  QPushButton* SpeedButtonBodySet;
  QComboBox* ComboBoxForce;
  QPushButton* BitBtnResultantAdd;
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildListGroup();
  void BuildAsteroidPage();
  void BuildUranianPage();
  void BuildStarPage();
  void BuildTurningPointPage();
  void BuildNodePage();
  void BuildMidpointPage();
  void BuildFixedPointPage();
  void BuildResultantPage();
  // Creates the object of the record's kind and hands it to the store;
  // `then_edit` selects the new row and edits its glyph at once.
  pendrel::TAddedObject* AddObject(bool then_edit, bool refresh = true);
  // An asteroid object when the library knows the number; false after
  // noting that it does not.
  bool AddKnownAsteroid();
  // Asks once to set the ephemeris folder.
  void AskForSwissFolder();
  void ShowBodySet();

  pendrel::TNewObjectDef record_;
  bool shown_ = false;
};

namespace pendrel {

// Opens the dialog modally with the font and frees it.
void ShowCustomizeObjectsDialog(const QFont& font);
// Makes it the main window's "Customize Objects".
void RegisterCustomizeObjectsDialog();
// The Asteroid List as the dialog calls it: at most `free_places` lines
// (name "@" number "@" speed "@" period "@" glyph), with the glyph
// template changed by the user; none on Cancel. Empty while no list is
// registered, and the button is then off.
using TAsteroidListChooser =
    std::function<std::optional<std::vector<std::string>>(int free_places, TGlyphStyle& glyph)>;
TAsteroidListChooser& AsteroidListChooser();

}  // namespace pendrel
