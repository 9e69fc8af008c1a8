/*
 * Builds pages 5, 6 and 7 of the tool window and ties their controls to fields of the edited
 * figure. Most ties are made by handing a control and a pointer to a TPrimitive member to the base
 * group's Bind and ConnectLineStyle helpers. The handlers written out here ask Edited() first, do
 * nothing when it gives no figure, and otherwise change the figure and repaint. "DO!" and "<"
 * share AnchorUndo, and the count of places in it decides whether "<" can be pressed, so both
 * handlers refresh the controls after using it.
 */
#include "figures/ui/tool_pages/fork_pages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/editing/pitchfork_edits.h"
#include "figures/ui/tool_pages/owner_drawn_items.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"

using pendrel::NewNamedButton;
using pendrel::NewNamedCheck;
using pendrel::NewNamedEdit;
using pendrel::NewSpeedButton;
using pendrel::TPrimitive;

namespace {

// The extra lines of the channel that the "Fib" button sets.
constexpr const char* kFibChannelLines = "38.2;50;61.8,50;138.2";

// A titled group holding an edit and its OK button side by side.
QGroupBox* EditGroup(QWidget* parent, const char* title, QLineEdit* edit, QPushButton* ok) {
  auto* group = new QGroupBox(title, parent);
  // The edit and the button arrive as children of the page, already bound to each other; a new
  // parent moves them into the group and leaves their signal connections in place.
  edit->setParent(group);
  ok->setParent(group);
  auto* row = new QHBoxLayout(group);
  // Stretch 1 gives the edit the spare width, while the button keeps its natural size.
  row->addWidget(edit, 1);
  row->addWidget(ok);
  return group;
}

// The caption stays empty because Qt draws the arrow itself.
QToolButton* ArrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow) {
  auto* button = NewSpeedButton(parent, name, "");
  button->setArrowType(arrow);
  return button;
}

}  // namespace

