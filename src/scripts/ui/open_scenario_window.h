#pragma once
// "Open Pendrel Scenario": the user chooses a solution script of the
// Solutions folder, its variants, the run mode and switches and, for
// scripts that allow it, the target, before the main window runs it.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"
#include "scripts/script_header.h"
#include "shell/shell_entry_points.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTextBrowser;
class TCheckListBox;
class TFrame_Stock_Index;
class TShape;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TWWPD_PD_Script_Open : public TQoraFontForm {
  Q_OBJECT

 public:
  // At most this many scripts are listed.
  static constexpr std::size_t kMaxScripts = 750;
  // Item texts longer than this end in "..".
  static constexpr std::size_t kItemTextLength = 19;
  // The selected item's background (a 0x00BBGGRR colour).
  static constexpr std::uint32_t kSelectedColor = 16752936;
  static constexpr char kTempPage[] = "Temp$.htm";

  TWWPD_PD_Script_Open(pendrel::TFindDynamic* table, pendrel::TPredictorProfile* profile,
                       QWidget* parent = nullptr);

  // What was read of each listed script when the window was made.
  struct TScriptData {
    bool UsesComposite = false;
    bool UsesSpectrum = false;
    bool BackTested = false;
    bool VaryTarget = false;
    std::string Menu = " ";
  };

  void FormShow();
  // Shows the selected script: marks, menus, target page, bar counts and
  // description.
  void ShowScript();
  void Timer1Timer();
  void BitBtn1Click();  // OK
  void BitBtn4Click();  // Style
  void BitBtn3Click();  // Create Document Window
  void SpeedButton1Click();
  void SpeedButton2Click();
  void ListBox1Click();
  // The text drawn for an item.
  std::string ItemText(int index) const;

  const std::vector<TScriptData>& Scripts() const { return scripts_; }
  // The description page shown, empty when the temporary page is.
  const std::string& ShownPage() const { return page_; }
  bool TargetPageShown() const;

  pendrel::TPriceIndexRecord Target;

  QGroupBox* GroupBox1;
  QListWidget* ListBox1;
  QComboBox* ComboBox1;  // run mode
  QCheckBox* CheckBox1;  // Step by Step
  QCheckBox* CheckBox2;  // Advisor
  QCheckBox* CheckBox3;  // Predict. Zones
  QPushButton* SpeedButtonBackGround;
  QPushButton* BitBtn4;  // Style
  QLabel* Panel5;        // the current style's name
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  TFrame_Stock_Index* Frame_Stock_Index1;
  QComboBox* ComboBoxMenu;
  TCheckListBox* CheckListBoxMenu;
  TShape* Shape1;
  QPushButton* SpeedButton1;  // Check All
  QPushButton* SpeedButton2;
  QTextBrowser* WebBrowser1;
  QPushButton* BitBtn3;  // Create Document Window
  QStatusBar* StatusBar1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ReadScripts();
  int Selected() const;

  pendrel::TFindDynamic* table_;
  pendrel::TPredictorProfile* profile_;
  std::vector<TScriptData> scripts_;
  std::string page_;
  std::int32_t training_bars_ = 0;
  std::int32_t testing_bars_ = 0;
  bool shown_once_ = false;
};

namespace pendrel {

// The window modally, starting at `last_script` (its file name, letter case
// ignored; else the first script). The file is empty unless the user chose
// OK; the variant choice, the set and Background come back in every case.
TSolutionChoice OpenScenario(const std::string& last_script, TFindDynamic& table,
                             TPredictorProfile* profile);

// Fills the main window's solution chooser.
void RegisterOpenScenario();

// A script's variant menu into the chooser's drop-down (first item current)
// and its check list (every item ticked, the list hidden).
void FillVariantMenu(const std::string& menu, QComboBox& combo, TCheckListBox& list);

}  // namespace pendrel
