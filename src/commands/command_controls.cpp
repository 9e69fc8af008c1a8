/*
 * Makes and places the controls of commands and takes them out of their pending state.
 * MarkCommandBuilt is the common step: it clears the mark, disables a control whose test fails at
 * that moment, and leaves the test with SetCommandAvailability for later. SubMenuOf goes through
 * it without a test.
 */
#include "commands/command_controls.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVariant>

#include "foundation/ui/named_controls.h"
#include "shell/main_window_rules.h"
#include "shell/ui/window_registry.h"

namespace pendrel {

QToolButton* CommandButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  QToolButton* b = NewSpeedButton(parent, name, text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  return b;
}

// With `after` at index 2 the widget lands at 3. A null `after`, or one outside the layout, gives
// -1 and the widget goes last. Without a box layout nothing is placed.
void InsertAfter(QWidget* panel, QWidget* after, QWidget* widget) {
  auto* box = qobject_cast<QBoxLayout*>(panel->layout());
  if (box == nullptr) return;
  const int at = after != nullptr ? box->indexOf(after) : -1;
  if (at < 0)
    box->addWidget(widget);
  else
    box->insertWidget(at + 1, widget);
}

QMenu* SubMenuOf(QAction& item, const char* name) {
  QMenu* menu = item.menu();
  if (menu == nullptr) {
    // QAction::setMenu takes no ownership, so the item's parent widget is made the menu's owner.
    menu = new QMenu(item.text(), qobject_cast<QWidget*>(item.parent()));
    menu->setObjectName(name);
    item.setMenu(menu);
  }
  MarkCommandBuilt(item);
  // MarkCommandBuilt never enables a control itself, so the item is enabled here.
  item.setEnabled(true);
  return menu;
}

void MarkCommandBuilt(QObject& control, std::function<bool()> available) {
  // Setting an invalid QVariant removes a dynamic property.
  control.setProperty(kPendingCommand, QVariant());
  // Not offered until the state timer's next tick when it cannot run; the
  // tick alone enables, by the rules as well.
  if (available && !available()) {
    if (auto* item = qobject_cast<QAction*>(&control)) item->setEnabled(false);
    if (auto* widget = qobject_cast<QWidget*>(&control)) widget->setEnabled(false);
  }
  SetCommandAvailability(control, std::move(available));
}

}  // namespace pendrel
