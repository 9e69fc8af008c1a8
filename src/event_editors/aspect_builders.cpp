/*
 * Turns the choices of the chooser's aspect pages into event definitions and appends them to a
 * list. Each builder fills a base event with what all its candidates share, copies it inside the
 * loops over objects, sets the remaining fields and appends, so the nesting of the loops decides
 * the order in the list. Some builders append through a TDuplicateIndex, which finds equal
 * definitions by a key function and a matching comparison; the others append directly through
 * AddBuiltCriterion. The helpers at the top expand sets into members or passes, scale orbs and
 * step through angles.
 */
#include "event_editors/aspect_builders.h"

#include <array>
#include <vector>

#include "event_editors/builder_rules.h"
#include "events/definitions/event_operations.h"
#include "events/definitions/event_templates.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "events/utilities/event_utilities.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/object_cycles.h"

namespace pendrel {
namespace {

// The members 0..39 of the set, ascending.
std::vector<int> Members(const ObjectSet& set) {
  std::vector<int> out;
  for (int n = 0; n < kChartObjectCount; ++n)
    if (set.Contains(n)) out.push_back(n);
  return out;
}

// The members 1..count of an aspect set, ascending.
std::vector<int> AspectMembers(const ObjectSet& set) {
  std::vector<int> out;
  const int count = AspectsInUse();
  for (int n = 1; n <= count; ++n)
    if (set.Contains(n)) out.push_back(n);
  return out;
}

// One single-member set per member, or the whole set once.
std::vector<ObjectSet> Passes(const std::vector<int>& members, const ObjectSet& whole,
                              bool each_alone) {
  // An empty set behaves differently in the two cases: taken whole it still gives one pass, with
  // the empty set, while taken member by member it gives no pass and the caller's loop builds
  // nothing.
  std::vector<ObjectSet> out;
  if (!each_alone) {
    out.push_back(whole);
    return out;
  }
  for (int n : members) out.push_back(ObjectSet{n});
  return out;
}

// The coefficient is a percentage: at 150 an orb of 2 becomes 3.
double Scaled(double orb, int extension) {
  return orb * ExtensionCoefficient(extension) / 100.0;
}

// The objects that can move backwards.
ObjectSet RetrogradeObjects() {
  ObjectSet set;
  for (int n = 0; n < kChartObjectCount; ++n) {
    ObjectCycleRow row;
    ObjectCycleInfo(n, row);
    if (row.retrograde == 1) set.Add(n);
  }
  return set;
}

// The transit object of the event with the shortest mean period (the first
// on ties); -1 when it has none.
int FastestTransitObject(const TEventDef& def) {
  ObjectSet natal, transit;
  // Both sets are filled, but only the transit one is used. An event whose objects are all natal
  // therefore gives -1, and the caller must test for that before indexing a table.
  CollectEventObjects(def, natal, transit, true);
  int best = -1;
  double best_period = 0;
  for (int n : Members(transit)) {
    ObjectCycleRow row;
    ObjectCycleInfo(n, row);
    if (best < 0 || row.period < best_period) {
      best = n;
      best_period = row.period;
    }
  }
  return best;
}

// ---- Duplicate keys, one pair per kind: the fields its builder compares.

std::uint64_t AspectKey(const TEventDef& d) {
  const auto& f = std::get<EventFields<EventKind::Aspects>>(d.Part);
  TFieldHash h;
  // Each byte is widened before its shift and gets eight bits of its own, so no two of these
  // fields can overlap.
  h.Add(std::uint64_t{f.A0} | std::uint64_t{f.A3} << 8 | std::uint64_t{f.A5} << 16 |
        std::uint64_t{f.V7} << 24 | std::uint64_t{f.A8} << 32);
  // The conditions are compared but left out of the key: they seldom tell
  // two candidates apart.
  h.Add(f.A1).Add(f.A2).Add(f.A4);
  // The cast through 32 bits stops a negative number from being sign-extended: -1 is hashed as
  // 0xFFFFFFFF.
  h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(f.A9))).Add(f.A6);
  return h.Value();
}
bool SameAspect(const TEventDef& a, const TEventDef& b) {
  const auto* x = a.Fields<EventKind::Aspects>();
  const auto* y = b.Fields<EventKind::Aspects>();
  return x && y && x->A0 == y->A0 && x->A1 == y->A1 && SamePositionCondition(x->A11, y->A11) &&
         x->A2 == y->A2 && x->A5 == y->A5 && x->A3 == y->A3 && x->A4 == y->A4 &&
         SamePositionCondition(x->A44, y->A44) && x->V7 == y->V7 && x->A8 == y->A8 &&
         x->A9 == y->A9 && x->A6 == y->A6;
}

