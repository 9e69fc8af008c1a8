/*
 * Edits the program-wide orb settings in one modal dialog and defines a new aspect in a second one
 * that the first opens. Values go from the settings into a working matrix and table cells, and
 * come back when OK, Write or Default applies them. Adding or deleting an aspect and reading a
 * file act on the shared settings at once, so Cancel relies on a copy taken at construction.
 * Between those steps the grid text is the newest state of the matrix: it has to be read back
 * before the aspect count changes or the grid is refilled, or typed values are lost.
 */
#include "astrology/ui/settings/orbs_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "astrology/settings/orb_table_file.h"
#include "astrology/ui/settings/orb_grid_widgets.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/files/program_files.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"
#include "shell/ui/dialog_hooks.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

using pendrel::CellsToGrid;
using pendrel::GridToCells;
using pendrel::MakeAngleEdit;
using pendrel::MakeGrid;

namespace {

constexpr int kButtonStateMs = 300;
// Upper bound in decimal degrees for filling the selected cells; 20 itself is still accepted.
constexpr double kLargestSetOrb = 20;

using pendrel::NewNamedButton;

}  // namespace

// ---- Orbs ------------------------------------------------------------------

TDD_Orb::TDD_Orb(QWidget* parent) : TAjustXYForm(parent, Qt::Dialog) {
  setObjectName("DD_Orb");
  setWindowTitle("Orbs");
  // Taken before any control exists, because Add, Delete and Read change the shared settings while
  // the dialog is open. A later copy could already hold such a change, and Cancel would then keep
  // it.
  opened_ = pendrel::TakeOrbSettingsCopy();
  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  root->addWidget(PageControl1, 1);
  BuildNatalPage();
  BuildSynastryPage();
  BuildButtons();
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kButtonStateMs);
  // Polling keeps Add and Delete in step with the aspect count, so the handlers that change the
  // count need not touch the buttons.
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  resize(900, 640);
}

TDD_Orb::~TDD_Orb() = default;

void TDD_Orb::BuildNatalPage() {
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, "Natal");
  auto* page = new QVBoxLayout(TabSheet1);
  GroupBox2 = new QGroupBox("Geo", TabSheet1);
  GroupBox2->setObjectName("GroupBox2");
  auto* matrix = new QVBoxLayout(GroupBox2);
  StringGridOrbis = MakeGrid(GroupBox2, "StringGridOrbis");
  matrix->addWidget(StringGridOrbis, 1);
  auto* tools = new QHBoxLayout;
  BitBtn1 = NewNamedButton(GroupBox2, "BitBtn1", "Add");
  BitBtn2 = NewNamedButton(GroupBox2, "BitBtn2", "Delete");
  HEditMask1 = MakeAngleEdit(GroupBox2, "HEditMask1", TEditMaskType::L90, 25);
  // Only a starting value for the fill; clicking a body cell replaces it with that cell's orb.
  HEditMask1->SetValue(2.0);
  BitBtn7 = NewNamedButton(GroupBox2, "BitBtn7", "Set selected");
  for (QWidget* w : {static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2),
                     static_cast<QWidget*>(HEditMask1), static_cast<QWidget*>(BitBtn7)})
    tools->addWidget(w);
  tools->addStretch(1);
  matrix->addLayout(tools);
  page->addWidget(GroupBox2, 3);

  GroupBox1 = new QGroupBox("Other aspects", TabSheet1);
  GroupBox1->setObjectName("GroupBox1");
  auto* kinds = new QHBoxLayout(GroupBox1);
  StringGrid1 = MakeGrid(GroupBox1, "StringGrid1");
  kinds->addWidget(StringGrid1, 1);
  auto* declination = new QVBoxLayout;
  Label31 = new QLabel("Declination orb", GroupBox1);
  Label31->setObjectName("Label31");
  HEditMaskDecl = MakeAngleEdit(GroupBox1, "HEditMaskDecl", TEditMaskType::L90, 10);
  declination->addWidget(Label31);
  declination->addWidget(HEditMaskDecl);
  declination->addStretch(1);
  kinds->addLayout(declination);
  page->addWidget(GroupBox1, 2);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(StringGridOrbis, &QTableWidget::cellClicked, this,
          [this](int row, int column) { StringGridOrbisClick(row, column); });
}

