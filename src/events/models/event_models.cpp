#include "events/models/event_models.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "events/definitions/event_ini.h"
#include "events/definitions/event_operations.h"
#include "events/names/event_display_names.h"
#include "events/utilities/event_utilities.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr std::size_t kLineMax = 255;
constexpr std::size_t kGroupTextMax = 255;
constexpr char kOrbLabel[] = "MAXORB";

std::string BareFileName(const std::string& file_name) {
  const std::size_t slash = file_name.find_last_of("/\\");
  return slash == std::string::npos ? file_name : file_name.substr(slash + 1);
}

std::string TwoDecimals(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", x);
  return buffer;
}

// Shows the transfer notice for as long as it lives.
class TransferNotice {
 public:
  explicit TransferNotice(bool shown) : shown_(shown) {
    if (shown_ && ModelHooks().show_transfer_notice) ModelHooks().show_transfer_notice();
  }
  ~TransferNotice() {
    if (shown_ && ModelHooks().hide_transfer_notice) ModelHooks().hide_transfer_notice();
  }
  TransferNotice(const TransferNotice&) = delete;
  TransferNotice& operator=(const TransferNotice&) = delete;

 private:
  bool shown_;
};

// The settings file's reading of a line: blanks (every code below 33) are
// trimmed, and "[name]" starts a section.
bool IsSectionLine(std::string_view line) {
  std::size_t b = 0, e = line.size();
  while (b < e && static_cast<unsigned char>(line[b]) < 33) ++b;
  while (e > b && static_cast<unsigned char>(line[e - 1]) < 33) --e;
  return e - b >= 2 && line[b] == '[' && line[e - 1] == ']';
}

bool IsKeyLine(std::string_view line) {
  return line.find('=') != std::string_view::npos && !IsSectionLine(line);
}

// The settings file splits its text at LF: the last of those lines.
std::string_view LastLineOf(std::string_view piece) {
  const std::size_t lf = piece.rfind('\n');
  return lf == std::string_view::npos ? piece : piece.substr(lf + 1);
}

}  // namespace

void TEvList::Clear() {
  items_.clear();
  HEADER.clear();
  Brad_Headers.clear();
  Brad_Weights.clear();
  Brad_UseWeights.clear();
  Brad_WeightsMin.clear();
  Brad_WeightsMax.clear();
  ProtectedModel = false;
}

void TEvList::Add(const TEventDef& event, const std::string& name, double weight, double orb_prop,
                  double orb_shift, double orb_kernel_param) {
  TEvListItem item;
  item.event = event;
  item.event.UVL1 = true;
  if (!name.empty()) item.name = name;
  item.WEIGHT = weight;
  item.Orb_Prop = orb_prop;
  item.Orb_Shift = orb_shift;
  item.OrbKernelParam = orb_kernel_param;
  items_.push_back(std::move(item));
}

void TEvList::AddItem(const TEvListItem& item) {
  Add(item.event, item.name.value_or(""), item.WEIGHT, item.Orb_Prop, item.Orb_Shift,
      item.OrbKernelParam);
}

void TEvList::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  items_.erase(items_.begin() + i);
}

void TEvList::DeleteIndices(const std::vector<int>& indices) {
  const std::set<int> gone(indices.begin(), indices.end());
  std::vector<TEvListItem> kept;
  for (int i = 0; i < Count(); ++i)
    if (!gone.contains(i)) kept.push_back(std::move(items_[static_cast<std::size_t>(i)]));
  items_ = std::move(kept);
}

bool TEvList::Contains(const TEventDef& event) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const TEvListItem& item) { return SameEventDef(item.event, event); });
}

void TEvList::Assign(const TEvList& source) {
  if (&source == this) return;
  Clear();
  for (const TEvListItem& item : source.items_) AddItem(item);
  HEADER = source.HEADER;
  MinRange = source.MinRange;
  MaxRange = source.MaxRange;
  UserI1 = source.UserI1;
  UserI2 = source.UserI2;
  ProtectedModel = source.ProtectedModel;
  FORMULA = source.FORMULA;
  Brad_CountGroups = source.Brad_CountGroups;
  Brad_Headers = source.Brad_Headers;
  Brad_Weights = source.Brad_Weights;
  Brad_UseWeights = source.Brad_UseWeights;
  Brad_WeightsMin = source.Brad_WeightsMin;
  Brad_WeightsMax = source.Brad_WeightsMax;
}

