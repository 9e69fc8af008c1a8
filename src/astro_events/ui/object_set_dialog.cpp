/*
 * Runs the modal chooser that lets the user tick members of an offered set of objects, aspects,
 * signs or houses. ChooseObjectSet fills the input fields of the one shared dialog, FormShow
 * builds a check box and glyph panel per offered member, and the dialog then runs modally. The
 * boxes hold the working selection: each toggle passes through LimitTest, which enforces Limit and
 * refreshes the glyphs and the count. OK copies the ticks into Chosen, and only that result
 * reaches the caller's set. The cells live from FormShow to FormClose, so the ticks must be read
 * before they are deleted.
 */
#include "astro_events/ui/object_set_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/window_placement.h"

using pendrel::ObjectSet;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

// The glyph of one member in the glyph font, red and bold while the member
// is ticked.
class TGlyphPanel : public QWidget {
 public:
  // The font is kept regular here; paintEvent makes its own bold copy, so GlyphHeight gives the
  // same height whether or not the member is ticked.
  TGlyphPanel(QWidget* parent, std::string glyph) : QWidget(parent), glyph_(std::move(glyph)) {
    font_ = QFont(pendrel::platform::kGlyphFontName, 10);
  }
  void SetTicked(bool ticked) {
    ticked_ = ticked;
    update();
  }
  bool Ticked() const { return ticked_; }
  int GlyphHeight() const {
    return static_cast<int>(std::ceil(pendrel::platform::GlyphTextSize(font_, glyph_).height()));
  }

 protected:
  // The glyph is measured in the font it is drawn with, bold when ticked, so it stays centred in
  // the panel in both states.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont font = font_;
    font.setBold(ticked_);
    p.setPen(ticked_ ? QColor(255, 0, 0) : QColor(0, 0, 0));
    const QSizeF size = pendrel::platform::GlyphTextSize(font, glyph_);
    pendrel::platform::DrawGlyphText(
        p, font, QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), glyph_);
  }

 private:
  std::string glyph_;
  QFont font_;
  bool ticked_ = false;
};

namespace {

// A name the astrology settings mark as no object.
constexpr char kReservedName[] = "***";
// Teal, as 0x00BBGGRR 8421376.
constexpr pendrel::platform::TColor kReservedColor = 8421376;

// What CreateCells shows for one member. The name also decides whether a chart object counts as
// reserved.
struct TMember {
  std::string Name;
  std::string Glyph;
};

// The member indexes the tables directly, so it must lie in the range FormShow sets for the kind.
// Houses borrow the names of objects 18..29: house 1 reads object 18 and house 4 reads object 21,
// the same numbers the cusp groups use.
TMember DescribeMember(int kind, int member) {
  switch (kind) {
    case 0:
      return {pendrel::ObjectNames()[static_cast<std::size_t>(member)],
              pendrel::ObjectGlyphs()[static_cast<std::size_t>(member)]};
    case 1:
      return {pendrel::AspectTable()[member].Name,
              pendrel::AspectGlyphs()[static_cast<std::size_t>(member)]};
    case 2:
      return {pendrel::SignNames()[static_cast<std::size_t>(member)],
              pendrel::SignGlyphs()[static_cast<std::size_t>(member)]};
    default:
      // A house by the name of its cusp object.
      return {pendrel::ObjectNames()[static_cast<std::size_t>(member + 17)],
              pendrel::AltSignGlyphs()[static_cast<std::size_t>(member)]};
  }
}

// One quick-selection button. An empty member set means the button is not shown for this kind.
struct TGroup {
  std::u8string_view Caption;
  ObjectSet Members;
};

// Always three entries, one per group button; kinds with fewer groups pad with empty ones. Signs
// have none and take the default branch.
std::array<TGroup, 3> GroupsOfKind(int kind) {
  switch (kind) {
    case 0:
      return {{{u8"Планеты", ObjectSet::Range(0, 9)},
               {u8"Кард Кусп", ObjectSet{18, 21, 24, 27}},
               {u8"Все Кусп", ObjectSet::Range(18, 29)}}};
    case 1:
      return {
          {{u8"Мажор", ObjectSet::Range(1, 5)}, {u8"Минор", ObjectSet::Range(6, 9)}, {u8"", {}}}};
    case 3:
      return {{{u8"Кардинал", ObjectSet{1, 4, 7, 10}},
               {u8"Succeed", ObjectSet{2, 5, 8, 11}},
               {u8"Cadent", ObjectSet{3, 6, 9, 12}}}};
    default:
      return {{{u8"", {}}, {u8"", {}}, {u8"", {}}}};
  }
}

}  // namespace

