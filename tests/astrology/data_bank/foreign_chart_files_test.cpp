// The chart files of other astrology programs that the converter reads and
// writes: Solar Fire ASC and Zet text files, Quick Chart columns and the
// three Solar Fire binary record layouts, and the converter's own steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/data_bank/asc_chart_file.h"
#include "astrology/data_bank/cht_chart_file.h"
#include "astrology/data_bank/foreign_chart_reader.h"
#include "astrology/data_bank/quick_chart_file.h"
#include "astrology/data_bank/zet_chart_file.h"
#include "foundation/text/packed_dms.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using Entries = std::vector<TNamedBirthData>;
using Rows = std::vector<std::string>;

// Ann, born 6 May 1970 at 13:45:30 in Bern, zone 2 hours east,
// 46°57' N, 7°26' E.
TNamedBirthData Ann() {
  TNamedBirthData e;
  e.Name = "Ann";
  e.Data.Year = 1970;
  e.Data.Month = 5;
  e.Data.Day = 6;
  e.Data.LocalTime = 13.4530;
  // Zones are positive to the east here. The ASC, Quick Chart and Solar Fire binary samples below
  // store the same zone as -2, so their readers have to turn the sign.
  e.Data.TimeZone = 2;
  e.Data.Text = "Bern";
  e.Data.Latitude = 46.57;
  e.Data.Longitude = 7.26;
  return e;
}

// Two packed values agree to 1/10000 of a degree or an hour.
void ExpectSameAngle(double a, double b, const char* what) {
  // Packed values can't be compared by their difference: 12.5959 and 13.0000 are one second apart
  // but differ by 0.4041. In decimal form a second is about 0.00028, so the tolerance still
  // catches an error of one second.
  EXPECT_NEAR(PackedDMSToDecimal(a), PackedDMSToDecimal(b), 1e-4) << what;
}

// Names and places are left out because several formats change them, by dropping quotes or keeping
// padding; the tests check those themselves.
void ExpectSameChart(const TNamedBirthData& a, const TNamedBirthData& b) {
  EXPECT_EQ(a.Data.Year, b.Data.Year);
  EXPECT_EQ(a.Data.Month, b.Data.Month);
  EXPECT_EQ(a.Data.Day, b.Data.Day);
  ExpectSameAngle(a.Data.LocalTime, b.Data.LocalTime, "time");
  ExpectSameAngle(a.Data.TimeZone, b.Data.TimeZone, "zone");
  ExpectSameAngle(a.Data.Latitude, b.Data.Latitude, "latitude");
  ExpectSameAngle(a.Data.Longitude, b.Data.Longitude, "longitude");
}

// ---- Solar Fire ASC ------------------------------------------------------

constexpr char kAnnAscLine[] = "\"Ann\",1970,5,6,13,45,30,-2.0000,\"\",\"Bern\",7.4333,46.9500";

TEST(AscChartFile, TheExampleLineIsWrittenAndReadsBack) {
  // The line holds decimal values with longitude before latitude: 7°26' becomes 7 + 26/60 =
  // 7.4333, 46°57' becomes 46.9500, and 2 hours east becomes -2.0000.
  EXPECT_EQ(AscLine(Ann()), kAnnAscLine);
  TNamedBirthData back;
  ASSERT_TRUE(ReadAscLine(kAnnAscLine, back));
  EXPECT_EQ(back.Name, "Ann");
  EXPECT_EQ(back.Data.Text, "Bern");
  EXPECT_EQ(back.Data.FurtherValue, 0);
  ExpectSameChart(back, Ann());
  // The time is stored as three whole numbers, so it comes back exactly; 7.4333 has lost digits
  // and needs the tolerance.
  EXPECT_DOUBLE_EQ(back.Data.LocalTime, 13.4530);
}

