#pragma once
// Rising, setting and culmination. Moments are Julian centuries of
// universal time from JD 2415020.0; the place in decimal degrees, north and
// east positive.
//
// The rising is found on the UT day of the moment (the day before when it
// falls after the moment's hour) from the body's right ascension and
// declination and the mean sidereal time at 0h; the setting follows the
// rising. The geometric moments of the centre of the disc, which runs a few
// minutes late at setting, are refined for the Sun and the Moon when the
// rising-algorithm kind is 1 (the upper limb) or refraction is on.

namespace pendrel {

// Body: a chart object number (0 Sun, 1 Moon ..). Both moments are 1e10 when
// the body does not rise or does not set at that latitude on that day.
void FindRiseSetTime(int body, double moment, double latitude, double longitude, double& rise,
                     double& set);

// The moment of the Sun's upper (lower = false) or lower culmination at the
// longitude, searched from `moment`.
double FindCulmination(bool lower, double longitude, double moment);

}  // namespace pendrel
