/*
 * Edits the glyph records of objects, aspects and signs in place in the program's shared tables,
 * so a change takes effect there at once rather than on OK. The open tab and its list choose the
 * record; handlers write through the reference that Current() returns, and ShowCurrent() then
 * brings the controls back in line with it. Cell clicks also copy the glyph into the parallel text
 * table, and on the objects page into the added object. The constructor takes the snapshot before
 * any handler is connected, and each way out but OK puts it back.
 */
#include "astrology/ui/settings/fonts_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

#include "astrology/objects/added_objects.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/program/added_object_store.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::Named;
using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

namespace {

// The most bytes a glyph may hold. The cell clicks and the typed text are both held to it.
constexpr std::size_t kGlyphMax = 12;
// 16 rows of 16 cells give 256 cells, one for each value a byte can have.
constexpr int kGridSide = 16;

// Hands the new page back through `page`, because Current() later tells the tabs apart by
// comparing these pointers. The tab starts without a caption; FormShow() sets it by index, so the
// order of the three calls in the constructor must match the indexes 0, 1 and 2 used there.
QComboBox* PageList(QTabWidget* pages, QWidget*& page, const char* page_name,
                    const char* list_name) {
  page = Named(new QWidget(pages), page_name);
  pages->addTab(page, QString());
  auto* list = Named(new QComboBox(page), list_name);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(list);
  layout->addStretch();
  return list;
}

}  // namespace

TDD_Font::TDD_Font(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("DD_Font");
  Label1 = Named(new QLabel(this), "Label1");
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  ComboBoxObj = PageList(PageControl1, TabSheetObj, "TabSheetObj", "ComboBoxObj");
  ComboBoxAsp = PageList(PageControl1, TabSheetAsp, "TabSheetAsp", "ComboBoxAsp");
  ComboBoxZod = PageList(PageControl1, TabSheetZod, "TabSheetZod", "ComboBoxZod");
  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  Edit1 = Named(new QLineEdit(GroupBox1), "Edit1");
  Edit1->setMaxLength(static_cast<int>(kGlyphMax));
  Preview = Named(new QLabel(GroupBox1), "Preview");
  QFont preview_font = font();
  preview_font.setPointSize(18);
  Preview->setFont(preview_font);
  auto* preview = new QHBoxLayout(GroupBox1);
  preview->addWidget(Edit1, 1);
  preview->addWidget(Preview, 1);
  CheckBox1 = Named(new QCheckBox("Bold", this), "CheckBox1");
  CheckBox2 = Named(new QCheckBox("Italic", this), "CheckBox2");
  SpeedButton1 = pendrel::NewNamedButton(this, "SpeedButton1", "Color");
  StringGrid1 = Named(new QTableWidget(kGridSide, kGridSide, this), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(24);
  StringGrid1->verticalHeader()->setDefaultSectionSize(24);
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  // Drops any handler the button row has put on Cancel, so that a click runs CancelClick() alone
  // and the tables are restored before the modal loop ends.
  disconnect(BitBtn2, &QPushButton::clicked, nullptr, nullptr);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { CancelClick(); });
  PageControl1->setMinimumWidth(300);
  auto* side = new QVBoxLayout;
  side->addWidget(PageControl1);
  side->addWidget(GroupBox1);
  side->addWidget(CheckBox1);
  side->addWidget(CheckBox2);
  side->addWidget(SpeedButton1);
  side->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(side);
  auto* grid = new QVBoxLayout;
  grid->addWidget(Label1);
  grid->addWidget(StringGrid1, 1);
  body->addLayout(grid, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  resize(780, 520);

  // The snapshot Cancel gives back.
  saver_.Save(pendrel::ObjectGlyphStyles());
  saver_.Save(pendrel::SignGlyphTable());
  saver_.Save(pendrel::AspectGlyphStyles());
  // The text tables belong in the snapshot too, since UpdateGlyphText() writes to them while the
  // dialog is open.
  saver_.Save(pendrel::ObjectGlyphs());
  saver_.Save(pendrel::SignGlyphs());
  saver_.Save(pendrel::AspectGlyphs());

  // activated comes only from a choice by the user. Filling the lists and setting their index in
  // FormShow() does not raise it, which is why FormShow() calls SelectRecord() itself.
  for (QComboBox* list : {ComboBoxObj, ComboBoxAsp, ComboBoxZod})
    connect(list, &QComboBox::activated, this, [this] { SelectRecord(); });
  // Connected after the pages were added, as adding the first tab also changes the current one and
  // the lists would still be empty then.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { SelectRecord(); });
  // clicked, unlike toggled, is not raised by setChecked(), so ShowCurrent() can set the boxes
  // without writing the style back.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { StyleClick(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { StyleClick(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int r, int c) { CellClick(r, c); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
          [this](int r, int c) { CellDoubleClick(r, c); });
  // textEdited is not raised by setText(), so a refresh of the edit does not come back here as
  // typing.
  connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
}

