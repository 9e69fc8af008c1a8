/*
 * Edits the groups of a Bradley model that the window points to but does not own. The combo box
 * picks a group, RefreshTerms collects pointers to that group's events in Listed, and FillGrid
 * shows them so that grid row r stands for Listed[r - 1]. Weights and orbs are written through
 * those pointers, while additions and deletions go to the model's event list and are followed by a
 * fresh RefreshTerms, since they may move the items. Changes are then announced by a broadcast
 * code, on which the Bradley window recomputes or drops its results. While filling_ is set,
 * signals raised by filling the widgets are not taken for user input.
 */
#include "models/planetary/ui/bradley_term_editor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_operations.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/planetary/bradley_terms.h"
#include "models/planetary/ui/aspects_builder_window.h"
#include "models/planetary/ui/terms_builder_window.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/criteria_sources.h"
#include "shell/ui/event_editor_hooks.h"

using pendrel::Named;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kMarkColumn = 0;
constexpr int kEventColumn = 1;
constexpr int kWeightColumn = 2;
// Index of "Set Orb" in ComboBox3, so it has to match the order in which BuildEventTools adds the
// items; a different index is treated as "Set Weight".
constexpr int kSetOrb = 0;
// Curve coefficient of the items the editor adds.
constexpr double kCurveCoefficient = 2.7;
constexpr int kEventNameMax = 255;

// Draws the mark and event columns in the glyph font.
class TGlyphCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Row 0 holds the captions and the weight column holds numbers. Both are ordinary text, so
    // they go to the stock painter; the glyph font is for the mark and the event name.
    if (index.row() == 0 || index.column() == kWeightColumn) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->save();
    // A long event name ends at its cell: the weight beside it stays readable.
    painter->setClipRect(option.rect);
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // The stock painter is bypassed for these cells, so the background, and with it the selection
    // highlight, has to be filled here.
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    QFont glyphs(pendrel::platform::kGlyphFontName);
    glyphs.setPointSize(10);
    // FillGrid stored the text through ToQt, so it is turned back into the program's byte codes,
    // which DrawGlyphText takes.
    const std::string codes = FromQt(index.data().toString());
    pendrel::platform::DrawGlyphText(*painter, glyphs,
                                     QPointF(option.rect.left() + 2, option.rect.top()), codes);
    painter->restore();
  }
};

QToolButton* Tool(QWidget* parent, const char* name, const char* caption) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(caption);
  return button;
}

// A weight as typed: with '.' or with ',' as the decimal separator; 0 when
// it reads with neither.
double ReadWeight(const std::string& typed) {
  std::string text = typed;
  // Blank text is handled by the next two lines without a special case: the first erase empties
  // the string, and then npos + 1 wraps to 0, a valid position even in an empty string.
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  // The first pass takes the text as typed and the second with each comma turned into a point.
  // Where strtod expects a point, "1,5" stops at the comma, is retried as "1.5" and gives 1.5.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) std::replace(text.begin(), text.end(), ',', '.');
    if (text.empty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "1.5x" leaves strtod short of the end in both passes and
    // yields 0, not 1.5.
    if (end == text.c_str() + text.size()) return value;
  }
  return 0;
}

// Gives seven decimals padded to ten characters, so 1 becomes " 1.0000000" with one leading blank
// and -1 becomes "-1.0000000". ReadWeight strips the padding when the cell is read back.
std::string WeightText(double weight) {
  char text[64];
  std::snprintf(text, sizeof text, "%10.7f", weight);
  return text;
}

}  // namespace

TWBradley_New_Edit::TWBradley_New_Edit(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WBradley_New_Edit");
  setWindowTitle("Edit Model");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  Template = pendrel::EventTemplates()[0];
  // The root layout has to exist before the steps below, because BuildTermRow, BuildEventTools and
  // BuildGrid fetch it through layout() and append to it. Their call order is therefore the order
  // from top to bottom in the window.
  auto* root = new QVBoxLayout(this);
  (void)root;
  BuildTermRow(this);
  BuildEventTools(this);
  BuildGrid(this);
  BuildPopupMenu();
  // Started after the widgets are built, because Timer1Timer touches the combo box, the grid and
  // both panels.
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(kTimerInterval);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
  resize(644, 427);
  FinishCreate();
}

TWBradley_New_Edit::~TWBradley_New_Edit() = default;

