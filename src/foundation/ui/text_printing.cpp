#include "foundation/ui/text_printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

namespace {

PrintHook& Hook() {
  static PrintHook hook;
  return hook;
}

}  // namespace

QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void SetPrintHookForTests(PrintHook hook) {
  Hook() = std::move(hook);
}

bool PrintTextLines(const std::vector<std::string>& lines, const QFont& font) {
  if (Hook()) return Hook()(lines, font);
  QPrinter& printer = ProgramPrinter();
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const bool glyphs = platform::IsGlyphFontName(platform::FromQt(font.family()));
  QFont print_font(font, painter.device());
  painter.setFont(print_font);
  const QFontMetricsF metrics(print_font);
  const qreal line_height = metrics.lineSpacing();
  const QRectF page = painter.viewport();
  qreal y = 0;
  for (const std::string& line : lines) {
    if (y + line_height > page.height() && y > 0) {
      printer.newPage();
      y = 0;
    }
    if (glyphs)
      platform::DrawGlyphText(painter, print_font, QPointF(0, y), line);
    else
      painter.drawText(QPointF(0, y + metrics.ascent()), platform::ToQt(line));
    y += line_height;
  }
  return painter.end();
}

}  // namespace pendrel
