/*
 * Builds a tabbed modal window over the program-wide settings and moves values between its
 * controls and the shared records: program flags, run options, price state and astronomy switches.
 * Creation builds the pages and loads one part of the controls; FormShow loads the rest and takes
 * the colour values that Cancel writes back, so it has to run before either closing button. OK
 * compares the astronomy switches with the current ones, then stores the controls. Cancel puts
 * back the main window's font, the date order and the colours. Some buttons act when clicked,
 * whichever way the dialog is closed: the sub-dialogs, the trade-day editor, the ephemeris rebuild
 * and the wavelet "ok". ShowOptionsDialog runs these steps in order and reports the outcome.
 */
#include "shell/ui/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/engine/engine_settings.h"
#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/status_buttons.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"
#include "price/ui/market_dialogs.h"
#include "shell/run_options.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

// How many price series are loaded and stored: numbers 0 to 110. The row in CheckListBox1 is also
// the member number in ChosenPriceIndicators.
constexpr int kUsedSeriesCount = 111;
constexpr int kVersionCount = 2;

// A combo box selects its first item when one is added to an empty list, so a combo filled here
// starts at index 0 and not at "no choice". The parent owns it. Where a caller saves the index as
// a setting, the order of `items` is part of the stored format.
QComboBox* NewCombo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  for (const char* item : items) combo->addItem(item);
  return combo;
}

using pendrel::NewNamedCheck;

// A fresh spin box holds 0, and setting the range moves that up to `low`: SpinEdit5 with 8 to 17
// starts at 8. Later setValue calls are clamped to the same range.
QSpinBox* NewSpin(QWidget* parent, const char* name, int low, int high, int step = 1) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(low, high);
  spin->setSingleStep(step);
  return spin;
}

// The lower limit is fixed at 0 and only the upper one varies: 100 for the noise levels, 10 for
// the weight variances, 1 for MfImpEdit.
TNumInp* NewNumber(QWidget* parent, const char* name, double high) {
  auto* edit = new TNumInp(parent);
  edit->setObjectName(name);
  edit->SetDatatype(TNumDataType::dtDouble);
  edit->SetDecimals(4);
  edit->SetMin(0);
  edit->SetMax(high);
  return edit;
}

// The index is what gets stored, so "Version 1" is saved as 0 and "Version 2" as 1.
QComboBox* NewVersionCombo(QWidget* parent, const char* name) {
  return NewCombo(parent, name, {"Version 1", "Version 2"});
}

// Turns a stored number into an index the combo can show. With two items, 1 stays 1, while 2 or -1
// gives -1, which leaves the combo without a choice. On OK such a combo is either stored as 0
// (StoreControls) or keeps the old setting (the lists that ControlSwitches checks for it).
int ComboIndex(const QComboBox* combo, int value) {
  return value >= 0 && value < combo->count() ? value : -1;
}

}  // namespace

// `table` is held by reference and must outlive the dialog. The two windows may be null and are
// held by guarded pointers, so a window destroyed in the meantime reads as null; that is why they
// are tested before use.
RUR_MTOptions::RUR_MTOptions(QWidget* main_window, QWidget* main_chart,
                             pendrel::TFindDynamic& table)
    : TQoraFontForm(main_window, Qt::Dialog),
      main_window_(main_window),
      main_chart_(main_chart),
      table_(table) {
  setObjectName("RUR_MTOptions");
  if (main_window != nullptr) setFont(main_window->font());
  // Taken after setFont, so with a main window this is that window's font, before any font control
  // can change it.
  original_font_ = font();
  setWindowTitle(ToQt(Cp1251(u8"Установки")));
  resize(560, 470);

  auto* column = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  column->addWidget(PageControl1, 1);
  BuildGeneralPage();
  BuildAstronomyPage();
  BuildTradeDaysPage();
  BuildZarPage();
  BuildNeuralNetPage();
  BuildSpectrumPage();
  BuildMemoryPage();
  BuildESignalPage();
  // Needs all the tabs in place, since the width is measured from the finished tab row.
  FitPageTabs();
  auto* buttons = new QHBoxLayout;
  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "Cancel");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  column->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &RUR_MTOptions::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &RUR_MTOptions::BitBtn2Click);

  // Kept for Cancel.
  const pendrel::ProgramFlags& p = pendrel::Program();
  date_order_ = p.DateOrder;
  AstroSettingsChanged = false;
  // The list's signal is already connected. Without this flag, selecting the family would give the
  // main window a font of size 8 without bold, because the size box still holds its minimum and
  // FormShow has not yet filled it.
  filling_ = true;
  ListBox1->addItems(QFontDatabase::families());
  const QList<QListWidgetItem*> own =
      ListBox1->findItems(original_font_.family(), Qt::MatchExactly);
  // When the family is not in the list no row is selected, and FontControlsChanged then ignores
  // "Font Size" and "Bold" until a row becomes current.
  if (!own.isEmpty()) ListBox1->setCurrentItem(own.front());
  filling_ = false;
  // Runs after the flag is cleared because it touches none of the font controls.
  LoadControls();
}

