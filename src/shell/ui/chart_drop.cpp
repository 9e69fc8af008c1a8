/*
 * Takes cycle lists dragged from an analyzer window onto the main chart's paint box. An event
 * filter on that box answers drag and drop events, and ChartDropAccepted decides for both the
 * cursor feedback and the drop itself. An accepted drop may first switch the drawing place, then
 * presses the analyzer's own wave button.
 */
#include "shell/ui/chart_drop.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDropEvent>
#include <QTabWidget>

#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/check_list_box.h"
#include "shell/criteria_sources.h"
#include "shell/ui/main_window.h"
#include "shell/ui/view_options_window.h"

namespace pendrel {
namespace {

// The ZAR drawing places of the view options.
constexpr std::int32_t kUleNoDraw = 0;
constexpr std::int32_t kUleMainPanel = 1;

class TChartDropFilter : public QObject {
 public:
  TChartDropFilter(TForm1& window, QObject* parent) : QObject(parent), window_(window) {}

 protected:
  // The drag enter event derives from the drag move event, so one cast serves both. Returning true
  // keeps a handled event from the paint box; other events pass on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (ChartDropAccepted(drag->source()))
          drag->acceptProposedAction();
        else
          drag->ignore();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (ChartDropAccepted(drop->source())) {
          drop->acceptProposedAction();
          ChartDrop(window_, drop->source());
        }
        return true;
      }
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  TForm1& window_;
};

}  // namespace

bool ChartDropAccepted(const QObject* source) {
  const auto* list = qobject_cast<const TCheckListBox*>(source);
  // The cast also gives null for a null source, which is what Qt reports for a drag from another
  // application.
  if (list == nullptr || list->count() < 1 || list->currentRow() < 0) return false;
  const auto* analyzer = dynamic_cast<const TSpectrumCycleSource*>(list->window());
  if (analyzer == nullptr) return false;
  const int metric = analyzer->ChosenMetric();
  return metric >= 0 && metric <= 2;
}

void ChartDrop(TForm1& window, QObject* source) {
  if (!ChartDropAccepted(source)) return;
  QWidget* analyzer = qobject_cast<TCheckListBox*>(source)->window();
  // The place changes before the click below, so the wave is made with it already set. Any place
  // other than "No Draw" is the user's choice and stays.
  if (Program().UlePlacement == kUleNoDraw && window.PageControl1->currentIndex() == 0) {
    Program().UlePlacement = kUleMainPanel;
    // The "Main Window View" window shows the place when it is open.
    if (auto* view = window.findChild<RUR_S13_PD*>())
      view->ComboBox2->setCurrentIndex(kUleMainPanel);
  }
  if (auto* wave = analyzer->findChild<QAbstractButton*>("BitBtnWave")) wave->click();
}

void InstallChartDrop(TForm1& window) {
  // Without this Qt sends the box no drag events and the filter would see none. The filter is a
  // child of the window and is deleted with it.
  window.PaintBoxM->setAcceptDrops(true);
  window.PaintBoxM->installEventFilter(new TChartDropFilter(window, &window));
}

}  // namespace pendrel
