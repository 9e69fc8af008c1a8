/*
 * Runs the modal window where the user adds, deletes, edits, saves and reads extra chart objects.
 * Each tab offers one way to describe an object; its button fills the shared scratch record
 * `record_`, and AddObject turns that record into an object and hands it to the program's store.
 * The store, not the window, holds the objects: list rows match store positions, so the list is
 * refreshed after a change to it. A timer keeps the buttons in step with the free places and the
 * selection. Asteroids are first checked against the Swiss Ephemeris library, and the asteroid
 * list and the settings dialog are reached through registered hooks.
 */
#include "astrology/ui/objects/customize_objects_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "astro_events/per_bar/star_table.h"
#include "astro_events/ui/object_set_dialog.h"
#include "astrology/objects/added_object_file.h"
#include "astrology/objects/object_forms.h"
#include "astrology/ui/settings/glyph_editor.h"
#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/added_object_store.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/mask_edits.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

// Button states are polled rather than pushed, so they may lag behind a selection or a change of
// the store by up to half a second.
constexpr int kTimerMs = 500;
constexpr int kRowHeight = 18;
// Width in pixels of the glyph part of a row; the name starts where it ends, so paint uses it for
// both rectangles.
constexpr int kGlyphCell = 90;
constexpr char kFileDialogFilter[] = "Customize objects list (*.cust)";

// The object of a list row, by its store position.
const pendrel::TAddedObject* StoredObject(int row) {
  // The cast gives null both for a null pointer and for a store object of another class, so
  // callers must test the result. The row is valid as a position only while the list mirrors the
  // store.
  return dynamic_cast<const pendrel::TAddedObject*>(pendrel::NewObjects(row));
}

// A row of the object list: the glyph in its own font and colour on a
// colour by kind, then the name on white.
class TObjectRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws from the store by row number and ignores the item's own text, so a row shows the object
  // now at that position even before the list is refilled.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const pendrel::TAddedObject* object = StoredObject(index.row());
    if (object == nullptr) return;
    const pendrel::TNewObjectDef& def = object->Definition();
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    // Selection or focus wins over the kind; a kind other than 0, 1 or 2 keeps this white.
    pendrel::platform::TColor background = 0xFFFFFF;
    if (selected)
      background = 0xFFACAD;
    else if (def.Kind == 0)
      background = 0xA8FFFF;
    else if (def.Kind == 1)
      background = 0xC3D4F8;
    else if (def.Kind == 2)
      background = 0xA2FFCD;
    // In a row 300 pixels wide starting at 0, the glyph takes 0 to 90 and the name the remaining
    // 210.
    const QRect glyph_cell(option.rect.left(), option.rect.top(), kGlyphCell, option.rect.height());
    painter->save();
    painter->fillRect(glyph_cell, pendrel::platform::ToQColor(background));
    QFont glyph_font = option.font;
    glyph_font.setPixelSize(14);
    glyph_font.setBold(true);
    painter->setPen(pendrel::platform::ToQColor(def.Glyph.color));
    pendrel::platform::DrawGlyphText(*painter, glyph_font,
                                     QPointF(glyph_cell.left() + 7, glyph_cell.top() + 2),
                                     def.Glyph.glyph);
    const QRect name_cell(option.rect.left() + kGlyphCell, option.rect.top(),
                          option.rect.width() - kGlyphCell, option.rect.height());
    // The name stays on white even in a selected row, so the glyph cell's colour alone marks the
    // selection.
    painter->fillRect(name_cell, Qt::white);
    QFont name_font = option.font;
    name_font.setPixelSize(14);
    painter->setFont(name_font);
    painter->setPen(Qt::black);
    painter->drawText(name_cell.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      ToQt(def.Name));
    painter->restore();
  }
  // The width still comes from the item's text, which is why RefreshObjectList sets the name
  // although paint doesn't read it; the height is fixed.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }
};

QListWidget* NamedList(QWidget* parent, const char* name) {
  auto* list = Named(new QListWidget(parent), name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return list;
}

void AddTexts(QListWidget* list, const std::vector<std::string>& texts) {
  for (const std::string& t : texts) list->addItem(ToQt(t));
}

// A list's selected row, or -1.
int Selected(const QListWidget* list) {
  // The current row can outlive the selection in Qt, so the selection is tested first. With single
  // selection, the current row is then taken as the selected one.
  return list->selectedItems().isEmpty() ? -1 : list->currentRow();
}

// Needs a current item, as it dereferences it without a test; callers first make sure that
// Selected gave a row of 0 or more.
std::string SelectedText(const QListWidget* list) {
  return pendrel::platform::FromQt(list->currentItem()->text());
}

// Both ends are included, and the result is counted from 0: BodyNames(2, 9) gives eight names,
// with body 2 at index 0.
std::vector<std::string> BodyNames(int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i)
    names.push_back(pendrel::TrimRightShort(pendrel::ObjectNames()[static_cast<std::size_t>(i)]));
  return names;
}

