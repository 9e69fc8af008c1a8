#include "figures/ui/tool_pages/owner_drawn_items.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "common/test_images.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// Columns of the picture that hold a drawn pixel.
std::vector<bool> DrawnColumns(const QImage& picture) {
  std::vector<bool> columns(static_cast<std::size_t>(picture.width()));
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      if (qAlpha(picture.pixel(x, y)) != 0) columns[static_cast<std::size_t>(x)] = true;
  return columns;
}

TEST(OwnerDrawnItemsTest, EachProlongationModeHasItsOwnPicture) {
  // Which ends of the picture the line reaches: mode 0 both ways, 1 and 4
  // forward (right), 2 and 5 backward (left), 3 the segment only.
  struct Case {
    int mode;
    bool left, right;
  };
  const Case cases[] = {{0, true, true},   {1, false, true}, {2, true, false},
                        {3, false, false}, {4, false, true}, {5, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::vector<bool> columns = DrawnColumns(ProlongPicture(c.mode));
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns[1], c.left);
    EXPECT_EQ(columns[columns.size() - 2], c.right);
  }
  EXPECT_NE(ProlongPicture(1), ProlongPicture(4));  // from the first or the second anchor
  EXPECT_NE(ProlongPicture(2), ProlongPicture(5));
  EXPECT_TRUE(ProlongPicture(6).isNull());
}

TEST(OwnerDrawnItemsTest, TheFocusedProlongationItemIsLightBlueWithARedTriangle) {
  for (bool focused : {false, true}) {
    SCOPED_TRACE(focused);
    QImage image = test::White(80, kProlongItemHeight);
    {
      QPainter painter(&image);
      DrawProlongItem(painter, 0, image.rect(), focused);
    }
    const std::uint32_t ground = focused ? 0xFFA128 : platform::clWhite;
    EXPECT_EQ(test::At(image, 78, 1), ground);
    EXPECT_EQ(test::At(image, 2, kProlongItemHeight / 2), focused ? platform::clRed : ground);
    EXPECT_EQ(test::At(image, 12, 1), ground);  // the triangle is 9 pixels wide
  }
}

TEST(OwnerDrawnItemsTest, ALevelItemShowsItsColourAndALineSample) {
  TRatioLevel level = DefaultRatioTable()[0];
  level.PenColor = platform::clRed;
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    QImage image = test::White(120, 16);
    {
      QPainter painter(&image);
      DrawLevelItem(painter, level, image.rect(), selected, Qt::white);
    }
    EXPECT_EQ(test::At(image, 0, 0), selected ? 0xFFD8D5u : platform::clWhite);
    EXPECT_EQ(test::At(image, 117, 8), platform::clRed);  // the sample line reaches the right
  }
}

}  // namespace
}  // namespace pendrel