// The pages are created without a parent; addTab hands each one to PageControl1, which then owns
// it with its controls.
void RUR_MTOptions::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  ListBox1 = new QListWidget(page);
  ListBox1->setObjectName("ListBox1");
  SpinEdit5 = NewSpin(page, "SpinEdit5", 8, 17);
  CheckBox7 = NewNamedCheck(page, "CheckBox7", "Bold");
  CheckBox12 = NewNamedCheck(page, "CheckBox12", "Chinese Windows");
  CheckBoxUseAstro = NewNamedCheck(page, "CheckBoxUseAstro", "Use Astro");
  grid->addWidget(ListBox1, 0, 0, 4, 1);
  grid->addWidget(new QLabel("Font Size", page), 0, 1);
  grid->addWidget(SpinEdit5, 0, 2);
  grid->addWidget(CheckBox7, 1, 1, 1, 2);
  grid->addWidget(CheckBox12, 2, 1, 1, 2);
  grid->addWidget(CheckBoxUseAstro, 3, 1, 1, 2);
  PageControl1->addTab(page, ToQt(Cp1251(u8"Общее")));
  // This signal and the size box's valueChanged also fire when code changes the value, so filling
  // these two controls has to happen with filling_ set.
  connect(ListBox1, &QListWidget::currentRowChanged, this, &RUR_MTOptions::FontControlsChanged);
  connect(SpinEdit5, &QSpinBox::valueChanged, this, &RUR_MTOptions::FontControlsChanged);
  // `clicked` comes from the user and not from setChecked, so loading the tick does not reach the
  // handler.
  connect(CheckBox7, &QCheckBox::clicked, this, &RUR_MTOptions::FontControlsChanged);
}

