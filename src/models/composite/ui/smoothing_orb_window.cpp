/*
 * Shows one coordinate's orbs from the shared table as a grid and writes edits straight back to
 * that table. The window keeps no copy: the index of the coordinate box selects the part of the
 * table that every handler reads or changes. Typing stores one pair and patches its mirror cell,
 * while the double click, "Set Selected" and "Clear" change the table and then refill the grid.
 * Cells are filled with the grid's signals blocked, so a refill is not taken for an edit.
 */
#include "models/composite/ui/smoothing_orb_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>

#include "foundation/chart/glyph_tables.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "models/composite/smoothing_orbs.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// One more than the objects, for the glyph headers: object n sits in column or row n + 1.
constexpr int kGridSize = pendrel::kOrbObjects + 1;
// A typed text is read as a short text of this many characters at most.
constexpr std::size_t kTypedLength = 25;

std::string OrbText(float entry) {
  // Zero means no special orb, so a typed 0 also turns into "*" at the next refill.
  if (entry == 0) return "*";
  // Degrees and minutes: the foundation's AngleToStr takes the style first.
  return pendrel::TrimShort(pendrel::AngleToStr(1, entry)).substr(0, kTypedLength);
}

}  // namespace

RUR_S22_Orb::RUR_S22_Orb(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("RUR_S22_Orb");
  setWindowTitle("Smoothing Orb");
  resize(609, 411);
  auto* layout = new QVBoxLayout(this);
  BuildTopPanel();
  BuildGrid();
  auto* top = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(ComboBox5),
                     static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(HEditMask1), static_cast<QWidget*>(BitBtn1)})
    top->addWidget(w);
  top->addStretch();
  layout->addLayout(top);
  layout->addWidget(StringGrid1, 1);
  // Created with the first coordinate shown.
  ComboBox5->setCurrentIndex(0);
  // Called directly because the box already stands at index 0 after its items were added, so
  // setting 0 again signals no change and the grid would stay empty.
  ComboBox5Change();
}

