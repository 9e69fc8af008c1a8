#pragma once
// The kind fields of an event definition as its settings section stores
// them: for each kind, every field under its key, in the order the keys are
// written, with the value a missing key gives and whether the field is an
// object number of the stored object list. The settings reader and writer
// and the comparison of two events walk the same table, so a field cannot be
// stored by one and forgotten by another.
//
// A visitor V offers, for a field f stored under `key`:
//   Int(key, f, default, mode)     u8, s8 and i32 fields (and their single
//                                  event forms)
//   Bool(key, f, default, mode)    Double(key, f, default, mode)
//   Set(key, f, default, mode)     a set (a single member in a single event)
//   Flags(key, f, bits, mode)      a byte stored as the set of its bit numbers
//   Text(key, f, width, mode)      a text of at most `width` bytes
//   List(key, f, mode)             the asteroid list (70 numbers)
//   Cond(key, f, mode)             Target(key, f, mode)   Wave(key, f, mode)
// and the constant kWriting (the walk of kind 18 is in reading order
// otherwise, since the test of IPL2 needs IPL4).
#include <cstdint>

#include "events/records/event_kind.h"
#include "events/records/event_records.h"

namespace pendrel::event_keys {

// Mode bits of a field.
inline constexpr unsigned kKeep = 1;    // a missing key leaves the field as it was
inline constexpr unsigned kObject = 2;  // renumbered from an older object list
// With kObject on a single number: a number without counterpart rejects the
// event (every single object number does unless it also has kLenient).
inline constexpr unsigned kLenient = 4;

inline constexpr unsigned kK = kKeep;
inline constexpr unsigned kO = kObject;
inline constexpr unsigned kKO = kKeep | kObject;

template <int K>
struct Kind {
  // Kinds without keys (28, 38).
  template <class F, class V>
  static void Visit(F&, V&) {}
};

#define PENDREL_KIND_KEYS(n)    \
  template <>                   \
  struct Kind<n> {              \
    template <class F, class V> \
    static void Visit(F& f, V& v)

// clang-format off
PENDREL_KIND_KEYS(EventKind::Zodiac) {
  v.Int("P0", f.P0, 0, 0); v.Set("P1", f.P1, {}, kO); v.Set("P2", f.P2, {}, 0);
  v.Set("P3", f.P3, {}, 0); v.Int("P4", f.P4, 0, 0); v.Int("P5", f.P5, 0, 0);
  v.Int("P6", f.P6, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::DirectRetro) {
  v.Int("V0", f.V0, 0, 0); v.Set("V1", f.V1, {}, kO); v.Flags("V2", f.V2, 3, 0);
  v.Flags("V3", f.V3, 2, 0); v.Flags("V4", f.V4, 2, 0); v.Int("V5", f.V5, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::Aspects) {
  v.Int("A0", f.A0, 0, 0); v.Set("A1", f.A1, {}, kO); v.Cond("A11", f.A11, 0);
  v.Set("A2", f.A2, {}, 0); v.Int("A3", f.A3, 0, 0); v.Set("A4", f.A4, {}, kO);
  v.Cond("A44", f.A44, 0); v.Flags("A5", f.A5, 2, 0); v.Double("A6", f.A6, 1, 0);
  v.Int("V7", f.V7, 0, 0); v.Int("A8", f.A8, 0, 0); v.Int("A9", f.A9, 1, 0);
  v.Int("A55", f.A55, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::MiddlePoints) {
  v.Int("M0", f.M0, 0, 0); v.Set("M1", f.M1, {}, kO); v.Set("M2", f.M2, {}, kO);
  v.Set("M3", f.M3, {}, 0); v.Int("M4", f.M4, 0, 0); v.Set("M5", f.M5, {}, kO);
  v.Double("M6", f.M6, 1, 0); v.Int("M7", f.M7, 0, 0); v.Int("M8", f.M8, 1, 0);
  v.Int("M9", f.M9, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::Position) {
  v.Int("C0", f.C0, 0, 0); v.Set("C1", f.C1, {}, kO); v.Set("C2", f.C2, {}, 0);
  v.Int("C3", f.C3, 0, 0); v.Double("C4", f.C4, 0, 0); v.Double("C5", f.C5, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::Speed) {
  v.Int("V1", f.V1, 0, 0); v.Set("V2", f.V2, {}, kO); v.Int("V3", f.V3, 0, 0);
  v.Double("V4", f.V4, 0, 0); v.Double("V5", f.V5, 0, 0); v.Int("V6", f.V6, 2, 0);
}};
PENDREL_KIND_KEYS(EventKind::SpeedDifference) {
  v.Int("D1", f.D1, 0, 0); v.Int("D2", f.D2, 0, kO); v.Set("D3", f.D3, {}, kO);
  v.Int("D4", f.D4, 0, 0); v.Double("D5", f.D5, 0, 0); v.Double("D6", f.D6, 0, 0);
  v.Int("D7", f.D7, 2, 0);
}};
PENDREL_KIND_KEYS(EventKind::PlanetaryPhase) {
  v.Int("F0", f.F0, 1, kO); v.Int("F1", f.F1, 0, 0); v.Set("F2", f.F2, {}, 0);
  v.Set("F3", f.F3, (ObjectSet{1, 2, 3}), 0);
}};
PENDREL_KIND_KEYS(EventKind::FamModel) {
  v.Int("AN1", f.AN1, 0, 0); v.Set("AN2", f.AN2, {}, kO); v.Int("AN3", f.AN3, 0, 0);
  v.Set("AN4", f.AN4, {}, kO); v.Double("AN5", f.AN5, 0, 0); v.Double("AN6", f.AN6, 1, 0);
  v.Int("AN61", f.AN61, 0, 0); v.Int("AN7", f.AN7, 0, 0); v.Flags("AN8", f.AN8, 2, 0);
}};
PENDREL_KIND_KEYS(EventKind::Orbit) {
  v.Int("O1", f.O1, 0, 0); v.Set("O2", f.O2, {}, kO); v.Set("O3", f.O3, {}, 0);
  v.Double("O4", f.O4, 1, 0);
}};
PENDREL_KIND_KEYS(EventKind::PlanetaryPatterns) {
  v.Int("F1", f.F1, 0, 0); v.Set("F2", f.F2, {}, kO); v.Cond("F2A", f.F2A, 0);
  v.Int("F3", f.F3, 0, 0); v.Set("F4", f.F4, {}, kO); v.Set("F5", f.F5, {}, 0);
  v.Double("F6", f.F6, 1, 0); v.Int("F7", f.F7, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::BackFront) {
  v.Int("LR1", f.LR1, 0, 0); v.Set("LR2", f.LR2, {}, kO); v.Int("LR3", f.LR3, 0, 0);
  v.Int("LR4", f.LR4, 0, kO); v.Int("LR5", f.LR5, 0, 0); v.Double("LR6", f.LR6, 1, 0);
}};
PENDREL_KIND_KEYS(EventKind::Between) {
  v.Int("BT1", f.BT1, 0, 0); v.Set("BT2", f.BT2, {}, kO); v.Int("BT3", f.BT3, 0, 0);
  v.Int("BT4", f.BT4, 0, kO); v.Int("BT5", f.BT5, 0, kO); v.Double("BT6", f.BT6, 1, 0);
  v.Int("BT7", f.BT7, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::TowardsFrom) {
  v.Int("CT0", f.CT0, 0, 0); v.Int("CT1", f.CT1, 0, 0); v.Set("CT2", f.CT2, {}, kO);
  v.Int("CT3", f.CT3, 0, 0); v.Int("CT4", f.CT4, 0, kO); v.Int("CT5", f.CT5, 0, 0);
  v.Double("CT6", f.CT6, 1, 0); v.Int("CT7", f.CT7, 1, 0);
}};
PENDREL_KIND_KEYS(EventKind::Calendar) {
  v.Int("DAY1", f.DAY1, 0, 0); v.Set("DAY2", f.DAY2, {}, 0); v.Set("DAY3", f.DAY3, {}, 0);
  v.Set("DAY4", f.DAY4, {}, 0); v.Int("DAY5", f.DAY5, 0, 0); v.Int("DAY6", f.DAY6, 59, 0);
  v.Set("DAY7", f.DAY7, {}, 0);
}};
PENDREL_KIND_KEYS(EventKind::VoidOfCourse) {
  v.Int("VC0", f.VC0, 1, 0); v.Set("VC1", f.VC1, (ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9}), 0);
  v.Set("VC2", f.VC2, (ObjectSet{1, 2, 3, 4, 5}), 0);
}};
PENDREL_KIND_KEYS(EventKind::PictureAspects) {
  v.Int("PT1", f.PT1, 0, kKO); v.Int("PT2", f.PT2, 0, kKO); v.Int("PT3", f.PT3, 0, kKO);
  v.Int("PT35", f.PT35, 0, kKO); v.Int("PT4", f.PT4, 0, kK); v.Int("PT5", f.PT5, 0, kK);
  v.Int("PT6", f.PT6, 0, kK); v.Int("PT65", f.PT65, 0, kK); v.Double("PT100", f.PT100, 0, 0);
  v.Set("PT7", f.PT7, {}, kK); v.Set("PT8", f.PT8, {}, kKO); v.Int("PT9", f.PT9, 0, kK);
  v.Double("PT10", f.PT10, 4, 0); v.Int("PT11", f.PT11, 0, kK); v.Int("PT12", f.PT12, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::FirstBefore) {
  v.Int("FPB1", f.FPB1, 0, kK); v.Int("FPB2", f.FPB2, 0, kKO); v.Int("FPB3", f.FPB3, 0, kKO);
}};
PENDREL_KIND_KEYS(EventKind::Interception) {
  if constexpr (V::kWriting) {
    v.Int("IPL1", f.IPL1, 0, kK); v.Int("IPL2", f.IPL2, 0, kKO); v.Int("IPL3", f.IPL3, 0, kK);
    v.Int("IPL4", f.IPL4, 0, 0); v.Set("IPL5", f.IPL5, (ObjectSet{1}), 0);
  } else {
    v.Int("IPL4", f.IPL4, 0, 0); v.Set("IPL5", f.IPL5, (ObjectSet{1}), 0);
    v.Int("IPL1", f.IPL1, 0, kK);
    // The body matters only when IPL4 is 0; a house event keeps a body
    // number of the older list that has no counterpart.
    v.Int("IPL2", f.IPL2, 0, kKO | (f.IPL4 == 0 ? 0u : kLenient));
    v.Int("IPL3", f.IPL3, 0, kK);
  }
}};
PENDREL_KIND_KEYS(EventKind::ZodiacReception) {
  v.Int("ZR1", f.ZR1, 0, kK); v.Int("ZR2", f.ZR2, 0, kKO); v.Int("ZR3", f.ZR3, 0, kKO);
}};
PENDREL_KIND_KEYS(EventKind::HouseReception) {
  v.Int("HR1", f.HR1, 0, kK); v.Int("HR2", f.HR2, 0, kK); v.Int("HR3", f.HR3, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::RuleStatus) {
  v.Int("RS1", f.RS1, 0, kK); v.Int("RS1A", f.RS1A, 0, kK); v.Int("RS2", f.RS2, 0, kK);
  v.Int("RS3", f.RS3, 0, kK); v.Set("RS4", f.RS4, {}, kK); v.Set("RS5", f.RS5, {}, kK);
  v.Int("RS6", f.RS6, 0, kK); v.Int("RS7", f.RS7, 0, kK); v.Set("RS8", f.RS8, {}, kK);
  v.Double("RS9", f.RS9, 0, kK); v.Int("RS10", f.RS10, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::UnderConstruction) {
  v.Int("MM1", f.MM1, 0, kK); v.Int("MM2", f.MM2, 0, kK); v.Text("MM3", f.MM3, 15, kK);
  v.Double("MM4", f.MM4, 0, kK); v.Int("MM5", f.MM5, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::Stellium) {
  v.Int("IS1", f.IS1, 0, kK); v.Int("IS2", f.IS2, 0, kK); v.Set("IS3", f.IS3, {}, kKO);
  v.Int("IS4", f.IS4, 0, kK); v.Double("IS5", f.IS5, 0, kK); v.Double("IS6", f.IS6, 0, kK);
  v.Int("IS7", f.IS7, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::PlanetsDignity) {
  v.Int("PD1", f.PD1, 0, kK); v.Int("PD2", f.PD2, 0, kK); v.Int("PD3", f.PD3, 0, kK);
  v.Set("PD4", f.PD4, {}, kKO);
}};
PENDREL_KIND_KEYS(EventKind::FirstLastMoonAspect) {
  v.Int("MA1", f.MA1, 0, kK); v.Int("MA2", f.MA2, 0, kK); v.Set("MA3", f.MA3, {}, kKO);
  v.Set("MA3A", f.MA3A, {}, kKO); v.Cond("MA4", f.MA4, 0); v.Set("MA5", f.MA5, {}, kK);
}};
PENDREL_KIND_KEYS(EventKind::AsteroidAspects) {
  v.Int("ATA1", f.ATA1, 0, kK); v.List("ATA2", f.ATA2, kK); v.Set("ATA3", f.ATA3, {}, kK);
  v.Int("ATA4", f.ATA4, 0, kK); v.Set("ATA5", f.ATA5, {}, kKO); v.Double("ATA6", f.ATA6, 0, kK);
  v.Int("ATA7", f.ATA7, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::SignDistance) {
  v.Int("ZA1", f.ZA1, 0, kK); v.Set("ZA2", f.ZA2, {}, kKO); v.Cond("ZA3", f.ZA3, 0);
  v.Int("ZA4", f.ZA4, 0, kK); v.Set("ZA5", f.ZA5, {}, kKO); v.Cond("ZA6", f.ZA6, 0);
  v.Int("ZA7", f.ZA7, 0, kK); v.Int("ZA8", f.ZA8, 0, kK); v.Set("ZA9", f.ZA9, {}, kK);
}};
PENDREL_KIND_KEYS(EventKind::Age) {
  v.Int("TST1", f.TST1, 0, kK); v.Double("TST2", f.TST2, 0, kK); v.Double("TST3", f.TST3, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::CyclesGravitation) {
  v.Int("NEV1", f.NEV1, 0, kK); v.Int("NEV2", f.NEV2, 0, kK); v.Double("NEV3", f.NEV3, 0, kK);
  v.Double("NEV4", f.NEV4, 0, kK); v.Int("NEV5", f.NEV5, 0, kK); v.Int("NEV6", f.NEV6, 0, kKO);
  v.Int("NEV7", f.NEV7, 0, kKO); v.Int("NEV8", f.NEV8, 0, kK); v.Double("NEV9", f.NEV9, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::AngleDifference) {
  v.Int("NUMANGL1", f.NUMANGL1, 0, kK); v.Int("NUMANGL2", f.NUMANGL2, 0, kKO);
  v.Int("NUMANGL3", f.NUMANGL3, 0, kKO); v.Int("NUMANGL4", f.NUMANGL4, 0, kK);
  v.Int("NUMANGL5", f.NUMANGL5, 0, 0); v.Int("NUMANGL6", f.NUMANGL6, 0, 0);
  v.Int("NUMANGL7", f.NUMANGL7, 1, 0); v.Double("NUMANGL8", f.NUMANGL8, 1, 0);
  v.Double("NUMANGL9", f.NUMANGL9, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::PlanetaryHours) {
  v.Set("PL_HOURS1", f.PL_HOURS1, {}, kK); v.Int("PL_HOURS2", f.PL_HOURS2, 0, 0);
  v.Int("PL_HOURS3", f.PL_HOURS3, 1, 0);
}};
PENDREL_KIND_KEYS(EventKind::Experimental) {
  v.Int("METR1", f.METR1, 0, 0); v.Int("METR11", f.METR11, 0, 0); v.Int("METR2", f.METR2, 0, 0);
  v.Int("METR3", f.METR3, 0, 0); v.Double("METR4", f.METR4, 1, 0); v.Int("METR5", f.METR5, 1, 0);
}};
PENDREL_KIND_KEYS(EventKind::PriceRegression) {
  v.Int("PRICE0", f.PRICE0, 0, kK); v.Int("PRICE2", f.PRICE2, 0, kK);
  v.Target("PRICE3", f.PRICE3, 0); v.Int("PRICE5", f.PRICE5, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::PriceBarProperties) {
  v.Int("PRICE1", f.PRICE1, 0, kK); v.Target("PRICE3", f.PRICE3, 0);
  v.Target("PRICE5", f.PRICE5, 0); v.Target("PRICE7", f.PRICE7, 0);
  v.Int("PRICE8", f.PRICE8, -1, 0); v.Int("PRICE9", f.PRICE9, -1, 0);
  v.Int("PRICE10", f.PRICE10, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::PricePatterns) {
  v.Int("PRICE1", f.PRICE1, 0, kK); v.Int("PRICE2", f.PRICE2, 0, kK);
  v.Int("PRICE3", f.PRICE3, 0, kK); v.Int("PRICE4", f.PRICE4, 0, kK);
  v.Int("PRICE5", f.PRICE5, 0, kK); v.Int("PRICE6", f.PRICE6, 0, kK);
  v.Int("PRICE7", f.PRICE7, 0, kK); v.Bool("PRICE8", f.PRICE8, false, kK);
  v.Int("PRICE_1_1", f.PRICE_1_1, 0, kK); v.Int("PRICE_1_2", f.PRICE_1_2, 0, kK);
  v.Int("PRICE_1_3", f.PRICE_1_3, 0, kK); v.Int("PRICE_1_4", f.PRICE_1_4, 0, kK);
  v.Int("PRICE_1_5", f.PRICE_1_5, 0, kK); v.Int("PRICE_1_6", f.PRICE_1_6, 0, kK);
  v.Int("PRICE_1_7", f.PRICE_1_7, 0, kK); v.Int("PRICE_1_8", f.PRICE_1_8, 0, kK);
  v.Int("PRICE_1_9", f.PRICE_1_9, 0, kK); v.Int("PRICE_1_10", f.PRICE_1_10, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::PriceItself) {
  v.Int("PR_M0", f.PR_M0, 0, 0); v.Int("PR_M1", f.PR_M1, 0, kK); v.Set("PR_M2", f.PR_M2, {}, 0);
}};
PENDREL_KIND_KEYS(EventKind::BeforeAfterData) {
  v.Int("IMPORTANT_T1", f.IMPORTANT_T1, 0, kK);
  v.Double("IMPORTANT_T2", f.IMPORTANT_T2, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::Wavelet) {
  v.Double("INTERACT_1", f.INTERACT_1, 0, kK); v.Double("INTERACT_2", f.INTERACT_2, 0, kK);
  v.Double("INTERACT_3", f.INTERACT_3, 0, kK); v.Int("INTERACT_4", f.INTERACT_4, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::Wave) {
  v.Wave("UWAVE", f.UWAVE, 0);
}};
PENDREL_KIND_KEYS(EventKind::TermsFacesDecanates) {
  v.Int("U_R_1", f.U_R_1, 0, kK); v.Int("U_R_2", f.U_R_2, 0, kK); v.Int("U_R_3", f.U_R_3, 0, kK);
  v.Int("U_R_4", f.U_R_4, 0, kK); v.Set("U_R_5", f.U_R_5, {}, kK); v.Int("U_R_6", f.U_R_6, 0, 0);
  v.Int("U_R_7", f.U_R_7, 1, 0);
}};
PENDREL_KIND_KEYS(EventKind::AstroIndicators) {
  v.Int("I_1", f.I_1, 0, kK); v.Double("I_2", f.I_2, 0, kK);
  v.Set("I_3", f.I_3, ObjectSet::Range(0, 9), 0); v.Int("I_4", f.I_4, 1, 0);
}};
PENDREL_KIND_KEYS(EventKind::WaveForm) {
  v.Int("W_1", f.W_1, 0, kK); v.Int("W_2", f.W_2, 0, kK); v.Double("W_3", f.W_3, 0, kK);
  v.Double("W_4", f.W_4, 0, kK); v.Double("W_5", f.W_5, 0, kK); v.Int("W_6", f.W_6, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::AspectStrength) {
  v.Set("C_1", f.C_1, {}, kK); v.Int("C_2", f.C_2, 0, kK); v.Set("C_3", f.C_3, {}, kK);
  v.Int("C_4", f.C_4, 0, kK); v.Double("C_5", f.C_5, 1, 0); v.Int("C_6", f.C_6, 0, 0);
  v.Int("C_7", f.C_7, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::AstroTechniques) {
  v.Int("S_1", f.S_1, 0, kK); v.Set("S_2", f.S_2, {}, kK); v.Int("S_3", f.S_3, 0, kK);
  v.Set("S_4", f.S_4, {}, kK); v.Double("S_5", f.S_5, 0, kK); v.Set("S_6", f.S_6, {}, kK);
  v.Int("S_7", f.S_7, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::Occultations) {
  v.Set("U_1", f.U_1, {}, kK); v.Set("U_2", f.U_2, {}, kK); v.Double("U_3", f.U_3, 0, kK);
}};
PENDREL_KIND_KEYS(EventKind::Fundamentals) {
  v.Text("F_1", f.F_1, 50, 0); v.Double("F_2", f.F_2, 0, 0); v.Double("F_3", f.F_3, 0, 0);
  v.Double("F_4", f.F_4, 1000, 0); v.Int("F_5", f.F_5, 0, 0); v.Int("F_6", f.F_6, 0, 0);
  v.Int("F_7", f.F_7, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::Step) {
  v.Set("ST_1", f.ST_1, (ObjectSet{0}), 0); v.Int("ST_2", f.ST_2, 0, 0);
  v.Double("ST_3", f.ST_3, 0, 0); v.Double("ST_4", f.ST_4, 0, 0); v.Int("ST_5", f.ST_5, 71, 0);
  v.Int("ST_6", f.ST_6, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::Parallax) {
  v.Int("PAR_1", f.PAR_1, 1, 0); v.Int("PAR_2", f.PAR_2, 0, 0);
}};
PENDREL_KIND_KEYS(EventKind::DoublePosition) {
  v.Set("DZ_1", f.DZ_1, (ObjectSet{0}), 0); v.Set("DZ_2", f.DZ_2, (ObjectSet{1}), 0);
  v.Int("DZ_3", f.DZ_3, 0, 0); v.Int("DZ_4", f.DZ_4, 0, 0); v.Int("DZ_5", f.DZ_5, 0, 0);
  v.Set("DZ_6", f.DZ_6, (ObjectSet{1}), 0); v.Set("DZ_7", f.DZ_7, (ObjectSet{1}), 0);
}};
// clang-format on
#undef PENDREL_KIND_KEYS

template <class T>
struct KindOf;
template <int K>
struct KindOf<EventFields<K>> {
  static constexpr int value = K;
};
template <int K>
struct KindOf<HitFields<K>> {
  static constexpr int value = K;
};

// Walks the keys of the kind part held (nothing for a part of no kind).
template <class Part, class V>
void VisitPart(Part& part, V& v) {
  std::visit(
      [&v](auto& fields) {
        using T = std::remove_const_t<std::remove_reference_t<decltype(fields)>>;
        if constexpr (!std::is_same_v<T, NoKindPart>) Kind<KindOf<T>::value>::Visit(fields, v);
      },
      part);
}

}  // namespace pendrel::event_keys
