/*
 * Keeps the program's one set of charting options, moves it to and from an options file, and works
 * out the pointer's height for diagonal drawing. Reading and writing take the options as a
 * parameter, so they also work on a copy, and changes to the shared set take effect only through
 * the reference that ChartingOptions returns.
 */
#include "figures/charting_options.h"

#include <algorithm>

#include "foundation/files/settings_file.h"

namespace pendrel {

TChartingOptions& ChartingOptions() {
  // Built on the first call and kept until the program ends, so the returned reference may be
  // held.
  static TChartingOptions options;
  return options;
}

void ReadChartingOptions(const TSpecIniFile& ini, TChartingOptions& o) {
  // The clamp below turns a stored 300 into 255 and -1 into 0; the cast alone would make 44 of
  // 300.
  const char* s = kChartingOptionsSection;
  // The snap radius is a byte: a stored value is kept within it.
  o.High_Low_LookUp_D = static_cast<std::uint8_t>(
      std::clamp(ini.ReadInteger(s, "High_Low_LookUp_D", o.High_Low_LookUp_D), 0, 255));
  o.Primitive_Metka_Radius = ini.ReadInteger(s, "Primitive_Metka_Radius", o.Primitive_Metka_Radius);
  o.Primitive_Metka_Color1 = ini.ReadInteger(s, "Primitive_Metka_Color1", o.Primitive_Metka_Color1);
  o.Use_Active_Cursor = ini.ReadBool(s, "Use_Active_Cursor", o.Use_Active_Cursor);
  o.Use_Design_Hints = ini.ReadBool(s, "Use_Design_Hints", o.Use_Design_Hints);
  o.PD_Charting_Tools_MultiSelection = ini.ReadBool(s, "PD_Charting_Tools_MultiSelection", true);
  o.Primitive_Fib_Ellipse_Adjust_To =
      ini.ReadInteger(s, "Primitive_Fib_Ellipse_Adjust_To", o.Primitive_Fib_Ellipse_Adjust_To);
  o.PD_Critical_X_Cycles_For_Angle_Presentation =
      ini.ReadInteger(s, "PD_Critical_X_Cycles_For_Angle_Presentation",
                      o.PD_Critical_X_Cycles_For_Angle_Presentation);
}

void WriteChartingOptions(TSpecIniFile& ini, const TChartingOptions& o) {
  // The key names must match those in ReadChartingOptions letter for letter, or a saved value is
  // not found again.
  const char* s = kChartingOptionsSection;
  ini.WriteInteger(s, "High_Low_LookUp_D", o.High_Low_LookUp_D);
  ini.WriteInteger(s, "Primitive_Metka_Radius", o.Primitive_Metka_Radius);
  ini.WriteInteger(s, "Primitive_Metka_Color1", o.Primitive_Metka_Color1);
  ini.WriteBool(s, "Use_Active_Cursor", o.Use_Active_Cursor);
  ini.WriteBool(s, "Use_Design_Hints", o.Use_Design_Hints);
  ini.WriteBool(s, "PD_Charting_Tools_MultiSelection", o.PD_Charting_Tools_MultiSelection);
  ini.WriteInteger(s, "Primitive_Fib_Ellipse_Adjust_To", o.Primitive_Fib_Ellipse_Adjust_To);
  ini.WriteInteger(s, "PD_Critical_X_Cycles_For_Angle_Presentation",
                   o.PD_Critical_X_Cycles_For_Angle_Presentation);
}

int DiagonalPointerY(TDrawingMode mode, int x1, int y1, int pointer_x, int pointer_y) {
  // From an anchor at (100, 200) with the pointer at x 130, Up45 gives 170 and Down45 gives 230,
  // as screen y grows downwards. Left of the anchor dx is negative and the line continues on the
  // other side. Both diagonals ignore pointer_y.
  const int dx = pointer_x - x1;
  switch (mode) {
    case TDrawingMode::Up45:
      return y1 - dx;
    case TDrawingMode::Down45:
      return y1 + dx;
    default:
      return pointer_y;
  }
}

}  // namespace pendrel
