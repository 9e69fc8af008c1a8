#pragma once
// The Composite Box's terms as an ordered, owning list (the order of the
// files, of the check list on screen and of the sum), their files and their
// export as events.
//
// A term-list file ("*.cmss") and a template ("*.cmss_templ") are one
// settings file: "Options" with "Count", one section "Term" + i per term
// (with its context event in "Term" + i + "_CONTEXT"), the shared cycles
// mode of older files in "Section" and the Box's own target in
// "Opt_AnalyzedIndex". A caller's prefix stands before every section name
// but the last two; the worksheet keeps a Box's list as such a file's text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/program/price_index_record.h"
#include "models/composite/box/box_term.h"

namespace pendrel {

class TFindDynamic;
class TPredictorProfile;

using TCompositeBoxTerms = std::vector<std::unique_ptr<TCompositeBoxTerm>>;

// Called before each term is read with round(i * 100 / Count); the Box
// shows it on its progress bar and lets the event loop run.
using TTermListProgress = std::function<void(std::int32_t percent)>;

// Notification that the composite templates changed: the composite window
// reads its template list again.
inline constexpr int kCompositeTemplatesChanged = 1419;

// The file dialogs' filters and the folder they start in ("DYN/" below the
// program folder).
inline constexpr char kTermListFilter[] = "Composite Sum (*.cmss)";
inline constexpr char kTermTemplateFilter[] = "Composite Template (*.cmss_templ)";
inline constexpr char kTermListExtension[] = ".cmss";
inline constexpr char kTermTemplateExtension[] = ".cmss_templ";
std::string TermListFolder();
// `name` with its extension (what follows the last "." of the file name)
// replaced by `extension`, or `extension` appended when it has none.
std::string WithTermListExtension(const std::string& name, const std::string& extension);
// "DYN/" + name + ".cmss_templ" in the program folder.
std::string TermTemplateFileName(const std::string& name);

// Either Box reads the other's lists: the terms are made and read under
// `rules` (the older ones take no object renumbering and no forced orb),
// and only the newer form keeps the Box's target in the file.

// Writes the whole list: the file keeps nothing of what it held under the
// prefix before. False when the file cannot be written (the old one stays).
bool WriteTermList(const std::string& file_name, const std::string& prefix,
                   const TCompositeBoxTerms& terms, const TIndicatorSettings& target,
                   const TBoxTermRules& rules = NewerBoxTermRules());
// Empties `terms`; when the file exists reads its terms (each computing its
// curve on `table`) and, in the newer form, the Box's target into `target`
// (kept as it was when the file has none), and returns true. Sections that
// a Count larger than the file's terms names but the file lacks are
// skipped. A missing file leaves no terms and the target as it was.
bool ReadTermList(const std::string& file_name, const std::string& prefix, TFindDynamic* table,
                  const TPredictorProfile* profile, TCompositeBoxTerms& terms,
                  TIndicatorSettings& target, const TTermListProgress& progress = {},
                  const TBoxTermRules& rules = NewerBoxTermRules());
// Appends the file's terms to `terms`; the target is not read. The number
// of terms appended (0 for a missing file).
std::int32_t AddTermList(const std::string& file_name, const std::string& prefix,
                         TFindDynamic* table, const TPredictorProfile* profile,
                         TCompositeBoxTerms& terms, const TTermListProgress& progress = {},
                         const TBoxTermRules& rules = NewerBoxTermRules());
// A template: its terms read with their context events and without a
// curve; the target of the file is ignored. Empty for a missing file.
void ReadTermTemplate(const std::string& file_name, TCompositeBoxTerms& terms);
// Writes the list as a template (the extension made ".cmss_templ") and
// tells the windows that the templates changed. False when it cannot be
// written.
bool SaveTermTemplate(const std::string& file_name, const TCompositeBoxTerms& terms,
                      const TIndicatorSettings& target);

// The position event of a term's pair under its coordinate with the orb
// SpreadOrb, at angle 0 (field AN5), as the exports of terms as events make
// it.
TEventDef TermPositionEvent(const TCompositeBoxTerm& term);

// "Events to Clipboard (as FAM model)": for every selected term (with
// `selected_only` false: every term) of harmonic exactly 1, position events of its pair at the
// angles 0, SpreadOrb, 2 SpreadOrb ... below 360, where its coordinate has both objects; they
// replace the events clipboard. A term whose SpreadOrb is not positive adds
// nothing. The number of events.
std::int32_t TermsToEventsClipboard(const TCompositeBoxTerms& terms, bool selected_only = true);

}  // namespace pendrel