void RUR_MTOptions::BuildAstronomyPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  ComboBox1 = new QComboBox(page);
  ComboBox1->setObjectName("ComboBox1");
  // The position in this list is the HouseSystem number that is loaded and saved, so the names
  // must stay in the order of those numbers. The sidereal list below works the same way with
  // SiderealSystem.
  for (const std::string& name : pendrel::HouseSystemNames()) ComboBox1->addItem(ToQt(name));
  CheckBox5 = NewNamedCheck(page, "CheckBox5", "Take parallax into account ");
  CheckBox6 = NewNamedCheck(page, "CheckBox6", "Take aberration into account");
  // Index 1, "Mean", is what sets MeanNode; index 0 clears it.
  ComboBox2 = NewCombo(page, "ComboBox2", {"True", "Mean"});
  ComboBox5 = new QComboBox(page);
  ComboBox5->setObjectName("ComboBox5");
  for (const char* name : pendrel::kSiderealSystemNames) ComboBox5->addItem(name);
  auto* form = new QFormLayout;
  form->addRow("House System", ComboBox1);
  form->addRow(CheckBox5);
  form->addRow(CheckBox6);
  form->addRow("Moon Node", ComboBox2);
  form->addRow("Siderial Zodiac", ComboBox5);
  grid->addLayout(form, 0, 0);

  auto* hours = new QGroupBox("Planetary Hours", page);
  auto* hours_row = new QHBoxLayout(hours);
  ComboBox14 =
      NewCombo(hours, "ComboBox14", {"Day and night of 12 hours", "Four quarters of 6 hours"});
  CheckBox8 = NewNamedCheck(hours, "CheckBox8", "Refraction");
  hours_row->addWidget(ComboBox14);
  hours_row->addWidget(CheckBox8);
  grid->addWidget(hours, 1, 0);

  GroupBoxEclipses = new QGroupBox("Eclipses", page);
  GroupBoxEclipses->setObjectName("GroupBoxEclipses");
  auto* eclipses = new QGridLayout(GroupBoxEclipses);
  Eclipses_ComboBox4 =
      NewCombo(GroupBoxEclipses, "Eclipses_ComboBox4",
               {"Eclipse: for some particular place", "Eclipse: anywhere on the Earth"});
  // The value ends up in an 8-bit field; the range 5 to 99 fits it.
  Eclipses_SpinEdit8 = NewSpin(GroupBoxEclipses, "Eclipses_SpinEdit8", 5, 99);
  Eclipses_CheckListBox2 = new TCheckListBox(GroupBoxEclipses);
  Eclipses_CheckListBox2->setObjectName("Eclipses_CheckListBox2");
  // The row is the bit number in EclipseKinds: Total is bit 0, Annual bit 1, Partial bit 2, Hybrid
  // bit 3. Reordering the names would change the meaning of stored values.
  for (const char* kind : {"Total", "Annual", "Partial", "Hybrid"})
    Eclipses_CheckListBox2->AddItem(kind);
  // The two eclipse points' glyphs.
  QFont glyphs(pendrel::platform::kGlyphFontName, 10);
  LastEclipseGlyph = new TTimerSpeedButton(GroupBoxEclipses);
  LastEclipseGlyph->setObjectName("LastEclipseGlyph");
  NextEclipseGlyph = new TTimerSpeedButton(GroupBoxEclipses);
  NextEclipseGlyph->setObjectName("NextEclipseGlyph");
  LastEclipseGlyph->setFont(glyphs);
  NextEclipseGlyph->setFont(glyphs);
  LastEclipseGlyph->SetCaption(pendrel::ObjectGlyphs()[15]);
  NextEclipseGlyph->SetCaption(pendrel::ObjectGlyphs()[16]);
  eclipses->addWidget(Eclipses_ComboBox4, 0, 0, 1, 4);
  eclipses->addWidget(new QLabel("Min coverage", GroupBoxEclipses), 1, 0);
  eclipses->addWidget(Eclipses_SpinEdit8, 1, 1);
  eclipses->addWidget(new QLabel("Last Eclipse", GroupBoxEclipses), 2, 0);
  eclipses->addWidget(LastEclipseGlyph, 2, 1);
  eclipses->addWidget(new QLabel("Next", GroupBoxEclipses), 2, 2);
  eclipses->addWidget(NextEclipseGlyph, 2, 3);
  eclipses->addWidget(Eclipses_CheckListBox2, 0, 4, 3, 1);
  grid->addWidget(GroupBoxEclipses, 2, 0);
  // The kinds list belongs to the search "anywhere on the Earth" and is hidden for a particular
  // place. The items were added before this connection, so the first selection does not reach the
  // lambda, and FormShow sets the visibility itself.
  connect(Eclipses_ComboBox4, &QComboBox::currentIndexChanged, this,
          [this](int kind) { Eclipses_CheckListBox2->setVisible(kind == 1); });

  auto* buttons = new QVBoxLayout;
  BitBtnRulership = pendrel::NewNamedButton(page, "BitBtnRulership", "Rulership");
  BitBtnSwiss = pendrel::NewNamedButton(page, "BitBtnSwiss", "Swiss Ephemeris");
  BitBtnPictureFormula =
      pendrel::NewNamedButton(page, "BitBtnPictureFormula", "Planetary Picture Formula");
  BitBtnOrbisFigure = pendrel::NewNamedButton(page, "BitBtnOrbisFigure", "Orbis Figure");
  BitBtnOrbis = pendrel::NewNamedButton(page, "BitBtnOrbis", "Orbis");
  BitBtnGlyphFont = pendrel::NewNamedButton(page, "BitBtnGlyphFont", "Astrological Font");
  BitBtnPricePoints = pendrel::NewNamedButton(page, "BitBtnPricePoints", "Price Points");
  for (QPushButton* b : {BitBtnRulership, BitBtnSwiss, BitBtnPictureFormula, BitBtnOrbisFigure,
                         BitBtnOrbis, BitBtnGlyphFont, BitBtnPricePoints})
    buttons->addWidget(b);
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 1, 3, 1);
  PageControl1->addTab(page, "Astronomy");

  // Each opens the sub-dialog its subsystem registered; the three that may
  // change the astronomy settings make the open models stale.
  const pendrel::TShellDialogHooks& hooks = pendrel::ShellDialogs();
  // The hook is looked up again at each click. The flag is set once the sub-dialog call returns,
  // whether or not anything was changed there, so a later OK reports the astronomy settings as
  // changed.
  connect(BitBtnRulership, &QPushButton::clicked, this, [this] {
    pendrel::ShellDialogs().ShowRulershipDialog();
    astro_dialog_opened_ = true;
  });
  connect(BitBtnSwiss, &QPushButton::clicked, this, [this] {
    pendrel::ShellDialogs().ShowSwissEphemerisSettings(font());
    astro_dialog_opened_ = true;
  });
  connect(BitBtnPictureFormula, &QPushButton::clicked, this, [this] {
    pendrel::ShellDialogs().ShowPlanetaryPictureFormulaDialog(font());
    astro_dialog_opened_ = true;
  });
  // This button and the three after it leave astro_dialog_opened_ alone: opening their dialogs
  // does not by itself make OK report changed astronomy settings.
  connect(BitBtnOrbisFigure, &QPushButton::clicked, this,
          [] { pendrel::ShellDialogs().ShowAspectStrengthDialog(); });
  connect(BitBtnOrbis, &QPushButton::clicked, this,
          [this] { pendrel::ShellDialogs().ShowOrbsDialog(font()); });
  connect(BitBtnGlyphFont, &QPushButton::clicked, this,
          [this] { pendrel::ShellDialogs().ShowGlyphFontDialog(font()); });
  connect(BitBtnPricePoints, &QPushButton::clicked, this,
          [] { pendrel::ShellDialogs().ShowPricePointsDialog(); });
  // A hook that no subsystem registered is empty, so its button is disabled and the lambda cannot
  // be reached by a click. BitBtnSwiss is missing from this group because it also depends on the
  // Swiss Ephemeris library being loaded; FormShow decides on it.
  BitBtnRulership->setEnabled(static_cast<bool>(hooks.ShowRulershipDialog));
  BitBtnPictureFormula->setEnabled(static_cast<bool>(hooks.ShowPlanetaryPictureFormulaDialog));
  BitBtnOrbisFigure->setEnabled(static_cast<bool>(hooks.ShowAspectStrengthDialog));
  BitBtnOrbis->setEnabled(static_cast<bool>(hooks.ShowOrbsDialog));
  BitBtnGlyphFont->setEnabled(static_cast<bool>(hooks.ShowGlyphFontDialog));
  BitBtnPricePoints->setEnabled(static_cast<bool>(hooks.ShowPricePointsDialog));
}

void RUR_MTOptions::BuildTradeDaysPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  BitBtnTradeDays = pendrel::NewNamedButton(page, "BitBtnTradeDays", "Trade Days (Hours)");
  CheckBox4 = NewNamedCheck(page, "CheckBox4",
                            "Use Trade Days (Hours) only for Neural Net projection line");
  column->addWidget(BitBtnTradeDays, 0, Qt::AlignLeft);
  column->addWidget(CheckBox4);
  column->addStretch(1);
  PageControl1->addTab(page, "Trade Days (Hours)");
  connect(BitBtnTradeDays, &QPushButton::clicked, this, &RUR_MTOptions::TradeDaysClick);
}

