/*
 * Builds a house frame from a moment and place, or from a directed Midheaven, and hands it to
 * CuspsOfSystem. The first route may run the registered hook before it settles on a system; the
 * second reads the setting directly. The hook and its last answer live in one static record shared
 * by all callers.
 */
#include "astro_kernel/houses/house_cusps.h"

#include <cmath>
#include <utility>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"

namespace pendrel {

namespace {

struct HighLatitudePrompt {
  HighLatitudeHouseHook hook;
  bool answered = false;
  int system = -1;
  double latitude = 0;
};

HighLatitudePrompt& Prompt() {
  static HighLatitudePrompt prompt;
  return prompt;
}

// The system to use at `latitude`, after asking the hook when it is due.
int SystemForLatitude(double latitude) {
  int system = Calculation().HouseSystem;
  HighLatitudePrompt& p = Prompt();
  if (!HouseSystemNeedsHighLatitudeChoice(system, latitude) || !p.hook) return system;
  if (p.answered && p.system == system && p.latitude == latitude) return system;
  p.hook();
  // The hook may have changed the setting, so it is read again and the new value is remembered. If
  // 1 becomes 12 at latitude 70, the next call finds 12 and 70 stored and does not ask.
  system = Calculation().HouseSystem;
  p.answered = true;
  p.system = system;
  p.latitude = latitude;
  return system;
}

}  // namespace

void HouseCusps(HouseCuspArray& cusps, double latitude, double longitude, double T,
                double sun_longitude) {
  const int system = SystemForLatitude(latitude);
  HouseFrame frame;
  // Sidereal hours become degrees before the longitude is added: 6 h at 30 east gives 90 + 30 =
  // 120.
  frame.ramc = FloatMod(360, LocalSiderealTime(T, 0) * 15 + longitude);
  frame.obliquity = TrueObliquity(T);
  frame.latitude = latitude;
  frame.sun_longitude = sun_longitude;
  CuspsOfSystem(system, frame, cusps);
}

void HouseCuspsFromMC(HouseCuspArray& cusps, double latitude, double /*longitude*/, double T,
                      double sun_longitude, double mc_longitude) {
  HouseFrame frame;
  frame.obliquity = TrueObliquity(T);
  const double mc = mc_longitude * M_PI / 180, e = frame.obliquity * M_PI / 180;
  frame.ramc = FloatMod(360, ArcTanFull(std::sin(mc) * std::cos(e), std::cos(mc)) * 180 / M_PI);
  frame.latitude = latitude;
  frame.sun_longitude = sun_longitude;
  CuspsOfSystem(Calculation().HouseSystem, frame, cusps);
}

void SetHighLatitudeHouseHook(HighLatitudeHouseHook hook) {
  Prompt().hook = std::move(hook);
  ForgetHighLatitudeHouseAnswer();
}

void ForgetHighLatitudeHouseAnswer() {
  HighLatitudePrompt& p = Prompt();
  p.answered = false;
  p.system = -1;
  p.latitude = 0;
}

}  // namespace pendrel
