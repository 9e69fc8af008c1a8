#pragma once
// 'Information Window' RUR_S3: a small stay-on-top list of the display names
// of the occurrences in the program-wide occurrence list, which the main
// window refills from the bars picked on its chart (notification 1341). The
// start-up makes one for the whole run; the main window's 'Info' shows it
// and its 'Calculate' empties it (RegisterInformationWindow registers the
// class and that hook).
#include <cstdint>

#include "platform/forms.h"
#include "shell/ui/window_registry.h"

class QLabel;
class QListWidget;

namespace pendrel {
class TSingleEventsList;
}  // namespace pendrel

class RUR_S3 : public TForm {
  Q_OBJECT

 public:
  explicit RUR_S3(QWidget* parent = nullptr);

  // The list mirrored; the main window's own (null: nothing to show).
  const pendrel::TSingleEventsList* Events = nullptr;

  QLabel* Label1;
  QListWidget* ListBox1;

  void FormShow();
  // Only while the window is visible: the list box refilled with the names
  // of the occurrences, in the list's order.
  void RefreshList();
  void ClearList();

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

 protected:
  void showEvent(QShowEvent* event) override;
};

namespace pendrel {

// Registers the window class "RUR_S3" (given the main window's occurrence
// list when the main window is its parent) and the main window's hook that
// empties the start-up window's list.
void RegisterInformationWindow();

}  // namespace pendrel
