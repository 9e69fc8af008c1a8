/*
 * Runs a modal dialog of tabbed pages, each describing one kind of criterion, and adds the events
 * built from the page in front to a list owned by the caller. A page's choices live partly in its
 * controls and partly in the program-wide ChooserState, which the pickers edit and which outlasts
 * the window. BuildCriteria gathers both into a choice record, passes it to the matching builder
 * and shows the list again. RunCriteriaChooser fixes the order: pages, fields and options are set
 * before FormShow, FormClose reads the controls while they exist, and deleting the window writes
 * the settings file. While a build runs, building_ holds off the actions that use the list.
 */
#include "event_editors/ui/criteria_chooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/chart/zodiac_rulers.h"
#include "event_editors/angle_builders.h"
#include "event_editors/aspect_builders.h"
#include "event_editors/calendar_builders.h"
#include "event_editors/chart_builders.h"
#include "event_editors/coordinate_builders.h"
#include "event_editors/editor_tools.h"
#include "event_editors/position_builders.h"
#include "event_editors/ui/harmonics_picker.h"
#include "event_editors/ui/model_profile_window.h"
#include "event_editors/ui/orb_step_dialog.h"
#include "event_editors/ui/status_filter_dialog.h"
#include "events/models/event_models.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_services.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "shell/criteria_sources.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::ChooserState;

namespace {
// The rows of the chooser's harmonics picker.
constexpr int kChooserHarmonics = 64;
}  // namespace
using pendrel::ObjectSet;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

// The kind of criterion behind each page, matched by ShowPagesOf against the caller's set. Kind 0
// is shared by Position, Patterns, Double Position, Rises Before and Options. The values -1 and
// 1000 lie outside the accepted 0..255, so those pages appear only when the caller gives an empty
// set.
const std::array<int, TWWEv_Iter::kPageCount> TWWEv_Iter::kPageTags = {
    2, 3, 0, 0, 4, 1, 8, 16, 11, 13, 7, 23, 27, 31, 14, 32, -1, -1, -1, -1, -1, 1000, 100, 0, 0, 0};
// A caption's place here is its page number, used by ListBox2, by the page constants and by the
// saved settings. The table must keep the order of kPageTags; moving an entry also changes which
// page a saved number opens.
const std::array<const char*, TWWEv_Iter::kPageCount> TWWEv_Iter::kPageCaptions = {
    "Aspects",
    "Middle Points",
    "Position",
    "Patterns",
    "Coordinates",
    "Retrogrates",
    "Angle Between (FAM)",
    "Pl. Picture Aspects",
    "Back/Front",
    "Move Towards/From",
    "Planetary Phases",
    "Stellium",
    "Zodiacal Aspects",
    "Angle Between (Value)",
    "Days of Week",
    "Planetary Hours",
    "Artificial Chart",
    "Gravitation",
    "Graded Planetary Speed",
    "Waxing/Waning",
    "Fundamentals",
    "Between",
    "Key Chart Similarity",
    "Double Position",
    "Rises Before",
    "Options"};

namespace {

const char* const kOptionsSection = "Options";
const char* const kControlsSection = "Controls";

// A list at an item, or at none when it has no such item.
void SelectItem(QComboBox* combo, int index) {
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// The members 0..n-1 that are ticked.
ObjectSet CheckedItems(const TCheckListBox* list) {
  ObjectSet set;
  // Members are item positions, not the numbers written on the items, and they stop at 255.
  for (int i = 0; i < list->count() && i < 256; ++i)
    if (list->Checked(i)) set.Add(i);
  return set;
}

// The mask holds degrees, minutes and seconds packed into one number, while the builders take
// decimal degrees: 1 degree 30 minutes becomes 1.5.
double MaskDegrees(const THEditMask* mask) {
  return pendrel::PackedDMSToDecimal(mask->Value());
}

// Item 0 gives chart 0, the one natal mode selects. Anything else gives 1, including a list with
// no item chosen, whose index is -1.
std::uint8_t Chart(const QComboBox* combo) {
  return combo->currentIndex() == 0 ? 0 : 1;
}

// The set {1, 5, 7} gives "H : 1,5,7" and an empty set gives just "H : ". Members above 250 are
// not shown.
std::string HarmonicsCaption(const ObjectSet& set) {
  std::string text = "H : ";
  bool first = true;
  for (int n = 1; n <= 250; ++n) {
    if (!set.Contains(n)) continue;
    if (!first) text += ",";
    text += std::to_string(n);
    first = false;
  }
  return text;
}

}  // namespace

TWWEv_Iter::TWWEv_Iter(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWEv_Iter");
  setWindowTitle("Choices of Criteria");
  // The common controls come first because they make the tab pages; FormCreate comes last because
  // it ticks and selects in controls that the page builders have made.
  BuildCommonControls();
  BuildAspectsPage();
  BuildMidpointsPage();
  BuildPositionPage();
  BuildPatternsPage();
  BuildCoordinatesPage();
  BuildRetrogradesPage();
  BuildFamPage();
  BuildPicturesPage();
  BuildBackFrontPage();
  BuildTowardsPage();
  BuildPhasesPage();
  BuildStelliumPage();
  BuildZodiacalPage();
  BuildAngleValuePage();
  BuildCalendarPages();
  BuildArtificialPage();
  BuildGravitationSpeedPages();
  BuildWaxingPage();
  BuildFundamentalsPage();
  BuildBetweenPage();
  BuildKeyChartPage();
  BuildDoubleRisesPages();
  BuildOptionsPage();
  resize(640, 620);
  // The timer is set up here and switched on by RunCriteriaChooser once FormShow has filled the
  // controls.
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  FormCreate();
}

TWWEv_Iter::~TWWEv_Iter() {
  // The settings are written from the destructor's body because the child controls still exist
  // here; QWidget deletes them afterwards.
  FormDestroy();
}

void TWWEv_Iter::BuildCommonControls() {
  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  for (int i = 0; i < kPageCount; ++i) {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QString("TabSheet%1").arg(i + 1));
    page->setProperty("Tag", kPageTags[static_cast<std::size_t>(i)]);
    PageControl1->addTab(page, kPageCaptions[static_cast<std::size_t>(i)]);
    Pages[static_cast<std::size_t>(i)] = page;
  }
  root->addWidget(PageControl1, 3);
  // The page captions in a list, hidden; picking an entry picks its page.
  ListBox2 = new QListWidget(this);
  ListBox2->setObjectName("ListBox2");
  ListBox2->setVisible(false);
  root->addWidget(ListBox2);
  // The list and the tabs follow each other without looping: row 3 selects page 3, whose handler
  // finds the list already at row 3 and stops. The test for row 0 or more skips the -1 that is
  // reported when the list is cleared.
  connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && PageShown(row)) PageControl1->setCurrentIndex(row);
  });
  // This is connected after the tabs are added, since adding the first tab already changes the
  // current page. The handler uses Button_Add, which is made further down, so no page may be
  // switched before this function is through.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (ListBox2->currentRow() != index) ListBox2->setCurrentRow(index);
    // At once, not at the timer's next turn: a click right after a change of
    // page must find the button as the new page has it.
    Button_Add->setEnabled(AddAllowed());
  });

  Panel_List = new QGroupBox("Events List", this);
  Panel_List->setObjectName("Panel_List");
  auto* list_box = new QVBoxLayout(Panel_List);
  ListBox1 = new QListWidget(Panel_List);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_box->addWidget(ListBox1);
  root->addWidget(Panel_List, 2);

  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](QPushButton*& b, const char* name, const char* text) {
    b = new QPushButton(text, this);
    b->setObjectName(name);
    buttons->addWidget(b);
  };
  button(Button_Add, "Button_Add", "Add to List");
  button(Button_Clear, "Button_Clear", "Clear List");
  button(Button_Delete, "Button_Delete", "Delete");
  button(SpeedButton_Save, "SpeedButton_Save", "Save Events List");
  button(SpeedButton_Clipboard, "SpeedButton_Clipboard", "Copy to Events Clipboard");
  button(SpeedButton_Profile, "SpeedButton_Profile", "Profile");
  Panel_Count = new QLabel("N=0", this);
  Panel_Count->setObjectName("Panel_Count");
  buttons->addWidget(Panel_Count);
  buttons->addStretch(1);
  button(BitBtn_OK, "BitBtn_OK", "OK");
  button(BitBtn_Cancel, "BitBtn_Cancel", "Cancel");
  // Showing empties its caption; the icon keeps it recognisable.
  BitBtn_Cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  BitBtn_Cancel->setToolTip("Cancel");
  root->addLayout(buttons);
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName("Gauge1");
  Gauge1->setRange(0, 100);
  Gauge1->setVisible(false);
  root->addWidget(Gauge1);

  connect(Button_Add, &QPushButton::clicked, this, [this] { BuildCriteria(); });
  connect(Button_Clear, &QPushButton::clicked, this, [this] { ClearList(); });
  connect(Button_Delete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(SpeedButton_Save, &QPushButton::clicked, this, [this] { SaveEventsList(); });
  connect(SpeedButton_Profile, &QPushButton::clicked, this, [this] {
    if (List && !building_) pendrel::ShowModelProfile(*List);
  });
  connect(SpeedButton_Clipboard, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
  // The window is only hidden, with its result left in a property. RunCriteriaChooser can
  // therefore still read the controls after the modal loop and delete the window itself.
  const auto finish = [this](int result) {
    setProperty("modalResult", result);
    hide();
  };
  connect(BitBtn_OK, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrOk); });
  connect(BitBtn_Cancel, &QPushButton::clicked, this,
          [finish] { finish(pendrel::platform::mrCancel); });
}