void TEvList::AppendFrom(const TEvList& source) {
  const std::vector<TEvListItem> copy = source.items_;  // the source may be this model
  for (const TEvListItem& item : copy) AddItem(item);
  ProtectedModel = ProtectedModel || source.ProtectedModel;
}

void TEvList::ItemText(std::vector<std::string>& lines, char mode) const {
  lines.clear();
  for (const TEvListItem& item : items_) {
    if (ProtectedModel) {
      lines.emplace_back("******");
      continue;
    }
    std::string line = EventDisplayName(item.event, true, kOrbLabel);
    if (mode == 'd') {
      double period_time = 1e10, period_bars = 1e10;
      EventPeriod(item.event, period_time, period_bars);
      if (period_time != 1e10)
        line += " (PERIOD " + UpperAscii(PeriodToStr(0, period_time / DayInCenturies)) + ")";
      if (period_bars != 1e10) line += " (PERIOD " + FloatToAdaptive(false, period_bars) + " BARS)";
    }
    if (line.size() > kLineMax) line.resize(kLineMax);
    lines.push_back(std::move(line));
  }
}

std::vector<std::string> TEvList::WeightsLines() const {
  std::vector<std::string> lines;
  ItemText(lines, ' ');
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (items_[i].WEIGHT != 1e10) lines[i] += "  W:" + TwoDecimals(items_[i].WEIGHT);
  return lines;
}

bool TEvList::HasLimitedWaveForm() const {
  return std::any_of(items_.begin(), items_.end(),
                     [](const TEvListItem& item) { return IsLimitedWaveFormEvent(item.event); });
}

std::bitset<256> TEvList::PriceFieldSet() const {
  std::bitset<256> fields;
  for (const TEvListItem& item : items_) {
    const int field = EventPriceField(item.event);
    if (field >= 0 && field <= 255) fields.set(static_cast<std::size_t>(field));
  }
  return fields;
}

bool TEvList::WriteInto(TSpecIniFile& ini, const std::string& prefix) const {
  if (prefix.empty())
    ini.EraseAllSections();
  else
    ini.EraseSectionsWithPrefix(prefix);
  const std::string o = prefix + "OPTIONS";
  bool ok = ini.WriteString(o, "HEADER", HEADER) && ini.WriteInteger(o, "NObjMod", 0) &&
            ini.WriteBool(o, "ProtectedModel", ProtectedModel) &&
            ini.WriteInteger(o, "STYLE", STYLE) && ini.WriteInteger(o, "CycType", CycType) &&
            ini.WriteInteger(o, "COUNT", Count()) && ini.WriteFloat(o, "MinRange", MinRange) &&
            ini.WriteFloat(o, "MaxRange", MaxRange) && ini.WriteInteger(o, "UserI1", UserI1) &&
            ini.WriteInteger(o, "UserI2", UserI2) &&
            ini.WriteInteger(o, "Brad_CountGroups", Brad_CountGroups) &&
            ini.WriteString(o, "Brad_Headers", Brad_Headers) &&
            ini.WriteString(o, "Brad_Weights", Brad_Weights) &&
            ini.WriteString(o, "Brad_UseWeights", Brad_UseWeights) &&
            ini.WriteString(o, "Brad_WeightsMin", Brad_WeightsMin) &&
            ini.WriteString(o, "Brad_WeightsMax", Brad_WeightsMax) &&
            ini.WriteInteger(o, "VERSION_ULE_FILE", 2) && ini.WriteString(o, "FORMULA", FORMULA);
  for (std::size_t i = 0; ok && i < items_.size(); ++i) {
    const TEvListItem& item = items_[i];
    ok = WriteEventToIni(item.event, ini, prefix + "Event" + std::to_string(i), item.WEIGHT,
                         item.name.value_or(""), item.Orb_Prop, item.Orb_Shift);
  }
  return ok;
}

