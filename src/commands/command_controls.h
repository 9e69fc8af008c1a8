#pragma once
// What the command installers share: the controls they add to the main
// window and the way a command is wired to its control.
#include <QString>
#include <functional>

#include "shell/ui/command_items.h"

class QAction;
class QMenu;
class QObject;
class QToolButton;
class QWidget;

namespace pendrel {

// A flat tool-bar button with its name, caption and hint.
QToolButton* CommandButton(QWidget* parent, const char* name, const char* text, const char* hint);
// Inserts `widget` into the box layout of `panel` right after `after`, or
// at its end.
void InsertAfter(QWidget* panel, QWidget* after, QWidget* widget);
// The sub-menu of `item`, made (named `name`) when it has none yet. The
// item then leaves its pending state and is offered; its items follow their
// own rules.
QMenu* SubMenuOf(QAction& item, const char* name);
// The control's command is built: it loses its pending mark, and with
// `available` the state timer offers it only while that says yes (a window
// class or an operation that this build may lack).
void MarkCommandBuilt(QObject& control, std::function<bool()> available = {});

}  // namespace pendrel
