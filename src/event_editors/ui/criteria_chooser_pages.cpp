// The pages of the criteria chooser and their pickers, in page order.
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>

#include "event_editors/ui/criteria_chooser.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "foundation/chart/object_set.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::ObjectSet;
using pendrel::TChooserState;
using namespace pendrel::editor_pages;

namespace {

// An item's place in this list becomes its index in Asp_ComboBox_Coord, so a new coordinate
// belongs at the end; put in the middle, it would shift the meaning of every index after it. The
// midpoints page spells out the first three of these items and the pictures page the first five,
// in the same order, so those low indexes agree across the three pages.
const std::initializer_list<std::string> kCoordinateItems = {
    "Geo Longitude",  "Right Asc.", "Helio Longitude", "Geo Latitude",  "Declination",
    "Helio Latitude", "Phase",      "In Mundo",        "Dec Longitude", "Sidereal"};
// ComboBox23 on the towards page and ComboBox24 on the waxing page are both filled from this list,
// so a change here alters two pages at once. The index does not give the size of the step: index 3
// is five degrees and index 4 is ten.
const std::initializer_list<std::string> kStepItems = {"1 degree",   "2 derees",   "3 derees",
                                                       "5 derees",   "10 degrees", "15 degrees",
                                                       "20 degrees", "30 degrees"};

// A button that stays down until pressed again ("each alone" when down).
QPushButton* AddToggle(QWidget* page, const char* name, const std::string& text, bool down) {
  // The button is made with an empty last argument and gets its caption through setText.
  // setCheckable has to come before setChecked, because Qt ignores setChecked on a button that is
  // not checkable, and a toggle asked to start down would then come up released.
  QPushButton* button = AddButton(page, name, {});
  button->setText(pendrel::platform::ToQt(text));
  button->setCheckable(true);
  button->setChecked(down);
  return button;
}

// The red circle beside an orb while the orb is extended.
QLabel* AddMarker(QWidget* page, const char* name) {
  QLabel* marker = AddLabel(page, name, "\xB7");
  marker->setStyleSheet("color: red; font-weight: bold");
  // The marker is built hidden and the page builders leave it so, which means a page starts
  // without the mark until the orb's extension turns it on.
  marker->setVisible(false);
  return marker;
}

// Items are appended in the order given, and that order is the row number that SetChecked takes.
// Since nothing is cleared first, a caller can add more rows afterwards, as the zodiacal page does
// for its distances.
void FillCheckList(TCheckListBox* list, std::initializer_list<std::string> items) {
  for (const std::string& item : items) list->AddItem(item);
}

// The FAM page's paint box: the window paints it.
class TFamPreviewBox : public QWidget {
 public:
  // The window is held as a plain pointer that the box does not own. That works because the box is
  // a child of one of the same window's pages, so it is not meant to outlive the owner. The class
  // declares no signals or slots and therefore needs no Q_OBJECT.
  TFamPreviewBox(TWWEv_Iter* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

 protected:
  // Qt lets a widget be painted only while it handles a paint event, so the drawing is reached
  // from here. Code that wants a new picture should call update() on the box and let Qt come back
  // through this method, not call PaintFamPreview itself.
  void paintEvent(QPaintEvent*) override { owner_->PaintFamPreview(*this); }

 private:
  TWWEv_Iter* owner_;
};

}  // namespace

// Gives the objects that a picker may offer, from three sources tried in order: the full range
// when objects are not restricted, the flags of the first program chart when the list stands on
// index 0, and otherwise RestrictedTransit from the chooser state. A null list and a list with no
// selection (index -1) both end at the last one.
ObjectSet TWWEv_Iter::AllowedObjects(const QComboBox* chart) const {
  // The unrestricted case is decided before the chart list is looked at, so without
  // RestrictObjects the Natal/Transit choice has no effect on what is offered. The range includes
  // both ends, hence the count minus one.
  if (!RestrictObjects) return ObjectSet::Range(0, pendrel::kChartObjectCount - 1);
  if (chart && chart->currentIndex() == 0) {
    ObjectSet natal;
    pendrel::ObjectSetFromFlags(pendrel::ProgramCharts()[0].ObjectFlags, natal);
    return natal;
  }
  return pendrel::ChooserState().RestrictedTransit;
}

// Builds the page in two stages: first the controls, from top to bottom, then the wiring of
// pickers, condition buttons and the orb button. The page widget must already stand in Pages,
// because the builder only looks it up. PageGrid is called before the first control is added, and
// the other page builders keep the same order.
void TWWEv_Iter::BuildAspectsPage() {
  QWidget* page = Pages[kAspectsPage];
  PageGrid(page, {});
  Asp_Label_Title = AddLabel(page, "Asp_Label_Title", "Objects make an aspect");
  // The three toggles of this page start down, so first objects, second objects and aspects are
  // each taken one by one until the user releases a button. They are independent of each other:
  // releasing one leaves the other two as they were.
  SpeedButton3 = AddToggle(page, "SpeedButton3", "Each alone", true);
  Asp_BitBtn1 = AddButton(page, "Asp_BitBtn1", {});
  Asp_ComboBox_Rasw1 = AddFrameCombo(page, "Asp_ComboBox_Rasw1", {});
  Asp_BitBtn_Cond1 = AddButton(page, "Asp_BitBtn_Cond1", {});
  Asp_Label_To = AddLabel(page, "Asp_Label_To", "to");
  SpeedButton5 = AddToggle(page, "SpeedButton5", "Each alone", true);
  Asp_BitBtn2 = AddButton(page, "Asp_BitBtn2", {});
  Asp_ComboBox_Rasw2 = AddFrameCombo(page, "Asp_ComboBox_Rasw2", {});
  Asp_BitBtn_Cond2 = AddButton(page, "Asp_BitBtn_Cond2", {});
  SpeedButton4 = AddToggle(page, "SpeedButton4", "Each alone", true);
  Asp_BitBtn3 = AddButton(page, "Asp_BitBtn3", "Aspects");
  Asp_Label_Coord = AddLabel(page, "Asp_Label_Coord", "Angle in");
  Asp_ComboBox_Coord = AddCombo(page, "Asp_ComboBox_Coord", {}, kCoordinateItems);
  // The same mode texts fill the combos of the aspects, midpoints and pictures pages, so one index
  // means the same mode on all three, and reordering the texts changes all three together.
  Asp_ComboBox_CM = AddCombo(page, "Asp_ComboBox_CM", {}, kAspectModeTexts);
  Asp_Label_Direction = AddLabel(page, "Asp_Label_Direction", "Direction");
  ComboBox13 = AddCombo(
      page, "ComboBox13", {},
      {"Do not use apply/separate", "Apply aspects only", "Separate aspects only", "Both"});
  Asp_ComboBox_FB = AddCombo(page, "Asp_ComboBox_FB", {},
                             {"Does not matter", "Front only", "Back only", "Front and Back"});
  Asp_ComboBox_OrbMode = AddCombo(page, "Asp_ComboBox_OrbMode", {}, {"Orb=", "Manually"});
  HEditMask1 = AddAngle(page, "HEditMask1", {});
  Asp_BitBtn_Orb = AddButton(page, "Asp_BitBtn_Orb", {});
  Asp_BitBtn_Orb->setText("Orb");
  Asp_SpinEdit_H = AddSpin(page, "Asp_SpinEdit_H", "H=", 1, 100000);
  SpeedButton_Motion = AddToggle(page, "SpeedButton_Motion", "Direct/Retrograde", false);
  // The spin box is made a child of this panel and the panel is then placed as one row, so hiding
  // or showing the panel takes the spin box along with it. The panel does not come from a helper
  // that receives a name, so its object name is set by hand.
  Panel_Copies1 = new QWidget(page);
  Panel_Copies1->setObjectName("Panel_Copies1");
  SpinEdit_Copies1 = AddSpin(Panel_Copies1, "SpinEdit_Copies1", "Num of Copies", 1, 20);
  AddRow(page, {}, Panel_Copies1);
  Shape_Ext1 = AddMarker(page, "Shape_Ext1");

  // What is passed is a pointer to a member, not the address of a condition. The button is thereby
  // tied to a field of the chooser state, which outlives the window, so the condition is still
  // there when the chooser is opened again.
  AddConditionButton(Asp_BitBtn_Cond1, &TChooserState::AspectFirstCondition);
  AddConditionButton(Asp_BitBtn_Cond2, &TChooserState::AspectSecondCondition);
  // The picker gets a function instead of a finished set. The lambda reads the chart list each
  // time it runs, so a switch between Natal and Transit, or a change of RestrictObjects after the
  // page was built, is taken into account. A set computed here would be frozen at its value during
  // construction.
  AddPicker(Asp_BitBtn1, &TChooserState::AspectFirst, 0, 100,
            [this] { return AllowedObjects(Asp_ComboBox_Rasw1); });
  AddPicker(Asp_BitBtn2, &TChooserState::AspectSecond, 0, 100,
            [this] { return AllowedObjects(Asp_ComboBox_Rasw2); });
  AddPicker(Asp_BitBtn3, &TChooserState::AspectAspects, 1, 100,
            [this] { return AllowedAspects(); });
  // EditOrbStep takes no argument, and the step button of the FAM page calls it as well, so the
  // method cannot learn from the call which of the two buttons was pressed. Keep that in mind
  // before wiring a third button to it.
  connect(Asp_BitBtn_Orb, &QPushButton::clicked, this, [this] { EditOrbStep(); });
}

void TWWEv_Iter::BuildMidpointsPage() {
  QWidget* page = Pages[kMidpointsPage];
  PageGrid(page, {});
  Mid_Label_Title = AddLabel(page, "Mid_Label_Title", "An object aspects the midpoint of two");
  Mid_BitBtn1 = AddButton(page, "Mid_BitBtn1", {});
  Mid_Label_Plus = AddLabel(page, "Mid_Label_Plus", "/");
  Mid_BitBtn2 = AddButton(page, "Mid_BitBtn2", {});
  Mid_ComboBox_Rasw1 = AddFrameCombo(page, "Mid_ComboBox_Rasw1", {});
  SpeedButton2 = AddToggle(page, "SpeedButton2", "Each alone", true);
  Mid_BitBtn3 = AddButton(page, "Mid_BitBtn3", {});
  Mid_ComboBox_Rasw2 = AddFrameCombo(page, "Mid_ComboBox_Rasw2", {});
  SpeedButton1 = AddToggle(page, "SpeedButton1", "Each alone", true);
  Mid_BitBtn4 = AddButton(page, "Mid_BitBtn4", "Aspects");
  Mid_Label_Coord = AddLabel(page, "Mid_Label_Coord", "Angle in");
  // These three items match indexes 0 to 2 of kCoordinateItems. Keep them in that order if an item
  // is added, so that an index read here does not mean another coordinate than on the aspects
  // page.
  Mid_ComboBox_Coord =
      AddCombo(page, "Mid_ComboBox_Coord", {}, {"Geo Longitude", "Right Asc.", "Helio Longitude"});
  Mid_ComboBox_CM = AddCombo(page, "Mid_ComboBox_CM", {}, kAspectModeTexts);
  Mid_Label_Orb = AddLabel(page, "Mid_Label_Orb", "Orb");
  Mid_HEditMask_Orb = AddAngle(page, "Mid_HEditMask_Orb", {});
  Mid_HEditMask_Orb->SetValue(1.0);
  Mid_CheckListBox_H = AddCheckList(page, "Mid_CheckListBox_H", "Harmonics");
  Shape_Ext2 = AddMarker(page, "Shape_Ext2");
  AddPicker(Mid_BitBtn1, &TChooserState::MidpointFirst, 0, 100,
            [this] { return AllowedObjects(Mid_ComboBox_Rasw1); });
  // The second picker deliberately shares Mid_ComboBox_Rasw1 with the first: both ends of a
  // midpoint come from one chart, so both are offered the same objects. The third object, which
  // aspects the midpoint, has its own list in Mid_ComboBox_Rasw2.
  AddPicker(Mid_BitBtn2, &TChooserState::MidpointSecond, 0, 100,
            [this] { return AllowedObjects(Mid_ComboBox_Rasw1); });
  AddPicker(Mid_BitBtn3, &TChooserState::MidpointThird, 0, 100,
            [this] { return AllowedObjects(Mid_ComboBox_Rasw2); });
  AddPicker(Mid_BitBtn4, &TChooserState::MidpointAspects, 1, 100,
            [this] { return AllowedAspects(); });
}

void TWWEv_Iter::BuildPositionPage() {
  QWidget* page = Pages[kPositionPage];
  PageGrid(page, {});
  Pos_Label_Title = AddLabel(page, "Pos_Label_Title", "An object enters a sign or a house");
  SpeedButton6 = AddToggle(page, "SpeedButton6", "Each alone", true);
  Pos_BitBtn_Objects = AddButton(page, "Pos_BitBtn_Objects", {});
  // This toggle covers signs and houses together, while SpeedButton6 covers the objects. Both
  // start down.
  SpeedButton7 = AddToggle(page, "SpeedButton7", "Each sign and house alone", true);
  Pos_Label_In = AddLabel(page, "Pos_Label_In", "IN");
  Pos_BitBtn_Signs = AddButton(page, "Pos_BitBtn_Signs", {});
  Pos_SignsNone = AddButton(page, "Pos_SignsNone", {});
  Pos_SignsNone->setText("0");
  Pos_SignsAll = AddButton(page, "Pos_SignsAll", {});
  Pos_SignsAll->setText("12");
  Pos_Label_Or = AddLabel(page, "Pos_Label_Or", "or");
  Pos_BitBtn_Houses = AddButton(page, "Pos_BitBtn_Houses", {});
  Pos_HousesNone = AddButton(page, "Pos_HousesNone", {});
  Pos_HousesNone->setText("0");
  Pos_HousesAll = AddButton(page, "Pos_HousesAll", {});
  Pos_HousesAll->setText("12");
  Pos_Label_Use = AddLabel(page, "Pos_Label_Use", "Use");
  Pos_ComboBox_Houses =
      AddCombo(page, "Pos_ComboBox_Houses", {}, {"Natal Houses", "Transit Houses"});
  Pos_ComboBox_Rasw = AddFrameCombo(page, "Pos_ComboBox_Rasw", {});
  Pos_Label_Coord = AddLabel(page, "Pos_Label_Coord", "Angle in");
  // These indexes are private to this page and must not be mixed with those of kCoordinateItems.
  // The sidereal choice is index 2 here and 9 there, and "In Mundo" is 3 here and 7 there.
  Pos_ComboBox_Coord =
      AddCombo(page, "Pos_ComboBox_Coord", {}, {"Geo", "Helio", "Siderial", "In Mundo"});
  Pos_Label_Mera = AddLabel(page, "Pos_Label_Mera", "Mera");
  Pos_ComboBox_Mode = AddCombo(page, "Pos_ComboBox_Mode", {}, {"Position", "Ingress"});
  AddPicker(Pos_BitBtn_Objects, &TChooserState::PositionObjects, 0, 100,
            [this] { return AllowedObjects(Pos_ComboBox_Rasw); });
  // Signs and houses are numbered from 1, so the sets run from 1 to 12, unlike object sets, which
  // start at 0. Modes 2 and 3 tell the picker which of the two it shows. These ranges depend
  // neither on the chart list nor on RestrictObjects.
  AddPicker(Pos_BitBtn_Signs, &TChooserState::PositionSigns, 2, 100,
            [] { return ObjectSet::Range(1, 12); });
  AddPicker(Pos_BitBtn_Houses, &TChooserState::PositionHouses, 3, 100,
            [] { return ObjectSet::Range(1, 12); });
  // Shared by the four shortcut buttons. It writes straight into the chooser state, past the
  // pickers, and so has to refresh the captions itself; otherwise the sign or house button would
  // go on showing the former set.
  const auto set_to = [this](ObjectSet TChooserState::*set, ObjectSet value) {
    pendrel::ChooserState().*set = value;
    RefreshPickerCaptions();
  };
  // set_to is a local of this builder, so each connection keeps its own copy. Captured by
  // reference, it would be gone by the time the user clicks. The empty braces stand for an empty
  // set, which is what the button marked 0 leaves behind.
  connect(Pos_SignsNone, &QPushButton::clicked, this,
          [set_to] { set_to(&TChooserState::PositionSigns, {}); });
  connect(Pos_SignsAll, &QPushButton::clicked, this,
          [set_to] { set_to(&TChooserState::PositionSigns, ObjectSet::Range(1, 12)); });
  connect(Pos_HousesNone, &QPushButton::clicked, this,
          [set_to] { set_to(&TChooserState::PositionHouses, {}); });
  connect(Pos_HousesAll, &QPushButton::clicked, this,
          [set_to] { set_to(&TChooserState::PositionHouses, ObjectSet::Range(1, 12)); });
}

void TWWEv_Iter::BuildPatternsPage() {
  QWidget* page = Pages[kPatternsPage];
  PageGrid(page, {});
  Pat_Label_Title = AddLabel(page, "Pat_Label_Title", "Objects make the pattern:");
  Pat_BitBtn1 = AddButton(page, "Pat_BitBtn1", {});
  Pat_ComboBox_Rasw1 = AddFrameCombo(page, "Pat_ComboBox_Rasw1", {});
  Pat_BitBtn2 = AddButton(page, "Pat_BitBtn2", {});
  Pat_ComboBox_Rasw2 = AddFrameCombo(page, "Pat_ComboBox_Rasw2", {});
  Pat_Label_Orb = AddLabel(page, "Pat_Label_Orb", "Orb");
  HEditMask3 = AddAngle(page, "HEditMask3", {});
  HEditMask3->SetValue(3.0);
  // The two check boxes live in the group's own layout and are made directly, so their object
  // names are set by hand, and the group is added to the page as a single row. Check boxes in a
  // group box do not exclude each other: both patterns may be ticked, or neither.
  Pat_GroupBox = new QGroupBox("Pattern", page);
  Pat_GroupBox->setObjectName("Pat_GroupBox");
  auto* box = new QVBoxLayout(Pat_GroupBox);
  CheckBox9 = new QCheckBox("Grand Trine", Pat_GroupBox);
  CheckBox9->setObjectName("CheckBox9");
  CheckBox9->setChecked(true);
  CheckBox10 = new QCheckBox("Grand Square", Pat_GroupBox);
  CheckBox10->setObjectName("CheckBox10");
  box->addWidget(CheckBox9);
  box->addWidget(CheckBox10);
  AddRow(page, {}, Pat_GroupBox);
  AddPicker(Pat_BitBtn1, &TChooserState::PatternFirst, 0, 100,
            [this] { return AllowedObjects(Pat_ComboBox_Rasw1); });
  AddPicker(Pat_BitBtn2, &TChooserState::PatternSecond, 0, 100,
            [this] { return AllowedObjects(Pat_ComboBox_Rasw2); });
}

void TWWEv_Iter::BuildCoordinatesPage() {
  QWidget* page = Pages[kCoordinatesPage];
  PageGrid(page, {});
  Crd_BitBtn = AddButton(page, "Crd_BitBtn", {});
  Crd_ComboBox_Rasw = AddFrameCombo(page, "Crd_ComboBox_Rasw", {});
  Crd_ComboBox_Coord =
      AddCombo(page, "Crd_ComboBox_Coord", "Coordinate", {"Geo", "Helio", "Phase"});
  // The list mixes minutes and degrees, so an index has to be translated before it is used as a
  // step: index 0 is ten minutes, index 3 is one degree and index 7 is ten degrees.
  Crd_ComboBox_Step =
      AddCombo(page, "Crd_ComboBox_Step", "Step",
               {"10 min", "15 min", "30 min", "1 deg", "2 deg", "3 deg", "5 deg", "10 deg"});
  Crd_CheckBox_Presence = AddCheck(page, "Crd_CheckBox_Presence", "Presence");
  AddPicker(Crd_BitBtn, &TChooserState::CoordinateObjects, 0, 100,
            [this] { return AllowedObjects(Crd_ComboBox_Rasw); });
}

void TWWEv_Iter::BuildRetrogradesPage() {
  QWidget* page = Pages[kRetrogradesPage];
  PageGrid(page, {});
  Ret_BitBtn = AddButton(page, "Ret_BitBtn", {});
  Ret_ComboBox_Rasw = AddFrameCombo(page, "Ret_ComboBox_Rasw", {});
  Ret_CheckBox_Retro = AddCheck(page, "Ret_CheckBox_Retro", "Retrograde");
  Ret_CheckBox_Retro->setChecked(true);
  Ret_CheckBox_Direct = AddCheck(page, "Ret_CheckBox_Direct", "Direct");
  // This picker takes its objects from AllowedRetrogrades and does not hand over the page's chart
  // list, unlike the pickers that go through AllowedObjects.
  AddPicker(Ret_BitBtn, &TChooserState::RetrogradeObjects, 0, 100,
            [this] { return AllowedRetrogrades(); });
}

void TWWEv_Iter::BuildFamPage() {
  QWidget* page = Pages[kFamPage];
  PageGrid(page, "The Angle Between Any Two Planets Is:");
  Fam_BitBtn1 = AddButton(page, "Fam_BitBtn1", {});
  Fam_ComboBox_Rasw1 = AddFrameCombo(page, "Fam_ComboBox_Rasw1", {});
  Fam_BitBtn2 = AddButton(page, "Fam_BitBtn2", {});
  Fam_ComboBox_Rasw2 = AddFrameCombo(page, "Fam_ComboBox_Rasw2", {});
  Fam_CheckListBox_Coord = AddCheckList(page, "Fam_CheckListBox_Coord", "Coordinates");
  // The first seven items equal those of the coordinates page, but from index 7 the lists part:
  // here index 7 is 8 degrees, there it is 10. The last item, index 15, is no step at all but the
  // manual choice, so a new step must go before it and will move that index.
  Fam_ComboBox_Step =
      AddCombo(page, "Fam_ComboBox_Step", "Step=",
               {"10 min", "15 min", "30 min", "1 deg", "2 deg", "3 deg", "5 deg", "8 deg", "10 deg",
                "12 deg", "15 deg", "20 deg", "30 deg", "45 deg", "60 deg", "Manually"});
  Fam_BitBtn_Step = AddButton(page, "Fam_BitBtn_Step", {});
  Fam_BitBtn_Step->setText("Step");
  Fam_ComboBox_Overlap = AddCombo(page, "Fam_ComboBox_Overlap", "Orb=", {});
  // The factor is the orb as a share of the step. With a step of 10 and a factor of 0.5, the slice
  // around 10 reaches from 5 to 15 and the one around 20 from 15 to 25, so they just touch. With
  // 0.75 they reach from 2.5 to 17.5 and from 12.5 to 27.5 and share 5 degrees.
  Fam_ComboBox_Overlap->addItem("0.5   Step  (non overlapped intrevals)");
  // Follows the 0.5 entry, so these seventeen factors take the indexes 1 to 17; the factor 1.0,
  // for example, is index 8. The shorter factors are padded with a space to four characters. The
  // factor is wrapped in a QString because two plain C strings cannot be joined with a plus sign.
  for (const char* factor : {"0.55", "0.6 ", "0.65", "0.7 ", "0.75", "0.8 ", "0.9 ", "1.0 ", "1.1 ",
                             "1.2 ", "1.3 ", "1.4 ", "1.5 ", "1.75", "2.0 ", "3.0 ", "4.0 "})
    Fam_ComboBox_Overlap->addItem(QString(factor) + "  Step  (overlapped intrevals)");
  Fam_ComboBox_Apply = AddCombo(page, "Fam_ComboBox_Apply", {}, {"All", "Appl/Sep"});
  Fam_CheckBox_Position = AddCheck(page, "Fam_CheckBox_Position", "Position");
  Fam_CheckBox_Aspects = AddCheck(page, "Fam_CheckBox_Aspects", "Aspects between Planets");
  Fam_CheckBox_Angle = AddCheck(page, "Fam_CheckBox_Angle", "Angle");
  Fam_CheckBox_Angle->setChecked(true);
  Fam_CheckBox_Middle = AddCheck(page, "Fam_CheckBox_Middle", "Middle Points");
  Panel_Copies2 = new QWidget(page);
  Panel_Copies2->setObjectName("Panel_Copies2");
  SpinEdit_Copies2 = AddSpin(Panel_Copies2, "SpinEdit_Copies2", "Num of Copies", 1, 20);
  AddRow(page, {}, Panel_Copies2);
  // The box is handed two pointers: the window that paints it and the page that is its Qt parent
  // and deletes it.
  Fam_PaintBox = new TFamPreviewBox(this, page);
  Fam_PaintBox->setObjectName("Fam_PaintBox");
  // A plain widget without a layout has no size hint of its own, so without a minimum size the
  // layout could squeeze the preview down to nothing.
  Fam_PaintBox->setMinimumSize(379, 68);
  AddRow(page, {}, Fam_PaintBox);
  Shape_Ext3 = AddMarker(page, "Shape_Ext3");
  AddPicker(Fam_BitBtn1, &TChooserState::FamFirst, 0, 100,
            [this] { return AllowedObjects(Fam_ComboBox_Rasw1); });
  // The limit here is 200, where the first picker has 100. The parameter is an eight-bit unsigned
  // number, so 255 is the largest value that fits; 300 would silently become 44.
  AddPicker(Fam_BitBtn2, &TChooserState::FamSecond, 0, 200,
            [this] { return AllowedObjects(Fam_ComboBox_Rasw2); });
  connect(Fam_BitBtn_Step, &QPushButton::clicked, this, [this] { EditOrbStep(); });
  // Connected last on purpose: the first item added to an empty combo box already changes its
  // current index, and an earlier connection would then have called update() through Fam_PaintBox
  // while it was still null. update() only schedules a paint, so several changes in a row can end
  // in one repaint.
  const auto repaint = [this] { Fam_PaintBox->update(); };
  connect(Fam_ComboBox_Step, &QComboBox::currentIndexChanged, this, repaint);
  connect(Fam_ComboBox_Overlap, &QComboBox::currentIndexChanged, this, repaint);
}

void TWWEv_Iter::BuildPicturesPage() {
  QWidget* page = Pages[kPicturesPage];
  PageGrid(page, {});
  Pic_BitBtn1 = AddButton(page, "Pic_BitBtn1", "Picture");
  Pic_ComboBox_Rasw1 = AddFrameCombo(page, "Pic_ComboBox_Rasw1", {});
  Pic_BitBtn2 = AddButton(page, "Pic_BitBtn2", "Aspected");
  Pic_ComboBox_Rasw2 = AddFrameCombo(page, "Pic_ComboBox_Rasw2", {});
  Pic_BitBtn3 = AddButton(page, "Pic_BitBtn3", "Aspects");
  Pic_ComboBox_Mode = AddCombo(page, "Pic_ComboBox_Mode", {}, kAspectModeTexts);
  // The same order as the first five entries of kCoordinateItems, so indexes 0 to 4 agree with the
  // aspects page. The five later coordinates are not offered here.
  Pic_ComboBox_Coord =
      AddCombo(page, "Pic_ComboBox_Coord", "Angle in",
               {"Geo Longitude", "Right Asc.", "Helio Longitude", "Geo Latitude", "Declination"});
  Pic_HEditMask_Orb = AddAngle(page, "Pic_HEditMask_Orb", "Orb");
  Pic_HEditMask_Orb->SetValue(1.0);
  Pic_SpinEdit_H = AddSpin(page, "Pic_SpinEdit_H", "H=", 1, 100);
  // The three sizes are independent check boxes, so any mix can be ticked, including none. At the
  // start only the three-planet one is on.
  CheckBox19 = AddCheck(page, "CheckBox19", "1 planet");
  CheckBox11 = AddCheck(page, "CheckBox11", "2 planets");
  CheckBox12 = AddCheck(page, "CheckBox12", "3 planets");
  CheckBox12->setChecked(true);
  Shape_Ext4 = AddMarker(page, "Shape_Ext4");
  AddPicker(Pic_BitBtn1, &TChooserState::PictureObjects, 0, 100,
            [this] { return AllowedObjects(Pic_ComboBox_Rasw1); });
  AddPicker(Pic_BitBtn2, &TChooserState::PictureSecond, 0, 100,
            [this] { return AllowedObjects(Pic_ComboBox_Rasw2); });
  AddPicker(Pic_BitBtn3, &TChooserState::PictureAspects, 1, 100,
            [this] { return AllowedAspects(); });
}

void TWWEv_Iter::BuildBackFrontPage() {
  QWidget* page = Pages[kBackFrontPage];
  PageGrid(page, {});
  BF_BitBtn1 = AddButton(page, "BF_BitBtn1", {});
  BF_ComboBox_Rasw1 = AddFrameCombo(page, "BF_ComboBox_Rasw1", {});
  BF_ComboBox_Mode = AddCombo(page, "BF_ComboBox_Mode", {}, {"Front Of", "Back To"});
  BF_BitBtn2 = AddButton(page, "BF_BitBtn2", {});
  BF_ComboBox_Rasw2 = AddFrameCombo(page, "BF_ComboBox_Rasw2", {});
  BF_SpinEdit_Max = AddSpin(page, "BF_SpinEdit_Max", "Max Angle", 1, 180);
  // The value must be set after AddSpin has given the box its range. A QSpinBox starts with 0 to
  // 99 and cuts larger values to fit, so 175 would end up as 99 if it were set before the range.
  BF_SpinEdit_Max->setValue(175);
  AddPicker(BF_BitBtn1, &TChooserState::BackFrontFirst, 0, 100,
            [this] { return AllowedObjects(BF_ComboBox_Rasw1); });
  AddPicker(BF_BitBtn2, &TChooserState::BackFrontSecond, 0, 100,
            [this] { return AllowedObjects(BF_ComboBox_Rasw2); });
}

void TWWEv_Iter::BuildTowardsPage() {
  QWidget* page = Pages[kTowardsPage];
  PageGrid(page, {});
  TF_BitBtn1 = AddButton(page, "TF_BitBtn1", {});
  TF_ComboBox_Rasw1 = AddFrameCombo(page, "TF_ComboBox_Rasw1", {});
  TF_ComboBox_Mode = AddCombo(page, "TF_ComboBox_Mode", {}, {"towards", "from", "both"});
  TF_BitBtn2 = AddButton(page, "TF_BitBtn2", {});
  TF_ComboBox_Rasw2 = AddFrameCombo(page, "TF_ComboBox_Rasw2", {});
  TF_SpinEdit_H = AddSpin(page, "TF_SpinEdit_H", "H", 1, 1000);
  ComboBox23 = AddCombo(page, "ComboBox23", "Step", kStepItems);
  TF_CheckListBox_Coord = AddCheckList(page, "TF_CheckListBox_Coord", "Coordinates");
  // The speed page uses the same first four coordinates and the waxing page adds a fifth after
  // them, so rows 0 to 3 mean the same on all three pages, apart from a longer caption on one of
  // them.
  FillCheckList(TF_CheckListBox_Coord, {"Geo", "Helio", "Phase", "In Mundo"});
  AddPicker(TF_BitBtn1, &TChooserState::TowardsFirst, 0, 100,
            [this] { return AllowedObjects(TF_ComboBox_Rasw1); });
  AddPicker(TF_BitBtn2, &TChooserState::TowardsSecond, 0, 100,
            [this] { return AllowedObjects(TF_ComboBox_Rasw2); });
}

void TWWEv_Iter::BuildPhasesPage() {
  QWidget* page = Pages[kPhasesPage];
  PageGrid(page, {});
  Ph_BitBtn = AddButton(page, "Ph_BitBtn", {});
  Ph_ComboBox_Rasw = AddFrameCombo(page, "Ph_ComboBox_Rasw", {});
  Ph_CheckBox_Sub = AddCheck(page, "Ph_CheckBox_Sub", "Subdivision");
  // The offer is fixed at objects 1 to 9. It ignores RestrictObjects and the chart list beside the
  // button, so the user can pick an object here that a restricted page would not show.
  AddPicker(Ph_BitBtn, &TChooserState::PhaseObjects, 0, 100, [] { return ObjectSet::Range(1, 9); });
}

void TWWEv_Iter::BuildStelliumPage() {
  QWidget* page = Pages[kStelliumPage];
  PageGrid(page, {});
  St_BitBtn = AddButton(page, "St_BitBtn", {});
  St_ComboBox_Rasw = AddFrameCombo(page, "St_ComboBox_Rasw", {});
  St_ComboBox_Mode = AddCombo(page, "St_ComboBox_Mode", {},
                              {"Center of Gravity located ...", "Anywhere on Zodiac"});
  St_ComboBox_Step = AddCombo(page, "St_ComboBox_Step", "Step",
                              {"1 deg", "2 deg", "3 deg", "4 deg", "5 deg", "10 deg"});
  // The three numbers of this page have ranges and starting values of their own: at least 2
  // planets and 5 to begin with, a sector of 1 to 170 starting at 120, and a divisor of 2 to 150
  // starting at 10. The divisor's lower bound of 2 also keeps zero out.
  St_SpinEdit_Min = AddSpin(page, "St_SpinEdit_Min", "Minimum planets in stellium", 2, 100);
  St_SpinEdit_Min->setValue(5);
  St_SpinEdit_Max = AddSpin(page, "St_SpinEdit_Max", "Maximum Sector", 1, 170);
  St_SpinEdit_Max->setValue(120);
  St_SpinEdit_Divide = AddSpin(page, "St_SpinEdit_Divide", "Divide on", 2, 150);
  St_SpinEdit_Divide->setValue(10);
  St_CheckBox_Geo = AddCheck(page, "St_CheckBox_Geo", "Geo");
  St_CheckBox_Geo->setChecked(true);
  St_CheckBox_Helio = AddCheck(page, "St_CheckBox_Helio", "Helio");
  St_BitBtn_H = AddButton(page, "St_BitBtn_H", {});
  // Harmonics go through their own button helper, not through AddPicker, because the set holds
  // harmonic numbers and not objects, aspects, signs or houses. The angle value page does the same
  // with WaveHarmonics, so the two pages keep separate choices.
  AddHarmonicsButton(St_BitBtn_H, &pendrel::TChooserState::StelliumHarmonics);
  AddPicker(St_BitBtn, &TChooserState::StelliumObjects, 0, 100,
            [this] { return AllowedObjects(St_ComboBox_Rasw); });
}

void TWWEv_Iter::BuildZodiacalPage() {
  QWidget* page = Pages[kZodiacalPage];
  PageGrid(page, {});
  SpeedButton13 = AddToggle(page, "SpeedButton13", "Each alone", true);
  ZA_BitBtn1 = AddButton(page, "ZA_BitBtn1", {});
  ZA_ComboBox_Rasw1 = AddFrameCombo(page, "ZA_ComboBox_Rasw1", {});
  ZA_BitBtn_Cond1 = AddButton(page, "ZA_BitBtn_Cond1", {});
  SpeedButton14 = AddToggle(page, "SpeedButton14", "Each alone", true);
  ZA_BitBtn2 = AddButton(page, "ZA_BitBtn2", {});
  ZA_ComboBox_Rasw2 = AddFrameCombo(page, "ZA_ComboBox_Rasw2", {});
  ZA_BitBtn_Cond2 = AddButton(page, "ZA_BitBtn_Cond2", {});
  ZA_ComboBox_Kind = AddCombo(page, "ZA_ComboBox_Kind", {},
                              {"Zodiacal aspect", "House aspect", "Siderial aspect"});
  ZA_ComboBox_Houses = AddCombo(page, "ZA_ComboBox_Houses", {}, {"Natal Houses", "Transit Houses"});
  SpeedButton15 = AddToggle(page, "SpeedButton15", "Each alone", true);
  ZA_CheckListBox_Dist = AddCheckList(page, "ZA_CheckListBox_Dist", "Distance");
  // Three captions are written out and the loop adds "4 th" to "12 th" after them, which makes
  // twelve rows. Row i therefore stands for distance i + 1: row 0 is the same sign and row 11 the
  // twelfth. The fill must come before the loop, or the rows would no longer follow this rule.
  FillCheckList(ZA_CheckListBox_Dist, {"The same Sign", "Next Sign", "3 rd Sign"});
  for (int n = 4; n <= 12; ++n) ZA_CheckListBox_Dist->AddItem(std::to_string(n) + " th");
  ZA_BitBtn_AllDist = AddButton(page, "ZA_BitBtn_AllDist", {});
  ZA_BitBtn_AllDist->setText("All");
  AddConditionButton(ZA_BitBtn_Cond1, &TChooserState::ZodiacalFirstCondition);
  AddConditionButton(ZA_BitBtn_Cond2, &TChooserState::ZodiacalSecondCondition);
  AddPicker(ZA_BitBtn1, &TChooserState::ZodiacalFirst, 0, 100,
            [this] { return AllowedObjects(ZA_ComboBox_Rasw1); });
  AddPicker(ZA_BitBtn2, &TChooserState::ZodiacalSecond, 0, 100,
            [this] { return AllowedObjects(ZA_ComboBox_Rasw2); });
  // Only sets ticks, whatever was ticked before; pressing it again does not clear them. The loop
  // asks the list for its length, so it keeps working if rows are added.
  connect(ZA_BitBtn_AllDist, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < ZA_CheckListBox_Dist->count(); ++i)
      ZA_CheckListBox_Dist->SetChecked(i, true);
  });
}

