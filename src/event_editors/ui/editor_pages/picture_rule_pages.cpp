// Pages 16 to 21: planetary-picture aspects, the first planet before
// another, interception, zodiac and house receptions and the ruler's status.
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include "event_editors/event_page_conversions.h"
#include "event_editors/ui/editor_pages/page_controls.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/records/event_kind.h"
#include "foundation/ui/mask_edits.h"

using namespace pendrel::editor_pages;
using pendrel::EventKind;
using pendrel::ObjectSet;

namespace {

// The position of a text in this list matters: the list built from it is shown from and read back
// into WorkingMode(EventKind::PictureAspects) by index, so swapping the two entries would swap the
// meaning of stored events.
const std::initializer_list<std::string> kContinueTexts = {
    "Find the time when the aspect is in orb", "Find the culmination of the aspect"};

// A list whose items carry object numbers: shown at the item of the number,
// read as the chosen item's number (the old one when none is chosen).
void ShowObjectItem(QComboBox* combo, int object) {
  // findData gives -1 when no item carries the number, and setting index -1 clears the choice.
  // ReadObjectItem then returns the old number, so an object that the list doesn't offer survives
  // being shown and read back unchanged.
  combo->setCurrentIndex(combo->findData(object));
}
// Returns the number stored with the item, not its position: if the fourth item carries 10, the
// result is 10, not 3. Each item therefore needs its number as item data, since an item without
// data would convert to 0. The cast keeps numbers from 0 to 255 only.
std::uint8_t ReadObjectItem(const QComboBox* combo, std::uint8_t old) {
  return combo->currentIndex() < 0 ? old : static_cast<std::uint8_t>(combo->currentData().toInt());
}

}  // namespace

