/*
 * Converts a solution style to and from one line of text, packs its option groups into fixed byte
 * layouts, loads and saves it, and derives short summaries and bar ranges from it. The text is
 * nested: the record splits into parts, and a part into fields found by position alone, so each
 * writer and its reader must list the fields in the same order. Readers first copy the default
 * style and then overwrite what parses, so a short or damaged text still gives a complete record.
 * The two bar-range functions share one template and differ only in how a time becomes a bar.
 */
#include "shell/solution_style.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/byte_fields.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

constexpr char kFieldSeparator = '\x01';  // inside a group
constexpr char kPartSeparator = '\x02';   // between the record's six parts
constexpr char kLineSeparator = '\x03';   // between description lines
constexpr std::size_t kNameMax = 50;
// Inclusive bound: the writer and the reader both handle objects 0 to 200.
constexpr int kObjectsWritten = 200;
// Moments are counted in centuries of 36525 days, so a period in days needs this factor before it
// meets an LBC; 36.525 days become 0.001.
constexpr double kDayInCenturies = 1.0 / 36525.0;

std::string Without(std::string_view s, std::string_view removed) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (removed.find(c) == std::string_view::npos) out += c;
  return out;
}

// The fields of one level joined with `separator`.
class Joiner {
 public:
  explicit Joiner(char separator) : separator_(separator) {}
  Joiner& Int(std::int64_t v) { return Text(std::to_string(v)); }
  Joiner& Real(double v) { return Text(FloatToAdaptive(true, v)); }
  Joiner& Text(const std::string& s) {
    // The flag, not an empty out_, marks the first field: an empty first field must still be
    // followed by a separator, or all later fields would move one place forward.
    if (!first_) out_ += separator_;
    first_ = false;
    out_ += s;
    return *this;
  }
  const std::string& Result() const { return out_; }

 private:
  char separator_;
  bool first_ = true;
  std::string out_;
};

// Field k of a group, or nothing; each reader keeps the value it has when
// the field is missing or does not parse.
class Fields {
 public:
  // Keeps views into the text, not copies, so the text must outlive this object.
  Fields(std::string_view text, char separator) : f_(SplitFields(text, separator)) {}
  bool Has(std::size_t k) const { return k < f_.size(); }
  // A missing field and an empty one both come back as an empty view; Has() tells them apart.
  std::string_view At(std::size_t k) const { return Has(k) ? f_[k] : std::string_view(); }
  template <typename T>
  bool Int(std::size_t k, T& into) const {
    // Parsed at 32 bits first, so that a narrower target can be range-checked: for an unsigned
    // 8-bit field 300 is refused, where a plain cast would store 44. On failure the target is
    // untouched and false lets the caller choose another fallback.
    std::int32_t v = 0;
    if (!Has(k) || !StrToIntVar(f_[k], v)) return false;
    if constexpr (sizeof(T) < sizeof(std::int32_t))
      if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    into = static_cast<T>(v);
    return true;
  }
  bool Real(std::size_t k, double& into) const {
    double v = 0;
    if (!Has(k) || !TryStrToFloatAnySep(f_[k], v, into)) return false;
    into = v;
    return true;
  }

 private:
  std::vector<std::string_view> f_;
};

std::string ObjectsToText(const ObjectSet& objects) {
  std::string s;
  // Objects 3 and 17 give "3*17*".
  for (int i = 0; i <= kObjectsWritten; ++i)
    if (objects.Contains(i)) s += std::to_string(i) + "*";
  // Readers that merge runs of separators would take the orbs one place
  // early after an empty field.
  return s.empty() ? " " : s;
}

