/*
 * Collects objects, aspects, orbs or durations, coordinate systems and lags in a modal dialog and,
 * on OK, turns them into aspect events. RunAspectsBuilder drives the life of the window: the
 * constructor lays it out and reads the settings, FormShow brings captions and groups up to date,
 * the modal loop runs, and FormDestroy writes the settings after OK and Cancel alike. The object
 * and aspect sets live in the record behind AspectsBuilderSets(), outside the window, so the
 * choosers' changes survive a Cancel. BitBtn2Click joins Choice() with the parsed lags and calls
 * the build; while that runs, Building keeps OK, Cancel and closing out.
 */
#include "models/planetary/ui/aspects_builder_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "astro_events/ui/object_set_dialog.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/criteria_sources.h"

using pendrel::Named;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr char kOptionsSection[] = "OPTIONS";
constexpr char kControlsSection[] = "CONTROLS";
// The orbs stand in a section of their own name.
constexpr char kOrbSection[] = "OPTION";
constexpr int kSameOrb = 0;
// This is the index of "Average longevity" in ComboBox2. ComboBox2Change and Choice compare
// against it, so the order of the combo's items must not change alone.
constexpr int kLongevity = 1;
constexpr int kWithSeparation = 1;
// The choosers offer the objects 0..14 and the aspects 1..20.
constexpr int kOfferedObjects = 14;
constexpr int kOfferedAspects = 20;

// Value() and SetValue() use the same form, the one kept in the settings file; Choice asks for
// RealValue() instead.
THEditMask* OrbEdit(QWidget* parent, const char* name, double packed) {
  auto* edit = Named(new THEditMask(parent), name);
  edit->SetEditMaskType(TEditMaskType::L90);
  edit->SetValue(packed);
  return edit;
}

// The lower limit lies just above zero, so a duration of 0 days is outside the field's range.
TNumInp* Days(QWidget* parent, const char* name, double max, double value) {
  auto* edit = Named(new TNumInp(parent), name);
  edit->SetMin(0.00001);
  edit->SetMax(max);
  edit->SetDecimals(2);
  edit->SetValue(value);
  return edit;
}

}  // namespace

// The root layout comes first because the three Build methods fetch it through layout(). The
// signals are connected once the widgets exist, and the settings are read last because FormCreate
// writes into those widgets.
TDD_Ptolemy::TDD_Ptolemy(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("DD_Ptolemy");
  setWindowTitle("Aspects Model");
  auto* root = new QVBoxLayout(this);
  BuildSetButtons(this);
  BuildOrbGroups(this);
  BuildOptions(this);
  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  BitBtn2 = Named(new QPushButton("OK", this), "BitBtn2");
  BitBtn3 = Named(new QPushButton("Cancel", this), "BitBtn3");
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    if (!Building) pendrel::FinishModal(*this, pendrel::platform::mrCancel);
  });
  connect(ComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { ComboBox2Change(); });
  FormCreate();
}

// Nothing is saved here: whoever makes the window must call FormDestroy while its controls still
// exist.
TDD_Ptolemy::~TDD_Ptolemy() = default;

// The two buttons are made without captions; ShowSets fills them from the current sets.
void TDD_Ptolemy::BuildSetButtons(QWidget* host) {
  auto* form = new QFormLayout;
  static_cast<QVBoxLayout*>(layout())->addLayout(form);
  BitBtn1 = Named(new QPushButton(host), "BitBtn1");
  BitBtn4 = Named(new QPushButton(host), "BitBtn4");
  form->addRow("Objects", BitBtn1);
  form->addRow("Aspects", BitBtn4);
  ComboBox2 = Named(new QComboBox(host), "ComboBox2");
  ComboBox2->addItems({"Use the same orb", "Average longevity"});
  form->addRow(ComboBox2);
}

void TDD_Ptolemy::BuildOrbGroups(QWidget* host) {
  auto* root = static_cast<QVBoxLayout*>(layout());
  GroupBox2 = Named(new QGroupBox("Orb", host), "GroupBox2");
  auto* orbs = new QFormLayout(GroupBox2);
  HEditMask1 = OrbEdit(GroupBox2, "HEditMask1", 15);
  HEditMask2 = OrbEdit(GroupBox2, "HEditMask2", 60);
  orbs->addRow("for planets", HEditMask1);
  orbs->addRow("for Moon", HEditMask2);
  root->addWidget(GroupBox2);
  GroupBox1 = Named(new QGroupBox("Aspects longevity", host), "GroupBox1");
  auto* days = new QFormLayout(GroupBox1);
  NumInp1 = Days(GroupBox1, "NumInp1", 1000, 10);
  NumInp2 = Days(GroupBox1, "NumInp2", 300, 5);
  days->addRow("for planets (days)", NumInp1);
  days->addRow("for Moon (days)", NumInp2);
  root->addWidget(GroupBox1);
  // Matches index 0, which a combo box takes when items are added to an empty one; ComboBox2Change
  // switches the groups from then on.
  GroupBox1->hide();
}

