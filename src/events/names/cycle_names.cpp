// Names of the events that are not about one sky position: cycles and
// gravitation, functions of the angle between two objects, astro indicators,
// wave forms, price events, fundamentals and the kinds with a fixed text.
#include <array>
#include <cmath>

#include "events/names/event_display_names.h"
#include "events/names/name_pieces.h"
#include "events/names/price_indicator_names.h"
#include "events/records/event_kind.h"
#include "events/targets/price_change_targets.h"
#include "events/waves/wave_records.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel::event_names {
namespace {

// Upper-cases what PeriodToStr gives. The mode goes through as it is: the wave, wave form and lag
// texts pass 0, the wavelet passes 1.
std::string UpperPeriod(int mode, double days) {
  return UpperAscii(PeriodToStr(mode, days));
}

std::string Adaptive(double x) {
  return FloatToAdaptive(false, x);
}

// "(period*T+phase)" for a period in days, "(bars*BARS+phase)" for a
// negative period, which counts bars.
std::string WaveText(double period, double phase) {
  // Zero counts as a period in days, so only a strictly negative value reaches the bars form.
  // There the sign is dropped and the number padded to nine characters: -20 reads "(
  // 20.0000*BARS+", then the phase and the closing bracket.
  if (period >= 0.0) return "(" + UpperPeriod(0, period) + "*T+" + Angle(phase) + ")";
  return CutToShort("(" + StrFormat("%9.4f", -period) + "*BARS+" + Angle(phase) + ")");
}

// NEV1 picks the text, and the other fields matter only to the cases that read them: NEV3 and NEV4
// to the waves, NEV6 and NEV7 to the sine, NEV8 to the forces and potentials. A code without a
// case, such as 21, returns a present but empty name, so EventDisplayName can still show a lag.
KindName Cycles(const EventFields<EventKind::CyclesGravitation>& f) {
  const std::string body = ObjectText(f.NEV8);
  // Object 0 is called EARTH in the heliocentric texts 12 to 17. The geocentric ones, 6 to 11 and
  // 20, keep the object's own text, so the two strings must not be swapped.
  const std::string helio_body = f.NEV8 == 0 ? std::string("EARTH") : body;
  const std::string prefix = Prefix(f.NEV2);
  ShortName name;
  switch (f.NEV1) {
    case 0:
      name += "CONST";
      break;
    case 1:
      name += prefix + " CM: RADIUS";
      break;
    case 2:
      name += prefix + " CM-JUPITER: LONGIT";
      break;
    case 3:
      name += prefix + " CM ROC: RADIUS";
      break;
    case 4:
      name += "WAVE" + WaveText(f.NEV3, f.NEV4);
      break;
    case 5:
      // NEV4 is the phase here as well as in the two wave cases, but it is added to the difference
      // of two objects instead of to a running time.
      name += "SIN(" + ObjectText(f.NEV6) + "-" + ObjectText(f.NEV7) + "+" + Angle(f.NEV4) + ")";
      break;
    case 6:
      name += "GRAVITATION FORCE (GEOCENTRIC) OF " + body;
      break;
    case 7:
      name += "ROC GRAVITATION FORCE (GEOCENTRIC) OF " + body;
      break;
    case 8:
      name += "TIDAL FORCE(GEOCENTRIC) OF " + body;
      break;
    case 9:
      name += "ROC OF TIDAL FORCE(GEOCENTRIC) OF " + body;
      break;
    case 10:
      name += "POTENTIAL(GEOCENTRIC) OF " + body;
      break;
    case 11:
      name += "ROC OF POTENTIAL(GEOCENTRIC) OF " + body;
      break;
    case 12:
      name += "GRAVITATION FORCE (HELIOCENTRIC) OF " + helio_body;
      break;
    case 13:
      name += "ROC OF GRAVITATION FORCE (HELIOCENTRIC) OF " + helio_body;
      break;
    case 14:
      name += "TIDAL FORCE(HELIOCENTRIC) OF " + helio_body;
      break;
    case 15:
      name += "ROC OF TIDAL FORCE(HELIOCENTRIC) OF " + helio_body;
      break;
    case 16:
      name += "POTENTIAL(HELIOCENTRIC) OF " + helio_body;
      break;
    case 17:
      name += "ROC OF POTENTIAL(HELIOCENTRIC) OF " + helio_body;
      break;
    case 18:
      name += "CM: LATITUDE";
      break;
    case 19:
      name += prefix + " CM: OUT OF SOLAR SURFACE";
      break;
    case 20:
      name += "TIDAL FORCE HORIZONTAL(GEOCENTRIC) OF " + body;
      break;
    case 25:
      name += "TRIANGLE WAVE" + WaveText(f.NEV3, f.NEV4);
      // A value of 1 is left unsaid; 1.5 adds "  CURV  1.50".
      if (f.NEV9 != 1.0) name += "  CURV  " + TwoDecimals(f.NEV9);
      break;
    default:
      break;
  }
  return name.str();
}

// The name grows in layers. NUMANGL5 chooses angle, speed or acceleration, NUMANGL1 and the two
// objects shape the base text, NUMANGL7 adds its number, and NUMANGL6 then wraps the result or
// puts an ending on it. A new function code needs both a case in the last switch and, if it has an
// ending, a slot in kEndings.
KindName AngleFunction(const EventFields<EventKind::AngleDifference>& f) {
  std::string word;
  std::string lead;
  switch (f.NUMANGL5) {
    case 0:
      word = " ";
      // Coordinates 11 and 12 are distances, so two objects compared in them have a difference and
      // not an angle.
      lead = f.NUMANGL4 == 11 || f.NUMANGL4 == 12 ? "DIFFERENCE BETWEEN " : "ANGLE BETWEEN ";
      break;
    case 1:
      word = " SPEED";
      lead = "SPEED BETWEEN ";
      break;
    case 2:
      word = " ACCELERATION";
      lead = "ACCELERATION BETWEEN ";
      break;
    default:
      break;
  }
  // The same object in both places means its own coordinate and not a relation of two. Such a name
  // shows the object once and takes `word` at its end, while a name of two objects opens with
  // `lead`.
  const bool one_object = f.NUMANGL3 == f.NUMANGL2;
  const std::string first = ObjectText(f.NUMANGL3);
  ShortName base;
  // The value 0 gives the natal wording and 1 the transit one. Any other value leaves the base
  // empty, and the steps below still add their parts to it.
  if (f.NUMANGL1 == 0) {
    if (one_object)
      base += "NAT " + first + " " + Coordinate2(f.NUMANGL4) + word;
    else
      base += lead + first + " AND " + ObjectText(f.NUMANGL2) + "   " + Coordinate(f.NUMANGL4);
  } else if (f.NUMANGL1 == 1) {
    if (one_object)
      base += first + "  " + Coordinate2(f.NUMANGL4) + word;
    else
      base += lead + first + " AND " + ObjectText(f.NUMANGL2) + " TRANS " + Coordinate(f.NUMANGL4);
  }
  // Added before `b` is taken, so the number stays inside the brackets the function puts around
  // the base: 4 gives "  4H", and 1 is left unsaid.
  if (f.NUMANGL7 != 1) base += "  " + Int(f.NUMANGL7) + "H";
  const std::string b = base.str();

  const int function = f.NUMANGL6;
  std::string shift;
  // Only the sine and cosine forms, plain or triangle, take a phase shift. A plus sign is written
  // for a positive shift alone; a negative one goes to Angle as it is, and 0 shows nothing.
  if ((function == 1 || function == 2 || function == 18 || function == 19) && f.NUMANGL9 != 0.0)
    shift = (f.NUMANGL9 > 0.0 ? "+" : "") + Angle(f.NUMANGL9);

  // Indexed by the function number itself, so the order of the entries must follow the codes.
  // Slots 0, 1, 2 and 23 are only placeholders, because those cases do not read the table. Endings
  // with a leading blank stand right after a bracket, the ones without it follow the yes/no mark.
  static const std::array<const char*, 24> kEndings = {"",
                                                       "",
                                                       "",
                                                       "MAX",
                                                       "MIN",
                                                       "EXTR",
                                                       "0",
                                                       "S-N",
                                                       "N-S",
                                                       " NORTH",
                                                       " SOUTH",
                                                       " OUT OF BOUND",
                                                       " OUT OF BOUND NORTH",
                                                       " OUT OF BOUND SOUTH",
                                                       "OUT OF BOUND AND MAX NORTH",
                                                       "OUT OF BOUND AND MAX SOUTH",
                                                       "EXTREMUM OUT OF BOUND",
                                                       " ANGLE SEPARATION (0..360)",
                                                       " SIN TRIANGLE WAVE",
                                                       " COS TRIANGLE WAVE",
                                                       " ANGLE SEPARATION (-180..+180)",
                                                       "MAX NORTH",
                                                       "MIN SOUTH",
                                                       ""};
  const std::string mark(1, kYesNoMark);
  ShortName name;
  switch (function) {
    case 1:
      name += "SIN( " + b + shift + " )";
      break;
    case 2:
      name += "COS( " + b + shift + " )";
      break;
    // These six put the mark straight after the base without brackets: code 3 reads as the base,
    // the mark and "MAX".
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      name += b + mark + kEndings[static_cast<std::size_t>(function)];
      break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
      name += "( " + b + " )" + kEndings[static_cast<std::size_t>(function)];
      break;
    case 14:
    case 15:
    case 16:
    case 21:
    case 22:
      name += "( " + b + " )" + mark + kEndings[static_cast<std::size_t>(function)];
      break;
    case 17:
    case 20:
      name += "(" + b + " )" + kEndings[static_cast<std::size_t>(function)];
      break;
    case 18:
    case 19:
      name += "(" + b + shift + " )" + kEndings[static_cast<std::size_t>(function)];
      break;
    // Drops the base text altogether; just the first object is named, whatever NUMANGL2 holds.
    case 23:
      name += "PARALLAX " + first;
      break;
    // Function 0 and unknown codes show the plain base text.
    default:
      name += b;
      break;
  }
  return name.str();
}

// METR4 is a speed in degrees, so its period is a full circle divided by it: 12 is shown as the
// angle text of 30. METR11 adds a wave only for 0 and 1; other values say nothing about it.
KindName Experimental(const EventFields<EventKind::Experimental>& f) {
  ShortName name(ObjectText(f.METR2));
  // Two equal objects are written once, without the dash.
  if (f.METR2 != f.METR3) name += "-" + ObjectText(f.METR3);
  if (f.METR1 == 1) name += " HELIO";
  if (f.METR11 == 0) name += " TIME SIN WAVE";
  if (f.METR11 == 1) name += " TIME COS WAVE";
  // A speed of 0 has no period to show.
  if (f.METR4 != 0.0) name += "; PERIOD: " + Angle(360 / f.METR4);
  name += "  ALGORITHM: " + Int(f.METR5);
  return name.str();
}

// The target text as the price kinds show it: upper case, without "%".
std::string TargetText(const TPriceChangeTarget& target, std::string_view up, std::string_view down,
                       int mode) {
  return DelChar(UpperAscii(TargetChangeText(target, up, down, mode)), '%');
}

// PRICE2 decides between two statements: when it is not 0 the name tells of a move between two
// bars, otherwise of the indicator's value at the single bar PRICE0.
KindName PriceRegression(const EventFields<EventKind::PriceRegression>& f) {
  ShortName name(PriceIndicatorName(f.PRICE5) + "  ");
  if (f.PRICE2 != 0) {
    // PRICE2 is counted back from PRICE0, not from the present, hence the sum, which is taken in
    // 64 bits to leave room for large counts. PRICE2 10 and PRICE0 5 read "15 PRICE BARS BEFORE",
    // the mark, then "5 PRICE BARS BEFORE MOVE"; with PRICE0 0 the second part is "NOW".
    name += BarsBeforeText(std::int64_t{f.PRICE2} + f.PRICE0);
    name += kYesNoMark;
    name += BarsBeforeText(f.PRICE0) + " MOVE " + TargetText(f.PRICE3, " UP", " DOWN", 0);
  } else {
    // POSITIVE and NEGATIVE are used just for indicators in the signed set. For the others a
    // direction would tell nothing, so both words are a single blank.
    const bool can_be_negative = SignedPriceIndicators().Contains(f.PRICE5);
    name += BarsBeforeText(f.PRICE0);
    name += kYesNoMark;
    name += " IS " + (can_be_negative ? TargetText(f.PRICE3, " POSITIVE", " NEGATIVE", 0)
                                      : TargetText(f.PRICE3, " ", " ", 0));
  }
  return name.str();
}

// Puts the time part first, then one piece for each active target, then the delta. The value -1
// means that no day or no hour is set, so 0 is a real value for both.
KindName PriceBarProportions(const EventFields<EventKind::PriceBarProperties>& f) {
  ShortName name;
  // With both a day and an hour set, the hour is what the name shows.
  if (f.PRICE8 != -1) name.Set(Int(f.PRICE8) + " DAY OF WEEK  ");
  if (f.PRICE9 != -1) name.Set(Int(f.PRICE9) + " HOUR  ");
  name += Int(f.PRICE1) + " BEFORE";
  if (f.PRICE1 == 0) name.clear();
  const std::string up(1, kUpMark);
  const std::string down(1, kDownMark);
  // Each target is paired with its label by pointer, so no record is copied. Inactive targets
  // leave no trace, and each active one closes with ";", also the last.
  for (const auto& [target, label] : {std::pair{&f.PRICE3, " H-L "}, std::pair{&f.PRICE5, " C-O "},
                                      std::pair{&f.PRICE7, " O-L "}})
    if (TargetIsActive(*target))
      name += label + DelChar(TargetChangeText(*target, up, down, 1), '%') + ";";
  // The loop calls TargetChangeText directly and not through TargetText, so the upper case is
  // applied here, once, over the whole text. Set starts the name anew from it.
  name.Set(UpperAscii(name.str()));
  if (f.PRICE10 != 0) name += " DELTA: " + Int(f.PRICE10);
  return name.str();
}

// PR_M0 chooses the heading, and the remainders of the period are listed after it.
KindName PriceItself(const EventFields<EventKind::PriceItself>& f) {
  ShortName name;
  if (f.PR_M0 == 0) name += "PRICE BAR PATTERN; PERIOD:" + Int(f.PR_M1) + " REMAINDER: ";
  if (f.PR_M0 == 1) name += "INTRADAY BAR PATTERN; PERIOD:" + Int(f.PR_M1) + " REMAINDER: ";
  // Walking the numbers upwards gives the list in rising order: period 5 with remainders 1 and 3
  // ends in "PERIOD:5 REMAINDER:  1 3". A long list simply stops growing at the ShortName limit.
  for (int i = 0; i <= 255; ++i)
    if (f.PR_M2.Contains(i)) name += " " + Int(i);
  return name.str();
}

KindName Wavelet(const EventFields<EventKind::Wavelet>& f) {
  ShortName name("REGALAR WAVELET PERIOD: ");
  // The sign tells the unit: above 0 it is a period for PeriodToStr, otherwise a number of bars
  // shown without its sign, so -20 reads as 20 bars. The phase and width that follow are angles in
  // both cases.
  if (f.INTERACT_1 > 0.0)
    name += UpperPeriod(1, f.INTERACT_1) + " PHASE:";
  else
    name += FloatToFixed(8, 3, std::fabs(f.INTERACT_1)) + " BARS PHASE:";
  name += Angle(f.INTERACT_2) + "  WIDTH: " + Angle(f.INTERACT_3);
  return name.str();
}

KindName AstroIndicator(const EventFields<EventKind::AstroIndicators>& f) {
  // The blanks in `h` separate what stands before it from the object list, so they are needed even
  // when I_4 is 1 and no number is shown; 4 gives " 4H  ".
  const std::string h = f.I_4 == 1 ? std::string("  ") : " " + Int(f.I_4) + "H  ";
  // A copy is needed, as the texts 1, 3, 5, 7 and 9 name the set without object 1, the Moon, while
  // others still show the full set.
  ObjectSet without_moon = f.I_3;
  without_moon.Remove(1);
  const std::string o = h + ObjectText(f.I_3);
  const std::string o_helio = h + ObjectText(without_moon);
  // Used by the planetary pictures (0 to 3) and the midpoint counts (10 to 13); the sums and
  // indexes have no orb.
  const std::string orb = Angle(f.I_2) + "  ";
  ShortName name;
  // A code outside 0 to 18 leaves the name empty but present, so a lag can still follow it.
  switch (f.I_1) {
    case 0:
      name += "PLANETARY PICTURES GEO(0-180) ORB " + orb + o;
      break;
    case 1:
      name += "(BERG) PLANETARY PICTURES HELIO(0-180) ORB " + orb + o_helio;
      break;
    case 2:
      name += "PLANETARY PICTURES GEO(0-360) ORB " + orb + o;
      break;
    case 3:
      name += "PLANETARY PICTURES HELIO(0-360) ORB " + orb + o_helio;
      break;
    case 4:
      name += "SUM OF ANGLE SEPARATION GEO (-180..+180)  " + o;
      break;
    case 5:
      name += "SUM OF ANGLE SEPARATION HELIO (-180..+180)  " + o_helio;
      break;
    case 6:
      name += "(BARBAULT)SUM OF ABSOLUTE ANGLE SEPARATION GEO (0..+180)  " + o;
      break;
    case 7:
      name += "SUM OF ABSOLUTE ANGLE SEPARATION HELIO (0..+180)  " + o_helio;
      break;
    case 8:
      name += "SUM OF ANGLE SEPARATION (0..360 SCALE) GEO  " + o;
      break;
    case 9:
      name += "SUM OF ANGLE SEPARATION (0..360 SCALE) SCALE HELIO  " + o_helio;
      break;
    case 10:
      name += "AMOUNT MIDPOINT CONJUNCTIONS GEO ORB " + orb + o;
      break;
    case 11:
      name += "AMOUNT MIDPOINT CONJUNCTIONS HELIO ORB " + orb + o;
      break;
    case 12:
      name += "AMOUNT MIDPOINT OPPOSITIONS GEO ORB " + orb + o;
      break;
    case 13:
      name += "AMOUNT MIDPOINT OPPOSITIONS HELIO ORB " + orb + o;
      break;
    case 14:
      name += "INDEX OF CYCLICAL VARIATION GEO  " + o;
      break;
    case 15:
      name += "INDEX OF CYCLICAL VARIATION HELIO  " + o;
      break;
    case 16:
      name += "HOFF ZODIACAL INDEX";
      break;
    case 17:
      name += "WAXING SEPARTIONS-WANING SEPARATIONS GEO " + o;
      break;
    case 18:
      name += "(GANEAU)WAXING SEPARTIONS-WANING SEPARATIONS HELIO " + o;
      break;
    default:
      break;
  }
  return name.str();
}

// The shape text brings the opening bracket and the last append closes it, which keeps the memory
// part inside: a sine reads "SIN(", period, phase, memory, ")".
KindName WaveForm(const EventFields<EventKind::WaveForm>& f) {
  static const std::array<const char*, 4> kShapes = {"SIN(", "STEP(", "TRIANGLE(", "SAW("};
  ShortName name;
  // The range test guards the array index; an unknown shape adds no text.
  if (f.W_1 >= 0 && f.W_1 <= 3) name += kShapes[static_cast<std::size_t>(f.W_1)];
  // W_2 tells the unit of W_3: 0 is days, written as a period text, 1 is bars, written as a plain
  // number.
  if (f.W_2 == 0) name += UpperPeriod(0, f.W_3) + "*T+" + Angle(f.W_4);
  if (f.W_2 == 1) name += Adaptive(f.W_3) + "*BARS+" + Angle(f.W_4);
  if (f.W_6 == 1) name += "; MEMORY BACK:" + Adaptive(f.W_5);
  if (f.W_6 == 2) name += "; MEMORY BACK/FRONT:" + Adaptive(f.W_5);
  name += ")";
  return name.str();
}

// Builds the series name, its lag and its condition in that order. The definition is passed too
// because the condition depends on CM, which is not among the kind's own fields.
KindName Fundamental(const TEventDef& def, const EventFields<EventKind::Fundamentals>& f) {
  const std::string series = UpperAscii(f.F_1);
  ShortName name;
  if (f.F_6 == 0) name += series;
  if (f.F_6 == 1) name += "LN " + series;
  if (f.F_6 == 2) name += "ROC " + series;
  if (f.F_2 > 0.0) name += " LAG: " + UpperPeriod(0, f.F_2);
  // The sign is turned round before the call and spelled as MINUS, so PeriodToStr gets a positive
  // length in both directions. A lag of 0 is not shown. It belongs to the data series and is
  // separate from the definition's own Lag, which EventDisplayName adds.
  if (f.F_2 < 0.0) name += " LAG: MINUS " + UpperPeriod(0, -f.F_2);
  const std::string interval = Adaptive(f.F_3) + "," + Adaptive(f.F_4);
  // CM decides which field counts: with 0 F_5 compares the value with the interval, with 1 F_7
  // tells the direction of change. The field not in use is ignored whatever it holds.
  if (def.CM == 0) {
    if (f.F_5 == 1) name += " INSIDE INTERVAL " + interval;
    if (f.F_5 == 2) name += " OUTSIDE INTERVAL " + interval;
  } else if (def.CM == 1) {
    if (f.F_7 == 1) name += " INCREASE";
    if (f.F_7 == 2) name += " DECREASE";
  }
  return name.str();
}

}  // namespace

