/*
 * Checks that ApplyCaption puts a text on the window, control, action, tab page or list item that
 * a name and an index select. Each test builds a fresh window with known captions, applies rows to
 * it and reads the captions back from the widgets. The index is either an item's position or one
 * of the constants kOwnCaption and kAllItems. Rows that fit nothing must leave the window as it
 * was.
 */
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "foundation/ui/caption_table.h"

namespace pendrel {
namespace {

// A window with one control of every kind a caption table names.
struct TCaptionWindow {
  // Must stay the first member: the controls below take its address as their parent, and it
  // destroys them with itself.
  QWidget window;
  QLabel* label = new QLabel("label", &window);
  QPushButton* button = new QPushButton("button", &window);
  QGroupBox* group = new QGroupBox("group", &window);
  QComboBox* combo = new QComboBox(&window);
  QTabWidget* tabs = new QTabWidget(&window);
  // The pages are made without a parent; addTab hands them to the tab widget, which then owns
  // them.
  QWidget* page1 = new QWidget;
  QWidget* page2 = new QWidget;
  QMenu* menu = new QMenu(&window);
  QAction* action = menu->addAction("action");

  TCaptionWindow() {
    window.setWindowTitle("title");
    label->setObjectName("Label1");
    button->setObjectName("BitBtn1");
    group->setObjectName("GroupBox1");
    combo->setObjectName("ComboBox1");
    combo->addItems({"one", "two", "three"});
    // Not the first item, so a test can see whether the selection survives a change of the list.
    combo->setCurrentIndex(2);
    tabs->setObjectName("PageControl1");
    page1->setObjectName("TabSheet1");
    page2->setObjectName("TabSheet2");
    tabs->addTab(page1, "first");
    tabs->addTab(page2, "second");
    action->setObjectName("Action1");
  }
};

TEST(ApplyCaption, PutsTheTextOnWhatTheRowNames) {
  TCaptionWindow w;
  // An empty name means the window itself.
  ApplyCaption(w.window, "", kOwnCaption, "Fenster");
  ApplyCaption(w.window, "Label1", kOwnCaption, "Etikett");
  ApplyCaption(w.window, "BitBtn1", kOwnCaption, "Knopf");
  ApplyCaption(w.window, "GroupBox1", kOwnCaption, "Gruppe");
  ApplyCaption(w.window, "Action1", kOwnCaption, "Aktion");
  // A page is named by its own object name, but the text goes to its tab.
  ApplyCaption(w.window, "TabSheet2", kOwnCaption, "zweite");
  // Items count from 0, so 1 replaces "two" and leaves its neighbours and the selection alone.
  ApplyCaption(w.window, "ComboBox1", 1, "zwei");
  EXPECT_EQ(w.window.windowTitle(), "Fenster");
  EXPECT_EQ(w.label->text(), "Etikett");
  EXPECT_EQ(w.button->text(), "Knopf");
  EXPECT_EQ(w.group->title(), "Gruppe");
  EXPECT_EQ(w.action->text(), "Aktion");
  EXPECT_EQ(w.tabs->tabText(0), "first");
  EXPECT_EQ(w.tabs->tabText(1), "zweite");
  EXPECT_EQ(w.combo->itemText(0), "one");
  EXPECT_EQ(w.combo->itemText(1), "zwei");
  EXPECT_EQ(w.combo->currentIndex(), 2);
}

TEST(ApplyCaption, ReplacesWholeListsFromAmpersandWords) {
  TCaptionWindow w;
  ApplyCaption(w.window, "ComboBox1", kAllItems, "a&&c&d");
  ASSERT_EQ(w.combo->count(), 4);
  EXPECT_EQ(w.combo->itemText(1), "");  // an empty word is an item too
  EXPECT_EQ(w.combo->itemText(3), "d");
  EXPECT_EQ(w.combo->currentIndex(), 2);  // kept where it still exists
  ApplyCaption(w.window, "ComboBox1", kAllItems, "x");
  EXPECT_EQ(w.combo->count(), 1);
  // Item 2 no longer exists in a list of one, so nothing is selected, rather than the nearest
  // item.
  EXPECT_EQ(w.combo->currentIndex(), -1);
  // Tabs take as many words as there are tabs.
  ApplyCaption(w.window, "PageControl1", kAllItems, "eins&zwei&drei");
  EXPECT_EQ(w.tabs->tabText(0), "eins");
  EXPECT_EQ(w.tabs->tabText(1), "zwei");
  EXPECT_EQ(w.tabs->count(), 2);
}

TEST(ApplyCaption, PassesOverWhatItCannotPlace) {
  TCaptionWindow w;
  ApplyCaption(w.window, "NoSuchControl", kOwnCaption, "x");
  // The list holds items 0 to 2, so 3 is the first index past its end and must not append.
  ApplyCaption(w.window, "ComboBox1", 3, "beyond");         // one beyond the list
  ApplyCaption(w.window, "ComboBox1", kOwnCaption, "own");  // a combo has no own caption
  ApplyCaption(w.window, "TabSheet1", kAllItems, "a&b");    // a page holds no list
  EXPECT_EQ(w.window.windowTitle(), "title");
  EXPECT_EQ(w.combo->count(), 3);
  EXPECT_EQ(w.combo->itemText(2), "three");
  EXPECT_EQ(w.tabs->tabText(0), "first");
}

}  // namespace
}  // namespace pendrel
