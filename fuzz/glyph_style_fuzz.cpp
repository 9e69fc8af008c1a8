// The stored text form of a glyph style: the input is the text. A style
// that was read is written and reads back as itself; a long damaged text
// reads in one pass.
#include <cstdint>
#include <string>

#include "foundation/chart/glyph_tables.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pendrel::TGlyphStyle defaults{"\xD5", "QoraFont", 10, pendrel::TGlyphStyle::kItalic,
                                      0x123456};
  pendrel::TGlyphStyle style;
  pendrel::TextToGlyphStyle(pendrel::fuzz::Bytes(data, size), defaults, style);
  Check(style.glyph.size() <= 12, "glyph longer than 12 characters");
  std::string text;
  pendrel::GlyphStyleToText(style, text);
  pendrel::TGlyphStyle back;
  pendrel::TextToGlyphStyle(text, defaults, back);
  Check(back == style, "a glyph style reads back otherwise");
  return 0;
}
