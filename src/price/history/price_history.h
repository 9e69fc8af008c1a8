#pragma once
// One loaded price history: the bars of one instrument in time order (index
// 1..BarCount; index 0 of every per-bar array stays empty), sixteen field
// slots with their names, indicator settings, scale groups, colours and
// panels, the trading session and time zones, and the figures drawn on its
// chart. Loading, the time axis, ranges, drawing and files are further
// parts of the price library that work on these fields.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "astro_kernel/time/time_zone_history.h"
#include "astro_kernel/time/trade_time.h"
#include "foundation/lists/distributed_lists.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/rect.h"
#include "foundation/program/abstract_bases.h"
#include "foundation/program/price_index_record.h"
#include "price/files/text_price_files.h"
#include "price/history/price_bar.h"
#include "price/source/data_source.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TSpecIniFile;
class TTime_Set;
class TTempArray;
struct TPriceData;
struct TLineLayout;
struct TTextLines;
struct TParsedLine;
class TEsignalDownloader;
struct TBirthData;

inline constexpr int kSlotCount = 16;
inline constexpr char kMaxBarsFileName[] = "Max_Bars_In_Pendrel.info";
// Sent to every window when the figures of a history change or go.
inline constexpr int kFiguresChangedMessage = 1420;

// The largest number of bars a history created from now on can hold; every
// history sizes its per-bar arrays from it. 250000 at start.
std::int32_t& MaxBars();
// The first line of "Max_Bars_In_Pendrel.info" in the program folder, read
// as a decimal integer and clamped to 1000 ... 10,000,000, into `max_bars`;
// a missing file or a line that is no integer leaves it as it is. True when
// a value was taken.
bool ReadMaxBarsFile(std::int32_t& max_bars);

// The zone history every new price history copies for its exchange; empty
// until LoadDefaultZoneHistory reads "TZ.tz_def" from the program folder.
T_TZ& DefaultZoneHistory();
bool LoadDefaultZoneHistory();

// What the price histories need of the chart figures, whose classes live in
// the figures library; it registers its implementation at start-up. Without
// one no figure can be made, picked or chosen.
class TFigureServices {
 public:
  virtual ~TFigureServices() = default;
  virtual std::unique_ptr<TPrimitiveAbstract> Create(int kind, int sub_kind, TTime_Set& history,
                                                     int panel) = 0;
  // The display caption of the figure's kind ("Trend Line").
  virtual std::string Caption(const TPrimitiveAbstract& figure) = 0;
  // Pixels between the point and the figure as drawn in `chart` (moments
  // t1..t2 across, prices p1..p2 down); 1e10 when not near.
  virtual double HitDistance(const TPrimitiveAbstract& figure, const TRect& chart, int x,
                             std::uint8_t anchor, int y, double t1, double t2, double p1,
                             double p2) = 0;
  // Marks the anchor of the figure that lies under the moment and price.
  virtual void NearAnchor(TPrimitiveAbstract& figure, const TRect& chart, std::uint8_t anchor,
                          double moment, double price, double t1, double t2, double p1,
                          double p2) = 0;
  virtual void ReadIni(TPrimitiveAbstract& figure, TSpecIniFile& ini, const std::string& section,
                       std::uint8_t mode) = 0;
  virtual void WriteIni(const TPrimitiveAbstract& figure, TSpecIniFile& ini,
                        const std::string& section) = 0;
  // The modal "Choose Figure" list of the captions, each of the figure at
  // the same index (the list previews them by their Use flags and puts the
  // flags back); the chosen index, or -1.
  virtual int ChooseFigure(const std::vector<std::string>& captions,
                           const std::vector<TPrimitiveAbstract*>& figures) = 0;
};
void SetFigureServices(TFigureServices* services);
TFigureServices* FigureServices();

// One slot's drawing state, as SaveIndicatorState copies it.
struct TSlotState {
  std::array<TIndicatorSettings, kSlotCount> IndicatorSettings{};
  std::array<std::uint8_t, kSlotCount> ScaleGroup{};
  std::array<std::uint32_t, kSlotCount> NormalColour{};
  std::array<std::uint32_t, kSlotCount> SelectColour{};
  std::array<std::uint8_t, kSlotCount> LineWidth{};
  std::array<std::int32_t, kSlotCount> PanelIndex{};
};

using TSlotSet = std::bitset<256>;

class TTime_Set;

