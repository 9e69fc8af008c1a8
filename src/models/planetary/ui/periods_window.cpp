/*
 * Shows a square table of cycle periods for each pair of chosen objects. ShowPlanetaryPeriods sets
 * the profile and the objects, then shows the window; showing it runs ComputeTable, which fills
 * two matrices and sizes the grid. The grid holds no cell items: its delegate passes each cell to
 * DrawGrid1DrawCell, which reads the matrices and the two bounds at paint time. A new coordinate
 * choice or a model window message therefore recomputes, while new bounds only need a repaint.
 */
#include "models/planetary/ui/periods_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/chart/object_set.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/num_input.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_window.h"

namespace {

using pendrel::kNoPeriod;

// Converts the periods from PairCyclePeriod to days: 0.01 becomes 365.25.
constexpr double kCenturyDays = 36525;
// Object codes 0 to 39 are tested when the set is turned into the table's list.
constexpr int kObjectLimit = 40;
constexpr pendrel::platform::TColor kDiagonalColour = 0xBCD2CF;
constexpr pendrel::platform::TColor kInBoundsColour = 0x0000FF;
constexpr pendrel::platform::TColor kOutOfBoundsColour = 0x808080;

// Paints the cells without calling the base class, so the usual selection and item text drawing
// does not take place.
class PeriodCellDelegate : public QStyledItemDelegate {
 public:
  PeriodCellDelegate(TWW_Periods* window, QObject* parent)
      : QStyledItemDelegate(parent), window_(window) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (window_ == nullptr) return;
    window_->DrawGrid1DrawCell(*painter, option.rect, index.column(), index.row());
  }

 private:
  // Turns null by itself when the window is destroyed, which the test in paint relies on.
  QPointer<TWW_Periods> window_;
};

// Makes one bound field with two decimals. The limit is set before the starting value.
TNumInp* Bound(QWidget* parent, const char* name, double max, double value) {
  auto* input = pendrel::Named(new TNumInp(parent), name);
  input->SetDatatype(TNumDataType::dtDouble);
  input->SetDecimals(2);
  input->SetMax(max);
  input->SetValue(value);
  return input;
}

}  // namespace

namespace pendrel {

// Translates the position in ComboBox1 to the kind PairCyclePeriod expects: 0 to 0, 1 to 2, 2 to 7
// and 3 to 8. Reordering the combo items means changing this switch too. Other positions,
// including -1 for no choice, fall back to 0.
int PeriodCoordinateKind(int item) {
  switch (item) {
    case 1:
      return 2;
    case 2:
      return 7;
    case 3:
      return 8;
    default:
      return 0;
  }
}

}  // namespace pendrel

TWW_Periods::TWW_Periods(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WW_Periods");
  setWindowTitle("Periods");
  // Closing deletes the window, so it must be created with new, and pointers to it are dead after
  // close().
  setAttribute(Qt::WA_DeleteOnClose);
  auto* root = new QVBoxLayout(this);
  DrawGrid1 = pendrel::Named(new QTableWidget(1, 1, this), "DrawGrid1");
  DrawGrid1->horizontalHeader()->hide();
  DrawGrid1->verticalHeader()->hide();
  DrawGrid1->horizontalHeader()->setDefaultSectionSize(90);
  DrawGrid1->verticalHeader()->setDefaultSectionSize(41);
  DrawGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DrawGrid1->setItemDelegate(new PeriodCellDelegate(this, DrawGrid1));
  root->addWidget(DrawGrid1, 1);

  auto* panel = new QHBoxLayout;
  root->addLayout(panel);
  Label1 = pendrel::Named(new QLabel("Zodiac", this), "Label1");
  ComboBox1 = pendrel::Named(new QComboBox(this), "ComboBox1");
  ComboBox1->addItems({"Geo", "Helio", "Phase", "In Mundo"});
  ComboBox1->setCurrentIndex(0);
  Label2 = pendrel::Named(new QLabel("Selected", this), "Label2");
  NumInp1 = Bound(this, "NumInp1", 100, 3);
  Panel2 = pendrel::Named(new QLabel("< Period <", this), "Panel2");
  NumInp2 = Bound(this, "NumInp2", 10000, 1000);
  BitBtn1 = pendrel::Named(new QPushButton("OK", this), "BitBtn1");
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, ComboBox1, Label2, NumInp1, Panel2,
                                                    NumInp2, BitBtn1})
    panel->addWidget(w);
  panel->addStretch();
  resize(895, 514);

  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] {
    ComputeTable();
    DrawGrid1->viewport()->update();
  });
  // The bounds play no part in the matrices, so applying them takes only a repaint.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { DrawGrid1->viewport()->update(); });
}

TWW_Periods::~TWW_Periods() = default;

// Computed here and not in the constructor, because Profile and PeriodObjects are filled in after
// construction. Each later show computes again.
void TWW_Periods::showEvent(QShowEvent* event) {
  ComputeTable();
  TQoraFontForm::showEvent(event);
}