// CM takes part here although it lies outside the kind's own fields, so the same picture with
// another mode is a different definition. The orb PT10 does not: a definition that differs only in
// its orb counts as held.
std::uint64_t PictureKey(const TEventDef& d) {
  const auto& f = std::get<EventFields<EventKind::PictureAspects>>(d.Part);
  TFieldHash h;
  h.Add(std::uint64_t{f.PT1} | std::uint64_t{f.PT2} << 8 | std::uint64_t{f.PT3} << 16 |
        std::uint64_t{f.PT35} << 24 | std::uint64_t{f.PT4} << 32 | std::uint64_t{f.PT5} << 40 |
        std::uint64_t{f.PT6} << 48 | std::uint64_t{f.PT65} << 56);
  h.Add(std::uint64_t{f.PT9} | std::uint64_t{f.PT12} << 8 | std::uint64_t{f.PT11} << 16 |
        std::uint64_t{d.CM} << 24);
  h.Add(f.PT8).Add(f.PT7);
  return h.Value();
}
bool SamePicture(const TEventDef& a, const TEventDef& b) {
  const auto* x = a.Fields<EventKind::PictureAspects>();
  const auto* y = b.Fields<EventKind::PictureAspects>();
  return x && y && x->PT1 == y->PT1 && x->PT2 == y->PT2 && x->PT3 == y->PT3 && x->PT35 == y->PT35 &&
         x->PT4 == y->PT4 && x->PT5 == y->PT5 && x->PT6 == y->PT6 && x->PT65 == y->PT65 &&
         x->PT8 == y->PT8 && x->PT7 == y->PT7 && x->PT9 == y->PT9 && x->PT12 == y->PT12 &&
         x->PT11 == y->PT11 && a.CM == b.CM;
}

// The orb F6 and the condition F2A are neither hashed nor compared, so changing them alone does
// not make a new pattern.
std::uint64_t PatternKey(const TEventDef& d) {
  const auto& f = std::get<EventFields<EventKind::PlanetaryPatterns>>(d.Part);
  TFieldHash h;
  h.Add(std::uint64_t{f.F1} | std::uint64_t{f.F3} << 8);
  h.Add(f.F2).Add(f.F4).Add(f.F5);
  return h.Value();
}
bool SamePattern(const TEventDef& a, const TEventDef& b) {
  const auto* x = a.Fields<EventKind::PlanetaryPatterns>();
  const auto* y = b.Fields<EventKind::PlanetaryPatterns>();
  return x && y && x->F1 == y->F1 && x->F2 == y->F2 && x->F3 == y->F3 && x->F4 == y->F4 &&
         x->F5 == y->F5;
}

// LR6, the largest angle, is left out of both functions, so the same pair with another limit
// counts as held.
std::uint64_t BackFrontKey(const TEventDef& d) {
  const auto& f = std::get<EventFields<EventKind::BackFront>>(d.Part);
  TFieldHash h;
  h.Add(std::uint64_t{f.LR1} | std::uint64_t{f.LR3} << 8 | std::uint64_t{f.LR4} << 16 |
        std::uint64_t{f.LR5} << 24);
  h.Add(f.LR2);
  return h.Value();
}
bool SameBackFront(const TEventDef& a, const TEventDef& b) {
  const auto* x = a.Fields<EventKind::BackFront>();
  const auto* y = b.Fields<EventKind::BackFront>();
  return x && y && x->LR1 == y->LR1 && x->LR2 == y->LR2 && x->LR3 == y->LR3 && x->LR4 == y->LR4 &&
         x->LR5 == y->LR5;
}

// Shared by BuildTowardsFrom and BuildWaxingWaning, which both make TowardsFrom events; each
// therefore also recognises definitions the other has put in the list.
std::uint64_t TowardsKey(const TEventDef& d) {
  const auto& f = std::get<EventFields<EventKind::TowardsFrom>>(d.Part);
  TFieldHash h;
  h.Add(std::uint64_t{f.CT1} | std::uint64_t{f.CT0} << 8 | std::uint64_t{f.CT3} << 16 |
        std::uint64_t{f.CT4} << 24 | std::uint64_t{f.CT5} << 32);
  h.Add(f.CT2).Add(f.CT6).Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(f.CT7)));
  return h.Value();
}
bool SameTowards(const TEventDef& a, const TEventDef& b) {
  const auto* x = a.Fields<EventKind::TowardsFrom>();
  const auto* y = b.Fields<EventKind::TowardsFrom>();
  return x && y && x->CT1 == y->CT1 && x->CT0 == y->CT0 && x->CT2 == y->CT2 && x->CT3 == y->CT3 &&
         x->CT4 == y->CT4 && x->CT5 == y->CT5 && x->CT6 == y->CT6 && x->CT7 == y->CT7;
}