// The set is named by a pointer to a member of the chooser state, so one Pick serves all the
// picker buttons and finds the state at the time of the click.
void TWWEv_Iter::AddPicker(QPushButton* button, ObjectSet pendrel::TChooserState::*set, int mode,
                           std::uint8_t limit, std::function<ObjectSet()> allowed) {
  pickers_.push_back(TPicker{button, set, mode, limit, std::move(allowed)});
  // The handler keeps an index, not a reference: pickers_ grows as further pages are built, and
  // growing can move its elements.
  const std::size_t at = pickers_.size() - 1;
  connect(button, &QPushButton::clicked, this, [this, at] { Pick(pickers_[at]); });
}

void TWWEv_Iter::AddHarmonicsButton(QPushButton* button, ObjectSet pendrel::TChooserState::*set) {
  connect(button, &QPushButton::clicked, this, [this, set] {
    // The picker is handed the state's own set to edit, where Pick works on a copy.
    pendrel::PickHarmonics(kChooserHarmonics, ChooserState().*set);
    RefreshPickerCaptions();
  });
}

void TWWEv_Iter::AddConditionButton(
    QPushButton* button, pendrel::TPositionCondition pendrel::TChooserState::*condition) {
  connect(button, &QPushButton::clicked, this, [this, condition] {
    pendrel::EditPositionCondition(ChooserState().*condition, font());
    RefreshPickerCaptions();
  });
}

void TWWEv_Iter::Pick(const TPicker& picker) {
  // The dialog edits a copy and leaves it as it was on Cancel, so a
  // cancelled picker changes nothing.
  ObjectSet chosen = ChooserState().*picker.Set;
  // Allowed is called at each click, so what is offered can follow the present state of the page.
  pendrel::ChooseObjectSet(chosen, picker.Allowed(), "", static_cast<std::uint8_t>(picker.Mode),
                           picker.Limit);
  ChooserState().*picker.Set = chosen;
  RefreshPickerCaptions();
}

ObjectSet TWWEv_Iter::AllowedAspects() const {
  ObjectSet set = ObjectSet::Range(1, pendrel::AspectsInUse());
  // The parallels are declination aspects, which these pages do not build.
  set.Remove(pendrel::kAspectParallel);
  set.Remove(pendrel::kAspectContraParallel);
  return set;
}

// Collects the objects whose cycle row is marked retrograde. When objects are restricted and the
// page is set to chart 0, those absent from program chart 0 are dropped as well: {2, 3, 5} against
// a chart with {3, 4, 5} leaves {3, 5}.
ObjectSet TWWEv_Iter::AllowedRetrogrades() const {
  ObjectSet set;
  for (int n = 0; n < pendrel::kChartObjectCount; ++n) {
    pendrel::ObjectCycleRow row;
    pendrel::ObjectCycleInfo(n, row);
    if (row.retrograde == 1) set.Add(n);
  }
  if (RestrictObjects && Ret_ComboBox_Rasw->currentIndex() == 0) {
    ObjectSet natal;
    pendrel::ObjectSetFromFlags(pendrel::ProgramCharts()[0].ObjectFlags, natal);
    set = set & natal;
  }
  return set;
}

void TWWEv_Iter::EditOrbStep() {
  pendrel::EditOrbStepTable(pendrel::OrbStepTable(), font());
}

int TWWEv_Iter::Extension() const {
  return SpinEdit_Ext->value();
}

// Sets what is needed once per window, before FormShow: the ticks, the items of two lists and the
// chart edited on the chart pages. FormShow and the settings file may set some of these controls
// again.
void TWWEv_Iter::FormCreate() {
  for (int d : {pendrel::kRulerClassical, pendrel::kRulerDetriment, pendrel::kRulerExaltation,
                pendrel::kRulerFall})
    KC_CheckListBox_Dignity->SetChecked(d, true);
  pendrel::TChooserState& state = ChooserState();
  // The window's chart starts as a copy of program chart 0. Birth data left by an earlier chooser
  // replaces that part alone; the year kNoSavedBirthYear says there is none.
  state.WindowChart = pendrel::ProgramCharts()[0];
  if (state.SavedBirthData.Year != pendrel::kNoSavedBirthYear)
    state.WindowChart.BirthData = state.SavedBirthData;
  Sp_CheckListBox_Coord->SetChecked(0, true);
  Mid_CheckListBox_H->clear();
  // Items count from 0 and harmonics from 1, so item 0 reads "1H" and item 47 reads "48H".
  for (int h = 1; h <= 48; ++h) Mid_CheckListBox_H->AddItem(std::to_string(h) + "H");
  Mid_CheckListBox_H->SetChecked(0, true);
  Mid_ComboBox_Rasw1->setCurrentIndex(1);
  Mid_ComboBox_Rasw2->setCurrentIndex(1);
  AV_CheckListBox_Coord->SetChecked(0, true);
  AV_CheckListBox_Coord->SetChecked(2, true);
  ListBox2->clear();
  for (const char* caption : kPageCaptions) ListBox2->addItem(caption);
  ListBox2->setCurrentRow(0);
  PageControl1->setCurrentIndex(0);
  Fam_ComboBox_Apply->setCurrentIndex(0);
  ComboBox23->setCurrentIndex(5);
  TF_CheckListBox_Coord->SetChecked(0, true);
}

// Covers the -1 that Qt reports when no tab is current, so callers can pass the active page
// without checking it.
bool TWWEv_Iter::PageShown(int page) const {
  return page >= 0 && page < kPageCount && PageControl1->isTabVisible(page);
}

int TWWEv_Iter::ActivePage() const {
  return PageControl1->currentIndex();
}

// An empty set shows all the pages. Otherwise a page stays when its tag is in the set, and the
// highest numbered of them ends up in front: the set {2, 3} leaves pages 0 and 1 and puts page 1
// in front. ReadSettings may then go to the saved page, if it is visible.
void TWWEv_Iter::ShowPagesOf(const std::set<int>& kind_set) {
  if (kind_set.empty()) {
    for (int i = 0; i < kPageCount; ++i) PageControl1->setTabVisible(i, true);
    return;
  }
  int first = -1, last = -1;
  for (int i = 0; i < kPageCount; ++i) {
    const int tag = kPageTags[static_cast<std::size_t>(i)];
    const bool shown = tag >= 0 && tag <= 255 && kind_set.count(tag) > 0;
    PageControl1->setTabVisible(i, shown);
    if (!shown) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first >= 0) PageControl1->setCurrentIndex(first);
  if (last >= 0) PageControl1->setCurrentIndex(last);
}

void TWWEv_Iter::ApplyOptions() {
  Art_ComboBox_Coord->setCurrentIndex(0);
  // The copies boxes are shown only when the options ask for them. The build functions test the
  // same option, so a hidden box does not count.
  Panel_Copies1->setVisible(Options.ShowCopies != 0);
  Panel_Copies2->setVisible(Options.ShowCopies != 0);
  SelectItem(KC_ComboBox_Combine, Options.CombineMode);
  GroupBox_Ext->setVisible(Options.ShowOrbExtension != 0);
}