// Returns true for the two messages it handles and passes others to the base class. After close()
// nothing else is touched, as the window is then on its way to deletion.
bool TWW_Periods::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kInvisibleAfterLbcMessage) {
    close();
    return true;
  }
  if (message == ::kModelWindowMessage) {
    ComputeTable();
    DrawGrid1->viewport()->update();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// Rebuilds both matrices as n by n, with kNoPeriod in each cell until a pair proves to have a
// period. Without a profile the span is 0, so the second matrix holds zeros for such pairs.
void TWW_Periods::ComputeTable() {
  const int kind = pendrel::PeriodCoordinateKind(ComboBox1->currentIndex());
  const auto n = static_cast<std::size_t>(PeriodObjects.Count());
  // Without a profile there is no span to count periods in.
  const double span = Profile != nullptr ? Profile->Lbc() - Profile->StartTime() : 0;
  PeriodMatrix.assign(n, std::vector<double>(n, kNoPeriod));
  CycleMatrix.assign(n, std::vector<double>(n, kNoPeriod));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      const double p =
          pendrel::PairCyclePeriod(PeriodObjects.Get(static_cast<std::int32_t>(i)),
                                   PeriodObjects.Get(static_cast<std::int32_t>(j)), kind);
      // The skipped pair keeps the marker in both matrices, and the painter leaves those texts
      // out.
      if (p == kNoPeriod) continue;
      PeriodMatrix[i][j] = p * kCenturyDays;
      CycleMatrix[i][j] = span / p;
    }
  // One more row and column than objects, for the headings: three objects make a 4 by 4 grid.
  DrawGrid1->setRowCount(static_cast<int>(n) + 1);
  DrawGrid1->setColumnCount(static_cast<int>(n) + 1);
}

// Row 0 and column 0 carry the object glyphs; other cells read the matrices at [column - 1][row -
// 1], column first. The painter's state is saved at the top and has to be restored on both ways
// out.
void TWW_Periods::DrawGrid1DrawCell(QPainter& painter, const QRect& rect, int column,
                                    int row) const {
  if (column == 0 && row == 0) return;
  painter.save();
  if (column == 0 || row == 0) {
    // Heading cell 1 belongs to object 0 of the list, whichever edge it lies on.
    const int index = (column == 0 ? row : column) - 1;
    if (index < PeriodObjects.Count()) {
      const int object = PeriodObjects.Get(index);
      const std::string& glyphs = pendrel::ObjectGlyphs()[static_cast<std::size_t>(object)];
      QFont glyph_font(pendrel::platform::kGlyphFontName);
      glyph_font.setPixelSize(30);
      const QSizeF size = pendrel::platform::GlyphTextSize(glyph_font, glyphs);
      painter.setPen(Qt::black);
      pendrel::platform::DrawGlyphText(painter, glyph_font,
                                       QPointF(rect.left() + (rect.width() - size.width()) / 2,
                                               rect.top() + (rect.height() - size.height()) / 2),
                                       glyphs);
    }
    painter.restore();
    return;
  }
  const auto i = static_cast<std::size_t>(column - 1);
  const auto j = static_cast<std::size_t>(row - 1);
  painter.fillRect(rect, pendrel::platform::ToQColor(column == row ? kDiagonalColour
                                                                   : pendrel::platform::clWhite));
  // The range check covers a grid that is painted before its matrices have matching sizes, such as
  // the initial 1 by 1 one.
  if (i < PeriodMatrix.size() && j < PeriodMatrix.size()) {
    const double period = PeriodMatrix[i][j];
    const double cycles = CycleMatrix[i][j];
    // The bounds are compared with the CycleMatrix value, not with the period, and both ends count
    // as inside: with the defaults 3 and 1000, 3.00 is within and 2.99 is not. The result colours
    // both lines of the cell.
    const bool within = NumInp1->Value() <= cycles && cycles <= NumInp2->Value();
    QFont font("Arial");
    // A line of 17 pixels.
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(pendrel::platform::ToQColor(within ? kInBoundsColour : kOutOfBoundsColour));
    const QFontMetrics metrics(font);
    if (period != kNoPeriod)
      painter.drawText(rect.left() + 3, rect.top() + 3 + metrics.ascent(),
                       pendrel::platform::ToQt(pendrel::PeriodToStr(0, period)));
    // The second line starts 18 pixels below the first and both fit the 41 pixel row. The ascent
    // is added because drawText places the baseline, not the top of the text.
    if (cycles != kNoPeriod) {
      char text[64];
      std::snprintf(text, sizeof text, "%5.2f", cycles);
      painter.drawText(rect.left() + 3, rect.top() + 21 + metrics.ascent(), QString(text));
    }
  }
  painter.restore();
}

namespace pendrel {

// Profile and objects must be in place before show(), which triggers the computation. The window
// is not modal and deletes itself on closing, so the returned pointer is good only until then, and
// the profile has to outlive the window.
TWW_Periods* ShowPlanetaryPeriods(TFindDynamic& /*table*/, TPredictorProfile* profile,
                                  const ObjectSet& objects) {
  TForm1* main = TForm1::Instance();
  auto* window = new TWW_Periods(main);
  if (main != nullptr) window->setFont(main->font());
  window->Profile = profile;
  // Walking the codes upwards puts the objects in ascending order, and with them the rows and
  // columns.
  for (int object = 0; object < kObjectLimit; ++object)
    if (objects.Contains(object)) window->PeriodObjects.Add(object);
  window->show();
  return window;
}

void RegisterPlanetaryPeriods() {
  // Adapts the function to the shell's signature: the last flag is ignored and the window pointer
  // is dropped, since the window manages its own lifetime.
  ShellEntryPoints().ShowPlanetaryPeriods = [](TFindDynamic& table, TPredictorProfile* profile,
                                               const ObjectSet& objects, bool) {
    ShowPlanetaryPeriods(table, profile, objects);
  };
}

}  // namespace pendrel
