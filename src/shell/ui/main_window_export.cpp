// "Main Screen as picture": the chart of the active page into a picture file,
// onto the clipboard or onto the printer, at the size and with the header
// line chosen in the export dialog.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTabWidget>
#include <QToolButton>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "platform/canvas.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"

using pendrel::TRect;

namespace {

constexpr int kHeaderLength = 255;

// What a paint of the main chart writes for the mouse and the read-outs;
// a picture of another size must leave the screen's values as they were.
struct TScreenGeometry {
  // Copies the fields on construction and writes them back in the destructor. A further field that
  // the paint comes to write needs a member, an entry here and a line in the destructor; left out,
  // the screen would go on with the picture's value.
  explicit TScreenGeometry(TForm1& w)
      : w_(w),
        plot_(w.PlotRect),
        low_(w.ViewPriceLow),
        high_(w.ViewPriceHigh),
        price_shown_(w.PricePointerShown),
        data_shown_(w.DataPointerShown),
        pointer_low_(w.PricePointerLow),
        pointer_high_(w.PricePointerHigh),
        slope_(w.SlopeText),
        scale_(w.ScaleText),
        page_band_(w.PageTimeBandRect),
        page_chart_(w.PageChartRect),
        rows_(w.UleRowRects) {}
  ~TScreenGeometry() {
    w_.PlotRect = plot_;
    w_.ViewPriceLow = low_;
    w_.ViewPriceHigh = high_;
    w_.PricePointerShown = price_shown_;
    w_.DataPointerShown = data_shown_;
    w_.PricePointerLow = pointer_low_;
    w_.PricePointerHigh = pointer_high_;
    w_.SlopeText = slope_;
    w_.ScaleText = scale_;
    w_.PageTimeBandRect = page_band_;
    w_.PageChartRect = page_chart_;
    w_.UleRowRects = std::move(rows_);
  }
  // A copy would write the values back a second time.
  TScreenGeometry(const TScreenGeometry&) = delete;
  TScreenGeometry& operator=(const TScreenGeometry&) = delete;

 private:
  TForm1& w_;
  TRect plot_;
  double low_, high_;
  bool price_shown_, data_shown_;
  double pointer_low_, pointer_high_;
  std::string slope_, scale_;
  TRect page_band_, page_chart_;
  std::vector<TRect> rows_;
};

}  // namespace

void TForm1::DrawExportedChart(pendrel::platform::TCanvas& canvas, const TRect& rect,
                               const std::string& header) {
  // Has to be a named local made before any drawing: it restores on each way out, whereas an
  // unnamed temporary would be gone at the end of its own statement.
  const TScreenGeometry keep(*this);
  TRect content;
  // Here content receives the area for the chart, so the header must be drawn before either page.
  pendrel::DrawPictureHeader(canvas, rect, header, content);
  // Any page other than TabSheet1 is drawn as the ZezudUvovuv page.
  if (PageControl1->currentWidget() == TabSheet1) {
    DrawMainChart(canvas, false, content);
  } else {
    DrawZezudUvovuvPage(canvas, content, false);
  }
}

// False covers a dialog left without an export, a printer that would not start or finish, an image
// that could not be made and a failed save.
bool TForm1::SpeedButton33Click() {
  TRect rect;
  int target = pendrel::ptFile, format = pendrel::pfBmp;
  std::string file_name, header;
  if (!pendrel::ExportPicture(pendrel::kAllPictureTargets, rect, false, target, file_name, header,
                              kHeaderLength, format, PaintBoxM->width(), PaintBoxM->height()))
    return false;
  if (target == pendrel::ptPrinter) {
    QPrinter& printer = pendrel::ProgramPrinter();
    printer.setDocName("Document Printing ...");
    PaintBoxM->hide();
    bool printed = false;
    {
      QPainter painter;
      if (painter.begin(&printer)) {
        painter.setClipRect(
            QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top));
        pendrel::platform::TCanvas canvas(painter);
        DrawExportedChart(canvas, rect, header);
        painter.setClipping(false);
        // Called here rather than left to the destructor, because the result tells whether the
        // painting was finished.
        printed = painter.end();
      }
    }
    // Reached also when begin fails, so the paint box comes back in either case.
    PaintBoxM->show();
    return printed;
  }
  // Just the size of rect counts here: 100, 50, 900, 650 gives an 800 by 600 image, drawn from its
  // own corner 0, 0.
  QImage bitmap(rect.Right - rect.Left, rect.Bottom - rect.Top, QImage::Format_RGB32);
  // An empty size or a failed allocation gives a null image.
  if (bitmap.isNull()) return false;
  {
    // The inner block ends the canvas before the image is copied or saved.
    pendrel::platform::TCanvas canvas(&bitmap);
    DrawExportedChart(canvas, TRect{0, 0, bitmap.width(), bitmap.height()}, header);
  }
  if (target == pendrel::ptClipboard) {
    QGuiApplication::clipboard()->setImage(bitmap);
    return true;
  }
  // A name that cannot be written is reported there.
  return pendrel::SavePicture(bitmap, file_name, format);
}
