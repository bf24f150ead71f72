#include "effects.h"

#include <algorithm>

namespace sfx {

namespace {

// Renders `seconds` of mono sound from a function of the time.
template <class F>
Audio RenderMono(double seconds, F f) {
  Audio a(1, Samples(seconds));
  for (size_t i = 0; i < a.Frames(); ++i) a.ch[0][i] = static_cast<float>(f(static_cast<double>(i) / RATE));
  return a;
}

// Renders a loop of `length` frames whose sources repeat every `length`
// frames (f gets the position inside the loop). Two periods are run and the
// second is kept, so every filter is already in its steady, repeating state.
template <class F>
Audio RenderLoop(int channels, size_t length, F f) {
  Audio a(channels, length);
  double out[2] = {0.0, 0.0};
  for (size_t i = 0; i < 2 * length; ++i) {
    size_t k = i % length;
    f(k, static_cast<double>(k) / RATE, out);
    if (i >= length)
      for (int c = 0; c < channels; ++c) a.ch[c][k] = static_cast<float>(out[c]);
  }
  return a;
}

// Runs a stateful process over a loop twice and keeps the second pass, so an
// echo that leaves the end comes back in at the start.
template <class F>
void ProcessLoop(std::vector<float>& x, F f) {
  size_t n = x.size();
  std::vector<float> y(n);
  for (size_t i = 0; i < 2 * n; ++i) {
    double v = f(static_cast<double>(x[i % n]));
    if (i >= n) y[i - n] = static_cast<float>(v);
  }
  x.swap(y);
}

// Noise that repeats every `length` frames.
std::vector<float> NoiseTable(size_t length, uint64_t seed) {
  Rng r(seed);
  std::vector<float> t(length);
  for (float& v : t) v = static_cast<float>(r.Bipolar());
  return t;
}

// Adds a feedback echo to a one-shot sound (the buffer grows by `tail`).
void Echo(Audio& a, double seconds, double feedback, double mix, double tail, double damp_hz = 4000.0) {
  // The dry sound must have died away before the echo tail is appended, or
  // its cut-off end is heard as a click, and again in every repeat.
  FadeEdges(a, 0.0, std::min(0.06, 0.25 * static_cast<double>(a.Frames()) / RATE));
  size_t extra = Samples(tail);
  for (auto& c : a.ch) {
    c.resize(c.size() + extra, 0.0f);
    Delay d(Samples(seconds));
    for (float& v : c) {
      double wet = d.Process(v, feedback, damp_hz);
      v = static_cast<float>(v + mix * wet);
    }
  }
}

// ---- one-shots ------------------------------------------------------------

// The ship fires: a quick falling zap, short enough for two guns every 11 frames.
Audio Fire() {
  Osc a, b;
  Svf f;
  Noise n(0x0901);
  Audio out = RenderMono(0.16, [&](double t) {
    double hz = ExpSweep(t, 2300.0, 320.0, 0.13);
    double v = 0.55 * a.Square(hz, 0.3) + 0.45 * b.Saw(hz * 0.5);
    v = f.Low(v, ExpSweep(t, 11000.0, 1400.0, 0.14), 1.6);
    v *= AttackDecay(t, 0.002, 0.045);
    v += 0.3 * n.White() * AttackDecay(t, 0.0005, 0.005);
    return v;
  });
  FadeEdges(out, 0.0, 0.03);
  return out;
}

// The ship touches a glorboid: a rubbery "bonk". The low thump gives it
// weight, but small speakers play nothing of it: the pitched knock and the
// slap of the attack, well above 200 Hz, are what carries on a laptop.
Audio Bounce() {
  Osc body, knock, knock2, ping;
  Svf slap, knockFilter;
  Noise n(0x0505);
  Audio out = RenderMono(0.26, [&](double t) {
    double hz = ExpSweep(t, 190.0, 60.0, 0.1);
    double v = 0.45 * body.Sine(hz) * AttackDecay(t, 0.001, 0.05);
    double khz = ExpSweep(t, 760.0, 430.0, 0.05);
    double k = 0.6 * knock.Triangle(khz) + 0.4 * knock2.Square(khz * 0.5, 0.5);
    v += 0.9 * knockFilter.Band(k, 900.0, 0.9) * AttackDecay(t, 0.0008, 0.055);
    v += 0.3 * ping.Sine(ExpSweep(t, 1500.0, 1150.0, 0.03)) * AttackDecay(t, 0.0005, 0.018);
    v += 0.7 * slap.Band(n.White(), 2200.0, 1.2) * AttackDecay(t, 0.0003, 0.007);
    return Soft(v * 1.2, 1.6);
  });
  FadeEdges(out, 0.0, 0.05);
  return out;
}

// A shot hits a glorboid: a bright, glassy "tik" with a little upward bend.
Audio GlorboidHit() {
  Osc car, mod, sub;
  Noise n(0x4949);
  Svf hp;
  Audio out = RenderMono(0.22, [&](double t) {
    double hz = ExpSweep(t, 620.0, 980.0, 0.035);
    double index = 3.5 * std::exp(-t / 0.03);
    double v = car.Sine(hz, index * mod.Sine(hz * 2.0)) * AttackDecay(t, 0.001, 0.06);
    v += 0.4 * sub.Triangle(hz * 0.5) * AttackDecay(t, 0.001, 0.035);
    v += 0.35 * hp.High(n.White(), 4000.0) * AttackDecay(t, 0.0003, 0.008);
    return v;
  });
  FadeEdges(out, 0.0, 0.04);
  return out;
}

// A glorboid divides: two tones glide apart with a wobbling filter.
Audio GlorboidDivide() {
  Osc up, down, wob;
  Svf f;
  Audio out = RenderMono(0.6, [&](double t) {
    double hi = ExpSweep(t, 330.0, 880.0, 0.4);
    double lo = ExpSweep(t, 330.0, 150.0, 0.4);
    double v = 0.5 * up.Saw(hi) + 0.5 * down.Square(lo, 0.4);
    double w = 0.5 + 0.5 * wob.Sine(ExpSweep(t, 9.0, 26.0, 0.45));
    v = f.Low(v, 500.0 + 3500.0 * w * std::exp(-t / 0.35), 4.0);
    return v * AttackDecay(t, 0.005, 0.16);
  });
  Echo(out, 0.085, 0.3, 0.35, 0.2);
  FadeEdges(out, 0.0, 0.08);
  return out;
}

// A glorboid bursts: crushed digital noise and a falling boom.
Audio DigiBurstSmall() {
  Noise crush(0x0d01), grit(0x0d02);
  Osc boom, zap;
  Svf f, g;
  Audio out = RenderMono(1.0, [&](double t) {
    double noise = crush.Held(ExpSweep(t, 14000.0, 700.0, 0.7));
    noise = f.Low(noise, ExpSweep(t, 9000.0, 500.0, 0.8), 1.2);
    double v = 0.7 * noise * AttackDecay(t, 0.002, 0.22);
    v += 0.6 * boom.Sine(ExpSweep(t, 120.0, 45.0, 0.3)) * AttackDecay(t, 0.002, 0.16);
    double z = zap.Square(ExpSweep(t, 900.0, 70.0, 0.35), 0.5);
    z = std::round(z * 3.0) / 3.0;  // a few levels only: the "digital" edge
    v += 0.22 * g.Low(z, 3000.0) * AttackDecay(t, 0.001, 0.12);
    v += 0.3 * grit.White() * AttackDecay(t, 0.0005, 0.01);
    return Soft(v, 1.4);
  });
  FadeEdges(out, 0.0, 0.2);
  return out;
}

// The ship is lost: a longer, deeper burst with a power-down wail.
Audio DigiBurstBig() {
  Noise crush(0x0d21), hiss(0x0d22);
  Osc boom, sub, wail, ring;
  Svf f, g, h;
  Audio out = RenderMono(2.2, [&](double t) {
    double noise = crush.Held(ExpSweep(t, 11000.0, 300.0, 1.4));
    noise = f.Low(noise, ExpSweep(t, 7000.0, 250.0, 1.5), 1.0);
    double v = 0.75 * noise * AttackDecay(t, 0.003, 0.45);
    v += 0.25 * g.High(hiss.White(), 3000.0) * AttackDecay(t, 0.001, 0.12);
    v += 0.6 * boom.Sine(ExpSweep(t, 100.0, 40.0, 0.6)) * AttackDecay(t, 0.003, 0.3);
    v += 0.4 * sub.Triangle(ExpSweep(t, 220.0, 60.0, 0.5)) * AttackDecay(t, 0.002, 0.2);
    double hz = ExpSweep(t, 700.0, 40.0, 1.4);
    double w = wail.Saw(hz) * ring.Sine(hz * 1.414);
    v += 0.3 * h.Low(w, 2500.0, 2.0) * AttackDecay(t, 0.05, 0.5);
    return Soft(v, 1.5);
  });
  Echo(out, 0.13, 0.35, 0.25, 0.3, 2500.0);
  FadeEdges(out, 0.0, 0.4);
  return out;
}

// One bell-like FM note (carrier, a modulator a little off a whole ratio).
double Bell(Osc& car, Osc& mod, double hz, double t, double decay) {
  if (t < 0.0) return 0.0;
  double index = 2.2 * std::exp(-t / (decay * 0.5));
  return car.Sine(hz, index * mod.Sine(hz * 3.5)) * AttackDecay(t, 0.002, decay);
}

// An extra ship: a rising sparkle of bell notes.
Audio ExtraLife() {
  const double notes[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
  Osc car[5], mod[5], shimmer;
  Audio out = RenderMono(1.6, [&](double t) {
    double v = 0.0;
    for (int k = 0; k < 5; ++k) {
      double start = 0.065 * k;
      v += 0.3 * Bell(car[k], mod[k], MidiHz(notes[k]), t - start, 0.28 + 0.05 * k);
    }
    double trem = 0.5 + 0.5 * std::sin(TAU * 14.0 * t);
    v += 0.08 * shimmer.Sine(MidiHz(108)) * trem * AttackDecay(t - 0.25, 0.1, 0.3);
    return v;
  });
  Echo(out, 0.11, 0.4, 0.4, 0.45, 6000.0);
  FadeEdges(out, 0.0, 0.25);
  return out;
}

// Unused by the game but carried with it: a rising "bloop".
Audio GeneralBloop() {
  Osc car, mod;
  Audio out = RenderMono(0.38, [&](double t) {
    double hz = ExpSweep(t, 180.0, 1300.0, 0.26);
    double v = car.Sine(hz, 1.2 * mod.Sine(hz * 1.5) * std::exp(-t / 0.15));
    return v * AttackDecay(t, 0.01, 0.12);
  });
  FadeEdges(out, 0.0, 0.06);
  return out;
}

// A shot destroys an anti-glorb: a crackling ring-modulated zap.
Audio AntiGlorbHit() {
  Osc a, b;
  Noise n(0x3333);
  Svf f, g;
  Audio out = RenderMono(0.4, [&](double t) {
    double v = a.Square(ExpSweep(t, 1500.0, 180.0, 0.22), 0.5) * b.Square(ExpSweep(t, 970.0, 140.0, 0.25), 0.5);
    v = f.Low(v, ExpSweep(t, 8000.0, 900.0, 0.25), 1.5);
    double crackle = g.Band(n.Held(6000.0), ExpSweep(t, 6000.0, 900.0, 0.2), 2.0);
    v = 0.6 * v + 0.8 * crackle;
    return v * AttackDecay(t, 0.001, 0.09);
  });
  Echo(out, 0.06, 0.25, 0.3, 0.1);
  FadeEdges(out, 0.0, 0.06);
  return out;
}

// A power pod is collected: a quick, bright rising triad.
Audio Collect() {
  const double notes[] = {81, 88, 93};  // A5 E6 A6
  Osc sq[3], tri[3];
  Audio out = RenderMono(0.45, [&](double t) {
    double v = 0.0;
    for (int k = 0; k < 3; ++k) {
      double u = t - 0.045 * k;
      if (u < 0.0) continue;
      double hz = MidiHz(notes[k]) * (1.0 + 0.03 * std::exp(-u / 0.01));
      double env = k < 2 ? AttackDecay(u, 0.002, 0.035) : AttackDecay(u, 0.002, 0.08);
      v += (0.35 * sq[k].Square(hz, 0.25) + 0.45 * tri[k].Triangle(hz)) * env;
    }
    return v;
  });
  Echo(out, 0.075, 0.3, 0.3, 0.2, 7000.0);
  FadeEdges(out, 0.0, 0.08);
  return out;
}

// The menu highlight moves: a small clean blip.
Audio MenuSelect() {
  Osc a, b;
  Audio out = RenderMono(0.09, [&](double t) {
    double hz = ExpSweep(t, 1250.0, 1560.0, 0.012);
    return (0.7 * a.Sine(hz) + 0.3 * b.Triangle(hz * 2.0)) * AttackDecay(t, 0.001, 0.025);
  });
  FadeEdges(out, 0.0, 0.02);
  return out;
}

// A menu item is chosen: two rising notes, firmer than the select blip.
Audio MenuClick() {
  Osc a, b, c, d;
  Svf f;
  Audio out = RenderMono(0.3, [&](double t) {
    double v = 0.0;
    v += (0.5 * a.Square(MidiHz(81), 0.5) + 0.5 * b.Sine(MidiHz(81))) * AttackDecay(t, 0.001, 0.03);
    double u = t - 0.055;
    if (u >= 0.0) v += (0.5 * c.Square(MidiHz(88), 0.5) + 0.5 * d.Sine(MidiHz(88))) * AttackDecay(u, 0.001, 0.05);
    return f.Low(v, 5000.0, 0.8);
  });
  Echo(out, 0.07, 0.2, 0.25, 0.08);
  FadeEdges(out, 0.0, 0.04);
  return out;
}

// The timer runs low: two urgent high beeps, over well before the next one.
Audio TimerAlert() {
  Osc a, b;
  Svf f;
  Audio out = RenderMono(0.3, [&](double t) {
    double v = 0.0;
    for (int k = 0; k < 2; ++k) {
      double u = t - 0.11 * k;
      if (u < 0.0 || u > 0.09) continue;
      double env = std::min(1.0, u / 0.003) * std::min(1.0, (0.09 - u) / 0.02);
      v += env * (0.6 * a.Square(1760.0, 0.5) + 0.4 * b.Triangle(1760.0 * 1.5));
    }
    return f.Low(v, 4500.0, 1.0);
  });
  Echo(out, 0.05, 0.2, 0.2, 0.06);
  FadeEdges(out, 0.0, 0.05);
  return out;
}

// A character typed into a text entry: a key's tick with a little body under
// it, so it is heard beside the other menu sounds, not under them.
Audio TypeClick() {
  Noise n(0x0909);
  Svf bp, thock;
  Osc tick, body;
  Audio out = RenderMono(0.07, [&](double t) {
    double v = 0.8 * bp.Band(n.White(), 3400.0, 1.3) * AttackDecay(t, 0.0003, 0.006);
    v += 0.45 * tick.Sine(ExpSweep(t, 2300.0, 1800.0, 0.01)) * AttackDecay(t, 0.0004, 0.012);
    v += 0.35 * thock.Band(body.Square(520.0, 0.5), 600.0, 1.5) * AttackDecay(t, 0.0008, 0.016);
    return v;
  });
  FadeEdges(out, 0.0, 0.02);
  return out;
}

// ---- sheep ------------------------------------------------------------------

// A sheep's voice: its pitch, how it moves and how rough and breathy it is.
struct BleatVoice {
  double f0;          // voice pitch
  double seconds;     // length
  double vibrato_hz;  // the quaver of the "baa": its mean rate...
  double vibrato;     // ...and depth (fraction of the pitch); both wander
  double formants;    // vocal-tract scale: small sheep have higher formants
  double fall;        // how far the pitch sinks at the end (negative: it rises)
  double rough;       // how often the voice cracks into a growl of half its pitch
  double breath;      // how much air is heard through the voice
  double dip;         // time of a break in the middle ("baa-aa"), 0 = none
  uint64_t seed;
};

// Slow random motion between -1 and 1: a new random target about `hz` times a
// second, reached along a smooth (cosine) glide.
class Drift {
 public:
  Drift(uint64_t seed, double hz) : rng_(seed), step_(hz / RATE), from_(rng_.Bipolar()), to_(rng_.Bipolar()) {}
  double Next() {
    pos_ += step_;
    if (pos_ >= 1.0) {
      pos_ -= 1.0;
      from_ = to_;
      to_ = rng_.Bipolar();
    }
    return Lerp(from_, to_, 0.5 - 0.5 * std::cos(PI * pos_));
  }

 private:
  Rng rng_;
  double step_, from_, to_, pos_ = 0.0;
};

// The vowel: the first two resonances of the mouth, in hertz.
struct Vowel {
  double f1, f2;
};

// A "baa" from a living throat: glottal pulses whose period and strength
// jitter from cycle to cycle, air rushing through the folds in time with
// them, an irregular quaver, and a mouth that opens from a closed "m" through
// "e" to "aa" and drifts back toward "eh" as the breath runs out.
Audio Bleat(const BleatVoice& p) {
  Rng cycle(p.seed);
  Noise air(p.seed + 1);
  Drift rate(p.seed + 2, 3.0), depth(p.seed + 3, 2.0), wander(p.seed + 4, 6.0), crack(p.seed + 5, 4.0);
  Svf f1, f2, f3, f4, hiss;
  OnePole tilt, hp;
  double phase = 0.0, vib = 0.0, period_jitter = 0.0, shimmer = 1.0, sub = 1.0;
  const double len = p.seconds;
  const Vowel closed{300.0, 1000.0}, e{560.0, 1850.0}, aa{820.0, 1300.0}, eh{620.0, 1650.0};
  return RenderMono(len, [&](double t) {
    const double u = t / len;
    // The quaver: its rate and depth wander, and it grows in after the onset.
    vib += TAU * p.vibrato_hz * (1.0 + 0.25 * rate.Next()) / RATE;
    const double grow = Clamp((t - 0.06) / 0.12, 0.0, 1.0);
    const double quaver = std::sin(vib) * grow * (0.75 + 0.35 * depth.Next());
    double pitch = p.f0 * (1.0 + 0.1 * std::exp(-t / 0.05));     // a push at the onset
    pitch *= 1.0 + p.vibrato * quaver;
    pitch *= 1.0 - p.fall * Clamp((u - 0.55) / 0.45, 0.0, 1.0);  // sinks (or lifts) at the end
    pitch *= 1.0 + 0.015 * wander.Next();
    // One glottal cycle at a time: each new cycle draws its own jitter and
    // strength, and now and then every other pulse is weaker (a crack).
    phase += pitch * (1.0 + period_jitter) / RATE;
    if (phase >= 1.0) {
      phase -= 1.0;
      period_jitter = 0.02 * cycle.Bipolar();
      shimmer = 1.0 + 0.18 * cycle.Bipolar();
      const double cracking = Clamp(p.rough * (0.5 + 0.5 * crack.Next()), 0.0, 0.9);
      sub = sub > 0.99 ? 1.0 - cracking : 1.0;
    }
    // A pulse that opens slowly and shuts fast, as vocal folds do.
    const double open = 0.6;
    double pulse = phase < open ? 0.5 - 0.5 * std::cos(PI * phase / open)
                                : std::cos(0.5 * PI * (phase - open) / (1.0 - open));
    double src = (pulse - 0.45) * shimmer * sub;
    src = tilt.Low(src, 3000.0) * 2.0;
    // Breath: noise that gusts with each pulse, loudest at the onset and the end.
    const double gust = 0.35 + 0.65 * pulse;
    const double airy = p.breath * (0.6 + 0.8 * std::exp(-t / 0.06) + 0.8 * Clamp((u - 0.75) / 0.25, 0.0, 1.0));
    src += airy * gust * air.White() * 0.25;

    // The mouth: closed "m" -> "e" -> "aa" -> "eh".
    Vowel v;
    if (t < 0.05) {
      const double k = t / 0.05;
      v = {Lerp(closed.f1, e.f1, k), Lerp(closed.f2, e.f2, k)};
    } else if (u < 0.45) {
      const double k = Clamp((t - 0.05) / (0.45 * len - 0.05), 0.0, 1.0);
      v = {Lerp(e.f1, aa.f1, k), Lerp(e.f2, aa.f2, k)};
    } else {
      const double k = (u - 0.45) / 0.55;
      v = {Lerp(aa.f1, eh.f1, k), Lerp(aa.f2, eh.f2, k)};
    }
    const double s = p.formants * (1.0 + 0.03 * quaver);  // the jaw trembles with the voice
    double out = 1.0 * f1.Band(src, s * v.f1, 5.0);
    out += 0.6 * f2.Band(src, s * v.f2, 7.0);
    out += 0.3 * f3.Band(src, s * 2600.0, 9.0);
    out += 0.12 * f4.Band(src, s * 3500.0, 10.0);
    out += 0.15 * airy * hiss.Band(air.White(), s * 5000.0, 1.5);

    double amp = Clamp(t / 0.03, 0.0, 1.0) * Clamp((len - t) / 0.16, 0.0, 1.0);
    amp *= 0.72 + 0.28 * quaver;  // the bleat trembles in level with its pitch
    if (p.dip > 0.0) amp *= 1.0 - 0.85 * std::exp(-std::pow((t - p.dip) / 0.035, 2.0));
    return hp.High(out * amp, 150.0);
  });
}

// An ewe, a big ram, a lamb, an old sheep that growls, and one that bleats
// twice and lifts at the end like a question.
Audio Sheep1() { return Bleat({300.0, 0.72, 7.0, 0.045, 1.05, 0.12, 0.15, 0.35, 0.0, 0x5101}); }
Audio Sheep2() { return Bleat({205.0, 0.9, 5.6, 0.05, 0.88, 0.2, 0.35, 0.45, 0.0, 0x5202}); }
Audio Sheep3() { return Bleat({470.0, 0.5, 9.0, 0.04, 1.28, 0.06, 0.05, 0.25, 0.0, 0x5303}); }
Audio Sheep4() { return Bleat({240.0, 1.0, 6.3, 0.06, 0.95, 0.25, 0.7, 0.6, 0.0, 0x5404}); }
Audio Sheep5() { return Bleat({345.0, 0.8, 8.0, 0.05, 1.12, -0.07, 0.2, 0.4, 0.3, 0x5505}); }

// ---- loops --------------------------------------------------------------------
// Every source of a loop repeats exactly within it: tones run a whole number
// of cycles, noise comes from a table as long as the loop, and the loop is
// rendered twice so its filters and echoes are in their repeating state.

// A glorboid is unstable: a sputtering, shorting buzz with a warning wah.
Audio BrokenCircuit() {
  const size_t L = RATE;  // 1 s: every whole-hertz tone fits
  std::vector<float> crackle = NoiseTable(L, 0xbc06);
  // Which sixteenths of the second the circuit sputters in.
  Rng r(0xbc07);
  bool gate[16];
  for (bool& g : gate) g = r.Unit() < 0.7;
  gate[0] = gate[8] = true;
  Osc buzz, ring, sub;
  Svf wah, crack;
  OnePole smooth;
  return RenderLoop(1, L, [&](size_t k, double t, double* out) {
    int slot = static_cast<int>(k * 16 / L);
    double g = smooth.Low(gate[slot] ? 1.0 : 0.15, 120.0);
    double v = 0.6 * buzz.Square(110.0, 0.3) * (0.6 + 0.4 * ring.Sine(47.0));
    v += 0.3 * sub.Saw(55.0);
    double sweep = 0.5 - 0.5 * std::cos(TAU * 2.0 * t);  // two wah sweeps a second
    v = wah.Low(v, 350.0 + 2200.0 * sweep, 5.0);
    // Sparks: rare single clicks, softened so they snap rather than hiss.
    double c = crackle[k];
    double spark = std::fabs(c) > 0.9992 ? c : 0.0;
    v = v * g + 0.9 * crack.Band(spark * 30.0, 3200.0, 1.2);
    out[0] = Soft(v, 1.8);
  });
}

// The engine: a deep, beating drone with a breathing exhaust roar.
Audio MothershipDrone() {
  const size_t L = 2 * RATE;  // 2 s: tones on half-hertz steps fit
  std::vector<float> roar = NoiseTable(L, 0x3d01);
  Osc a, b, c;
  Svf tone, jet, rumble;
  return RenderLoop(1, L, [&](size_t k, double t, double* out) {
    double lfo = std::sin(TAU * 0.5 * t);   // one breath per loop
    double lfo2 = std::sin(TAU * 1.5 * t);  // three flutters per loop
    double v = 0.4 * a.Saw(55.0) + 0.4 * b.Saw(55.5) + 0.25 * c.Square(82.5, 0.5);
    v = tone.Low(v, 420.0 + 160.0 * lfo + 60.0 * lfo2, 1.8);
    double n = roar[k];
    v += 0.55 * rumble.Low(n, 180.0, 0.7);
    v += 0.18 * jet.Band(n, 1100.0 + 400.0 * lfo, 2.5) * (0.8 + 0.2 * lfo2);
    out[0] = Soft(v, 1.3);
  });
}

// The power phase: a bright arpeggio orbiting around the listener over a
// pulsing low tone. Stereo.
Audio Orbit() {
  const size_t L = 2 * RATE;
  const int steps = 16;
  const double notes[steps] = {76, 80, 83, 88, 90, 88, 83, 80, 78, 83, 85, 90, 92, 90, 85, 83};
  Audio notesBuf(2, L + Samples(0.6));
  for (int s = 0; s < steps; ++s) {
    size_t start = L * s / steps;
    double angle = TAU * static_cast<double>(start) / L;
    double pan = 0.8 * std::sin(angle);
    double gl = PanLeft(pan), gr = PanRight(pan);
    Osc car, mod;
    double hz = MidiHz(notes[s]);
    for (size_t i = 0; i < Samples(0.55); ++i) {
      double t = static_cast<double>(i) / RATE;
      double v = 0.35 * car.Sine(hz, 1.4 * std::exp(-t / 0.05) * mod.Sine(hz * 2.0)) * AttackDecay(t, 0.002, 0.14);
      notesBuf.ch[0][start + i] += static_cast<float>(v * gl);
      notesBuf.ch[1][start + i] += static_cast<float>(v * gr);
    }
  }
  Audio loop = FoldLoop(notesBuf, L);
  // Echoes of three sixteenths that cross to the other side, run around the loop.
  {
    Delay dl(L * 3 / steps), dr(L * 3 / steps);
    Audio wet(2, L);
    for (size_t i = 0; i < 2 * L; ++i) {
      size_t k = i % L;
      double l = dl.Process(loop.ch[1][k], 0.45, 5000.0);
      double r = dr.Process(loop.ch[0][k], 0.45, 5000.0);
      if (i >= L) {
        wet.ch[0][k] = static_cast<float>(l);
        wet.ch[1][k] = static_cast<float>(r);
      }
    }
    for (int c = 0; c < 2; ++c)
      for (size_t k = 0; k < L; ++k) loop.ch[c][k] += 0.4f * wet.ch[c][k];
  }
  std::vector<float> air = NoiseTable(L, 0x0b01);
  Osc low, low5;
  Svf sparkle;
  Audio bed = RenderLoop(2, L, [&](size_t k, double t, double* out) {
    double pulse = 0.6 + 0.4 * std::sin(TAU * 8.0 * t);  // eight pulses a second
    double v = (0.5 * low.Sine(82.5) + 0.2 * low5.Triangle(165.0)) * pulse;
    double s = 0.025 * sparkle.Band(air[k], 7000.0, 3.0) * (0.5 + 0.5 * std::sin(TAU * 4.0 * t));
    double pan = 0.8 * std::sin(TAU * 0.5 * t + PI);
    out[0] = v * 0.7 + s * PanLeft(pan);
    out[1] = v * 0.7 + s * PanRight(pan);
  });
  for (int c = 0; c < 2; ++c)
    for (size_t k = 0; k < L; ++k) loop.ch[c][k] += bed.ch[c][k];
  return loop;
}

// Anti-glorbs in flight: chattering telemetry beeps over a slow radar ping.
Audio Telemetry() {
  const size_t L = 2 * RATE;
  const int slots = 32;
  const double pitches[] = {1760.0, 2093.0, 2349.0, 2637.0, 3136.0};
  Audio events(1, L + Samples(0.8));
  Rng r(0x7e02);
  for (int s = 0; s < slots; ++s) {
    if (r.Unit() > 0.6) continue;
    size_t start = L * s / slots;
    double hz = pitches[r.Below(5)];
    int blips = r.Unit() < 0.25 ? 2 : 1;
    for (int b = 0; b < blips; ++b) {
      Osc o;
      size_t at = start + Samples(0.028 * b);
      for (size_t i = 0; i < Samples(0.03); ++i) {
        double t = static_cast<double>(i) / RATE;
        double env = std::min(1.0, t / 0.002) * std::min(1.0, (0.03 - t) / 0.008);
        events.ch[0][at + i] += static_cast<float>(0.3 * o.Square(hz * (b ? 1.5 : 1.0), 0.5) * env);
      }
    }
  }
  for (int p = 0; p < 2; ++p) {
    Osc a, b;
    size_t start = L * p / 2;
    for (size_t i = 0; i < Samples(0.7); ++i) {
      double t = static_cast<double>(i) / RATE;
      double v = (0.5 * a.Sine(1175.0) + 0.2 * b.Sine(2350.0)) * AttackDecay(t, 0.004, 0.18);
      events.ch[0][start + i] += static_cast<float>(v);
    }
  }
  Audio loop = FoldLoop(events, L);
  Svf soften;
  ProcessLoop(loop.ch[0], [&](double x) { return soften.Low(x, 6000.0, 0.7); });
  Delay d(Samples(0.1875));
  ProcessLoop(loop.ch[0], [&](double x) { return x + 0.3 * d.Process(x, 0.35, 3500.0); });
  return loop;
}

}  // namespace

// The mix: every level is a loudness (loudness.h), so the figures compare as
// they are heard. Losing the ship is the loudest event of the game and a
// glorboid bursting the next; pick-ups, hits and warnings sit below them; the
// sounds heard many times a second (shots, hits, the loops) and the menu
// sounds are the quietest. Bounces and the bleats that replace them sound on
// a channel of each glorboid for every touch, dozens of them a second in a
// crowded field, so they are quieter still, since in play a dozen of them sound at once
// and their sum must leave the explosions on top and the mixer unclipped
// (the shot sounds twice at once from two-gun ships). Judged in a recorded
// minute of play: the loss of the ship stands some 8 dB above the play around
// it, which sits near -20 dB. The engine loop plays at half the effects
// volume, 6 dB under its figure.
const std::vector<EffectRecipe>& Effects() {
  static const std::vector<EffectRecipe> table = {
      {"brokencircuit06.ogg", BrokenCircuit, -27.0, true, 0},
      {"digiburst01.ogg", DigiBurstSmall, -19.0, false, 0},
      {"digiburst02.ogg", DigiBurstBig, -16.0, false, 0},
      {"low_hit05.ogg", Bounce, -33.0, false, 0.3},
      {"magic_alert_03.ogg", ExtraLife, -20.0, false, 0},
      {"mothershipdrone.ogg", MothershipDrone, -26.0, true, 0},
      {"orbit01.ogg", Orbit, -25.0, true, 0},
      {"scifi_general08.ogg", GeneralBloop, -26.0, false, 0},
      {"scifi_general33.ogg", AntiGlorbHit, -22.5, false, 0},
      {"scifi_general49.ogg", GlorboidHit, -30.0, false, 0},
      {"scifi_general52.ogg", GlorboidDivide, -23.0, false, 0},
      {"scifi_general53.ogg", Collect, -25.0, false, 0},
      {"scifielectronic09.ogg", Fire, -35.0, false, 0.2},
      {"scifielectronic32.ogg", MenuSelect, -29.0, false, 0},
      {"scifielectronic33.ogg", MenuClick, -28.0, false, 0},
      {"scifielectronic38.ogg", TimerAlert, -23.5, false, 0.4},
      {"sheep1.ogg", Sheep1, -30.0, false, 0},
      {"sheep2.ogg", Sheep2, -30.0, false, 0},
      {"sheep3.ogg", Sheep3, -30.0, false, 0},
      {"sheep4.ogg", Sheep4, -30.0, false, 0},
      {"sheep5.ogg", Sheep5, -30.0, false, 0},
      {"smooth_button_click09.ogg", TypeClick, -30.5, false, 0},
      {"telemetry02.ogg", Telemetry, -28.0, true, 0},
  };
  return table;
}

}  // namespace sfx
