// The window sizes file: the input is "FormSize.ini". A restored window fits
// the available screen, and a size saved and restored again is the same.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdint>

#include "foundation/ui/window_sizes.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pendrel::fuzz::EnsureApplication();
  pendrel::fuzz::TempFolder();  // the program folder
  pendrel::fuzz::WriteTempFile(pendrel::FormSizeFileName(), pendrel::fuzz::Bytes(data, size));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

  QWidget window;  // its class name keys the entry: W_QWidget, H_QWidget
  window.resize(120, 80);
  pendrel::RestoreFormSize(window);
  Check(window.width() <= area.width() && window.height() <= area.height(),
        "restored size beyond the screen");
  Check(area.contains(window.geometry()), "restored window off the screen");

  const QSize restored = window.size();
  pendrel::SaveFormSize(window);
  window.resize(50, 40);
  pendrel::RestoreFormSize(window);
  Check(window.size() == restored, "a saved size restores otherwise");
  return 0;
}
