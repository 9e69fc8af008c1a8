// One object on the wheel: where its glyph, label and retrograde mark go,
// and the radial presentation's pieces.
#include "astrology/wheel/object_glyphs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "astrology/wheel/position_labels.h"
#include "foundation/chart/glyph_tables.h"
#include "platform/text_codec.h"
#include "program_state.h"
#include "wheel_picture.h"

namespace pendrel::test {
namespace {

std::string T(const char* utf8) {
  return platform::Utf8ToCp1251(utf8);
}

class ObjectGlyph : public ProgramStateTest {
 protected:
  ObjectGlyph() {
    layout_ = kBuiltInWheelLayout1;
    picture_->Prepare(layout_, NoPositions(), 0);  // rotation 0: wheel angle 0 at nine o'clock
    picture_->State().LabelHeight = 16;
  }

  // Draws the Sun's glyph at design radius 600 and wheel angle `angle`.
  void Draw(double angle, std::string_view label, std::string_view retro, bool sides = true,
            std::string_view glyph = "") {
    const TWheelCentre c = picture_->Centre();
    DrawObjectGlyph(picture_->State(), glyph.empty() ? std::string_view(ObjectGlyphs()[0]) : glyph,
                    c.X, c.Y, c.Radius, layout_, 600, picture_->State().Rotation, angle, "QoraFont",
                    30, platform::clRed, 0, position_, box_, shift_, false, label, retro, right_,
                    lower_, sides);
  }
  // The anchor point of the glyph of Draw.
  TPoint Anchor(double angle) {
    const TWheelState& s = picture_->State();
    const TWheelGeometry g(s, WheelCentreOf(s), layout_, s.Rotation);
    return g.Point(600, g.ScreenAngle(angle));
  }
  const TDrawnText& Text(std::size_t i) const { return picture_->Texts().at(i); }
  // Plain labels are written in the chart text font.
  int Width(std::string_view text, int height, const std::string& font = "Arial") {
    platform::TCanvas& c = picture_->Canvas();
    c.font.name = font;
    c.font.bold = false;
    c.font.SetCellHeight(height);
    return c.TextWidth(text);
  }

