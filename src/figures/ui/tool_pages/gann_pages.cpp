/*
 * Builds page 8 for the Gann fans and page 14 for the Gann square. The fan controls and the
 * square's styles are tied to figure fields through the base group's helpers, while the square's
 * seven check boxes are handled here, as each stands for one element of Text_Style. ShowFigure
 * reads those elements into the boxes and their toggled handlers write them back. Both directions
 * go through kSquareElements, so the table, the captions and SquareBoxes must keep the same order.
 */
#include "figures/ui/tool_pages/gann_pages.h"

#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/ui/named_controls.h"

using pendrel::NewNamedButton;
using pendrel::NewNamedCheck;
using pendrel::NewSpeedButton;
using pendrel::TPrimitive;

namespace {

// The standard sets of fan angles; the second names a colour for each.
constexpr const char* kStandardAngles[] = {"1x2;1x3;1x4;1x8",
                                           "1x2 red;1x3 green;1x4 blue;1x8 teal"};

// Entry i belongs to kSquareElements[i] and to the box named "CheckBox" plus 23 + i. Entry 4, "1/8
// overlay lines", is therefore CheckBox27 and element 10.
constexpr const char* kSquareCaptions[7] = {"Draw outside cycle",     "1st intersection cycle",
                                            "2nd intersection cycle", "3rd intersection cycle",
                                            "1/8 overlay lines",      "1/6 overlay lines",
                                            "1/4 overlay lines"};

}  // namespace

