#pragma once
// The calculation settings that the chart computation reads: one struct in
// memory. The astrology settings store it under section "CALCULATION"; the
// program options file keeps four of the same keys ("Use_Swiss_Ephem_Status",
// "Mean_Moon_Node", "Paralaks_Detect", "Use_V_Light") and fills the same
// fields. The sidereal system ("CurrentSiderialMode") is the program-wide
// Program().SiderealSystem of foundation/program/program_flags.h.
#include <cstdint>
#include <string>

namespace pendrel {

struct CalculationSettings {
  // "Use_Swiss_Ephem_Status": 0 never for bodies, 1 only for Pluto outside
  // 1897..2050, 2 for the Sun, Moon, planets, nodes and Black Moon.
  std::int32_t UseSwissEphemStatus = 1;
  // "Mean_Moon_Node": 1 mean lunar node, 0 true node.
  std::uint8_t MeanMoonNode = 0;
  // "Algorithm_Calculate_White_Moon": 1 the White Moon moves linearly.
  std::uint8_t AlgorithmCalculateWhiteMoon = 1;
  // "Paralaks_Detect": 1 topocentric positions of objects 0..14.
  std::uint8_t ParalaksDetect = 0;
  // "Pars_UseDayNight": 0 day formula only, 1 day and night formulas.
  std::uint8_t ParsUseDayNight = 1;
  // "Helio_Cusps": heliocentric cusps 0 none, 1 equal signs, 2 copies.
  std::uint8_t HelioCusps = 0;
  // "Use_V_Light": 1 light time and aberration on.
  std::uint8_t UseVLight = 1;
  // "House_System": 0..12.
  std::uint8_t HouseSystem = 1;
  // "Swess_Path", "Swess_Path_Add": the Swiss Ephemeris folders (at most 80
  // bytes each).
  std::string SwessPath;
  std::string SwessPathAdd;
  // Ephemeris time (universal time plus delta T) for the theories; off, they
  // take universal time as it is. Not stored in a settings file.
  bool ApplyDeltaT = true;
  // Eclipse points, from the program options: search mode 0 the chart's
  // place, 1 anywhere on the Earth; the least part of the Sun's disc that
  // must be covered, per cent 0..255; the eclipse kinds accepted, bit 0
  // total, 1 annular, 2 partial, 3 hybrid.
  std::uint8_t EclipseSearchMode = 1;
  std::uint8_t EclipseMinCoverage = 50;
  std::uint8_t EclipseKinds = 15;
  // "Rising_Algorithm_Kind" (section "OPTIONS"): 0 rising and setting of the
  // centre of the disc, 1 of its upper limb (refined for the Sun and the
  // Moon). The refraction switch that goes with it is the program option
  // Program().RisingAlgorithmUseRefraction.
  std::uint8_t RisingAlgorithmKind = 0;
  // "Aspects_Order": the order of found aspects, 0 as found, 1 by pair,
  // 2 by exactness.
  std::uint8_t AspectsOrder = 0;
  // "Aspects_Order_Apply_First": sorted aspect lists of the techniques put
  // applying aspects first, then separating ones, then those without motion.
  bool AspectsOrderApplyFirst = true;
};

// The one program-wide set of calculation settings.
CalculationSettings& Calculation();

}  // namespace pendrel
