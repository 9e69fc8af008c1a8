/*
 * Lets the user build one glyph from a character grid, by typing or both, and pick its colour. All
 * edits go to the private copy record_, and ShowRecord() then refreshes the text and the preview
 * from it. EditGlyph() loads the copy before the dialog runs and writes it back only on OK, so
 * Cancel needs no restoring.
 */
#include "astrology/ui/settings/glyph_editor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/window_services.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::Named;

namespace {

// With 14 rows the grid covers 224 codes, from 32 to 255; the 32 control codes below have no cell.
constexpr int kColumns = 16;
constexpr int kRows = 14;
// Counted in bytes of the stored glyph, for cell clicks and typed text alike.
constexpr std::size_t kGlyphMax = 12;

}  // namespace

TDD_EdGlyph::TDD_EdGlyph(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("DD_EdGlyph");
  setWindowTitle("Edit Glyph");
  Label2 = Named(new QLabel("Type Glyph here", this), "Label2");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->setMaxLength(static_cast<int>(kGlyphMax));
  Preview = Named(new QLabel(this), "Preview");
  Preview->setMinimumWidth(120);
  QFont preview_font = font();
  preview_font.setPointSize(18);
  Preview->setFont(preview_font);
  GroupBox1 = Named(new QGroupBox("Glyph", this), "GroupBox1");
  GroupBox1->setToolTip("Double click to replace/Click to type");
  StringGrid1 = Named(new QTableWidget(kRows, kColumns, GroupBox1), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(26);
  StringGrid1->verticalHeader()->setDefaultSectionSize(26);
  const QFont cell_font = pendrel::platform::GlyphControlFont(font());
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const char code = static_cast<char>(CellCode(r, c));
      auto* item =
          new QTableWidgetItem(pendrel::platform::GlyphTextForControl(std::string_view(&code, 1)));
      item->setFont(cell_font);
      item->setTextAlignment(Qt::AlignCenter);
      StringGrid1->setItem(r, c, item);
    }
  auto* grid = new QVBoxLayout(GroupBox1);
  grid->addWidget(StringGrid1);
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Color");
  QHBoxLayout* buttons = pendrel::NewOkCancelRow(*this, BitBtn1, BitBtn2);
  // Puts "Color" at the left end of the row, before whatever the OK and Cancel row already holds.
  buttons->insertWidget(0, BitBtn3);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(Label2);
  top->addWidget(Edit1, 1);
  top->addWidget(Preview);
  layout->addLayout(top);
  layout->addWidget(GroupBox1, 1);
  layout->addLayout(buttons);
  resize(560, 520);

  connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int r, int c) { CellClick(r, c); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
          [this](int r, int c) { CellDoubleClick(r, c); });
  // Raised only by the user's typing, so the setText() in ShowRecord() does not lead back into
  // Edit1Change().
  connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

// The first cell gives 32 and the last, row 13, column 15, gives 32 + 208 + 15 = 255. There is no
// range check: a row 14 would make 256 and wrap to 0, so kRows cannot grow without changing this.
unsigned char TDD_EdGlyph::CellCode(int row, int column) {
  return static_cast<unsigned char>(32 + kColumns * row + column);
}

// Takes over the full record, including the fields this dialog has no control for, so they come
// back unchanged in Record().
void TDD_EdGlyph::SetRecord(const pendrel::TGlyphStyle& record) {
  record_ = record;
  ShowRecord();
}

// Every edit ends here. The preview takes the glyph and the colour but not the bold or italic
// style.
void TDD_EdGlyph::ShowRecord() {
  showing_ = true;
  // Leaves equal text alone, since setting it again would move the cursor to the end while the
  // user types.
  if (pendrel::platform::FromQt(Edit1->text()) != record_.glyph)
    Edit1->setText(pendrel::platform::ToQt(record_.glyph));
  pendrel::platform::SetGlyphCaption(Preview, record_.glyph);
  QPalette palette = Preview->palette();
  palette.setColor(QPalette::WindowText, pendrel::platform::ToQColor(record_.color));
  Preview->setPalette(palette);
  showing_ = false;
}

void TDD_EdGlyph::CellClick(int row, int column) {
  // At 12 characters a further click leaves the glyph as it is; the refresh below then changes
  // nothing.
  if (record_.glyph.size() < kGlyphMax) record_.glyph += static_cast<char>(CellCode(row, column));
  ShowRecord();
}

void TDD_EdGlyph::CellDoubleClick(int row, int column) {
  // The click of the double click appended the character already.
  record_.glyph = std::string(1, static_cast<char>(CellCode(row, column)));
  ShowRecord();
}

void TDD_EdGlyph::Edit1Change() {
  if (showing_) return;
  // The cut is made on the converted bytes, as the edit's length limit applies to the Qt text
  // before conversion.
  record_.glyph = pendrel::platform::FromQt(Edit1->text()).substr(0, kGlyphMax);
  ShowRecord();
}

void TDD_EdGlyph::BitBtn3Click() {
  // No chosen colour means an empty optional, and the copy keeps its old one.
  if (const std::optional<pendrel::platform::TColor> color =
          pendrel::platform::ColorDialog(record_.color)) {
    record_.color = *color;
    ShowRecord();
  }
}

namespace pendrel {

// `record` is read once before the dialog runs and written once after OK; the caller's record does
// not change while the user edits.
bool EditGlyph(TGlyphStyle& record) {
  TDD_EdGlyph window;
  window.setFont(MainWindowFont());
  window.SetRecord(record);
  if (platform::ExecModal(window) != platform::mrOk) return false;
  record = window.Record();
  return true;
}

}  // namespace pendrel