TDD_ObjSet::TDD_ObjSet(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("DD_ObjSet");
  resize(600, 400);
  auto* column = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  BitBtnAll = new QPushButton(this);
  BitBtnAll->setObjectName("BitBtnAll");
  BitBtnClear = new QPushButton(this);
  BitBtnClear->setObjectName("BitBtnClear");
  top->addWidget(BitBtnAll);
  top->addWidget(BitBtnClear);
  for (std::size_t g = 0; g < GroupButtons.size(); ++g) {
    GroupButtons[g] = new QPushButton(this);
    GroupButtons[g]->setObjectName(QString("GroupButton%1").arg(g + 1));
    GroupButtons[g]->setCheckable(true);
    top->addWidget(GroupButtons[g]);
    // Connected to clicked rather than toggled, so that the setChecked(false) in FormShow does not
    // run GroupClick.
    connect(GroupButtons[g], &QPushButton::clicked, this,
            [this, g] { GroupClick(static_cast<int>(g)); });
  }
  top->addStretch(1);
  PanelCount = new QLabel(this);
  PanelCount->setObjectName("PanelCount");
  top->addWidget(PanelCount);
  column->addLayout(top);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  CellArea = new QWidget;
  CellArea->setObjectName("CellArea");
  ScrollBox1->setWidget(CellArea);
  // LayOutCells fits the rows to the viewport's height and puts further cells into new columns, so
  // the area is scrolled sideways.
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The viewport can change height without the dialog being resized, as when PanelSets is shown or
  // hidden. The filter comes after CellArea exists, because it leads to LayOutCells, which resizes
  // that widget.
  ScrollBox1->viewport()->installEventFilter(this);
  column->addWidget(ScrollBox1, 1);

  PanelSets = new QWidget(this);
  PanelSets->setObjectName("PanelSets");
  auto* sets = new QGridLayout(PanelSets);
  ListBox1 = new QListWidget(PanelSets);
  ListBox1->setObjectName("ListBox1");
  BitBtnAdd = new QPushButton("Add to Set", PanelSets);
  BitBtnAdd->setObjectName("BitBtnAdd");
  BitBtnChoose = new QPushButton("Choose", PanelSets);
  BitBtnChoose->setObjectName("BitBtnChoose");
  BitBtnDelete = new QPushButton("Delete", PanelSets);
  BitBtnDelete->setObjectName("BitBtnDelete");
  sets->addWidget(new QLabel("Customized Sets", PanelSets), 0, 0);
  sets->addWidget(ListBox1, 1, 0, 3, 1);
  sets->addWidget(BitBtnAdd, 1, 1);
  sets->addWidget(BitBtnChoose, 2, 1);
  sets->addWidget(BitBtnDelete, 3, 1);
  column->addWidget(PanelSets);

  auto* bottom = new QHBoxLayout;
  SpeedButtonCustomize = new QPushButton("Customize", this);
  SpeedButtonCustomize->setObjectName("SpeedButtonCustomize");
  SpeedButtonCustomize->setCheckable(true);
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  bottom->addWidget(SpeedButtonCustomize);
  bottom->addStretch(1);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  column->addLayout(bottom);

  connect(BitBtnAll, &QPushButton::clicked, this, &TDD_ObjSet::TickAllClick);
  connect(BitBtnClear, &QPushButton::clicked, this, &TDD_ObjSet::ClearClick);
  connect(SpeedButtonCustomize, &QPushButton::toggled, PanelSets, &QWidget::setVisible);
  connect(BitBtnAdd, &QPushButton::clicked, this, &TDD_ObjSet::AddToSetClick);
  connect(BitBtnChoose, &QPushButton::clicked, this, &TDD_ObjSet::ChooseClick);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TDD_ObjSet::ChooseClick);
  connect(BitBtnDelete, &QPushButton::clicked, this, &TDD_ObjSet::DeleteClick);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // The ticks are taken while the cells still exist; ChooseObjectSet deletes them once the
    // dialog has closed. Cancel leaves Chosen as it was set.
    Chosen = TickedMembers();
    Finish(pendrel::platform::mrOk);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Finish(pendrel::platform::mrCancel); });

  // The kind selects which stored sets are read, so it is set first. The Customize button is
  // hidden for other kinds, so this one list serves every later opening.
  Kind = 0;
  ReadCustomizedSets();
}