TGannPages::TGannPages(TToolWindowPages& window) : TToolPageGroup(window) {
  QWidget* fans = Page(8);
  SpeedButton8 = NewSpeedButton(fans, "SpeedButton8", "Fans Style");
  ConnectLineStyle(SpeedButton8, &TPrimitive::Trend_Line);
  // The field is bound to the index, so the caption order is part of its meaning: 0 is Linear, 1
  // Square and 2 Square Root.
  ComboBox10 =
      BindIndex(pendrel::NewNamedCombo(fans, "ComboBox10", {"Linear", "Square", "Square Root"}),
                &TPrimitive::Gan_Fan_Scale);
  BitBtn12 = NewNamedButton(fans, "BitBtn12", "Base Line");
  ConnectLineStyle(BitBtn12, &TPrimitive::Fib_Base_Line);

  auto* ratios = new QGroupBox("Angles ratio (1x2=0.5=50%)", fans);
  BitBtn13 = NewNamedButton(ratios, "BitBtn13", "OK");
  Edit3 =
      BindTextOnOk(pendrel::NewNamedEdit(ratios, "Edit3"), BitBtn13, &TPrimitive::Gan_Fan_Lines1);
  SpeedButton14 = NewSpeedButton(ratios, "SpeedButton14", "S");
  SpeedButton14->setToolTip("Standard");
  PopupMenu2 = new QMenu(SpeedButton14);
  PopupMenu2->setObjectName("PopupMenu2");
  for (const char* caption : kStandardAngles) {
    QAction* action = PopupMenu2->addAction(caption);
    // The set is taken from the action's own text, so a further entry in kStandardAngles needs no
    // code here. Without a figure the edit is left alone.
    QObject::connect(action, &QAction::triggered, action, [this, action] {
      if (!Edited()) return;
      // Menus may carry "&" marks of their keyboard letters; the set
      // itself has none.
      Edit3->setText(action->text().remove('&'));
      // Pressing OK from code sends the chosen set down the same path as typed ratios.
      BitBtn13->click();
    });
  }
  // popup() returns at once, and the choice arrives later through the action's triggered signal.
  QObject::connect(SpeedButton14, &QToolButton::clicked, SpeedButton14,
                   [this] { PopupMenu2->popup(QCursor::pos()); });
  auto* ratio_row = new QHBoxLayout(ratios);
  ratio_row->addWidget(Edit3, 1);
  ratio_row->addWidget(BitBtn13);
  ratio_row->addWidget(SpeedButton14);

  CheckBox14 =
      BindCheck(NewNamedCheck(fans, "CheckBox14", "Point Angle"), &TPrimitive::Gan_Fan_Point_Angle);
  CheckBox15 = BindCheck(NewNamedCheck(fans, "CheckBox15", "Visible Angle"),
                         &TPrimitive::Gan_Fan_Point_Actual_Angle);
  // toggled is emitted for changes made by code as well as by the user, so "Visible Angle" follows
  // "Point Angle" in both cases.
  QObject::connect(CheckBox14, &QCheckBox::toggled, CheckBox14, [this] { UpdateControls(); });
  CheckBox18 =
      BindCheck(NewNamedCheck(fans, "CheckBox18", "Mirrored"), &TPrimitive::Gan_Fan_Mirrored);
  CheckBox20 = BindCheck(NewNamedCheck(fans, "CheckBox20", "Price Mirrored"),
                         &TPrimitive::Gan_Fan_Price_Mirror);
  auto* fans_layout = new QFormLayout(fans);
  fans_layout->addRow(SpeedButton8);
  fans_layout->addRow("Scale", ComboBox10);
  fans_layout->addRow(BitBtn12);
  fans_layout->addRow(ratios);
  fans_layout->addRow(CheckBox14);
  fans_layout->addRow(CheckBox15);
  fans_layout->addRow(CheckBox18);
  fans_layout->addRow(CheckBox20);

  QWidget* square = Page(14);
  SpeedButton17 = NewSpeedButton(square, "SpeedButton17", "Base");
  // Base and Additional edit Fib_Base_Line and Trend_Line, the same two fields that the fans page
  // uses for its base line and fans style.
  ConnectLineStyle(SpeedButton17, &TPrimitive::Fib_Base_Line);
  SpeedButton18 = NewSpeedButton(square, "SpeedButton18", "Additional");
  ConnectLineStyle(SpeedButton18, &TPrimitive::Trend_Line);
  SpeedButton19 = NewSpeedButton(square, "SpeedButton19", "Cycle");
  ConnectLineStyle(SpeedButton19, &TPrimitive::Retr_Line);
  SpinEdit7 =
      BindSpin(pendrel::NamedSpin(square, "SpinEdit7", 0, 1000, 0), &TPrimitive::Gann_Sq_Prolong);
  auto* square_layout = new QFormLayout(square);
  auto* styles = new QHBoxLayout;
  styles->addWidget(SpeedButton17);
  styles->addWidget(SpeedButton18);
  styles->addWidget(SpeedButton19);
  square_layout->addRow(styles);
  square_layout->addRow("Prolong", SpinEdit7);
  for (int i = 0; i < 7; ++i) {
    const std::string name = "CheckBox" + std::to_string(23 + i);
    QCheckBox* box = NewNamedCheck(square, name.c_str(), kSquareCaptions[i]);
    // The element is worked out here and captured by value, since i changes while the handler
    // lives on. For the last box, i = 6 gives CheckBox29 and element 15.
    const std::size_t element = static_cast<std::size_t>(kSquareElements[i]);
    // setChecked in ShowFigure also emits toggled when the tick changes, so this can run while the
    // page is being filled. It touches just its own element, so setting one box cannot disturb the
    // elements of boxes not yet filled.
    QObject::connect(box, &QCheckBox::toggled, box, [this, element](bool checked) {
      if (TPrimitive* figure = Edited()) {
        figure->Text_Style.set(element, checked);
        Repaint();
      }
    });
    SquareBoxes[i] = box;
    square_layout->addRow(box);
  }
}

// Sets just the seven square boxes; elements of Text_Style outside kSquareElements are not shown
// on this page.
void TGannPages::ShowFigure(TPrimitive& figure) {
  for (int i = 0; i < 7; ++i)
    SquareBoxes[i]->setChecked(
        figure.Text_Style.test(static_cast<std::size_t>(kSquareElements[i])));
}

// The visible angle can be switched only while the point angle is ticked; disabling the box leaves
// its tick as it was.
void TGannPages::UpdateControls() {
  CheckBox15->setEnabled(CheckBox14->isChecked());
}
