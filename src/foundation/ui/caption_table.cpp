/*
 * Looks a control up by object name and picks the setter from the control's actual type. Widgets
 * are searched first and actions only when no widget has the name; a widget of none of the handled
 * types can still be a page whose tab gets the text.
 */
#include "foundation/ui/caption_table.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

namespace pendrel {

namespace {

// The tab of `page` in the page control that holds it.
void SetTabOf(QWidget& page, const QString& text) {
  // QTabWidget keeps its pages inside an inner stack, so the page's direct parent is not the tab
  // widget and the chain has to be climbed.
  for (QObject* up = page.parent(); up != nullptr; up = up->parent())
    if (auto* pages = qobject_cast<QTabWidget*>(up)) {
      pages->setTabText(pages->indexOf(&page), text);
      return;
    }
}

void SetComboCaption(QComboBox& combo, int item, const QString& text) {
  if (item == kAllItems) {
    // clear() resets the current index, so it is read first. With item 3 current and only two new
    // words, 3 is out of range and nothing stays selected.
    const int current = combo.currentIndex();
    combo.clear();
    // Empty words are items too.
    combo.addItems(text.split('&'));
    combo.setCurrentIndex(current < combo.count() ? current : -1);
  } else if (item >= 0 && item < combo.count()) {
    combo.setItemText(item, text);
  }
}

}  // namespace

void ApplyCaption(QWidget& window, const char* name, int item, const QString& text) {
  if (name[0] == '\0') {
    window.setWindowTitle(text);
    return;
  }
  QWidget* control = window.findChild<QWidget*>(name);
  if (control == nullptr) {
    if (auto* action = window.findChild<QAction*>(name)) action->setText(text);
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    SetComboCaption(*combo, item, text);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    group->setTitle(text);
  } else if (auto* tabs = qobject_cast<QTabWidget*>(control); tabs && item == kAllItems) {
    const QStringList words = text.split('&');
    // Surplus words are dropped, and tabs beyond the last word keep their text.
    for (int i = 0; i < tabs->count() && i < words.size(); ++i) tabs->setTabText(i, words[i]);
  } else if (item == kOwnCaption) {
    // A tab widget given kOwnCaption also lands here, since the branch above takes it for
    // kAllItems only.
    SetTabOf(*control, text);
  }
}

}  // namespace pendrel
