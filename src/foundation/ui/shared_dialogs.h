#pragma once
// Small windows that many subsystems share: the information popup, the
// folder chooser, the time-interval dialog and the printable information
// memo.
#include <QPointer>
#include <string>
#include <vector>

#include "foundation/time/calendar.h"
#include "platform/forms.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TFolderTree;
class TNumInp;

// A list of lines with a save button; frees itself when closed.
class TWW_Info_Univerial : public TForm {
  Q_OBJECT
 public:
  explicit TWW_Info_Univerial(QWidget* parent = nullptr);
  // Exports the list through the Table dialog, the caption as its name.
  void SaveClick();

  QListWidget* ListBox1;
  QPushButton* BitBtn1;
};

// The folder chooser: a folder tree, the chosen folder in a panel, OK and
// Cancel.
class TDD_Dir : public TForm {
  Q_OBJECT
 public:
  explicit TDD_Dir(QWidget* parent = nullptr);
  // The chosen folder, ending with "/".
  std::string Folder() const;
  void SetFolder(const std::string& folder);

  TFolderTree* DirectoryListBox1;
  QLabel* Panel1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

// A length of time in a chosen unit.
class TDD_Period : public TForm {
  Q_OBJECT
 public:
  enum Unit { kDays, kYears, kWeeks, kHours, kMinutes, kBars };
  explicit TDD_Period(QWidget* parent = nullptr);

  QListWidget* ListBox1;  // the units
  TNumInp* NumInp1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

// A memo of information lines with a print button.
class RUR_StpInfo : public TForm {
  Q_OBJECT
 public:
  explicit RUR_StpInfo(QWidget* parent = nullptr);
  // Prints every line of the memo in the memo's font.
  void PrintClick();

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
};

namespace pendrel {

// Shows the popup beside the pointer without waiting. `font_name` (when not
// empty) is the list's font.
TWW_Info_Univerial* ShowInfoPopup(const std::string& caption, const std::vector<std::string>& lines,
                                  const std::string& font_name);

// Asks for a folder, starting at `initial_folder` (the current folder when
// empty). On OK `folder` takes the chosen one and the result is true; on
// Cancel `folder` is `initial_folder`.
bool ChooseDirectory(const std::string& initial_folder, std::string& folder);

// Edits a length held in days, or as a negative number of bars. True on OK
// (the length converted back from the chosen unit); Cancel leaves it.
bool EditTimeInterval(double& length, const std::string& caption);
// The field's value in a unit back to the stored length.
double IntervalFromUnit(double value, TDD_Period::Unit unit);

}  // namespace pendrel
