#include "foundation/ui/window_sizes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"

namespace pendrel {

namespace {
constexpr const char* kSection = "OPTIONS";

// The class name of a window class without a namespace (Q_OBJECT gives it).
std::string ClassName(const QWidget& window) {
  return window.metaObject()->className();
}
}  // namespace

std::string FormSizeFileName() {
  return ProgramFilePath("") + "FormSize.ini";
}

void SaveFormSize(const QWidget& window) {
  SaveFormSize(ClassName(window), window.width(), window.height());
}

void SaveFormSize(const std::string& class_name, int width, int height) {
  TSpecIniFile ini(FormSizeFileName());
  ini.WriteInteger(kSection, "W_" + class_name, width);
  ini.WriteInteger(kSection, "H_" + class_name, height);
}

void RestoreFormSize(QWidget& window) {
  const TSpecIniFile ini(FormSizeFileName());
  int width = ini.ReadInteger(kSection, "W_" + ClassName(window), window.width());
  int height = ini.ReadInteger(kSection, "H_" + ClassName(window), window.height());
  // A stored size is only a wish: the window fits the screen it is on
  // (a damaged 20000 x 20000 would allocate gigabytes), and stays on it.
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    window.resize(width, height);
    return;
  }
  const QRect area = screen->availableGeometry();
  // At least one pixel (a stored 0 or negative size is damage) and the
  // window's minimum where the screen has room for it.
  width =
      std::clamp(width, std::min(std::max(window.minimumWidth(), 1), area.width()), area.width());
  height = std::clamp(height, std::min(std::max(window.minimumHeight(), 1), area.height()),
                      area.height());
  window.resize(width, height);
  const int x = std::clamp(window.x(), area.left(), area.right() + 1 - window.width());
  const int y = std::clamp(window.y(), area.top(), area.bottom() + 1 - window.height());
  if (x != window.x() || y != window.y()) window.move(x, y);
}

void CentreOnScreen(QWidget& window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
  }
}

}  // namespace pendrel
