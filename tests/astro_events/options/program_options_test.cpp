/*
 * Checks the traffic between the option files and the program's settings, which are spread over
 * program-wide objects and one price table. A typical test writes ini text, calls
 * ReadProgramOptions, inspects the settings, then calls WriteProgramOptions and looks at the files
 * again. Missing files, unreadable values, keys that are read but not written and a read-only file
 * are covered, as is the exact order of keys in new files. Files A and B are read and written,
 * while C is read after them and stays untouched by a write.
 */
#include "astro_events/options/program_options.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/time/trade_time.h"
#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/ini_file.h"
#include "foundation/program/price_index_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "price/feeds/esignal_client.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Passes the same table_ to reads and writes, because some options are kept in the table and not
// in a program-wide object.
class OptionsTest : public test::ProgramStateTest {
 protected:
  static std::string FileA() { return ProgramOptionsFile(TOptionFile::A); }
  static std::string FileB() { return ProgramOptionsFile(TOptionFile::B); }
  static std::string FileC() { return ProgramOptionsFile(TOptionFile::C); }
  // Replaces the whole file, so a test that calls this twice for one path keeps only the second
  // text. The ASSERT needs a void function and ends this helper alone: the failure is recorded,
  // but the calling test goes on.
  static void Put(const std::string& file, const std::string& text) {
    ASSERT_TRUE(platform::WriteFileAtomic(file, text));
  }
  // Gives the raw bytes, so that a comparison also notices changed line ends, spacing or key
  // order, which reading through TBigIniFile could hide.
  static std::string Bytes(const std::string& file) {
    std::string bytes;
    platform::ReadFileBytes(file, bytes);
    return bytes;
  }
  // Keeps the names in the order ReadSection delivers them. The tests compare whole vectors, so a
  // moved, added or dropped key fails.
  static std::vector<std::string> Keys(const std::string& file, const std::string& section) {
    TBigIniFile ini(file);
    std::vector<std::string> keys;
    ini.ReadSection(section, keys);
    return keys;
  }
  TOptionValue Value(const char* key) {
    TProgramOption* o = FindProgramOption(key);
    EXPECT_NE(o, nullptr) << key;
    return o != nullptr ? OptionValue(*o, table_) : TOptionValue{};
  }

  // Holds settings such as DrawStyle, which arrives in History().ChartStyle.
  TFindDynamic table_;
};

TEST_F(OptionsTest, NoFilesLeaveEveryDefault) {
  // What other parts of the program might have set before: the fixed
  // defaults apply whatever the settings held.
  TChartRec& natal = ProgramCharts()[0];
  // Both names are references into ProgramCharts(), so what the read stores is visible through
  // them without fetching the charts again.
  TChartRec& stock = ProgramCharts()[2];
  natal.BirthData.Latitude = stock.BirthData.Latitude = 51.3;
  natal.BirthData.Text = stock.BirthData.Text = "London";
  natal.BirthData.TimeZone = 1.3;
  Calculation().HouseSystem = 5;
  Calculation().UseVLight = 1;
  HolidayTable().Set(7, 4, true);
  Program().DateOrder = 1;

  // No option file has been put in place, so whatever changes from here on comes from the
  // defaults.
  ReadProgramOptions(table_);
  for (const TChartRec* chart : {&natal, &stock}) {
    EXPECT_EQ(chart->BirthData.Latitude, 40.4251);
    EXPECT_EQ(chart->BirthData.Longitude, -74.0023);
    EXPECT_EQ(chart->BirthData.Text, "");
  }
  // The exchange zone -5 becomes chart 2's; chart 0 keeps its own.
  EXPECT_EQ(stock.BirthData.TimeZone, -5.0);
  // The natal zone is the exception among the chart fields set above: without its key the chart's
  // own 1.3 survives, where the latitude and the text are overwritten.
  EXPECT_EQ(natal.BirthData.TimeZone, 1.3);
  EXPECT_EQ(Calculation().HouseSystem, 0);
  EXPECT_EQ(Calculation().UseVLight, 0);
  EXPECT_FALSE(HolidayTable().IsHoliday(7, 4));
  EXPECT_EQ(Program().DateOrder, 0);
  // Every setting now holds the start value of its key; the empty trade
  // time leaves the record's fields as they were.
  for (const TProgramOption& o : ProgramOptions()) {
    // Adds the key's name to a failure message, since the comparison in the loop is the same for
    // all options.
    SCOPED_TRACE(o.Key);
    // An option without a Default has no fixed value to compare with and is passed over.
    if (o.Default && o.Key != "Trade_Time") {
      EXPECT_EQ(OptionValue(o, table_), *o.Default);
    }
  }
  // The default price index: the automatic oscillator's windows, its
  // method and the close.
  const TPriceIndexRecord& index = DefaultPriceIndex();
  EXPECT_EQ(index.RpoWindow1(), 1);
  EXPECT_EQ(index.RpoWindow2(), 10);
  EXPECT_EQ(index.RpoWindow3(), 10);
  EXPECT_EQ(index.RpoMethod(), 1);
  EXPECT_EQ(index.RpoField(), 3);
}

