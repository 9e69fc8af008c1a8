#pragma once
// The series on which every periodogram, smoothed spectrum, phase estimate
// and Morlet wavelet row of the spectrum windows is measured: a
// TQoraDoubleList of the analysed values (item 0 first, 1e10 an empty item)
// with the list of its autocovariances beside it. The class is
// TQoraSpectrum.
//
// Every measurement is taken at one frequency, given as Step: the phase
// advance per item in degrees, 360 x (time of one item) / period, so a
// period of 20 items is Step 18. The angle of item j is j x Step + Phase0
// reduced modulo 360 degrees before its sine and cosine are taken, so the
// phase reference is item 0 and long series keep accurate angles. Empty items
// add nothing to any sum and are not counted. No sum is divided by the number
// of items: amplitudes grow with the series, and callers compare the values
// of one series only.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

// What a long measurement shows and asks while it runs; the window that
// starts it hands one in. The default does nothing, so a measurement runs
// silently without one.
class TSpectrumProgress {
 public:
  virtual ~TSpectrumProgress() = default;
  // Lets pending window messages run (a window may throttle it).
  virtual void ServeQueue() {}
  // The progress picture: shown when hidden, its gauge at `percent`.
  virtual void ShowPicture(std::int32_t /*percent*/) {}
  virtual void ClosePicture() {}
  // The gauge of a run over many measurements (a periodogram's grid).
  virtual void Gauge(std::int32_t /*percent*/) {}
};

// S = sum x(j) sin(angle(j)) and C = sum x(j) cos(angle(j)) over
// x[first..last] (indexes inside x), angle(j) = j x step + phase0 reduced
// modulo 360 degrees, items equal to 1e10 skipped: the sums every measurement
// of one frequency is built on, by rotation re-seeded from the exact angle
// every few hundred items.
void SeriesSinCos(std::span<const double> x, std::int32_t first, std::int32_t last, double step,
                  double phase0, double& s, double& c);

class TQoraSpectrum : public TQoraDoubleList {
 public:
  // Series of more items than this take the autocovariances through a
  // Fourier transform instead of the direct sums; both agree within 1e-9 of
  // c(0).
  static constexpr std::int32_t kTransformThreshold = 4096;
  // Series of more items than this show the progress picture while their
  // autocovariances are taken.
  static constexpr std::int32_t kPictureThreshold = 2000;
  // A wavelet row marks the item at every this many accumulated terms for a
  // refresh of its progress control.
  static constexpr std::int64_t kTermsPerRefresh = 100'000;

  TQoraSpectrum();
  ~TQoraSpectrum() override;

  // The series, then the autocovariances (and the kept transform).
  void Clear() override;

  // Item k: the autocovariance at lag k, filled by Init_AutoCovariation.
  TQoraDoubleList& AutoCovariation() { return auto_covariation_; }
  const TQoraDoubleList& AutoCovariation() const { return auto_covariation_; }

  // Hypot(S, C) over every item; 0 for an empty series.
  double Spectrum_Simple_Fourie(double step) const;
  // Hypot(S, C) over items from..to (clamped to the series) continued over
  // the three periods before `from`, each item weighted by e to the minus
  // the number of periods between it and `from`. 0 for an empty series and
  // for a range of fewer than `min_cycles` whole periods.
  double Spectrum_Simple_Fourie1(std::int32_t from, std::int32_t to, double step,
                                 double min_cycles) const;
  // 100 x the Pearson correlation of items from..to with the sinusoid fitted
  // by their sums (S sin + C cos); 1e10 for an empty series, a range of fewer
  // than `min_cycles` periods, fewer than three items or a flat column.
  double Spectrum_Simple_Fourie1_Correlation(std::int32_t from, std::int32_t to, double step,
                                             double min_cycles) const;
  // The autocovariances of lags 0..Count div 2: the mean of the products of
  // the pairs of non-empty items (about their mean when `centered`, else
  // about 0), 0 for a lag without a pair. A series of more than 2000 items
  // shows the progress picture, its gauge set and the queue served after
  // every fifth lag.
  void Init_AutoCovariation(bool centered, TSpectrumProgress* progress = nullptr);
  // Hypot(S, C) of the autocovariances taken as a series (every lag weight
  // 1, lag 0 included); 0 before Init_AutoCovariation.
  double Spectrum_Covariation_Fourie(double step) const;
  // The full-circle angle in degrees, 0 <= phase < 360, of the point (S, C)
  // with S as x; 0 for an empty series.
  double Get_Phase(double step, double phase0) const;
  // S and C over every item, or over from..to (clamped); an empty series
  // leaves both as they were.
  void Get_Sin_Cos(double& s, double& c, double step, double phase0) const;
  void Get_Sin_Cos1(std::int32_t from, std::int32_t to, double step, double phase0, double& s,
                    double& c) const;

  // One row of the Morlet wavelet transform, one value per item: the sums of
  // the items within K = 5 x round(20 / w) items of item i (w = Step in
  // radians), under the envelope exp(-t^2 / 500) of the phase distance t
  // from item i, truncated at the ends of the series. `amplitudes` and
  // `phases`, when given, are refilled with Count values of 1e10 and then get
  // Hypot(s, c) and w x sin of the angle of (s, c) per item; with
  // `edge_blank` the items whose kernel does not fit in the series go back
  // to 1e10. `total` is Hypot of the running grand sums x w. After each item
  // the row stops when *break_flag is set (the rest stays 1e10); otherwise
  // the queue is served, and `refresh_progress` runs (then the queue again)
  // for an item at which another 100,000 terms were reached.
  // A wide kernel on a long series is applied through the Fourier transform
  // of the series, kept for further rows of the same series (a changed
  // series is transformed afresh); both ways agree within 1e-12 of the
  // row's largest amplitude.
  void Morlet_Wavelet_Layer(bool edge_blank, TQoraDoubleList* amplitudes, double step,
                            TQoraDoubleList* phases, const bool* break_flag, double& total,
                            const std::function<void()>& refresh_progress = {},
                            TSpectrumProgress* progress = nullptr) const;
  // The mean of the non-empty Morlet amplitudes of all items (1e10 when
  // none), or of items from..to (not clamped: an index outside the series
  // raises EListError; 1e10 when to < from or to = 0).
  double Spectrum_MorletWavelet(double step) const;
  double Spectrum_MorletWavelet1(std::int32_t from, std::int32_t to, double step) const;
  // The kernel's half-width in Step units: 1.2 x Step / sqrt(50).
  static double Morlet_Wavelet_Dispersion(double step);

 private:
  struct SeriesTransform;

  std::int32_t ClampIndex(std::int32_t index) const;
  struct SeriesTransformAtLength;
  // The transform of the series as it is now at `length`, kept between
  // calls.
  const SeriesTransformAtLength& TransformOfSeries(std::size_t length) const;

  TQoraDoubleList auto_covariation_;
  mutable std::unique_ptr<SeriesTransform> transform_;
};

}  // namespace pendrel
