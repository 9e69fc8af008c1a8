// A figure in one section of a settings file: the kind's default settings
// ("Ini/Chart_Figure_*.ini", section "Options"), the figures of a task or
// figure file ("Primitive" + index) and the charting panel's copy.
#include <algorithm>
#include <optional>

#include "figures/primitive.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/os.h"

namespace pendrel {

namespace {

template <class T>
using Missing = std::optional<T>;
// Passed as the default of a key, this makes an absent key leave the field as it is; any other
// default replaces the field's value.
constexpr std::nullopt_t kKept = std::nullopt;

// Counts that size every repaint of a figure: a file cannot make them
// larger than the Charting Tool window allows.
constexpr std::int32_t kMaxGannSquareProlong = 1000;
constexpr std::int32_t kMaxSpiralCycles = 10000;
constexpr std::int32_t kMaxEllipseFigureOrder = 100;
constexpr std::int32_t kMaxFanLines = 100;
constexpr std::int32_t kMaxPlanetaryLines = 10000;
constexpr std::int32_t kMaxCycleProlong = 100;
constexpr std::int32_t kMaxTextSize = 300;

// Whether the section holds the key at all (an empty value included).
bool HasKey(const TSpecIniFile& ini, const std::string& section, const char* key) {
  // The control character serves as a default that no ordinary setting equals, so getting it back
  // means the key is absent. An empty value differs from it and counts as present.
  static const std::string kAbsent(1, '\x03');
  return ini.ReadString(section, key, kAbsent) != kAbsent;
}

// Offers the same method names as TIniReader, so that one key list serves both directions. The
// defaults and upper limits in that list are accepted and ignored here: a value is written as the
// figure holds it, even above its limit.
struct TIniWriter {
  static constexpr bool kReading = false;
  // Both members are references, so the file and the section name must outlive the visitor;
  // WriteIni and ReadIni keep it only for the length of their own call.
  TSpecIniFile& ini;
  const std::string& section;

  void Bool(const char* key, bool& v, Missing<bool> = kKept) { ini.WriteBool(section, key, v); }
  void Int(const char* key, std::int32_t& v, Missing<std::int32_t> = kKept,
           std::optional<std::int32_t> = std::nullopt) {
    ini.WriteInteger(section, key, v);
  }
  void Byte(const char* key, std::uint8_t& v, Missing<std::uint8_t> = kKept) {
    ini.WriteInteger(section, key, v);
  }
  void Float(const char* key, double& v) { ini.WriteFloat(section, key, v); }
  void Style(const char* key, TLineStyle& v) { ini.WriteString(section, key, LineStyleToText(v)); }
  void Levels(const char* key, TRatioTable& v) {
    ini.WriteString(section, key, LevelTableToText(v));
  }
  template <std::size_t N>
  void Text(const char* key, TShortText<N>& v) {
    ini.WriteString(section, key, v.str());
  }
  void Text(const char* key, std::string& v, Missing<std::string> = kKept) {
    ini.WriteString(section, key, v);
  }
  void Set(const char* key, std::bitset<256>& v, Missing<std::bitset<256>> = kKept) {
    ini.WriteSet(section, key, v);
  }
  void Ints(const char* key, std::array<std::int32_t, 10>& v) {
    ini.WriteIntegerArray(section, key, v);
  }
};

// Fills the fields from the section. For an absent key the field takes the default named in the
// key list, or keeps its present value when none is named, so the result depends on what the
// figure held before.
struct TIniReader {
  static constexpr bool kReading = true;
  const TSpecIniFile& ini;
  const std::string& section;
  bool with_levels;

