#pragma once
// What the data-feed window computes and writes apart from its controls: the
// name of the feed text file of a symbol, the refresh period of real-time
// updates, how many bars to ask the feed for, the text price lines of a
// download, and the files in the folder "Temp" through which an outside
// feeder program learns where to send its messages.
#include <cstdint>
#include <string>
#include <vector>

#include "price/feeds/esignal_client.h"

namespace pendrel {

class TTime_Set;

// The file name standing for lines handed over in memory instead of a file.
inline constexpr char kFeedLinesMarker[] = "BKQPVWLS_TDLT_ZTTL_099047098995947";

// The codes an outside feeder sends: started (value: connected or not),
// progress in per cent, finished, new data (value: the feed number), no
// longer ready. Any other code is not the feeder's.
inline constexpr std::int64_t kFeederStarted = 50;
inline constexpr std::int64_t kFeederProgress = 100;
inline constexpr std::int64_t kFeederFinished = 1000;
inline constexpr std::int64_t kFeederNewData = 3000;
inline constexpr std::int64_t kFeederNotReady = 5000;
bool IsFeederCode(std::int64_t code);

// The message number of the feeder's codes; the window relays them to every
// window as kFeedProgressMessage with the same two values.
inline constexpr int kFeederMessage = 1413;
// Asks the main window to refresh its history from the source (second value
// 2 from the real-time timer).
inline constexpr int kRefreshFromSourceMessage = 1390;

// Symbol, "_" and interval upper-cased, every character but "$", digits,
// A..Z and "_" dropped, and ".txt": "$indu" and "D" give "$INDU_D.txt".
std::string FeedTextFileName(const std::string& symbol, const std::string& interval);

// The real-time period: `seconds` x 1000 ms, 300 ms for 0.
std::int32_t RefreshPeriodMs(std::int32_t seconds);

// The bar-size table entry whose feed code is `code`; -1 for none.
int FeedIntervalIndex(const std::string& code);

// How many bars to ask for. Count mode 0: `amount`; mode 1: the bar steps of
// the interval from the history's last bar up to noon of the day after
// `now` (UT, centuries) that lie in the history's trading time, starting
// from 500 (steps up to 5 days), 50 (up to 25 days) or 10, at most 10000;
// any other mode: 1000.
std::int32_t BarsToRequest(std::uint8_t count_mode, std::int32_t amount, const TTime_Set& history,
                           const std::string& interval, double now);

// The text price lines of downloaded bars: "//INTRADAY" when the first two
// bars are at most 5.1 hours apart, else "//NONINTRADAY", then one line per
// bar (time, Open, High, Low, Close, Volume, Open interest), each at most 255
// characters. Nothing for fewer than two bars.
std::vector<std::string> FeedBarLines(const TLBarList& bars);

// The feeder's files in the program's folder "Temp".
std::string FeederCommandFile();
std::string FeederHideFile();
// Writes "Command~1~<address>~" to the command file, first making the folder
// and its "Info.info" when that is missing. False when a write fails.
bool WriteFeederCommandFile(const std::string& address);
// Makes the empty file that tells the feeder real time is off.
bool WriteFeederHideFile();

}  // namespace pendrel
