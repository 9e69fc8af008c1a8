/*
 * Shows timed pop-up messages beside the pointer and glides the pointer between controls. Messages
 * run modally and block their caller, while notes are shown modelessly and tracked through a
 * QPointer. Timer, key and click all end in CloseAdvisor, which releases the window, so holders
 * must expect it to vanish. Glides block too, but let events run at intervals.
 */
#include "foundation/ui/advisor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QRegion>

#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// clInfoBk, the light yellow of hint windows.
const QColor kAdvisorColor(255, 255, 225);
constexpr int kPanelHeight = 17;

}  // namespace

TWW_MergeText1::TWW_MergeText1(QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle("Pendrel Advisor");
  const int w = kClientWidth + 2 * kBorder;
  const int h = kClientHeight + 2 * kBorder;
  setFixedSize(w, h);
  setMask(QRegion(pendrel::AdvisorOutline(w, h)));

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // With the border of 3 the text spans rows 7 to 92 and the hint starts at row 95, so the two
  // labels do not overlap.
  Label1->setGeometry(kBorder + 6, kBorder + 4, kClientWidth - 12,
                      kClientHeight - kPanelHeight - 6);
  // A click on the text closes the window like a click on the window.
  Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

  Panel1 = new QLabel("Press any key to continue or X to break", this);
  Panel1->setObjectName("Panel1");
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setGeometry(kBorder, kBorder + kClientHeight - kPanelHeight, kClientWidth, kPanelHeight);
  Panel1->setAttribute(Qt::WA_TransparentForMouseEvents);

  Timer1 = new pendrel::platform::TTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->SetInterval(300);
  Timer1->OnTimer = [this] { Tick(); };
  setFocusPolicy(Qt::StrongFocus);
}

void TWW_MergeText1::SetText(const std::string& text) {
  Label1->setText(ToQt(text));
}

std::string TWW_MergeText1::Text() const {
  return FromQt(Label1->text());
}

void TWW_MergeText1::CloseAdvisor() {
  // Several paths can close the same window, such as a key press followed by the cleanup in
  // RunAdvisor; later calls stop here.
  if (Released()) return;
  Timer1->SetEnabled(false);
  setProperty("modalResult", pendrel::platform::mrOk);
  Release();
}

void TWW_MergeText1::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Must be set before the timer starts, because Tick measures from it; a value left at 0 could
  // close the window at the first tick.
  ShownAt = pendrel::platform::NowMs();
  Timer1->SetEnabled(true);
}

void TWW_MergeText1::Tick() {
  if (pendrel::platform::NowMs() - ShownAt >= DisplayTime) CloseAdvisor();
}

void TWW_MergeText1::keyPressEvent(QKeyEvent* event) {
  if (BreakFlag) {
    // x on a Latin keyboard, ч on a Russian one: the same key.
    const std::string key = FromQt(event->text());
    // Text from FromQt is in code page 1251, where ч and Ч are the single bytes F7 and D7.
    if (key == "x" || key == "X" || key == "\xF7" || key == "\xD7") *BreakFlag = true;
  }
  // Any key closes the window, whether or not it set the break flag.
  event->accept();
  CloseAdvisor();
}

void TWW_MergeText1::mousePressEvent(QMouseEvent* event) {
  event->accept();
  CloseAdvisor();
}

void TWW_MergeText1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kAdvisorColor);
  QPen pen(Qt::darkGray);
  pen.setWidth(kBorder);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The same outline serves as the window mask, so the border follows the visible edge; the part
  // of the pen stroke outside it is cut off.
  p.drawPolygon(pendrel::AdvisorOutline(width(), height()));
}

