/*
 * Ties the keys of three settings files to the live settings through one table of entries, each
 * holding a getter and a setter. BuildTable fills the table once and ProgramOptions keeps it, so
 * bindings and held values last between calls. Reading a file walks the table, takes each
 * setting's present value as the fallback, parses the key and stores the result; writing walks it
 * again and puts out what the getters return. Settings that live in a higher library must be bound
 * before the read. File C has to be read after B, because B supplies the starting windows of the
 * oscillator.
 */
#include "astro_events/options/program_options.h"

#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/time/trade_time.h"
#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/price_index_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "price/feeds/esignal_client.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"

namespace pendrel {

namespace {

constexpr char kOptions[] = "OPTIONS";
constexpr char kColor[] = "COLOR";
constexpr char kRpo[] = "RPO";
// Place names as the birth data keeps them; the Swiss folder as its dialog
// does.
constexpr std::size_t kPlaceNameMax = kBirthDataTextMax;
constexpr std::size_t kSwissPathMax = 81;
// The windows of the relative oscillator that its dialog accepts.
constexpr std::int32_t kMaxOscillatorWindow = 25000;

// Integer and Byte values both travel as int32_t; a value holding another alternative makes
// std::get throw std::bad_variant_access.
std::int32_t Int(const TOptionValue& v) {
  return std::get<std::int32_t>(v);
}
// Wraps instead of clamping: 300 becomes 44 and -1 becomes 255.
std::uint8_t LowByte(const TOptionValue& v) {
  return static_cast<std::uint8_t>(Int(v) & 0xFF);
}

// The entries of one file and section, added in the order of reading.
class TableBuilder {
 public:
  // Sets the file and section for the entries added from here on; entries already in the table
  // keep theirs.
  void In(TOptionFile file, const char* section) {
    file_ = file;
    section_ = section;
  }
  // The returned reference points into the growing vector, so the next entry added may invalidate
  // it. Fixed, OnlyRead and a Range therefore have to be applied in the same statement that adds
  // the entry.
  TProgramOption& Integer(const char* key, std::optional<std::int32_t> start, TOptionAccess a) {
    return Add(key, TOptionType::Integer, Start(start), std::move(a));
  }
  TProgramOption& Byte(const char* key, std::optional<std::int32_t> start, TOptionAccess a) {
    return Add(key, TOptionType::Byte, Start(start), std::move(a));
  }
  TProgramOption& Boolean(const char* key, std::optional<bool> start, TOptionAccess a) {
    return Add(key, TOptionType::Boolean, Start(start), std::move(a));
  }
  TProgramOption& Float(const char* key, std::optional<double> start, TOptionAccess a) {
    return Add(key, TOptionType::Float, Start(start), std::move(a));
  }
  // A literal passed as start becomes a std::string at this parameter, so the variant is given a
  // text and never a bare pointer.
  TProgramOption& Text(const char* key, std::optional<std::string> start, TOptionAccess a) {
    return Add(key, TOptionType::Text, Start(start), std::move(a));
  }
  // Moves the table out of the builder, so it has to be the last call on it.
  std::vector<TProgramOption> Take() { return std::move(table_); }

 private:
  template <class T>
  static std::optional<TOptionValue> Start(const std::optional<T>& v) {
    return v ? std::optional<TOptionValue>(*v) : std::nullopt;
  }
  TProgramOption& Add(const char* key, TOptionType type, std::optional<TOptionValue> start,
                      TOptionAccess access) {
    TProgramOption& o = table_.emplace_back();
    o.File = file_;
    o.Section = section_;
    o.Key = key;
    o.Type = type;
    o.Default = start;
    o.Access = std::move(access);
    // Held gets the start value so that an unbound key answers with the right type from the
    // beginning. Without a start it stays the variant's first alternative, an int32_t of 0, which
    // would not suit a Boolean, Float or Text key; such a key needs a start or a bound access.
    if (start) o.Held = *start;
    return o;
  }