bool TEvList::SaveToFile(const std::string& file_name, const std::string& prefix) {
  const TransferNotice notice(file_name == ModelTransferFileName());
  if (CheckReadOnly(file_name, true)) return false;
  const std::string section_prefix = prefix.substr(0, 255);
  bool ok = false;
  if (IsProtectedModelFile(file_name)) {
    // The plain text stays in memory: the old file is unscrambled into it
    // and the new one scrambled out of it.
    std::string old_bytes;
    const std::string found = platform::FindFileIgnoringCase(file_name);
    const std::string target = found.empty() ? file_name : found;
    TSpecIniFile ini("");
    if (!found.empty() && platform::ReadFileBytes(found, old_bytes))
      ini.SetText(ScrambleModelBytes(old_bytes));
    ok = WriteInto(ini, section_prefix) &&
         platform::WriteFileAtomic(target, ScrambleModelBytes(ini.Text()));
  } else {
    TSpecIniFile ini(file_name);
    ok = WriteInto(ini, section_prefix) && ini.UpdateFile();
  }
  if (!ok && ModelHooks().show_message)
    ModelHooks().show_message("The file " + file_name + " cannot be written!");
  return ok;
}

std::string TEvList::PlainFileText() const {
  TSpecIniFile ini("");
  WriteInto(ini, "");
  return ini.Text();
}

int TEvList::ReadFrom(const TSpecIniFile& ini, const std::string& prefix,
                      std::uint8_t section_limit, bool is_protected) {
  const std::string o = prefix + "OPTIONS";
  FORMULA = ini.ReadString(o, "FORMULA", "");
  if (FORMULA.empty()) FORMULA = "L1";
  ProtectedModel = ini.ReadBool(o, "ProtectedModel", ProtectedModel) || is_protected;
  const int numbering = ini.ReadInteger(o, "NObjMod", 0);

  std::vector<std::string> sections;
  ini.ReadSections(sections);
  const std::size_t visited =
      section_limit > 0 ? std::min<std::size_t>(section_limit, sections.size()) : sections.size();
  const bool progress = visited > 500 && ModelHooks().progress && ModelHooks().progress(0);
  for (std::size_t i = 0; i < visited; ++i) {
    const std::string& section = sections[i];
    const bool event_section =
        !SameTextIgnoringCase(section, o) && (prefix.empty() || section.rfind(prefix, 0) == 0);
    if (event_section) {
      TEventDef event;
      std::string name;
      double weight = 1e10, orb_prop = 1e10, orb_shift = 1e10;
      if (ReadEventFromIni(event, weight, ini, section, name, orb_prop, orb_shift, numbering))
        Add(event, name, weight == 1e10 ? 1.0 : weight, orb_prop, orb_shift, kItemOrbKernelParam);
    }
    if (progress) ModelHooks().progress(static_cast<int>(i * 100 / (visited - 1)));
  }
  if (progress && ModelHooks().hide_progress) ModelHooks().hide_progress();

  HEADER = ini.ReadString(o, "HEADER", "");
  if (HEADER.empty()) HEADER = BareFileName(FileName);
  STYLE = ini.ReadInteger(o, "STYLE", 0);
  CycType = ini.ReadInteger(o, "CycType", 1);
  MinRange = ini.ReadFloat(o, "MinRange", 0.0);
  MaxRange = ini.ReadFloat(o, "MaxRange", 1.0);
  UserI1 = ini.ReadInteger(o, "UserI1", UserI1);
  UserI2 = ini.ReadInteger(o, "UserI2", UserI2);
  Brad_CountGroups = ini.ReadInteger(o, "Brad_CountGroups", 0);
  Brad_Headers = ini.ReadString(o, "Brad_Headers", "").substr(0, kGroupTextMax);
  Brad_Weights = ini.ReadString(o, "Brad_Weights", "").substr(0, kGroupTextMax);
  Brad_UseWeights = ini.ReadString(o, "Brad_UseWeights", "").substr(0, kGroupTextMax);
  Brad_WeightsMin = ini.ReadString(o, "Brad_WeightsMin", "").substr(0, kGroupTextMax);
  Brad_WeightsMax = ini.ReadString(o, "Brad_WeightsMax", "").substr(0, kGroupTextMax);
  return static_cast<int>(sections.size()) - 1;
}

int TEvList::LoadFromFile(const std::string& file_name, const std::string& prefix,
                          std::uint8_t section_limit) {
  const std::string found = platform::FindFileIgnoringCase(file_name);
  if (found.empty()) return 0;
  FileName = file_name;
  if (IsProtectedModelFile(file_name)) {
    std::string bytes;
    platform::ReadFileBytes(found, bytes);
    TSpecIniFile ini("");
    ini.SetText(ScrambleModelBytes(bytes));
    return ReadFrom(ini, prefix, section_limit, true);
  }
  const TSpecIniFile ini(found);
  return ReadFrom(ini, prefix, section_limit, false);
}

