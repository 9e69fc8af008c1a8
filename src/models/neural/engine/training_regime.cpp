/*
 * Describes which bars a neural net trains on, stores that choice in the net file and paints its
 * small icon. SaveToStream and LoadFromStream share one packed layout in which the newer formats
 * append their fields at the end, so an offset is the same under each tag and StreamSize alone
 * decides how far a record reaches. DrawIcon works from Kind and shows Bars or Memory as a number
 * where the kind uses one.
 */
#include "models/neural/engine/training_regime.h"

#include <QImage>
#include <array>

#include "foundation/drawing/canvas_drawing.h"
#include "foundation/files/byte_fields.h"
#include "foundation/text/number_text.h"
#include "platform/canvas.h"

namespace pendrel {

std::size_t TTrainingRegime::StreamSize(std::string_view tag) {
  // The sizes are running sums of the stored fields: kind 1, bars 4 and two doubles make 21; the
  // memory adds 8 for 29; the error kind adds 4 for 33.
  if (tag == kNetFormatV5) return 21;
  if (tag == kNetFormatV6) return 29;
  return kStreamSize;
}

void TTrainingRegime::ResetFrameWeights(const TQoraDoubleList& axis) {
  Weights.Clear();
  for (std::int32_t i = 0; i < axis.Count(); ++i) Weights.Add(1);
}

std::int32_t TTrainingRegime::TrainingBars() const {
  return Kind == kRegimeLastBars ? Bars : 1000000;
}

void TTrainingRegime::SaveToStream(std::string& out) const {
  // Each field goes to an explicit byte offset, since the doubles start at 5, 13 and 21, where a
  // plain struct would have padding. Changing an offset here means changing it in LoadFromStream
  // too.
  std::array<std::uint8_t, kStreamSize> record{};
  PutField(&record[0], Kind);
  PutField(&record[1], Bars);
  PutField(&record[5], FirstDouble);
  PutField(&record[13], SecondDouble);
  PutField(&record[21], Memory);
  PutField(&record[29], ErrorKind);
  out.append(reinterpret_cast<const char*>(record.data()), record.size());
}

bool TTrainingRegime::LoadFromStream(std::span<const std::uint8_t> bytes, std::string_view tag) {
  const std::size_t size = StreamSize(tag);
  // The length test comes before the first assignment; that order keeps a short record from
  // leaving the regime half read.
  if (bytes.size() < size) return false;
  const std::uint8_t* at = bytes.data();
  Kind = GetField<std::uint8_t>(at);
  Bars = GetField<std::int32_t>(at + 1);
  FirstDouble = GetField<double>(at + 5);
  SecondDouble = GetField<double>(at + 13);
  // Set first, so that loading a 21-byte record does not keep the memory of the regime held
  // before.
  Memory = 6.0;
  if (size >= 29) Memory = GetField<double>(at + 21);
  if (size >= 33) ErrorKind = GetField<std::int32_t>(at + 29);
  return true;
}

namespace {

constexpr platform::TColor kLightOrange = 0x9FD3FF;
constexpr platform::TColor kBlueViolet = 0xFF7765;
constexpr platform::TColor kArrowBlue = 0xFF0000;
// The strip that stands for the bars left out, at the left of kinds 1..3.
constexpr int kStripWidth = 12;

// A horizontal or vertical arrow with heads at both ends.
void DoubleArrow(platform::TCanvas& canvas, int x1, int y1, int x2, int y2) {
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  DrawArrow(canvas, mx, my, x1, y1, -4, 30);
  DrawArrow(canvas, mx, my, x2, y2, -4, 30);
}

// A number right-aligned at x = 47, its top at y = 5.
void CornerText(platform::TCanvas& canvas, const std::string& text, platform::TColor color,
                bool opaque) {
  canvas.font.name = "Arial";
  canvas.font.SetCellHeight(12);
  canvas.font.color = color;
  canvas.brush.color = kLightOrange;
  canvas.brush.style = opaque ? platform::BrushStyle::Solid : platform::BrushStyle::Clear;
  // The font must be set before the width is measured. A text 20 pixels wide starts at x = 27.
  canvas.TextOut(47 - canvas.TextWidth(text), 5, text);
}

}  // namespace

void TTrainingRegime::DrawIcon(QImage& image) const {
  if (image.width() != kIconWidth || image.height() != kIconHeight)
    image = QImage(kIconWidth, kIconHeight, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  // The last column and row, 48 and 23, for lines and corners; FillRect is given the full width
  // and height instead.
  const int right = kIconWidth - 1, bottom = kIconHeight - 1;
  canvas.brush = {kLightOrange, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, kIconWidth, kIconHeight);
  canvas.pen = {kArrowBlue, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  switch (Kind) {
    case kRegimeAllBars:
      DoubleArrow(canvas, 2, 15, right - 2, 15);
      break;
    case kRegimeLastBars:
    case kRegimeLinearDistributed:
    case kRegimeMultiframe: {
      canvas.brush = {kBlueViolet, platform::BrushStyle::Solid};
      canvas.FillRect(0, 0, kStripWidth, kIconHeight);
      if (Kind == kRegimeLastBars) {
        // The arrow last, so the number's background leaves it whole.
        CornerText(canvas, IntToShortStr(Bars), platform::clBlack, true);
        canvas.pen.color = kArrowBlue;
        DrawArrow(canvas, kStripWidth, 20, right, 20, -4, 30);
        break;
      }
      // The weight of a bar grows towards the learning border.
      canvas.pen.color = kBlueViolet;
      const std::array<QPoint, 3> ramp{QPoint(kStripWidth, bottom), QPoint(right, bottom),
                                       QPoint(right, 2)};
      // Filled with the brush still set from the strip. The number has to follow, because
      // CornerText changes the brush colour and the ramp would cover its text.
      canvas.Polygon(ramp);
      if (Kind == kRegimeLinearDistributed)
        CornerText(canvas, IntToShortStr(Bars), platform::clBlack, false);
      else
        CornerText(canvas, FloatToShort2(Memory), platform::clYellow, false);
      break;
    }
    case kRegimeManual:
      DoubleArrow(canvas, 2, 15, right - 2, 15);
      DoubleArrow(canvas, 25, 2, 25, bottom - 2);
      break;
    default:
      break;
  }
}

}  // namespace pendrel