// Creates the widgets that ShowPicturePages and ReadPicturePages dereference without a check, so
// it has to run before either of them. The object lists start with no items here, and until they
// have some, ShowObjectItem finds nothing to select.
void TWW_EdEv::BuildPicturePages() {
  QWidget* p = Page(EventKind::PictureAspects);
  PageGrid(p, "Planetary Picture Aspects");
  // The names jump from Obj3 to Obj5, while BitBtn_Pict_Obj4 is a separate button for a whole set.
  // Slot 3 of the arrays is therefore the Obj5 and Sign5 pair, which the show and read code
  // matches with PT35 and PT65.
  const char* objects[] = {"ComboBox_Pict_Obj1", "ComboBox_Pict_Obj2", "ComboBox_Pict_Obj3",
                           "ComboBox_Pict_Obj5"};
  const char* signs[] = {"ComboBox_Pict_Sign1", "ComboBox_Pict_Sign2", "ComboBox_Pict_Sign3",
                         "ComboBox_Pict_Sign5"};
  for (std::size_t i = 0; i < 4; ++i) {
    ComboBox_Pict_Sign[i] =
        AddCombo(p, signs[i], "", {"+", "-", "0", "+1/2", "-1/2", "+1/3", "-1/3"});
    ComboBox_Pict_Obj[i] = AddCombo(p, objects[i], "", {});
  }
  HEditMask_Pict_Offset = AddAngle(p, "HEditMask_Pict_Offset", "+");
  ComboBox_Pict_Kind1 = AddFrameCombo(p, "ComboBox_Pict_Kind1", "");
  BitBtn_Pict_Asp = AddButton(p, "BitBtn_Pict_Asp", "Aspects");
  // The button gets a function that returns the set, not a reference taken now, so the working
  // fields are looked up each time the function is called. The same pattern serves the other set
  // and object buttons, whose fields the show and read methods leave alone.
  BindSetButton(BitBtn_Pict_Asp,
                []() -> ObjectSet& { return WorkingFields<EventKind::PictureAspects>().PT7; }, 1,
                100, {});
  ComboBox_Pict_Kind2 = AddFrameCombo(p, "ComboBox_Pict_Kind2", "");
  BitBtn_Pict_Obj4 = AddButton(p, "BitBtn_Pict_Obj4", "Planets");
  BindSetButton(BitBtn_Pict_Obj4,
                []() -> ObjectSet& { return WorkingFields<EventKind::PictureAspects>().PT8; }, 0,
                100, {});
  HEditMask_Pict_Orb = AddAngle(p, "HEditMask_Pict_Orb", "Orb=");
  SpinEdit_Pict_H = AddSpin(p, "SpinEdit_Pict_H", "H=", 1, 12);
  // These items are not stored by position. CoordinateItem and CoordinateCode translate between
  // position and stored code through PictureCoordinateCodes, so the order here must agree with
  // that table.
  ComboBox_Pict_Zodiac =
      AddCombo(p, "ComboBox_Pict_Zodiac", "",
               {"Geo Longitude", "Right Asc", "Helio Longitude", "Geo Latitude", "Declination"});
  ComboBox_Pict_Cont = AddCombo(p, "ComboBox_Pict_Cont", "", kContinueTexts);

  p = Page(EventKind::FirstBefore);
  PageGrid(p, "First Planet Before");
  ComboBox_First_Rasw = AddFrameCombo(p, "ComboBox_First_Rasw", "");
  ComboBox_First_Obj1 = AddCombo(p, "ComboBox_First_Obj1", "", {});
  ComboBox_First_Obj2 = AddCombo(p, "ComboBox_First_Obj2", "is the first before", {});

  p = Page(EventKind::Interception);
  PageGrid(p, "Intercepted House");
  // The chosen inner tab is itself data: its index is stored in IPL4, 0 for the planet tab and 1
  // for the house tab. The order of the addTab calls must not change.
  PageControl_Intercepted = new QTabWidget(p);
  PageControl_Intercepted->setObjectName("PageControl_Intercepted");
  auto* in_house = new QWidget(PageControl_Intercepted);
  PageControl_Intercepted->addTab(in_house, "Planet in Intercepted House");
  auto* house = new QWidget(PageControl_Intercepted);
  PageControl_Intercepted->addTab(house, "House Is Intercepted");
  AddRow(p, {}, PageControl_Intercepted);
  ComboBox_Intercept_Rasw = AddFrameCombo(in_house, "ComboBox_Intercept_Rasw", "");
  BitBtn_Intercept_Obj = AddButton(in_house, "BitBtn_Intercept_Obj", "Planet");
  // Besides its own field IPL2, the button is given IPL1, the same field that
  // ComboBox_Intercept_Rasw edits.
  BindObjectButton(
      BitBtn_Intercept_Obj,
      []() -> std::uint8_t& { return WorkingFields<EventKind::Interception>().IPL2; },
      FrameOf<EventKind::Interception>(&pendrel::EventFields<EventKind::Interception>::IPL1));
  BitBtn_Intercepted_House = AddButton(house, "BitBtn_Intercepted_House", "Houses");
  BindSetButton(
      BitBtn_Intercepted_House,
      []() -> ObjectSet& { return WorkingFields<EventKind::Interception>().IPL5; }, 3, 12, {},
      "Intercepted Houses");
  // The parent is the outer page and not one of the inner tabs, so this choice stays available
  // whichever tab is open.
  ComboBox_Intercept_HouseFrom =
      AddCombo(p, "ComboBox_Intercept_HouseFrom", "Houses from Chart", {"Natal", "Transit"});

  p = Page(EventKind::ZodiacReception);
  PageGrid(p, "Zodiac Reception");
  Zod_Recept_Rasw = AddFrameCombo(p, "Zod_Recept_Rasw", "");
  ZodReception_Obj1 = AddCombo(p, "ZodReception_Obj1", "", {});
  ZodReception_Obj2 = AddCombo(p, "ZodReception_Obj2", "", {});

  p = Page(EventKind::HouseReception);
  PageGrid(p, "House Reception");
  House_Recept_Rasw = AddFrameCombo(p, "House_Recept_Rasw", "");
  HReception_H1 = AddSpin(p, "HReception_H1", "", 1, 12);
  HReception_H2 = AddSpin(p, "HReception_H2", "", 1, 12);

  p = Page(EventKind::RuleStatus);
  PageGrid(p, "Rule of");
  Hous_Rule_Stattus_Rasw = AddFrameCombo(p, "Hous_Rule_Stattus_Rasw", "");
  ComboBox_Rule_Use_House_From =
      AddCombo(p, "ComboBox_Rule_Use_House_From", "House From", {"Natal", "Transit"});
  Rule_H = AddSpin(p, "Rule_H", "House", 1, 12);
  // The item order is shared with the inner tabs created below, because the item index is used
  // directly as the tab index. ReadPicturePages also relies on it, testing for 4 and 5 as the two
  // dignity kinds. A new kind needs an item and a tab at the same position.
  Rule_Kind = AddCombo(p, "Rule_Kind", "",
                       {"In Zodiac", "In House", "Direct/Retrograde", "Aspect to another Rule",
                        "Zodiac position Dignity", "House Position Dignity", "Intercepted"});
  PageControl1 = new QTabWidget(p);
  PageControl1->setObjectName("PageControl1");
  AddRow(p, {}, PageControl1);
  // addTab appends, so the order in which this helper is called decides the tab indexes.
  auto tab = [this](const char* caption) {
    auto* page = new QWidget(PageControl1);
    PageControl1->addTab(page, caption);
    return page;
  };
  QWidget* zodiac = tab("In Zodiac");
  Rule_In_Zod = AddButton(zodiac, "Rule_In_Zod", "Signs");
  BindSetButton(Rule_In_Zod,
                []() -> ObjectSet& { return WorkingFields<EventKind::RuleStatus>().RS4; }, 2, 100,
                {});
  QWidget* in_h = tab("In House");
  Rule_In_H = AddButton(in_h, "Rule_In_H", "Houses");
  BindSetButton(Rule_In_H,
                []() -> ObjectSet& { return WorkingFields<EventKind::RuleStatus>().RS5; }, 3, 100,
                {});
  QWidget* motion = tab("Direct/Retrograde");
  Rule_DirRetro = AddCombo(motion, "Rule_DirRetro", "", {"Direct", "Retrograde"});
  QWidget* aspect = tab("Aspect to another Rule");
  Rule_H1 = AddSpin(aspect, "Rule_H1", "rule of", 1, 12);
  Rule_Asp = AddButton(aspect, "Rule_Asp", "Aspects");
  BindSetButton(Rule_Asp, []() -> ObjectSet& { return WorkingFields<EventKind::RuleStatus>().RS8; },
                1, 100, {});
  Rule_Orb = AddAngle(aspect, "Rule_Orb", "Orb");
  // Both dignity tabs offer the same texts in the same order because both lists edit the single
  // field RS10.
  const std::initializer_list<std::string> dignities = {"Dignity", "Exalted", "Detrement", "Fall"};
  QWidget* zodiac_dignity = tab("Zodiac Position Dignity");
  ComboBox_SRule_Dignity1 = AddCombo(zodiac_dignity, "ComboBox_SRule_Dignity1", "", dignities);
  QWidget* house_dignity = tab("House position Dignity");
  ComboBox_SRule_Dignity2 = AddCombo(house_dignity, "ComboBox_SRule_Dignity2", "", dignities);
  // This tab stays empty but is needed: kind 6 must have a page of its own, otherwise
  // setCurrentIndex(6) would be ignored and the previous kind's controls would stay visible.
  tab("Intercepted");
  // Only the status kind switches the inner pages.
  PageControl1->tabBar()->setEnabled(false);
  // The signal comes for changes made by the user and by code alike. It carries -1 when the choice
  // is cleared, and the open tab is then kept.
  connect(Rule_Kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int kind) {
    if (kind >= 0) PageControl1->setCurrentIndex(kind);
  });
}

