/*
 * Turns the files of the series folder into lists of (moment, value) pairs and answers look-ups on
 * them by name. LoadFundamentals builds a whole new list and puts it into one static holder that
 * every look-up reads through Find. The look-ups do not load anything themselves: before a load,
 * or after FreeFundamentals, they find no series and return kMissing. A pointer taken from
 * FundamentalSeries ends with the next load or free, so it must not be kept across either.
 */
#include "events/fundamentals/fundamental_series.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr std::size_t kRecordSize = 16;
constexpr std::size_t kLineMax = 255;

std::unique_ptr<FundamentalList>& Series() {
  static std::unique_ptr<FundamentalList> series;
  return series;
}

std::string FileNameOnly(const std::string& path) {
  const std::string p = platform::NormalizeSlashes(path);
  const std::size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The stored doubles are little-endian whatever the machine's order.
double LittleEndianDouble(const char* bytes) {
  // Built from the highest byte down by shifts, so the machine's own order plays no part: bytes 00
  // 00 00 00 00 00 F0 3F give 0x3FF0000000000000, which is 1.0. Without the cast to unsigned char
  // a byte from 80 up could be sign-extended and overwrite the bits above it.
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string ReadOrEmpty(const std::string& file_name) {
  std::string bytes;
  if (!platform::ReadFileBytes(file_name, bytes)) bytes.clear();
  return bytes;
}

// A decimal integer, or -1.
int IntOrMinusOne(std::string_view s) {
  std::int32_t v = 0;
  return StrToIntCheck(s, v) ? v : -1;
}

// The text after the first "=".
std::string_view AfterEquals(std::string_view line) {
  const std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

// The head must be given in upper case, since the line alone is folded.
bool StartsWithIgnoringCase(std::string_view line, std::string_view head) {
  return line.size() >= head.size() && UpperAscii(line.substr(0, head.size())) == head;
}

// The kind is part of the key, so a continuous and a dated series may share one name without
// hiding each other. Within one kind the first in load order answers.
const TOneFundamental* Find(std::string_view name, bool discrete) {
  const FundamentalList* list = FundamentalSeries();
  if (list == nullptr) return nullptr;
  const std::string wanted = UpperAscii(name);
  for (const auto& s : *list)
    if (s->Discrete() == discrete && UpperAscii(s->Name()) == wanted) return s.get();
  return nullptr;
}

// Half-open, so a report on the border of two adjoining windows falls into the later one and is
// not found twice.
bool InWindow(double x, double start, double length) {
  return start <= x && x < start + length;
}

}  // namespace

TOneFundamental::TOneFundamental(const std::string& file_name)
    : name_(CutToShort(ExtractWord(1, FileNameOnly(file_name), CharSet{'.'}))) {}

TOneFundamentalContinue::TOneFundamentalContinue(const std::string& file_name)
    : TOneFundamentalContinue(file_name, ReadOrEmpty(file_name)) {}

TOneFundamentalContinue::TOneFundamentalContinue(const std::string& file_name,
                                                 std::string_view bytes)
    : TOneFundamental(file_name) {
  // The test asks for a whole record before reading: 40 bytes give the records at 0 and 16, and
  // the last 8 bytes are left out.
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
    Add(LittleEndianDouble(bytes.data() + at), LittleEndianDouble(bytes.data() + at + 8), 0);
}

TOneFundamentalDisckret::TOneFundamentalDisckret(const std::string& file_name)
    : TOneFundamentalDisckret(file_name, ReadOrEmpty(file_name)) {}

TOneFundamentalDisckret::TOneFundamentalDisckret(const std::string& file_name,
                                                 std::string_view text)
    : TOneFundamental(file_name) {
  const CharSet blanks{' ', '\t'};
  const CharSet date_separators{'.', '/'};
  // The column and the hour outlive the line that sets them, so COL= and TIME= lines act on the
  // reports below them and have to stand above the data they describe.
  int column = -1;
  double hours = 12;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // The position moves past the line end before the line is trimmed or skipped. Every "continue"
    // below relies on this to make progress.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, kLineMax);

    if (line.empty() || line.front() == '/') continue;
    if (StartsWithIgnoringCase(line, "COL=")) {
      column = IntOrMinusOne(AfterEquals(line));
      continue;
    }
    if (StartsWithIgnoringCase(line, "TIME=")) {
      TryStrToFloatAnySep(AfterEquals(line), hours, 12);
      continue;
    }

    const std::vector<std::string_view> words = SplitWords(line, blanks);
    if (words.empty()) continue;
    const std::vector<std::string_view> date = SplitWords(words[0], date_separators);
    const int month = date.size() > 0 ? IntOrMinusOne(date[0]) : -1;
    const int day = date.size() > 1 ? IntOrMinusOne(date[1]) : -1;
    const int year = date.size() > 2 ? IntOrMinusOne(date[2]) : -1;

    // Traced for "3/14/2020 8:30 5.2%": the date gives month 3, day 14, year 2020, the word with
    // the colon gives 8.5 hours, and the value is then taken from word 2, "5.2%". Without a time
    // the value would be word 1.
    std::size_t value_word = 1;  // 0-based
    if (words.size() > 1 && words[1].find(':') != std::string_view::npos) {
      const std::vector<std::string_view> hm = SplitWords(words[1], CharSet{':'});
      std::int32_t h = 12, m = 0;
      if (hm.empty() || !StrToIntCheck(hm[0], h)) h = 12;
      if (hm.size() < 2 || !StrToIntCheck(hm[1], m)) m = 0;
      hours = h + m / 60.0;
      value_word = 2;
    }
    // COL= counts from 1 over all words of the line, the date and the time included, so COL=4
    // means index 3. A column of 0 or one that does not read keeps the place found above.
    if (column >= 1) value_word = static_cast<std::size_t>(column) - 1;

    // A date that does not read would place the report at a made-up moment;
    // such a line is no report.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0) continue;

    std::string word = value_word < words.size() ? std::string(words[value_word]) : std::string();
    // The percent sign would make the strict conversion fail. A word that is absent or no number
    // gives 1, so a line with nothing but a date still counts as a report.
    std::erase(word, '%');
    double value = 1.0;
    if (!StrToFloatStrict(word, value)) value = 1.0;
    Add(DateToCenturies(year, month, day, hours), value, 0);
  }
}

const FundamentalList* FundamentalSeries() {
  return Series().get();
}

void LoadFundamentals() {
  // The new list is filled aside and moved in at the end, so the old series stay in place until
  // reading is done and are freed by that move.
  auto list = std::make_unique<FundamentalList>();
  // The folder is named by its full path, so the process's current folder
  // stays where it was.
  const std::string folder = platform::ProgramFolder() + kFundamentalsFolder + "/";
  for (const std::string& name : platform::FindFiles(folder, "*.fnd"))
    list->push_back(std::make_unique<TOneFundamentalContinue>(folder + name));
  for (const std::string& name : platform::FindFiles(folder, "*.fnd_d"))
    list->push_back(std::make_unique<TOneFundamentalDisckret>(folder + name));
  Series() = std::move(list);
}

void FreeFundamentals() {
  Series().reset();
}

double FundamentalValue(std::string_view name, double moment) {
  const TOneFundamental* s = Find(name, false);
  return s == nullptr ? kMissing : s->InterpolateY(moment);
}

double FundamentalChange(std::string_view name, double moment) {
  const TOneFundamental* s = Find(name, false);
  return s == nullptr ? kMissing : s->StepYAt(moment);
}

double FundamentalEventValue(std::string_view name, double& moment, double start, double length) {
  const TOneFundamental* s = Find(name, true);
  if (s == nullptr) return kMissing;
  for (std::int32_t i = 0; i < s->Count(); ++i) {
    const TDoubleAndDouble& p = s->Get(i);
    if (InWindow(p.X, start, length)) {
      moment = p.X;
      return p.Y;
    }
  }
  return kMissing;
}

double FundamentalEventChange(std::string_view name, int mode, double& moment, double start,
                              double length) {
  const TOneFundamental* s = Find(name, true);
  if (s == nullptr) return kMissing;
  // Starts at 1 because a change needs a report before it; that earlier report may lie outside the
  // window.
  for (std::int32_t i = 1; i < s->Count(); ++i) {
    const TDoubleAndDouble& p = s->Get(i);
    if (!InWindow(p.X, start, length)) continue;
    const double before = s->Get(i - 1).Y;
    if ((mode == 1 && before < p.Y) || (mode == 2 && before > p.Y)) {
      moment = p.X;
      return std::fabs(p.Y - before);
    }
    // The first report inside the window decides alone. With 3.0 before it and 3.5 in it, mode 1
    // gives 0.5, while mode 2 ends here with kMissing even if a later report in the window falls.
    break;
  }
  moment = kMissing;
  return kMissing;
}

}  // namespace pendrel