// Feeds well-formed, odd and unreadable values through one read, then writes them back to show
// which form each takes in the file.
TEST_F(OptionsTest, ValuesAsTheFilesHoldThem) {
  // Nearly every key tries another form of input: a decimal comma, a number too large for a byte,
  // a negative byte, hexadecimal, a word, an empty value, nan, an overlong text and a month 13.
  Put(FileA(),
      "[OPTIONS]\r\n"
      "TIME_ZONE_NATAL=5.5\r\n"
      "TIME_ZONE=2,5\r\n"
      "GraphStyle_Width=300\r\n"
      "Display_Count_Down=-1\r\n"
      "StockColor=0x1F\r\n"
      "Japanese_Density=many\r\n"
      "Screen_Heights_Chart=\r\n"
      "LONGITUDE_NATAL=nan\r\n"
      "PLACE_NATAL=" +
          std::string(90, 'p') +
          "\r\n"
          "Use_CrossHair=0\r\n"
          "Prolong_Last_Price_Bar=7\r\n"
          "Gap_Holidays=1;1@12,25@13;1@\r\n"
          "Trade_Time=1;0;8.5;15.25\r\n");
  // The second file has two sections, and its path is longer than the setting keeps. 511 tries a
  // byte that overflows outside the OPTIONS section.
  Put(FileB(),
      "[OPTIONS]\r\n"
      "DrawStyle=1\r\n"
      "Swess_Path=" +
          std::string(100, 's') +
          "\r\n"
          "MILITARY_TIME=1\r\n"
          "Paralaks_Detect=1\r\n"
          "[COLOR]\r\n"
          "TestColorGreen=511\r\n"
          "PD_Screen_BkGroundColor=0x00FFFFFF\r\n");
  ReadProgramOptions(table_);

  const ProgramFlags& p = Program();
  // Decimal hours in the file, packed in the chart.
  EXPECT_DOUBLE_EQ(ProgramCharts()[0].BirthData.TimeZone, 5.30);
  EXPECT_EQ(p.TimeZoneHours, 2.5);
  // One key feeds two places: "2,5" is kept as 2.5 decimal hours in the flags and as 2.30, meaning
  // 2 hours 30 minutes, in chart 2.
  EXPECT_DOUBLE_EQ(ProgramCharts()[2].BirthData.TimeZone, 2.30);
  // Bytes keep their low 8 bits; "0x" is hexadecimal; what does not read
  // keeps the default, and reading goes on.
  EXPECT_EQ(p.PriceLineWidth, 44);
  // The low 8 bits of -1 are 255, just as 300 - 256 leaves 44 for the line width.
  EXPECT_EQ(p.DisplayCountDown, 255);
  EXPECT_EQ(p.StockColor, 31u);
  EXPECT_EQ(p.JapaneseDensity, 125);
  // An empty value counts as unreadable, so the height stays at its default instead of becoming 0.
  EXPECT_EQ(p.MainPanelHeight, 300);
  // nan is turned down although many number parsers accept it; the longitude keeps the same
  // default as with no file.
  EXPECT_EQ(ProgramCharts()[0].BirthData.Longitude, -74.0023);
  // Texts are cut to a length that belongs to the key: 90 characters become 78 here, and 100
  // become 81 for the path below.
  EXPECT_EQ(ProgramCharts()[0].BirthData.Text, std::string(78, 'p'));
  EXPECT_EQ(Calculation().SwessPath, std::string(81, 's'));
  EXPECT_EQ(p.CrossHairCursor, 0);
  // The 7 in the file arrives as 1: for this switch a nonzero number means on and is not kept as a
  // number.
  EXPECT_EQ(p.ProlongLastPriceBar, 1);
  // Entries are month;day, each ended by @. The comma in "12,25" is accepted in place of the
  // semicolon, and "13;1" is dropped because there is no month 13; it is not turned round into
  // January 13 either.
  EXPECT_TRUE(HolidayTable().IsHoliday(1, 1));
  EXPECT_TRUE(HolidayTable().IsHoliday(12, 25));
  EXPECT_FALSE(HolidayTable().IsHoliday(1, 13));
  // The text gives the mode, the weekend switch, the opening and the close in that order. These
  // four fields are enough, though the full text is longer.
  EXPECT_EQ(DefaultTradeTime().Mode, 1);
  EXPECT_FALSE(DefaultTradeTime().NoWeekends);
  EXPECT_EQ(DefaultTradeTime().Open, 8.5);
  EXPECT_EQ(DefaultTradeTime().Close, 15.25);
  // This option reaches the table that was passed to the read, not the program flags.
  EXPECT_EQ(table_.History().ChartStyle, 1);
  EXPECT_EQ(p.TimeOrder, 1);
  EXPECT_EQ(Calculation().ParalaksDetect, 1);
  // 511 is 0x1FF, and its low 8 bits are 255.
  EXPECT_EQ(p.TestColorGreen, 255);
  EXPECT_EQ(p.ChartBackColor, 0xFFFFFFu);

  // Written back in the files' own forms.
  ASSERT_TRUE(WriteProgramOptions(table_));
  // Opened after the write, so the strings below come from what was stored and not from the text
  // put there at the start.
  TBigIniFile a(FileA());
  // The chart's packed 5.30 goes back to decimal hours, 5 + 30/60, with ten decimals.
  EXPECT_EQ(a.ReadString("OPTIONS", "TIME_ZONE_NATAL", ""), "5.5000000000");
  // The list is rebuilt from the holiday table: the comma has become a semicolon and the month 13
  // entry is gone.
  EXPECT_EQ(a.ReadString("OPTIONS", "Gap_Holidays", ""), "1;1@12;25@");
  // The file now has the value in use: the 300 the user typed is replaced by the 44 it was reduced
  // to.
  EXPECT_EQ(a.ReadString("OPTIONS", "GraphStyle_Width", ""), "44");
  EXPECT_EQ(a.ReadString("OPTIONS", "Use_CrossHair", ""), "0");
  EXPECT_EQ(a.ReadString("OPTIONS", "Trade_Time", ""), TradeTimeToText(DefaultTradeTime()));
}

