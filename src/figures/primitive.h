#pragma once
// One figure drawn on the chart of a price history: up to five anchors in
// price and time, its kind and sub-kind, and the settings of every kind side
// by side (a figure reads only those of its own kind).
// Its operations are spread over figure_draw.cpp (the drawing frame),
// figure_texts.cpp (texts and rounding the kinds share), mouse_drawing.cpp
// (placing anchors), figure_picking.cpp and figure_ini.cpp; each family of
// kinds draws in its source of kinds/.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "figures/line_styles.h"
#include "figures/short_text.h"
#include "foundation/math/rect.h"
#include "foundation/program/abstract_bases.h"

namespace pendrel {

class TTime_Set;
class TSpecIniFile;
namespace platform {
class TCanvas;
}

// Marks an anchor, or one coordinate of it, that is not placed.
inline constexpr double kNoAnchor = 1e10;

// The short names of the bodies 0..11; empty for any other number (only a
// settings file can hold one).
std::string BodyShortName(std::int32_t body);

// The names of the counters' sub-kinds 0..22 ("Bars' Counter" ...); empty
// for any other number.
inline constexpr std::int32_t kCounterKindCount = 23;
std::string CounterKindName(std::int32_t counter_kind);

class TPrimitive : public TPrimitiveAbstract {
 public:
  TPrimitive(std::int32_t kind, std::int32_t time_bar, TTime_Set* owner, std::uint8_t sub_kind);

  std::string Caption() const;
  bool IsComplete() const { return ClickProceessed == ClickCount; }
  void ResetAnchors();
  bool IsDegenerate() const;
  bool IsFullHeight() const;
  double BarToTime(double t) const;
  std::int32_t DistanceGroup() const;
  void ShiftBarAnchors(std::int32_t n);

  // Draws the figure on the chart (figures/figure_draw.cpp). `panel` is the
  // price panel, `axis_strip` the time-axis strip under it; prices
  // price_bottom..price_top run up the panel and axis values
  // axis_start..axis_end across it (moments, or bar numbers when axis_mode is
  // 1). show_anchors: the figure-editing button is down. layer: 0 and 3 the
  // background passes before the price bars, 1 the foreground pass. lbc_bar:
  // the last bar at or before the learning border. Never raises.
  void Draw(platform::TCanvas& canvas, TRect panel, const TRect& axis_strip, double price_bottom,
            double price_top, double axis_start, double axis_end, std::uint8_t axis_mode,
            bool show_anchors, std::uint8_t layer, std::int32_t lbc_bar);

  // Picking and dragging (figures/figure_picking.cpp). The panel maps axis
  // values axis_start..axis_end across and prices price_bottom..price_top
  // up, as the drawing does.
  //
  // Pixels from (x, y) to the nearest anchor that picking measures (only
  // across for a figure standing on vertical lines, only up and down to the
  // level of a support line); 1e10 for another layout than the figure's, an
  // incomplete figure or one without anchors.
  double HitDistance(TRect panel, int x, int y, std::uint8_t axis_mode, double axis_start,
                     double axis_end, double price_bottom, double price_top) const;
  // Grabs the anchor nearest to the point within the program's pick
  // radius, the earlier of equally near ones; nothing when none is.
  void NearAnchor(TRect panel, std::uint8_t axis_mode, double price, double time, double axis_start,
                  double axis_end, double price_bottom, double price_top);
  // Keys held while dragging: either moves the whole figure.
  struct TMoveKeys {
    bool Shift = false;
    bool Alt = false;
  };
  // The grabbed anchor, or with Shift or Alt the whole figure, to the
  // pointer; a locked figure stays.
  void MoveGrabbed(TMoveKeys keys, double price, double time);
  void Deselect();

  // Settings files (figures/figure_ini.cpp). The kind's defaults file:
  // "Ini/Chart_Figure_" + kind + sub-kind suffix + ".ini" in the program
  // folder.
  std::string FileName() const;
  // Every key the kind keeps, in one section.
  void WriteIni(TSpecIniFile& ini, const std::string& section) const;
  // The section into the figure: a missing key, or a value that does not
  // read, keeps the field or gives the key's own missing value; one bad
  // value costs only that value. The level table is read only with
  // `with_levels`.
  void ReadIni(const TSpecIniFile& ini, const std::string& section, bool with_levels);

 private:
  // The kind's defaults file over the defaults of the record, when there is
  // one; a new figure never starts placed.
  void ReadKindDefaults(std::int32_t time_bar, std::uint8_t sub_kind);

 public:
  // Anchor n (1 first ... 5 fifth) of the record.
  double& AnchorPrice(int n);
  double& AnchorTime(int n);
  double AnchorPrice(int n) const { return const_cast<TPrimitive*>(this)->AnchorPrice(n); }
  double AnchorTime(int n) const { return const_cast<TPrimitive*>(this)->AnchorTime(n); }
  // How many anchors, from the first on, the kind's clicks place; picking
  // and dragging use the same (a support line only its second).
  int PlacedAnchorCount() const;

