#pragma once
// Planetary hours: the day from sunrise to the next sunrise in 24 hours, each
// ruled by a body in the Chaldean order, the first by the ruler of the
// weekday. Moments are Julian centuries of universal time; the place in
// decimal degrees, north and east positive.
#include <array>
#include <cstdint>

namespace pendrel {

class TQoraDoubleAndIntList;

struct TPlanetaryHour {
  std::uint8_t Ruler = 0;  // body number: 0 Sun, 1 Moon, 2 Mercury, 3 Venus, 4 Mars ..
  double Start = 0;        // moment at which the hour begins
};
using PlanetaryHourTable = std::array<TPlanetaryHour, 24>;

// The rulers of the weekdays, Sunday first, and the Chaldean order of the
// hours (Sun, Venus, Mercury, Moon, Saturn, Jupiter, Mars).
const std::array<std::uint8_t, 7>& WeekdayRulers();
const std::array<std::uint8_t, 7>& ChaldeanOrder();

// The hours of the day (sunrise to sunrise) that contains the moment's
// sunrise, divided as Program().PlanetaryHoursAlgorithm says: 0 twelve equal
// hours of day and of night, 1 six equal hours in each quarter between
// sunrise, culmination, sunset and lower culmination. The day's ruler is that
// of the local (mean solar time) weekday of its sunrise. `current` receives
// 1..24, the hour containing the moment, and is left alone when the moment
// lies outside the day. False, with nothing written, where the Sun does not
// rise or set that day.
bool ComputePlanetaryHours(double longitude, double latitude, double moment,
                           PlanetaryHourTable& hours, int& current);

// Every day's hours from the day before `first` to `last`, appended once
// per day as (start, ruler, 0) in order of time: with 24 hours a day those of
// ComputePlanetaryHours, with another count N the N div 2 equal day hours
// from sunrise to sunset and the rest equal from sunset to the next sunrise.
void ComputePlanetaryHoursRange(TQoraDoubleAndIntList& list, int hours_per_day, double longitude,
                                double latitude, double first, double last);

// 1 Monday .. 7 Sunday; 0 when the date is not one.
int WeekdayOfDate(int year, int month, int day);

}  // namespace pendrel