void RUR_MTOptions::BuildZarPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The indexes of both lists on this page are stored as they are: 0 in BodyToRangeFormula means
  // division by High-Low, 1 division by Close.
  ComboBox8 = NewCombo(page, "ComboBox8", {"(Close-Open)/(High-Low)", "(Close-Open)/Close"});
  ComboBox3 = NewCombo(page, "ComboBox3", {"% (relative changes)", "$ (absolute changes)"});
  CheckListBox1 = new TCheckListBox(page);
  CheckListBox1->setObjectName("CheckListBox1");
  // Top to bottom with wrapping makes the list run in columns, and Adjust lays them out again when
  // the window is resized.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  // Rows must follow the series numbering, because LoadControls and StoreControls use the row
  // number as the series number.
  for (const std::string& name : pendrel::PriceFieldNames()) CheckListBox1->AddItem(name);
  BitBtnCheckAll = pendrel::NewNamedButton(page, "BitBtnCheckAll", "Check All");
  BitBtnUncheckAll = pendrel::NewNamedButton(page, "BitBtnUncheckAll", "Uncheck All");
  grid->addWidget(new QLabel("CO in Price Bar Proportions", page), 0, 0);
  grid->addWidget(ComboBox8, 0, 1);
  grid->addWidget(new QLabel("In Efficiency Test calculate", page), 1, 0);
  grid->addWidget(ComboBox3, 1, 1);
  grid->addWidget(new QLabel("Use Indexes", page), 2, 0);
  grid->addWidget(CheckListBox1, 3, 0, 1, 3);
  grid->addWidget(BitBtnCheckAll, 2, 1);
  grid->addWidget(BitBtnUncheckAll, 2, 2);
  PageControl1->addTab(page, "ZAR");
  // Changes the ticks only; the chosen set is replaced when OK stores it. The lambda is copied
  // into both connections, so it outlives this method and needs nothing but `this`.
  auto tick_all = [this](bool ticked) {
    for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->SetChecked(i, ticked);
  };
  connect(BitBtnCheckAll, &QPushButton::clicked, this, [tick_all] { tick_all(true); });
  connect(BitBtnUncheckAll, &QPushButton::clicked, this, [tick_all] { tick_all(false); });
}

void RUR_MTOptions::BuildNeuralNetPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* noise = new QGroupBox("Noise Levels (Close Reconstraction in Back Testing Module)", page);
  auto* noise_form = new QFormLayout(noise);
  // Paired by index with NoiseLevelEdits and with BackTestNoiseLevels. The loop runs over the
  // edits, so a longer edit array needs as many captions here.
  const char* noise_names[] = {"Noise(%Close-Prev Close)", "Noise(ROC2)", "Noise(%RPO)",
                               "Noise(Oscillator)"};
  for (std::size_t i = 0; i < NoiseLevelEdits.size(); ++i) {
    // Gives the object names NoiseLevel1 to NoiseLevel4. The string may go out of scope after the
    // call, since setObjectName makes its own copy.
    const std::string name = "NoiseLevel" + std::to_string(i + 1);
    NoiseLevelEdits[i] = NewNumber(noise, name.c_str(), 100);
    noise_form->addRow(noise_names[i], NoiseLevelEdits[i]);
  }
  grid->addWidget(noise, 0, 0);

  auto* fuzzy = new QGroupBox("Fuzzy Membership Function", page);
  auto* fuzzy_form = new QFormLayout(fuzzy);
  ComboBox11 = NewCombo(fuzzy, "ComboBox11", {"Bell", "Triangle", "Rectangle"});
  MfImpEdit = NewNumber(fuzzy, "MfImpEdit", 1);
  MaskEdit1 = new QLineEdit(fuzzy);
  MaskEdit1->setObjectName("MaskEdit1");
  // 1 shows the neural-net inputs' "Regular Wavelet" button, 0 hides it.
  MaskEdit1->setInputMask("9");
  BitBtnWaveletOk = pendrel::NewNamedButton(fuzzy, "BitBtnWaveletOk", "ok");
  auto* wavelet_row = new QHBoxLayout;
  wavelet_row->addWidget(MaskEdit1);
  wavelet_row->addWidget(BitBtnWaveletOk);
  fuzzy_form->addRow(ComboBox11);
  fuzzy_form->addRow("MF Imp", MfImpEdit);
  fuzzy_form->addRow(wavelet_row);
  grid->addWidget(fuzzy, 0, 1);
  // Written straight to the run options: StoreControls does not read MaskEdit1 and Cancel does not
  // put the old value back. A digit other than 1, or an empty box, turns the option off.
  connect(BitBtnWaveletOk, &QPushButton::clicked, this,
          [this] { pendrel::RunOptions().ShowRegularWaveletInput = MaskEdit1->text() == "1"; });

  auto* variance = new QGroupBox("Random Weights Variance", page);
  auto* variance_form = new QFormLayout(variance);
  NetVarianceEdit = NewNumber(variance, "NetVarianceEdit", 10);
  LinearVarianceEdit = NewNumber(variance, "LinearVarianceEdit", 10);
  variance_form->addRow("Neural Net", NetVarianceEdit);
  variance_form->addRow("Linear Model", LinearVarianceEdit);
  grid->addWidget(variance, 1, 0);

  auto* models = new QGroupBox("Models", page);
  auto* models_form = new QFormLayout(models);
  ComboBoxComposite = NewVersionCombo(models, "ComboBoxComposite");
  ComboBoxFam = NewVersionCombo(models, "ComboBoxFam");
  ComboBoxDynamic = NewVersionCombo(models, "ComboBoxDynamic");
  models_form->addRow("Composite", ComboBoxComposite);
  models_form->addRow("FAM (Floating Angle Model)", ComboBoxFam);
  models_form->addRow("Dynamic Model", ComboBoxDynamic);
  grid->addWidget(models, 1, 1);

  ComboBox10 = NewCombo(page, "ComboBox10", {"Create Linear Model", "Create Neural Net Model"});
  CheckBox10 = NewNamedCheck(page, "CheckBox10", "Do SubOptimization for Wavelets events");
  auto* spectrum_row = new QHBoxLayout;
  spectrum_row->addWidget(new QLabel("Spectrum Fast Solution", page));
  spectrum_row->addWidget(ComboBox10);
  grid->addLayout(spectrum_row, 2, 0);
  grid->addWidget(CheckBox10, 2, 1);
  PageControl1->addTab(page, "Neural Net");
}

