#pragma once
// The scanning arsenal ("Арсенал Разворотов"): one row per technique of a
// technique list, whose box says whether the technique is scanned and
// whose option boxes choose its promissor options, with buttons for its
// objects, aspects and orbs. And the orbs of one technique by coordinate
// kind ("Orb"): two rows of eleven kinds, harmonic 1 and the higher
// harmonics; a cell of -1 is not used and shows "**". "Set all to..."
// gives every used cell one orb; OK reads every cell back.
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "platform/forms.h"

class THEditMask;
class QKeyEvent;
class QShowEvent;
class TRaswStatus;

namespace pendrel {
class TScan;
class TScanList;
struct TechniqueSettings;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TScDlg : public TAjustYForm {
  Q_OBJECT

 public:
  explicit TScDlg(QWidget* parent = nullptr);

  // The list whose techniques the rows show; it must outlive the dialog.
  void SetTechniques(pendrel::TScanList& techniques);
  // One row per technique, in list order, from its switches.
  void FormShow();
  void BitBtn3Click();  // "Clear All"
  void BitBtn1Click();  // OK
  void Timer1Timer();

  QScrollArea* ScrollBox1;
  QWidget* Panel3;
  std::vector<TRaswStatus*> Rows;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  // X, x and the keys in their place on the Russian layout set the
  // program's break flag.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  pendrel::TScanList* techniques_ = nullptr;
  bool shown_ = false;
};

class TSSc_Orb : public TForm {
  Q_OBJECT

 public:
  explicit TSSc_Orb(QWidget* parent = nullptr);

  // The technique whose orbs the dialog edits; it must outlive the dialog.
  void SetTechnique(pendrel::TScan& technique);
  // The grid from the technique's orbs.
  void FormShow();
  void BitBtn3Click();  // "Set all to..."
  void BitBtn1Click();  // OK

  QTableWidget* StringGrid1;
  THEditMask* HEditMask1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  pendrel::TScan* technique_ = nullptr;
  bool shown_ = false;
};

namespace pendrel {

// Opens "Orb" modally for the technique with the font.
void ShowScanOrbDialog(const QFont& font, TScan& technique);

// Opens the arsenal modally on the list with the font; `layout` 1 is the
// prediction window's row layout, the only one there is.
void ShowScanningArsenal(const QFont& font, TScanList& techniques, int layout = 1);

// Whether the "p/p" box is offered: converted-moment techniques, and arc
// directions without a step whose support-chart switch is set.
bool OffersTechniqueAspects(const TechniqueSettings& settings);

}  // namespace pendrel
