/*
 * Runs one drawing callback on the printer page or on an off-screen image, which then goes to the
 * clipboard or a file. A target that is neither printer nor clipboard falls through to the file.
 */
#include "models/composite/ui/picture_delivery.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "platform/canvas.h"

namespace pendrel {

void DeliverPicture(int target, const TRect& rect, const std::string& file_name,
                    const TPictureDrawing& draw) {
  if (target == ptPrinter) {
    QPrinter& printer = ProgramPrinter();
    printer.setDocName("Document Printing ...");
    QPainter painter;
    if (!painter.begin(&printer)) return;
    platform::TCanvas canvas(painter);
    draw(canvas, rect);
    painter.end();
    return;
  }
  // At least one pixel each way, since a QImage of size 0 is null: Left 10 and Right 10 give width
  // 1.
  QImage bitmap(std::max(rect.Right - rect.Left, 1), std::max(rect.Bottom - rect.Top, 1),
                QImage::Format_RGB32);
  {
    // The block ends the canvas before the image is handed on.
    platform::TCanvas canvas(&bitmap);
    draw(canvas, TRect{0, 0, bitmap.width(), bitmap.height()});
  }
  if (target == ptClipboard) {
    QGuiApplication::clipboard()->setImage(bitmap);
    return;
  }
  SavePicture(bitmap, file_name, pfBmp);
}

}  // namespace pendrel
