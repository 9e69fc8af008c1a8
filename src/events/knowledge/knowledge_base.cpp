/*
 * Keeps a list of entries, each built from one event or from a formula over several, stores it in
 * a settings file and finds the entries that have data in a range of bars. SaveToFile and
 * LoadFromFile handle the options section and leave each entry's own sections to WriteTo and
 * ReadFrom, which must agree on key and section names. FindInRange lets ComputeSeries fill a
 * shared array through the bar table and tests it for data. The hooks are program-wide, and those
 * used here may be unset, so they are tested before a call.
 */
#include "events/knowledge/knowledge_base.h"

#include <algorithm>
#include <unordered_map>

#include "astro_kernel/series/position_series.h"
#include "events/definitions/event_ini.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr char kOptionsSection[] = "OPTIONS";
constexpr char kItemPrefix[] = "ITEM-";
constexpr char kAdditSuffix[] = "_ADDIT_";
constexpr char kOrbLabel[] = "MAXORB";

std::string ItemSection(int i) {
  return kItemPrefix + std::to_string(i);
}

// The first event stands in the entry's own section, so j starts at 1: the second event of entry 2
// goes to "ITEM-2_ADDIT_1". LoadFromFile counts these sections by the suffix, so a change of the
// pattern has to be made there too.
std::string AdditSection(const std::string& section, std::size_t j) {
  return section + kAdditSuffix + std::to_string(j);
}

bool WriteEvent(const TEventDef& event, TSpecIniFile& ini, const std::string& section) {
  return WriteEventToIni(event, ini, section, 1.0, "", kNoEventValue, kNoEventValue);
}

// The event of the section as the reader leaves it, whatever it reports: a
// damaged section still gives an entry its place in the formula.
TEventDef ReadEvent(const TSpecIniFile& ini, const std::string& section, int numbering) {
  TEventDef event;
  double weight = kNoEventValue, orb_prop = kNoEventValue, orb_shift = kNoEventValue;
  std::string name;
  ReadEventFromIni(event, weight, ini, section, name, orb_prop, orb_shift, numbering);
  return event;
}

}  // namespace

TKnowledgeHooks& KnowledgeHooks() {
  static TKnowledgeHooks hooks;
  return hooks;
}

// With no editor installed the result is false, the information is empty and the status keeps the
// caller's value.
bool EditEventInformation(std::int32_t& status, std::string& information,
                          const std::string& event_text) {
  information.clear();
  const auto& edit = KnowledgeHooks().edit_information;
  return edit && edit(status, information, event_text);
}

// An empty information leaves the field unset rather than empty, and WriteTo then writes no
// Know_Info key.
TKnowledge::TKnowledge(const TEventDef& event, const std::string& information, std::int32_t status)
    : Status(status), Kind(kKnowledgeEvent), Events{event} {
  if (!information.empty()) Information = LeftShort(information, kKnowledgeInformationMax);
}

// An entry comes back even when the editor was declined or is not installed, so the caller has to
// look at accepted before adding it.
std::unique_ptr<TKnowledge> TKnowledge::CreateFromEvent(const TEventDef& event, bool& accepted) {
  std::int32_t status = 0;
  std::string information;
  accepted = EditEventInformation(status, information, EventDisplayName(event, true, kOrbLabel));
  return std::make_unique<TKnowledge>(event, information, status);
}

// Kind and Status keep their values; ReadFrom sets both right after calling this.
void TKnowledge::Clear() {
  Events.clear();
  Formula.reset();
  Information.reset();
}

// A single event is computed as the formula "L1", the value of the first event, so both kinds take
// the same path. The table takes the last bar before the first. Any other kind leaves the target
// as it was, which is why FindInRange empties the array beforehand.
void TKnowledge::ComputeSeries(TKnowledgeBarTable& table, std::int32_t first_bar,
                               std::int32_t last_bar, TDArray& target) const {
  if (Kind == kKnowledgeEvent)
    table.AddEventSeriesFromKnowledge(Events, "L1", target, 0, 0, last_bar, first_bar);
  else if (Kind == kKnowledgeFormula)
    table.AddEventSeriesFromKnowledge(Events, Formula.value_or(""), target, 0, 0, last_bar,
                                      first_bar);
}