// The angles 0 (or `first`), +s, +2s ... up to and including the first one
// that with one more step reaches 180.
template <class Fn>
void ForStepAngles(int first, int step, Fn&& fn) {
  // Without this test a step of 0 or below would never reach 180 and the loop would not end.
  if (step <= 0) return;
  // The end is tested after the call, so the first angle is visited even when it is already large.
  // From 0 by 30 the angles are 0, 30, 60, 90, 120 and 150; starting at 30 leaves out only the 0.
  for (int x = first;; x += step) {
    fn(x);
    if (x + step >= 180) break;
  }
}

}  // namespace

// Maps a position in the page's list to the code stored in the event. The codes are not
// consecutive: index 3 gives 4, and the last two entries are 13 and 10. An index outside the list
// gives 0.
std::uint8_t AspectCoordinateCode(int list_index) {
  static constexpr std::array<std::uint8_t, 10> kCodes = {0, 1, 2, 4, 5, 6, 7, 8, 13, 10};
  if (list_index < 0 || list_index >= static_cast<int>(kCodes.size())) return 0;
  return kCodes[static_cast<std::size_t>(list_index)];
}

// Runs through apply/separate passes, motion pairs, first side, second side and aspect sets, from
// the outside in. The outer loops fill def; aspects_of makes a candidate of it for each aspect
// set, normalises and filters it; add_candidate settles the orb and appends.
void BuildAspects(const TAspectChoice& choice, TEvList& list) {
  ObjectSet first = choice.First;
  ObjectSet second = choice.Second;
  const std::uint8_t code = AspectCoordinateCode(choice.Coordinate);
  // These codes trim both sets before the passes are formed, so excluded objects are neither tried
  // alone nor left inside a whole set. For other codes only the range test in aspects_of applies,
  // and it does not remove single objects from a set.
  if (code == 1) {
    first = first & CoordinateObjectRange(2);
    second = second & CoordinateObjectRange(2);
  } else if (code == 7) {
    first = first & CoordinateObjectRange(7);
    second = second & CoordinateObjectRange(7);
  }
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::Aspects>(base);
  base.Lag = 0;
  base.CM = static_cast<std::uint8_t>(choice.Culmination);
  base.COF = ExtensionCoefficient(choice.Extension);
  bf.A0 = choice.FirstChart;
  bf.A3 = choice.SecondChart;
  bf.V7 = code;
  bf.A5 = 0;
  bf.A55 = 0;
  bf.A9 = choice.Harmonic;
  const double mask_orb = Scaled(choice.Orb, choice.Extension);
  const bool one_chart = choice.FirstChart == choice.SecondChart;

  std::vector<std::uint8_t> passes;
  // With a culmination chosen, the apply/separate choice is ignored and there is a single pass
  // with A5 at 0.
  if (choice.Culmination != 0) {
    passes = {0};
  } else {
    switch (choice.ApplySeparate) {
      case TApplySeparate::None:
        passes = {0};
        break;
      case TApplySeparate::Apply:
        passes = {1};
        break;
      case TApplySeparate::Separate:
        passes = {2};
        break;
      case TApplySeparate::Both:
        passes = {1, 2};
        break;
    }
  }
  // Motion flags of the first and second side; 0 keeps them as the
  // conditions hold them.
  std::vector<std::array<std::uint8_t, 2>> motions = {{0, 0}};
  // The four combinations of flags 1 and 2 for the two sides. They are made for coordinate code 0
  // only; other codes keep the single neutral entry.
  if (choice.Motion && code == 0) motions = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};

  const int front_back = static_cast<int>(choice.FrontBack);
  const std::vector<int> first_members = Members(first);
  const std::vector<int> second_members = Members(second);
  const std::vector<ObjectSet> aspect_passes =
      Passes(AspectMembers(choice.Aspects), choice.Aspects, choice.AspectsEachAlone);
  const int copies = choice.Copies < 1 ? 1 : choice.Copies;
  const ObjectSet range = CoordinateObjectRange(code);
  const ObjectSet retrograde = RetrogradeObjects();
  // Conjunction and opposition have no front or back.
  const ObjectSet conjunction{1}, opposition{5}, both_of_them{1, 5};
  // Room for every candidate, so the table is not rebuilt while it fills.
  const std::size_t expected = passes.size() * motions.size() *
                               (choice.FirstEachAlone ? first_members.size() : 1) *
                               (choice.SecondEachAlone ? second_members.size() : 1) *
                               aspect_passes.size() * 2 * static_cast<std::size_t>(copies);
  TDuplicateIndex index(list, 2, &AspectKey, &SameAspect, expected);

  // Sets the orb, then tests and appends. It must see the finished candidate, since both the
  // fastest object and the key depend on its fields.
  const auto add_candidate = [&](TEventDef& cand) {
    auto& f = *cand.Fields<EventKind::Aspects>();
    f.A6 = mask_orb;
    if (choice.ManualOrb && choice.OrbTable) {
      // The manual orb follows the fastest transit object in this candidate. Without a transit
      // object the general orb set above stays.
      const int fastest = FastestTransitObject(cand);
      if (fastest >= 0)
        f.A6 = Scaled((*choice.OrbTable)[static_cast<std::size_t>(fastest)], choice.Extension);
    }
    // The key is taken after A6 is final because A6 is part of it; an earlier key would look for
    // the wrong definition.
    const std::uint64_t key = index.Key(cand);
    if (!choice.AddDuplicates && index.Contains(cand, key)) return;
    // Duplicates are tested once, before the first copy. Testing each copy would reject the second
    // one, as it equals the first.
    for (int i = 0; i < copies; ++i) index.Add(cand, key);
  };

  const auto aspects_of = [&](TEventDef& def) {
    for (const ObjectSet& aspects : aspect_passes) {
      // The swap and the resets below work on a copy. The caller sets A1 and the conditions once
      // and reuses them for many second sides, so changes to def itself would carry over into
      // later candidates.
      TEventDef cand = def;
      auto& f = *cand.Fields<EventKind::Aspects>();
      f.A2 = aspects;
      f.A8 = static_cast<std::uint8_t>(front_back < 0 ? 0 : front_back);
      // On one chart, 5 with 2 is the same pair as 2 with 5. Storing the lower number first makes
      // both orders compare as equal, and the conditions move along with their objects. Sides
      // holding several objects are left as they are.
      if (one_chart && f.A1.Count() == 1 && f.A4.Count() == 1 &&
          LowestSetMember(f.A1) > LowestSetMember(f.A4)) {
        std::swap(f.A1, f.A4);
        std::swap(f.A11, f.A44);
      }
      // A side on which nothing can move backwards gets no motion flag. If only the second side
      // can, the four motion pairs shrink to (0,1), (0,2), (0,1) and (0,2), and the duplicate test
      // drops the repeats unless duplicates are wanted.
      if ((f.A1 & retrograde).Empty()) f.A11.CondMode = 0;
      if ((f.A4 & retrograde).Empty()) f.A44.CondMode = 0;
      // Only sets made of nothing but these two aspects lose their sides. A set such as {1, 3}
      // keeps the front/back choice, because aspect 3 still uses it.
      const bool no_sides = f.A2 == conjunction || f.A2 == opposition || f.A2 == both_of_them;
      bool both_sides = false;
      if (no_sides) {
        f.A8 = 0;
      } else if (choice.FrontBack == TFrontBack::FrontAndBack) {
        // FrontAndBack is no value of A8 itself: it becomes two candidates, 1 here and 2 after the
        // first has been added.
        f.A8 = 1;
        both_sides = true;
      }
      // An object makes no aspect with itself on one chart. Equal sets of several objects stay,
      // since they contain real pairs.
      if (one_chart && f.A1.Count() == 1 && f.A1 == f.A4) continue;
      // The candidate is dropped only when a side has no object at all that the coordinate covers.
      if ((f.A1 & range).Empty() || (f.A4 & range).Empty()) continue;
      add_candidate(cand);
      if (both_sides) {
        f.A8 = 2;
        add_candidate(cand);
      }
    }
  };

  for (std::uint8_t pass : passes) {
    for (const auto& motion : motions) {
      TEventDef def = base;
      auto& f = *def.Fields<EventKind::Aspects>();
      f.A5 = pass;
      f.A11 = choice.FirstCondition;
      f.A44 = choice.SecondCondition;
      if (motion[0] != 0) {
        f.A11.CondMode = motion[0];
        f.A44.CondMode = motion[1];
      }
      // With FirstEachAlone each side1 holds one object and o1 is that object. Otherwise side1 is
      // the whole set, o1 is just its lowest member, and the pair test below is not applied.
      for (const ObjectSet& side1 : Passes(first_members, first, choice.FirstEachAlone)) {
        f.A1 = side1;
        const bool single_first = choice.FirstEachAlone;
        const int o1 = LowestSetMember(side1);
        if (!choice.SecondEachAlone) {
          f.A4 = second;
          aspects_of(def);
          continue;
        }
        for (int o2 : second_members) {
          // On one chart a pair is made once, the lower number first.
          if (single_first && !PairFilter(o1, first, o2, 0, second) && one_chart) continue;
          f.A4 = ObjectSet{o2};
          aspects_of(def);
        }
      }
    }
  }
}

