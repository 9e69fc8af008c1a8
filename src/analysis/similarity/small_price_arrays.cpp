/*
 * Turns closes from a stored file pair, a price source, a task file or the main history into one
 * flat series, and converts the series and its source description to and from their stored forms.
 * LoadSmallTickArray clears the destination and branches on the source's Kind: kind 0 goes to
 * LoadFromFiles, while the history kinds end in FillTicks, which copies the bars out so that a
 * temporary history can die with its case. Ticks, Times and Classes are parallel arrays, so Ticks
 * must have its final size before Classes is filled. LoadSmallTickArray returns no status; callers
 * judge the result by Count().
 */
#include "analysis/similarity/small_price_arrays.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/byte_fields.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/files/task_file.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr char kOptions[] = "OPTIONS";
constexpr std::int32_t kMetaStockFileKind = 2;

std::string Cut(std::string text, std::size_t max) {
  if (text.size() > max) text.resize(max);
  return text;
}

// The file-name part of a path (either separator), before its first ".".
std::string NameBeforeFirstDot(const std::string& path) {
  // Separators are unified and the folders dropped before the dot is sought, so a dot in a folder
  // name does no harm: "C:\my.data\gold.daily.csv" gives "gold". A name that starts with a dot
  // gives an empty string.
  const std::string normal = platform::NormalizeSlashes(path);
  const std::size_t slash = normal.rfind('/');
  std::string name = slash == std::string::npos ? normal : normal.substr(slash + 1);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return Cut(std::move(name), kSmallTickNameMax);
}

// Bars 1..count of the history: the tick's Time is the bar's moment in the
// exchange's local time, its Times entry the universal moment.
void FillTicks(const TTime_Set& history, std::int32_t count, TSmallTickArray& destination) {
  // The count may come in negative, as when kind 3 subtracts a start bar beyond the history: 100
  // bars less 120 gives -20, which becomes 0 and leaves both arrays empty.
  count = std::clamp(count, 0, history.BarCount());
  destination.Ticks.resize(static_cast<std::size_t>(count));
  destination.Times.resize(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    const TSingle_Time_Set& bar = *history.Bar(i + 1);
    // The offset is looked up for each bar because it can differ between moments. It is in hours,
    // hence the division of a day by 24 below.
    const double offset = history.ExchangeZone.OffsetAtUT(bar.Moment, history.StandardOffset);
    const auto k = static_cast<std::size_t>(i);
    destination.Ticks[k] = {bar.Moment + offset * DayInCenturies / 24, bar.Fields[kClose]};
    destination.Times[k] = bar.Moment;
  }
}

}  // namespace

void TSmallTickArray::Clear() {
  Ticks.clear();
  Classes.clear();
  Times.clear();
}

void TSmallTickArray::SetAllClasses(std::int16_t value) {
  // The length is taken from Ticks at the time of the call, so a later resize of Ticks needs
  // another call.
  Classes.assign(Ticks.size(), value);
}

bool TSmallTickArray::SaveToFiles(const std::string& file_name) const {
  bool written = false;
  {
    TSpecIniFile ini(ChangeFileExt(file_name, ".pt1"));
    ini.WriteInteger(kOptions, "Count1", Count());
    ini.WriteString(kOptions, "TimeTick", TimeTick);
    ini.WriteString(kOptions, "Name", Name);
    written = ini.UpdateFile();
  }
  // Times and Classes are not stored. Each record is the moment at byte 0 and the close at byte 8,
  // so 3 ticks make 48 bytes.
  std::string bytes(Ticks.size() * kSmallTickBytes, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (const TSmallTick& tick : Ticks) {
    PutField(at, tick.Time);
    PutField(at + 8, tick.Close);
    at += kSmallTickBytes;
  }
  // The write stands left of && so that the binary file is still attempted when the settings file
  // failed.
  return platform::WriteFileAtomic(ChangeFileExt(file_name, ".pt2"), bytes) && written;
}

bool TSmallTickArray::LoadFromFiles(const std::string& file_name) {
  // Name and TimeTick survive the clearing: without a ".pt1" they keep their earlier values, while
  // without a ".pt2" they already hold those of the ".pt1".
  Clear();
  const std::string pt1 = platform::FindFileIgnoringCase(ChangeFileExt(file_name, ".pt1"));
  if (pt1.empty()) return false;
  std::int32_t count = 0;
  {
    const TSpecIniFile ini(pt1);
    count = ini.ReadInteger(kOptions, "Count1", 0);
    TimeTick = Cut(ini.ReadString(kOptions, "TimeTick", "1D"), kSmallTickTimeTickMax);
    Name = Cut(ini.ReadString(kOptions, "Name", ""), kSmallTickNameMax);
  }
  const std::string pt2 = platform::FindFileIgnoringCase(ChangeFileExt(file_name, ".pt2"));
  std::string bytes;
  if (pt2.empty() || !platform::ReadFileBytes(pt2, bytes)) return false;
  // The division drops an incomplete last record. A file of 40 bytes holds 2 records, so a
  // "Count1" of 5 becomes 2, and one of -3 becomes 0.
  const auto records = static_cast<std::int64_t>(bytes.size() / kSmallTickBytes);
  count = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, records));
  Ticks.resize(static_cast<std::size_t>(count));
  const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (TSmallTick& tick : Ticks) {
    tick.Time = GetField<double>(at);
    tick.Close = GetField<double>(at + 8);
    at += kSmallTickBytes;
  }
  SetAllClasses(1);
  Times.resize(Ticks.size());
  std::transform(Ticks.begin(), Ticks.end(), Times.begin(),
                 [](const TSmallTick& tick) { return tick.Time; });
  return true;
}