void TWWEv_Iter::BuildAngleValuePage() {
  QWidget* page = Pages[kAngleValuePage];
  PageGrid(page, {});
  AV_BitBtn1 = AddButton(page, "AV_BitBtn1", {});
  AV_BitBtn2 = AddButton(page, "AV_BitBtn2", {});
  AV_ComboBox_Measure =
      AddCombo(page, "AV_ComboBox_Measure", {}, {"Position", "Velocity", "Acceleration"});
  AV_CheckBox_Angle = AddCheck(page, "AV_CheckBox_Angle", "Angle Difference");
  AV_CheckBox_Angle->setChecked(true);
  CheckBox33 = AddCheck(page, "CheckBox33", "Sin/Cos");
  CheckBox36 = AddCheck(page, "CheckBox36", "Max");
  CheckBox37 = AddCheck(page, "CheckBox37", "Min");
  AV_CheckBox_Extremum = AddCheck(page, "AV_CheckBox_Extremum", "Extremum");
  AV_CheckBox_Zero = AddCheck(page, "AV_CheckBox_Zero", "=0");
  // The separation variants sit in a group of their own, made by hand as on the patterns page.
  // None of them starts ticked, and more than one can be on at once.
  auto* separation = new QGroupBox("Angle Separation", page);
  separation->setObjectName("AV_GroupBox_Separation");
  auto* box = new QVBoxLayout(separation);
  CheckBox34 = new QCheckBox("Triangle Wave", separation);
  CheckBox34->setObjectName("CheckBox34");
  AV_CheckBox_360 = new QCheckBox("0..360", separation);
  AV_CheckBox_360->setObjectName("AV_CheckBox_360");
  AV_CheckBox_180 = new QCheckBox("-180..+180", separation);
  AV_CheckBox_180->setObjectName("AV_CheckBox_180");
  for (QCheckBox* check : {CheckBox34, AV_CheckBox_360, AV_CheckBox_180}) box->addWidget(check);
  AddRow(page, {}, separation);
  AV_CheckBox_Position = AddCheck(page, "AV_CheckBox_Position", "Position");
  AV_CheckBox_Position->setChecked(true);
  AV_CheckBox_Angles = AddCheck(page, "AV_CheckBox_Angles", "Angles");
  AV_CheckBox_Angles->setChecked(true);
  AV_CheckListBox_Coord = AddCheckList(page, "AV_CheckListBox_Coord", "Coordinates");
  // The row order differs from the towards, speed and waxing pages: Declination is row 2 here,
  // which pushes Phase to row 3 and In Mundo to row 4. Code that reads rows by number cannot be
  // shared with those pages unchanged.
  FillCheckList(AV_CheckListBox_Coord,
                {"Geo", "Helio", "Declination", "Phase", "In Mundo (for intrday)"});
  AV_BitBtn_H = AddButton(page, "AV_BitBtn_H", {});
  AddHarmonicsButton(AV_BitBtn_H, &pendrel::TChooserState::WaveHarmonics);
  // The page has no Natal/Transit list, hence the null. With RestrictObjects set, both pickers
  // then offer RestrictedTransit; without it, they offer the full range. The other pages without
  // such a list pass null for the same reason.
  AddPicker(AV_BitBtn1, &TChooserState::AngleValueFirst, 0, 100,
            [this] { return AllowedObjects(nullptr); });
  AddPicker(AV_BitBtn2, &TChooserState::AngleValueSecond, 0, 100,
            [this] { return AllowedObjects(nullptr); });
}