  TWheelLayout layout_;
  std::unique_ptr<TWheelPicture> picture_ = std::make_unique<TWheelPicture>();
  TPoint position_, shift_;
  TGlyphExtent box_;
  bool right_ = true, lower_ = false;
};

TEST_F(ObjectGlyph, AtNineOClockTheLabelGoesLeftLevelWithTheTop) {
  Draw(0, "16", "");
  EXPECT_FALSE(right_);
  EXPECT_FALSE(lower_);
  ASSERT_EQ(picture_->Texts().size(), 2u);
  const TDrawnText& glyph = Text(0);
  const TPoint anchor = Anchor(0);
  // Centred on the font height across, on the text height down.
  EXPECT_EQ(glyph.X, anchor.X - 30 / 2);
  EXPECT_EQ(glyph.Y, anchor.Y - box_.Height / 2);
  EXPECT_EQ(glyph.Font.size, CellSize("QoraFont", 30));
  EXPECT_EQ(glyph.Font.color, platform::clRed);
  EXPECT_EQ(position_, (TPoint{glyph.X, glyph.Y}));
  EXPECT_GT(box_.Width, 0);
  const TDrawnText& label = Text(1);
  EXPECT_EQ(label.Text, "16");
  EXPECT_EQ(label.Font.size, CellSize("Arial", 16));
  EXPECT_EQ(label.Font.color, platform::clBlack);
  EXPECT_EQ(label.Font.name, "Arial");
  EXPECT_EQ(label.X, glyph.X - Width("16", 16));
  EXPECT_EQ(label.Y, glyph.Y - 16 / 4);
}

TEST_F(ObjectGlyph, SidesFollowTheScreenAngle) {
  const struct {
    double screen_angle;
    bool right, lower;
  } kCases[] = {{0, true, false},   {45, true, false},  {90, false, false}, {180, false, false},
                {200, false, true}, {270, false, true}, {300, true, true},  {359, true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.screen_angle);
    Draw(c.screen_angle - 180, "", "");
    EXPECT_EQ(right_, c.right);
    EXPECT_EQ(lower_, c.lower);
  }
  // Without computing them the sides stay as given.
  right_ = false, lower_ = true;
  Draw(0 - 180 + 45, "", "", /*sides=*/false);
  EXPECT_FALSE(right_);
  EXPECT_TRUE(lower_);
}

// A label that would start left of the picture (the Ascendant's beside a
// wheel that fills it) starts at its edge instead, whole.
TEST_F(ObjectGlyph, ALabelKeepsInsideThePicture) {
  const std::string label = "12345678901234567890123456789";
  Draw(0, label, "");
  ASSERT_EQ(picture_->Texts().size(), 2u);
  ASSERT_LT(Text(0).X - Width(label, 16), 0);
  EXPECT_EQ(Text(1).X, 0);
  // On the right side, the same at the right edge.
  Draw(180, label, "");
  ASSERT_TRUE(right_);
  ASSERT_EQ(picture_->Texts().size(), 4u);
  EXPECT_EQ(Text(3).X + Width(label, 16), picture_->Canvas().Painter().device()->width());
}

TEST_F(ObjectGlyph, InTheLowerHalfTheLabelStartsFourFifthsDown) {
  Draw(200 - 180, "16", "");
  EXPECT_TRUE(lower_);
  const TDrawnText& glyph = Text(0);
  EXPECT_EQ(Text(1).Y, glyph.Y + (4 * box_.Height) / 5 - 16 / 4);
}

TEST_F(ObjectGlyph, ARetrogradeGlyphOnTheRightKeepsItsLabelAtTheTop) {
  Draw(300 - 180, "16", "#");
  EXPECT_TRUE(right_);
  EXPECT_FALSE(lower_);  // cleared for the mark
  const TDrawnText& glyph = Text(0);
  EXPECT_EQ(Text(1).X, glyph.X + box_.Width);
  EXPECT_EQ(Text(1).Y, glyph.Y - 16 / 4);
  const TDrawnText& mark = Text(2);
  EXPECT_EQ(mark.Text, "#");
  EXPECT_EQ(mark.X, glyph.X + box_.Width);
  EXPECT_EQ(mark.Y, glyph.Y + 16 - 16 / 4);
  EXPECT_EQ(mark.Font.size, CellSize("QoraFont", 19));  // trunc(16 x 1.2)
  EXPECT_EQ(mark.Font.name, "QoraFont");
}

TEST_F(ObjectGlyph, TwoLineLabelsGoDownFromTheGlyphsTop) {
  // A cusp label: degrees with the sign glyph, then the minutes, all in the
  // glyph font.
  const std::string first = T("15°") + SignGlyphs()[1];
  Draw(0, first + "\x01" + "21'", "");  // left of the glyph
  ASSERT_EQ(picture_->Texts().size(), 3u);
  const TDrawnText& glyph = Text(0);
  EXPECT_EQ(Text(1).Text, first);
  EXPECT_EQ(Text(1).Font.name, "QoraFont");
  EXPECT_EQ(Text(1).Y, glyph.Y);
  EXPECT_EQ(Text(1).X, glyph.X - Width(first, 16, "QoraFont"));
  EXPECT_EQ(Text(2).Text, "21'");
  EXPECT_EQ(Text(2).X, glyph.X - Width("21'", 16, "QoraFont"));
  EXPECT_EQ(Text(2).Y, Text(1).Y + picture_->Canvas().TextHeight(first));
}

TEST_F(ObjectGlyph, WithoutAGlyphOnlyTheLabelIsWrittenAtTheAnchor) {
  Draw(300 - 180, "5", "", true, kNoGlyphText);
  ASSERT_EQ(picture_->Texts().size(), 1u);
  const TPoint anchor = Anchor(300 - 180);
  EXPECT_EQ(Text(0).X, anchor.X);
  EXPECT_EQ(Text(0).Y, anchor.Y - 16 / 4);
  // The box is object 0's glyph in the label's font, and the corner moves
  // as a glyph's would.
  EXPECT_EQ(box_.Width, Width(ObjectGlyphs()[0], 16));
  EXPECT_EQ(position_.X, anchor.X - 30 / 2);
}

TEST_F(ObjectGlyph, TallPixelsDoubleTheVerticalDistancesAndTheFontHeight) {
  Draw(45 - 180, "", "");
  const TPoint flat = Anchor(45 - 180);
  const TWheelCentre c = picture_->Centre();
  picture_ = std::make_unique<TWheelPicture>();
  picture_->Prepare(layout_, NoPositions(), 0);
  picture_->State().LabelHeight = 16;
  picture_->State().AspectX = 2;
  picture_->State().AspectY = 1;
  Draw(45 - 180, "", "");
  const TPoint tall = Anchor(45 - 180);
  EXPECT_EQ(tall.X, flat.X);
  EXPECT_NEAR(c.Y - tall.Y, 2 * (c.Y - flat.Y), 1);
  EXPECT_EQ(Text(0).Font.size, CellSize("QoraFont", 60));
}

TEST(RadialPieces, PiecesOfEachFormat) {
  const std::string& aries = SignGlyphs()[1];
  const auto pieces = [](int format, double lon) {
    const TRadialPieces p = RadialLabelPieces(format, lon);
    return std::vector<std::string>(p.Texts.begin(), p.Texts.begin() + p.Count);
  };
  using V = std::vector<std::string>;
  const double p = 15 + 20.0 / 60 + 40.0 / 3600;
  EXPECT_EQ(pieces(6, p), (V{T("15°"), aries, "21'"}));
  EXPECT_EQ(pieces(6, 15 + 59.0 / 60 + 40.0 / 3600), (V{T("15°"), aries, "59'"}));
  EXPECT_EQ(pieces(1, 10.0 / 60), (V{"1"}));
  EXPECT_EQ(pieces(5, 10.0 / 60), (V{"0", aries, "10"}));
  EXPECT_EQ(pieces(2, p), (V{T("16°")}));
  EXPECT_EQ(pieces(3, p), (V{T("15°"), "21'"}));
  EXPECT_EQ(pieces(4, p), (V{"16", aries}));
  EXPECT_EQ(pieces(6, 359.99), (V{T("29°"), SignGlyphs()[12], "59'"}));
  EXPECT_EQ(pieces(6, 359.9999999), (V{T("0°"), aries, "0'"}));
  EXPECT_EQ(pieces(0, p), V{});
  EXPECT_EQ(pieces(7, p), V{});
  EXPECT_EQ(RadialLabelPieces(5, p).SignPiece, 1);
}

class RadialGlyph : public ObjectGlyph {
 protected:
  void DrawRadial(double screen_angle, std::string_view retro = "") {
    const TWheelCentre c = picture_->Centre();
    layout_.Position_Pointer_Format = 6;
    DrawObjectGlyphRadial(picture_->State(), ObjectGlyphs()[0], c.X, c.Y, c.Radius, layout_, 600,
                          picture_->State().Rotation, screen_angle - 180, "QoraFont", 30,
                          platform::clRed, 0, position_, box_, shift_, false, "ignored", retro,
                          right_, lower_, true, 15 + 20.0 / 60 + 40.0 / 3600);
  }
};

TEST_F(RadialGlyph, PiecesRunFromTheGlyphTowardTheCentre) {
  const struct {
    double screen_angle;
    int dx, dy;  // the direction the pieces run in
  } kCases[] = {{180, 1, 0}, {0, -1, 0}, {90, 0, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.screen_angle);
    picture_ = std::make_unique<TWheelPicture>();
    picture_->Prepare(layout_, NoPositions(), 0);
    picture_->State().LabelHeight = 16;
    right_ = true, lower_ = false;
    DrawRadial(c.screen_angle, "#");
    ASSERT_EQ(picture_->Texts().size(), 5u);  // glyph, 15°, sign, 21', #
    // The glyph is centred on its width; the sides are left alone.
    const TPoint anchor = Anchor(c.screen_angle - 180);
    EXPECT_EQ(Text(0).X, anchor.X - box_.Width / 2);
    EXPECT_TRUE(right_);
    EXPECT_FALSE(lower_);
    EXPECT_EQ(Text(1).Font.name, "Arial");
    EXPECT_TRUE(Text(1).Font.bold);
    EXPECT_EQ(Text(2).Text, SignGlyphs()[1]);
    EXPECT_EQ(Text(2).Font.size, CellSize(Text(2).Font.name, 19));  // round(16 x 1.2)
    EXPECT_EQ(Text(4).Text, "#");
    const int first = (Text(1).X - Text(0).X) * c.dx + (Text(1).Y - Text(0).Y) * c.dy;
    const int last = (Text(4).X - Text(0).X) * c.dx + (Text(4).Y - Text(0).Y) * c.dy;
    // Each piece lies further toward the wheel's centre than the glyph.
    EXPECT_GT(first, 0);
    EXPECT_GT(last, first);
  }
}

}  // namespace
}  // namespace pendrel::test