// Prepares the dialog for one opening. Chosen, Offered, Kind and Limit must be set before the
// call, since the member range, the cells and the buttons all follow from them.
void TDD_ObjSet::FormShow() {
  BitBtnAll->setText(ToQt(Cp1251(u8"Все")));
  BitBtnClear->setText(ToQt(Cp1251(u8"Очистка")));
  // Named sets are kept for chart objects only.
  SpeedButtonCustomize->setVisible(Kind == 0);
  SpeedButtonCustomize->setChecked(false);
  // Hidden explicitly as well, because setChecked(false) emits toggled only if the button was
  // down; at the first opening it was not, and the panel would stay visible.
  PanelSets->hide();

  switch (Kind) {
    case 0:
      FirstMember = 0;
      LastMember = pendrel::kChartObjectCount - 1;
      Offered = Offered & ObjectSet::Range(FirstMember, LastMember);
      break;
    case 1:
      FirstMember = 1;
      // Asked anew at each opening, so the list follows the number of aspects in use at that time.
      LastMember = pendrel::AspectsInUse();
      break;
    default:
      FirstMember = 1;
      LastMember = 12;
      break;
  }
  CreateCells();
  LayOutCells();
  // With a limit of 1 the dialog works like a set of radio buttons with one member always ticked,
  // so ticking all or none makes no sense.
  BitBtnAll->setEnabled(Limit != 1);
  BitBtnClear->setEnabled(Limit != 1);

  const std::array<TGroup, 3> groups = GroupsOfKind(Kind);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    Groups[g] = groups[g].Members;
    QPushButton* button = GroupButtons[g];
    button->setText(ToQt(Cp1251(groups[g].Caption)));
    button->setChecked(false);
    button->setVisible(!Groups[g].Empty());
    // The cusp groups need a cusp among the offered objects.
    button->setEnabled(Kind != 0 || g == 0 || !(Offered & Groups[g]).Empty());
  }
  // The initial ticks were set before the boxes were connected, so no LimitTest has refreshed the
  // glyphs and the count yet.
  RefreshMarks();
}

// Replaces the cells with one per offered member in ascending order. That order also fixes the
// layout and which ticks LimitTest removes first. A member of Chosen that is not offered gets no
// box and so is missing from the result after OK.
void TDD_ObjSet::CreateCells() {
  FormClose();
  const QFontMetrics metrics(font());
  const int box_height = metrics.height() + 1;  // the text "YES !" + 1
  int widest = 0;
  int highest = 0;
  for (int member = FirstMember; member <= LastMember; ++member) {
    if (!Offered.Contains(member)) continue;
    const TMember m = DescribeMember(Kind, member);
    TCell cell;
    cell.Member = member;
    cell.Box = new QCheckBox(CellArea);
    cell.Box->setObjectName(QString("CheckBox%1").arg(member));
    cell.Box->resize(kCheckBoxWidth, box_height);
    cell.Box->setChecked(Chosen.Contains(member));
    if (Kind == 0 && m.Name == kReservedName) {
      cell.Box->setText("Reserved");
      cell.Box->setEnabled(false);
      QFont reserved("Arial", 8);
      reserved.setItalic(true);
      cell.Box->setFont(reserved);
      cell.Box->setStyleSheet(
          QString("color: %1;").arg(pendrel::platform::ToQColor(kReservedColor).name()));
    } else {
      cell.Box->setText(ToQt(m.Name));
    }
    cell.Glyph = new TGlyphPanel(CellArea, m.Glyph);
    cell.Glyph->resize(kGlyphPanelWidth, cell.Glyph->GlyphHeight() + 4);
    widest = std::max(widest, kCheckBoxWidth + kGlyphPanelWidth);
    highest = std::max({highest, box_height, cell.Glyph->height()});
    // Connected after setChecked above, so restoring the initial selection does not start a limit
    // test for each box.
    connect(cell.Box, &QCheckBox::toggled, this, [this, member] { LimitTest(member); });
    cells_.push_back(cell);
  }
  cell_width_ = widest + 2;
  row_height_ = highest + 3;
  // The row height is known only after all cells are measured, hence a second pass. The explicit
  // show is needed because Qt does not show children added to a parent that is already visible.
  for (TCell& cell : cells_) {
    cell.Glyph->resize(kGlyphPanelWidth, row_height_);
    cell.Box->show();
    cell.Glyph->show();
  }
}

