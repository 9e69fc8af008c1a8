/*
 * Fills one reusable popup menu from a list of texts and reports the chosen entry by its index;
 * the pair-list overload copies out its texts and hands them to the first.
 */
#include "foundation/ui/list_popup_menu.h"

#include <QAction>

#include "foundation/lists/pair_lists.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

void ShowListPopupMenu(QMenu*& menu, QWidget* owner, const std::vector<std::string>& list,
                       const TListMenuClick& on_click, int x, int y) {
  if (!menu) menu = new QMenu(owner);
  // Deletes the menu's own earlier actions, and their click connections with them.
  menu->clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    QAction* item = menu->addAction(platform::ToQt(list[i]));
    item->setData(static_cast<int>(i));
    // The handler is captured by copy, because popup() returns before anything is clicked.
    QObject::connect(item, &QAction::triggered, menu, [item, on_click] {
      if (on_click) on_click(item->data().toInt());
    });
  }
  menu->popup(QPoint(x, y));
}

void ShowListPopupMenu(QMenu*& menu, QWidget* owner, const TQoraDoubleAndStringList& list,
                       const TListMenuClick& on_click, int x, int y) {
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < list.Count(); ++i) texts.push_back(list.Get(i).Text);
  ShowListPopupMenu(menu, owner, texts, on_click, x, y);
}

}  // namespace pendrel