void TDD_Ptolemy::BuildOptions(QWidget* host) {
  auto* root = static_cast<QVBoxLayout*>(layout());
  auto* coordinates = new QHBoxLayout;
  root->addLayout(coordinates);
  CheckBox1 = Named(new QCheckBox("Geo", host), "CheckBox1");
  CheckBox1->setChecked(true);
  CheckBox2 = Named(new QCheckBox("Helio", host), "CheckBox2");
  coordinates->addWidget(CheckBox1);
  coordinates->addWidget(CheckBox2);
  auto* form = new QFormLayout;
  root->addLayout(form);
  ComboBox1 = Named(new QComboBox(host), "ComboBox1");
  ComboBox1->addItems({"No Back/Front separation", "With Back/Front separation"});
  ComboBox1->setCurrentIndex(kWithSeparation);
  form->addRow("Direction", ComboBox1);
  Edit1 = Named(new QLineEdit("0", host), "Edit1");
  form->addRow("Lags", Edit1);
}

std::string TDD_Ptolemy::SettingsFileName() {
  return pendrel::ProgramFilePath("Ini") + kSettingsFile;
}

// One list serves both reading and writing, so the two cannot drift apart. The orbs are stored
// separately as numbers, and the lags are not stored: a new window starts with "0".
std::vector<QObject*> TDD_Ptolemy::SavedControls() const {
  return {CheckBox1, CheckBox2, ComboBox1, ComboBox2, NumInp1, NumInp2};
}

void TDD_Ptolemy::FormCreate() {
  const std::string file = pendrel::platform::FindFileIgnoringCase(SettingsFileName());
  // Without a settings file the values given by the Build methods stay.
  if (file.empty()) return;
  pendrel::TSpecIniFile ini(file);
  pendrel::TAspectsBuilderSets& sets = pendrel::AspectsBuilderSets();
  // The present value is handed in with each read as the fallback, so the order matters: the
  // controls must already hold their defaults.
  ini.ReadSet(kOptionsSection, "ObjSet", sets.Objects, sets.Objects);
  ini.ReadSet(kOptionsSection, "AspSet", sets.Aspects, sets.Aspects);
  ini.ReadControls(kControlsSection, SavedControls());
  HEditMask1->SetValue(ini.ReadFloat(kOrbSection, "ORB", HEditMask1->Value()));
  HEditMask2->SetValue(ini.ReadFloat(kOrbSection, "ORBMOON", HEditMask2->Value()));
}

void TDD_Ptolemy::FormShow() {
  ShowSets();
  // Called directly because the combo box signals only a changed index, and an index restored to
  // the same value would signal nothing.
  ComboBox2Change();
}

void TDD_Ptolemy::FormDestroy() {
  // With the error code given, a folder that cannot be made throws nothing here; the failure shows
  // up when UpdateFile cannot write. An existing folder is no error.
  std::error_code error;
  std::filesystem::create_directories(
      pendrel::platform::NativePath(pendrel::ProgramFilePath("Ini")), error);
  const std::string file = SettingsFileName();
  if (pendrel::CheckReadOnly(file, true)) return;
  pendrel::TSpecIniFile ini(file);
  const pendrel::TAspectsBuilderSets& sets = pendrel::AspectsBuilderSets();
  ini.WriteSet(kOptionsSection, "ObjSet", sets.Objects);
  ini.WriteSet(kOptionsSection, "AspSet", sets.Aspects);
  ini.WriteControls(kControlsSection, SavedControls());
  ini.WriteFloat(kOrbSection, "ORB", HEditMask1->Value());
  ini.WriteFloat(kOrbSection, "ORBMOON", HEditMask2->Value());
  if (!ini.UpdateFile()) pendrel::platform::ShowMessage("The file " + file + " cannot be written.");
}

// Must follow each change of the sets, since the captions are plain text and do not update
// themselves.
void TDD_Ptolemy::ShowSets() {
  const pendrel::TAspectsBuilderSets& sets = pendrel::AspectsBuilderSets();
  std::string objects, aspects;
  pendrel::SignGroupsText(sets.Objects, 0, objects);
  pendrel::SignGroupsText(sets.Aspects, 1, aspects);
  BitBtn1->setText(ToQt(objects));
  BitBtn4->setText(ToQt(aspects));
}