// Builds two pages in one go, each with its own grid, so a control must be added to the right one
// of the two widgets.
void TWWEv_Iter::BuildCalendarPages() {
  QWidget* days = Pages[kDaysPage];
  PageGrid(days, {});
  Days_CheckListBox = AddCheckList(days, "Days_CheckListBox", "Days");
  FillCheckList(Days_CheckListBox, {"Days of Week", "Days of Month  (1..31)"});
  // The rows have to exist before one of them can be ticked, so this stays below the fill. Row 0
  // is the days of the week; the days of the month start unticked.
  Days_CheckListBox->SetChecked(0, true);
  QWidget* hours = Pages[kHoursPage];
  PageGrid(hours, {});
  PH_ComboBox_Mode = AddCombo(hours, "PH_ComboBox_Mode", {}, {"Position", "Ingress"});
  PH_BitBtn = AddButton(hours, "PH_BitBtn", "Planets");
}

void TWWEv_Iter::BuildArtificialPage() {
  QWidget* page = Pages[kArtificialPage];
  PageGrid(page, {});
  Art_BitBtn_Transit = AddButton(page, "Art_BitBtn_Transit", "Transit");
  Art_BitBtn_Aspects = AddButton(page, "Art_BitBtn_Aspects", "Aspects");
  Art_ComboBox_Coord = AddCombo(page, "Art_ComboBox_Coord", {}, {"Geocentic", "Heliocentric"});
  Art_HEditMask_Orb = AddAngle(page, "Art_HEditMask_Orb", "Orb=");
  Art_HEditMask_Orb->SetValue(15);
  Art_PageControl = new QTabWidget(page);
  Art_PageControl->setObjectName("Art_PageControl");
  // The inner tabs are created without a parent, and addTab further down takes them over, after
  // which the tab widget deletes them. Until that call nothing owns them, so there should be no
  // early return in between.
  auto* natal = new QWidget;
  PageGrid(natal, {});
  Art_BitBtn_Natal = AddButton(natal, "Art_BitBtn_Natal", "to Natal");
  Art_Panel_Chart = AddLabel(natal, "Art_Panel_Chart", {});
  Art_Button_Natal = AddButton(natal, "Art_Button_Natal", {});
  Art_Button_Natal->setText("Natal Data");
  Art_PageControl->addTab(natal, "Natal Chart");
  auto* fixed = new QWidget;
  PageGrid(fixed, {});
  Art_ComboBox_Sign = AddCombo(fixed, "Art_ComboBox_Sign", {},
                               {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra",
                                "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"});
  Art_ComboBox_Sign->setCurrentIndex(0);
  Art_HEditMask_Degree = AddAngle(fixed, "Art_HEditMask_Degree", {});
  Art_HEditMask_Degree->SetValue(10);
  Art_PageControl->addTab(fixed, "Fixed Point");
  AddRow(page, {}, Art_PageControl);
  // The transit and natal pickers both pass null, so under a restriction even the natal one offers
  // the transit objects and not the flags of the natal chart. Their limit is 200, as for the
  // aspects picker of this page.
  AddPicker(Art_BitBtn_Transit, &TChooserState::ArtificialTransit, 0, 200,
            [this] { return AllowedObjects(nullptr); });
  AddPicker(Art_BitBtn_Natal, &TChooserState::ArtificialNatal, 0, 200,
            [this] { return AllowedObjects(nullptr); });
  // A fixed choice of aspects 1 to 5, in place of the AllowedAspects used by the aspects,
  // midpoints and pictures pages.
  AddPicker(Art_BitBtn_Aspects, &TChooserState::ArtificialAspects, 1, 200,
            [] { return ObjectSet::Range(1, 5); });
  // The key chart page's date button opens the same editor. There is one window chart behind both
  // pages, so an edit made here also counts there.
  connect(Art_Button_Natal, &QPushButton::clicked, this, [this] { EditWindowChart(); });
}

