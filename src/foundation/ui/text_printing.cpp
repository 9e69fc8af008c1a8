/*
 * Prints lines of text from top to bottom through one shared printer object. PrintTextLines gives
 * its lines one common glyph flag and black, then hands them to PrintStyledLines, which opens the
 * job, breaks the pages and draws. Both ask the hook first, so while one is set no page is painted
 * and its result is returned.
 */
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

// Constructed on the first call, which therefore has to come after the application object exists.
QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void SetPrintHookForTests(PrintHook hook) {
  Hook() = std::move(hook);
}

bool PrintTextLines(const std::vector<std::string>& lines, const QFont& font) {
  if (Hook()) return Hook()(lines, font);
  const bool glyphs = platform::IsGlyphFontName(platform::FromQt(font.family()));
  std::vector<TPrintedLine> styled;
  styled.reserve(lines.size());
  for (const std::string& line : lines) styled.push_back({line, glyphs, Qt::black});
  // The current document name is passed back in as the title, so the job name stays as it was.
  return PrintStyledLines(styled, font, platform::FromQt(ProgramPrinter().docName()));
}

bool PrintStyledLines(const std::vector<TPrintedLine>& lines, const QFont& font,
                      const std::string& title) {
  QPrinter& printer = ProgramPrinter();
  printer.setDocName(platform::ToQt(title));
  if (Hook()) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const TPrintedLine& line : lines) texts.push_back(line.Text);
    return Hook()(texts, font);
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Bound to the printer device, because line height and ascent must be in its pixels, not the
  // screen's.
  QFont print_font(font, painter.device());
  QFont glyph_font(print_font);
  glyph_font.setFamily(platform::kGlyphFontName);
  painter.setFont(print_font);
  const QFontMetricsF metrics(print_font);
  const qreal line_height = metrics.lineSpacing();
  const QRectF page = painter.viewport();
  qreal y = 0;
  for (const TPrintedLine& line : lines) {
    // With a page height of 1000 and lines of 300, three lines fit and the fourth (900 + 300)
    // starts a page. The test y > 0 stops a line taller than the page from ejecting an empty one.
    if (y + line_height > page.height() && y > 0) {
      printer.newPage();
      y = 0;
    }
    painter.setPen(line.Colour);
    // drawText() takes the baseline, hence the added ascent; the glyph call gets the top of the
    // line.
    if (line.Glyphs)
      platform::DrawGlyphText(painter, glyph_font, QPointF(0, y), line.Text);
    else
      painter.drawText(QPointF(0, y + metrics.ascent()), platform::ToQt(line.Text));
    y += line_height;
  }
  return painter.end();
}

}  // namespace pendrel
