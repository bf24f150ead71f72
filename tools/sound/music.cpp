#include "music.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace sfx {

namespace {

// ---- time ---------------------------------------------------------------------
// A sixteenth is a whole number of samples (about 116 beats a minute), so
// every note starts on an exact sample and the loop is exactly 32 bars.
constexpr size_t STEP = 5700;
constexpr int BARS = 32;
constexpr size_t BAR = STEP * 16;
constexpr size_t LOOP = BAR * BARS;

size_t At(int bar, double step) { return static_cast<size_t>(bar) * BAR + static_cast<size_t>(step * STEP); }
double StepSeconds(double steps) { return steps * STEP / RATE; }

// ---- buses --------------------------------------------------------------------
// Every bus is exactly one loop long and written modulo its length: a note
// that rings past the end sounds at the start, as it does when the loop repeats.
struct Bus {
  Audio a{2, LOOP};
  void Add(size_t at, double l, double r) {
    size_t k = at % LOOP;
    a.ch[0][k] += static_cast<float>(l);
    a.ch[1][k] += static_cast<float>(r);
  }
};

struct Mix {
  Bus dry;     // drums and bass
  Bus pads;    // ducked by the kick
  Bus arp;     // ducked lightly
  Bus reverb;  // sends
  Bus delay;
  // Each drum hit draws its own noise seed, so every hit is alike but not
  // sample-identical, and the whole piece is the same on every run.
  uint64_t seed = 0xd00d;
};

// ---- the score ------------------------------------------------------------------

struct Chord {
  int bass;             // root in the bass octave
  std::vector<int> pad; // voicing of the pad
  std::vector<int> arp; // four tones, low to high, for the arpeggio
};

const Chord Am = {33, {57, 60, 64, 71}, {69, 72, 76, 81}};
const Chord F = {29, {53, 57, 60, 64}, {65, 69, 72, 76}};
const Chord C = {36, {52, 55, 60, 64}, {67, 72, 76, 79}};
const Chord G = {31, {50, 55, 59, 62}, {67, 71, 74, 79}};
const Chord Dm7 = {38, {50, 53, 57, 60}, {65, 69, 72, 74}};
const Chord Cmaj7 = {36, {52, 55, 59, 60}, {67, 71, 72, 76}};
const Chord E7 = {28, {52, 56, 59, 62}, {68, 71, 74, 76}};

// One chord per bar: two rounds of the main progression, a bridge that
// turns to the dominant twice, and a last round that ends on the dominant so
// the loop falls back home into its first bar.
const Chord* const kBars[BARS] = {
    &Am, &F, &C, &G,     &Am, &F, &C, &G,      // intro
    &Am, &F, &C, &G,     &Am, &F, &C, &G,      // theme
    &Dm7, &F, &Cmaj7, &E7, &Dm7, &F, &G, &E7,  // bridge
    &Am, &F, &C, &G,     &Am, &F, &G, &E7,     // theme again, to the dominant
};

// Melodies, one string per bar: note:sixteenths, "r" a rest.
const char* const kTheme[8] = {
    "A4:3 C5:3 E5:2 D5:4 C5:2 D5:2", "C5:6 A4:2 C5:2 D5:2 E5:4", "E5:6 G5:2 E5:4 D5:2 C5:2",
    "D5:8 B4:4 r:4",                 "A4:3 C5:3 E5:2 A5:4 G5:2 E5:2", "F5:6 E5:2 C5:4 A4:4",
    "G4:4 C5:4 E5:4 D5:2 C5:2",      "D5:6 B4:2 G4:8",
};
const char* const kBridge[8] = {
    "F5:4 E5:2 D5:2 A4:8", "C5:4 D5:2 E5:2 F5:4 E5:4", "G5:6 E5:2 B4:8",       "A4:4 B4:4 G#4:8",
    "F5:4 E5:2 D5:2 C5:4 D5:4", "A5:6 G5:2 F5:4 E5:4", "D5:4 E5:2 F5:2 G5:8", "G#5:4 E5:4 D5:4 B4:4",
};
const char* const kReturn[8] = {
    "A4:3 C5:3 E5:2 D5:4 C5:2 D5:2", "C5:6 A4:2 C5:2 D5:2 E5:4", "E5:6 G5:2 E5:4 D5:2 C5:2",
    "D5:8 B4:4 r:4",                 "A4:3 C5:3 E5:2 A5:4 G5:2 E5:2", "F5:6 E5:2 C5:4 A4:4",
    "D5:6 B4:2 D5:4 G5:4",           "B4:2 D5:2 E5:12",
};

struct Note {
  double step, length;
  int midi;
};

int NoteNumber(const std::string& name) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int semi = kSemis[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') semi += 1, ++i;
  if (name[i] == 'b') semi -= 1, ++i;
  return 12 * (std::atoi(name.c_str() + i) + 1) + semi;
}

std::vector<Note> ParseBar(const char* text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string word;
  double step = 0.0;
  while (in >> word) {
    size_t colon = word.find(':');
    double len = std::atof(word.c_str() + colon + 1);
    std::string name = word.substr(0, colon);
    if (name != "r") notes.push_back({step, len, NoteNumber(name)});
    step += len;
  }
  return notes;
}

// ---- instruments ------------------------------------------------------------------

// A warm, wide pad: three detuned saws per note through a slowly opening
// filter; left and right hear different detunings.
void Pad(Mix& m, int bar, const std::vector<int>& notes, double steps, double vel, double bright) {
  const double gate = StepSeconds(steps);
  const double release = 1.2;
  const size_t n = Samples(gate + release);
  const size_t start = At(bar, 0);
  for (size_t v = 0; v < notes.size(); ++v) {
    double hz = MidiHz(notes[v]);
    Osc a(0.1 * v), b(0.37 + 0.1 * v), c(0.71 + 0.1 * v);
    Svf fl, fr;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / RATE;
      double env = Adsr(t, 0.45, 1.2, 0.8, gate, release) * vel;
      double sa = a.Saw(hz * 0.9948), sb = b.Saw(hz), sc = c.Saw(hz * 1.0052);
      double cut = (700.0 + 1300.0 * bright) * (1.0 + 0.4 * std::min(1.0, t / 1.5));
      double l = fl.Low(0.6 * sa + 0.4 * sb, cut, 0.8) * env;
      double r = fr.Low(0.6 * sc + 0.4 * sb, cut, 0.8) * env;
      m.pads.Add(start + i, l * 0.1, r * 0.1);
      m.reverb.Add(start + i, l * 0.045, r * 0.045);
    }
  }
}