TForkPages::TForkPages(TToolWindowPages& window) : TToolPageGroup(window) {
  QWidget* fork = Page(5);
  BitBtn6 = NewNamedButton(fork, "BitBtn6", "Line Stle");
  ConnectLineStyle(BitBtn6, &TPrimitive::Pitchfork_Line);
  ComboBox2 =
      BindIndex(pendrel::NewNamedCombo(fork, "ComboBox2", {"No Interior", "Interior Lines  "}),
                &TPrimitive::Pitchfork_Kind);
  // The OK button has to exist before its edit, as BindTextOnOk takes both; the same order is kept
  // for Edit6 and Edit5 below.
  BitBtn7 = NewNamedButton(fork, "BitBtn7", "OK");
  Edit2 = BindTextOnOk(NewNamedEdit(fork, "Edit2"), BitBtn7, &TPrimitive::Pitchfork_AddRatios);
  CheckBox10 =
      BindCheck(NewNamedCheck(fork, "CheckBox10", "Prolong"), &TPrimitive::Pitchfork_Prolong);
  // A bare widget holds the two arrows. With no margins or spacing they sit against each other and
  // look like one spin button.
  SpinButton1 = new QWidget(fork);
  SpinButton1->setObjectName("SpinButton1");
  SpinButton1Up = ArrowButton(SpinButton1, "SpinButton1Up", Qt::UpArrow);
  SpinButton1Down = ArrowButton(SpinButton1, "SpinButton1Down", Qt::DownArrow);
  auto* arrows = new QVBoxLayout(SpinButton1);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(SpinButton1Up);
  arrows->addWidget(SpinButton1Down);
  // One loop wires both arrows. The init-capture gives each lambda its own copy of the flag, so
  // the up arrow always passes true and the down arrow false.
  for (auto [button, wider] : {std::pair{SpinButton1Up, true}, std::pair{SpinButton1Down, false}})
    QObject::connect(button, &QToolButton::clicked, button, [this, wider = wider] {
      if (TPrimitive* figure = Edited()) {
        pendrel::WidenPitchfork(*figure, wider);
        Repaint();
      }
    });
  BitBtn21 = NewNamedButton(fork, "BitBtn21", "OK");
  Edit6 = BindTextOnOk(NewNamedEdit(fork, "Edit6"), BitBtn21, &TPrimitive::Pitchfork_Super);

  auto* plus = new QGroupBox("Plus", fork);
  CheckBox16 = BindCheck(NewNamedCheck(plus, "CheckBox16", "Angle"), &TPrimitive::Pitchfork_Angle);
  BitBtn17 = NewNamedButton(plus, "BitBtn17", "Style");
  ConnectLineStyle(BitBtn17, &TPrimitive::Pitchfork_Angle_Style);
  CheckBox22 = BindCheck(NewNamedCheck(plus, "CheckBox22", "50% retr."), &TPrimitive::Pitchfork_50);
  auto* plus_row = new QHBoxLayout(plus);
  plus_row->addWidget(CheckBox16);
  plus_row->addWidget(BitBtn17);
  plus_row->addWidget(CheckBox22);

  auto* modify = new QGroupBox("Modify", fork);
  ComboBox18 = pendrel::NewNamedCombo(modify, "ComboBox18", {"%", "%A-B way"});
  NumInp5 = new TNumInp(modify);
  NumInp5->setObjectName("NumInp5");
  // The amount for "DO!" starts at 50 and is not read from the figure, so ShowFigure leaves the
  // user's last entry in place.
  NumInp5->SetDecimals(2);
  NumInp5->SetMin(-1000);
  NumInp5->SetMax(1000);
  NumInp5->SetValue(50);
  BitBtn35 = NewNamedButton(modify, "BitBtn35", "DO!");
  BitBtn37 = NewNamedButton(modify, "BitBtn37", "<");
  BitBtn37->setToolTip("Undo");
  // The combo's index is passed as the kind of move, 0 for "%" and 1 for "%A-B way", so the order
  // of its captions matters. UpdateControls comes after the move because AnchorUndo may have grown
  // and "<" must then become available.
  QObject::connect(BitBtn35, &QPushButton::clicked, BitBtn35, [this] {
    if (TPrimitive* figure = Edited()) {
      pendrel::MoveForkHandle(*figure, ComboBox18->currentIndex(), NumInp5->Value(), AnchorUndo);
      UpdateControls();
      Repaint();
    }
  });
  // The && keeps UndoForkHandle from being called without a figure, and the page and drawing are
  // refreshed only when it reports true.
  QObject::connect(BitBtn37, &QPushButton::clicked, BitBtn37, [this] {
    if (TPrimitive* figure = Edited(); figure && pendrel::UndoForkHandle(*figure, AnchorUndo)) {
      UpdateControls();
      Repaint();
    }
  });
  auto* modify_grid = new QGridLayout(modify);
  modify_grid->addWidget(ComboBox18, 0, 0);
  modify_grid->addWidget(NumInp5, 0, 1);
  modify_grid->addWidget(BitBtn35, 1, 0);
  modify_grid->addWidget(BitBtn37, 1, 1);

  auto* fork_layout = new QGridLayout(fork);
  fork_layout->addWidget(BitBtn6, 0, 0);
  fork_layout->addWidget(ComboBox2, 0, 1);
  fork_layout->addWidget(EditGroup(fork, "Additional Lines (in %)", Edit2, BitBtn7), 1, 0, 1, 2);
  fork_layout->addWidget(CheckBox10, 2, 0);
  fork_layout->addWidget(SpinButton1, 2, 1, Qt::AlignRight);
  fork_layout->addWidget(EditGroup(fork, "Super Pitchfork (in %)", Edit6, BitBtn21), 3, 0, 1, 2);
  fork_layout->addWidget(plus, 4, 0, 1, 2);
  fork_layout->addWidget(modify, 5, 0, 1, 2);
  // Row 6 holds no widget; it takes the spare height and so keeps rows 0 to 5 together at the top.
  fork_layout->setRowStretch(6, 1);

  QWidget* channel = Page(6);
  SpeedButton3 = NewSpeedButton(channel, "SpeedButton3", "Base Line");
  ConnectLineStyle(SpeedButton3, &TPrimitive::Parallel_Line_Base_Line);
  ComboBox9 = BindIndex(NewProlongCombo(channel, "ComboBox9"), &TPrimitive::Parallel_Line_Prolong);
  BitBtn19 = NewNamedButton(channel, "BitBtn19", "Parallel Lines");
  ConnectLineStyle(BitBtn19, &TPrimitive::Parallel_Line_Line);
  CheckBox19 = BindCheck(NewNamedCheck(channel, "CheckBox19", "Mirrored"),
                         &TPrimitive::Parallel_Line_Mirrored);
  BitBtn20 = NewNamedButton(channel, "BitBtn20", "OK");
  Edit5 = BindTextOnOk(NewNamedEdit(channel, "Edit5"), BitBtn20,
                       &TPrimitive::Parallel_Line_Additional_Ratios);
  SpeedButton11 = NewSpeedButton(channel, "SpeedButton11", "Fib");
  // The preset is put into the edit and then sent through the OK button's own click, so it takes
  // the same path as typed text. Without a figure the edit keeps what it had.
  QObject::connect(SpeedButton11, &QToolButton::clicked, SpeedButton11, [this] {
    if (!Edited()) return;
    Edit5->setText(kFibChannelLines);
    BitBtn20->click();
  });
  QGroupBox* extra = EditGroup(channel, "Additional Line (in %)", Edit5, BitBtn20);
  // EditGroup places just the edit and its OK, so the preset button is added to the group's row
  // afterwards and ends up at the right.
  SpeedButton11->setParent(extra);
  extra->layout()->addWidget(SpeedButton11);
  auto* channel_layout = new QFormLayout(channel);
  channel_layout->addRow(SpeedButton3);
  channel_layout->addRow("Prolong", ComboBox9);
  channel_layout->addRow(BitBtn19);
  channel_layout->addRow(CheckBox19);
  channel_layout->addRow(extra);

  QWidget* parallel = Page(7);
  SpeedButton4 = NewSpeedButton(parallel, "SpeedButton4", "Parallel Lines");
  ConnectLineStyle(SpeedButton4, &TPrimitive::Trend_Line);
  BitBtn11 = NewNamedButton(parallel, "BitBtn11", "Base Line");
  ConnectLineStyle(BitBtn11, &TPrimitive::Fib_Base_Line);
  // An explicit hide() outlasts the showing of the page, and the layout reserves no room for a
  // hidden widget.
  BitBtn11->hide();
  auto* parallel_layout = new QVBoxLayout(parallel);
  parallel_layout->addWidget(SpeedButton4);
  parallel_layout->addWidget(BitBtn11);
  parallel_layout->addStretch();
}

// Nothing is filled by hand: the controls that mirror a field were given to the Bind helpers with
// it, and ComboBox18 and NumInp5 only feed "DO!".
void TForkPages::ShowFigure(TPrimitive&) {}

// The angle style is available when at least one of three holds: "Angle" is ticked, the super
// pitchfork edit has text, or "50% retr." is ticked. The controls are read, not the figure, so
// with both boxes clear, text typed in Edit6 counts even before its OK.
void TForkPages::UpdateControls() {
  BitBtn17->setEnabled(CheckBox16->isChecked() || !Edit6->text().isEmpty() ||
                       CheckBox22->isChecked());
  BitBtn37->setEnabled(AnchorUndo.Count() > 0);
}
