/*
 * Runs the window in which one event at a time is edited, either as part of the main window's
 * model or as a single event in a modal dialog. The edited data lives in the shared working
 * records of EventTemplates, one for each kind: a record is put there, ShowCurrentEvent copies the
 * records to the pages, and ReadCurrentEvent copies the pages back. The number of a tab is the
 * number of its kind, and tabs are hidden, not removed, to keep that true. A timer updates the
 * controls that depend on others while the window is visible. The end of the file connects the
 * editor to the shell through hooks and a worksheet kind.
 */
#include "event_editors/ui/events_model_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "astro_events/price_events/price_event_source.h"
#include "astro_events/ui/object_set_dialog.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "event_editors/ui/criteria_chooser.h"
#include "event_editors/ui/editor_help_windows.h"
#include "event_editors/ui/editor_pages/editor_texts.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/fuzzy_grade_dialog.h"
#include "event_editors/ui/harmonics_picker.h"
#include "event_editors/ui/orb_figure_dialog.h"
#include "event_editors/ui/price_change_frame.h"
#include "event_editors/ui/standard_criteria_dialog.h"
#include "event_editors/ui/status_filter_dialog.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "events/models/formula_models.h"
#include "events/records/position_conditions.h"
#include "events/tables/aspect_patterns.h"
#include "events/tables/technique_names.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/number_text.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "shell/run_options.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/worksheet_kinds.h"

using pendrel::EventTemplates;
using pendrel::ObjectSet;
using pendrel::TEventDef;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The view category of each kind: 0 astronomy, 1 astrology, 2 math, 3 time,
// 4 price; -1 for the kinds whose pages are never listed.
constexpr std::array<int, pendrel::kEventKindCount> kKindCategory = {
    1, 1, 1,  1, 0, 0, 0,  0, 0,  0,  // 0..9
    1, 1, 1,  1, 3, 1, 1,  1, 1,  1,  // 10..19
    1, 1, -1, 1, 1, 1, 1,  1, -1, 3,  // 20..29
    2, 0, 1,  0, 4, 4, -1, 4, -1, 3,  // 30..39
    3, 0, 1,  0, 3, 1, 1,  1, 3,  1,  // 40..49
    0, 1};                            // 50, 51
// Has to agree with the category names added in BuildCommonControls and with the largest number in
// kKindCategory, since the category is used directly as a row of CheckListBox2.
constexpr int kCategoryCount = 5;

// Every kind is offered in this system; the table stays so a build without
// some kinds can drop them from the list in one place.
constexpr std::array<bool, pendrel::kEventKindCount> kKindOffered = [] {
  // To drop a kind, clear its element after the fill. FillKindList would still list it while it is
  // the current kind.
  std::array<bool, pendrel::kEventKindCount> offered{};
  offered.fill(true);
  return offered;
}();

// Both section names are shared by BitBtnSaveDefaultClick and ReadDefaultEvent; a change for one
// alone would lose the saved default.
constexpr const char* kEventsSection = "EVENTS";
constexpr const char* kOptionsSection = "OPTIONS";

// The one shared editor. A QPointer turns null when the window is destroyed, for example together
// with its owner, so a later request creates a new editor instead of using a dangling pointer.
QPointer<TWW_EdEv>& SharedEditor() {
  static QPointer<TWW_EdEv> editor;
  return editor;
}

}  // namespace

// The order matters: BuildCommonControls creates the page widgets that the page builders fill, and
// FormCreate comes last because it works on controls from many pages.
TWW_EdEv::TWW_EdEv(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WW_EdEv");
  setWindowTitle("Events Model Editor");
  resize(760, 560);
  BuildCommonControls();
  BuildZodiacPages();
  BuildAspectPages();
  BuildRangePages();
  BuildAnglePages();
  BuildRelationPages();
  BuildPicturePages();
  BuildStelliumPages();
  BuildCyclePages();
  BuildPricePages();
  BuildIndicatorPages();
  BuildPageTools();
  FormCreate();
}

TWW_EdEv::~TWW_EdEv() = default;

// The file name is appended directly, which relies on ProgramFilePath ending the folder with a
// separator.
std::string TWW_EdEv::SettingsFile() {
  return pendrel::ProgramFilePath("Ini") + "PD_EdEv.ini";
}

