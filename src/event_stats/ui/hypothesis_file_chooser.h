#pragma once
// 'Read Hypothesis Files': the modal choice of hypothesis files (*.HYP) and
// prediction files (*.PRD) of the program's "DYN" folder, with a preview of
// a file's header and events. A file is chosen by a double click, by the
// button between the lists or by dragging its row into the chosen list; the
// chosen files come back in the order of their rows. Only the first 1,001
// rows can be chosen.
#include <QListWidget>
#include <string>
#include <vector>

#include "foundation/lists/flag_sets.h"
#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

class RUR_S15 : public TForm {
  Q_OBJECT

 public:
  // The highest row index that can be chosen.
  static constexpr int kLastChoosableRow = 1000;

  explicit RUR_S15(QWidget* parent = nullptr);

  QListWidget* ListBox1;      // the files of "DYN"; drag source
  QGroupBox* GroupBox1;       // "Preview"
  QListWidget* Memo1;         // the header, then the events in the glyph font
  QLabel* Label1;             // "...." then "File : " + name
  QLabel* Label2;             // "Choosen Hypothesis Files"
  QListWidget* ListBox2;      // the chosen rows; accepts drags from ListBox1
  QToolButton* SpeedButton1;  // chooses the selected row
  QPushButton* BitBtn3;       // "Clear"
  QPushButton* BitBtn1;       // OK
  QPushButton* BitBtn2;       // Cancel

  // Lists the files and selects the remembered row (run on show).
  void FormShow();
  void ListBox1Click();
  // The row chosen, the chosen list rebuilt.
  void ChooseRow(int row);
  void BitBtn3Click();
  void BitBtn1Click();

  // The names of the listed files, parallel to ListBox1's rows.
  const std::vector<std::string>& FileNames() const { return file_names_; }
  const std::vector<std::string>& Result() const { return result_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RebuildChosenList();

  std::vector<std::string> file_names_;
  pendrel::TFlagSet2048 chosen_;
  std::vector<std::string> result_;
};

namespace pendrel {

// Shows the chooser modally over `caller` (with its font), `result`
// emptied first and filled with the chosen file names (names only, in
// "DYN"); true when at least one was chosen.
bool ChooseHypothesisFiles(QWidget* caller, std::vector<std::string>& result);

}  // namespace pendrel
