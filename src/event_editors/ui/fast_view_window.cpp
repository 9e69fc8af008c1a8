/*
 * Fills four tab pages with formula models or events and passes what the user picks to the target
 * list and the editor. The file, clipboard and manual pages each pair a TEvList with a list box
 * whose row n stands for event n, and PageEvents gives that pair to the two hand-over methods.
 * FillList keeps the pairs in step by rebuilding the whole box. Clipboard edits go to the shared
 * clipboard, and the page follows through the broadcast that UserMessage answers. Until SetTarget
 * has supplied a list, One Event and All Events do nothing.
 */
#include "event_editors/ui/fast_view_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "event_editors/clipboard_formula.h"
#include "event_editors/ui/criteria_chooser.h"
#include "event_editors/ui/editor_hand_over.h"
#include "events/definitions/event_operations.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/window_sizes.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::TEvList;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The same message is sent after Delete and Make Culminations and answered in UserMessage, so both
// ends have to use this one constant.
constexpr int kClipboardChangedMessage = pendrel::kEventsClipboardChanged;

// List boxes that show events are made here so that their font is the glyph font before FillList
// reads it back through list.font(). The boxes of file names are plain QListWidgets.
QListWidget* GlyphList(QWidget* parent, const char* name) {
  auto* list = Named(new QListWidget(parent), name);
  list->setFont(pendrel::platform::GlyphControlFont(list->font()));
  return list;
}

// Rebuilds the box from nothing, one row for each line of ItemText. Callers use the row number as
// an index into the same event list, so rows must not be sorted, filtered or added on their own.
// Each new item is owned by the list widget, which deletes it on clear().
void FillList(QListWidget& list, const TEvList& events) {
  list.clear();
  std::vector<std::string> lines;
  events.ItemText(lines, ' ');
  // The names hold the glyph font's marks (a body, a yes/no mark): shown
  // as read in the code page they are letters.
  for (const std::string& line : lines)
    pendrel::platform::SetGlyphCaption(new QListWidgetItem(&list), list.font(), line);
}

}  // namespace

// The three event lists exist before any page is built, so the slots connected below can
// dereference them without a null test. The pages need PageControl1 as their parent, and
// BuildBottomPanel needs the root layout, so both are made first.
RUR_FastView::RUR_FastView(QWidget* parent)
    : TQoraFontForm(parent),
      hypothesis_folder_(pendrel::ProgramFilePath("Lib")),
      file_events_(std::make_unique<TEvList>()),
      clipboard_events_(std::make_unique<TEvList>()),
      manual_events_(std::make_unique<TEvList>()) {
  setObjectName("RUR_FastView");
  setWindowTitle("Fast View");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  resize(420, 360);
  auto* root = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  root->addWidget(PageControl1, 1);
  BuildModelsPage();
  BuildFilesPage();
  BuildClipboardPage();
  BuildManualPage();
  BuildBottomPanel();
  PageControl1->setCurrentWidget(TabSheetClipboard);

  // Started last, because its handler reads BitBtn4 and ListBox4, which BuildClipboardPage
  // creates. The form is the timer's parent.
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer1->SetEnabled(true);
}

// Defaulted here and not in the header, where TEvList is only forward-declared: the unique_ptr
// members need the complete type to delete their lists.
RUR_FastView::~RUR_FastView() = default;

void RUR_FastView::BuildModelsPage() {
  TabSheetModels = Named(new QWidget(PageControl1), "TabSheet1");
  auto* page = new QVBoxLayout(TabSheetModels);
  ListBox1 = Named(new QListWidget(TabSheetModels), "ListBox1");
  page->addWidget(ListBox1);
  PageControl1->addTab(TabSheetModels, "Models");
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { OneEventClick(); });
}