namespace pendrel {

QPolygon AdvisorOutline(int w, int h) {
  QPolygon outline;
  // Pixels count from 0, so the far edges are w - 1 and h - 1. For the 353 x 115 window the top
  // edge runs from (5, 0) to (347, 0) and the right corner cut ends at (352, 5).
  outline << QPoint(0, 5) << QPoint(5, 0) << QPoint(w - 6, 0) << QPoint(w - 1, 5)
          << QPoint(w - 1, h - 6) << QPoint(w - 6, h - 1) << QPoint(5, h - 1) << QPoint(0, h - 6);
  return outline;
}

std::int64_t AdvisorDisplayTime(const std::string& text, bool short_form) {
  const bool long_text = text.size() >= 15;
  if (short_form) return long_text ? 5000 : 3000;
  return long_text ? 9000 : 4000;
}

namespace {

void RunAdvisor(const std::string& text, bool* break_flag, bool short_form) {
  auto* window = new TWW_MergeText1();
  window->Panel1->setVisible(short_form || break_flag != nullptr);
  // The window writes through this pointer on a key press, so the flag must outlive the modal run.
  window->BreakFlag = break_flag;
  window->DisplayTime = AdvisorDisplayTime(text, short_form);
  window->SetText(text);
  PlaceNearCursor(*window, true, true);
  // The window frees itself after closing; the guard turns null then, which keeps the check after
  // the modal run from touching a deleted object.
  QPointer<TWW_MergeText1> guard(window);
  platform::ExecModal(*window);
  if (guard) guard->CloseAdvisor();
}

void Glide(const QWidget* from, QPoint end, int steps) {
  const QPoint start =
      from ? from->mapToGlobal(QPoint(from->width() / 2, from->height() / 2)) : QCursor::pos();
  QGuiApplication::setOverrideCursor(QCursor(Qt::WhatsThisCursor));
  // Both ends count, so 70 steps make 71 passes and at least 284 ms of waiting.
  for (int i = 0; i <= steps; ++i) {
    QCursor::setPos(ValueToPixel(start.x(), end.x(), 0, steps, i),
                    ValueToPixel(start.y(), end.y(), 0, steps, i));
    platform::SleepMs(4);
    if (i % 10 == 0) QCoreApplication::processEvents();
    // Leaves the loop instead of returning, so the override cursor set above is still restored.
    if (Program().GlobalBreakFlag) break;
  }
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void ShowAdvisorMessage(const std::string& text, bool* break_flag) {
  RunAdvisor(text, break_flag, false);
}

void ShowAdvisorMessageShort(const std::string& text) {
  RunAdvisor(text, nullptr, true);
}

void ShowAdvisorNote(const std::string& text, QPointer<TWW_MergeText1>& note) {
  CloseAdvisorNote(note);
  note = new TWW_MergeText1();
  note->SetText(text);
  PlaceNearCursor(*note, true, true);
  note->Panel1->setVisible(false);
  // Set before the window is shown, as the timer starts then; this span is about 463 days.
  note->DisplayTime = TWW_MergeText1::kNoteDisplayTime;
  note->show();
  // Lets the note paint now, since the caller may go on working without returning to the event
  // loop.
  QCoreApplication::processEvents();
}

void CloseAdvisorNote(QPointer<TWW_MergeText1>& note) {
  if (note) note->CloseAdvisor();
  // Release is deferred, so the pointer would not clear itself at once; the reset stops callers
  // from reusing a closing note.
  note = nullptr;
}

QPoint AdvisorTargetPoint(const QWidget& control) {
  const bool list_box = qobject_cast<const QListView*>(&control) != nullptr;
  const QPoint local(control.width() / 2, list_box ? 5 : control.height() / 2);
  return control.mapToGlobal(local);
}

void AdvisorMoveCursor(const QWidget* from, const QWidget& to) {
  Glide(from, AdvisorTargetPoint(to), kAdvisorGlideSteps);
}

void AdvisorMoveCursorSlow(const QWidget* from, const QWidget& to) {
  Glide(from, AdvisorTargetPoint(to), kAdvisorSlowGlideSteps);
}

void AdvisorMoveCursorToPoint(const QWidget* from, QPoint target) {
  Glide(from, target, kAdvisorSlowGlideSteps);
}

void GuideMouseTo(const QWidget& to, int steps) {
  // A null start makes the glide begin at the pointer's current position.
  Glide(nullptr, AdvisorTargetPoint(to), steps);
}

}  // namespace pendrel