TEST(AscChartFile, FieldsAsTheLineHoldsThem) {
  struct Case {
    const char* name;
    const char* line;
    bool reads;
    const char* chart_name;
    const char* place;
  };
  // A comma inside quotes doesn't separate, but it comes out as a dot. An empty field isn't
  // counted: in that case the 6 would land in the month's place and the zone in the seconds'
  // place. Blanks are accepted before a number but not after an integer.
  const Case cases[] = {
      {"comma inside quotes", "\"Smith, John\",1970,5,6,13,45,30,5,\"EST\",\"Here, there\",1,2",
       true, "Smith. John", "Here. there"},
      {"field 9 holds anything", "\"A\",1970,5,6,1,2,3,0,no quotes at all,\"P\",1,2", true, "A",
       "P"},
      {"leading blanks in numbers", "\"A\", 1970, 5, 6, 1, 2, 3, -1.5,\"\",\"P\", 1.25, -2", true,
       "A", "P"},
      {"an empty field shifts the rest",
       "\"Ann\",1970,,6,13,45,30,-2.0000,\"\",\"Bern\",7.4333,46.95", false, "", ""},
      {"a month that is no integer", "\"A\",1970,May,6,1,2,3,0,\"\",\"P\",1,2", false, "", ""},
      {"a blank after an integer", "\"A\",1970,5 ,6,1,2,3,0,\"\",\"P\",1,2", false, "", ""},
      {"no latitude", "\"A\",1970,5,6,1,2,3,0,\"\",\"P\",1", false, "", ""},
      {"a zone that is no number", "\"A\",1970,5,6,1,2,3,x,\"\",\"P\",1,2", false, "", ""},
      {"an empty line", "", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNamedBirthData e;
    ASSERT_EQ(ReadAscLine(c.line, e), c.reads);
    // What a failed reading leaves in e is not part of the test.
    if (!c.reads) continue;
    EXPECT_EQ(e.Name, c.chart_name);
    EXPECT_EQ(e.Data.Text, c.place);
  }
  TNamedBirthData e;
  ASSERT_TRUE(ReadAscLine("\"A\", 1970, 5, 6, 1, 2, 3, -1.5,\"\",\"P\", 1.25, -2", e));
  EXPECT_DOUBLE_EQ(e.Data.LocalTime, 1.0203);
  EXPECT_DOUBLE_EQ(e.Data.TimeZone, 1.30);  // 1.5 hours west of Greenwich read as east
  // 1.25 degrees are 1°15', packed as 1.15.
  EXPECT_DOUBLE_EQ(e.Data.Longitude, 1.15);
  EXPECT_DOUBLE_EQ(e.Data.Latitude, -2);
}

TEST(AscChartFile, TheFirstLineIsAlwaysDroppedAndBadLinesAreListedWhole) {
  const std::string bad = "\"Bad\",1970,,6,13,45,30,-2.0000,\"\",\"Bern\",7.4333,46.9500";
  Entries entries;
  Rows errors;
  // Four lines with mixed ends: the first is dropped, the second fails and the last two read, the
  // final one without any line end.
  ReadAscText(std::string(kAnnAscLine) + "\r\n" + bad + "\r\n" + kAnnAscLine + "\n" + kAnnAscLine,
              entries, errors);
  // The first line is taken for the header even though it is a chart.
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(errors, Rows{bad});

  // Each assignment gives back the variable itself, so the lists are emptied and then passed for
  // filling.
  ReadAscText(std::string(kAscHeaderLine) + "\r\n", entries = {}, errors = {});
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(errors.empty());
  ReadAscText("", entries, errors);
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(ProgramDirTest, AscFilesRoundTripWithLongNamesAndQuotes) {
  TNamedBirthData quoted = Ann();
  quoted.Name = "The \"Great\" One";
  quoted.Data.Text = "New \"York\"";
  // Zone, latitude and longitude are all negative in this chart, so a sign lost or turned once too
  // often on the way shows.
  quoted.Data.TimeZone = -5.30;
  quoted.Data.Latitude = -33.5215;
  quoted.Data.Longitude = -70.3959;
  TNamedBirthData longer = Ann();
  // Longer than the 100 characters a chart record of the program keeps; the ASC file has to hold
  // the name whole.
  longer.Name = std::string(240, 'n');
  const Entries charts = {Ann(), quoted, longer};
  // The extension of the given path is replaced: asked for charts.txt, the writer makes
  // charts.ASC.
  ASSERT_TRUE(WriteAscFile(charts, dir_.file("charts.txt")));
  const std::string text = ReadFileBytes(dir_.file("charts.ASC"));
  // The header line is needed, since the reader drops the first line whatever it holds; without it
  // Ann would be lost.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), kAscHeaderLine);
  EXPECT_NE(text.find(std::string("\r\n") + kAnnAscLine + "\r\n"), std::string::npos);

  int format = kForeignAsc;
  Entries back;
  Rows errors;
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("charts.ASC"), format, back, errors));
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) ExpectSameChart(back[i], charts[i]);
  // Quotes delimit the fields, so those inside a name or place are dropped and don't come back.
  EXPECT_EQ(back[1].Name, "The Great One");
  EXPECT_EQ(back[1].Data.Text, "New York");
  EXPECT_EQ(back[2].Name, longer.Name);
}

TEST(AscChartFile, ATimeBeforeMidnightKeepsItsSignOnEveryPart) {
  // Only a bad source file has one; its fields still add up to it again.
  TNamedBirthData e = Ann();
  // The 70 minutes are kept as they are and not carried into the hours, which would give -5.10.
  e.Data.LocalTime = -4.70;
  TNamedBirthData back;
  ASSERT_TRUE(ReadAscLine(AscLine(e), back));
  EXPECT_NEAR(back.Data.LocalTime, -4.70, 1e-9);
  // The whole hours are 0 and can't carry a sign. If the minutes didn't have it, this would come
  // back as 0.30.
  e.Data.LocalTime = -0.30;
  ASSERT_TRUE(ReadAscLine(AscLine(e), back));
  EXPECT_NEAR(back.Data.LocalTime, -0.30, 1e-9);
}

// ---- Zet -----------------------------------------------------------------

constexpr char kAnnZetLine[] =
    "Ann; 6.5.1970 ; 13:45:30; 02:00; Bern; 46\xB0"
    "57'00\"N; 07\xB0"
    "26'00\"E";

