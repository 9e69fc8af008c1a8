/*
 * Places, scales and closes windows and builds the main window's font. PositionNearCursor is
 * arithmetic on its arguments alone; PlaceNearCursor supplies it with the live cursor, frame size
 * and screen. Scaling and font read the Program() settings on each call, so a changed setting
 * counts from the next call on.
 */
#include "foundation/ui/window_services.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cstdint>

#include "foundation/program/program_flags.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

QPoint PositionNearCursor(QPoint cursor, QSize size, QRect work_area) {
  // Co-ordinates relative to the work area's corner.
  const int x = cursor.x() - work_area.left();
  const int y = cursor.y() - work_area.top();
  const int width = work_area.width();
  const int height = work_area.height();
  // In an area 1000 wide with a window of 300, x = 600 gives left 300; x = 200 gives -100, so the
  // window starts at 200; x = 800 first gives 500, but 800 + 300 sticks out and left becomes 700.
  int left = x - size.width();
  if (left < 10) left = x;
  if (x + size.width() > width) left = width - size.width();
  // Reached when the window is wider than the area: it then starts at 1 and runs past the right
  // edge.
  if (left < 0) left = 1;
  int top = y + size.height() > height ? y - size.height() : y;
  if (top < 0) top = 1;
  return QPoint(left + work_area.left(), top + work_area.top());
}

void PlaceNearCursor(QWidget& form, bool move_x, bool move_y) {
  const QPoint cursor = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(cursor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QPoint place =
      PositionNearCursor(cursor, form.frameGeometry().size(), screen->availableGeometry());
  QPoint position = form.pos();
  if (move_x) position.setX(place.x());
  if (move_y) position.setY(place.y());
  form.move(position);
}

void ScaleFormToSetting(QWidget& form) {
  const int percent = Program().FormScalePercent;
  if (percent <= 100) return;
  // The product is formed in 64 bits so that it cannot overflow an int; the fraction is dropped. A
  // width of 640 at 125 percent gives 800.
  const std::int64_t width = std::int64_t{form.width()} * percent / 100;
  const std::int64_t height = std::int64_t{form.height()} * percent / 100;
  form.resize(static_cast<int>(width), static_cast<int>(height));
}

bool CloseWindowByTitle(const std::string& title) {
  const QString wanted = platform::ToQt(title);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowTitle() != wanted) continue;
    // The window may be destroyed before the queued call runs; the guarded pointer is null then.
    // Only the first match is asked, and true means the request was posted, not that the window
    // closed.
    QPointer<QWidget> target(window);
    QMetaObject::invokeMethod(
        window,
        [target] {
          if (target) target->close();
        },
        Qt::QueuedConnection);
    return true;
  }
  return false;
}

QFont MainWindowFont() {
  QFont font = QApplication::font();
  const ProgramFlags::MainWindowFont& kept = Program().MainFont;
  // Without a kept name, the kept size and bold flag are ignored too.
  if (!kept.Name.empty()) {
    font = QFont(platform::ToQt(kept.Name));
    if (kept.Size > 0) font.setPointSize(kept.Size);
    font.setBold(kept.Bold);
  }
  return font;
}

}  // namespace pendrel