  // Drawing with the mouse (figures/mouse_drawing.cpp). axis_mode is the
  // chart's layout (0 by time, 1 by bar); a point offered in another layout
  // than the figure's, or to a complete figure, is ignored.
  //
  // A press (is_release false) or release: a drag-drawn figure takes an
  // anchor at either, a click-drawn one only at a release.
  void AddClickPoint(std::uint8_t axis_mode, bool is_release, double price, double time);
  // The next anchor not yet placed follows the pointer (the rubber band).
  void DragTo(std::uint8_t axis_mode, double price, double time);
  // Placed click by click rather than by one drag.
  bool IsClickDrawn() const;
  // The hint shown while the figure is drawn.
  std::string DrawingHint() const;
  // Moves the point to the lowest low or highest high within the snap
  // radius of its bar, whichever lies nearer in price.
  void SnapToSwing(double& price, double& time) const;
  // Reads the figure's script file (relative to the program folder, and
  // only inside it): its lines, upper-cased, and the click count of a line
  // "CLICKCOUNT:n". False when a CLICKCOUNT line holds no whole number
  // (the count then stays as it was) or the name leads out of the program
  // folder.
  bool MouseSettings(const std::string& script_name);

  // Identity, state and anchors.
  std::vector<std::pair<double, double>> LineMoments;
  bool Locked = false;
  double* GrabbedPrice = nullptr;
  double* GrabbedTime = nullptr;
  bool EditOnComplete = true;
  TTime_Set* Owner = nullptr;
  std::int32_t Kind = 0;
  std::int32_t TimeBar = 0;
  std::int32_t ClickCount = 0;
  std::int32_t ClickProceessed = 0;
  double price_min = kNoAnchor, t_min = kNoAnchor;
  double price_max = kNoAnchor, t_max = kNoAnchor;
  double price_grid = kNoAnchor, t_grid = kNoAnchor;
  double price_grid1 = kNoAnchor, t_grid1 = kNoAnchor;
  double price_grid2 = kNoAnchor, t_grid2 = kNoAnchor;

  // Lines, parallel lines and Fibonacci tools.
  TLineStyle Trend_Line{0x800000, 0x00FFFF, 1, 1};
  std::uint8_t Trend_Line_Prolong = 0;
  std::uint8_t Parallel_Line_Prolong = 0;
  bool Parallel_Line_Mirrored = true;
  TLineStyle Parallel_Line_Base_Line;
  TLineStyle Parallel_Line_Line;
  TShortText<100> Parallel_Line_Additional_Ratios;
  std::uint8_t FibKind = 0;
  TRatioTable FibRatios = DefaultRatioTable();
  TLineStyle Fib_Base_Line{0x808000, 0xFFFFFF, 0, 1};
  TLineStyle Retr_Line{0x0000FF, 0x00FFFF, 1, 1};
  bool Fib_Price = true;
  bool Fib_Time = true;
  std::uint8_t Fib_InRec_Prolong = 0;
  bool Fib_Digits = true;
  bool Fib_DigitsTime = false;
  bool Fib_InvertPrice = false;
  bool Fib_InvertTime = false;
  std::uint8_t Fib_Percent = 1;
  std::uint8_t Fib_Prolong = 0;
  TShortText<120> Fib_AZ;
  TShortText<255> Ratio_128 = "1.272;2.0;3.0";
  bool DrawLine_128 = true;
  bool Digits_128 = true;
  bool DigitsTime_128 = false;
  bool Draw_Price_128 = true;
  bool Draw_Time_128 = true;

  // Pitchforks, Gann tools, text and shapes.
  TLineStyle Pitchfork_Line{0x800000, 0xFFFFFF, 0, 1};
  TLineStyle Pitchfork_Angle_Style{0x0000FF, 0x00FFFF, 1, 1};
  bool Pitchfork_Angle = false;
  bool Pitchfork_50 = false;
  std::uint8_t Pitchfork_Kind = 0;
  TShortText<100> Pitchfork_AddRatios;
  TShortText<100> Pitchfork_Super;
  bool Pitchfork_Prolong = false;
  std::uint8_t Parallel_Lines_Kind = 0;
  bool Draw_Diagonals = false;
  TShortText<255> Gan_Fan_Lines1 = "1x2;1x3;1x4;1x8";
  bool Gan_Fan_Point_Angle = false;
  bool Gan_Fan_Point_Actual_Angle = false;
  bool Gan_Fan_Mirrored = true;
  std::uint8_t Gan_Fan_Scale = 0;
  bool Gan_Fan_Price_Mirror = false;
  TShortText<255> Text_Text = "Text";
  std::int32_t Text_ImgIndex = -1;
  std::int32_t Text_Size = 10;
  std::int32_t Text_Color = 0x0000FF;
  std::bitset<256> Text_Style{1};
  std::uint8_t Text_VerticalAlignment = 0;
  std::uint8_t Text_ImgAlign = 0;
  std::uint8_t Text_Orientation = 0;
  std::uint8_t Figure_Kind = 0;
  TLineStyle Figure_Style{0x800000, 0x00FFFF, 0, 1};
  bool Figure_BackGround = true;

