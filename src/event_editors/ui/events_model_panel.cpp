// The model panel of the events model editor: the main window's logical
// model (its events L1, L2, ... and the formula over them), the buttons
// that change it, its files and the requests to the main window. Every
// change of the list or the formula tells every window (1343), and the
// main window then takes the editor's formula.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/read_model_dialog.h"
#include "events/definitions/event_operations.h"
#include "events/definitions/event_templates.h"
#include "events/knowledge/knowledge_base.h"
#include "events/models/formula_models.h"
#include "events/records/event_kind.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/text/glyph_bitmaps.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"

using pendrel::EventKind;
using pendrel::EventTemplates;
using pendrel::Named;
using pendrel::TEventDef;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Only 1343 goes out to the forms in general; 1421 and 1428 are sent to the main window alone. The
// first parameter of 1428 tells what to show: a slot number for one event, or -1 for the whole
// formula.
constexpr int kModelChangedMessage = 1343;
constexpr int kCalculateModelMessage = 1421;
constexpr int kSimpleModelWindowMessage = 1428;
// Values DesignerClick puts into the designer button's "tag" property just before clicking it.
// Zero is also the resting value the button is returned to.
constexpr int kDesignerTag = 0;
constexpr int kCalendarTag = 100;
constexpr char kModelOpenFilter[] = "Logical Model (*.LMD)";
constexpr char kModelSaveFilter[] = "Astro Model (*.LMD)";
// A path of the model library's formula models.
constexpr char kLibraryFormulaPath[] = "EVENTS_LIB/FORM^";

// Each line on white (aqua with the focus), a swatch of the event's colour
// at the left, the text in the glyph font.
class TModelLineDelegate : public QStyledItemDelegate {
 public:
  // The colour is asked for by row at each paint rather than stored with the item, so a repaint
  // shows the model's present colour without refilling the list.
  TModelLineDelegate(QObject* parent, std::function<std::int32_t(int)> color)
      : QStyledItemDelegate(parent), color_(std::move(color)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    namespace platform = pendrel::platform;
    painter->save();
    platform::TCanvas canvas(*painter);
    const QRect r = option.rect;
    const bool focused = (option.state & QStyle::State_HasFocus) != 0 ||
                         (option.state & QStyle::State_Selected) != 0;
    // The colour is in blue-green-red order, so 0xFFFF00 is full blue and green with no red, which
    // is aqua.
    canvas.brush = {focused ? platform::TColor{0xFFFF00} : platform::clWhite,
                    platform::BrushStyle::Solid};
    // QRect::right() and bottom() name the last pixel inside the rectangle: with left 0 and width
    // 100, right() is 99. The +1 gives the true edge, without which a strip of the old background
    // could stay.
    canvas.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    canvas.brush = {static_cast<platform::TColor>(color_(index.row())),
                    platform::BrushStyle::Solid};
    // The swatch takes 16 pixels and the text starts at 18, so a change of one width needs a
    // change of the other.
    canvas.FillRect(r.left(), r.top(), r.left() + 16, r.bottom() + 1);
    // The brush still holds the event's colour here; clearing its style keeps that colour from
    // being used behind the text.
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font = {};
    canvas.font.name = platform::kGlyphFontName;
    canvas.font.color = platform::clBlack;
    canvas.font.SetCellHeight(r.height() - 3);
    pendrel::GlyphTextOut(canvas, r.left() + 18, r.top() + 2,
                          FromQt(index.data(Qt::DisplayRole).toString()));
    painter->restore();
  }

 private:
  std::function<std::int32_t(int)> color_;
};

// Tries the editor's parent first and then searches the top-level windows, so it also works when
// the editor has no parent or another one. The result is null when there is no main window, and
// callers must check it.
TForm1* MainWindowOf(QWidget& editor) {
  if (auto* main = qobject_cast<TForm1*>(editor.parentWidget())) return main;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<TForm1*>(w)) return main;
  return nullptr;
}