// Creates what surrounds the pages: the kind list, the view filter, the lag, the empty tabs, the
// model panel and the closing row with the name edit. The connections are made at the end, when
// every control they use exists.
void TWW_EdEv::BuildCommonControls() {
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  root->addLayout(top);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  top->addWidget(ComboBox2, 1);
  GroupBox3 = new QGroupBox("View", this);
  GroupBox3->setObjectName("GroupBox3");
  auto* view = new QVBoxLayout(GroupBox3);
  CheckListBox2 = new TCheckListBox(GroupBox3);
  CheckListBox2->setObjectName("CheckListBox2");
  // The row numbers are the categories of kKindCategory, so Astronomy must stay row 0 and Price
  // row 4.
  for (const char* category : {"Astronomy", "Astrology", "Math", "Time", "Price"})
    CheckListBox2->AddItem(category);
  view->addWidget(CheckListBox2);
  top->addWidget(GroupBox3);
  top->addWidget(new QLabel("Lag=", this));
  SpinEdit10 = new QSpinBox(this);
  SpinEdit10->setObjectName("SpinEdit10");
  SpinEdit10->setRange(-99, 99);
  top->addWidget(SpinEdit10);

  PageControl_1A = new QTabWidget(this);
  PageControl_1A->setObjectName("PageControl_1A");
  // One tab for each kind, in the order of the kinds and including those that are never listed.
  // GetEventKind and SetEventKind use the tab index as the kind without translating it.
  for (int kind = 0; kind < pendrel::kEventKindCount; ++kind) {
    auto* page = new QWidget(PageControl_1A);
    page->setObjectName(QString("EvPage%1").arg(kind));
    pages_[static_cast<std::size_t>(kind)] = page;
    PageControl_1A->addTab(page, ToQt(pendrel::EventKindName(kind)));
  }
  root->addWidget(PageControl_1A, 1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  auto* model = new QHBoxLayout(Panel2);
  BuildModelPanel(Panel2);
  BitBtnSaveDefault = new QPushButton("Save Default", Panel2);
  BitBtnSaveDefault->setObjectName("BitBtnSaveDefault");
  model->addWidget(BitBtnSaveDefault);
  BitBtn5 = new QPushButton("Get Events from Clipboard", Panel2);
  BitBtn5->setObjectName("BitBtn5");
  model->addWidget(BitBtn5);
  BitBtn12 = new QPushButton("Efficiency Test", Panel2);
  BitBtn12->setObjectName("BitBtn12");
  model->addWidget(BitBtn12);
  root->addWidget(Panel2);

  auto* bottom = new QHBoxLayout;
  root->addLayout(bottom);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  bottom->addWidget(Edit2, 1);
  BitBtn17 = new QPushButton(this);
  BitBtn17->setObjectName("BitBtn17");
  bottom->addWidget(BitBtn17);
  BitBtn6 = new QPushButton("OK", this);
  BitBtn6->setObjectName("BitBtn6");
  bottom->addWidget(BitBtn6);
  BitBtn7 = new QPushButton("Cancel", this);
  BitBtn7->setObjectName("BitBtn7");
  bottom->addWidget(BitBtn7);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this] { Timer1Timer(); };

  // The activated signal comes from the user's choice and not from setCurrentIndex, so
  // FillKindList and SetCurrentEvent can move the selection without coming back here. The kind is
  // taken from the item data because filtered rows do not match kind numbers.
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this](int item) {
    if (item >= 0) SetEventKind(ComboBox2->itemData(item).toInt());
  });
  // The tab widget keeps a current tab even when the editor has no current kind. Clicking that
  // same tab changes no index, so the click itself has to end the state.
  connect(PageControl_1A, &QTabWidget::tabBarClicked, this, [this] { no_current_kind_ = false; });
  connect(CheckListBox2, &QListWidget::itemChanged, this, [this] { FillKindList(); });
  connect(BitBtnSaveDefault, &QPushButton::clicked, this, [this] { BitBtnSaveDefaultClick(); });
  connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
  // The result is stored before the window is hidden, so it is in place when the modal wait ends.
  // Hiding does not raise a close event, so closeEvent does not run on this path.
  auto finish = [this](int result) {
    setProperty("modalResult", result);
    hide();
  };
  connect(BitBtn6, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrOk); });
  connect(BitBtn7, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrCancel); });
}

