#pragma once
// The orbs of one astro technique by coordinate kind ("Orb"): two rows of
// eleven kinds, harmonic 1 and the higher harmonics; a cell of -1 is not
// used and shows "**". "Set all to..." gives every used cell one orb; OK
// reads every cell back.
#include <QPushButton>
#include <QTableWidget>

#include "platform/forms.h"

class THEditMask;
class QShowEvent;

namespace pendrel {
class TScan;
}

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

}  // namespace pendrel