// The comparison is exact, so converting the chart's zone to decimal hours and back during the
// read would be enough to fail it.
TEST_F(OptionsTest, MissingZoneLeavesTheNatalChartsBits) {
  // A zone whose decimal form does not convert back to the same bits.
  ProgramCharts()[0].BirthData.TimeZone = -3.30451;
  ReadProgramOptions(table_);
  EXPECT_EQ(ProgramCharts()[0].BirthData.TimeZone, -3.30451);
}

// Reads twice, first with the options alone and then with C added, to show which source wins for
// each window.
TEST_F(OptionsTest, OscillatorWindowsComeFromTheOptionsUnlessRpoHasThem) {
  Put(FileB(),
      "[OPTIONS]\r\n"
      "LoadAutomaticallyCreateDetrOscWin1=3\r\n"
      "LoadAutomaticallyCreateDetrOscWin2=20\r\n"
      "LoadAutomaticallyCreateDetrOscWin3=30\r\n");
  // C does not exist yet, so the windows 3, 20 and 30 go to the program flags and from there on to
  // the default price index.
  ReadProgramOptions(table_);
  EXPECT_EQ(Program().RpoWindow1, 3);
  EXPECT_EQ(Program().RpoWindow2, 20);
  EXPECT_EQ(Program().RpoWindow3, 30);
  EXPECT_EQ(DefaultPriceIndex().RpoWindow2(), 20);

  // "RPO.ini" has the last word; a window its dialog would refuse keeps the
  // option's.
  Put(FileC(),
      "[RPO]\r\nN_I_0_Smooth_Method=2\r\nN_I_0_Smooth_Field=6\r\n"
      "N_I_0_Smooth_Win1_Relative=0\r\nN_I_0_Smooth_Win2_Relative=5\r\n");
  // The second read starts again from B and then applies C. Window 1 is 0 there and is refused, so
  // 3 stays; window 2 goes from 20 to 5; window 3 has no key in C and stays 30.
  ReadProgramOptions(table_);
  EXPECT_EQ(Program().RpoWindow1, 3);
  EXPECT_EQ(Program().RpoWindow2, 5);
  EXPECT_EQ(Program().RpoWindow3, 30);
  EXPECT_EQ(Program().RpoSmoothMethod, 2);
  EXPECT_EQ(Program().RpoSmoothField, 6);
  const TPriceIndexRecord& index = DefaultPriceIndex();
  EXPECT_EQ(index.RpoWindow1(), 3);
  EXPECT_EQ(index.RpoWindow2(), 5);
  EXPECT_EQ(index.RpoWindow3(), 30);
  EXPECT_EQ(index.RpoMethod(), 2);
  // The index does not take the field from the file: the flags hold 6, while the index stays on 3,
  // the close. The method, by contrast, is passed on as 2.
  EXPECT_EQ(index.RpoField(), 3);
  // "RPO.ini" is the dialog's: the options never write it.
  const std::string rpo = Bytes(FileC());
  ASSERT_TRUE(WriteProgramOptions(table_));
  // Comparing bytes also rules out a rewrite that kept the values but changed their layout.
  EXPECT_EQ(Bytes(FileC()), rpo);
}

