#pragma once
// Captions put on a window's controls by object name, from a table of rows:
// a window keeps the texts of one language in one table and hands each row
// here, rather than naming every control's setter.
#include <QString>

class QWidget;

namespace pendrel {

// What of the control a caption is.
inline constexpr int kOwnCaption = -1;  // its own caption (text, title, tab)
inline constexpr int kAllItems = -2;    // all of a list's items, '&'-separated

// Puts `text` on the control of `window` named `name`; an empty name is the
// window's own title. A label's or button's text, a group box's title, a
// menu item's text, or with kOwnCaption the tab of a page in a page control.
// For a combo box `item` is the item whose text it is (one beyond the list
// is passed over); with kAllItems the '&'-separated words become the items
// of a combo box (its current item kept where it still exists) or the texts
// of a page control's tabs. A name no control has is passed over.
void ApplyCaption(QWidget& window, const char* name, int item, const QString& text);

}  // namespace pendrel
