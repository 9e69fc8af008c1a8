/*
 * Moves the astrology settings between memory and the ini files. One template per group names each
 * key and passes the live setting to either a TSettingsReader or a TSettingsWriter, so both
 * directions use the same sections, keys and order. ReadAstroSettings and WriteAstroSettings run
 * the chosen groups on one file; ReadSystemSettings and WriteSystemSettings run SystemKeys and
 * FontKeys on a file each. The values sit in program-wide objects behind accessor functions, so a
 * read takes effect in place.
 */
#include "astrology/settings/astro_settings.h"

#include <algorithm>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astrology/settings/astro_options.h"
#include "astrology/settings/rulership_file.h"
#include "astrology/settings/settings_io.h"
#include "astrology/wheel/wheel_layout.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr char kZodiac[] = "ZODIAC";
constexpr char kOptions[] = "OPTIONS";
constexpr char kCalculation[] = "CALCULATION";

// Text limits of the stored settings: the Swiss Ephemeris folders and the
// place names.
constexpr std::size_t kFolderMax = 80;
constexpr std::size_t kPlaceMax = kBirthDataTextMax;

// Section "ZODIAC" of both option-group files. The colour of the cardinal
// cusps is kept only in the colour palette files.
template <class Io>
void WheelColourKeys(Io& io) {
  // Reached both as a group of its own and from DisplayGroup. A call that asks for both groups
  // passes these keys twice through the same file, with the same values.
  TWheelColors& c = WheelColors();
  io.Color(kZodiac, "ColorsColor_SkyColor", c.Color_SkyColor);
  io.Color(kZodiac, "ColorsColor_Circle", c.Color_Circle);
  io.Color(kZodiac, "ColorsColor_Deg_Metka", c.Color_Deg_Metka);
  // The key strings are the file format and differ from the field names in places, here in the
  // capital L. A respelled key would no longer find the stored colour, and the colour in force
  // would stay.
  io.Color(kZodiac, "ColorsColor_PLanets_Metka_Chart1", c.Color_Planets_Metka_Chart1);
  io.Color(kZodiac, "ColorsColor_PLanets_Metka_Chart2", c.Color_Planets_Metka_Chart2);
  io.Color(kZodiac, "Color_Second_Wheel_Filler", c.Color_Second_Wheel_Filler);
  io.Color(kZodiac, "ColorsColor_ZodiacColor1", c.Color_ZodiacColor1);
  io.Color(kZodiac, "ColorsColor_ZodiacColor2", c.Color_ZodiacColor2);
  io.Color(kZodiac, "ColorsColor_ZodiacColor3", c.Color_ZodiacColor3);
  io.Color(kZodiac, "ColorsColor_ZodiacColor4", c.Color_ZodiacColor4);
}

template <class Io>
void DisplayGroup(Io& io) {
  TAstroSettings& s = AstroSettings();
  TZodiacOptions& wheel = ZodiacOptions();
  io.Bool("DOCUMENT_DESIGNER", "DocDesigner_Use_Printer", s.DocDesignerUsePrinter);
  io.Byte(kZodiac, "Det_0_12_or_0_24", TimeDisplayMode());
  io.Bool(kZodiac, "Left_Right_Circle", wheel.Left_Right_Circle);
  io.Bool(kZodiac, "Relative_Asc", wheel.Relative_Asc);
  io.Bool(kZodiac, "Draw_Elements", wheel.Draw_Elements);
  WheelColourKeys(io);
  // Row h and kind k form the key's ending: h = 1 and k = 4 give "Natal_OrbV_1_4", the
  // higher-harmonic orb of kind 4. The orb table file also stores kinds 0 to 4 of both tables, so
  // for those the file read last wins.
  for (int h = 0; h < 2; ++h)
    for (int k = 0; k < kKindOrbKinds; ++k) {
      const std::string cell = std::to_string(h) + "_" + std::to_string(k);
      const auto row = static_cast<std::size_t>(h), kind = static_cast<std::size_t>(k);
      io.Float("ASPECTS", "Natal_OrbV_" + cell, s.NatalOrbV[row][kind]);
      io.Float("ASPECTS", "Synastry_OrbV_" + cell, s.SynastryOrbV[row][kind]);
    }
  // The key speaks of time, but the value it carries is the date order.
  io.Byte(kOptions, "TimeStyle", Program().DateOrder);
  io.Bool(kOptions, "Draw_Info_In_Screen", s.DrawInfoInScreen);
  io.Bool(kOptions, "Point_Intercepted_Sign", wheel.Point_Intercepted_Sign);
  io.Bool(kOptions, "Point_Intercepted_House", wheel.Point_Intercepted_House);
}

