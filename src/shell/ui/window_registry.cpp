/*
 * Runs window creation by name and the bookkeeping of long-lived windows from one shared state.
 * Registration fills a map of factories, and creation looks a name up there and then passes the
 * hand-over to a window able to take it. Availability tests are kept apart from that state, as
 * child objects of the controls themselves. At shutdown FreeWindowsLeftOpen has to run before
 * FreeStartupWindows, because it reads the start-up list to know which windows to spare.
 */
#include "shell/ui/window_registry.h"

#include <algorithm>

#include "platform/forms.h"

namespace pendrel {

// Built on the first call, so a registration made during another unit's static initialisation
// already finds it.
TWindowRegistryState& WindowRegistryState() {
  static TWindowRegistryState state;
  return state;
}

void RegisterWindowClass(const std::string& class_name, TWindowFactory factory) {
  auto& factories = WindowRegistryState().Factories;
  if (factory)
    factories[class_name] = std::move(factory);
  else
    factories.erase(class_name);
}

bool WindowClassRegistered(const std::string& class_name) {
  return WindowRegistryState().Factories.count(class_name) != 0;
}

QWidget* CreateWindowOfClass(const std::string& class_name, QWidget* parent) {
  const auto& factories = WindowRegistryState().Factories;
  const auto found = factories.find(class_name);
  if (found == factories.end()) return nullptr;
  return found->second(parent);
}

QWidget* CreateWindowOfClass(const std::string& class_name, const TWindowHandOver& hand_over,
                             QWidget* parent) {
  QWidget* window = CreateWindowOfClass(class_name, parent);
  // The cast of a null window gives null, so an unregistered class passes through here untouched.
  if (auto* receiver = dynamic_cast<TWindowHandOverReceiver*>(window))
    receiver->TakeHandOver(hand_over);
  return window;
}

namespace {

// Carries a control's availability test as its child, so the test goes with
// the control.
class TCommandAvailability : public QObject {
 public:
  TCommandAvailability(QObject& control, std::function<bool()> available)
      : QObject(&control), Available(std::move(available)) {}
  std::function<bool()> Available;
};

// Without a meta-object of its own the class is told apart by its type.
TCommandAvailability* AvailabilityOf(const QObject& control) {
  // Looks at direct children only, so a test on a nested control is not taken for its container's.
  for (QObject* child : control.children())
    if (auto* test = dynamic_cast<TCommandAvailability*>(child)) return test;
  return nullptr;
}

}  // namespace

void SetCommandAvailability(QObject& control, std::function<bool()> available) {
  // Deleting the old test also takes it out of the control's children, which keeps at most one per
  // control.
  delete AvailabilityOf(control);
  if (available) new TCommandAvailability(control, std::move(available));
}

bool CommandAvailable(const QObject& control) {
  const TCommandAvailability* test = AvailabilityOf(control);
  return test == nullptr || test->Available();
}

std::vector<QObject*> ControlsWithAvailability(const QObject& root) {
  std::vector<QObject*> controls;
  // The search is recursive and finds the tests, not the controls; a test set on `root` itself
  // therefore lists `root` too.
  for (QObject* child : root.findChildren<QObject*>())
    if (dynamic_cast<TCommandAvailability*>(child) != nullptr) controls.push_back(child->parent());
  return controls;
}

std::vector<std::string> RegisteredWindowClasses() {
  std::vector<std::string> names;
  for (const auto& entry : WindowRegistryState().Factories) names.push_back(entry.first);
  return names;
}

QWidget* StartupWindow(const std::string& form_name) {
  const auto& kept = WindowRegistryState().Startup;
  // Searched from the back so the newest entry of a name wins, even when its window is gone and an
  // older one still lives.
  const auto found = std::find_if(kept.rbegin(), kept.rend(),
                                  [&](const auto& entry) { return entry.FormName == form_name; });
  return found == kept.rend() ? nullptr : found->Window.data();
}

void AddStartupWindow(const std::string& form_name, QWidget* window, bool owned) {
  if (window == nullptr) return;
  window->setObjectName(QString::fromStdString(form_name));
  WindowRegistryState().Startup.push_back({form_name, window, owned});
}

std::vector<std::string> StartupWindowNames() {
  std::vector<std::string> names;
  for (const auto& entry : WindowRegistryState().Startup) names.push_back(entry.FormName);
  return names;
}

void FreeWindowsLeftOpen(const QWidget* main_window) {
  std::vector<const QWidget*> kept;
  for (const auto& entry : WindowRegistryState().Startup) kept.push_back(entry.Window.data());
  for (const QPointer<TForm>& window : platform::LiveWindows()) {
    // One deleted before may have taken this one with it.
    if (window.isNull() || window.data() == main_window || !window->isWindow()) continue;
    // Embedded forms were skipped above, since their parent deletes them.
    if (std::find(kept.begin(), kept.end(), window.data()) != kept.end()) continue;
    delete window.data();
  }
}

void FreeStartupWindows() {
  // The list is emptied before any delete, so a destructor that looks up a start-up window finds
  // none and cannot disturb this loop.
  auto kept = std::move(WindowRegistryState().Startup);
  WindowRegistryState().Startup.clear();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    if (it->Owned && it->Window) delete it->Window.data();
}

}  // namespace pendrel
