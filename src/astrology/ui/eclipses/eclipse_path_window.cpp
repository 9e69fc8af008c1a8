/*
 * Shows one event's coverage path over its own map; the opener fills Map and Path, and each show,
 * resize and paint does nothing with the map while Map is empty.
 */
#include "astrology/ui/eclipses/eclipse_path_window.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include "astrology/eclipses/path_drawing.h"
#include "astrology/ui/eclipses/map_paint_box.h"
#include "platform/canvas.h"

using namespace pendrel;

TEEclipsePath_Quor::TEEclipsePath_Quor(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("EEclipsePath_Quor");
  setAttribute(Qt::WA_DeleteOnClose);
  PaintBox1 = new TMapPaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setCursor(Qt::ArrowCursor);
  PaintBox1->OnPaint = [this](platform::TCanvas& canvas) { PaintBox1Paint(canvas); };
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  resize(637, 473);
}

TEEclipsePath_Quor::~TEEclipsePath_Quor() = default;

void TEEclipsePath_Quor::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (Map) LayoutMapIn(*this, *PaintBox1, *Map);
}

void TEEclipsePath_Quor::resizeEvent(QResizeEvent* event) {
  TForm::resizeEvent(event);
  // Sizes that arrive while the window is hidden are skipped, because showEvent lays the box out
  // from the final size.
  if (isVisible() && Map) LayoutMapIn(*this, *PaintBox1, *Map);
}

void TEEclipsePath_Quor::PaintBox1Paint(platform::TCanvas& canvas) {
  if (!Map) return;
  const TRect p = PaintBox1->ClientRect();
  Map->Draw(canvas, p);
  // The cells go on after the map, which would otherwise cover them, and use its MapRect so both
  // share one view.
  if (Path) DrawCells(canvas, p, 0, 0, Map->MapRect, *Path);
}

void TEEclipsePath_Quor::closeEvent(QCloseEvent* event) {
  TForm::closeEvent(event);
  // A refused close leaves the window open, so it must keep its map and path.
  if (!event->isAccepted()) return;
  Map.reset();
  Path.reset();
}

namespace pendrel {

QPointer<TEEclipsePath_Quor>& EclipsePathWindow() {
  // The QPointer turns null by itself when the closed window is deleted.
  static QPointer<TEEclipsePath_Quor> window;
  return window;
}

}  // namespace pendrel
