#pragma once
// The event kinds by name. The number of a kind is the kind byte that model
// files, settings sections and stored single events hold, so a kind keeps
// its number for good and a new kind takes the next one.
//
// EventKind::Aspects converts to int, so it serves as a switch label, a
// table index and the argument of Fields<K>.
#include "events/records/event_records.h"

namespace pendrel {

struct EventKind {
  enum Id : int {
    Zodiac = 0,
    DirectRetro = 1,
    Aspects = 2,
    MiddlePoints = 3,
    Position = 4,
    Speed = 5,
    SpeedDifference = 6,
    PlanetaryPhase = 7,
    FamModel = 8,
    Orbit = 9,
    PlanetaryPatterns = 10,
    BackFront = 11,
    Between = 12,
    TowardsFrom = 13,
    Calendar = 14,
    VoidOfCourse = 15,
    PictureAspects = 16,
    FirstBefore = 17,
    Interception = 18,
    ZodiacReception = 19,
    HouseReception = 20,
    RuleStatus = 21,
    UnderConstruction = 22,
    Stellium = 23,
    PlanetsDignity = 24,
    FirstLastMoonAspect = 25,
    AsteroidAspects = 26,
    SignDistance = 27,
    UnderConstructionEmpty = 28,
    Age = 29,
    CyclesGravitation = 30,
    AngleDifference = 31,
    PlanetaryHours = 32,
    Experimental = 33,
    PriceRegression = 34,
    PriceBarProperties = 35,
    PricePatterns = 36,
    PriceItself = 37,
    Reserved = 38,
    BeforeAfterData = 39,
    Wavelet = 40,
    Wave = 41,
    TermsFacesDecanates = 42,
    AstroIndicators = 43,
    WaveForm = 44,
    AspectStrength = 45,
    AstroTechniques = 46,
    Occultations = 47,
    Fundamentals = 48,
    Step = 49,
    Parallax = 50,
    DoublePosition = 51,
  };
};

static_assert(EventKind::DoublePosition == kLastEventKind, "every kind has its name");

}  // namespace pendrel
