#pragma once
// 'Events Clipboard Content': the program-wide events clipboard, its events
// (with their values, when the window that filled it gave them), deleted,
// cleared, made yes/no events, saved as an event file or as text, one of
// them handed to the events model editor, or the selected ones with their
// values turned into a weighted formula model in the editor. Made at
// start; the main window's menu item gives it its event list and shows it.
#include <QPointer>
#include <string>

#include "foundation/ui/base_forms.h"
#include "shell/ui/window_registry.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace pendrel {
class TEventsList;
}

class TWWPD_Clipboard : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  explicit TWWPD_Clipboard(QWidget* parent = nullptr);

  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void SetTarget(pendrel::TEventsList* target, QWidget* main_window);
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The lines anew from the clipboard; `show_values` not 0 starts each line
  // with its item's value.
  void Refresh(std::intptr_t show_values);
  int ShowValues() const { return static_cast<int>(show_values_); }
  // The clipboard item of a line; -1 for none.
  int LineItem(int row) const;

  void BitBtn4Click();
  void BitBtn3Click();
  void SaveAsModelClick();
  void SaveAsTextClick();
  // The focused line's event to the events model editor.
  void HandOverOneEvent();
  // The selected lines with their values as a weighted model.
  void SpeedButton1Click();

  QToolButton* SpeedButton1;  // 'Simple Model'
  QPushButton* BitBtn2;       // 'Clear'
  QPushButton* BitBtn4;       // 'Delete'
  QPushButton* BitBtn1;       // 'Save Model'
  QPushButton* BitBtn3;       // '0 deg.', 'Make Culminations'
  QMenu* PopupMenu1;
  QAction* SaveAsHyp1;   // 'Save as *.HYP model'
  QAction* SaveAsText1;  // 'Save as text'
  QListWidget* ListBox1;
  QLabel* StatusBar1;

 private:
  void BuildToolRow();
  std::intptr_t show_values_ = 0;
  pendrel::TEventsList* target_ = nullptr;
  QPointer<QWidget> main_window_;
};

namespace pendrel {

// Registers the window class "TWWPD_Clipboard" with the shell's registry.
void RegisterEventsClipboardWindow();

}  // namespace pendrel