// The prices of a group of bars as the formula keywords name them: the
// highest High, the lowest Low, the Open of the earliest bar and the Close
// of the latest, and the averages of each field over the bars that have it.
// 1e10 where no bar gave a value (High and Low both when no bar was taken).
struct TPriceGroup {
  double High = kMissing;
  double Low = kMissing;
  double Open = kMissing;
  double Close = kMissing;
  double AverageHigh = kMissing;
  double AverageLow = kMissing;
  double AverageOpen = kMissing;
  double AverageClose = kMissing;
  std::int32_t Count = 0;
  // (High + Low + Close) / 3; 1e10 unless all three are known.
  double Typical() const;
};

// The shaping curve of the detrended zigzag forms at bar `bar_x`: t is the
// straight line from value1 at bar1 to value2 at bar2, measured by bar number
// or, when the program's DetrendedZigzagBasis is 1, by the bars' moments
// (value1 when the anchors coincide). Mode 1 gives sign(t) |t|^exponent, 2
// +1 when value2 > value1 and -1 otherwise, 3 the sign of t (+1 or -1, 0
// counting as -1), 4 the same line from 0 at bar1 to 1 at bar2. 1e10 for
// another mode, for bar_x past the last bar, for bar1 below 0 and, measured
// by time, for a bar without a moment.
double InterpolateBetweenBars(const TTime_Set& history, std::int32_t bar1, std::int32_t bar2,
                              double value1, double value2, std::int32_t bar_x, double exponent,
                              int mode);

class TTime_Set {
 public:
  // max_bars -1 reads the limit from "Max_Bars_In_Pendrel.info" (every
  // caller of the system passes -1); another value sets it, clamped to
  // 1 ... 10,000,000. bar_interval: TimeTick in Julian centuries.
  TTime_Set(std::int32_t max_bars, double bar_interval);
  TTime_Set(const TTime_Set&) = delete;
  TTime_Set& operator=(const TTime_Set&) = delete;
  ~TTime_Set();

  // Decimal hours (exchange time) given to bars that come with a date only.
  double DefaultTime = 9.5;
  std::array<std::uint8_t, 2> OptionBytes{};
  // The bars' session kind differs from TradeTime.Mode (set by the task file).
  bool SessionMismatch = false;
  // Task options.
  std::string TaskFile;
  bool AutoUpdate = false;
  std::int32_t Horizon = 1000;
  bool LbcOnLastBar = true;
  std::string RunSolution;
  // Real-time update: "RT ON " / "RT OFF " and the source (at most 50).
  std::string RealTimeStatus;
  bool RealTimeOn = false;
  bool SourceUsable = false;
  // Where the bars came from; cleared when the history is made.
  TDataFeed_Info DataSource;

  std::array<std::string, kSlotCount> FieldNames;
  TSlotState Slots;
  TSlotState SavedSlots;
  TQoraDoubleList TimeAxis;
  TQoraIntegerList AxisSessions;
  bool AllBarsFlat = false;
  // 0 close line, 1 bars, 2 candlesticks, 3 bars coloured by direction.
  std::uint8_t ChartStyle = 2;
  std::array<double, kSlotCount> FieldMin{}, FieldMax{}, FieldMinUnpadded{}, FieldMaxUnpadded{},
      ViewMin{}, ViewMax{}, SavedFieldMin{}, SavedFieldMax{}, SavedViewMin{}, SavedViewMax{};
  double FirstBarTime = kMissing;
  double LastBarTime = kMissing;
  bool Loaded = false;
  std::string LoadedFile;
  std::string LoadedFileName;
  // Set by the price-file window's stop button; a loader clears and stops.
  bool LoadBreak = false;
  // Bars the last text import left out as repeats of the bar before them
  // ("Exclude double records").
  std::int32_t RepeatsLeftOut = 0;
  double MeanStep = 0;
  TQoraDoubleDistributedListCentral Distribution;
  // The bar interval in Julian centuries.
  double TimeTick = 0;
  // The exchange's standard offset in hours, where the zone history has none.
  double StandardOffset = 0;
  // The offset in hours that moments read from text lines take where the
  // zone history has none; 1e10 takes the program's zone offset. A task
  // file's bars, written with StandardOffset, are read back with it.
  double TextLinesOffset = kMissing;
  // TextLinesOffset, or the program's zone offset where it is 1e10.
  double TextLinesZoneOffset() const;
  T_TZ ExchangeZone;
  // The zone the user chose to view times in; not owned, nullptr for none.
  const T_TZ* ViewZone = nullptr;
  TTradeTime TradeTime;
  // The exchange's place, packed D.MMSS.
  double DLatitude = 40.4251;
  double DLongitude = -74.0023;
  // Slots whose curves are shown (0..15 used).
  TSlotSet ShownSlots;
  double WorksheetLbcBorder = 0;
  std::uint8_t WorksheetViewTime = 0;
  std::vector<std::string> Warnings;

