#pragma once
// The one way a menu item of the main window is made, for the window's own
// menus and for the commands bound to it at start alike: named as the
// control it is, so the state rules, the worksheets and the census find it.
#include <QString>

class QAction;
class QMenu;

namespace pendrel {

// A new item of `menu`: at its end, or in front of `before`.
QAction* CommandMenuItem(QMenu* menu, const char* name, const QString& caption,
                         QAction* before = nullptr);
// The same as a check item, first `checked`.
QAction* CommandCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked);
// An item whose command comes with a library bound later: disabled and
// marked pending, so the state rules leave it so until the command is built.
QAction* PendingCommandItem(QMenu* menu, const char* name, const QString& caption);

}  // namespace pendrel
