#pragma once
// Periodic wave shapes and Gaussian-edged wavelets of the event and cycle
// models. Angles in degrees.

namespace pendrel {

// A triangle wave through 0 at 0 and 180, +1 at 90 and -1 at 270, raised to
// the exponent (1: straight sides; 0 or below: a square wave).
double TriangleWave(double angle, double exponent);
double TriangleWaveCos(double angle, double exponent);
// Form 0 sine, 1 square (+1 where the sine is 0 or above), 2 triangle,
// 3 sawtooth from -1 at 0 to +1 at 360; other forms give 0.
double WaveFormSin(int form, double angle);
double WaveFormCos(int form, double angle);
// Kind 0 sine, 1 cosine wave of the period, flat-topped for
// plateau * period either side of the centre and falling off as a Gaussian
// of width * period; cut to 0 beyond 2.5 widths. Other kinds give 0.
double WaveletValue(int kind, double centre, double t, double period, double width, double plateau);
// Where the wavelet is not cut off.
void WaveletSupport(double centre, double period, double width, double plateau, double& from,
                    double& to);

}  // namespace pendrel