TEST(ZetChartFile, TheExampleLineIsWrittenAndReadsBack) {
  // Unlike in ASC, the zone keeps the program's sign and latitude comes before longitude. The
  // expected literals are split after \xB0 because a hex escape takes in every hex digit that
  // follows, so the 5 and 7 of 57 would become part of it.
  EXPECT_EQ(ZetLine(Ann()), kAnnZetLine);
  TNamedBirthData back;
  ASSERT_TRUE(ReadZetLine(kAnnZetLine, back));
  EXPECT_EQ(back.Name, "Ann");
  // Only the semicolons separate: the blank after one belongs to the place.
  EXPECT_EQ(back.Data.Text, " Bern");
  ExpectSameChart(back, Ann());
  EXPECT_DOUBLE_EQ(back.Data.LocalTime, 13.4530);
  EXPECT_DOUBLE_EQ(back.Data.Latitude, 46.57);
  EXPECT_DOUBLE_EQ(back.Data.Longitude, 7.26);
}

TEST(ZetChartFile, FieldsAsTheLineHoldsThem) {
  struct Case {
    const char* name;
    const char* line;
    bool reads;
    double time, zone, latitude, longitude;
  };
  // The sign of an angle comes from a capital S or W alone: "-10°" with N reads as 10.2030, and a
  // small s leaves the value positive. The sign of a zone covers its minutes too, so -03:30 is
  // -3.30. Seconds may be missing from the time, the zone and the angles, but minutes may not.
  const Case cases[] = {
      {"no seconds",
       "A; 1.2.2000 ; 13:45; 02:00; P; 10\xB0"
       "20'30\"N; 005\xB0"
       "06'07\"E",
       true, 13.45, 2, 10.2030, 5.0607},
      {"a zone west",
       "A; 1.2.2000 ; 13:45:10; -03:30; P; 10\xB0"
       "20'30\"S; 5\xB0"
       "06'07\"W",
       true, 13.4510, -3.30, -10.2030, -5.0607},
      {"zone seconds",
       "A;1.2.2000;1:2:3;4:05:06;P;1\xB0"
       "2'N;3\xB0"
       "4'E",
       true, 1.0203, 4.0506, 1.02, 3.04},
      {"a minus sign is no hemisphere",
       "A; 1.2.2000 ; 1:02; 0:00; P;-10\xB0"
       "20'30\"N;-5\xB0"
       "06'E",
       true, 1.02, 0, 10.2030, 5.06},
      {"a small s is no hemisphere",
       "A; 1.2.2000 ; 1:02; 0:00; P; 10\xB0"
       "20's; 5\xB0"
       "06'w",
       true, 1.02, 0, 10.20, 5.06},
      {"no minutes of longitude",
       "A; 1.2.2000 ; 1:02; 0:00; P; 10\xB0"
       "20'N; 5\xB0"
       "E",
       false, 0, 0, 0, 0},
      {"no minute",
       "A; 1.2.2000 ; 13; 02:00; P; 1\xB0"
       "2'N; 3\xB0"
       "4'E",
       false, 0, 0, 0, 0},
      {"a date of two parts",
       "A; 1.2000 ; 13:45; 02:00; P; 1\xB0"
       "2'N; 3\xB0"
       "4'E",
       false, 0, 0, 0, 0},
      {"zone hours that are no number",
       "A; 1.2.2000 ; 13:45; x:30; P; 1\xB0"
       "2'N; 3\xB0"
       "4'E",
       false, 0, 0, 0, 0},
      {"an empty line", "", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNamedBirthData e;
    ASSERT_EQ(ReadZetLine(c.line, e), c.reads);
    if (!c.reads) continue;
    EXPECT_NEAR(e.Data.LocalTime, c.time, 1e-9);
    EXPECT_NEAR(e.Data.TimeZone, c.zone, 1e-9);
    EXPECT_NEAR(e.Data.Latitude, c.latitude, 1e-9);
    EXPECT_NEAR(e.Data.Longitude, c.longitude, 1e-9);
  }
}

TEST(ZetChartFile, ZonesAndHemispheresAreWrittenSoThatTheyReadBack) {
  struct Case {
    const char* name;
    double zone, latitude, longitude;
    const char* zone_text;
    const char* place_text;
  };
  // N and E stand for values above zero, so zero itself is written with S and W. It still reads
  // back equal, because minus zero and zero compare as the same number.
  const Case cases[] = {
      {"west", -3.30, 10, 20, "; -03:30; ",
       "10\xB0"
       "00'00\"N; 20\xB0"
       "00'00\"E"},
      {"zero", 0, 0, 0, "; 00:00; ",
       "00\xB0"
       "00'00\"S; 00\xB0"
       "00'00\"W"},
      // The whole hours of -0:30 are 0: the sign is the zone's.
      {"half an hour west", -0.30, -0.30, -0.30, "; -00:30; ",
       "00\xB0"
       "30'00\"S; 00\xB0"
       "30'00\"W"},
      {"east", 5.45, 55.4530, 137.3700, "; 05:45; ",
       "55\xB0"
       "45'30\"N; 137\xB0"
       "37'00\"E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNamedBirthData e = Ann();
    e.Data.TimeZone = c.zone;
    e.Data.Latitude = c.latitude;
    e.Data.Longitude = c.longitude;
    const std::string line = ZetLine(e);
    // The text searched for includes the separators on both sides, so an extra digit or a
    // misplaced sign in the zone would not pass.
    EXPECT_NE(line.find(c.zone_text), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(c.place_text)) << line;
    TNamedBirthData back;
    ASSERT_TRUE(ReadZetLine(line, back));
    EXPECT_NEAR(back.Data.TimeZone, c.zone, 1e-9);
    EXPECT_NEAR(back.Data.Latitude, c.latitude, 1e-9);
    EXPECT_NEAR(back.Data.Longitude, c.longitude, 1e-9);
  }
}

TEST_F(ProgramDirTest, ZetFilesKeepSemicolonsOutOfNamesAndPlaces) {
  TNamedBirthData odd = Ann();
  // A semicolon kept in the name would split it into two fields and move all the later ones along.
  odd.Name = "Ann; the second";
  odd.Data.Text = "Bern; Switzerland";
  TNamedBirthData longer = Ann();
  longer.Name = std::string(240, 'z');
  longer.Data.Text = std::string(78, 'p');
  const Entries charts = {odd, longer, Ann()};
  ASSERT_TRUE(WriteZetFile(charts, dir_.file("out.ZET")));
  // The path asked for ends in .ZET, and the file is written as .ZBS. The 28 characters are the 14
  // of the name without its semicolon, the date with its separators and the first digit of the
  // hour.
  EXPECT_EQ(ReadFileBytes(dir_.file("out.ZBS")).substr(0, 28), "Ann the second; 6.5.1970 ; 1");
  int format = kForeignZet;
  Entries back;
  Rows errors;
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("out.ZBS"), format, back, errors));
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) ExpectSameChart(back[i], charts[i]);
  EXPECT_EQ(back[0].Name, "Ann the second");
  // The blank in front is the one after the separator, which stays with the place.
  EXPECT_EQ(back[0].Data.Text, " Bern Switzerland");
  EXPECT_EQ(back[1].Name, longer.Name);
  // The blank after the semicolon takes one of the place's 78 characters.
  EXPECT_EQ(back[1].Data.Text, " " + std::string(77, 'p'));
}

