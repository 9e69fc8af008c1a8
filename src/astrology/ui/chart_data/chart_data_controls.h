#pragma once
// What the chart-data dialog and its small windows share: the Russian texts
// of their captions and the main window's font, which they take whatever
// their caller's is.
#include <QFont>
#include <QString>

namespace pendrel {

// A 1251 text of a UTF-8 literal, for the toolkit.
QString RussianText(const char8_t* text);
// The main window's font; the application's while there is no main window.
QFont ChartDataFont();

}  // namespace pendrel
