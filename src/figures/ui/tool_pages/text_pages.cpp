/*
 * Builds the text page (9) and the shape page (10) and ties their controls to the edited figure.
 * Some controls use the shared bindings; the text, the two style buttons and the colour have
 * handlers of their own, which do nothing while Edited() is null. ShowFigure loads what the
 * bindings do not cover. Snapping runs the other way: SnapTextToBar changes the figure first, and
 * Snap then copies the result back into the controls.
 */
#include "figures/ui/tool_pages/text_pages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/editing/anchor_snaps.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/named_controls.h"
#include "platform/dialogs.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"

using pendrel::NewNamedButton;
using pendrel::TPrimitive;

namespace {

// Bit positions in Text_Style. The toggle handlers and ShowFigure share them, so the buttons and
// the stored bits stay in step.
constexpr std::size_t kBold = 0, kItalic = 1;

void FiguresChanged() {
  pendrel::BroadcastToForms(pendrel::kFiguresChangedMessage, 0, 0);
}

}  // namespace

TTextPages::TTextPages(TToolWindowPages& window) : TToolPageGroup(window) {
  QWidget* text = Page(9);
  ComboBox22 = BindIndex(pendrel::NewNamedCombo(text, "ComboBox22", {"Text", "Data Mark"}),
                         &TPrimitive::Text_Orientation);
  // A second connection besides the one from BindIndex. It does not ask Edited(), so the
  // visibility follows the index during a fill too.
  QObject::connect(ComboBox22, &QComboBox::currentIndexChanged, ComboBox22,
                   [this](int index) { ShowOrientation(index); });
  Edit4 = pendrel::NewNamedEdit(text, "Edit4");
  Edit4->setMaxLength(static_cast<int>(decltype(TPrimitive::Text_Text)::kRoom));
  // textChanged also fires for setText, so the Edited() test is what keeps ShowFigure from writing
  // the text back and broadcasting.
  QObject::connect(Edit4, &QLineEdit::textChanged, Edit4, [this](const QString& value) {
    TPrimitive* figure = Edited();
    if (!figure) return;
    figure->Text_Text = pendrel::platform::FromQt(value);
    FiguresChanged();
    Repaint();
  });
  SpeedButton9 = pendrel::NewSpeedButton(text, "SpeedButton9", "B");
  SpeedButton10 = pendrel::NewSpeedButton(text, "SpeedButton10", "I");
  for (auto [button, element] :
       {std::pair{SpeedButton9, kBold}, std::pair{SpeedButton10, kItalic}}) {
    button->setCheckable(true);
    // The init-capture copies the bit number, because a structured binding cannot be captured by
    // name before C++20.
    QObject::connect(button, &QToolButton::toggled, button, [this, element = element](bool down) {
      if (TPrimitive* figure = Edited()) {
        figure->Text_Style.set(element, down);
        Repaint();
      }
    });
  }
  SpinEdit1 = BindSpin(pendrel::NamedSpin(text, "SpinEdit1", 1, 300, 10), &TPrimitive::Text_Size);
  BitBtn14 = NewNamedButton(text, "BitBtn14", "Color");
  QObject::connect(BitBtn14, &QPushButton::clicked, BitBtn14, [this] {
    TPrimitive* figure = Edited();
    if (!figure) return;
    // An empty result from the dialog leaves the colour as it was; the repaint runs either way.
    if (const auto colour = pendrel::platform::ColorDialog(
            static_cast<pendrel::platform::TColor>(figure->Text_Color)))
      figure->Text_Color = static_cast<std::int32_t>(*colour);
    Repaint();
  });
  ComboBox6 = BindIndex(pendrel::NewNamedCombo(text, "ComboBox6", {"Bottom", "Top", "Center"}),
                        &TPrimitive::Text_VerticalAlignment);

  GroupSnap = new QGroupBox("Snap", text);
  GroupSnap->setObjectName("GroupSnap");
  // The distance and the mode are not stored in the figure: Snap reads them at the click, and they
  // keep their values when another figure is shown.
  SpinEdit2 = pendrel::NamedSpin(GroupSnap, "SpinEdit2", 0, 100, 3);
  ComboBox5 =
      pendrel::NewNamedCombo(GroupSnap, "ComboBox5", {"Price Only", "Data Only", "Price + Data"});
  BitBtn15 = NewNamedButton(GroupSnap, "BitBtn15", "Nearest High");
  BitBtn16 = NewNamedButton(GroupSnap, "BitBtn16", "Nearest Low");
  QObject::connect(BitBtn15, &QPushButton::clicked, BitBtn15, [this] { Snap(true); });
  QObject::connect(BitBtn16, &QPushButton::clicked, BitBtn16, [this] { Snap(false); });
  auto* snap = new QGridLayout(GroupSnap);
  snap->addWidget(SpinEdit2, 0, 0);
  snap->addWidget(ComboBox5, 0, 1);
  snap->addWidget(BitBtn15, 1, 0);
  snap->addWidget(BitBtn16, 1, 1);

  auto* style_row = new QHBoxLayout;
  style_row->addWidget(SpeedButton9);
  style_row->addWidget(SpeedButton10);
  style_row->addWidget(BitBtn14);
  style_row->addStretch();
  auto* text_layout = new QFormLayout(text);
  text_layout->addRow(ComboBox22);
  text_layout->addRow(Edit4);
  text_layout->addRow(style_row);
  text_layout->addRow("Size", SpinEdit1);
  text_layout->addRow("Vertical Alignment", ComboBox6);
  text_layout->addRow(GroupSnap);

  QWidget* shape = Page(10);
  BitBtn18 = NewNamedButton(shape, "BitBtn18", "Colors");
  ConnectLineStyle(BitBtn18, &TPrimitive::Figure_Style);
  CheckBox17 = BindCheck(pendrel::NewNamedCheck(shape, "CheckBox17", "Background"),
                         &TPrimitive::Figure_BackGround);
  auto* shape_layout = new QVBoxLayout(shape);
  shape_layout->addWidget(BitBtn18);
  shape_layout->addWidget(CheckBox17);
  shape_layout->addStretch();
}

void TTextPages::ShowFigure(TPrimitive& figure) {
  Edit4->setText(pendrel::platform::ToQt(figure.Text_Text.str()));
  SpeedButton9->setChecked(figure.Text_Style.test(kBold));
  SpeedButton10->setChecked(figure.Text_Style.test(kItalic));
  // Needed although the list has its own handler: Qt sends no currentIndexChanged when the index
  // stays the same, for example 0 to 0.
  ShowOrientation(figure.Text_Orientation);
}

void TTextPages::ShowOrientation(int orientation) {
  const bool text = orientation == 0;
  Edit4->setVisible(text);
  GroupSnap->setVisible(text);
}

void TTextPages::Snap(bool high) {
  TPrimitive* figure = Edited();
  if (!figure) return;
  pendrel::TPerBarTable* table = pendrel::ProgramPerBarTable();
  pendrel::SnapTextToBar(*figure, table ? &table->History() : nullptr, high, SpinEdit2->value(),
                         ComboBox5->currentIndex());
  {
    // This is not a fill, so Edited() still returns the figure: unblocked, the list and the edit
    // would write back what was just read and repaint each time.
    const QSignalBlocker quiet(ComboBox6);
    ComboBox6->setCurrentIndex(figure->Text_VerticalAlignment);
  }
  {
    const QSignalBlocker quiet(Edit4);
    Edit4->setText(pendrel::platform::ToQt(figure->Text_Text.str()));
  }
  // Stands in for the blocked handlers, with one broadcast and one repaint for the whole snap.
  FiguresChanged();
  Repaint();
}