void RUR_S22_Orb::BuildTopPanel() {
  Label4 = new QLabel("Zodiac", this);
  Label4->setObjectName("Label4");
  ComboBox5 = new QComboBox(this);
  ComboBox5->setObjectName("ComboBox5");
  // The order is the table's coordinate number, because Coordinate() returns the index: "Helio" is
  // 2. Reordering the items would show and edit the wrong entries.
  ComboBox5->addItems({"Geo", "Right Asc", "Helio", "Decl", "Geo Lat", "Phase", "In Mundo"});
  SpeedButton1 = new QPushButton("Clear", this);
  SpeedButton1->setObjectName("SpeedButton1");
  Label1 = new QLabel("Double Click Value", this);
  Label1->setObjectName("Label1");
  HEditMask1 = new THEditMask(this);
  HEditMask1->setObjectName("HEditMask1");
  HEditMask1->SetEditMaskType(TEditMaskType::L180);
  HEditMask1->SetValue(15.0);  // packed D.MMSS: 15 degrees
  BitBtn1 = new QPushButton("Set Selected", this);
  BitBtn1->setObjectName("BitBtn1");
  // Connected after the items are added: the first item changes the index, and the handler would
  // then run before BuildGrid has made the grid.
  connect(ComboBox5, &QComboBox::currentIndexChanged, this, [this] { ComboBox5Change(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

void RUR_S22_Orb::BuildGrid() {
  StringGrid1 = new QTableWidget(kGridSize, kGridSize, this);
  StringGrid1->setObjectName("StringGrid1");
  QFont glyphs("QoraFont");
  glyphs.setPixelSize(15);
  StringGrid1->setFont(glyphs);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(42);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // A double click sets the "Double Click Value"; typing edits a cell.
  StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                               QAbstractItemView::EditKeyPressed);
  const std::array<std::string, 40>& glyph = pendrel::ObjectGlyphs();
  for (int k = 0; k < kGridSize; ++k)
    for (int fixed : {0, 1}) {
      // Row 0 and column 0 are the fixed headers of glyphs.
      auto* item =
          new QTableWidgetItem(k == 0 ? QString() : ToQt(glyph[static_cast<std::size_t>(k - 1)]));
      // Enabled only, so a header cell can be neither selected nor edited.
      item->setFlags(Qt::ItemIsEnabled);
      item->setBackground(palette().button());
      // Each pass makes an item for row 0 and one for column 0. Both would land on the corner at k
      // = 0, so the second, which the grid never takes over, is deleted.
      if (fixed == 0)
        StringGrid1->setItem(0, k, item);
      else if (k > 0)
        StringGrid1->setItem(k, 0, item);
      else
        delete item;
    }
  // Every body cell gets its item here, since SetCellText skips a cell without one and the orb
  // would not appear.
  for (int c = 1; c < kGridSize; ++c)
    for (int r = 1; r < kGridSize; ++r) StringGrid1->setItem(r, c, new QTableWidgetItem);
  connect(StringGrid1, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* item) { StringGrid1SetEditText(item->column(), item->row()); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { StringGrid1DblClick(); });
}

void RUR_S22_Orb::SetCellText(int column, int row, const QString& text) {
  // Without the blocker each cell filled would signal itemChanged and come back through
  // StringGrid1SetEditText, storing the shortened display text as a new orb. The view still
  // repaints, as its model is not blocked.
  const QSignalBlocker quiet(StringGrid1);
  QTableWidgetItem* item = StringGrid1->item(row, column);
  if (item != nullptr) item->setText(text);
}

void RUR_S22_Orb::ComboBox5Change() {
  const std::int32_t z = Coordinate();
  if (z < 0) return;
  const pendrel::TSmoothingOrbTable& table = pendrel::SmoothingOrbTable();
  // i is the first object and gives the column, j the second and gives the row.
  for (std::int32_t i = 0; i < pendrel::kOrbObjects; ++i)
    for (std::int32_t j = 0; j < pendrel::kOrbObjects; ++j)
      SetCellText(i + 1, j + 1, ToQt(OrbText(table.At(z, i, j))));
}

void RUR_S22_Orb::StringGrid1SetEditText(int column, int row) {
  const std::int32_t z = Coordinate();
  if (z < 0 || column < 1 || row < 1 || column >= kGridSize || row >= kGridSize) return;
  const QString typed = StringGrid1->item(row, column)->text();
  // Only the parsed copy is cut and has its first comma replaced, so "2,5" is read as "2.5" while
  // the cells keep the text as typed.
  std::string text = FromQt(typed).substr(0, kTypedLength);
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos) text[comma] = '.';
  double value = 0;
  if (!pendrel::StrToFloatPair(text, value)) return;
  // The headers take index 0, so an edit in column 3, row 5 stores the pair (2, 4). Its mirror is
  // column 5, row 3, which is why SetCellText below gets row and column swapped.
  pendrel::SmoothingOrbTable().SetPair(z, column - 1, row - 1, value);
  // The grid is not refilled: the cell and its mirror show the typed text
  // until the next refresh.
  SetCellText(row, column, typed);
}

void RUR_S22_Orb::StringGrid1DblClick() {
  const std::int32_t z = Coordinate();
  const int c = StringGrid1->currentColumn(), r = StringGrid1->currentRow();
  // The current cell may be a header or, at -1, none at all; neither has a pair.
  if (z < 0 || c < 1 || r < 1) return;
  pendrel::SmoothingOrbTable().SetPair(z, c - 1, r - 1, HEditMask1->RealValue());
  ComboBox5Change();
}

void RUR_S22_Orb::SpeedButton2Click() {
  const std::int32_t z = Coordinate();
  if (z < 0) return;
  const double value = HEditMask1->RealValue();
  // Starting at 1 keeps header cells out, which would give object -1. Columns 2 to 3 with rows 4
  // to 5 set the pairs (1, 3), (1, 4), (2, 3) and (2, 4).
  for (const QTableWidgetSelectionRange& range : StringGrid1->selectedRanges())
    for (int a = std::max(range.leftColumn(), 1); a <= range.rightColumn(); ++a)
      for (int b = std::max(range.topRow(), 1); b <= range.bottomRow(); ++b)
        pendrel::SmoothingOrbTable().SetPair(z, a - 1, b - 1, value);
  // A full refill, because the mirrors changed too and may lie outside the selection.
  ComboBox5Change();
}

void RUR_S22_Orb::SpeedButton1Click() {
  const std::int32_t z = Coordinate();
  if (z < 0) return;
  pendrel::SmoothingOrbTable().ClearCoordinate(z);
  ComboBox5Change();
}

void ShowSmoothingOrbWindow(const QFont& font) {
  // A local object, so it is destroyed on return; the edits are already in the table by then.
  RUR_S22_Orb window;
  window.setFont(font);
  pendrel::platform::ExecModal(window);
}
