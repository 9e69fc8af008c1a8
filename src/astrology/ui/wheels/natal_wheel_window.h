#pragma once
// The natal chart window: the program's main chart (program chart 0) as a
// wheel with its name and birth date, its positions and the main window's
// aspects of it. One lives for the whole run (a start-up window, form
// "SS_Natal"); the main window's "Natal" button shows it and the main
// window refreshes it whenever the main chart was computed again.
#include <string>

#include "foundation/math/rect.h"
#include "foundation/ui/base_forms.h"

class QListWidget;
class QSplitter;
class QToolButton;

namespace pendrel {
class TFlickerFreePaintBox;
namespace platform {
class TCanvas;
}
}  // namespace pendrel

class RUR_Natal : public TQoraFontForm {
  Q_OBJECT

 public:
  // A wheel design or the wheel colours changed: the wheel is drawn again.
  static constexpr int kWheelDesignMessage = 2147;
  // Both lists and the wheel are drawn again.
  static constexpr int kRedrawMessage1 = 1352;
  static constexpr int kRedrawMessage2 = 1349;

  explicit RUR_Natal(QWidget* parent = nullptr);

  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override;

  // Both lists from program chart 0 and the main window's aspects; the
  // wheel repainted.
  void RefreshChart();
  void FormShow();
  void DrawWheel(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect);
  // The picture export: a GIF file, the clipboard or the printer.
  void SpeedButton1Click();

  pendrel::TFlickerFreePaintBox* PaintBox1;
  QSplitter* Splitter1;
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QToolButton* SpeedButton1;

 protected:
  void showEvent(QShowEvent* event) override;
};

namespace pendrel {

inline constexpr char kNatalWheelFormName[] = "SS_Natal";

// Registers the class "RUR_Natal" for the start-up and gives the main
// window its refresh (MainWindowHooks().RefreshNatalWheel).
void RegisterNatalWheelWindow();

}  // namespace pendrel