TKnowledgeDescription TKnowledge::Describe() const {
  TKnowledgeDescription d;
  d.Status = Status;
  d.Information = Information;
  if (Kind == kKnowledgeEvent) {
    if (!Events.empty())
      d.Text = LeftShort(EventDisplayName(Events.front(), true, kOrbLabel), kKnowledgeTextMax);
  } else if (Kind == kKnowledgeFormula) {
    d.Text = LeftShort(Formula.value_or(""), kKnowledgeTextMax);
    // The events follow the formula, each after an "@", as in "L1+L2@first@second". The cut is
    // repeated after every addition, so the text stays within the limit however many events there
    // are.
    for (const TEventDef& event : Events)
      d.Text =
          LeftShort(d.Text + "@" + EventDisplayName(event, true, kOrbLabel), kKnowledgeTextMax);
  }
  return d;
}

bool TKnowledge::WriteTo(TSpecIniFile& ini, const std::string& section) const {
  bool ok = ini.WriteInteger(section, "Know_T", Kind);
  if (Information) ok = ini.WriteString(section, "Know_Info", *Information) && ok;
  // The write stands before "&& ok" here and below, so that it is carried out even after an
  // earlier failure; the other way round the first failure would skip the rest.
  ok = ini.WriteInteger(section, "Know_Status", Status) && ok;
  if (Kind == kKnowledgeEvent) {
    if (!Events.empty()) ok = WriteEvent(Events.front(), ini, section) && ok;
  } else if (Kind == kKnowledgeFormula && !Events.empty()) {
    ok = WriteEvent(Events.front(), ini, section) && ok;
    // The count includes the first event: three events store 3 and use the sections with the
    // suffix numbers 1 and 2.
    ok = ini.WriteInteger(section, "Know_L_Count", static_cast<std::int32_t>(Events.size())) && ok;
    ok = ini.WriteString(section, "Know_Formula", Formula.value_or("")) && ok;
    for (std::size_t j = 1; j < Events.size(); ++j)
      ok = WriteEvent(Events[j], ini, AdditSection(section, j)) && ok;
  }
  return ok;
}

// Max_events is the number of events the file has sections for, so a damaged count cannot make the
// loop run on: a stored 1000000 with two further sections reads three events. A missing Know_T
// gives kind -1, which matches neither branch and leaves the entry without events.
void TKnowledge::ReadFrom(const TSpecIniFile& ini, const std::string& section, int numbering,
                          std::size_t max_events) {
  Clear();
  Kind = ini.ReadInteger(section, "Know_T", -1);
  Information = LeftShort(ini.ReadString(section, "Know_Info", " "), kKnowledgeInformationMax);
  Status = ini.ReadInteger(section, "Know_Status", 0);
  if (Kind == kKnowledgeEvent) {
    Events.push_back(ReadEvent(ini, section, numbering));
  } else if (Kind == kKnowledgeFormula) {
    const std::int32_t stored = ini.ReadInteger(section, "Know_L_Count", 0);
    // Negative counts become 0 before the cast, as a cast of -1 to size_t would give the largest
    // value there is.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max<std::int32_t>(stored, 0)), max_events);
    Formula = ini.ReadString(section, "Know_Formula", "");
    // The first event stands in the entry's own section even for a count
    // of 0 or 1.
    Events.push_back(ReadEvent(ini, section, numbering));
    for (std::size_t j = 1; j < count; ++j)
      Events.push_back(ReadEvent(ini, AdditSection(section, j), numbering));
  }
}