void TWWEv_Iter::BuildGravitationSpeedPages() {
  QWidget* gravitation = Pages[kGravitationPage];
  PageGrid(gravitation, {});
  Gr_BitBtn = AddButton(gravitation, "Gr_BitBtn", {});
  Gr_CheckListBox = AddCheckList(gravitation, "Gr_CheckListBox", {});
  // The rows form two blocks of six, geocentric and then heliocentric, with the same measures in
  // the same order. Adding 6 leads from a geocentric row to its counterpart: row 2 is the
  // geocentric tidal force and row 8 the heliocentric one. Within each block a measure is followed
  // directly by its rate of change, so the odd rows are the rates.
  FillCheckList(
      Gr_CheckListBox,
      {"Gravitation Force (Geocentric)", "Rate of Change (ROC) of Gravitation Force (Geocentric)",
       "Tidal Force (Geocentric)", "ROC of Tidal Force (Geocentric)",
       "Gravitational Potential (Geocentric)", "ROC of Gravitational Potential (Geocentric)",
       "Gravitation Force (Heliocentric)",
       "Rate of Change (ROC) of Gravitation Force (Heliocentric)", "Tidal Force (Heliocentric)",
       "ROC of Tidal Force (Heliocentric)", "Gravitational Potential (Heliocentric)",
       "ROC of Gravitational Potential (Heliocentric)"});
  Gr_CheckListBox->SetChecked(0, true);
  AddPicker(Gr_BitBtn, &TChooserState::GravitationObjects, 0, 200,
            [] { return ObjectSet::Range(0, 9); });
  QWidget* speed = Pages[kSpeedPage];
  PageGrid(speed, {});
  Sp_BitBtn = AddButton(speed, "Sp_BitBtn", {});
  Sp_CheckListBox_Coord = AddCheckList(speed, "Sp_CheckListBox_Coord", "Coordinates");
  FillCheckList(Sp_CheckListBox_Coord, {"Geo", "Helio", "Phase", "In Mundo (for intraday)"});
  Sp_SpinEdit_Grades = AddSpin(speed, "Sp_SpinEdit_Grades", "Amount of grades", 2, 15);
  Sp_SpinEdit_Grades->setValue(5);
  // Objects 0 to 14 whatever RestrictObjects says, a wider offer than the 0 to 9 of the
  // gravitation page.
  AddPicker(Sp_BitBtn, &TChooserState::SpeedObjects, 0, 200,
            [] { return ObjectSet::Range(0, 14); });
}

