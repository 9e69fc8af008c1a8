/*
 * Moves a Box's terms between memory and a settings file, and turns them into position events.
 * Reading into a Box goes through AppendTerms, which takes the section numbers from PresentTerms
 * and lets a new term fill itself from its section; a template walks the same numbers but passes
 * neither table nor profile. Writing erases the old sections, numbers the terms by list position
 * and commits with UpdateFile, and SaveTermTemplate adds a broadcast after a successful write. The
 * event export uses the terms in memory and touches no file.
 */
#include "models/composite/box/term_lists.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "events/records/event_kind.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "platform/os.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {
namespace {

constexpr char kOptionsSection[] = "Options";
constexpr char kTargetSection[] = "Opt_AnalyzedIndex";

// Numbers start at 0 and follow the list: with the prefix "A", the third term's section is
// "ATerm2".
std::string TermSection(const std::string& prefix, std::int32_t i) {
  return prefix + "Term" + std::to_string(i);
}

// The casts to unsigned char are needed because std::tolower is undefined for negative char
// values, which bytes above 127 can be.
bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
  if (text.size() < start.size()) return false;
  for (std::size_t k = 0; k < start.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(text[k])) !=
        std::tolower(static_cast<unsigned char>(start[k])))
      return false;
  return true;
}

// The indices below `count` of the "Term" + i sections the file holds, in
// increasing order: a Count larger than the file's terms reads the terms
// it has, and a huge Count costs nothing.
std::vector<std::int32_t> PresentTerms(const TSpecIniFile& ini, const std::string& prefix,
                                       std::int32_t count) {
  std::vector<std::string> names;
  ini.ReadSections(names);
  const std::string head = prefix + "Term";
  std::vector<std::int32_t> found;
  for (const std::string& name : names) {
    if (!StartsWithIgnoringCase(name, head)) continue;
    const std::string digits = name.substr(head.size());
    // A context section such as "Term3_CONTEXT" leaves "3_CONTEXT" here and is dropped for its
    // letters. Nine digits are at most 999999999, which fits an int32, so std::stoi below can
    // neither throw nor overflow.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
      continue;
    const std::int32_t i = std::stoi(digits);
    // "Term01" is not the section of term 1.
    if (TermSection(prefix, i).size() != name.size() || i >= count) continue;
    found.push_back(i);
  }
  // Sorting by number puts term 2 before term 10, whatever the order of the sections in the file.
  // It also brings duplicates together for std::unique: names are compared without case, so
  // "Term2" and "TERM2" would both yield 2 and the term would be read twice.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::int32_t AppendTerms(const TSpecIniFile& ini, const std::string& prefix, TFindDynamic* table,
                         const TPredictorProfile* profile, TCompositeBoxTerms& terms,
                         const TTermListProgress& progress, const TBoxTermRules& rules) {
  // A file without the key gives 0, and PresentTerms then returns nothing.
  const std::int32_t count = ini.ReadInteger(prefix + kOptionsSection, "Count", 0);
  std::int32_t added = 0;
  for (std::int32_t i : PresentTerms(ini, prefix, count)) {
    // The division is sound because the loop body runs only for 0 <= i < count, so count is at
    // least 1. Halves round to the even number in the default rounding mode: term 1 of 8 is 12.5
    // and reports 12.
    if (progress) progress(static_cast<std::int32_t>(std::nearbyint(i * 100.0 / count)));
    auto term = MakeBoxTerm(rules, DynamicBarCount());
    term->ReadFromIni(TermSection(prefix, i), ini, table, profile);
    // The term joins the list after it has been read, so an exception while reading leaves no
    // half-filled term in `terms`.
    terms.push_back(std::move(term));
    ++added;
  }
  return added;
}

}  // namespace

std::string TermListFolder() {
  return ProgramFilePath("DYN");
}

std::string WithTermListExtension(const std::string& name, const std::string& extension) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  // A dot counts only behind the last slash: "a/list.old" loses ".old", while "a.b/list" has no
  // extension and keeps its whole name. Only "/" is taken as a separator.
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? name.substr(0, dot) : name) + extension;
}

std::string TermTemplateFileName(const std::string& name) {
  // The extension is appended, not exchanged, so a dot inside `name` survives: "a.b" becomes
  // "a.b.cmss_templ". SaveTermTemplate then replaces just the last extension and arrives at the
  // same name.
  return TermListFolder() + name + kTermTemplateExtension;
}

bool WriteTermList(const std::string& file_name, const std::string& prefix,
                   const TCompositeBoxTerms& terms, const TIndicatorSettings& target,
                   const TBoxTermRules& rules) {
  // Tested before the file is opened, so a refused write changes nothing.
  if (CheckReadOnly(file_name, false)) return false;
  TSpecIniFile ini(file_name);
  // Terms of a longer list written before would stay behind the new ones.
  ini.EraseSectionsWithPrefix(prefix);
  // Written after the erasing, since this section carries the prefix too. An empty list still
  // writes its Count of 0.
  ini.WriteInteger(prefix + kOptionsSection, "Count", static_cast<std::int32_t>(terms.size()));
  for (std::size_t i = 0; i < terms.size(); ++i)
    terms[i]->WriteToIni(TermSection(prefix, static_cast<std::int32_t>(i)), ini);
  if (rules.NewerFileForm) WriteIndicatorSettings(ini, kTargetSection, target);
  return ini.UpdateFile();
}

