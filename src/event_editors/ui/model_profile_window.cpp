/*
 * Fills and paints five triangular tables that show which pairs of bodies occur together in an
 * event list. ProfileMarkOf reduces an event to a table number, two body numbers and a text;
 * FillModelProfile writes that text into a table item, and the delegate on each table hands
 * painting back to the window's DrawCell, which reads it through CellText. The item texts are thus
 * the state that filling and painting share, and an empty text means an unmarked cell. List must
 * be set before FillModelProfile runs, because the constructor leaves the tables without contents.
 */
#include "event_editors/ui/model_profile_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "foundation/chart/glyph_tables.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/ui/main_window.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kCellSize = 25;
constexpr std::uint8_t kTransit = 1;
// Each number selects the record that Fields returns, so it must agree with the members
// ProfileMarkOf reads from that record.
constexpr int kFamKind = 8, kAspectKind = 2, kTowardsKind = 13;
// The order follows the grid numbers 0 to 4 that ProfileMarkOf sets.
constexpr const char* kCaptions[pendrel::kProfileGridCount] = {"FAM Geo", "FAM Helio", "FAM Phase",
                                                               "Aspects", "Move Towards/From"};

// Halves go to the even integer.
std::string RoundedText(double value) {
  // In the default rounding mode 2.5 gives "2" and 3.5 gives "4"; -0.4 gives "0", as the integer
  // cast drops the sign of a negative zero.
  return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

// Replaces the normal item painting: the base paint is not called, so no selection or focus mark
// appears.
class ProfileCellDelegate : public QStyledItemDelegate {
 public:
  ProfileCellDelegate(TWW_EdEv_W_View* window, int grid, QObject* parent)
      : QStyledItemDelegate(parent), window_(window), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (window_ == nullptr) return;
    // The column goes before the row here, the reverse of QTableWidget's item and setItem.
    window_->DrawCell(*painter, option.rect, grid_, index.column(), index.row());
  }

 private:
  QPointer<TWW_EdEv_W_View> window_;
  int grid_;
};

}  // namespace

namespace pendrel {

// An empty set gives 0, which is also a valid body number, so the caller has to test Empty()
// first, as ProfileMarkOf does.
int FirstInSet(const ObjectSet& set) {
  for (int n = 0; n < 256; ++n)
    if (set.Contains(n)) return n;
  return 0;
}

// The mark may be partly written when the answer is false, so it may be used only after true.
bool ProfileMarkOf(const TEventDef& def, const ObjectSet& shown, TProfileMark& mark) {
  std::uint8_t chart_a = 0, chart_b = 0;
  ObjectSet first, second;
  if (const auto* f = def.Fields<kFamKind>()) {
    switch (f->AN7) {
      case 0:
        mark.grid = 0;
        break;
      case 2:
        mark.grid = 1;
        break;
      case 7:
        mark.grid = 2;
        break;
      default:
        return false;
    }
    chart_a = static_cast<std::uint8_t>(f->AN1);
    chart_b = static_cast<std::uint8_t>(f->AN3);
    first = f->AN2;
    second = f->AN4;
    mark.text = RoundedText(f->AN6);
  } else if (const auto* a = def.Fields<kAspectKind>()) {
    mark.grid = 3;
    chart_a = static_cast<std::uint8_t>(a->A0);
    chart_b = static_cast<std::uint8_t>(a->A3);
    first = a->A1;
    second = a->A4;
    mark.text = RoundedText(a->A6);
  } else if (const auto* t = def.Fields<kTowardsKind>()) {
    mark.grid = 4;
    chart_a = static_cast<std::uint8_t>(t->CT1);
    chart_b = static_cast<std::uint8_t>(t->CT3);
    first = t->CT2;
    second = ObjectSet{static_cast<int>(t->CT4)};
    // A blank rather than an empty text: DrawCell colours a cell only when its text is not empty.
    mark.text.assign(1, ' ');
  } else {
    return false;
  }
  if (chart_a != kTransit || chart_b != kTransit || first.Empty() || second.Empty()) return false;
  // Only the lowest member of each set counts: {2, 5} with {7} marks the pair 2 and 7, never 5 and
  // 7.
  mark.first = FirstInSet(first);
  mark.second = FirstInSet(second);
  return shown.Contains(mark.first) && shown.Contains(mark.second);
}

}  // namespace pendrel

