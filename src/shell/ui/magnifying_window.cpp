/*
 * Paints a bar range in two stacked boxes: the event balance as coloured columns above, and the
 * time scale of the same range below. The paint boxes call back into the form, which reads Switch,
 * FirstBar, LastBar, Table and EventStrengths afresh at each paint. A caller that changes these
 * fields therefore has to bring about a repaint itself; within this code only the message about
 * the changed weights view does so.
 */
#include "shell/ui/magnifying_window.h"

#include <QVBoxLayout>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/canvas.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

using pendrel::platform::ToQt;

RUR_S2::RUR_S2(QWidget* parent) : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("SS_S2");
  setWindowTitle("Magnifying Window");
  resize(435, 237);
  QFont f = font();
  f.setPixelSize(13);
  setFont(f);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PaintBox2 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox2->setObjectName("PaintBox2");
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setFixedHeight(81);
  layout->addWidget(PaintBox2, 1);
  layout->addWidget(PaintBox1);
  // The callbacks capture the form, and the boxes are its children, so the handlers go away
  // together with it.
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& c) {
    PaintBox2Paint(c);
  };
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, pendrel::platform::TCanvas& c) {
    PaintBox1Paint(c);
  };
}

// The title is set again on each showing and replaces the one from the constructor.
void RUR_S2::showEvent(QShowEvent* event) {
  setWindowTitle(ToQt(pendrel::platform::Cp1251(u8"Увеличение")));
  TQoraFontForm::showEvent(event);
}

// The handled message ends here with true; other messages are left to the base form.
bool RUR_S2::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kWeightsViewChangedMessage) {
    PaintBox2->update();
    PaintBox1->update();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

void RUR_S2::PaintBox2Paint(pendrel::platform::TCanvas& canvas) {
  canvas.brush.color = kGroundColor;
  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  // The ground is painted before the range is tested, so a window that is switched off still
  // clears its old columns.
  canvas.FillRect(0, 0, PaintBox2->width(), PaintBox2->height());
  if (!RangeShown()) return;
  // Without a table the balance is built for 0 bars.
  const std::int32_t bars = Table != nullptr ? Table->BarCount() : 0;
  const pendrel::TEventBalance balance = pendrel::BarEventBalance(bars, EventStrengths);
  for (const pendrel::TBalanceColumn& column : pendrel::BalanceColumns(
           balance, FirstBar, LastBar, PaintBox2->width(), PaintBox2->height())) {
    canvas.brush.color = column.Color;
    canvas.FillRect(column.Rect.Left, column.Rect.Top, column.Rect.Right, column.Rect.Bottom);
  }
}

// Nothing is filled here while no range is shown, because the white belongs to the time scale
// alone.
void RUR_S2::PaintBox1Paint(pendrel::platform::TCanvas& canvas) {
  if (!RangeShown() || Table == nullptr) return;
  canvas.brush.color = pendrel::platform::clWhite;
  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  canvas.FillRect(0, 0, PaintBox1->width(), PaintBox1->height());
  const pendrel::TRect rect{0, 0, PaintBox1->width(), PaintBox1->height()};
  pendrel::DrawTimeScaleLabels(&Table->History().TradeTime, canvas, rect, {}, false, nullptr,
                               pendrel::Program().StandardFontName, Table->SeriesZoneHours(),
                               Table->TimeOfBar(FirstBar), Table->TimeOfBar(LastBar));
}
