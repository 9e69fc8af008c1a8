#pragma once
// "Information from e-Mail": the window into which the user pastes a
// received e-mail that carries a block of data (a solution style, FAM
// cycles), with OK and Cancel.
#include <string>
#include <vector>

#include "platform/forms.h"

class QFont;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TWWPD_T_Solutions_Options_EMail : public TForm {
  Q_OBJECT
 public:
  explicit TWWPD_T_Solutions_Options_EMail(QWidget* parent = nullptr);

  // The memo's lines.
  std::vector<std::string> Lines() const;

  QLabel* Panel1;  // the paste mark without its asterisks
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

namespace pendrel {

// The window, centred, modally in `font`: true on OK with the pasted lines.
bool PasteMailText(const QFont& font, std::vector<std::string>& lines);

}  // namespace pendrel
