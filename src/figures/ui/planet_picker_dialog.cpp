/*
 * Edits a figure's two body numbers and its coordinate through list positions: the row of a combo
 * box is the stored number itself, or that number less one on the synodic page. The order in which
 * the lists are filled is therefore part of the data format and must agree with the menu table.
 * ChoosePlanetForFigure picks the page from the stored coordinate, loads the rows, runs the dialog
 * and, after OK, writes back from the page then in front.
 */
#include "figures/ui/planet_picker_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "figures/primitive.h"
#include "foundation/chart/name_tables.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

namespace {

using pendrel::NewNamedCombo;
using pendrel::platform::ToQt;

// The body number indexes the name table directly with no range check, so callers pass only
// numbers the table holds.
QString PlanetName(int body) {
  return ToQt(pendrel::TrimShort(pendrel::ObjectNames()[static_cast<std::size_t>(body)]));
}

// The planet menu: each item's bodies and, for a phase, its coordinate.
struct TMenuChoice {
  const char* text;
  int body;   // -1: the separator
  int phase;  // -1 a body for both lists, else the coordinate of the phase
};
// The body is a row of ComboBox1 and the phase a row of ComboBox3. "Venus Phase" {3, 1} thus sets
// row 3 against row 0 and picks "Helio". An entry's position is the index ChooseMenuItem takes,
// and the separator counts: it is 13, so "Asc" is 14.
constexpr TMenuChoice kMenu[] = {
    {"Sun", 0, -1},        {"Moon", 1, -1},    {"Moon Phase", 1, 0}, {"Mercury Phase", 2, 1},
    {"Venus Phase", 3, 1}, {"Mercury", 2, -1}, {"Venus", 3, -1},     {"Mars", 4, -1},
    {"Jupiter", 5, -1},    {"Saturn", 6, -1},  {"Uranus", 7, -1},    {"Neptune", 8, -1},
    {"Pluto", 9, -1},      {"", -1, -1},       {"Asc", 10, -1},      {"MC", 11, -1},
};

}  // namespace

TWW_Primitive_PT::TWW_Primitive_PT(QWidget* parent) : QDialog(parent) {
  setObjectName("TWW_Primitive_PT");
  setWindowTitle("Planetary Time");
  if (QWidget* main = QApplication::activeWindow()) setFont(main->font());

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  TabSheet3 = new QWidget;
  TabSheet3->setObjectName("TabSheet3");
  PageControl1->addTab(TabSheet1, "Geo/Helio");
  PageControl1->addTab(TabSheet2, "Synodic Cycle (Pl. Phase)");
  PageControl1->addTab(TabSheet3, "Planetary Pictures");

  ComboBox1 = NewNamedCombo(TabSheet1, "ComboBox1");
  ComboBox2 = NewNamedCombo(TabSheet1, "ComboBox2");
  ComboBox3 = NewNamedCombo(TabSheet1, "ComboBox3");
  // Row equals body number here: the names fill rows 0 to 9, then "Asc" becomes 10 and "MC" 11, as
  // in kMenu. Inserting a name in between would shift the numbers stored in figures.
  for (int body = 0; body <= 9; ++body) {
    ComboBox1->addItem(PlanetName(body));
    ComboBox2->addItem(PlanetName(body));
  }
  for (const char* extra : {"Asc", "MC"}) {
    ComboBox1->addItem(extra);
    ComboBox2->addItem(extra);
  }
  // The row is stored as Pl_Time_Lines_Zod. Row 2, "Phase", is the same value the synodic page
  // writes, so a figure saved with it reopens on that page.
  ComboBox3->addItems({"Geo", "Helio", "Phase"});
  SpeedButton1 = new QToolButton(TabSheet1);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText("...");
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  // Each action captures its own i by value. The separator uses up an index too, which keeps i
  // equal to the position in kMenu.
  for (int i = 0; i < static_cast<int>(std::size(kMenu)); ++i) {
    if (kMenu[i].body < 0) {
      PopupMenu1->addSeparator();
      continue;
    }
    QAction* action = PopupMenu1->addAction(kMenu[i].text);
    connect(action, &QAction::triggered, this, [this, i] { ChooseMenuItem(i); });
  }
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  auto* geo = new QGridLayout(TabSheet1);
  geo->addWidget(ComboBox1, 0, 0);
  geo->addWidget(SpeedButton1, 0, 1);
  geo->addWidget(ComboBox2, 1, 0);
  geo->addWidget(ComboBox3, 2, 0);

  ComboBox4 = NewNamedCombo(TabSheet2, "ComboBox4");
  // Body 0, the Sun, is left out, so row 0 is body 1 and the row is one less than the body number.
  for (int body = 1; body <= 9; ++body) ComboBox4->addItem(PlanetName(body));
  auto* synodic = new QVBoxLayout(TabSheet2);
  synodic->addWidget(ComboBox4);
  synodic->addStretch();

  ComboBox5 = NewNamedCombo(TabSheet3, "ComboBox5");
  for (int body = 0; body <= 9; ++body) ComboBox5->addItem(PlanetName(body));
  Edit1 = new QLineEdit(TabSheet3);
  Edit1->setObjectName("Edit1");
  BitBtn3 = new QPushButton("+", TabSheet3);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn4 = new QPushButton("-", TabSheet3);
  BitBtn4->setObjectName("BitBtn4");
  connect(BitBtn3, &QPushButton::clicked, this, [this] { AppendPicture("+"); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { AppendPicture("-"); });
  auto* pictures = new QGridLayout(TabSheet3);
  pictures->addWidget(ComboBox5, 0, 0);
  pictures->addWidget(BitBtn3, 0, 1);
  pictures->addWidget(BitBtn4, 0, 2);
  pictures->addWidget(Edit1, 1, 0, 1, 3);

  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);

  // Row 0 is the fallback that stays selected when a figure's value does not fit its list.
  for (QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5})
    combo->setCurrentIndex(0);
}