// The lists that natal mode turns to item 0. A chart list on a further page has to be added here,
// or natal mode will leave it as it is.
std::vector<QComboBox*> TWWEv_Iter::ChartLists() const {
  return {Asp_ComboBox_Rasw1, Asp_ComboBox_Rasw2, Mid_ComboBox_Rasw1, Mid_ComboBox_Rasw2,
          Pos_ComboBox_Rasw,  Pat_ComboBox_Rasw1, Pat_ComboBox_Rasw2, Fam_ComboBox_Rasw1,
          Fam_ComboBox_Rasw2, Pic_ComboBox_Rasw1, Pic_ComboBox_Rasw2, Ret_ComboBox_Rasw,
          BF_ComboBox_Rasw1,  BF_ComboBox_Rasw2,  TF_ComboBox_Rasw1,  TF_ComboBox_Rasw2,
          Ph_ComboBox_Rasw,   ZA_ComboBox_Rasw1,  ZA_ComboBox_Rasw2,  Crd_ComboBox_Rasw,
          St_ComboBox_Rasw};
}

void TWWEv_Iter::ApplyNatalMode() {
  for (QComboBox* chart : ChartLists()) chart->setCurrentIndex(0);
}

// Fills the controls in layers, later ones winning: fixed defaults, then the choices kept in
// ChooserState from the last opening, then the settings file, then natal mode. List, NatalMode,
// RestrictObjects and the options must be set beforehand. The key chart count starts again at 0.
void TWWEv_Iter::FormShow() {
  pendrel::TChooserState& state = ChooserState();
  state.KeyChartCounter = 0;
  ApplyShowTexts();

  Asp_ComboBox_OrbMode->setCurrentIndex(0);
  Mid_ComboBox_CM->setCurrentIndex(0);
  Mid_ComboBox_Coord->setCurrentIndex(0);
  Pos_ComboBox_Houses->setCurrentIndex(0);
  Pos_ComboBox_Rasw->setCurrentIndex(1);
  Pos_ComboBox_Coord->setCurrentIndex(0);
  Pos_ComboBox_Mode->setCurrentIndex(0);
  Pat_ComboBox_Rasw1->setCurrentIndex(1);
  Pat_ComboBox_Rasw2->setCurrentIndex(1);
  BF_ComboBox_Rasw1->setCurrentIndex(1);
  BF_ComboBox_Rasw2->setCurrentIndex(1);
  BF_ComboBox_Mode->setCurrentIndex(1);
  TF_ComboBox_Rasw1->setCurrentIndex(1);
  TF_ComboBox_Rasw2->setCurrentIndex(1);
  TF_ComboBox_Mode->setCurrentIndex(0);
  Crd_ComboBox_Coord->setCurrentIndex(0);
  Fam_ComboBox_Rasw1->setCurrentIndex(1);
  Fam_ComboBox_Rasw2->setCurrentIndex(1);
  Pic_ComboBox_Rasw1->setCurrentIndex(1);
  Pic_ComboBox_Rasw2->setCurrentIndex(1);
  Pic_ComboBox_Mode->setCurrentIndex(0);
  Ret_ComboBox_Rasw->setCurrentIndex(1);
  Ph_ComboBox_Rasw->setCurrentIndex(1);
  Crd_ComboBox_Rasw->setCurrentIndex(1);
  Pic_ComboBox_Coord->setCurrentIndex(0);
  Crd_ComboBox_Step->setCurrentIndex(3);
  SelectItem(Fam_ComboBox_Step, state.FamStepIndex);
  St_ComboBox_Rasw->setCurrentIndex(1);
  St_ComboBox_Mode->setCurrentIndex(0);
  St_ComboBox_Step->setCurrentIndex(2);
  Art_ComboBox_Coord->setCurrentIndex(0);
  ZA_ComboBox_Rasw1->setCurrentIndex(1);
  ZA_ComboBox_Rasw2->setCurrentIndex(1);
  ZA_ComboBox_Kind->setCurrentIndex(0);
  ZA_ComboBox_Houses->setCurrentIndex(0);
  ZA_CheckListBox_Dist->SetChecked(0, true);
  SelectItem(Fam_ComboBox_Overlap, state.FamOverlapIndex);
  SelectItem(Asp_ComboBox_Rasw1, state.AspectChart1);
  SelectItem(Asp_ComboBox_Rasw2, state.AspectChart2);
  SelectItem(Asp_ComboBox_FB, state.AspectFrontBack);
  SelectItem(Asp_ComboBox_CM, state.AspectCulmination);
  SelectItem(Asp_ComboBox_Coord, state.AspectCoordinate);
  HEditMask1->SetValue(state.AspectOrb);
  Fam_CheckBox_Position->setChecked(state.FamPosition);
  Fam_CheckBox_Aspects->setChecked(state.FamAspects);

  // The FAM coordinates: words 1, 2, 3, 8 and 9 of the coordinate words.
  Fam_CheckListBox_Coord->clear();
  for (const char8_t* word : {u8"Эклиптика", u8"Пр Восхождение", u8"Гелио", u8"Фазы", u8"In Mundo"})
    Fam_CheckListBox_Coord->AddItem(pendrel::platform::Cp1251(word));
  Fam_CheckListBox_Coord->SetChecked(0, true);
  // Each item is set from the remembered coordinates, ticked or not, so the tick given to item 0
  // above lasts only if the state has it too.
  for (int i = 0; i < Fam_CheckListBox_Coord->count(); ++i)
    Fam_CheckListBox_Coord->SetChecked(i, state.FamCoordinateChecks.Contains(i));

  if (NatalMode) ApplyNatalMode();

  AV_ComboBox_Measure->setCurrentIndex(0);
  RefreshPickerCaptions();
  // The caller's list may already hold events when the window opens; they are shown along with
  // those added later.
  RefillList();
  PH_ComboBox_Mode->setCurrentIndex(0);
  BitBtn_Cancel->setText("");
  Art_ComboBox_Sign->setCurrentIndex(0);
  ReadSettings();
  // The saved aspect charts must not undo natal mode.
  if (NatalMode) ApplyNatalMode();
}

void TWWEv_Iter::ReadSettings() {
  // The lookup disregards case, so the file is also found on a file system that tells upper from
  // lower case.
  const std::string file =
      pendrel::platform::FindFileIgnoringCase(pendrel::ChooserSettingsFileName());
  // Without a file, what FormShow has set so far stays.
  if (file.empty()) return;
  pendrel::TSpecIniFile ini(file);
  pendrel::TChooserState& state = ChooserState();
  ini.ReadSet(kOptionsSection, "Stellium_H", ObjectSet{}, state.StelliumHarmonics);
  ini.ReadSet(kOptionsSection, "Wave_H", ObjectSet{}, state.WaveHarmonics);
  ini.ReadControls(kControlsSection, SavedControls());
  // A page that this opening hides is not made active.
  const int page = ini.ReadInteger(kControlsSection, "PageControl1ActivePageIndex", 0);
  if (PageShown(page)) PageControl1->setCurrentIndex(page);
  ListBox2->setCurrentRow(PageControl1->currentIndex());
  // The present item is the fallback, so a file without this entry leaves the chart as FormShow
  // chose it.
  SelectItem(Asp_ComboBox_Rasw1, ini.ReadInteger(kControlsSection, "Asp_ComboBox_Rasw1ItemIndex",
                                                 Asp_ComboBox_Rasw1->currentIndex()));
  SelectItem(Asp_ComboBox_Rasw2, ini.ReadInteger(kControlsSection, "Asp_ComboBox_Rasw2ItemIndex",
                                                 Asp_ComboBox_Rasw2->currentIndex()));
  // The harmonics sets were replaced above, after FormShow had written the captions, so these are
  // written again.
  RefreshPickerCaptions();
}

