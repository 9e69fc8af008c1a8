/*
 * Holds the choice of extra objects in four check boxes, two of which are settings in themselves.
 * The asteroid and eclipse boxes have no copy in RunOptions(): the UserObjectSwitches hook reads
 * them straight from the start-up window, so that window has to outlive each showing. Planetary
 * hours and lunar days live in RunOptions() and are copied into their boxes on every show.
 * Construction loads the stored defaults, and from then on this code writes the file only through
 * the Default button.
 */
#include "astrology/ui/object_use_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "price/ui/form_parts.h"
#include "shell/run_options.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/window_registry.h"

namespace {

// The section of the two object boxes is spelled so in the stored files.
constexpr char kObjectsSection[] = "OTIONS";
// Of the two program-wide switches only planetary hours is stored; lunar days is neither read from
// the file nor written to it here.
constexpr char kOptionsSection[] = "OPTIONS";
constexpr char kPlanetaryHoursKey[] = "PLANETARY_HOURS";
// One text serves as the object name and as the key the hooks give StartupWindow().
constexpr char kFormName[] = "UUPD_UseObj";

std::string ObjectUseFile() {
  return pendrel::ProgramFilePath("") + pendrel::kObjectUseFileName;
}

using pendrel::NewNamedCheck;

}  // namespace

TUUPD_UseObj::TUUPD_UseObj(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName(kFormName);
  setWindowTitle("Options");
  CheckBox1 = NewNamedCheck(this, "CheckBox1", "use Asteroids (and Additional objects)");
  CheckBox2 = NewNamedCheck(this, "CheckBox2", "use Eclipse points");
  CheckBox3 = NewNamedCheck(this, "CheckBox3", "use Planetary Hours");
  CheckBox4 = NewNamedCheck(this, "CheckBox4", "use Lunar Days");
  BitBtn1 = pendrel::Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = pendrel::Named(new QPushButton("Cancel", this), "BitBtn2");
  BitBtn3 = pendrel::Named(new QPushButton("Default", this), "BitBtn3");
  BitBtn3->setToolTip("As Default");
  auto* layout = new QVBoxLayout(this);
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) layout->addWidget(box);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
  layout->addLayout(buttons);
  resize(300, 160);
  connect(CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  FormCreate();
}

void TUUPD_UseObj::FormCreate() {
  // A reference, so a value read from the file becomes the program-wide switch as soon as the
  // window is built. Without a file the switch stays as it was.
  bool& hours = pendrel::RunOptions().UsePlanetaryHours;
  const std::string file = ObjectUseFile();
  if (!pendrel::platform::FindFileIgnoringCase(file).empty()) {
    pendrel::TSpecIniFile ini(file);
    ini.ReadControls(kObjectsSection, {CheckBox1, CheckBox2});
    hours = ini.ReadBool(kOptionsSection, kPlanetaryHoursKey, hours);
  }
  CheckBox3->setChecked(hours);
}

void TUUPD_UseObj::showEvent(QShowEvent* event) {
  FormShow();
  TQoraFontForm::showEvent(event);
}

void TUUPD_UseObj::FormShow() {
  // Only the object boxes need this copy. A planetary hours tick reaches its switch through OK
  // alone, and the next show sets that box again from RunOptions().
  shown_objects_ = {CheckBox1->isChecked(), CheckBox2->isChecked()};
  CheckBox3->setChecked(pendrel::RunOptions().UsePlanetaryHours);
  CheckBox4->setChecked(pendrel::RunOptions().UseLunarDays);
}

void TUUPD_UseObj::CheckBox4Click() {
  // At once, so a later Cancel keeps it.
  pendrel::RunOptions().UseLunarDays = CheckBox4->isChecked();
}

void TUUPD_UseObj::BitBtn1Click() {
  pendrel::RunOptions().UsePlanetaryHours = CheckBox3->isChecked();
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

void TUUPD_UseObj::BitBtn2Click() {
  CheckBox1->setChecked(shown_objects_[0]);
  CheckBox2->setChecked(shown_objects_[1]);
  pendrel::FinishModal(*this, pendrel::platform::mrCancel);
}

void TUUPD_UseObj::BitBtn3Click() {
  // The boxes as they stand, not the switches in force.
  const std::string file = ObjectUseFile();
  // Starting from no file leaves just the three values written below in it. The window stays open,
  // and a later Cancel does not undo the write.
  pendrel::DeleteFileIfExists(file);
  pendrel::TSpecIniFile ini(file);
  ini.WriteControls(kObjectsSection, {CheckBox1, CheckBox2});
  ini.WriteBool(kOptionsSection, kPlanetaryHoursKey, CheckBox3->isChecked());
  ini.UpdateFile();
}

namespace pendrel {

void RegisterObjectUseWindow() {
  RegisterWindowClass("TUUPD_UseObj", [](QWidget* parent) { return new TUUPD_UseObj(parent); });
  MainWindowHooks().UserObjectSwitches = [] {
    TUserObjectSwitches switches;
    // Without a start-up window of this class the cast gives null and both object switches keep
    // the defaults of TUserObjectSwitches; the other two are filled in either way.
    if (const auto* window = qobject_cast<TUUPD_UseObj*>(StartupWindow(kFormName))) {
      switches.Asteroids = window->CheckBox1->isChecked();
      switches.EclipsePoints = window->CheckBox2->isChecked();
    }
    switches.PlanetaryHours = RunOptions().UsePlanetaryHours;
    switches.LunarDays = RunOptions().UseLunarDays;
    return switches;
  };
  MainWindowHooks().TickUserAsteroids = [] {
    if (auto* window = qobject_cast<TUUPD_UseObj*>(StartupWindow(kFormName)))
      window->CheckBox1->setChecked(true);
  };
}

}  // namespace pendrel
