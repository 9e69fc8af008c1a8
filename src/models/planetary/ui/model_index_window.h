#pragma once
// The model index window TMM_BB_Read ("Read Black Box Index"): the model
// files of a folder that match the masks, one row each with the fields of
// the model's name and its information text, from which the user picks one
// file, or deletes one after the type-YES confirmation.
//
// It is reached through PickModelFromIndex, which the Bradley window calls
// directly and the Black Box window through ShellEntryPoints().
#include <QPointer>
#include <QStyledItemDelegate>
#include <array>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "models/planetary/model_index.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTimer;

class TMM_BB_Read : public TQoraFontForm {
  Q_OBJECT
 public:
  // `folder` ends with "/" (or is empty: the program folder).
  TMM_BB_Read(const std::string& masks, const std::string& folder, QWidget* parent = nullptr);

  // The listing anew, the animation (when given) running meanwhile.
  void FillIndex();
  // The current data row's file name (as listed), empty when none is.
  std::string CurrentFileName() const;
  // The information box from the current row.
  void ShowInfo();
  void DeleteClick();
  void Timer1Timer();

  QTableWidget* StringGrid1;
  QLabel* Panel4;
  QTextEdit* Memo1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // "Create New"
  QPushButton* BitBtn4;  // "Close"
  QPushButton* BitBtn3;  // "Delete"
  QTimer* Timer1;
  // The rating icons for the digits 1 to 5.
  std::array<QPixmap, 5> ImageList1;
  QPointer<QWidget> Animation;
  bool ClosedByClose = false;

  const std::vector<pendrel::TModelIndexEntry>& Entries() const { return entries_; }

 private:
  std::string masks_;
  std::string folder_;
  std::vector<pendrel::TModelIndexEntry> entries_;
};

namespace pendrel {

// Picks a model file in `folder` (ending with "/") among the files
// matching `masks` (';'-separated): the chosen file name (OK), the empty
// text ("Create New", Escape or the close box) or "CLOSE" ("Close"). A
// non-empty caption replaces the window's; the animation control, when
// given, runs while the index is read.
std::string PickModelFromIndex(const std::string& masks, const std::string& folder,
                               const std::string& caption, QWidget* animation);

// Puts PickModelFromIndex into the shell's entry points.
void RegisterModelIndex();

}  // namespace pendrel