template <class Io>
void CalculationGroup(Io& io) {
  DignityKeys(io, kCalculation, Dignities());
  CalculationSettings& c = Calculation();
  TAstroSettings& s = AstroSettings();
  io.Byte(kCalculation, "House_System", c.HouseSystem);
  io.Byte(kCalculation, "Helio_Cusps", c.HelioCusps);
  io.Byte(kCalculation, "Aspects_Order", c.AspectsOrder);
  io.Bool(kCalculation, "Aspects_Order_Apply_First", c.AspectsOrderApplyFirst);
  io.Integer(kCalculation, "Aspects_Apply_Width", ZodiacOptions().Aspects_Apply_Width);
  io.Integer(kCalculation, "Aspects_Separate_Width", ZodiacOptions().Aspects_Separate_Width);
  io.Integer(kCalculation, "AutoScanning_DT", s.AutoScanningDT);
  io.Bool(kCalculation, "Pars_UseDayNight", c.ParsUseDayNight);
  // The orb table file keeps this same orb in its section GEO_ASPECTS, so the file read last sets
  // it.
  io.Float(kCalculation, "DeclinationOrbis", Orbs().ParallelOrb);
  io.Bool(kCalculation, "Paralaks_Detect", c.ParalaksDetect);
  io.Bool(kCalculation, "Use_V_Light", c.UseVLight);
  io.Bool(kCalculation, "Mean_Moon_Node", c.MeanMoonNode);
  io.Bool(kCalculation, "AutoSave_Natal_Chart", s.AutoSaveNatalChart);
  io.Integer(kCalculation, "CurrentSiderialMode", Program().SiderealSystem);
  io.Text(kCalculation, "Swess_Path", c.SwessPath, kFolderMax);
  io.Text(kCalculation, "Swess_Path_Add", c.SwessPathAdd, kFolderMax);
  io.Integer(kCalculation, "Use_Swiss_Ephem_Status", c.UseSwissEphemStatus);
  io.Integer(kCalculation, "Mundane_Second_Chart_Status", s.MundaneSecondChartStatus);
  io.Byte(kCalculation, "Algorithm_Calculate_White_Moon", c.AlgorithmCalculateWhiteMoon);
  // This key and the next belong to the calculation group but sit in section OPTIONS, so writing
  // this group alone touches that section too.
  io.Byte(kOptions, "Rising_Algorithm_Kind", c.RisingAlgorithmKind);
  io.Bool(kOptions, "Rising_Algorithm_Use_Refraction", Program().RisingAlgorithmUseRefraction);
  io.Set(kCalculation, "Aspects_Set", Orbs().AspectsOn);
}

template <class Io>
void PlaceAndMasksGroup(Io& io) {
  // Written from chart 0, read into the default place alone.
  TAstroSettings& s = AstroSettings();
  auto& charts = ProgramCharts();
  // The writer is given this local copy and the reader the defaults in AstroSettings(), so reading
  // a file leaves the birth place of chart 0 as it was.
  TBirthData chart_place = charts[0].BirthData;
  constexpr bool w = Io::kWriting;
  io.Float("TIME_ZONE", "DefaultDGreen", w ? chart_place.TimeZone : s.DefaultDGreen);
  io.Float("TIME_ZONE", "DefaultLat", w ? chart_place.Latitude : s.DefaultLat);
  io.Float("TIME_ZONE", "DefaultLong", w ? chart_place.Longitude : s.DefaultLong);
  io.Text("TIME_ZONE", "DefaultPlace", w ? chart_place.Text : s.DefaultPlace, kPlaceMax);
  // Unlike the place, the masks go both ways straight through the charts: a read replaces the
  // object flags of charts 0 and 1.
  io.Words("AST1", "AST1_MASKA", charts[0].ObjectFlags);
  io.Words("AST2", "AST2_MASKA", charts[1].ObjectFlags);
}