  std::int32_t BarCount() const { return bar_count_; }
  // The bar at 1..BarCount; nullptr elsewhere. Inline: the loops over every
  // bar call it for each one.
  TSingle_Time_Set* Bar(std::int32_t index) const {
    return index >= 1 && index <= bar_count_ ? bars_[static_cast<std::size_t>(index)].get()
                                             : nullptr;
  }
  // Bar slots 1..Capacity() exist (Capacity() is MaxBars at creation).
  std::int32_t Capacity() const { return static_cast<std::int32_t>(bars_.size()) - 1; }
  // Appends a bar after the last one; false, and the bar dropped, when the
  // history is full.
  bool AddBar(std::unique_ptr<TSingle_Time_Set> bar);
  // The session number of the bar at index (0 outside the slots). Inline:
  // the chart asks it of every bar it draws.
  std::int32_t BarSession(std::int32_t index) const {
    return index >= 0 && index <= Capacity() ? bar_sessions_[static_cast<std::size_t>(index)] : 0;
  }
  void SetBarSession(std::int32_t index, std::int32_t session);
  // The memory of the bar references in use (4 bytes a bar).
  std::int32_t BarTableBytes() const { return bar_count_ * 4; }

  // Frees every bar and figure: not loaded, no file, empty axis. The time
  // range stays until it is recomputed.
  void ClearBars();
  // Removes the bar at 1..BarCount and joins its neighbours' links.
  void DeleteBar(std::int32_t index);
  // Keeps the newest `keep` bars; `removed` tells how many went from the
  // front (callers shift their figures by it). The new first bar has no
  // previous bar.
  void KeepLastBars(std::int32_t keep, std::int32_t& removed);
  // Ascending moments, equal moments in their order; a bar without a moment
  // (1e10) keeps its slot and the bars on either side of it are sorted apart.
  // The links follow the new order.
  void SortBarsByTime();
  void TouchBars();

  // The bar interval is at most 5.1 hours (0.2125 day).
  bool IsIntraday() const;
  // The bar interval is more than two days.
  bool IsLongerThanTwoDays() const;

  // The time axis (price/axis/time_axis.cpp): one moment per chart slot,
  // bar after bar without gaps for nights and weekends, then future slots.
  // Entry 0 of TimeAxis is 1e10 and of AxisSessions -1.
  //
  // First and last bar moment, MeanStep and the session numbers of the
  // bars (a new session where intraday bars lie more than 0.4 day apart, or
  // longer bars more than 1.5 bar intervals).
  void ComputeTimeRange();
  // Rebuilds the axis from the bars and adds a slot every TimeTick after the
  // last bar up to `end_moment` (inclusive); with the program's
  // ExcludeWeekendsInNN no slot falls in the exchange's non-trading time and
  // the slot after such a gap starts a new session.
  void BuildTimeAxis(double end_moment);
  // Mode 0 the nearest entry (the lower on a tie), mode 1 the entry at or
  // before the moment; 1 for an empty axis or another mode.
  std::int32_t TimeToAxisIndex(std::uint8_t mode, double moment) const;
  // Fractional axis position; before the first bar it extrapolates with the
  // first step, after the last slot it stays at the last index.
  double TimeToAxisPosition(double moment) const;
  // The moment at a fractional position, or 1e10 below 1 and beyond the
  // axis; `clamp_at_end` gives the last slot's moment at the last index.
  double AxisPositionToTime(bool clamp_at_end, double position) const;
  // The moment under pixel x of a chart whose pixels left and right show the
  // axis indexes first_index and last_index; `step` gets the axis interval
  // under the pixel in bar intervals (1e10 for a zero bar interval). 1e10
  // when there is no moment (empty axis, the pixel at the last entry).
  double PixelToTime(std::int32_t left, std::int32_t right, std::int32_t x,
                     std::int32_t first_index, std::int32_t last_index, double& step) const;

