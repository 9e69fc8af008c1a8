/*
 * Builds the two windows and tracks the open help window in one static pointer plus a flag, which
 * HelpWindowOpen() reads together. A chosen example travels indirectly: HowClick broadcasts a
 * notification without data, and a receiver can reach the event through HelpWindow() and
 * SelectedExample(). In both windows a list row stands for the event at the same index in a
 * TEvList, so rows must keep the order in which they were added and must not be sorted or
 * filtered. The clipboard chooser only records a result and hides; PickEventFromClipboard turns
 * its row into an event.
 */
#include "event_editors/ui/editor_help_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

using pendrel::platform::ToQt;

namespace {

// The QPointer turns null by itself when the window is destroyed, for instance together with its
// parent, so no dangling pointer stays behind.
QPointer<TWW_EdEvHelp>& OpenHelp() {
  static QPointer<TWW_EdEvHelp> window;
  return window;
}
// Needed beside the pointer because a window with WA_DeleteOnClose is freed some time after it
// closes; in between the pointer is still set although the window is closed.
bool g_help_open = false;

}  // namespace

TWW_EdEvHelp::TWW_EdEvHelp(QWidget* parent)
    : TAjustXYForm(parent), examples_(std::make_unique<pendrel::TEvList>()) {
  setObjectName("WW_EdEvHelp");
  setWindowTitle("How to use Model Editor ?");
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setAttribute(Qt::WA_DeleteOnClose, true);
  resize(420, 360);
  auto* root = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox("How to create Model ", this);
  GroupBox1->setObjectName("GroupBox1");
  auto* group = new QVBoxLayout(GroupBox1);
  ListBox1 = new QListWidget(GroupBox1);
  ListBox1->setObjectName("ListBox1");
  group->addWidget(ListBox1);
  root->addWidget(GroupBox1, 1);
  auto* bottom = new QHBoxLayout;
  BitBtn1 = new QPushButton("How?", this);
  BitBtn1->setObjectName("BitBtn1");
  bottom->addWidget(BitBtn1);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setMaximumHeight(60);
  bottom->addWidget(Memo1, 1);
  root->addLayout(bottom);
  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Timer1Timer(); };

  g_help_open = true;
  OpenHelp() = this;
  const std::string file =
      pendrel::platform::FindFileIgnoringCase(pendrel::ProgramFilePath("") + "ModHelp.hyp");
  // Without the file the list stays empty, and SelectedExample then returns false for every call.
  if (!file.empty()) examples_->LoadFromFile(file, "", 0);
  for (const pendrel::TEvListItem& item : examples_->ItemList())
    ListBox1->addItem(ToQt(item.name.value_or("")));
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { HowClick(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { HowClick(); });
  // Called once directly so that "How?" has its right state at once and not only after the first
  // 300 ms tick.
  Timer1Timer();
  Timer1->SetEnabled(true);
}

// If a newer help window has already registered itself, neither test holds and the flag stays true
// for that one.
TWW_EdEvHelp::~TWW_EdEvHelp() {
  // A window freed without closing first is no longer open either.
  if (OpenHelp() == this || OpenHelp().isNull()) g_help_open = false;
}

void TWW_EdEvHelp::closeEvent(QCloseEvent* event) {
  g_help_open = false;
  Timer1->SetEnabled(false);
  TAjustXYForm::closeEvent(event);
}

bool TWW_EdEvHelp::SelectedExample(pendrel::TEventDef& def) const {
  const int row = ListBox1->currentRow();
  // The bounds are tested first because item(row) is null for a row outside the list. The
  // isSelected test is separate because Qt can keep a row current after it has been deselected.
  if (row < 0 || row >= examples_->Count() || !ListBox1->item(row)->isSelected()) return false;
  def = examples_->ItemList()[static_cast<std::size_t>(row)].event;
  return true;
}

void TWW_EdEvHelp::HowClick() {
  pendrel::TEventDef def;
  if (!SelectedExample(def)) return;
  pendrel::BroadcastToForms(kShowExampleMessage, 0, 0);
}

void TWW_EdEvHelp::Timer1Timer() {
  pendrel::TEventDef def;
  BitBtn1->setEnabled(SelectedExample(def));
}

TWW_EdEvA2::TWW_EdEvA2(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WW_EdEvA2");
  setWindowTitle("Clipboard");
  resize(420, 320);
  auto* root = new QVBoxLayout(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFont(QFont(pendrel::platform::kGlyphFontName));
  root->addWidget(ListBox1, 1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn2->setObjectName("BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  root->addLayout(buttons);
  // The window is hidden, not deleted: the chooser is a local object of PickEventFromClipboard,
  // which still reads its current row afterwards.
  auto finish = [this](int result) {
    setProperty("modalResult", result);
    hide();
  };
  connect(BitBtn1, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [finish] { finish(pendrel::platform::mrCancel); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this,
          [finish] { finish(pendrel::platform::mrOk); });
}

namespace pendrel {

bool HelpWindowOpen() {
  return g_help_open && !OpenHelp().isNull();
}

TWW_EdEvHelp* HelpWindow() {
  return HelpWindowOpen() ? OpenHelp().data() : nullptr;
}

bool PickEventFromClipboard(TEventDef& def) {
  TEvList events;
  PasteFromEventsClipboard(events);
  TWW_EdEvA2 chooser;
  for (const TEvListItem& item : events.ItemList())
    chooser.ListBox1->addItem(ToQt(EventDisplayName(item.event, true, "MAXORB")));
  if (chooser.ListBox1->count() > 0) chooser.ListBox1->setCurrentRow(0);
  QFont font = MainWindowFont();
  chooser.setFont(font);
  // The list gets the main window's font with only the family exchanged, so size and style match
  // the rest of the chooser.
  font.setFamily(platform::kGlyphFontName);
  chooser.ListBox1->setFont(font);
  chooser.setWindowModality(Qt::ApplicationModal);
  const int result = platform::ExecModal(chooser);
  const int row = chooser.ListBox1->currentRow();
  // An empty clipboard leaves the current row at -1, so even OK returns false.
  if (result != platform::mrOk || row < 0 || row >= events.Count()) return false;
  def = events.ItemList()[static_cast<std::size_t>(row)].event;
  return true;
}

}  // namespace pendrel