// Tests for presence only, so a number listed twice still runs its group once.
bool Has(const std::vector<int>& groups, AstroSettingsGroup g) {
  return std::find(groups.begin(), groups.end(), static_cast<int>(g)) != groups.end();
}

template <class Io>
void OptionGroups(Io& io, const std::vector<int>& groups) {
  // The sequence is fixed here and not by the list: {2, 0} still runs the display group before the
  // place and masks.
  if (Has(groups, AstroSettingsGroup::WheelColours)) WheelColourKeys(io);
  if (Has(groups, AstroSettingsGroup::Display)) DisplayGroup(io);
  if (Has(groups, AstroSettingsGroup::Calculation)) CalculationGroup(io);
  if (Has(groups, AstroSettingsGroup::PlaceAndMasks)) PlaceAndMasksGroup(io);
}

template <class Io>
void SystemKeys(Io& io) {
  ProgramFlags& p = Program();
  OrbSettings& orbs = Orbs();
  io.Byte(kOptions, "Scale_Font_To", p.FormScalePercent);
  io.Text(kOptions, "D_Data_SaveDrive", p.ChartDataSaveDrive);
  // A drive is one letter; anything else is none.
  if (!Io::kWriting && p.ChartDataSaveDrive.size() != 1) p.ChartDataSaveDrive = " ";
  io.Text(kOptions, "D_Data_SaveDirectory", p.ChartDataSaveDirectory);
  io.Text(kOptions, "D_Data_SaveFileN", p.ChartDataSaveFileName);
  io.Integer(kOptions, "D_Data_ListBox1ItemIndex", p.ChartDataSaveRow);
  // The spelling of this key and the next is what the file holds; changing it would leave stored
  // values unread.
  io.Byte(kOptions, "OrbFifure_Kind", orbs.OrbFigureKind);
  io.Float(kOptions, "OrbFifure_DefaultExpCoof", orbs.OrbFigureExpCoof);
  io.Bool(kOptions, "OrbFigure_ForExpEqZero", orbs.OrbFigureForExpEqZero);
  io.Float("COMPUTER_LOCATION", "Location_DGreen", p.ComputerLocationZone);
  io.Float("COMPUTER_LOCATION", "Location_Lat", p.ComputerLocationLatitude);
  io.Float("COMPUTER_LOCATION", "Location_Long", p.ComputerLocationLongitude);
  io.Text("COMPUTER_LOCATION", "Location_Place", p.ComputerLocationPlace, kPlaceMax);
}

// The fonts of the aspects in use only: the table's later entries are read
// once an orb table has made them part of it.
template <class Io>
void FontKeys(Io& io) {
  // Objects count from 0, while signs and aspects count from 1, as do the numbers in their keys.
  for (int i = 0; i < 40; ++i)
    io.Glyph(kZodiac, NumberedKey("ObjectFonts", i),
             ObjectGlyphStyles()[static_cast<std::size_t>(i)]);
  for (int s = 1; s <= 12; ++s)
    io.Glyph(kZodiac, NumberedKey("ZodiacFonts", s), SignGlyphTable()[static_cast<std::size_t>(s)]);
  // On a read the count must already be right, which ReadOrbTable sees to when it sets InUse. With
  // 24 in use, the fonts of aspect 25 and later are neither read nor written, and since the font
  // file is emptied before a write, their old keys go.
  const int in_use = AspectsInUse();
  for (int j = 1; j <= in_use; ++j)
    io.Glyph(kZodiac, NumberedKey("AspectFonts", j),
             AspectGlyphStyles()[static_cast<std::size_t>(j)]);
}