// A value other than the one a setting holds, of the key's type.
TOptionValue OffDefault(const TProgramOption& o, const TOptionValue& v) {
  // These two keys carry text with a format of its own, so they get valid entries; an x in front,
  // as for other texts, would not parse.
  if (o.Key == "Trade_Time") return std::string("2;0;9.25;17;3;10;5;15.5;0;0");
  if (o.Key == "Gap_Holidays") return std::string("7;4@11;28@");
  switch (o.Type) {
    case TOptionType::Integer:
      return std::get<std::int32_t>(v) + 7;
    case TOptionType::Byte:
      // Wraps within a byte, for example 250 + 7 = 257 becomes 1. Adding 7 modulo 256 cannot give
      // the old value again.
      return (std::get<std::int32_t>(v) + 7) & 0xFF;
    case TOptionType::Boolean:
      return !std::get<bool>(v);
    case TOptionType::Float:
      // Adds no more than two decimals, so the new value still fits the decimal text in the file;
      // the comparison after the round trip is exact.
      return std::get<double>(v) + 0.25;
    case TOptionType::Text:
      // An empty text becomes "x", so the test never depends on an empty value being read back.
      return "x" + std::get<std::string>(v);
  }
  // Reached only by a type outside the five cases, since each of them returns.
  return v;
}

// Changes the written options, stores them, puts the old values back and reads. An option passes
// when the read alone brings its changed value back.
TEST_F(OptionsTest, EveryWrittenKeyReadsBack) {
  std::vector<TOptionValue> start, chosen;
  // start and chosen run parallel to ProgramOptions() and are matched by index later, so each
  // option adds one entry to both, even when it is left unchanged.
  for (TProgramOption& o : ProgramOptions()) {
    start.push_back(OptionValue(o, table_));
    if (o.File != TOptionFile::C && o.Written)
      SetOptionValue(o, table_, OffDefault(o, start.back()));
    // Taken from the setting and not from OffDefault, because the read must restore what the
    // setting really held after it was set.
    chosen.push_back(OptionValue(o, table_));
  }
  ASSERT_TRUE(WriteProgramOptions(table_));
  // Without this step the settings would still hold the chosen values, and a key that the read
  // ignored would pass unnoticed.
  for (std::size_t i = 0; i < start.size(); ++i)
    SetOptionValue(ProgramOptions()[i], table_, start[i]);
  ReadProgramOptions(table_);
  for (std::size_t i = 0; i < start.size(); ++i) {
    const TProgramOption& o = ProgramOptions()[i];
    // Options from C, and those that are only read, were not changed above and have nothing to
    // prove here.
    if (o.File == TOptionFile::C || !o.Written) continue;
    SCOPED_TRACE(o.Key);
    // Guards the next check: if setting the option had no effect, reading back an equal value
    // would show nothing.
    EXPECT_NE(chosen[i], start[i]);
    EXPECT_EQ(OptionValue(o, table_), chosen[i]);
  }
}

