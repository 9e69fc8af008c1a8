#pragma once
// The "Fuzzification Grade" dialog: the number of grades of a fuzzy price
// target, with the names of the grades it gives, coloured from blue (the
// lowest) to red (the highest).
#include "foundation/ui/base_forms.h"

class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;

class TDFuzzy_Grade : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TDFuzzy_Grade(QWidget* parent = nullptr);
  ~TDFuzzy_Grade() override;

  // The names of grades 1 to the spin box's value.
  void FillGradeNames();

  QSpinBox* SpinEdit1;    // "Max Grade"
  QGroupBox* GroupBox1;   // "Grades Signature"
  QListWidget* ListBox1;  // the grade names
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;
};

namespace pendrel {

// The grade dialog beside the mouse cursor, in the main window's font, on
// `grade` grades (2 to `maxGrade`): true and the chosen number on OK; false,
// `grade` untouched, otherwise.
bool EditFuzzificationGrade(int& grade, int maxGrade);

// Publishes EditFuzzificationGrade to the windows that reach it through the
// shell.
void RegisterFuzzificationGrade();

}  // namespace pendrel
