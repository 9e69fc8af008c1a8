#pragma once
// What the composite windows do with the target the picture export dialog
// chose, for a drawing that paints any canvas and rectangle: the printer
// page, the clipboard or a BMP file.
#include <functional>
#include <string>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

using TPictureDrawing = std::function<void(platform::TCanvas&, const TRect&)>;

// `rect` is the dialog's: the printer page's part or (0, 0, w, h) of the
// picture. A file name that cannot be written is reported by the writer.
void DeliverPicture(int target, const TRect& rect, const std::string& file_name,
                    const TPictureDrawing& draw);

}  // namespace pendrel
