#pragma once
// Packed sexagesimal values D.MMSS: the integer part holds degrees (or
// hours), the first two decimals the minutes, the next two the seconds, so
// 55.4530 is 55 deg 45' 30". The sign applies to the whole value. Only four
// decimals count: every conversion first rounds the value times 10000 to a
// whole number (ties to even).
#include <string>

namespace pendrel {

// The degree sign in code page 1251.
inline constexpr char kDegreeSign[] = "\xB0";

// Splits a packed value into its fields. The whole part carries the sign as
// before; sign is -1 for every negative value, so that a value between -1 and
// 0 keeps it (-0.3000 gives whole 0, minutes 30, seconds 0, sign -1).
void SplitPackedDMS(double x, int& whole, int& minutes, int& seconds, int& sign);
void SplitPackedDMS(double x, int& whole, int& minutes, int& seconds);
// Joins the fields again; the value is negative when whole < 0 or sign < 0.
double PackDMS(int whole, int minutes, int seconds, int sign = 1);

double PackedDMSToDecimal(double x);
// Rounds to 1/10000 of a degree first; seconds that round to 60 stay 60
// (1.0166 gives 1.0060).
double DecimalToPackedDMS(double x);
// Seconds of 60 are carried into the minutes (1.0166 gives 1.0100), and
// minutes of 60 into the degrees (10.99999 gives 11.0000).
double DecimalToPackedDMSCarry(double x);
// Rounds a packed value to whole minutes (10.5945 gives 11.0000); 60 minutes
// become a degree.
double RoundPackedToMinutes(double x);

// Mode 0: the running degree Trunc(x) + 1; mode 2: degrees and minutes
// ("%6.2f" of the packed value); mode 4: degrees, minutes and seconds
// ("%8.4f"). x is decimal. Other modes, a non-finite x and, in mode 0, an
// x of 9.2e18 or more in size give an empty text.
std::string PackedAngleText(int mode, double x);
// The same with the marks: degree sign, "'" for minutes, '"' for seconds.
std::string PackedAngleTextMarks(int mode, double x);

}  // namespace pendrel