// The arpeggio: a short pulse pluck with a snappy filter, alternating sides.
void Arp(Mix& m, size_t at, int midi, double vel, double cutoff, double pan) {
  const size_t n = Samples(0.32);
  double hz = MidiHz(midi);
  Osc p, s;
  Svf f;
  double gl = PanLeft(pan), gr = PanRight(pan);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double v = 0.6 * p.Square(hz, 0.25) + 0.4 * s.Saw(hz * 1.003);
    v = f.Low(v, cutoff * (1.0 + 2.5 * std::exp(-t / 0.035)), 1.6);
    v *= AttackDecay(t, 0.002, 0.09) * vel * 0.4;
    m.arp.Add(at + i, v * gl, v * gr);
    m.delay.Add(at + i, v * 0.5, v * 0.5);
    m.reverb.Add(at + i, v * 0.25 * gl, v * 0.25 * gr);
  }
}

// The bass: saw and square at the note, its filter plucked per note, and only
// a little sine under them. No sub-octave: below 60 Hz most speakers play
// nothing, and there it only ate the headroom the rest of the mix needs.
void Bass(Mix& m, size_t at, int midi, double steps, double vel, double bite) {
  const double gate = StepSeconds(steps) * 0.92;
  const size_t n = Samples(gate + 0.08);
  double hz = MidiHz(midi);
  Osc a, b, sub;
  Svf f;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double v = 0.55 * a.Saw(hz) + 0.3 * b.Square(hz, 0.3);
    v = f.Low(v, 300.0 + bite * 1600.0 * std::exp(-t / 0.07), 1.3);
    v += 0.08 * sub.Sine(hz);
    v *= Adsr(t, 0.004, 0.12, 0.75, gate, 0.04) * vel * 0.22;
    m.dry.Add(at + i, v, v);
  }
}

