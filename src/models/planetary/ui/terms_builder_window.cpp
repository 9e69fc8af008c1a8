/*
 * Runs a modal window in which the user picks objects, harmonics and rulership rules, then builds
 * events from that choice. RunTermsBuilder drives it in a fixed order: it fills in the pointers,
 * calls FormShow to load the stored settings, runs the window and calls FormDestroy to store them.
 * TransitObjects and Harmonics live in the window's own fields and the buttons merely show them as
 * text, while the other options are read straight from the controls. OK gathers both through
 * Choice and passes them to BuildTermsEvents; Cancel closes without building.
 */
#include "models/planetary/ui/terms_builder_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/object_set_dialog.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/glyph_text.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"

using pendrel::Named;
using pendrel::platform::ToQt;

namespace {

constexpr char kOptionsSection[] = "OPTIONS";
constexpr char kControlsSection[] = "CONTROLS";

// One check box of the window: the control's name and the text beside it. The place in the table
// matters, because Choice copies box n into Rows[n]; moving an entry without its counterpart in
// kDignityRows would switch on a different rule.
struct TRowCaption {
  const char* Name;
  const char* Caption;
};
// By the rows of kDignityRows.
constexpr std::array<TRowCaption, pendrel::kDignityRowCount> kRowCaptions = {{
    {"CheckBox2", "Position - Domicile (Classical Rulers)"},
    {"CheckBox15", "Position - Exaltation"},
    {"CheckBox16", "Position - Fall"},
    {"CheckBox3", "Position - Detriment"},
    {"CheckBox4", "Position - Egyptian Terms"},
    {"CheckBox5", "Position - Ptolemy's Terms"},
    {"CheckBox6", "Position - Faces"},
    {"CheckBox13", "Position - Decanates"},
    {"CheckBox9", "Angle - Egyptian Terms"},
    {"CheckBox8", "Angle - Ptolemy's Terms"},
    {"CheckBox7", "Angle - Faces"},
    {"CheckBox14", "Angle - Decanates"},
}};
// Rows 0 to 7 go into the position group and rows 8 to 11 into the angle group. A position row
// added to kRowCaptions has to raise this number too.
constexpr int kFirstAngleRow = 8;

using pendrel::NewNamedCheck;

}  // namespace

TWWEv_Terms::TWWEv_Terms(QWidget* parent) : TForm(parent) {
  setObjectName("WWEv_Terms");
  setWindowTitle("Rulers/Detriments/Terms/Faces");
  // The layout has to exist before the two builders run, since they fetch it through layout() and
  // cast it to QVBoxLayout without a check.
  auto* root = new QVBoxLayout(this);
  BuildRows(this);
  BuildOptions(this);
  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  CheckBox1 = NewNamedCheck(this, "CheckBox1", "Add To List", false);
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addWidget(CheckBox1);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  // BitBtn3 and BitBtn4 are created inside BuildRows and BuildOptions, so these connections can
  // only be made after both calls.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TWWEv_Terms::BuildRows(QWidget* host) {
  auto* root = static_cast<QVBoxLayout*>(layout());
  auto* objects = new QHBoxLayout;
  root->addLayout(objects);
  Label1 = new QLabel("Transit Objects", host);
  BitBtn3 = Named(new QPushButton(host), "BitBtn3");
  objects->addWidget(Label1);
  objects->addWidget(BitBtn3, 1);
  auto* position = new QGroupBox("The planetary POSITION is ruled by other planet", host);
  auto* angle = new QGroupBox("The ANGLE between planets is ruled by other planet", host);
  auto* position_rows = new QVBoxLayout(position);
  auto* angle_rows = new QVBoxLayout(angle);
  for (int row = 0; row < pendrel::kDignityRowCount; ++row) {
    const bool is_angle = row >= kFirstAngleRow;
    const TRowCaption& caption = kRowCaptions[static_cast<std::size_t>(row)];
    // The last argument is the starting state: position rows begin ticked, angle rows cleared,
    // until FormShow reads stored settings.
    QCheckBox* box =
        NewNamedCheck(is_angle ? angle : position, caption.Name, caption.Caption, !is_angle);
    (is_angle ? angle_rows : position_rows)->addWidget(box);
    RowBoxes[static_cast<std::size_t>(row)] = box;
  }
  root->addWidget(position);
  root->addWidget(angle);
}

void TWWEv_Terms::BuildOptions(QWidget* host) {
  auto* root = static_cast<QVBoxLayout*>(layout());
  auto* row = new QHBoxLayout;
  root->addLayout(row);
  ComboBox1 = Named(new QComboBox(host), "ComboBox1");
  // The order counts: Choice takes index 1 as mutual rulership.
  ComboBox1->addItems({"Own rulership", "Mutual rulership"});
  row->addWidget(ComboBox1);
  CheckBox10 = NewNamedCheck(host, "CheckBox10", "Geo", true);
  CheckBox11 = NewNamedCheck(host, "CheckBox11", "Helio", false);
  CheckBox12 = NewNamedCheck(host, "CheckBox12", "In Mundo", false);
  row->addWidget(CheckBox10);
  row->addWidget(CheckBox11);
  row->addWidget(CheckBox12);
  auto* harmonics = new QGroupBox("Harmonics", host);
  auto* inside = new QHBoxLayout(harmonics);
  BitBtn4 = Named(new QPushButton("1", harmonics), "BitBtn4");
  inside->addWidget(BitBtn4);
  row->addWidget(harmonics, 1);
}

std::string TWWEv_Terms::SettingsFileName() {
  return pendrel::ProgramFilePath("Ini") + kSettingsFile;
}

