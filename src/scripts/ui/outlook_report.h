#pragma once
// The outlook report: one solution script run in back-testing mode from
// several learning borders drawn at random between the LBC and the end of
// the history, one chart picture around each border on an HTML page. The
// chooser "Pendrels Outlook Report" picks the script, its variants, the
// target and the options; RunOutlookReport moves the LBC, runs, pictures,
// and puts the LBC and the solution style back.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QWidget;
class TCheckListBox;
class TForm1;
class TFrame_Stock_Index;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TWWPD_T_Solutions_Preview : public TQoraFontForm {
  Q_OBJECT

 public:
  static constexpr char kTempPage[] = "Temp$.htm";

  TWWPD_T_Solutions_Preview(pendrel::TFindDynamic* table, pendrel::TPredictorProfile* profile,
                            QWidget* parent = nullptr);

  // What was read of each listed script's first 10 lines.
  struct TScriptData {
    bool VaryTarget = false;
    bool BackTested = false;
    std::string Menu = " ";
  };

  // Testing bars, the script and style lists, the target.
  void FormShow();
  // The chosen script's variant panel, target frame and description.
  void ShowScriptInfo();
  void ListBox1Click();
  // OK offered for a chosen script with at least 5 testing bars per shift
  // (and a history the draws fit in).
  void Timer1Timer();
  // OK: the target written when its frame shows.
  void BitBtn1Click();
  // The text drawn for a style entry.
  std::string StyleItemText(int index) const;

  const std::vector<TScriptData>& Scripts() const { return scripts_; }
  const std::vector<std::string>& StyleNames() const { return style_names_; }
  std::int32_t TestingBars() const { return testing_bars_; }
  // The description page shown, the temporary page when generated.
  const std::string& ShownPage() const { return page_; }
  bool TargetShown() const;
  // The chosen variant (-1 for none) and the ticked variants below 256.
  std::int32_t VariantNumber() const;
  std::bitset<256> VariantSet() const;

  pendrel::TPriceIndexRecord Target;

  QGroupBox* GroupBox1;  // "PD Scenario Scripts"
  QListWidget* ListBox1;
  QGroupBox* GroupBox2;  // "Styles"
  TCheckListBox* CheckListBox1;
  QGroupBox* GroupBox3;  // "Target"
  TFrame_Stock_Index* Frame_Stock_Index1;
  QSpinBox* SpinEditShifts;  // "Shift LBC" .. "times"
  QSpinBox* SpinEditBefore;  // "View before LBC" .. "ticks"
  QSpinBox* SpinEditAfter;   // "View after LBC" .. "ticks"
  QSpinBox* SpinEditWidth;
  QSpinBox* SpinEditHeight;
  QWidget* Panel3;  // the variant panel
  QComboBox* ComboBoxMenu;
  TCheckListBox* CheckListBoxMenu;
  QTextBrowser* WebBrowser1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int Selected() const;

  pendrel::TFindDynamic* table_;
  pendrel::TPredictorProfile* profile_;
  std::int32_t testing_bars_ = 0;
  std::vector<TScriptData> scripts_;
  std::vector<std::string> style_names_;
  std::string page_;
  bool shown_once_ = false;
};

namespace pendrel {

// The histories shorter than this give no outlook: the draws would leave
// the history.
inline constexpr std::int32_t kOutlookMinBars = 25;

// "Pendrel Outlook" of the "Back Testing" menu.
void RunOutlookReport(TForm1& window);
// Fills the shell's slot of that menu item.
void RegisterOutlookReport();

}  // namespace pendrel