// One list serves both ReadSettings and FormDestroy, so a control added here is saved and restored
// alike.
std::vector<QObject*> TWWEv_Iter::SavedControls() const {
  return {ComboBox13, CheckBox9, CheckBox10, CheckBox19, CheckBox11, CheckBox12, CheckBox14,
          CheckBox13, CheckBox20, CheckBox21, CheckListBox3, CheckBox32, CheckBox33, HEditMask3,
          CheckBox34, CheckBox36, CheckBox37, ComboBox23, ComboBox24, ComboBox25,
          // The controls of the sector, angle and chart pages.
          St_SpinEdit_Min, St_SpinEdit_Divide, St_SpinEdit_Max, St_CheckBox_Geo, St_CheckBox_Helio,
          Fam_CheckBox_Angle, Fam_CheckBox_Middle, AV_CheckBox_Angle, AV_CheckBox_360,
          AV_CheckBox_180, AV_CheckBox_Position, AV_CheckBox_Angles, Sp_SpinEdit_Grades,
          Art_HEditMask_Orb, Art_HEditMask_Degree, KC_CheckBox_Sign, KC_CheckBox_Triplicity,
          KC_CheckBox_Cardinality, KC_CheckBox_Angle, KC_CheckBox_Degree, KC_HEditMask_Orb,
          Fund_ComboBox_Type, Fund_NumInp_Low, Fund_NumInp_High, Fund_ComboBox_Range,
          Fund_NumInp_MinLag, Fund_NumInp_Step, Fund_NumInp_MaxLag, Fund_CheckBox_Value,
          Fund_CheckBox_Ln, Fund_CheckBox_Roc};
}

// Nothing ties the captions to ChooserState, so this has to be called after every change to its
// sets, conditions or chart. The chart text goes to the artificial and the key chart page, since
// both work on the same WindowChart.
void TWWEv_Iter::RefreshPickerCaptions() {
  const pendrel::TChooserState& state = ChooserState();
  for (const TPicker& picker : pickers_) {
    std::string text;
    pendrel::SignGroupsText(state.*picker.Set, picker.Mode, text);
    pendrel::platform::SetGlyphCaption(picker.Button, text);
  }
  Asp_BitBtn_Cond1->setText(ToQt(pendrel::PositionConditionText(state.AspectFirstCondition)));
  Asp_BitBtn_Cond2->setText(ToQt(pendrel::PositionConditionText(state.AspectSecondCondition)));
  ZA_BitBtn_Cond1->setText(ToQt(pendrel::PositionConditionText(state.ZodiacalFirstCondition)));
  ZA_BitBtn_Cond2->setText(ToQt(pendrel::PositionConditionText(state.ZodiacalSecondCondition)));
  const std::string chart = pendrel::BirthDataText(state.WindowChart.BirthData);
  Art_Panel_Chart->setText(ToQt(chart));
  KC_Panel_Chart->setText(ToQt(chart));
  St_BitBtn_H->setText(ToQt(HarmonicsCaption(state.StelliumHarmonics)));
  AV_BitBtn_H->setText(ToQt(HarmonicsCaption(state.WaveHarmonics)));
  // The first coordinate of the waxing page is ticked again on each refresh, also when the
  // settings file had it unticked.
  CheckListBox3->SetChecked(0, true);
}

// DeleteSelected uses row numbers as event indices, so the rows must stand one for one, and in
// order, for the events in List. That is why each change to the list is followed by a full refill.
void TWWEv_Iter::RefillList() {
  ListBox1->clear();
  if (!List) return;
  std::vector<std::string> lines;
  List->ItemText(lines, ' ');
  // An item made with the list as its parent is appended to it and owned by it.
  for (const std::string& line : lines)
    pendrel::platform::SetGlyphCaption(new QListWidgetItem(ListBox1), ListBox1->font(), line);
}

// Brings the state of the controls up to date by polling, so the single controls need no handlers
// of their own for this. RunCriteriaChooser also calls it directly before the window is shown, to
// avoid a first moment with wrong buttons.
void TWWEv_Iter::Timer1Timer() {
  ComboBox13->setEnabled(Asp_ComboBox_CM->currentIndex() == 0);
  Button_Add->setEnabled(AddAllowed());
  const int count = List ? List->Count() : 0;
  Panel_Count->setText(QString("N=%1").arg(count));
  BitBtn_OK->setEnabled(count > 0);
  SpeedButton_Save->setEnabled(count > 0);
  SpeedButton_Clipboard->setEnabled(count > 0);
  Crd_CheckBox_Presence->setEnabled(History != nullptr);
  // The table of steps can be edited when the last item, the manual step, is chosen.
  Fam_BitBtn_Step->setEnabled(Fam_ComboBox_Step->currentIndex() == Fam_ComboBox_Step->count() - 1);
  // Either the single orb or the button for the orb table is visible. The same list decides
  // ManualOrb when aspects are built.
  const bool orb_mask = Asp_ComboBox_OrbMode->currentIndex() == 0;
  HEditMask1->setVisible(orb_mask);
  Asp_BitBtn_Orb->setVisible(!orb_mask);
  const bool position = AV_ComboBox_Measure->currentIndex() == 0;
  CheckBox33->setEnabled(position);
  CheckBox34->setEnabled(position);
  // This takes over the enabled state of CheckBox33 set just above, not its tick, so the four
  // boxes below go with the first measure.
  const bool sin_cos = CheckBox33->isEnabled();
  for (QCheckBox* box : {CheckBox36, CheckBox37, AV_CheckBox_Extremum, AV_CheckBox_Zero})
    box->setEnabled(sin_cos);
  const bool markers = Options.ShowOrbExtension != 0 && Extension() != 0;
  for (QLabel* marker : {Shape_Ext1, Shape_Ext2, Shape_Ext3, Shape_Ext4})
    marker->setVisible(markers);
  St_ComboBox_Step->setVisible(St_ComboBox_Mode->currentIndex() == 0);
}

// The key chart page is left out because its charts are added through AddKeyChart, by a button of
// its own.
bool TWWEv_Iter::AddAllowed() const {
  return ActivePage() != kKeyChartPage;
}