// Builds a definition for each pair a, b with each aspect set, ticked harmonic and third side.
// Nothing is compared with the list beforehand.
void BuildMidpoints(const TMidpointChoice& choice, TEvList& list) {
  ObjectSet first = choice.First;
  ObjectSet second = choice.Second;
  if (choice.Coordinate == 1) {
    first = first & CoordinateObjectRange(2);
    second = second & CoordinateObjectRange(2);
  }
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::MiddlePoints>(base);
  base.COF = ExtensionCoefficient(choice.Extension);
  base.Lag = 0;
  base.CM = static_cast<std::uint8_t>(choice.Culmination);
  bf.M0 = choice.PairChart;
  bf.M4 = choice.ThirdChart;
  bf.M7 = static_cast<std::uint8_t>(
      choice.Coordinate >= 0 && choice.Coordinate <= 2 ? choice.Coordinate : 0);
  bf.M6 = Scaled(choice.Orb, choice.Extension);
  const std::vector<ObjectSet> aspect_passes =
      Passes(AspectMembers(choice.Aspects), choice.Aspects, choice.AspectsEachAlone);
  const std::vector<ObjectSet> third_passes =
      Passes(Members(choice.Third), choice.Third, choice.ThirdEachAlone);
  const bool one_chart = choice.PairChart == choice.ThirdChart;
  for (int a : Members(first)) {
    for (int b : Members(second)) {
      for (const ObjectSet& aspects : aspect_passes) {
        TEventDef def = base;
        auto& f = *def.Fields<EventKind::MiddlePoints>();
        f.M3 = aspects;
        // The pair is stored with the lower number in M1: a = 5 and b = 2 give M1 = {2} and M2 =
        // {5}.
        f.M1 = ObjectSet{a < b ? a : b};
        f.M2 = ObjectSet{a < b ? b : a};
        for (int item = 0; item < 48; ++item) {
          if (!choice.Harmonics.Contains(item)) continue;
          // Ticked items count from 0 and harmonics from 1, so items 0 to 47 stand for harmonics 1
          // to 48.
          f.M8 = static_cast<std::uint8_t>(item + 1);
          for (const ObjectSet& third : third_passes) {
            f.M5 = third;
            // The midpoint of an object with itself is skipped.
            if (f.M1 == f.M2) continue;
            // On one chart a single third object may not belong to the pair. A larger third set is
            // kept even when it contains a or b.
            if (one_chart && third.Count() == 1 && (third.Contains(a) || third.Contains(b)))
              continue;
            AddBuiltCriterion(list, def);
          }
        }
      }
    }
  }
}