TWW_EdEv_W_View::TWW_EdEv_W_View(QWidget* parent) : TAjustXYForm(parent) {
  setObjectName("WW_EdEv_W_View");
  setWindowTitle("Model Profile");
  auto* root = new QVBoxLayout(this);
  auto* grids = new QGridLayout;
  root->addLayout(grids);
  const int side = kCellSize * pendrel::kProfileGridSize + 4;
  for (int g = 0; g < pendrel::kProfileGridCount; ++g) {
    auto* box = new QGroupBox(kCaptions[g], this);
    auto* layout = new QVBoxLayout(box);
    auto* grid = new QTableWidget(pendrel::kProfileGridSize, pendrel::kProfileGridSize, box);
    grid->setObjectName(QString("StringGrid%1").arg(g + 1));
    // Row 0 and column 0 of the table itself hold the body glyphs, so Qt's own headers are not
    // needed.
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(kCellSize);
    grid->verticalHeader()->setDefaultSectionSize(kCellSize);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFixedSize(side, side);
    // A view does not own its delegate; the grid as parent deletes it.
    grid->setItemDelegate(new ProfileCellDelegate(this, g, grid));
    layout->addWidget(grid);
    Grids[static_cast<std::size_t>(g)] = grid;
    if (g == 3) {
      PanelAspects = pendrel::Named(new QLabel("Aspects", box), "PanelAspects");
      PanelAspectGlyphs = pendrel::Named(new QLabel(box), "PanelAspectGlyphs");
      PanelAspectGlyphs->setFont(QFont(pendrel::platform::kGlyphFontName));
      layout->addWidget(PanelAspects);
      layout->addWidget(PanelAspectGlyphs);
    } else if (g == 4) {
      PanelMove1 = pendrel::Named(new QLabel(box), "PanelMove1");
      PanelMove2 = pendrel::Named(new QLabel(box), "PanelMove2");
      layout->addWidget(PanelMove1);
      layout->addWidget(PanelMove2);
    }
    grids->addWidget(box, g / 3, g % 3, Qt::AlignTop);
  }
  BitBtnOk = pendrel::Named(new QPushButton("OK", this), "BitBtnOk");
  root->addWidget(BitBtnOk, 0, Qt::AlignRight);
  connect(BitBtnOk, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
}

TWW_EdEv_W_View::~TWW_EdEv_W_View() = default;

// Can be called again after List or ShownObjects changes. When several events mark one cell,
// setItem replaces the earlier item, so the last event in the list gives the text. ShownObjects
// must stay within 0 to 9, since the columns end at 10.
void TWW_EdEv_W_View::FillModelProfile() {
  for (QTableWidget* grid : Grids) grid->clearContents();
  const auto put = [](QTableWidget* grid, int column, int row, const std::string& text) {
    grid->setItem(row, column, new QTableWidgetItem(ToQt(text)));
  };
  if (List != nullptr)
    for (const pendrel::TEvListItem& item : List->ItemList()) {
      pendrel::TProfileMark mark;
      if (!pendrel::ProfileMarkOf(item.event, ShownObjects, mark)) continue;
      // Body n sits at index n + 1, after the header. Bodies 2 and 7 give column 3 and row 8,
      // which the swap turns into row 3 and column 8, so both orders of a pair share one cell.
      int column = mark.first + 1;
      int row = mark.second + 1;
      // The upper triangle: the larger number is the column.
      if (row > column) std::swap(row, column);
      put(Grids[static_cast<std::size_t>(mark.grid)], column, row, mark.text);
    }
  for (QTableWidget* grid : Grids)
    for (int i = 0; i + 1 < pendrel::kProfileGridSize; ++i) {
      const std::string& glyphs = pendrel::ObjectGlyphs()[static_cast<std::size_t>(i)];
      put(grid, i + 1, 0, glyphs);
      put(grid, 0, i + 1, glyphs);
    }
  PanelMove2->clear();
}

std::string TWW_EdEv_W_View::CellText(int grid, int column, int row) const {
  const QTableWidgetItem* item = Grids[static_cast<std::size_t>(grid)]->item(row, column);
  return item != nullptr ? FromQt(item->text()) : std::string();
}

void TWW_EdEv_W_View::DrawCell(QPainter& painter, const QRect& rect, int grid, int column,
                               int row) const {
  const std::string text = CellText(grid, column, row);
  const bool header = column == 0 || row == 0;
  // The painter is shared by all cells of the table, so the pen, font and clip set here must not
  // reach the next one.
  painter.save();
  QColor ground = Qt::white;
  if (header)
    ground = QColor(192, 192, 192);
  else if (!text.empty())
    ground = QColor(255, 183, 160);
  painter.fillRect(rect, ground);
  painter.setPen(Qt::black);
  painter.setClipRect(rect);
  if (header && !text.empty()) {
    QFont glyph_font(pendrel::platform::kGlyphFontName);
    glyph_font.setBold(true);
    // The glyphs follow the cell's height: a rectangle 24 pixels high gives 18-pixel glyphs.
    glyph_font.setPixelSize(rect.height() - 6);
    pendrel::platform::DrawGlyphText(painter, glyph_font, QPointF(rect.left() + 2, rect.top() + 2),
                                     text);
  } else if (!text.empty()) {
    QFont font("Arial");
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, ToQt(text));
  }
  painter.restore();
}

namespace pendrel {

void ShowModelProfile(const TEvList& list) {
  TWW_EdEv_W_View window;
  window.setFont(TForm1::Instance() ? TForm1::Instance()->font() : QApplication::font());
  // The window keeps only this pointer; the list outlives it because the window is local to this
  // call.
  window.List = &list;
  window.FillModelProfile();
  platform::ExecModal(window);
}

}  // namespace pendrel
