#pragma once
// Two small windows beside the events model editor: the help window "How to
// use Model Editor ?", whose example events the editor shows on request
// (notification 6912), and the "Clipboard" chooser that takes one event out
// of the events clipboard.
#include <memory>

#include "events/records/event_records.h"
#include "foundation/ui/base_forms.h"

class QCloseEvent;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pendrel {
class TEvList;
namespace platform {
class TTimer;
}
}  // namespace pendrel

class TWW_EdEvHelp : public TAjustXYForm {
  Q_OBJECT

 public:
  // The notification that asks the events model editor to show the example
  // chosen here (both arguments 0).
  static constexpr int kShowExampleMessage = 6912;

  // Loads the examples of "ModHelp.hyp" (program folder); the window stays
  // on top and is freed when it closes.
  explicit TWW_EdEvHelp(QWidget* parent = nullptr);
  ~TWW_EdEvHelp() override;

  // The example of the selected row; false when no row is selected.
  bool SelectedExample(pendrel::TEventDef& def) const;
  // "How?" and the double click: notification 6912 when a row is selected.
  void HowClick();
  // "How?" is enabled exactly when a row is selected.
  void Timer1Timer();

  const pendrel::TEvList& Examples() const { return *examples_; }

  QGroupBox* GroupBox1;  // "How to create Model "
  QListWidget* ListBox1;
  QPushButton* BitBtn1;  // "How?"
  QPlainTextEdit* Memo1;
  pendrel::platform::TTimer* Timer1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<pendrel::TEvList> examples_;
};

class TWW_EdEvA2 : public TQoraFontForm {
  Q_OBJECT

 public:
  explicit TWW_EdEvA2(QWidget* parent = nullptr);

  QListWidget* ListBox1;  // display names in the glyph font
  QPushButton* BitBtn1;   // OK
  QPushButton* BitBtn2;   // Cancel
};

namespace pendrel {

// True from the help window's creation to its closing.
bool HelpWindowOpen();
// The open help window; null when none is open.
TWW_EdEvHelp* HelpWindow();

// Lets the user pick one event of the events clipboard: true on OK with a
// row selected, `def` then that event; false (def untouched) on Cancel or
// when the clipboard is empty.
bool PickEventFromClipboard(TEventDef& def);

}  // namespace pendrel
