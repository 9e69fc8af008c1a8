#pragma once
// Filling a chart record: the moment from the birth data (or the birth data
// from the moment), then every flagged object in every coordinate kind from
// the built-in theories, the Swiss Ephemeris, the minor-body stand-in and the
// chart's own formulas, with the place-dependent corrections. The small entry
// points give single positions without a chart.
//
// Moments are Julian centuries of universal time from JD 2415020.0; angles
// degrees, distances AU. The settings are those of Calculation().
#include "foundation/chart/chart_record.h"

namespace pendrel {

// mode 0: the local date, time and zone of the birth data give the moment;
// mode 1: the moment gives the local date and time; other modes leave both.
// The step arrays are left empty. Returns the number of objects, 40; 0 when
// refused because a chart computation is running (one started from an event
// loop run inside another): the chart is then left exactly as it was.
int ComputeChart(TChartRec& chart, int mode);
// with_motion 0: as ComputeChart. 1: the chart is also computed 40 seconds
// later; the step arrays receive those values and DailySpeed the motion of
// the flagged objects 0..14 in degrees per day (negative = retrograde).
// Other values do nothing and return 0, as does a refused call (see
// ComputeChart).
int ComputeChartWithMotion(TChartRec& chart, int time_mode, int with_motion);
// The positions driver over the chart's Moment and place. Refused, with the
// chart untouched and false returned, while a chart computation runs
// (ChartComputationBusy).
bool ComputePositions(TChartRec& chart);
bool ChartComputationBusy();

// Geocentric longitude of the Sun (false) or the Moon (true), 0..360.
double SunOrMoonLongitude(bool is_moon, double T);
// The Earth-Sun distance, or the Moon's geocentric distance.
double SunOrMoonDistance(bool is_moon, double T);
// Geocentric longitude of body 0..9 (0 Sun, 1 Moon, 2 Mercury .. 9 Pluto).
double BodyLongitude(int body, double T);
// Body 0: the Sun, both distances the Earth-Sun distance; body 1: the Moon,
// no heliocentric longitude, helio_distance the Earth-Sun distance; 2..9 the
// planets. Other bodies leave the planet outputs 1e10.
void BodyPosition(int body, double T, double& geo_longitude, double& geo_latitude,
                  double& helio_longitude, double& declination, double& helio_distance,
                  double& geo_distance);

}  // namespace pendrel