void RUR_FastView::BuildFilesPage() {
  TabSheetFiles = Named(new QWidget(PageControl1), "TabSheet2");
  auto* page = new QHBoxLayout(TabSheetFiles);
  GroupBox1 = Named(new QGroupBox("Files", TabSheetFiles), "GroupBox1");
  auto* files = new QVBoxLayout(GroupBox1);
  ListBox2 = Named(new QListWidget(GroupBox1), "ListBox2");
  files->addWidget(ListBox2);
  GroupBox2 = Named(new QGroupBox("Events", TabSheetFiles), "GroupBox2");
  auto* events = new QVBoxLayout(GroupBox2);
  ListBox3 = GlyphList(GroupBox2, "ListBox3");
  events->addWidget(ListBox3);
  page->addWidget(GroupBox1, 1);
  page->addWidget(GroupBox2, 2);
  PageControl1->addTab(TabSheetFiles, "*.HYP Files");
  // Follows the selection and not a click, so moving through the files with the keyboard loads
  // them as well.
  connect(ListBox2, &QListWidget::itemSelectionChanged, this, [this] { ListBox2Click(); });
  connect(ListBox3, &QListWidget::itemDoubleClicked, this, [this] { OneEventClick(); });
}

void RUR_FastView::BuildClipboardPage() {
  TabSheetClipboard = Named(new QWidget(PageControl1), "TabSheet3");
  auto* page = new QVBoxLayout(TabSheetClipboard);
  auto* tools = new QHBoxLayout;
  BitBtn2 = Named(new QPushButton("Clear", TabSheetClipboard), "BitBtn2");
  BitBtn4 = Named(new QPushButton("Delete", TabSheetClipboard), "BitBtn4");
  BitBtn5 = Named(new QPushButton("Make Culminations", TabSheetClipboard), "BitBtn5");
  for (QPushButton* b : {BitBtn2, BitBtn4, BitBtn5}) tools->addWidget(b);
  tools->addStretch(1);
  page->addLayout(tools);
  ListBox4 = GlyphList(TabSheetClipboard, "ListBox4");
  page->addWidget(ListBox4, 1);
  GroupBox3 = Named(new QGroupBox("Info", TabSheetClipboard), "GroupBox3");
  auto* info = new QVBoxLayout(GroupBox3);
  Memo1 = Named(new QPlainTextEdit(GroupBox3), "Memo1");
  Memo1->setMaximumHeight(70);
  info->addWidget(Memo1);
  page->addWidget(GroupBox3);
  PageControl1->addTab(TabSheetClipboard, "Clipboard");
  connect(BitBtn2, &QPushButton::clicked, this, [] { pendrel::ClearEventsClipboard(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  // A double click also begins with a click, so the info text changes before the event is handed
  // over.
  connect(ListBox4, &QListWidget::itemClicked, this, [this] { ListBox4Click(); });
  connect(ListBox4, &QListWidget::itemDoubleClicked, this, [this] { OneEventClick(); });
}

void RUR_FastView::BuildManualPage() {
  TabSheetManually = Named(new QWidget(PageControl1), "TabSheet4");
  auto* page = new QVBoxLayout(TabSheetManually);
  SpeedButton1 = Named(new QToolButton(TabSheetManually), "SpeedButton1");
  SpeedButton1->setText("...");
  SpeedButton1->setToolTip("Criteria Chooser");
  page->addWidget(SpeedButton1, 0, Qt::AlignLeft);
  ListBox5 = GlyphList(TabSheetManually, "ListBox5");
  page->addWidget(ListBox5, 1);
  PageControl1->addTab(TabSheetManually, "Manually");
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(ListBox5, &QListWidget::itemDoubleClicked, this, [this] { OneEventClick(); });
}

void RUR_FastView::BuildBottomPanel() {
  auto* bottom = new QHBoxLayout;
  BitBtn1 = Named(new QPushButton("One Event", this), "BitBtn1");
  BitBtn3 = Named(new QPushButton("All Events", this), "BitBtn3");
  CheckBox1 = Named(new QCheckBox("Run Efficiency Test", this), "CheckBox1");
  CheckBox1->setChecked(true);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn3);
  bottom->addWidget(CheckBox1);
  bottom->addStretch(1);
  // The cast relies on the constructor having installed a QVBoxLayout as the form's layout.
  // Another layout type there would make this static_cast invalid. Being added after the tab
  // widget, the row lies below it.
  static_cast<QVBoxLayout*>(layout())->addLayout(bottom);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { OneEventClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { AllEventsClick(); });
}

void RUR_FastView::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  SetTarget(hand_over.Links.ModelEvents, hand_over.Links.MainWindow);
}

// The target list is borrowed: this window never deletes it, and it has to outlive its use here or
// be replaced by null, which the hand-over methods test. The main window is held in a QPointer,
// which turns null by itself when that widget is destroyed.
void RUR_FastView::SetTarget(pendrel::TEventsList* target, QWidget* main_window) {
  target_ = target;
  main_window_ = main_window;
}

void RUR_FastView::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimised window is
  // restored. Returning here keeps the window's place, its chosen file and its lists; a show made
  // by the program re-reads everything below.
  if (event->spontaneous()) return;
  pendrel::CentreOnScreen(*this);
  // The file events go together with their rows, since the file list is about to be rebuilt and no
  // file is chosen yet.
  file_events_->Clear();
  ListBox3->clear();
  ListBox1->clear();
  for (const std::string& name :
       pendrel::platform::FindFiles(pendrel::ProgramFilePath("DYN"), "*.LMD"))
    ListBox1->addItem(ToQt(name));
  ListBox2->clear();
  for (const std::string& name : pendrel::platform::FindFiles(hypothesis_folder_, "*.HYP"))
    ListBox2->addItem(ToQt(name));
  RefreshClipboardPage();
}

