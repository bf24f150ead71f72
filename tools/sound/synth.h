// The building blocks of the sound generator: oscillators, envelopes,
// filters, delay and reverb, and the buffer helpers that make loops seamless.
// Everything is deterministic: noise comes from seeded generators, never from
// the clock.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;

// One buffer per channel (1 = mono, 2 = left/right), equal lengths.
struct Audio {
  std::vector<std::vector<float>> ch;

  Audio() = default;
  Audio(int channels, size_t frames) : ch(channels, std::vector<float>(frames, 0.0f)) {}
  int Channels() const { return static_cast<int>(ch.size()); }
  size_t Frames() const { return ch.empty() ? 0 : ch[0].size(); }
};

inline size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * RATE)); }
inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double DbGain(double db) { return std::pow(10.0, db / 20.0); }
inline double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
// Soft saturation that keeps a full-scale input at full scale.
inline double Soft(double x, double drive) { return std::tanh(x * drive) / std::tanh(drive); }
// Equal-power pan gains for pan in -1 (left) .. 1 (right).
inline double PanLeft(double pan) { return std::cos((pan + 1.0) * PI / 4.0); }
inline double PanRight(double pan) { return std::sin((pan + 1.0) * PI / 4.0); }

// Splitmix64: small, fast and the same on every machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
  double Bipolar() { return Unit() * 2.0 - 1.0; }                                            // [-1,1)
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

// A phase-accumulating oscillator. Saw and square are band-limited with
// polynomial steps so high notes do not fold back into harsh noise.
class Osc {
 public:
  explicit Osc(double phase = 0.0) : phase_(phase) {}
  double Sine(double hz, double pm = 0.0);  // pm: phase modulation in radians
  double Saw(double hz);
  double Square(double hz, double width = 0.5);
  double Triangle(double hz);

 private:
  double Step(double hz, double* dt);
  double phase_;
};

// White noise, and noise held for a number of samples (the "digital" grit of
// bit-reduced explosions).
class Noise {
 public:
  explicit Noise(uint64_t seed) : rng_(seed) {}
  double White() { return rng_.Bipolar(); }
  double Held(double hz);

 private:
  Rng rng_;
  double held_ = 0.0, heldPhase_ = 1.0;
};

// Topology-preserving state-variable filter: low, band and high pass from one
// structure, stable while its cutoff and resonance sweep every sample.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out Process(double x, double hz, double q);
  double Low(double x, double hz, double q = 0.707) { return Process(x, hz, q).low; }
  double Band(double x, double hz, double q = 1.0) { return Process(x, hz, q).band; }
  double High(double x, double hz, double q = 0.707) { return Process(x, hz, q).high; }

 private:
  double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole smoothing low pass and its complementary high pass.
class OnePole {
 public:
  double Low(double x, double hz);
  double High(double x, double hz) { return x - Low(x, hz); }

 private:
  double z_ = 0.0;
};

// Envelope shapes, all of time in seconds.
double AttackDecay(double t, double attack, double decay);        // rises linearly, falls exponentially
double Adsr(double t, double a, double d, double s, double gate,  // gate = time the note is held
            double r);
double ExpSweep(double t, double from, double to, double time);   // exponential glide, then holds

// A feedback delay line with a damped feedback path.
class Delay {
 public:
  explicit Delay(size_t samples) : buf_(samples > 0 ? samples : 1, 0.0f) {}
  double Process(double x, double feedback, double damp_hz);

 private:
  std::vector<float> buf_;
  size_t pos_ = 0;
  OnePole damp_;
};

// A small plate-like reverb: parallel damped combs into series all-passes,
// with different line lengths per channel for width.
class Reverb {
 public:
  Reverb(int channel, double size, double damping);
  double Process(double x);

 private:
  struct Line {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0.0f;
  };
  std::vector<Line> combs_, allpasses_;
  double feedback_, damp_;
};

// Buffer helpers.
double Peak(const Audio& a);
double Rms(const Audio& a);
void Scale(Audio& a, double gain);
void Normalise(Audio& a, double peak_db);  // scales so the largest sample sits at peak_db
void FadeEdges(Audio& a, double in_seconds, double out_seconds);
// Adds everything past `length` back onto the head (note tails that ring past
// the end of a loop sound at its start, as they would when it repeats).
Audio FoldLoop(const Audio& render, size_t length);

}  // namespace sfx