// ---- Quick Chart ---------------------------------------------------------

// A Quick Chart line with each field in its columns.
struct QuickLine {
  std::string name = "Ann";
  std::string month = "MAY";
  std::string day = " 6";
  std::string year = "1970";
  std::string hour = "01";
  std::string minute = "45";
  std::string second = "30";
  std::string half = "PM";
  std::string zone_hours = " -2";
  std::string zone_minutes = "00";
  std::string lon_degrees = "007";
  std::string lon_hemisphere = "E";
  std::string lon_minutes = "26";
  std::string lon_seconds = "00";
  std::string latitude = "46N57'00";

  std::string Text() const {
    // These 66 blanks are the columns before the latitude. The latitude is appended, not placed,
    // because its degrees can have two or three digits.
    std::string s(66, ' ');
    const auto put = [&s](std::size_t column, const std::string& field) {
      // Columns are counted from 1, so column 24 is index 23. The replacement is as long as what
      // it covers, so the line keeps its length as long as a field fits; a short one leaves blanks
      // behind it.
      s.replace(column - 1, field.size(), field);
    };
    put(1, name);
    put(24, month);
    put(28, day);
    put(32, year);
    put(36, hour);
    // Plain indexing counts from 0: this colon is in column 38, between the hour and the minute.
    s[37] = ':';
    put(39, minute);
    s[40] = ':';
    put(42, second);
    put(45, half);
    put(51, zone_hours);
    s[53] = ':';
    put(55, zone_minutes);
    put(57, lon_degrees);
    put(60, lon_hemisphere);
    put(61, lon_minutes);
    put(64, lon_seconds);
    return s + latitude;
  }
};

TEST(QuickChartFile, ReadsTheColumns) {
  TNamedBirthData e;
  ASSERT_TRUE(ReadQuickChartLine(QuickLine{}.Text(), e));
  // The name keeps the blanks that pad its 23 columns.
  EXPECT_EQ(e.Name, "Ann" + std::string(20, ' '));
  // The line has no columns for a place, so the text stays empty.
  EXPECT_EQ(e.Data.Text, "");
  // Also covers the half of day: 01:45:30 PM has to become 13:45:30.
  ExpectSameChart(e, Ann());
  EXPECT_DOUBLE_EQ(e.Data.Latitude, 46.57);
  EXPECT_DOUBLE_EQ(e.Data.Longitude, 7.26);
}

