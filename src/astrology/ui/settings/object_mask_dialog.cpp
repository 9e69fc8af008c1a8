/*
 * Lets the user set one flag per chart object. Mask is the working copy and the status buttons
 * hold the state on screen: ShowMask() pushes the mask to the buttons, and ButtonMask() reads them
 * back. A click on a status button does not reach Mask by itself, so OK and the group buttons read
 * the buttons first. ShowObjectMask() fills Mask before FormShow() and copies it to the caller
 * only on OK.
 */
#include "astrology/ui/settings/object_mask_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "astro_events/ui/object_set_dialog.h"
#include "astrology/ui/settings/picture_formula_dialog.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/status_buttons.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

constexpr int kWindowHeight = 400;
constexpr int kPanelWidth = 640;
constexpr int kButtonHeight = 21;
constexpr int kButtonGap = 3;
// All three colour parts are equal, so this is the same grey whichever order the bytes are read
// in.
constexpr std::uint32_t kReservedColor = 0x808080;

using pendrel::NewNamedButton;

}  // namespace

TTD_OMaska::TTD_OMaska(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("TD_OMaska");
  auto* root = new QHBoxLayout(this);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  // FormCreate() computes the button positions from the panel's width and height, so the size must
  // be fixed before it runs.
  Panel1->setFixedSize(kPanelWidth, kWindowHeight - 20);
  root->addWidget(Panel1);
  auto* side = new QVBoxLayout;
  OKBtn = NewNamedButton(this, "OKBtn", "OK");
  CancelBtn = NewNamedButton(this, "CancelBtn", "Cancel");
  ButtonClear = NewNamedButton(this, "ButtonClear", "Clear");
  BitBtn1 = NewNamedButton(this, "BitBtn1", "Figure");
  ButtonPlanets = NewNamedButton(this, "ButtonPlanets", "Planets");
  ButtonCusps = NewNamedButton(this, "ButtonCusps", "Cusps");
  ButtonNodes = NewNamedButton(this, "ButtonNodes", "Nodes");
  for (QPushButton* b : {OKBtn, CancelBtn, ButtonClear, BitBtn1}) side->addWidget(b);
  side->addSpacing(12);
  for (QPushButton* b : {ButtonPlanets, ButtonCusps, ButtonNodes}) {
    b->setCheckable(true);
    side->addWidget(b);
  }
  side->addStretch(1);
  root->addLayout(side);
  // The buttons are read into Mask before the modal loop ends, because the caller takes Mask as
  // soon as it returns.
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    OKBtnClick();
    pendrel::FinishModal(*this, pendrel::platform::mrOk);
  });
  connect(CancelBtn, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // A checkable button has already switched its state when clicked arrives, so GroupButtonClick()
  // sees the new one.
  connect(ButtonPlanets, &QPushButton::clicked, this,
          [this] { GroupButtonClick(ButtonPlanets, pendrel::ObjectGroupPlanets()); });
  connect(ButtonCusps, &QPushButton::clicked, this,
          [this] { GroupButtonClick(ButtonCusps, pendrel::ObjectGroupCusps()); });
  connect(ButtonNodes, &QPushButton::clicked, this,
          [this] { GroupButtonClick(ButtonNodes, pendrel::ObjectGroupNodes()); });
  FormCreate();
  resize(width(), kWindowHeight);
}

void TTD_OMaska::FormCreate() {
  // Column after column, object 0 first.
  const int width = Panel1->width() / 3 - 1;
  // The panel is 640 wide, so a button is 640 / 3 - 1 = 212 wide and the columns start at 0, 213
  // and 426.
  int top = 1;
  int column = 0;
  for (int k = 0; k < pendrel::kChartObjectCount; ++k) {
    auto* button = new TObjStatusButton(Panel1);
    button->setObjectName(QString("ObjStatus%1").arg(k));
    QFont arial("Arial");
    button->setFont(arial);
    button->SetBounds(column * (width + 1), top, width, kButtonHeight);
    // The panel is the button's parent; this array only gives access by object number.
    StatusButtons[k] = button;
    top += kButtonHeight + kButtonGap;
    // Rows are 24 apart in a panel 380 high. The 15th button sits at 337; the next top, 361, fails
    // the test since 361 + 24 >= 380, so each column holds 15 buttons and three columns have room
    // for 45.
    if (top + kButtonHeight + kButtonGap >= Panel1->height()) {
      top = 1;
      ++column;
    }
  }
}