void TDD_Orb::BuildSynastryPage() {
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet2, "Synastry");
  auto* page = new QVBoxLayout(TabSheet2);
  GroupBox3 = new QGroupBox("Synastry aspects", TabSheet2);
  GroupBox3->setObjectName("GroupBox3");
  auto* box = new QVBoxLayout(GroupBox3);
  StringGrid2 = MakeGrid(GroupBox3, "StringGrid2");
  box->addWidget(StringGrid2, 1);
  page->addWidget(GroupBox3, 1);
}

void TDD_Orb::BuildButtons() {
  auto* row = new QHBoxLayout;
  BitBtn5 = NewNamedButton(this, "BitBtn5", "Read");
  BitBtn6 = NewNamedButton(this, "BitBtn6", "Write");
  BitBtn8 = NewNamedButton(this, "BitBtn8", "Default");
  BitBtn3 = NewNamedButton(this, "BitBtn3", "OK");
  BitBtn4 = NewNamedButton(this, "BitBtn4", "Cancel");
  row->addWidget(BitBtn5);
  row->addWidget(BitBtn6);
  row->addWidget(BitBtn8);
  row->addStretch(1);
  row->addWidget(BitBtn3);
  row->addWidget(BitBtn4);
  // The cast holds because the constructor installs a QVBoxLayout before it calls this method. The
  // row lands below the tabs since both pages' tab widget was added first.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TDD_Orb::FormShow() {
  setWindowTitle(ToQt(Cp1251(u8"Установка орбисов")));
  PageControl1->setTabText(0, ToQt(Cp1251(u8"Орбисы натальной карты")));
  PageControl1->setTabText(1, ToQt(Cp1251(u8"Синастрия")));
  GroupBox2->setTitle(ToQt(Cp1251(u8"Геодолгота Гармоника=1 ")));
  BitBtn1->setText(ToQt(Cp1251(u8"Добавить")));
  BitBtn2->setText(ToQt(Cp1251(u8"Удалить")));
  BitBtn7->setText(ToQt(Cp1251(u8"Установить выдел.")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Другие аспекты")));
  Label31->setText(ToQt(Cp1251(u8"Орбис склонения")));
  GroupBox3->setTitle(ToQt(Cp1251(u8"Синастрические Аспекты")));
  BitBtn5->setText(ToQt(Cp1251(u8"Чтение")));
  BitBtn6->setText(ToQt(Cp1251(u8"Запись")));
  BitBtn8->setText(ToQt(Cp1251(u8"По умолч.")));
  // Sets the button states now instead of leaving them as built until the first 300 ms tick.
  Timer1Timer();
}

void TDD_Orb::OrbMatrixToGrid() {
  CellsToGrid(pendrel::OrbMatrixToCells(working_, pendrel::AspectsInUse()), *StringGridOrbis);
}

// Reads the cells by the aspect count of this moment, so it has to run while the grid still has
// the rows and columns made for that count.
void TDD_Orb::GridToOrbMatrix() {
  pendrel::CellsToOrbMatrix(GridToCells(*StringGridOrbis), pendrel::AspectsInUse(), working_);
}

// Loads every control from the shared settings and overwrites whatever was typed. It runs before
// the dialog is shown and again after a file is read.
void TDD_Orb::FillOrbControls() {
  working_ = pendrel::Orbs().AspectOrbTable;
  OrbMatrixToGrid();
  CellsToGrid(pendrel::KindOrbsToCells(pendrel::AstroSettings().NatalOrbV, true), *StringGrid1);
  CellsToGrid(pendrel::KindOrbsToCells(pendrel::AstroSettings().SynastryOrbV, false), *StringGrid2);
  // The setting is in decimal degrees while the edit's SetValue takes packed degrees, minutes and
  // seconds; ApplyOrbControls goes back through RealValue.
  HEditMaskDecl->SetValue(pendrel::DecimalToPackedDMS(pendrel::Orbs().ParallelOrb));
}

// The reverse of FillOrbControls: the matrix passes through working_, the other two grids go
// straight into the settings. Nothing here is final, as Cancel can still put back the copy in
// opened_.
void TDD_Orb::ApplyOrbControls() {
  GridToOrbMatrix();
  pendrel::Orbs().AspectOrbTable = working_;
  pendrel::CellsToKindOrbs(GridToCells(*StringGrid1), pendrel::AstroSettings().NatalOrbV);
  pendrel::CellsToKindOrbs(GridToCells(*StringGrid2), pendrel::AstroSettings().SynastryOrbV);
  // Takes in text still being typed, so that RealValue on the next line reflects it.
  HEditMaskDecl->AcceptInput();
  pendrel::Orbs().ParallelOrb = HEditMaskDecl->RealValue();
}

// The new aspect takes the entry after the last one in use: with 12 in use, entry 13 is edited. A
// full table ends the handler before that index is used.
void TDD_Orb::BitBtn1Click() {
  const int n = pendrel::AspectsInUse() + 1;
  if (n > pendrel::kAspectTableSize) return;
  // A reference into the shared table, so the dialog's OK writes the angle and the name directly
  // into the entry. On Cancel the dialog leaves them as they were.
  pendrel::TAspectEntry& entry = pendrel::AspectTable().Entries[static_cast<std::size_t>(n)];
  double orb = 2.0;
  if (!pendrel::ShowAddAspectDialog(font(), entry.Angle, orb, entry.Name,
                                    pendrel::AspectGlyphStyles()[static_cast<std::size_t>(n)], 10))
    return;
  // Saves typed orbs into working_ under the old aspect count. The new aspect is then taken in
  // with its orb, and the refill sizes the grid for the count that results.
  GridToOrbMatrix();
  pendrel::TakeAddedAspect(orb, working_);
  OrbMatrixToGrid();
}

void TDD_Orb::BitBtn2Click() {
  // Typed orbs are read back before the last aspect goes, for the same reason as in BitBtn1Click;
  // refilling alone would show the older values of working_.
  GridToOrbMatrix();
  pendrel::DropLastAspect();
  OrbMatrixToGrid();
}

// Copies the clicked orb into the edit, so that one cell's value can be spread over a selection
// with BitBtn7Click. Headers and cells without an item are ignored, and a text that does not read
// as an orb leaves the edit unchanged.
void TDD_Orb::StringGridOrbisClick(int row, int column) {
  const QTableWidgetItem* item = StringGridOrbis->item(row, column);
  if (item == nullptr || row == 0 || column == 0) return;
  double degrees = 0;
  if (pendrel::ReadOrbCell(FromQt(item->text()), degrees))
    HEditMask1->SetValue(pendrel::DecimalToPackedDMS(degrees));
}

void TDD_Orb::BitBtn7Click() {
  // Commits a half-typed value first, otherwise the fill could use the previous one.
  HEditMask1->AcceptInput();
  const double orb = HEditMask1->RealValue();
  if (orb < 0 || orb > kLargestSetOrb) return;
  const QString text = ToQt(pendrel::OrbCellText(orb));
  // Starting at 1 keeps the headers out of the fill: a range over rows 0 to 3 changes rows 1 to 3.
  // Only cell texts change here; working_ follows at the next GridToOrbMatrix.
  for (const QTableWidgetSelectionRange& range : StringGridOrbis->selectedRanges())
    for (int r = std::max(1, range.topRow()); r <= range.bottomRow(); ++r)
      for (int c = std::max(1, range.leftColumn()); c <= range.rightColumn(); ++c)
        if (QTableWidgetItem* item = StringGridOrbis->item(r, c)) item->setText(text);
}

void TDD_Orb::BitBtn5Click() {
  const auto chosen =
      pendrel::platform::OpenFileDialog("", pendrel::ProgramFilePath(""), pendrel::kOrbTableFilter);
  if (!chosen) return;
  // The extension is forced whatever was chosen: "my.txt" and "my" both become "my.OR3".
  // BitBtn6Click does the same, so a name written there is found again here.
  pendrel::ReadOrbTable(std::filesystem::path(*chosen).replace_extension(".OR3").string());
  // The file was read into the shared settings, so the controls are reloaded from them and unsaved
  // cell edits are dropped.
  FillOrbControls();
}

void TDD_Orb::BitBtn6Click() {
  const auto chosen =
      pendrel::platform::SaveFileDialog("", pendrel::ProgramFilePath(""), pendrel::kOrbTableFilter);
  if (!chosen) return;
  // The writer gets only a path and takes its data from the shared settings, so the controls must
  // be applied first. A later Cancel reverts the settings but not the written file.
  ApplyOrbControls();
  pendrel::WriteOrbTable(std::filesystem::path(*chosen).replace_extension(".OR3").string());
}

void TDD_Orb::BitBtn8Click() {
  ApplyOrbControls();
  // Writes to the program's own table file without asking for a name. As with BitBtn6Click, the
  // file stays even if the dialog is cancelled afterwards.
  pendrel::WriteOrbTable(pendrel::ProgramFilePath("") + pendrel::OrbTableFileName());
}

void TDD_Orb::BitBtn3Click() {
  ApplyOrbControls();
  pendrel::FinishModal(*this, pendrel::platform::mrOk);
}

// Can be reached several times in one cancel: from the button, from the close event and from
// ShowOrbsDialog. The flag lets only the first call put the copy back.
void TDD_Orb::Restore() {
  if (restored_) return;
  pendrel::RestoreOrbSettings(opened_);
  restored_ = true;
}

void TDD_Orb::BitBtn4Click() {
  Restore();
  pendrel::FinishModal(*this, pendrel::platform::mrCancel);
}

void TDD_Orb::Timer1Timer() {
  // Both limits are strict: Add goes off once the count reaches kAddAspectLimit, and Delete goes
  // off at kBuiltInAspectCount, which keeps the built-in aspects from being removed.
  BitBtn1->setEnabled(pendrel::AspectsInUse() < pendrel::kAddAspectLimit);
  BitBtn2->setEnabled(pendrel::AspectsInUse() > pendrel::kBuiltInAspectCount);
}

void TDD_Orb::changeEvent(QEvent* event) {
  // Pending window messages run before the dialog takes the user's input.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    QCoreApplication::processEvents();
  TAjustXYForm::changeEvent(event);
}

// The modalResult property must already hold mrOk when an accepted dialog closes, or the settings
// just applied would be reverted here.
void TDD_Orb::closeEvent(QCloseEvent* event) {
  // Closed by its frame: as Cancel.
  if (property("modalResult").toInt() != pendrel::platform::mrOk) Restore();
  TAjustXYForm::closeEvent(event);
}

// ---- Add Aspect ------------------------------------------------------------

TDD_OrbAdd::TDD_OrbAdd(QWidget* parent) : TForm(parent, Qt::Dialog) {
  setObjectName("DD_OrbAdd");
  setWindowTitle("Add Aspect");
  auto* root = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  Label1 = new QLabel("Angle", this);
  Label1->setObjectName("Label1");
  HEditMask1 = MakeAngleEdit(this, "HEditMask1", TEditMaskType::L180, 180);
  Label2 = new QLabel("Orb", this);
  Label2->setObjectName("Label2");
  HEditMask2 = MakeAngleEdit(this, "HEditMask2", TEditMaskType::L90, 20);
  Label4 = new QLabel("Name", this);
  Label4->setObjectName("Label4");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(HEditMask1, 0, 1);
  fields->addWidget(Label2, 1, 0);
  fields->addWidget(HEditMask2, 1, 1);
  fields->addWidget(Label4, 2, 0);
  fields->addWidget(Edit1, 2, 1);
  root->addLayout(fields);

  GroupBox1 = new QGroupBox("Glyph", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* glyphs = new QVBoxLayout(GroupBox1);
  StringGrid1 = MakeGrid(GroupBox1, "StringGrid1");
  StringGrid1->setRowCount(pendrel::kGlyphGridRows);
  StringGrid1->setColumnCount(pendrel::kGlyphGridColumns);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(26);
  StringGrid1->verticalHeader()->setDefaultSectionSize(24);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const QFont glyph_font = pendrel::platform::GlyphControlFont(font());
  StringGrid1->setFont(glyph_font);
  for (int r = 0; r < pendrel::kGlyphGridRows; ++r)
    for (int c = 0; c < pendrel::kGlyphGridColumns; ++c) {
      // GlyphGridCode takes the column before the row, the opposite of setItem and of the click
      // signals. The click handlers swap the arguments in the same way, so a click yields the code
      // drawn in that cell.
      const char code = static_cast<char>(pendrel::GlyphGridCode(c, r));
      auto* item =
          new QTableWidgetItem(pendrel::platform::GlyphTextForControl(std::string_view(&code, 1)));
      item->setTextAlignment(Qt::AlignCenter);
      StringGrid1->setItem(r, c, item);
    }
  glyphs->addWidget(StringGrid1, 1);
  Edit2 = new QLineEdit(GroupBox1);
  Edit2->setObjectName("Edit2");
  Edit2->setFont(glyph_font);
  glyphs->addWidget(Edit2);
  root->addWidget(GroupBox1, 1);

  auto* buttons = new QHBoxLayout;
  BitBtn3 = NewNamedButton(this, "BitBtn3", "Colour");
  BitBtn1 = NewNamedButton(this, "BitBtn1", "OK");
  BitBtn2 = NewNamedButton(this, "BitBtn2", "Cancel");
  buttons->addWidget(BitBtn3);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  root->addLayout(buttons);
  connect(StringGrid1, &QTableWidget::cellClicked, this,
          [this](int row, int column) { StringGrid1Click(row, column); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int column) { StringGrid1DblClick(row, column); });
  // textEdited fires for user typing but not for setText. With textChanged, the setText in
  // SetGlyphText would call Edit2Change again.
  connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) { Edit2Change(text); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, pendrel::platform::mrCancel); });
  resize(480, 600);
}

