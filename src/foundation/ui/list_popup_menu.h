#pragma once
// A popup menu built from a list: one item per entry, in order, each
// carrying its index as its tag (the action's data). It pops up without
// waiting; the handler learns the chosen entry from the tag.
#include <QMenu>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace pendrel {

class TQoraDoubleAndStringList;

using TListMenuClick = std::function<void(int tag)>;

// `menu` is created (owned by `owner`) when null, and emptied when not.
// Captions are 1251 texts.
void ShowListPopupMenu(QMenu*& menu, QWidget* owner, const std::vector<std::string>& list,
                       const TListMenuClick& on_click, int x, int y);
void ShowListPopupMenu(QMenu*& menu, QWidget* owner, const TQoraDoubleAndStringList& list,
                       const TListMenuClick& on_click, int x, int y);

}  // namespace pendrel
