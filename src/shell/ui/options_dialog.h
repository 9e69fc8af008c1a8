#pragma once
// The "Options" dialog ("Установки"): the program-wide options that belong
// to no one window: the main window's font, the astronomy switches and
// eclipse search, the main history's trade days, the simple model's and the
// neural net's settings, the spectrum's answer to a moved learning border,
// the largest number of bars, the fast ephemeris's years and the data-feed
// request times. Settings change on OK only, except the main window's font,
// which follows the font controls at once, and what the sub-dialogs store.
#include <QFont>
#include <QPointer>
#include <array>
#include <cstdint>

#include "foundation/ui/base_forms.h"
#include "shell/options_values.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TCheckListBox;
class THEditMask;
class TNumInp;
class TTimerSpeedButton;

namespace pendrel {
class TFindDynamic;
}

class RUR_MTOptions : public TQoraFontForm {
  Q_OBJECT

 public:
  // `main_window` takes the font the font controls choose; the dialog starts
  // with its font. `main_chart` is repainted on Cancel.
  RUR_MTOptions(QWidget* main_window, QWidget* main_chart, pendrel::TFindDynamic& table);

  // Set by OK when an astronomy switch changed (or a sub-dialog that may
  // change them was opened): the open models' data is stale then.
  bool AstroSettingsChanged = false;

  // The steps of showing: the controls from the main window's font and the
  // settings.
  void FormShow();
  void BitBtn1Click();  // OK
  void BitBtn2Click();  // Cancel
  // The font list, "Font Size" and "Bold": the main window's font at once.
  void FontControlsChanged();
  void TradeDaysClick();
  void RecreateClick();
  // The bar-count input's two read-outs.
  void SpinEdit9Change();

  QTabWidget* PageControl1;
  // "Общее"
  QListWidget* ListBox1;
  QSpinBox* SpinEdit5;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox12;
  QCheckBox* CheckBoxUseAstro;
  // "Astronomy"
  QComboBox* ComboBox1;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QComboBox* ComboBox2;
  QComboBox* ComboBox5;
  QComboBox* ComboBox14;
  QCheckBox* CheckBox8;
  QGroupBox* GroupBoxEclipses;
  QComboBox* Eclipses_ComboBox4;
  QSpinBox* Eclipses_SpinEdit8;
  TCheckListBox* Eclipses_CheckListBox2;
  TTimerSpeedButton* LastEclipseGlyph;
  TTimerSpeedButton* NextEclipseGlyph;
  QPushButton* BitBtnRulership;
  QPushButton* BitBtnSwiss;
  QPushButton* BitBtnPictureFormula;
  QPushButton* BitBtnOrbisFigure;
  QPushButton* BitBtnOrbis;
  QPushButton* BitBtnGlyphFont;
  QPushButton* BitBtnPricePoints;
  // "Trade Days (Hours)"
  QPushButton* BitBtnTradeDays;
  QCheckBox* CheckBox4;
  // "ZAR"
  QComboBox* ComboBox8;
  QComboBox* ComboBox3;
  TCheckListBox* CheckListBox1;
  QPushButton* BitBtnCheckAll;
  QPushButton* BitBtnUncheckAll;
  // "Neural Net"
  std::array<TNumInp*, 4> NoiseLevelEdits{};
  QComboBox* ComboBox11;
  TNumInp* MfImpEdit;
  QLineEdit* MaskEdit1;
  QPushButton* BitBtnWaveletOk;
  TNumInp* NetVarianceEdit;
  TNumInp* LinearVarianceEdit;
  QComboBox* ComboBox10;
  QCheckBox* CheckBox10;
  QComboBox* ComboBoxComposite;
  QComboBox* ComboBoxFam;
  QComboBox* ComboBoxDynamic;
  // "Spectrum"
  QComboBox* ComboBox12;
  // "Memory and Fast ephemeris"
  QSpinBox* SpinEdit9;
  QLabel* LabelBars;
  QLabel* LabelMemory;
  QSpinBox* SpinEditSince;
  QSpinBox* SpinEditTill;
  QPushButton* BitBtnRecreate;
  // "e-Signal"
  QCheckBox* CheckBox1;
  THEditMask* HEditMask1;
  THEditMask* HEditMask2;

  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  void BuildGeneralPage();
  void BuildAstronomyPage();
  void BuildTradeDaysPage();
  void BuildZarPage();
  void BuildNeuralNetPage();
  void BuildSpectrumPage();
  void BuildMemoryPage();
  void BuildESignalPage();
  // Tab captions shown whole: the window widens to the row of tabs where
  // the screen allows, and scroll arrows reach the rest.
  void FitPageTabs();
  // The controls that creation loads from the settings.
  void LoadControls();
  // The astronomy switches as the controls hold them.
  pendrel::TAstroSwitches ControlSwitches() const;
  void StoreControls();
  void Finish(int result);

  QPointer<QWidget> main_window_;
  QPointer<QWidget> main_chart_;
  pendrel::TFindDynamic& table_;
  // Kept for Cancel: the main window's font as the dialog got it.
  QFont original_font_;
  std::uint8_t date_order_ = 0;
  std::array<std::int32_t, 7> interval_colours_{};
  // The font handlers are quiet while the controls are filled.
  bool filling_ = false;
  // A sub-dialog that may change the astronomy settings was opened.
  bool astro_dialog_opened_ = false;
};

namespace pendrel {

struct TOptionsOutcome {
  bool Accepted = false;
  // Read after OK: the data of open models is stale (broadcast 1352), or
  // only a repaint is due (1349).
  bool AstroSettingsChanged = false;
};

// The main window's "Options": a new dialog with the main window's font,
// shown modally and freed.
TOptionsOutcome ShowOptionsDialog(QWidget& main_window, QWidget* main_chart, TFindDynamic& table);

}  // namespace pendrel