// Fills the area column by column. With a viewport height of 200 and rows of 24 there are 198 / 24
// = 8 rows, so the cell with index 9 goes to column 2, row 2, and 20 cells take (20 + 7) / 8 = 3
// columns.
void TDD_ObjSet::LayOutCells() {
  if (cells_.empty() || row_height_ <= 0) {
    CellArea->resize(0, 0);
    return;
  }
  const int height = ScrollBox1->viewport()->height();
  // At least one row, even in a viewport lower than a cell; the divisions below would otherwise
  // divide by zero.
  const int rows = std::max(1, (height - 2) / row_height_);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const int c = static_cast<int>(i) / rows + 1;
    const int r = static_cast<int>(i) % rows + 1;
    TCell& cell = cells_[i];
    cell.Glyph->move(cell_width_ * (c - 1) + 1, row_height_ * (r - 1) + 1);
    cell.Box->move(cell_width_ * (c - 1) + 21,
                   row_height_ * (r - 1) + 1 + (row_height_ - cell.Box->height()) / 2);
  }
  const int columns = (static_cast<int>(cells_.size()) + rows - 1) / rows;
  CellArea->resize(columns * cell_width_ + 2, std::max(height, rows * row_height_ + 2));
}

void TDD_ObjSet::resizeEvent(QResizeEvent* event) {
  TQoraFontForm::resizeEvent(event);
  LayOutCells();
}

bool TDD_ObjSet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize) LayOutCells();
  return TQoraFontForm::eventFilter(watched, event);
}

// Deletes the cell widgets and empties the list, so a second call does nothing. Afterwards
// TickedMembers returns an empty set.
void TDD_ObjSet::FormClose() {
  for (TCell& cell : cells_) {
    delete cell.Box;
    delete cell.Glyph;
  }
  cells_.clear();
}

// Returns null for a member that is not offered; Ticked then answers false and SetTicked does
// nothing.
QCheckBox* TDD_ObjSet::MemberBox(int member) const {
  for (const TCell& cell : cells_)
    if (cell.Member == member) return cell.Box;
  return nullptr;
}

bool TDD_ObjSet::Ticked(int member) const {
  const QCheckBox* box = MemberBox(member);
  return box != nullptr && box->isChecked();
}

void TDD_ObjSet::SetTicked(int member, bool ticked) {
  if (QCheckBox* box = MemberBox(member)) box->setChecked(ticked);
}

ObjectSet TDD_ObjSet::TickedMembers() const {
  ObjectSet ticked;
  for (const TCell& cell : cells_)
    if (cell.Box->isChecked()) ticked.Add(cell.Member);
  return ticked;
}

// Runs after a box has changed and unticks others, lowest member first, until the count fits
// Limit; the box just changed is spared. With Limit 1 and member 3 ticked, ticking 5 gives a count
// of 2, so 3 is unticked. Unticking 5 then gives 0, and the first cell is ticked so that the
// selection is never empty.
void TDD_ObjSet::LimitTest(int clicked) {
  // The unticking below is the test's own; it does not test again.
  if (in_limit_test_) return;
  // setChecked emits toggled at once, so each change below calls back into this method while it is
  // still looping.
  in_limit_test_ = true;
  int count = TickedMembers().Count();
  for (TCell& cell : cells_) {
    if (count <= Limit) break;
    if (cell.Member == clicked || !cell.Box->isChecked()) continue;
    cell.Box->setChecked(false);
    --count;
  }
  if (count == 0 && Limit == 1 && !cells_.empty()) cells_.front().Box->setChecked(true);
  in_limit_test_ = false;
  RefreshMarks();
}

// The boxes are the source; the glyph colours and the count are derived from them and must be
// refreshed after any change.
void TDD_ObjSet::RefreshMarks() {
  for (TCell& cell : cells_) cell.Glyph->SetTicked(cell.Box->isChecked());
  PanelCount->setText(QString::number(TickedMembers().Count()) + " objects");
}

// Each box that changes emits toggled and so passes through LimitTest. When Limit is at least the
// number of cells, nothing is unticked and every box ends up ticked.
void TDD_ObjSet::TickAllClick() {
  int found = 0;
  for (const TCell& cell : cells_) {
    if (found >= Limit) break;
    if (cell.Box->isChecked()) ++found;
    cell.Box->setChecked(true);
  }
  RefreshMarks();
}

void TDD_ObjSet::ClearClick() {
  for (const TCell& cell : cells_) cell.Box->setChecked(false);
  RefreshMarks();
}

