#pragma once
// The HTML help viewer, the opening of documents in the desktop's browser,
// and the HTML document dialog that writes a table as an HTML file.
#include <string>

#include "platform/forms.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextBrowser;

class TWW_Html_Help : public TForm {
  Q_OBJECT
 public:
  explicit TWW_Html_Help(QWidget* parent = nullptr);

  // Shows the address: a local HTML file here, anything else in the
  // desktop's browser.
  void OpenAddress(const std::string& address);
  // "OK": opens the address typed in the edit.
  void OkClick();

  std::string StartAddress;

  QTextBrowser* WebBrowser1;
  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  QFrame* Panel1;
  QCheckBox* CheckBox1;  // Do not show me anymore

 protected:
  // Keeps the state of "Do not show me anymore" when the box was offered.
  void closeEvent(QCloseEvent* event) override;
};

class TDHTML_PrintTable : public TForm {
  Q_OBJECT
 public:
  explicit TDHTML_PrintTable(QWidget* parent = nullptr);

  QRadioButton* RadioButton1;  // create the file
  QRadioButton* RadioButton2;  // create the file and open it in the browser
  QPushButton* BitBtn1;        // OK
  QPushButton* BitBtn2;        // Cancel
};

namespace pendrel {

// The viewer's settings file in the program folder and what it keeps.
inline constexpr char kHelpIniFileName[] = "VURiva_HelpIni.ini";
// The state of "Do not show me anymore" when the viewer was last closed
// with the box offered; false when never stored.
bool HelpDontShowAgain();

// Mode 1: the viewer with the address (a local file) or the desktop's
// browser (any other address), not waiting; the "Do not show me anymore"
// box only with `show_dont_show_again`. Mode 0: the desktop opens the
// address with its program; a failure is reported. Other modes do nothing.
// Returns the viewer when one was created.
TWW_Html_Help* ShowHtmlHelp(const std::string& address, bool show_dont_show_again, int mode);

// The HTML document dialog, then a save dialog; the grid (or list) is
// written as an ".htm" file and, with the second choice, opened in the
// browser. False when cancelled or the file could not be written.
bool ExportTableHtml(QTableWidget& grid);
bool ExportListBoxHtml(QListWidget& list);

}  // namespace pendrel
