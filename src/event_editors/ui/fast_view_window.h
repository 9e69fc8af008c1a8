#pragma once
// 'Fast View': a small stay-on-top window from which the user hands events
// or whole models to the events model editor and the main window, from the
// formula models of "DYN", the event files of "Lib", the events clipboard
// and events built on the spot with the criteria chooser; it also clears
// the clipboard, deletes one of its events or makes them all yes/no events.
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"
#include "shell/ui/window_registry.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QTabWidget;
class QToolButton;

namespace pendrel {
class TEvList;
class TEventsList;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class RUR_FastView : public TQoraFontForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT

 public:
  explicit RUR_FastView(QWidget* parent = nullptr);
  ~RUR_FastView() override;

  // The main window's event list (the target list) and its font.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override;
  void SetTarget(pendrel::TEventsList* target, QWidget* main_window);

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // The clipboard page from the events clipboard and the info file.
  void RefreshClipboardPage();
  void OneEventClick();
  void AllEventsClick();
  void Timer1Timer();
  // 'Delete': the selected clipboard event.
  void BitBtn4Click();

  const pendrel::TEvList& FileEvents() const { return *file_events_; }
  const pendrel::TEvList& ManualEvents() const { return *manual_events_; }
  const std::vector<std::string>& InfoLines() const { return info_lines_; }

  QTabWidget* PageControl1;
  QWidget* TabSheetModels;
  QWidget* TabSheetFiles;
  QWidget* TabSheetClipboard;
  QWidget* TabSheetManually;
  QListWidget* ListBox1;  // formula models of "DYN"
  QGroupBox* GroupBox1;   // 'Files'
  QListWidget* ListBox2;  // event files of "Lib"
  QGroupBox* GroupBox2;   // 'Events'
  QListWidget* ListBox3;  // events of the chosen file
  QPushButton* BitBtn2;   // 'Clear'
  QPushButton* BitBtn4;   // 'Delete'
  QPushButton* BitBtn5;   // 'Make Culminations'
  QListWidget* ListBox4;  // clipboard events
  QGroupBox* GroupBox3;   // 'Info'
  QPlainTextEdit* Memo1;
  QToolButton* SpeedButton1;  // the criteria chooser
  QListWidget* ListBox5;      // manual events
  QPushButton* BitBtn1;       // 'One Event'
  QPushButton* BitBtn3;       // 'All Events'
  QCheckBox* CheckBox1;       // 'Run Efficiency Test'
  pendrel::platform::TTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildModelsPage();
  void BuildFilesPage();
  void BuildClipboardPage();
  void BuildManualPage();
  void BuildBottomPanel();
  void ListBox2Click();
  void ListBox4Click();
  void BitBtn5Click();
  void SpeedButton1Click();
  // The list and event list box of the page shown; null on 'Models'.
  pendrel::TEvList* PageEvents(QListWidget*& list);

  std::string hypothesis_folder_;
  std::unique_ptr<pendrel::TEvList> file_events_;
  std::unique_ptr<pendrel::TEvList> clipboard_events_;
  std::unique_ptr<pendrel::TEvList> manual_events_;
  std::vector<std::string> info_lines_;
  pendrel::TEventsList* target_ = nullptr;
  QPointer<QWidget> main_window_;
};

namespace pendrel {

// Registers the window class "RUR_FastView" with the shell's registry.
void RegisterFastViewWindow();

}  // namespace pendrel