void TWWEv_Iter::BuildWaxingPage() {
  QWidget* page = Pages[kWaxingPage];
  PageGrid(page, {});
  WW_BitBtn1 = AddButton(page, "WW_BitBtn1", {});
  WW_BitBtn2 = AddButton(page, "WW_BitBtn2", {});
  CheckListBox3 = AddCheckList(page, "CheckListBox3", "Coordinates");
  FillCheckList(CheckListBox3, {"Geo", "Helio", "Phase", "In Mundo", "Declination"});
  CheckBox20 = AddCheck(page, "CheckBox20", "Waning");
  CheckBox20->setChecked(true);
  CheckBox21 = AddCheck(page, "CheckBox21", "Waxing");
  CheckBox21->setChecked(true);
  CheckBox32 = AddCheck(page, "CheckBox32", "Use graded orb");
  ComboBox24 = AddCombo(page, "ComboBox24", "Step", kStepItems);
  // Index 5 of kStepItems is 15 degrees (1, 2, 3, 5, 10, 15). An item inserted before it would
  // quietly change the starting step of this page.
  ComboBox24->setCurrentIndex(5);
  // The harmonic runs from 1 to 1000 as on the towards page; the aspects page goes up to 100000
  // and the pictures page stops at 100.
  WW_SpinEdit_H = AddSpin(page, "WW_SpinEdit_H", "H", 1, 1000);
  AddPicker(WW_BitBtn1, &TChooserState::WaxingFirst, 0, 100,
            [this] { return AllowedObjects(nullptr); });
  AddPicker(WW_BitBtn2, &TChooserState::WaxingSecond, 0, 100,
            [this] { return AllowedObjects(nullptr); });
}