// Starts without files, so the order seen is the one in which the write adds keys. A newly written
// option has to be entered in these lists at its place.
TEST_F(OptionsTest, NewFilesListTheKeysInOrder) {
  ASSERT_TRUE(WriteProgramOptions(table_));
  EXPECT_EQ(Keys(FileA(), "OPTIONS"), (std::vector<std::string>{
                                          "TIME_ZONE",
                                          "TIME_ZONE_NATAL",
                                          "LATITUDE_NATAL",
                                          "LONGITUDE_NATAL",
                                          "PLACE_NATAL",
                                          "LATITUDE_STOCK",
                                          "LONGITUDE_STOCK",
                                          "PLACE_STOCK",
                                          "DrawTimeGrid",
                                          "DrawTimeGrid_Style",
                                          "DrawTimeGrid_Color",
                                          "Time_Scale_Dencity1",
                                          "Use_CrossHair",
                                          "STOCK_DIRECTORY",
                                          "STOCK_PAGE_INDEX",
                                          "STOCK_StrGridEquitiesRow",
                                          "Trade_Time",
                                          "Gap_Holidays",
                                          "CurrentSiderialMode",
                                          "Chinese_Window",
                                          "GraphStyle_Width",
                                          "StockColor",
                                          "Use_Active_Cursor",
                                          "Use_Design_Hints",
                                          "Primitive_Metka_Radius",
                                          "Japanese_Density",
                                          "ULE_In_Main_Window",
                                          "ULE_Result_Color",
                                          "Mouse_Speed_Screen1",
                                          "Mouse_Speed_Cursor",
                                          "Prolong_Last_Price_Bar",
                                          "Prolong_Last_Price_Bar_Width",
                                          "Display_Count_Down",
                                          "Expand_MaxV_For_Close",
                                          "Expand_MinV_For_Close",
                                          "LBC_View_Left_Margin_For_MinV_MaxV",
                                          "ResultColor",
                                          "Screen_Proportions_Left_Digits",
                                          "Screen_Proportions_Time_HRect_FontSize",
                                          "Screen_Proportions_Digits_Position",
                                          "Screen_Heights_Chart",
                                          "Screen_Heights_Volume",
                                          "Screen_Heights_Indicator",
                                          "Screen_Heights_SS",
                                          "Screen_Heights_Solutions",
                                          "View_Focus_Center",
                                          "PD_Fuzzy_Membership_Function",
                                          "PD_Update_Spectrum_When_LBC_Changed",
                                          "PD_Use_Fast_Ephemeris",
                                      }));
  // "BT_BackUp_After_N_Steps" and the two keys are only read.
  EXPECT_EQ(Keys(FileB(), "OPTIONS"), (std::vector<std::string>{
                                          "TIME_STYLE",
                                          "MILITARY_TIME",
                                          "FONT_NAME",
                                          "FONT_SIZE",
                                          "FONT_STYLE",
                                          "PREDICT_SPAN",
                                          "DownloadWithoutTZDialog",
                                          "DrawStyle",
                                          "AngleScale_Incline",
                                          "Time_Scale_Weekend_Color",
                                          "LoadAutomaticallyCreateDetrOsc",
                                          "LoadAutomaticallyCreateDetrOscWin1",
                                          "LoadAutomaticallyCreateDetrOscWin2",
                                          "LoadAutomaticallyCreateDetrOscWin3",
                                          "Use_Swiss_Ephem_Status",
                                          "Swess_Path",
                                          "House_System",
                                          "Paralaks_Detect",
                                          "Use_V_Light",
                                          "Mean_Moon_Node",
                                          "Planetary_Hours_Algorithm",
                                          "Rising_Algorithm_Use_Refraction",
                                          "Effic_Test_Value_Kind1",
                                          "GetInvolvedPrices_TBeg",
                                          "GetInvolvedPrices_TEnd",
                                          "GetInvolvedPrices_TBeg_Index",
                                          "GetInvolvedPrices_TEnd_Index",
                                          "GraphBarColorPlus",
                                          "GraphBarColorMinus",
                                          "Exclude_Weekends_In_NN",
                                          "UseForVerify",
                                          "PD_Users_Level",
                                          "PD_Use_Astronomy",
                                          "ULE_SupOptimiztion_For_Wavelets",
                                          "BT_Image_W",
                                          "BT_Image_H",
                                          "BT_Image_Q",
                                          "BT_Strictly_Style",
                                          "Volume_Rect_Part",
                                          "DETRENDED_ZIGZAG_BASIS",
                                          "PD_AlphaBlendValue_Use",
                                          "PD_AlphaBlendValue",
                                          "Spectrum_FastSolutionModel",
                                          "High_Low_LookUp_D",
                                          "Primitive_Metka_Color",
                                          "Primitive_D_Selected",
                                          "Primitive_Fib_Ellipse_Adjust_To",
                                          "PD_Vertical_Scale_Step",
                                          "PD_Charting_Tools_MultiSelection",
                                          "PD_LBC_Draw_Style",
                                          "PD_Critical_X_Cycles_For_Angle_Presentation",
                                          "PD_Set_LBC_On_Last_Bar_When_Download",
                                      }));
  // The colours share file B with the options but have a section of their own, whose order is
  // checked separately.
  EXPECT_EQ(Keys(FileB(), "COLOR"),
            (std::vector<std::string>{"LearningColorRed", "LearningColorGreen", "TestColorBlue",
                                      "TestColorGreen", "VerifyingIntervalDensity",
                                      "LearningColor_Blue", "TestColor_Red", "PD_LearningColor",
                                      "PD_TestingColor", "PD_Screen_BkGroundColor"}));
  // The write must not create C either, not merely leave an existing one alone.
  EXPECT_FALSE(std::filesystem::exists(FileC()));
}