// The lead: two detuned saws with a delayed vibrato, sent to the echo and
// the reverb so it floats. `hollow` turns it toward a square, woodier tone
// (the bridge sings in that voice).
void Lead(Mix& m, size_t at, int midi, double steps, double vel, double hollow) {
  const double gate = StepSeconds(steps) * 0.95;
  const size_t n = Samples(gate + 0.35);
  double hz = MidiHz(midi);
  Osc a, b, c, d, vib(0.25);
  Svf f;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double depth = 0.006 * Clamp((t - 0.18) / 0.25, 0.0, 1.0);
    double pitch = hz * (1.0 + depth * vib.Sine(5.4));
    double saws = 0.45 * a.Saw(pitch * 0.997) + 0.45 * b.Saw(pitch * 1.003);
    double v = Lerp(saws, 0.75 * d.Square(pitch, 0.5), hollow) + 0.25 * c.Square(pitch * 0.5, 0.5);
    v = f.Low(v, 2600.0 + 2200.0 * std::exp(-t / 0.12), 0.9);
    v *= Adsr(t, 0.012, 0.25, 0.8, gate, 0.22) * vel * 0.24;
    m.dry.Add(at + i, v * 0.92, v * 1.0);
    m.delay.Add(at + i, v * 0.55, v * 0.55);
    m.reverb.Add(at + i, v * 0.5, v * 0.5);
  }
}

// A glassy FM bell that foretells the theme in the intro.
void Bell(Mix& m, size_t at, int midi, double vel) {
  const size_t n = Samples(1.6);
  double hz = MidiHz(midi);
  Osc car, mod;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double index = 1.8 * std::exp(-t / 0.25);
    double v = car.Sine(hz, index * mod.Sine(hz * 3.5)) * AttackDecay(t, 0.003, 0.45) * vel * 0.12;
    m.dry.Add(at + i, v * 0.8, v);
    m.delay.Add(at + i, v * 0.7, v * 0.7);
    m.reverb.Add(at + i, v * 0.7, v * 0.7);
  }
}

// ---- drums ----

void Kick(Mix& m, size_t at, double vel) {
  const size_t n = Samples(0.45);
  Osc o;
  Noise click(++m.seed);
  Svf f;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double v = o.Sine(ExpSweep(t, 160.0, 55.0, 0.06)) * AttackDecay(t, 0.001, 0.15);
    v += 0.35 * f.Low(click.White(), 3500.0) * AttackDecay(t, 0.0002, 0.006);
    v = Soft(v * 1.3, 1.5) * vel * 0.34;
    m.dry.Add(at + i, v, v);
  }
}

void Snare(Mix& m, size_t at, double vel) {
  const size_t n = Samples(0.35);
  Osc body;
  Noise nz(++m.seed);
  Svf bp, hp;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double w = nz.White();
    double v = 0.6 * bp.Band(w, 1900.0, 0.9) * AttackDecay(t, 0.001, 0.12);
    v += 0.3 * hp.High(w, 6000.0) * AttackDecay(t, 0.001, 0.06);
    v += 0.5 * body.Triangle(ExpSweep(t, 240.0, 180.0, 0.03)) * AttackDecay(t, 0.001, 0.045);
    v *= vel * 0.24;
    m.dry.Add(at + i, v * 0.95, v);
    m.reverb.Add(at + i, v * 0.45, v * 0.45);
  }
}

void Hat(Mix& m, size_t at, double vel, bool open, double pan) {
  const size_t n = Samples(open ? 0.35 : 0.07);
  Noise nz(++m.seed);
  Svf hp, bp;
  double gl = PanLeft(pan), gr = PanRight(pan);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double w = nz.White();
    double v = hp.High(w, 8500.0, 0.9) + 0.4 * bp.Band(w, 11000.0, 2.0);
    v *= AttackDecay(t, 0.0005, open ? 0.11 : 0.018) * vel * 0.21;
    m.dry.Add(at + i, v * gl, v * gr);
  }
}