// Combines three picture objects a < b < c with one aspected object, one aspect and a coefficient
// for each picture object. The number of combinations grows quickly, hence the progress callback
// and the counting pass.
void BuildPictureAspects(const TPictureChoice& choice, TEvList& list,
                         const std::function<void(int percent)>& progress) {
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::PictureAspects>(base);
  base.COF = ExtensionCoefficient(choice.Extension);
  base.Lag = 0;
  base.CM = static_cast<std::uint8_t>(choice.Mode);
  bf.PT10 = Scaled(choice.Orb, choice.Extension);
  static constexpr std::uint8_t kCharts[2][2] = {{3, 1}, {0, 2}};
  // Folds both chart choices into one code: picture and aspected chart both 0 give 3, both nonzero
  // give 2, and the mixed cases give 1 (picture 0) and 0. Codes 2 and 3 therefore mean a single
  // chart.
  bf.PT9 = kCharts[choice.PictureChart != 0][choice.AspectedChart != 0];
  const bool one_chart = bf.PT9 == 2 || bf.PT9 == 3;
  bf.PT35 = 0;
  bf.PT65 = 2;
  bf.PT11 = choice.Harmonic;
  bf.PT12 = choice.Coordinate >= 0 && choice.Coordinate <= 4
                ? AspectCoordinateCode(choice.Coordinate)
                : 0;
  // 2 leaves a planet out; it is offered only with "2 planets".
  const std::vector<std::uint8_t> coefficients =
      choice.TwoPlanets ? std::vector<std::uint8_t>{0, 1, 2} : std::vector<std::uint8_t>{0, 1};
  const std::vector<int> picture = Members(choice.Picture);
  const std::vector<int> aspected = Members(choice.Aspected);
  const std::vector<int> aspects = AspectMembers(choice.Aspects);
  // Indexed by the number of picture objects in use. Entry 0 is false, so the combination that
  // leaves out all three is never built.
  const bool wanted[4] = {false, choice.OnePlanet, choice.TwoPlanets, choice.ThreePlanets};
  TDuplicateIndex index(list, 16, &PictureKey, &SamePicture);

  // The same loops count the candidates and then make them, so the gauge
  // reaches 100 at the end.
  long total = 0, done = 0;
  // Pass 0 only counts and pass 1 builds. Both must run through identical loops and the same
  // one_chart test, or the percentage would no longer fit.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t ia = 0; ia < picture.size(); ++ia) {
      for (std::size_t ib = ia + 1; ib < picture.size(); ++ib) {
        for (std::size_t ic = ib + 1; ic < picture.size(); ++ic) {
          const int a = picture[ia], b = picture[ib], c = picture[ic];
          for (int d : aspected) {
            // As a is the lowest of the three, on one chart d must lie below a: the picture 4, 6,
            // 7 accepts an aspected 2 but not a 5.
            if (one_chart && (d == a || d == b || d == c || d > a || d > b || d > c)) continue;
            for (int k : aspects) {
              for (std::uint8_t x : coefficients) {
                for (std::uint8_t y : coefficients) {
                  for (std::uint8_t z : coefficients) {
                    if (pass == 0) {
                      ++total;
                      continue;
                    }
                    // Counted before the filters below, because pass 0 counted the rejected
                    // combinations as well.
                    ++done;
                    if (progress && done % 50 == 0)
                      progress(static_cast<int>(done * 100 / (total > 0 ? total : 1)));
                    // With three coefficients there are 27 combinations: 8 use all three objects,
                    // 12 use two, 6 use one and 1 uses none. With two coefficients all 8 use
                    // three.
                    const int used = (x != 2) + (y != 2) + (z != 2);
                    if (!wanted[used]) continue;
                    if (!CoordinateAllowsObjects(bf.PT12, ObjectSet{a, b, c, d})) continue;
                    TEventDef def = base;
                    auto& f = *def.Fields<EventKind::PictureAspects>();
                    f.PT1 = static_cast<std::uint8_t>(a);
                    f.PT2 = static_cast<std::uint8_t>(b);
                    f.PT3 = static_cast<std::uint8_t>(c);
                    f.PT4 = x;
                    f.PT5 = y;
                    f.PT6 = z;
                    f.PT7 = ObjectSet{k};
                    f.PT8 = ObjectSet{d};
                    index.AddUnlessHeld(def);
                  }
                }
              }
            }
          }
        }
      }
    }
  }
}

