#pragma once
// "Main Window View": how the main chart looks. Almost every control writes
// one program-wide view setting at once and asks for a repaint; the
// indicator page edits the main price history's slots (colour, width,
// panel, deleting, dividing by another slot, saving a slot's values, the
// direction statistic against the close). The "Normalize" dialog picks the
// divisor; "Indicator from Main Window" hands one of the main chart's
// indicators to another window.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/program/price_index_record.h"
#include "foundation/ui/base_forms.h"

class QAbstractButton;
class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TCheckListBox;
class TColorGrid;
class TForm1;

namespace pendrel {
class TFindDynamic;
class TPredictorProfile;
class TTime_Set;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class RUR_S13_PD : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_S13_PD(QWidget* parent = nullptr);

  // Set by the main window before it shows the window.
  pendrel::TFindDynamic* Table = nullptr;
  pendrel::platform::TTimer* ScrollTimer = nullptr;
  pendrel::TPredictorProfile* Profile = nullptr;
  // While 1, "Repaint" does nothing.
  std::uint8_t Updating = 0;

  QTabWidget* PageControl1;
  // Indicators.
  QGroupBox* GroupBox1;
  QCheckBox* CheckBox1;
  QComboBox* ComboBox1;
  TCheckListBox* CheckListBox1;
  TColorGrid* ColorGrid1;
  QLabel* Label1;
  QSpinBox* SpinEdit1;
  QComboBox* ComboBox3;
  QPushButton* BitBtn3;
  QPushButton* BitBtnDelAll;
  QPushButton* BitBtn4;
  QPushButton* Normalize;
  QToolButton* SpeedButton4;
  QToolButton* SpeedButton5;
  QLabel* Panel2;
  // Price Bar.
  QSpinBox* SpinEdit5;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton6;
  QScrollBar* ScrollBar5;
  QCheckBox* CheckBox3;
  QSpinBox* SpinEdit9;
  QComboBox* ComboBox5;
  QPushButton* BitBtnBk;
  QPushButton* BitBtnTrain;
  QPushButton* BitBtnTest;
  QScrollBar* ScrollBarVerifyDensity;
  // View.
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit6;
  QLabel* Panel1;
  QComboBox* ComboBoxDate;
  QComboBox* ComboBoxTime;
  QCheckBox* CheckBoxHeader;
  QCheckBox* CheckBoxGrid;
  QComboBox* ComboBoxGrid;
  QPushButton* BitBtnGrid;
  QSlider* TrackBarGrid;
  QSlider* TrackBarGridD;
  QPushButton* BitBtnWeekend;
  QCheckBox* CheckBoxTransp;
  QScrollBar* ScrollBarTransp;
  QComboBox* ComboBox4;
  QCheckBox* CheckBox4;
  // Proportions.
  QScrollBar* ScrollBar3;
  QComboBox* ComboBox11;
  QScrollBar* ScrollBar4;
  QScrollBar* ScrollBar1;
  QScrollBar* ScrollBar2;
  QScrollBar* ScrollBar6;
  QScrollBar* ScrollBar7;
  QScrollBar* ScrollBar8;
  QGroupBox* GroupBoxZar;
  QComboBox* ComboBox2;
  QComboBox* ColorBox1;
  QSpinBox* SpinEdit7;
  // Mouse.
  QSlider* TrackBar1;
  QSpinBox* SpinEditScrSpeed;
  QSpinBox* SpinEdit8;
  // RSI.
  QCheckBox* CheckBox2;
  pendrel::platform::TTimer* Timer1;

  void FormShow();
  // The used slots in slot order, checked when shown.
  void FillIndicatorList();
  // The slot of the selected list item, -1 for none.
  std::int32_t SelectedSlot() const;
  void CheckListBox1Click();
  void ColorGrid1Click();
  void BitBtn3Click();
  void BitBtnDelAllClick();
  void BitBtn4Click();
  void NormalizeClick();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void Timer1Timer();
  // "LBC" share changed: the verification end moves and is shown.
  void VerificationShareChanged();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TAfter { Repaint, Notify, Share, Translucency, None };
  QWidget* BuildIndicatorPage();
  QWidget* BuildPriceBarPage();
  QWidget* BuildViewPage();
  QWidget* BuildProportionsPage();
  QWidget* BuildMousePage();
  QWidget* BuildRsiPage();
  void After(TAfter after);
  template <typename Field>
  void Bind(QSpinBox* spin, Field& field, TAfter after);
  template <typename Field>
  void Bind(QAbstractSlider* slider, Field& field, TAfter after);
  template <typename Field>
  void Bind(QCheckBox* box, Field& field, TAfter after);
  template <typename Field>
  void Bind(QComboBox* box, Field& field, TAfter after);
  template <typename Field>
  void BindColor(QAbstractButton* button, Field& field, TAfter after);
  pendrel::TTime_Set* History() const;

  // Load each control from its setting.
  std::vector<std::function<void()>> loaders_;
  std::vector<std::int32_t> listed_slots_;
  bool loading_ = false;
};

// "Normalize": one of the used slots of the history.
class TII_I2 : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TII_I2(QWidget* parent = nullptr);
  QComboBox* ComboBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
};

// "Indicator from Main Window": one of the used slots of the main history.
class RUR_S13_Main : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit RUR_S13_Main(QWidget* parent = nullptr);
  QListWidget* ListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  pendrel::platform::TTimer* Timer1;
  void Timer1Timer();
};

namespace pendrel {

// The "Normalize" dialog with the owner's font and the caption over the
// used slots; `slot` is preselected and, on OK with an item chosen, becomes
// the chosen slot (true). False on Cancel.
bool ShowNormalizeDialog(QWidget* owner, const std::string& caption, std::int32_t& slot,
                         const TTime_Set& history);

// The item index last chosen in "Indicator from Main Window", 0 at start.
std::int32_t& MainWindowIndicatorIndex();
// "Indicator from Main Window" beside the mouse cursor; true with the
// chosen slot's indicator settings in `index`, false with `index` as it was.
bool PickMainWindowIndicator(TTime_Set* history, TPriceIndexRecord& index);
// PickMainWindowIndicator as the price index frames' "Index from Main
// Window".
void RegisterMainWindowIndicatorPicker();

// The main window's "Main Window View" window, made on its first show and
// owned by the main window; shown with the main window's per-bar table,
// repeat timer and LBC profile.
RUR_S13_PD* ShowMainWindowView(TForm1& main);

}  // namespace pendrel