// One-time setup at the end of the constructor: fixed lists, starting texts and the first kind.
// Lists that stay unchanged are filled here alone, while those that FormShow also fills have their
// own methods.
void TWW_EdEv::FormCreate() {
  designer_button_ = nullptr;
  SpinEdit2->setMaximum(2);
  Recolor = true;
  pendrel::editor_pages::ApplyCreationTexts(*this);
  Formula = "L1";
  using pendrel::ObjectNames;
  // The day rulers, Monday to Sunday.
  for (int object : {1, 4, 2, 5, 3, 6, 0})
    CheckListBox_DayWeek->AddItem("DAY " + ObjectNames()[static_cast<std::size_t>(object)]);
  // The rows start at 0 and the days at 1, so day 31 is row 30. The months below are shifted in
  // the same way.
  for (int day = 1; day <= 31; ++day)
    CheckListBox_DayMonth->AddItem(std::to_string(day) + " " + pendrel::OrdinalSuffix(day));
  for (int month = 1; month <= 12; ++month)
    CheckListBox_MonthYear->AddItem(pendrel::DateMonthNames()[static_cast<std::size_t>(month)]);
  for (QComboBox* list :
       {ZodReception_Obj1, ZodReception_Obj2, ComboBox_First_Obj1, ComboBox_First_Obj2}) {
    // Objects 0 to 9 are added in order, so the row is the object number and no item data is
    // needed.
    for (int object = 0; object <= 9; ++object)
      list->addItem(ToQt(ObjectNames()[static_cast<std::size_t>(object)]));
  }
  // The rows follow the order of AspectPatterns, so a row number is also an index into that table.
  for (const pendrel::TAspectPattern& pattern : pendrel::AspectPatterns())
    Figure_Kind_CheckListBox->AddItem(std::string(pattern.DisplayName));
  ComboBox3->setCurrentIndex(3);  // 'Close'
  Panel14->setText(ComboBox3->currentText());
  Panel15->setText(ComboBox3->currentText());
  FFr_Changes_Event34_Kind0->DoWhenFormCreate(-1, this, true, false, "Higher", "Lower");
  Fr_PriceEv_PrBarStruct_LowHigh->DoWhenFormCreate(-1, this, false, true, "", "");
  Fr_PriceEv_PrBarStruct_OpenClose->DoWhenFormCreate(-1, this, true, true, "Positive", "Negative");
  Fr_PriceEv_PrBarStruct_LowOpen->DoWhenFormCreate(-1, this, false, true, "", "");
  // The lists are filled again on every show; filled here as well, the
  // pages can be shown and read before the window first is.
  FillCoordinateLists();
  FillObjectLists();
  FillTechniqueLists();
  profile_ = nullptr;
  SetEventKind(0);
}

// Clearing a list loses its selection, so the records have to be shown again afterwards; FormShow
// does this with ShowCurrentEvent.
void TWW_EdEv::FillCoordinateLists() {
  using pendrel::editor_pages::CoordinateWords;
  // Takes at most count words and stops earlier if the list is shorter, so a short word list gives
  // a short combo box and no out-of-range access.
  auto fill = [](QComboBox* combo, const std::vector<std::string>& words, std::size_t count) {
    combo->clear();
    for (std::size_t i = 0; i < words.size() && i < count; ++i) combo->addItem(ToQt(words[i]));
  };
  // One list of ten serves several pages, and each takes as many words from its start as it
  // supports: 10, 9 or 7. A given row therefore names the same coordinate on all of them.
  const std::vector<std::string> ten = CoordinateWords(pendrel::editor_pages::kTenCoordinates);
  fill(Pos_ComboBox1, CoordinateWords(pendrel::editor_pages::kZodiacCoordinates), 5);
  fill(Vel_ComboBox2, CoordinateWords(pendrel::editor_pages::kMotionCoordinates), 2);
  fill(Asp_ComboBox3, ten, 10);
  // Comes after the ten shared words and so becomes row 10, a row that only the aspect page has.
  Asp_ComboBox3->addItem("Sidereal");
  fill(Angl_Mera_ComboBox, ten, 10);
  fill(Cord_ComboBox_Mera, ten, 10);
  fill(Vel1_ComboBox_Mera, ten, 9);
  fill(VelDif_ComboBox_Mera, ten, 9);
  fill(Step_ComboBox_Mera, ten, 7);
  fill(Med_ComboBox_Pos_Mera, CoordinateWords(pendrel::editor_pages::kMidpointCoordinates), 4);
  Med_ComboBox_Pos_Mera->setCurrentIndex(0);
}

