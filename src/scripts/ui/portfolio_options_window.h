#pragma once
// "Portfolio Options": where the portfolio report goes and how many bars
// ahead each instrument is forecast. The window edits a copy of the output
// record; only OK copies it back (TakePortfolioOutput).
#include <string>

#include "foundation/ui/base_forms.h"
#include "scripts/portfolio_files.h"

class QLabel;
class QPushButton;
class TLongEditMask;

class TWWPortfolio_Options : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TWWPortfolio_Options(QWidget* parent = nullptr);

  void ShowPortfolioOutput(const pendrel::TPortfolioOutputStruct& output);
  // The record as shown, its report file and bars ahead from the window;
  // the other fields as they were when the window was filled.
  void TakePortfolioOutput(pendrel::TPortfolioOutputStruct& output) const;
  // The browse button: a save dialog on the report file; the chosen name
  // with ".htm" becomes the report file.
  void BitBtn1Click();

  std::string FileName;

  QLabel* Panel1;  // the report file, on yellow
  QPushButton* BitBtn1;
  TLongEditMask* LongEditMask1;  // bars ahead, 5..100000
  QPushButton* BitBtnOk;
  QPushButton* BitBtnCancel;

 private:
  pendrel::TPortfolioOutputStruct output_;
};

namespace pendrel {
// The window modally on PortfolioOutput(); OK copies the values back.
// True on OK.
bool EditPortfolioOutput(const QFont& font);
// Fills the shell's portfolio-options slot.
void RegisterPortfolioOptions();
}  // namespace pendrel