  // Bar lookups (price/axis/bar_lookup.cpp). Each guesses the bar by the
  // moment's proportion between the first and last bar and scans from there
  // to the pair of bars around the moment. The nearest-bar and value lookups
  // do not bridge a session change or a gap of more than 1.5 MeanStep unless
  // the moment practically coincides with a bar.
  //
  // The bar nearest to the moment, or -1 (no bars, a gap, a pair touching a
  // bar whose Close is -1). With `clamp_outside` 1 a moment far outside the
  // history gives its first or last bar.
  std::int32_t NearestBarIndex(std::uint8_t clamp_outside, double moment) const;
  // Field slot 0..15 interpolated between the bars around the moment; 1e10
  // in a gap, outside the history or where either bar has no value.
  double FieldValueAtTime(std::uint8_t field, double moment) const;
  // Mode 0 the nearest bar, mode 1 the bar at or before the moment; always
  // a bar index, 1 when there are no bars.
  std::int32_t BarIndexAtTime(std::uint8_t mode, double moment) const;
  // Field slot 0..15 of that bar; 1e10 without bars.
  double FieldValueAtBarTime(std::uint8_t field, std::uint8_t mode, double moment) const;
  // Field code of the bar `offset` bars after that bar: -2 its index, -1 its
  // moment, 0..15 a field slot; 1e10 when that bar does not exist.
  double FieldValueAtBarOffset(std::int32_t field, std::uint8_t mode, std::int32_t offset,
                               double moment) const;
  // The index i of a sorted moment list with list(i-1) < moment <= list(i),
  // found from a proportional guess by widening scans; -1 in both results
  // when there is none or the list has fewer than 4 entries. The bar
  // interval is not used.
  void FindMomentInList(const TQoraDoubleList& list, std::int32_t& first_index,
                        std::int32_t& last_index, double bar_interval, double moment) const;
  // Statistics over the bars of an interval: the bars whose moment lies
  // between t1 and t2 (either order, ends included).
  std::int32_t CountBarsInInterval(double t1, double t2) const;
  // Bars with Close above Open and with Close below Open.
  void CountRisingFallingBars(std::int32_t& rising, std::int32_t& falling, double t1,
                              double t2) const;
  // The Volume of the bars that have one; 0 for an empty interval.
  void SumVolumeInInterval(double& sum, double t1, double t2) const;
  // The most bars that precede a bar within its own session, over the bars
  // not in session 0; 0 when there are none. This is the largest position
  // of a bar within its trading day (BarIndexInSession) over the history.
  std::int32_t LongestSessionBars() const;
  // The whole-history range of the Close slot.
  void CloseRange(double& low, double& high) const;
  // Rounds t1 and t2 to whole steps from the first bar (loaded histories) or
  // t2 to whole steps from t1; false when the interval holds fewer than 2 or
  // more than `max_bars` steps, or the step is not positive.
  bool SnapIntervalToBars(double& t1, double& t2, std::int32_t max_bars, double step) const;

  // The moment as a date and time (a date alone for bars longer than half a
  // day, unless `with_time`) in the exchange zone (zone choice 0) or the
  // shown zone (1); another choice shows universal time.
  void FormatTime(std::int32_t zone_choice, bool with_time, double moment, bool with_weekday,
                  std::string& text) const;
  // As FormatTime, optionally followed by the zone's offset (" GMT",
  // "  5 W", "    5.5000 E") and its place name; with `date_only_for_long_bars`
  // bars of half a day and more show the date alone.
  void TimeToText(std::int32_t zone_choice, bool with_weekday, double moment, bool with_offset,
                  bool date_only_for_long_bars, bool with_zone_name, std::string& text) const;
  // A printf format for values of slot 0..15 by the width of its whole
  // range: below 0.1 "%8.5f", below 10 "%8.4f", else "%12.2f".
  void FieldFormat(std::int32_t field, std::string& format) const;

  // The zone the user views times in, or the exchange's.
  const T_TZ& ViewTimeZone() const { return ViewZone != nullptr ? *ViewZone : ExchangeZone; }

  const std::vector<std::unique_ptr<TPrimitiveAbstract>>& Primitives() const { return primitives_; }
  void AddPrimitive(std::unique_ptr<TPrimitiveAbstract> figure);
  // Frees every figure and tells every window (message 1420).
  void ClearPrimitives();
  // Hands the figures over, leaving the list empty without telling the
  // windows (a caller that puts them back with AddPrimitive).
  std::vector<std::unique_ptr<TPrimitiveAbstract>> TakePrimitives();
  // Frees that figure when it is in the list; tells every window either way.
  void DeletePrimitive(const TPrimitiveAbstract* figure);
  // The figure under the point within the pick radius (the program's
  // PrimitivePickRadius), the user choosing when several are; its anchor
  // under the point is marked. nullptr when none.
  TPrimitiveAbstract* PickPrimitive(const TRect& chart, int x, std::uint8_t anchor, int y,
                                    double t1, double t2, double p1, double p2);
  // Every figure within the pick radius, each with its anchor marked.
  void PrimitivesNear(std::vector<TPrimitiveAbstract*>& near, const TRect& chart,
                      std::uint8_t anchor, int x, int y, double t1, double t2, double p1,
                      double p2);