// Kinds with a fixed text are settled first by the kind number alone. For the rest, the first
// Fields call that gives a non-null pointer selects the rule, and the pointer is dereferenced only
// under that test.
KindName CycleEventName(const TEventDef& def) {
  switch (def.T) {
    case EventKind::UnderConstruction:
      return std::string("TERM");
    case EventKind::UnderConstructionEmpty:
      // An empty text and not nullopt, so a lag is still shown for this kind.
      return std::string();
    case EventKind::PricePatterns:
      return std::string("PRICE PATTERN");
    case EventKind::BeforeAfterData:
      return std::string("IMPORTANT POINT");
    default:
      break;
  }
  if (const auto* f = def.Fields<EventKind::CyclesGravitation>()) return Cycles(*f);
  if (const auto* f = def.Fields<EventKind::AngleDifference>()) return AngleFunction(*f);
  if (const auto* f = def.Fields<EventKind::Experimental>()) return Experimental(*f);
  if (const auto* f = def.Fields<EventKind::PriceRegression>()) return PriceRegression(*f);
  if (const auto* f = def.Fields<EventKind::PriceBarProperties>()) return PriceBarProportions(*f);
  if (const auto* f = def.Fields<EventKind::PriceItself>()) return PriceItself(*f);
  if (const auto* f = def.Fields<EventKind::Wavelet>()) return Wavelet(*f);
  // The wording of a wave belongs to the wave records, so nothing is built here.
  if (const auto* f = def.Fields<EventKind::Wave>()) return WaveEventText(f->UWAVE);
  if (const auto* f = def.Fields<EventKind::AstroIndicators>()) return AstroIndicator(*f);
  if (const auto* f = def.Fields<EventKind::WaveForm>()) return WaveForm(*f);
  if (const auto* f = def.Fields<EventKind::Fundamentals>()) return Fundamental(def, *f);
  return std::nullopt;
}

}  // namespace pendrel::event_names
