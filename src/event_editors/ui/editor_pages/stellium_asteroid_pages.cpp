// Pages 22 to 29: stellium, dignities, the Moon's first and last aspects,
// asteroid aspects and ages; the pages under construction show a caption.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/definitions/event_ini.h"
#include "events/records/event_kind.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::ObjectSet;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr const char* kAsteroidLimitMessage = "No more than 70 in one event!";

// An age in years as the edit shows it, and back; text that is no number
// keeps the field.
QString AgeText(double years) {
  // The text comes out padded to a fixed width, so ReadAge has to trim it before parsing.
  return ToQt(pendrel::FloatToFixed(10, 4, years));
}
double ReadAge(const QLineEdit* edit, double old) {
  // The fallback is passed in and also returned by name on failure, so whatever the parser leaves
  // in value after an unreadable text such as "abc" has no effect on the record.
  double value = old;
  // The shown text is padded on the left.
  return pendrel::StrToFloatPair(pendrel::TrimShort(FromQt(edit->text())), value) ? value : old;
}

}  // namespace

// Creates the controls and stores them in the members that ShowStelliumPages and ReadStelliumPages
// use, so it has to run before either of them. The object sets and the status condition are
// reached through functions that return a reference into the working record. Their buttons
// therefore work on the record itself, and the show and read methods below leave out IS3, PD4,
// MA3, MA3A, MA4, MA5, ATA3 and ATA5.
void TWW_EdEv::BuildStelliumPages() {
  // These three kinds get a caption and no controls, so there is nothing for the show and read
  // methods to do for them.
  for (int kind :
       {EventKind::UnderConstruction, EventKind::SignDistance, EventKind::UnderConstructionEmpty})
    PageGrid(Page(kind), "Under Construction");

  QWidget* p = Page(EventKind::Stellium);
  PageGrid(p, "At least N Planets located in Sector");
  ComboBox_InSector_Rasw = AddFrameCombo(p, "ComboBox_InSector_Rasw", "");
  SpinEdit_InSector_H = AddSpin(p, "SpinEdit_InSector_H", "H", 1, 100);
  BitBtn_InSector_Obj = AddButton(p, "BitBtn_InSector_Obj", "Planets");
  // The function looks the record up at each call instead of binding a reference now. FrameOf
  // takes a pointer to the field that ComboBox_InSector_Rasw is read into, which ties the planet
  // set to the frame held in the same record.
  BindSetButton(
      BitBtn_InSector_Obj, []() -> ObjectSet& { return WorkingFields<EventKind::Stellium>().IS3; },
      0, 100, FrameOf<EventKind::Stellium>(&pendrel::EventFields<EventKind::Stellium>::IS1));
  SpinEdit_InSector_N = AddSpin(p, "SpinEdit_InSector_N", "At least", 2, 12);
  // This is a starting value until ShowStelliumPages replaces it with IS4. A spin box clamps what
  // it is given to its range, so with 2 to 12 a stored 15 would show as 12.
  SpinEdit_InSector_N->setValue(4);
  HEditMask_InSector_Arc = AddAngle(p, "HEditMask_InSector_Arc", "Planets located in Sector");
  CheckBox_InSector_Arc_Center = AddCheck(p, "CheckBox_InSector_Arc_Center", "Use");
  HEditMask_InSector_Arc_Center = AddAngle(p, "HEditMask_InSector_Arc_Center", "Center of Gravity");
  ComboBox_InSector_Mera = AddCombo(p, "ComboBox_InSector_Mera", "", {"Geo", "Helio"});
  // The signal is raised only when the check changes. ShowStelliumPages therefore sets the enabled
  // state itself as well, for the case where the box already had the right check.
  connect(CheckBox_InSector_Arc_Center, &QCheckBox::toggled, HEditMask_InSector_Arc_Center,
          &QWidget::setEnabled);

  p = Page(EventKind::PlanetsDignity);
  PageGrid(p, "Planets position Dignity");
  ComboBox_Dignity_Rasw = AddCombo(p, "ComboBox_Dignity_Rasw", "", {"Natal ", "Transit"});
  ComboBox_Dignity_Zod =
      AddCombo(p, "ComboBox_Dignity_Zod", "", {"Zodiac Position", "House Position"});
  ComboBox_Dignity_Dignity =
      AddCombo(p, "ComboBox_Dignity_Dignity", "", {"Dignity", "Exalted", "Detrement", "Fall"});
  BitBtn_Dignity_Planets = AddButton(p, "BitBtn_Dignity_Planets", "Planets");
  BindSetButton(
      BitBtn_Dignity_Planets,
      []() -> ObjectSet& { return WorkingFields<EventKind::PlanetsDignity>().PD4; }, 0, 100,
      FrameOf<EventKind::PlanetsDignity>(&pendrel::EventFields<EventKind::PlanetsDignity>::PD1));

  p = Page(EventKind::FirstLastMoonAspect);
  PageGrid(p, "First/Last aspect between Moon and ...");
  ComboBox_MoonAspect_Rasw = AddFrameCombo(p, "ComboBox_MoonAspect_Rasw", "");
  ComboBox_MoonAspect_Kind =
      AddCombo(p, "ComboBox_MoonAspect_Kind", "",
               {"First Aspect", "Last Aspect", "Aspect before Void of Course"});
  BitBtn_MoonAspect_Planet = AddButton(p, "BitBtn_MoonAspect_Planet", "to");
  BindSetButton(
      BitBtn_MoonAspect_Planet,
      []() -> ObjectSet& { return WorkingFields<EventKind::FirstLastMoonAspect>().MA3; }, 0, 100,
      FrameOf<EventKind::FirstLastMoonAspect>(
          &pendrel::EventFields<EventKind::FirstLastMoonAspect>::MA1));
  BitBtn_MoonAspect_Use_Objects = AddButton(p, "BitBtn_MoonAspect_Use_Objects", "Use");
  // Both object sets of this page, MA3 and MA3A, share the frame in MA1, because the page has a
  // single frame list.
  BindSetButton(
      BitBtn_MoonAspect_Use_Objects,
      []() -> ObjectSet& { return WorkingFields<EventKind::FirstLastMoonAspect>().MA3A; }, 0, 100,
      FrameOf<EventKind::FirstLastMoonAspect>(
          &pendrel::EventFields<EventKind::FirstLastMoonAspect>::MA1));
  BitBtn_MoonAspect_Planet_Status = AddButton(p, "BitBtn_MoonAspect_Planet_Status", "Status");
  // The condition is handed out by reference like the sets, so what the status button changes
  // lands in MA4 without passing through ReadStelliumPages.
  BindStatusButton(BitBtn_MoonAspect_Planet_Status, []() -> pendrel::TPositionCondition& {
    return WorkingFields<EventKind::FirstLastMoonAspect>().MA4;
  });
  BitBtn_MoonAspect_Asp = AddButton(p, "BitBtn_MoonAspect_Asp", "Aspects");
  // An aspect set has no frame, hence the empty last argument. The number after the function
  // follows what the set holds: 0 goes with planets and 1 with aspects.
  BindSetButton(BitBtn_MoonAspect_Asp,
                []() -> ObjectSet& { return WorkingFields<EventKind::FirstLastMoonAspect>().MA5; },
                1, 100, {});

  // The asteroid page: its controls lie on Panel12, which the timer enables
  // only while the Swiss Ephemeris is on.
  p = Page(EventKind::AsteroidAspects);
  PageGrid(p, "Aspects between Asteroids and ...");
  // The lamp is added to the page and not to Panel12, so disabling the panel leaves it alone.
  // Timer1Timer gives it its colour.
  Shape1 = AddLabel(p, "Shape1", "");
  Shape1->setFixedSize(12, 12);
  Panel12 = new QWidget(p);
  Panel12->setObjectName("Panel12");
  AddRow(p, {}, Panel12);
  // Everything from here to the end of the page is added to the panel. Qt disables child widgets
  // together with their parent, so one call on Panel12 covers them all; a control added to p
  // instead would stay usable.
  QWidget* a = Panel12;
  PageGrid(a, {});
  ComboBox_AsteroidAsteroid_Rasw = AddFrameCombo(a, "ComboBox_AsteroidAsteroid_Rasw", "");
  Memo_Asteroid_Set = new QPlainTextEdit(a);
  Memo_Asteroid_Set->setObjectName("Memo_Asteroid_Set");
  Memo_Asteroid_Set->setMaximumHeight(80);
  AddRow(a, "Asteroids", Memo_Asteroid_Set);
  BitBtn19 = AddButton(a, "BitBtn19", "");
  BitBtn19->setText("Load List");
  BitBtn20 = AddButton(a, "BitBtn20", "");
  BitBtn20->setText("Save List");
  BitBtn23 = AddButton(a, "BitBtn23", "");
  BitBtn23->setText("48");
  BitBtn15 = AddButton(a, "BitBtn15", "");
  BitBtn15->setText("Add");
  SpeedButton1 = AddButton(a, "SpeedButton1", "");
  SpeedButton1->setText("Clear");
  BitBtn37 = AddButton(a, "BitBtn37", "");
  BitBtn37->setText("Check");
  BitBtn_Asteroid_Asp = AddButton(a, "BitBtn_Asteroid_Asp", "Makes");
  BindSetButton(BitBtn_Asteroid_Asp,
                []() -> ObjectSet& { return WorkingFields<EventKind::AsteroidAspects>().ATA3; }, 1,
                120, {});
  ComboBox_Asteroid_PlanetRasw = AddFrameCombo(a, "ComboBox_Asteroid_PlanetRasw", "to");
  BitBtn_Asteroid_PlanetSet = AddButton(a, "BitBtn_Asteroid_PlanetSet", "");
  BindSetButton(
      BitBtn_Asteroid_PlanetSet,
      []() -> ObjectSet& { return WorkingFields<EventKind::AsteroidAspects>().ATA5; }, 0, 100,
      FrameOf<EventKind::AsteroidAspects>(&pendrel::EventFields<EventKind::AsteroidAspects>::ATA4));
  HEditMask_Asteroid_Orb = AddAngle(a, "HEditMask_Asteroid_Orb", "Orb=");
  ComboBox10 = AddCombo(a, "ComboBox10", "",
                        {"Geo", "Helio", "Declination", "Geo Latitude", "Helio Latitude"});
  ComboBox_AsteroidContinue = AddCombo(a, "ComboBox_AsteroidContinue", "", kAspectModeTexts);

  p = Page(EventKind::Age);
  PageGrid(p, "Transit data");
  ComboBox_TrsTime_Kind = AddCombo(p, "ComboBox_TrsTime_Kind", "", {"Till", "After", "Between"});
  // Both ages are starting texts. ShowStelliumPages overwrites them with TST2 and TST3 in the form
  // that AgeText gives.
  MaskEdit_TrsTime_T1 = new QLineEdit("90.0", p);
  MaskEdit_TrsTime_T1->setObjectName("MaskEdit_TrsTime_T1");
  AddRow(p, "", MaskEdit_TrsTime_T1);
  Label_TrsTime_And = AddLabel(p, "Label_TrsTime_And", "and");
  MaskEdit_TrsTime_T2 = new QLineEdit("100.0", p);
  MaskEdit_TrsTime_T2->setObjectName("MaskEdit_TrsTime_T2");
  AddRow(p, "", MaskEdit_TrsTime_T2);
  AddLabel(p, "Label_TrsTime_Years", "year after birthday");
  // This makes the dependent controls follow a new choice at once instead of waiting for the next
  // timer tick, which makes the same call.
  connect(ComboBox_TrsTime_Kind, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateCycleControls(); });
}