void RUR_MTOptions::BuildSpectrumPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  // The index is the stored value: 0 does nothing, 1 grays the window, 2 recalculates.
  ComboBox12 = NewCombo(page, "ComboBox12", {"Do nothing", "Gray window", "Recalculate"});
  form->addRow("When LBC changed", ComboBox12);
  PageControl1->addTab(page, "Spectrum");
}

void RUR_MTOptions::BuildMemoryPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The arrows move by 10000, but a typed number need not be a multiple of it; the limits are the
  // constants from the price history.
  SpinEdit9 =
      NewSpin(page, "SpinEdit9", pendrel::kLeastBarSetting, pendrel::kMostHistoryBars, 10000);
  LabelBars = new QLabel(page);
  LabelBars->setObjectName("LabelBars");
  LabelMemory = new QLabel(page);
  LabelMemory->setObjectName("LabelMemory");
  grid->addWidget(new QLabel("Max bars", page), 0, 0);
  grid->addWidget(SpinEdit9, 0, 1);
  grid->addWidget(LabelBars, 0, 2);
  grid->addWidget(LabelMemory, 1, 1, 1, 2);
  // Connected after both labels exist, because the handler writes to them.
  connect(SpinEdit9, &QSpinBox::valueChanged, this, &RUR_MTOptions::SpinEdit9Change);

  auto* fast = new QGroupBox("Fast ephemeris", page);
  auto* fast_row = new QHBoxLayout(fast);
  SpinEditSince = NewSpin(fast, "SpinEditSince", 1000, 3000);
  // Both years are read at creation and clamped to 1000 to 3000. They are written back by
  // "Recreate" alone, so OK leaves edited years unused.
  SpinEditSince->setValue(pendrel::ProgramFastEphemeris().FirstYear);
  SpinEditTill = NewSpin(fast, "SpinEditTill", 1000, 3000);
  SpinEditTill->setValue(pendrel::ProgramFastEphemeris().LastYear);
  BitBtnRecreate = pendrel::NewNamedButton(fast, "BitBtnRecreate", "Recreate");
  fast_row->addWidget(new QLabel("since", fast));
  fast_row->addWidget(SpinEditSince);
  fast_row->addWidget(new QLabel("till", fast));
  fast_row->addWidget(SpinEditTill);
  fast_row->addWidget(BitBtnRecreate);
  grid->addWidget(fast, 2, 0, 1, 3);
  grid->setRowStretch(3, 1);
  PageControl1->addTab(page, "Memory and Fast ephemeris");
  connect(BitBtnRecreate, &QPushButton::clicked, this, &RUR_MTOptions::RecreateClick);
}

// Widens the window to the tab row plus margins and frame, and does not narrow it. With a row of
// 900, margins of 9 and 9 and a frame width of 1, wanted is 900 + 18 + 2 + 8 = 928. On a screen
// 1920 wide the limit is 1880 and the window becomes 928 wide; on one 800 wide the limit is 760,
// and the scroll buttons reach the remaining tabs.
void RUR_MTOptions::FitPageTabs() {
  QTabBar* tabs = PageControl1->tabBar();
  tabs->setElideMode(Qt::ElideNone);
  PageControl1->setUsesScrollButtons(true);
  int wanted = tabs->sizeHint().width();
  if (const QLayout* column = layout()) {
    const QMargins m = column->contentsMargins();
    wanted += m.left() + m.right();
  }
  // A few pixels for the page frame around the tab row.
  wanted += 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
  // Without a screen to ask, the wanted width is its own limit.
  int most = wanted;
  if (const QScreen* screen = this->screen()) most = screen->availableGeometry().width() - 40;
  resize(std::max(width(), std::min(wanted, most)), height());
}

void RUR_MTOptions::BuildESignalPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  CheckBox1 = NewNamedCheck(page, "CheckBox1", "use specific time");
  HEditMask1 = new THEditMask(page);
  HEditMask1->setObjectName("HEditMask1");
  HEditMask2 = new THEditMask(page);
  HEditMask2->setObjectName("HEditMask2");
  // The text is a starting value in the layout of the mask; LoadControls replaces both times with
  // the stored ones.
  for (THEditMask* mask : {HEditMask1, HEditMask2}) {
    mask->SetEditMaskType(TEditMaskType::H24);
    mask->SetText("12  h 00 m  00 s");
  }
  form->addRow(CheckBox1);
  form->addRow("from", HEditMask1);
  form->addRow("till", HEditMask2);
  PageControl1->addTab(page, "e-Signal");
}