  void Bool(const char* key, bool& v, Missing<bool> missing = kKept) {
    v = ini.ReadBool(section, key, missing.value_or(v));
  }
  void Int(const char* key, std::int32_t& v, Missing<std::int32_t> missing = kKept,
           std::optional<std::int32_t> top = std::nullopt) {
    v = ini.ReadInteger(section, key, missing.value_or(v));
    // Only the upper end is limited: 20000 spiral cycles in a file become 10000, while a negative
    // count passes through unchanged.
    if (top) v = std::min(v, *top);
  }
  // A file value of 300 therefore arrives as 44.
  void Byte(const char* key, std::uint8_t& v, Missing<std::uint8_t> missing = kKept) {
    // A byte keeps the low byte of what the file holds, as the record does.
    v = static_cast<std::uint8_t>(ini.ReadInteger(section, key, missing.value_or(v)));
  }
  // The field is both the fallback and the target, so an absent key changes nothing.
  void Float(const char* key, double& v) { ini.ReadFloat(section, key, v, v); }
  void Style(const char* key, TLineStyle& v) {
    // Without the test for the key, an absent one would hand an empty text to the parser in place
    // of leaving the style alone.
    if (HasKey(ini, section, key)) TextToLineStyle(ini.ReadString(section, key, ""), v);
  }
  void Levels(const char* key, TRatioTable& v) {
    // A level whose integer field does not read keeps its default; the
    // levels after it are still read.
    if (with_levels && HasKey(ini, section, key))
      TextToLevelTable(ini.ReadString(section, key, ""), v, TBadLevel::KeepDefault);
  }
  template <std::size_t N>
  void Text(const char* key, TShortText<N>& v) {
    v = ini.ReadString(section, key, v.str());
  }
  void Text(const char* key, std::string& v, Missing<std::string> missing = kKept) {
    v = ini.ReadString(section, key, missing.value_or(v));
  }
  void Set(const char* key, std::bitset<256>& v, Missing<std::bitset<256>> missing = kKept) {
    // The fallback is copied out first, so that filling v cannot disturb the value it falls back
    // on.
    const std::bitset<256> base = missing.value_or(v);
    ini.ReadSet(section, key, base, v);
  }
  void Ints(const char* key, std::array<std::int32_t, 10>& v) {
    const std::array<std::int32_t, 10> base = v;
    ini.ReadIntegerArray(section, key, base, v);
  }
};

// Every key of a figure's section in the order written; a reader tests each
// kind condition on the Kind it has just read.
template <class V>
void VisitKeys(TPrimitive& f, V& v) {
  v.Bool("Use", f.Use);
  // Kind stands near the top because the blocks further down depend on it. Moved below them, a
  // reader would choose the blocks by the kind the figure had before.
  v.Int("Kind", f.Kind);
  v.Int("TimeBar", f.TimeBar);
  v.Int("ClickCount", f.ClickCount);
  // The key names are the file format and keep their spelling: a renamed key is absent from files
  // already saved, and its setting silently falls back.
  v.Int("ClickProceessed", f.ClickProceessed);
  v.Bool("Locked", f.Locked);
  v.Float("price_min", f.price_min);
  v.Float("t_min", f.t_min);
  v.Float("price_max", f.price_max);
  v.Float("t_max", f.t_max);
  v.Float("price_grid", f.price_grid);
  v.Float("t_grid", f.t_grid);
  v.Float("price_grid1", f.price_grid1);
  v.Float("t_grid1", f.t_grid1);
  v.Float("price_grid2", f.price_grid2);
  v.Float("t_grid2", f.t_grid2);
  v.Style("Trend_Line", f.Trend_Line);
  v.Byte("Trend_Line_Prolong", f.Trend_Line_Prolong);
  v.Byte("FibKind", f.FibKind);
  // The reader takes this key only when with_levels is set; otherwise the figure keeps the ratios
  // it has. The writer always writes it.
  v.Levels("FibRatios", f.FibRatios);
  v.Style("Fib_Base_Line", f.Fib_Base_Line);
  v.Style("Retr_Line", f.Retr_Line);
  v.Bool("Fib_Price", f.Fib_Price);
  v.Bool("Fib_Time", f.Fib_Time);
  v.Byte("Fib_InRec_Prolong", f.Fib_InRec_Prolong);
  v.Bool("Fib_Digits", f.Fib_Digits);
  v.Bool("Fib_DigitsTime", f.Fib_DigitsTime);
  v.Text("Fib_AZ", f.Fib_AZ);
  v.Bool("Fib_InvertPrice", f.Fib_InvertPrice);
  v.Bool("Fib_InvertTime", f.Fib_InvertTime);
  v.Byte("Fib_Percent", f.Fib_Percent);
  v.Byte("Fib_Prolong", f.Fib_Prolong);
  v.Text("Ratio_128", f.Ratio_128);
  v.Bool("DrawLine_128", f.DrawLine_128);
  v.Bool("Digits_128", f.Digits_128);
  v.Bool("DigitsTime_128", f.DigitsTime_128);
  v.Bool("Draw_Price_128", f.Draw_Price_128);
  v.Bool("Draw_Time_128", f.Draw_Time_128);
  v.Style("Pitchfork_Line", f.Pitchfork_Line);
  v.Byte("Pitchfork_Kind", f.Pitchfork_Kind);
  v.Text("Pitchfork_AddRatios", f.Pitchfork_AddRatios);
  v.Bool("Pitchfork_Prolong", f.Pitchfork_Prolong);
  v.Bool("Pitchfork_Angle", f.Pitchfork_Angle);
  v.Bool("Pitchfork_50", f.Pitchfork_50);
  v.Style("Pitchfork_Angle_Style", f.Pitchfork_Angle_Style);
  v.Text("Pitchfork_Super", f.Pitchfork_Super);
  // Here an absent key means 0 and not the present value, so a section without it gives the same
  // result whatever the figure held before.
  v.Byte("Parallel_Lines_Kind", f.Parallel_Lines_Kind, 0);
  v.Bool("Draw_Diagonals", f.Draw_Diagonals, false);
  v.Text("Gan_Fan_Lines1", f.Gan_Fan_Lines1);
  v.Bool("Gan_Fan_Point_Angle", f.Gan_Fan_Point_Angle);
  v.Bool("Gan_Fan_Point_Actual_Angle", f.Gan_Fan_Point_Actual_Angle);
  v.Text("Text_Text", f.Text_Text);
  v.Int("Text_ImgIndex", f.Text_ImgIndex);
  v.Int("Text_Size", f.Text_Size, kKept, kMaxTextSize);
  v.Int("Text_Color", f.Text_Color);
  v.Set("Text_Style", f.Text_Style);
  v.Byte("Text_VerticalAlignment", f.Text_VerticalAlignment, 0);
  v.Byte("Text_ImgAlign", f.Text_ImgAlign);
  v.Byte("Text_Orientation", f.Text_Orientation);
  v.Byte("Figure_Kind", f.Figure_Kind);
  v.Style("Figure_Style", f.Figure_Style);
  v.Bool("Figure_BackGround", f.Figure_BackGround);
  v.Byte("Parallel_Line_Prolong", f.Parallel_Line_Prolong);
  v.Bool("Parallel_Line_Mirrored", f.Parallel_Line_Mirrored);
  v.Style("Parallel_Line_Base_Line", f.Parallel_Line_Base_Line);
  v.Style("Parallel_Line_Line", f.Parallel_Line_Line);
  v.Text("Parallel_Line_Additional_Ratios", f.Parallel_Line_Additional_Ratios);
  v.Bool("Gan_Fan_Mirrored", f.Gan_Fan_Mirrored);
  v.Bool("Gan_Fan_Price_Mirror", f.Gan_Fan_Price_Mirror);
  v.Byte("Gan_Fan_Scale", f.Gan_Fan_Scale);
  v.Byte("Cycle_Kind", f.Cycle_Kind);
  v.Style("Cycle_Line_Style", f.Cycle_Line_Style);
  v.Byte("Cycle_Digits", f.Cycle_Digits);
  v.Int("Cycle_Prolong_Ahead", f.Cycle_Prolong_Ahead, kKept, kMaxCycleProlong);
  v.Int("Cycle_Prolong_Back", f.Cycle_Prolong_Back, kKept, kMaxCycleProlong);
  v.Text("Cycle_SubHarm", f.Cycle_SubHarm);
  // A wave section without this key clears all overtones, and for other kinds the field is neither
  // written nor read.
  if (f.Kind == 11) v.Set("Cycle_Overtones", f.Cycle_Overtones, std::bitset<256>());
  v.Text("Advanced_Lines", f.Advanced_Lines);
  v.Byte("Advanced_Lines_Prolong", f.Advanced_Lines_Prolong);
  v.Bool("Advanced_Lines_Digits", f.Advanced_Lines_Digits);
  v.Int("Advanced_Lines_Mode", f.Advanced_Lines_Mode);
  v.Int("Pl_Time_Lines_Obj1", f.Pl_Time_Lines_Obj1);
  v.Int("Pl_Time_Lines_Obj2", f.Pl_Time_Lines_Obj2);
  v.Int("Pl_Time_Lines_Zod", f.Pl_Time_Lines_Zod);
  v.Int("Pl_Time_Lines_Point_Angle", f.Pl_Time_Lines_Point_Angle);
  v.Int("Pl_Time_Lines_MaxLines1", f.Pl_Time_Lines_MaxLines1, kKept, kMaxPlanetaryLines);
  v.Int("Pl_Time_Lines_What_Draw", f.Pl_Time_Lines_What_Draw);
  // The writer puts the steps here for every figure. The reader takes them further down, once both
  // Kind and Cycle_Kind are known, and leaves the field alone unless they are 13 and 3.
  if (!V::kReading) v.Text("Pl_Time_Lines_Steps", f.Pl_Time_Lines_Steps);
  v.Int("Bar_Color_Plus", f.Bar_Color_Plus);
  v.Int("Bar_Color_Minus", f.Bar_Color_Minus);
  v.Bool("Bar_FillOut", f.Bar_FillOut);
  // The steps are read after the bar settings, and only for the steps
  // figure.
  if (V::kReading && f.Kind == 13 && f.Cycle_Kind == 3)
    v.Text("Pl_Time_Lines_Steps", f.Pl_Time_Lines_Steps);
  // An absent key gives 0 and 5000 in the file gives 1000; both rules apply on reading only.
  v.Int("Gann_Sq_Prolong", f.Gann_Sq_Prolong, 0, kMaxGannSquareProlong);
  v.Int("Pl_Adjusted_Chart_Amount", f.Pl_Adjusted_Chart_Amount);
  v.Int("Pl_Adjusted_Chart_Location", f.Pl_Adjusted_Chart_Location);
  v.Bool("Chart_View_Scale", f.Chart_View_Scale);
  v.Byte("Counter_Kind", f.Counter_Kind, 0);
  v.Byte("Counter_FontSize", f.Counter_FontSize);
  v.Byte("Counter_Obj", f.Counter_Obj);
  v.Byte("Counter_Obj2", f.Counter_Obj2);
  v.Byte("Counter_Zod", f.Counter_Zod);
  v.Float("Counter_Scale", f.Counter_Scale);
  v.Int("Counter_Allign", f.Counter_Allign);
  v.Bool("Counter_PointXY", f.Counter_PointXY);
  v.Bool("Counter_Vew_Equdistant", f.Counter_Vew_Equdistant);
  v.Text("Counter_Vew_Harmonics", f.Counter_Vew_Harmonics);
  v.Int("Counter_Distance_Price", f.Counter_Distance_Price);
  // Every key of this block has its own default, so a section that lacks them all yields 0, 4, 1,
  // 0, 3, 0 regardless of earlier values.
  if (f.Kind == 16 || f.Kind == 17) {
    v.Int("Primitive1617_Kind", f.Primitive1617_Kind, 0);
    v.Int("Primitive1617_Val1", f.Primitive1617_Val1, 4);
    v.Int("Primitive1617_Val2", f.Primitive1617_Val2, 1);
    v.Int("Primitive1617_Val3", f.Primitive1617_Val3, 0);
    v.Int("Primitive1617_Val4", f.Primitive1617_Val4, 3);
    v.Int("Primitive1617_Val5", f.Primitive1617_Val5, 0);
  }
  if (f.Kind == 25) {
    // The empty default keeps a script name from an earlier use of the figure from being taken for
    // this one. The name must be read before MouseSettings is called with it, and ClickCount was
    // read far above, so a count set by the script is the one that remains.
    v.Text("ScriptFN", f.ScriptFN, std::string());
    // The script may change the click count; a count that does not read
    // leaves the one read, and the reading goes on.
    if (V::kReading) f.MouseSettings(f.ScriptFN);
  }
  if (f.Kind == 22) {
    v.Int("PlLines_Kind", f.PlLines_Kind);
    // An absent key gives 1 and 250 in the file is cut to 100.
    v.Int("PlLines_H", f.PlLines_H, 1, kMaxFanLines);
    // The default sets the ten lowest bits, so members 0 to 9 are selected when the section does
    // not say.
    v.Set("PlLines_Obj", f.PlLines_Obj, std::bitset<256>(0x3FF));
    v.Int("PlLines_ScaleObj", f.PlLines_ScaleObj, 0);
    v.Int("PlLines_Zod", f.PlLines_Zod, 0);
    v.Int("PlLines_Scale", f.PlLines_Scale);
    v.Bool("PlLines_Mirror", f.PlLines_Mirror, false);
    v.Bool("PlLines_PlusMinus", f.PlLines_PlusMinus, false);
    v.Int("PlLines_BasisObj", f.PlLines_BasisObj);
    v.Int("PlLines_Allign", f.PlLines_Allign, 0);
    v.Int("PlLines_Width", f.PlLines_Width, 1);
    v.Ints("PlLines_Color", f.PlLines_Color);
  }
  if (f.Kind == 24) {
    v.Bool("PlLines1_PlusMinus", f.PlLines1_PlusMinus);
    v.Int("PlLines1_Obj", f.PlLines1_Obj);
    v.Int("PlLines1_Zod", f.PlLines1_Zod);
    v.Int("PlLines1_Scale", f.PlLines1_Scale);
    v.Bool("PlLines1_Mirror", f.PlLines1_Mirror);
    v.Int("PlLines1_Allign", f.PlLines1_Allign);
    v.Text("PlLines1_H", f.PlLines1_H);
  }
  // Second block of kind 25; the script's name and its effect on the click count are already
  // settled above.
  if (f.Kind == 25) {
    v.Bool("Free_Ellipse_View_Axis", f.Free_Ellipse_View_Axis);
    v.Text("Free_Ellipse_Harmonics", f.Free_Ellipse_Harmonics);
    v.Bool("Free_Ellipse_Draw_Figure", f.Free_Ellipse_Draw_Figure);
    v.Int("Free_Ellipse_Draw_Figure_Order", f.Free_Ellipse_Draw_Figure_Order, kKept,
          kMaxEllipseFigureOrder);
    v.Bool("Free_Ellipse_Draw_Figure_Chords", f.Free_Ellipse_Draw_Figure_Chords);
  }
  if (f.Kind == 26) {
    v.Bool("Spiral_Inverse", f.Spiral_Inverse);
    v.Int("Spiral_Function", f.Spiral_Function);
    v.Int("Spiral_Cycles", f.Spiral_Cycles, kKept, kMaxSpiralCycles);
    v.Text("Spiral_Add_Lines", f.Spiral_Add_Lines);
    v.Bool("Spiral_Axis", f.Spiral_Axis);
    v.Bool("Spiral_View_Ellipse", f.Spiral_View_Ellipse);
    v.Int("Spiral_Direction", f.Spiral_Direction);
  }
}

// Names the sub-kind part of a defaults file from the field that tells the sub-kinds of each kind
// apart. Kind 13 with Cycle_Kind 101 gives "a_101", hence Chart_Figure_13a_101.ini. Changing a
// suffix cuts the figure off from the defaults files already stored under it.
std::string SubKindSuffix(const TPrimitive& f) {
  auto n = [](int v) { return std::to_string(v); };
  switch (f.Kind) {
    case 2:
      return "_" + n(f.FibKind);
    case 7:
      return "_" + n(f.Parallel_Lines_Kind);
    case 9:
      return "_" + n(f.Text_Orientation);
    case 10:
      return "_" + n(f.Figure_Kind);
    case 11:
      return "_" + n(f.Cycle_Kind);
    case 13:
      return "a_" + n(f.Cycle_Kind);
    case 16:
    case 17:
      return "a_" + n(f.Primitive1617_Kind);
    case 22:
      return "_" + n(f.PlLines_Kind);
    case 23:
      // Sub-kinds 9 and 21 share one defaults file, so the file alone cannot tell which of them is
      // wanted.
      return f.Counter_Kind == 9 || f.Counter_Kind == 21 ? "_2d_lines" : "_" + n(f.Counter_Kind);
    case 25: {
      // Only the script's own name: a folder in ScriptFN must not move the
      // defaults file out of "Ini".
      const std::string& script = f.ScriptFN;
      const std::size_t slash = script.find_last_of("/\\");
      const std::string name = slash == std::string::npos ? script : script.substr(slash + 1);
      // The name ends at its first dot, not its last: "figs/star.v2.txt" gives "_star". A name
      // without a dot is used whole.
      return "_" + name.substr(0, name.find('.'));
    }
    default:
      return "";
  }
}

}  // namespace

// The name follows the present Kind and sub-kind fields, so these must be set before a caller asks
// for it.
std::string TPrimitive::FileName() const {
  return ProgramFilePath("Ini") + "Chart_Figure_" + std::to_string(Kind) + SubKindSuffix(*this) +
         ".ini";
}

void TPrimitive::WriteIni(TSpecIniFile& ini, const std::string& section) const {
  TIniWriter writer{ini, section};
  // The key list takes a mutable figure because the reader assigns through it. Casting const away
  // holds only as long as TIniWriter leaves its arguments alone and any change made by VisitKeys
  // itself, like the MouseSettings call, stays behind kReading. Saving the file is left to the
  // caller, as CopyFigureThroughFile does with UpdateFile.
  VisitKeys(const_cast<TPrimitive&>(*this), writer);
}

// Reads over the figure as it stands: Owner is not among the keys and stays, and so does each
// field whose key is absent and has no default of its own.
void TPrimitive::ReadIni(const TSpecIniFile& ini, const std::string& section, bool with_levels) {
  TIniReader reader{ini, section, with_levels};
  VisitKeys(*this, reader);
}

void TPrimitive::ReadKindDefaults(std::int32_t time_bar, std::uint8_t sub_kind) {
  const std::string path = platform::FindFileIgnoringCase(FileName());
  // Without a defaults file the figure is left wholly untouched; time_bar and sub_kind are not
  // applied either.
  if (path.empty()) return;
  {
    const TSpecIniFile ini(path);
    ReadIni(ini, "Options", true);
  }
  // A defaults section holds the same keys as a saved figure, anchors and layout included, so
  // those that belong to the new figure are set again after the reading. Done before it, they
  // would be overwritten.
  ResetAnchors();
  TimeBar = time_bar;
  if (Kind == 10) Figure_Kind = sub_kind;
  if (Kind == 11 || Kind == 13) Cycle_Kind = sub_kind;
  // Needed above all for the shared file of counters 9 and 21: it may have been saved by one and
  // read for the other, and the caller's sub-kind must win.
  if (Kind == 23) Counter_Kind = sub_kind;
  t_min = t_max = kNoAnchor;
}

}  // namespace pendrel