TEST(QuickChartFile, FieldsByTheirColumns) {
  struct Case {
    const char* name;
    // Changes a few fields of a line that is otherwise Ann's, so a case names just what differs. A
    // lambda without captures converts to this plain pointer.
    void (*change)(QuickLine&);
    bool reads;
    int month;
    double time, zone, latitude, longitude;
  };
  // An hour of 12 counts as 0 before AM or PM is applied: 12:05 AM is 0.05, 12:05 PM is 12.05 and
  // 11:59:59 PM is 23.5959. Zones are positive to the west, so 5:00 gives -5. In -0:30 the hours
  // are 0 as a number, so the sign has to be taken from the text.
  const Case cases[] = {
      {"mac is March", [](QuickLine& l) { l.month = "mac"; }, true, 3, 13.4530, 2, 46.57, 7.26},
      {"12:05 AM",
       [](QuickLine& l) {
         l.hour = "12";
         l.minute = "05";
         l.second = "00";
         l.half = "am";
       },
       true, 5, 0.05, 2, 46.57, 7.26},
      {"12:05 PM",
       [](QuickLine& l) {
         l.hour = "12";
         l.minute = "05";
         l.second = "00";
       },
       true, 5, 12.05, 2, 46.57, 7.26},
      {"11:59:59 PM",
       [](QuickLine& l) {
         l.hour = "11";
         l.minute = "59";
         l.second = "59";
       },
       true, 5, 23.5959, 2, 46.57, 7.26},
      {"zone 5:00 west", [](QuickLine& l) { l.zone_hours = "  5"; }, true, 5, 13.4530, -5, 46.57,
       7.26},
      {"zone -5:30",
       [](QuickLine& l) {
         l.zone_hours = " -5";
         l.zone_minutes = "30";
       },
       true, 5, 13.4530, 5.30, 46.57, 7.26},
      {"zone -0:30",
       [](QuickLine& l) {
         l.zone_hours = " -0";
         l.zone_minutes = "30";
       },
       true, 5, 13.4530, 0.30, 46.57, 7.26},
      {"three digits of latitude", [](QuickLine& l) { l.latitude = "040N25'30"; }, true, 5, 13.4530,
       2, 40.2530, 7.26},
      {"two digits of latitude", [](QuickLine& l) { l.latitude = "40N25'30"; }, true, 5, 13.4530, 2,
       40.2530, 7.26},
      {"south and west",
       [](QuickLine& l) {
         l.latitude = "33s52'10";
         l.lon_hemisphere = "w";
       },
       true, 5, 13.4530, 2, -33.5210, -7.26},
      {"a month not in the table", [](QuickLine& l) { l.month = "MAI"; }, false, 0, 0, 0, 0, 0},
      {"a half of day other than AM or PM", [](QuickLine& l) { l.half = "XM"; }, false, 0, 0, 0, 0,
       0},
      {"a blank after the day", [](QuickLine& l) { l.day = "6 "; }, false, 0, 0, 0, 0, 0},
      {"no latitude seconds", [](QuickLine& l) { l.latitude = "40N25'"; }, false, 0, 0, 0, 0, 0},
      {"latitude degrees that are no number", [](QuickLine& l) { l.latitude = "4xN25'30"; }, false,
       0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuickLine line;
    c.change(line);
    TNamedBirthData e;
    ASSERT_EQ(ReadQuickChartLine(line.Text(), e), c.reads) << line.Text();
    if (!c.reads) continue;
    EXPECT_EQ(e.Data.Month, c.month);
    EXPECT_NEAR(e.Data.LocalTime, c.time, 1e-9);
    EXPECT_NEAR(e.Data.TimeZone, c.zone, 1e-9);
    EXPECT_NEAR(e.Data.Latitude, c.latitude, 1e-9);
    EXPECT_NEAR(e.Data.Longitude, c.longitude, 1e-9);
  }
}

TEST(QuickChartFile, FailedLinesAreListedWholeAndTheOthersRead) {
  const std::string good = QuickLine{}.Text();
  Entries entries;
  Rows errors;
  // The first line is read as a chart, since this format has no header to drop. An empty line
  // between others is a failed line, but the last line end doesn't begin another one.
  ReadQuickChartText(good + "\r\n\r\nshort line\r\n" + good + "\r\n", entries, errors);
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(errors, (Rows{"", "short line"}));
}

// ---- Solar Fire binary ---------------------------------------------------

// A record of `size` bytes with fields put at their offsets.
class ChtRecord {
 public:
  // The zero bytes also end the texts: Text writes no terminator, so a name shorter than its field
  // relies on the zeros after it.
  explicit ChtRecord(std::size_t size) : bytes_(size, '\0') {}
  ChtRecord& Text(std::size_t at, const std::string& text) {
    // Replaces as many bytes as it writes, so the record keeps its size and the later offsets stay
    // right.
    bytes_.replace(at, text.size(), text);
    return *this;
  }
  ChtRecord& Byte(std::size_t at, int v) {
    bytes_[at] = static_cast<char>(v);
    return *this;
  }
  ChtRecord& Int16(std::size_t at, int v) {
    const auto x = static_cast<std::int16_t>(v);
    // Copied bytewise because fields such as the one at 83 have odd offsets, where a direct 16-bit
    // store could be misaligned. The bytes are in the machine's own order.
    std::memcpy(bytes_.data() + at, &x, 2);
    return *this;
  }
  ChtRecord& Single(std::size_t at, float v) {
    std::memcpy(bytes_.data() + at, &v, 4);
    return *this;
  }
  // Refers into the record: on a temporary, as in AnnV12().Bytes(), it holds only until the end of
  // the full expression.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Ann in the version 1-2 layout: the longitude minutes field as given.
ChtRecord AnnV12(int lon_minutes = 26, int lon_hemisphere = -1, int lat_hemisphere = -1) {
  ChtRecord r(kChtV12RecordBytes);
  // The zone is a decimal number counted positive to the west, so 2 hours east is -2.
  r.Text(0, "Ann").Text(34, "Bern").Single(74, -2.0f);
  r.Int16(83, 6).Int16(85, 5).Int16(87, 1970).Int16(89, 13).Int16(91, 45).Int16(93, 30);
  // A hemisphere word of -1 stands for east here and for north in the latitude below.
  r.Int16(95, 7).Int16(97, lon_minutes).Int16(99, lon_hemisphere);
  r.Int16(101, 46).Int16(103, 57).Int16(105, lat_hemisphere);
  return r;
}

ChtRecord AnnV34(int lat_seconds = 0) {
  ChtRecord r(kChtV34RecordBytes);
  r.Text(5, "Ann").Text(35, "Bern").Single(75, -2.0f);
  // Date and time are single bytes in this layout except for the year, which doesn't fit into one.
  r.Byte(84, 6).Byte(85, 5).Int16(86, 1970).Byte(88, 13).Byte(89, 45).Byte(90, 30);
  // The two hemisphere bytes work in opposite ways: 0 at 91 means east, while 1 at 95 means north.
  r.Byte(91, 0).Byte(92, 7).Byte(93, 26).Byte(94, 0);
  r.Byte(95, 1).Byte(96, 46).Byte(97, 57).Byte(98, lat_seconds);
  return r;
}

ChtRecord AnnV5() {
  ChtRecord r(kChtV5RecordBytes);
  r.Text(2, "Ann").Text(52, "Bern");
  // Angles are decimal degrees in this layout, and longitude is positive to the west, so 7°26'
  // east is stored as a negative number. Latitude is positive to the north.
  r.Single(92, -(7 + 26 / 60.0f)).Single(96, 46 + 57 / 60.0f);
  r.Int16(100, 1970).Byte(102, 5).Byte(103, 6).Byte(104, 13).Byte(105, 45).Byte(106, 30);
  r.Single(107, -2.0f);
  return r;
}

std::string Repeat(const ChtRecord& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += r.Bytes();
  return s;
}

TEST(ChtChartFile, EachLayoutReadsAnn) {
  struct Case {
    const char* name;
    int format;
    std::string bytes;
  };
  // Versions 3-4 and 5 begin with a header as long as one record, which must not be counted as a
  // chart; versions 1-2 start with the first chart.
  const ChtRecord header(kChtV5RecordBytes);
  const Case cases[] = {
      {"versions 1-2", kForeignChtV12, AnnV12().Bytes()},
      {"versions 3-4", kForeignChtV34, ChtRecord(kChtV34RecordBytes).Bytes() + AnnV34().Bytes()},
      {"version 5", kForeignChtV5, header.Bytes() + AnnV5().Bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entries entries;
    Rows errors;
    ReadChtBytes(c.bytes, c.format, entries, errors);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(entries[0].Name, "Ann");
    EXPECT_EQ(entries[0].Data.Text, "Bern");
    EXPECT_EQ(entries[0].Data.FurtherValue, 0);
    ExpectSameChart(entries[0], Ann());
  }
}

TEST(ChtChartFile, VersionOneTwoMinutesAndHemispheres) {
  struct Case {
    const char* name;
    int minutes, lon_hemisphere, lat_hemisphere;
    double longitude, latitude;
  };
  // The minutes word can hold seconds too: 3015 is 30'15" and gives 7.3015, while 30 is just
  // minutes and gives 7.30.
  const Case cases[] = {
      {"minutes", 30, -1, -1, 7.30, 46.57},
      {"minutes and seconds", 3015, -1, -1, 7.3015, 46.57},
      {"west and south", 26, 0, 0, -7.26, -46.57},
      {"any word but -1", 26, 1, 5, -7.26, -46.57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entries entries;
    Rows errors;
    ReadChtBytes(AnnV12(c.minutes, c.lon_hemisphere, c.lat_hemisphere).Bytes(), kForeignChtV12,
                 entries, errors);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NEAR(entries[0].Data.Longitude, c.longitude, 1e-9);
    EXPECT_NEAR(entries[0].Data.Latitude, c.latitude, 1e-9);
  }
}

TEST(ChtChartFile, VersionThreeFourLatitudeSecondsAndHemispheres) {
  Entries entries;
  Rows errors;
  const std::string header(kChtV34RecordBytes, '\0');
  ChtRecord south = AnnV34(15);
  // Byte 95 at 0 makes the latitude south. Byte 91 is given 7 and not 1 to show that another value
  // than 1 also means west.
  south.Byte(95, 0).Byte(91, 7);
  ReadChtBytes(header + AnnV34(15).Bytes() + AnnV34(60).Bytes() + south.Bytes(), kForeignChtV34,
               entries, errors);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_NEAR(entries[0].Data.Latitude, 46.5715, 1e-9);
  EXPECT_NEAR(entries[1].Data.Latitude, 46.57, 1e-9);  // 60 holds no seconds
  EXPECT_NEAR(entries[2].Data.Latitude, -46.5715, 1e-9);
  EXPECT_NEAR(entries[2].Data.Longitude, -7.26, 1e-9);
}

TEST(ChtChartFile, NamesFillTheirFieldsAndAShortLastRecordEndsTheReading) {
  ChtRecord full = AnnV5();
  // Both texts fill their fields: the 50 characters from offset 2 end right where the place begins
  // at 52. With no zero byte between them, the name has to stop by the field's width.
  full.Text(2, std::string(50, 'N')).Text(52, std::string(20, 'P'));
  ChtRecord cut = AnnV5();
  cut.Text(2, "Cut off");
  const std::string header(kChtV5RecordBytes, '\0');
  Entries entries;
  Rows errors;
  // The last record is cut to 100 bytes. Its name lies within them, so it can be listed as an
  // error, but the record gives no chart.
  ReadChtBytes(header + full.Bytes() + AnnV5().Bytes() + cut.Bytes().substr(0, 100), kForeignChtV5,
               entries, errors);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Name, std::string(50, 'N'));
  EXPECT_EQ(entries[0].Data.Text, std::string(20, 'P'));
  EXPECT_EQ(errors, Rows{"Cut off"});

  // A record cut inside its name gives the characters there are.
  ReadChtBytes(AnnV12().Bytes() + AnnV12().Bytes().substr(0, 2), kForeignChtV12, entries = {},
               errors = {});
  EXPECT_EQ(entries.size(), 1u);
  // Two bytes are left of the second record, and the name field starts at 0 in this layout, so
  // they are "An".
  EXPECT_EQ(errors, Rows{"An"});
}

TEST(ChtChartFile, TheSizeChoosesTheVersion) {
  struct Case {
    const char* name;
    std::uintmax_t size;
    int chosen, read_as;
  };
  // The choice is overruled when exactly one record size divides the file: 2920 is 10 times 292
  // and reads as version 5. 2530 is both 22 times 115 and 23 times 110, so the choice stays, even
  // one whose size doesn't fit. It also stays for 0, which all sizes divide, and for 7, which none
  // does.
  const Case cases[] = {
      {"2920 bytes: 292 only", 2920, kForeignChtV12, kForeignChtV5},
      {"2530 bytes: 115 and 110", 2530, kForeignChtV5, kForeignChtV5},
      {"2530 bytes kept as 1-2", 2530, kForeignChtV12, kForeignChtV12},
      {"an empty file", 0, kForeignChtV34, kForeignChtV34},
      {"230 bytes: 115 only", 230, kForeignChtV5, kForeignChtV12},
      {"220 bytes: 110 only", 220, kForeignChtV12, kForeignChtV34},
      {"a size no record divides", 7, kForeignChtV34, kForeignChtV34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChtFormatForSize(c.size, c.chosen), c.read_as);
  }
}

TEST_F(ProgramDirTest, AVersionFiveFileChosenAsVersionOneTwoGivesItsNineCharts) {
  const std::string header(kChtV5RecordBytes, '\0');
  // Header and nine charts make ten records of 292 bytes, the 2920 bytes that no other record size
  // divides.
  ASSERT_TRUE(WriteFileBytes(dir_.file("ten.cht"), header + Repeat(AnnV5(), 9)));
  ASSERT_TRUE(WriteFileBytes(dir_.file("empty.cht"), ""));
  int format = kForeignChtV12;
  Entries entries;
  Rows errors;
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("ten.cht"), format, entries, errors));
  // The format is passed in and out: the caller learns which layout was really used.
  EXPECT_EQ(format, kForeignChtV5);
  EXPECT_EQ(entries.size(), 9u);
  EXPECT_TRUE(errors.empty());

  format = kForeignChtV34;
  // The nine charts of the previous call are still in the list, so the checks below also show that
  // a reading empties it first.
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("empty.cht"), format, entries, errors));
  EXPECT_EQ(format, kForeignChtV34);
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(errors.empty());

  // A file holding only its header.
  ASSERT_TRUE(WriteFileBytes(dir_.file("header.cht"), header));
  format = kForeignChtV5;
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("header.cht"), format, entries, errors));
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(errors.empty());
}

