#pragma once
// Printing plain text lines on the program's printer: one line of text per
// line, pages broken when full. A glyph-font text is drawn through the glyph
// layer, so its symbols print as they show on screen.
#include <QColor>
#include <QFont>
#include <functional>
#include <string>
#include <vector>

class QPrinter;

namespace pendrel {

// The printer that print set-up dialogs configure and print jobs use.
QPrinter& ProgramPrinter();

// Prints `lines` (1251 texts) in `font`. False when the printer could not
// be opened.
bool PrintTextLines(const std::vector<std::string>& lines, const QFont& font);

// One line of a styled print: in the glyph font or the job's font, in its
// colour.
struct TPrintedLine {
  std::string Text;
  bool Glyphs = false;
  QColor Colour = Qt::black;
};
// Prints the lines, each in its style at `font`'s size, as a job titled
// `title`. The test hook gets the texts and `font`.
bool PrintStyledLines(const std::vector<TPrintedLine>& lines, const QFont& font,
                      const std::string& title);

// Test hook: while set, print jobs go to it instead of the printer.
using PrintHook = std::function<bool(const std::vector<std::string>& lines, const QFont& font)>;
void SetPrintHookForTests(PrintHook hook);

}  // namespace pendrel