// The glyph texts that drawing reads, from the style tables just read.
void RefillGlyphTexts() {
  for (std::size_t i = 0; i < 40; ++i) ObjectGlyphs()[i] = ObjectGlyphStyles()[i].glyph;
  for (std::size_t s = 1; s <= 12; ++s) {
    SignGlyphs()[s] = SignGlyphTable()[s].glyph;
    // The second set of sign glyphs comes from objects 18 to 29: sign 1 takes object 18, sign 12
    // takes object 29. The object loop above has to run first, or these would be the texts from
    // before the read.
    AltSignGlyphs()[s] = ObjectGlyphs()[17 + s];
  }
  const auto in_use = static_cast<std::size_t>(AspectsInUse());
  for (std::size_t j = 1; j <= in_use; ++j) AspectGlyphs()[j] = AspectGlyphStyles()[j].glyph;
}

// The two parts are joined as they are, so the folder must end with a path separator.
std::string SystemFile(const char* name) {
  return platform::SystemSettingsFolder() + name;
}

}  // namespace

std::array<std::string, 85> BuiltInAspectAbbreviations() {
  std::array<std::string, 85> names;
  static constexpr const char* kBuiltIn[kBuiltInAspectCount] = {
      "0",   "60", "90", "120", "180", "30",  "150", "45",  "135", "72",  "36",  "144",
      "108", "51", "40", "80",  "20",  "100", "ANT", "CTR", "18",  "PAR", "CPA", "22"};
  // The names count from 1 and kBuiltIn from 0: n = 1 takes kBuiltIn[0], "0", and n = 24 takes
  // kBuiltIn[23], "22". From 25 on the entry is "A", and entry 0 stays empty.
  for (int n = 1; n <= kAspectTableSize; ++n)
    names[static_cast<std::size_t>(n)] = n <= kBuiltInAspectCount ? kBuiltIn[n - 1] : "A";
  return names;
}

TAstroSettings& AstroSettings() {
  static TAstroSettings settings;
  return settings;
}

// Both members start empty, so callers test them before use.
TAddedObjectsHook& AddedObjectsHook() {
  static TAddedObjectsHook hook;
  return hook;
}

void ReadAstroSettings(const std::string& file_name, const std::vector<int>& groups) {
  const TSpecIniFile ini(file_name);
  TSettingsReader reader(ini);
  OptionGroups(reader, groups);
}

bool WriteAstroSettings(const std::string& file_name, const std::vector<int>& groups) {
  // The sections are not erased here, unlike in WriteSystemSettings. Saving the wheel colours
  // alone therefore leaves a CALCULATION section in the same file as it was.
  TSpecIniFile ini(file_name);
  TSettingsWriter writer(ini);
  OptionGroups(writer, groups);
  return ini.UpdateFile();
}

void ReadSystemSettings() {
  {
    // The inner block ends the life of this file object before the font file is opened.
    const TSpecIniFile system(SystemFile(kSystemSettingsFileName));
    TSettingsReader reader(system);
    SystemKeys(reader);
  }
  // Not const, because the Load hook takes the file by non-const reference.
  TSpecIniFile fonts(SystemFile(kGlyphFontFileName));
  TSettingsReader reader(fonts);
  FontKeys(reader);
  RefillGlyphTexts();
  // Calling an empty std::function throws, hence the test. The hook runs after the refill, so
  // glyph texts it sets are not overwritten by it.
  if (AddedObjectsHook().Load) AddedObjectsHook().Load(fonts);
}

void WriteSystemSettings() {
  // Comes first because the files can only be written once their folder exists.
  platform::MakeSystemSettingsFolder();
  {
    TSpecIniFile system(SystemFile(kSystemSettingsFileName));
    // After this the file holds only what SystemKeys writes from memory. Saving before
    // ReadSystemSettings has run would replace the stored settings with the start values.
    system.EraseAllSections();
    TSettingsWriter writer(system);
    SystemKeys(writer);
    system.UpdateFile();
  }
  TSpecIniFile fonts(SystemFile(kGlyphFontFileName));
  fonts.EraseAllSections();
  TSettingsWriter writer(fonts);
  FontKeys(writer);
  // Must stand between the erase and UpdateFile. The erase has removed the added objects' keys
  // too, so Save has to write all of them again each time.
  if (AddedObjectsHook().Save) AddedObjectsHook().Save(fonts);
  fonts.UpdateFile();
}

}  // namespace pendrel