std::string DownloadSourceToText(const TDownload_From_File& source) {
  std::string text = std::to_string(source.Kind);
  text += kDownloadSourceSeparator;
  text += DataSourceToText(source.DataFeed);
  text += kDownloadSourceSeparator;
  text += source.FileName;
  return text;
}

TDownload_From_File DownloadSourceFromText(std::string_view text) {
  const CharSet separator{kDownloadSourceSeparator};
  TDownload_From_File source;
  // With Kind -1 LoadSmallTickArray takes its default branch and leaves the array empty.
  if (!StrToIntCheck(ExtractWord(1, text, separator), source.Kind)) source.Kind = -1;
  const std::string feed = ExtractWord(2, text, separator);
  if (!feed.empty()) DataSourceFromText(source.DataFeed, feed);
  source.FileName = ExtractWord(3, text, separator);
  return source;
}

void LoadSmallTickArray(const TDownload_From_File& source, const TTime_Set* main,
                        std::int32_t start_bar, TSmallTickArray& destination,
                        const ImportProgress& progress, bool& downloaded, std::int32_t keep_bars,
                        const TFeedRefresh& refresh) {
  destination.Clear();
  // Reset before the branches, since just kind 2 can set it.
  downloaded = false;
  switch (source.Kind) {
    case 0:
      // The result can be ignored because a failed load leaves no ticks behind.
      destination.LoadFromFiles(source.FileName);
      break;
    case 1: {
      TTime_Set history(-1, DayInCenturies);
      history.LoadFromSource(source.DataFeed, progress, false, 1e10);
      destination.TimeTick = "1D";
      const TDataFeed_Info_FromFile& file = source.DataFeed.FromFile;
      // A security name may itself contain a dot, so it is shortened by length alone.
      destination.Name = file.FileKind == kMetaStockFileKind ? Cut(file.FileName, kSmallTickNameMax)
                                                             : NameBeforeFirstDot(file.FileName);
      FillTicks(history, history.BarCount(), destination);
      break;
    }
    case 2: {
      TTime_Set history(-1, DayInCenturies);
      ReadTaskFile(history, source.FileName, {}, progress, true);
      const std::int32_t feed = history.DataSource.Kind;
      // The refresh comes before the trimming so that downloaded bars count among those kept: with
      // 1000 stored bars, 5 new ones and keep_bars 500, the newest 500 include the 5. An empty
      // std::function must not be called, hence the test of refresh.
      if (refresh && (feed == kSourceFile || feed == kSourceESignal)) downloaded = refresh(history);
      if (keep_bars != -1) {
        std::int32_t removed = 0;
        history.KeepLastBars(keep_bars, removed);
      }
      destination.TimeTick = "1D";
      destination.Name = NameBeforeFirstDot(source.FileName);
      FillTicks(history, history.BarCount(), destination);
      break;
    }
    case 3:
      if (main == nullptr) break;
      // The newest start_bar bars are left out: 1000 bars with start_bar 200 give bars 1 to 800. A
      // negative start_bar counts as 0 and takes the whole history.
      FillTicks(*main, main->BarCount() - std::max(start_bar, 0), destination);
      destination.Name = kSelfSimilarityName;
      break;
    default:
      break;
  }
}

}  // namespace pendrel
