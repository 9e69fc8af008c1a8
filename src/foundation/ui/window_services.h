#pragma once
// Small services on windows: placing a window beside the mouse cursor,
// enlarging it by the program's scale setting, closing a window by title,
// the main window's font.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>

class QFont;
class QWidget;

namespace pendrel {

// Where a window of `size` goes beside the cursor at `cursor` within the work
// area (the screen without the task bar): to the left of the cursor unless
// that is too near the left edge, flush with the right edge when it would
// stick out there, above the cursor when it would stick out below; never at a
// negative co-ordinate (1 then).
QPoint PositionNearCursor(QPoint cursor, QSize size, QRect work_area);
// Moves the window next to the mouse cursor: its left only with `move_x`,
// its top only with `move_y`.
void PlaceNearCursor(QWidget& form, bool move_x, bool move_y);

// Enlarges the window by Program().FormScalePercent when that is above 100.
void ScaleFormToSetting(QWidget& form);

// Asks the program's own top-level window of that title to close, once
// control is back in the event loop. Windows of other programs are never
// touched. False when no window has that title.
bool CloseWindowByTitle(const std::string& title);

// The main window's font as the program options keep it (the application's
// font until they name one).
QFont MainWindowFont();

}  // namespace pendrel
