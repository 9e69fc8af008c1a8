// Pages 4 to 10: position and speed ranges, speed difference, planetary
// phase, the angle between two objects, orbit points and patterns.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/records/event_kind.h"
#include "foundation/ui/mask_edits.h"
#include "platform/check_list_box.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::ObjectSet;

namespace {
// The position in this list is the mode of the angle page: 0 for a period in orb, 1 for the exact
// moment. Swapping the texts would reverse what the user sees for a stored mode.
const std::initializer_list<std::string> kContinueTexts = {
    "Find the time when the aspect is in orb", "Find the culmination of the aspect"};

// A range page's bounds in order and its mode derived from them.
void ReadRange(THEditMask* lower_edit, THEditMask* upper_edit, double& lower, double& upper,
               std::uint8_t& mode) {
  lower = ReadAngle(lower_edit, lower);
  upper = ReadAngle(upper_edit, upper);
  // The mode must be worked out after the bounds are in order. If 20 is typed as "from" and 10 as
  // "to", the record gets 10 and 20, while the masks keep the typed order until the page is shown
  // again.
  pendrel::OrderBounds(lower, upper);
  mode = pendrel::ModeFromBounds(lower, upper);
}
}  // namespace

// Builds three pages of the same shape: a disabled mode list, a frame list, object buttons, a unit
// list and two bounds. It must run before ShowRangePages and ReadRangePages, which use the widgets
// unchecked.
void TWW_EdEv::BuildRangePages() {
  QWidget* p = Page(EventKind::Position);
  PageGrid(p, "Any  planet is in the position :");
  Cord_ComboBox_ContMera = AddCombo(p, "Cord_ComboBox_ContMera", "",
                                    {"Find the moment when the planet is in defined interval",
                                     "Find the moment when the planet ingresses  into degree"});
  // Disabled because the mode is not the user's choice here: it follows from the two bounds, and
  // the list just displays the result.
  Cord_ComboBox_ContMera->setEnabled(false);
  Cord_ComboBox_Rasw = AddFrameCombo(p, "Cord_ComboBox_Rasw", "");
  Cord_BitBtn_Planet1 = AddButton(p, "Cord_BitBtn_Planet1", "Planets");
  // The button receives a function instead of a reference, so the set is looked up in the working
  // record at each call. The last argument names C0, the same field that Cord_ComboBox_Rasw is
  // read into, which ties the button to the page's frame.
  BindSetButton(
      Cord_BitBtn_Planet1, []() -> ObjectSet& { return WorkingFields<EventKind::Position>().C1; },
      0, 100, FrameOf<EventKind::Position>(&pendrel::EventFields<EventKind::Position>::C0));
  Cord_BitBtn_Zod = AddButton(p, "Cord_BitBtn_Zod", "Signs");
  // The signs have no frame field, so the last argument is empty, unlike that of the planet button
  // above.
  BindSetButton(Cord_BitBtn_Zod,
                []() -> ObjectSet& { return WorkingFields<EventKind::Position>().C2; }, 2, 100, {});
  Cord_ComboBox_Mera = AddCombo(p, "Cord_ComboBox_Mera", "", {});
  Cord_HEditMask_AngleMin = AddAngle(p, "Cord_HEditMask_AngleMin", "from", true);
  Cord_HEditMask_AngleMax = AddAngle(p, "Cord_HEditMask_AngleMax", "to", true);

  p = Page(EventKind::Speed);
  PageGrid(p, "Any Planet has defined Speed :");
  Vel1_ComboBox_ContMera = AddCombo(p, "Vel1_ComboBox_ContMera", "",
                                    {"Find the moment when the planet has  defined range of speed",
                                     "Find the moment when the planet has defined speed"});
  Vel1_ComboBox_ContMera->setEnabled(false);
  Vel1_ComboBox_Rasw1 = AddFrameCombo(p, "Vel1_ComboBox_Rasw1", "");
  Vel1_BitBtn_Planet1 = AddButton(p, "Vel1_BitBtn_Planet1", "Planets");
  BindSetButton(
      Vel1_BitBtn_Planet1, []() -> ObjectSet& { return WorkingFields<EventKind::Speed>().V2; }, 0,
      100, FrameOf<EventKind::Speed>(&pendrel::EventFields<EventKind::Speed>::V1));
  Vel1_ComboBox_Mera = AddCombo(p, "Vel1_ComboBox_Mera", "", {});
  Vel1_HEditMask_VelMin = AddAngle(p, "Vel1_HEditMask_VelMin", "from (deg/day)", true);
  Vel1_HEditMask_VelMax = AddAngle(p, "Vel1_HEditMask_VelMax", "to (deg/day)", true);
  // The item's position is what V6 stores: 0 for Retrograde, 1 for Direct and 2 for All.
  // Reordering the list would change the meaning of stored events.
  Vel1_ComboBox_Type = AddCombo(p, "Vel1_ComboBox_Type", "", {"Retrograde", "Direct", "All"});

  p = Page(EventKind::SpeedDifference);
  PageGrid(p, "Speed Difference is :");
  VelDif_ComboBox_ContMera =
      AddCombo(p, "VelDif_ComboBox_ContMera", "",
               {"Find the moment when the planet has  defined range of speed",
                "Find the moment when the planet has defined speed"});
  VelDif_ComboBox_ContMera->setEnabled(false);
  VelDif_ComboBox_Rasw1 = AddFrameCombo(p, "VelDif_ComboBox_Rasw1", "");
  VelDif_BitBtn_Planet1 = AddButton(p, "VelDif_BitBtn_Planet1", "Planet");
  // The first side of the difference is one object held in a byte, the second a set of objects,
  // hence the two kinds of binding. Both use D1, so one frame list serves the two sides.
  BindObjectButton(
      VelDif_BitBtn_Planet1,
      []() -> std::uint8_t& { return WorkingFields<EventKind::SpeedDifference>().D2; },
      FrameOf<EventKind::SpeedDifference>(&pendrel::EventFields<EventKind::SpeedDifference>::D1));
  VelDif_BitBtn_Planet2 = AddButton(p, "VelDif_BitBtn_Planet2", "Planets");
  BindSetButton(
      VelDif_BitBtn_Planet2,
      []() -> ObjectSet& { return WorkingFields<EventKind::SpeedDifference>().D3; }, 0, 100,
      FrameOf<EventKind::SpeedDifference>(&pendrel::EventFields<EventKind::SpeedDifference>::D1));
  VelDif_ComboBox_Mera = AddCombo(p, "VelDif_ComboBox_Mera", "", {});
  VelDif_HEditMask_VelMin = AddAngle(p, "VelDif_HEditMask_VelMin", "from (deg/day)", true);
  VelDif_HEditMask_VelMax = AddAngle(p, "VelDif_HEditMask_VelMax", "to (deg/day)", true);
  VelDif_ComboBox_Type = AddCombo(p, "VelDif_ComboBox_Type", "", {"Apply", "Separate", "All"});
}

