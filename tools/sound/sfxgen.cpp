// sfxgen <asset_dir>: synthesises every sound effect into <asset_dir>/fx/ and
// the menu music into <asset_dir>/music/, as Ogg Vorbis at 44.1 kHz.
//
// Each sound is set to its loudness (its place in the mix), encoded, then
// decoded again and checked as a player will hear it: the peak stays at or
// below -1 dBFS (the encoder can overshoot, so a loud file is turned down a
// little and encoded anew; a recipe too peaky to reach its loudness under the
// ceiling is a fault, not quietly turned down out of its place), short
// effects stay short, and a loop's last sample runs into its first without a
// jump.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "effects.h"
#include "loudness.h"
#include "music.h"
#include "ogg_io.h"
#include "synth.h"

namespace {

using sfx::Audio;

const double kCeiling = sfx::DbGain(-1.0);

struct Job {
  std::string path;
  std::string name;
  Audio (*render)();
  double level_db;
  bool loop;
  double max_seconds;
  float quality;
  int serial;
};

struct Report {
  bool ok = false;
  std::string text;
};

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -999.0; }

// Largest jump between neighbouring samples: at the seam (last -> first) and
// inside the sound near it, so a click stands out from the sound's own motion.
void SeamSteps(const Audio& a, double* seam, double* nearby) {
  *seam = *nearby = 0.0;
  size_t n = a.Frames();
  size_t span = std::min<size_t>(1024, n / 4);
  for (const auto& c : a.ch) {
    *seam = std::max(*seam, static_cast<double>(std::fabs(c[0] - c[n - 1])));
    for (size_t i = 0; i + 1 < span; ++i) {
      *nearby = std::max(*nearby, static_cast<double>(std::fabs(c[i + 1] - c[i])));
      *nearby = std::max(*nearby, static_cast<double>(std::fabs(c[n - 1 - i] - c[n - 2 - i])));
    }
  }
}

double Rms(const std::vector<float>& x, size_t from, size_t to) {
  double s = 0.0;
  for (size_t i = from; i < to; ++i) s += static_cast<double>(x[i]) * x[i];
  return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0.0;
}

// Level change across the seam, and the largest between neighbouring
// stretches inside the loop (decibels).
void SeamLevels(const Audio& a, double* seam, double* inside) {
  *seam = *inside = 0.0;
  size_t n = a.Frames();
  size_t span = std::min<size_t>(2048, n / 4);
  auto step = [](double x, double y) { return x > 0.0 && y > 0.0 ? std::fabs(20.0 * std::log10(x / y)) : 999.0; };
  for (const auto& c : a.ch) {
    *seam = std::max(*seam, step(Rms(c, n - span, n), Rms(c, 0, span)));
    for (size_t p = span; p + span <= n - span; p += span / 2)
      *inside = std::max(*inside, step(Rms(c, p - span, p), Rms(c, p, p + span)));
  }
}

// A rough brightness: the frequency of a sine with the same ratio of slope to level.
double Brightness(const Audio& a) {
  double x = 0.0, d = 0.0;
  for (const auto& c : a.ch)
    for (size_t i = 1; i < c.size(); ++i) {
      x += static_cast<double>(c[i]) * c[i];
      double s = c[i] - c[i - 1];
      d += s * s;
    }
  return x > 0.0 ? std::sqrt(d / x) * sfx::RATE / sfx::TAU : 0.0;
}