void TEvList::LoadHeaderFrom(const std::string& file_name) {
  const std::string found = platform::FindFileIgnoringCase(file_name);
  if (found.empty()) return;
  FileName = file_name;
  const TSpecIniFile ini(found);
  const int numbering = ini.ReadInteger("OPTIONS", "NObjMod", 0);
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  for (const std::string& section : sections) {
    if (SameTextIgnoringCase(section, "OPTIONS")) continue;
    TEventDef event;
    std::string name;
    double weight = 1e10, orb_prop = 1e10, orb_shift = 1e10;
    if (ReadEventFromIni(event, weight, ini, section, name, orb_prop, orb_shift, numbering))
      Add(event, name, weight == 1e10 ? 1.0 : weight, orb_prop, orb_shift, kItemOrbKernelParam);
  }
}

void TEvList::ToLines(std::vector<std::string>& lines, const std::string& prefix) const {
  TSpecIniFile ini("");
  WriteInto(ini, prefix);
  ini.GetStrings(lines);
}

int TEvList::FromLines(const std::vector<std::string>& lines, const std::string& prefix) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  TSpecIniFile ini("");
  ini.SetText(bytes);
  Clear();
  ReadFrom(ini, prefix, 0, false);
  return Count();
}

std::string TEvList::ToText(const std::string& prefix) const {
  std::vector<std::string> lines;
  ToLines(lines, prefix);
  std::string text;
  for (const std::string& line : lines) text += line + '\x01';
  return text;
}

int TEvList::FromText(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\x01', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      std::string piece = text.substr(start, end - start);
      // A wave value keeps its fields apart with the same character as the
      // lines of the text, so a piece that cannot be a line of its own (no
      // key, no section) is the next field of the value before it.
      std::string joined = lines.empty() ? std::string() : lines.back() + '\x01' + piece;
      if (!lines.empty() && piece.find_first_of("=\n") == std::string::npos &&
          !IsSectionLine(piece) && IsKeyLine(LastLineOf(lines.back())) &&
          IsKeyLine(LastLineOf(joined)))
        lines.back() = std::move(joined);
      else
        lines.push_back(std::move(piece));
    }
    start = end + 1;
  }
  return FromLines(lines, prefix);
}

std::string ItemOrbText(const TEvListItem& item) {
  std::string text;
  if (item.Orb_Prop != 1e10) text += "ORB " + TwoDecimals(item.Orb_Prop);
  if (item.Orb_Shift != 1e10) text += " SHIFT " + TwoDecimals(item.Orb_Shift);
  return text;
}

std::string ModelTransferFileName() {
  return ProgramFilePath("") + "ZevUduv.$$$";
}

bool IsProtectedModelFile(const std::string& file_name) {
  const std::string bare = UpperAscii(BareFileName(platform::NormalizeSlashes(file_name)));
  const std::size_t dot = bare.find('.');
  if (dot == std::string::npos) return false;
  const std::size_t next = bare.find('.', dot + 1);
  return bare.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1) ==
         "HPP";
}

std::string DefaultModelProtectionKey() {
  return "Qv7#mL2p!Rz9Tw4k";
}

std::string& ModelProtectionKey() {
  static std::string key = DefaultModelProtectionKey();
  return key;
}

std::string ScrambleModelBytes(const std::string& bytes) {
  const std::string& option = ModelProtectionKey();
  const std::string key = option.empty() ? DefaultModelProtectionKey() : option;
  std::string out = bytes;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t position = i + 1;
    const auto stream =
        static_cast<unsigned char>(static_cast<unsigned char>(key[i % key.size()]) ^
                                   ((position * 167 + (position >> 8) * 13) & 0xFF));
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ stream);
  }
  return out;
}

TEvList& EventsClipboard() {
  static TEvList clipboard;
  return clipboard;
}

void CopyToEventsClipboard(const TEvList& model) {
  EventsClipboard().Clear();
  EventsClipboard().Assign(model);
  BroadcastToForms(kEventsClipboardChanged, 1, 0);
}

void PasteFromEventsClipboard(TEvList& model) {
  model.Clear();
  model.Assign(EventsClipboard());
}

void ClearEventsClipboard() {
  EventsClipboard().Clear();
  BroadcastToForms(kEventsClipboardChanged, 0, 0);
}

EventModelHooks& ModelHooks() {
  static EventModelHooks hooks;
  return hooks;
}

}  // namespace pendrel
