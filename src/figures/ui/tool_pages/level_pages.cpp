/*
 * Builds page 12, where the formulas of support and resistance levels are edited as lines of text.
 * The figure keeps them as one string, Advanced_Lines, which is split into lines for Memo1 and
 * joined again by Apply. Typing changes the memo alone; the figure gets the text on OK, or at once
 * after a library choice or a file read, both of which fill the memo and then call Apply. Saving
 * writes the memo's lines to a file and does not involve the figure.
 */
#include "figures/ui/tool_pages/level_pages.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "figures/editing/level_files.h"
#include "figures/ui/sr_library_dialog.h"
#include "figures/ui/tool_pages/owner_drawn_items.h"
#include "figures/ui/tool_pages/page_controls.h"
#include "foundation/files/program_files.h"
#include "platform/dialogs.h"
#include "platform/os.h"

using pendrel::NewNamedButton;
using pendrel::NewSpeedButton;
using pendrel::TPrimitive;

namespace {

// Shared by the Open and Save dialogs; its extension has to agree with the one LevelFileName
// gives.
constexpr char kLevelFilter[] = "Support Resistance Levels (*.sr)";

}  // namespace

// The list is built on the first call and lives for the rest of the run, so the returned reference
// stays valid. RichEdit1 does not wrap, so long entries are broken by hand here, and a new one
// should be split to a similar width.
const std::vector<const char*>& TLevelPages::NotationLines() {
  // The day, week and month groups are named as the level formulas read
  // them (CURR_DAY_H and so on).
  static const std::vector<const char*> lines = {"Notations:",
                                                 "H = High",
                                                 "L = Low",
                                                 "O = Open",
                                                 "C = Close",
                                                 "HLC = (High+Low+Close)/3",
                                                 "LAST_BAR_H - High for last ",
                                                 "bar",
                                                 "PREV_BAR_H - High for ",
                                                 "previous bar ",
                                                 "CURR_DAY_H - Highest high ",
                                                 "for last ",
                                                 "day",
                                                 "PREV_DAY_H - Highest high ",
                                                 "for ",
                                                 "previous day",
                                                 "CURR_WEEK_H - Highest high ",
                                                 "for last ",
                                                 "week",
                                                 "PREV_WEEK_H - Highest high ",
                                                 "for ",
                                                 "previous week",
                                                 "CURR_MONTH_H - Highest ",
                                                 "high for ",
                                                 "last month",
                                                 "PREV_MONTH_H - Highest ",
                                                 "high for ",
                                                 "previous month",
                                                 "The same is for ",
                                                 "Low,Open,Close,HLC",
                                                 "AH = Average High",
                                                 "AL = Average Low",
                                                 "AO = Average Open",
                                                 "AC = Average Close",
                                                 ""};
  return lines;
}

TLevelPages::TLevelPages(TToolWindowPages& window) : TToolPageGroup(window) {
  QWidget* page = Page(12);
  ComboBox13 = BindIndex(pendrel::NewNamedCombo(page, "ComboBox13", {"Last Bar", "LBC (backtest)"}),
                         &TPrimitive::Advanced_Lines_Mode);
  BitBtn26 = NewNamedButton(page, "BitBtn26", "Line");
  BitBtn26->setToolTip("Default Line Style");
  // The default style of the level lines is kept in Pitchfork_Line, the field that the pitchfork
  // page also edits.
  ConnectLineStyle(BitBtn26, &TPrimitive::Pitchfork_Line);
  ComboBox12 = BindIndex(NewProlongCombo(page, "ComboBox12"), &TPrimitive::Advanced_Lines_Prolong);
  CheckBox21 = BindCheck(pendrel::NewNamedCheck(page, "CheckBox21", "Mark"),
                         &TPrimitive::Advanced_Lines_Digits);

  LevelPages = new QTabWidget(page);
  LevelPages->setObjectName("LevelPages");
  // The two pages are made without a parent, as addTab hands them to the tab widget.
  auto* lines = new QWidget;
  auto* notations = new QWidget;
  LevelPages->addTab(lines, "Lines");
  LevelPages->addTab(notations, "Notations");

  Memo1 = new QPlainTextEdit(lines);
  Memo1->setObjectName("Memo1");
  // Without wrapping, one row on screen is one formula, however long it is.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  BitBtn27 = NewNamedButton(lines, "BitBtn27", "OK");
  SpeedButton13 = NewSpeedButton(lines, "SpeedButton13", "C");
  SpeedButton13->setToolTip("Clear");
  SpeedButton12 = NewSpeedButton(lines, "SpeedButton12", "S");
  SpeedButton12->setToolTip("Standard Criteria");
  BitBtn29 = NewNamedButton(lines, "BitBtn29", "Open");
  BitBtn29->setToolTip("Read from file");
  BitBtn28 = NewNamedButton(lines, "BitBtn28", "Save");
  BitBtn28->setToolTip("Save into file");
  QObject::connect(BitBtn27, &QPushButton::clicked, BitBtn27, [this] { Apply(); });
  // Clear empties the figure's string and the memo together, so no OK is needed afterwards.
  // Without a figure it returns first and the typed text stays.
  QObject::connect(SpeedButton13, &QToolButton::clicked, SpeedButton13, [this] {
    TPrimitive* figure = Edited();
    if (!figure) return;
    figure->Advanced_Lines.clear();
    Memo1->clear();
    Repaint();
  });
  QObject::connect(SpeedButton12, &QToolButton::clicked, SpeedButton12, [this] { FromLibrary(); });
  QObject::connect(BitBtn29, &QPushButton::clicked, BitBtn29, [this] { ReadFile(); });
  QObject::connect(BitBtn28, &QPushButton::clicked, BitBtn28, [this] { SaveFile(); });
  auto* buttons = new QHBoxLayout;
  // The element type is spelled out because the list mixes QPushButton and QToolButton pointers,
  // from which no common type could be deduced.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           BitBtn27, SpeedButton13, SpeedButton12, BitBtn29, BitBtn28})
    buttons->addWidget(button);
  auto* lines_layout = new QVBoxLayout(lines);
  lines_layout->addWidget(Memo1, 1);
  lines_layout->addLayout(buttons);

  RichEdit1 = new QTextEdit(notations);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
  QStringList text;
  // The final empty entry of the list makes the joined text end in a line break.
  for (const char* line : NotationLines()) text << line;
  RichEdit1->setPlainText(text.join('\n'));
  (new QVBoxLayout(notations))->addWidget(RichEdit1);

  auto* layout = new QGridLayout(page);
  layout->addWidget(new QLabel("Last day/week/..=", page), 0, 0);
  layout->addWidget(ComboBox13, 0, 1);
  layout->addWidget(BitBtn26, 1, 0);
  layout->addWidget(ComboBox12, 1, 1);
  layout->addWidget(CheckBox21, 2, 0);
  layout->addWidget(LevelPages, 3, 0, 1, 2);
  // Row 3, with the tabs, takes the spare height, so the memo grows with the window.
  layout->setRowStretch(3, 1);
}