Report Make(const Job& job) {
  Report rep;
  char line[512];
  Audio audio = job.render();
  if (audio.Frames() == 0 || sfx::Peak(audio) <= 0.0) {
    rep.text = job.name + ": silent render";
    return rep;
  }
  const double rendered = sfx::Loudness(audio.ch, sfx::RATE);
  sfx::Scale(audio, sfx::DbGain(job.level_db - rendered));
  if (sfx::Peak(audio) > kCeiling) {
    std::snprintf(line, sizeof line, "%s: peaks at %.1f dBFS at its loudness of %.1f dB", job.name.c_str(),
                  Db(sfx::Peak(audio)), job.level_db);
    rep.text = line;
    return rep;
  }
  std::vector<uint8_t> file;
  Audio decoded;
  int rate = 0;
  double gain = 1.0, peak = 0.0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    Audio scaled = audio;
    sfx::Scale(scaled, gain);
    file = sfx::EncodeVorbis(scaled, job.quality, job.serial);
    std::string error;
    if (file.empty() || !sfx::DecodeVorbis(file, &decoded, &rate, &error)) {
      rep.text = job.name + ": encoding failed " + error;
      return rep;
    }
    peak = sfx::Peak(decoded);
    if (peak <= kCeiling) break;
    gain *= kCeiling * 0.97 / peak;
  }
  double seconds = static_cast<double>(decoded.Frames()) / rate;
  double seam = 0.0, nearby = 0.0, seamDb = 0.0, insideDb = 0.0;
  if (job.loop) {
    SeamSteps(decoded, &seam, &nearby);
    SeamLevels(decoded, &seamDb, &insideDb);
  }
  std::snprintf(line, sizeof line, "%-28s %dch %6.3fs loud %6.1f dB  peak %6.2f dB  rms %6.1f dB  bright %5.0f Hz  %7zu bytes",
                job.name.c_str(), decoded.Channels(), seconds, sfx::Loudness(decoded.ch, rate), Db(peak),
                Db(sfx::Rms(decoded)), Brightness(decoded), file.size());
  rep.text = line;
  if (job.loop) {
    std::snprintf(line, sizeof line, "  seam %.4f (nearby %.4f), level %.1f dB (inside %.1f)", seam, nearby, seamDb,
                  insideDb);
    rep.text += line;
  }
  std::vector<std::string> faults;
  if (rate != sfx::RATE) faults.push_back("not 44.1 kHz");
  if (peak > kCeiling) faults.push_back("peak above -1 dBFS");
  if (job.max_seconds > 0.0 && seconds > job.max_seconds) faults.push_back("too long");
  if (job.loop && seam > nearby) faults.push_back("a click at the seam");
  if (job.loop && seamDb > insideDb + 1.0) faults.push_back("a level step at the seam");
  if (decoded.Frames() != audio.Frames()) faults.push_back("decoded length differs");
  for (const auto& f : faults) rep.text += "  FAULT: " + f;
  if (!faults.empty()) return rep;
  if (!sfx::WriteFile(job.path, file)) {
    rep.text += "  FAULT: cannot write " + job.path;
    return rep;
  }
  rep.ok = true;
  return rep;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <asset_dir>\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path root = argv[1];
  std::error_code ec;
  fs::create_directories(root / "fx", ec);
  fs::create_directories(root / "music", ec);
  if (!fs::is_directory(root / "fx") || !fs::is_directory(root / "music")) {
    std::fprintf(stderr, "sfxgen: cannot create the folders under %s\n", root.c_str());
    return 1;
  }

  // The music is by far the longest job: it runs beside the effects. It sits
  // under the menu sounds, so a click is heard over it.
  Job music{(root / "music" / "brainfluid01.ogg").string(), "brainfluid01.ogg", sfx::RenderMusic, -26.0, true, 0,
            0.4f, 0x6d75};
  Report musicReport;
  std::thread worker([&] { musicReport = Make(music); });

  bool ok = true;
  int serial = 0x6678;
  for (const auto& e : sfx::Effects()) {
    Job job{(root / "fx" / e.name).string(), e.name, e.render, e.level_db, e.loop, e.max_seconds, 0.5f, serial++};
    Report r = Make(job);
    std::printf("%s\n", r.text.c_str());
    ok = ok && r.ok;
  }
  worker.join();
  std::printf("%s\n", musicReport.text.c_str());
  ok = ok && musicReport.ok;
  if (!ok) std::fprintf(stderr, "sfxgen: some sounds failed their checks\n");
  return ok ? 0 : 1;
}