// Copies the working fields into the widgets and leaves the fields themselves unchanged.
void TWW_EdEv::ShowPicturePages() {
  auto& pt = WorkingFields<EventKind::PictureAspects>();
  const std::uint8_t objects[] = {pt.PT1, pt.PT2, pt.PT3, pt.PT35};
  const std::uint8_t factors[] = {pt.PT4, pt.PT5, pt.PT6, pt.PT65};
  for (std::size_t i = 0; i < 4; ++i) {
    // Object numbers are looked up as item data here, whereas the object lists of the first-before
    // and zodiac reception pages go through ShowIndex and ReadIndex, without any lookup of item
    // data.
    ShowObjectItem(ComboBox_Pict_Obj[i], objects[i]);
    ShowIndex(ComboBox_Pict_Sign[i], factors[i]);
  }
  ShowAngle(HEditMask_Pict_Offset, pt.PT100);
  int picture_frame = 0, aspected_frame = 0;
  // PT9 holds both frames in one code, so it is split before the two lists can be set.
  // PictureFramesCode joins them again on reading.
  pendrel::PictureFramesFromCode(pt.PT9, picture_frame, aspected_frame);
  ShowIndex(ComboBox_Pict_Kind1, picture_frame);
  ShowIndex(ComboBox_Pict_Kind2, aspected_frame);
  ShowAngle(HEditMask_Pict_Orb, pt.PT10);
  SpinEdit_Pict_H->setValue(pt.PT11);
  ShowIndex(ComboBox_Pict_Zodiac,
            pendrel::CoordinateItem(pendrel::PictureCoordinateCodes(), pt.PT12));
  ShowIndex(ComboBox_Pict_Cont, WorkingMode(EventKind::PictureAspects));

  auto& fpb = WorkingFields<EventKind::FirstBefore>();
  ShowIndex(ComboBox_First_Rasw, fpb.FPB1);
  ShowIndex(ComboBox_First_Obj1, fpb.FPB2);
  ShowIndex(ComboBox_First_Obj2, fpb.FPB3);

  auto& ipl = WorkingFields<EventKind::Interception>();
  // Any value other than 1 opens the first tab, and the next read stores the tab index. A field
  // holding 7, for example, shows the planet tab and comes back as 0.
  PageControl_Intercepted->setCurrentIndex(ipl.IPL4 == 1 ? 1 : 0);
  ShowIndex(ComboBox_Intercept_Rasw, ipl.IPL1);
  ShowIndex(ComboBox_Intercept_HouseFrom, ipl.IPL3);

  auto& zr = WorkingFields<EventKind::ZodiacReception>();
  ShowIndex(Zod_Recept_Rasw, zr.ZR1);
  ShowIndex(ZodReception_Obj1, zr.ZR2);
  ShowIndex(ZodReception_Obj2, zr.ZR3);

  auto& hr = WorkingFields<EventKind::HouseReception>();
  ShowIndex(House_Recept_Rasw, hr.HR1);
  // QSpinBox clamps a value to its range, so a stored number outside that range is displayed as
  // the nearest limit.
  HReception_H1->setValue(hr.HR2);
  HReception_H2->setValue(hr.HR3);

  auto& rs = WorkingFields<EventKind::RuleStatus>();
  ShowIndex(Hous_Rule_Stattus_Rasw, rs.RS1);
  ShowIndex(ComboBox_Rule_Use_House_From, rs.RS1A);
  Rule_H->setValue(rs.RS2);
  ShowIndex(Rule_Kind, rs.RS3);
  // The tab is set directly as well, since Rule_Kind sends no signal when its index doesn't
  // change. The count check covers unknown kinds: with seven tabs, 0 to 6 switch the page, while 9
  // leaves it as it is.
  if (rs.RS3 < PageControl1->count()) PageControl1->setCurrentIndex(rs.RS3);
  ShowIndex(Rule_DirRetro, rs.RS6);
  Rule_H1->setValue(rs.RS7);
  ShowAngle(Rule_Orb, rs.RS9);
  // Both lists receive RS10 whatever the kind, so after switching between the two dignity kinds
  // the user still finds the stored value in the other list.
  ShowIndex(ComboBox_SRule_Dignity1, rs.RS10);
  ShowIndex(ComboBox_SRule_Dignity2, rs.RS10);
}

