/*
 * Implements the deterministic signal pieces. They are a seeded random generator, oscillators, a
 * trapezoidal state-variable filter, one-pole smoothing, envelope shapes, a damped feedback delay,
 * a comb-and-allpass reverb and whole-buffer helpers. The saw and square oscillators subtract a
 * polynomial step correction near each jump. Each stateful object keeps its own phase, integrator
 * or delay memory and moves on by one sample per call, so an instance serves one voice or channel
 * and must be called in sample order. The buffer helpers change every channel of an Audio in
 * place; FoldLoop instead builds a new buffer.
 */
#include "synth.h"

#include <algorithm>

namespace sfx {

uint64_t Rng::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

// Correction that rounds off a unit step at phase 0 over one sample.
double Blep(double t, double dt) {
  // Worked case at the saw's wrap: at t = 0 the correction is -1, so Saw gives -1 - (-1) = 0. Just
  // before the wrap, t approaches 1, the correction approaches +1, and Saw's +1 also meets 0. The
  // jump is spread over the samples next to the edge.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Osc::Step(double hz, double* dt) {
  double p = phase_;
  double inc = hz / RATE;
  phase_ += inc;
  phase_ -= std::floor(phase_);
  *dt = std::min(std::fabs(inc), 0.49);
  // dt is capped below one half so the two Blep windows (t < dt and t > 1 - dt) never overlap. It
  // is kept above zero because Blep divides by it, for example at 0 Hz.
  if (*dt < 1e-9) *dt = 1e-9;
  return p;
}

double Osc::Sine(double hz, double pm) {
  double dt;
  return std::sin(TAU * Step(hz, &dt) + pm);
}

double Osc::Saw(double hz) {
  double dt;
  double t = Step(hz, &dt);
  return 2.0 * t - 1.0 - Blep(t, dt);
}

double Osc::Square(double hz, double width) {
  double dt;
  double t = Step(hz, &dt);
  double v = t < width ? 1.0 : -1.0;
  // The falling edge sits at t = width. Shifting the phase by 1 - width moves that edge to phase
  // 0, so the same Blep can round it with the opposite sign.
  double t2 = t + 1.0 - width;
  t2 -= std::floor(t2);
  return v + Blep(t, dt) - Blep(t2, dt);
}

double Osc::Triangle(double hz) {
  double dt;
  double t = Step(hz, &dt);
  return 1.0 - 4.0 * std::fabs(t - 0.5);
}

double Noise::Held(double hz) {
  heldPhase_ += hz / RATE;
  // heldPhase_ starts at 1.0, so the first call already draws a fresh value instead of returning
  // zero.
  if (heldPhase_ >= 1.0) {
    heldPhase_ -= std::floor(heldPhase_);
    held_ = rng_.Bipolar();
  }
  return held_;
}

Svf::Out Svf::Process(double x, double hz, double q) {
  hz = Clamp(hz, 10.0, RATE * 0.45);
  q = std::max(q, 0.05);
  // tan prewarps the cutoff. The clamp below 0.45 of the rate keeps tan finite and positive.
  double g = std::tan(PI * hz / RATE);
  double k = 1.0 / q;
  double a1 = 1.0 / (1.0 + g * (g + k));
  double a2 = g * a1;
  double a3 = g * a2;
  double v3 = x - ic2_;
  double v1 = a1 * ic1_ + a2 * v3;
  double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

double OnePole::Low(double x, double hz) {
  double a = 1.0 - std::exp(-TAU * Clamp(hz, 1.0, RATE * 0.45) / RATE);
  z_ += a * (x - z_);
  return z_;
}

double AttackDecay(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double Adsr(double t, double a, double d, double s, double gate, double r) {
  auto held = [&](double u) {
    if (u < 0.0) return 0.0;
    if (u < a) return u / a;
    return s + (1.0 - s) * std::exp(-(u - a) / d);
  };
  if (t < gate) return held(t);
  // The release starts from whatever level was reached at the gate, so a note released during its
  // attack decays from that partial level.
  return held(gate) * std::exp(-(t - gate) / r);
}

double ExpSweep(double t, double from, double to, double time) {
  if (t <= 0.0) return from;
  if (t >= time) return to;
  // Glides by equal ratios: halfway through `time`, a glide from 100 to 400 is at 200.
  return from * std::pow(to / from, t / time);
}

double Delay::Process(double x, double feedback, double damp_hz) {
  double out = buf_[pos_];
  buf_[pos_] = static_cast<float>(x + damp_.Low(out, damp_hz) * feedback);
  pos_ = (pos_ + 1) % buf_.size();
  return out;
}

Reverb::Reverb(int channel, double size, double damping) : feedback_(0.70 + 0.28 * size), damp_(damping) {
  // Mutually prime line lengths (in samples at 44.1 kHz); the right channel
  // is offset so the two sides decorrelate.
  static const int kCombs[] = {1557, 1617, 1491, 1422, 1277, 1356, 1188, 1116};
  static const int kAllpasses[] = {225, 556, 441, 341};
  int spread = channel == 0 ? 0 : 23;
  for (int len : kCombs) {
    Line l;
    l.buf.assign(len + spread, 0.0f);
    combs_.push_back(l);
  }
  for (int len : kAllpasses) {
    Line l;
    l.buf.assign(len + spread, 0.0f);
    allpasses_.push_back(l);
  }
}

double Reverb::Process(double x) {
  double in = x * 0.015;
  double out = 0.0;
  for (Line& c : combs_) {
    float y = c.buf[c.pos];
    c.store = static_cast<float>(y * (1.0 - damp_) + c.store * damp_);
    c.buf[c.pos] = static_cast<float>(in + c.store * feedback_);
    c.pos = (c.pos + 1) % c.buf.size();
    out += y;
  }
  for (Line& a : allpasses_) {
    float b = a.buf[a.pos];
    a.buf[a.pos] = static_cast<float>(out + b * 0.5);
    out = b - out;
    a.pos = (a.pos + 1) % a.buf.size();
  }
  return out;
}

double Peak(const Audio& a) {
  double p = 0.0;
  for (const auto& c : a.ch)
    for (float v : c) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

double Rms(const Audio& a) {
  double sum = 0.0;
  size_t n = 0;
  for (const auto& c : a.ch) {
    for (float v : c) sum += static_cast<double>(v) * v;
    n += c.size();
  }
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

void Scale(Audio& a, double gain) {
  for (auto& c : a.ch)
    for (float& v : c) v = static_cast<float>(v * gain);
}

void Normalise(Audio& a, double peak_db) {
  double p = Peak(a);
  if (p > 0.0) Scale(a, DbGain(peak_db) / p);
}

void FadeEdges(Audio& a, double in_seconds, double out_seconds) {
  size_t n = a.Frames();
  size_t fin = std::min(n, Samples(in_seconds));
  size_t fout = std::min(n, Samples(out_seconds));
  // Both ramps start at factor 0, so the first and last samples become exactly zero.
  for (auto& c : a.ch) {
    for (size_t i = 0; i < fin; ++i) c[i] = static_cast<float>(c[i] * (static_cast<double>(i) / fin));
    for (size_t i = 0; i < fout; ++i) {
      size_t j = n - 1 - i;
      c[j] = static_cast<float>(c[j] * (static_cast<double>(i) / fout));
    }
  }
}

Audio FoldLoop(const Audio& render, size_t length) {
  Audio out(render.Channels(), length);
  for (int k = 0; k < render.Channels(); ++k) {
    const auto& in = render.ch[k];
    // Samples past `length` wrap modulo it, more than once if the render is long enough. A render
    // shorter than `length` leaves the rest of the loop silent.
    for (size_t i = 0; i < in.size(); ++i) out.ch[k][i % length] += in[i];
  }
  return out;
}

}  // namespace sfx
