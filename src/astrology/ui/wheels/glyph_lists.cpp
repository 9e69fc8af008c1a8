/*
 * Builds list boxes in the glyph font and replaces their contents line by line.
 */
#include "astrology/ui/wheels/glyph_lists.h"

#include <QListWidget>

#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

QListWidget* MakeGlyphList(QWidget* parent, const char* name, int pixel_size) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  QFont font(platform::kGlyphFontName);
  font.setPixelSize(pixel_size);
  list->setFont(font);
  return list;
}

// Old rows go first, so refilling never piles up duplicates, and an empty vector leaves an empty
// list.
void FillGlyphList(QListWidget& list, const std::vector<std::string>& lines) {
  list.clear();
  for (const std::string& line : lines) list.addItem(platform::ToQt(line));
}

}  // namespace pendrel