void TDD_OrbAdd::FormShow() {
  setWindowTitle(ToQt(Cp1251(u8"Добавление Аспекта")));
  Label1->setText(ToQt(Cp1251(u8"Угол")));
  Label2->setText(ToQt(Cp1251(u8"Орбис")));
  Label4->setText(ToQt(Cp1251(u8"Название")));
  GroupBox1->setTitle(ToQt(Cp1251(u8"Глиф")));
  GroupBox1->setToolTip("Double click to replace/Click to type");
  BitBtn3->setText(ToQt(Cp1251(u8"Цвет")));
  // Setting the current cell from code emits no cellClicked, so no glyph is appended by it.
  StringGrid1->setCurrentCell(1, 1);
  ShowGlyphColor();
}

// Clicks, double clicks and typing all end here, which keeps the code string, its symbols in Edit2
// and the edited flag in step. Codes past kGlyphTextMax are cut before they are shown.
void TDD_OrbAdd::SetGlyphText(const std::string& codes) {
  glyph_text_ = codes.substr(0, pendrel::kGlyphTextMax);
  glyph_edited_ = true;
  Edit2->setText(pendrel::platform::GlyphTextForControl(glyph_text_));
}

void TDD_OrbAdd::StringGrid1Click(int row, int column) {
  SetGlyphText(pendrel::AppendGlyphCode(glyph_text_, pendrel::GlyphGridCode(column, row)));
}