void TWW_Primitive_PT::ChooseMenuItem(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kMenu))) return;
  const TMenuChoice& item = kMenu[index];
  if (item.body < 0) return;
  // A plain body goes into both lists and leaves the coordinate in ComboBox3 as the user had it.
  if (item.phase < 0) {
    ComboBox1->setCurrentIndex(item.body);
    ComboBox2->setCurrentIndex(item.body);
    return;
  }
  // A phase: the planet against the Sun, the Moon's seen from the Earth, the
  // inner planets' from the Sun.
  ComboBox1->setCurrentIndex(item.body);
  ComboBox2->setCurrentIndex(0);
  ComboBox3->setCurrentIndex(item.phase);
}

// Adds the sign and the chosen name to whatever Edit1 holds, typed text included. A plus is
// dropped at the start but a minus is kept: on an empty field, "+" with X gives "X" and then "-"
// with Y gives "X-Y", while "-" with X first gives "-X".
void TWW_Primitive_PT::AppendPicture(const char* sign) {
  QString text = Edit1->text();
  const bool plus = QString(sign) == "+";
  if (!plus || !text.isEmpty()) text += sign;
  Edit1->setText(text + ComboBox5->currentText());
}

namespace pendrel {

bool ChoosePlanetForFigure(TPrimitive& figure) {
  TWW_Primitive_PT form;
  // Ignores a number outside the list. Passing it to setCurrentIndex would leave the combo without
  // a selection, and OK would then write -1 into the figure.
  const auto in_range = [](QComboBox* combo, int index) {
    if (index >= 0 && index < combo->count()) combo->setCurrentIndex(index);
  };
  // Any coordinate other than 0, 1 or 2 matches neither branch: the window opens on its first page
  // with row 0 in the lists.
  if (figure.Pl_Time_Lines_Zod == 0 || figure.Pl_Time_Lines_Zod == 1) {
    form.PageControl1->setCurrentIndex(0);
    in_range(form.ComboBox1, figure.Pl_Time_Lines_Obj1);
    in_range(form.ComboBox2, figure.Pl_Time_Lines_Obj2);
    in_range(form.ComboBox3, figure.Pl_Time_Lines_Zod);
  } else if (figure.Pl_Time_Lines_Zod == 2) {
    form.PageControl1->setCurrentIndex(1);
    // Body 4 selects row 3; body 0 gives -1, which in_range skips.
    in_range(form.ComboBox4, figure.Pl_Time_Lines_Obj1 - 1);
  }
  PlaceNearCursor(form, true, true);
  // Nothing has been written to the figure up to here, so Cancel needs no undo.
  if (platform::ExecModal(form) != platform::mrOk) return false;
  switch (form.PageControl1->currentIndex()) {
    case 0:
      figure.Pl_Time_Lines_Obj1 = form.ComboBox1->currentIndex();
      figure.Pl_Time_Lines_Obj2 = form.ComboBox2->currentIndex();
      figure.Pl_Time_Lines_Zod = form.ComboBox3->currentIndex();
      break;
    case 1:
      // The synodic page has one list, so both bodies get the same number: row 3 stores 4 in each.
      figure.Pl_Time_Lines_Obj1 = figure.Pl_Time_Lines_Obj2 = form.ComboBox4->currentIndex() + 1;
      figure.Pl_Time_Lines_Zod = 2;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace pendrel
