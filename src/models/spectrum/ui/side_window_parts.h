#pragma once
// Pieces the spectrum side windows share: the dotted rubber band of a
// mouse drag, drawn inverted on a paint box's finished picture so that
// drawing it again takes it away, and the OK / Cancel row of a dialog run
// through platform::ExecModal.
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "price/ui/form_parts.h"

namespace pendrel {

inline void DrawDragBand(TSpectrumPaintBox& box, int x0, int y0, int x1, int y1) {
  box.DrawOnPicture([&](platform::TCanvas& canvas) {
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Dot, platform::PenMode::Xor};
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
                     std::max(y0, y1) + 1);
  });
}

// "OK" (`BitBtn1`) and "Cancel" (`BitBtn2`) at the right of a new row,
// ending the modal run with their results.
inline void AddOkCancelRow(QWidget& form, QBoxLayout& layout, QPushButton*& ok,
                           QPushButton*& cancel) {
  auto* buttons = new QHBoxLayout;
  ok = Named(new QPushButton("OK", &form), "BitBtn1");
  cancel = Named(new QPushButton("Cancel", &form), "BitBtn2");
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout.addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, &form,
                   [&form] { FinishModal(form, platform::mrOk); });
  QObject::connect(cancel, &QPushButton::clicked, &form,
                   [&form] { FinishModal(form, platform::mrCancel); });
}

}  // namespace pendrel
