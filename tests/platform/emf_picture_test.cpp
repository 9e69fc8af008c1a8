// The enhanced-metafile reader: what it draws of the records it knows, how
// the frame is stretched over the target, and what it makes of files that
// are no metafiles or end early.
#include "platform/emf_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>

#include "emf_builder.h"
#include "temp_dir.h"
#include "test_images.h"

namespace pendrel::platform {
namespace {

using test::At;
using test::EmfBuilder;

constexpr std::uint32_t kRedBgr = 0x0000FF, kBlueBgr = 0xFF0000;
constexpr std::uint32_t kPolygon16 = 86, kPolyline = 4, kBeginPath = 59, kEndPath = 60,
                        kCloseFigure = 61, kFillPath = 62, kMoveTo = 27, kLineTo = 54,
                        kMapMode = 17, kWindowExt = 9, kViewportExt = 11, kSaveDC = 33,
                        kRestoreDC = 34;
constexpr std::uint32_t kStockNullBrush = 0x80000005;

// The picture drawn over a white 200 x 200 image: the frame of 100 x 100
// reference pixels is stretched twice both ways.
QImage Drawn(const std::string& bytes) {
  TMetafilePicture picture;
  EXPECT_TRUE(picture.LoadFromBytes(bytes));
  QImage image = test::White(200, 200);
  QPainter painter(&image);
  picture.StretchDraw(painter, QRect(0, 0, 200, 200));
  return image;
}

EmfBuilder Frame() {
  return EmfBuilder(0, 0, 1000, 1000);
}

TEST(EmfPicture, AFilledPolygonPaintsItsStretchedArea) {
  const QImage image = Drawn(Frame()
                                 .Brush(1, 0, kRedBgr)
                                 .Select(1)
                                 .Poly(kPolygon16, {{20, 20}, {60, 20}, {60, 50}, {20, 50}})
                                 .Bytes());
  EXPECT_EQ(At(image, 80, 70), clRed);     // (40, 35) of the frame
  EXPECT_EQ(At(image, 20, 20), clWhite);   // left of it
  EXPECT_EQ(At(image, 80, 110), clWhite);  // below it
}

TEST(EmfPicture, PensBrushesAndStockObjectsAreUsed) {
  // A blue 32-bit poly-line, then a polygon with the null stock brush:
  // outlined with the pen, not filled.
  const QImage image = Drawn(Frame()
                                 .Pen(1, 0, 1, kBlueBgr)
                                 .Select(1)
                                 .Poly(kPolyline, {{10, 80}, {90, 80}})
                                 .Select(kStockNullBrush)
                                 .Poly(kPolygon16, {{20, 20}, {60, 20}, {60, 50}, {20, 50}})
                                 .Bytes());
  EXPECT_EQ(At(image, 100, 160), clBlue);
  EXPECT_EQ(At(image, 80, 70), clWhite);  // inside the unfilled polygon
  EXPECT_EQ(At(image, 80, 40), clBlue);   // on its top edge
}

TEST(EmfPicture, APathIsFilledWhenAsked) {
  const QImage image = Drawn(Frame()
                                 .Brush(1, 0, kRedBgr)
                                 .Select(1)
                                 .Plain(kBeginPath)
                                 .Plain(kMoveTo, {10, 10})
                                 .Plain(kLineTo, {50, 10})
                                 .Plain(kLineTo, {50, 40})
                                 .Plain(kLineTo, {10, 40})
                                 .Plain(kCloseFigure)
                                 .Plain(kEndPath)
                                 .Plain(kFillPath, {0, 0, 0, 0})
                                 .Bytes());
  EXPECT_EQ(At(image, 60, 50), clRed);
  EXPECT_EQ(At(image, 150, 150), clWhite);
}

// A poly-line on from the current position is one figure however many
// points it has (a record of small points holds more points than a
// picture's bytes would hold records), drawn from where the pen stood.
TEST(EmfPicture, APolylineOnFromThePenIsOneFigure) {
  constexpr std::uint32_t kPolylineTo16 = 89;
  const std::string bytes =
      Frame()
          .Pen(1, 0, 1, kBlueBgr)
          .Select(1)
          .Plain(kMoveTo, {10, 20})
          .Poly(kPolylineTo16, {{90, 20}, {90, 70}, {90, 71}, {90, 72}, {90, 80}})
          .Plain(kLineTo, {10, 80})
          .Bytes();
  TMetafilePicture picture;
  ASSERT_TRUE(picture.LoadFromBytes(bytes));
  EXPECT_EQ(picture.FigureCount(), 2u);
  const QImage image = Drawn(bytes);
  EXPECT_EQ(At(image, 100, 40), clBlue);   // (50, 20): from the pen's place on
  EXPECT_EQ(At(image, 180, 100), clBlue);  // (90, 50)
  EXPECT_EQ(At(image, 100, 160), clBlue);  // (50, 80): the line to goes on from its end
  EXPECT_EQ(At(image, 100, 100), clWhite);
}

TEST(EmfPicture, TheWindowAndViewportMappingScalesLogicalUnits) {
  // Logical 0..1000 onto 0..100 device pixels; a saved state restored
  // afterwards brings the plain mapping back.
  const QImage image = Drawn(Frame()
                                 .Brush(1, 0, kRedBgr)
                                 .Select(1)
                                 .Plain(kSaveDC)
                                 .Plain(kMapMode, {8})
                                 .Plain(kWindowExt, {1000, 1000})
                                 .Plain(kViewportExt, {100, 100})
                                 .Poly(kPolygon16, {{500, 500}, {900, 500}, {900, 900}, {500, 900}})
                                 .Plain(kRestoreDC, {-1})
                                 .Poly(kPolygon16, {{0, 0}, {10, 0}, {10, 10}, {0, 10}})
                                 .Bytes());
  EXPECT_EQ(At(image, 140, 140), clRed);  // (70, 70) of the frame
  EXPECT_EQ(At(image, 10, 10), clRed);    // the second square, unscaled
  EXPECT_EQ(At(image, 60, 60), clWhite);
}

TEST(EmfPicture, RestoringPastTheSavedStatesRestoresThemAll) {
  // Two states saved under a scaled mapping; a count of the most negative
  // integer (no 32-bit negation) or one past the saved states goes back to
  // the first, unscaled one.
  for (const std::int32_t count : {INT32_MIN, -3}) {
    SCOPED_TRACE(count);
    const QImage image = Drawn(Frame()
                                   .Brush(1, 0, kRedBgr)
                                   .Select(1)
                                   .Plain(kSaveDC)
                                   .Plain(kMapMode, {8})
                                   .Plain(kWindowExt, {1000, 1000})
                                   .Plain(kViewportExt, {100, 100})
                                   .Plain(kSaveDC)
                                   .Plain(kRestoreDC, {count})
                                   .Poly(kPolygon16, {{0, 0}, {10, 0}, {10, 10}, {0, 10}})
                                   .Bytes());
    EXPECT_EQ(At(image, 10, 10), clRed);
    EXPECT_EQ(At(image, 60, 60), clWhite);
  }
}

TEST(EmfPicture, FilesThatAreNoMetafileAreRefused) {
  TMetafilePicture picture;
  EXPECT_FALSE(picture.LoadFromBytes(""));
  EXPECT_FALSE(picture.LoadFromBytes(std::string(200, 'x')));
  std::string wrong = Frame().Bytes();
  wrong[40] = 'X';  // the signature
  EXPECT_FALSE(picture.LoadFromBytes(wrong));
  EXPECT_TRUE(picture.Empty());
  test::TempProgramDir dir;
  EXPECT_FALSE(picture.LoadFromFile(dir.file("missing.emf")));
}

TEST(EmfPicture, ARecordCutShortEndsThePictureWithWhatCameBefore) {
  std::string bytes = Frame()
                          .Brush(1, 0, kRedBgr)
                          .Select(1)
                          .Poly(kPolygon16, {{0, 0}, {10, 0}, {10, 10}, {0, 10}})
                          .Poly(kPolygon16, {{50, 50}, {90, 50}, {90, 90}, {50, 90}})
                          .Bytes();
  // The last polygon's record claims more bytes than the file holds.
  const std::size_t last = bytes.size() - 20 - (28 + 16);
  bytes[last + 5] = 0x7F;
  TMetafilePicture picture;
  ASSERT_TRUE(picture.LoadFromBytes(bytes));
  EXPECT_EQ(picture.FigureCount(), 1u);
}

}  // namespace
}  // namespace pendrel::platform