// Fills the controls that do not depend on the main window's font or on the current astronomy
// switches; FormShow does those. A control added to StoreControls must be loaded in one of the
// two, or OK would overwrite its setting with the control's starting value.
void RUR_MTOptions::LoadControls() {
  const pendrel::ProgramFlags& p = pendrel::Program();
  const pendrel::TRunOptions& run = pendrel::RunOptions();
  CheckBox4->setChecked(p.ExcludeWeekendsInNN);
  CheckBoxUseAstro->setChecked(pendrel::UseAstro());
  ComboBoxComposite->setCurrentIndex(ComboIndex(ComboBoxComposite, run.CompositeModelVersion));
  ComboBoxFam->setCurrentIndex(ComboIndex(ComboBoxFam, run.FamModelVersion));
  ComboBoxDynamic->setCurrentIndex(ComboIndex(ComboBoxDynamic, p.DynamicModelVersion));
  const pendrel::ObjectSet& used = pendrel::Engine().ChosenPriceIndicators;
  // Sets every row to true or false, so the ticks match the set whatever they were before.
  for (int n = 0; n < kUsedSeriesCount; ++n) CheckListBox1->SetChecked(n, used.Contains(n));
  ComboBox10->setCurrentIndex(ComboIndex(ComboBox10, p.Spectrum_FastSolutionModel));
  ComboBox11->setCurrentIndex(ComboIndex(ComboBox11, p.FuzzyMembershipShape));
  NetVarianceEdit->SetValue(run.NetWeightsVariance);
  LinearVarianceEdit->SetValue(run.LinearWeightsVariance);
  MfImpEdit->SetValue(run.FuzzyMfImp);
  MaskEdit1->setText(run.ShowRegularWaveletInput ? "1" : "0");
  ComboBox12->setCurrentIndex(ComboIndex(ComboBox12, p.PD_Update_Spectrum_When_LBC_Changed));
  Eclipses_SpinEdit8->setValue(pendrel::Calculation().EclipseMinCoverage);
  ComboBox14->setCurrentIndex(ComboIndex(ComboBox14, p.PlanetaryHoursAlgorithm));
  CheckBox8->setChecked(p.RisingAlgorithmUseRefraction);
  SpinEdit9->setValue(pendrel::MaxBars());
  // Called directly because valueChanged stays silent when the stored number equals the one
  // already in the box, and both labels would then remain empty.
  SpinEdit9Change();
  const pendrel::TPriceProgramState& feed = pendrel::PriceProgram();
  CheckBox1->setChecked(feed.ESignalUseSpecificTime);
  // The settings hold minutes, the mask edits a packed hour value. StoreControls uses the opposite
  // conversion, so the two must change together.
  HEditMask1->SetValue(pendrel::MinutesToPackedHours(feed.ESignalTimeFrom));
  HEditMask2->SetValue(pendrel::MinutesToPackedHours(feed.ESignalTimeTill));
}

// Must run before the dialog is used. OK would otherwise store the starting state of the astronomy
// controls, and Cancel would write zeros to the interval colours, as interval_colours_ is filled
// here.
void RUR_MTOptions::FormShow() {
  filling_ = true;
  CheckBox12->setEnabled(pendrel::GlyphBitmaps().Loaded());
  const QFont main_font = main_window_ != nullptr ? main_window_->font() : font();
  CheckBox7->setChecked(main_font.bold());
  // The box clamps to 8 to 17: a main font of 20 points shows as 17, and one sized in pixels, for
  // which pointSize gives -1, shows as 8. As filling_ is set, the clamped size is not applied to
  // the window here.
  SpinEdit5->setValue(main_font.pointSize());
  const pendrel::ProgramFlags& p = pendrel::Program();
  // The order is fixed by BitBtn2Click, which reads the entries by number: 0 to 2 learning colour,
  // 3 to 5 test colour, 6 verification density.
  interval_colours_ = {p.LearningColorRed,   p.LearningColorGreen, p.LearningColor_Blue,
                       p.TestColor_Red,      p.TestColorGreen,     p.TestColorBlue,
                       p.VerificationDensity};
  BitBtnSwiss->setEnabled(pendrel::SwissBinding().loaded &&
                          pendrel::ShellDialogs().ShowSwissEphemerisSettings);
  const pendrel::TAstroSwitches s = pendrel::CurrentAstroSwitches();
  ComboBox5->setCurrentIndex(ComboIndex(ComboBox5, s.SiderealSystem));
  ComboBox1->setCurrentIndex(ComboIndex(ComboBox1, s.HouseSystem));
  CheckBox5->setChecked(s.Parallax);
  CheckBox6->setChecked(s.Aberration);
  ComboBox2->setCurrentIndex(s.MeanNode ? 1 : 0);
  Eclipses_ComboBox4->setCurrentIndex(ComboIndex(Eclipses_ComboBox4, s.EclipseSearchMode));
  // Set by hand because setCurrentIndex sends no signal when the index stays the same; with the
  // mode already at 0 the kinds list would remain visible.
  Eclipses_CheckListBox2->setVisible(Eclipses_ComboBox4->currentIndex() == 1);
  // Tests one bit per row: a stored 5 is binary 0101 and ticks Total and Partial.
  for (int k = 0; k < 4; ++k) Eclipses_CheckListBox2->SetChecked(k, (s.EclipseKinds >> k) & 1);
  // The font controls are filled by now; what follows does not call the font handler.
  filling_ = false;
  ComboBox8->setCurrentIndex(ComboIndex(ComboBox8, p.BodyToRangeFormula));
  CheckBox10->setChecked(p.SupOptimizationForWavelets);
  CheckBox12->setChecked(p.ChineseWindows);
  const pendrel::TRunOptions& run = pendrel::RunOptions();
  for (std::size_t i = 0; i < NoiseLevelEdits.size(); ++i)
    NoiseLevelEdits[i]->SetValue(run.BackTestNoiseLevels[i]);
  ComboBoxComposite->setCurrentIndex(ComboIndex(ComboBoxComposite, run.CompositeModelVersion));
  ComboBox3->setCurrentIndex(ComboIndex(ComboBox3, p.Effic_Test_Value_Kind1));
}