// The button has already switched when clicked arrives, so its state tells whether the group is to
// be ticked or unticked. Members outside the group are skipped here, but LimitTest may still
// untick them to make room.
void TDD_ObjSet::GroupClick(int group) {
  const bool down = GroupButtons[static_cast<std::size_t>(group)]->isChecked();
  int found = 0;
  for (const TCell& cell : cells_) {
    if (found >= Limit) break;
    if (!Groups[static_cast<std::size_t>(group)].Contains(cell.Member)) continue;
    if (cell.Box->isChecked()) ++found;
    cell.Box->setChecked(down);
  }
  RefreshMarks();
}

// Fills the list box in the order of CustomizedSets, so a row number is also the index of its set;
// ChooseClick and DeleteClick rely on this.
void TDD_ObjSet::ReadCustomizedSets() {
  CustomizedSets = pendrel::ReadCustomizedSets(Kind);
  ListBox1->clear();
  for (const pendrel::TStandarts& entry : CustomizedSets) ListBox1->addItem(ToQt(entry.Name));
}

// Reading back rebuilds both CustomizedSets and the list box from what was stored, which keeps
// rows and indexes in step after an addition or a deletion.
void TDD_ObjSet::WriteAndReadBack() {
  pendrel::WriteCustomizedSets(Kind, CustomizedSets);
  QCoreApplication::processEvents();
  ReadCustomizedSets();
}

// Saves the current ticks, not Chosen, under the typed name. A name that is too long is cut to the
// maximum; an empty one adds no set.
void TDD_ObjSet::AddToSetClick() {
  std::string name = pendrel::platform::InputBox("Type Name of set", "Name", "");
  if (name.size() > pendrel::kCustomizedSetNameMax) name.resize(pendrel::kCustomizedSetNameMax);
  if (!name.empty()) CustomizedSets.push_back({name, TickedMembers()});
  WriteAndReadBack();
}

void TDD_ObjSet::ChooseClick() {
  const int row = ListBox1->currentRow();
  // currentRow is -1 when no row is current.
  if (row < 0 || row >= static_cast<int>(CustomizedSets.size())) return;
  const ObjectSet set = CustomizedSets[static_cast<std::size_t>(row)].Set;
  // Changed one by one, each through the limit test.
  for (const TCell& cell : std::vector<TCell>(cells_))
    cell.Box->setChecked(set.Contains(cell.Member));
  RefreshMarks();
  SpeedButtonCustomize->setChecked(false);
  PanelSets->hide();
}

void TDD_ObjSet::DeleteClick() {
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= static_cast<int>(CustomizedSets.size())) return;
  CustomizedSets.erase(CustomizedSets.begin() + row);
  WriteAndReadBack();
}

// Leaves the result in the modalResult property and only hides the dialog, which is kept for the
// next opening.
void TDD_ObjSet::Finish(int result) {
  setProperty("modalResult", result);
  hide();
}

namespace pendrel {

// The owner counts only when the dialog is created. If a parent window is destroyed and takes the
// dialog with it, the QPointer becomes null and the next call creates a new one.
TDD_ObjSet& ObjectSetDialog(QWidget* owner) {
  static QPointer<TDD_ObjSet> dialog;
  if (dialog == nullptr) dialog = new TDD_ObjSet(owner);
  return *dialog;
}

// Changes the caller's set only on OK; Cancel or a kind above 3 leaves it alone. When the dialog
// is moved to another owner its window flags are passed along, because setParent without them
// would turn it into an embedded child widget.
void ChooseObjectSet(ObjectSet& chosen, const ObjectSet& offered, const std::string& caption,
                     std::uint8_t kind, std::uint8_t limit) {
  if (kind > 3) return;
  TDD_ObjSet& dialog = ObjectSetDialog();
  // One chooser serves every window: it belongs to the one that asks now,
  // so that it shows above it.
  if (QWidget* owner = platform::DialogOwner();
      owner != nullptr && owner != &dialog && owner->window() != dialog.parentWidget())
    dialog.setParent(owner->window(), dialog.windowFlags());
  dialog.Chosen = chosen;
  dialog.Offered = offered;
  dialog.setWindowTitle(platform::ToQt(caption));
  dialog.Kind = kind;
  dialog.Limit = limit;
  dialog.FormShow();
  if (platform::ExecModal(dialog) == platform::mrOk) chosen = dialog.Chosen;
  dialog.FormClose();
}

}  // namespace pendrel
