#pragma once
// "Add Support/Resistance Lines": the entries of the support and resistance
// library in a check list under their headings, each in its marker's
// colour. OK hands the formulas of the checked entries to the caller.
// ShowSRLibrary runs it.
#include <QDialog>
#include <string>
#include <vector>

#include "figures/sr_library.h"

class QPushButton;
class TCheckListBox;

class TWW_Primitive_Add_SR : public QDialog {
  Q_OBJECT
 public:
  explicit TWW_Primitive_Add_SR(QWidget* parent = nullptr);

  // The formulas of the checked entries, in the file's order.
  std::vector<std::string> CheckedFormulas() const;

  TCheckListBox* CheckListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  std::vector<pendrel::TSRLibraryLine> lines_;  // item i is line i
};

namespace pendrel {

// Opens the library beside the cursor. On OK `formulas` becomes the checked
// entries' formulas and the result is true; on Cancel it stays as it was.
bool ShowSRLibrary(std::vector<std::string>& formulas);

}  // namespace pendrel