void TWBradley_New_Edit::BuildTermRow(QWidget* host) {
  auto* row = new QHBoxLayout;
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  Label1 = new QLabel("Terms", host);
  ComboBox1 = Named(new QComboBox(host), "ComboBox1");
  SpeedButton2 = Tool(host, "SpeedButton2", "Add Term");
  SpeedButton7 = Tool(host, "SpeedButton7", "Del Term");
  row->addWidget(Label1);
  row->addWidget(ComboBox1, 1);
  row->addWidget(SpeedButton2);
  row->addWidget(SpeedButton7);
  Panel3 = Named(new QLabel("Double click here to add the first term", host), "Panel3");
  Panel3->setAlignment(Qt::AlignCenter);
  // A QLabel has no double-click signal, so the click that adds the first term is caught in
  // eventFilter.
  Panel3->installEventFilter(this);
  static_cast<QVBoxLayout*>(layout())->addWidget(Panel3);
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    if (!filling_) RefreshTerms();
  });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { AddTermClick(); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { DelTermClick(); });
}

void TWBradley_New_Edit::BuildEventTools(QWidget* host) {
  // "Add List" makes the first term itself and "Close" always closes, so
  // both stay outside the panel that is disabled while there is no term.
  auto* outer = new QHBoxLayout;
  static_cast<QVBoxLayout*>(layout())->addLayout(outer);
  Label2 = new QLabel("Events in Terms", host);
  SpeedButton3 = Tool(host, "SpeedButton3", "Add List");
  Panel2 = Named(new QFrame(host), "Panel2");
  SpeedButton1 = Tool(host, "SpeedButton1", "Close");
  outer->addWidget(Label2);
  outer->addWidget(SpeedButton3);
  outer->addWidget(Panel2, 1);
  outer->addWidget(SpeedButton1);
  auto* rows = new QVBoxLayout(Panel2);
  auto* first = new QHBoxLayout;
  rows->addLayout(first);
  SpeedButton6 = Tool(Panel2, "SpeedButton6", "...");
  SpeedButton4 = Tool(Panel2, "SpeedButton4", "Delete");
  SpeedButton5 = Tool(Panel2, "SpeedButton5", "Clear");
  CheckBox1 = Named(new QCheckBox("Active Only", Panel2), "CheckBox1");
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton6, SpeedButton4, SpeedButton5, CheckBox1})
    first->addWidget(w);
  auto* second = new QHBoxLayout;
  rows->addLayout(second);
  ComboBox3 = Named(new QComboBox(Panel2), "ComboBox3");
  ComboBox3->addItems({"Set Orb", "Set Weight"});
  HEditMask1 = Named(new THEditMask(Panel2), "HEditMask1");
  HEditMask1->SetEditMaskType(TEditMaskType::L90);
  HEditMask1->SetValue(10);
  NumInp1 = Named(new TNumInp(Panel2), "NumInp1");
  NumInp1->SetMin(-10000000);
  NumInp1->SetMax(10000000);
  NumInp1->SetDecimals(2);
  NumInp1->SetValue(1);
  // ComboBox3 stands at its first item, "Set Orb", and its change handler is connected further
  // down, so the starting state with the weight input hidden is set by hand.
  NumInp1->hide();
  BitBtn1 = Named(new QPushButton("All", Panel2), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Selected", Panel2), "BitBtn2");
  for (QWidget* w :
       std::initializer_list<QWidget*>{ComboBox3, HEditMask1, NumInp1, BitBtn1, BitBtn2})
    second->addWidget(w);
  second->addStretch();
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { AddListClick(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { DeleteClick(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { ClearClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { close(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { RefreshTerms(); });
  connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int mode) {
    HEditMask1->setVisible(mode == kSetOrb);
    NumInp1->setVisible(mode != kSetOrb);
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ApplyToEvents(true); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { ApplyToEvents(false); });
}

void TWBradley_New_Edit::BuildGrid(QWidget* host) {
  // The built-in headers are hidden and row 0 carries the captions instead. This is why events
  // start at row 1 and why code that takes rows has to skip row 0.
  StringGrid1 = Named(new QTableWidget(1, 3, host), "StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setItemDelegate(new TGlyphCellDelegate(StringGrid1));
  StringGrid1->setColumnWidth(kMarkColumn, 25);
  StringGrid1->setColumnWidth(kEventColumn, 162);
  StringGrid1->setColumnWidth(kWeightColumn, 228);
  static_cast<QVBoxLayout*>(layout())->addWidget(StringGrid1, 1);
  StringGrid1->installEventFilter(this);
  // A typed weight reaches the model when the current cell moves. Without the filling_ test,
  // FillGrid could set this off while cells are still missing, and ReadWeights would read a
  // missing cell as weight 0.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
    if (!filling_) ReadWeights();
  });
}

void TWBradley_New_Edit::BuildPopupMenu() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  auto item = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  LoadEventsFromFile1 = item(PopupMenu1, "LoadEventsFromFile1", "Load Events From File",
                             [this] { LoadFromFileClick(); });
  LoadEventsFromClipboard1 =
      item(PopupMenu1, "LoadEventsFromClipboard1", "Load Events from Clipboad",
           [this] { LoadFromClipboardClick(); });
  AddOneEvent1 = item(PopupMenu1, "AddOneEvent1", "Add one Event", [this] { AddOneEventClick(); });
  PopupMenu1->addSeparator();
  AspectsModel1 = item(PopupMenu1, "AspectsModel1", "Tarnsit-Transit Aspects Model",
                       [this] { AddAspectsModelClick(); });
  TermsModel1 = item(PopupMenu1, "TermsModel1", "Add Rulers/Detriments/Terms/Faces Model",
                     [this] { AddTermsModelClick(); });
  QMenu* speed = PopupMenu1->addMenu("Add Graded Speed Model");
  PlanetsAndMoon1 = item(speed, "PlanetsAndMoon1", "Planets + Moon",
                         [this] { AddLibraryModel(kSpeedModelWithMoon); });
  Planets1 = item(speed, "Planets1", "Planets", [this] { AddLibraryModel(kSpeedModelNoMoon); });
}

void TWBradley_New_Edit::SetModel(pendrel::TFindDynamic* dynamic, pendrel::TBradleyTEvList* model,
                                  pendrel::TPredictorProfile* profile) {
  Dynamic = dynamic;
  Model = model;
  Profile = profile;
  // The pointers in Listed must not outlast the model's items, so the list, the combo box and the
  // grid are emptied at once. A model that is not null is not listed here; FillTerms does that.
  if (Model == nullptr) {
    Listed.clear();
    filling_ = true;
    ComboBox1->clear();
    filling_ = false;
    FillGrid();
  }
}

void TWBradley_New_Edit::SetViewRange(const std::int32_t* first, const std::int32_t* last) {
  ViewFirst = first;
  ViewLast = last;
}

std::int32_t TWBradley_New_Edit::CurrentTerm() const {
  if (Model == nullptr) return -1;
  const int term = ComboBox1->currentIndex();
  // The combo box gives -1 when empty, and its index can lie past the groups if the model has
  // changed since FillTerms last ran. Both cases count as no term, so a result of 0 or more also
  // tells callers that Model is set.
  return term >= 0 && term < Model->GroupCount ? term : -1;
}

void TWBradley_New_Edit::FillTerms(std::int32_t term) {
  // The first addItem to an empty combo box moves its index from -1 to 0, which would run
  // RefreshTerms in the middle of the fill.
  filling_ = true;
  ComboBox1->clear();
  if (Model != nullptr)
    for (std::int32_t g = 0; g < Model->GroupCount; ++g)
      ComboBox1->addItem(ToQt(g < static_cast<std::int32_t>(Model->Headers.size())
                                  ? Model->Headers[static_cast<std::size_t>(g)]
                                  : std::string()));
  filling_ = false;
  if (ComboBox1->count() > 0) {
    filling_ = true;
    // Callers may pass an index outside the list: with three terms, 5 becomes 2 and -1 becomes 0.
    // The change signal is muted here, so RefreshTerms is called explicitly afterwards.
    ComboBox1->setCurrentIndex(std::clamp(term, 0, ComboBox1->count() - 1));
    filling_ = false;
    RefreshTerms();
  } else {
    Listed.clear();
    FillGrid();
  }
}

void TWBradley_New_Edit::RefreshTerms() {
  const std::int32_t term = CurrentTerm();
  // Emptied before the term is tested, so that having no current term leaves just the caption row
  // in the grid.
  Listed.clear();
  if (term >= 0) {
    bool shown = true;
    Model->GetGroup(term, Listed, CheckBox1->isChecked(), TermWeight, TermWeightMin, TermWeightMax,
                    TermUse, TermHeader, shown);
  }
  FillGrid();
}

void TWBradley_New_Edit::FillGrid() {
  filling_ = true;
  StringGrid1->clearContents();
  // One row more than there are events, for the captions: three events make four rows.
  StringGrid1->setRowCount(static_cast<int>(Listed.size()) + 1);
  auto cell = [this](int row, int column, const std::string& text, bool editable) {
    auto* item = new QTableWidgetItem(ToQt(text));
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    StringGrid1->setItem(row, column, item);
  };
  cell(0, kMarkColumn, "", false);
  cell(0, kEventColumn, "  EVENT", false);
  cell(0, kWeightColumn, "  WEIGHT", false);
  for (std::size_t i = 0; i < Listed.size(); ++i) {
    const pendrel::TEvListItem& item = *Listed[i];
    const int row = static_cast<int>(i) + 1;
    // SeriesTag is set by the Bradley window's MarkEventsInView for events that hit a bar in its
    // view; the others get an empty mark cell.
    const std::string mark =
        item.event.SeriesTag != 0
            ? std::string(1, static_cast<char>(pendrel::platform::kSelectedMark))
            : std::string();
    cell(row, kMarkColumn, mark, false);
    cell(row, kEventColumn, pendrel::EventDisplayName(item.event, true, "MAXORB"), false);
    cell(row, kWeightColumn, WeightText(item.WEIGHT), true);
  }
  filling_ = false;
}

void TWBradley_New_Edit::ReadWeights() {
  if (Model == nullptr) return;
  // Reads each listed row back, not just the edited one, so the listed weights take on the seven
  // decimals that WeightText shows: 0.123456789 becomes 0.1234568. Text that is no number gives 0.
  for (std::size_t i = 0; i < Listed.size(); ++i) {
    const QTableWidgetItem* cell = StringGrid1->item(static_cast<int>(i) + 1, kWeightColumn);
    Listed[i]->WEIGHT = ReadWeight(cell != nullptr ? FromQt(cell->text()) : std::string());
  }
  Changed(0);
}

void TWBradley_New_Edit::Changed(int code) {
  pendrel::platform::BroadcastUserMessage(kTermModelMessage, code, 0);
}

void TWBradley_New_Edit::AddTermClick() {
  if (Model == nullptr) return;
  std::string name = Model->GroupCount == 0 ? "Term 1" : "";
  // Cancelling the dialog or leaving the name empty adds nothing and sends no message.
  if (!pendrel::platform::InputQuery("Term", "Input Term Name", name) || name.empty()) return;
  Model->AddGroup(name);
  FillTerms(Model->GroupCount - 1);
  Changed(2);
}

void TWBradley_New_Edit::DelTermClick() {
  const std::int32_t term = CurrentTerm();
  if (term < 0) return;
  Model->DeleteGroup(term);
  // The last remaining term becomes current. When none is left, FillTerms gets -1, finds the combo
  // box empty and clears the grid.
  FillTerms(Model->GroupCount - 1);
  Changed(2);
}

// Works on a copy of the event, so the source list stays as it was; GrInd is what ties the copy to
// the term. Callers must have checked that there is a current term. Adding may move the model's
// items, so the pointers in Listed are stale until the caller runs RefreshTerms, which it does
// once after its last event.
void TWBradley_New_Edit::AppendToTerm(const pendrel::TEvListItem& item, double weight) {
  pendrel::TEventDef event = item.event;
  event.GrInd = CurrentTerm();
  Model->Events.Add(event, "", weight, pendrel::kMissing, pendrel::kMissing, kCurveCoefficient);
}

void TWBradley_New_Edit::AddEventsToTerm(const pendrel::TEvList& events) {
  if (CurrentTerm() < 0) return;
  for (const pendrel::TEvListItem& item : events.ItemList())
    AppendToTerm(item, pendrel::EventDefaultSign(item.event));
  RefreshTerms();
  Changed(1);
}

void TWBradley_New_Edit::AddListClick() {
  if (Model == nullptr) return;
  // AddEventsToTerm returns without a current term, so the first one is made beforehand. It stays
  // in the model even if the chooser is then cancelled or is not available.
  if (Model->GroupCount == 0) {
    Model->AddGroup("Term 1");
    FillTerms(Model->GroupCount - 1);
    Changed(2);
  }
  const auto& choose = pendrel::CriteriaSources().OpenCriteriaChooser;
  if (!choose) return;
  pendrel::TEvList chosen;
  if (choose(font(), chosen, nullptr, false, false, nullptr, {})) AddEventsToTerm(chosen);
}

void TWBradley_New_Edit::LoadFromFileClick() {
  if (CurrentTerm() < 0) return;
  const std::optional<std::string> chosen = pendrel::platform::OpenFileDialog(
      "", pendrel::ProgramFilePath("Lib"), "Events File (*.hyp);;ZAR File (*.lmd)");
  if (!chosen) return;
  // The upper-case copy serves the extension test, so "model.Hyp" is accepted too; the file is
  // opened under the name as chosen. With neither extension the method returns with the model
  // unchanged.
  std::string upper = *chosen;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  pendrel::TEvList read;
  if (upper.find(".HYP") != std::string::npos)
    read.LoadFromFile(*chosen, "", 0);
  else if (upper.find(".LMD") != std::string::npos)
    read.LoadHeaderFrom(*chosen);
  else
    return;
  // Events from a file or from the clipboard keep their stored weight. Those that pass through
  // AddEventsToTerm have it replaced by their default sign.
  for (const pendrel::TEvListItem& item : read.ItemList()) AppendToTerm(item, item.WEIGHT);
  RefreshTerms();
  Changed(1);
}

void TWBradley_New_Edit::LoadFromClipboardClick() {
  if (CurrentTerm() < 0) return;
  pendrel::TEvList pasted;
  pendrel::PasteFromEventsClipboard(pasted);
  for (const pendrel::TEvListItem& item : pasted.ItemList()) AppendToTerm(item, item.WEIGHT);
  RefreshTerms();
  Changed(1);
}

void TWBradley_New_Edit::AddOneEventClick() {
  if (CurrentTerm() < 0) return;
  const auto& edit = pendrel::EventEditorHooks().EditSingleEvent;
  if (!edit) return;
  // The dialog edits a copy, so cancelling leaves Template as it was; after an accepted event it
  // becomes the starting point for the next one.
  pendrel::TEventDef event = Template;
  std::string name;
  if (!edit(event, name, kEventNameMax, true)) return;
  pendrel::TEvListItem item;
  item.event = event;
  AppendToTerm(item, 1.0);
  Template = event;
  RefreshTerms();
  Changed(1);
}

void TWBradley_New_Edit::AddAspectsModelClick() {
  if (CurrentTerm() < 0) return;
  pendrel::TEvList built;
  if (pendrel::RunAspectsBuilder(built)) AddEventsToTerm(built);
}

void TWBradley_New_Edit::AddTermsModelClick() {
  if (CurrentTerm() < 0) return;
  pendrel::TEvList built;
  int add_to_list = 0;
  const bool intraday = Dynamic != nullptr && Dynamic->History().IsIntraday();
  if (pendrel::RunTermsBuilder(Dynamic, Profile, built, intraday, add_to_list))
    AddEventsToTerm(built);
}

void TWBradley_New_Edit::AddLibraryModel(const std::string& file_name) {
  if (CurrentTerm() < 0) return;
  const std::string folder = pendrel::ProgramFilePath("Lib");
  // The result is the name as it exists on disk, which matters where file names are
  // case-sensitive. An empty result means that the file was not found.
  const std::string found = pendrel::platform::FindFileIgnoringCase(folder + file_name);
  if (found.empty()) {
    pendrel::platform::MessageBox("Can not find file " + folder + file_name, "");
    return;
  }
  pendrel::TEvList read;
  read.LoadFromFile(found, "", 0);
  AddEventsToTerm(read);
}

std::vector<int> TWBradley_New_Edit::ModelIndexes(const std::vector<int>& rows) const {
  std::vector<int> indexes;
  if (Model == nullptr || Model->Events.Count() == 0) return indexes;
  // The listed items lie in the model's contiguous item list, so subtracting its first address
  // gives an index: if row 2 points to the eighth item, Listed[1] - first is 7. This holds only
  // while the list has not changed since Listed was filled.
  const pendrel::TEvListItem* first = &Model->Events.ItemList().front();
  for (const int row : rows)
    if (row >= 1 && row <= static_cast<int>(Listed.size()))
      indexes.push_back(static_cast<int>(Listed[static_cast<std::size_t>(row - 1)] - first));
  return indexes;
}

void TWBradley_New_Edit::DeleteRows(const std::vector<int>& rows) {
  // The order matters. Indexes are worked out while the pointers in Listed still hold, then Listed
  // is dropped, and then the model deletes, which moves the items that stay.
  const std::vector<int> indexes = ModelIndexes(rows);
  Listed.clear();
  Model->Events.DeleteIndices(indexes);
  RefreshTerms();
  Changed(1);
}

void TWBradley_New_Edit::DeleteClick() {
  if (CurrentTerm() < 0 || StringGrid1->currentRow() <= 0) return;
  // Selecting a row yields an index for each of its three columns, and the set reduces them to one
  // row number. The current row is added even if it is not selected.
  std::set<int> rows;
  for (const QModelIndex& index : StringGrid1->selectionModel()->selectedIndexes())
    rows.insert(index.row());
  rows.insert(StringGrid1->currentRow());
  DeleteRows(std::vector<int>(rows.begin(), rows.end()));
}

void TWBradley_New_Edit::ClearClick() {
  if (CurrentTerm() < 0) return;
  std::vector<int> rows;
  // Takes the rows that are listed, so events that "Active Only" keeps out of the list stay in the
  // model.
  for (int row = 1; row <= static_cast<int>(Listed.size()); ++row) rows.push_back(row);
  DeleteRows(rows);
}

void TWBradley_New_Edit::ApplyToEvents(bool all) {
  if (CurrentTerm() < 0) return;
  std::set<int> rows;
  if (all) {
    for (int row = 1; row <= static_cast<int>(Listed.size()); ++row) rows.insert(row);
  } else {
    for (const QModelIndex& index : StringGrid1->selectionModel()->selectedIndexes())
      rows.insert(index.row());
  }
  const bool set_orb = ComboBox3->currentIndex() == kSetOrb;
  const double orb = pendrel::PackedDMSToDecimal(HEditMask1->Value());
  for (const int row : rows) {
    // The caption row can be part of a selection, and it has no item in Listed.
    if (row < 1 || row > static_cast<int>(Listed.size())) continue;
    pendrel::TEvListItem& item = *Listed[static_cast<std::size_t>(row - 1)];
    // A weight can be set on any event. An orb is written to events of kind 2 or 3; for other
    // kinds both field lookups give null and the event keeps its data.
    if (!set_orb) {
      item.WEIGHT = NumInp1->Value();
    } else if (auto* aspect = item.event.Fields<2>()) {
      aspect->A6 = orb;
    } else if (auto* midpoint = item.event.Fields<3>()) {
      midpoint->M6 = orb;
    }
  }
  // Code 1 is sent for weights as well as orbs, so in both cases the Bradley window marks its
  // model as not calculated. No item was added or removed, so Listed still holds and FillGrid is
  // enough.
  Changed(1);
  FillGrid();
  StringGrid1->viewport()->update();
}

void TWBradley_New_Edit::Timer1Timer() {
  // Polled by the timer, so code that adds, deletes or loads terms need not switch these widgets
  // itself.
  const bool terms = Model != nullptr && Model->GroupCount > 0;
  ComboBox1->setVisible(terms);
  StringGrid1->setVisible(terms);
  Panel2->setEnabled(terms);
  Panel3->setVisible(!terms);
}

bool TWBradley_New_Edit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel3 && event->type() == QEvent::MouseButtonDblClick) {
    AddTermClick();
    return true;
  }
  // The event is still passed on below, so the grid handles its own resize too.
  if (watched == StringGrid1 && event->type() == QEvent::Resize) LayOutColumns();
  return TQoraFontForm::eventFilter(watched, event);
}

void TWBradley_New_Edit::LayOutColumns() {
  StringGrid1->setColumnWidth(kMarkColumn, 25);
  StringGrid1->setColumnWidth(kWeightColumn, 100);
  // A grid 600 pixels wide leaves 600 - 25 - 100 - 39 = 436 for the event. Below 164 the
  // difference would be negative, so the column stops at 0.
  StringGrid1->setColumnWidth(kEventColumn, std::max(0, StringGrid1->width() - 25 - 100 - 39));
}

void TWBradley_New_Edit::resizeEvent(QResizeEvent* event) {
  TQoraFontForm::resizeEvent(event);
  // A hidden grid keeps the widths it was made with until it shows.
  if (StringGrid1->isVisible()) LayOutColumns();
}

void TWBradley_New_Edit::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // The marks and events may have changed while the window was hidden. Calling Timer1Timer
  // directly shows the right panels at once instead of after the first tick.
  RefreshTerms();
  Timer1Timer();
}