// Builds the events of the page in front. The family functions are tried in turn: each returns
// false for a page it does not know and true after building one. For Days of Week the first two
// return false, BuildMotionCriteria builds, and the remaining two are not called. The Options page
// belongs to none of them, so nothing is added there.
void TWWEv_Iter::BuildCriteria() {
  if (!List || building_ || !PageShown(ActivePage())) return;
  // Events are processed during a build, so a click can arrive in the middle of it. While this
  // flag is up, the other actions on the list return at once; the rollback lowers it on every way
  // out.
  const QScopedValueRollback<bool> building(building_, true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Lets pending painting happen before the build occupies the thread.
  QCoreApplication::processEvents();
  const pendrel::TChooserState& state = ChooserState();
  pendrel::TEvList& list = *List;
  const int extension = Extension();
  // Each family builds the pages it knows.
  if (!BuildAspectCriteria(state, list, extension) &&
      !BuildRelationCriteria(state, list, extension) && !BuildMotionCriteria(state, list) &&
      !BuildPositionCriteria(state, list, extension))
    BuildSeriesCriteria(state, list, extension);
  RefillList();
  QApplication::restoreOverrideCursor();
}

// Aspects, midpoints and pictures: angles between objects and their
// combinations.
bool TWWEv_Iter::BuildAspectCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list,
                                     int extension) {
  switch (ActivePage()) {
    case kAspectsPage: {
      // The choice record gathers all that the builder needs from state and controls, so the
      // builder itself does not deal with the dialog.
      pendrel::TAspectChoice c;
      c.First = state.AspectFirst;
      c.Second = state.AspectSecond;
      c.Aspects = state.AspectAspects;
      c.FirstCondition = state.AspectFirstCondition;
      c.SecondCondition = state.AspectSecondCondition;
      c.FirstChart = Chart(Asp_ComboBox_Rasw1);
      c.SecondChart = Chart(Asp_ComboBox_Rasw2);
      c.Coordinate = Asp_ComboBox_Coord->currentIndex();
      c.Culmination = Asp_ComboBox_CM->currentIndex() == 1 ? 1 : 0;
      // With no item chosen the index is -1, which is turned into 0 before the cast.
      c.ApplySeparate = static_cast<pendrel::TApplySeparate>(
          ComboBox13->currentIndex() >= 0 ? ComboBox13->currentIndex() : 0);
      c.Motion = SpeedButton_Motion->isChecked();
      c.FirstEachAlone = SpeedButton3->isChecked();
      c.SecondEachAlone = SpeedButton5->isChecked();
      c.AspectsEachAlone = SpeedButton4->isChecked();
      c.FrontBack = static_cast<pendrel::TFrontBack>(Asp_ComboBox_FB->currentIndex());
      c.Harmonic = Asp_SpinEdit_H->value();
      c.Orb = MaskDegrees(HEditMask1);
      c.ManualOrb = Asp_ComboBox_OrbMode->currentIndex() == 1;
      // The record points to the program-wide table and does not copy it, so the steps edited last
      // are the ones in force.
      c.OrbTable = &pendrel::OrbStepTable();
      // Without the copies option the hidden box is not read: one copy is asked for, and
      // duplicates are not requested.
      c.Copies = Options.ShowCopies != 0 ? SpinEdit_Copies1->value() : 1;
      c.AddDuplicates = Options.ShowCopies != 0;
      c.Extension = extension;
      pendrel::BuildAspects(c, list);
      break;
    }
    case kMidpointsPage: {
      pendrel::TMidpointChoice c;
      c.First = state.MidpointFirst;
      c.Second = state.MidpointSecond;
      c.Third = state.MidpointThird;
      c.Aspects = state.MidpointAspects;
      c.PairChart = Chart(Mid_ComboBox_Rasw1);
      c.ThirdChart = Chart(Mid_ComboBox_Rasw2);
      c.Coordinate = Mid_ComboBox_Coord->currentIndex();
      c.Culmination = Mid_ComboBox_CM->currentIndex() == 1 ? 1 : 0;
      c.Orb = MaskDegrees(Mid_HEditMask_Orb);
      c.AspectsEachAlone = SpeedButton1->isChecked();
      c.ThirdEachAlone = SpeedButton2->isChecked();
      // The set holds item positions, one less than the harmonic: ticking "1H" and "3H" gives {0,
      // 2}.
      c.Harmonics = CheckedItems(Mid_CheckListBox_H);
      c.Extension = extension;
      pendrel::BuildMidpoints(c, list);
      break;
    }
    case kPicturesPage: {
      pendrel::TPictureChoice c;
      c.Picture = state.PictureObjects;
      c.Aspected = state.PictureSecond;
      c.Aspects = state.PictureAspects;
      c.PictureChart = Chart(Pic_ComboBox_Rasw1);
      c.AspectedChart = Chart(Pic_ComboBox_Rasw2);
      c.Mode = Pic_ComboBox_Mode->currentIndex() == 1 ? 1 : 0;
      c.Coordinate = Pic_ComboBox_Coord->currentIndex();
      c.Orb = MaskDegrees(Pic_HEditMask_Orb);
      c.Harmonic = static_cast<std::uint8_t>(Pic_SpinEdit_H->value());
      c.OnePlanet = CheckBox19->isChecked();
      c.TwoPlanets = CheckBox11->isChecked();
      c.ThreePlanets = CheckBox12->isChecked();
      c.Extension = extension;
      BuildWithGauge(
          [&](const auto& progress) { pendrel::BuildPictureAspects(c, list, progress); });
      break;
    }
    default:
      return false;
  }
  return true;
}

// Runs a builder with a progress function that moves the gauge. Each report also processes pending
// events, which keeps the window painted during a long build but lets clicks through as well;
// building_ in BuildCriteria is there for that.
void TWWEv_Iter::BuildWithGauge(const std::function<void(const std::function<void(int)>&)>& build) {
  Gauge1->setValue(0);
  Gauge1->setVisible(true);
  build([this](int percent) {
    Gauge1->setValue(percent);
    QCoreApplication::processEvents();
  });
  Gauge1->setVisible(false);
}

// Patterns, zodiacal aspects and the pages of how two objects stand to
// each other.
bool TWWEv_Iter::BuildRelationCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list,
                                       int extension) {
  switch (ActivePage()) {
    case kPatternsPage: {
      pendrel::TPatternChoice c;
      c.First = state.PatternFirst;
      c.Second = state.PatternSecond;
      c.FirstChart = Chart(Pat_ComboBox_Rasw1);
      c.SecondChart = Chart(Pat_ComboBox_Rasw2);
      c.Orb = MaskDegrees(HEditMask3);
      c.GrandTrine = CheckBox9->isChecked();
      c.GrandSquare = CheckBox10->isChecked();
      c.Extension = extension;
      pendrel::BuildPatterns(c, list);
      break;
    }
    case kZodiacalPage: {
      pendrel::TZodiacalChoice c;
      c.First = state.ZodiacalFirst;
      c.Second = state.ZodiacalSecond;
      c.FirstCondition = state.ZodiacalFirstCondition;
      c.SecondCondition = state.ZodiacalSecondCondition;
      c.FirstChart = Chart(ZA_ComboBox_Rasw1);
      c.SecondChart = Chart(ZA_ComboBox_Rasw2);
      // The lower bound matters because of the cast: -1, the index of a list with no item chosen,
      // would become 255 as an unsigned byte.
      c.Kind = static_cast<std::uint8_t>(std::max(0, ZA_ComboBox_Kind->currentIndex()));
      c.Houses = static_cast<std::uint8_t>(std::max(0, ZA_ComboBox_Houses->currentIndex()));
      c.Distances = CheckedItems(ZA_CheckListBox_Dist);
      c.FirstEachAlone = SpeedButton13->isChecked();
      c.SecondEachAlone = SpeedButton14->isChecked();
      c.DistancesEachAlone = SpeedButton15->isChecked();
      pendrel::BuildZodiacalAspects(c, list);
      break;
    }
    case kBackFrontPage: {
      pendrel::TBackFrontChoice c;
      c.First = state.BackFrontFirst;
      c.Second = state.BackFrontSecond;
      c.FirstChart = Chart(BF_ComboBox_Rasw1);
      c.SecondChart = Chart(BF_ComboBox_Rasw2);
      // Item 0 gives mode 0; every other index, -1 included, gives mode 1, which is also what
      // FormShow selects.
      c.Mode = BF_ComboBox_Mode->currentIndex() == 0 ? 0 : 1;
      c.MaxAngle = BF_SpinEdit_Max->value();
      pendrel::BuildBackFront(c, list);
      break;
    }
    case kTowardsPage: {
      pendrel::TTowardsChoice c;
      c.First = state.TowardsFirst;
      c.Second = state.TowardsSecond;
      c.FirstChart = Chart(TF_ComboBox_Rasw1);
      c.SecondChart = Chart(TF_ComboBox_Rasw2);
      c.Mode = static_cast<std::uint8_t>(std::max(0, TF_ComboBox_Mode->currentIndex()));
      c.Harmonic = TF_SpinEdit_H->value();
      // The builder takes degrees, not a list position, so the item is translated first; the
      // waxing page does the same.
      c.Step = pendrel::TowardsStepDegrees(ComboBox23->currentIndex());
      c.Coordinates = CheckedItems(TF_CheckListBox_Coord);
      pendrel::BuildTowardsFrom(c, list);
      break;
    }
    case kWaxingPage: {
      pendrel::TWaxingChoice c;
      c.First = state.WaxingFirst;
      c.Second = state.WaxingSecond;
      c.Harmonic = WW_SpinEdit_H->value();
      c.Step = pendrel::TowardsStepDegrees(ComboBox24->currentIndex());
      c.Coordinates = CheckedItems(CheckListBox3);
      c.Waning = CheckBox20->isChecked();
      c.Waxing = CheckBox21->isChecked();
      c.GradedOrb = CheckBox32->isChecked();
      pendrel::BuildWaxingWaning(c, list);
      break;
    }
    case kBetweenPage: {
      pendrel::TBetweenChoice c;
      c.First = state.BetweenFirst;
      c.Second = state.BetweenSecond;
      c.MaxAngle = Bt_SpinEdit_Max->value();
      c.Between = CheckBox14->isChecked();
      c.ApplySeparate = CheckBox13->isChecked();
      pendrel::BuildBetween(c, list);
      break;
    }
    default:
      return false;
  }
  return true;
}