void TWWEv_Iter::BuildFundamentalsPage() {
  QWidget* page = Pages[kFundamentalsPage];
  PageGrid(page, {});
  Fund_BitBtn_File = AddButton(page, "Fund_BitBtn_File", {});
  Fund_BitBtn_File->setText("...");
  Fund_Edit_Name = new QLineEdit(page);
  Fund_Edit_Name->setObjectName("Fund_Edit_Name");
  Fund_Edit_Name->setReadOnly(true);
  AddRow(page, "Fundamentals", Fund_Edit_Name);
  Fund_ComboBox_Type =
      AddCombo(page, "Fund_ComboBox_Type", {}, {"Continue Event", "Instantaneous Event "});
  Fund_ComboBox_Type->setCurrentIndex(0);
  // Makes one number field and sets its limits before its value, so the starting value never meets
  // the limits a fresh field happens to have. The lambda is used only while the page is built, so
  // copying the page pointer is enough.
  const auto number = [page](const char* name, const std::string& label, double min, double max,
                             double value) {
    TNumInp* edit = AddNumber(page, name, label);
    edit->SetMin(min);
    edit->SetMax(max);
    edit->SetValidate(true);
    edit->SetValue(value);
    return edit;
  };
  // Range bounds may be negative, so their limit is applied on both sides of zero. Lags are
  // counted in days and begin at 0, so their limit is applied only at the top.
  constexpr double kRangeLimit = 10'000'000;
  constexpr double kLagLimit = 1'000'000;
  Fund_NumInp_Low = number("Fund_NumInp_Low", "Range", -kRangeLimit, kRangeLimit, 0);
  // The label is left empty because the field is the upper end of the range labelled on the field
  // before it. The two fields check only their own limits: nothing here stops a user from entering
  // a low bound above the high one.
  Fund_NumInp_High = number("Fund_NumInp_High", {}, -kRangeLimit, kRangeLimit, 1000);
  Fund_ComboBox_Range = AddCombo(page, "Fund_ComboBox_Range", {},
                                 {"No Range", "Inside Interval", "Outside Interval"});
  Fund_ComboBox_Range->setCurrentIndex(0);
  // The starting values describe the lags 0, 5, 10 and so on up to 100 days.
  Fund_NumInp_MinLag = number("Fund_NumInp_MinLag", "Min lag (days)", 0, kLagLimit, 0);
  Fund_NumInp_Step = number("Fund_NumInp_Step", "Step (days)", 0, kLagLimit, 5);
  Fund_NumInp_MaxLag = number("Fund_NumInp_MaxLag", "Max lag (days)", 0, kLagLimit, 100);
  Fund_CheckBox_Value = AddCheck(page, "Fund_CheckBox_Value", "Value");
  Fund_CheckBox_Value->setChecked(true);
  Fund_CheckBox_Ln = AddCheck(page, "Fund_CheckBox_Ln", "Ln (Value)");
  Fund_CheckBox_Roc = AddCheck(page, "Fund_CheckBox_Roc", "ROC");
  connect(Fund_BitBtn_File, &QPushButton::clicked, this, [this] { ChooseFundamentalsFile(); });
}