// The table may be null; the list can still be edited, loaded and saved, but FindInRange then
// finds nothing.
TKnowledgeDB::TKnowledgeDB(TKnowledgeBarTable* table)
    : FileName(DefaultKnowledgeFileName()), table_(table) {}

// Null for an index outside the list. The entries are held by pointer, so the result stays valid
// when others are added, but ends when its entry is deleted or the list is cleared or loaded
// again.
TKnowledge* TKnowledgeDB::GetEntry(int i) {
  return i >= 0 && i < Count() ? entries_[static_cast<std::size_t>(i)].get() : nullptr;
}

const TKnowledge* TKnowledgeDB::GetEntry(int i) const {
  return i >= 0 && i < Count() ? entries_[static_cast<std::size_t>(i)].get() : nullptr;
}

TKnowledgeDescription TKnowledgeDB::EntryText(int i) const {
  const TKnowledge* entry = GetEntry(i);
  return entry ? entry->Describe() : TKnowledgeDescription{};
}

// Takes over the entry and ignores null. The message goes out last, so a form that answers it by
// reading the list already sees the new entry.
void TKnowledgeDB::AddEntry(std::unique_ptr<TKnowledge> entry) {
  if (!entry) return;
  entries_.push_back(std::move(entry));
  Changed = true;
  BroadcastToForms(kKnowledgeBaseChanged, 0, 0);
}

// The entries behind it move down by one, so indexes kept from before, such as the texts of
// FindInRange, no longer fit. Unlike AddEntry this sends no message to the forms.
void TKnowledgeDB::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  entries_.erase(entries_.begin() + i);
  Changed = true;
}

void TKnowledgeDB::Clear() {
  entries_.clear();
  Changed = true;
}

// FileName takes the new name with the extension .KNW at once, and keeps it even when the save
// fails.
bool TKnowledgeDB::SaveToFile(const std::string& file_name) {
  FileName = ChangeFileExt(file_name, ".KNW");
  // The settings file writes into a file of that name in any letter case
  // ("Default.knw"), so that is the file whose mode counts.
  const std::string existing = platform::FindFileIgnoringCase(FileName);
  if (CheckReadOnly(existing.empty() ? FileName : existing, true)) return false;
  TSpecIniFile ini(FileName);
  // Without this the sections of entries deleted since the last save would stay in the file and be
  // counted by the loader.
  ini.EraseAllSections();
  bool ok = ini.WriteInteger(kOptionsSection, "COUNT", Count());
  ok = ini.WriteString(kOptionsSection, "STOCK", STOCK) && ok;
  ok = ini.WriteInteger(kOptionsSection, "NObjMod", 0) && ok;
  for (int i = 0; i < Count(); ++i)
    ok = entries_[static_cast<std::size_t>(i)]->WriteTo(ini, ItemSection(i)) && ok;
  // The file is updated only when every write before it succeeded.
  ok = ok && ini.UpdateFile();
  if (!ok && ModelHooks().show_message)
    ModelHooks().show_message("The file " + FileName + " cannot be written!");
  return ok;
}

void TKnowledgeDB::LoadFromFile(const std::string& file_name) {
  entries_.clear();
  const TSpecIniFile ini(file_name);
  const std::int32_t count = ini.ReadInteger(kOptionsSection, "COUNT", 0);
  STOCK = LeftShort(ini.ReadString(kOptionsSection, "STOCK", ""), kKnowledgeStockMax);
  const int numbering = ini.ReadInteger(kOptionsSection, "NObjMod", 0);

  // Every entry that was written has a section of its own and every further
  // event of a formula entry one more, so a count beyond the sections the
  // file holds comes from a damaged file and is not followed.
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  std::unordered_map<std::string, std::size_t> further_events;
  // The names are compared in upper case here and in the look-up below. With ITEM-0,
  // ITEM-0_ADDIT_1 and ITEM-0_ADDIT_2 in the file, the count under "ITEM-0" is 2 and entry 0 may
  // read three events.
  for (const std::string& section : sections) {
    const std::string upper = UpperAscii(section);
    const std::size_t at = upper.rfind(kAdditSuffix);
    if (at != std::string::npos) ++further_events[upper.substr(0, at)];
  }
  const std::size_t entries =
      std::min(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)), sections.size());
  for (std::size_t i = 0; i < entries; ++i) {
    const std::string section = ItemSection(static_cast<int>(i));
    const auto found = further_events.find(UpperAscii(section));
    const std::size_t max_events = 1 + (found == further_events.end() ? 0 : found->second);
    auto entry = std::make_unique<TKnowledge>();
    entry->ReadFrom(ini, section, numbering, max_events);
    entries_.push_back(std::move(entry));
  }
  // Cleared after the entries are in, because the list now matches the file.
  Changed = false;
  FileName = file_name;
}

