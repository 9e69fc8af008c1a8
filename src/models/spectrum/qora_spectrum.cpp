#include "models/spectrum/qora_spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"

#include <kissfft/kissfft.hh>

namespace pendrel {

namespace {

bool EmptyItem(double v) {
  return v == TQoraDoubleList::EmptyValue;
}

// The angle of item j in radians, reduced in degrees first.
double ItemAngle(double j, double step, double phase0) {
  return FloatMod(360, j * step + phase0) * kDegreesToRadians;
}

struct SinCos {
  double s = 0;
  double c = 0;
};

// Items between two re-seeds of the rotation from the exactly reduced angle:
// the rotation's rounding grows by about one unit in the last place per
// item, so a few hundred items keep every sine and cosine within some 1e-13.
constexpr std::int32_t kReseedItems = 256;

// S and C over x[first..last] (empty items skipped), each item's weight
// weight(j) when given. Four interleaved rotations keep the adds of
// neighbouring items independent.
template <typename Weight>
SinCos RotatedSums(const double* x, std::int32_t first, std::int32_t last, double step,
                   double phase0, Weight weight) {
  SinCos sums;
  if (last < first) return sums;
  const double d4 = FloatMod(360, 4 * step) * kDegreesToRadians;
  const double c4 = std::cos(d4);
  const double s4 = std::sin(d4);
  for (std::int32_t start = first; start <= last; start += kReseedItems) {
    const std::int32_t end = std::min(last, start + kReseedItems - 1);
    double lane_c[4];
    double lane_s[4];
    for (int k = 0; k < 4; ++k) {
      const double a = ItemAngle(static_cast<double>(start + k), step, phase0);
      lane_c[k] = std::cos(a);
      lane_s[k] = std::sin(a);
    }
    double acc_s[4] = {0, 0, 0, 0};
    double acc_c[4] = {0, 0, 0, 0};
    std::int32_t j = start;
    for (; j + 3 <= end; j += 4) {
      for (int k = 0; k < 4; ++k) {
        double v = x[j + k];
        v = EmptyItem(v) ? 0.0 : v * weight(j + k);
        acc_s[k] += v * lane_s[k];
        acc_c[k] += v * lane_c[k];
        const double c = lane_c[k] * c4 - lane_s[k] * s4;
        lane_s[k] = lane_s[k] * c4 + lane_c[k] * s4;
        lane_c[k] = c;
      }
    }
    for (int k = 0; j <= end; ++j, ++k) {
      const double v = x[j];
      if (EmptyItem(v)) continue;
      acc_s[k] += v * weight(j) * lane_s[k];
      acc_c[k] += v * weight(j) * lane_c[k];
    }
    sums.s += (acc_s[0] + acc_s[1]) + (acc_s[2] + acc_s[3]);
    sums.c += (acc_c[0] + acc_c[1]) + (acc_c[2] + acc_c[3]);
  }
  return sums;
}

SinCos PlainSums(const double* x, std::int32_t first, std::int32_t last, double step,
                 double phase0) {
  return RotatedSums(x, first, last, step, phase0, [](std::int32_t) { return 1.0; });
}

// The number of whole periods test: the range a..b holds at least
// `min_cycles` periods of the step.
bool HoldsCycles(std::int32_t a, std::int32_t b, double step, double min_cycles) {
  return !(std::fabs(static_cast<double>(b - a) * step) < 360 * min_cycles);
}

// The smallest length of the form 2^a 3^b that is at least n: the sizes the
// transform splits into its fastest radices.
std::size_t TransformLength(std::size_t n) {
  for (std::size_t m = std::max<std::size_t>(n, 1);; ++m) {
    std::size_t r = m;
    for (std::size_t f : {2u, 3u})
      while (r % f == 0) r /= f;
    if (r == 1) return m;
  }
}

// The smallest length of the form 2^a 3^b 5^c that is at least n: the
// lengths of the wavelet rows, finer grained than the autocovariances'.
std::size_t KernelTransformLength(std::size_t n) {
  for (std::size_t m = std::max<std::size_t>(n, 1);; ++m) {
    std::size_t r = m;
    for (std::size_t f : {2u, 3u, 5u})
      while (r % f == 0) r /= f;
    if (r == 1) return m;
  }
}

// sum_i y(i) y(i + k) for the lags 0..max_lag of a series without empty
// items, by real transforms of half the length: the power spectrum is real
// and even, so its inverse transform is its forward one over the length.
void RealAutocorrelation(const std::vector<double>& y, std::int32_t max_lag,
                         std::vector<double>& products) {
  using Complex = std::complex<double>;
  const std::size_t needed = y.size() + static_cast<std::size_t>(max_lag) + 1;
  const std::size_t half = TransformLength((needed + 1) / 2);
  const std::size_t length = 2 * half;
  std::vector<double> buffer(length, 0.0);
  std::copy(y.begin(), y.end(), buffer.begin());
  std::vector<Complex> spectrum(half);
  const kissfft<double> transform(half, false);
  transform.transform_real(buffer.data(), spectrum.data());
  // The real transform packs the terms of frequency 0 and length / 2 into
  // its first value.
  buffer[0] = spectrum[0].real() * spectrum[0].real();
  buffer[half] = spectrum[0].imag() * spectrum[0].imag();
  for (std::size_t k = 1; k < half; ++k) buffer[k] = buffer[length - k] = std::norm(spectrum[k]);
  transform.transform_real(buffer.data(), spectrum.data());
  products.resize(static_cast<std::size_t>(max_lag) + 1);
  const double scale = 1.0 / static_cast<double>(length);
  for (std::size_t k = 0; k < products.size(); ++k) products[k] = spectrum[k].real() * scale;
}

// sum_i v(i) v(i + k) and the number of pairs of non-empty items for the
// lags 0..max_lag, by one transform of the values and the mask packed into
// one complex series and one inverse transform of both power spectra.
void TransformedAutocovariance(const std::vector<double>& values, const std::vector<double>& mask,
                               std::int32_t max_lag, std::vector<double>& products,
                               std::vector<double>& pairs) {
  using Complex = std::complex<double>;
  const std::size_t n = values.size();
  const std::size_t length = TransformLength(n + static_cast<std::size_t>(max_lag) + 1);
  std::vector<Complex> z(length), spectrum(length);
  for (std::size_t i = 0; i < n; ++i) z[i] = Complex(values[i], mask[i]);
  kissfft<double>(length, false).transform(z.data(), spectrum.data());
  // Z = X + i M with X and M the transforms of the two real series.
  std::vector<Complex> power(length);
  for (std::size_t k = 0; k < length; ++k) {
    const Complex a = spectrum[k];
    const Complex b = std::conj(spectrum[(length - k) % length]);
    const Complex x = 0.5 * (a + b);
    const Complex m = Complex(0, -0.5) * (a - b);
    power[k] = Complex(std::norm(x), std::norm(m));
  }
  kissfft<double>(length, true).transform(power.data(), z.data());
  products.resize(static_cast<std::size_t>(max_lag) + 1);
  pairs.resize(static_cast<std::size_t>(max_lag) + 1);
  const double scale = 1.0 / static_cast<double>(length);
  for (std::size_t k = 0; k <= static_cast<std::size_t>(max_lag); ++k) {
    products[k] = z[k].real() * scale;
    pairs[k] = std::nearbyint(z[k].imag() * scale);
  }
}

}  // namespace

void SeriesSinCos(std::span<const double> x, std::int32_t first, std::int32_t last, double step,
                  double phase0, double& s, double& c) {
  const SinCos sums = PlainSums(x.data(), first, last, step, phase0);
  s = sums.s;
  c = sums.c;
}

// The series (empty items as 0) transformed at the lengths the rows asked
// for, each at least the count plus the kernel's reach, so that a kernel
// convolves without wrapping round; with the transforms of each length.
struct TQoraSpectrum::SeriesTransformAtLength {
  std::size_t length = 0;
  std::vector<std::complex<double>> spectrum;
  std::unique_ptr<kissfft<double>> forward;
  std::unique_ptr<kissfft<double>> inverse;
  // The work columns of a convolution at this length, kept so that a row
  // neither allocates nor has fresh pages zeroed for them each time.
  mutable std::vector<std::complex<double>> kernel, product, row;
};

struct TQoraSpectrum::SeriesTransform {
  std::vector<double> source;
  std::vector<SeriesTransformAtLength> lengths;
};

TQoraSpectrum::TQoraSpectrum() = default;

TQoraSpectrum::~TQoraSpectrum() {
  TQoraSpectrum::Clear();
}

void TQoraSpectrum::Clear() {
  TQoraDoubleList::Clear();
  auto_covariation_.Clear();
  transform_.reset();
}

const TQoraSpectrum::SeriesTransformAtLength& TQoraSpectrum::TransformOfSeries(
    std::size_t length) const {
  // The items are compared bit for bit: Put and Add do not tell the list
  // that the series changed, and a copy costs far less than a transform.
  if (transform_ == nullptr || transform_->source.size() != items_.size() ||
      std::memcmp(transform_->source.data(), items_.data(), items_.size() * sizeof(double)) != 0) {
    transform_ = std::make_unique<SeriesTransform>();
    transform_->source = items_;
  }
  for (const SeriesTransformAtLength& t : transform_->lengths)
    if (t.length == length) return t;
  SeriesTransformAtLength t;
  t.length = length;
  t.forward = std::make_unique<kissfft<double>>(length, false);
  t.inverse = std::make_unique<kissfft<double>>(length, true);
  std::vector<std::complex<double>> z(length);
  for (std::size_t i = 0; i < items_.size(); ++i) z[i] = EmptyItem(items_[i]) ? 0.0 : items_[i];
  t.spectrum.resize(length);
  t.forward->transform(z.data(), t.spectrum.data());
  transform_->lengths.push_back(std::move(t));
  return transform_->lengths.back();
}

std::int32_t TQoraSpectrum::ClampIndex(std::int32_t index) const {
  return EnsureRangeInt(index, Count() - 1, 0);
}

double TQoraSpectrum::Spectrum_Simple_Fourie(double step) const {
  if (Count() == 0) return 0;
  const SinCos sums = PlainSums(items_.data(), 0, Count() - 1, step, 0);
  return std::hypot(sums.s, sums.c);
}

double TQoraSpectrum::Spectrum_Simple_Fourie1(std::int32_t from, std::int32_t to, double step,
                                              double min_cycles) const {
  if (Count() == 0) return 0;
  const std::int32_t a = ClampIndex(from);
  const std::int32_t b = ClampIndex(to);
  if (!HoldsCycles(a, b, step, min_cycles)) return 0;
  SinCos sums = PlainSums(items_.data(), a, b, step, 0);
  // The lead-in: three periods before `from`, fading by e per period. Only
  // items that lie before `from` lead in, so a range at the start of the
  // series does not count its first item twice.
  const double lead = std::fabs(step) > 0 ? std::nearbyint(3 * 360 / step) : 0;
  if (lead > 0 && from > 0) {
    const std::int32_t lead_items =
        lead < static_cast<double>(Count()) ? static_cast<std::int32_t>(lead) : Count();
    const std::int32_t first = std::max<std::int64_t>(0, std::int64_t{from} - lead_items);
    const std::int32_t last = std::min(Count() - 1, from - 1);
    const SinCos lead_in =
        RotatedSums(items_.data(), first, last, step, 0, [from, step](std::int32_t j) {
          return std::exp(-static_cast<double>(from - j) * step / 360);
        });
    sums.s += lead_in.s;
    sums.c += lead_in.c;
  }
  return std::hypot(sums.s, sums.c);
}

double TQoraSpectrum::Spectrum_Simple_Fourie1_Correlation(std::int32_t from, std::int32_t to,
                                                          double step, double min_cycles) const {
  if (Count() == 0) return kMissing;
  const std::int32_t a = ClampIndex(from);
  const std::int32_t b = ClampIndex(to);
  if (!HoldsCycles(a, b, step, min_cycles)) return kMissing;
  const SinCos sums = PlainSums(items_.data(), a, b, step, 0);
  TQoraDoubleAndDoubleList pairs;
  for (std::int32_t j = a; j <= b; ++j) {
    const double v = items_[static_cast<std::size_t>(j)];
    if (EmptyItem(v)) continue;
    const double angle = ItemAngle(j, step, 0);
    pairs.Add(v, sums.s * std::sin(angle) + sums.c * std::cos(angle), 0);
  }
  const double r = pairs.Correlation(0);
  return r == kMissing ? kMissing : 100 * r;
}

void TQoraSpectrum::Init_AutoCovariation(bool centered, TSpectrumProgress* progress) {
  auto_covariation_.Clear();
  const std::int32_t n = Count();
  const std::int32_t half = n / 2;
  std::vector<double> values;
  if (n > kTransformThreshold) {
    double mean = 0;
    if (centered) mean = Average();
    std::vector<double> x(static_cast<std::size_t>(n)), mask(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
      const double v = items_[static_cast<std::size_t>(i)];
      const bool empty = EmptyItem(v);
      x[static_cast<std::size_t>(i)] = empty ? 0 : v - mean;
      mask[static_cast<std::size_t>(i)] = empty ? 0 : 1;
    }
    std::vector<double> products, pairs;
    if (std::find(mask.begin(), mask.end(), 0.0) == mask.end()) {
      // Every item is there: lag k has n - k pairs.
      RealAutocorrelation(x, half, products);
      pairs.resize(products.size());
      for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k] = static_cast<double>(n) - k;
    } else {
      TransformedAutocovariance(x, mask, half, products, pairs);
    }
    values.resize(products.size());
    for (std::size_t k = 0; k < products.size(); ++k)
      values[k] = pairs[k] > 0 ? products[k] / pairs[k] : 0;
  }
  const bool picture = progress != nullptr && n > kPictureThreshold;
  for (std::int32_t k = 0; k <= half; ++k) {
    auto_covariation_.Add(values.empty() ? Autocovariance(k, centered ? 1 : 0)
                                         : values[static_cast<std::size_t>(k)]);
    if (picture && k % 5 == 0) {
      progress->ShowPicture(static_cast<std::int32_t>(
          std::nearbyint(static_cast<double>(k) / (half == 0 ? 1 : half) * 100)));
      progress->ServeQueue();
    }
  }
  if (picture) progress->ClosePicture();
}

