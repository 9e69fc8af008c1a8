#pragma once
// The "Error" dialog of the line importers: it shows a line that does not
// read and asks whether to stop, to ignore it or to ignore every further
// bad line; and the registration of the price windows' dialogs with the
// loaders.
#include <QFont>
#include <cstdint>
#include <string>

#include "platform/forms.h"

class QLabel;
class QPushButton;

class TFF_Err : public TForm {
  Q_OBJECT

 public:
  explicit TFF_Err(QWidget* parent = nullptr);

  QLabel* Label1;
  QPushButton* BitBtn1;  // stop
  QPushButton* BitBtn2;  // ignore this line
  QPushButton* BitBtn3;  // ignore all
  // 0 stop, 1 ignore, 2 ignore all; 0 when the dialog closes otherwise.
  std::int32_t Result = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Finish(std::int32_t result);
};

namespace pendrel {

// The dialog for one line, its caption naming the line's number: 0, 1 or 2.
std::int32_t ShowLineError(const std::string& line, std::int32_t line_number,
                           const QFont* font = nullptr);

// Hands the loaders the market-location dialog and the "Error" dialog, and
// the price-file window its WWW export.
void RegisterPriceDialogs();

}  // namespace pendrel