void TWWEv_Iter::BuildBetweenPage() {
  QWidget* page = Pages[kBetweenPage];
  PageGrid(page, {});
  Bt_BitBtn1 = AddButton(page, "Bt_BitBtn1", {});
  Bt_BitBtn2 = AddButton(page, "Bt_BitBtn2", {});
  CheckBox14 = AddCheck(page, "CheckBox14", "Between");
  CheckBox14->setChecked(true);
  CheckBox13 = AddCheck(page, "CheckBox13", "Apply/Separate");
  Bt_SpinEdit_Max = AddSpin(page, "Bt_SpinEdit_Max", "Maxangle", 5, 180);
  Bt_SpinEdit_Max->setValue(120);
  AddPicker(Bt_BitBtn1, &TChooserState::BetweenFirst, 0, 100,
            [this] { return AllowedObjects(nullptr); });
  AddPicker(Bt_BitBtn2, &TChooserState::BetweenSecond, 0, 100,
            [this] { return AllowedObjects(nullptr); });
}

void TWWEv_Iter::BuildKeyChartPage() {
  QWidget* page = Pages[kKeyChartPage];
  PageGrid(page, {});
  KC_Panel_Chart = AddLabel(page, "KC_Panel_Chart", {});
  KC_Button_Chart = AddButton(page, "KC_Button_Chart", {});
  KC_Button_Chart->setText("Key Chart Date");
  KC_BitBtn_Date = AddButton(page, "KC_BitBtn_Date", {});
  KC_BitBtn_Date->setText("...");
  KC_Button_AddChart = AddButton(page, "KC_Button_AddChart", {});
  KC_Button_AddChart->setText("Add this chart");
  // Starts disabled and is not enabled in this builder. It is the key chart page's own way of
  // adding, since the window's common add button does not serve this page.
  KC_Button_AddChart->setEnabled(false);
  KC_ComboBox_Combine = AddCombo(page, "KC_ComboBox_Combine", {}, {"Summation", "Multiplication "});
  auto* added = new QGroupBox("Charts added", page);
  added->setObjectName("KC_GroupBox_Charts");
  // The list gets its layout through an unnamed QVBoxLayout on the next line. The group box owns
  // that layout as soon as it is constructed with it, so no pointer needs to be kept.
  KC_ListBox_Charts = new QListWidget(added);
  KC_ListBox_Charts->setObjectName("KC_ListBox_Charts");
  (new QVBoxLayout(added))->addWidget(KC_ListBox_Charts);
  AddRow(page, {}, added);
  KC_ComboBox_Coord = AddCombo(page, "KC_ComboBox_Coord", {}, {"Geo", "Helio"});
  KC_ComboBox_Coord->setCurrentIndex(0);
  // The tab widget and its two pages stay local variables: the page owns the tab widget, and
  // addTab hands over both inner pages. Only the controls that are read later are kept as members.
  auto* inner = new QTabWidget(page);
  inner->setObjectName("KC_PageControl");
  auto* dignity = new QWidget;
  PageGrid(dignity, {});
  KC_BitBtn_Dignity = AddButton(dignity, "KC_BitBtn_Dignity", {});
  KC_CheckBox_Sign = AddCheck(dignity, "KC_CheckBox_Sign", "in Sign");
  KC_CheckBox_Triplicity = AddCheck(dignity, "KC_CheckBox_Triplicity", "Triplicity");
  KC_CheckBox_Cardinality = AddCheck(dignity, "KC_CheckBox_Cardinality", "Cardinality");
  for (QCheckBox* check : {KC_CheckBox_Sign, KC_CheckBox_Triplicity, KC_CheckBox_Cardinality})
    check->setChecked(true);
  KC_CheckListBox_Dignity = AddCheckList(dignity, "KC_CheckListBox_Dignity", {});
  // Twelve rows, one for each rulership system, known afterwards by their row number. Append a new
  // system at the end, so that the existing numbers keep their meaning. None of the rows is ticked
  // here, unlike the three check boxes above.
  FillCheckList(KC_CheckListBox_Dignity,
                {"Classical Ruler", "Detriment", "Egiptian Terms", "Ptolemey Terms", "Faces",
                 "Decanates", "Exaltation", "Fall", "Modern Ruler", "Modernd Detriment",
                 "Classical Duads", "Modern Duads"});
  inner->addTab(dignity, "Position and Dignity");
  auto* angles = new QWidget;
  PageGrid(angles, {});
  KC_BitBtn_Angles = AddButton(angles, "KC_BitBtn_Angles", "Planets");
  KC_CheckBox_Angle = AddCheck(angles, "KC_CheckBox_Angle", "Angle");
  KC_CheckBox_Degree = AddCheck(angles, "KC_CheckBox_Degree", "Position in degree");
  KC_HEditMask_Orb = AddAngle(angles, "KC_HEditMask_Orb", "Orb=");
  KC_HEditMask_Orb->SetValue(5);
  inner->addTab(angles, "Angles/Position in Degree");
  AddRow(page, {}, inner);
  AddPicker(KC_BitBtn_Angles, &TChooserState::KeyChartAngleObjects, 0, 200,
            [this] { return AllowedObjects(nullptr); });
  AddPicker(KC_BitBtn_Dignity, &TChooserState::KeyChartDignityObjects, 0, 200,
            [this] { return AllowedObjects(nullptr); });
  connect(KC_Button_Chart, &QPushButton::clicked, this, [this] { EditWindowChart(); });
  connect(KC_Button_AddChart, &QPushButton::clicked, this, [this] { AddKeyChart(); });
  // The menu is a child of the button that opens it, so both are destroyed together and the
  // pointer held by the click handler stays valid as long as a click can happen.
  auto* dates = new QMenu(KC_BitBtn_Date);
  dates->setObjectName("KC_PopupMenu_Dates");
  // Only the position of a caption is passed on, as the argument of SetKeyChartDate. The captions
  // and the dates in that method must therefore be kept in the same order.
  const char* const items[] = {"October 28, 1929", "October 19, 1987", "October 6, 2008",
                               "September 15, 2008"};
  // The loop bound has to match the number of captions. The index is captured by value, so each
  // menu entry keeps its own number from 0 to 3; a reference would point to a loop variable that
  // no longer exists when the user picks an entry.
  for (int i = 0; i < 4; ++i)
    connect(dates->addAction(items[i]), &QAction::triggered, this,
            [this, i] { SetKeyChartDate(i); });
  // popup() shows the menu at the mouse pointer and returns at once, while the menu is still open.
  // That is why the menu lives on the heap under the button and is not a local object of the
  // handler.
  connect(KC_BitBtn_Date, &QPushButton::clicked, this, [dates] { dates->popup(QCursor::pos()); });
}