void Crash(Mix& m, size_t at, double vel) {
  const size_t n = Samples(2.4);
  Noise nl(++m.seed), nr(++m.seed);
  Svf hl, hr;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double env = AttackDecay(t, 0.002, 0.7) * vel * 0.06;
    double l = hl.High(nl.White(), 5000.0, 0.7) * env;
    double r = hr.High(nr.White(), 5000.0, 0.7) * env;
    m.dry.Add(at + i, l, r);
    m.reverb.Add(at + i, l * 0.3, r * 0.3);
  }
}

void Tom(Mix& m, size_t at, double hz, double vel) {
  const size_t n = Samples(0.3);
  Osc o;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    double v = o.Sine(ExpSweep(t, hz * 1.6, hz, 0.04)) * AttackDecay(t, 0.001, 0.13) * vel * 0.35;
    m.dry.Add(at + i, v, v);
    m.reverb.Add(at + i, v * 0.3, v * 0.3);
  }
}

// A swelling sweep of noise over the last bar, into the start of the loop.
void Riser(Mix& m, int bar) {
  const size_t n = BAR;
  const size_t start = At(bar, 0);
  Noise nl(++m.seed), nr(++m.seed);
  Svf fl, fr;
  for (size_t i = 0; i < n; ++i) {
    double u = static_cast<double>(i) / n;
    double hz = 400.0 * std::pow(20.0, u);
    double env = u * u * 0.09;
    double l = fl.Band(nl.White(), hz, 2.0) * env;
    double r = fr.Band(nr.White(), hz * 1.05, 2.0) * env;
    m.dry.Add(start + i, l, r);
    m.reverb.Add(start + i, l * 0.5, r * 0.5);
  }
}

// ---- arrangement --------------------------------------------------------------------

void Drums(Mix& m, Rng& r) {
  for (int bar = 0; bar < BARS; ++bar) {
    bool intro = bar < 8, groove = bar >= 8 && bar < 30;
    if (bar == 0) Crash(m, At(0, 0), 0.5);
    if (bar == 8 || bar == 16 || bar == 24) Crash(m, At(bar, 0), 1.0);

    // Kick: half time in the second half of the intro and at the end, four
    // to the floor in between, with a push before the bridge's second half.
    if (intro && bar >= 4) {
      Kick(m, At(bar, 0), 0.75);
      Kick(m, At(bar, 8), 0.7);
    } else if (groove) {
      for (int b = 0; b < 4; ++b) Kick(m, At(bar, 4 * b), b == 0 ? 1.0 : 0.92);
      if (bar >= 16 && bar < 24 && bar % 2 == 1) Kick(m, At(bar, 14), 0.6);
    } else if (bar == 30) {
      Kick(m, At(bar, 0), 0.9);
      Kick(m, At(bar, 8), 0.8);
    } else if (bar == 31) {
      Kick(m, At(bar, 0), 0.85);
    }

    // Snare on two and four; rolls lead into the theme, the bridge and the return.
    if (groove) {
      Snare(m, At(bar, 4), 0.9);
      bool fill = bar == 15 || bar == 29;
      if (!fill) Snare(m, At(bar, 12), 0.95);
      if (fill)
        for (int s = 12; s < 16; ++s) Snare(m, At(bar, s), 0.45 + 0.15 * (s - 12));
    }
    if (bar == 7)
      for (int s = 8; s < 16; ++s) Snare(m, At(bar, s), 0.2 + 0.08 * (s - 8));
    if (bar == 23) {
      const double toms[] = {196.0, 165.0, 147.0, 123.0};
      for (int s = 8; s < 16; ++s) Tom(m, At(bar, s), toms[(s - 8) / 2], 0.7 + 0.04 * (s - 8));
    }

    // Hats: offbeat eighths when calm, sixteenths in the theme, open
    // offbeats in the bridge.
    if (intro || bar >= 30) {
      for (int s = 2; s < 16; s += 4) Hat(m, At(bar, s), bar < 4 ? 0.55 : 0.7, false, 0.25);
    } else if (groove && (bar < 16 || bar >= 24)) {
      for (int s = 0; s < 16; ++s) {
        double vel = (s % 4 == 2) ? 0.8 : 0.4 + 0.1 * r.Unit();
        bool open = s == 14 && bar % 2 == 1;
        Hat(m, At(bar, s), vel, open, 0.25);
      }
    } else if (groove) {
      for (int s = 0; s < 16; s += 2) Hat(m, At(bar, s), s % 4 == 2 ? 0.6 : 0.35, s % 4 == 2, 0.25);
    }
  }
  Riser(m, 31);
}