// Takes '*' or ';' between numbers and skips words that do not parse or are out of range:
// "3;17*250" gives 3 and 17, while "250" alone leaves the set empty and so returns the fallback.
ObjectSet ObjectsFromText(std::string_view text, const ObjectSet& fallback) {
  ObjectSet set;
  for (std::string_view w : SplitWords(text, CharSet{'*', ';'})) {
    std::int32_t v = 0;
    // Only the objects the writer writes: one beyond them would be saved as
    // the blank that reads as the default set.
    if (StrToIntVar(w, v) && v >= 0 && v <= kObjectsWritten) set.Add(v);
  }
  return set.Empty() ? fallback : set;
}

std::string SettingsFileName() {
  return ProgramFilePath("") + "PD_V1B.ini";
}

T_PD_All_Options MakeDefaults() {
  T_PD_All_Options o;
  o.FixedCycles.Metric = TMetricSettings{};
  return o;
}

// bar(t) and the moment of a bar on one of the two bar scales.
template <typename BarAt, typename MomentOf>
bool BarRange(const TProjectionLineCriteria& c, const TFindDynamic& table,
              const TPredictorProfile& profile, double period_days, std::int32_t k,
              std::int32_t& fit_start, std::int32_t& fit_end, std::int32_t& check_end, BarAt bar_at,
              MomentOf moment_of) {
  // The period is a divisor in the last test, so zero must not get past here. The three results
  // are written before the later checks, so they mean something only when true is returned.
  if (IsMissing(period_days) || period_days <= 0) return false;
  const TTime_Set& history = table.History();
  const double lbc = profile.Lbc();
  // Without bars or an LBC there is nothing to fit before.
  if (history.BarCount() < 1 || IsMissing(lbc)) return false;
  const double p = period_days * kDayInCenturies;
  // Earliest moment any of the three borders may take; RestrictionBars counts time ticks back from
  // the LBC.
  const double lower = lbc - c.RestrictionBars * history.TimeTick;
  // Each step of k moves the whole window back by one verify interval, so the check intervals of k
  // = 0, 1, 2 adjoin. With a 30-day period, 2 verify cycles, 10 memory cycles and k = 1, the check
  // ends 60 days before the LBC, the fit ends 120 days before it and starts 420 days before it,
  // unless the lower limit cuts in.
  const double back = k * c.VerifyCycles * p;
  check_end = bar_at(std::max(lbc - back, lower));
  fit_end = bar_at(std::max(lbc - c.VerifyCycles * p - back, lower));
  fit_start = bar_at(std::max(lbc - c.VerifyCycles * p - c.MemoryCycles * p - back, lower));
  // Algorithm 0 fits from the first bar, whatever the memory cycles say. This stands before the -1
  // test, so a start that was not found does not reject the window here.
  if (c.Algorithm == 0) fit_start = 1;
  if (fit_start == -1 || fit_end == -1 || check_end == -1) return false;
  // Borders clamped to the same lower limit fall on one bar and are refused here, as is any window
  // with too few bars to fit or to check.
  if (fit_end - fit_start < 25 || check_end - fit_end < 10) return false;
  // Measured between the bars actually found, after clamping: a 30-day period needs a fit stretch
  // of at least 60 days.
  return (moment_of(fit_end) - moment_of(fit_start)) / p >= 2;
}

}  // namespace