  std::vector<TProgramOption> table_;
  TOptionFile file_ = TOptionFile::A;
  const char* section_ = kOptions;
};

// A fixed entry must have a Default, because ReadFile dereferences it without a test.
TProgramOption& Fixed(TProgramOption& o) {
  o.Fixed = true;
  return o;
}
// WriteFile passes over entries marked this way; reading treats them like the rest.
TProgramOption& OnlyRead(TProgramOption& o) {
  o.Written = false;
  return o;
}

// Chart 0 keeps its zone packed (H.MMSS); the file holds decimal hours.
TOptionAccess NatalZoneAccess() {
  // The reference is kept in the table for the rest of the run, so chart 0 has to stay at the same
  // place in memory. As an example of the conversion, 5.5 hours in the file is held as 5.30 in the
  // chart.
  double& zone = ProgramCharts()[0].BirthData.TimeZone;
  return {[&zone](TFindDynamic&) -> TOptionValue { return PackedDMSToDecimal(zone); },
          [&zone](TFindDynamic&, const TOptionValue& v) {
            zone = DecimalToPackedDMS(std::get<double>(v));
          }};
}

// Captures nothing and asks for the default trade time at each call; the setting is converted to
// text and back only at the file's border.
TOptionAccess TradeTimeAccess() {
  return {[](TFindDynamic&) -> TOptionValue { return TradeTimeToText(DefaultTradeTime()); },
          [](TFindDynamic&, const TOptionValue& v) {
            TextToTradeTime(DefaultTradeTime(), std::get<std::string>(v));
          }};
}

TOptionAccess HolidaysAccess() {
  return {[](TFindDynamic&) -> TOptionValue { return HolidaysToText(HolidayTable()); },
          [](TFindDynamic&, const TOptionValue& v) {
            TextToHolidays(HolidayTable(), std::get<std::string>(v));
          }};
}

// The drawing style of the main price history.
TOptionAccess ChartStyleAccess() {
  // The history is looked up through the table argument at each call instead of by a captured
  // reference, so the style read or set belongs to the table the caller passes.
  return {
      [](TFindDynamic& table) -> TOptionValue { return std::int32_t{table.History().ChartStyle}; },
      [](TFindDynamic& table, const TOptionValue& v) { table.History().ChartStyle = LowByte(v); }};
}

// The figures' charting options live above the engine: the shell binds
// them at start.
TOptionAccess Unbound() {
  // With both functions empty, OptionValue and SetOptionValue work on the entry's Held value until
  // BindProgramOption supplies an access.
  return {};
}

// Most entries capture references to fields of the program flags, the calculation settings and
// charts 0 and 2, so those objects must outlive the table. The numbers given here are not what a
// missing key yields, except for keys marked Fixed and for unbound ones: a bound key falls back on
// what its field already holds. Changing such a number alone does not change the setting.
std::vector<TProgramOption> BuildTable() {
  ProgramFlags& p = Program();
  CalculationSettings& c = Calculation();
  TBirthData& natal = ProgramCharts()[0].BirthData;
  TBirthData& stock = ProgramCharts()[2].BirthData;
  TableBuilder b;
  using F = TOptionFile;

  b.In(F::A, kOptions);
  b.Float("TIME_ZONE", -5.0, FieldAccess(p.TimeZoneHours));
  // No start is given, since chart 0's own zone is the fallback when the key is missing.
  b.Float("TIME_ZONE_NATAL", std::nullopt, NatalZoneAccess());
  Fixed(b.Float("LATITUDE_NATAL", 40.4251, FieldAccess(natal.Latitude)));
  Fixed(b.Float("LONGITUDE_NATAL", -74.0023, FieldAccess(natal.Longitude)));
  Fixed(b.Text("PLACE_NATAL", "", FieldAccess(natal.Text, kPlaceNameMax)));
  Fixed(b.Float("LATITUDE_STOCK", 40.4251, FieldAccess(stock.Latitude)));
  Fixed(b.Float("LONGITUDE_STOCK", -74.0023, FieldAccess(stock.Longitude)));
  Fixed(b.Text("PLACE_STOCK", "", FieldAccess(stock.Text, kPlaceNameMax)));
  b.Boolean("DrawTimeGrid", false, FieldAccess(p.DrawTimeGrid));
  b.Integer("DrawTimeGrid_Style", 3, FieldAccess(p.DrawTimeGridStyle));
  b.Integer("DrawTimeGrid_Color", 8421504, FieldAccess(p.DrawTimeGridColor));
  b.Integer("Time_Scale_Dencity1", 100, FieldAccess(p.TimeScaleDensity));
  b.Boolean("Use_CrossHair", true, SwitchAccess(p.CrossHairCursor));
  b.Text("STOCK_DIRECTORY", "", FieldAccess(p.StockDirectory));
  b.Integer("STOCK_PAGE_INDEX", 0, FieldAccess(p.StockPageIndex));
  b.Integer("STOCK_StrGridEquitiesRow", 0, FieldAccess(p.StockGridEquitiesRow));
  Fixed(b.Text("Trade_Time", "", TradeTimeAccess()));
  Fixed(b.Text("Gap_Holidays", "", HolidaysAccess()));
  b.Integer("CurrentSiderialMode", 1, FieldAccess(p.SiderealSystem));
  b.Boolean("Chinese_Window", false, FieldAccess(p.ChineseWindows));
  b.Byte("GraphStyle_Width", 1, ByteAccess(p.PriceLineWidth));
  b.Integer("StockColor", 0, FieldAccess(p.StockColor));
  // Unbound keys still need a start value here, because it is what they report and write while no
  // access is bound.
  b.Boolean("Use_Active_Cursor", true, Unbound());
  b.Boolean("Use_Design_Hints", true, Unbound());
  b.Integer("Primitive_Metka_Radius", 4, Unbound());
  b.Integer("Japanese_Density", 125, FieldAccess(p.JapaneseDensity));
  b.Integer("ULE_In_Main_Window", 1, FieldAccess(p.UlePlacement));
  b.Integer("ULE_Result_Color", 8421376, FieldAccess(p.ULE_Result_Color));
  b.Integer("Mouse_Speed_Screen1", 70, FieldAccess(p.Mouse_Speed_Screen1));
  b.Integer("Mouse_Speed_Cursor", 300, FieldAccess(p.Mouse_Speed_Cursor));
  b.Boolean("Prolong_Last_Price_Bar", true, SwitchAccess(p.ProlongLastPriceBar));
  b.Integer("Prolong_Last_Price_Bar_Width", 50, FieldAccess(p.ProlongLastPriceBarWidth));
  b.Byte("Display_Count_Down", 2, ByteAccess(p.DisplayCountDown));
  b.Byte("Expand_MaxV_For_Close", 6, ByteAccess(p.ExpandMaxVForClose));
  b.Byte("Expand_MinV_For_Close", 5, ByteAccess(p.ExpandMinVForClose));
  b.Integer("LBC_View_Left_Margin_For_MinV_MaxV", 30, FieldAccess(p.LbcViewLeftMargin));
  b.Integer("ResultColor", 255, FieldAccess(p.ResultColor));
  b.Integer("Screen_Proportions_Left_Digits", 90, FieldAccess(p.PriceScaleWidth));
  b.Integer("Screen_Proportions_Time_HRect_FontSize", 9, FieldAccess(p.TimeScaleFontSize));
  b.Integer("Screen_Proportions_Digits_Position", 0, FieldAccess(p.PriceScaleSide));
  b.Integer("Screen_Heights_Chart", 300, FieldAccess(p.MainPanelHeight));
  b.Integer("Screen_Heights_Volume", 100, FieldAccess(p.VolumePanelHeight));
  b.Integer("Screen_Heights_Indicator", 100, FieldAccess(p.IndicatorPanelHeight));
  b.Integer("Screen_Heights_SS", 100, FieldAccess(p.UlePanelHeight));
  b.Integer("Screen_Heights_Solutions", 100, FieldAccess(p.SolutionPanelHeight));
  b.Integer("View_Focus_Center", 50, FieldAccess(p.ZoomAnchorPercent));
  b.Byte("PD_Fuzzy_Membership_Function", 0, ByteAccess(p.FuzzyMembershipShape));
  b.Integer("PD_Update_Spectrum_When_LBC_Changed", 1,
            FieldAccess(p.PD_Update_Spectrum_When_LBC_Changed));
  b.Boolean("PD_Use_Fast_Ephemeris", false, FieldAccess(p.PD_Use_Fast_Ephemeris));

  b.In(F::B, kOptions);
  Fixed(b.Byte("TIME_STYLE", 0, ByteAccess(p.DateOrder)));
  Fixed(b.Byte("MILITARY_TIME", 0, ByteAccess(p.TimeOrder)));
  b.Text("FONT_NAME", std::nullopt, FieldAccess(p.MainFont.Name));
  b.Integer("FONT_SIZE", std::nullopt, FieldAccess(p.MainFont.Size));
  b.Boolean("FONT_STYLE", std::nullopt, FieldAccess(p.MainFont.Bold));
  b.Integer("PREDICT_SPAN", 500, FieldAccess(p.PredictSpan));
  b.Boolean("DownloadWithoutTZDialog", false, FieldAccess(p.DownloadWithoutTZDialog));
  // Without a key in the file the main history keeps the style it has.
  b.Byte("DrawStyle", std::nullopt, ChartStyleAccess());

  // The section only labels the entries that follow. Going back to the first section further down
  // affects the order of the keys, not which file they are read from.
  b.In(F::B, kColor);
  b.Byte("LearningColorRed", 247, ByteAccess(p.LearningColorRed));
  b.Byte("LearningColorGreen", 255, ByteAccess(p.LearningColorGreen));
  b.Byte("TestColorBlue", 255, ByteAccess(p.TestColorBlue));
  b.Byte("TestColorGreen", 243, ByteAccess(p.TestColorGreen));
  b.Integer("VerifyingIntervalDensity", 70, FieldAccess(p.VerificationDensity));
  b.Byte("LearningColor_Blue", 255, ByteAccess(p.LearningColor_Blue));
  b.Byte("TestColor_Red", 255, ByteAccess(p.TestColor_Red));
  b.Integer("PD_LearningColor", 16777215, FieldAccess(p.BeforeLbcColor));
  b.Integer("PD_TestingColor", 16777215, FieldAccess(p.AfterLbcColor));
  b.Integer("PD_Screen_BkGroundColor", 13434879, FieldAccess(p.ChartBackColor));

  b.In(F::B, kOptions);
  b.Integer("AngleScale_Incline", 540, FieldAccess(p.AxisLabelAngle));
  b.Integer("Time_Scale_Weekend_Color", 65535, FieldAccess(p.TimeScaleWeekendColor));
  b.Boolean("LoadAutomaticallyCreateDetrOsc", true, FieldAccess(p.LoadAutomaticallyCreateDetrOsc));
  // These three windows also serve as the fallbacks for the window keys of file C, so they have to
  // stay in a file that is read before it.
  b.Integer("LoadAutomaticallyCreateDetrOscWin1", 1,
            FieldAccess(p.LoadAutomaticallyCreateDetrOscWin1));
  b.Integer("LoadAutomaticallyCreateDetrOscWin2", 10,
            FieldAccess(p.LoadAutomaticallyCreateDetrOscWin2));
  b.Integer("LoadAutomaticallyCreateDetrOscWin3", 10,
            FieldAccess(p.LoadAutomaticallyCreateDetrOscWin3));
  b.Integer("Use_Swiss_Ephem_Status", 1, FieldAccess(c.UseSwissEphemStatus));
  // A longer path is cut to kSwissPathMax characters when it is stored, and the cut text is what
  // gets written back.
  b.Text("Swess_Path", std::nullopt, FieldAccess(c.SwessPath, kSwissPathMax));
  Fixed(b.Byte("House_System", 0, ByteAccess(c.HouseSystem)));
  Fixed(b.Boolean("Paralaks_Detect", false, SwitchAccess(c.ParalaksDetect)));
  Fixed(b.Boolean("Use_V_Light", false, SwitchAccess(c.UseVLight)));
  Fixed(b.Boolean("Mean_Moon_Node", false, SwitchAccess(c.MeanMoonNode)));
  b.Byte("Planetary_Hours_Algorithm", 1, ByteAccess(p.PlanetaryHoursAlgorithm));
  b.Boolean("Rising_Algorithm_Use_Refraction", false, FieldAccess(p.RisingAlgorithmUseRefraction));
  b.Byte("Effic_Test_Value_Kind1", 0, ByteAccess(p.Effic_Test_Value_Kind1));
  b.Integer("GetInvolvedPrices_TBeg", -1, FieldAccess(p.GetInvolvedPrices_TBeg));
  b.Integer("GetInvolvedPrices_TEnd", 1, FieldAccess(p.GetInvolvedPrices_TEnd));
  b.Integer("GetInvolvedPrices_TBeg_Index", 0, FieldAccess(p.GetInvolvedPrices_TBeg_Index));
  b.Integer("GetInvolvedPrices_TEnd_Index", 1, FieldAccess(p.GetInvolvedPrices_TEnd_Index));
  b.Integer("GraphBarColorPlus", 65280, FieldAccess(p.GraphBarColorPlus));
  b.Integer("GraphBarColorMinus", 255, FieldAccess(p.GraphBarColorMinus));
  b.Boolean("Exclude_Weekends_In_NN", true, FieldAccess(p.ExcludeWeekendsInNN));
  b.Integer("UseForVerify", 50, FieldAccess(p.VerificationShare));
  b.Integer("PD_Users_Level", 1, FieldAccess(p.PD_Users_Level));
  b.Integer("PD_Use_Astronomy", 0, FieldAccess(p.PD_Use_Astronomy));
  b.Boolean("ULE_SupOptimiztion_For_Wavelets", true, FieldAccess(p.SupOptimizationForWavelets));
  OnlyRead(b.Integer("BT_BackUp_After_N_Steps", 0, FieldAccess(p.BT_BackUp_After_N_Steps)));
  b.Integer("BT_Image_W", 400, FieldAccess(p.BT_Image_W));
  b.Integer("BT_Image_H", 300, FieldAccess(p.BT_Image_H));
  b.Integer("BT_Image_Q", 85, FieldAccess(p.BT_Image_Q));
  b.Boolean("BT_Strictly_Style", true, FieldAccess(p.BT_Strictly_Style));
  b.Integer("Volume_Rect_Part", 35, FieldAccess(p.VolumeRectPart));
  b.Byte("DETRENDED_ZIGZAG_BASIS", 1, ByteAccess(p.DetrendedZigzagBasis));
  Fixed(b.Boolean("PD_AlphaBlendValue_Use", false, FieldAccess(p.PD_AlphaBlendValue_Use)));
  Fixed(b.Byte("PD_AlphaBlendValue", 150, ByteAccess(p.PD_AlphaBlendValue)));
  b.Byte("Spectrum_FastSolutionModel", 0, ByteAccess(p.Spectrum_FastSolutionModel));
  b.Byte("High_Low_LookUp_D", 3, Unbound());
  b.Integer("Primitive_Metka_Color", 8388736, Unbound());
  b.Integer("Primitive_D_Selected", 9, FieldAccess(p.PrimitivePickRadius));
  b.Integer("Primitive_Fib_Ellipse_Adjust_To", 0, Unbound());
  b.Integer("PD_Vertical_Scale_Step", 5, FieldAccess(p.PD_Vertical_Scale_Step));
  Fixed(b.Boolean("PD_Charting_Tools_MultiSelection", true, Unbound()));
  b.Integer("PD_LBC_Draw_Style", 0, FieldAccess(p.IntervalCaptionPlacement));
  b.Integer("PD_Critical_X_Cycles_For_Angle_Presentation", 5, Unbound());
  b.Boolean("PD_Set_LBC_On_Last_Bar_When_Download", true, FieldAccess(p.LbcAtLastBarAfterDownload));
  // The keys that once were built into the program: they are settings with
  // the built-in values as defaults, only read, so that the files never
  // hold them unless put there by hand.
  OnlyRead(b.Text("Feed_Application_Key", kDefaultFeedApplicationKey,
                  FieldAccess(FeedApplicationKey())));
  OnlyRead(b.Text("Model_Protection_Key", DefaultModelProtectionKey(),
                  FieldAccess(ModelProtectionKey())));

  // Only read; windows outside the range the oscillator's dialog accepts
  // keep the default, as that dialog's own reader does.
  b.In(F::C, kRpo);
  // Both ends of a range are allowed: 0 and 3 pass, while 4 leaves the method as it was. The range
  // is set through the reference that OnlyRead hands back.
  OnlyRead(b.Integer("N_I_0_Smooth_Method", 1, FieldAccess(p.RpoSmoothMethod))).Range = {0, 3};
  OnlyRead(b.Integer("N_I_0_Smooth_Field", 3, FieldAccess(p.RpoSmoothField))).Range = {0, 7};
  OnlyRead(b.Integer("N_I_0_Smooth_Win1_Relative", std::nullopt, FieldAccess(p.RpoWindow1)))
      .Range = {1, kMaxOscillatorWindow};
  // The lower limits differ: the first window may be 1, the second must be at least 2, and the
  // third may be 0.
  OnlyRead(b.Integer("N_I_0_Smooth_Win2_Relative", std::nullopt, FieldAccess(p.RpoWindow2)))
      .Range = {2, kMaxOscillatorWindow};
  OnlyRead(b.Integer("N_I_0_Smooth_Win3_Relative", std::nullopt, FieldAccess(p.RpoWindow3)))
      .Range = {0, kMaxOscillatorWindow};
  return b.Take();
}

// The fallback must hold the alternative that belongs to the option's type, and the result holds
// the same one. That lets ReadFile compare the result directly with the present value.
TOptionValue ReadValue(const TSpecIniFile& ini, const TProgramOption& o,
                       const TOptionValue& fallback) {
  switch (o.Type) {
    case TOptionType::Integer: {
      const std::int32_t v = ini.ReadInteger(o.Section, o.Key, Int(fallback));
      // A value outside the range is dropped, not clamped: 25001 for a window that now holds 10
      // gives 10, not 25000. The fallback itself is not checked against the range.
      return o.Range && (v < o.Range->first || v > o.Range->second) ? Int(fallback) : v;
    }
    case TOptionType::Byte:
      // Masked here as well as in the setter, so that the comparison in ReadFile sees the number
      // that would be stored. With 256 in the file the result is 0, which equals a field already
      // at 0.
      return ini.ReadInteger(o.Section, o.Key, Int(fallback)) & 0xFF;
    case TOptionType::Boolean:
      return ini.ReadBool(o.Section, o.Key, std::get<bool>(fallback));
    case TOptionType::Float: {
      const double d = std::get<double>(fallback);
      const double v = ini.ReadFloat(o.Section, o.Key, d);
      // An infinity or a NaN is replaced by the fallback, so neither gets from the file into a
      // setting.
      return std::isfinite(v) ? v : d;
    }
    case TOptionType::Text:
      return ini.ReadString(o.Section, o.Key, std::get<std::string>(fallback));
  }
  return fallback;
}

// The value's alternative must match the option's type. Byte shares the integer form, as its value
// is already an int32_t.
void WriteValue(TSpecIniFile& ini, const TProgramOption& o, const TOptionValue& v) {
  switch (o.Type) {
    case TOptionType::Integer:
    case TOptionType::Byte:
      ini.WriteInteger(o.Section, o.Key, Int(v));
      break;
    case TOptionType::Boolean:
      ini.WriteBool(o.Section, o.Key, std::get<bool>(v));
      break;
    case TOptionType::Float:
      ini.WriteFloat(o.Section, o.Key, std::get<double>(v));
      break;
    case TOptionType::Text:
      ini.WriteString(o.Section, o.Key, std::get<std::string>(v));
      break;
  }
}

void ReadFile(TOptionFile file, TFindDynamic& table) {
  const TSpecIniFile ini(ProgramOptionsFile(file));
  // Each call walks the whole table and picks out its own file's entries, so keys are handled in
  // table order within a file.
  for (TProgramOption& o : ProgramOptions()) {
    if (o.File != file) continue;
    const TOptionValue current = OptionValue(o, table);
    // For a key that is not fixed the fallback is the present value, so reading twice with the key
    // missing changes nothing. A fixed key goes back to the table's value instead, even if the
    // program has changed the setting since.
    const TOptionValue fallback = o.Fixed ? *o.Default : current;
    const TOptionValue read = ReadValue(ini, o, fallback);
    // A setting the file leaves at its value is not touched, so that a
    // converted one (chart 0's zone) keeps its bits.
    if (o.Fixed || read != current) SetOptionValue(o, table, read);
  }
}

bool WriteFile(TOptionFile file, TFindDynamic& table) {
  const std::string name = ProgramOptionsFile(file);
  // The test comes before the file is opened for writing, so a read-only file ends the call with
  // nothing changed.
  if (CheckReadOnly(name, true)) return false;
  TSpecIniFile ini(name);
  for (const TProgramOption& o : ProgramOptions())
    if (o.File == file && o.Written) WriteValue(ini, o, OptionValue(o, table));
  // The result is that of the final update, so a failure there reaches the caller of
  // WriteProgramOptions.
  return ini.UpdateFile();
}

}  // namespace

// The lambdas refer to the caller's object, not to this function's parameter, so they stay valid
// after the return for as long as that object lives.
TOptionAccess FieldAccess(std::int32_t& field) {
  return {[&field](TFindDynamic&) -> TOptionValue { return field; },
          [&field](TFindDynamic&, const TOptionValue& v) { field = Int(v); }};
}

// The bits pass through int32_t, so a value with the top bit set appears as a negative number:
// 0xFF000000 is moved as -16777216, and the setter turns it back into the same bits.
TOptionAccess FieldAccess(std::uint32_t& field) {
  return {[&field](TFindDynamic&) -> TOptionValue { return static_cast<std::int32_t>(field); },
          [&field](TFindDynamic&, const TOptionValue& v) {
            field = static_cast<std::uint32_t>(Int(v));
          }};
}

TOptionAccess FieldAccess(bool& field) {
  return {[&field](TFindDynamic&) -> TOptionValue { return field; },
          [&field](TFindDynamic&, const TOptionValue& v) { field = std::get<bool>(v); }};
}

TOptionAccess FieldAccess(double& field) {
  return {[&field](TFindDynamic&) -> TOptionValue { return field; },
          [&field](TFindDynamic&, const TOptionValue& v) { field = std::get<double>(v); }};
}

// The length counts chars, and the default npos keeps the whole text. With a limit of 81, a text
// of 90 chars keeps its first 81; the getter then returns the shortened text, which differs from
// what the file held.
TOptionAccess FieldAccess(std::string& field, std::size_t max_length) {
  return {[&field](TFindDynamic&) -> TOptionValue { return field; },
          [&field, max_length](TFindDynamic&, const TOptionValue& v) {
            field = std::get<std::string>(v).substr(0, max_length);
          }};
}

// The getter widens the byte to int32_t explicitly, which is the alternative that Int and the
// integer writer expect.
TOptionAccess ByteAccess(std::uint8_t& field) {
  return {[&field](TFindDynamic&) -> TOptionValue { return std::int32_t{field}; },
          [&field](TFindDynamic&, const TOptionValue& v) { field = LowByte(v); }};
}

// Any byte other than 0 counts as true, but the setter stores only 0 or 1. As an unfixed setting
// is set only when it differs, a byte of 5 stays 5 when the file says true.
TOptionAccess SwitchAccess(std::uint8_t& field) {
  return {[&field](TFindDynamic&) -> TOptionValue { return field != 0; },
          [&field](TFindDynamic&, const TOptionValue& v) { field = std::get<bool>(v) ? 1 : 0; }};
}

// The table is built at the first call, which takes the references to the settings at that moment.
// Later calls return the same vector, so a changed entry stays changed.
std::vector<TProgramOption>& ProgramOptions() {
  static std::vector<TProgramOption> table = BuildTable();
  return table;
}

// Searches in table order and returns the first match, whatever its file or section, so keys have
// to be unique across all three files. The pointer stays good while no entries are added or
// removed.
TProgramOption* FindProgramOption(std::string_view key) {
  for (TProgramOption& o : ProgramOptions())
    if (SameTextIgnoringCase(o.Key, std::string(key))) return &o;
  return nullptr;
}

// Only Get is tested here and only Set in SetOptionValue. An access must therefore bring both, or
// values would be stored in one place and read from another.
TOptionValue OptionValue(const TProgramOption& option, TFindDynamic& table) {
  return option.Access.Get ? option.Access.Get(table) : option.Held;
}

void SetOptionValue(TProgramOption& option, TFindDynamic& table, const TOptionValue& value) {
  if (option.Access.Set) {
    option.Access.Set(table, value);
  } else {
    // No setter stands between the value and Held here, so a Byte is cut to its low 8 bits on the
    // spot: 259 is held as 3. Other types are stored as they come.
    option.Held =
        option.Type == TOptionType::Byte ? TOptionValue(std::int32_t{LowByte(value)}) : value;
  }
}

// The value in Held is not handed to the new access. Binding after the options are read would
// leave the file's value behind in Held, and the setting would keep its own.
bool BindProgramOption(std::string_view key, TOptionAccess access) {
  TProgramOption* option = FindProgramOption(key);
  if (option == nullptr) return false;
  option->Access = std::move(access);
  return true;
}

std::string ProgramOptionsFile(TOptionFile file) {
  // The file names are appended directly, so the folder text has to end with its separator.
  const std::string folder = ProgramFilePath("");
  switch (file) {
    case TOptionFile::A:
      return folder + "DevivaViviz_v" + std::to_string(0) + ".ini";
    case TOptionFile::B:
      return folder + IniFileName();
    case TOptionFile::C:
      return folder + kRpoDefaultsFile;
  }
  return folder;
}

void ReadProgramOptions(TFindDynamic& table) {
  ReadFile(TOptionFile::A, table);
  ReadFile(TOptionFile::B, table);
  ProgramFlags& p = Program();
  // The automatic oscillator's windows are the defaults of the remembered
  // ones.
  p.RpoWindow1 = p.LoadAutomaticallyCreateDetrOscWin1;
  p.RpoWindow2 = p.LoadAutomaticallyCreateDetrOscWin2;
  p.RpoWindow3 = p.LoadAutomaticallyCreateDetrOscWin3;
  // Reads over the values just copied, so only keys present and in range replace them. With 1, 10
  // and 10 from B and only a second window of 30 in C, the windows become 1, 30 and 10.
  ReadFile(TOptionFile::C, table);
  // The index is filled after C has been read, so that it gets the final windows and method.
  TPriceIndexRecord& index = DefaultPriceIndex();
  index.SetRpoWindow1(p.RpoWindow1);
  index.SetRpoWindow2(p.RpoWindow2);
  index.SetRpoWindow3(p.RpoWindow3);
  index.SetRpoMethod(p.RpoSmoothMethod);
  // The field is 3 whatever C holds; the field read from C stays in the program flags.
  index.SetRpoField(3);
  // Chart 2 holds its zone packed while the flag stays in decimal hours: -5.5 becomes -5.30.
  // Writing takes TIME_ZONE from the flag, so a change made to chart 2's zone alone is not saved.
  ProgramCharts()[2].BirthData.TimeZone = DecimalToPackedDMS(p.TimeZoneHours);
}

bool WriteProgramOptions(TFindDynamic& table) {
  // Both results are taken before they are combined; joining the two calls directly with && would
  // skip B whenever A fails.
  const bool a = WriteFile(TOptionFile::A, table);
  const bool b = WriteFile(TOptionFile::B, table);
  return a && b;
}

}  // namespace pendrel