void Basses(Mix& m) {
  for (int bar = 0; bar < BARS; ++bar) {
    int root = kBars[bar]->bass;
    if (bar < 4 || bar >= 30) {
      Bass(m, At(bar, 0), root, 16, 0.8, 0.1);
    } else if (bar < 8) {
      for (int s = 0; s < 16; s += 2) Bass(m, At(bar, s), root, 2, 0.75, 0.25 + 0.02 * (bar - 4) * s / 2);
    } else if (bar >= 16 && bar < 24) {
      // Three, three, two: the bridge pushes against the beat.
      const int starts[] = {0, 3, 6, 8, 11, 14};
      const int lens[] = {3, 3, 2, 3, 3, 2};
      for (int k = 0; k < 6; ++k) Bass(m, At(bar, starts[k]), root + (k == 5 ? 12 : 0), lens[k], 0.9, 0.5);
    } else {
      for (int s = 0; s < 16; s += 2) Bass(m, At(bar, s), root + ((s / 2) % 2 ? 12 : 0), 2, 0.9, 0.45);
    }
  }
}

void Arps(Mix& m) {
  static const int kUpDown[6] = {0, 1, 2, 3, 2, 1};
  static const int kRising[8] = {0, 1, 2, 3, 1, 2, 3, 4};
  for (int bar = 0; bar < BARS; ++bar) {
    const std::vector<int>& tones = kBars[bar]->arp;
    // The intro opens the filter bar by bar; the rest breathes with the form.
    double cutoff = bar < 8 ? 1500.0 + 70.0 * bar : (bar >= 16 && bar < 24 ? 2600.0 : 2000.0);
    double vel = bar < 8 ? 0.9 : 0.65;
    for (int s = 0; s < 16; ++s) {
      int midi;
      if (bar >= 16 && bar < 24) {
        int idx = kRising[s % 8];
        midi = idx == 4 ? tones[0] + 12 : tones[idx];
      } else {
        midi = tones[kUpDown[s % 6]];
      }
      double accent = s % 4 == 0 ? 1.0 : 0.75;
      Arp(m, At(bar, s), midi, vel * accent, cutoff, s % 2 ? 0.35 : -0.35);
    }
  }
}

void Leads(Mix& m) {
  const char* const* parts[3] = {kTheme, kBridge, kReturn};
  for (int p = 0; p < 3; ++p) {
    for (int b = 0; b < 8; ++b) {
      int bar = 8 + 8 * p + b;
      for (const Note& n : ParseBar(parts[p][b])) {
        Lead(m, At(bar, n.step), n.midi, n.length, 1.0, p == 1 ? 0.7 : 0.0);
        // The return doubles the tune an octave up, quietly.
        if (p == 2 && b < 6) Lead(m, At(bar, n.step), n.midi + 12, n.length, 0.3, 0.0);
      }
    }
  }
}

// The intro hears the first phrase of the theme an octave up on the bell,
// twice: it carries the opening bars, which have no drums, so the loop does
// not dip each time it comes round.
void Bells(Mix& m) {
  for (int round = 0; round < 2; ++round)
    for (int b = 0; b < 4; ++b)
      for (const Note& n : ParseBar(kTheme[b])) Bell(m, At(4 * round + b, n.step), n.midi + 12, round == 0 ? 1.1 : 0.9);
}