// Copies the working records to the widgets and also writes to the records' modes, which are
// derived again from the stored bounds. A mode that disagrees with its bounds is therefore
// corrected by showing the page.
void TWW_EdEv::ShowRangePages() {
  auto& c = WorkingFields<EventKind::Position>();
  ShowIndex(Cord_ComboBox_Rasw, c.C0);
  ShowIndex(Cord_ComboBox_Mera, c.C3);
  ShowAngle(Cord_HEditMask_AngleMin, c.C4);
  ShowAngle(Cord_HEditMask_AngleMax, c.C5);
  // The mode is set before the list is updated from it on the next line; the speed and speed
  // difference blocks keep the same order.
  WorkingMode(EventKind::Position) = pendrel::ModeFromBounds(c.C4, c.C5);
  ShowIndex(Cord_ComboBox_ContMera, WorkingMode(EventKind::Position));

  auto& v = WorkingFields<EventKind::Speed>();
  ShowIndex(Vel1_ComboBox_Rasw1, v.V1);
  ShowIndex(Vel1_ComboBox_Mera, v.V3);
  ShowAngle(Vel1_HEditMask_VelMin, v.V4);
  ShowAngle(Vel1_HEditMask_VelMax, v.V5);
  ShowIndex(Vel1_ComboBox_Type, v.V6);
  WorkingMode(EventKind::Speed) = pendrel::ModeFromBounds(v.V4, v.V5);
  ShowIndex(Vel1_ComboBox_ContMera, WorkingMode(EventKind::Speed));

  auto& d = WorkingFields<EventKind::SpeedDifference>();
  ShowIndex(VelDif_ComboBox_Rasw1, d.D1);
  ShowIndex(VelDif_ComboBox_Mera, d.D4);
  ShowAngle(VelDif_HEditMask_VelMin, d.D5);
  ShowAngle(VelDif_HEditMask_VelMax, d.D6);
  ShowIndex(VelDif_ComboBox_Type, d.D7);
  WorkingMode(EventKind::SpeedDifference) = pendrel::ModeFromBounds(d.D5, d.D6);
  ShowIndex(VelDif_ComboBox_ContMera, WorkingMode(EventKind::SpeedDifference));
}