// Copies the working records of all these kinds into the controls, whichever page is in front.
// ReadStelliumPages later reads all of them back, so a page left out here would write stale
// control contents over its record.
void TWW_EdEv::ShowStelliumPages() {
  auto& is = WorkingFields<EventKind::Stellium>();
  ShowIndex(ComboBox_InSector_Rasw, is.IS1);
  SpinEdit_InSector_H->setValue(is.IS2);
  SpinEdit_InSector_N->setValue(is.IS4);
  ShowAngle(HEditMask_InSector_Arc, is.IS5);
  // kNoEventValue in IS6 means that no centre is used. The number itself is kept off the screen:
  // the box is cleared, and the edit shows 0 and is disabled.
  const bool centre = is.IS6 != pendrel::kNoEventValue;
  CheckBox_InSector_Arc_Center->setChecked(centre);
  ShowAngle(HEditMask_InSector_Arc_Center, centre ? is.IS6 : 0.0);
  HEditMask_InSector_Arc_Center->setEnabled(centre);
  ShowIndex(ComboBox_InSector_Mera, is.IS7);

  auto& pd = WorkingFields<EventKind::PlanetsDignity>();
  ShowIndex(ComboBox_Dignity_Rasw, pd.PD1);
  ShowIndex(ComboBox_Dignity_Zod, pd.PD2);
  ShowIndex(ComboBox_Dignity_Dignity, pd.PD3);

  auto& ma = WorkingFields<EventKind::FirstLastMoonAspect>();
  ShowIndex(ComboBox_MoonAspect_Rasw, ma.MA1);
  ShowIndex(ComboBox_MoonAspect_Kind, ma.MA2);

  auto& ata = WorkingFields<EventKind::AsteroidAspects>();
  ShowIndex(ComboBox_AsteroidAsteroid_Rasw, ata.ATA1);
  // The memo holds one entry to a line, joined with the same line break that ReadStelliumPages
  // splits on.
  QStringList lines;
  for (const std::string& line : pendrel::AsteroidLines(ata.ATA2)) lines << ToQt(line);
  Memo_Asteroid_Set->setPlainText(lines.join('\n'));
  ShowIndex(ComboBox_Asteroid_PlanetRasw, ata.ATA4);
  ShowAngle(HEditMask_Asteroid_Orb, ata.ATA6);
  ShowIndex(ComboBox10, ata.ATA7);
  // The mode is held apart from the fields of the kind, so it is reached through WorkingMode and
  // not through ata.
  ShowIndex(ComboBox_AsteroidContinue, WorkingMode(EventKind::AsteroidAspects));

  auto& tst = WorkingFields<EventKind::Age>();
  ShowIndex(ComboBox_TrsTime_Kind, tst.TST1);
  MaskEdit_TrsTime_T1->setText(AgeText(tst.TST2));
  MaskEdit_TrsTime_T2->setText(AgeText(tst.TST3));
  // Needed even though the list's signal makes the same call: if TST1 equals the row already
  // selected, the index does not change and no signal comes.
  UpdateCycleControls();
}

