// The Composite Box term's record: creation, its settings-file form, the
// saved cycle settings and the recomputation by kind.
#include "models/composite/box/box_term.h"

#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "events/definitions/event_ini.h"
#include "events/terms/composite_term.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {
namespace {

// Older files kept the cycles mode of every term under one key of this
// section; it is still written there for them.
constexpr char kSharedSection[] = "Section";
constexpr char kCyclesModeKey[] = "VComboBox11ItemIndex";

std::int32_t ConvertObject(std::int32_t numbering, std::int32_t object) {
  if (numbering == kCurrentObjectNumbering) return object;
  const int mapped = MapObjectIndex(numbering, object);
  // MapObjectIndex marks a number without a counterpart with 255.
  return mapped == 255 ? kUnmappedTermObject : mapped;
}

}  // namespace

const TBoxTermRules& NewerBoxTermRules() {
  static const TBoxTermRules rules;
  return rules;
}

const TBoxTermRules& OlderBoxTermRules() {
  static const TBoxTermRules rules = [] {
    TBoxTermRules r;
    r.Sidereal = false;
    r.NatalSignedArc = false;
    r.DoubleInnerMidpoint = true;
    r.PairPeriod = false;
    r.Emphasis = false;
    r.NatalMoonOrb = false;
    r.StopWithoutBase = false;
    r.NewerCaptions = false;
    r.NewerFileForm = false;
    return r;
  }();
  return rules;
}

TCompositeBoxTerm::TCompositeBoxTerm(std::int32_t points, const TBoxTermRules& rules)
    : rules_(&rules), curve_(std::make_unique<TDArray>(1, std::max(points, 1))) {
  curve_->Fill(kMissing);
}

TCompositeBoxTerm::TCompositeBoxTerm() : TCompositeBoxTerm(DynamicBarCount()) {}

TCompositeBoxTermOld::TCompositeBoxTermOld() : TCompositeBoxTermOld(DynamicBarCount()) {}

std::unique_ptr<TCompositeBoxTerm> MakeBoxTerm(const TBoxTermRules& rules, std::int32_t points) {
  return std::make_unique<TCompositeBoxTerm>(points, rules);
}

TCompositeBoxTerm::~TCompositeBoxTerm() = default;

void TCompositeBoxTerm::WriteToIni(const std::string& section, TSpecIniFile& ini) const {
  WriteEventToIni(Context, ini, section + "_CONTEXT", 1.0, "", kNoEventValue, kNoEventValue);
  // Objects are always stored in the current numbering.
  const bool newer = Rules().NewerFileForm;
  if (newer) ini.WriteInteger(section, "ObjModel", kCurrentObjectNumbering);
  ini.WriteString(section, "Header", Header);
  ini.WriteInteger(section, "Kind", Kind);
  ini.WriteInteger(section, "Zod", Zod);
  ini.WriteInteger(section, "Obj1", Obj1);
  ini.WriteInteger(section, "Obj2", Obj2);
  ini.WriteInteger(section, kCyclesModeKey, CyclesMode);
  ini.WriteFloat(section, "VNumInp8Value", Cycles);
  ini.WriteFloat(section, "VHEditMask1Value", OrbLongitude);
  ini.WriteFloat(section, "VHEditMask2Value", OrbDeclination);
  ini.WriteFloat(section, "VHEditMask3Value", OrbLatitude);
  ini.WriteFloat(section, "VHEditMask4Value", OrbMoon);
  ini.WriteFloat(section, "VHEditMask6Value", OrbInMundo);
  ini.WriteInteger(section, "VComboBox8ItemIndex", TargetAlgorithm);
  ini.WriteFloat(section, "VHarmonic", Harmonic);
  ini.WriteInteger(section, "VComboBox7ItemIndex", ObjectModel);
  ini.WriteBool(section, "VSpeedButton16Down", Midpoint);
  ini.WriteBool(section, "VMiddleMoveTwiceFaster", MiddleMoveTwiceFaster);
  ini.WriteBool(section, "VSmoothTargetFunction", SmoothTarget);
  WriteIndicatorSettings(ini, section, TargetSettings);
  ini.WriteFloat(section, "CircleOrbis", CircleOrbis);
  ini.WriteFloat(section, "Period", Period);
  ini.WriteFloat(section, "W", W);
  ini.WriteBool(section, "Selected", Selected);
  if (newer) ini.WriteFloat(section, "ForceOrb", ForceOrb);
  ini.WriteInteger(kSharedSection, kCyclesModeKey, CyclesMode);
}