// Writes the widgets back into the working fields. It should follow ShowPicturePages, or the
// widgets' initial states would replace stored values. Most calls pass the old field value along
// as a fallback.
void TWW_EdEv::ReadPicturePages() {
  auto& pt = WorkingFields<EventKind::PictureAspects>();
  // Pointers are used here, unlike the copies in ShowPicturePages, so that the loop writes into
  // the fields. The slot order must be the same in both methods.
  std::uint8_t* objects[] = {&pt.PT1, &pt.PT2, &pt.PT3, &pt.PT35};
  std::uint8_t* factors[] = {&pt.PT4, &pt.PT5, &pt.PT6, &pt.PT65};
  for (std::size_t i = 0; i < 4; ++i) {
    *objects[i] = ReadObjectItem(ComboBox_Pict_Obj[i], *objects[i]);
    *factors[i] = ReadIndex(ComboBox_Pict_Sign[i], *factors[i]);
  }
  pt.PT100 = ReadAngle(HEditMask_Pict_Offset, pt.PT100);
  // One code needs both frames, so if either list has no choice the old PT9 is kept whole instead
  // of being rebuilt from an index of -1.
  if (ComboBox_Pict_Kind1->currentIndex() >= 0 && ComboBox_Pict_Kind2->currentIndex() >= 0)
    pt.PT9 = pendrel::PictureFramesCode(ComboBox_Pict_Kind1->currentIndex(),
                                        ComboBox_Pict_Kind2->currentIndex());
  pt.PT10 = ReadAngle(HEditMask_Pict_Orb, pt.PT10);
  pt.PT11 = ReadSpin(SpinEdit_Pict_H, pt.PT11);
  pt.PT12 = pendrel::CoordinateCode(pendrel::PictureCoordinateCodes(),
                                    ComboBox_Pict_Zodiac->currentIndex(), pt.PT12);
  WorkingMode(EventKind::PictureAspects) =
      ReadIndex(ComboBox_Pict_Cont, WorkingMode(EventKind::PictureAspects));

  auto& fpb = WorkingFields<EventKind::FirstBefore>();
  fpb.FPB1 = ReadIndex(ComboBox_First_Rasw, fpb.FPB1);
  fpb.FPB2 = ReadIndex(ComboBox_First_Obj1, fpb.FPB2);
  fpb.FPB3 = ReadIndex(ComboBox_First_Obj2, fpb.FPB3);

  auto& ipl = WorkingFields<EventKind::Interception>();
  // No old value is needed as a fallback: the control has two tabs from the start, so its index is
  // 0 or 1 and never the -1 of an empty tab widget.
  ipl.IPL4 = static_cast<std::uint8_t>(PageControl_Intercepted->currentIndex());
  ipl.IPL1 = ReadIndex(ComboBox_Intercept_Rasw, ipl.IPL1);
  ipl.IPL3 = ReadIndex(ComboBox_Intercept_HouseFrom, ipl.IPL3);

  auto& zr = WorkingFields<EventKind::ZodiacReception>();
  zr.ZR1 = ReadIndex(Zod_Recept_Rasw, zr.ZR1);
  zr.ZR2 = ReadIndex(ZodReception_Obj1, zr.ZR2);
  zr.ZR3 = ReadIndex(ZodReception_Obj2, zr.ZR3);

  auto& hr = WorkingFields<EventKind::HouseReception>();
  hr.HR1 = ReadIndex(House_Recept_Rasw, hr.HR1);
  hr.HR2 = ReadSpin(HReception_H1, hr.HR2);
  hr.HR3 = ReadSpin(HReception_H2, hr.HR3);

  auto& rs = WorkingFields<EventKind::RuleStatus>();
  rs.RS1 = ReadIndex(Hous_Rule_Stattus_Rasw, rs.RS1);
  rs.RS1A = ReadIndex(ComboBox_Rule_Use_House_From, rs.RS1A);
  rs.RS2 = ReadSpin(Rule_H, rs.RS2);
  // Must be read before the dignity lines below, which depend on the newly chosen kind and not on
  // the one stored earlier.
  rs.RS3 = ReadIndex(Rule_Kind, rs.RS3);
  rs.RS6 = ReadIndex(Rule_DirRetro, rs.RS6);
  rs.RS7 = ReadSpin(Rule_H1, rs.RS7);
  rs.RS9 = ReadAngle(Rule_Orb, rs.RS9);
  // Two lists share RS10, so only the one belonging to the current kind may write it. Under kind
  // 4, with the first list on Exalted and the second on Fall, Exalted is taken; reading both
  // without the tests would let the second list overwrite it. For the other kinds RS10 keeps its
  // value.
  if (rs.RS3 == 4) rs.RS10 = ReadIndex(ComboBox_SRule_Dignity1, rs.RS10);
  if (rs.RS3 == 5) rs.RS10 = ReadIndex(ComboBox_SRule_Dignity2, rs.RS10);
}
