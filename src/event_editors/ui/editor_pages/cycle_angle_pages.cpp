// Pages 30 to 33: cycles and gravitation, functions of an angle between
// two objects, planetary hours and lunar days, and the experimental page.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/records/event_kind.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "shell/shell_entry_points.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::ObjectSet;

namespace {

// Positions in ComboBox_NumKind (the first two) and ComboBox4 (the last), so they must follow the
// item order given in BuildCyclePages. The four "Reserved" items at 21 to 24 hold the places that
// put "Triangle Wave" at 25; removing one would shift it to 24 and its controls would no longer
// appear.
constexpr int kStaticCycle = 4;
constexpr int kTriangleWave = 25;
constexpr int kPlanetaryHours = 0;

// Gives the panel a grid of its own and places it as a single row of the page. Controls added to
// the panel afterwards are shown and hidden with it, which UpdateCycleControls relies on.
void WithPanel(QWidget* page, QWidget* panel, const char* name) {
  panel->setObjectName(name);
  PageGrid(panel, {});
  AddRow(page, {}, panel);
}

}  // namespace

// Creates the controls that ShowCyclePages, ReadCyclePages and UpdateCycleControls work on, with
// `p` reused for one page after another. The change handlers lead to UpdateCycleControls, which
// touches several pages at once, also the ComboBox_TrsTime_Kind group that is not made here, so no
// connected list may change its index before those controls exist.
void TWW_EdEv::BuildCyclePages() {
  QWidget* p = Page(EventKind::CyclesGravitation);
  PageGrid(p, "Cycles/Gravitation");
  ComboBox_NumKind = AddCombo(p, "ComboBox_NumKind", "",
                              {"Const",
                               "Solar System Center of Mass (CM) -Radius",
                               "Solar System Center of Mass (CM) minus Jupiter- Longitude",
                               "Solar System Center of Mass (CM) rate of change (ROC) - Radius",
                               "Static Cycle",
                               "Under Construction",
                               "Gravitation Force (Geocentric)",
                               "Rate of Change (ROC) of Gravitation Force (Geocentric)",
                               "Tidal Force (Geocentric)",
                               "ROC of Tidal Force (Geocentric)",
                               "Gravitational Potential (Geocentric)",
                               "ROC of Gravitational Potential (Geocentric)",
                               "Gravitation Force (Heliocentric)",
                               "ROC of Gravitation Force (Heliocentric)",
                               "Tidal Force (Heliocentric)",
                               "ROC of Tidal Force (Heliocentric)",
                               "Gravitational Potential (Heliocentric)",
                               "ROC of Gravitational Potential (Heliocentric)",
                               "Solar System Center of Mass (CM) - Latitude",
                               "Solar System Center of Mass (CM)  out of Solar Surface",
                               "Tidal Force Horizontal (Geocentric)",
                               "Reserved",
                               "Reserved",
                               "Reserved",
                               "Reserved",
                               "Triangle Wave"});
  ComboBox_NumRasw = AddFrameCombo(p, "ComboBox_NumRasw", "");
  Panel13 = new QWidget(p);
  WithPanel(p, Panel13, "Panel13");
  NumInp_Num_Cycle =
      AddNumber(Panel13, "NumInp_Num_Cycle", "(positive in days/negative in bars)*T+");
  // A small start value other than zero; ShowCyclePages replaces it with NEV3.
  NumInp_Num_Cycle->SetValue(1e-08);
  HEditMask_Num_AddAngle = AddAngle(Panel13, "HEditMask_Num_AddAngle", "Sin(");
  // The period and cycle tools come with the page tools.
  BitBtn29 = AddButton(Panel13, "BitBtn29", "");
  BitBtn29->setText("Period");
  BitBtn29->setEnabled(false);
  ComboBox_NumObjGravit = AddCombo(
      p, "ComboBox_NumObjGravit", "",
      {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"});
  Label_Curvature = AddLabel(p, "Label_Curvature", "Curvature");
  NumInp2 = AddNumber(p, "NumInp2", "");
  BitBtn13 = AddButton(p, "BitBtn13", "");
  BitBtn13->setText("Create Cycle!");
  BitBtn13->setEnabled(false);
  // The Ruro Zuduv picker draws a cycle on the table's price history; its
  // cycle event becomes the current one.
  connect(BitBtn13, &QPushButton::clicked, this, [this] {
    // The same two conditions enable the button in UpdateCycleControls; they are tested again here
    // because either may have changed since that last ran.
    const auto& pick = pendrel::ShellEntryPoints().PickCycleEvent;
    if (!pick || dynamics_ == nullptr) return;
    pendrel::TEventDef event;
    // An event of another kind is dropped even when the picker reports success, since this page
    // can only show a cycle event.
    if (pick(*dynamics_, event) && event.T == EventKind::CyclesGravitation) SetCurrentEvent(event);
  });
  connect(ComboBox_NumKind, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateCycleControls(); });

  p = Page(EventKind::AngleDifference);
  PageGrid(p, "Angle Difference");
  ComboBox_NumAngl_Rasw = AddFrameCombo(p, "ComboBox_NumAngl_Rasw", "");
  // Both object lists start empty. ShowCyclePages looks objects up by item data, not by position,
  // so whatever fills the lists has to attach the object code to each item as its data.
  ComboBox_NumAngl_Obj1 = AddCombo(p, "ComboBox_NumAngl_Obj1", "", {});
  ComboBox_NumAngl_Obj2 = AddCombo(p, "ComboBox_NumAngl_Obj2", "", {});
  // The item order has to run parallel to AngleFunctionCoordinateCodes(), through which positions
  // and stored codes are converted in both directions.
  ComboBox_NumAngl_Mera =
      AddCombo(p, "ComboBox_NumAngl_Mera", "",
               {"Geo", "Helio", "Declination", "Phase", "In Mundo", "Geo Latitude",
                "Helio Latitude", "Distance to Earth", "Distance to Sun", "Right Ascension"});
  ComboBox_NumAngl_Kind =
      AddCombo(p, "ComboBox_NumAngl_Kind", "", {"Position", "Speed", "Acceleration"});
  // The position matters beyond the display: ReadCyclePages derives the event's mode from it, and
  // UpdateCycleControls tests for 18 and 19, the sine and cosine triangle waves. A new item
  // belongs at the end, as one put in the middle would change what later positions mean.
  ComboBox_NumAngl_Func = AddCombo(p, "ComboBox_NumAngl_Func", "",
                                   {"Value Itself",
                                    "Sin",
                                    "Cos",
                                    "Max",
                                    "Min",
                                    "Extremum",
                                    "Value=0",
                                    "Value=0 from S->N",
                                    "Value=0 from N->S",
                                    "North",
                                    "South",
                                    "Out of Bound (Decl>23.27 deg)",
                                    "Out of Bound North",
                                    "Out of Bound South",
                                    "Out of Bound + Max North Decl",
                                    "Out of Bound + Max South Decl",
                                    "Out of Bound + Max Decl",
                                    "Angle Separation (0..360 scale)",
                                    "Sin Triangle Wave",
                                    "Cos Triangle Wave",
                                    "Angle Separation (-180..+180 scale)",
                                    "Max North",
                                    "Min South",
                                    "Parallax"});
  SpinEdit_NumAngl_H = AddSpin(p, "SpinEdit_NumAngl_H", "H", 1, 300);
  Panel20 = new QWidget(p);
  WithPanel(p, Panel20, "Panel20");
  NumInp1 = AddNumber(Panel20, "NumInp1", "Curviture");
  HEditMask1 = AddAngle(Panel20, "HEditMask1", "Add Angle", true);
  BitBtn16 = AddButton(p, "BitBtn16", "");
  BitBtn16->setText("Standard Criteria");
  BindStandardCriteria(BitBtn16, 3);
  connect(ComboBox_NumAngl_Func, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateCycleControls(); });

  p = Page(EventKind::PlanetaryHours);
  PageGrid(p, "Transiting Planetary Hours/Lunar Days");
  ComboBox4 = AddCombo(p, "ComboBox4", "", {"Planetary Hours", "Lunar Day"});
  SpinEdit5 = AddSpin(p, "SpinEdit5", "", 1, 31);
  BitBtn_PlanetaryH_S = AddButton(p, "BitBtn_PlanetaryH_S", "");
  // The set is reached through a function instead of a stored reference, so it is looked up when
  // needed. The button works on PL_HOURS1 directly, which is why neither ShowCyclePages nor
  // ReadCyclePages mentions that field.
  BindSetButton(BitBtn_PlanetaryH_S,
                []() -> ObjectSet& { return WorkingFields<EventKind::PlanetaryHours>().PL_HOURS1; },
                0, 120, {});
  ComboBox15 = AddCombo(p, "ComboBox15", "", {"Position", "Ingress"});
  connect(ComboBox4, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { UpdateCycleControls(); });

  p = Page(EventKind::Experimental);
  PageGrid(p, "Experement.");
  ComboBox_Planetary_Time_Metric =
      AddCombo(p, "ComboBox_Planetary_Time_Metric", "", {"Geo", "Helio"});
  ComboBox_Planetary_Time_Func = AddCombo(p, "ComboBox_Planetary_Time_Func", "", {"Sin", "Cos"});
  // Walks over the addresses of the two member pointers, so that each new list is stored in its
  // member and the address also tells which object name it gets.
  for (QComboBox** list : {&ComboBox_Planetary_Time_Obj1, &ComboBox_Planetary_Time_Obj2}) {
    *list = AddCombo(p,
                     list == &ComboBox_Planetary_Time_Obj1 ? "ComboBox_Planetary_Time_Obj1"
                                                           : "ComboBox_Planetary_Time_Obj2",
                     "", {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"});
  }
  NumInp_Planetary_Time_Scale = AddNumber(p, "NumInp_Planetary_Time_Scale", "Scale");
  ComboBox__Planetary_Time_Algorithm =
      AddCombo(p, "ComboBox__Planetary_Time_Algorithm", "",
               {"Algorithm A", "Algorithm B", "Algorithm C", "Algorithm D"});
}

// Derives visibility from the current list positions alone and changes no event field, so it can
// be called repeatedly. Values in hidden controls are kept, and ReadCyclePages still reads them.
void TWW_EdEv::UpdateCycleControls() {
  // Position 2 is the third item, "Между" (between), the one choice that needs a second time and
  // the word "и" (and) before it.
  const bool between = ComboBox_TrsTime_Kind->currentIndex() == 2;
  MaskEdit_TrsTime_T2->setVisible(between);
  Label_TrsTime_And->setVisible(between);

  const int kind = ComboBox_NumKind->currentIndex();
  // Positions 6 to 17 run from the geocentric gravitation force to the rate of change of the
  // heliocentric potential. Kind 12, for example, shows the list of bodies, while kind 4, the
  // static cycle, hides it.
  ComboBox_NumObjGravit->setVisible(kind >= 6 && kind <= 17);
  // Both periodic kinds need period and angle; the triangle wave additionally shows its curvature.
  // Kind 4 thus shows Panel13 alone, kind 25 shows Panel13, NumInp2 and the label.
  Panel13->setVisible(kind == kStaticCycle || kind == kTriangleWave);
  NumInp2->setVisible(kind == kTriangleWave);
  Label_Curvature->setVisible(kind == kTriangleWave);

  const int function = ComboBox_NumAngl_Func->currentIndex();
  Panel20->setVisible(function == 18 || function == 19);

  BitBtn_PlanetaryH_S->setVisible(ComboBox4->currentIndex() == kPlanetaryHours);
  // Evaluated only when this method runs, so after a change of dynamics_ the button keeps its old
  // state until the next call.
  BitBtn13->setEnabled(dynamics_ != nullptr && pendrel::ShellEntryPoints().PickCycleEvent);
}

// Copies the working fields of the four event kinds into the controls, whichever kind is being
// edited; ReadCyclePages is the way back. A field added to one of the two usually needs its
// counterpart in the other.
void TWW_EdEv::ShowCyclePages() {
  auto& nev = WorkingFields<EventKind::CyclesGravitation>();
  ShowIndex(ComboBox_NumKind, nev.NEV1);
  ShowIndex(ComboBox_NumRasw, nev.NEV2);
  NumInp_Num_Cycle->SetValue(nev.NEV3);
  ShowAngle(HEditMask_Num_AddAngle, nev.NEV4);
  ShowIndex(ComboBox_NumObjGravit, nev.NEV8);
  NumInp2->SetValue(nev.NEV9);

  auto& na = WorkingFields<EventKind::AngleDifference>();
  ShowIndex(ComboBox_NumAngl_Rasw, na.NUMANGL1);
  // An object code missing from the list gives -1 and so clears the selection; ReadCyclePages then
  // leaves the stored code alone.
  ComboBox_NumAngl_Obj1->setCurrentIndex(ComboBox_NumAngl_Obj1->findData(na.NUMANGL2));
  ComboBox_NumAngl_Obj2->setCurrentIndex(ComboBox_NumAngl_Obj2->findData(na.NUMANGL3));
  // A coordinate the list does not offer leaves the list as it was.
  const int coordinate =
      pendrel::CoordinateItem(pendrel::AngleFunctionCoordinateCodes(), na.NUMANGL4);
  if (coordinate >= 0) ComboBox_NumAngl_Mera->setCurrentIndex(coordinate);
  ShowIndex(ComboBox_NumAngl_Kind, na.NUMANGL5);
  ShowIndex(ComboBox_NumAngl_Func, na.NUMANGL6);
  SpinEdit_NumAngl_H->setValue(na.NUMANGL7);
  NumInp1->SetValue(na.NUMANGL8);
  HEditMask1->SetValue(na.NUMANGL9);

  auto& ph = WorkingFields<EventKind::PlanetaryHours>();
  ShowIndex(ComboBox4, ph.PL_HOURS2);
  SpinEdit5->setValue(ph.PL_HOURS3);
  // The choice between position and ingress is kept as the mode of the event kind, not among the
  // PL_HOURS fields.
  ShowIndex(ComboBox15, WorkingMode(EventKind::PlanetaryHours));

  auto& metr = WorkingFields<EventKind::Experimental>();
  ShowIndex(ComboBox_Planetary_Time_Metric, metr.METR1);
  ShowIndex(ComboBox_Planetary_Time_Func, metr.METR11);
  ShowIndex(ComboBox_Planetary_Time_Obj1, metr.METR2);
  ShowIndex(ComboBox_Planetary_Time_Obj2, metr.METR3);
  NumInp_Planetary_Time_Scale->SetValue(metr.METR4);
  ShowIndex(ComboBox__Planetary_Time_Algorithm, metr.METR5);
  // Called explicitly because currentIndexChanged fires only on a real change: when the stored
  // position equals the one already shown, no handler would run.
  UpdateCycleControls();
}

// Writes the controls back into the working fields of the four kinds. Most helpers are also handed
// the field's present value, and the hand-written branches below likewise keep the old value when
// a control has nothing usable to offer.
void TWW_EdEv::ReadCyclePages() {
  auto& nev = WorkingFields<EventKind::CyclesGravitation>();
  nev.NEV1 = ReadIndex(ComboBox_NumKind, nev.NEV1);
  nev.NEV2 = ReadIndex(ComboBox_NumRasw, nev.NEV2);
  nev.NEV3 = NumInp_Num_Cycle->Value();
  nev.NEV4 = ReadAngle(HEditMask_Num_AddAngle, nev.NEV4);
  nev.NEV8 = ReadIndex(ComboBox_NumObjGravit, nev.NEV8);
  nev.NEV9 = NumInp2->Value();

  auto& na = WorkingFields<EventKind::AngleDifference>();
  na.NUMANGL1 = ReadIndex(ComboBox_NumAngl_Rasw, na.NUMANGL1);
  // Without a selection currentData() is an invalid variant whose toInt() is 0, so the test keeps
  // a stored object code from being replaced by 0. Codes must fit into a byte: 256 would be stored
  // as 0.
  if (ComboBox_NumAngl_Obj1->currentIndex() >= 0)
    na.NUMANGL2 = static_cast<std::uint8_t>(ComboBox_NumAngl_Obj1->currentData().toInt());
  if (ComboBox_NumAngl_Obj2->currentIndex() >= 0)
    na.NUMANGL3 = static_cast<std::uint8_t>(ComboBox_NumAngl_Obj2->currentData().toInt());
  na.NUMANGL4 = pendrel::CoordinateCode(pendrel::AngleFunctionCoordinateCodes(),
                                        ComboBox_NumAngl_Mera->currentIndex(), 0);
  na.NUMANGL5 = ReadIndex(ComboBox_NumAngl_Kind, na.NUMANGL5);
  na.NUMANGL6 = ReadIndex(ComboBox_NumAngl_Func, na.NUMANGL6);
  na.NUMANGL7 = ReadSpin(SpinEdit_NumAngl_H, na.NUMANGL7);
  na.NUMANGL8 = NumInp1->Value();
  // Text that does not pass as a valid angle leaves NUMANGL9 at its former value.
  if (auto v = HEditMask1->ValidValue(HEditMask1->Text())) na.NUMANGL9 = *v;
  // Must follow the reading of NUMANGL6 above, otherwise the mode would be derived from the
  // function chosen earlier.
  WorkingMode(EventKind::AngleDifference) = pendrel::AngleFunctionMode(na.NUMANGL6);

  auto& ph = WorkingFields<EventKind::PlanetaryHours>();
  ph.PL_HOURS2 = ReadIndex(ComboBox4, ph.PL_HOURS2);
  ph.PL_HOURS3 = ReadSpin(SpinEdit5, ph.PL_HOURS3);
  WorkingMode(EventKind::PlanetaryHours) =
      ReadIndex(ComboBox15, WorkingMode(EventKind::PlanetaryHours));

  auto& metr = WorkingFields<EventKind::Experimental>();
  metr.METR1 = ReadIndex(ComboBox_Planetary_Time_Metric, metr.METR1);
  metr.METR11 = ReadIndex(ComboBox_Planetary_Time_Func, metr.METR11);
  metr.METR2 = ReadIndex(ComboBox_Planetary_Time_Obj1, metr.METR2);
  metr.METR3 = ReadIndex(ComboBox_Planetary_Time_Obj2, metr.METR3);
  metr.METR4 = NumInp_Planetary_Time_Scale->Value();
  metr.METR5 = ReadIndex(ComboBox__Planetary_Time_Algorithm, metr.METR5);
  // This page has no control for a mode, so the mode is set to 0 on each reading.
  WorkingMode(EventKind::Experimental) = 0;
}