// Fills the object lists of the picture, angle and phase pages. Like the coordinate lists, they
// lose their selection here.
void TWW_EdEv::FillObjectLists() {
  using pendrel::ObjectNames;
  // The transit objects the editor offers: 0..35, 38 and 39.
  for (QComboBox* list : ComboBox_Pict_Obj) {
    list->clear();
    for (int object = 0; object < pendrel::kChartObjectCount; ++object) {
      // Skipping two objects separates rows from numbers: object 35 is row 35, but object 38 is
      // row 36. The number is therefore stored as item data.
      if (object == 36 || object == 37) continue;
      list->addItem(ToQt(ObjectNames()[static_cast<std::size_t>(object)]), object);
    }
  }
  for (QComboBox* list : {ComboBox_NumAngl_Obj1, ComboBox_NumAngl_Obj2}) {
    list->clear();
    for (int object = 0; object < pendrel::kChartObjectCount; ++object) {
      if (object == 36 || object == 37) continue;
      list->addItem(ToQt(ObjectNames()[static_cast<std::size_t>(object)]), object);
    }
  }
  ComboBox_Phase_Pl->clear();
  // This list starts at object 1 and carries no item data, so the object is the row plus one: row
  // 0 is object 1 and row 8 is object 9.
  for (int object = 1; object <= 9; ++object)
    ComboBox_Phase_Pl->addItem(ToQt(ObjectNames()[static_cast<std::size_t>(object)]));
}

// "Natal" takes row 0, so technique number i, counted from 1, is found in row i of both lists.
void TWW_EdEv::FillTechniqueLists() {
  const std::size_t count = pendrel::TechniqueNames().Names.size();
  for (QComboBox* list : {AstroTech_ComboBox_Rasw1, AstroTech_ComboBox_Rasw2}) {
    list->clear();
    list->addItem("Natal");
    for (std::size_t i = 1; i <= count; ++i)
      list->addItem(ToQt(pendrel::TechniqueName(static_cast<int>(i))));
  }
}

// Brings the window up to date each time the program shows it. The lists are filled before
// ShowCurrentEvent, because filling clears the selections that ShowCurrentEvent restores. In model
// mode the saved default event then replaces the working record of its kind and becomes current.
void TWW_EdEv::FormShow() {
  pendrel::editor_pages::ApplyShowTexts(*this);
  Asp_CheckBox1->setVisible(true);
  Asp_CheckBox2->setVisible(true);
  BitBtn5->setVisible(dynamics_ != nullptr);
  BitBtn12->setVisible(dynamics_ != nullptr);
  FillCoordinateLists();
  if (ModelMode()) {
    VEdit1->clear();
    VEdit1->setPlainText(ToQt(Formula));
  }
  FillObjectLists();
  {
    // Without the block each changed check would rebuild the kind list through itemChanged.
    // Blocked, the five changes are followed by the one call of FillKindList below.
    const QSignalBlocker block(CheckListBox2);
    for (int c = 0; c < kCategoryCount; ++c) CheckListBox2->SetChecked(c, true);
  }
  FillKindList();
  FillTechniqueLists();
  ShowCurrentEvent();
  Panel22_Fund->setVisible(true);
  Panel22->setVisible(true);
  // The button is shown only if the help file is found in the program folder, in any spelling of
  // upper and lower case.
  BitBtn17->setVisible(
      !pendrel::platform::FindFileIgnoringCase(pendrel::ProgramFilePath("") + "ModHelp.hyp")
           .empty());
  if (ModelMode()) {
    // The event is read into a local record first, so a failed or partial read does not reach the
    // working records.
    TEventDef saved;
    if (ReadDefaultEvent(saved)) SetCurrentEvent(saved);
  }
  if (ModelMode()) FillModelList();
  // A filled list without a selected row gets its first row, and SelectModelEvent is called here
  // to take that event over.
  if (ComboBox1->count() > 0 && ComboBox1->currentRow() < 0) {
    ComboBox1->setCurrentRow(0);
    SelectModelEvent();
  }
  // Without the astrology part the first two categories are cleared and the filter is hidden, so
  // the user cannot check them again. FillKindList still keeps the current kind listed, even if it
  // belongs to one of them.
  if (!pendrel::UseAstro()) {
    {
      const QSignalBlocker block(CheckListBox2);
      CheckListBox2->SetChecked(0, false);
      CheckListBox2->SetChecked(1, false);
    }
    FillKindList();
    GroupBox3->setVisible(false);
  } else {
    GroupBox3->setVisible(true);
  }
}

// A spontaneous event comes from the window system, for example when a minimised window is
// restored. Running FormShow then would load the records again and overwrite entries not yet read
// from the pages.
void TWW_EdEv::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  if (event->spontaneous()) return;
  FormShow();
  Timer1->SetEnabled(true);
}

// Stops the polling while nothing can be seen; the next show by the program starts it again.
void TWW_EdEv::hideEvent(QHideEvent* event) {
  Timer1->SetEnabled(false);
  TAjustXYForm::hideEvent(event);
}