// Retrogrades, phases, days, hours and speed: the motion and the calendar.
bool TWWEv_Iter::BuildMotionCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list) {
  switch (ActivePage()) {
    case kRetrogradesPage: {
      pendrel::TRetrogradeChoice c;
      c.Objects = state.RetrogradeObjects;
      c.Chart = Chart(Ret_ComboBox_Rasw);
      c.Retrograde = Ret_CheckBox_Retro->isChecked();
      c.Direct = Ret_CheckBox_Direct->isChecked();
      pendrel::BuildRetrogrades(c, list);
      break;
    }
    case kPhasesPage: {
      pendrel::TPhaseChoice c;
      c.Planets = state.PhaseObjects;
      c.Chart = Chart(Ph_ComboBox_Rasw);
      c.Subdivision = Ph_CheckBox_Sub->isChecked();
      pendrel::BuildPhases(c, list);
      break;
    }
    case kDaysPage:
      pendrel::BuildDaysOfWeek({Days_CheckListBox->Checked(0), Days_CheckListBox->Checked(1)},
                               list);
      break;
    case kHoursPage:
      pendrel::BuildPlanetaryHours(
          static_cast<std::uint8_t>(std::max(0, PH_ComboBox_Mode->currentIndex())), list);
      break;
    case kSpeedPage: {
      pendrel::TGradedSpeedChoice c;
      c.Objects = state.SpeedObjects;
      for (int k = 0; k < pendrel::kSpeedCoordinates; ++k)
        c.Coordinates[static_cast<std::size_t>(k)] = Sp_CheckListBox_Coord->Checked(k);
      c.Grades = Sp_SpinEdit_Grades->value();
      // The place comes from the price history when there is one, converted from packed degrees.
      // With no history both fields keep the values the record starts with.
      if (History) {
        c.Latitude = pendrel::PackedDMSToDecimal(History->History().DLatitude);
        c.Longitude = pendrel::PackedDMSToDecimal(History->History().DLongitude);
      }
      BuildWithGauge([&](const auto& progress) { pendrel::BuildGradedSpeed(c, list, progress); });
      break;
    }
    default:
      return false;
  }
  return true;
}

// Positions, gravitation, rises, coordinates and stellia: where objects are.
bool TWWEv_Iter::BuildPositionCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list,
                                       int extension) {
  switch (ActivePage()) {
    case kPositionPage: {
      pendrel::TPositionChoice c;
      c.Objects = state.PositionObjects;
      c.Signs = state.PositionSigns;
      c.Houses = state.PositionHouses;
      c.EachAlone = SpeedButton6->isChecked();
      c.OnePerPart = SpeedButton7->isChecked();
      c.Mode = static_cast<std::uint8_t>(std::max(0, Pos_ComboBox_Mode->currentIndex()));
      c.Extension = extension;
      c.Chart = Chart(Pos_ComboBox_Rasw);
      c.Coordinate = Pos_ComboBox_Coord->currentIndex();
      c.HouseChart = static_cast<std::uint8_t>(std::max(0, Pos_ComboBox_Houses->currentIndex()));
      pendrel::BuildPositions(c, list);
      break;
    }
    case kGravitationPage: {
      pendrel::TGravitationChoice c;
      c.Objects = state.GravitationObjects;
      for (int k = 0; k < pendrel::kGravitationMeasures; ++k)
        c.Measures[static_cast<std::size_t>(k)] = Gr_CheckListBox->Checked(k);
      pendrel::BuildGravitation(c, list);
      break;
    }
    case kDoublePositionPage: {
      pendrel::TDoublePositionChoice c;
      c.First = state.DoubleFirst;
      c.Second = state.DoubleSecond;
      c.FirstDivision =
          static_cast<pendrel::TDivision>(std::max(0, DP_ComboBox_Div1->currentIndex()));
      c.SecondDivision =
          static_cast<pendrel::TDivision>(std::max(0, DP_ComboBox_Div2->currentIndex()));
      c.Coordinate = std::max(0, DP_ComboBox_Coord->currentIndex());
      pendrel::BuildDoublePosition(c, list);
      break;
    }
    case kRisesPage: {
      pendrel::TRisesChoice c;
      c.First = state.RisesFirst;
      c.Second = state.RisesSecond;
      c.Chart = Chart(ComboBox25);
      pendrel::BuildRisesBefore(c, list);
      break;
    }
    case kCoordinatesPage: {
      pendrel::TCoordinatesChoice c;
      c.Objects = state.CoordinateObjects;
      c.Chart = Chart(Crd_ComboBox_Rasw);
      c.Coordinate = std::max(0, Crd_ComboBox_Coord->currentIndex());
      c.Step = Crd_ComboBox_Step->currentIndex();
      c.Presence = Crd_CheckBox_Presence->isChecked();
      c.Extension = extension;
      // History may be null here and is passed on as it is; the timer disables the presence box in
      // that case.
      BuildWithGauge(
          [&](const auto& progress) { pendrel::BuildCoordinates(c, History, list, progress); });
      break;
    }
    case kStelliumPage: {
      pendrel::TStelliumChoice c;
      c.Objects = state.StelliumObjects;
      c.Chart = Chart(St_ComboBox_Rasw);
      c.Harmonics = state.StelliumHarmonics;
      c.MinPlanets = static_cast<std::uint8_t>(St_SpinEdit_Min->value());
      // Item 0 is the centre mode, the one in which the timer shows the step list. The step is
      // filled in for the other mode too.
      c.CentreMode = St_ComboBox_Mode->currentIndex() == 0;
      c.Step = St_ComboBox_Step->currentIndex();
      c.Divisions = St_SpinEdit_Divide->value();
      c.MaxSector = St_SpinEdit_Max->value();
      c.Geo = St_CheckBox_Geo->isChecked();
      c.Helio = St_CheckBox_Helio->isChecked();
      pendrel::BuildStellium(c, list);
      break;
    }
    default:
      return false;
  }
  return true;
}

// Fam angles, angle values, the artificial chart and fundamentals.
bool TWWEv_Iter::BuildSeriesCriteria(const pendrel::TChooserState& state, pendrel::TEvList& list,
                                     int extension) {
  switch (ActivePage()) {
    case kFamPage: {
      pendrel::TFamChoice c;
      c.First = state.FamFirst;
      c.Second = state.FamSecond;
      c.FirstChart = Chart(Fam_ComboBox_Rasw1);
      c.SecondChart = Chart(Fam_ComboBox_Rasw2);
      c.Coordinates = CheckedItems(Fam_CheckListBox_Coord);
      // The last item is the manual step, for which the timer opens the table editor; the table
      // goes along in the record below.
      c.Step = Fam_ComboBox_Step->currentIndex();
      c.Overlap = Fam_ComboBox_Overlap->currentIndex();
      c.Position = Fam_CheckBox_Position->isChecked();
      c.Aspects = Fam_CheckBox_Aspects->isChecked();
      c.Angle = Fam_CheckBox_Angle->isChecked();
      c.MiddlePoints = Fam_CheckBox_Middle->isChecked();
      c.ApplySeparate = Fam_ComboBox_Apply->currentIndex() == 1;
      c.Copies = Options.ShowCopies != 0 ? SpinEdit_Copies2->value() : 1;
      c.Extension = extension;
      c.Table = &pendrel::OrbStepTable();
      // The state parameter is const, so the two ticks are written through a second reference to
      // the same program-wide object. They are thus remembered at each build, besides in
      // FormClose.
      pendrel::TChooserState& kept = ChooserState();
      kept.FamPosition = c.Position;
      kept.FamAspects = c.Aspects;
      BuildWithGauge([&](const auto& progress) { pendrel::BuildFamAngles(c, list, progress); });
      break;
    }
    case kAngleValuePage: {
      pendrel::TAngleValueChoice c;
      c.First = state.AngleValueFirst;
      c.Second = state.AngleValueSecond;
      c.Coordinates = CheckedItems(AV_CheckListBox_Coord);
      c.Measure = std::max(0, AV_ComboBox_Measure->currentIndex());
      c.AngleDifference = AV_CheckBox_Angle->isChecked();
      c.SinCos = CheckBox33->isChecked();
      c.Max = CheckBox36->isChecked();
      c.Min = CheckBox37->isChecked();
      c.Extremum = AV_CheckBox_Extremum->isChecked();
      c.Zero = AV_CheckBox_Zero->isChecked();
      c.TriangleWave = CheckBox34->isChecked();
      c.Range360 = AV_CheckBox_360->isChecked();
      c.Range180 = AV_CheckBox_180->isChecked();
      c.PairPosition = AV_CheckBox_Position->isChecked();
      c.PairAngles = AV_CheckBox_Angles->isChecked();
      c.Harmonics = state.WaveHarmonics;
      c.Extension = extension;
      // This builder takes no progress function, so the gauge shows that work is going on but does
      // not move.
      Gauge1->setVisible(true);
      pendrel::BuildAngleValues(c, list);
      Gauge1->setVisible(false);
      break;
    }
    case kArtificialPage: {
      pendrel::TArtificialChoice c;
      c.Transit = state.ArtificialTransit;
      c.Natal = state.ArtificialNatal;
      c.Aspects = state.ArtificialAspects;
      // The second item stands for code 2, not 1; AddKeyChart translates its own list in the same
      // way.
      c.Code = Art_ComboBox_Coord->currentIndex() == 1 ? 2 : 0;
      c.Orb = MaskDegrees(Art_HEditMask_Orb);
      // Which inner page is in front decides between a fixed point and the chart. Sign and degree
      // are filled in either way.
      c.FixedPoint = Art_PageControl->currentIndex() == 1;
      c.Sign = std::max(0, Art_ComboBox_Sign->currentIndex());
      c.Degrees = MaskDegrees(Art_HEditMask_Degree);
      pendrel::BuildArtificialChart(c, ChooserState().WindowChart, list);
      break;
    }
    case kFundamentalsPage: {
      pendrel::TFundamentalsChoice c;
      c.Series = pendrel::platform::FromQt(Fund_Edit_Name->text());
      c.Instantaneous = Fund_ComboBox_Type->currentIndex() == 1;
      c.Low = Fund_NumInp_Low->Value();
      c.High = Fund_NumInp_High->Value();
      c.Range = std::max(0, Fund_ComboBox_Range->currentIndex());
      c.MinLag = Fund_NumInp_MinLag->Value();
      c.Step = Fund_NumInp_Step->Value();
      c.MaxLag = Fund_NumInp_MaxLag->Value();
      c.Value = Fund_CheckBox_Value->isChecked();
      c.LnValue = Fund_CheckBox_Ln->isChecked();
      c.Roc = Fund_CheckBox_Roc->isChecked();
      pendrel::BuildFundamentals(c, list);
      break;
    }
    default:
      // The key chart is built by "Add this chart" only.
      return false;
  }
  return true;
}