// Tabs stand in the order of the calls, so the order of the Build calls in the constructor is the
// order the user sees.
QWidget* Page(QTabWidget* pages, const std::string& caption) {
  auto* page = new QWidget(pages);
  pages->addTab(page, ToQt(caption));
  return page;
}

}  // namespace

// PageControl1 must exist before the page builders run, since each of them adds its tab to it.
// Texts that depend on the store or on shared sets are left to FormShow.
TW_Add_NewObj::TW_Add_NewObj(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("W_Add_NewObj");
  setWindowTitle(ToQt(Cp1251(u8"Дополнительные Объекты")));
  BuildListGroup();
  GroupBoxAdd = Named(new QGroupBox(ToQt(Cp1251(u8"Добавить Объект")), this), "GroupBoxAdd");
  PageControl1 = Named(new QTabWidget(GroupBoxAdd), "PageControl1");
  BuildAsteroidPage();
  BuildUranianPage();
  BuildStarPage();
  BuildTurningPointPage();
  BuildNodePage();
  BuildMidpointPage();
  BuildFixedPointPage();
  BuildResultantPage();
  Panel1 = Named(new QLabel(GroupBoxAdd), "Panel1");
  // A label doesn't paint its background by default; without this the yellow set below would not
  // show.
  Panel1->setAutoFillBackground(true);
  QPalette yellow = Panel1->palette();
  yellow.setColor(QPalette::Window, Qt::yellow);
  Panel1->setPalette(yellow);
  auto* add = new QVBoxLayout(GroupBoxAdd);
  add->addWidget(PageControl1, 1);
  add->addWidget(Panel1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(GroupBoxAdd, 3);
  layout->addWidget(GroupBoxList, 2);
  resize(1000, 540);

  // The timer starts last, when the buttons and lists that its handler touches have been created
  // and its interval and handler are set.
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerMs);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

void TW_Add_NewObj::BuildListGroup() {
  GroupBoxList = Named(new QGroupBox(ToQt(Cp1251(u8"Список")), this), "GroupBoxList");
  // The label of the names the list shows.
  LabelName = Named(new QLabel(ToQt(Cp1251(u8"Имя")), GroupBoxList), "LabelName");
  ListBox1 = NamedList(GroupBoxList, "ListBox1");
  // The list doesn't take ownership of a delegate; giving it the list as parent is what frees it.
  ListBox1->setItemDelegate(new TObjectRowDelegate(ListBox1));
  BitBtnDel = pendrel::NewNamedButton(GroupBoxList, "BitBtnDel", ToQt(Cp1251(u8"Удал")));
  BitBtnDel->setToolTip("Delete customize object");
  BitBtnClear = pendrel::NewNamedButton(GroupBoxList, "BitBtnClear", ToQt(Cp1251(u8"Очист")));
  BitBtnClear->setToolTip("Delete ALL customize objects");
  SpeedButtonRead = pendrel::NewNamedButton(GroupBoxList, "SpeedButtonRead", "Read");
  SpeedButtonRead->setToolTip("Customize objects from file");
  SpeedButtonSave = pendrel::NewNamedButton(GroupBoxList, "SpeedButtonSave", "Save");
  SpeedButtonSave->setToolTip("Save customize objects to file");
  BitBtnEditGlyph = pendrel::NewNamedButton(GroupBoxList, "BitBtnEditGlyph", "Edit Glyph");
  BitBtnClose = pendrel::NewNamedButton(GroupBoxList, "BitBtnClose", ToQt(Cp1251(u8"Выйти")));
  auto* buttons = new QGridLayout;
  buttons->addWidget(BitBtnDel, 0, 0);
  buttons->addWidget(BitBtnClear, 0, 1);
  buttons->addWidget(SpeedButtonRead, 1, 0);
  buttons->addWidget(SpeedButtonSave, 1, 1);
  buttons->addWidget(BitBtnEditGlyph, 2, 0);
  buttons->addWidget(BitBtnClose, 2, 1);
  auto* layout = new QVBoxLayout(GroupBoxList);
  layout->addWidget(LabelName);
  layout->addWidget(ListBox1, 1);
  layout->addLayout(buttons);
  connect(BitBtnDel, &QPushButton::clicked, this, [this] { DelClick(); });
  connect(BitBtnClear, &QPushButton::clicked, this, [this] { ClearClick(); });
  connect(BitBtnEditGlyph, &QPushButton::clicked, this, [this] { EditGlyphClick(); });
  // A double click doesn't depend on whether the button is enabled, so EditGlyphClick itself
  // refuses the Uranian kind.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditGlyphClick(); });
  connect(SpeedButtonSave, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(SpeedButtonRead, &QPushButton::clicked, this, [this] { ReadClick(); });
  // Closing with the cancel result undoes nothing: additions and deletions went to the store as
  // they were made.
  connect(BitBtnClose, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
}

void TW_Add_NewObj::BuildAsteroidPage() {
  QWidget* page = Page(PageControl1, Cp1251(u8"Астероиды"));
  BitBtnAsteroidList =
      pendrel::NewNamedButton(page, "BitBtnAsteroidList", ToQt(Cp1251(u8"Список Астероидов")));
  SpeedButtonSwiss = pendrel::NewNamedButton(page, "SpeedButtonSwiss", "Swiss");
  SpeedButtonSwiss->setToolTip("Swess Ephemeris");
  ComboBoxIsis = Named(new QComboBox(page), "ComboBoxIsis");
  // The position in this box is what IsisNibiruRecord receives, 0 for the first entry and 1 for
  // the second, so the order must stay in step with it.
  ComboBoxIsis->addItems({"Isis-Transpluto", "Nibiru"});
  ComboBoxIsis->setCurrentIndex(0);
  BitBtnIsisAdd = pendrel::NewNamedButton(page, "BitBtnIsisAdd", "Add");
  auto* layout = new QGridLayout(page);
  layout->addWidget(BitBtnAsteroidList, 0, 0);
  layout->addWidget(SpeedButtonSwiss, 0, 1);
  layout->addWidget(ComboBoxIsis, 1, 0);
  layout->addWidget(BitBtnIsisAdd, 1, 1);
  layout->setRowStretch(2, 1);
  connect(BitBtnAsteroidList, &QPushButton::clicked, this, [this] { AsteroidListClick(); });
  connect(BitBtnIsisAdd, &QPushButton::clicked, this, [this] { IsisNibiruAddClick(); });
  // The hook is tested at the click too, because the button's state is brought up to date only on
  // timer ticks.
  connect(SpeedButtonSwiss, &QPushButton::clicked, this, [this] {
    if (pendrel::ShellDialogs().ShowSwissEphemerisSettings)
      pendrel::ShellDialogs().ShowSwissEphemerisSettings(font());
  });
}

// The list stays empty here; FormShow fills it from UranianBodies, and its row number later picks
// the body in AddPlanetClick.
void TW_Add_NewObj::BuildUranianPage() {
  QWidget* page = Page(PageControl1, Cp1251(u8"Уранические Планеты"));
  ListBoxUranian = NamedList(page, "ListBoxUranian");
  BitBtnAddPlanet = pendrel::NewNamedButton(page, "BitBtnAddPlanet", ToQt(Cp1251(u8"Добавить")));
  BitBtnAllUranian =
      pendrel::NewNamedButton(page, "BitBtnAllUranian", ToQt(Cp1251(u8"Все Уранические")));
  auto* layout = new QGridLayout(page);
  layout->addWidget(ListBoxUranian, 0, 0, 3, 1);
  layout->addWidget(BitBtnAddPlanet, 0, 1);
  layout->addWidget(BitBtnAllUranian, 1, 1);
  connect(BitBtnAddPlanet, &QPushButton::clicked, this, [this] { AddPlanetClick(); });
  connect(BitBtnAllUranian, &QPushButton::clicked, this, [this] { AllUranianClick(); });
}

void TW_Add_NewObj::BuildStarPage() {
  QWidget* page = Page(PageControl1, Cp1251(u8"Неподвижные Звезды"));
  LabelFind = Named(new QLabel(ToQt(Cp1251(u8"Найти")), page), "LabelFind");
  EditFind = Named(new QLineEdit(page), "EditFind");
  ListBoxStars = NamedList(page, "ListBoxStars");
  // Stars are listed in table order, without sorting, because StarAddClick passes the row number
  // on to StarRecord. A sorted or filtered list would need its own mapping back to the table.
  for (const pendrel::TFixedStarRecord& star : pendrel::StarTable())
    ListBoxStars->addItem(ToQt(pendrel::StarListText(star)));
  ListBoxStars->setCurrentRow(0);
  BitBtnStarAdd = pendrel::NewNamedButton(page, "BitBtnStarAdd", ToQt(Cp1251(u8"Добавить")));
  auto* layout = new QGridLayout(page);
  layout->addWidget(LabelFind, 0, 0);
  layout->addWidget(EditFind, 0, 1);
  layout->addWidget(ListBoxStars, 1, 0, 1, 2);
  layout->addWidget(BitBtnStarAdd, 2, 1);
  // textEdited is sent for the user's typing but not for setText, so filling the field from code
  // would not move the selection.
  connect(EditFind, &QLineEdit::textEdited, this, [this] { StarSearchChange(); });
  connect(ListBoxStars, &QListWidget::itemDoubleClicked, this, [this] { StarAddClick(); });
  connect(BitBtnStarAdd, &QPushButton::clicked, this, [this] { StarAddClick(); });
}

void TW_Add_NewObj::BuildTurningPointPage() {
  QWidget* page = Page(PageControl1, Cp1251(u8"Точки поворота планет"));
  ListBoxTPPlanet = NamedList(page, "ListBoxTPPlanet");
  // The planets begin at body 2, so row 0 here is body 2 and row 7 is body 9. TurningPointAddClick
  // passes the row, not the body number.
  AddTexts(ListBoxTPPlanet, BodyNames(2, 9));
  ListBoxTPPlanet->setCurrentRow(0);
  ListBoxTPKind = NamedList(page, "ListBoxTPKind");
  // Row numbers go to TurningPointRecord as the kind, 0 to 2, so these texts can be translated but
  // not reordered; the same holds for the two directions below.
  AddTexts(ListBoxTPKind, {Cp1251(u8"Ретроградное->Директное"), Cp1251(u8"Директное->Ретроградное"),
                           Cp1251(u8"Ближайшее")});
  ListBoxTPKind->setCurrentRow(2);
  ListBoxTPDirection = NamedList(page, "ListBoxTPDirection");
  AddTexts(ListBoxTPDirection, {Cp1251(u8"Ближайшее в прошлом"), Cp1251(u8"Ближайшее в будущем")});
  ListBoxTPDirection->setCurrentRow(0);
  BitBtnTPAdd = pendrel::NewNamedButton(page, "BitBtnTPAdd", ToQt(Cp1251(u8"Добавить")));
  auto* layout = new QGridLayout(page);
  layout->addWidget(new QLabel(ToQt(Cp1251(u8"Планета")), page), 0, 0);
  layout->addWidget(new QLabel(ToQt(Cp1251(u8"Тип")), page), 0, 1);
  layout->addWidget(new QLabel(ToQt(Cp1251(u8"Положение во Времени")), page), 0, 2);
  layout->addWidget(ListBoxTPPlanet, 1, 0);
  layout->addWidget(ListBoxTPKind, 1, 1);
  layout->addWidget(ListBoxTPDirection, 1, 2);
  layout->addWidget(BitBtnTPAdd, 2, 2);
  connect(BitBtnTPAdd, &QPushButton::clicked, this, [this] { TurningPointAddClick(); });
}

void TW_Add_NewObj::BuildNodePage() {
  QWidget* page = Page(PageControl1, "Planetary Nodes");
  ListBoxNodePlanet = NamedList(page, "ListBoxNodePlanet");
  std::vector<std::string> bodies = BodyNames(0, 9);
  // Replaces the table's name for body 0. NodeAddClick passes the shown text to NodeRecord, so
  // this wording reaches the record as well as the list.
  bodies[0] = "Sun/Earth";
  AddTexts(ListBoxNodePlanet, bodies);
  ListBoxNodePlanet->setCurrentRow(2);
  ListBoxNodeKind = NamedList(page, "ListBoxNodeKind");
  // The row is handed to NodeRecord as the kind together with its text, so a reordering here would
  // change what is added.
  AddTexts(ListBoxNodeKind, {"Asc. Node", "Dsc Node", "Perihelion", "Aphelion"});
  ListBoxNodeKind->setCurrentRow(0);
  BitBtnNodeAdd = pendrel::NewNamedButton(page, "BitBtnNodeAdd", "Add Object");
  auto* layout = new QGridLayout(page);
  layout->addWidget(ListBoxNodePlanet, 0, 0);
  layout->addWidget(ListBoxNodeKind, 0, 1);
  layout->addWidget(BitBtnNodeAdd, 1, 1);
  connect(BitBtnNodeAdd, &QPushButton::clicked, this, [this] { NodeAddClick(); });
}

void TW_Add_NewObj::BuildMidpointPage() {
  QWidget* page = Page(PageControl1, "Midpoints");
  ListBoxMid1 = NamedList(page, "ListBoxMid1");
  ListBoxMid2 = NamedList(page, "ListBoxMid2");
  AddTexts(ListBoxMid1, BodyNames(0, 9));
  AddTexts(ListBoxMid2, BodyNames(0, 9));
  // The two lists start on different bodies, 0 and 1, so that the button has a pair of distinct
  // bodies to work with from the start.
  ListBoxMid1->setCurrentRow(0);
  ListBoxMid2->setCurrentRow(1);
  BitBtnMidAdd = pendrel::NewNamedButton(page, "BitBtnMidAdd", "Add Object");
  auto* layout = new QGridLayout(page);
  layout->addWidget(ListBoxMid1, 0, 0);
  layout->addWidget(ListBoxMid2, 0, 1);
  layout->addWidget(BitBtnMidAdd, 1, 1);
  connect(BitBtnMidAdd, &QPushButton::clicked, this, [this] { MidpointAddClick(); });
}

void TW_Add_NewObj::BuildFixedPointPage() {
  QWidget* page = Page(PageControl1, "Fixed Point");
  HEditMaskDegrees = Named(new THEditMask(page), "HEditMaskDegrees");
  HEditMaskDegrees->SetEditMaskType(TEditMaskType::L360);
  // The field holds a position inside one sign, and the box beside it gives the sign, so the limit
  // stays below 30.
  HEditMaskDegrees->SetMaxValue(29.5959);
  HEditMaskDegrees->SetValue(15.0);
  ComboBoxSign = Named(new QComboBox(page), "ComboBoxSign");
  // SignNames is read from 1 to 12 while the box counts from 0: the third sign is entry 3 of the
  // table but index 2 in the box, and FixedPointAddClick passes the latter.
  for (int s = 1; s <= 12; ++s)
    ComboBoxSign->addItem(ToQt(pendrel::SignNames()[static_cast<std::size_t>(s)]));
  ComboBoxSign->setCurrentIndex(0);
  BitBtnPointAdd = pendrel::NewNamedButton(page, "BitBtnPointAdd", "Add Object");
  auto* layout = new QGridLayout(page);
  layout->addWidget(HEditMaskDegrees, 0, 0);
  layout->addWidget(ComboBoxSign, 0, 1);
  layout->addWidget(BitBtnPointAdd, 1, 1);
  layout->setRowStretch(2, 1);
  connect(BitBtnPointAdd, &QPushButton::clicked, this, [this] { FixedPointAddClick(); });
}

void TW_Add_NewObj::BuildResultantPage() {
  QWidget* page = Page(PageControl1, "Resultant Gravitation/Tidal");
  // The size must match the 11 by 3 loop in RefreshForceTable, which fills the cells by position.
  StringGridForce = Named(new QTableWidget(11, 3, page), "StringGridForce");
  StringGridForce->horizontalHeader()->hide();
  StringGridForce->verticalHeader()->hide();
  StringGridForce->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridForce->setColumnWidth(1, 150);
  StringGridForce->setColumnWidth(2, 150);
  ComboBoxGeoHelio = Named(new QComboBox(StringGridForce), "ComboBoxGeoHelio");
  ComboBoxGeoHelio->addItems({"Geo", "Helio"});
  ComboBoxGeoHelio->setCurrentIndex(0);
  // The table takes over the box as the widget of cell (0, 0); RefreshForceTable leaves that cell
  // out when it writes texts.
  StringGridForce->setCellWidget(0, 0, ComboBoxGeoHelio);
  SpeedButtonBodySet = pendrel::NewNamedButton(page, "SpeedButtonBodySet", QString());
  // The button's caption is made of glyphs by ShowBodySet, so it needs the glyph font instead of
  // the window's text font.
  SpeedButtonBodySet->setFont(pendrel::platform::GlyphControlFont(font()));
  ComboBoxForce = Named(new QComboBox(page), "ComboBoxForce");
  ComboBoxForce->addItems({"Gravitation Force", "Tidal Force"});
  ComboBoxForce->setCurrentIndex(1);
  BitBtnResultantAdd = pendrel::NewNamedButton(page, "BitBtnResultantAdd", "Add Object");
  auto* layout = new QGridLayout(page);
  layout->addWidget(StringGridForce, 0, 0, 1, 3);
  layout->addWidget(new QLabel("From", page), 1, 0);
  layout->addWidget(SpeedButtonBodySet, 1, 1, 1, 2);
  layout->addWidget(ComboBoxForce, 2, 0, 1, 2);
  layout->addWidget(BitBtnResultantAdd, 2, 2);
  // activated is sent when the user picks an entry, not when code sets the index; the first
  // filling is therefore done by FormShow.
  connect(ComboBoxGeoHelio, &QComboBox::activated, this, [this] { RefreshForceTable(); });
  connect(SpeedButtonBodySet, &QPushButton::clicked, this, [this] { BodySetClick(); });
  connect(BitBtnResultantAdd, &QPushButton::clicked, this, [this] { ResultantAddClick(); });
}

// A window can be shown more than once; the flag limits the filling to the first time, so a later
// show keeps the selections.
void TW_Add_NewObj::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!shown_) FormShow();
}

// Fills what depends on data outside the window. The last call sets the buttons at once, after the
// lists have their rows, instead of leaving them wrong until the first tick.
void TW_Add_NewObj::FormShow() {
  shown_ = true;
  RefreshForceTable();
  ListBoxUranian->clear();
  for (const pendrel::UranianBody& body : pendrel::UranianBodies())
    ListBoxUranian->addItem(ToQt(body.name));
  ListBoxUranian->setCurrentRow(0);
  ShowBodySet();
  RefreshObjectList();
  Timer1Timer();
}

// Works out the buttons' states afresh from the store, the selections and the hooks, without
// remembering anything between ticks, so it may be called at any moment once the widgets exist.
void TW_Add_NewObj::Timer1Timer() {
  const int free = pendrel::NewObjectFreePlaces();
  BitBtnAddPlanet->setEnabled(free != 0);
  BitBtnIsisAdd->setEnabled(free != 0);
  // AllUranianClick adds eight objects in one go: with 7 places free the button is off although
  // single planets can still be added.
  BitBtnAllUranian->setEnabled(free >= 8);
  const int row = Selected(ListBox1);
  BitBtnDel->setEnabled(row >= 0);
  BitBtnStarAdd->setEnabled(Selected(ListBoxStars) >= 0);
  // The row is tested before the lookup, as -1 is no store position. The glyph button then needs
  // an object that is not of the Uranian kind.
  const pendrel::TAddedObject* object = row >= 0 ? StoredObject(row) : nullptr;
  BitBtnEditGlyph->setEnabled(object != nullptr &&
                              object->Definition().Kind != pendrel::kObjectUranian);
  BitBtnAsteroidList->setEnabled(static_cast<bool>(pendrel::AsteroidListChooser()));
  SpeedButtonSwiss->setEnabled(
      static_cast<bool>(pendrel::ShellDialogs().ShowSwissEphemerisSettings));
}

// Rebuilds the rows from the store and updates the count panel. Code that changes the store has to
// call this, or row numbers no longer point to the right objects.
void TW_Add_NewObj::RefreshObjectList() {
  // Read before clear(), which resets the current row.
  const int row = ListBox1->currentRow();
  ListBox1->clear();
  for (int i = 0; i < pendrel::NewObjectCount(); ++i) {
    const pendrel::TAddedObject* object = StoredObject(i);
    // An entry without a TAddedObject still gets an empty item; skipping it would shift the rows
    // after it away from their store positions.
    ListBox1->addItem(object ? ToQt(object->Definition().Name) : QString());
  }
  // Selection is kept by position, not by object: after deleting row 2 of 5, row 2 holds the next
  // object and is selected; after deleting row 4, only 4 rows are left and nothing is reselected.
  if (row >= 0 && row < ListBox1->count()) ListBox1->setCurrentRow(row);
  const int free = pendrel::NewObjectFreePlaces();
  Panel1->setText(ToQt(Cp1251(u8"Дополнительных объектов: ") +
                       std::to_string(pendrel::NewObjectCount()) + Cp1251(u8", свободно: ") +
                       std::to_string(free)));
  QPalette palette = Panel1->palette();
  palette.setColor(QPalette::WindowText, free == 0 ? Qt::red : Qt::black);
  Panel1->setPalette(palette);
}

void TW_Add_NewObj::RefreshForceTable() {
  // Index 1 is "Helio"; any other index asks for the geocentric table.
  const pendrel::TForceTable table = pendrel::ForceTable(ComboBoxGeoHelio->currentIndex() == 1);
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 3; ++c) {
      if (r == 0 && c == 0) continue;  // the Geo/Helio choice
      // The table owns its items and deletes the one it replaces, so repeated refreshes don't pile
      // them up.
      StringGridForce->setItem(
          r, c,
          new QTableWidgetItem(
              ToQt(table[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    }
}

// Reads the shared set each time instead of keeping a copy, so it must be called again whenever
// the set may have changed.
void TW_Add_NewObj::ShowBodySet() {
  std::string text;
  pendrel::SignGroupsText(pendrel::ResultantBodySet(), 0, text);
  pendrel::platform::SetGlyphCaption(SpeedButtonBodySet, text);
}

void TW_Add_NewObj::DelClick() {
  const int row = Selected(ListBox1);
  if (row < 0) return;
  pendrel::DeleteNewObject(row);
  RefreshObjectList();
}

void TW_Add_NewObj::ClearClick() {
  pendrel::ClearNewObjects();
  RefreshObjectList();
}

void TW_Add_NewObj::EditGlyphClick() {
  const int row = Selected(ListBox1);
  auto* object = dynamic_cast<pendrel::TAddedObject*>(pendrel::NewObjects(row));
  if (object == nullptr || object->Definition().Kind == pendrel::kObjectUranian) return;
  // The editor works on a copy of the definition. The copy is then put back whole, and the change
  // is announced before the list redraws.
  pendrel::TNewObjectDef def = object->Definition();
  pendrel::EditGlyph(def.Glyph);
  object->SetDefinition(def);
  pendrel::NewObjectsChanged();
  RefreshObjectList();
}

void TW_Add_NewObj::SaveClick() {
  const std::optional<std::string> chosen = pendrel::platform::SaveFileDialog(
      "Save customize objects", pendrel::ProgramFilePath(""), kFileDialogFilter);
  if (!chosen || chosen->empty()) return;
  pendrel::TSpecIniFile ini(pendrel::CustomizeFileName(*chosen));
  // The chosen file may already hold a longer list; without erasing it first, sections of the old
  // objects could stay beside the new ones.
  ini.EraseAllSections();
  pendrel::SaveAddedObjects(ini);
  // The name is worked out again with CustomizeFileName so that the message gives the file
  // actually written, which may differ from the chosen name.
  if (!ini.UpdateFile())
    pendrel::platform::ShowFileError(pendrel::CustomizeFileName(*chosen),
                                     pendrel::platform::FileAccess::Write);
}

void TW_Add_NewObj::ReadClick() {
  const std::optional<std::string> chosen = pendrel::platform::OpenFileDialog(
      "Customize objects from file", pendrel::ProgramFilePath(""), kFileDialogFilter);
  if (!chosen || chosen->empty()) return;
  // The file's objects replace the present ones rather than join them. Clearing waits until a name
  // was chosen, so cancelling the dialog leaves the list as it was.
  pendrel::ClearNewObjects();
  {
    const pendrel::TSpecIniFile ini(*chosen);
    pendrel::LoadAddedObjects(ini);
  }
  // Comes after loading, and the general change notice follows it, so both see the full new list;
  // the window's own rows are rebuilt last.
  pendrel::NewObjectsLoaded();
  pendrel::NewObjectsChanged();
  RefreshObjectList();
}

// Expects record_ to be filled by the caller. The store takes ownership, so the returned pointer
// is a borrowed one, and it is null when the store refused the object.
pendrel::TAddedObject* TW_Add_NewObj::AddObject(bool then_edit, bool refresh) {
  std::unique_ptr<pendrel::TAddedObject> made = pendrel::MakeAddedObject(record_);
  // Taken before the move, which leaves `made` empty.
  pendrel::TAddedObject* object = made.get();
  if (!pendrel::AddNewObject(std::move(made))) object = nullptr;
  // Callers that add several objects pass false and refresh once at the end; this return also
  // skips the glyph editing, whatever then_edit says.
  if (!refresh) return object;
  RefreshObjectList();
  if (then_edit && ListBox1->count() > 0) {
    // EditGlyphClick works on the selected row, so the last row has to be selected before it is
    // called.
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    EditGlyphClick();
  }
  return object;
}

void TW_Add_NewObj::AskForSwissFolder() {
  const std::string question =
      "You should set the Swiss Ephemeris directory correctly!\n"
      "Do you want to set Swiss Ephemeris directory?";
  if (pendrel::platform::MessageBox(question, "", pendrel::platform::MsgButtons::YesNo) ==
          pendrel::platform::mrYes &&
      pendrel::ShellDialogs().ShowSwissEphemerisSettings)
    pendrel::ShellDialogs().ShowSwissEphemerisSettings(font());
}

// The result says whether the library knows the body number, not whether the store took the
// object. The list is not refreshed here; both callers do it afterwards.
bool TW_Add_NewObj::AddKnownAsteroid() {
  if (!pendrel::SwissKnowsMinorBody(record_.Number)) return false;
  AddObject(false, false);
  return true;
}

void TW_Add_NewObj::AsteroidListClick() {
  const pendrel::TAsteroidListChooser& choose = pendrel::AsteroidListChooser();
  if (!choose) return;
  // No value means the chooser was cancelled. The count of free places is passed along so that it
  // can limit the choice.
  const std::optional<std::vector<std::string>> lines =
      choose(pendrel::NewObjectFreePlaces(), pendrel::DefaultObjectGlyph());
  if (!lines) return;
  // Gathers failures so the folder question comes once: with two unknown bodies among five lines,
  // the other three are added, the list is refreshed and one question follows. A line that can't
  // be read into a record is skipped and doesn't count as unknown.
  bool unknown = false;
  for (const std::string& line : *lines)
    if (pendrel::AsteroidLineRecord(record_, line) && !AddKnownAsteroid()) unknown = true;
  RefreshObjectList();
  if (unknown) AskForSwissFolder();
}

void TW_Add_NewObj::IsisNibiruAddClick() {
  // With nothing chosen the box gives -1, which becomes 0, the first entry.
  pendrel::IsisNibiruRecord(record_, std::max(0, ComboBoxIsis->currentIndex()));
  const bool known = AddKnownAsteroid();
  RefreshObjectList();
  if (!known) AskForSwissFolder();
}

void TW_Add_NewObj::AddPlanetClick() {
  const int i = Selected(ListBoxUranian);
  if (i < 0) return;
  pendrel::UranianRecord(record_, i);
  AddObject(false);
}

void TW_Add_NewObj::AllUranianClick() {
  // The eight here and the test for eight free places in Timer1Timer belong together; change one
  // and the other must follow.
  for (int i = 0; i < 8; ++i) {
    pendrel::UranianRecord(record_, i);
    AddObject(false, false);
  }
  RefreshObjectList();
}

void TW_Add_NewObj::StarSearchChange() {
  // Both sides are upper-cased in code page 1251, so case doesn't matter for Cyrillic letters
  // either. The match is on the start of the row's text: the first hit is selected, an empty field
  // matches row 0, and no hit leaves the selection alone.
  const std::string wanted = pendrel::UpperCase1251(pendrel::platform::FromQt(EditFind->text()));
  for (int i = 0; i < ListBoxStars->count(); ++i)
    if (pendrel::UpperCase1251(pendrel::platform::FromQt(ListBoxStars->item(i)->text()))
            .starts_with(wanted)) {
      ListBoxStars->setCurrentRow(i);
      return;
    }
}

// Reached by double click as well as by the button, so the selection is checked here and not left
// to the button's state.
void TW_Add_NewObj::StarAddClick() {
  const int row = Selected(ListBoxStars);
  if (row < 0) return;
  pendrel::StarRecord(record_, row, SelectedText(ListBoxStars));
  AddObject(true);
}

void TW_Add_NewObj::TurningPointAddClick() {
  const int planet = Selected(ListBoxTPPlanet);
  const int kind = Selected(ListBoxTPKind);
  const int direction = Selected(ListBoxTPDirection);
  // Three separate lists make up one object, and each must have a selection, or the click does
  // nothing.
  if (planet < 0 || kind < 0 || direction < 0) return;
  pendrel::TurningPointRecord(record_, planet, SelectedText(ListBoxTPPlanet), kind, direction);
  AddObject(true);
}

void TW_Add_NewObj::NodeAddClick() {
  const int body = Selected(ListBoxNodePlanet);
  const int kind = Selected(ListBoxNodeKind);
  if (body < 0 || kind < 0) return;
  pendrel::NodeRecord(record_, body, SelectedText(ListBoxNodePlanet), kind,
                      SelectedText(ListBoxNodeKind));
  AddObject(true);
}

void TW_Add_NewObj::MidpointAddClick() {
  const int body1 = Selected(ListBoxMid1);
  const int body2 = Selected(ListBoxMid2);
  if (body1 < 0 || body2 < 0) return;
  pendrel::MidpointRecord(record_, body1, SelectedText(ListBoxMid1), body2,
                          SelectedText(ListBoxMid2));
  AddObject(true);
}

void TW_Add_NewObj::FixedPointAddClick() {
  // Text still being typed has to be taken into the field's value first; RealValue is read just
  // after.
  HEditMaskDegrees->AcceptInput();
  pendrel::FixedPointRecord(record_, std::max(0, ComboBoxSign->currentIndex()),
                            HEditMaskDegrees->RealValue());
  AddObject(true);
}

void TW_Add_NewObj::ResultantAddClick() {
  // Index 1 is the tidal force; gravitation, or no choice at all, gives 0.
  pendrel::ResultantRecord(record_, ComboBoxForce->currentIndex() == 1 ? 1 : 0);
  AddObject(true);
}

void TW_Add_NewObj::BodySetClick() {
  // The set lives outside the window, in ResultantBodySet, so the choice outlasts it, and the
  // caption is read from there again once the chooser returns.
  pendrel::ChooseObjectSet(pendrel::ResultantBodySet(), pendrel::ObjectSet::Range(0, 9), "", 0, 10);
  ShowBodySet();
}

namespace pendrel {

// Returns a reference so that the asteroid list can install itself by assignment. The object is
// created at the first call, which makes registration independent of the order of static
// initialization; until then it is empty, and its users test for that.
TAsteroidListChooser& AsteroidListChooser() {
  static TAsteroidListChooser chooser;
  return chooser;
}

void ShowCustomizeObjectsDialog(const QFont& font) {
  TW_Add_NewObj window;
  // Set before the window is shown; it is also the font passed on to the Swiss Ephemeris settings.
  window.setFont(font);
  // The result is ignored, since the user's changes are already in the store when the window
  // closes.
  platform::ExecModal(window);
}

// Has to run before the shell can open this window, because the shell reaches it through the hook.
void RegisterCustomizeObjectsDialog() {
  ShellDialogs().ShowCustomizeObjectsDialog = [](const QFont& font) {
    ShowCustomizeObjectsDialog(font);
  };
}

}  // namespace pendrel
