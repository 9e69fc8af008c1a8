#pragma once
// "Portfolio Maker": the user ticks price histories of the price-data list,
// picks the script and the style to forecast them with, the target, a name
// and a comment, and adds one portfolio item per ticked history; the items
// are opened from and saved to "*.pd_portfolio" files.
#include <string>
#include <vector>

#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "scripts/portfolio_files.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class TCheckListBox;
class TFrame_Stock_Index;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TWWPortfolio_Maker : public TQoraFontForm {
  Q_OBJECT

 public:
  TWWPortfolio_Maker(pendrel::TFindDynamic* table, pendrel::TPredictorProfile* profile,
                     QWidget* parent = nullptr);

  // The lists filled from the price-data list and the Solutions folder, the
  // target from "Target.out" (or the default).
  void FormShow();
  // The text drawn for a style entry: its name and " (" file ")", or the
  // file name alone for a style without a name.
  std::string StyleItemText(int index) const;
  void BitBtn1Click();       // add
  void SpeedButton1Click();  // Open Portfolio
  void SpeedButton2Click();  // Save Portfolio
  void BitBtn2Click();       // Delete
  void BitBtn3Click();       // Clear
  void Timer1Timer();
  // ListBox4 refilled with the items' display texts.
  void RefillContent();

  const std::vector<pendrel::TPortfolioOneSecurity>& Items() const { return items_; }
  const std::vector<std::string>& StyleNames() const { return style_names_; }

  pendrel::TPriceIndexRecord Target;

  TCheckListBox* ListBox1;  // price histories
  QListWidget* ListBox2;    // scripts
  QListWidget* ListBox3;    // styles
  TFrame_Stock_Index* Frame_Stock_Index1;
  QLineEdit* Edit1;  // Name
  QLineEdit* Edit2;  // Comment
  QPushButton* BitBtn1;
  QListWidget* ListBox4;  // the portfolio's content
  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  pendrel::TFindDynamic* table_;
  pendrel::TPredictorProfile* profile_;
  // The price-data list's lines as ListBox1 shows them.
  std::vector<std::string> securities_;
  std::vector<std::string> style_names_;
  std::vector<pendrel::TPortfolioOneSecurity> items_;
  bool shown_once_ = false;
};

namespace pendrel {

// The Maker modally on the table and the profile, in the font.
void MakePortfolio(TFindDynamic* table, TPredictorProfile* profile, const QFont& font);
// The scripts a portfolio can name: "*.PDS", then "*.PD" of the Solutions
// folder.
std::vector<std::string> ListPortfolioScripts();
// The portfolio files' folder of the program folder, made when missing.
std::string PortfolioDataFolderPath();
// Fills the shell's slot of the portfolio page's "Create".
void RegisterPortfolioMaker();

}  // namespace pendrel