// Only the first showing fills the dialog; hiding and showing it again keeps the tab and the
// chosen entries.
void TDD_Font::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (!shown_) FormShow();
}

void TDD_Font::FormShow() {
  shown_ = true;
  setWindowTitle(ToQt(Cp1251(u8"Астрологические Шрифты")));
  Label1->setText(ToQt(Cp1251(u8"Для выбора изображения сделайте двойной щелчок")));
  PageControl1->setTabText(0, ToQt(Cp1251(u8"Объекты")));
  PageControl1->setTabText(1, ToQt(Cp1251(u8"Аспекты")));
  PageControl1->setTabText(2, ToQt(Cp1251(u8"Зодиак")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Просмотр")));
  const QFont cell_font = pendrel::platform::GlyphControlFont(font());
  for (int r = 0; r < kGridSide; ++r)
    for (int c = 0; c < kGridSide; ++c) {
      // Row 2, column 1 is code 16 * 2 + 1 = 33. Codes above 127 may turn negative as char but
      // keep their byte, which is what the glyph text is made from.
      const char code = static_cast<char>(kGridSide * r + c);
      auto* item =
          new QTableWidgetItem(pendrel::platform::GlyphTextForControl(std::string_view(&code, 1)));
      item->setFont(cell_font);
      item->setTextAlignment(Qt::AlignCenter);
      StringGrid1->setItem(r, c, item);
    }
  ComboBoxObj->clear();
  // Object numbers start at 0, so a list index is the object number itself. The aspect and sign
  // lists below start at entry 1 of their tables, and Entry() adds that 1 back.
  for (const std::string& name : pendrel::ObjectNames())
    ComboBoxObj->addItem(ToQt(pendrel::TrimRightShort(name)));
  ComboBoxAsp->clear();
  for (int k = 1; k <= pendrel::AspectsInUse(); ++k)
    ComboBoxAsp->addItem(ToQt(pendrel::AspectTable()[k].Name));
  ComboBoxZod->clear();
  for (int s = 1; s <= 12; ++s)
    ComboBoxZod->addItem(ToQt(pendrel::SignNames()[static_cast<std::size_t>(s)]));
  for (QComboBox* list : {ComboBoxObj, ComboBoxAsp, ComboBoxZod}) list->setCurrentIndex(0);
  SelectRecord();
}

// Turns the list's index into a table index: index 2 with `first` 1 gives entry 3. A list with
// nothing chosen has index -1, which is raised to 0 and so gives the first entry instead of one
// before it.
int TDD_Font::Entry(const QComboBox* list, int first) const {
  return std::max(0, list->currentIndex()) + first;
}

// The reference points into the shared table, so assigning through it changes the program's
// record. It depends on the open tab and the chosen entry at the moment of the call; any page that
// is neither aspects nor signs counts as objects.
pendrel::TGlyphStyle& TDD_Font::Current() {
  const QWidget* page = PageControl1->currentWidget();
  if (page == TabSheetAsp)
    return pendrel::AspectGlyphStyles()[static_cast<std::size_t>(Entry(ComboBoxAsp, 1))];
  if (page == TabSheetZod)
    return pendrel::SignGlyphTable()[static_cast<std::size_t>(Entry(ComboBoxZod, 1))];
  return pendrel::ObjectGlyphStyles()[static_cast<std::size_t>(Entry(ComboBoxObj, 0))];
}

void TDD_Font::SelectRecord() {
  ShowCurrent();
}

// Copies the record to the controls and never the other way. showing_ is set for that time so that
// Edit1Change() ignores changes made here.
void TDD_Font::ShowCurrent() {
  showing_ = true;
  const pendrel::TGlyphStyle& record = Current();
  // The text is set only when it differs, because setText() moves the cursor to the end and would
  // disturb typing in the middle of the glyph.
  if (pendrel::platform::FromQt(Edit1->text()) != record.glyph) Edit1->setText(ToQt(record.glyph));
  pendrel::platform::SetGlyphCaption(Preview, record.glyph);
  QFont f = Preview->font();
  f.setBold(record.style & pendrel::TGlyphStyle::kBold);
  f.setItalic(record.style & pendrel::TGlyphStyle::kItalic);
  Preview->setFont(f);
  QPalette palette = Preview->palette();
  palette.setColor(QPalette::WindowText, pendrel::platform::ToQColor(record.color));
  Preview->setPalette(palette);
  CheckBox1->setChecked(record.style & pendrel::TGlyphStyle::kBold);
  CheckBox2->setChecked(record.style & pendrel::TGlyphStyle::kItalic);
  showing_ = false;
}

// Rebuilds the whole style from the two boxes: Bold alone gives 1, Italic alone 2, both 3, and any
// other bit is cleared. The glyph text stays the same, so its table needs no update.
void TDD_Font::StyleClick() {
  Current().style = static_cast<std::uint8_t>((CheckBox1->isChecked() ? 1 : 0) |
                                              (CheckBox2->isChecked() ? 2 : 0));
  ShowCurrent();
  UpdateAddedObject();
}

// A dialog left without a colour returns an empty optional, and the record stays as it was.
void TDD_Font::SpeedButton1Click() {
  if (const std::optional<pendrel::platform::TColor> color =
          pendrel::platform::ColorDialog(Current().color)) {
    Current().color = *color;
    ShowCurrent();
  }
}

// The text tables use the same indexes as the style tables, objects from 0, aspects and signs from
// 1, so the Entry() calls here must match those in Current().
void TDD_Font::UpdateGlyphText() {
  const QWidget* page = PageControl1->currentWidget();
  const std::string& glyph = Current().glyph;
  if (page == TabSheetAsp)
    pendrel::AspectGlyphs()[static_cast<std::size_t>(Entry(ComboBoxAsp, 1))] = glyph;
  else if (page == TabSheetZod)
    pendrel::SignGlyphs()[static_cast<std::size_t>(Entry(ComboBoxZod, 1))] = glyph;
  else
    pendrel::ObjectGlyphs()[static_cast<std::size_t>(Entry(ComboBoxObj, 0))] = glyph;
}

void TDD_Font::UpdateAddedObject() {
  if (PageControl1->currentWidget() != TabSheetObj) return;
  // The cast gives null both when there is no object at that number and when it is of another
  // kind; in either case there is no definition to update.
  auto* object = dynamic_cast<pendrel::TAddedObject*>(pendrel::NewObjectAt(Entry(ComboBoxObj, 0)));
  if (object == nullptr) return;
  // Works on a copy of the definition and replaces only its glyph record, so the other fields go
  // back unchanged.
  pendrel::TNewObjectDef def = object->Definition();
  def.Glyph = Current();
  object->SetDefinition(def);
}

void TDD_Font::CellClick(int row, int column) {
  pendrel::TGlyphStyle& record = Current();
  // A glyph that already has 12 characters ignores the click. Below that, row 4, column 1 appends
  // code 65.
  if (record.glyph.size() < kGlyphMax) record.glyph += static_cast<char>(kGridSide * row + column);
  ShowCurrent();
  UpdateGlyphText();
  UpdateAddedObject();
}

// Replaces the whole glyph, so a character appended by the click that came before the double click
// is dropped with the rest.
void TDD_Font::CellDoubleClick(int row, int column) {
  Current().glyph = std::string(1, static_cast<char>(kGridSide * row + column));
  ShowCurrent();
  UpdateGlyphText();
  UpdateAddedObject();
}

void TDD_Font::Edit1Change() {
  if (showing_) return;
  // The edit's own limit counts characters of the Qt text, while this cut counts bytes after
  // conversion. If the kept glyph differs from what was typed, ShowCurrent() puts the kept one
  // into the edit.
  Current().glyph = pendrel::platform::FromQt(Edit1->text()).substr(0, kGlyphMax);
  ShowCurrent();
}

// The tables are restored first, so they hold their old values by the time the caller's modal call
// returns.
void TDD_Font::CancelClick() {
  saver_.Restore();
  pendrel::FinishModal(*this, pendrel::platform::mrCancel);
}

namespace pendrel {

// The font has to be set before the dialog runs, since FormShow() derives the font of the grid
// cells from it on the first showing. Closing by the window frame does not pass through
// CancelClick(), so the result is checked here as well.
void ShowFontsDialog(const QFont& font) {
  TDD_Font window;
  window.setFont(font);
  // Closing the window any way but OK is a Cancel.
  if (platform::ExecModal(window) != platform::mrOk) window.RestoreTables();
}

// Installs the dialog in the shell's hook table; the shell reaches it through that hook.
void RegisterFontsDialog() {
  ShellDialogs().ShowGlyphFontDialog = [](const QFont& font) { ShowFontsDialog(font); };
}

}  // namespace pendrel
