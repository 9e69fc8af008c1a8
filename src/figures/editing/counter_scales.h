#pragma once
// The scale and harmonics settings of the distance counters' editing page:
// the ladder of scales the arrow buttons step through, the stack of recently
// used harmonics texts, and the scales at which a counter's time-price
// distance equals one of the distances listed in "2D_Harmonic_Angles.lst".
#include <string>
#include <vector>

namespace pendrel {

class TQoraDoubleAndStringList;

// One step of the scale ladder 0.000001, 0.000005, 0.00001 ... 0.1, 0.5, 1;
// a value off the ladder goes to the whole number nearest to it (halves to
// even) plus or minus one, and so does 0.000001 downwards (to -1); 0 up
// gives 0.000001.
double ScaleLadderStep(double value, bool up);

// Puts a non-empty text first unless the stack holds it already, letter
// case ignored; false when nothing was added.
bool PushHarmonicsText(std::vector<std::string>& stack, const std::string& text);

// "2D_Harmonic_Angles.lst" in the program folder.
std::string HarmonicAnglesFileName();
// The distances of that file in degrees: one D.MMSS number a line ("." or
// ","), lines cut to 100 characters, a line holding "/*" a comment, lines
// that are no number skipped. Empty when the file is missing.
std::vector<double> ReadHarmonicAngles(const std::string& file_name);

// For a counter spanning `time_span` units of its time scale and
// `price_span` of price, the price per unit at which the distance between
// its anchors equals each listed distance, as text and value, in the order
// of the list. A distance not longer than the time span has none; a scale
// is kept only while the price span then measures between 0.00001 and
// 100000 times the time span. Nothing for a span that is unknown or zero.
void HarmonicScales(const std::vector<double>& distances, double time_span, double price_span,
                    TQoraDoubleAndStringList& list);

}  // namespace pendrel
