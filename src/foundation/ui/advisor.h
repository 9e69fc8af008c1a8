#pragma once
// The advisor: short notes that pop up beside the mouse pointer and close by
// themselves after a time that depends on their length, and, in guided
// demonstrations, a pointer that glides from one control to the next.
// Display times and glide waits run on the platform clock (platform/timers.h),
// which tests replace.
#include <QPoint>
#include <QPointer>
#include <QPolygon>
#include <cstdint>
#include <string>

#include "platform/forms.h"

class QLabel;

namespace pendrel::platform {
class TTimer;
}

// The advisor window: a light yellow stay-on-top box with an octagonal
// outline, a word-wrapped text and, along the bottom, the break hint. It
// closes at the first 300 ms tick once its display time has passed, or at
// once on a click or a key, and frees itself when closed.
class TWW_MergeText1 : public TForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 347;
  static constexpr int kClientHeight = 109;
  static constexpr int kBorder = 3;
  // Display time of a note that stays until it is closed.
  static constexpr std::int64_t kNoteDisplayTime = 40'000'000'000;

  explicit TWW_MergeText1(QWidget* parent = nullptr);

  // Text in code page 1251.
  void SetText(const std::string& text);
  std::string Text() const;

  std::int64_t DisplayTime = 4000;  // ms
  std::int64_t ShownAt = 0;         // platform clock, ms
  // When set, the keys x, X, ч and Ч set it to true before closing.
  bool* BreakFlag = nullptr;

  QLabel* Label1;
  QLabel* Panel1;  // "Press any key to continue or X to break"
  pendrel::platform::TTimer* Timer1;

  // Closes the window and frees it once control is back in the event loop.
  void CloseAdvisor();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Tick();
};

namespace pendrel {

// The octagon of a w x h window: its rectangle with every corner cut off by
// 5 pixels.
QPolygon AdvisorOutline(int w, int h);

// Display time of a message: 9000 ms from 15 characters on, else 4000 ms;
// the short form 5000 and 3000 ms.
std::int64_t AdvisorDisplayTime(const std::string& text, bool short_form);

// Shows `text` (1251) beside the pointer and waits until the window closes.
// The break hint shows only when `break_flag` is given; the break keys then
// set it.
void ShowAdvisorMessage(const std::string& text, bool* break_flag);
// The same with the shorter display times, no break flag, the hint shown.
void ShowAdvisorMessageShort(const std::string& text);

// Opens a note that stays until CloseAdvisorNote (or a click or key) closes
// it; returns at once, after the note has painted. A note already in `note`
// is closed first.
void ShowAdvisorNote(const std::string& text, QPointer<TWW_MergeText1>& note);
void CloseAdvisorNote(QPointer<TWW_MergeText1>& note);

// Steps of the pointer glides.
inline constexpr int kAdvisorGlideSteps = 70;
inline constexpr int kAdvisorSlowGlideSteps = 300;

// Where a glide aims at on `control`, in screen co-ordinates: its centre, or
// for a list box its horizontal centre 5 pixels below its top.
QPoint AdvisorTargetPoint(const QWidget& control);

// Glides the pointer from the centre of `from` (from where it is, when
// `from` is null) to `to` in 70 steps (the slow form in 300) of 4 ms each,
// letting events run every 10th step and stopping early once
// Program().GlobalBreakFlag is set. The help cursor shows meanwhile; at the
// end the default cursor returns and the pointer stays where it is. Where
// the display does not let a program move the pointer, the steps still run.
void AdvisorMoveCursor(const QWidget* from, const QWidget& to);
void AdvisorMoveCursorSlow(const QWidget* from, const QWidget& to);
void AdvisorMoveCursorToPoint(const QWidget* from, QPoint target);

// Steps of the glide that shows the user where a found item is.
inline constexpr int kGuideMouseSteps = 61;
// Glides the pointer from where it is to AdvisorTargetPoint(to) in `steps`
// steps, otherwise as AdvisorMoveCursor.
void GuideMouseTo(const QWidget& to, int steps = kGuideMouseSteps);

}  // namespace pendrel
