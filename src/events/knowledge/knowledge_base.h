#pragma once
// The knowledge base: what a trader has learnt about single events and
// event formulas. Each entry holds an event (or a formula over several
// events), a status saying whether it pushes prices down or up or only
// calls for attention, and a brief information text. The program keeps one
// base for the whole run, loaded from "DYN/Default.knw" under the program
// folder, and stores it as a settings file with the extension ".KNW".
//
// The entries' series over the bars come from the program's per-bar table,
// a layer above this one; the base reaches it through the abstract table
// given at creation. New entries get their status and information from the
// "Event's Information" dialog, which the windows library registers through
// KnowledgeHooks().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/math/rect.h"

namespace pendrel {

class TDArray;
class TSpecIniFile;
class TProgressGaugeRef;
namespace platform {
class TCanvas;
}

// Notification sent to every window when an entry was added.
inline constexpr int kKnowledgeBaseChanged = 1364;

// Statuses: -2 strong down factor, -1 down factor, 0 attention, 1 up factor,
// 2 strong up factor.
inline constexpr std::int32_t kKnowledgeStatusMin = -2;
inline constexpr std::int32_t kKnowledgeStatusMax = 2;
inline constexpr std::size_t kKnowledgeInformationMax = 255;
inline constexpr std::size_t kKnowledgeTextMax = 100;
inline constexpr std::size_t kKnowledgeStockMax = 100;

// Entry kinds.
inline constexpr std::int32_t kKnowledgeEvent = 0;    // one event
inline constexpr std::int32_t kKnowledgeFormula = 1;  // a formula over the entry's events

// The per-bar table as the knowledge base sees it.
class TKnowledgeBarTable {
 public:
  virtual ~TKnowledgeBarTable() = default;
  // The number of bars, numbered from 1.
  virtual std::int32_t BarCount() const = 0;
  // The value of `formula` over the events (named L1, L2 ... in list order)
  // at every bar of first..last into `target`, 1e10 where there is none. The
  // knowledge base passes both options as 0.
  virtual void AddEventSeriesFromKnowledge(const std::vector<TEventDef>& events,
                                           const std::string& formula, TDArray& target,
                                           std::uint8_t option1, std::uint8_t option2,
                                           std::int32_t last_bar, std::int32_t first_bar) = 0;
};

struct TKnowledgeHooks {
  // The "Event's Information" dialog: shows the event text, starts at
  // `status`, and on OK sets the status and the information; false on
  // Cancel. Without it no entry is ever accepted.
  std::function<bool(std::int32_t& status, std::string& information, const std::string& event_text)>
      edit_information;
};
TKnowledgeHooks& KnowledgeHooks();

// The dialog through the hook. The information is emptied first; on Cancel
// (or without a dialog) the status stays and the information stays empty.
bool EditEventInformation(std::int32_t& status, std::string& information,
                          const std::string& event_text);

// What a list of the base shows of an entry.
struct TKnowledgeDescription {
  std::string Text;  // at most 100 characters
  std::int32_t Status = 0;
  std::optional<std::string> Information;
};

class TKnowledge {
 public:
  // An empty entry: no events, information or formula, status 0, kind 0.
  TKnowledge() = default;
  // A one-event entry; an empty information text is no information.
  TKnowledge(const TEventDef& event, const std::string& information, std::int32_t status);
  // A one-event entry whose status and information the user gives in the
  // "Event's Information" dialog, shown with the event's display name. The
  // entry is made either way; `accepted` tells whether the user pressed OK.
  static std::unique_ptr<TKnowledge> CreateFromEvent(const TEventDef& event, bool& accepted);

  // Drops the events, the formula and the information.
  void Clear();
  // The entry's value at every bar of first..last into `target`: its event
  // as "L1", or its formula over its events. Entries of other kinds leave
  // the target as it was.
  void ComputeSeries(TKnowledgeBarTable& table, std::int32_t first_bar, std::int32_t last_bar,
                     TDArray& target) const;
  // The display name of the event (orb shown, "MAXORB"), or the formula
  // followed by "@" and the name of every event; cut to 100 characters.
  TKnowledgeDescription Describe() const;

  // The entry's keys in `section`, its further events in the sections
  // section + "_ADDIT_" + j. False when the file refuses a section.
  bool WriteTo(TSpecIniFile& ini, const std::string& section) const;
  // Reads the entry back; missing keys take their defaults (kind -1, the
  // information " ", status 0). `numbering` is that of the file's object
  // list. A formula entry keeps at most `max_events` events, so a damaged
  // count cannot make it read without end.
  void ReadFrom(const TSpecIniFile& ini, const std::string& section, int numbering,
                std::size_t max_events);

  std::int32_t Status = 0;
  std::optional<std::string> Information;  // at most 255 characters
  std::int32_t Kind = kKnowledgeEvent;
  std::optional<std::string> Formula;  // kind 1: over L1, L2 ...
  std::vector<TEventDef> Events;
};

class TKnowledgeDB {
 public:
  // A base over the program's per-bar table (null: no series), named
  // "DYN/Default.knw" under the program folder.
  explicit TKnowledgeDB(TKnowledgeBarTable* table);
  TKnowledgeDB(const TKnowledgeDB&) = delete;
  TKnowledgeDB& operator=(const TKnowledgeDB&) = delete;

  int Count() const { return static_cast<int>(entries_.size()); }
  // Null for an index outside 0..Count-1.
  TKnowledge* GetEntry(int i);
  const TKnowledge* GetEntry(int i) const;
  // The entry's Describe; an empty description outside 0..Count-1.
  TKnowledgeDescription EntryText(int i) const;

  // Takes the entry, marks the base changed and tells every window
  // (kKnowledgeBaseChanged with 0 and 0).
  void AddEntry(std::unique_ptr<TKnowledge> entry);
  // Removes entry i and marks the base changed; other indices do nothing.
  void Delete(int i);
  // Removes every entry and marks the base changed.
  void Clear();

  // Writes the base under the name with its extension turned into ".KNW",
  // which becomes the base's file name. A read-only file is refused with
  // its message and left as it was; a file that cannot be written is
  // reported and the old one kept. The changed mark stays as it was.
  bool SaveToFile(const std::string& file_name);
  // Replaces the entries by those of the file (none when it is missing),
  // clears the changed mark and takes the name as the base's file name.
  void LoadFromFile(const std::string& file_name);
  bool Save() { return SaveToFile(FileName); }
  void Load() { LoadFromFile(FileName); }

  // The indices (as decimal texts) of the entries whose series has a value
  // other than 0 and 1e10 somewhere in first..last (held to the table's
  // bars). Over more than 10 bars the gauge is shown, set after every
  // entry and hidden at the end.
  void FindInRange(std::int32_t first_bar, std::int32_t last_bar, TProgressGaugeRef* progress,
                   std::vector<std::string>& texts);

  bool Changed = false;
  std::string STOCK;
  std::string FileName;

 private:
  TKnowledgeBarTable* table_;
  std::vector<std::unique_ptr<TKnowledge>> entries_;
};

// The file name of the program's base: "DYN/Default.knw" under the program
// folder.
std::string DefaultKnowledgeFileName();

// The status mark: the rectangle filled blue (-2, -1), yellow (0) or red
// (1, 2) with, centred in black glyphs 8/10 of its height, two down arrows,
// one down arrow, "!", one up arrow or two up arrows. Other statuses draw
// nothing.
void DrawKnowledgeStatus(platform::TCanvas& canvas, const TRect& rect, std::int32_t status);

}  // namespace pendrel