// Takes the widgets back into the records. The object sets and single objects are absent here
// because their buttons are bound directly to the record fields.
void TWW_EdEv::ReadRangePages() {
  auto& c = WorkingFields<EventKind::Position>();
  c.C0 = ReadIndex(Cord_ComboBox_Rasw, c.C0);
  c.C3 = ReadIndex(Cord_ComboBox_Mera, c.C3);
  // The bounds and the mode are passed by reference, so this one call updates three values of the
  // event.
  ReadRange(Cord_HEditMask_AngleMin, Cord_HEditMask_AngleMax, c.C4, c.C5,
            WorkingMode(EventKind::Position));
  // Reading may have changed the mode, so the disabled list is brought into line at once instead
  // of waiting for the next show.
  ShowIndex(Cord_ComboBox_ContMera, WorkingMode(EventKind::Position));

  auto& v = WorkingFields<EventKind::Speed>();
  v.V1 = ReadIndex(Vel1_ComboBox_Rasw1, v.V1);
  v.V3 = ReadIndex(Vel1_ComboBox_Mera, v.V3);
  ReadRange(Vel1_HEditMask_VelMin, Vel1_HEditMask_VelMax, v.V4, v.V5,
            WorkingMode(EventKind::Speed));
  v.V6 = ReadIndex(Vel1_ComboBox_Type, v.V6);
  ShowIndex(Vel1_ComboBox_ContMera, WorkingMode(EventKind::Speed));

  auto& d = WorkingFields<EventKind::SpeedDifference>();
  d.D1 = ReadIndex(VelDif_ComboBox_Rasw1, d.D1);
  d.D4 = ReadIndex(VelDif_ComboBox_Mera, d.D4);
  // The difference bounds follow the same path as the other two pages, so a change to ReadRange
  // affects position, speed and speed difference alike.
  ReadRange(VelDif_HEditMask_VelMin, VelDif_HEditMask_VelMax, d.D5, d.D6,
            WorkingMode(EventKind::SpeedDifference));
  d.D7 = ReadIndex(VelDif_ComboBox_Type, d.D7);
  ShowIndex(VelDif_ComboBox_ContMera, WorkingMode(EventKind::SpeedDifference));
}

