#pragma once
// The contact editor ("Координаты") of a natal chart's contact block: the
// address line and the e-mail text, one memo line per line of the text.
#include <string>

#include "astrology/chart_data/chart_data_fields.h"
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TD_DataMemo : public TForm {
  Q_OBJECT

 public:
  explicit TD_DataMemo(QWidget* parent = nullptr);

  // The block into the controls: its address, and its e-mail text split at
  // carriage returns (empty pieces dropped).
  void LoadBlock(const pendrel::TContactBlock& block);
  // The controls as a block: the memo lines joined, each followed by a
  // carriage return, cut to 69 characters; the address cut to 70.
  pendrel::TContactBlock StoredBlock() const;
  int Result() const;

  QLabel* Label1;  // "Адрес"
  QLineEdit* Edit1;
  QLabel* Label2;  // "E-Mail "
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  void Finish(int result);
};

namespace pendrel {

// The contact editor in `font`, centred on the screen; on OK the block is
// rewritten in place. True on OK.
bool EditContactBlock(const QFont& font, TContactBlock& block);

}  // namespace pendrel
