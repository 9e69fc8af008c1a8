// The program's own text price files, the close-records file, and the line
// importers every text source goes through, with the two real-time updates.
#include "price/files/text_price_files.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/byte_fields.h"
#include "foundation/files/line_reader.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "price/feeds/esignal_client.h"
#include "price/files/line_parse_stage.h"
#include "price/files/metastock_security.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"

namespace pendrel {
namespace {

constexpr std::int32_t kFirstIndicatorSlot = 7;
constexpr double kNoBarMoment = -1e8;
// Bars up to 0.9 day long are written with their time of day.
constexpr double kIntradayBound = 0.9;

void LetEventsRun() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

// The lines given, or those of the file, each cut to 255 characters; false
// when neither exists. A file's lines are views into one buffer of its
// bytes, given lines views into the caller's texts.
bool TakeLines(const std::vector<std::string>* given, const std::string& file, TTextLines& lines) {
  lines.Bytes.reset();
  lines.Lines.clear();
  if (given != nullptr) {
    lines.Lines.reserve(given->size());
    for (const std::string& line : *given)
      lines.Lines.emplace_back(line.data(), std::min(line.size(), kShortStringMax));
    if (!lines.Lines.empty()) DropByteOrderMark(lines.Lines.front());
    return true;
  }
  const std::string path = platform::FindFileIgnoringCase(file);
  if (path.empty() || !std::filesystem::is_regular_file(platform::NativePath(path))) return false;
  TLineReader reader;
  reader.Open(path);
  reader.ReadRemainingLines(lines, static_cast<int>(kShortStringMax));
  reader.Close();
  if (!lines.Lines.empty()) DropByteOrderMark(lines.Lines.front());
  return true;
}

void RemoveIndicators(TTime_Set& h) {
  for (std::int32_t slot = kSlotCount - 1; slot >= kFirstIndicatorSlot; --slot)
    h.DeleteIndicator(slot);
}

std::string FileNamePart(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

TLineImportSettings SettingsOf(const TDataFeed_Info_FromFile& file) {
  TLineImportSettings s;
  s.Layout.DateLayout = static_cast<std::uint8_t>(file.DateLayout);
  s.Layout.TimeLayout = static_cast<std::uint8_t>(file.TimeLayout);
  s.Layout.SkipMode = static_cast<std::uint8_t>(file.SkipMode);
  s.Layout.TwoDigitYears2000 = file.TwoDigitYears2000;
  s.Layout.Columns = file.Columns;
  s.ExcludeDoubles = file.ExcludeDoubles;
  s.NewestFirst = file.NewestFirst != 0;
  // The file is read as it was described, whatever the switch says now.
  s.Layout.DecimalComma = file.DecimalComma;
  return s;
}

// Clears the busy flag of the real-time updates on every way out.
struct BusyGuard {
  explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyGuard() { flag_ = false; }
  bool& flag_;
};

void CopySixValues(TSingle_Time_Set& to, const TSingle_Time_Set& from) {
  for (int f = kOpen; f <= kOpenInt; ++f)
    to.Fields[static_cast<std::size_t>(f)] = from.Fields[static_cast<std::size_t>(f)];
}

// Whether a value's first comma is its decimal point, for these settings.
bool DecimalCommaOf(const TLineImportSettings& settings) {
  return settings.Layout.DecimalComma.value_or(PriceProgram().DecimalComma);
}

// The line an append passes over: "//" at its start, or blanks and control
// characters only.
bool IsSkippedAppendLine(std::string_view line) {
  line = line.substr(0, kShortStringMax);
  return line.starts_with("//") || std::all_of(line.begin(), line.end(), [](char c) {
           return static_cast<unsigned char>(c) <= ' ';
         });
}

// The line that `CutLastLine` found in the lines as the file holds them,
// at its place once they are reversed.
std::int32_t CutLineAfterReversal(std::int32_t cut, std::int32_t total, bool reversed) {
  return cut < 0 || !reversed ? cut : total - 1 - cut;
}

}  // namespace

LineErrorPrompt& LineErrorDialog() {
  static LineErrorPrompt prompt;
  return prompt;
}

std::string PriceValueText(const std::string& format, double value) {
  int width = 12, decimals = 2;
  std::sscanf(format.c_str(), "%%%d.%df", &width, &decimals);
  auto reads_back = [value](const std::string& text) {
    double back = 0;
    return StrToFloatCheck(TrimShort(text), back) && back == value;
  };
  std::string text = StrFormat("%*.*f", width, decimals, value);
  if (reads_back(text) || !std::isfinite(value)) return text;
  // The format would change the stored price: as many decimals as it needs.
  for (int d = decimals + 1; d <= 17; ++d) {
    text = StrFormat("%*.*f", width, d, value);
    if (reads_back(text)) return text;
  }
  return FloatToShortest(value);
}

bool TTime_Set::WriteAsciiFile(const std::string& file_name, double shift_hours,
                               bool with_indicators, bool with_header) const {
  std::array<std::string, kSlotCount> formats;
  for (std::int32_t f = 0; f < kSlotCount; ++f)
    FieldFormat(f, formats[static_cast<std::size_t>(f)]);
  const bool intraday = TimeTick <= kIntradayBound * DayInCenturies;
  std::string out;
  if (with_header) out += std::string(intraday ? kIntradayHeader : kNonIntradayHeader) + "\r\n";
  for (std::int32_t i = 1; i <= BarCount(); ++i) {
    const TSingle_Time_Set& bar = *Bar(i);
    const double shifted = bar.Moment + shift_hours * DayInCenturies / 24;
    const double offset = ExchangeZone.OffsetAtUT(intraday ? bar.Moment : shifted, StandardOffset);
    const double local = shifted + offset * DayInCenturies / 24;
    std::string line;
    DateTimeText(intraday ? 102 : 101, line, local);
    if (!intraday) line = ExtractWord(1, line, CharSet{' '});
    auto add = [&](int f) {
      line += "," + PriceValueText(formats[static_cast<std::size_t>(f)],
                                   bar.Fields[static_cast<std::size_t>(f)]);
    };
    for (int f : {kOpen, kHigh, kLow, kClose}) add(f);
    for (int f : {kVolume, kOpenInt})
      if (!IsMissing(bar.Fields[static_cast<std::size_t>(f)])) add(f);
    if (with_indicators)
      for (int f = 6; f < kSlotCount; ++f)
        if (!FieldNames[static_cast<std::size_t>(f)].empty() &&
            !IsMissing(bar.Fields[static_cast<std::size_t>(f)]))
          add(f);
    out += line + "\r\n";
  }
  const bool written = platform::WriteFileAtomic(file_name, out);
  LetEventsRun();
  return written;
}

bool TTime_Set::WriteCloseRecords(const std::string& file_name) const {
  std::string out(static_cast<std::size_t>(BarCount()) * 16, '\0');
  for (std::int32_t i = 1; i <= BarCount(); ++i) {
    auto* at = reinterpret_cast<std::uint8_t*>(out.data()) + static_cast<std::size_t>(i - 1) * 16;
    PutField<double>(at, Bar(i)->Moment);
    PutField<double>(at + 8, Bar(i)->Fields[kClose]);
  }
  return platform::WriteFileAtomic(file_name, out);
}

std::int32_t TTime_Set::ImportPriceLines(const std::string& source_name,
                                         const std::vector<std::string>* given,
                                         const TLineImportSettings& settings,
                                         std::string& last_line, std::int32_t& line_count,
                                         const ImportProgress& progress) {
  return ImportLines(source_name, given, nullptr, settings, last_line, line_count, progress);
}

std::int32_t TTime_Set::ImportLines(const std::string& source_name,
                                    const std::vector<std::string>* given, TTextLines* taken,
                                    const TLineImportSettings& settings, std::string& last_line,
                                    std::int32_t& line_count, const ImportProgress& progress) {
  // Cancel leaves the history as it is, unless the import goes on without.
  if (settings.AskMarket &&
      !AskMarketLocation(ProgramCharts()[0].BirthData, settings.Layout.TimeLayout == 0) &&
      !settings.ContinueWithoutMarket)
    return kImportStoppedAtLine;
  LoadBreak = false;
  line_count = 0;
  RepeatsLeftOut = 0;
  TTextLines read;
  if (taken != nullptr) {
    read = std::move(*taken);
  } else if (!TakeLines(given, source_name, read)) {
    return kImportFileMissing;
  }
  std::vector<std::string_view>& lines = read.Lines;
  const auto total = static_cast<std::int32_t>(lines.size());
  // A download cut off inside its last line's values is no bar.
  const std::int32_t cut = CutLineAfterReversal(
      CutLastLine(lines, settings.Layout, DecimalCommaOf(settings), IsSkippedImportLine), total,
      settings.NewestFirst);
  if (settings.NewestFirst) std::reverse(lines.begin(), lines.end());

  // The lines are read into an empty history; the bars, figures and names
  // it had wait aside and come back unless the load ends well, so a load
  // that stops, fills up or fails leaves what the user had.
  struct TKeptHistory {
    TTime_Set& h;
    std::vector<std::unique_ptr<TSingle_Time_Set>> bars;
    std::vector<double> axis;
    std::vector<std::int32_t> axis_sessions;
    bool loaded, all_flat;
    std::string file, file_name;
    TSlotSet shown;
    bool pending = true;

    explicit TKeptHistory(TTime_Set& history)
        : h(history),
          loaded(history.Loaded),
          all_flat(history.AllBarsFlat),
          file(history.LoadedFile),
          file_name(history.LoadedFileName),
          shown(history.ShownSlots) {
      const auto first = h.bars_.begin() + 1;
      bars.assign(std::make_move_iterator(first), std::make_move_iterator(first + h.bar_count_));
      h.bar_count_ = 0;
      for (std::int32_t i = 0; i < h.TimeAxis.Count(); ++i) axis.push_back(h.TimeAxis.Get(i));
      for (std::int32_t i = 0; i < h.AxisSessions.Count(); ++i)
        axis_sessions.push_back(h.AxisSessions.Get(i));
      h.TimeAxis.Clear();
      h.AxisSessions.Clear();
      h.Loaded = false;
      h.LoadedFile.clear();
      h.LoadedFileName.clear();
      h.AllBarsFlat = true;
    }
    // The load ended well: what waited aside goes, the figures with it.
    void Drop() {
      pending = false;
      bars.clear();
      h.ClearPrimitives();
    }
    ~TKeptHistory() {
      if (!pending) return;
      for (std::int32_t i = 1; i <= h.bar_count_; ++i) h.bars_[static_cast<std::size_t>(i)].reset();
      std::move(bars.begin(), bars.end(), h.bars_.begin() + 1);
      h.bar_count_ = static_cast<std::int32_t>(bars.size());
      h.TimeAxis.Clear();
      h.AxisSessions.Clear();
      for (const double t : axis) h.TimeAxis.Add(t);
      for (const std::int32_t session : axis_sessions) h.AxisSessions.Add(session);
      h.Loaded = loaded;
      h.AllBarsFlat = all_flat;
      h.LoadedFile = file;
      h.LoadedFileName = file_name;
      h.ShownSlots = shown;
    }
  } kept(*this);
  const std::int32_t start =
      settings.LastLines == -1 ? 0 : std::max(0, total - 1 - settings.LastLines);
  bool ignore_all = false;
  std::string line;
  // The first line that did not read, and its number among those counted.
  std::string first_unread;
  std::int32_t first_unread_number = 0;
  bool read_any = false;
  TParsedLine parsed;
  std::string scratch;
  // Lines read ahead are not copied one by one into last_line: only the
  // latest is, when a caller's progress or dialog may look at it and on
  // every way out.
  struct LastLine {
    const std::vector<std::string_view>& lines;
    std::string& text;
    std::int32_t pending = -1;
    void Settle() {
      if (pending >= 0) CopyPriceLine(lines[static_cast<std::size_t>(pending)], text);
      pending = -1;
    }
    ~LastLine() {
      try {
        Settle();
      } catch (const std::exception&) {
        // Out of memory for a short text: the line before stays.
      }
    }
  } last{lines, last_line};
  try {
    // A long file's lines are read ahead on worker threads, with the zone,
    // default time and switches as they stand now; this thread stores them.
    TLineParseStage stage(lines, start, total, ExchangeZone, DefaultTime, settings.Layout,
                          TextLinesZoneOffset(), PriceProgram().DecimalComma,
                          LineParseWorkers(static_cast<std::size_t>(std::max(0, total - start)),
                                           settings.ParseThreads));
    for (std::int32_t k = start; k < total; ++k) {
      const std::string_view view = lines[static_cast<std::size_t>(k)];
      TLineParseStage::TStagedLine* staged = nullptr;
      if (stage.Running()) {
        // The workers have cut, tested and blanked the line already; this
        // thread makes its blanked copy only for the error dialog.
        staged = &stage.Line(k);
        if (staged->Skipped) continue;
        last.pending = k;
      } else {
        CopyPriceLine(view, line);
        if (IsSkippedPriceLine(line)) continue;
        last_line = line;
        BlankControlChars(line);
      }
      ++line_count;
      if (progress && line_count % 100 == 0) {
        last.Settle();
        progress("Line " + std::to_string(line_count));
        LetEventsRun();
      }
      std::int32_t result = 0;
      if (k == cut) {
        result = 1;
      } else if (staged != nullptr) {
        result = AddParsedLine(staged->Parsed, staged->Outcome, settings.SkipNonTrading,
                               settings.ExcludeDoubles, std::move(staged->Bar));
      } else if (BarCount() >= Capacity()) {
        result = 2;
      } else {
        result = AddParsedLine(parsed, ReadLineValues(line, settings.Layout, scratch, parsed),
                               settings.SkipNonTrading, settings.ExcludeDoubles);
      }
      read_any = read_any || result != 1;
      if (result == 1 && k != cut && first_unread.empty()) {
        CopyPriceLine(view, first_unread);
        BlankControlChars(first_unread);
        first_unread_number = line_count;
      }
      // The first line may be a column header, the last one cut short.
      const bool quiet = line_count == 1 || k == cut;
      if (result == 1 && !quiet && k != total - 1 && !ignore_all) {
        if (staged != nullptr) {
          last.Settle();
          CopyPriceLine(view, line);
          BlankControlChars(line);
        }
        const std::int32_t answer =
            LineErrorDialog() ? LineErrorDialog()(line, line_count) : kLineErrorStop;
        if (answer == kLineErrorIgnoreAll) ignore_all = true;
        if (answer != kLineErrorIgnore && answer != kLineErrorIgnoreAll)
          return kImportStoppedAtLine;
      } else if (result == 2 && !quiet) {
        return kImportHistoryFull;
      } else if (result == 3 && !quiet) {
        return kImportAddError;
      }
      if (LoadBreak) return kImportBreak;
    }
    last.Settle();
  } catch (const std::exception&) {
    return kImportReadFailure;
  }
  // The file's bytes and its lines are done with: the completion step
  // does without them.
  read.Bytes.reset();
  std::vector<std::string_view>().swap(lines);
  // Lines were there, yet none read as a bar: the values (or dates) do not
  // read as laid out, and an empty history is no load.
  if (!read_any && !first_unread.empty()) {
    last_line = first_unread;
    line_count = first_unread_number;
    return kImportNothingRead;
  }
  kept.Drop();
  Loaded = true;
  LoadedFile = source_name;
  LoadedFileName = FileNamePart(source_name);
  RemoveIndicators(*this);
  AfterLoad();
  if (progress) progress("");
  return kImportDone;
}

std::int32_t TTime_Set::AppendPriceLines(const std::string& source_name,
                                         const std::vector<std::string>* given, double until,
                                         const TLineImportSettings& settings,
                                         std::string& last_line, std::int32_t& line_count,
                                         const ImportProgress& progress, double max_moment) {
  LoadBreak = false;
  line_count = 0;
  TTextLines read;
  if (!TakeLines(given, source_name, read)) return kImportFileMissing;
  return AppendLines(source_name, read, until, settings, last_line, line_count, progress,
                     max_moment);
}

std::int32_t TTime_Set::AppendLines(const std::string& source_name, TTextLines& read, double until,
                                    const TLineImportSettings& settings, std::string& last_line,
                                    std::int32_t& line_count, const ImportProgress& progress,
                                    double max_moment) {
  LoadBreak = false;
  line_count = 0;
  RepeatsLeftOut = 0;
  const std::int32_t start_count = BarCount();
  std::vector<std::string_view>& lines = read.Lines;
  const auto total = static_cast<std::int32_t>(lines.size());
  const std::int32_t cut = CutLineAfterReversal(
      CutLastLine(lines, settings.Layout, DecimalCommaOf(settings), IsSkippedAppendLine), total,
      settings.NewestFirst);
  if (settings.NewestFirst) std::reverse(lines.begin(), lines.end());
  std::string line;
  // The first line that did not read, and its number among those counted.
  std::string first_unread;
  std::int32_t first_unread_number = 0;
  bool read_any = false;
  std::int32_t ended = kImportDone;
  try {
    for (std::int32_t k = 0; k < total; ++k) {
      CopyPriceLine(lines[static_cast<std::size_t>(k)], line);
      if (line.rfind("//", 0) == 0) continue;
      last_line = line;
      ++line_count;
      BlankControlChars(line);
      if (progress && line_count % 200 == 0) {
        progress("Line " + std::to_string(line_count));
        LetEventsRun();
      }
      if (TrimShort(line).empty()) continue;
      const std::int32_t result =
          k == cut ? 1
                   : AppendBarFromLine(line, settings.Layout, settings.SkipNonTrading, until,
                                       max_moment, settings.ExcludeDoubles);
      if (result == 1 && k != cut && first_unread_number == 0) {
        first_unread = last_line;
        first_unread_number = line_count;
      }
      read_any = read_any || result != 1;
      const bool quiet = line_count == 1 || k == cut;
      if (result == 1 && !quiet && k != total - 1) {
        ended = kImportStoppedAtLine;
      } else if (result == 2 && !quiet) {
        ended = kImportHistoryFull;
      } else if (result == 3 && !quiet) {
        ended = kImportAddError;
      } else if (LoadBreak) {
        ended = kImportBreak;
      }
      if (ended != kImportDone) break;
      if (settings.LastLines != -1 && BarCount() >= start_count + settings.LastLines) break;
    }
  } catch (const std::exception&) {
    ended = kImportReadFailure;
  }
  const bool added = BarCount() > start_count;
  // Lines were there, yet none read: the file is not laid out as chosen.
  if (ended == kImportDone && !read_any && first_unread_number > 0) {
    ended = kImportNothingRead;
    last_line = first_unread;
    line_count = first_unread_number;
  }
  if (ended == kImportDone) {
    Loaded = true;
    LoadedFile += " + " + source_name;
  }
  // The bars an append kept, also one that stopped early, join the
  // history's time range, field ranges and statistics.
  if (ended == kImportDone || added) {
    RemoveIndicators(*this);
    AfterLoad();
  }
  if (progress) progress("");
  return ended;
}

std::int32_t TTime_Set::ImportAsciiFile(const std::string& file_name,
                                        const std::vector<std::string>* given, double until,
                                        const ImportProgress& progress, bool append,
                                        std::uint8_t date_layout, std::uint8_t time_layout,
                                        std::int32_t last_lines) {
  TTextLines read;
  // A missing file leaves the history as it is.
  if (!TakeLines(given, file_name, read)) return kImportFileMissing;
  const std::vector<std::string_view>& lines = read.Lines;
  TLineImportSettings s;
  s.Layout.DateLayout = date_layout;
  s.Layout.TimeLayout = time_layout;
  s.Layout.Columns = {1, 2, 3, 4, 5, 6, 7};
  s.Layout.TwoDigitYears2000 = true;
  s.ExcludeDoubles = true;
  if (!lines.empty() && lines.front() == kNonIntradayHeader) s.Layout.TimeLayout = 0;
  if (!lines.empty() && lines.front() == kIntradayHeader) s.Layout.TimeLayout = 3;
  // The program's own files carry decimal points and comma-separated values,
  // and their times were written with this history's standard offset where
  // its zone history has none: they are read the same way.
  s.Layout.DecimalComma = false;
  if (s.Layout.TimeLayout != 0) s.Layout.DefaultOffset = StandardOffset;
  for (int i = 0; i < 3; ++i) LetEventsRun();
  const std::string source = ProgramFilePath("") + kImportedLinesSource;
  std::string last_line;
  std::int32_t line_count = 0;
  if (append && BarCount() > 0) {
    s.LastLines = last_lines;
    return AppendLines(source, read, until, s, last_line, line_count, progress, 10000.0);
  }
  // The file holds a whole history: a bar that repeats the prices of the
  // one before it is a real bar (a quiet day) and must come back.
  s.ExcludeDoubles = false;
  return ImportLines(source, nullptr, &read, s, last_line, line_count, progress);
}

constexpr std::int32_t kMetaStockSource = 2;

std::int32_t TTime_Set::LoadFromSource(const TDataFeed_Info& info, const ImportProgress& progress,
                                       bool append, double until) {
  const TDataFeed_Info_FromFile& file = info.FromFile;
  if (file.FileKind == kMetaStockSource)
    return ReadMetaStockSecurity(*this, info, append, until) ? 0 : kImportFileMissing;
  if (file.FileKind != 0) return kImportFileMissing;
  TTextLines read;
  if (!TakeLines(nullptr, file.FileName, read)) return kImportFileMissing;
  LetEventsRun();
  TLineImportSettings s = SettingsOf(file);
  const std::string source = ProgramFilePath("") + kSourceLinesSource;
  std::string last_line;
  std::int32_t line_count = 0;
  if (append && BarCount() > 0)
    return AppendLines(source, read, until, s, last_line, line_count, progress, 10000.0);
  return ImportLines(source, nullptr, &read, s, last_line, line_count, progress);
}

std::int32_t TTime_Set::UpdateFromTextFeed(const TDataFeed_Info& info, double until) {
  if (FeedUpdateBusy) return 0;
  BusyGuard busy(FeedUpdateBusy);
  const TDataFeed_Info_FromFile& file = info.FromFile;
  if (file.FileKind == kMetaStockSource) {
    const std::int32_t before = BarCount();
    ReadMetaStockSecurity(*this, info, true, until);
    return std::max(0, BarCount() - before);
  }
  if (file.FileKind != 0) return 0;
  TTextLines read;
  if (!TakeLines(nullptr, file.FileName, read) || read.Lines.empty()) return 0;
  std::vector<std::string_view>& lines = read.Lines;
  const TLineImportSettings s = SettingsOf(file);
  // A feed file caught while its last line is being written.
  const std::int32_t cut =
      CutLineAfterReversal(CutLastLine(lines, s.Layout, DecimalCommaOf(s), IsSkippedImportLine),
                           static_cast<std::int32_t>(lines.size()), file.NewestFirst != 0);
  if (file.NewestFirst != 0) std::reverse(lines.begin(), lines.end());
  const double last = BarCount() > 0 ? Bar(BarCount())->Moment : kNoBarMoment;
  const double tolerance = TimeTick / 50;
  // Newest first, down to the bar that matches the history's last one.
  std::vector<std::unique_ptr<TSingle_Time_Set>> kept;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (it.base() - 1 - lines.begin() == cut) continue;
    std::string line(*it);
    if (IsSkippedPriceLine(line)) continue;
    BlankControlChars(line);
    auto bar = ParseFeedLine(line, s.Layout);
    if (bar == nullptr) continue;
    const double m = bar->Moment;
    const bool near_last = std::fabs(m - last) <= tolerance;
    const bool stop = m < last || near_last;
    if ((m > last && m <= until) || near_last) kept.push_back(std::move(bar));
    if (stop) break;
  }
  std::int32_t changes = 0;
  if (kept.empty()) return 0;
  const bool oldest_is_last = BarCount() > 0 && std::fabs(kept.back()->Moment - last) <= tolerance;
  if (oldest_is_last) {
    TSingle_Time_Set& bar = *Bar(BarCount());
    if (bar.Fields[kClose] != kept.back()->Fields[kClose]) ++changes;
    bar.Moment = kept.back()->Moment;
    CopySixValues(bar, *kept.back());
  }
  if (kept.size() >= 2) {
    for (auto it = kept.rbegin() + (oldest_is_last ? 1 : 0); it != kept.rend(); ++it) {
      if (BarCount() >= Capacity() - 1) break;
      if (BarCount() > 0 && (*it)->Moment <= Bar(BarCount())->Moment) continue;
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Fields.fill(kMissing);
      bar->Moment = (*it)->Moment;
      CopySixValues(*bar, **it);
      if (AddBar(std::move(bar))) ++changes;
    }
  }
  return changes;
}

std::int32_t TTime_Set::UpdateFromFeedBars(const TEsignalDownloader& client, double until) {
  if (client.Busy != 0 || FeedUpdateBusy) return 0;
  BusyGuard busy(FeedUpdateBusy);
  const double last = BarCount() > 0 ? Bar(BarCount())->Moment : kNoBarMoment;
  const double tolerance = TimeTick / 50;
  auto universal = [this](double local) {
    return local - ExchangeZone.OffsetAtUT(local, StandardOffset) * DayInCenturies / 24;
  };
  auto set_values = [](TSingle_Time_Set& bar, const TLBarRecord& r, double moment) {
    bar.Moment = moment;
    bar.Fields[kOpen] = r.Open;
    bar.Fields[kHigh] = r.High;
    bar.Fields[kLow] = r.Low;
    bar.Fields[kClose] = r.Close;
    bar.Fields[kVolume] = r.Volume;
    bar.Fields[kOpenInt] = r.OpenInt;
  };
  std::int32_t changes = 0;
  std::size_t from = 0;
  const auto& items = client.Bars.Items;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const double m = universal(items[k].Time);
    if (BarCount() == 0 || std::fabs(m - last) > tolerance) continue;
    TSingle_Time_Set& bar = *Bar(BarCount());
    if (bar.Fields[kClose] != items[k].Close) ++changes;
    set_values(bar, items[k], m);
    from = k + 1;
    break;
  }
  for (std::size_t k = from; k < items.size(); ++k) {
    if (BarCount() >= Capacity() - 1) break;
    const double m = universal(items[k].Time);
    if ((BarCount() > 0 && m <= Bar(BarCount())->Moment) || m > until) continue;
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Fields.fill(kMissing);
    set_values(*bar, items[k], m);
    if (AddBar(std::move(bar))) ++changes;
  }
  return changes;
}

}  // namespace pendrel