// The first click of a double click has already appended its code through StringGrid1Click;
// replacing the whole text leaves just the one glyph.
void TDD_OrbAdd::StringGrid1DblClick(int row, int column) {
  SetGlyphText(std::string(1, static_cast<char>(pendrel::GlyphGridCode(column, row))));
}

void TDD_OrbAdd::Edit2Change(const QString& text) {
  // The edit shows each code as its symbol: what stands before the typing
  // keeps its codes, what was typed after it is taken as code page text.
  std::string codes;
  // Grows by one symbol for each code that still matches the start of the edit, and the loop stops
  // at the first mismatch. With two codes shown as two symbols and a letter typed after them, both
  // codes are kept and only the letter is converted. This matters because a symbol need not
  // convert back to the code it came from.
  QString shown;
  for (const char c : glyph_text_) {
    const QString one = pendrel::platform::GlyphTextForControl(std::string_view(&c, 1));
    if (!text.startsWith(shown + one)) break;
    shown += one;
    codes.push_back(c);
  }
  codes += FromQt(text.mid(shown.size()));
  // setText moves the cursor to the end, so the position is saved and put back. It is capped by
  // the new length because the text may have been cut.
  const int cursor = Edit2->cursorPosition();
  SetGlyphText(codes);
  Edit2->setCursorPosition(std::min(cursor, static_cast<int>(Edit2->text().size())));
}