void TWW_EdEv::closeEvent(QCloseEvent* event) {
  // The help window closes with the editor.
  if (TWW_EdEvHelp* help = pendrel::HelpWindow()) help->close();
  TAjustXYForm::closeEvent(event);
}

// The value -1 stands for no current kind, which the tab index alone cannot express, as some tab
// stays current.
int TWW_EdEv::GetEventKind() const {
  return no_current_kind_ ? -1 : PageControl_1A->currentIndex();
}

// A number outside the table sets the flag and leaves the visible page as it is. Both -1 and
// kEventKindCount end up as no current kind.
void TWW_EdEv::SetEventKind(int kind) {
  no_current_kind_ = kind < 0 || kind >= pendrel::kEventKindCount;
  if (!no_current_kind_) PageControl_1A->setCurrentIndex(kind);
}

// Rebuilds the kind list and the tab visibility from the checked categories. The current kind is
// kept even if its category is unchecked, so that filtering does not take away the page being
// edited; kinds with category -1 stay hidden in any case.
void TWW_EdEv::FillKindList() {
  const QSignalBlocker block(ComboBox2);
  ComboBox2->clear();
  // Read once before the loop, because hiding the current tab makes the tab widget choose another
  // one and would change the answer halfway through.
  const int current = GetEventKind();
  int current_item = -1;
  for (int kind = 0; kind < pendrel::kEventKindCount; ++kind) {
    const int category = kKindCategory[static_cast<std::size_t>(kind)];
    bool visible = false;
    if (category >= 0) {
      visible =
          (CheckListBox2->Checked(category) && kKindOffered[static_cast<std::size_t>(kind)]) ||
          kind == current;
    }
    PageControl_1A->setTabVisible(kind, visible);
    if (!visible) continue;
    if (kind == current) current_item = ComboBox2->count();
    // The kind goes into the item data because rows shift with the filter. With only Price checked
    // and kind 0 current, the rows are kinds 0, 34, 35 and 37, so row 1 means kind 34.
    ComboBox2->addItem(ToQt(pendrel::EventKindName(kind)), kind);
  }
  if (ComboBox2->count() > 0 && current_item >= 0) ComboBox2->setCurrentIndex(current_item);
}

// Makes an event the one being edited. The record is stored before the pages are shown, since they
// are filled from the working records. A kind above the last one is ignored, because it has no
// element to store into.
void TWW_EdEv::SetCurrentEvent(const TEventDef& def) {
  if (def.T > pendrel::kLastEventKind) return;
  EventTemplates()[def.T] = def;
  // The filter may have hidden this tab, so it is made visible before it is selected.
  PageControl_1A->setTabVisible(def.T, true);
  SetEventKind(def.T);
  ShowCurrentEvent();
  // The kind may be missing from the filtered list; findData then gives -1 and the list keeps its
  // selection.
  const int item = ComboBox2->findData(static_cast<int>(def.T));
  if (item >= 0) ComboBox2->setCurrentIndex(item);
}

void TWW_EdEv::TakeHelpExample(const TEventDef& def) {
  SetCurrentEvent(def);
}

// The help message ends here even if no example is selected. The model message is still passed to
// the base class after the list has been refreshed.
bool TWW_EdEv::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // The model changed elsewhere (the main window cleared it); a hidden
  // editor lists it when it is shown again.
  if (message == 1343 && ModelMode() && isVisible()) FillModelList();
  if (message == kHelpExampleMessage) {
    // The example is the one selected in the help window.
    TEventDef def;
    if (TWW_EdEvHelp* help = pendrel::HelpWindow(); help && help->SelectedExample(def))
      TakeHelpExample(def);
    return true;
  }
  return TAjustXYForm::UserMessage(message, arg1, arg2);
}

// Shows the records of all kinds, not just the current one, because ReadCurrentEvent reads every
// page. Call it after changing a working record from outside, or the next read will put the old
// page contents back over the change.
void TWW_EdEv::ShowCurrentEvent() {
  const int kind = GetEventKind();
  // A single lag edit serves all kinds, so it shows the value of the current one and stays
  // unchanged when there is none.
  if (kind >= 0) SpinEdit10->setValue(EventTemplates()[static_cast<std::size_t>(kind)].Lag);
  ShowZodiacPages();
  ShowAspectPages();
  ShowRangePages();
  ShowAnglePages();
  ShowRelationPages();
  ShowPicturePages();
  ShowStelliumPages();
  ShowCyclePages();
  ShowPricePages();
  ShowIndicatorPages();
  RefreshSetButtons();
  UpdateCombinationCount();
}