// The offsets are written by hand, so inserting or widening a field means moving all that follow
// it. The object set fills the 32 bytes from 41 to 72. RestrictionBars stands before the objects
// here but last in the text form, so the two orders cannot be swapped.
void EncodeProjectionLineCriteria(const TProjectionLineCriteria& c, std::string& out) {
  out.assign(kProjectionLineCriteriaBytes, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(out.data());
  at[0] = c.Algorithm;
  PutField(at + 1, c.MemoryCycles);
  PutField(at + 9, c.Overtones);
  PutField(at + 13, c.MinOvertoneTicks);
  PutField(at + 17, c.VerifyCycles);
  PutField(at + 25, c.CriticalCorrelation);
  PutField(at + 33, c.IndependentIntervals);
  PutField(at + 37, c.RestrictionBars);
  const auto bytes = c.Objects.ToBytes();
  std::copy(bytes.begin(), bytes.end(), at + 41);
  PutField(at + 73, c.OrbAccuracy);
  PutField(at + 81, c.OrbAccuracyInner);
  PutField(at + 89, c.OrbAccuracyMoon);
}

void EncodeTrainingRegimeOptions(const TTrainingRegimeOptions& r, std::string& out) {
  out.assign(kTrainingRegimeOptionsBytes, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(out.data());
  PutField(at, r.Kind);
  PutField(at + 4, r.LastBars);
  PutField(at + 8, r.MemoryCycles);
  PutField(at + 16, r.HiddenUnits);
}

// Same scheme of fixed offsets; here CriticalPeriodTicks comes before MetricMode, while the text
// form puts it after WaveletCycles.
void EncodeFixedCyclesOptions(const TFixedCyclesOptions& f, std::string& out) {
  out.assign(kFixedCyclesOptionsBytes, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(out.data());
  PutField(at, f.BasicInterval);
  PutField(at + 4, f.LastBars);
  PutField(at + 8, f.MemoryCycles);
  PutField(at + 16, f.Overtones);
  PutField(at + 20, f.MinOvertoneTicks);
  PutField(at + 24, f.MinCycleTicks);
  PutField(at + 28, f.CriticalPeriodTicks);
  PutField(at + 32, f.MetricMode);
  // The metric is encoded into its own buffer and copied in at 36. The next field starts at 53,
  // which leaves it 17 bytes; anything longer would be partly overwritten by the fields after it.
  std::array<std::uint8_t, kMetricSettingsBytes> metric{};
  EncodeMetricSettings(f.Metric, metric);
  std::copy(metric.begin(), metric.end(), at + 36);
  PutField(at + 53, f.WaveletCycles);
  PutField(at + 57, f.RestrictionBars);
  PutField(at + 61, f.WaveForm);
  PutField(at + 65, f.WaveFormBorders);
  PutField(at + 69, f.StrongestCycles);
}

const T_PD_All_Options& DefaultSolutionStyle() {
  static const T_PD_All_Options defaults = MakeDefaults();
  return defaults;
}

// Starts as a copy, so edits to the current style never reach the defaults that the readers fall
// back on.
T_PD_All_Options& CurrentSolutionStyle() {
  static T_PD_All_Options current = DefaultSolutionStyle();
  return current;
}

std::string SpectrumOptionsToText(const TProjectionLineCriteria& c) {
  Joiner j(kFieldSeparator);
  j.Int(c.Algorithm).Real(c.MemoryCycles).Int(c.Overtones).Int(c.MinOvertoneTicks);
  j.Real(c.VerifyCycles).Real(c.CriticalCorrelation).Int(c.IndependentIntervals);
  j.Text(ObjectsToText(c.Objects));
  j.Real(c.OrbAccuracy).Real(c.OrbAccuracyInner).Real(c.OrbAccuracyMoon).Int(c.RestrictionBars);
  return j.Result();
}

// The old contents of c are dropped first; what the text does not supply comes from the default
// style, not from the caller's values.
void SpectrumOptionsFromText(TProjectionLineCriteria& c, std::string_view text) {
  const TProjectionLineCriteria& d = DefaultSolutionStyle().AstroCycles;
  c = d;
  const Fields f(text, kFieldSeparator);
  f.Int(0, c.Algorithm);
  f.Real(1, c.MemoryCycles);
  f.Int(2, c.Overtones);
  f.Int(3, c.MinOvertoneTicks);
  f.Real(4, c.VerifyCycles);
  f.Real(5, c.CriticalCorrelation);
  f.Int(6, c.IndependentIntervals);
  c.Objects = ObjectsFromText(f.At(7), d.Objects);
  f.Real(8, c.OrbAccuracy);
  f.Real(9, c.OrbAccuracyInner);
  f.Real(10, c.OrbAccuracyMoon);
  // A fixed fallback, used instead of the default style's value when the field is missing or
  // unreadable.
  if (!f.Int(11, c.RestrictionBars)) c.RestrictionBars = 1000000;
}

std::string TrainingRegimeToText(const TTrainingRegimeOptions& r) {
  Joiner j(kFieldSeparator);
  j.Int(r.Kind).Int(r.LastBars).Real(r.MemoryCycles).Int(r.HiddenUnits);
  return j.Result();
}

// Reads both regimes of a style, and both start from the defaults of AstroRegime.
void TrainingRegimeFromText(TTrainingRegimeOptions& r, std::string_view text) {
  r = DefaultSolutionStyle().AstroRegime;
  const Fields f(text, kFieldSeparator);
  f.Int(0, r.Kind);
  f.Int(1, r.LastBars);
  f.Real(2, r.MemoryCycles);
  f.Int(3, r.HiddenUnits);
}

std::string FixedCyclesToText(const TFixedCyclesOptions& o) {
  Joiner j(kFieldSeparator);
  j.Int(o.BasicInterval).Int(o.LastBars).Real(o.MemoryCycles).Int(o.Overtones);
  j.Int(o.MinOvertoneTicks).Int(o.MinCycleTicks).Int(o.MetricMode).Int(o.WaveletCycles);
  // The metric's own text travels as a single field, number 9 for the reader, so it must not
  // contain the field separator.
  j.Int(o.CriticalPeriodTicks).Text(MetricToText(o.Metric)).Int(o.RestrictionBars);
  j.Int(o.WaveForm).Int(o.WaveFormBorders).Int(o.StrongestCycles);
  return j.Result();
}

void FixedCyclesFromText(TFixedCyclesOptions& o, std::string_view text) {
  o = DefaultSolutionStyle().FixedCycles;
  const Fields f(text, kFieldSeparator);
  f.Int(0, o.BasicInterval);
  f.Int(1, o.LastBars);
  f.Real(2, o.MemoryCycles);
  f.Int(3, o.Overtones);
  f.Int(4, o.MinOvertoneTicks);
  f.Int(5, o.MinCycleTicks);
  f.Int(6, o.MetricMode);
  // This field and fields 10 to 13 fall back on fixed numbers; the others keep the default style's
  // values.
  if (!f.Int(7, o.WaveletCycles)) o.WaveletCycles = 0;
  f.Int(8, o.CriticalPeriodTicks);
  if (f.Has(9)) o.Metric = MetricFromText(f.At(9));
  if (!f.Int(10, o.RestrictionBars)) o.RestrictionBars = 1000000;
  if (!f.Int(11, o.WaveForm)) o.WaveForm = 0;
  if (!f.Int(12, o.WaveFormBorders)) o.WaveFormBorders = 0;
  if (!f.Int(13, o.StrongestCycles)) o.StrongestCycles = 5;
}

std::string AllOptionsToText(const T_PD_All_Options& o) {
  // Nothing is escaped, so separators typed by the user would shift the parts and must go. The
  // description keeps \x03, which divides its own lines.
  std::string name = Without(o.Name, "\x01\x02\x03");
  std::string description = Without(o.Description, "\x01\x02");
  // The blank keeps the part from being empty, and the reader takes it as "keep the default". An
  // empty name therefore comes back as the default name, not as an empty one.
  if (name.empty()) name = " ";
  if (description.empty()) description = " ";
  Joiner j(kPartSeparator);
  j.Text(name).Text(description).Text(SpectrumOptionsToText(o.AstroCycles));
  j.Text(TrainingRegimeToText(o.AstroRegime)).Text(FixedCyclesToText(o.FixedCycles));
  j.Text(TrainingRegimeToText(o.FixedCyclesRegime));
  return j.Result();
}

void AllOptionsFromText(T_PD_All_Options& o, std::string_view text) {
  ResetSolutionStyle(o);
  const Fields f(text, kPartSeparator);
  // A blank part is the writer's empty name or description: the default
  // stays. An empty text has an empty name part, and so an empty name.
  if (f.At(0) != " ") o.Name = std::string(f.At(0).substr(0, kNameMax));
  if (!f.At(1).empty() && f.At(1) != " ") o.Description = std::string(f.At(1));
  // A missing part keeps the values set by the reset. A part that is present but empty still goes
  // through its reader, which then applies the fixed fallbacks as well.
  if (f.Has(2)) SpectrumOptionsFromText(o.AstroCycles, f.At(2));
  if (f.Has(3)) TrainingRegimeFromText(o.AstroRegime, f.At(3));
  if (f.Has(4)) FixedCyclesFromText(o.FixedCycles, f.At(4));
  if (f.Has(5)) TrainingRegimeFromText(o.FixedCyclesRegime, f.At(5));
}

void ResetSolutionStyle(T_PD_All_Options& o) {
  o = DefaultSolutionStyle();
}

bool SaveDefaultAllOptions(const T_PD_All_Options& o) {
  TSpecIniFile ini(SettingsFileName());
  ini.WriteString("PD_OPTIONS_NEW", "INI_STR", AllOptionsToText(o));
  return ini.UpdateFile();
}

void LoadDefaultAllOptions(T_PD_All_Options& o) {
  ResetSolutionStyle(o);
  const TSpecIniFile ini(SettingsFileName());
  // Without a stored entry the text is empty, which gives the default style with an empty name.
  AllOptionsFromText(o, ini.ReadString("PD_OPTIONS_NEW", "INI_STR", ""));
}

void LoadAllOptionsFromFile(T_PD_All_Options& o, const std::string& file_name) {
  ResetSolutionStyle(o);
  // An unreadable file leaves the full defaults, name included, and is not reported. Only the
  // first line is used. Binary mode can leave the '\r' of a Windows line end in place; it is
  // removed below, or it would stick to the last field, HiddenUnits.
  std::ifstream in(platform::NativePath(file_name), std::ios::binary);
  if (!in) return;
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  AllOptionsFromText(o, line);
}

std::vector<std::string> DescriptionToLines(const T_PD_All_Options& o) {
  std::vector<std::string> lines;
  if (o.Description.empty()) return lines;
  // Empty lines are dropped.
  for (std::string_view s : SplitWords(o.Description, CharSet{kLineSeparator}))
    lines.emplace_back(s);
  return lines;
}

// Each line is closed by \x03, so "a" and "b" give "a\x03b\x03". Separators inside a line are
// removed, or it would come back as two. An empty line is stored but lost again in
// DescriptionToLines().
void LinesToDescription(T_PD_All_Options& o, const std::vector<std::string>& lines) {
  o.Description.clear();
  for (const std::string& line : lines) o.Description += Without(line, "\x01\x02\x03") + "\x03";
}

std::string ProjectionSummary(const TProjectionLineCriteria& c) {
  const auto fixed = [](double v) {
    char buf[64];
    // snprintf cuts at the buffer's end, so a huge value gives a shortened number and no overrun.
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return std::string(buf);
  };
  std::string s;
  // With Algorithm 1, 10 memory cycles, 3 intervals of 1.5 cycles, correlation 0.2, 4 overtones
  // and minimum 6 the text is "sm=10.00; verify=3 int 1.50 cycl.;r=0.20; ov=4 ;min=6". Other
  // algorithms lack the first item and start with a blank.
  if (c.Algorithm == 1) s = "sm=" + fixed(c.MemoryCycles) + ";";
  s += " verify=" + std::to_string(c.IndependentIntervals) + " int " + fixed(c.VerifyCycles) +
       " cycl.;r=" + fixed(c.CriticalCorrelation) + "; ov=" + std::to_string(c.Overtones) +
       " ;min=" + std::to_string(c.MinOvertoneTicks);
  return CutToShort(s);
}

std::string ModelSettingsSummary(const TFixedCyclesOptions& f) {
  std::string s;
  switch (f.BasicInterval) {
    case 0:
      s = "Use=All bars";
      break;
    case 1: {
      char buf[64];
      // Rounds to a whole number and pads to five places; DelBlanks() then takes the padding out.
      std::snprintf(buf, sizeof buf, "%5.0f", f.MemoryCycles);
      s = "Sm=" + DelBlanks(buf);
      break;
    }
    case 2:
      s = "Use=" + std::to_string(f.LastBars) + " bars";
      break;
    default:
      break;
  }
  // Interval kind 2 with 500 bars, 3 overtones, minimum 10, metric mode 1 and 5 strongest cycles
  // begins "Use=500 bars;ov=3;min=10;m=bar;strong=5". An unknown interval kind leaves out the
  // first item only.
  s += ";ov=" + std::to_string(f.Overtones) + ";min=" + std::to_string(f.MinOvertoneTicks);
  if (f.MetricMode == 1) s += ";m=bar";
  if (f.MetricMode == 2) s += ";m=" + TMetric::Describe(f.Metric);
  s += ";strong=" + std::to_string(f.StrongestCycles);
  if (f.RestrictionBars != 10000000) s += ";r=" + std::to_string(f.RestrictionBars);
  if (f.WaveletCycles != 0) s += ";w cycles=" + std::to_string(f.WaveletCycles);
  // A sine without borders is left unsaid, but a sine with border mode 1 is written as ";w
  // form:Sin restrict:back".
  if (f.WaveForm + f.WaveFormBorders != 0) {
    static const char* const kForms[] = {";w form:Sin", ";w form:Step", ";w form:Triangle",
                                         ";w form:Saw"};
    // The text reader accepts any integer as the wave form, so the index is checked before it
    // reaches the table.
    if (f.WaveForm >= 0 && f.WaveForm <= 3) s += kForms[f.WaveForm];
    if (f.WaveFormBorders == 1) s += " restrict:back";
    if (f.WaveFormBorders == 2) s += " restrict:back/front";
  }
  return CutToShort(s);
}

bool CriteriaBarRange(const TProjectionLineCriteria& c, const TFindDynamic& table,
                      const TPredictorProfile& profile, double period_days, std::int32_t k,
                      std::int32_t& fit_start, std::int32_t& fit_end, std::int32_t& check_end) {
  const TTime_Set& history = table.History();
  // Borders are bar numbers of the price history itself; a bar that cannot be fetched counts as
  // moment 0.
  return BarRange(
      c, table, profile, period_days, k, fit_start, fit_end, check_end,
      [&](double t) { return history.BarIndexAtTime(0, t); },
      [&](std::int32_t bar) {
        const TSingle_Time_Set* b = history.Bar(bar);
        return b != nullptr ? b->Moment : 0.0;
      });
}

// Applies the same rules in rows of the table, though the bar count and tick that BarRange() tests
// still come from the history. For k = 0 nothing is subtracted from the LBC, so the exact
// comparison with the last moment below is not upset by rounding.
bool CriteriaBarRangeOnScale(const TProjectionLineCriteria& c, const TFindDynamic& table,
                             const TPredictorProfile& profile, double period_days, std::int32_t k,
                             std::int32_t& fit_start, std::int32_t& fit_end,
                             std::int32_t& check_end) {
  // The table's last moment is its last row (BarOfTime leaves it out), so an
  // LBC on the last bar still has its latest interval.
  return BarRange(
      c, table, profile, period_days, k, fit_start, fit_end, check_end,
      [&](double t) { return t == table.LastMoment() ? table.BarCount() : table.BarOfTime(t); },
      [&](std::int32_t bar) { return table.TimeOfBar(bar); });
}

}  // namespace pendrel