double TQoraSpectrum::Spectrum_Covariation_Fourie(double step) const {
  const std::int32_t lags = auto_covariation_.Count();
  if (lags == 0) return 0;
  std::vector<double> c(static_cast<std::size_t>(lags));
  for (std::int32_t k = 0; k < lags; ++k) c[static_cast<std::size_t>(k)] = auto_covariation_.Get(k);
  const SinCos sums = PlainSums(c.data(), 0, lags - 1, step, 0);
  return std::hypot(sums.s, sums.c);
}

void TQoraSpectrum::Get_Sin_Cos(double& s, double& c, double step, double phase0) const {
  if (Count() == 0) return;
  const SinCos sums = PlainSums(items_.data(), 0, Count() - 1, step, phase0);
  s = sums.s;
  c = sums.c;
}

void TQoraSpectrum::Get_Sin_Cos1(std::int32_t from, std::int32_t to, double step, double phase0,
                                 double& s, double& c) const {
  if (Count() == 0) return;
  const SinCos sums = PlainSums(items_.data(), ClampIndex(from), ClampIndex(to), step, phase0);
  s = sums.s;
  c = sums.c;
}

double TQoraSpectrum::Get_Phase(double step, double phase0) const {
  if (Count() == 0) return 0;
  double s = 0;
  double c = 0;
  Get_Sin_Cos(s, c, step, phase0);
  return ArcTanFull(c, s) * kRadiansToDegrees;
}