// Takes one object a from First and an unordered pair b, c from Second. The orb goes into F6
// unscaled, with the extension recorded in COF.
void BuildPatterns(const TPatternChoice& choice, TEvList& list) {
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::PlanetaryPatterns>(base);
  base.Lag = 0;
  base.CM = 0;
  base.COF = ExtensionCoefficient(choice.Extension);
  bf.F1 = choice.FirstChart;
  bf.F3 = choice.SecondChart;
  bf.F6 = choice.Orb;
  bf.F7 = 0;
  ClearPositionCondition(bf.F2A);
  TDuplicateIndex index(list, 10, &PatternKey, &SamePattern);
  const std::vector<int> second = Members(choice.Second);
  for (int a : Members(choice.First)) {
    for (int b : second) {
      if (b == a) continue;
      for (int c : second) {
        // Requiring c above b yields each pair once. With a = 0 and Second {0, 2, 3} only the pair
        // 2, 3 remains.
        if (c == a || c <= b) continue;
        TEventDef def = base;
        auto& f = *def.Fields<EventKind::PlanetaryPatterns>();
        f.F2 = ObjectSet{a};
        f.F4 = ObjectSet{b, c};
        if (choice.GrandTrine) {
          f.F5 = ObjectSet{1};
          index.AddUnlessHeld(def);
        }
        if (choice.GrandSquare) {
          // The same def serves again for the square. F5 is part of the key, so the trine just
          // added does not make it a duplicate.
          f.F5 = ObjectSet{2};
          index.AddUnlessHeld(def);
        }
      }
    }
  }
}

