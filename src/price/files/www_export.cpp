/*
 * Turns a price history into a byte string of fixed-size records and writes it to disk in one
 * call. WriteWWWFile walks the bars from oldest to newest with a single reused record;
 * FillWWWRecord updates its averages in place, and EncodeWWWRecord packs it. The same record then
 * runs through the future slots, so they keep the last bar's values. StartWWWExport has to run
 * before an export, because the shared trade-time record decides which slots are kept.
 */
#include "price/files/www_export.h"

#include <cmath>
#include <filesystem>

#include "foundation/files/byte_fields.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/extended80.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// A value a 6-byte real cannot hold (beyond about 1.7e38) is stored as the
// missing value, which it holds exactly.
void PutReal6(std::uint8_t* at, double value) {
  const Real6 real = DoubleToReal6(value).value_or(*DoubleToReal6(kMissing));
  std::copy(real.bytes.begin(), real.bytes.end(), at);
}

double GetReal6(const std::uint8_t* at) {
  Real6 real;
  std::copy(at, at + 6, real.bytes.begin());
  return Real6ToDouble(real);
}

}  // namespace

TWWWBytes EncodeWWWRecord(const TWWWRecord& record) {
  // Bytes 35 to 46 are the ones no statement below touches.
  TWWWBytes bytes{};  // the reserved bytes stay zero
  std::uint8_t* at = bytes.data();
  const Extended80 moment = DoubleToExtended80(record.Moment);
  std::copy(moment.begin(), moment.end(), at);
  at[10] = record.Kind;
  PutReal6(at + 11, record.Open);
  PutReal6(at + 17, record.High);
  PutReal6(at + 23, record.Low);
  PutReal6(at + 29, record.Close);
  for (std::size_t i = 0; i < 4; ++i) {
    PutReal6(at + 47 + 6 * i, record.Average[i]);
    PutReal6(at + 71 + 6 * i, record.Deviation[i]);
  }
  for (std::size_t i = 0; i < 10; ++i) {
    PutField(at + 95 + 4 * i, record.Geocentric[i]);
    PutField(at + 135 + 4 * i, record.Heliocentric[i]);
  }
  return bytes;
}

// Reads the same offsets as EncodeWWWRecord, so the two must change together. Moment comes back
// exactly, as an 80-bit extended holds any double; prices, averages and deviations come back
// rounded to 6-byte precision.
TWWWRecord DecodeWWWRecord(const TWWWBytes& bytes) {
  TWWWRecord record;
  const std::uint8_t* at = bytes.data();
  Extended80 moment;
  std::copy(at, at + 10, moment.begin());
  record.Moment = Extended80ToDouble(moment);
  record.Kind = at[10];
  record.Open = GetReal6(at + 11);
  record.High = GetReal6(at + 17);
  record.Low = GetReal6(at + 23);
  record.Close = GetReal6(at + 29);
  for (std::size_t i = 0; i < 4; ++i) {
    record.Average[i] = GetReal6(at + 47 + 6 * i);
    record.Deviation[i] = GetReal6(at + 71 + 6 * i);
  }
  for (std::size_t i = 0; i < 10; ++i) {
    record.Geocentric[i] = GetField<float>(at + 95 + 4 * i);
    record.Heliocentric[i] = GetField<float>(at + 135 + 4 * i);
  }
  return record;
}

// Returned by reference, so a change made through it affects later exports until StartWWWExport
// overwrites it.
TTradeTime& WWWTradeTime() {
  static TTradeTime record;
  return record;
}

void StartWWWExport() {
  WWWTradeTime() = DefaultTradeTime();
}

void TInstrument::FillWWWRecord(TWWWRecord& record, std::int32_t bar_number) {
  record.Geocentric.fill(0);
  record.Heliocentric.fill(0);
  // The mean Sun: 360 degrees per 1/100 century.
  record.Geocentric[0] = static_cast<float>(FloatMod(360, record.Moment * 36000));
  record.Heliocentric[1] = 1e10f;
  // A future slot has no Close of its own: leaving here keeps the averages and deviations already
  // in the record.
  if (record.Kind == 0) return;
  const double close = record.Close;
  for (std::size_t i = 0; i < 4; ++i) {
    const double n = kWWWAverageBars[i];
    double& average = record.Average[i];
    // Bar 1 seeds each average with its Close. Later bars need the previous bar's average still in
    // the record, so bars must come in order with none skipped. For n = 10, an average of 100 and
    // a Close of 111 give 100 * 9/11 + 111 * 2/11 = 102, a deviation of about 8.82 per cent.
    average = bar_number <= 1 ? close : average * (n - 1) / (n + 1) + close * 2 / (n + 1);
    // An average of 0 has no deviation in per cent.
    record.Deviation[i] =
        bar_number > kWWWDeviationFrom[i] && average != 0 ? (close - average) * 100 / average : 0;
  }
}

bool TInstrument::WriteWWWFile(const std::string& file_name, const TTime_Set& history,
                               const Progress& progress, double step) {
  const std::int32_t bars = history.BarCount();
  if (bars <= 0 || file_name.empty()) return false;
  std::string bytes;
  // An upper bound: closed slots are left out, so the file may be shorter.
  bytes.reserve(kWWWRecordSize * static_cast<std::size_t>(bars + kWWWFutureSlots));
  const auto append = [&bytes](const TWWWRecord& record) {
    const TWWWBytes encoded = EncodeWWWRecord(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  };
  TWWWRecord record;
  // Bars count from 1, which FillWWWRecord relies on to seed the averages.
  for (std::int32_t i = 1; i <= bars; ++i) {
    const TSingle_Time_Set& bar = *history.Bar(i);
    record.Moment = bar.Moment;
    record.Kind = 1;
    record.Open = bar.Fields[kOpen];
    record.High = bar.Fields[kHigh];
    record.Low = bar.Fields[kLow];
    record.Close = bar.Fields[kClose];
    FillWWWRecord(record, i);
    append(record);
    if (progress && i % 5 == 0) progress(i);
  }
  const double last = history.Bar(bars)->Moment;
  // Each closed slot uses up one of the 1200 tries, and the first try lies one step after the last
  // bar.
  for (std::int32_t j = 0; j < kWWWFutureSlots; ++j) {
    const double moment = last + (j + 1) * step;
    // Exchange-local date and time, as the history's own trading test takes
    // them.
    const double offset = history.ExchangeZone.OffsetAtUT(moment, history.StandardOffset);
    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    // The offset is in hours, hence the division by 24. Only this test uses local time; the record
    // keeps the UT moment.
    CenturiesToDate(moment + offset * DayInCenturies / 24, year, month, day, hours, packed);
    if (IsNonTradingTime(&WWWTradeTime(), year, month, day, hours, true, false)) continue;
    record.Moment = moment;
    record.Kind = 0;
    FillWWWRecord(record, 0);
    append(record);
    if (progress && j % 5 == 0) progress(j);
  }
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::path(platform::NativePath(file_name)).parent_path();
  // A failure here does not throw or return; the result comes from the write below.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  return platform::WriteFileAtomic(file_name, bytes);
}

}  // namespace pendrel