// The one list used for both reading and writing, so the two cannot drift apart. CheckBox12 and
// CheckBox1 are left out and therefore start cleared each time the window is made.
std::vector<QObject*> TWWEv_Terms::SavedControls() const {
  std::vector<QObject*> controls(RowBoxes.begin(), RowBoxes.end());
  controls.insert(controls.end(), {CheckBox10, CheckBox11, ComboBox1});
  return controls;
}

void TWWEv_Terms::FormShow() {
  // Both sets get starting values before the file is looked for, so a first run without a settings
  // file still has a usable choice.
  TransitObjects = pendrel::ObjectSet::Range(0, 6);
  Harmonics = pendrel::ObjectSet{1};
  const std::string file = pendrel::platform::FindFileIgnoringCase(SettingsFileName());
  if (!file.empty()) {
    pendrel::TSpecIniFile ini(file);
    // FormDestroy writes under the same key, spelled PLANTES. Changing it in one place, or for
    // files already stored, would lose the saved objects.
    ini.ReadSet(kOptionsSection, "PLANTES", TransitObjects, TransitObjects);
    ini.ReadSet(kOptionsSection, "HARMONICS", Harmonics, Harmonics);
    ini.ReadControls(kControlsSection, SavedControls());
  }
  ShowObjects();
  ShowHarmonics();
}

// Called by RunTermsBuilder whatever the window's result, so changes made before Cancel are stored
// as well, though no events are built from them.
void TWWEv_Terms::FormDestroy() {
  const std::string file = SettingsFileName();
  std::error_code error;
  // The error code overload keeps a failure from throwing, and the code is not looked at; a file
  // that cannot be written is reported after UpdateFile.
  std::filesystem::create_directories(
      pendrel::platform::NativePath(pendrel::ProgramFilePath("Ini")), error);
  if (pendrel::CheckReadOnly(file, true)) return;
  pendrel::TSpecIniFile ini(file);
  ini.WriteSet(kOptionsSection, "PLANTES", TransitObjects);
  ini.WriteSet(kOptionsSection, "HARMONICS", Harmonics);
  ini.WriteControls(kControlsSection, SavedControls());
  if (!ini.UpdateFile()) pendrel::platform::ShowMessage("The file " + file + " cannot be written.");
}

void TWWEv_Terms::ShowObjects() {
  std::string text;
  pendrel::SignGroupsText(TransitObjects, 0, text);
  BitBtn3->setText(ToQt(text));
}

void TWWEv_Terms::ShowHarmonics() {
  std::string text;
  // Harmonics 1 and 3 give "1;3;", and an empty set an empty caption. Members above
  // kHarmonicsOffered would not appear.
  for (int h = 1; h <= kHarmonicsOffered; ++h)
    if (Harmonics.Contains(h)) text += std::to_string(h) + ";";
  BitBtn4->setText(ToQt(text));
}

void TWWEv_Terms::BitBtn3Click() {
  pendrel::ObjectSet offered;
  // Without a Dynamic the offered set stays empty, and the dialog is opened all the same.
  if (Dynamic != nullptr) Dynamic->GetActiveObjects(offered);
  pendrel::ChooseObjectSet(TransitObjects, offered, "", 0, pendrel::kChartObjectCount);
  ShowObjects();
}

void TWWEv_Terms::BitBtn4Click() {
  const auto& pick = pendrel::ShellEntryPoints().PickHarmonics;
  // The picker is a hook that may be unset; the button then does nothing and Harmonics stays as it
  // was.
  if (!pick) return;
  pick(kHarmonicsOffered, Harmonics);
  ShowHarmonics();
}

pendrel::TTermsChoice TWWEv_Terms::Choice() const {
  pendrel::TTermsChoice choice;
  choice.TransitObjects = TransitObjects;
  choice.Harmonics = Harmonics;
  for (std::size_t row = 0; row < RowBoxes.size(); ++row)
    choice.Rows[row] = RowBoxes[row]->isChecked();
  choice.Mutual = ComboBox1->currentIndex() == 1;
  choice.Geo = CheckBox10->isChecked();
  choice.Helio = CheckBox11->isChecked();
  // A ticked box counts only while enabled, so a caller that disallows In Mundo gets false here.
  choice.InMundo = CheckBox12->isEnabled() && CheckBox12->isChecked();
  return choice;
}

void TWWEv_Terms::BitBtn1Click() {
  // Events are built while the window is still open, as Choice reads its controls. With no Events
  // list the window still ends with mrOk.
  if (Events != nullptr) pendrel::BuildTermsEvents(Choice(), *Events);
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

namespace pendrel {

// Returns true only for OK. An add_to_list of -1 hides the "Add To List" box and comes back
// unchanged; any other value is overwritten with 1 or 0, after Cancel too.
bool RunTermsBuilder(TFindDynamic* dynamic, TPredictorProfile* profile, TEvList& events,
                     bool in_mundo_allowed, int& add_to_list) {
  TWWEv_Terms window;
  window.Dynamic = dynamic;
  window.Profile = profile;
  window.Events = &events;
  window.setFont(QApplication::font());
  window.CheckBox12->setEnabled(in_mundo_allowed);
  window.CheckBox1->setHidden(add_to_list == -1);
  // Runs before the window is placed, so the loaded captions are already in the buttons at that
  // point.
  window.FormShow();
  PlaceNearCursor(window, true, true);
  const int result = platform::ExecModal(window);
  window.FormDestroy();
  if (add_to_list != -1) add_to_list = window.CheckBox1->isChecked() ? 1 : 0;
  return result == platform::mrOk;
}

void RegisterTermsBuilder() {
  // Puts the builder into a shared hook, through which callers can run it without depending on the
  // window class.
  CriteriaSources().RunTermsBuilder = &RunTermsBuilder;
}

}  // namespace pendrel
