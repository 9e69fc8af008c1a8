/*
 * Keeps one process-wide list of TForm windows and delivers numbered messages through it. The
 * constructor appends a window and the destructor takes it out; in between, the released flag, set
 * by Release or by an accepted close that deletes, already hides the window from lookups and
 * deliveries. The functions that walk the list therefore test that flag on each entry.
 */
#include "platform/forms.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/window_placement.h"

namespace pendrel::platform {
namespace {

struct Registry {
  std::uint64_t next_serial = 1;
  std::vector<TForm*> windows;  // creation order
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

std::vector<QPointer<TForm>> LiveWindows() {
  std::vector<QPointer<TForm>> out;
  for (TForm* w : Reg().windows)
    if (!w->Released()) out.emplace_back(w);
  return out;
}

bool SendUserMessage(TForm* window, int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (!window || window->Released()) return false;
  window->UserMessage(message, arg1, arg2);
  return true;
}

// The window is the context object of the queued call, so Qt discards the call if the window is
// destroyed first. A window released but not yet deleted is caught at delivery, when
// SendUserMessage tests it.
void PostUserMessage(TForm* window, int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (!window) return;
  QPointer<TForm> target(window);
  QMetaObject::invokeMethod(
      window,
      [target, message, arg1, arg2] { SendUserMessage(target.data(), message, arg1, arg2); },
      Qt::QueuedConnection);
}

int BroadcastUserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  return BroadcastUserMessage(message, arg1, arg2, {});
}

int BroadcastUserMessage(int message, std::intptr_t arg1, std::intptr_t arg2,
                         const std::function<void()>& after_each) {
  // Walk by serial, not by position: handlers may open or close windows, so
  // the list is looked at afresh after each delivery.
  std::unordered_set<std::uint64_t> done;
  int reached = 0;
  for (;;) {
    TForm* next = nullptr;
    for (TForm* w : Reg().windows) {
      if (!w->Released() && !done.count(w->Serial())) {
        next = w;
        break;
      }
    }
    if (!next) break;
    // Recorded before the handler runs, since the handler may destroy the window and leave next
    // dangling. Serials are not reused, so a new window at a freed address still counts as
    // unvisited.
    done.insert(next->Serial());
    next->UserMessage(message, arg1, arg2);
    ++reached;
    if (after_each) after_each();
  }
  return reached;
}

TForm* FindWindowByClass(const char* class_name) {
  for (TForm* w : Reg().windows)
    if (!w->Released() && std::strcmp(w->metaObject()->className(), class_name) == 0) return w;
  return nullptr;
}

}  // namespace pendrel::platform

using pendrel::platform::Reg;

TForm::TForm(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), serial_(Reg().next_serial++) {
  Reg().windows.push_back(this);
  pendrel::platform::TrackActiveWindows();
}

TForm::~TForm() {
  auto& v = Reg().windows;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool TForm::UserMessage(int, std::intptr_t, std::intptr_t) {
  return false;
}

void TForm::Release() {
  if (released_) return;
  // Set before hide, so code that runs while the window is being hidden already finds it released,
  // and a nested Release returns at once.
  released_ = true;
  hide();
  deleteLater();
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!isWindow() || event->spontaneous()) return;
  pendrel::platform::KeepOnScreen(*this);
  // The window system frames the window after it maps it: the real title
  // bar is checked once it is known.
  QPointer<TForm> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->isVisible()) pendrel::platform::KeepOnScreen(*self);
  });
}

void TForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted() && testAttribute(Qt::WA_DeleteOnClose)) released_ = true;
}
