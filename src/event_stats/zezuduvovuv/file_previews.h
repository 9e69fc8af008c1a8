#pragma once
// The file manager's previews of the program's own data files, chosen by
// the upper-cased extension: price, information and black-box files as
// plain text, and of the keyed files (hypotheses, S.Search and Dornavel
// models, Bradley models, knowledge bases) only the keys that tell what they
// hold, with one line per event they hold. Header lines are shown in the
// window's font in black, event lines in the glyph font in red.
#include <string>
#include <vector>

namespace pendrel {

struct TPreviewLine {
  std::string Text;
  bool Event = false;  // the glyph font in red; otherwise a header line
};

struct TFilePreview {
  std::vector<TPreviewLine> Lines;
  // The 'Symbols'/'Text' box is offered (information files).
  bool SymbolsBox = false;
  // The Bradley model's picture, the ".BMP" of the same name; empty when
  // there is none and the picture panel stays hidden.
  std::string Picture;
};

// The preview of `path`; `symbols` is the 'Symbols' choice, which shows an
// information file in the glyph font. A file that cannot be read, and any
// extension without a view, give no lines.
TFilePreview PreviewFile(const std::string& path, bool symbols);

// The extension of the path's last part, from its last ".", upper-cased
// (".BMD"); empty without one.
std::string UpperCaseExtension(const std::string& path);

// The file of the same name with another extension (".TXT"), found whatever
// the case of its letters; empty when there is none.
std::string CompanionFile(const std::string& path, const std::string& extension);

}  // namespace pendrel
