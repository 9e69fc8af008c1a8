#pragma once
// The high-latitude house-system choice: north of 66 degrees the systems that
// still work there are offered. The program registers it as the kernel's
// hook at start.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The modal window: a note, the list of systems 5..10 and OK / Cancel.
class THighLatitudeHouseForm : public QDialog {
  Q_OBJECT
 public:
  explicit THighLatitudeHouseForm(QWidget* parent = nullptr);

  QLabel* Label1;
  QListWidget* ListBox1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
};

namespace pendrel {

// The first system offered; list row i is system i + 5.
inline constexpr int kFirstHighLatitudeSystem = 5;
inline constexpr int kHighLatitudeSystemCount = 6;
// Broadcast after the house system changed, so that windows redraw.
inline constexpr int kHouseSystemChangedMessage = 2193;

// Shows the window. OK with a system selected stores it in "House_System"
// and broadcasts the change; returns whether it did. Cancel changes nothing.
bool ShowHighLatitudeHouseDialog();

// Registers ShowHighLatitudeHouseDialog as the kernel's high-latitude hook.
void RegisterHighLatitudeHouseDialog();

}  // namespace pendrel