// The texts receive the indexes of the entries found, as decimal numbers in list order.
void TKnowledgeDB::FindInRange(std::int32_t first_bar, std::int32_t last_bar,
                               TProgressGaugeRef* progress, std::vector<std::string>& texts) {
  texts.clear();
  // Sized by the range as asked for; the limits below can only narrow it, so the bars computed
  // later have a place in the array.
  TDArray values(first_bar, last_bar);
  const bool show = progress != nullptr && last_bar - first_bar > 10;
  if (show) progress->SetVisible(true);
  first_bar = std::max(first_bar, 1);
  if (table_) last_bar = std::min(last_bar, table_->BarCount());
  for (int i = 0; i < Count(); ++i) {
    if (table_) {
      // Emptied for each entry: an entry that computes no series must not
      // be found by the values of the entry before it.
      values.Fill(1e10);
      entries_[static_cast<std::size_t>(i)]->ComputeSeries(*table_, first_bar, last_bar, values);
      if (values.HasData(first_bar, last_bar)) texts.push_back(std::to_string(i));
    }
    // Count is above 0 inside the loop, so the division is sound. Four entries show 0, 25, 50 and
    // 75.
    if (show) progress->SetProgress(i * 100 / Count());
  }
  if (show) progress->SetVisible(false);
}

std::string DefaultKnowledgeFileName() {
  return ProgramFilePath("DYN") + "Default.knw";
}

// A status outside -2 to 2 returns before the canvas is touched. Otherwise the brush and font set
// here stay on the canvas for whatever is drawn next.
void DrawKnowledgeStatus(platform::TCanvas& canvas, const TRect& rect, std::int32_t status) {
  const std::string down(1, kDownMark);
  const std::string up(1, kUpMark);
  platform::TColor color = platform::clYellow;
  std::string text;
  switch (status) {
    case -2:
      color = platform::clBlue;
      text = down + " " + down;
      break;
    case -1:
      color = platform::clBlue;
      text = down;
      break;
    case 0:
      text = "!";
      break;
    case 1:
      color = platform::clRed;
      text = up;
      break;
    case 2:
      color = platform::clRed;
      text = up + " " + up;
      break;
    default:
      return;
  }
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.brush.color = color;
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const int height = rect.Bottom - rect.Top;
  canvas.font.name = platform::kGlyphFontName;
  // The font has to be complete before the text is measured below, or the centring would use the
  // size of another font. A rectangle 20 high gives a cell height of 16.
  canvas.font.SetCellHeight(height * 8 / 10);
  canvas.font.color = platform::clBlack;
  // The background is already painted, so the text is drawn with a clear brush to leave that
  // colour showing around the marks.
  canvas.brush.style = platform::BrushStyle::Clear;
  // Half of the free width goes to the left: in a rectangle from 0 to 60 a text 20 wide starts at
  // 20.
  const int x = rect.Left + (rect.Right - rect.Left - canvas.TextWidth(text)) / 2;
  const int y = rect.Top + (height - canvas.TextHeight(text)) / 2;
  canvas.TextOut(x, y, text);
}

}  // namespace pendrel