  // Settings into a series: with `dest` nil the slot 7..15 that holds it
  // (an equal record already in a slot is reused, a Standard code 0..6 is its
  // stored slot), or -1 when none is free; with `dest` given 1 after dest
  // holds the series and the slots and field ranges are left alone. Kind -1
  // gives -1.
  std::int32_t ComputeIndicator(const TIndicatorSettings& settings, TTempArray* dest);
  // Frees an indicator slot (7 and up) and moves the used slots together;
  // nothing while PriceProgram().IndicatorDeletion is off.
  void DeleteIndicator(std::int32_t slot);
  // Empties slots 7..15 and recomputes the default RSI of slot 6.
  void ResetIndicators();
  void ComputeIntoSlot(std::uint8_t slot, const TIndicatorSettings& settings);
  // "RSI:n", "KFAST:n", "DFAST:n:m" or "DSLOW:n:m" (any case, missing
  // numbers take 14, 5, 3) over `bars` in time order into one value per bar;
  // false for another keyword, with every entry 1e10.
  static bool ComputeIndicatorSeries(const std::vector<TSingle_Time_Set*>& bars,
                                     const std::string& text, TQoraDoubleList& out);

  // Price keywords of formulas (price/history/price_keywords.cpp). Local
  // dates are those of the exchange zone (StandardOffset where its history
  // has none).
  //
  // Empties the formula variable table and binds the prices that `formula`
  // names for bar `index`: the range names (H, L, O, C, HLC, PVT, AH, AL, AO,
  // AC) of the bars between t1 and t2 unless t2 is 1e10, and for each group
  // keyword in the upper-cased formula (LAST_BAR, PREV_BAR, CURR_DAY,
  // PREV_DAY, CURR_WEEK, PREV_WEEK, CURR_MONTH, PREV_MONTH) its _H, _L, _O,
  // _C and _HLC when 1 <= index <= BarCount. Missing values bind nothing.
  void SetPriceVariables(std::int32_t index, const std::string& formula, double t1,
                         double t2) const;
  // The bars whose moments lie between t1 and t2 (either order, ends in).
  TPriceGroup RangePrices(double t1, double t2) const;
  // Bars 1..index of the bar's local date (days_back 0), or of the nearest
  // earlier date with bars at most 10 days back (days_back 1).
  TPriceGroup DayPrices(std::int32_t index, int days_back) const;
  // Walking back from bar index to the first bar of its week, or (previous)
  // the week before that; bar 1 is never taken. No averages.
  TPriceGroup WeekPrices(std::int32_t index, bool previous) const;
  // Bars 1..index of the bar's local calendar month, or of the month before.
  TPriceGroup MonthPrices(std::int32_t index, int months_back) const;
  // The exchange-local date and decimal hours of bar index, clamped to
  // 1..BarCount; false for an empty history.
  bool LocalDateOfBar(std::int32_t index, int& year, int& month, int& day, double& hours) const;
  // The exchange-local hour of day (decimal hours) of bar 1..BarCount; 1e10
  // for any other index.
  double BarLocalHour(std::int32_t index) const;

