/*
 * Holds one constant row per event kind, so that finding a kind by number is finding it by
 * position. Both functions read the same compile-time table: one hands out all of it, the other a
 * single row, from which event_records.cpp takes names and the astro flag. The static assertion
 * ties position to kind number, so rows cannot be regrouped without breaking the build. A new kind
 * needs its enumerator, higher count and last-kind constants, and a row at the end. A row left out
 * there would be zero-filled, put kind 0 at the last index and fail the assertion.
 */
#include "events/records/event_kind_table.h"

#include "foundation/lists/kind_table.h"

#include "events/records/event_kind.h"

namespace pendrel {

namespace {

// clang-format off
constexpr std::array<EventKindRow, kEventKindCount> kRows = {{
    {EventKind::Zodiac, "Zodiac", KindNameFamily::kPosition, true, true},
    {EventKind::DirectRetro, "Direct/Retro", KindNameFamily::kPosition, true, true},
    {EventKind::Aspects, "Aspects", KindNameFamily::kAspect, true, true},
    {EventKind::MiddlePoints, "Middle Points", KindNameFamily::kAspect, true, true},
    {EventKind::Position, "Position", KindNameFamily::kPosition, true, true},
    {EventKind::Speed, "Speed", KindNameFamily::kPosition, true, true},
    {EventKind::SpeedDifference, "Speed Differ.", KindNameFamily::kPosition, true, true},
    {EventKind::PlanetaryPhase, "Planetary Phase", KindNameFamily::kPosition, true, true},
    {EventKind::FamModel, "FAM Model", KindNameFamily::kAspect, true, true},
    {EventKind::Orbit, "Orbit", KindNameFamily::kPosition, true, true},
    {EventKind::PlanetaryPatterns, "Pl. Patterns", KindNameFamily::kAspect, true, true},
    {EventKind::BackFront, "Back/Front", KindNameFamily::kAspect, true, true},
    {EventKind::Between, "Between", KindNameFamily::kAspect, true, true},
    {EventKind::TowardsFrom, "Towards/From", KindNameFamily::kPosition, true, true},
    {EventKind::Calendar, "Calendar", KindNameFamily::kCalendar, true, true},
    {EventKind::VoidOfCourse, "Void of Course", KindNameFamily::kCalendar, true, true},
    {EventKind::PictureAspects, "Pl. Picture Asp.", KindNameFamily::kAspect, true, true},
    {EventKind::FirstBefore, "First Pl. Before", KindNameFamily::kAspect, true, true},
    {EventKind::Interception, "Interception", KindNameFamily::kCalendar, true, true},
    {EventKind::ZodiacReception, "Zodiac Recept.", KindNameFamily::kCalendar, true, true},
    {EventKind::HouseReception, "House Recept.", KindNameFamily::kCalendar, true, true},
    {EventKind::RuleStatus, "Rule Status", KindNameFamily::kCalendar, true, true},
    {EventKind::UnderConstruction, "Under Constr.", KindNameFamily::kCycle, false, false},
    {EventKind::Stellium, "Stellium", KindNameFamily::kAspect, true, true},
    {EventKind::PlanetsDignity, "Planets Dignity", KindNameFamily::kCalendar, true, true},
    {EventKind::FirstLastMoonAspect, "First/Last Moon A.", KindNameFamily::kAspect, true, true},
    {EventKind::AsteroidAspects, "Asteroid Asp.", KindNameFamily::kAspect, true, true},
    {EventKind::SignDistance, "Under Constr.", KindNameFamily::kAspect, false, true},
    {EventKind::UnderConstructionEmpty, "Under Constr.", KindNameFamily::kCycle, false, true},
    {EventKind::Age, "Age", KindNameFamily::kCalendar, true, true},
    {EventKind::CyclesGravitation, "Cycles/Gravit.", KindNameFamily::kCycle, true, true},
    {EventKind::AngleDifference, "Angle Diff./Orbit", KindNameFamily::kCycle, true, true},
    {EventKind::PlanetaryHours, "Pl. Hours/Lunar D.", KindNameFamily::kCalendar, true, true},
    {EventKind::Experimental, "Experement.", KindNameFamily::kCycle, false, true},
    {EventKind::PriceRegression, "Price Regress.", KindNameFamily::kCycle, false, true},
    {EventKind::PriceBarProperties, "Price Bar Prop.", KindNameFamily::kCycle, false, true},
    {EventKind::PricePatterns, "Price Patterns", KindNameFamily::kCycle, false, false},
    {EventKind::PriceItself, "Price Itself", KindNameFamily::kCycle, false, true},
    {EventKind::Reserved, "Reserved", KindNameFamily::kNone, false, false},
    {EventKind::BeforeAfterData, "Before/After Data", KindNameFamily::kCycle, false, true},
    {EventKind::Wavelet, "Wavelet", KindNameFamily::kCycle, false, true},
    {EventKind::Wave, "Wave", KindNameFamily::kCycle, false, true},
    {EventKind::TermsFacesDecanates, "Terms/Faces/Decanates", KindNameFamily::kCalendar, true, true},
    {EventKind::AstroIndicators, "Astro Indicators", KindNameFamily::kCycle, true, true},
    {EventKind::WaveForm, "Wave Form", KindNameFamily::kCycle, false, true},
    {EventKind::AspectStrength, "Aspect Strength", KindNameFamily::kAspect, true, true},
    {EventKind::AstroTechniques, "Astro Techniques", KindNameFamily::kAspect, true, true},
    {EventKind::Occultations, "Occultations", KindNameFamily::kAspect, true, true},
    {EventKind::Fundamentals, "Fundamentals", KindNameFamily::kCycle, false, true},
    {EventKind::Step, "Step", KindNameFamily::kPosition, false, true},
    {EventKind::Parallax, "Parallax", KindNameFamily::kPosition, true, true},
    {EventKind::DoublePosition, "Double Position", KindNameFamily::kPosition, true, true},
}};
// clang-format on

static_assert(RowsInKindOrder(kRows), "each kind's row stands at its number");

}  // namespace

// The table has static lifetime, so callers may keep the reference, and the name views point to
// string literals that live as long. Names are not keys: kinds 22, 27 and 28 all read "Under
// Constr.", so a search by name cannot tell them apart. Check an index against 0..51 first, since
// operator[] on the array makes no range check of its own.
const std::array<EventKindRow, kEventKindCount>& EventKindRows() {
  return kRows;
}

// Takes any int, so a kind byte can be passed as it was read, but the result must be tested for
// null before use. For t = 2 the row is Aspects with both flags true, for t = 38 it is Reserved
// with both false, and for t = 52 there is none. Having a row does not mean that a kind is
// evaluated: 22, 36 and 38 have rows with evaluated false.
const EventKindRow* FindEventKindRow(int t) {
  return FindKindRow(kRows, t);
}

}  // namespace pendrel