// ---- The program's own files and the converter's steps -------------------

TEST_F(ProgramDirTest, OwnChartFilesAreReadByTheirExtension) {
  TChartDbRecord a = ChartToDbRecord(Ann().Data, "Ann");
  a.Header.FurtherValue = 12.5;
  TChartDbRecord b = ChartToDbRecord(Ann().Data, "Bob");
  ASSERT_TRUE(WriteChartFile(std::vector<TChartDbRecord>{a, b}, dir_.file("own.qrn")));
  ASSERT_TRUE(WriteChartFile(std::vector<TChartDbRecord>{a, b}, dir_.file("own.DDD")));
  // The same bytes as own.qrn under another extension. The call succeeds but gives no charts, so
  // the extension decides and not the contents.
  ASSERT_TRUE(WriteFileBytes(dir_.file("own.xyz"), ReadFileBytes(dir_.file("own.qrn"))));
  struct Case {
    const char* name;
    const char* file;
    int format;
    std::size_t charts;
  };
  const Case cases[] = {
      {"records", "own.qrn", kForeignOwnQrn, 2},
      {"lines, whatever format was chosen", "own.DDD", kForeignOwnQrn, 2},
      {"an extension no chart format knows", "own.xyz", kForeignOwnQrn, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the call takes the format by reference and the case is const.
    int format = c.format;
    Entries entries;
    Rows errors;
    ASSERT_TRUE(ReadForeignChartFile(dir_.file(c.file), format, entries, errors));
    ASSERT_EQ(entries.size(), c.charts);
    EXPECT_TRUE(errors.empty());
    if (c.charts == 0) continue;
    EXPECT_EQ(entries[0].Name, "Ann");
    EXPECT_EQ(entries[1].Name, "Bob");
  }
  int format = kForeignOwnQrn;
  Entries entries;
  Rows errors;
  // The loop above compares names only, which the text file gives as well; this reading looks at
  // the remaining fields of a binary record.
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("own.qrn"), format, entries, errors));
  ExpectSameChart(entries[0], Ann());
  EXPECT_EQ(entries[0].Data.Text, "Bern");
  // Only the program's own records carry the further bytes.
  EXPECT_EQ(entries[0].Data.FurtherValue, 12.5);
}