// Combines the two sides with the sign distances 0 to 11, each taken whole or one by one according
// to its own switch. Nothing is compared with the list beforehand.
void BuildZodiacalAspects(const TZodiacalChoice& choice, TEvList& list) {
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::SignDistance>(base);
  base.Lag = 0;
  base.CM = 0;
  bf.ZA1 = choice.FirstChart;
  bf.ZA4 = choice.SecondChart;
  bf.ZA3 = choice.FirstCondition;
  bf.ZA6 = choice.SecondCondition;
  bf.ZA7 = choice.Kind;
  bf.ZA8 = choice.Houses;
  std::vector<int> distances;
  for (int d = 0; d < 12; ++d)
    if (choice.Distances.Contains(d)) distances.push_back(d);
  const auto distance_passes = Passes(distances, choice.Distances, choice.DistancesEachAlone);
  const bool one_chart = choice.FirstChart == choice.SecondChart;
  for (const ObjectSet& side1 :
       Passes(Members(choice.First), choice.First, choice.FirstEachAlone)) {
    for (const ObjectSet& side2 :
         Passes(Members(choice.Second), choice.Second, choice.SecondEachAlone)) {
      for (const ObjectSet& distance : distance_passes) {
        // On one chart identical sides are skipped, whether single objects or whole sets. Both
        // orders of a pair stay: 3 with 5 and 5 with 3 are separate definitions.
        if (one_chart && side1 == side2) continue;
        TEventDef def = base;
        auto& f = *def.Fields<EventKind::SignDistance>();
        f.ZA2 = side1;
        f.ZA5 = side2;
        f.ZA9 = distance;
        AddBuiltCriterion(list, def);
      }
    }
  }
}

void BuildBackFront(const TBackFrontChoice& choice, TEvList& list) {
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::BackFront>(base);
  base.Lag = 0;
  base.CM = 0;
  bf.LR1 = choice.FirstChart;
  bf.LR3 = choice.SecondChart;
  bf.LR5 = choice.Mode;
  bf.LR6 = choice.MaxAngle;
  const bool one_chart = choice.FirstChart == choice.SecondChart;
  TDuplicateIndex index(list, 11, &BackFrontKey, &SameBackFront);
  for (int a : Members(choice.First)) {
    for (int b : Members(choice.Second)) {
      // On one chart only pairs whose first object has the lower number are built, which also
      // excludes an object with itself: 2 with 5 is made, 5 with 2 is not. On two charts every
      // combination stays.
      if (one_chart && a >= b) continue;
      TEventDef def = base;
      auto& f = *def.Fields<EventKind::BackFront>();
      f.LR2 = ObjectSet{a};
      f.LR4 = static_cast<std::uint8_t>(b);
      index.AddUnlessHeld(def);
    }
  }
}

// Turns an index of the step list into degrees; an index outside it gives 5.
int TowardsStepDegrees(int list_index) {
  static constexpr std::array<int, 8> kSteps = {1, 2, 3, 5, 10, 15, 20, 30};
  if (list_index < 0 || list_index >= static_cast<int>(kSteps.size())) return 5;
  return kSteps[static_cast<std::size_t>(list_index)];
}

// Builds one definition per pair, ticked coordinate 0 to 3 and step angle. In a mode other than 2,
// a step of 30 gives the angles 0, 15, 30, 60, 90, 120 and 150, where 15 is the extra half step.
void BuildTowardsFrom(const TTowardsChoice& choice, TEvList& list) {
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::TowardsFrom>(base);
  base.Lag = 0;
  base.CM = 0;
  bf.CT1 = choice.FirstChart;
  bf.CT3 = choice.SecondChart;
  bf.CT5 = choice.Mode;
  bf.CT7 = choice.Harmonic;
  const int s = choice.Step;
  const bool one_chart = choice.FirstChart == choice.SecondChart;
  TDuplicateIndex index(list, 13, &TowardsKey, &SameTowards);
  // The angle 0 is followed by half a step, appended without a test.
  const auto add = [&](TEventDef& def, bool half_step) {
    // The half step depends on its angle 0: if that definition is already held, the half step is
    // not added either.
    if (!index.AddUnlessHeld(def) || !half_step) return;
    auto& f = *def.Fields<EventKind::TowardsFrom>();
    // Dividing by 2.0 keeps the fraction, so a step of 5 gives 2.5.
    f.CT6 = s / 2.0;
    index.Add(def);
    // Mode 2 calls add twice on the same def without setting the angle again. Without this reset
    // its second definition would start from the half step instead of 0.
    f.CT6 = 0;
  };
  for (int a : Members(choice.First)) {
    for (int b : Members(choice.Second)) {
      if (one_chart && a >= b) continue;
      TEventDef def = base;
      auto& f = *def.Fields<EventKind::TowardsFrom>();
      f.CT2 = ObjectSet{a};
      f.CT4 = static_cast<std::uint8_t>(b);
      for (int c = 0; c < 4; ++c) {
        if (!choice.Coordinates.Contains(c)) continue;
        f.CT0 = static_cast<std::uint8_t>(c);
        ForStepAngles(0, s, [&](int x) {
          f.CT6 = x;
          // Mode 2 stands for both directions and is stored as CT5 0 and 1, never as 2. Here the
          // half step is added only between two charts.
          if (choice.Mode == 2) {
            const bool half = !one_chart && x == 0;
            f.CT5 = 0;
            add(def, half);
            f.CT5 = 1;
            add(def, half);
          } else {
            add(def, x == 0);
          }
        });
      }
    }
  }
}