// Drops the file and clipboard events but leaves the list box rows in place, so until the next
// show a row may have no event behind it; the Count() test in OneEventClick covers that. The
// manual events are not cleared here or in showEvent and last as long as the window object.
void RUR_FastView::closeEvent(QCloseEvent* event) {
  file_events_->Clear();
  clipboard_events_->Clear();
  info_lines_.clear();
  TQoraFontForm::closeEvent(event);
}

// The message is passed on to the base class even when it was handled here, and the base class's
// result is the one returned.
bool RUR_FastView::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kClipboardChangedMessage) RefreshClipboardPage();
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

// Takes the clipboard's events into this window's own list and reads the info lines beside them.
// Rows, clipboard_events_ and info_lines_ share one index, so all three are renewed together.
void RUR_FastView::RefreshClipboardPage() {
  ListBox4->clear();
  pendrel::PasteFromEventsClipboard(*clipboard_events_);
  info_lines_ = pendrel::ReadFastViewInfo();
  FillList(*ListBox4, *clipboard_events_);
}

// Clearing comes first because the signal also arrives when a selection is removed: the events
// page must then end up empty and not keep the previous file's events.
void RUR_FastView::ListBox2Click() {
  file_events_->Clear();
  ListBox3->clear();
  QListWidgetItem* item = ListBox2->currentItem();
  if (item == nullptr || !item->isSelected()) return;
  // Folder and row text are joined with nothing between them, so the separator has to come from
  // one of the two strings.
  file_events_->LoadFromFile(hypothesis_folder_ + pendrel::platform::FromQtPath(item->text()), "",
                             0);
  FillList(*ListBox3, *file_events_);
}

// The info can have fewer lines than there are events. With 5 events and 3 lines, a click on row 3
// or 4 returns here and Memo1 keeps its text.
void RUR_FastView::ListBox4Click() {
  const int row = ListBox4->currentRow();
  if (row < 0 || row >= static_cast<int>(info_lines_.size())) return;
  Memo1->setPlainText(ToQt(info_lines_[static_cast<std::size_t>(row)]));
}

// Deletes from the shared clipboard, not from clipboard_events_, using the row of this window's
// view of it. The row is therefore checked against the shared list's own count, and the broadcast
// then brings the view back into step.
void RUR_FastView::BitBtn4Click() {
  const int row = ListBox4->currentRow();
  TEvList& clipboard = pendrel::EventsClipboard();
  if (row < 0 || row >= clipboard.Count()) return;
  clipboard.Delete(row);
  pendrel::ProcessPendingMessages();
  pendrel::BroadcastToForms(kClipboardChangedMessage, 0, 0);
}

void RUR_FastView::BitBtn5Click() {
  // The items are taken by reference, so the shared clipboard's own events are passed to
  // MakeStateEvent. Iterating by value would leave the clipboard as it was.
  for (pendrel::TEvListItem& item : pendrel::EventsClipboard().ItemList())
    pendrel::MakeStateEvent(item.event);
  pendrel::ProcessPendingMessages();
  pendrel::BroadcastToForms(kClipboardChangedMessage, 0, 0);
}