  // Measurements of the bars (price/series/history_statistics.cpp).
  //
  // The per cent of random bar pairs (i, i + lag) inside first..last (each
  // clamped to the bars) in which field slot `slot` falls (down) and rises
  // (up); pairs with a missing or an unchanged value do not count. Draws
  // from ProgramRandom() until 3 (last - first) pairs counted or a million
  // were drawn; both 0 when none counted.
  void RangeStatistics(std::int32_t first, std::int32_t last, double& down, double& up,
                       std::int32_t lag, std::int32_t slot) const;
  // The Close of the bar after bar k at which the series of `settings`
  // would take the value v: the per cent changes against the previous Low,
  // High, Close or Open (codes 19..22), ROC2 and ROC5 (codes 61, 62), the
  // exponential price oscillator on Close and the exponential relative
  // oscillator of window 1 on Close. 1e10 for other settings, for v missing
  // or too small (|v| up to 0.3, 1.0 for the oscillator) and when the
  // arithmetic fails.
  double TargetValue(const TIndicatorSettings& settings, std::int32_t k, double v) const;
  // The settings are one of those TargetValue converts: kind 0 with a
  // change code 19..22, 61 or 62, the exponential oscillator on Close, or
  // the exponential relative oscillator of window 1 on Close (the record's
  // 32-bit words 1, 2, 7, 8, 9, 12 and 13).
  static bool CanConvertToClose(const TIndicatorSettings& settings);
  // The exponential average (alpha 2 / (window + 1)) of the known values of
  // field slot `slot` over bars 1..last, starting from 0.
  double FieldEma(std::int32_t slot, std::int32_t last, std::int32_t window) const;
  // The lowest Low or the highest High within r bars of the bar nearest to
  // moment t, whichever lies nearer to the price v (the High on a tie);
  // missing Lows and Highs are passed over. False, with `index` unchanged,
  // when neither exists; `price` is then the Close of the bar at t.
  bool NearestExtremeBar(std::int32_t r, std::int32_t& index, double& price, double v,
                         double t) const;
  // Mode 0 the lowest Low, mode 1 the highest High within r bars of the bar
  // nearest to moment t (the earliest of equal ones; missing prices passed
  // over), with that bar's moment; another mode, or no such price, gives
  // that bar's Close and moment. False only when the history has no bars
  // (both outputs then 1e10).
  bool BarPriceAtTime(std::uint8_t mode, std::int32_t r, double& price, double& moment,
                      double t) const;

  // Some two neighbouring closes differ by at least `percent` per cent of
  // their mean; a missing close makes no gap.
  bool HasSplitGap(std::uint8_t percent) const;

  // Bars from records and lines (price/files/parsed_bars.cpp). Results:
  // 0 added (or dropped by a skip rule), 1 the record or line does not
  // read, 2 the history is full, 3 an error while the bar was added; the
  // bar count changes only when a bar stays.
  //
  // A reader's bar record after the last bar, in the exchange zone with
  // DefaultTime for a record without a time of day.
  std::int32_t AppendBarFromData(const TPriceData& data);
  // Every record after the last bar (a fresh load clears the history first
  // and ends with the completion step), `progress` told "Line-<n>" every
  // 200 records and "" at the end. With `cut` set, a bar after it is
  // dropped, and when appending one before the old end (LastBarTime) too.
  // With `ask` the market-location dialog comes first: Cancel gives -1 and
  // loads and clears nothing. 2 when some record found the history full,
  // else 0; the records are consumed.
  std::int32_t LoadBarsFromData(std::vector<TPriceData>& records,
                                const std::function<void(const std::string&)>& progress,
                                bool append, double cut, bool ask, const std::string& file_name);
  // One bar editor line after the last bar; 4 (not added) for a line older
  // than the last bar.
  std::int32_t AppendEditorLine(const std::string& line, std::uint8_t date_layout,
                                std::uint8_t time_mode);
  // One line of a full import: dropped when it lies outside trading time
  // (with `skip_non_trading`), at the last bar's moment, or, with
  // `drop_repeats`, when its Open, High, Low and Close or its moment equal
  // those of the bar it comes to follow; a kept older bar moves back into
  // time order. `start` names where the slot search starts; the bars have
  // no holes, so it changes nothing.
  std::int32_t AddBarFromLine(const std::string& line, const TLineLayout& layout,
                              std::uint8_t start, bool skip_non_trading, bool drop_repeats);
  // One line of an appending import: as AddBarFromLine, but also dropped
  // before LastBarTime, after `first_limit` (1e10 none) and, when bars are
  // held, after `second_limit`; the test of equal moments (a bar at the
  // moment of the bar it comes to follow, such as the last bar repeated) is
  // made after the move, counted as a repeat left out only with
  // `drop_repeats`; no change of AllBarsFlat.
  std::int32_t AppendBarFromLine(const std::string& line, const TLineLayout& layout,
                                 bool skip_non_trading, double first_limit, double second_limit,
                                 bool drop_repeats);
  // A bar of a real-time text feed, owned by the caller; nullptr when the
  // line does not read.
  std::unique_ptr<TSingle_Time_Set> ParseFeedLine(const std::string& line,
                                                  const TLineLayout& layout);

