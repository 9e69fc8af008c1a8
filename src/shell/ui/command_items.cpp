/*
 * Builds named menu actions in three variants, the check and the pending item both going through
 * CommandMenuItem.
 */
#include "shell/ui/command_items.h"

#include <QAction>
#include <QMenu>

#include "shell/main_window_rules.h"

namespace pendrel {

QAction* CommandMenuItem(QMenu* menu, const char* name, const QString& caption, QAction* before) {
  auto* item = new QAction(caption, menu);
  item->setObjectName(name);
  // With a null `before` Qt appends the action. The menu is the action's parent and deletes it.
  menu->insertAction(before, item);
  return item;
}

QAction* CommandCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked) {
  QAction* item = CommandMenuItem(menu, name, caption);
  item->setCheckable(true);
  item->setChecked(checked);
  return item;
}

QAction* PendingCommandItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* item = CommandMenuItem(menu, name, caption);
  item->setEnabled(false);
  // The property tells a pending item from one that is merely disabled at the moment.
  item->setProperty(kPendingCommand, true);
  return item;
}

}  // namespace pendrel
