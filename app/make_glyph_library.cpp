// Writes the glyph bitmap library into the file named by the first argument:
// run by the build, so that the program folder of a build tree has it.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "foundation/text/glyph_bitmaps.h"
#include "platform/os.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_glyph_library <output file>\n");
    return 2;
  }
  // Fonts only, no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The argument is a file-system name; the writer takes the system's texts.
  if (!pendrel::platform::WriteFileAtomic(pendrel::platform::FromNativePath(argv[1]),
                                          pendrel::BuildGlyphLibrary())) {
    std::fprintf(stderr, "make_glyph_library: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
