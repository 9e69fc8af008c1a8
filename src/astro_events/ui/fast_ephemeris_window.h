#pragma once
// The "Fast Ephemeris" window: shown while the fast ephemeris files are
// built, with the progress text and a "Break" button. It takes all input
// (the main window is disabled behind it) and cannot be closed while the
// build runs.
// RegisterFastEphemerisWindow makes it the cache's build window at start.
#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "platform/forms.h"

class QLabel;
class QPushButton;

class TWWW_CompactEphem : public TForm {
  Q_OBJECT
 public:
  explicit TWWW_CompactEphem(QWidget* parent = nullptr);

  // Break: the build stops after the record it computes.
  void BitBtn1Click();
  bool BreakPressed() const { return break_pressed_; }
  // Set by the build that runs in this window; closing is refused then.
  bool Running = false;

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Panel1;  // the progress text
  QPushButton* BitBtn1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  bool break_pressed_ = false;
};

namespace pendrel {

// The window live during a build; null otherwise.
TWWW_CompactEphem* CompactEphemWindow();

// Makes the window the one TCompactEphem::BuildDefault runs with.
void RegisterFastEphemerisWindow();

}  // namespace pendrel
