/*
 * Keeps the width and height of windows in an ini file, one pair of integers for each window
 * class, and applies them to a window again on request.
 */
#include "foundation/window_sizes.h"

#include <QWidget>

#include "foundation/settings_file.h"
#include "foundation/program_files.h"

namespace pendrel {

namespace {
constexpr const char* kSection = "OPTIONS";

// The class name of a window class without a namespace (Q_OBJECT gives it).
std::string ClassName(const QWidget& window) { return window.metaObject()->className(); }
}  // namespace

std::string FormSizeFileName() { return ProgramFilePath("") + "FormSize.ini"; }

// width() and height() leave out the window frame, just as resize() does, so repeated saving and
// restoring does not make a window grow.
void SaveFormSize(const QWidget& window) { SaveFormSize(ClassName(window), window.width(), window.height()); }

void SaveFormSize(const std::string& class_name, int width, int height) {
  TSpecIniFile ini(FormSizeFileName());
  ini.WriteInteger(kSection, "W_" + class_name, width);
  ini.WriteInteger(kSection, "H_" + class_name, height);
}

void RestoreFormSize(QWidget& window) {
  const TSpecIniFile ini(FormSizeFileName());
  const int width = ini.ReadInteger(kSection, "W_" + ClassName(window), window.width());
  // Each key falls back on its own: with only the "W_" entry present, the width changes and the
  // height stays.
  const int height = ini.ReadInteger(kSection, "H_" + ClassName(window), window.height());
  window.resize(width, height);
}

}  // namespace pendrel