bool ReadTermList(const std::string& file_name, const std::string& prefix, TFindDynamic* table,
                  const TPredictorProfile* profile, TCompositeBoxTerms& terms,
                  TIndicatorSettings& target, const TTermListProgress& progress,
                  const TBoxTermRules& rules) {
  // Emptied before the file is looked for, so that a missing file also leaves an empty list.
  terms.clear();
  if (platform::FindFileIgnoringCase(file_name).empty()) return false;
  const TSpecIniFile ini(file_name);
  AppendTerms(ini, prefix, table, profile, terms, progress, rules);
  // A list of the older Box keeps no target: the Box keeps its own.
  std::vector<std::string> target_keys;
  ini.ReadSection(kTargetSection, target_keys);
  // Under the older rules the target section is passed over even when the file has one.
  if (rules.NewerFileForm && !target_keys.empty())
    ReadIndicatorSettings(ini, kTargetSection, target);
  return true;
}

std::int32_t AddTermList(const std::string& file_name, const std::string& prefix,
                         TFindDynamic* table, const TPredictorProfile* profile,
                         TCompositeBoxTerms& terms, const TTermListProgress& progress,
                         const TBoxTermRules& rules) {
  if (platform::FindFileIgnoringCase(file_name).empty()) return 0;
  const TSpecIniFile ini(file_name);
  // The terms already in the list stay in front. Section numbers are not list positions: "Term0"
  // of a file added to three terms becomes element 3.
  return AppendTerms(ini, prefix, table, profile, terms, progress, rules);
}

void ReadTermTemplate(const std::string& file_name, TCompositeBoxTerms& terms) {
  terms.clear();
  if (platform::FindFileIgnoringCase(file_name).empty()) return;
  const TSpecIniFile ini(file_name);
  const std::int32_t count = ini.ReadInteger(kOptionsSection, "Count", 0);
  for (std::int32_t i : PresentTerms(ini, "", count)) {
    // Made directly instead of through MakeBoxTerm, as a template is read without box rules or a
    // bar count.
    auto term = std::make_unique<TCompositeBoxTerm>();
    term->ReadTemplate(TermSection("", i), ini);
    terms.push_back(std::move(term));
  }
}

bool SaveTermTemplate(const std::string& file_name, const TCompositeBoxTerms& terms,
                      const TIndicatorSettings& target) {
  if (!WriteTermList(WithTermListExtension(file_name, kTermTemplateExtension), "", terms, target))
    return false;
  // Sent after the file is written, so that a window reading its template list again finds the new
  // state.
  BroadcastToForms(kCompositeTemplatesChanged, 0, 0);
  return true;
}

TEventDef TermPositionEvent(const TCompositeBoxTerm& term) {
  TEventDef event;
  event.SetKind(EventKind::FamModel);
  event.CM = 0;
  event.C = 0;
  event.COF = 100;
  // Fields is dereferenced unchecked and relies on the kind set above. AN5, the angle, is not set
  // here; TermsToEventsClipboard fills it in.
  auto& f = *event.Fields<EventKind::FamModel>();
  f.AN1 = 1;  // the variant
  f.AN2 = ObjectSet{term.Obj1};
  f.AN3 = 1;  // the flag before the second object set
  f.AN4 = ObjectSet{term.Obj2};
  f.AN6 = term.SpreadOrb;
  f.AN7 = term.Zod;
  return event;
}

std::int32_t TermsToEventsClipboard(const TCompositeBoxTerms& terms, bool selected_only) {
  TEvList events;
  for (const auto& term : terms) {
    if ((selected_only && !term->Selected) || term->Harmonic != 1) continue;
    // The angles step by the spread orb: without a positive one they would
    // never reach 360.
    const double step = term->SpreadOrb;
    // The negated comparison also rejects NaN. A missing orb is a large positive number and needs
    // its own test, or it would pass and add one event at angle 0.
    if (!(step > 0) || IsMissing(step)) continue;
    // The coordinate must have positions of both objects.
    if (!AllObjectsValidForKind(term->Zod, ObjectSet{term->Obj1, term->Obj2})) continue;
    TEventDef event = TermPositionEvent(*term);
    auto& f = *event.Fields<EventKind::FamModel>();
    // Multiplying k by the step, instead of adding the step up, keeps rounding errors from
    // accumulating. A step of 7 gives 52 events, from 0 to 357; a step of 360 or more gives just
    // the one at 0. The same event is used throughout, with only its angle changed.
    for (std::int32_t k = 0; k * step < 360; ++k) {
      f.AN5 = k * step;
      events.Add(event, "", 1.0, kMissing, kMissing, 2.7);
    }
  }
  // Also reached when no term qualified; the list handed over is then empty and 0 is returned.
  CopyToEventsClipboard(events);
  return events.Count();
}

}  // namespace pendrel