void TWWEv_Iter::BuildDoubleRisesPages() {
  QWidget* dp = Pages[kDoublePositionPage];
  PageGrid(dp, {});
  DP_BitBtn1 = AddButton(dp, "DP_BitBtn1", {});
  DP_BitBtn2 = AddButton(dp, "DP_BitBtn2", {});
  // Both division combos carry the same four items in the same order, so equal indexes mean equal
  // divisions. Keep the two lists alike when changing one.
  DP_ComboBox_Div1 =
      AddCombo(dp, "DP_ComboBox_Div1", {},
               {"Position in Zodiac", "Position in Decanate", "Cardinality", "Triplicity"});
  DP_ComboBox_Div2 =
      AddCombo(dp, "DP_ComboBox_Div2", {},
               {"Position in Zodiac", "Position in Decanate", "Cardinality", "Triplicity"});
  DP_ComboBox_Coord = AddCombo(dp, "DP_ComboBox_Coord", {}, {"Geo", "Helio", "In Mundo"});
  AddPicker(DP_BitBtn1, &TChooserState::DoubleFirst, 0, 100,
            [this] { return AllowedObjects(nullptr); });
  AddPicker(DP_BitBtn2, &TChooserState::DoubleSecond, 0, 100,
            [this] { return AllowedObjects(nullptr); });
  QWidget* rb = Pages[kRisesPage];
  PageGrid(rb, {});
  RB_BitBtn1 = AddButton(rb, "RB_BitBtn1", {});
  RB_BitBtn2 = AddButton(rb, "RB_BitBtn2", {});
  ComboBox25 = AddFrameCombo(rb, "ComboBox25", {});
  // AllowedObjects treats index 0 as the natal chart, so index 1 makes the page start on the
  // transit side. The two pickers below share this one list, so both sides of the comparison are
  // drawn from the same chart.
  ComboBox25->setCurrentIndex(1);
  AddPicker(RB_BitBtn1, &TChooserState::RisesFirst, 0, 100,
            [this] { return AllowedObjects(ComboBox25); });
  AddPicker(RB_BitBtn2, &TChooserState::RisesSecond, 0, 100,
            [this] { return AllowedObjects(ComboBox25); });
}

void TWWEv_Iter::BuildOptionsPage() {
  QWidget* page = Pages[kOptionsPage];
  PageGrid(page, {});
  GroupBox_Ext = new QGroupBox("Extended Orb Optimization", page);
  GroupBox_Ext->setObjectName("GroupBox_Ext");
  // The spin box belongs to the group box, and the group is added to the page as one row. The
  // lowest value, 0, stands for no extension.
  SpinEdit_Ext = AddSpin(GroupBox_Ext, "SpinEdit_Ext", "Extended Region", 0, 500);
  // The suffix is only shown: value() still returns the bare number, so 50 % is read as 50 and has
  // to be divided by 100 wherever a fraction is wanted.
  SpinEdit_Ext->setSuffix(" %");
  AddRow(page, {}, GroupBox_Ext);
}
