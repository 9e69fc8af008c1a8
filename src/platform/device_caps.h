#pragma once
// TCanvas::DeviceCaps of a device that is not being painted on now (a
// widget between its paint events, whose pixel aspect a layout needs).
#include "platform/canvas.h"

class QPaintDevice;

namespace pendrel::platform {

int DeviceCapsOf(const QPaintDevice& device, TCanvas::DeviceCap cap);

}  // namespace pendrel::platform
