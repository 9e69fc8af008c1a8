/*
 * Edits the weighted events of a cycle model on a working copy. Each showing loads Working from
 * History.Events, the buttons change Working and rebuild the list from it, and only OK writes it
 * back, so Cancel needs no undo. List row i always stands for Working[i], which is why a change to
 * the events is followed by RefreshList. A rebuild drops the current row and the selection, so
 * most handlers put them back afterwards.
 */
#include "astrology/ui/cycles/cycle_model_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "astrology/cycles/cycle_model_file.h"
#include "events/definitions/event_templates.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_sizes.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/event_editor_hooks.h"

using namespace pendrel;

namespace {

// The events editor's name field is not used afterwards.
constexpr int kEditedNameLength = 10;
// Index into EventTemplates() of the definition that "New" starts from after each showing.
constexpr int kAspectKind = 2;
constexpr int kDesignWidth = 599;
constexpr int kDesignHeight = 349;

using pendrel::NewNamedButton;

}  // namespace

namespace pendrel {

// Weight, two spaces, then the event's name: a weight of 2.5 gives "2.5" with no trailing zeros,
// and 0.1 stays "0.1" because 15 digits hide the binary rounding.
std::string CycleEventLine(const TCirEvent& event) {
  // The system's general number form: up to 15 significant digits.
  return StrFormat("%.15g", event.Weight) + "  " +
         EventDisplayName(event.Definition, true, "MAXORB");
}

}  // namespace pendrel

TCIR_EditW::TCIR_EditW(TCir_History& history, QWidget* parent)
    : TAjustXYForm(parent, Qt::Dialog), History(history) {
  setObjectName("CIR_EditW");
  setWindowTitle("Edit Cycle Model");
  auto* layout = new QVBoxLayout(this);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  QFont glyphs(platform::kGlyphFontName);
  glyphs.setPixelSize(15);
  ListBox1->setFont(glyphs);
  // Several rows can be marked at once for SpeedButton1Click, which weights them together; Edit
  // and Del act on the current row alone.
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(ListBox1, 1);

  auto* strip = new QHBoxLayout;
  strip->setSpacing(4);
  BitBtn1 = NewNamedButton(this, "BitBtn1", "Edit");
  BitBtn3 = NewNamedButton(this, "BitBtn3", "New");
  BitBtn4 = NewNamedButton(this, "BitBtn4", "Del");
  BitBtn5 = NewNamedButton(this, "BitBtn5", "Clear");
  BitBtn8 = NewNamedButton(this, "BitBtn8", "Read Hypothesis File");
  BitBtn6 = NewNamedButton(this, "BitBtn6", "OK");
  BitBtn7 = NewNamedButton(this, "BitBtn7", "Cancel");
  for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn4, BitBtn5, BitBtn8, BitBtn6, BitBtn7})
    strip->addWidget(b);
  strip->addStretch(1);
  Label1 = Named(new QLabel("W=", this), "Label1");
  NumInp1 = Named(new TNumInp(this), "NumInp1");
  NumInp1->SetNumericType(TNumericType::ntFixed);
  NumInp1->SetDecimals(2);
  NumInp1->SetDigits(12);
  NumInp1->SetMin(-1000);
  NumInp1->SetMax(1000);
  NumInp1->SetValidate(true);
  NumInp1->SetValue(1);
  NumInp1->setFixedWidth(64);
  SpeedButton1 = NewNamedButton(this, "SpeedButton1", "OK");
  strip->addWidget(Label1);
  strip->addWidget(NumInp1);
  strip->addWidget(SpeedButton1);
  layout->addLayout(strip);
  resize(kDesignWidth, kDesignHeight);

  // itemClicked comes from the mouse only, so the row changes made by RestoreRow after a rebuild
  // leave the typed weight in NumInp1 as it is.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
}

void TCIR_EditW::showEvent(QShowEvent* event) {
  TAjustXYForm::showEvent(event);
  FormShow();
}

// Runs at every showing, so edits left from an earlier, cancelled showing are replaced by the
// history's events. The captions set here take the place of the constructor's English ones.
void TCIR_EditW::FormShow() {
  BitBtn1->setText(platform::ToQt(platform::Cp1251(u8"Ред.")));
  BitBtn3->setText(platform::ToQt(platform::Cp1251(u8"Новая")));
  BitBtn4->setText(platform::ToQt(platform::Cp1251(u8"Удал.")));
  BitBtn5->setText(platform::ToQt(platform::Cp1251(u8"Очист.")));
  BitBtn8->setText(platform::ToQt(platform::Cp1251(u8"Чтение гипотез")));
  // The strip's buttons as wide as their captions, not the style's
  // minimum, so that the strip fits the design width.
  for (QPushButton* b :
       {BitBtn1, BitBtn3, BitBtn4, BitBtn5, BitBtn8, BitBtn6, BitBtn7, SpeedButton1})
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 12);
  // The layout takes in the new minimum widths first, so that the resize works with the strip's
  // final size.
  layout()->activate();
  resize(kDesignWidth, kDesignHeight);
  CentreOnScreen(*this);
  Working = History.Events;
  RefreshList();
  RestoreRow(0);
  NewEvent = EventTemplates()[kAspectKind];
  NewWeight = 1.0;
}