// Reads the object names and glyphs at the time of showing and needs Mask to be set already, as it
// ends by showing it.
void TTD_OMaska::FormShow() {
  CancelBtn->setText(ToQt(Cp1251(u8"Отмена")));
  ButtonPlanets->setText(ToQt(Cp1251(u8"Планеты")));
  ButtonCusps->setText(ToQt(Cp1251(u8"Куспиды")));
  ButtonNodes->setText(ToQt(Cp1251(u8"Узлы")));
  BitBtn1->setText(ToQt(Cp1251(u8"Пл Фигуры")));
  // The group buttons start unchecked whatever the mask holds; they do not report whether a group
  // is in use.
  for (QPushButton* b : {ButtonPlanets, ButtonCusps, ButtonNodes}) b->setChecked(false);
  const auto& names = pendrel::ObjectNames();
  const auto& glyphs = pendrel::ObjectGlyphs();
  for (int k = 0; k < pendrel::kChartObjectCount; ++k) {
    TObjStatusButton* button = StatusButtons[k];
    const std::string& name = names[static_cast<std::size_t>(k)];
    // An object with a reserved name keeps its place in the grid but shows in grey italics without
    // glyph or tooltip, and is disabled. Its flag still takes part in ShowMask() and ButtonMask().
    const bool reserved = pendrel::IsReservedObjectName(name);
    button->SetCaption(pendrel::ObjectMaskCaption(name));
    pendrel::platform::SetGlyphCaption(
        button->Label, reserved ? std::string() : glyphs[static_cast<std::size_t>(k)]);
    QFont font = button->font();
    font.setItalic(reserved);
    button->setFont(font);
    for (TTimerSpeedButton* cell :
         {button->StarButton, button->Cell1, button->Cell2, button->Cell3})
      cell->SetFontColor(
          reserved ? kReservedColor
                   : pendrel::platform::FromQColor(palette().color(QPalette::WindowText)));
    button->setEnabled(!reserved);
    button->setToolTip(reserved ? QString() : ToQt(button->Caption()));
  }
  ShowMask();
}

// Only the low byte of a flag goes to the button.
void TTD_OMaska::ShowMask() {
  for (int k = 0; k < pendrel::kChartObjectCount; ++k)
    StatusButtons[k]->SetStatus(
        static_cast<std::uint8_t>(Mask[static_cast<std::size_t>(k)] & 0xFF));
}

// Starts from Mask rather than from zeros, so a flag whose button reports something other than 0,
// 1 or 9 keeps its value. A status of 5, for example, leaves the entry untouched.
pendrel::TObjectMask TTD_OMaska::ButtonMask() const {
  pendrel::TObjectMask mask = Mask;
  for (int k = 0; k < pendrel::kChartObjectCount; ++k) {
    const std::uint8_t status = StatusButtons[k]->Status();
    // A value no button offers stays as it was passed in.
    if (status == 0 || status == 1 || status == 9) mask[static_cast<std::size_t>(k)] = status;
  }
  return mask;
}

void TTD_OMaska::OKBtnClick() {
  Mask = ButtonMask();
}

// Sets every flag to 0, including those of disabled buttons and values the buttons do not offer.
// The group buttons keep their checked state.
void TTD_OMaska::ButtonClearClick() {
  Mask.fill(0);
  ShowMask();
}

// Opens the formula dialog with this dialog's font; the mask is not involved.
void TTD_OMaska::BitBtn1Click() {
  pendrel::EditPlanetaryPictureFormula(font());
}

void TTD_OMaska::GroupButtonClick(QPushButton* button, const pendrel::TObjectMask& group) {
  // Picks up the status clicks made since the mask was last read; without this the ShowMask()
  // below would put the old states back over them.
  Mask = ButtonMask();
  pendrel::ApplyObjectGroup(Mask, group, button->isChecked());
  ShowMask();
}

namespace pendrel {

// Mask and caption are set before FormShow(), which draws the buttons from the mask. The house
// rule is applied after OK to the caller's mask, so its effect is not seen in the dialog.
bool ShowObjectMask(TObjectMask& mask, const QFont& font, const std::string& caption) {
  TTD_OMaska dialog;
  dialog.setFont(font);
  dialog.Mask = mask;
  dialog.setWindowTitle(platform::ToQt(caption));
  dialog.FormShow();
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  mask = dialog.Mask;
  ApplyHouseRule(mask);
  return true;
}

void ChooseAspectSet(const std::string& name, ObjectSet& aspects) {
  // Offers every number from 1 to 250, without regard to how many aspects are in use; 0 is not
  // offered.
  ObjectSet offered;
  for (int a = 1; a <= 250; ++a) offered.Add(a);
  ChooseObjectSet(aspects, offered, name, 1, 250);
}

}  // namespace pendrel
