#pragma once
// What the neural-net criteria master takes from subsystems it may not link:
// the Spectrum Analyzer's cycles and the spectrum committee, the FAM
// builder and the criteria chooser (the fuzzification-grade dialog is an
// event editor hook, shell/ui/event_editor_hooks.h). Each
// subsystem fills its members when it registers at start; an empty member
// answers as a cancelled dialog (nothing added, nothing changed).
#include <functional>
#include <set>
#include <string>
#include <vector>

class QFont;
class QPainter;
class QRect;

namespace pendrel {

class TEvList;
class TFindDynamic;
class TPredictorProfile;
struct TChooserOptions;

struct TCriteriaSources {
  // The Spectrum Analyzer, modally, in its mode for neural-net inputs; true
  // on OK with the extracted events appended to `events`.
  std::function<bool(TFindDynamic* table, TPredictorProfile* profile, TEvList& events)>
      ExtractSpectrumCycles;
  // Whether the program-wide spectrum committee holds cycles, and the
  // periods (days) of up to `count` of them.
  std::function<bool()> CommitteeHasCycles;
  std::function<std::vector<double>(int count)> CommitteeCycles;
  // The committee's picture with the `marked` periods shown.
  std::function<void(QPainter& painter, const QRect& box, const std::vector<double>& marked)>
      DrawCommittee;
  // The FAM builder on the table, the profile and a list to fill; "Add To
  // List" is hidden when `add_to_list` is -1, else it comes back 1 when
  // checked and 0 when not; on OK the FAM lines go to `lines` when given.
  // True on OK.
  std::function<bool(TFindDynamic* table, TPredictorProfile* profile, TEvList& built,
                     int& add_to_list, std::vector<std::string>* lines)>
      RunFamBuilder;
  // "Revealing Astronomical Cycles" modally on the table and the profile;
  // true on OK with the cycles it found appended to `found`.
  std::function<bool(TFindDynamic* table, TPredictorProfile* profile, TEvList& found)>
      PickAstronomicalCycles;
  // The rulers, detriments, terms and faces builder on the table and the
  // profile, appending to `built`; "In Mundo" is offered when
  // `in_mundo_allowed`, "Add To List" unless `add_to_list` is -1 (then it
  // comes back 1 when checked, else 0). True on OK.
  std::function<bool(TFindDynamic* table, TPredictorProfile* profile, TEvList& built,
                     bool in_mundo_allowed, int& add_to_list)>
      RunTermsBuilder;
  // The transit-transit aspects builder appending to `built`; true on OK.
  std::function<bool(TEvList& built)> RunAspectsBuilder;
  // "Choices of Criteria" with the pages whose tag is in `pages` (all of
  // them when empty); true on OK with the chosen events in `chosen`.
  std::function<bool(TEvList& chosen, const std::set<int>& pages)> RunCriteriaChooser;
  // The same on its "Key Chart Similarity" page alone, which also says how
  // the key chart's charts combine (1 all of them, 0 any).
  std::function<bool(TEvList& chosen, int& combining_mode)> ChooseKeyChart;
  // The same window with every argument of its callers: the font, the list
  // to append to, the per-bar table or none, natal mode, restricted object
  // pickers, the options in and out (or none) and the page tags to show.
  std::function<bool(const QFont& font, TEvList& list, TFindDynamic* history, bool natal_mode,
                     bool restrict_objects, TChooserOptions* options,
                     const std::set<int>& kind_set)>
      OpenCriteriaChooser;
};

// A Spectrum Analyzer window as the source of cycles dragged from its list
// onto a neural-net window.
class TSpectrumCycleSource {
 public:
  virtual ~TSpectrumCycleSource() = default;
  // The item of its metric chooser (0..2); -1 when none is chosen.
  virtual int ChosenMetric() const = 0;
  // Its "Selected" button, then the chosen cycles onto the events
  // clipboard.
  virtual void PutSelectedCyclesOnClipboard() = 0;
};

// The program's sources, all empty at start.
TCriteriaSources& CriteriaSources();

}  // namespace pendrel