// Makes TowardsFrom events with both sides on chart 1: CT5 is 0 for waning and 1 for waxing. The
// angle is 0, followed with GradedOrb by a series of negative angles.
void BuildWaxingWaning(const TWaxingChoice& choice, TEvList& list) {
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::TowardsFrom>(base);
  base.Lag = 0;
  base.CM = 0;
  bf.CT1 = 1;
  bf.CT3 = 1;
  bf.CT7 = choice.Harmonic;
  TDuplicateIndex index(list, 13, &TowardsKey, &SameTowards);
  for (int a : Members(choice.First)) {
    for (int b : Members(choice.Second)) {
      if (!PairFilter(a, choice.First, b, 0, choice.Second)) continue;
      TEventDef def = base;
      auto& f = *def.Fields<EventKind::TowardsFrom>();
      f.CT2 = ObjectSet{a};
      f.CT4 = static_cast<std::uint8_t>(b);
      // Appends the current definition for the requested phases. CT0 and CT6 must be set before
      // the call, since it changes CT5 only.
      const auto phases = [&](bool waning, bool waxing) {
        if (waning) {
          f.CT5 = 0;
          index.AddUnlessHeld(def);
        }
        if (waxing) {
          f.CT5 = 1;
          index.AddUnlessHeld(def);
        }
      };
      for (int c = 0; c < 4; ++c) {
        if (!choice.Coordinates.Contains(c)) continue;
        f.CT0 = static_cast<std::uint8_t>(c);
        f.CT6 = 0;
        phases(choice.Waning, choice.Waxing);
        if (choice.GradedOrb) {
          // Starts at one step because the angle 0 has just been added: a step of 30 stores -30,
          // -60, -90, -120 and -150.
          ForStepAngles(choice.Step, choice.Step, [&](int x) {
            f.CT6 = -x;
            phases(choice.Waning, choice.Waxing);
          });
        }
      }
      // Item 4 is handled apart: both phases are built whatever was ticked for them, and there are
      // no graded angles.
      if (choice.Coordinates.Contains(4)) {
        f.CT0 = 4;
        f.CT6 = 0;
        phases(true, true);
      }
    }
  }
}

// Places one object a from First between two others, b and c, from Second, all on chart 1. With
// both options ticked, a triple gives five definitions: BT7 0, then 1 to 4.
void BuildBetween(const TBetweenChoice& choice, TEvList& list) {
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::Between>(base);
  base.Lag = 0;
  base.CM = 0;
  bf.BT1 = 1;
  bf.BT3 = 1;
  bf.BT6 = choice.MaxAngle;
  const std::vector<int> second = Members(choice.Second);
  for (int a : Members(choice.First)) {
    for (std::size_t ib = 0; ib < second.size(); ++ib) {
      // Starting after ib gives each pair b, c once, with the lower number in BT4.
      for (std::size_t ic = ib + 1; ic < second.size(); ++ic) {
        const int b = second[ib], c = second[ic];
        if (b == a || c == a) continue;
        TEventDef def = base;
        auto& f = *def.Fields<EventKind::Between>();
        f.BT2 = ObjectSet{a};
        f.BT4 = static_cast<std::uint8_t>(b);
        f.BT5 = static_cast<std::uint8_t>(c);
        if (choice.Between) {
          f.BT7 = 0;
          AddBuiltCriterion(list, def);
        }
        if (choice.ApplySeparate) {
          for (std::int32_t mode = 1; mode <= 4; ++mode) {
            f.BT7 = mode;
            AddBuiltCriterion(list, def);
          }
        }
      }
    }
  }
}

// The order of a pair matters here, so 2 with 5 and 5 with 2 both become definitions when each
// object is in both sets. Only an object with itself is skipped.
void BuildRisesBefore(const TRisesChoice& choice, TEvList& list) {
  TEventDef base;
  auto& bf = StartFromTemplate<EventKind::FirstBefore>(base);
  base.CM = 0;
  base.Lag = 0;
  bf.FPB1 = choice.Chart;
  for (int a : Members(choice.First)) {
    for (int b : Members(choice.Second)) {
      if (b == a) continue;
      TEventDef def = base;
      auto& f = *def.Fields<EventKind::FirstBefore>();
      f.FPB2 = static_cast<std::uint8_t>(a);
      f.FPB3 = static_cast<std::uint8_t>(b);
      AddBuiltCriterion(list, def);
    }
  }
}

}  // namespace pendrel