// Covers options that are read but not written: a changed setting must not reach the file, and the
// user's own lines must outlast a write.
TEST_F(OptionsTest, KeysOnlyReadStayAsTheUserSetThem) {
  Put(FileB(),
      "[OPTIONS]\r\nBT_BackUp_After_N_Steps=12\r\nFeed_Application_Key=user-feed-key\r\n"
      "Model_Protection_Key=user-model-key\r\n");
  ReadProgramOptions(table_);
  EXPECT_EQ(Program().BT_BackUp_After_N_Steps, 12);
  EXPECT_EQ(FeedApplicationKey(), "user-feed-key");
  EXPECT_EQ(ModelProtectionKey(), "user-model-key");
  // Memory and file now differ, 99 against 12. Finding 12 after the write shows that the key was
  // skipped and not rewritten with an equal value.
  Program().BT_BackUp_After_N_Steps = 99;
  ASSERT_TRUE(WriteProgramOptions(table_));
  TBigIniFile b(FileB());
  EXPECT_EQ(b.ReadString("OPTIONS", "BT_BackUp_After_N_Steps", ""), "12");
  EXPECT_EQ(b.ReadString("OPTIONS", "Feed_Application_Key", ""), "user-feed-key");

  // The built-in values are never stored in the clear.
  FeedApplicationKey() = kDefaultFeedApplicationKey;
  ModelProtectionKey() = DefaultModelProtectionKey();
  // With both files gone the write has to create them, so their whole content comes from this one
  // call.
  std::filesystem::remove(FileA());
  std::filesystem::remove(FileB());
  ASSERT_TRUE(WriteProgramOptions(table_));
  for (const std::string& file : {FileA(), FileB()}) {
    const std::string bytes = Bytes(file);
    // Searches the bytes of the whole file and not one key, so the value would be found under any
    // name or section.
    EXPECT_EQ(bytes.find(kDefaultFeedApplicationKey), std::string::npos) << file;
    EXPECT_EQ(bytes.find(DefaultModelProtectionKey()), std::string::npos) << file;
  }
}

// One file that cannot be written makes the result false, but must not keep the other from being
// written.
TEST_F(OptionsTest, ReadOnlyFileIsLeftAndTheOtherWritten) {
  Put(FileA(), "[OPTIONS]\r\nTIME_ZONE=3\r\n");
  const std::string before = Bytes(FileA());
  ASSERT_EQ(::chmod(FileA().c_str(), 0444), 0);
  // Differs from the 3 in the file, so an unwanted write would change its bytes.
  Program().TimeZoneHours = 4;
  // Has to exist before the write, so that the message is recorded here.
  platform::TestDialogs dialogs;
  EXPECT_FALSE(WriteProgramOptions(table_));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "The file " + FileA() + " is read only!");
  EXPECT_EQ(Bytes(FileA()), before);
  // The ten colour keys are in B, which shows that the write went on after A had failed.
  EXPECT_EQ(Keys(FileB(), "COLOR").size(), 10u);
  ::chmod(FileA().c_str(), 0644);
}

}  // namespace
}  // namespace pendrel