// Builds a new font from family, size and bold alone, so other attributes of the old font, such as
// italic, are not carried over. Cancel restores them from original_font_.
void RUR_MTOptions::FontControlsChanged() {
  if (filling_ || main_window_ == nullptr || ListBox1->currentItem() == nullptr) return;
  QFont chosen(ListBox1->currentItem()->text(), SpinEdit5->value());
  chosen.setBold(CheckBox7->isChecked());
  main_window_->setFont(chosen);
}

// Reads the box rather than taking the signal's number, so LoadControls can call it as well.
void RUR_MTOptions::SpinEdit9Change() {
  const std::int32_t bars = SpinEdit9->value();
  LabelBars->setText(ToQt(pendrel::BarCountReadOut(bars)));
  LabelMemory->setText(ToQt(pendrel::BarMemoryReadOut(bars)));
}

// Edits the history's own record in place, and neither OK nor Cancel touches it afterwards. The
// mismatch flag is worked out again after the editor returns, whatever was done in it.
void RUR_MTOptions::TradeDaysClick() {
  pendrel::TTime_Set& history = table_.History();
  pendrel::EditTradeDays(history.TradeTime, "");
  // The hours the bars show, against what the record now says.
  history.SessionMismatch = history.DetectSessionKind(history.TimeTick) != history.TradeTime.Mode;
}

// Writes both years before the build and acts at once; Cancel does not bring back the earlier
// years.
void RUR_MTOptions::RecreateClick() {
  pendrel::TCompactEphem& ephemeris = pendrel::ProgramFastEphemeris();
  ephemeris.FirstYear = SpinEditSince->value();
  ephemeris.LastYear = SpinEditTill->value();
  ephemeris.BuildDefault();
}

// Starts from the current switches, so a field without a control here keeps its value and does not
// count as a change when BitBtn1Click compares the two.
pendrel::TAstroSwitches RUR_MTOptions::ControlSwitches() const {
  pendrel::TAstroSwitches s = pendrel::CurrentAstroSwitches();
  // A list without a choice keeps its setting.
  if (Eclipses_ComboBox4->currentIndex() >= 0)
    s.EclipseSearchMode = static_cast<std::uint8_t>(Eclipses_ComboBox4->currentIndex());
  // The test comes before the cast because -1 would turn into 255 in an 8-bit field.
  if (ComboBox1->currentIndex() >= 0)
    s.HouseSystem = static_cast<std::uint8_t>(ComboBox1->currentIndex());
  s.Parallax = CheckBox5->isChecked();
  s.Aberration = CheckBox6->isChecked();
  // No choice counts as the true node, unlike the lists above and below, which keep their setting.
  s.MeanNode = ComboBox2->currentIndex() == 1;
  if (ComboBox5->currentIndex() >= 0) s.SiderealSystem = ComboBox5->currentIndex();
  s.ChineseWindows = CheckBox12->isChecked();
  s.EclipseMinCoverage = static_cast<std::uint8_t>(Eclipses_SpinEdit8->value());
  // Collects the ticks as bits: Annual and Hybrid give 2 | 8 = 10.
  std::uint8_t kinds = 0;
  for (int k = 0; k < 4; ++k)
    if (Eclipses_CheckListBox2->Checked(k)) kinds = static_cast<std::uint8_t>(kinds | (1 << k));
  // None ticked searches the total eclipses.
  s.EclipseKinds = kinds != 0 ? kinds : 1;
  return s;
}

// Order matters here: the switches are read, compared, and only then stored.
void RUR_MTOptions::BitBtn1Click() {
  const std::int32_t bars = SpinEdit9->value();
  if (bars != pendrel::MaxBars()) {
    // Taken when the next price history is made, at the next start.
    pendrel::WriteMaxBarsFile(bars);
    pendrel::platform::MessageBox(pendrel::RestartMessage(bars));
  }
  pendrel::ProgramFlags& p = pendrel::Program();
  // A combo without a choice gives -1, which would become 255 in the cast; it is stored as 0.
  p.Effic_Test_Value_Kind1 = static_cast<std::uint8_t>(std::max(ComboBox3->currentIndex(), 0));
  const pendrel::TAstroSwitches switches = ControlSwitches();
  // Has to stand before StoreAstroSwitches: once the new switches are stored, the comparison would
  // find no difference. An opened sub-dialog counts as a change by itself, because what it stored
  // may already be part of the current switches and would not show up here.
  AstroSettingsChanged = astro_dialog_opened_ || switches != pendrel::CurrentAstroSwitches();
  pendrel::StoreAstroSwitches(switches);
  StoreControls();
  if (main_window_ != nullptr) main_window_->update();
  Finish(pendrel::platform::mrOk);
}