// The current row, which in a multiple selection is just one of the marked rows; -1 when there is
// none or it lies outside Working.
int TCIR_EditW::Selected() const {
  const int row = ListBox1->currentRow();
  return row >= 0 && static_cast<std::size_t>(row) < Working.size() ? row : -1;
}

// Makes one row current and the only one selected. The row is clamped, so callers may pass one
// that has just gone: after deleting row 4 of five rows, 4 becomes 3. The empty list returns
// first, because clamp needs an upper bound not below the lower one.
void TCIR_EditW::RestoreRow(int row) {
  if (ListBox1->count() == 0) return;
  row = std::clamp(row, 0, ListBox1->count() - 1);
  ListBox1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void TCIR_EditW::RefreshList() {
  ListBox1->clear();
  for (const TCirEvent& event : Working) ListBox1->addItem(platform::ToQt(CycleEventLine(event)));
}

void TCIR_EditW::ListBox1Click() {
  const int row = Selected();
  if (row >= 0) NumInp1->SetValue(Working[static_cast<std::size_t>(row)].Weight);
}

// Gives the weight in NumInp1 to every selected row. With rows 1 and 3 selected, both change, and
// both are selected again after the rebuild.
void TCIR_EditW::SpeedButton1Click() {
  // Leaving the number field commits what was typed; a refused value keeps
  // the weights.
  if (NumInp1->Editing() && !NumInp1->AcceptInput()) return;
  ListBox1->setFocus();
  // Read before RefreshList, whose clear() loses the current row.
  const int row = Selected();
  if (row < 0) return;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected())
      Working[static_cast<std::size_t>(i)].Weight = NumInp1->Value();
  // The selected rows are noted as numbers, since the rebuild deletes the list items themselves;
  // the numbers stay valid because no event is added or removed.
  std::vector<int> selected;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) selected.push_back(i);
  RefreshList();
  ListBox1->setCurrentRow(row, QItemSelectionModel::Current);
  for (int i : selected) ListBox1->item(i)->setSelected(true);
}

// The editor works on a copy of the definition, stored only when it reports success; the event's
// weight is not touched.
void TCIR_EditW::BitBtn1Click() {
  const int row = Selected();
  const auto& edit = EventEditorHooks().EditSingleEvent;
  if (row < 0 || Working.empty() || !edit) return;
  std::string name;
  TEventDef definition = Working[static_cast<std::size_t>(row)].Definition;
  if (edit(definition, name, kEditedNameLength, false))
    Working[static_cast<std::size_t>(row)].Definition = definition;
  RefreshList();
  RestoreRow(row);
}

// NewEvent is a member, so an accepted definition is the starting point of the next "New" until
// the dialog is shown again. The event goes to the end with NewWeight, and its row becomes
// current.
void TCIR_EditW::BitBtn3Click() {
  const auto& edit = EventEditorHooks().EditSingleEvent;
  if (!edit) return;
  std::string name;
  if (!edit(NewEvent, name, kEditedNameLength, false)) return;
  Working.push_back({NewEvent, NewWeight});
  RefreshList();
  RestoreRow(ListBox1->count() - 1);
}

void TCIR_EditW::BitBtn4Click() {
  const int row = Selected();
  if (row < 0) return;
  Working.erase(Working.begin() + row);
  RefreshList();
  // The same row number now holds the following event, so repeated presses delete downwards; at
  // the end the clamp moves to the new last row.
  RestoreRow(row);
}

// Touches the working copy only; the history's events go when OK stores the empty list.
void TCIR_EditW::BitBtn5Click() {
  Working.clear();
  RefreshList();
}

// Adds to the events already in Working, in the order of the chosen files. A failed read ends the
// loop, and the events of the files read before it stay.
void TCIR_EditW::BitBtn8Click() {
  const auto& choose = ShellEntryPoints().ChooseHypothesisFiles;
  if (!choose) return;
  std::vector<std::string> files;
  if (!choose(this, files) || files.empty()) return;
  const std::string folder = ProgramFilePath(kCycleModelFolder);
  for (const std::string& file : files) {
    // Pending window messages are handled before each file, so a long choice of files does not
    // freeze the display.
    ProcessPendingMessages();
    // Only the name counts: the files are read from the models folder.
    const std::string name = file.substr(file.find_last_of("/\\") + 1);
    if (!ReadHypothesisEvents(Working, folder + name)) {
      platform::MessageBox("Out of memory !", "", platform::MsgButtons::Ok);
      break;
    }
  }
  RefreshList();
}

// The events are stored before the dialog ends, so a caller that sees mrOk finds them in the
// history.
void TCIR_EditW::BitBtn6Click() {
  History.Events = Working;
  FinishModal(*this, platform::mrOk);
}

void TCIR_EditW::BitBtn7Click() {
  FinishModal(*this, platform::mrCancel);
}
