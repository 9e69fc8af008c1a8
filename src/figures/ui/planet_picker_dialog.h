#pragma once
// "Planetary Time": the bodies and the coordinate of a new planetary figure,
// chosen before it is drawn. Three pages: a pair of bodies with a
// coordinate, a planet's synodic phase, and a page of planetary pictures
// whose text is only a scratch pad.
// ChoosePlanetForFigure runs it.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace pendrel {
class TPrimitive;
}

class TWW_Primitive_PT : public QDialog {
  Q_OBJECT
 public:
  explicit TWW_Primitive_PT(QWidget* parent = nullptr);

  // The planet menu's item at `index` (separator included), as a click on it.
  void ChooseMenuItem(int index);

  QTabWidget* PageControl1;
  QWidget* TabSheet1;  // "Geo/Helio"
  QWidget* TabSheet2;  // "Synodic Cycle (Pl. Phase)"
  QWidget* TabSheet3;  // "Planetary Pictures"
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QToolButton* SpeedButton1;
  QMenu* PopupMenu1;
  QComboBox* ComboBox4;
  QComboBox* ComboBox5;
  QLineEdit* Edit1;
  QPushButton* BitBtn3;  // "+" the chosen name
  QPushButton* BitBtn4;  // "-" the chosen name
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  void AppendPicture(const char* sign);
};

namespace pendrel {

// Opens the window on the figure's bodies and coordinate; OK writes them
// back from the page shown (the pictures page writes nothing). True on OK.
bool ChoosePlanetForFigure(TPrimitive& figure);

}  // namespace pendrel
