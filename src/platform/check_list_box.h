#pragma once
// A list box whose items carry a check mark each. A class of its own, so that
// code keeping control states can tell it from a plain list box.
#include <QListWidget>
#include <string>

class TCheckListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TCheckListBox(QWidget* parent = nullptr);

  // Appends an item (1251 text), unchecked.
  void AddItem(const std::string& text);
  // The 1251 text of item `index`; empty for an index outside the list.
  std::string ItemText(int index) const;
  // False for an index outside the list.
  bool Checked(int index) const;
  // Does nothing for an index outside the list.
  void SetChecked(int index, bool checked);
};