// Builds the phase, angle, orbit and pattern pages, whose widgets ShowAnglePages and
// ReadAnglePages expect to exist. Captions and list orders here double as stored codes, so check
// those two methods before moving an item.
void TWW_EdEv::BuildAnglePages() {
  QWidget* p = Page(EventKind::PlanetaryPhase);
  PageGrid(p, "Phases of the Planet :");
  ComboBox_Phase_Pl = AddCombo(p, "ComboBox_Phase_Pl", "", {});
  Fasa_ComboBox_Rasw1 = AddFrameCombo(p, "Fasa_ComboBox_Rasw1", "");
  // Names and captions count from 1 while the array counts from 0: slot 0 holds Fasa_CheckBox1,
  // captioned "1", and stands for member 1 of F2.
  for (int i = 0; i < 8; ++i) {
    const std::string name = "Fasa_CheckBox" + std::to_string(i + 1);
    Fasa_CheckBox[static_cast<std::size_t>(i)] = AddCheck(p, name.c_str(), std::to_string(i + 1));
  }
  // The three boxes are children of the group box and sit in its own layout, so the page treats
  // the group as a single row.
  Fasa_GroupBox_Part = new QGroupBox("Subdivision", p);
  Fasa_GroupBox_Part->setObjectName("Fasa_GroupBox_Part");
  auto* thirds = new QVBoxLayout(Fasa_GroupBox_Part);
  for (int i = 0; i < 3; ++i) {
    auto* box = new QCheckBox(QString(" %1  Part").arg(i + 1), Fasa_GroupBox_Part);
    box->setObjectName(QString("Fasa_CheckBox_Part%1").arg(i + 1));
    thirds->addWidget(box);
    Fasa_CheckBox_Part[static_cast<std::size_t>(i)] = box;
  }
  AddRow(p, {}, Fasa_GroupBox_Part);

  p = Page(EventKind::FamModel);
  PageGrid(p, "The Angle Between Any Two Planets Is:");
  // Unlike the mode lists of the range pages this one stays enabled, yet the orb has the last word
  // when the page is read.
  Angl_Continue_ComboBox = AddCombo(p, "Angl_Continue_ComboBox", "", kContinueTexts);
  Angl_Rasw1_ComboBox = AddFrameCombo(p, "Angl_Rasw1_ComboBox", "");
  Angl_Planet1_BitBtn = AddButton(p, "Angl_Planet1_BitBtn", "Planets");
  BindSetButton(
      Angl_Planet1_BitBtn, []() -> ObjectSet& { return WorkingFields<EventKind::FamModel>().AN2; },
      0, 100, FrameOf<EventKind::FamModel>(&pendrel::EventFields<EventKind::FamModel>::AN1));
  Angl_MinusPlus_ComboBox = AddCombo(p, "Angl_MinusPlus_ComboBox", "", {"-", "/"});
  Angl_Rasw2_ComboBox = AddFrameCombo(p, "Angl_Rasw2_ComboBox", "");
  Angl_Planet2_BitBtn = AddButton(p, "Angl_Planet2_BitBtn", "Planets");
  BindSetButton(
      Angl_Planet2_BitBtn, []() -> ObjectSet& { return WorkingFields<EventKind::FamModel>().AN4; },
      0, 100, FrameOf<EventKind::FamModel>(&pendrel::EventFields<EventKind::FamModel>::AN3));
  Angl_Angl_HEditMask = AddAngle(p, "Angl_Angl_HEditMask", "=");
  Angl_Orb_HEditMask = AddAngle(p, "Angl_Orb_HEditMask", "ORB=");
  Angl_Mera_ComboBox = AddCombo(p, "Angl_Mera_ComboBox", "", {});
  // The positions in this list are not stored directly. AngleDirectionItem and AngleDirectionCode
  // translate between them and AN8, so a change of order here has to be matched in both.
  Angl_AspType_ComboBox =
      AddCombo(p, "Angl_AspType_ComboBox", "", {"Applying", "Separating", "It doesn't matter"});
  // The degree sign is written as the single byte B0, not as UTF-8. The character after the escape
  // must not be a hexadecimal digit, or it would become part of the escape; the space guards
  // against that.
  AddLabel(p, "Angl_Hint_Label",
           "Transit Sun - 30\xB0 - Tranist Sun   means Sun position in 30\xB0 of Zodiac");

  p = Page(EventKind::Orbit);
  PageGrid(p, "The Planet Passes Over:");
  Orbit_Rasw1_ComboBox2 = AddFrameCombo(p, "Orbit_Rasw1_ComboBox2", "");
  Orbit_Planet1_BitBtn = AddButton(p, "Orbit_Planet1_BitBtn", "Planets");
  BindSetButton(
      Orbit_Planet1_BitBtn, []() -> ObjectSet& { return WorkingFields<EventKind::Orbit>().O2; }, 0,
      100, FrameOf<EventKind::Orbit>(&pendrel::EventFields<EventKind::Orbit>::O1));
  // The order fixes the numbers in O3: perihelion is 0, aphelion 1, ascending node 2, descending
  // node 3, perigee 4 and apogee 5. These members count from 0, unlike the phases and patterns.
  const char* points[] = {"Planet is in its Perihelion", "Planet is in its Aphelion",
                          "Planet is in its Asc. Node",  "Planet is in its Dsc. Node",
                          "in Perigee (closest)",        "in Apogee (furthest)"};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Orbit_Orbit_CheckBox" + std::to_string(i);
    auto* box = AddCheck(p, name.c_str(), points[i]);
    // Perihelion, aphelion, perigee and apogee are searched by the standard
    // criteria of the angle-function page.
    box->setVisible(i == 2 || i == 3);
    // The four hidden boxes still belong in the array. ShowAnglePages ticks them from O3 and
    // ReadAnglePages collects them again, so an event that holds member 0 keeps it although the
    // user cannot see the box.
    Orbit_Orbit_CheckBox[static_cast<std::size_t>(i)] = box;
  }
  Panel21 = AddLabel(p, "Panel21",
                     "Perihelion, aphelion, perigee and apogee: see 'Standard Criteria' of the "
                     "page 'Angle Diff./Orbit'");
  Orbit_Orb_HEditMask1 = AddAngle(p, "Orbit_Orb_HEditMask1", "Orb=");

  p = Page(EventKind::PlanetaryPatterns);
  PageGrid(p, "Planets Make Patterns:");
  Figure_Rasw1_ComboBox = AddFrameCombo(p, "Figure_Rasw1_ComboBox", "");
  Figure_Planet1_BitBtn = AddButton(p, "Figure_Planet1_BitBtn", "Planets");
  BindSetButton(
      Figure_Planet1_BitBtn,
      []() -> ObjectSet& { return WorkingFields<EventKind::PlanetaryPatterns>().F2; }, 0, 100,
      FrameOf<EventKind::PlanetaryPatterns>(
          &pendrel::EventFields<EventKind::PlanetaryPatterns>::F1));
  Figure_Planet1_Status_BitBtn = AddButton(p, "Figure_Planet1_Status_BitBtn", "Status");
  // Only the first group of planets has a status button. It edits the condition in F2A in place,
  // so ReadAnglePages has nothing to collect for it.
  BindStatusButton(Figure_Planet1_Status_BitBtn, []() -> pendrel::TPositionCondition& {
    return WorkingFields<EventKind::PlanetaryPatterns>().F2A;
  });
  Figure_Rasw2_ComboBox = AddFrameCombo(p, "Figure_Rasw2_ComboBox", "");
  Figure_Planet2_BitBtn = AddButton(p, "Figure_Planet2_BitBtn", "Planets");
  BindSetButton(
      Figure_Planet2_BitBtn,
      []() -> ObjectSet& { return WorkingFields<EventKind::PlanetaryPatterns>().F4; }, 0, 100,
      FrameOf<EventKind::PlanetaryPatterns>(
          &pendrel::EventFields<EventKind::PlanetaryPatterns>::F3));
  // Made without patterns in it; the show and read loops go by the list's current count, so it
  // needs its items before a record is shown.
  Figure_Kind_CheckListBox = AddCheckList(p, "Figure_Kind_CheckListBox", "Patterns");
  Figure_Orb_HEditMask = AddAngle(p, "Figure_Orb_HEditMask", "Orb=");
  Figure_Mera_ComboBox = AddCombo(p, "Figure_Mera_ComboBox", "", {"Geo", "Helio"});
}