// Exactly one of the two groups is shown. The hidden one keeps its values, and they are still
// saved and passed on by Choice.
void TDD_Ptolemy::ComboBox2Change() {
  const bool longevity = ComboBox2->currentIndex() == kLongevity;
  GroupBox2->setVisible(!longevity);
  GroupBox1->setVisible(longevity);
}

void TDD_Ptolemy::BitBtn1Click() {
  // The chooser edits the shared set in place and its result is not looked at; the captions are
  // redrawn either way.
  pendrel::ChooseObjectSet(pendrel::AspectsBuilderSets().Objects,
                           pendrel::ObjectSet::Range(0, kOfferedObjects), "Objects", 0,
                           pendrel::kChartObjectCount);
  ShowSets();
}

void TDD_Ptolemy::BitBtn4Click() {
  pendrel::ChooseObjectSet(pendrel::AspectsBuilderSets().Aspects,
                           pendrel::ObjectSet::Range(1, kOfferedAspects), "Aspects", 1,
                           kOfferedAspects);
  ShowSets();
}

// Both the orbs and the durations are filled in; Longevity tells the build which pair applies.
// Lags stays at its default until BitBtn2Click parses the text.
pendrel::TAspectsChoice TDD_Ptolemy::Choice() const {
  pendrel::TAspectsChoice choice;
  choice.Objects = pendrel::AspectsBuilderSets().Objects;
  choice.Aspects = pendrel::AspectsBuilderSets().Aspects;
  choice.Longevity = ComboBox2->currentIndex() == kLongevity;
  choice.Orb = HEditMask1->RealValue();
  choice.MoonOrb = HEditMask2->RealValue();
  choice.Days = NumInp1->Value();
  choice.MoonDays = NumInp2->Value();
  choice.Geo = CheckBox1->isChecked();
  choice.Helio = CheckBox2->isChecked();
  choice.FrontBack = ComboBox1->currentIndex() == kWithSeparation;
  return choice;
}

void TDD_Ptolemy::BitBtn2Click() {
  if (Building) return;
  pendrel::TAspectsChoice choice = Choice();
  std::string bad_word;
  // The lags are parsed before anything is locked or built, so a refused word leaves the window
  // usable and the event list untouched.
  if (!pendrel::ParseLags(FromQt(Edit1->text()), choice.Lags, bad_word)) {
    pendrel::platform::ShowMessage("Lags: \"" + bad_word +
                                   "\" is not a whole number of bars; separate the lags by "
                                   "blanks, \",\" or \";\".");
    return;
  }
  // The sampling serves the event loop, so a second click could arrive during the build. The flag
  // and the disabled window both keep it out.
  Building = true;
  setEnabled(false);
  if (choice.Longevity) pendrel::ShowProgress("Calculate ...", "", true);
  const auto step = [](int draw) {
    // Dividing by the number of draws less one makes the last draw show 100: with 201 draws, draw
    // 50 gives 50 * 100 / 200 = 25 and draw 200 gives 100.
    pendrel::SetProgress(static_cast<std::uint8_t>(draw * 100 / (pendrel::kLongevityDraws - 1)));
    // False asks the build to stop, once the progress window was aborted.
    return !pendrel::ProgressAborted();
  };
  if (Events != nullptr)
    pendrel::BuildAspectsEvents(choice, pendrel::ProgramCharts()[0], pendrel::ProgramRandom(), step,
                                *Events);
  if (choice.Longevity) pendrel::CreateProgressWindow();
  setEnabled(true);
  // Cleared before FinishModal because closeEvent refuses to close while the flag is set.
  Building = false;
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TDD_Ptolemy::closeEvent(QCloseEvent* event) {
  // The sampling serves the event loop; the window stays until it ends.
  if (Building) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

namespace pendrel {

// The window lives on the stack and borrows `events` only for this call. FormDestroy has to run
// after the modal loop, when the controls hold their final values, and before the window goes out
// of scope.
bool RunAspectsBuilder(TEvList& events) {
  TDD_Ptolemy window;
  window.setFont(QApplication::font());
  window.Events = &events;
  PlaceNearCursor(window, true, true);
  window.FormShow();
  const int result = platform::ExecModal(window);
  window.FormDestroy();
  return result == platform::mrOk;
}

void RegisterAspectsBuilder() {
  CriteriaSources().RunAspectsBuilder = &RunAspectsBuilder;
}

}  // namespace pendrel
