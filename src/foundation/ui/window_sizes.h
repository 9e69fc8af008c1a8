#pragma once
// The last size of every window, kept by window class in "FormSize.ini" in
// the program folder: section "OPTIONS", keys "W_" and "H_" followed by the
// class name (W_TWW_EphemN), values in pixels. All windows of one class share
// one entry. Position and window state are not kept.
#include <string>

class QWidget;

namespace pendrel {

// The full name of the window-sizes file.
std::string FormSizeFileName();

// Writes the window's current width and height under its class name.
void SaveFormSize(const QWidget& window);
// The same for a window class by name: for a window's base destructor, where
// the window's own class is already gone.
void SaveFormSize(const std::string& class_name, int width, int height);
// Gives the window the width and height kept for its class, its position
// unchanged; without an entry (or with a value that is no integer) the
// current size stays. The size is held within the available area of the
// window's screen (and at least one pixel and the window's minimum size where that fits),
// and a window that would then reach past that area moves into it.
void RestoreFormSize(QWidget& window);
// Moves the window to the middle of the primary screen's available area.
void CentreOnScreen(QWidget& window);

}  // namespace pendrel