void TQoraSpectrum::Morlet_Wavelet_Layer(bool edge_blank, TQoraDoubleList* amplitudes, double step,
                                         TQoraDoubleList* phases, const bool* break_flag,
                                         double& total,
                                         const std::function<void()>& refresh_progress,
                                         TSpectrumProgress* progress) const {
  total = 0;
  const std::int32_t n = Count();
  for (TQoraDoubleList* list : {amplitudes, phases}) {
    if (list == nullptr) continue;
    list->Clear();
    list->Refill(n, kMissing);
  }
  if (n == 0) return;
  const double w = step * kDegreesToRadians;
  // A kernel wider than the series is the whole series; this also keeps a
  // zero step from overflowing the half-width.
  const double k_items = 5 * std::nearbyint(20 / w);
  const std::int32_t half =
      std::isfinite(k_items) && std::fabs(k_items) < n ? static_cast<std::int32_t>(k_items) : n;
  const std::int32_t reach = std::max(half, 0);
  // Distances beyond the series never occur, however wide the kernel.
  const std::int32_t span = std::min(reach, n - 1);
  // The kernel depends only on the distance j - i: its envelope and its
  // angle, reduced in degrees, measured from the centre item; even in the
  // cosine, odd in the sine.
  std::vector<double> kernel_s(static_cast<std::size_t>(2 * reach + 1));
  std::vector<double> kernel_c(kernel_s.size());
  for (std::int32_t d = 0; d <= span; ++d) {
    const double t = d * w;
    const double g = std::exp(-t * t / 500);
    const double theta = FloatMod(360, t * kRadiansToDegrees) * kDegreesToRadians;
    const auto ahead = static_cast<std::size_t>(reach + d);
    const auto behind = static_cast<std::size_t>(reach - d);
    kernel_s[ahead] = g * std::sin(theta);
    kernel_c[ahead] = g * std::cos(theta);
    kernel_s[behind] = -kernel_s[ahead];
    kernel_c[behind] = kernel_c[ahead];
  }
  // Non-empty items before each index, for the count of terms per item.
  std::vector<std::int64_t> filled(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 0; i < n; ++i)
    filled[static_cast<std::size_t>(i) + 1] =
        filled[static_cast<std::size_t>(i)] +
        (EmptyItem(items_[static_cast<std::size_t>(i)]) ? 0 : 1);
  const double direct_cost = static_cast<double>(n) * (2.0 * span + 1);
  const std::size_t length =
      KernelTransformLength(static_cast<std::size_t>(n) + static_cast<std::size_t>(span));
  const double transform_length = static_cast<double>(length);
  const bool by_transform = direct_cost > 8 * transform_length * std::log2(transform_length);
  // By transform: item i of the row is sum_j x(j) k(j - i), the convolution
  // of the series with the reversed kernel; c + i s per item.
  const std::complex<double>* row = nullptr;
  if (by_transform) {
    const SeriesTransformAtLength& t = TransformOfSeries(length);
    const auto wrap = static_cast<std::int64_t>(length);
    std::vector<std::complex<double>>& reversed = t.kernel;
    reversed.assign(length, {});
    for (std::int32_t m = -span; m <= span; ++m) {
      const auto at = static_cast<std::size_t>(reach - m);
      reversed[static_cast<std::size_t>((m + wrap) % wrap)] = {kernel_c[at], kernel_s[at]};
    }
    std::vector<std::complex<double>>& product = t.product;
    product.resize(length);
    t.forward->transform(reversed.data(), product.data());
    for (std::size_t k = 0; k < length; ++k) product[k] *= t.spectrum[k];
    t.row.resize(length);
    t.inverse->transform(product.data(), t.row.data());
    const double scale = 1.0 / transform_length;
    for (std::int32_t i = 0; i < n; ++i) t.row[static_cast<std::size_t>(i)] *= scale;
    row = t.row.data();
  }
  const double* x = items_.data();
  double grand_s = 0;
  double grand_c = 0;
  // Without a progress display to read it, the total of the items done is
  // worked out once at the end instead of after every item.
  const bool watched = progress != nullptr || static_cast<bool>(refresh_progress);
  double done_s = 0, done_c = 0;
  bool done_any = false;
  std::int64_t terms = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t lo = std::max(0, i - reach);
    const std::int32_t hi = std::min(n - 1, i + reach);
    double s = 0;
    double c = 0;
    if (by_transform) {
      s = row[static_cast<std::size_t>(i)].imag();
      c = row[static_cast<std::size_t>(i)].real();
    } else {
      const double* ks = kernel_s.data() + (reach - i);
      const double* kc = kernel_c.data() + (reach - i);
      for (std::int32_t j = lo; j <= hi; ++j) {
        const double v = EmptyItem(x[j]) ? 0.0 : x[j];
        s += v * ks[j];
        c += v * kc[j];
      }
    }
    const std::int64_t before = terms;
    terms += filled[static_cast<std::size_t>(hi) + 1] - filled[static_cast<std::size_t>(lo)];
    const bool marked = terms / kTermsPerRefresh != before / kTermsPerRefresh;
    grand_s += s;
    grand_c += c;
    // The sums of a series of values below 1e10 are far from overflowing
    // their squares.
    const double amplitude = std::sqrt(s * s + c * c);
    if (amplitudes != nullptr) amplitudes->Put(i, amplitude);
    // w x the sine of the angle of (s, c): w c / Hypot(s, c), w at the origin.
    if (phases != nullptr) phases->Put(i, amplitude == 0 ? w : w * c / amplitude);
    if (edge_blank && (i - half < 0 || i + half > n - 1)) {
      if (amplitudes != nullptr) amplitudes->Put(i, kMissing);
      if (phases != nullptr) phases->Put(i, kMissing);
    }
    if (break_flag != nullptr && *break_flag) break;
    if (progress != nullptr) progress->ServeQueue();
    if (watched) {
      total = std::hypot(grand_s, grand_c) * w;
    } else {
      done_s = grand_s;
      done_c = grand_c;
      done_any = true;
    }
    if (marked && refresh_progress) {
      refresh_progress();
      if (progress != nullptr) progress->ServeQueue();
    }
  }
  if (done_any) total = std::hypot(done_s, done_c) * w;
}

double TQoraSpectrum::Spectrum_MorletWavelet(double step) const {
  TQoraDoubleList amplitudes;
  double total = 0;
  Morlet_Wavelet_Layer(false, &amplitudes, step, nullptr, nullptr, total);
  return amplitudes.Average();
}

double TQoraSpectrum::Spectrum_MorletWavelet1(std::int32_t from, std::int32_t to,
                                              double step) const {
  TQoraDoubleList amplitudes;
  double total = 0;
  Morlet_Wavelet_Layer(false, &amplitudes, step, nullptr, nullptr, total);
  return amplitudes.AverageRange(from, to);
}

double TQoraSpectrum::Morlet_Wavelet_Dispersion(double step) {
  return 1.2 * step / std::sqrt(50.0);
}

}  // namespace pendrel
