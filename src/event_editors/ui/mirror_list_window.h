#pragma once
// 'Mirror List': the program-wide list of named pictures (mirrors), shown one
// at a time; 'Del' frees the chosen one, 'Clear' all of them. The list lives
// for the whole run, empty at start; the window is made at start too and no
// command shows it.
#include <QImage>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"

class QComboBox;
class QPushButton;
class QScrollArea;

namespace pendrel {

// A mirror: its name (a short string) and its picture, which the item owns.
struct TMirrorItem {
  std::string Name;
  QImage Picture;
};

// The program-wide mirror list, in the order the items were added.
std::vector<TMirrorItem>& MirrorList();

}  // namespace pendrel

class RUR_Mirror : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit RUR_Mirror(QWidget* parent = nullptr);

  // The combo box filled with the names in list order, the last chosen and
  // shown; the combo box is visible only while the list has items.
  void FillFromList();
  // The chosen item's picture sizes the paint box, which is repainted.
  void ShowChosen();
  void DelClick();
  void ClearClick();

  QComboBox* ComboBox1;
  QPushButton* Button1;  // 'Del'
  QPushButton* Button2;  // 'Clear'
  QScrollArea* ScrollBox1;
  QWidget* PaintBox1;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

namespace pendrel {

// The start-up row "RUR_Mirror" makes the window through the registry.
void RegisterMirrorListWindow();

}  // namespace pendrel