// Takes all pages into the working records. Call it before using a record, because most entries
// stay in their controls until then.
void TWW_EdEv::ReadCurrentEvent() {
  const int kind = GetEventKind();
  if (kind >= 0) {
    std::int32_t& lag = EventTemplates()[static_cast<std::size_t>(kind)].Lag;
    // The reference is both fallback and target, so the lag goes into the record of the current
    // kind alone.
    lag = pendrel::editor_pages::ReadSpin(SpinEdit10, lag);
  }
  ReadZodiacPages();
  ReadAspectPages();
  ReadRangePages();
  ReadAnglePages();
  ReadRelationPages();
  ReadPicturePages();
  ReadStelliumPages();
  ReadCyclePages();
  ReadPricePages();
  ReadIndicatorPages();
}

// Ties the editor to the main window's model. The pointers are stored without taking ownership, so
// the objects must outlive this mode; the timer uses them while the window is visible.
void TWW_EdEv::SetModelMode(pendrel::TEventsList* model, pendrel::TFindDynamic* dynamics,
                            pendrel::TPrice_Ev_Abstract* price_events,
                            pendrel::TPredictorProfile* profile, QPushButton* designer_button) {
  single_event_mode_ = false;
  model_ = model;
  dynamics_ = dynamics;
  price_events_ = price_events;
  profile_ = profile;
  designer_button_ = designer_button;
  BitBtn6->setVisible(false);
  BitBtn7->setVisible(false);
  Panel2->setVisible(true);
  Edit2->setVisible(false);
  // Undoes the modality that EditSingleEvent sets on the shared editor.
  setWindowModality(Qt::NonModal);
  // Changing a window flag in Qt hides the window, so the caller has to show it afterwards, as the
  // OpenEventsModelEditor hook does.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  FillModelList();
}