  // Text price files (price/files/text_price_files.cpp).
  //
  // The bars as text price lines, local exchange time shifted by
  // `shift_hours`: "MM/DD/YYYY" (with "   HH:MM:SS" for bars of at most 0.9
  // day), Open, High, Low, Close, then Volume and Open Int where known and,
  // with `with_indicators`, the named slots 6..15 where known; with
  // `with_header` a first line "//INTRADAY" or "//NONINTRADAY". Written
  // through a temporary file; false when it cannot be.
  bool WriteAsciiFile(const std::string& file_name, double shift_hours, bool with_indicators,
                      bool with_header) const;
  // 16 bytes a bar: the moment and the Close as little-endian doubles.
  bool WriteCloseRecords(const std::string& file_name) const;
  // A full import: every line (`given`, else the file `source_name`)
  // becomes a bar of a history that replaces the bars, figures and names
  // this one had only when the import ends well (0); on any other result
  // the history is left as it was. Lines holding "{$", "//" or "<!" are
  // skipped; a bad line other than the first and the last asks
  // LineErrorDialog; a last line cut inside its values (fewer than the line
  // before it has) is passed over.
  std::int32_t ImportPriceLines(const std::string& source_name,
                                const std::vector<std::string>* given,
                                const TLineImportSettings& settings, std::string& last_line,
                                std::int32_t& line_count, const ImportProgress& progress);
  // An appending import: bars after the last one, up to `until`, moments at
  // most `max_moment`; a bad line (not the first or last) ends it with 2, a
  // full history with 3, the break with 12, the bars held and those added
  // so far staying and going through the completion step.
  std::int32_t AppendPriceLines(const std::string& source_name,
                                const std::vector<std::string>* given, double until,
                                const TLineImportSettings& settings, std::string& last_line,
                                std::int32_t& line_count, const ImportProgress& progress,
                                double max_moment);
  // The program's own files: a header line sets the time layout (3 for
  // "//INTRADAY", 0 for "//NONINTRADAY"). A missing file changes nothing
  // and gives 1.
  std::int32_t ImportAsciiFile(const std::string& file_name, const std::vector<std::string>* given,
                               double until, const ImportProgress& progress, bool append,
                               std::uint8_t date_layout, std::uint8_t time_layout,
                               std::int32_t last_lines);
  // The text file or MetaStock security of a source description (other
  // kinds, a missing file or security give 1).
  std::int32_t LoadFromSource(const TDataFeed_Info& info, const ImportProgress& progress,
                              bool append, double until);
  // Real-time updates: the last bar refreshed and later bars up to `until`
  // appended; the number of changes.
  std::int32_t UpdateFromTextFeed(const TDataFeed_Info& info, double until);
  std::int32_t UpdateFromFeedBars(const TEsignalDownloader& client, double until);
  // Set while a real-time update runs.
  bool FeedUpdateBusy = false;

  // Load completion (price/history/load_completion.cpp). Brings everything
  // derived from the bars up to date after a load, a cut or a change in
  // place: time range and sessions, field ranges, links and statistics, and
  // the check of the closes for jumps, whose findings go to Warnings.
  void AfterLoad();
  // The bar links, S1..S32, the name of price-field code 14 and the graded
  // up/down value of every bar (1e10 where it cannot be told).
  void ComputeBarStatistics();
  // The session kind the bars show for a bar interval `step` (centuries):
  // -1 fewer than 10 bars, 0 bars of more than half a day, 1 daily intraday
  // sessions, 2 sessions mostly a weekend apart (at least twice).
  std::int32_t DetectSessionKind(double step) const;
  // `record` becomes TradeTime with the session kind and the most frequent
  // local opening and closing hours of the last 50 sessions; true when the
  // closing hour was seen at least twice, or for end-of-day bars. False with
  // `record` unchanged for too few bars or bars without a session change.
  bool DetectTradeTime(TTradeTime& record, double step) const;
  // The 0-based position of bar k within its session; -1 outside
  // 1..BarCount and for the bars of the first session (number 0).
  std::int32_t BarIndexInSession(std::int32_t k) const;
  // Keeps the bars from the one at or before t1 to the one at or before t2;
  // a cut that would keep fewer than three bars changes nothing.
  void CropToInterval(double t1, double t2);
  // Moves bars first..last (clamped to the history) to slots 1.., frees
  // the rest and runs AfterLoad; nothing happens when last < first.
  void KeepBarRange(std::int32_t first, std::int32_t last);

