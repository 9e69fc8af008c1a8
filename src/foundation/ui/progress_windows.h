#pragma once
// The two shared progress windows of long runs in the user-interface thread.
//
// The progress window (one instance, reached through the routines below): a
// caption, a gauge, a message, the remaining-time line and an abort button.
// A run goes: CreateProgressWindow(); ShowProgress(...); optionally
// StartWaitEstimate(0, n); per step SetProgress(percent) and stop when
// ProgressAborted() (calling CreateProgressWindow() on the way out); every
// few steps UpdateWaitEstimate(i); at the end CreateProgressWindow().
//
// The small progress window holds one gauge; code that only has a
// percentage shows, hides and captions it directly.
#include <QPointer>
#include <cstdint>
#include <string>

#include "platform/forms.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// Notifications: the abort button broadcasts kProgressAbortMessage (both
// arguments 0); kSetGaugeMessage sets either window's gauge to its first
// argument.
inline constexpr int kProgressAbortMessage = 1809;
inline constexpr int kSetGaugeMessage = 1797;

class TTT_Progr : public TForm {
  Q_OBJECT
 public:
  explicit TTT_Progr(QWidget* parent = nullptr);

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;
  // The abort button: broadcasts the abort notification, empties the gauge
  // and sets the aborted flag.
  void Button1Click();
  // Stays on top except while the program is minimized.
  void setVisible(bool visible) override;

  QProgressBar* Gauge1;
  QFrame* Panel1;
  QLabel* Label1;  // the message
  QFrame* Panel2;
  QLabel* Label2;  // the remaining time
  QPushButton* Button1;

  bool aborted = false;
  std::int32_t start_amount = 0;
  std::int32_t total_amount = 0;
  std::int64_t start_ms = 0;  // 0: no estimate running
};

class TProgressPicture : public TForm {
  Q_OBJECT
 public:
  explicit TProgressPicture(QWidget* parent = nullptr);

  // Shows the window when hidden, then sets the gauge.
  void ShowProgressPicture(std::uint8_t percent);
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  QProgressBar* Gauge1;

 protected:
  void showEvent(QShowEvent* event) override;
};

namespace pendrel {

// The one progress window; created hidden on first use.
TTT_Progr* TT_Progr();
// The one small progress window; created hidden on first use.
TProgressPicture* ProgressPicture();

// Nothing while the program is minimized. Otherwise clears the aborted flag
// and the estimate, sets caption and message, shows the abort button only
// when `abortable`, empties the gauge and shows the window (not modal).
void ShowProgress(const std::string& caption, const std::string& message, bool abortable);
// Shows the window first when it is hidden (empty texts, abortable), sets
// the gauge, and lets pending events run so that the abort button can be
// pressed and windows repaint.
void SetProgress(std::uint8_t percent);
// Shows the window first as SetProgress does, then sets the message.
void SetProgressCaption(const std::string& message);
// Starts the remaining-time estimate of a run from `start_amount` to
// `total` units.
void StartWaitEstimate(std::int32_t start_amount, std::int32_t total);
// Puts the estimate after `done` units into the remaining-time line.
void UpdateWaitEstimate(std::int32_t done);
// Set by the abort button until the next ShowProgress.
bool ProgressAborted();
// Takes the progress window away and puts a fresh hidden one in its place.
void CreateProgressWindow();

}  // namespace pendrel