// The counterpart of ShowStelliumPages. The readers get the stored value along with the control,
// so that they have something to fall back on when the control gives nothing usable.
void TWW_EdEv::ReadStelliumPages() {
  auto& is = WorkingFields<EventKind::Stellium>();
  is.IS1 = ReadIndex(ComboBox_InSector_Rasw, is.IS1);
  is.IS2 = ReadSpin(SpinEdit_InSector_H, is.IS2);
  is.IS4 = ReadSpin(SpinEdit_InSector_N, is.IS4);
  is.IS5 = ReadAngle(HEditMask_InSector_Arc, is.IS5);
  if (CheckBox_InSector_Arc_Center->isChecked()) {
    // An unreadable centre keeps a centre it had, and 0 when it had none.
    const double old = is.IS6 == pendrel::kNoEventValue ? 0.0 : is.IS6;
    is.IS6 = ReadAngle(HEditMask_InSector_Arc_Center, old);
  } else {
    // Clearing the box discards the stored centre. With IS6 at 120.5, a read with the box cleared
    // stores kNoEventValue, and the next show puts 0 in the edit, not 120.5.
    is.IS6 = pendrel::kNoEventValue;
  }
  is.IS7 = ReadIndex(ComboBox_InSector_Mera, is.IS7);

  auto& pd = WorkingFields<EventKind::PlanetsDignity>();
  pd.PD1 = ReadIndex(ComboBox_Dignity_Rasw, pd.PD1);
  pd.PD2 = ReadIndex(ComboBox_Dignity_Zod, pd.PD2);
  pd.PD3 = ReadIndex(ComboBox_Dignity_Dignity, pd.PD3);

  auto& ma = WorkingFields<EventKind::FirstLastMoonAspect>();
  ma.MA1 = ReadIndex(ComboBox_MoonAspect_Rasw, ma.MA1);
  ma.MA2 = ReadIndex(ComboBox_MoonAspect_Kind, ma.MA2);

  auto& ata = WorkingFields<EventKind::AsteroidAspects>();
  ata.ATA1 = ReadIndex(ComboBox_AsteroidAsteroid_Rasw, ata.ATA1);
  std::vector<std::string> lines;
  // Splitting an empty text yields one empty string, so a cleared memo arrives as a single blank
  // line and not as an empty list.
  for (const QString& line : Memo_Asteroid_Set->toPlainText().split('\n'))
    lines.push_back(FromQt(line));
  // A refused list raises the message but does not stop the read: the remaining asteroid fields
  // and the age page are still taken.
  if (!pendrel::AsteroidSlotsFromLines(lines, ata.ATA2))
    pendrel::platform::MessageBox(kAsteroidLimitMessage, "");
  ata.ATA4 = ReadIndex(ComboBox_Asteroid_PlanetRasw, ata.ATA4);
  ata.ATA6 = ReadAngle(HEditMask_Asteroid_Orb, ata.ATA6);
  ata.ATA7 = ReadIndex32(ComboBox10, ata.ATA7);
  // WorkingMode returns a reference, so it serves both as the target and as the fallback value.
  WorkingMode(EventKind::AsteroidAspects) =
      ReadIndex(ComboBox_AsteroidContinue, WorkingMode(EventKind::AsteroidAspects));

  auto& tst = WorkingFields<EventKind::Age>();
  tst.TST1 = ReadIndex(ComboBox_TrsTime_Kind, tst.TST1);
  tst.TST2 = ReadAge(MaskEdit_TrsTime_T1, tst.TST2);
  tst.TST3 = ReadAge(MaskEdit_TrsTime_T2, tst.TST3);
}