// The chooser works directly on manual_events_. The box is refilled only when it returns true.
void RUR_FastView::SpeedButton1Click() {
  if (!pendrel::RunCriteriaChooser(font(), *manual_events_, nullptr, false, false, nullptr, {}))
    return;
  FillList(*ListBox5, *manual_events_);
}

// Polled every 300 ms in place of a selection signal, so the button may lag a little behind the
// list; BitBtn4Click checks the row again for that reason. Both tests are needed, as Qt can keep a
// current row that is not selected.
void RUR_FastView::Timer1Timer() {
  BitBtn4->setEnabled(ListBox4->currentRow() >= 0 && !ListBox4->selectedItems().isEmpty());
}

// Sets the list box and returns the event list that belong together, so a row of one is an index
// into the other. A new page with events needs its branch here, or One Event will do nothing on
// it.
TEvList* RUR_FastView::PageEvents(QListWidget*& list) {
  QWidget* page = PageControl1->currentWidget();
  if (page == TabSheetFiles) {
    list = ListBox3;
    return file_events_.get();
  }
  if (page == TabSheetClipboard) {
    list = ListBox4;
    return clipboard_events_.get();
  }
  if (page == TabSheetManually) {
    list = ListBox5;
    return manual_events_.get();
  }
  list = nullptr;
  return nullptr;
}

void RUR_FastView::OneEventClick() {
  if (target_ == nullptr) return;
  const bool test = CheckBox1->isChecked();
  if (PageControl1->currentWidget() == TabSheetModels) {
    QListWidgetItem* item = ListBox1->currentItem();
    if (item == nullptr || !item->isSelected()) return;
    std::string formula;
    // The load must come first: formula goes in empty and is handed to the editor on the next
    // line.
    target_->LoadFromFile(
        pendrel::ProgramFilePath("DYN") + pendrel::platform::FromQtPath(item->text()), formula);
    pendrel::SetEditorFormula(formula, false);
    pendrel::ShowTargetInEditor(*target_, test, test, main_window_);
    return;
  }
  QListWidget* list = nullptr;
  TEvList* events = PageEvents(list);
  if (events == nullptr) return;
  const int row = list->currentRow();
  // A box without a current row gives -1. With 3 events, rows 0 to 2 pass, and the row must also
  // be selected, not merely current. The range test stands before item(row) so that its result can
  // be dereferenced.
  if (row < 0 || row >= events->Count() || !list->item(row)->isSelected()) return;
  pendrel::HandEventToEditor(*target_, events->GetItem(row).event, test, test, main_window_);
}

// Replaces the whole target list with the page's events, for the file and clipboard pages alone.
// An empty page returns before Clear(), so the target then keeps what it had.
void RUR_FastView::AllEventsClick() {
  if (target_ == nullptr) return;
  QWidget* page = PageControl1->currentWidget();
  if (page != TabSheetFiles && page != TabSheetClipboard) return;
  QListWidget* list = nullptr;
  const TEvList* events = PageEvents(list);
  if (events == nullptr || events->Count() == 0) return;
  target_->Clear();
  std::vector<std::int32_t> effects;
  for (const pendrel::TEvListItem& item : events->ItemList()) {
    // The list holds 301 events; the rest are not taken.
    if (!target_->Add(item.event, true)) break;
    // Reached only for an event the target accepted, so effects has one entry for each event
    // taken, in the same order. From 350 events, 301 are added and effects ends with 301 entries.
    effects.push_back(item.event.VVal1);
  }
  // Clipboard events get a formula built from their effects, file events the fixed formula "L1".
  pendrel::SetEditorFormula(page == TabSheetClipboard ? pendrel::EffectFormula(effects) : "L1");
  target_->RecolorByEffect();
  pendrel::ShowTargetInEditor(*target_, false, CheckBox1->isChecked(), main_window_);
}

namespace pendrel {

// Must run before the window is asked for by name. Each call of the factory makes a new window,
// which has no target until TakeHandOver or SetTarget is called.
void RegisterFastViewWindow() {
  // The name the main window's "Fast View" command makes it by.
  RegisterWindowClass("RUR_FastView", [](QWidget* parent) { return new RUR_FastView(parent); });
}

}  // namespace pendrel