QPushButton* PanelButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = Named(new QPushButton(text, parent), name);
  b->setToolTip(hint);
  return b;
}

}  // namespace

// Creates the controls, lays them out and only then connects them, so that setting them up cannot
// run a handler. The panel must already have a layout, as the finished box is added to it without
// a check.
void TWW_EdEv::BuildModelPanel(QWidget* panel) {
  auto* box = new QWidget(panel);
  box->setObjectName("ModelBox");
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  ComboBox1 = Named(new QListWidget(box), "ComboBox1");
  // Paint passes a visible line, while the model is addressed by slot, hence SlotOfRow. With no
  // model the colour is that of a default-made event.
  ComboBox1->setItemDelegate(new TModelLineDelegate(ComboBox1, [this](int row) {
    TEventDef def;
    if (model_ != nullptr) model_->GetEvent(SlotOfRow(row), def);
    return def.C;
  }));
  VEdit1 = Named(new QPlainTextEdit(box), "VEdit1");
  VEdit1->setToolTip("Events Formula");
  VEdit1->setMaximumHeight(60);
  ImageFormula = Named(new QLabel(box), "ImageFormula");
  ImageFormula->setFixedSize(16, 16);
  // The value is really the height of a list line in pixels; FillModelList derives the font size
  // from it.
  SpinEdit1 = pendrel::NamedSpin(box, "SpinEdit1", 10, 32, 15);
  SpinEdit1->setToolTip("Font Size");

  BitBtn1 = PanelButton(box, "BitBtn1", "+", "Add Event");
  BitBtn2 = PanelButton(box, "BitBtn2", "-", "Delete Event");
  BitBtn3 = PanelButton(box, "BitBtn3", "R", "Replace Event");
  BitBtn24 = PanelButton(box, "BitBtn24", "C", "Events Color");
  BitBtnClear = PanelButton(box, "BitBtnClear", "X", "Clear List");
  BitBtn4 = PanelButton(box, "BitBtn4", "Refresh", "Refresh");
  BitBtn32 = PanelButton(box, "BitBtn32", "F>", "Events Formula into separate window");
  BitBtn34 = PanelButton(box, "BitBtn34", "E>", "Single event into separate window");
  BitBtn26 = PanelButton(box, "BitBtn26", "Calculate", "Calculate");
  BitBtnNew = PanelButton(box, "BitBtnNew", "New", "New Model");
  BitBtnNew->setVisible(false);
  BitBtn21 = PanelButton(box, "BitBtn21", "Read", "Read Model");
  BitBtnSave = PanelButton(box, "BitBtnSave", "Save", "Save File: ");
  BitBtn22 = PanelButton(box, "BitBtn22", "Save As", "Save Model As");
  BitBtn25 = PanelButton(box, "BitBtn25", "Add Model", "Add Model");
  BitBtn35 = PanelButton(box, "BitBtn35", "D", "Document Designer");
  BitBtn36 = PanelButton(box, "BitBtn36", "Calendar", "Calendar");
  BitBtn18 = PanelButton(box, "BitBtn18", "K", "Knowledge Base");

  // The list fills the first column over all three grid rows. The formula takes the upper two rows
  // beside it, and both button rows share the third.
  grid->addWidget(ComboBox1, 0, 0, 3, 1);
  grid->addWidget(VEdit1, 0, 1, 2, 1);
  grid->addWidget(ImageFormula, 0, 2);
  grid->addWidget(SpinEdit1, 1, 2);
  auto* row1 = new QHBoxLayout;
  for (QPushButton* b :
       {BitBtn1, BitBtn2, BitBtn3, BitBtn24, BitBtnClear, BitBtn4, BitBtn32, BitBtn34, BitBtn26})
    row1->addWidget(b);
  auto* row2 = new QHBoxLayout;
  for (QPushButton* b :
       {BitBtnNew, BitBtn21, BitBtnSave, BitBtn22, BitBtn25, BitBtn35, BitBtn36, BitBtn18})
    row2->addWidget(b);
  auto* rows = new QVBoxLayout;
  rows->addLayout(row1);
  rows->addLayout(row2);
  grid->addLayout(rows, 2, 1, 1, 2);
  panel->layout()->addWidget(box);

  // itemClicked comes only from the user's mouse, not from setCurrentRow. Code that moves the
  // selection must therefore call SelectModelEvent itself if the editor is to show the new event.
  connect(ComboBox1, &QListWidget::itemClicked, this, [this] { SelectModelEvent(); });
  // Qt reports the first click of a double click as itemClicked, so SelectModelEvent has already
  // run when the colour is asked for. That matters because BitBtn24Click builds the stored event
  // from the editor's current kind.
  connect(ComboBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn24Click(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { FillModelList(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn24, &QPushButton::clicked, this, [this] { BitBtn24Click(); });
  connect(BitBtnClear, &QPushButton::clicked, this, [this] { BitBtnClearClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn32, &QPushButton::clicked, this, [this] { BitBtn32Click(); });
  connect(BitBtn34, &QPushButton::clicked, this, [this] { BitBtn34Click(); });
  connect(BitBtn26, &QPushButton::clicked, this, [this] { BitBtn26Click(); });
  connect(BitBtnNew, &QPushButton::clicked, this, [this] { BitBtnNewClick(); });
  connect(BitBtn21, &QPushButton::clicked, this, [this] { BitBtn21Click(); });
  connect(BitBtnSave, &QPushButton::clicked, this, [this] { BitBtnSaveClick(); });
  connect(BitBtn22, &QPushButton::clicked, this, [this] { BitBtn22Click(); });
  connect(BitBtn25, &QPushButton::clicked, this, [this] { BitBtn25Click(); });
  connect(BitBtn35, &QPushButton::clicked, this, [this] { DesignerClick(kDesignerTag); });
  connect(BitBtn36, &QPushButton::clicked, this, [this] { DesignerClick(kCalendarTag); });
  connect(BitBtn18, &QPushButton::clicked, this, [this] { BitBtn18Click(); });
}

// Both parameters are zero: the message says only that something changed, so a receiver has to
// fetch the list and the formula itself.
void TWW_EdEv::ModelChanged() {
  pendrel::BroadcastToForms(kModelChangedMessage, 0, 0);
}

// Line breaks are removed, not replaced by spaces: "L1" and "2" on two lines become "L12". A break
// between two words needs a space beside it to keep them apart.
std::string TWW_EdEv::MemoFormula() const {
  return FromQt(VEdit1->toPlainText().remove('\n').remove('\r'));
}

// Rebuilds the list from the model and restores the selection by line number, not by event. After
// an insertion or deletion the same number may mean another event, so the handlers that change the
// model set the row themselves afterwards.
void TWW_EdEv::FillModelList() {
  // Must be read before clear(), which drops the current row.
  const int row = ComboBox1->currentRow();
  const int height = SpinEdit1->value();
  QFont font(pendrel::platform::kGlyphFontName);
  // Height 15 gives a bold 12 pixel font, height 13 a plain 10 pixel one. The lower bound of 1 is
  // there because Qt does not accept a pixel size of zero or less.
  font.setPixelSize(std::max(1, height - 3));
  font.setBold(height > 13);
  ComboBox1->setFont(font);
  ComboBox1->clear();
  if (model_ == nullptr) return;
  std::vector<std::string> lines;
  // SlotOfRow and RowOfSlot rely on these lines being one per occupied slot, in slot order.
  model_->FillNames(lines, true);
  for (const std::string& line : lines) {
    // Giving the list as parent both appends the item and hands over its ownership, so no separate
    // add call is needed.
    auto* item = new QListWidgetItem(ToQt(line), ComboBox1);
    item->setSizeHint(QSize(0, height));
  }
  if (row >= 0 && row < ComboBox1->count()) ComboBox1->setCurrentRow(row);
}

// Slots can have gaps while list lines cannot, so the occupied slots are counted up to the row.
// With slots 0, 2 and 5 occupied, row 1 gives slot 2 and row 3 gives -1. A missing model or no
// selected row also gives -1, so a result of zero or more implies that model_ is set.
int TWW_EdEv::SlotOfRow(int row) const {
  if (model_ == nullptr || row < 0) return -1;
  int line = 0;
  for (int slot = 0; slot < pendrel::kFormulaModelSlots; ++slot) {
    if (!model_->Occupied(slot)) continue;
    if (line == row) return slot;
    ++line;
  }
  return -1;
}

// The reverse of SlotOfRow: counts the occupied slots below this one. With slots 0, 2 and 5
// occupied, slot 5 is row 2; an empty slot gives -1.
int TWW_EdEv::RowOfSlot(int slot) const {
  if (model_ == nullptr || !model_->Occupied(slot)) return -1;
  int row = 0;
  for (int i = 0; i < slot; ++i) row += model_->Occupied(i) ? 1 : 0;
  return row;
}

// Puts the selected event into the editor. It works on a copy, so later edits there do not reach
// the model until the event is added or replaced.
void TWW_EdEv::SelectModelEvent() {
  const int i = SlotOfRow(ComboBox1->currentRow());
  if (model_ == nullptr || i < 0 || !model_->Occupied(i)) return;
  TEventDef def;
  model_->GetEvent(i, def);
  SetCurrentEvent(def);
}

// Adds the event now in the editor. ReadCurrentEvent has to come first, because the event is then
// taken from the template of the current kind.
void TWW_EdEv::BitBtn1Click() {
  ReadCurrentEvent();
  const int kind = GetEventKind();
  if (model_ != nullptr && kind >= 0) {
    // Forgetting the file name makes the next Save ask for a file instead of overwriting the one
    // the model came from. Delete, Replace and Clear do the same.
    model_->FileName.clear();
    // This is a reference, so the flag set next stays in the shared template as well as going into
    // the model.
    TEventDef& def = EventTemplates()[static_cast<std::size_t>(kind)];
    def.UVL1 = true;
    model_->Add(def, Recolor);
  }
  FillModelList();
  if (ComboBox1->count() > 0) ComboBox1->setCurrentRow(ComboBox1->count() - 1);
  ModelChanged();
}

void TWW_EdEv::BitBtn2Click() {
  const int row = ComboBox1->currentRow();
  const int i = SlotOfRow(row);
  if (model_ != nullptr && i >= 0 && model_->Occupied(i)) {
    model_->FileName.clear();
    model_->Delete(i, Recolor);
    FillModelList();
    if (ComboBox1->count() > 0) {
      // The selection stays on the same line, which now holds the next event, or moves up if the
      // last line went: deleting row 2 of three lines gives min(2, 1), row 1.
      ComboBox1->setCurrentRow(std::min(row, ComboBox1->count() - 1));
      SelectModelEvent();
    } else {
      ComboBox1->setCurrentRow(-1);
    }
  }
  ModelChanged();
}

// Replaces the event in its own slot, so the other events keep their places.
void TWW_EdEv::BitBtn3Click() {
  const int i = SlotOfRow(ComboBox1->currentRow());
  if (model_ == nullptr || i < 0 || !model_->Occupied(i)) return;
  model_->FileName.clear();
  ReadCurrentEvent();
  const int kind = GetEventKind();
  if (kind < 0) return;
  TEventDef old;
  model_->GetEvent(i, old);
  TEventDef& def = EventTemplates()[static_cast<std::size_t>(kind)];
  // The template carries its own colour; taking over the old one keeps the line's swatch
  // unchanged.
  def.C = old.C;
  def.UVL1 = true;
  model_->SetEvent(i, def);
  FillModelList();
  ComboBox1->setCurrentRow(RowOfSlot(i));
  ModelChanged();
}

void TWW_EdEv::BitBtn24Click() {
  const int i = SlotOfRow(ComboBox1->currentRow());
  const int kind = GetEventKind();
  if (model_ == nullptr || i < 0 || !model_->Occupied(i) || kind < 0) return;
  TEventDef old;
  model_->GetEvent(i, old);
  const auto color = pendrel::platform::ColorDialog(static_cast<pendrel::platform::TColor>(old.C));
  // A cancelled dialog leaves the model and the template as they were.
  if (!color) return;
  TEventDef& def = EventTemplates()[static_cast<std::size_t>(kind)];
  def.C = static_cast<std::int32_t>(*color);
  model_->SetEvent(i, def);
  FillModelList();
  ComboBox1->setCurrentRow(RowOfSlot(i));
  ModelChanged();
}

// Makes the typed formula the one in force: it is joined to one line and put in capitals, so "l1
// and l2" becomes "L1 AND L2". Text in the memo has no effect on Formula until this runs, which is
// why calculating, loading and opening the formula window all call it.
void TWW_EdEv::BitBtn4Click() {
  if (!ModelMode()) return;
  Formula = pendrel::UpperAscii(MemoFormula());
  ModelChanged();
}

void TWW_EdEv::BitBtnClearClick() {
  if (model_ != nullptr) {
    model_->FileName.clear();
    model_->Clear();
  }
  FillModelList();
  VEdit1->clear();
  VEdit1->setPlainText("L1");
  ModelChanged();
}

// Only the name is set; no file is written until the model is saved. The list is cleared before
// the dialog, so cancelling still leaves an empty model, with no file name.
void TWW_EdEv::BitBtnNewClick() {
  BitBtnClearClick();
  const auto name = pendrel::platform::SaveFileDialog("New Model", pendrel::ProgramFilePath("DYN"),
                                                      kModelSaveFilter);
  if (name && model_ != nullptr) model_->FileName = pendrel::ChangeFileExt(*name, ".lmd");
}

// In model mode the file replaces the whole model and formula. Otherwise only its first event is
// taken, into the editor. False means the file could not be loaded, and report decides whether the
// user is told why.
bool TWW_EdEv::LoadModelFile(const std::string& fileName, bool report) {
  std::string message;
  // The message is captured by reference because it is filled by the load, after this lambda is
  // made.
  const auto refused = [&] {
    if (report)
      pendrel::platform::MessageBox(message, "", pendrel::platform::MsgButtons::Ok,
                                    pendrel::platform::MsgIcon::Warning);
    return false;
  };
  if (ModelMode() && model_ != nullptr) {
    std::string formula;
    if (!model_->LoadFromFile(fileName, formula, &message)) return refused();
    VEdit1->clear();
    VEdit1->setPlainText(ToQt(formula));
    FillModelList();
    if (model_->Count() > 0) {
      ComboBox1->setCurrentRow(0);
      SelectModelEvent();
      // Reads the formula back from the memo, so the memo must already hold the file's formula.
      BitBtn4Click();
      ModelChanged();
    }
    // Slashes and case are made uniform first, because the library path constant is in capitals
    // with a forward slash and find compares exactly.
    const std::string path = pendrel::UpperAscii(pendrel::platform::NormalizeSlashes(fileName));
    if (path.find(kLibraryFormulaPath) != std::string::npos && dynamics_ != nullptr &&
        dynamics_->History().BarCount() > 0) {
      // A library formula is calculated at once and then shown in the calendar, in that order.
      // Both are skipped while there are no price bars.
      BitBtn26Click();
      DesignerClick(kCalendarTag);
    }
    return true;
  }
  // A separate list receives the file here, so the editor's own model stays untouched.
  pendrel::TEventsList temporary;
  std::string formula;
  if (!temporary.LoadFromFile(fileName, formula, &message)) return refused();
  if (temporary.Count() > 0 && temporary.Occupied(0)) {
    TEventDef def;
    temporary.GetEvent(0, def);
    SetCurrentEvent(def);
  }
  return true;
}

void TWW_EdEv::BitBtn21Click() {
  std::string file;
  if (!pendrel::ReadModelDialog("*.lmd", 0, file)) return;
  LoadModelFile(file);
  update();
}

// Adds the file's events to those already present. The local formula string is never put into the
// memo, so the formula typed there stays and is applied again by BitBtn4Click.
void TWW_EdEv::BitBtn25Click() {
  std::string file;
  if (!pendrel::ReadModelDialog("*.lmd", 0, file) || model_ == nullptr) return;
  std::string formula;
  model_->AppendFromFile(file, formula);
  FillModelList();
  if (model_->Count() > 0) {
    ComboBox1->setCurrentRow(0);
    SelectModelEvent();
    BitBtn4Click();
    ModelChanged();
  }
}

// Writes straight to the model's known file and asks for one only when the name is empty. Outside
// model mode there is no model to write, so Save As handles the single event.
void TWW_EdEv::BitBtnSaveClick() {
  if (!ModelMode() || model_ == nullptr) {
    BitBtn22Click();
    return;
  }
  const std::string formula = MemoFormula();
  std::string file = model_->FileName;
  if (file.empty()) {
    const auto chosen = pendrel::platform::SaveFileDialog(
        "Save Model", pendrel::ProgramFilePath("DYN"), kModelSaveFilter);
    if (!chosen) return;
    file = pendrel::ChangeFileExt(*chosen, ".LMD");
  }
  if (pendrel::CheckReadOnly(file, true)) return;
  if (!model_->SaveToFile(file, formula))
    pendrel::platform::ShowMessage("The file " + file + " cannot be written.");
}

// In model mode the whole model is saved under a name the user can edit, and cancelling that
// question writes nothing. Otherwise the editor's event is saved as a model of one event.
void TWW_EdEv::BitBtn22Click() {
  const auto chosen = pendrel::platform::SaveFileDialog(
      "Save Model As", pendrel::ProgramFilePath("DYN"), kModelSaveFilter);
  if (!chosen) return;
  const std::string file = pendrel::ChangeFileExt(*chosen, ".LMD");
  if (pendrel::CheckReadOnly(file, true)) return;
  bool written = false;
  if (ModelMode() && model_ != nullptr) {
    std::string name = model_->UserName;
    if (!pendrel::platform::InputQuery("", "Model Name", name)) return;
    if (name.size() > pendrel::kModelUserNameMax) name.resize(pendrel::kModelUserNameMax);
    model_->UserName = name;
    written = model_->SaveToFile(file, MemoFormula());
  } else {
    ReadCurrentEvent();
    const int kind = GetEventKind();
    if (kind < 0) return;
    pendrel::TEventsList temporary;
    // A copy this time, so setting the flag does not alter the shared template.
    TEventDef def = EventTemplates()[static_cast<std::size_t>(kind)];
    def.UVL1 = true;
    // The event is the only one in a fresh list, so the formula "L1" is enough to stand for it.
    temporary.Add(def, false);
    written = temporary.SaveToFile(file, "L1");
  }
  if (!written) pendrel::platform::ShowMessage("The file " + file + " cannot be written.");
}

// Chooses between two tests. A single selected line holding an astrological event goes to its own
// test, with the event as stored in the model. Everything else tests the event shown in the
// editor. Both need price dynamics and a current kind, which are checked before the choice.
void TWW_EdEv::BitBtn12Click() {
  ReadCurrentEvent();
  const int kind = GetEventKind();
  if (kind < 0 || dynamics_ == nullptr) return;
  // One astrological event of the model chosen in its list: the test of
  // that event around its own moments, graded or not.
  const auto& astro_test = pendrel::ShellEntryPoints().OpenAstroEventEfficiencyTest;
  const int slot = SlotOfRow(ComboBox1->currentRow());
  if (astro_test && ModelMode() && ComboBox1->selectedItems().size() == 1 && slot >= 0) {
    // The chosen line's event as the model keeps it.
    TEventDef chosen;
    model_->GetEvent(slot, chosen);
    if (pendrel::IsAstroEventKind(chosen.T)) {
      // The cast yields null when the price events are of another type or absent, and the test
      // receives that null.
      astro_test(chosen, *dynamics_, dynamic_cast<pendrel::TPrice_Ev_TTime_Set*>(price_events_),
                 font());
      return;
    }
  }
  const auto& open = pendrel::ShellEntryPoints().OpenEfficiencyTest;
  if (!open) return;
  // Worked on as a copy, so that turning it into a state event leaves the template as the user set
  // it.
  TEventDef copy = EventTemplates()[static_cast<std::size_t>(kind)];
  if (!pendrel::MakeStateEvent(copy)) {
    pendrel::platform::MessageBox(pendrel::InstantaneousEventsOnlyMessage(), "",
                                  pendrel::platform::MsgButtons::Ok);
    return;
  }
  // An aspect of the moving Moon suits only bars of a fifth of a day or
  // more.
  if (copy.CM != 1 && copy.T == EventKind::Aspects &&
      !pendrel::MoonAspectStepAllowed(copy, dynamics_->History().TimeTick))
    return;
  open(copy, *dynamics_, font(), dynamic_cast<pendrel::TPrice_Ev_TTime_Set*>(price_events_),
       profile_);
}

// An empty list first receives the editor's event, so there is something to calculate. The formula
// is then applied, and pending messages are handled before the request, so that work queued by the
// change is done before the main window calculates.
void TWW_EdEv::BitBtn26Click() {
  if (ComboBox1->count() == 0) BitBtn1Click();
  BitBtn4Click();
  pendrel::ProcessPendingMessages();
  if (TForm1* main = MainWindowOf(*this))
    pendrel::platform::SendUserMessage(main, kCalculateModelMessage, 0, 0);
}

void TWW_EdEv::BitBtn32Click() {
  BitBtn4Click();
  // The -1 stands for the whole formula, since no slot has that number.
  if (TForm1* main = MainWindowOf(*this))
    pendrel::platform::SendUserMessage(main, kSimpleModelWindowMessage, -1, 0);
}

void TWW_EdEv::BitBtn34Click() {
  const int i = SlotOfRow(ComboBox1->currentRow());
  if (model_ == nullptr || i < 0 || !model_->Occupied(i)) return;
  TEventDef def;
  model_->GetEvent(i, def);
  // Passes the slot, not the list line, because the two differ once there are gaps. The event's
  // colour goes along as the second parameter.
  if (TForm1* main = MainWindowOf(*this))
    pendrel::platform::SendUserMessage(main, kSimpleModelWindowMessage, i, def.C);
}

void TWW_EdEv::BitBtn18Click() {
  ReadCurrentEvent();
  const int kind = GetEventKind();
  TForm1* main = MainWindowOf(*this);
  if (kind < 0 || main == nullptr || main->KnowledgeBase() == nullptr) return;
  bool accepted = false;
  auto entry = pendrel::TKnowledge::CreateFromEvent(
      EventTemplates()[static_cast<std::size_t>(kind)], accepted);
  // An entry that was not accepted is simply dropped at the end of this method. An accepted one is
  // moved into the knowledge base and must not be used here afterwards.
  if (accepted) main->KnowledgeBase()->AddEntry(std::move(entry));
}

void TWW_EdEv::DesignerClick(int tag) {
  if (!designer_button_) return;
  // click() runs the button's handlers before it returns, so the tag has to be set first and can
  // be reset straight after. Without the reset, a later direct click would still carry the
  // calendar's tag.
  designer_button_->setProperty("tag", tag);
  designer_button_->click();
  // Tested again because the handlers run by the click may have changed the button pointer.
  if (designer_button_) designer_button_->setProperty("tag", 0);
}

// Brings the buttons and the formula light in line with the present state. Calculation and the
// knowledge base need at least one price bar, and the calendar also needs a state event in the
// model.
void TWW_EdEv::ModelPanelTimer() {
  const bool history = dynamics_ != nullptr && dynamics_->History().BarCount() > 0;
  BitBtn26->setVisible(history);
  BitBtn26->setEnabled(history);
  BitBtn18->setEnabled(history);
  BitBtn12->setEnabled(history &&
                       static_cast<bool>(pendrel::ShellEntryPoints().OpenAstroEventEfficiencyTest));
  const bool designer = designer_button_ && designer_button_->isEnabled();
  BitBtn35->setEnabled(designer);
  BitBtn36->setEnabled(designer && model_ != nullptr && model_->HasStateEvent());
  if (model_ != nullptr) {
    BitBtnSave->setToolTip(ToQt("Save File: " + model_->FileName));
    if (ModelMode()) {
      std::string message;
      // The check is made on the capitalised text, the same form BitBtn4Click would apply, so the
      // light judges what would really be used while the user is still typing.
      FormulaCheck = model_->CheckFormula(pendrel::UpperAscii(MemoFormula()), message);
      static const char* const kPictures[] = {"background: lime", "background: yellow",
                                              "background: red"};
      // Results 0, 1 and 2 give lime, yellow and red. The clamp keeps the index inside the table:
      // a result of 5 would show red. Save As is disabled only for 2.
      ImageFormula->setStyleSheet(kPictures[std::clamp(FormulaCheck, 0, 2)]);
      ImageFormula->setToolTip(ToQt(message));
      BitBtn22->setEnabled(FormulaCheck != 2);
    }
  }
}

namespace pendrel {

// Fills in the hooks through which other parts of the program reach this panel. The three that act
// on an existing editor look it up at each call and do nothing if there is none, so the hooks can
// be registered before a window exists.
void RegisterModelPanelHooks() {
  EventEditorHooks().SetEventsEditorFormula = [](const std::string& formula) {
    TWW_EdEv* editor = WW_EdEv();
    if (editor == nullptr) return;
    // The memo and Formula are set together so that they agree. Unlike BitBtn4Click, this sends no
    // change message and takes the formula as given, without capitalising it.
    editor->VEdit1->setPlainText(ToQt(formula));
    editor->Formula = formula;
  };
  EventEditorHooks().ShowEventsEditorModel = [] {
    TWW_EdEv* editor = WW_EdEv();
    if (editor == nullptr) return;
    editor->BitBtn4Click();
    editor->FillModelList();
    if (editor->ComboBox1->count() == 0) return;
    editor->ComboBox1->setCurrentRow(0);
    editor->SelectModelEvent();
  };
  ShellEntryPoints().ReadEventsModelFromLibrary = [] {
    TForm1* main = nullptr;
    // The cast is assigned inside the condition, so main is null again after each window that does
    // not match, and stays null if none does.
    for (QWidget* w : QApplication::topLevelWidgets())
      if ((main = qobject_cast<TForm1*>(w)) != nullptr) break;
    const auto& open = EventEditorHooks().OpenEventsModelEditor;
    if (main == nullptr || !open) return;
    open(*main);
    // The editor is looked up only after the open call, which may just have created it.
    if (TWW_EdEv* editor = WW_EdEv()) editor->BitBtn21Click();
  };
  ShellEntryPoints().EventsModelFollowUp = [] {
    TWW_EdEv* editor = WW_EdEv();
    // Goes through the button rather than the handler, so the follow-up obeys the enabled state
    // that ModelPanelTimer sets from the price history.
    if (editor != nullptr && editor->BitBtn26->isEnabled()) editor->BitBtn26->click();
  };
}

}  // namespace pendrel
