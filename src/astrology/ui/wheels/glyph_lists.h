#pragma once
// The position and aspect lists of the wheel windows: list boxes in the
// glyph font, filled from lines of glyph codes.
#include <string>
#include <vector>

class QListWidget;
class QWidget;

namespace pendrel {

QListWidget* MakeGlyphList(QWidget* parent, const char* name, int pixel_size);
void FillGlyphList(QListWidget& list, const std::vector<std::string>& lines);

}  // namespace pendrel
