/*
 * Turns UTF-8 literals into toolkit strings by way of code page 1251, and looks the main window's
 * font up anew at each call.
 */
#include "astrology/ui/chart_data/chart_data_controls.h"

#include <QApplication>

#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

QString RussianText(const char8_t* text) {
  return platform::ToQt(platform::Cp1251(text));
}

QFont ChartDataFont() {
  if (TForm* main = platform::FindWindowByClass("TForm1")) return main->font();
  return QApplication::font();
}

}  // namespace pendrel