// Prepares the dialog for one event with a name: OK, Cancel and the name edit replace the model
// panel. With dynamics_ null, FormShow also hides the clipboard and test buttons. The shared
// editor stays in this mode until SetModelMode is called again.
void TWW_EdEv::SetSingleEventMode(const std::string& name) {
  single_event_mode_ = true;
  Panel2->setVisible(false);
  Edit2->setVisible(true);
  Edit2->setText(ToQt(name));
  model_ = nullptr;
  dynamics_ = nullptr;
  price_events_ = nullptr;
  BitBtn6->setVisible(true);
  BitBtn7->setVisible(true);
  setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

// Saves the current kind's record as the default that FormShow loads in model mode. The pages are
// read first so that the file gets what is on the screen. The result is false if there is no
// current kind, the file is read-only or writing fails.
bool TWW_EdEv::BitBtnSaveDefaultClick() {
  ReadCurrentEvent();
  const int kind = GetEventKind();
  if (kind < 0) return false;
  const std::string file = SettingsFile();
  if (pendrel::CheckReadOnly(file, true)) return false;
  // Passing an error code keeps create_directories from throwing. If the folder cannot be made,
  // the failure shows up when the file is written below.
  std::error_code error;
  std::filesystem::create_directories(
      pendrel::platform::NativePath(pendrel::ProgramFilePath("Ini")), error);
  pendrel::TSpecIniFile ini(file);
  // The default event carries no weight of its own and no range bounds.
  pendrel::WriteEventToIni(EventTemplates()[static_cast<std::size_t>(kind)], ini, kEventsSection,
                           1.0, "", pendrel::kNoEventValue, pendrel::kNoEventValue);
  // ReadDefaultEvent reads this number back and passes it on as the numbering of the event.
  ini.WriteInteger(kOptionsSection, "NObjModel", 0);
  if (!ini.UpdateFile()) {
    pendrel::platform::ShowMessage("The file " + file + " cannot be written.");
    return false;
  }
  return true;
}

// Reads back what BitBtnSaveDefaultClick wrote. Weight, name and orb values are read because the
// function asks for them, and are then dropped. The caller should use def only on a true result,
// since a kind above the last one is rejected after the record has been read.
bool TWW_EdEv::ReadDefaultEvent(TEventDef& def) const {
  const std::string file = pendrel::platform::FindFileIgnoringCase(SettingsFile());
  if (file.empty()) return false;
  const pendrel::TSpecIniFile ini(file);
  const int numbering = ini.ReadInteger(kOptionsSection, "NObjModel", 0);
  double weight = 1, orb_prop = 0, orb_shift = 0;
  std::string name;
  return pendrel::ReadEventFromIni(def, weight, ini, kEventsSection, name, orb_prop, orb_shift,
                                   numbering) &&
         def.T <= pendrel::kLastEventKind;
}

// Sets the dependent controls by polling twice a second instead of through a signal from each
// source. This also covers changes that raise no signal here, such as a set edited through its
// button or the ephemeris being switched.
void TWW_EdEv::Timer1Timer() {
  if (!isVisible()) return;
  // Page 0: the ingress type only for 'Ingress in'.
  Pos_ComboBox_IngressType->setEnabled(Pos_ComboBox3->currentIndex() == 1);
  // Page 3: the harmonic only for the set holding aspect 1 alone.
  if (const auto* mid = EventTemplates()[3].Fields<3>())
    Med_HSpinEdit->setEnabled(mid->M3 == ObjectSet{1});
  // Page 2: horary only for exactly one of 'Applying' and 'Separating'.
  Asp_Horary_CheckBox->setEnabled(Asp_CheckBox1->isChecked() != Asp_CheckBox2->isChecked());
  // Page 4: the signs only for the coordinates that run through the signs.
  const int coordinate = Cord_ComboBox_Mera->currentIndex();
  Cord_BitBtn_Zod->setEnabled(coordinate == 0 || coordinate == 1 || coordinate == 2 ||
                              coordinate == 7 || coordinate == 8);
  // Page 26: the asteroids only with the Swiss Ephemeris.
  const bool swiss = pendrel::SwissEphemerisOn();
  Panel12->setEnabled(swiss);
  Shape1->setStyleSheet(swiss ? "background: lime" : "background: red");
  UpdateCycleControls();
  UpdateIndicatorControls();
  UpdateCombinationCount();
  PageToolsTimer();
  if (!dynamics_) BitBtn12->setEnabled(false);
  ModelPanelTimer();
  if (ModelMode() && model_) {
    QString caption = "Events Model Editor";
    if (!model_->FileName.empty()) caption += " " + ToQt(model_->FileName);
    // Cuts the title to 100 characters, so a long path loses its end. The comparison below then
    // uses the cut text and avoids setting the same title at every tick.
    caption.truncate(100);
    if (caption != windowTitle()) setWindowTitle(caption);
  }
}

namespace pendrel {

// Null until the shared editor exists and again after it is destroyed, so callers have to test it.
TWW_EdEv* WW_EdEv() {
  return SharedEditor().data();
}

// The owner counts only for the call that creates the window; while the editor exists, later calls
// return it and ignore the argument.
TWW_EdEv& CreateEventsModelEditor(QWidget* owner) {
  if (!SharedEditor()) SharedEditor() = new TWW_EdEv(owner);
  return *SharedEditor();
}

// Lets the user edit one event in a modal window and returns true only after OK with a current
// kind. Otherwise def and name stay as they were. A private instance has its own window, but it
// uses the same working records as the shared editor.
bool EditSingleEvent(TEventDef& def, std::string& name, int nameMax, bool privateInstance,
                     const std::string& caption) {
  // Kinds 22, 27 and 28 have no page to edit them; a kind above 51 has no
  // working record at all.
  if (def.T == 22 || def.T == 27 || def.T == 28 || def.T > kLastEventKind) return false;
  TWW_EdEv* editor = privateInstance ? new TWW_EdEv(nullptr) : &CreateEventsModelEditor();
  editor->SetSingleEventMode(name);
  editor->SetEventKind(def.T);
  // The record is stored before the window opens, because FormShow fills the pages from the
  // working records again when it appears.
  EventTemplates()[def.T] = def;
  editor->ShowCurrentEvent();
  editor->setWindowModality(Qt::ApplicationModal);
  // The shared editor keeps its own caption after the edit.
  const QString own_caption = editor->windowTitle();
  if (!caption.empty()) editor->setWindowTitle(ToQt(caption));
  const int result = platform::ExecModal(*editor);
  if (!privateInstance) editor->setWindowTitle(own_caption);
  bool ok = false;
  if (result == platform::mrOk && editor->GetEventKind() >= 0) {
    editor->ReadCurrentEvent();
    // The kind is asked for again because the user may have chosen another one, so def can come
    // back with a different T than it had.
    def = EventTemplates()[static_cast<std::size_t>(editor->GetEventKind())];
    std::string text = FromQt(editor->Edit2->text());
    // Two limits apply in turn, both counted in bytes of the converted text. A text of 300 with
    // nameMax 40 is cut to 255 and then to 40; a negative nameMax leaves just the first limit, and
    // 0 gives an empty name.
    if (text.size() > 255) text.resize(255);
    if (nameMax >= 0 && text.size() > static_cast<std::size_t>(nameMax))
      text.resize(static_cast<std::size_t>(nameMax));
    name = text;
    ok = true;
  }
  // The window is deleted once control is back in the event loop, so events still on their way to
  // it do not meet a destroyed object.
  if (privateInstance) editor->deleteLater();
  return ok;
}

bool SwissEphemerisOn() {
  // Until the astrology settings own the switch: the library is there and
  // the calculation settings use it.
  return SwissBinding().loaded && Calculation().UseSwissEphemStatus > 0;
}

// Can be called repeatedly: it reuses the shared editor and sets model mode each time, which also
// brings it back from a single event edit. The window is not shown here.
TWW_EdEv& PrepareEventsModelEditor(TForm1& main_window) {
  TWW_EdEv& editor = CreateEventsModelEditor(&main_window);
  editor.setFont(main_window.font());
  editor.SetModelMode(&main_window.ModelEvents, &main_window.BarTable(), &main_window.PriceEvents(),
                      main_window.LbcProfile(), main_window.BitBtn12);
  return editor;
}

namespace {

// The main window's event model in a worksheet: written once, when it has
// been computed and the editor is there; read back through the editor and
// computed again.
constexpr char kEventModelSection[] = "ULE_MODEL_LMD";
constexpr std::uint8_t kModelComputed = 2;

// Registers how the model is stored in a worksheet. There is one part, so files[0] is the same
// temporary file for writing and for reading.
void RegisterEventModelWorksheetKind() {
  TWorksheetKind kind;
  kind.Parts = {{kEventModelSection, "Temp.lmd"}};
  kind.OpenPanel = "Downloading ZAR";
  kind.Write = [](QWidget& window, const std::vector<std::string>& files) {
    auto* main_window = qobject_cast<TForm1*>(&window);
    TWW_EdEv* editor = WW_EdEv();
    // Returning false reports that nothing was written. The editor is not created for this
    // purpose, because the formula to be saved comes from an existing one.
    if (main_window == nullptr || editor == nullptr ||
        main_window->UleResultState != kModelComputed)
      return false;
    return main_window->ModelEvents.SaveToFile(files[0], editor->Formula);
  };
  kind.Create = [](TForm1& main_window, const std::vector<std::string>& files, TWorksheetOpening&) {
    // Opening a worksheet creates the editor if needed and loads the model through it, so that the
    // editor and the main window work on the same events.
    PrepareEventsModelEditor(main_window).LoadModelFile(files[0]);
    // Its "Calculate", also before the main window's timer has first
    // enabled the button.
    main_window.BitBtn7Click();
    // The model file never fails to read: it reports nothing.
    return TWorksheetUnread{};
  };
  RegisterWorksheetKind(std::move(kind));
}

}  // namespace

// Has to run before the shell uses these hooks. They let the shell reach the editor through plain
// functions, and those that only query or refresh cope with an editor that has not been created.
void RegisterEventsModelEditor() {
  RegisterEventModelWorksheetKind();
  RegisterFuzzificationGrade();
  RegisterHarmonicsPicker();
  RegisterAspectStrengthDialog();
  RegisterCriteriaChooser();
  RegisterModelPanelHooks();
  // Without an editor the formula is an empty string, not the "L1" that a new editor starts with.
  EventEditorHooks().EventsEditorFormula = [] {
    TWW_EdEv* editor = WW_EdEv();
    return editor ? editor->Formula : std::string();
  };
  EventEditorHooks().RefreshEventsEditor = [] {
    if (TWW_EdEv* editor = WW_EdEv()) editor->BitBtn4Click();
  };
  EventEditorHooks().OpenEventsModelEditor = [](TForm1& main_window) {
    TWW_EdEv& editor = PrepareEventsModelEditor(main_window);
    editor.show();
    editor.raise();
  };
  // Passes no caption, so the declared default applies; the titled hook below differs only in
  // handing one on.
  EventEditorHooks().EditSingleEvent = [](TEventDef& def, std::string& name, int nameMax,
                                          bool privateInstance) {
    return EditSingleEvent(def, name, nameMax, privateInstance);
  };
  EventEditorHooks().EditSingleEventTitled = [](TEventDef& def, std::string& name, int nameMax,
                                                bool privateInstance, const std::string& caption) {
    return EditSingleEvent(def, name, nameMax, privateInstance, caption);
  };
  // The value -1 covers two cases, no editor at all and an editor without a current kind.
  EventEditorHooks().CurrentEventKind = [] {
    TWW_EdEv* editor = WW_EdEv();
    return editor ? editor->GetEventKind() : -1;
  };
}

}  // namespace pendrel