// Writes the settings that are neither astronomy switches nor handled by BitBtn1Click itself. The
// number fields limit their own values, so they are stored as read.
void RUR_MTOptions::StoreControls() {
  pendrel::ProgramFlags& p = pendrel::Program();
  pendrel::TRunOptions& run = pendrel::RunOptions();
  // Maps "no choice" (-1) to 0, so a stored number that the list could not show is replaced by the
  // first entry on OK.
  auto index_of = [](const QComboBox* combo) { return std::max(combo->currentIndex(), 0); };
  p.ExcludeWeekendsInNN = CheckBox4->isChecked();
  // The windows show or hide their astro tools.
  if (CheckBoxUseAstro->isChecked() != pendrel::UseAstro()) {
    // The new state is set before the broadcast, so a form that asks for it while handling the
    // message gets the new answer. Without a change no message is sent.
    pendrel::SetUseAstro(CheckBoxUseAstro->isChecked());
    pendrel::BroadcastToForms(pendrel::kFeatureSetMessage, 0, 0);
  }
  p.BodyToRangeFormula = index_of(ComboBox8);
  p.SupOptimizationForWavelets = CheckBox10->isChecked();
  // Starts empty and replaces the whole set, so afterwards it holds just the ticked numbers from 0
  // to 110.
  pendrel::ObjectSet used;
  for (int n = 0; n < kUsedSeriesCount; ++n)
    if (CheckListBox1->Checked(n)) used.Add(n);
  pendrel::Engine().ChosenPriceIndicators = used;
  p.Spectrum_FastSolutionModel = static_cast<std::uint8_t>(index_of(ComboBox10));
  for (std::size_t i = 0; i < NoiseLevelEdits.size(); ++i)
    run.BackTestNoiseLevels[i] = NoiseLevelEdits[i]->Value();
  run.CompositeModelVersion = static_cast<std::uint8_t>(index_of(ComboBoxComposite));
  p.FuzzyMembershipShape = static_cast<std::uint8_t>(index_of(ComboBox11));
  run.FuzzyMfImp = MfImpEdit->Value();
  run.NetWeightsVariance = NetVarianceEdit->Value();
  run.LinearWeightsVariance = LinearVarianceEdit->Value();
  run.FamModelVersion = index_of(ComboBoxFam);
  p.DynamicModelVersion = static_cast<std::uint8_t>(index_of(ComboBoxDynamic));
  p.PD_Update_Spectrum_When_LBC_Changed = index_of(ComboBox12);
  p.PlanetaryHoursAlgorithm = static_cast<std::uint8_t>(index_of(ComboBox14));
  p.RisingAlgorithmUseRefraction = CheckBox8->isChecked();
  pendrel::TPriceProgramState& feed = pendrel::PriceProgram();
  feed.ESignalUseSpecificTime = CheckBox1->isChecked();
  feed.ESignalTimeFrom = pendrel::PackedHoursToMinutes(HEditMask1->Value());
  feed.ESignalTimeTill = pendrel::PackedHoursToMinutes(HEditMask2->Value());
}

// Puts back what creation and FormShow saved. Ticks, lists and numbers need no undoing, since they
// are not written before OK.
void RUR_MTOptions::BitBtn2Click() {
  pendrel::ProgramFlags& p = pendrel::Program();
  p.DateOrder = date_order_;
  // The main window's whole font as it was, not its name alone: the size
  // and boldness follow the font controls too.
  if (main_window_ != nullptr) main_window_->setFont(original_font_);
  // The index order is the one in which FormShow filled the array.
  p.LearningColorRed = static_cast<std::uint8_t>(interval_colours_[0]);
  p.LearningColorGreen = static_cast<std::uint8_t>(interval_colours_[1]);
  p.LearningColor_Blue = static_cast<std::uint8_t>(interval_colours_[2]);
  p.TestColor_Red = static_cast<std::uint8_t>(interval_colours_[3]);
  p.TestColorGreen = static_cast<std::uint8_t>(interval_colours_[4]);
  p.TestColorBlue = static_cast<std::uint8_t>(interval_colours_[5]);
  p.VerificationDensity = interval_colours_[6];
  if (main_window_ != nullptr) main_window_->update();
  if (main_chart_ != nullptr) main_chart_->update();
  Finish(pendrel::platform::mrCancel);
}

// The result is set before the window hides, so it can already be read when the hiding is noticed.
void RUR_MTOptions::Finish(int result) {
  setProperty("modalResult", result);
  hide();
}

namespace pendrel {

// The dialog lives on the stack and is destroyed on return, which also takes it out of the main
// window's children. The outcome is copied out before that.
TOptionsOutcome ShowOptionsDialog(QWidget& main_window, QWidget* main_chart, TFindDynamic& table) {
  RUR_MTOptions dialog(&main_window, main_chart, table);
  dialog.FormShow();
  TOptionsOutcome outcome;
  outcome.Accepted = platform::ExecModal(dialog) == platform::mrOk;
  // Stays false on Cancel: opening "Rulership" and then cancelling reports no change, even if that
  // sub-dialog stored something.
  outcome.AstroSettingsChanged = outcome.Accepted && dialog.AstroSettingsChanged;
  return outcome;
}

}  // namespace pendrel
