/*
 * Mixes the interval colours afresh from the program flags at each call, and keeps the one shared
 * set of paint switches.
 */
#include "astro_events/options/paint_settings.h"

#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"

namespace pendrel {
namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}

}  // namespace

TGridPaintSettings& GridPaintSettings() {
  static TGridPaintSettings settings;
  return settings;
}

std::uint32_t TrainingIntervalColor() {
  return Rgb(Program().LearningColorRed, Program().LearningColorGreen, 255);
}

std::uint32_t TestingIntervalColor() {
  return Rgb(255, Program().TestColorGreen, Program().TestColorBlue);
}

std::uint32_t VerifyingIntervalColor() {
  // The density is a position between 0 and 100: 70 lies seven tenths of the way towards the
  // testing colour.
  return ColorByValue(TrainingIntervalColor(), TestingIntervalColor(), 0, 100,
                      Program().VerificationDensity);
}

}  // namespace pendrel