// Fills the four pages from the working records. It can also alter the angle record, because a
// moment event loses its direction code on the way.
void TWW_EdEv::ShowAnglePages() {
  auto& f = WorkingFields<EventKind::PlanetaryPhase>();
  // F0 counts planets from 1 and the list from 0, so planet 3 selects item 2, and 0 asks for index
  // -1, which is no selection.
  ShowIndex(ComboBox_Phase_Pl, f.F0 - 1);
  ShowIndex(Fasa_ComboBox_Rasw1, f.F1);
  // The final 1 is the offset between box and member: box 0 is checked when F2 contains 1. Boxes
  // without a member are unchecked, which clears the marks of the previous record.
  for (int i = 0; i < 8; ++i)
    Fasa_CheckBox[static_cast<std::size_t>(i)]->setChecked(pendrel::SetItemChecked(f.F2, i, 1));
  for (int i = 0; i < 3; ++i)
    Fasa_CheckBox_Part[static_cast<std::size_t>(i)]->setChecked(
        pendrel::SetItemChecked(f.F3, i, 1));

  auto& a = WorkingFields<EventKind::FamModel>();
  ShowIndex(Angl_Rasw1_ComboBox, a.AN1);
  ShowIndex(Angl_Rasw2_ComboBox, a.AN3);
  ShowAngle(Angl_Angl_HEditMask, a.AN5);
  ShowIndex(Angl_MinusPlus_ComboBox, a.AN61);
  ShowIndex(Angl_Mera_ComboBox, a.AN7);
  ShowIndex(Angl_Continue_ComboBox, WorkingMode(EventKind::FamModel));
  // A moment event has no direction of approach.
  if (WorkingMode(EventKind::FamModel) == 1) a.AN8 = 0;
  ShowAngle(Angl_Orb_HEditMask, a.AN6);
  // Comes after the reset above, so that a moment event shows the item belonging to code 0 and not
  // a leftover direction.
  ShowIndex(Angl_AspType_ComboBox, pendrel::AngleDirectionItem(a.AN8));

  auto& o = WorkingFields<EventKind::Orbit>();
  ShowIndex(Orbit_Rasw1_ComboBox2, o.O1);
  // Tested without an offset, because the orbit points are stored from 0.
  for (int i = 0; i < 6; ++i)
    Orbit_Orbit_CheckBox[static_cast<std::size_t>(i)]->setChecked(o.O3.Contains(i));
  ShowAngle(Orbit_Orb_HEditMask1, o.O4);

  auto& p = WorkingFields<EventKind::PlanetaryPatterns>();
  ShowIndex(Figure_Rasw1_ComboBox, p.F1);
  ShowIndex(Figure_Rasw2_ComboBox, p.F3);
  for (int i = 0; i < Figure_Kind_CheckListBox->count(); ++i)
    Figure_Kind_CheckListBox->SetChecked(i, pendrel::SetItemChecked(p.F5, i, 1));
  ShowAngle(Figure_Orb_HEditMask, p.F6);
  ShowIndex(Figure_Mera_ComboBox, p.F7);
}