TEST_F(ProgramDirTest, AFileThatCannotBeReadSaysSo) {
  for (int format : {kForeignAsc, kForeignChtV5, kForeignQuickChart, kForeignZet, kForeignOwnQrn}) {
    SCOPED_TRACE(format);
    // Both lists start filled, so a reading that gave up without emptying them would be seen.
    Entries entries = {Ann()};
    Rows errors = {"old"};
    EXPECT_FALSE(ReadForeignChartFile(dir_.file("missing.qrn"), format, entries, errors));
    EXPECT_TRUE(entries.empty());
    EXPECT_TRUE(errors.empty());
  }
  int format = 42;  // no choice reads as ASC
  Entries entries;
  Rows errors;
  ASSERT_TRUE(WriteFileBytes(dir_.file("a.asc"), std::string(kAscHeaderLine) + "\n" + kAnnAscLine));
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("a.asc"), format, entries, errors));
  // The caller's variable is set to the format that was used in place of the unknown one.
  EXPECT_EQ(format, kForeignAsc);
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(ProgramDirTest, QuorinFilesCutNamesToTheirRecord) {
  TNamedBirthData longer = Ann();
  longer.Name = std::string(120, 'q');
  longer.Data.FurtherValue = 3;
  ASSERT_TRUE(WriteQuorinFile(Entries{Ann(), longer}, dir_.file("converted.asc")));
  // The path given ends in .asc, and the file is written as .QRN. It consists of two records and
  // nothing else.
  EXPECT_EQ(ReadFileBytes(dir_.file("converted.QRN")).size(), 2 * kChartDbRecordBytes);
  TChartFile file;
  // The format is worked out from the name alone, so any name with this extension will do; there
  // is no file x.QRN.
  ASSERT_TRUE(file.Open(dir_.file("converted.QRN"), ChartFileFormat("x.QRN")));
  TChartDbRecord r;
  ASSERT_EQ(file.ReadNext(r), kChartReadValid);
  EXPECT_EQ(r.Name, "Ann");
  EXPECT_EQ(r.Header.Text, "Bern");
  ASSERT_EQ(file.ReadNext(r), kChartReadValid);
  // The name of 120 characters is cut to the 100 that a record keeps.
  EXPECT_EQ(r.Name, std::string(100, 'q'));
  EXPECT_EQ(r.Reserved, 0);
  EXPECT_EQ(r.Mark, 0);
  EXPECT_EQ(r.Extension, (std::array<std::uint8_t, kChartExtensionBytes>{}));
  // Nothing follows the second record, as the file size above already requires.
  EXPECT_TRUE(file.Eof());
}