  // Waves, planetary lines and bars, advanced levels.
  std::uint8_t Cycle_Kind = 0;
  TLineStyle Cycle_Line_Style{0x800000, 0xFFFFFF, 0, 1};
  std::uint8_t Cycle_Digits = 1;
  std::int32_t Cycle_Prolong_Ahead = 20;
  std::int32_t Cycle_Prolong_Back = 20;
  TShortText<100> Cycle_SubHarm;
  std::bitset<256> Cycle_Overtones;
  std::string Advanced_Lines = "HLC:Teal;2*HLC-H:Blue;2*HLC-L:Red";
  std::uint8_t Advanced_Lines_Prolong = 1;
  bool Advanced_Lines_Digits = true;
  std::int32_t Advanced_Lines_Mode = 0;
  std::int32_t Pl_Time_Lines_Obj1 = 2;
  std::int32_t Pl_Time_Lines_Obj2 = 2;
  std::int32_t Pl_Time_Lines_Zod = 0;
  std::int32_t Pl_Time_Lines_Point_Angle = 1;
  std::int32_t Pl_Time_Lines_MaxLines1 = 300;
  std::int32_t Pl_Time_Lines_What_Draw = 0;
  std::string Pl_Time_Lines_Steps = "15 30 45 60 75 90";
  std::int32_t Bar_Color_Plus = 0xD3FFD5;
  std::int32_t Bar_Color_Minus = 0xD3D4FF;
  bool Bar_FillOut = true;
  std::int32_t Gann_Sq_Prolong = 0;
  bool Chart_View_Scale = true;
  std::int32_t Pl_Adjusted_Chart_Amount = 3;
  std::int32_t Pl_Adjusted_Chart_Location = 2;
  std::int32_t Primitive1617_Kind = 0;
  std::int32_t Primitive1617_Val1 = 0;
  std::int32_t Primitive1617_Val2 = 0;
  std::int32_t Primitive1617_Val3 = 0;
  std::int32_t Primitive1617_Val4 = 0;
  std::int32_t Primitive1617_Val5 = 0;
  std::unique_ptr<std::vector<std::string>> ScriptLines;
  std::string ScriptFN;

  // Multi-planetary fans, counters, free ellipse, spiral.
  std::int32_t PlLines_Kind = 0;
  std::bitset<256> PlLines_Obj{0x3FF};
  bool PlLines_PlusMinus = false;
  std::int32_t PlLines_BasisObj = -1;
  std::int32_t PlLines_ScaleObj = 0;
  std::int32_t PlLines_Zod = 1;
  std::int32_t PlLines_Scale = 7;
  bool PlLines_Mirror = false;
  std::int32_t PlLines_Allign = 0;
  std::int32_t PlLines_Width = 1;
  std::int32_t PlLines_H = 0;
  std::array<std::int32_t, 10> PlLines_Color{0x4080FF, 0x808000, 0xFF0000, 0x008000, 0x0000FF,
                                             0x800080, 0x000000, 0xFF00FF, 0x197CA3, 0x808080};
  std::uint8_t Counter_Kind = 0;
  std::uint8_t Counter_FontSize = 0;
  std::uint8_t Counter_Obj = 0;
  std::uint8_t Counter_Obj2 = 0;
  std::uint8_t Counter_Zod = 0;
  std::int32_t Counter_Allign = 0;
  double Counter_Scale = 0;
  bool Counter_PointXY = false;
  bool Counter_Vew_Equdistant = false;
  TShortText<150> Counter_Vew_Harmonics;
  std::int32_t Counter_Distance_Price = 0;
  bool PlLines1_PlusMinus = false;
  std::int32_t PlLines1_Obj = 0;
  std::int32_t PlLines1_Zod = 0;
  std::int32_t PlLines1_Scale = 7;
  bool PlLines1_Mirror = false;
  std::int32_t PlLines1_Allign = 0;
  TShortText<255> PlLines1_H = "1 2 3 4";
  bool Free_Ellipse_View_Axis = true;
  TShortText<100> Free_Ellipse_Harmonics = "50% 200%";
  bool Free_Ellipse_Draw_Figure = false;
  bool Free_Ellipse_Draw_Figure_Chords = true;
  std::int32_t Free_Ellipse_Draw_Figure_Order = 5;
  bool Spiral_Inverse = false;
  std::int32_t Spiral_Function = 1;
  std::int32_t Spiral_Cycles = 10;
  TShortText<255> Spiral_Add_Lines = "120 240";
  bool Spiral_Axis = true;
  bool Spiral_View_Ellipse = true;
  std::int32_t Spiral_Direction = 0;
  TShortText<30> CaptionSuffix;
  double CounterTimeSpan = kNoAnchor, CounterPriceSpan = kNoAnchor;
  double BarStartAngle = 0, BarStep = 0;
};

}  // namespace pendrel