// Writes the widgets back to the records. Sets are rebuilt from the ticked boxes instead of being
// merged, so removing a tick removes the member.
void TWW_EdEv::ReadAnglePages() {
  auto& f = WorkingFields<EventKind::PlanetaryPhase>();
  // With no planet chosen the index is -1 and F0 keeps its value; otherwise 1 is added to undo the
  // subtraction made in ShowAnglePages.
  const int planet = ComboBox_Phase_Pl->currentIndex();
  if (planet >= 0) f.F0 = static_cast<std::uint8_t>(planet + 1);
  f.F1 = ReadIndex(Fasa_ComboBox_Rasw1, f.F1);
  std::array<bool, 8> phases{};
  for (int i = 0; i < 8; ++i)
    phases[static_cast<std::size_t>(i)] = Fasa_CheckBox[static_cast<std::size_t>(i)]->isChecked();
  // The same offset as when showing: ticks in boxes 0 and 3 give a set of 1 and 4.
  f.F2 = pendrel::SetFromCheckedItems(phases, 1);
  std::array<bool, 3> thirds{};
  for (int i = 0; i < 3; ++i)
    thirds[static_cast<std::size_t>(i)] =
        Fasa_CheckBox_Part[static_cast<std::size_t>(i)]->isChecked();
  f.F3 = pendrel::SetFromCheckedItems(thirds, 1);

  auto& a = WorkingFields<EventKind::FamModel>();
  a.AN1 = ReadIndex(Angl_Rasw1_ComboBox, a.AN1);
  a.AN3 = ReadIndex(Angl_Rasw2_ComboBox, a.AN3);
  a.AN5 = ReadAngle(Angl_Angl_HEditMask, a.AN5);
  a.AN6 = ReadAngle(Angl_Orb_HEditMask, a.AN6);
  a.AN61 = ReadIndex(Angl_MinusPlus_ComboBox, a.AN61);
  a.AN7 = ReadIndex(Angl_Mera_ComboBox, a.AN7);
  // The old code is passed along with the list index, since the index alone can be -1 when nothing
  // is selected.
  a.AN8 = pendrel::AngleDirectionCode(Angl_AspType_ComboBox->currentIndex(), a.AN8);
  WorkingMode(EventKind::FamModel) =
      ReadIndex(Angl_Continue_ComboBox, WorkingMode(EventKind::FamModel));
  // The orb alone decides: an exact angle is a moment.
  WorkingMode(EventKind::FamModel) = a.AN6 == 0 ? 1 : 0;
  // Must follow the line that derives the mode. An orb of 0 gives mode 1 and clears the direction
  // just read from the list; an orb of 2 gives mode 0 and keeps it.
  if (WorkingMode(EventKind::FamModel) == 1) a.AN8 = 0;

  auto& o = WorkingFields<EventKind::Orbit>();
  o.O1 = ReadIndex(Orbit_Rasw1_ComboBox2, o.O1);
  // Starts empty, so boxes 2 and 3 ticked alone give exactly the members 2 and 3.
  ObjectSet points;
  for (int i = 0; i < 6; ++i)
    if (Orbit_Orbit_CheckBox[static_cast<std::size_t>(i)]->isChecked()) points.Add(i);
  o.O3 = points;
  o.O4 = ReadAngle(Orbit_Orb_HEditMask1, o.O4);
  if (o.O4 == 0) WorkingMode(EventKind::Orbit) = 1;

  auto& p = WorkingFields<EventKind::PlanetaryPatterns>();
  p.F1 = ReadIndex(Figure_Rasw1_ComboBox, p.F1);
  p.F3 = ReadIndex(Figure_Rasw2_ComboBox, p.F3);
  // Items count from 0 and members from 1, so item 0 adds member 1. If the list has no items, F5
  // becomes empty.
  ObjectSet chosen;
  for (int i = 0; i < Figure_Kind_CheckListBox->count(); ++i)
    if (Figure_Kind_CheckListBox->Checked(i)) chosen.Add(i + 1);
  p.F5 = chosen;
  // The pattern orb passes through PatternOrb before it is stored, which the orbs of the angle and
  // orbit pages do not, so the stored value need not equal the typed one.
  p.F6 = pendrel::PatternOrb(ReadAngle(Figure_Orb_HEditMask, p.F6));
  // This list stores 0 when none is chosen.
  p.F7 = ReadIndex(Figure_Mera_ComboBox, 0);
}