TEST_F(ProgramDirTest, ConvertedChartsBeforeTheCommonEraKeepTheirYear) {
  // An ASC file converted end to end: read, written as ".QRN", read again.
  ASSERT_TRUE(WriteFileBytes(
      dir_.file("ancient.asc"),
      std::string(kAscHeaderLine) + "\n" +
          "\"Caesar\",-99,7,12,12,0,0,-0.8333,\"LMT\",\"Rome\",12.4833,41.9\n" + kAnnAscLine));
  int format = kForeignAsc;
  Entries entries;
  Rows errors;
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("ancient.asc"), format, entries, errors));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(errors.empty());
  // The year is negative in the source line and is kept as a plain signed number. It then has to
  // survive the record's own encoding further down.
  EXPECT_EQ(entries[0].Data.Year, -99);
  // Given the source's own path, the writer changes the extension and so makes ancient.QRN beside
  // it.
  ASSERT_TRUE(WriteQuorinFile(entries, dir_.file("ancient.asc")));
  int own = kForeignOwnQrn;
  Entries back;
  ASSERT_TRUE(ReadForeignChartFile(dir_.file("ancient.QRN"), own, back, errors));
  ASSERT_EQ(back.size(), 2u);
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].Name, entries[i].Name);
    // Both sides are packed values by now, but -0.8333 hours and 12.4833 degrees were rounded to
    // seconds on the way, so the comparison allows a small difference.
    ExpectSameChart(back[i], entries[i]);
  }
}

TEST(ConverterSteps, TheTransitStampReplacesAnEarlierOne) {
  // Everything from the bar on is replaced, so repeated stamps don't pile up. The date is written
  // as day, month and year without leading zeros.
  EXPECT_EQ(MarkTransitDate("Smith|1.1.2000", 2004, 3, 5), "Smith|5.3.2004");
  EXPECT_EQ(MarkTransitDate("Smith", 2004, 12, 25), "Smith|25.12.2004");
  // The result is held to 255 characters. A name that is already longer is cut there, and no part
  // of the stamp remains.
  EXPECT_EQ(MarkTransitDate(std::string(260, 'a'), 2004, 3, 5), std::string(255, 'a'));
}

}  // namespace
}  // namespace pendrel::test