// The chart dialog edits a numbered program chart, so the window's chart is lent to it through
// slot 5 and copied back only when the dialog is accepted. What slot 5 held before is overwritten.
// When no dialog has been hooked in, just the captions and the button are refreshed.
void TWWEv_Iter::EditWindowChart() {
  pendrel::TChooserState& state = ChooserState();
  const auto& edit = pendrel::ShellDialogs().EditChartData;
  if (edit) {
    constexpr int kScratchChart = 5;
    // The control flags 1, 0, 0, 0, 1, 0, one bit each from the lowest.
    constexpr int kChartDialogFlags = 0b010001;
    pendrel::ProgramCharts()[kScratchChart] = state.WindowChart;
    if (edit(kScratchChart, font(), "", kChartDialogFlags))
      state.WindowChart = pendrel::ProgramCharts()[kScratchChart];
  }
  RefreshPickerCaptions();
  KC_Button_AddChart->setEnabled(true);
}

// Changes the birth data of the window's chart, which the artificial page uses as well, so the
// date shown there changes too.
void TWWEv_Iter::SetKeyChartDate(int item) {
  pendrel::SetKeyChartDate(item, ChooserState().WindowChart.BirthData);
  KC_Button_AddChart->setEnabled(true);
  RefreshPickerCaptions();
}

// Adds the events of the window's chart to the list and notes the chart in the page's own list.
// Several charts can be added one after another, each with its own running number.
void TWWEv_Iter::AddKeyChart() {
  if (!List || building_) return;
  pendrel::TChooserState& state = ChooserState();
  KC_ListBox_Charts->addItem(KC_Panel_Chart->text());
  // Numbers start at 1, since FormShow and ClearList set the counter to 0. The builder takes a
  // byte, so the number is held at 255 below: the 300th chart is also passed as 255.
  ++state.KeyChartCounter;
  pendrel::TKeyChartChoice c;
  c.Code = KC_ComboBox_Coord->currentIndex() == 1 ? 2 : 0;
  c.AngleObjects = state.KeyChartAngleObjects;
  c.Angles = KC_CheckBox_Angle->isChecked();
  c.Positions = KC_CheckBox_Degree->isChecked();
  c.Orb = MaskDegrees(KC_HEditMask_Orb);
  c.DignityObjects = state.KeyChartDignityObjects;
  c.Signs = KC_CheckBox_Sign->isChecked();
  c.Triplicities = KC_CheckBox_Triplicity->isChecked();
  c.Cardinalities = KC_CheckBox_Cardinality->isChecked();
  c.Dignities = CheckedItems(KC_CheckListBox_Dignity);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  pendrel::BuildKeyChart(c, state.WindowChart,
                         static_cast<std::uint8_t>(std::clamp(state.KeyChartCounter, 0, 255)),
                         *List);
  QApplication::restoreOverrideCursor();
  RefillList();
  // The same chart cannot be added twice in a row: the button comes back once EditWindowChart or
  // SetKeyChartDate has run.
  KC_Button_AddChart->setEnabled(false);
}

void TWWEv_Iter::ChooseFundamentalsFile() {
  const auto file = pendrel::platform::OpenFileDialog(
      "Fundamentals", pendrel::ProgramFilePath("Fundamentals"), "Fundamentals (*.fnd *.fnd_d)");
  if (!file) return;
  const pendrel::TFundamentalChoice choice = pendrel::FundamentalFileChoice(*file);
  Fund_Edit_Name->setText(ToQt(choice.Name));
  // Mode 1 selects the second item, which BuildSeriesCriteria reads as instantaneous; any other
  // mode selects the first.
  Fund_ComboBox_Type->setCurrentIndex(choice.Mode == 1 ? 1 : 0);
}

// Draws how neighbouring steps overlap with the step and overlap now chosen: one curve per kernel
// in the upper part, and a grey band below wherever the preview reports one. The figures come from
// ComputeFamPreview; this code merely scales them to the box.
void TWWEv_Iter::PaintFamPreview(QWidget& box) {
  QPainter painter(&box);
  const int w = box.width(), h = box.height();
  painter.fillRect(0, 0, w, h, Qt::white);
  // The areas in per cent of the box: the curves 2..98 across and 3..70
  // down, the band 71..100 down.
  const auto x_at = [w](double percent) { return static_cast<int>(w * percent / 100.0); };
  const auto y_at = [h](double percent) { return static_cast<int>(h * percent / 100.0); };
  // In a box 200 wide and 100 high the curves run from x 4 to 196 and from y 3 down to 70.
  const int left = x_at(2), right = x_at(98), top = y_at(3), bottom = y_at(70);
  const int band_top = y_at(71), band_bottom = h;
  // "Manually" previews the step of 1 degree.
  int step_index = Fam_ComboBox_Step->currentIndex();
  if (step_index == pendrel::kFamManualStep) step_index = -1;
  const pendrel::TFamStep step = pendrel::FamStepAndOrb(
      step_index, Fam_ComboBox_Overlap->currentIndex(), 0, 0, pendrel::OrbStepTable());
  pendrel::TFamPreview preview;
  pendrel::ComputeFamPreview(step.Step, step.Orb, pendrel::Orbs().OrbFigureKind,
                             pendrel::Orbs().OrbFigureExpCoof, preview);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(left, bottom, right, bottom);
  const auto sample_x = [&](int i) {
    return pendrel::ValueToPixel(left, right, 0, pendrel::kFamPreviewSamples - 1, i);
  };
  for (int i = 0; i < pendrel::kFamPreviewSamples; ++i) {
    // The value 1e10 marks a sample with no band. It is a stored marker and not a computed result,
    // which is why an exact comparison will do.
    if (preview.WeakBand[static_cast<std::size_t>(i)] == 1e10) continue;
    // In a narrow box two samples can fall on the same pixel; the band is then still drawn one
    // pixel wide.
    const int x0 = sample_x(i), x1 = std::max(x0 + 1, sample_x(i + 1));
    painter.fillRect(x0, band_top, x1 - x0, band_bottom - band_top, QColor(128, 128, 128));
  }
  const QColor colours[] = {Qt::red, Qt::blue, QColor(0, 255, 0), QColor(0, 255, 255),
                            QColor(255, 0, 255)};
  for (int k = 0; k < pendrel::kFamPreviewKernels; ++k) {
    // There are five colours; any kernel from the fifth on takes the last.
    painter.setPen(QPen(colours[std::min(k, 4)], 2));
    const auto& weights = preview.Weight[static_cast<std::size_t>(k)];
    // A weight of 0 ends the current run, so separate parts of a curve are not joined. The weights
    // 0, 0.5, 0.8, 0, 0.3 draw one line, from the second sample to the third; the last sample
    // stands alone and draws nothing.
    bool in_run = false;
    QPoint last;
    for (int i = 0; i < pendrel::kFamPreviewSamples; ++i) {
      const double weight = weights[static_cast<std::size_t>(i)];
      if (weight == 0) {
        in_run = false;
        continue;
      }
      // Pixel rows grow downwards, so bottom is given for weight 0 and top for weight 1.
      const QPoint point(sample_x(i), pendrel::ValueToPixel(bottom, top, 0, 1, weight));
      if (in_run) painter.drawLine(last, point);
      last = point;
      in_run = true;
    }
  }
}

