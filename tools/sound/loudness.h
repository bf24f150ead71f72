// How loud a sound is heard, as one figure: A-weighted (the ear hears little
// of the deep bass and the highest treble) and taken over the loudest 400 ms
// of the sound, the span over which the ear adds up a short event. A click of
// 20 ms therefore counts as quieter than a tone of the same peak that lasts.
// Header-only, so the generator and the checks of the embedded sounds measure
// alike. Decibels relative to a full-scale 1 kHz sine, which measures -3 dB.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace sfx {

// The A-weighting curve as four first-order high passes and two first-order
// low passes (its analogue poles at 20.6 Hz twice, 107.7 Hz, 737.9 Hz and
// 12194 Hz twice), each made digital by the bilinear transform with its pole
// pre-warped, and scaled to 0 dB at 1 kHz.
class AWeighting {
 public:
  explicit AWeighting(int rate) : rate_(rate) {
    const double highs[4] = {20.598997, 20.598997, 107.65265, 737.86223};
    for (int i = 0; i < 4; ++i) stages_[i] = Stage(highs[i], true);
    stages_[4] = Stage(12194.217, false);
    stages_[5] = Stage(12194.217, false);
    const std::complex<double> z = std::polar(1.0, -2.0 * kPi * 1000.0 / rate_);
    std::complex<double> h = 1.0;
    for (const Section& s : stages_) h *= (s.b0 + s.b1 * z) / (1.0 + s.a1 * z);
    gain_ = 1.0 / std::abs(h);
  }

  double Process(double x) {
    for (Section& s : stages_) {
      const double y = s.b0 * x + s.b1 * s.x1 - s.a1 * s.y1;
      s.x1 = x;
      s.y1 = y;
      x = y;
    }
    return x * gain_;
  }

 private:
  static constexpr double kPi = 3.14159265358979323846;
  struct Section {
    double b0 = 1, b1 = 0, a1 = 0;
    double x1 = 0, y1 = 0;
  };
  Section Stage(double hz, bool high) const {
    const double k = 2.0 * rate_;
    const double w = k * std::tan(kPi * hz / rate_);
    Section s;
    s.a1 = (w - k) / (k + w);
    s.b0 = high ? k / (k + w) : w / (k + w);
    s.b1 = high ? -s.b0 : s.b0;
    return s;
  }

  int rate_;
  Section stages_[6];
  double gain_ = 1.0;
};

// The loudest 400 ms of the sound (channels summed as power), A-weighted, in
// decibels; a sound shorter than the window counts as followed by silence.
// -999 for silence.
inline double Loudness(const std::vector<std::vector<float>>& channels, int rate) {
  if (channels.empty() || channels[0].empty()) return -999.0;
  const size_t n = channels[0].size();
  std::vector<double> power(n, 0.0);
  for (const auto& c : channels) {
    AWeighting a(rate);
    for (size_t i = 0; i < n; ++i) {
      const double v = a.Process(c[i]);
      power[i] += v * v;
    }
  }
  const size_t window = static_cast<size_t>(0.4 * rate);
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < n; ++i) {
    sum += power[i];
    if (i >= window) sum -= power[i - window];
    best = std::max(best, sum);
  }
  const double mean = best / static_cast<double>(window);
  return mean > 0.0 ? 10.0 * std::log10(mean) : -999.0;
}

// The share of a sound's energy below `hz` (0..1): what a small speaker
// loses of it. A fourth-order Butterworth low pass (two biquads) splits it.
inline double ShareBelow(const std::vector<std::vector<float>>& channels, int rate, double hz) {
  const double kPi = 3.14159265358979323846;
  struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
      const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      return y;
    }
  };
  const auto lowpass = [&](double q) {
    const double w = 2.0 * kPi * hz / rate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w), a0 = 1.0 + alpha;
    return Biquad{(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
  };
  double low = 0.0, all = 0.0;
  for (const auto& c : channels) {
    Biquad first = lowpass(0.54119610), second = lowpass(1.3065630);
    for (float v : c) {
      const double l = second.Process(first.Process(v));
      low += l * l;
      all += static_cast<double>(v) * v;
    }
  }
  return all > 0.0 ? low / all : 0.0;
}

}  // namespace sfx