void TDD_OrbAdd::BitBtn3Click() {
  // A dismissed colour dialog gives no value and leaves the colour alone. The choice goes into the
  // dialog's own Glyph record and reaches the caller only on OK.
  if (const auto color = pendrel::platform::ColorDialog(Glyph.color)) {
    Glyph.color = *color;
    ShowGlyphColor();
  }
}

void TDD_OrbAdd::ShowGlyphColor() {
  QPalette palette = Edit2->palette();
  palette.setColor(QPalette::Text, pendrel::platform::ToQColor(Glyph.color));
  Edit2->setPalette(palette);
}

namespace pendrel {

// The controls must be filled before the modal loop, since construction leaves the grids empty.
// The closing BitBtn4Click may repeat a cancel already done; the guard in Restore makes the second
// one do nothing to the settings.
void ShowOrbsDialog(const QFont& font) {
  TDD_Orb dialog;
  dialog.setFont(font);
  dialog.FillOrbControls();
  dialog.FormShow();
  // Any end but OK is a Cancel.
  if (platform::ExecModal(dialog) != platform::mrOk) dialog.BitBtn4Click();
}

bool ShowAddAspectDialog(const QFont& font, double& angle, double& orb, std::string& name,
                         TGlyphStyle& glyph, std::uint8_t name_length) {
  TDD_OrbAdd dialog;
  dialog.setFont(font);
  dialog.HEditMask1->SetValue(DecimalToPackedDMS(angle));
  dialog.HEditMask2->SetValue(DecimalToPackedDMS(orb));
  dialog.Edit1->setText(platform::ToQt(name));
  dialog.Glyph = glyph;
  dialog.FormShow();
  if (platform::ExecModal(dialog) != platform::mrOk) return false;
  // Both edits take in pending text before their values are read as decimal degrees, the unit in
  // which the caller passed them.
  dialog.HEditMask1->AcceptInput();
  dialog.HEditMask2->AcceptInput();
  angle = dialog.HEditMask1->RealValue();
  orb = dialog.HEditMask2->RealValue();
  // The name is in a single-byte code page here, so the cut counts characters: a length of 10
  // keeps at most 10 letters.
  name = platform::FromQt(dialog.Edit1->text()).substr(0, name_length);
  glyph = dialog.Glyph;
  // Edit2 opens empty and does not show the glyph already in the record. Without the flag, an OK
  // that never touched the glyph would erase it; emptying the edit after a change does count as an
  // edit and returns an empty text.
  if (dialog.GlyphEdited()) glyph.glyph = dialog.GlyphText();
  return true;
}

void RegisterOrbsDialog() {
  ShellDialogs().ShowOrbsDialog = [](const QFont& font) { ShowOrbsDialog(font); };
}

}  // namespace pendrel