void TWWEv_Iter::DeleteSelected() {
  if (!List || building_) return;
  // The rows are collected in ascending order and removed in a single call, because deleting one
  // by one would shift the numbers of the rows still to come.
  std::vector<int> indices;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) indices.push_back(i);
  List->DeleteIndices(indices);
  RefillList();
}

void TWWEv_Iter::ClearList() {
  if (building_) return;
  // The key chart numbers belong to the events being dropped, so the count and the list of added
  // charts start again with them.
  ChooserState().KeyChartCounter = 0;
  KC_ListBox_Charts->clear();
  if (List) List->Clear();
  RefillList();
}

void TWWEv_Iter::SaveEventsList() {
  if (!List || building_) return;
  pendrel::TChooserState& state = ChooserState();
  // The dialog opens at the file saved last, or, before the first save, at the "*.hyp" files in
  // the Lib folder.
  const std::string start =
      state.LastModelFile.empty() ? pendrel::ProgramFilePath("Lib") + "*.hyp" : state.LastModelFile;
  const auto chosen =
      pendrel::platform::SaveFileDialog("Save Events List", start, "Model Files (*.hyp)");
  if (!chosen) return;
  // The two fields are zeroed in the caller's list itself, not in a copy, so they stay 0 after the
  // save. A cancelled dialog has returned by now and leaves them alone.
  for (pendrel::TEvListItem& item : List->ItemList()) {
    item.event.Probab = 0;
    item.event.GrInd = 0;
  }
  const std::string file = pendrel::ChangeFileExt(*chosen, ".hyp");
  List->SaveToFile(file, "");
  state.LastModelFile = file;
}

void TWWEv_Iter::CopyToClipboard() {
  if (List && !building_) pendrel::CopyToEventsClipboard(*List);
}

// Keeps the choices that FormShow puts back at the next opening. It runs after "OK" and "Cancel"
// alike, and it must run while the controls still exist.
void TWWEv_Iter::FormClose() {
  pendrel::TChooserState& state = ChooserState();
  state.FamCoordinateChecks = CheckedItems(Fam_CheckListBox_Coord);
  state.FamStepIndex = Fam_ComboBox_Step->currentIndex();
  state.FamOverlapIndex = Fam_ComboBox_Overlap->currentIndex();
  state.AspectFrontBack = Asp_ComboBox_FB->currentIndex();
  state.AspectCulmination = Asp_ComboBox_CM->currentIndex();
  state.AspectCoordinate = Asp_ComboBox_Coord->currentIndex();
  state.AspectOrb = HEditMask1->Value();
  state.ActivePage = ActivePage();
  state.FamPosition = Fam_CheckBox_Position->isChecked();
  state.FamAspects = Fam_CheckBox_Aspects->isChecked();
}

// Writes the settings that ReadSettings reads, with the same section and key names; a name changed
// on one side has to be changed on the other.
void TWWEv_Iter::FormDestroy() {
  pendrel::TChooserState& state = ChooserState();
  {
    // With an error code passed in, a folder that cannot be made is not reported by an exception,
    // which must not leave a destructor.
    std::error_code error;
    std::filesystem::create_directories(
        pendrel::platform::NativePath(pendrel::ProgramFilePath("Ini")), error);
    // A file that cannot be written leaves the old one; the chooser goes on.
    pendrel::TSpecIniFile ini(pendrel::ChooserSettingsFileName());
    ini.WriteSet(kOptionsSection, "Stellium_H", state.StelliumHarmonics);
    ini.WriteSet(kOptionsSection, "Wave_H", state.WaveHarmonics);
    ini.WriteControls(kControlsSection, SavedControls());
    ini.WriteInteger(kControlsSection, "PageControl1ActivePageIndex", ActivePage());
    ini.WriteInteger(kControlsSection, "Asp_ComboBox_Rasw1ItemIndex",
                     Asp_ComboBox_Rasw1->currentIndex());
    ini.WriteInteger(kControlsSection, "Asp_ComboBox_Rasw2ItemIndex",
                     Asp_ComboBox_Rasw2->currentIndex());
    ini.UpdateFile();
  }
  // The next window's FormCreate lays this birth data over its copy of program chart 0.
  state.SavedBirthData = state.WindowChart.BirthData;
}

namespace pendrel {

// Opens the chooser and returns true for "OK". The window works on the caller's list directly, so
// events added or deleted are already there after "Cancel" too; a caller that wants the former
// list back has to work on a copy.
bool RunCriteriaChooser(const QFont& font, TEvList& list, TFindDynamic* history, bool natal_mode,
                        bool restrict_objects, TChooserOptions* options,
                        const std::set<int>& kind_set) {
  auto* window = new TWWEv_Iter;
  ClearObjectSelection(window->Options);
  if (options) window->Options = *options;
  // The orb steps are read afresh for every opening and written back below whatever the result, so
  // edits to them outlast a "Cancel".
  ReadOrbStepTable(OrbStepTable());
  // The pages must be shown or hidden before FormShow, because ReadSettings goes to the saved page
  // only if it is visible.
  window->ShowPagesOf(kind_set);
  window->setFont(font);
  // These fields have to be set before FormShow, which fills the list box from List and looks at
  // NatalMode.
  window->List = &list;
  window->History = history;
  window->NatalMode = natal_mode;
  window->RestrictObjects = restrict_objects;
  window->ApplyOptions();
  window->Timer1Timer();
  window->FormShow();
  window->Timer1->SetEnabled(true);
  const int result = platform::ExecModal(*window);
  // The timer is stopped before the controls are read for the last time and the window goes.
  window->Timer1->SetEnabled(false);
  window->FormClose();
  WriteOrbStepTable(OrbStepTable());
  if (options) {
    *options = window->Options;
    // The user's pick is in the list control and not in the window's Options, so it is written
    // after the whole record has been copied.
    options->CombineMode = window->KC_ComboBox_Combine->currentIndex();
  }
  // Deleting runs FormDestroy, which saves the settings; the result and the options have been
  // taken by then.
  delete window;
  return result == platform::mrOk;
}

void RegisterCriteriaChooser() {
  // The neural-net inputs' commands: no per-bar table, copies offered.
  CriteriaSources().RunCriteriaChooser = [](TEvList& chosen, const std::set<int>& pages) {
    TChooserOptions options;
    options.ShowCopies = 1;
    return RunCriteriaChooser(QApplication::font(), chosen, nullptr, false, false, &options, pages);
  };
  CriteriaSources().OpenCriteriaChooser = &RunCriteriaChooser;
  // The main window's key-chart command: that page alone; the combination
  // list's item (0 "Summation", 1 "Multiplication") comes back.
  CriteriaSources().ChooseKeyChart = [](TEvList& chosen, int& combining_mode) {
    TChooserOptions options;
    options.CombineMode = combining_mode;
    const bool ok =
        RunCriteriaChooser(QApplication::font(), chosen, nullptr, false, false, &options, {100});
    // The combination is handed back after "Cancel" too; the return value tells the caller whether
    // the choice was confirmed.
    combining_mode = options.CombineMode;
    return ok;
  };
}

}  // namespace pendrel