void TCompositeBoxTerm::ReadKeys(const std::string& section, const TSpecIniFile& ini) {
  // The event model's reader of such sections gives the shared keys with
  // their defaults; CircleOrbis and Period keep their values when missing.
  TCompTerm keys;
  keys.CircleOrbis = CircleOrbis;
  keys.Period = Period;
  keys.ReadFrom(section, ini);
  // The older Box knows one numbering and takes the objects as stored.
  const bool newer = Rules().NewerFileForm;
  const std::int32_t numbering = newer
                                     ? ini.ReadInteger(section, "ObjModel", kCurrentObjectNumbering)
                                     : kCurrentObjectNumbering;
  Header = keys.Header;
  Kind = keys.Kind;
  Zod = keys.Zod;
  Obj1 = ConvertObject(numbering, keys.Obj1);
  Obj2 = ConvertObject(numbering, keys.Obj2);
  // A term's own key first: files of older versions kept only the shared one.
  CyclesMode =
      ini.ReadInteger(section, kCyclesModeKey, ini.ReadInteger(kSharedSection, kCyclesModeKey, 0));
  Cycles = ini.ReadFloat(section, "VNumInp8Value", 10);
  OrbLongitude = keys.VHEditMask1Value;
  OrbDeclination = keys.VHEditMask2Value;
  OrbLatitude = keys.VHEditMask3Value;
  OrbMoon = keys.VHEditMask4Value;
  OrbInMundo = keys.VHEditMask6Value;
  TargetAlgorithm = keys.VComboBox8ItemIndex;
  Harmonic = keys.VHarmonic;
  ObjectModel = keys.VComboBox7ItemIndex;
  Midpoint = keys.VSpeedButton16Down;
  MiddleMoveTwiceFaster = keys.VMiddleMoveTwiceFaster;
  SmoothTarget = keys.VSmoothTargetFunction;
  ReadIndicatorSettings(ini, section, TargetSettings);
  CircleOrbis = keys.CircleOrbis;
  Period = keys.Period;
  W = keys.W;
  Selected = keys.Selected;
  ForceOrb = newer ? ini.ReadFloat(section, "ForceOrb", kMissing) : kMissing;
}

void TCompositeBoxTerm::ReadFromIni(const std::string& section, const TSpecIniFile& ini,
                                    TFindDynamic* table, const TPredictorProfile* profile) {
  ReadKeys(section, ini);
  CurveByKind(table, profile);
}

void TCompositeBoxTerm::ReadTemplate(const std::string& section, const TSpecIniFile& ini) {
  // A template term has no context of its own until its section gives one.
  Context = TEventDef{};
  double weight = 0, orb_prop = 0, orb_shift = 0;
  std::string name;
  ReadEventFromIni(Context, weight, ini, section + "_CONTEXT", name, orb_prop, orb_shift,
                   kCurrentObjectNumbering);
  ReadKeys(section, ini);
}

bool TCompositeBoxTerm::Recompute(TFindDynamic* table, const TPredictorProfile* profile) {
  PerBarTable = table;
  return CurveByKind(table, profile);
}

bool TCompositeBoxTerm::CurveByKind(TFindDynamic* table, const TPredictorProfile* profile) {
  switch (Kind) {
    case kAstroBoxTerm: {
      // The Box computes its curves without smoothing the target; the term
      // keeps its flag for the list it is saved in.
      const bool smooth_target = SmoothTarget;
      const bool computed = ComputeAstroCurve(
          Context, CyclesMode, Cycles, table, profile, Zod, Obj1, Obj2, TargetSettings,
          OrbLongitude, OrbDeclination, OrbLatitude, OrbMoon, OrbInMundo, TargetAlgorithm, Harmonic,
          ObjectModel, Midpoint, MiddleMoveTwiceFaster, false);
      SmoothTarget = smooth_target;
      return computed;
    }
    case kFixedPeriodBoxTerm:
      // The term lists keep no price field: the first one serves.
      return ComputeFixedPeriodCurve(table, profile, TargetAlgorithm, Period, CircleOrbis, 0);
    default:
      return false;
  }
}

void TCompositeBoxTerm::SaveCycles() {
  SavedCyclesMode = CyclesMode;
  SavedCycles = Cycles;
}

void TCompositeBoxTerm::RestoreCycles() {
  CyclesMode = SavedCyclesMode;
  Cycles = SavedCycles;
}

void TCompositeBoxTerm::ForceCycles(double count) {
  CyclesMode = 1;
  Cycles = count;
}

}  // namespace pendrel
