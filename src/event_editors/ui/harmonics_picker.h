#pragma once
// The "Harmonics" picker: a check list of the harmonics 1 to n above OK and
// Cancel, through which a builder of events is given the harmonics it is to
// use. The criteria chooser opens it with 64 rows; other subsystems reach it
// through ShellEntryPoints().PickHarmonics.
#include "foundation/ui/base_forms.h"

class QPushButton;
class TCheckListBox;

namespace pendrel {
class ObjectSet;
}

class RUR_S50_Master_PickH : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit RUR_S50_Master_PickH(QWidget* parent = nullptr);

  // Rows "H 1" .. "H n", row h - 1 ticked for each member h of the set
  // between 1 and n.
  void Fill(int n, const pendrel::ObjectSet& harmonics);
  // The harmonics of the ticked rows.
  pendrel::ObjectSet Ticked() const;

  TCheckListBox* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

namespace pendrel {

// The picker of the harmonics 1..n (n is held to 0..255) on `harmonics`:
// on OK the set becomes the ticked harmonics, so members above n and 0 are
// dropped, and true is returned; on Cancel the set is untouched.
bool PickHarmonics(int n, ObjectSet& harmonics);
// Fills ShellEntryPoints().PickHarmonics.
void RegisterHarmonicsPicker();

}  // namespace pendrel