void PadChords(Mix& m) {
  for (int bar = 0; bar < BARS; ++bar) {
    double bright = bar < 8 ? 0.2 + 0.05 * bar : (bar >= 16 && bar < 24 ? 0.75 : 0.6);
    Pad(m, bar, kBars[bar]->pad, 16, 1.0, bright);
  }
}

// How far the pads and the arpeggio dip under each kick (the breathing pump).
std::vector<float> KickDuck(double depth) {
  std::vector<float> duck(LOOP, 1.0f);
  auto dip = [&](size_t at) {
    for (size_t i = 0; i < Samples(0.4); ++i) {
      double t = static_cast<double>(i) / RATE;
      double d = depth * std::min(1.0, t / 0.004) * std::exp(-t / 0.11);
      float& v = duck[(at + i) % LOOP];
      v = std::min(v, static_cast<float>(1.0 - d));
    }
  };
  for (int bar = 0; bar < BARS; ++bar) {
    if (bar >= 8 && bar < 30)
      for (int b = 0; b < 4; ++b) dip(At(bar, 4 * b));
    else if ((bar >= 4 && bar < 8) || bar == 30) {
      dip(At(bar, 0));
      dip(At(bar, 8));
    } else if (bar == 31) {
      dip(At(bar, 0));
    }
  }
  return duck;
}

// Runs a stereo process around the loop twice and keeps the second round,
// so the reverb and echo that ring past the end come back at the start.
template <class F>
Audio AroundTheLoop(const Audio& in, F process) {
  Audio out(2, LOOP);
  for (size_t i = 0; i < 2 * LOOP; ++i) {
    size_t k = i % LOOP;
    double l = in.ch[0][k], r = in.ch[1][k];
    process(&l, &r);
    if (i >= LOOP) {
      out.ch[0][k] = static_cast<float>(l);
      out.ch[1][k] = static_cast<float>(r);
    }
  }
  return out;
}

}  // namespace

Audio RenderMusic() {
  Mix m;
  Rng r(0xb4a1);
  PadChords(m);
  Arps(m);
  Basses(m);
  Leads(m);
  Bells(m);
  Drums(m, r);

  std::vector<float> padDuck = KickDuck(0.55), arpDuck = KickDuck(0.25);
  Reverb rvl(0, 0.85, 0.35), rvr(1, 0.85, 0.35);
  Audio reverb = AroundTheLoop(m.reverb.a, [&](double* l, double* r2) {
    double a = rvl.Process(*l), b = rvr.Process(*r2);
    *l = a;
    *r2 = b;
  });
  // Ping-pong echo of a dotted eighth: each repeat crosses to the other side
  // and comes back a little darker and softer.
  Delay dl(STEP * 3), dr(STEP * 3);
  OnePole darken;
  double back = 0.0;
  Audio echo = AroundTheLoop(m.delay.a, [&](double* l, double* r2) {
    double in = 0.5 * (*l + *r2);
    double a = dl.Process(in + 0.45 * back, 0.0, 6000.0);
    double b = dr.Process(a, 0.0, 6000.0);
    back = darken.Low(b, 4500.0);
    *l = a;
    *r2 = b;
  });

  Audio out(2, LOOP);
  for (int c = 0; c < 2; ++c) {
    for (size_t k = 0; k < LOOP; ++k) {
      double v = m.dry.a.ch[c][k] + m.pads.a.ch[c][k] * padDuck[k] + m.arp.a.ch[c][k] * arpDuck[k] +
                 0.9 * reverb.ch[c][k] + 0.35 * echo.ch[c][k];
      out.ch[c][k] = static_cast<float>(v);
    }
  }
  // Nothing below the bass's lowest notes: rumble only eats headroom.
  Svf hl, hr;
  return AroundTheLoop(out, [&](double* l, double* r2) {
    *l = hl.High(*l, 45.0);
    *r2 = hr.High(*r2, 45.0);
  });
}

}  // namespace sfx