  void SaveIndicatorState() { SavedSlots = Slots; }
  void RestoreIndicatorState() { Slots = SavedSlots; }
  // Shown slots with an indicator whose NeedsOwnPanel is `own_panel`.
  void IndicatorSlotsOfGroup(bool own_panel, TSlotSet& found) const;
  bool HasIndicatorOfGroup() const;
  // Shown slots with an indicator, off the price scale, in that panel.
  void IndicatorSlotsInPanel(std::int32_t panel, TSlotSet& found) const;
  // Renumbers the panels in use 1, 2, 3 ... without gaps (as far as 10).
  void CompactPanelIndexes();
  // The short captions of one panel's indicators down its top left corner,
  // each in its slot's colour.
  void DrawPanelCaptions(platform::TCanvas& canvas, const TRect& panel_rect, std::uint8_t panel,
                         bool draw) const;

  // The market-location dialog preset with this history's default time and
  // exchange zone, the program's zone offset and the place; OK stores them
  // back. False on Cancel; true, asking nothing, without the dialog.
  bool AskMarketLocation(TBirthData& place, bool daily);

 private:
  // The exchange's trade-time record counts the moment as closed.
  bool IsNonTradingMoment(double moment) const;
  // Where a bar of that moment goes to keep time order: after every bar
  // that is not later.
  std::int32_t OrderedPosition(double moment) const;
  // Puts the bar at k, the bars from k on moving up one.
  void InsertBarAt(std::int32_t k, std::unique_ptr<TSingle_Time_Set> bar);
  // ComputeTimeRange in steps, for a pass over the bars that does more:
  // StartTimeRange (nothing to add without bars), AddToTimeRange for every
  // bar in order, FinishTimeRange.
  struct TimeRangeScan {
    double First = 1e21;
    double Last = -1e21;
    double StepSum = 0;
    std::int32_t Pairs = 0;
    bool IntradayBars = false;
    // Sessions count from the first bar with a moment.
    bool Started = false;
    double Before = kMissing;
  };
  TimeRangeScan StartTimeRange();
  void AddToTimeRange(TimeRangeScan& scan, std::int32_t index, TSingle_Time_Set& bar);
  void FinishTimeRange(const TimeRangeScan& scan);
  // Fills Warnings with the pair of neighbouring closes from bar `first`
  // (0 for none), whose ratio lies outside 0.1 ... 10, and the bars around
  // it.
  void ReportCloseJump(std::int32_t first);
  // The exchange's local minute of the day of a moment.
  std::int32_t LocalMinuteOfDay(double moment) const;
  // ImportPriceLines, on the lines `taken` when it is given (they move in
  // rather than being copied), else on `given` or the file `source_name`.
  std::int32_t ImportLines(const std::string& source_name, const std::vector<std::string>* given,
                           TTextLines* taken, const TLineImportSettings& settings,
                           std::string& last_line, std::int32_t& line_count,
                           const ImportProgress& progress);
  // What AddBarFromLine does with a line read by ReadLineValues (or on
  // another thread with the same switches): `outcome` is ReadLineValues'.
  // `made`, when given, is the bar of those values, made already.
  std::int32_t AddParsedLine(const TParsedLine& parsed, std::int32_t outcome, bool skip_non_trading,
                             bool drop_repeats, std::unique_ptr<TSingle_Time_Set> made = nullptr);
  // The values of one line by this history's zone and default time and the
  // program's switches: kLineRead, kLineUnread, or kLineFailed when the
  // reading threw.
  std::int32_t ReadLineValues(std::string_view line, const TLineLayout& layout,
                              std::string& scratch, TParsedLine& parsed) const;
  // AppendPriceLines on lines already read.
  std::int32_t AppendLines(const std::string& source_name, TTextLines& read, double until,
                           const TLineImportSettings& settings, std::string& last_line,
                           std::int32_t& line_count, const ImportProgress& progress,
                           double max_moment);
  // A shown slot with an indicator, drawn off the price scale.
  bool InSeparatePanel(int slot) const;
  std::vector<TPrimitiveAbstract*> FiguresNear(const TRect& chart, int x, std::uint8_t anchor,
                                               int y, double t1, double t2, double p1, double p2);
  void MarkAnchor(TPrimitiveAbstract& figure, const TRect& chart, int x, std::uint8_t anchor, int y,
                  double t1, double t2, double p1, double p2);

  std::vector<std::unique_ptr<TSingle_Time_Set>> bars_;
  std::vector<std::int32_t> bar_sessions_;
  std::int32_t bar_count_ = 0;
  std::vector<std::unique_ptr<TPrimitiveAbstract>> primitives_;
};

}  // namespace pendrel
