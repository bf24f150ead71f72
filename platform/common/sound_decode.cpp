#include "platform/common/sound_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace platform {

struct SoundStream {
  std::vector<uint8_t> bytes;
  size_t offset = 0;
  OggVorbis_File file{};
  bool open = false;

  ~SoundStream() {
    if (open) ov_clear(&file);
  }

  static size_t ReadCb(void* ptr, size_t size, size_t count, void* source) {
    auto* s = static_cast<SoundStream*>(source);
    if (size == 0) return 0;
    const size_t left = s->bytes.size() - s->offset;
    const size_t n = std::min(count, left / size);
    std::memcpy(ptr, s->bytes.data() + s->offset, n * size);
    s->offset += n * size;
    return n;
  }
  static int SeekCb(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<SoundStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(s->offset);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(s->bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(s->bytes.size())) return -1;
    s->offset = static_cast<size_t>(to);
    return 0;
  }
  static long TellCb(void* source) { return static_cast<long>(static_cast<SoundStream*>(source)->offset); }
};

Sound::~Sound() = default;

namespace {

constexpr int CHUNK_BYTES = 16384;

// Reads decoded PCM, appending stereo frames to `out` until `wanted` frames
// were added or the stream ends. Returns false when the stream is broken.
bool ReadFrames(SoundStream& s, long wanted, std::vector<int16_t>& out, long& added, bool& ended) {
  char buffer[CHUNK_BYTES];
  added = 0;
  ended = false;
  while (added < wanted) {
    int section = 0;
    const long got = ov_read(&s.file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) return false;
    if (got == 0) {
      ended = true;
      return true;
    }
    const vorbis_info* info = ov_info(&s.file, section);
    const int channels = info != nullptr ? info->channels : 0;
    if (channels < 1 || channels > 2) return false;
    const long frames = got / (2 * channels);
    const auto* pcm = reinterpret_cast<const int16_t*>(buffer);
    for (long f = 0; f < frames; ++f) {
      const int16_t l = pcm[f * channels];
      const int16_t r = channels == 2 ? pcm[f * channels + 1] : l;
      out.push_back(l);
      out.push_back(r);
    }
    added += frames;
  }
  return true;
}

// Linear interpolation from `rate` to the mixer's rate, stereo in and out.
std::vector<int16_t> Resample(const std::vector<int16_t>& in, long rate) {
  const long in_frames = static_cast<long>(in.size() / 2);
  const long out_frames =
      static_cast<long>((static_cast<long long>(in_frames) * mixer::SAMPLE_RATE + rate - 1) / rate);
  std::vector<int16_t> out(static_cast<size_t>(out_frames) * 2);
  const double step = static_cast<double>(rate) / mixer::SAMPLE_RATE;
  for (long f = 0; f < out_frames; ++f) {
    const double at = static_cast<double>(f) * step;
    const long i = static_cast<long>(at);
    const double t = at - static_cast<double>(i);
    const long j = std::min(i + 1, in_frames - 1);
    for (int c = 0; c < 2; ++c) {
      const double a = in[static_cast<size_t>(i) * 2 + c];
      const double b = in[static_cast<size_t>(j) * 2 + c];
      out[static_cast<size_t>(f) * 2 + c] = static_cast<int16_t>(a + (b - a) * t);
    }
  }
  return out;
}

}  // namespace

TSound DecodeOgg(std::vector<uint8_t> bytes, bool loop) {
  auto stream = std::make_unique<SoundStream>();
  stream->bytes = std::move(bytes);
  const ov_callbacks callbacks{SoundStream::ReadCb, SoundStream::SeekCb, nullptr, SoundStream::TellCb};
  if (ov_open_callbacks(stream.get(), &stream->file, nullptr, 0, callbacks) != 0) return nullptr;
  stream->open = true;
  const vorbis_info* info = ov_info(&stream->file, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) return nullptr;
  const long rate = info->rate;
  const ogg_int64_t total = ov_pcm_total(&stream->file, -1);

  auto sound = std::make_shared<Sound>();
  sound->loop = loop;
  const bool whole = rate != mixer::SAMPLE_RATE || total <= 0 || total <= DECODE_WHOLE_FRAMES;
  if (whole) {
    std::vector<int16_t> pcm;
    if (total > 0) pcm.reserve(static_cast<size_t>(total) * 2);
    long added = 0;
    bool ended = false;
    if (!ReadFrames(*stream, total > 0 ? static_cast<long>(total) : 0x7fffffffL, pcm, added, ended)) return nullptr;
    if (rate != mixer::SAMPLE_RATE && !pcm.empty()) pcm = Resample(pcm, rate);
    sound->frames = static_cast<long>(pcm.size() / 2);
    sound->decoded = sound->frames;
    sound->samples = std::move(pcm);
    if (sound->frames == 0) return nullptr;
    return sound;
  }
  // Long sound at the mixer's rate: room for all of it, the first step now.
  sound->frames = static_cast<long>(total);
  sound->samples.reserve(static_cast<size_t>(total) * 2);
  sound->stream = std::move(stream);
  DecodeAhead(*sound, DECODE_STEP_FRAMES);  // nobody else sees the sound yet
  if (sound->frames == 0) return nullptr;
  return sound;
}

void DecodeAhead(Sound& sound, long frames) {
  if (!sound.stream) return;
  long decoded, total;
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    decoded = sound.decoded;
    total = sound.frames;
  }
  frames = std::min(frames, total);
  if (decoded >= frames) return;
  const long want = std::max(frames - decoded, std::min(DECODE_STEP_FRAMES, total - decoded));
  std::vector<int16_t> fresh;
  fresh.reserve(static_cast<size_t>(want) * 2 + CHUNK_BYTES / 2);
  long added = 0;
  bool ended = false;
  const bool ok = ReadFrames(*sound.stream, want, fresh, added, ended);
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    // More audio than the stream announced is dropped: the samples never
    // grow past the room reserved at load, so the mixer's view stays valid.
    const long keep = std::min(added, sound.frames - sound.decoded);
    sound.samples.insert(sound.samples.end(), fresh.begin(), fresh.begin() + keep * 2);
    sound.decoded += keep;
    if (!ok || ended) sound.frames = sound.decoded;
  }
  if (sound.decoded >= sound.frames) sound.stream.reset();
}

}  // namespace platform