// Replaces the whole memo, so text that was typed but not confirmed with OK is lost when a figure
// is shown.
void TLevelPages::ShowFigure(TPrimitive& figure) {
  FillMemo1(figure.Advanced_Lines);
}

void TLevelPages::FillMemo1(const std::string& text) {
  SetMemoLines(pendrel::SplitLevelFormulas(text));
}

// Changes the memo alone; a caller that also wants the figure changed must call Apply afterwards.
// setPlainText drops the old text along with the memo's own undo history, and an empty list leaves
// the memo empty.
void TLevelPages::SetMemoLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << pendrel::platform::ToQt(line);
  Memo1->setPlainText(text.join('\n'));
}

// The memo replaces the figure's formulas as a whole: a line deleted in the memo disappears from
// the figure too.
void TLevelPages::Apply() {
  TPrimitive* figure = Edited();
  if (!figure) return;
  figure->Advanced_Lines = pendrel::JoinLevelFormulas(pendrel::MemoLines(*Memo1));
  Repaint();
}

// Adds formulas picked in the library to those in the memo. The starting point is the memo and not
// the figure, so lines typed without OK are kept, and Apply then stores them along with the new
// ones.
void TLevelPages::FromLibrary() {
  if (!Edited()) return;
  std::vector<std::string> formulas;
  // Cancelling and confirming with nothing picked both end here, with memo and figure unchanged.
  if (!pendrel::ShowSRLibrary(formulas) || formulas.empty()) return;
  std::vector<std::string> lines = pendrel::MemoLines(*Memo1);
  pendrel::AddMissingFormulas(lines, formulas);
  SetMemoLines(lines);
  // Apply asks for the edited figure again instead of relying on a pointer taken before the dialog
  // was open.
  Apply();
}

// Replaces the memo with the contents of a file, unlike FromLibrary, which adds to it.
void TLevelPages::ReadFile() {
  if (!Edited()) return;
  const auto name =
      pendrel::platform::OpenFileDialog("Open", pendrel::ProgramFilePath(""), kLevelFilter);
  if (!name) return;
  // The file is read into a local list first, so a failed read leaves both the memo and the figure
  // as they were.
  std::vector<std::string> formulas;
  if (!pendrel::ReadLevelFile(*name, formulas)) {
    pendrel::platform::ShowMessage("The file " + *name + " could not be read.");
    return;
  }
  SetMemoLines(formulas);
  Apply();
}

// There is no check for a figure, because the memo's current lines are what is written, confirmed
// with OK or not.
void TLevelPages::SaveFile() {
  const auto chosen =
      pendrel::platform::SaveFileDialog("Save", pendrel::ProgramFilePath(""), kLevelFilter);
  if (!chosen) return;
  // The file is written under its ".sr" name, so that is the name asked
  // about when it is there already (the dialog asked about the chosen one).
  const std::string name = pendrel::LevelFileName(*chosen);
  // Choosing "pivots" when "pivots.sr" exists brings up this question, since the dialog never
  // asked about that name; choosing "pivots.sr" itself skips it, so the user is not asked twice.
  // Any answer other than Yes leaves the existing file alone.
  if (name != *chosen && std::filesystem::exists(pendrel::platform::NativePath(name)) &&
      pendrel::platform::MessageBox(name + " already exists. Replace it?", "",
                                    pendrel::platform::MsgButtons::YesNo) !=
          pendrel::platform::mrYes)
    return;
  // Success is silent; only a failed write is reported, under the name actually used.
  if (!pendrel::WriteLevelFile(name, pendrel::MemoLines(*Memo1)))
    pendrel::platform::ShowMessage("The file " + name + " could not be written.");
}
